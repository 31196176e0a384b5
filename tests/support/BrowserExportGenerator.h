#pragma once

#include "bookmarks/BookmarkImport.h"

#include <QList>
#include <QString>

namespace lumora::test {

// A bookmark file as a browser exports it: the DOCTYPE, META, TITLE and H1 lines, a toolbar folder,
// folders nested three deep with links after each nested list closes, ADD_DATE and ICON attributes
// (data URIs), DD descriptions, entities and Chinese titles. Grows until it holds `minimumBytes` of
// UTF-8; `expected` receives the entries the import reads from it.
inline QString browserExport(qsizetype minimumBytes, QList<bm::BMImportItem> *expected = nullptr)
{
    const QString icon = u"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAABAAAAAQCAYAAAAf8/9hAAAAGXRFWHRTb2Z0"
                         "d2FyZQBBZG9iZSBJbWFnZVJlYWR5ccllPAAAAk1JREFUeNqkU0tIVGEU/u4/d+6M4zhqPjLTMA0z"_qs;
    QString html = u"<!DOCTYPE NETSCAPE-Bookmark-file-1>\r\n"
                   "<!-- This is an automatically generated file.\r\n     It will be read and overwritten.\r\n"
                   "     DO NOT EDIT! -->\r\n"
                   "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\r\n"
                   "<TITLE>Bookmarks</TITLE>\r\n<H1>Bookmarks</H1>\r\n<DL><p>\r\n"
                   "    <DT><H3 ADD_DATE=\"1700000000\" LAST_MODIFIED=\"1700000100\" "
                   "PERSONAL_TOOLBAR_FOLDER=\"true\">书签栏</H3>\r\n    <DL><p>\r\n"_qs;
    qsizetype bytes = html.toUtf8().size();
    qint64 number = 0;
    QString category = u"书签栏"_qs;
    const auto link = [&](const QString &indent) -> QString {
        ++number;
        const QString n = QString::number(number);
        QString line = indent + u"<DT><A HREF=\"https://site" + QString::number(number % 97) + u".example.com/page/" +
                       n + u"?a=1&amp;b=2\" ADD_DATE=\"" + QString::number(1700000000 + number) + u"\" ICON=\"" + icon +
                       u"\">第" + n + u"个书签 &amp; 笔记 &quot;引用&quot; &#39;" + n + u"&#39;</A>\r\n";
        if (number % 5 == 0)
            line += indent + u"<DD>说明 " + n + u" &lt;重要&gt;\r\n";
        if (expected) {
            expected->append({category, u"第" + n + u"个书签 & 笔记 \"引用\" '" + n + u"'",
                              u"https://site" + QString::number(number % 97) + u".example.com/page/" + n + u"?a=1&b=2",
                              QString()});
        }
        return line;
    };
    const auto heading = [&](const QString &indent, const QString &name) -> QString {
        category = name;
        return indent + u"<DT><H3 ADD_DATE=\"1700000000\" LAST_MODIFIED=\"1700000001\">" + name + u"</H3>\r\n" +
               indent + u"<DL><p>\r\n";
    };
    for (qint64 folder = 1; bytes < minimumBytes; ++folder) {
        const QString f = QString::number(folder);
        QString block = heading(u"        "_qs, u"工作资料 " + f);
        for (int i = 0; i < 4; ++i)
            block += link(u"            "_qs);
        block += heading(u"            "_qs, u"项目 " + f + u" &amp; 文档");
        category = u"项目 " + f + u" & 文档";
        for (int i = 0; i < 4; ++i)
            block += link(u"                "_qs);
        block += heading(u"                "_qs, u"第三层 " + f);
        for (int i = 0; i < 3; ++i)
            block += link(u"                    "_qs);
        block += u"                </DL><p>\r\n"_qs;
        for (int i = 0; i < 2; ++i)
            block += link(u"                "_qs); // still under the third level: the folders are flat
        block += u"            </DL><p>\r\n"_qs;
        block += link(u"            "_qs);
        block += u"        </DL><p>\r\n"_qs;
        html += block;
        bytes += block.toUtf8().size();
    }
    html += u"    </DL><p>\r\n</DL><p>\r\n"_qs;
    return html;
}

} // namespace lumora::test
