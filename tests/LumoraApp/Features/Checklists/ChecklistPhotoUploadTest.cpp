#include "ChecklistDetailTestSupport.h"
#include "Features/Checklists/ChecklistPhotoViewerViewModel.h"
#include "Features/Checklists/ChecklistPhotos.h"
#include "support/PhotoFixtures.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::test;
using namespace lumora::testing;

namespace {

// A list with one entry on the stand-in, its detail view-model loaded, and picture files to pick.
class ChecklistPhotoUpload : public ::testing::Test {
protected:
    void SetUp() override
    {
        listId = fixture.makeList(u"周末露营"_qs, {{u"帐篷"_qs, u"露营"_qs}});
        detail.setAppState(&fixture.state());
        detail.setListId(listId);
        QCoro::waitFor(detail.load());
        // A fatal check: with no item, first() below would be invalid, and a failure here also
        // keeps the test body from running.
        ASSERT_EQ(detail.items().size(), 1);
        entryId = detail.items().first().id;
        // Making and loading the list sent requests of their own; tests count from here.
        fixture.app.server.clearRequests();
    }

    void TearDown() override
    {
        // An upload still running would use the view-model and the temporary files after they are
        // destroyed.
        EXPECT_TRUE(waitUntil([] { return ChecklistPhotoUploader::uploadsRunning() == 0; }));
    }

    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Asks the server and not the view-model, so it shows what was really stored. It sends a
    // request itself, so the tests check their request counts before calling it.
    std::optional<QString> storedPhoto()
    {
        const ChecklistListDetail stored = awaitTask(checklist(fixture.api(), listId));
        return stored.items.first().photo;
    }

    QString path() const { return itemPath(listId, entryId); }

    ChecklistDetailTestApp fixture;
    ChecklistDetailViewModel detail;
    QTemporaryDir m_dir;
    qint64 listId = 0;
    qint64 entryId = 0;
};

TEST_F(ChecklistPhotoUpload, APickedPhotoIsStoredAsAJpegDataURLAndTheListReloads)
{
    const QString file = writeFile(u"sideways.jpg"_qs, orientedJpeg(halvesImage(QSize(1600, 1200)), 6));
    ChecklistPhotoUploader &uploads = *detail.photoUploads();
    // Attached before the upload starts, or the first change to busy would be missed. The two
    // signals expected are one for the start and one for the end.
    QSignalSpy busy(&uploads, &ChecklistPhotoUploader::busyChanged);
    QCoro::Task<> uploading = uploads.upload(listId, entryId, file);
    EXPECT_TRUE(uploads.isBusy(entryId));
    QCoro::waitFor(std::move(uploading));
    EXPECT_FALSE(uploads.isBusy(entryId));
    EXPECT_EQ(busy.size(), 2);
    // The reload after it, before the spinner went.
    EXPECT_EQ(fixture.requestsTo("GET", listPath(listId)).size(), 1);

    const QStringList bodies = fixture.bodiesTo("PUT", path());
    ASSERT_EQ(bodies.size(), 1);
    // The body may hold no key but `photo`: the update is partial, and sending other fields could
    // overwrite what was changed elsewhere.
    const QJsonObject body = QJsonDocument::fromJson(fixture.requestsTo("PUT", path()).first().body).object();
    EXPECT_EQ(body.keys(), QStringList{u"photo"_qs});
    const std::optional<QString> stored = storedPhoto();
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->startsWith(u"data:image/jpeg;base64,"_qs));
    const std::optional<QImage> picture = CLSupport::imageFromDataURL(*stored, QSize(2048, 2048));
    ASSERT_TRUE(picture);
    // 1600 × 1200 with a quarter turn is 1200 × 1600 upright, and halving it brings the longest
    // side to 800.
    EXPECT_EQ(picture->size(), QSize(600, 800));
    // The item was never set by hand, so equality with the server's text shows that the reload
    // took in the new photo.
    EXPECT_EQ(detail.items().first().photo, stored);
}

TEST_F(ChecklistPhotoUpload, TheSpinnerSurvivesTheReloadsWhileTheUploadRuns)
{
    const QString file = writeFile(u"photo.png"_qs, encoded(halvesImage(QSize(300, 200)), "png"));
    ChecklistPhotoUploader &uploads = *detail.photoUploads();
    // Holds the first PUT open so that the reload and the second pick both happen while it is
    // running.
    fixture.app.server.delayNext(1, 400, path());
    QCoro::Task<> uploading = uploads.upload(listId, entryId, file);
    // Another reload (a tick elsewhere) remakes the rows meanwhile; the entry stays busy.
    QCoro::waitFor(detail.load());
    // The busy mark is kept by entry id in the uploader and not in the rows, so replacing the rows
    // does not lose it.
    EXPECT_TRUE(uploads.isBusy(entryId));
    // A second pick for the same entry starts nothing while the first runs.
    QCoro::waitFor(uploads.upload(listId, entryId, file));
    QCoro::waitFor(std::move(uploading));
    EXPECT_FALSE(uploads.isBusy(entryId));
    EXPECT_EQ(fixture.requestsTo("PUT", path()).size(), 1);
}

TEST_F(ChecklistPhotoUpload, EveryFailureEndsWithoutAReloadOnlyAFileGivingNoPictureSaysSo)
{
    const QByteArray jpeg = encoded(halvesImage(QSize(300, 200)), "jpeg");
    // The first three files fail before anything is sent, the last two at the server. The declared
    // giant is a small file whose header claims 30000 × 30000, or 900 million pixels, so it has to
    // be refused from the header without decoding.
    const struct {
        const char *name;
        QByteArray bytes;
        int refusal; // a status the server answers with, 0 for none
        bool told;   // the notice says that the file gave no picture
    } cases[] = {
        {"no picture", "plain text", 0, true},
        {"truncated", jpeg.left(60), 0, true},
        {"a declared giant", pngDeclaring(30000, 30000), 0, true},
        {"a refused photo", jpeg, 400, false},
        {"a failed request", jpeg, 500, false},
    };
    ChecklistPhotoUploader &uploads = *detail.photoUploads();
    for (const auto &c : cases) {
        fixture.app.server.clearRequests();
        const QString file = writeFile(QString::fromLatin1(c.name), c.bytes);
        // Set just for the cases that reach the server. In the others no PUT would consume the
        // failure, and it would hit a later case instead.
        if (c.refusal)
            fixture.app.server.failNext(1, c.refusal, "{\"error\": \"不行\"}", path());
        QCoro::waitFor(uploads.upload(listId, entryId, file));
        EXPECT_FALSE(uploads.isBusy(entryId)) << c.name;
        EXPECT_EQ(fixture.requestsTo("PUT", path()).size(), c.refusal ? 1 : 0) << c.name;
        EXPECT_TRUE(fixture.requestsTo("GET", listPath(listId)).isEmpty()) << c.name << ": no reload";
        EXPECT_EQ(detail.notice()->shown(), c.told) << c.name;
        if (c.told) {
            EXPECT_EQ(detail.notice()->text(), u"所选文件不是可用的图片") << c.name;
            EXPECT_TRUE(detail.notice()->isError()) << c.name;
        }
        // The notice outlives the upload, so without this a later case that expects no notice
        // would see the previous one.
        detail.notice()->clear();
    }
    EXPECT_FALSE(storedPhoto());
    // The same file again, now answered: a fresh upload.
    const QString file = writeFile(u"a failed request"_qs, jpeg);
    // Shows that a failure leaves no trace that blocks the entry: the same bytes and the same path
    // now go through.
    QCoro::waitFor(uploads.upload(listId, entryId, file));
    EXPECT_TRUE(storedPhoto());
    // A path with no file behind it must also finish: the wait returns, and TearDown finds no
    // upload left running.
    QCoro::waitFor(uploads.upload(listId, entryId, m_dir.filePath(u"missing.jpg"_qs)));
}

// --- the viewer ---

TEST_F(ChecklistPhotoUpload, TheViewerShowsTheEntryAsItWasAndRemovesItsPhoto)
{
    const QString file = writeFile(u"photo.png"_qs, encoded(halvesImage(QSize(300, 200)), "png"));
    QCoro::waitFor(detail.photoUploads()->upload(listId, entryId, file));
    ChecklistPhotoViewerViewModel &viewer = *detail.photoViewer();
    // Called after the upload has reloaded the list, so the viewer is handed the entry with its
    // photo.
    detail.viewPhoto(entryId);
    EXPECT_EQ(viewer.entryId(), entryId);
    EXPECT_EQ(viewer.content(), u"帐篷");
    EXPECT_TRUE(viewer.quantity().isEmpty());
    EXPECT_TRUE(viewer.notes().isEmpty());
    EXPECT_EQ(viewer.photo(), detail.items().first().photo.value());

    QSignalSpy closing(viewer.form(), &FormSheetState::closeRequested);
    // Removes the upload's PUT from the record; the two bodies compared at the end are then the
    // failed and the successful delete.
    fixture.app.server.clearRequests();
    const QString prefix = path();
    fixture.app.server.failNext(1, 500, "{\"error\": \"坏了\"}", prefix);
    QCoro::waitFor(viewer.deletePhoto());
    const QString firstText = viewer.form()->errorText();
    EXPECT_TRUE(firstText.contains(u"500"_qs)) << firstText.toStdString();
    // After a failure the form must be idle again and still open, or the second attempt below
    // could not be made.
    EXPECT_FALSE(viewer.form()->busy());
    EXPECT_TRUE(closing.isEmpty());

    // The next attempt keeps the failure's text while it runs, reloads the list and only then closes.
    fixture.app.server.delayNext(1, 300, prefix);
    // The order can be seen just at the moment of the signal: once the task has finished, the
    // photo is gone whether the list was reloaded before or after closing. The handler therefore
    // looks at the item while closeRequested is being emitted.
    bool reloadedBeforeClose = false;
    QObject::connect(viewer.form(), &FormSheetState::closeRequested,
                     [&] { reloadedBeforeClose = !detail.items().first().photo.has_value(); });
    QCoro::Task<> deleting = viewer.deletePhoto();
    // The delayed answer keeps the task suspended here, so these are the texts shown during the
    // attempt.
    EXPECT_EQ(viewer.form()->actionText(), u"删除中…");
    EXPECT_EQ(viewer.form()->errorText(), firstText);
    QCoro::waitFor(std::move(deleting));
    EXPECT_EQ(closing.size(), 1);
    EXPECT_TRUE(reloadedBeforeClose);
    EXPECT_EQ(fixture.bodiesTo("PUT", path()), (QStringList{u"{\"photo\":null}"_qs, u"{\"photo\":null}"_qs}));
    EXPECT_FALSE(storedPhoto());
}

TEST_F(ChecklistPhotoUpload, AnUndecodablePhotoIsDeletedTheSameWay)
{
    // Written through the API because the uploader would refuse such a file, while a photo stored
    // by another client may still be of this kind.
    awaitTask(updateChecklistItem(fixture.api(), listId, entryId,
                                  QVariantMap{{u"photo"_qs, u"data:image/svg+xml;base64,PHN2Zz4="_qs}}));
    QCoro::waitFor(detail.load());
    detail.viewPhoto(entryId);
    ChecklistPhotoViewerViewModel &viewer = *detail.photoViewer();
    // Confirms the premise: the text really gives no picture, so the delete that follows does not
    // depend on decoding.
    EXPECT_FALSE(CLSupport::imageFromDataURL(viewer.photo(), QSize(2048, 2048)));
    fixture.app.server.clearRequests();
    QCoro::waitFor(viewer.deletePhoto());
    EXPECT_EQ(fixture.bodiesTo("PUT", path()), QStringList{u"{\"photo\":null}"_qs});
    EXPECT_FALSE(storedPhoto());
}

} // namespace
