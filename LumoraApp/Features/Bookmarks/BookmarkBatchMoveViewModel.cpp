/*
 * Drives one showing of the batch move sheet. present() replaces the inputs and resets the form,
 * and move() takes the form from begin() to either fail() or finish(). The object can be destroyed
 * while a request or the callback is awaited, so it is checked after each wait.
 */
#include "BookmarkBatchMoveViewModel.h"

#include "BookmarkCategoryChoice.h"
#include "api/Attempt.h"
#include "bookmarks/BookmarkEndpoints.h"

namespace lumora {

BookmarkBatchMoveViewModel::BookmarkBatchMoveViewModel(QObject *parent) : QObject(parent)
{
    // canMove depends on the form's busy state but notifies through presented(), so the form's
    // changes are passed on as that signal.
    connect(&m_form, &FormSheetState::changed, this, &BookmarkBatchMoveViewModel::presented);
}

void BookmarkBatchMoveViewModel::present(AppState *state, QList<qint64> ids, QList<BookmarkCategory> categories,
                                         BookmarkSheetCallback onMoved)
{
    m_state = state;
    m_ids = std::move(ids);
    m_categories = std::move(categories);
    m_onMoved = std::move(onMoved);
    m_categoryValue.clear();
    m_form.reset();
    Q_EMIT presented();
    Q_EMIT categoryValueChanged();
}

QString BookmarkBatchMoveViewModel::header() const
{
    return u"把选中的 "_qs + QString::number(m_ids.size()) + u" 个书签移动到"_qs;
}

QVariantList BookmarkBatchMoveViewModel::categoryOptions() const
{
    return bookmarkCategoryOptions(m_categories);
}

void BookmarkBatchMoveViewModel::setCategoryValue(const QString &value)
{
    if (m_categoryValue == value)
        return;
    m_categoryValue = value;
    Q_EMIT categoryValueChanged();
}

QCoro::Task<> BookmarkBatchMoveViewModel::move()
{
    const QPointer<AppState> state = m_state;
    if (m_ids.isEmpty() || !state)
        co_return;
    const QPointer<BookmarkBatchMoveViewModel> self(this);
    // Copied because present() may replace the member during the request; the move then still runs
    // the callback it started with.
    const BookmarkSheetCallback onMoved = m_onMoved;
    m_form.begin();
    // An empty category value becomes nullopt here, the target that takes the bookmarks out of all
    // categories.
    const std::optional<QString> failure =
        co_await failureOf(batchMoveBookmarks(state->api(), m_ids, bookmarkCategoryId(m_categoryValue)));
    if (!self)
        co_return;
    if (failure) {
        m_form.fail(*failure);
        co_return;
    }
    if (onMoved)
        co_await onMoved();
    if (!self)
        co_return;
    m_form.finish();
}

} // namespace lumora
