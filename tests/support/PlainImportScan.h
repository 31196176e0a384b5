/*
 * Walks the matches of one regular expression in document order. A heading sets the category that
 * the links after it take, and a link becomes an item when its address is http or https.
 */
#pragma once

#include "bookmarks/BookmarkImport.h"

#include <QList>
#include <QRegularExpression>
#include <QStringView>

namespace lumora::test {

// The export scan written as the regular expression it stands for, to check the app's scanner
// against. It backtracks: keep its texts small.
inline QList<bm::BMImportItem> plainImportScan(QStringView html)
{
    // The heading branch sets group 1 only, the link branch groups 2 and 3.
    static const QRegularExpression pattern(
        uR"re(<h3[^>]*>(.*?)</h3>|<a\s[^>]*href\s*=\s*"([^"]*)"[^>]*>(.*?)</a>)re"_qs,
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption |
            QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression tag(u"<[^>]+>"_qs);
    // Tags go before entities are decoded, so brackets written as entities are not taken for tags.
    const auto clean = [](QString text) { return bm::support::decodeEntities(text.remove(tag)).trimmed(); };

    QList<bm::BMImportItem> items;
    QString category = u"未分类"_qs;
    QRegularExpressionMatchIterator matches = pattern.globalMatch(html.toString());
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        // The start is -1 for a group that took no part, so an empty heading still counts as one
        // and resets the category to the default.
        if (match.capturedStart(1) >= 0) {
            category = clean(match.captured(1));
            if (category.isEmpty())
                category = u"未分类"_qs;
            continue;
        }
        const QString url = bm::support::decodeEntities(match.captured(2)).trimmed();
        if (!url.startsWith(u"http://", Qt::CaseInsensitive) && !url.startsWith(u"https://", Qt::CaseInsensitive))
            continue;
        QString title = clean(match.captured(3));
        if (title.isEmpty())
            title = url;
        items.append({category, title, url, QString()});
    }
    return items;
}

} // namespace lumora::test
