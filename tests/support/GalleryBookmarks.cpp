#include "GalleryBookmarks.h"

#include "Features/Bookmarks/FaviconCache.h"

#include <QPainter>

namespace lumora::test {

namespace {

// A site icon as a coloured tile with a letter, so that the pages show loaded icons beside failed ones.
QImage letterIcon(QColor color, QChar letter)
{
    QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(color);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(0, 0, 48, 48), 10, 10);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(28);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRectF(0, 0, 48, 48), Qt::AlignCenter, QString(letter));
    return image;
}

QList<BookmarkCategory> demoCategories()
{
    return {
        {1, u"工作"_qs, 1, 3}, {2, u"学习资料与长期阅读清单（技术、管理与个人成长）"_qs, 2, 2}, {3, u"生活"_qs, 3, 0}};
}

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

} // namespace

GalleryBookmarks::GalleryBookmarks(QObject *parent) : QObject(parent)
{
    FaviconCache::shared().store(u"https://doc.qt.io/qt-6/"_qs, letterIcon(QColor(u"#41CD52"_qs), u'Q'));
    FaviconCache::shared().store(u"https://developer.mozilla.org/zh-CN/"_qs, letterIcon(QColor(u"#1F6FEB"_qs), u'M'));
    m_viewModel.setContent({}, {});
}

void GalleryBookmarks::setDemoData(bool demo)
{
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
    m_errorText = text;
    m_viewModel.notice()->show(text, true);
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
    actions->setExportFile({u"gallery"_qs, u"/tmp/bookmarks.html"_qs});
}

} // namespace lumora::test
