#pragma once

#include <QList>
#include <QString>
#include <QUrl>

namespace lumora::test {

// The pages that show each shared component and screen in its typical states, for the tests that
// load everything in every theme and for the screenshots. A page is any QML file under
// tests/support/gallery (its root an Item, painted on Theme.background); adding the file is enough.
struct GalleryPage {
    QString name; // the path under the gallery folder, without ".qml", e.g. "Components/LMCard"
    QUrl url;
};

QList<GalleryPage> galleryPages();

} // namespace lumora::test
