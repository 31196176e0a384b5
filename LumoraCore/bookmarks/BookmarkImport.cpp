#include "bookmarks/BookmarkImport.h"

#include <QHashFunctions>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <optional>

namespace lumora::bm {

size_t qHash(const BMImportItem &item, size_t seed)
{
    return qHashMulti(seed, item.category, item.title, item.url, item.description);
}

QString BMImportError::description() const
{
    return m_kind == badJSON ? u"JSON 格式错误"_qs : u"内容为空"_qs;
}

const char *BMImportError::what() const noexcept
{
    return m_kind == badJSON ? "JSON 格式错误" : "内容为空";
}

QString importModeTitle(BMImportMode mode)
{
    switch (mode) {
    case BMImportMode::automatic:
        return u"自动识别"_qs;
    case BMImportMode::json:
        return u"JSON"_qs;
    case BMImportMode::html:
        return u"Netscape HTML"_qs;
    }
    return {};
}

namespace support {

namespace {

const QString uncategorised = u"未分类"_qs;

bool isWebAddress(const QString &url)
{
    return url.startsWith(u"http://", Qt::CaseInsensitive) || url.startsWith(u"https://", Qt::CaseInsensitive);
}

QString stringAt(const QJsonObject &object, QStringView key)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString() : QString();
}

std::optional<BMImportItem> makeImportItem(const QString &category, const QJsonObject &object)
{
    BMImportItem item;
    item.url = stringAt(object, u"url").trimmed();
    if (!isWebAddress(item.url))
        return std::nullopt;
    item.category = category.trimmed();
    if (item.category.isEmpty())
        item.category = uncategorised;
    item.title = stringAt(object, u"title").trimmed();
    if (item.title.isEmpty())
        item.title = item.url;
    item.description = stringAt(object, u"description").trimmed();
    return item;
}

// A group of the server's export: "bookmarks" is a list of objects only (an empty one too).
bool isGroup(const QJsonObject &object)
{
    const QJsonValue bookmarks = object.value(u"bookmarks");
    if (!bookmarks.isArray())
        return false;
    const QJsonArray children = bookmarks.toArray();
    for (const QJsonValue &child : children) {
        if (!child.isObject())
            return false;
    }
    return true;
}

} // namespace

QList<BMImportItem> parseJsonImport(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty())
        throw BMImportError(BMImportError::emptyInput);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(trimmed.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        throw BMImportError(BMImportError::badJSON);

    QList<BMImportItem> items;
    const QJsonArray elements = document.array();
    for (const QJsonValue &element : elements) {
        if (!element.isObject())
            continue;
        const QJsonObject object = element.toObject();
        if (isGroup(object)) {
            const QJsonValue name = object.value(u"name");
            const QString category = name.isString() ? name.toString() : uncategorised;
            const QJsonArray children = object.value(u"bookmarks").toArray();
            for (const QJsonValue &child : children) {
                if (std::optional<BMImportItem> item = makeImportItem(category, child.toObject()))
                    items.append(std::move(*item));
            }
            continue;
        }
        const QJsonValue category = object.value(u"category");
        if (std::optional<BMImportItem> item =
                makeImportItem(category.isString() ? category.toString() : uncategorised, object))
            items.append(std::move(*item));
    }
    return items;
}

namespace {

// What "\s" of the scan stands for: Unicode separators and the ASCII controls tab to carriage return.
bool isScanSpace(QChar c)
{
    const char16_t code = c.unicode();
    if (code >= 9 && code <= 13)
        return true;
    const QChar::Category category = c.category();
    return category == QChar::Separator_Space || category == QChar::Separator_Line ||
           category == QChar::Separator_Paragraph;
}

// The text at `at` is the ASCII word `lower` in any letter case.
bool hasWordAt(QStringView text, qsizetype at, QLatin1StringView lower)
{
    if (at < 0 || at + lower.size() > text.size())
        return false;
    for (qsizetype i = 0; i < lower.size(); ++i) {
        char16_t c = text[at + i].unicode();
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c - u'A' + u'a');
        if (c != char16_t(lower[i].unicode()))
            return false;
    }
    return true;
}

// The next place of a needle at or after a position, remembering its last answer, so that questions
// asked in (mostly) rising order cost one pass over the text in all. -1 when there is none.
class NextOccurrence {
public:
    NextOccurrence(QStringView text, QLatin1StringView needle) : m_text(text), m_needle(needle) {}

    qsizetype from(qsizetype position)
    {
        if (m_asked >= 0 && position >= m_asked && (m_found < 0 || position <= m_found))
            return m_found;
        m_asked = position;
        m_found = m_text.indexOf(m_needle, position, Qt::CaseInsensitive);
        return m_found;
    }

private:
    QStringView m_text;
    QLatin1StringView m_needle;
    qsizetype m_asked = -1;
    qsizetype m_found = -1;
};

// One `href` of the text that can end a link: `href`, blanks, "=", blanks, then a double-quoted value
// that is followed by a ">" which a "</a>" follows.
struct HrefCandidate {
    qsizetype position;   // of the word href
    qsizetype valueStart; // after the opening quote
    qsizetype valueEnd;   // the closing quote
};

QList<HrefCandidate> hrefCandidates(QStringView html)
{
    QList<HrefCandidate> candidates;
    const qsizetype lastClose = html.lastIndexOf(QLatin1StringView("</a>"), -1, Qt::CaseInsensitive);
    if (lastClose < 0)
        return candidates;
    // A value must close before the last ">" that a "</a>" still follows.
    const qsizetype lastOpenerEnd = html.left(lastClose).lastIndexOf(u'>');
    if (lastOpenerEnd < 0)
        return candidates;
    NextOccurrence quote(html, QLatin1StringView("\""));
    qsizetype at = 0;
    while ((at = html.indexOf(QLatin1StringView("href"), at, Qt::CaseInsensitive)) >= 0) {
        const qsizetype word = at;
        at += 4;
        qsizetype i = word + 4;
        while (i < html.size() && isScanSpace(html[i]))
            ++i;
        if (i >= html.size() || html[i] != u'=')
            continue;
        ++i;
        while (i < html.size() && isScanSpace(html[i]))
            ++i;
        if (i >= html.size() || html[i] != u'"')
            continue;
        const qsizetype closing = quote.from(i + 1);
        if (closing < 0 || closing >= lastOpenerEnd)
            continue;
        candidates.append({word, i + 1, closing});
    }
    return candidates;
}

QString headingName(QStringView inner)
{
    const QString name = decodeEntities(removeTags(inner)).trimmed();
    return name.isEmpty() ? uncategorised : name;
}

} // namespace

// The scan takes, from left to right, the non-overlapping matches of
//     <h3[^>]*>(.*?)</h3>|<a\s[^>]*href\s*=\s*"([^"]*)"[^>]*>(.*?)</a>
// (any letter case, "." taking line breaks too) without backtracking: a regular expression engine
// tries every href again from every opener, which takes minutes on a garbled paste. At an "<a", the
// expression takes the last href before the tag's first ">" whose value is followed by a ">" and a
// "</a>" (its greedy "[^>]*"), failing that the one before, and so on; which hrefs qualify is worked
// out once for the whole text.
QList<BMImportItem> parseNetscapeHtml(QStringView html)
{
    QList<BMImportItem> items;
    QString category = uncategorised;
    const QList<HrefCandidate> candidates = hrefCandidates(html);
    NextOccurrence tagEnd(html, QLatin1StringView(">"));
    NextOccurrence headingClose(html, QLatin1StringView("</h3>"));
    NextOccurrence linkClose(html, QLatin1StringView("</a>"));
    qsizetype candidate = 0; // the first candidate not known to lie before the current tag's ">"

    qsizetype at = 0;
    while ((at = html.indexOf(u'<', at)) >= 0) {
        if (hasWordAt(html, at + 1, QLatin1StringView("h3"))) {
            const qsizetype open = tagEnd.from(at + 3);
            const qsizetype close = open < 0 ? -1 : headingClose.from(open + 1);
            if (close >= 0) {
                category = headingName(html.sliced(open + 1, close - open - 1));
                at = close + 5;
                continue;
            }
        } else if (hasWordAt(html, at + 1, QLatin1StringView("a")) && at + 2 < html.size() &&
                   isScanSpace(html[at + 2])) {
            const qsizetype firstGreater = tagEnd.from(at + 3);
            const qsizetype limit = firstGreater < 0 ? html.size() : firstGreater;
            while (candidate < candidates.size() && candidates[candidate].position < limit)
                ++candidate;
            if (candidate > 0 && candidates[candidate - 1].position >= at + 3) {
                const HrefCandidate &href = candidates[candidate - 1];
                const qsizetype open = tagEnd.from(href.valueEnd + 1);
                const qsizetype close = linkClose.from(open + 1);
                BMImportItem item;
                item.url = decodeEntities(html.sliced(href.valueStart, href.valueEnd - href.valueStart)).trimmed();
                if (isWebAddress(item.url)) {
                    item.category = category;
                    item.title = decodeEntities(removeTags(html.sliced(open + 1, close - open - 1))).trimmed();
                    if (item.title.isEmpty())
                        item.title = item.url;
                    items.append(std::move(item));
                }
                at = close + 4;
                continue;
            }
        }
        ++at;
    }
    return items;
}

QString removeTags(QStringView text)
{
    QString result;
    result.reserve(text.size());
    qsizetype copied = 0;
    qsizetype at = 0;
    while ((at = text.indexOf(u'<', at)) >= 0) {
        const qsizetype end = text.indexOf(u'>', at + 1);
        if (end < 0)
            break; // no tag can close any more
        if (end == at + 1) {
            ++at;
            continue;
        }
        result.append(text.sliced(copied, at - copied));
        copied = at = end + 1;
    }
    result.append(text.sliced(copied));
    return result;
}

QString decodeEntities(QStringView text)
{
    struct Entity {
        QLatin1StringView name;
        char16_t character;
    };
    static constexpr Entity entities[] = {
        {QLatin1StringView("&amp;"), u'&'},  {QLatin1StringView("&lt;"), u'<'},   {QLatin1StringView("&gt;"), u'>'},
        {QLatin1StringView("&quot;"), u'"'}, {QLatin1StringView("&#39;"), u'\''}, {QLatin1StringView("&apos;"), u'\''},
        {QLatin1StringView("&nbsp;"), u' '},
    };
    QString result;
    result.reserve(text.size());
    qsizetype copied = 0;
    qsizetype at = 0;
    while ((at = text.indexOf(u'&', at)) >= 0) {
        const QStringView rest = text.sliced(at);
        const Entity *found = nullptr;
        for (const Entity &entity : entities) {
            if (rest.startsWith(entity.name)) {
                found = &entity;
                break;
            }
        }
        if (!found) {
            ++at;
            continue;
        }
        result.append(text.sliced(copied, at - copied));
        result.append(QChar(found->character));
        copied = at = at + found->name.size();
    }
    result.append(text.sliced(copied));
    return result;
}

QList<BMImportItem> parseItems(BMImportMode mode, QStringView text)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    if (mode == BMImportMode::html)
        return parseNetscapeHtml(trimmed);
    try {
        QList<BMImportItem> items = parseJsonImport(trimmed);
        if (mode == BMImportMode::json || !items.isEmpty())
            return items;
    } catch (const BMImportError &) {
        if (mode == BMImportMode::json)
            return {};
    }
    return parseNetscapeHtml(trimmed);
}

} // namespace support

} // namespace lumora::bm
