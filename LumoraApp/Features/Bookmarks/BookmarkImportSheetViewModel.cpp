/*
 * Turns pasted text into bookmark entries, previews them and sends them to the server. An edit
 * restarts a pause timer, whose end parses the text on a worker and fills the preview rows. An
 * import does not use the preview: it parses the current text again, posts the entries and then
 * awaits the presenter's callback. Two counters tell late answers apart: m_newestParse drops
 * outdated previews, and m_showing keeps an import of an earlier showing from writing into the
 * present one.
 */
#include "BookmarkImportSheetViewModel.h"

#include "api/Attempt.h"
#include "bookmarks/BookmarkEndpoints.h"
#include "bookmarks/BookmarkSupport.h"
#include "util/Background.h"

#include <QCoroFuture>
#include <QHash>
#include <QVariantMap>

#include <cmath>
#include <optional>

namespace lumora {

namespace {

// setMode() indexes this array while mode() returns the enum's own integer, so the order here has
// to agree with the enum's values.
constexpr bm::BMImportMode modes[] = {bm::BMImportMode::automatic, bm::BMImportMode::json, bm::BMImportMode::html};

QFuture<QList<bm::BMImportItem>> parseOnWorker(bm::BMImportMode mode, QString text)
{
    // The worker owns its copy of the text, so edits made during the parse cannot touch what it
    // reads.
    return runInBackground([mode, text = std::move(text)] { return bm::support::parseItems(mode, text); });
}

// A count of the server's answer: only a whole number counts, anything else is 0.
qint64 countOf(const JSONValue::Object &answer, const QString &key)
{
    const auto found = answer.constFind(key);
    if (found == answer.constEnd())
        return 0;
    const std::optional<double> number = found->toNumber();
    // The bound lies just under the largest qint64 (about 9.22e18), which keeps the cast below
    // defined. An answer of 12 gives 12, while 2.5 or a missing key gives 0.
    if (!number || !std::isfinite(*number) || std::trunc(*number) != *number || std::abs(*number) >= 9.2e18)
        return 0;
    return qint64(*number);
}

} // namespace

BookmarkImportSheetViewModel::BookmarkImportSheetViewModel(QObject *parent) : QObject(parent)
{
    m_pause.setSingleShot(true);
    m_pause.setInterval(previewPause);
    connect(&m_pause, &QTimer::timeout, this, [this] { refreshPreview(); });
}

void BookmarkImportSheetViewModel::present(AppState *state, BookmarkSheetCallback onImported)
{
    m_state = state;
    m_onImported = std::move(onImported);
    m_mode = bm::BMImportMode::automatic;
    m_text.clear();
    m_resultText.clear();
    m_errorText.clear();
    m_busy = false;
    // Cleared even if an import is still running, so the new showing can start its own; the old
    // one sees the changed m_showing and leaves this flag alone.
    m_importing = false;
    ++m_showing;
    ++m_newestParse; // a parse of the last showing shows nothing
    m_pause.start();
    setPreview({});
    Q_EMIT inputChanged();
    Q_EMIT outcomeChanged();
}

QStringList BookmarkImportSheetViewModel::modeTitles() const
{
    QStringList titles;
    for (bm::BMImportMode mode : modes)
        titles.append(bm::importModeTitle(mode));
    return titles;
}

void BookmarkImportSheetViewModel::setMode(int mode)
{
    if (mode < 0 || mode >= int(std::size(modes)) || modes[mode] == m_mode)
        return;
    m_mode = modes[mode];
    inputEdited();
}

void BookmarkImportSheetViewModel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    inputEdited();
}

void BookmarkImportSheetViewModel::inputEdited()
{
    // Starting a running timer restarts it: edits at 0 ms and 200 ms lead to one parse at 500 ms.
    // Until then the preview still shows the earlier text.
    m_pause.start();
    Q_EMIT inputChanged();
}

bool BookmarkImportSheetViewModel::hasText() const
{
    return !QStringView(m_text).trimmed().isEmpty();
}

QString BookmarkImportSheetViewModel::countText() const
{
    return u"解析到 " + QString::number(m_preview.size()) + u" 条";
}

QString BookmarkImportSheetViewModel::moreText() const
{
    if (m_preview.size() <= previewLimit)
        return {};
    // With 11 entries and a limit of 8 this tells of 3 more.
    return u"…还有 " + QString::number(m_preview.size() - previewLimit) + u" 条";
}

void BookmarkImportSheetViewModel::setPreview(QList<bm::BMImportItem> items)
{
    // canImport() is derived from the preview and the busy flag, so it is compared before and
    // after and announced only on a real change.
    const bool couldImport = canImport();
    m_preview = std::move(items);
    // Entries of one identity (a file listing a link twice) each keep a row of their own.
    QHash<QString, int> seen;
    QList<KeyedListModel::Row> rows;
    for (qsizetype i = 0; i < m_preview.size() && i < previewLimit; ++i) {
        const bm::BMImportItem &item = m_preview[i];
        const QString id = item.id();
        // A new id starts at 0, so three equal entries with id x get the keys x, x#1 and x#2.
        // Without the suffix the list would hold duplicate keys.
        const int repeat = seen[id]++;
        const QString key = repeat == 0 ? id : id + u'#' + QString::number(repeat);
        const QString detail = u"「" + item.category + u"」 · " + item.url;
        rows.append(KeyedListModel::Row{key, {item.title, detail}});
    }
    m_previewRows.setRows(std::move(rows));
    Q_EMIT previewChanged();
    if (couldImport != canImport())
        Q_EMIT canImportChanged();
}

void BookmarkImportSheetViewModel::setOutcome(const QString &resultText, const QString &errorText)
{
    m_resultText = resultText;
    m_errorText = errorText;
    Q_EMIT outcomeChanged();
}

void BookmarkImportSheetViewModel::setBusy(bool busy)
{
    const bool couldImport = canImport();
    m_busy = busy;
    Q_EMIT outcomeChanged();
    if (couldImport != canImport())
        Q_EMIT canImportChanged();
}

QCoro::Task<> BookmarkImportSheetViewModel::refreshPreview()
{
    // A direct call also uses up the pending pause, which would otherwise parse the same text a
    // second time.
    m_pause.stop();
    const quint64 parse = ++m_newestParse;
    const QPointer<BookmarkImportSheetViewModel> self(this);
    QList<bm::BMImportItem> items = co_await parseOnWorker(m_mode, m_text);
    if (!self || parse != m_newestParse)
        co_return;
    setPreview(std::move(items));
}

QCoro::Task<> BookmarkImportSheetViewModel::runImport()
{
    if (m_importing)
        co_return;
    // Set before the first await, because m_busy turns true only after the parse and a second tap
    // in between would send the entries twice.
    m_importing = true;
    const quint64 showing = m_showing;
    const QPointer<BookmarkImportSheetViewModel> self(this);
    const QList<bm::BMImportItem> items = co_await parseOnWorker(m_mode, m_text);
    // After a new showing the flag is not reset here: present() has done so, and it may already
    // belong to a newer import.
    if (!self || showing != m_showing)
        co_return;
    if (items.isEmpty()) {
        m_errorText = u"没有解析出可导入的条目"_qs;
        m_importing = false;
        Q_EMIT outcomeChanged();
        co_return;
    }
    const QPointer<AppState> state = m_state;
    if (!state) {
        m_importing = false;
        co_return;
    }
    setBusy(true);
    QList<QVariantMap> body;
    body.reserve(items.size());
    for (const bm::BMImportItem &item : items) {
        body.append({{u"title"_qs, item.title},
                     {u"url"_qs, item.url},
                     {u"category"_qs, item.category},
                     {u"description"_qs, item.description}});
    }
    // A copy, since present() may replace m_onImported while the request runs, and this import
    // must reload its own presenter.
    const BookmarkSheetCallback onImported = m_onImported;
    const auto [answer, failure] = co_await attempt(importBookmarks(state->api(), std::move(body)));
    if (!self)
        co_return;
    // The bookmarks were still created, so the presenter reloads although this showing's result is
    // no longer displayed.
    if (showing != m_showing) {
        if (!failure && onImported)
            co_await onImported();
        co_return;
    }
    if (failure) {
        m_errorText = *failure;
        m_importing = false;
        // Its outcomeChanged signal also publishes the error text set above.
        setBusy(false);
        co_return;
    }
    m_resultText = u"✅ 导入 " + QString::number(countOf(*answer, u"imported"_qs)) + u" 条，跳过 " +
                   QString::number(countOf(*answer, u"skipped"_qs)) + u" 条，新建分类 " +
                   QString::number(countOf(*answer, u"categories_created"_qs)) + u" 个";
    m_errorText.clear();
    Q_EMIT outcomeChanged();
    if (onImported)
        co_await onImported();
    // The callback suspended once more, so the sheet may be gone or shown anew. Busy and
    // m_importing are held until this point, which blocks another import during the reload.
    if (!self || showing != m_showing)
        co_return;
    m_importing = false;
    setBusy(false);
}

} // namespace lumora
