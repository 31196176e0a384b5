/*
 * Lists the QML files built into the resources under one folder as named pages, sorted by name.
 */
#include "support/Gallery.h"

#include <QDirIterator>

#include <algorithm>

namespace lumora::test {

QList<GalleryPage> galleryPages()
{
    const QString root = QStringLiteral(":/lumora-gallery/");
    QList<GalleryPage> pages;
    QDirIterator files(root, {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QString name = path.mid(root.size());
        name.chop(4);
        // The path starts with ":/", so the prefix yields a "qrc:/lumora-gallery/..." URL.
        pages.append({name, QUrl(u"qrc"_qs + path)});
    }
    // QDirIterator promises no order.
    std::sort(pages.begin(), pages.end(), [](const GalleryPage &a, const GalleryPage &b) { return a.name < b.name; });
    return pages;
}

} // namespace lumora::test
