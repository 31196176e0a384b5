#include "ChecklistDetailTestSupport.h"
#include "Features/Checklists/ChecklistPhotoTile.h"
#include "Features/Checklists/ChecklistPhotos.h"
#include "support/PhotoFixtures.h"
#include "support/ScreenTest.h"

#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::test;
using namespace lumora::testing;

namespace {

const QByteArray imports = "import QtQuick\nimport Lumora.Checklists\n";

// The type is a mere label here: the bytes are encoded as they are, so a caller with PNG or SVG
// bytes has to name the type itself.
QString dataURL(const QByteArray &bytes, const QString &type = u"image/jpeg"_qs)
{
    return u"data:"_qs + type + u";base64,"_qs + QString::fromLatin1(bytes.toBase64());
}

QImage redPicture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}

// The margins let slight blending or JPEG loss pass, while red mixed half and half with white,
// about (255, 128, 128), fails on green and blue.
bool isRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

// The pixels of `item` at its corner (one pixel in from each edge) and at its centre, as drawn.
struct CornerAndCentre {
    QRgb corner;
    QRgb centre;
};
// The grab is in device pixels but the item's coordinates are logical, so each point is mapped to
// the scene and then multiplied by the ratio. At a ratio of 2, scene point (10, 10) is read at
// pixel (20, 20). The item must already be drawn, or the pixels belong to whatever lies behind it.
CornerAndCentre pixelsOf(ScreenHarness &screen, QQuickItem *item)
{
    const QImage shot = screen.grab();
    const qreal ratio = shot.devicePixelRatio();
    const auto at = [&](QPointF point) {
        const QPointF inWindow = item->mapToScene(point) * ratio;
        return shot.pixel(inWindow.toPoint());
    };
    return {at(QPointF(1, 1)), at(QPointF(item->width() / 2, item->height() / 2))};
}

// The row's photo control and the viewer on real QML, against a list with one entry on the stand-in.
class ChecklistPhotoScreen : public ScreenTest {
protected:
    // The state and the list id have to be set before load(), and the load must have finished
    // before the first item can be read for its id.
    void SetUp() override
    {
        listId = fixture.makeList(u"周末露营"_qs, {{u"帐篷"_qs, u"露营"_qs}});
        detail.setAppState(&fixture.state());
        detail.setListId(listId);
        QCoro::waitFor(detail.load());
        entryId = detail.items().first().id;
    }

    void TearDown() override
    {
        // This has to come before the base class takes the screen down and before the members go:
        // a running upload may still need the picked file, the view-model or the server.
        EXPECT_TRUE(waitUntil(
            [] { return ChecklistPhotoUploader::uploadsRunning() == 0 && ChecklistPhotoTile::decodesRunning() == 0; }));
        ScreenTest::TearDown();
    }

    // The aliases lift the control's properties to the root, where the initial values can set them
    // and a test can read the picker. The photo is a plain initial value, not bound to the
    // view-model, so a finished upload does not change what this control shows. `views` counts the
    // requests to open the viewer.
    QQuickItem *showControl(const QString &photo)
    {
        return screen().loadQml(imports + "Item {\n"
                                          "  width: 100; height: 60\n"
                                          "  property alias uploads: control.uploads\n"
                                          "  property alias listId: control.listId\n"
                                          "  property alias entryId: control.entryId\n"
                                          "  property alias photo: control.photo\n"
                                          "  property alias picker: control.picker\n"
                                          "  property int views: 0\n"
                                          "  ChecklistPhotoControl { id: control; onViewRequested: parent.views++ }\n"
                                          "}\n",
                                {{u"uploads"_qs, QVariant::fromValue(detail.photoUploads())},
                                 {u"listId"_qs, int(listId)},
                                 {u"entryId"_qs, int(entryId)},
                                 {u"photo"_qs, photo}});
    }

    // The file is closed when `file` goes out of scope on return, so the bytes are on disk before
    // the path is used. A second call with the same name replaces the content.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Declared before `detail` and so destroyed after it: the view-model holds a pointer to this
    // fixture's state.
    ChecklistDetailTestApp fixture;
    ChecklistDetailViewModel detail;
    QTemporaryDir m_dir;
    qint64 listId = 0;
    qint64 entryId = 0;
};

TEST_F(ChecklistPhotoScreen, ThePhotoControlShowsTheThumbnailThePlaceholderOrTheCamera)
{
    const QString picture = dataURL(encoded(halvesImage(QSize(120, 80)), "png"), u"image/png"_qs);
    // A text that is present but gives no picture must be told apart from no photo: the former
    // shows the placeholder, the empty string shows the camera. The SVG is well-formed, so its
    // placeholder comes from the format being refused and not from broken data.
    const struct {
        const char *name;
        QString photo;
        const char *shows;
    } cases[] = {
        {"a picture", picture, "checklistPhotoControl.thumbnail"},
        {"no comma", u"data:image/jpeg;base64"_qs, "checklistPhotoControl.placeholder"},
        {"broken Base64", u"data:image/jpeg;base64,!!!!"_qs, "checklistPhotoControl.placeholder"},
        {"an SVG", dataURL("<svg xmlns='http://www.w3.org/2000/svg' width='9' height='9'/>", u"image/svg+xml"_qs),
         "checklistPhotoControl.placeholder"},
        {"none", QString(), "checklistPhotoControl.cameraSymbol"},
    };
    for (const auto &c : cases) {
        QQuickItem *root = showControl(c.photo);
        ASSERT_TRUE(root) << c.name;
        EXPECT_TRUE(waitUntil([&] { return shown(QString::fromLatin1(c.shows)); })) << c.name;
        // Every case loads a fresh root whose `views` starts at 0, so one click must give exactly
        // 1. Without a photo there is nothing to view, and the click is left out.
        if (!c.photo.isEmpty()) {
            // Thumbnail and placeholder alike open the viewer.
            screen().click(item(u"checklistPhotoControl.photo"_qs));
            EXPECT_EQ(root->property("views").toInt(), 1) << c.name;
        }
    }
}

TEST_F(ChecklistPhotoScreen, TheThumbnailHasRoundedCorners)
{
    ASSERT_TRUE(showControl(dataURL(encoded(redPicture(QSize(120, 80)), "png"), u"image/png"_qs)));
    // Waiting for a red centre proves that the picture is painted. Without it the corner check
    // below would also pass on a thumbnail that had not been drawn yet.
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem *thumbnail = screen().find(u"checklistPhotoControl.thumbnail"_qs);
        return thumbnail && thumbnail->isVisible() && isRed(pixelsOf(screen(), thumbnail).centre);
    }));
    const CornerAndCentre pixels = pixelsOf(screen(), item(u"checklistPhotoControl.thumbnail"_qs));
    EXPECT_FALSE(isRed(pixels.corner)) << std::hex << pixels.corner;
}

TEST_F(ChecklistPhotoScreen, AFilePickedInTheDialogGoesUpWithASpinnerMeanwhile)
{
    // Stored as 1200 × 900 with a quarter turn, the picture is 900 × 1200 upright. Fitting the
    // longest side to 800 gives the 600 × 800 expected at the end.
    const QString file = writeFile(u"sideways.jpg"_qs, orientedJpeg(halvesImage(QSize(1200, 900)), 6));
    QQuickItem *root = showControl(QString());
    ASSERT_TRUE(root);
    QObject *picker = root->property("picker").value<QObject *>();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->property("nameFilters").toStringList(),
              QStringList{u"图片 (*.jpg *.jpeg *.png *.gif *.webp *.bmp)"_qs});
    // The delayed answer keeps the upload running long enough for the spinner to be seen, and must
    // be set up before the pick starts the request.
    fixture.app.server.delayNext(1, 500, itemPath(listId, entryId));
    // Emitting the dialog's signal directly takes the path of a real pick without opening a
    // dialog.
    QMetaObject::invokeMethod(picker, "accepted", Q_ARG(QUrl, QUrl::fromLocalFile(file)));
    ASSERT_TRUE(waitUntil([&] { return shown(u"checklistPhotoControl.spinner"_qs); }));
    EXPECT_FALSE(shown(u"checklistPhotoControl.camera"_qs));
    // The camera and not the thumbnail comes back, since the control's own photo is still the
    // empty string it was given.
    ASSERT_TRUE(waitUntil([&] { return shown(u"checklistPhotoControl.camera"_qs); }));
    const ChecklistListDetail stored = awaitTask(checklist(fixture.api(), listId));
    ASSERT_TRUE(stored.items.first().photo);
    // The box is larger than the stored picture and decoding does not enlarge, so the size read is
    // the size that was uploaded.
    const std::optional<QImage> image = CLSupport::imageFromDataURL(*stored.items.first().photo, QSize(2048, 2048));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), QSize(600, 800));
}

TEST_F(ChecklistPhotoScreen, AFileThatIsNoPictureBringsTheCameraBackAndSendsNothing)
{
    // The name passes the dialog's filter, so it is the content that has to be rejected.
    const QString file = writeFile(u"notes.jpg"_qs, "not a picture at all");
    QQuickItem *root = showControl(QString());
    ASSERT_TRUE(root);
    QObject *picker = root->property("picker").value<QObject *>();
    // Drops the requests made while setting up, so that the empty PUT list below speaks for this
    // pick alone.
    fixture.app.server.clearRequests();
    QMetaObject::invokeMethod(picker, "accepted", Q_ARG(QUrl, QUrl::fromLocalFile(file)));
    EXPECT_TRUE(waitUntil([] { return ChecklistPhotoUploader::uploadsRunning() == 0; }));
    EXPECT_TRUE(shown(u"checklistPhotoControl.camera"_qs));
    EXPECT_TRUE(fixture.requestsTo("PUT", itemPath(listId, entryId)).isEmpty());
}

// Adds the viewer to the same list and entry; the inherited TearDown still waits for uploads and
// decodes.
class ChecklistPhotoViewerScreen : public ChecklistPhotoScreen {
protected:
    // Stores the photo through the API and not the uploader, which would re-encode a picture and
    // refuse an undecodable text. The list must then be reloaded before viewPhoto, as the viewer
    // takes the entry from the loaded items. Returns null if the QML did not load, so callers
    // assert on the result.
    QObject *openViewer(const QString &photo)
    {
        awaitTask(updateChecklistItem(fixture.api(), listId, entryId, QVariantMap{{u"photo"_qs, photo}}));
        QCoro::waitFor(detail.load());
        detail.viewPhoto(entryId);
        QQuickItem *root = screen().loadQml(imports + "Item {\n"
                                                      "  width: 390; height: 844\n"
                                                      "  property alias model: viewer.model\n"
                                                      "  property alias viewer: viewer\n"
                                                      "  ChecklistPhotoViewer { id: viewer }\n"
                                                      "}\n",
                                            {{u"model"_qs, QVariant::fromValue(detail.photoViewer())}});
        EXPECT_TRUE(root);
        QObject *viewer = root ? root->property("viewer").value<QObject *>() : nullptr;
        if (viewer) {
            // Waits for `opened` and not just for visibility, so that a test's first click does
            // not fall into the opening transition.
            QMetaObject::invokeMethod(viewer, "open");
            EXPECT_TRUE(waitUntil([&] { return viewer->property("opened").toBool(); }));
        }
        return viewer;
    }
};

TEST_F(ChecklistPhotoViewerScreen, ShowsThePictureAndTheEntrysTextAndDeletesThePhoto)
{
    QObject *viewer = openViewer(dataURL(encoded(halvesImage(QSize(400, 300)), "jpeg")));
    ASSERT_TRUE(viewer);
    ASSERT_TRUE(waitUntil([&] { return shown(u"checklistPhotoViewer.picture"_qs); }));
    EXPECT_FALSE(shown(u"checklistPhotoViewer.undecodable"_qs));
    EXPECT_EQ(item(u"checklistPhotoViewer.content"_qs)->property("text").toString(), u"帐篷");
    // Forgets the PUT with which openViewer stored the photo; otherwise the body list below would
    // hold two entries.
    fixture.app.server.clearRequests();
    screen().click(item(u"sheetTrailing"_qs));
    ASSERT_TRUE(waitUntil([&] { return !viewer->property("visible").toBool(); }));
    EXPECT_EQ(fixture.bodiesTo("PUT", itemPath(listId, entryId)), QStringList{u"{\"photo\":null}"_qs});
    // The item loses its photo through the reload that follows the delete, which has to be done by
    // the time the sheet is hidden.
    EXPECT_FALSE(detail.items().first().photo);
}

TEST_F(ChecklistPhotoViewerScreen, ThePictureHasRoundedCornersAndItsProportions)
{
    ASSERT_TRUE(openViewer(dataURL(encoded(redPicture(QSize(400, 300)), "png"), u"image/png"_qs)));
    // A height above 0 and a red centre show that the picture is laid out and painted, so both the
    // proportions and the corner can be measured.
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem *picture = screen().find(u"checklistPhotoViewer.picture"_qs);
        return picture && picture->isVisible() && picture->height() > 0 && isRed(pixelsOf(screen(), picture).centre);
    }));
    QQuickItem *picture = item(u"checklistPhotoViewer.picture"_qs);
    // The source is 400 × 300, so a width of 320 calls for a height of 240; the tolerance of 1
    // covers rounding.
    EXPECT_NEAR(picture->height(), picture->width() * 3 / 4, 1);
    const CornerAndCentre pixels = pixelsOf(screen(), picture);
    EXPECT_FALSE(isRed(pixels.corner)) << std::hex << pixels.corner;
}

TEST_F(ChecklistPhotoViewerScreen, AnUndecodablePhotoShowsTheEmptyStateAndAFailureStaysInTheSheet)
{
    QObject *viewer = openViewer(u"data:image/jpeg;base64,bm90IGEgcGljdHVyZQ=="_qs);
    ASSERT_TRUE(viewer);
    ASSERT_TRUE(waitUntil([&] { return shown(u"checklistPhotoViewer.undecodable"_qs); }));
    EXPECT_FALSE(shown(u"checklistPhotoViewer.picture"_qs));
    // Set after openViewer, whose own PUT goes to the same path and would otherwise use up the
    // failure.
    fixture.app.server.failNext(1, 500, "{\"error\": \"坏了\"}", itemPath(listId, entryId));
    screen().click(item(u"sheetTrailing"_qs));
    ASSERT_TRUE(waitUntil([&] { return shown(u"checklistPhotoViewer.error"_qs); }));
    EXPECT_TRUE(item(u"checklistPhotoViewer.error"_qs)->property("text").toString().contains(u"500"_qs));
    EXPECT_TRUE(viewer->property("visible").toBool());
    // The leading button still closes the sheet after a failed delete, so the user is not held
    // there by the error.
    screen().click(item(u"sheetLeading"_qs));
    EXPECT_TRUE(waitUntil([&] { return !viewer->property("visible").toBool(); }));
}

} // namespace
