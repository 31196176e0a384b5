/*
 * Fills, checks and saves the form for a single bookmark. present() stores the inputs and fill()
 * copies them into the editable fields, so the original bookmark stays apart from what is typed.
 * save() works on trimmed copies and picks an update or a create by whether a bookmark was given.
 * Its outcome reaches the view through the form state.
 */
#include "BookmarkEditSheetViewModel.h"

#include "BookmarkCategoryChoice.h"
#include "api/APIError.h"
#include "bookmarks/BookmarkEndpoints.h"

#include <QVariantMap>

namespace lumora {

BookmarkEditSheetViewModel::BookmarkEditSheetViewModel(QObject *parent) : QObject(parent)
{
}

void BookmarkEditSheetViewModel::present(AppState *state, std::optional<Bookmark> bookmark,
                                         std::optional<qint64> defaultCategoryId, QList<BookmarkCategory> categories,
                                         QList<Bookmark> shown, BookmarkSheetCallback onSaved)
{
    m_state = state;
    m_bookmark = std::move(bookmark);
    m_defaultCategoryId = defaultCategoryId;
    m_categories = std::move(categories);
    m_shown = std::move(shown);
    m_onSaved = std::move(onSaved);
    // Runs last because it reads the inputs stored above.
    fill();
}

void BookmarkEditSheetViewModel::fill()
{
    if (m_bookmark) {
        m_title = m_bookmark->title;
        m_url = m_bookmark->url;
        m_description = m_bookmark->description;
        m_categoryValue = bookmarkCategoryValue(m_bookmark->categoryId);
    } else {
        m_title.clear();
        m_url.clear();
        m_description.clear();
        // The default category counts only for a new bookmark; an edited one keeps its own, even
        // when that is none.
        m_categoryValue = bookmarkCategoryValue(m_defaultCategoryId);
    }
    m_openCreates.clear();
    m_form.reset();
    Q_EMIT filled();
    Q_EMIT inputChanged();
}

// Shared by the four fields, which have one change signal. An equal value is ignored, so a view
// writing back what it just read triggers no further round.
void BookmarkEditSheetViewModel::setInput(QString &field, const QString &value)
{
    if (field == value)
        return;
    field = value;
    Q_EMIT inputChanged();
}

void BookmarkEditSheetViewModel::setTitle(const QString &title)
{
    setInput(m_title, title);
}

void BookmarkEditSheetViewModel::setUrl(const QString &url)
{
    setInput(m_url, url);
}

void BookmarkEditSheetViewModel::setDescription(const QString &description)
{
    setInput(m_description, description);
}

void BookmarkEditSheetViewModel::setCategoryValue(const QString &value)
{
    setInput(m_categoryValue, value);
}

QVariantList BookmarkEditSheetViewModel::categoryOptions() const
{
    return bookmarkCategoryOptions(m_categories);
}

QCoro::Task<> BookmarkEditSheetViewModel::save()
{
    const QString title = m_title.trimmed();
    const QString url = m_url.trimmed();
    // Checked on the trimmed text, so a title of spaces counts as missing. These refusals come
    // before begin(), so the form never turns busy for them.
    if (title.isEmpty() || url.isEmpty()) {
        m_form.fail(u"标题和链接必填"_qs);
        co_return;
    }
    const QString scheme = url.toLower();
    if (!scheme.startsWith(u"http://"_qs) && !scheme.startsWith(u"https://"_qs)) {
        m_form.fail(u"链接必须以 http(s):// 开头"_qs);
        co_return;
    }
    const std::optional<qint64> categoryId = bookmarkCategoryId(m_categoryValue);
    const QString description = m_description.trimmed();
    // Worked out before the request: a conditional's temporary inside a co_await is destroyed twice
    // by this compiler.
    const std::optional<QString> note = description.isEmpty() ? std::nullopt : std::optional<QString>(description);
    const QPointer<AppState> state = m_state;
    if (!state)
        co_return;

    const QPointer<BookmarkEditSheetViewModel> self(this);
    // Copied because present() may replace the member while the request is awaited.
    const BookmarkSheetCallback onSaved = m_onSaved;
    m_form.begin();
    std::optional<QString> failure;
    try {
        if (m_bookmark) {
            // All four keys are sent even when empty, so that clearing the note or the category is
            // itself a change: no category goes out as a null value. A create passes nullopt for
            // them instead.
            const QVariantMap patch{{u"title"_qs, title},
                                    {u"url"_qs, url},
                                    {u"description"_qs, description},
                                    {u"category_id"_qs, categoryId ? QVariant(*categoryId) : QVariant()}};
            co_await updateBookmark(state->api(), m_bookmark->id, patch);
        } else {
            co_await createBookmarkOnce(state->api(), m_openCreates, m_shown, title, url, categoryId, note);
        }
    } catch (const std::exception &error) {
        // Only stores the text, since the object may be gone when the exception arrives; the form
        // is touched after the check below.
        failure = failureText(error);
    }
    if (!self)
        co_return;
    if (failure) {
        m_form.fail(*failure);
        co_return;
    }
    if (onSaved)
        co_await onSaved();
    // The callback can suspend too, so the object is checked again before the form is finished.
    if (!self)
        co_return;
    m_form.finish();
}

} // namespace lumora
