/*
 * Turns stored bookmark data into short display texts and symbol names. hostname() lets QUrl
 * decide whether an address is valid and has a host, then passes the trimmed text to
 * hostAsWritten(), which cuts that host out with its case kept. timeAgo() walks a table of limits
 * from the smallest up, and fileSymbol() looks a word up in a table built once, on first use.
 */
#include "bookmarks/BookmarkSupport.h"

#include <QHash>
#include <QUrl>

#include <cmath>

namespace lumora::bm::support {

namespace {

// Where the host of an address with an authority ("scheme://[user@]host[:port]…") stands in its text.
// QUrl has already said there is one; its own host() would be lower-cased and decoded.
QStringView hostAsWritten(QStringView text)
{
    const qsizetype authorityStart = text.indexOf(u"//");
    if (authorityStart < 0)
        return {};
    QStringView authority = text.mid(authorityStart + 2);
    for (qsizetype i = 0; i < authority.size(); ++i) {
        if (authority[i] == u'/' || authority[i] == u'?' || authority[i] == u'#') {
            authority.truncate(i);
            break;
        }
    }
    if (const qsizetype at = authority.lastIndexOf(u'@'); at >= 0)
        authority = authority.mid(at + 1);
    // An IPv6 host holds colons itself, so it must end at its bracket before a port's colon is
    // looked for: "[::1]:8080" gives "[::1]".
    if (authority.startsWith(u'[')) {
        const qsizetype close = authority.indexOf(u']');
        return close < 0 ? authority : authority.left(close + 1);
    }
    if (const qsizetype colon = authority.indexOf(u':'); colon >= 0)
        authority.truncate(colon);
    return authority;
}

} // namespace

QString hostname(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    const QUrl url(trimmed.toString(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return trimmed.toString();
    const QStringView host = hostAsWritten(trimmed);
    if (host.isEmpty())
        return trimmed.toString();
    if (host.startsWith(u"www."))
        return host.mid(4).toString();
    return host.toString();
}

QString timeAgo(std::optional<double> seconds, const QDateTime &now)
{
    // The negated form also catches NaN, for which "> 0" is false.
    if (!seconds || !(*seconds > 0))
        return u"—"_qs;
    const double difference = double(now.toMSecsSinceEpoch()) / 1000.0 - *seconds;
    struct Step {
        double below;
        double unit;
        QStringView suffix;
    };
    static constexpr Step steps[] = {
        {3600, 60, u" 分钟前"},
        {86400, 3600, u" 小时前"},
        {2592000, 86400, u" 天前"},
        {31536000, 2592000, u" 个月前"},
    };
    if (difference < 60)
        return u"刚刚"_qs;
    // The first limit above the difference picks the unit, so the steps must stay in rising order.
    // 5400 seconds pass 3600 but not 86400, and 1.5 is cut to "1 小时前"; 360 days are still below a
    // year and give "12 个月前".
    for (const Step &step : steps) {
        if (difference < step.below)
            return QString::number(qint64(std::trunc(difference / step.unit))) + step.suffix;
    }
    return QString::number(qint64(std::trunc(difference / 31536000))) + u" 年前";
}

QString fileSymbol(const std::optional<QString> &type)
{
    static const QHash<QString, QString> symbols = [] {
        QHash<QString, QString> table;
        const auto add = [&table](std::initializer_list<const char16_t *> types, const char16_t *symbol) {
            for (const char16_t *name : types)
                table.insert(QString::fromUtf16(name), QString::fromUtf16(symbol));
        };
        add({u"folder"}, u"folder.fill");
        add({u"pdf"}, u"doc.richtext.fill");
        add({u"doc", u"docx"}, u"doc.text.fill");
        add({u"xls", u"xlsx", u"csv"}, u"tablechart.fill");
        add({u"ppt", u"pptx", u"key"}, u"key.fill");
        add({u"png", u"jpg", u"jpeg", u"gif", u"svg", u"webp", u"heic"}, u"photo.fill");
        add({u"zip", u"tar", u"gz", u"7z", u"rar"}, u"archivebox.fill");
        add({u"txt", u"md"}, u"text.alignleft");
        return table;
    }();
    // An absent type is looked up as the empty text, which is no key of the table, so it gets the
    // default too.
    return symbols.value(type.value_or(QString()).toLower(), u"doc.fill"_qs);
}

} // namespace lumora::bm::support
