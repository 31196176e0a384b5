/*
 * Holds the input of a sheet that creates or edits a local file entry. present() takes over the
 * file, the lists and the callback, and fill() derives the fields from them; save() trims and
 * checks the input, sends an update when a file was given and a create otherwise, then awaits the
 * callback before the form finishes. A failed request puts its text in the form and leaves the
 * input as typed.
 */
#include "LocalFileEditSheetViewModel.h"

#include "api/APIError.h"
#include "bookmarks/BookmarkEndpoints.h"

#include <QVariantMap>

namespace lumora {

namespace {

// Turns an empty text into no value, for the optional fields of a create.
std::optional<QString> given(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

LocalFileEditSheetViewModel::LocalFileEditSheetViewModel(QObject *parent) : QObject(parent)
{
}

void LocalFileEditSheetViewModel::present(AppState *state, std::optional<LocalFile> file, QStringList categories,
                                          QList<LocalFile> shown, BookmarkSheetCallback onSaved)
{
    m_state = state;
    m_file = std::move(file);
    m_categories = std::move(categories);
    m_shown = std::move(shown);
    m_onSaved = std::move(onSaved);
    fill();
}

// Starts the sheet over: without a file every field is empty, and a file's absent optional values
// become empty texts too.
void LocalFileEditSheetViewModel::fill()
{
    m_path = m_file ? m_file->path : QString();
    m_alias = m_file ? m_file->alias : QString();
    m_description = m_file ? m_file->description.value_or(QString()) : QString();
    m_category = m_file ? m_file->category.value_or(QString()) : QString();
    m_tags = m_file ? m_file->tags.value_or(QString()) : QString();
    // Cleared only here, so a save repeated after a failure hands over the same record of creates.
    m_openCreates.clear();
    m_form.reset();
    Q_EMIT filled();
    Q_EMIT inputChanged();
}

void LocalFileEditSheetViewModel::setInput(QString &field, const QString &value)
{
    if (field == value)
        return;
    field = value;
    Q_EMIT inputChanged();
}

void LocalFileEditSheetViewModel::setPath(const QString &path)
{
    setInput(m_path, path);
}

void LocalFileEditSheetViewModel::setAlias(const QString &alias)
{
    setInput(m_alias, alias);
}

void LocalFileEditSheetViewModel::setDescription(const QString &description)
{
    setInput(m_description, description);
}

void LocalFileEditSheetViewModel::setCategory(const QString &category)
{
    setInput(m_category, category);
}

void LocalFileEditSheetViewModel::setTags(const QString &tags)
{
    setInput(m_tags, tags);
}

QCoro::Task<> LocalFileEditSheetViewModel::save()
{
    if (m_form.busy())
        co_return;
    const QString path = m_path.trimmed();
    const QString alias = m_alias.trimmed();
    // Checked after trimming, so a path of blanks alone counts as missing.
    if (path.isEmpty() || alias.isEmpty()) {
        m_form.fail(u"路径和别名必填"_qs);
        co_return;
    }
    const QString category = m_category.trimmed();
    const QString tags = m_tags.trimmed();
    const QString description = m_description.trimmed();
    const QPointer<AppState> state = m_state;
    if (!state)
        co_return;

    // The sheet may be destroyed or presented anew while a request runs, so the callback and the
    // file are copied and the sheet itself is watched.
    const QPointer<LocalFileEditSheetViewModel> self(this);
    const BookmarkSheetCallback onSaved = m_onSaved;
    const std::optional<LocalFile> file = m_file;
    m_form.begin();
    std::optional<QString> failure;
    try {
        if (file) {
            // Carries all five keys, changed or not; a cleared field goes out as an empty text, so
            // tags "a" emptied by the user are sent as "", where a create would pass no value.
            const QVariantMap patch{{u"path"_qs, path},
                                    {u"alias"_qs, alias},
                                    {u"description"_qs, description},
                                    {u"category"_qs, category},
                                    {u"tags"_qs, tags}};
            co_await updateLocalFile(state->api(), file->id, patch);
        } else {
            const LocalFileCreate created{path, alias, given(description), given(category), given(tags)};
            co_await createLocalFileOnce(state->api(), m_openCreates, m_shown, created);
        }
    } catch (const std::exception &error) {
        failure = failureText(error);
    }
    if (!self)
        co_return;
    if (failure) {
        m_form.fail(*failure);
        co_return;
    }
    // Awaited before finish(), so the form stays begun until the callback is done.
    if (onSaved)
        co_await onSaved();
    // Asked again, because the sheet may have gone while the callback ran.
    if (!self)
        co_return;
    m_form.finish();
}

} // namespace lumora
