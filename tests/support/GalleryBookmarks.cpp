/*
 * Fills the bookmark view-models with fixed content, so that gallery pages can show them without
 * loading anything. Helpers build the records; the properties pass them to the view-model owned
 * here, while the fill and show methods write into a sheet or view-model handed in by the page and
 * keep no reference to it. Site icons go into the shared favicon cache under the URLs of the demo
 * bookmarks, so those URLs have to match in both places.
 */
#include "GalleryBookmarks.h"

#include "Features/Bookmarks/FaviconCache.h"

#include <QPainter>

namespace lumora::test {

namespace {

// A site icon as a coloured tile with a letter, so that the pages show loaded icons beside failed ones.
QImage letterIcon(QColor color, QChar letter)
{
    QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, and the corners outside the rounded tile are not
    // painted, so they need this fill to be transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(color);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(0, 0, 48, 48), 10, 10);
    // The tile is drawn without a pen to avoid an outline, but text is drawn with the pen, so one
    // has to be set again here.
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(28);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRectF(0, 0, 48, 48), Qt::AlignCenter, QString(letter));
    return image;
}

// The last number of each category agrees with demoBookmarks(): three bookmarks in category 1, two
// in category 2 and none in category 3. Change both together.
QList<BookmarkCategory> demoCategories()
{
    return {
        {1, u"工作"_qs, 1, 3}, {2, u"学习资料与长期阅读清单（技术、管理与个人成长）"_qs, 2, 2}, {3, u"生活"_qs, 3, 0}};
}

// The second value is the id of a category in demoCategories(); the last bookmark has none and is
// the uncategorised one. The URLs of bookmarks 1 and 4 are also the keys of the icons stored in
// the constructor.
QList<Bookmark> demoBookmarks()
{
    return {
        {1, 1, u"Qt 文档"_qs, u"https://doc.qt.io/qt-6/"_qs, u"Qt 6 的类参考与示例"_qs, 10, {}},
        {2, 1, u"CMake 手册"_qs, u"https://cmake.org/cmake/help/latest/"_qs, QString(), 20, {}},
        {3,
         1,
         u"公司周报模板与季度述职材料汇总（每周五下班前提交，逾期需补充说明原因）"_qs,
         u"https://intranet.example.com/weekly"_qs,
         u"注意：<b>不是</b>网页标记，照原样显示"_qs,
         30,
         {}},
        {4, 2, u"MDN Web 文档"_qs, u"https://developer.mozilla.org/zh-CN/"_qs, u"前端资料"_qs, 10, {}},
        {5, 2, u"C++ 参考手册"_qs, u"https://www.cppreference.com/"_qs, QString(), 20, {}},
        {6, std::nullopt, u"待读：时间管理文章"_qs, u"https://blog.example.com/time"_qs, u"周末再看"_qs, 10, {}},
    };
}

// The first ten links go to a folder with a short name and the rest to one with a long name: a
// count of 20 gives ten in each, a count of 2 puts both in the first. The second link has a long
// title holding markup, so even the short list includes it.
QList<bm::BMImportItem> importedLinks(int count)
{
    QList<bm::BMImportItem> links;
    for (int i = 1; i <= count; ++i) {
        const QString n = QString::number(i);
        links.append({i <= 10 ? u"浏览器书签栏"_qs : u"稍后阅读与长期收藏（技术文章、设计灵感和生活杂记）"_qs,
                      i == 2 ? u"<b>不是标记</b>：一篇标题很长很长的文章，讲述如何整理十年来积攒的浏览器书签与笔记"_qs
                             : u"导入的书签 " + n,
                      u"https://site" + n + u".example.com/articles/2024/very/long/path/" + n, QString()});
    }
    return links;
}

// Details left out stay std::nullopt rather than becoming empty strings. The time of the update is
// in seconds since the epoch.
LocalFile note(qint64 id, QString alias, QString path, std::optional<QString> description,
               std::optional<QString> category, std::optional<QString> tags, std::optional<QString> type, qint64 uses,
               double updatedAt)
{
    LocalFile file;
    file.id = id;
    file.alias = std::move(alias);
    file.path = std::move(path);
    file.description = std::move(description);
    file.category = std::move(category);
    file.tags = std::move(tags);
    file.fileType = std::move(type);
    file.accessCount = uses;
    file.updatedAt = updatedAt;
    return file;
}

// This is 15 January 2027, 08:00 UTC. The ages of the local file notes are counted back from it.
const QDateTime galleryNow = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);

} // namespace

GalleryBookmarks::GalleryBookmarks(QObject *parent) : QObject(parent)
{
    // Only these two demo bookmarks get an icon here. The keys repeat their URLs character for
    // character.
    FaviconCache::shared().store(u"https://doc.qt.io/qt-6/"_qs, letterIcon(QColor(u"#41CD52"_qs), u'Q'));
    FaviconCache::shared().store(u"https://developer.mozilla.org/zh-CN/"_qs, letterIcon(QColor(u"#1F6FEB"_qs), u'M'));
    // The flag starts as false, so setDemoData(false) returns early and the empty content has to
    // be set here.
    m_viewModel.setContent({}, {});
}

void GalleryBookmarks::setDemoData(bool demo)
{
    // Setting the same value again neither replaces the content nor emits the signal.
    if (demo == m_demoData)
        return;
    m_demoData = demo;
    if (demo)
        m_viewModel.setContent(demoCategories(), demoBookmarks());
    else
        m_viewModel.setContent({}, {});
    Q_EMIT changed();
}

void GalleryBookmarks::setErrorText(const QString &text)
{
    // The text is kept here for errorText() to return, whereas the load failure and the search
    // text are read back from the view-model.
    m_errorText = text;
    m_viewModel.notice()->show(text, true);
    Q_EMIT changed();
}

void GalleryBookmarks::setLoadFailure(const QString &text)
{
    m_viewModel.showLoadFailure(text);
    Q_EMIT changed();
}

void GalleryBookmarks::setSearchText(const QString &text)
{
    m_viewModel.setSearchText(text);
    Q_EMIT changed();
}

void GalleryBookmarks::fillCategoryManager(BookmarkCategoryManagerViewModel *manager)
{
    manager->setCategories(demoCategories());
}

void GalleryBookmarks::showExport(BookmarkHomeActions *actions)
{
    // No export runs and nothing is written to this path here.
    actions->setExportFile({u"gallery"_qs, u"/tmp/bookmarks.html"_qs});
}

void GalleryBookmarks::fillImport(BookmarkImportSheetViewModel *sheet, const QString &stage)
{
    // An empty stage leaves the sheet untouched. A stage other than the three documented ones is
    // filled like an import that has finished, but without an outcome.
    if (stage.isEmpty())
        return;
    // After an import the sheet is shown with a short paste, so that its last sections are on screen.
    const bool imported = stage != u"preview";
    sheet->setText(imported ? u"[{\"title\": \"导入的书签 1\", \"url\": \"https://site1.example.com/\"}, …]"_qs
                            : u"<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<META HTTP-EQUIV=\"Content-Type\" "
                              "CONTENT=\"text/html; charset=UTF-8\">\n<DL><p>\n    <DT><H3>浏览器书签栏</H3>\n"
                              "    <DL><p>\n        <DT><A HREF=\"https://site1.example.com/\">导入的书签 1</A>\n"
                              "        …\n"_qs);
    // The preview is handed over directly and not parsed from the text above: the pasted HTML
    // spells out one link, while the preview lists 20.
    sheet->setPreview(importedLinks(imported ? 2 : 20));
    // The counts in the outcome, 18 imported and 2 skipped, add up to the 20 links of the preview
    // stage. The error stage keeps that summary and adds the failure text, so both show together.
    if (stage == u"result")
        sheet->setOutcome(u"✅ 导入 18 条，跳过 2 条，新建分类 2 个"_qs, QString());
    else if (stage == u"error")
        sheet->setOutcome(u"✅ 导入 18 条，跳过 2 条，新建分类 2 个"_qs,
                          u"/api/bookmarks/import 请求失败：500 服务器暂时无法处理导入，请稍后再试"_qs);
}

void GalleryBookmarks::fillLocalFiles(LocalFilesViewModel *files)
{
    const double now = double(galleryNow.toSecsSinceEpoch());
    // The view-model's clock and the notes' times come from the same constant, so the first note
    // is three hours old and the second twelve days old on whatever day the page is shown. The
    // third has a time of 0 and no optional details.
    files->setFixedNow(galleryNow);
    files->setContent(
        {note(1, u"季度汇报 PPT"_qs, u"D:/工作/季度汇报/2026Q4.pptx"_qs, u"周一例会要用，最后一版在共享盘"_qs,
              u"工作"_qs, u"汇报, 季度"_qs, u"pptx"_qs, 7, now - 3 * 3600),
         note(2, u"保单扫描件（全家人的医疗险、重疾险和车险，按年份归档）"_qs,
              u"/Users/zhangwei/Documents/家庭/保单扫描/2019-2026/医疗险与重疾险/原件扫描（高清）/按年份整理/"_qs,
              u"原件在书房第二个抽屉；扫描件按年份分文件夹，每年续保后记得补上新的一页"_qs, u"家庭"_qs,
              u"保险, 扫描, 重要"_qs, u"folder"_qs, 3, now - 12 * 86400),
         note(3, u"旧电脑备份"_qs, u"C:\\Backup"_qs, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0, 0)},
        {u"工作"_qs, u"家庭"_qs});
}

} // namespace lumora::test
