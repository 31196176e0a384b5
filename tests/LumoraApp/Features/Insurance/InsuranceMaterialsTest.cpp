/*
 * Runs the materials view model and the picture loader against a demo server inside the test
 * process. The fixture seeds the material list, signs in, puts recording doubles in place of the
 * clipboard and the URL opener, and then loads. Tests act on the view model and compare three
 * things: its rows and messages, the requests the server recorded, and what reached the doubles or
 * the root model. Failures, delays and picture bytes are scripted per path and must be set before
 * the call that is to meet them. A separate parameterised test builds row content straight from a
 * material, without a server.
 */
#include "InsuranceMaterialsViewModel.h"

#include "InsuranceMaterialImage.h"
#include "Services/UrlOpener.h"
#include "Store.h"
#include "insurance/InsuranceDraftParser.h"
#include "insurance/InsuranceEndpoints.h"
#include "support/AwaitTask.h"
#include "support/InsuranceDemoServer.h"
#include "support/RecordingClipboard.h"
#include "support/TestApp.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gmock/gmock.h>

using namespace lumora;
using namespace lumora::test;
using lumora::testing::awaitTask;

namespace {

// Keeps the addresses in call order instead of opening them, so a test can also prove that nothing
// more was opened.
class RecordingOpener final : public UrlOpener {
public:
    void open(const QUrl &url) override { opened.append(url); }
    QList<QUrl> opened;
};

// Entries in `more` are inserted last and replace a default with the same key: passing
// material_type "image" overrides "text", while policy_id is simply added. The file name follows
// from the id, so "b" is called "材料 b" in messages.
QJsonObject material(const QString &id, const QString &status, QJsonObject more = {})
{
    QJsonObject object{{u"id"_qs, QJsonValue(id)},
                       {u"material_type"_qs, u"text"_qs},
                       {u"original_filename"_qs, QJsonValue(u"材料 "_qs + id)},
                       {u"parse_status"_qs, QJsonValue(status)}};
    for (auto it = more.begin(); it != more.end(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

// The default size lies well inside the 360 by 270 box the tests ask for, so a loaded picture can
// be compared at its original size.
QByteArray pngBytes(QSize size = {64, 48})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Keeps the row order, so comparing the result checks the order as well as the membership.
QStringList keys(const KeyedListModel &model)
{
    QStringList list;
    for (const KeyedListModel::Row &row : model.rows())
        list << row.key;
    return list;
}

// Takes the content from the first value of the row. A missing id is reported as a non-fatal
// failure and yields default content, because a fatal assertion cannot be used in a function that
// returns a value.
InsuranceMaterialRowContent rowOf(const KeyedListModel &model, const QString &id)
{
    for (const KeyedListModel::Row &row : model.rows()) {
        if (row.key == id)
            return row.values.at(0).value<InsuranceMaterialRowContent>();
    }
    ADD_FAILURE() << "no row " << id.toStdString();
    return {};
}

// The section against the stand-in, with the materials `seed` leaves.
class InsuranceMaterialsSection : public ::testing::Test {
protected:
    // Pass load = false when answers must be scripted before the first load. The doubles are
    // installed and the root is given its state before the view model loads anything.
    void start(const QJsonArray &materials, bool load = true)
    {
        demo = std::make_unique<InsuranceDemoServer>(QDate::currentDate(), [&](devserver::Store &store) {
            store.setValue(u"insurance.materials"_qs, materials);
        });
        ASSERT_NE(demo->server().port(), 0);
        state = home.signIn(*demo);
        auto recording = std::make_unique<RecordingClipboard>();
        // The bare pointer is taken before the move, since the state owns the clipboard from then
        // on; the opener is handled the same way.
        clipboard = recording.get();
        state->setClipboard(std::move(recording));
        auto opening = std::make_unique<RecordingOpener>();
        opener = opening.get();
        state->setUrlOpener(std::move(opening));
        root.setAppState(state.get());
        vm.setRoot(&root);
        if (load)
            QCoro::waitFor(vm.load());
    }
    // The count of running fetches is static and so shared by the tests; waiting for zero keeps a
    // late fetch from reaching into the next one.
    void TearDown() override
    {
        ASSERT_TRUE(waitUntil([&] { return InsuranceMaterialImage::fetchesRunning() == 0; }));
    }

    // Both method and path must match exactly, which separates the GET and the POST that share the
    // materials path.
    QList<devserver::RecordedRequest> requestsTo(const QByteArray &method, const QString &path) const
    {
        QList<devserver::RecordedRequest> found;
        for (const devserver::RecordedRequest &request : demo->server().requests()) {
            if (request.method == method && request.path == path)
                found.append(request);
        }
        return found;
    }
    QString origin() const { return demo->server().baseUrl(); }

    std::unique_ptr<InsuranceDemoServer> demo;
    InsuranceDemoHome home;
    std::unique_ptr<AppState> state;
    // Owned by the state, so these two pointers are valid only while it lives.
    RecordingClipboard *clipboard = nullptr;
    RecordingOpener *opener = nullptr;
    // Declared after the state, and the view model after the root, so that each is destroyed
    // before what it points to.
    InsuranceRootViewModel root;
    InsuranceMaterialsViewModel vm;
};

// Only the exact texts "pending", "failed" and "parsed" open a group. "Pending", "parsing" and the
// empty status belong to none, so the groups hold 2 + 1 + 1 rows while the grid holds all 7.
TEST_F(InsuranceMaterialsSection, GroupsTakeExactStatesAndTheGridTakesAll)
{
    start({material(u"a"_qs, u"pending"_qs), material(u"b"_qs, u"Pending"_qs), material(u"c"_qs, u"parsing"_qs),
           material(u"d"_qs, u""_qs), material(u"e"_qs, u"failed"_qs), material(u"f"_qs, u"pending"_qs),
           material(u"g"_qs, u"parsed"_qs)});
    EXPECT_EQ(keys(*vm.tiles()), (QStringList{u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs, u"e"_qs, u"f"_qs, u"g"_qs}));
    EXPECT_EQ(vm.thumbnailTitle(), u"🖼 材料缩略图 (7)"_qs);
    EXPECT_EQ(keys(*vm.pendingRows()), (QStringList{u"a"_qs, u"f"_qs}));
    EXPECT_EQ(vm.pendingTitle(), u"⏳ 待解析 (2)"_qs);
    EXPECT_EQ(keys(*vm.failedRows()), QStringList{u"e"_qs});
    EXPECT_EQ(vm.failedTitle(), u"❌ 解析失败 (1)"_qs);
    EXPECT_EQ(keys(*vm.parsedRows()), QStringList{u"g"_qs});
    EXPECT_EQ(vm.parsedTitle(), u"✅ 已入库 (1)"_qs);
    // Index 2 is "c" with the status "parsing", which no group takes but whose tile still gets a
    // clock and the warning tint.
    const InsuranceMaterialTileContent odd =
        vm.tiles()->rows().at(2).values.at(0).value<InsuranceMaterialTileContent>();
    EXPECT_EQ(odd.statusSymbol, u"clock.fill"_qs);
    EXPECT_EQ(odd.statusTint, u"warning"_qs);
    EXPECT_FALSE(vm.showsEmptyCard());
    EXPECT_FALSE(vm.showsLoadingCard());
}

TEST_F(InsuranceMaterialsSection, AnEmptyListShowsTheEmptyCardAfterTheLoad)
{
    start({});
    EXPECT_TRUE(vm.showsEmptyCard());
    // The coroutine runs up to its first suspension when called, so the loading card can be seen
    // before the task is awaited.
    QCoro::Task<> loading = vm.load();
    EXPECT_TRUE(vm.showsLoadingCard());
    QCoro::waitFor(std::move(loading));
    EXPECT_TRUE(vm.showsEmptyCard());
}

// body is the JSON the server should receive; an absent rawText key there means the text was blank
// after trimming.
struct SubmitCase {
    const char *type;
    const char16_t *name;
    const char16_t *text;
    const char *body;
};

class InsuranceMaterialsSubmit : public InsuranceMaterialsSection, public ::testing::WithParamInterface<SubmitCase> {};

// After a successful submit the form closes and loses its name and text but keeps the chosen type.
// The single listed material shows that the list was loaded again after the POST.
TEST_P(InsuranceMaterialsSubmit, SendsTheTrimmedFieldsAndReloads)
{
    start({});
    vm.setShowSubmit(true);
    vm.setMaterialType(QString::fromLatin1(GetParam().type));
    vm.setFilename(QString::fromUtf16(GetParam().name));
    vm.setRawText(QString::fromUtf16(GetParam().text));
    ASSERT_TRUE(vm.canSubmit());
    QCoro::waitFor(vm.submit());
    const QList<devserver::RecordedRequest> posts = requestsTo("POST", u"/api/insurance/materials"_qs);
    ASSERT_EQ(posts.size(), 1);
    // Compared as parsed documents, so neither key order nor spacing matters.
    EXPECT_EQ(QJsonDocument::fromJson(posts[0].body), QJsonDocument::fromJson(GetParam().body));
    EXPECT_EQ(vm.notice(), u"✅ 材料已保存。解析服务暂时不可用，请用下方「用这份原文录入保单」手动录入。"_qs);
    EXPECT_FALSE(vm.showSubmit());
    EXPECT_EQ(vm.filename(), QString());
    EXPECT_EQ(vm.rawText(), QString());
    EXPECT_EQ(vm.materialType(), QString::fromLatin1(GetParam().type));
    EXPECT_FALSE(vm.submitting());
    EXPECT_EQ(vm.materials().size(), 1);
    EXPECT_EQ(vm.materials()[0].fileName, u"保单A"_qs);
}

// The first case trims both fields, the second has no text and the third has text made only of
// white space; the last two must leave rawText out instead of sending an empty string. In each
// case mimeType repeats the material type.
INSTANTIATE_TEST_SUITE_P(
    Bodies, InsuranceMaterialsSubmit,
    ::testing::Values(
        SubmitCase{"text", u"  保单A  ", u" \n条款\n ",
                   R"({"materialType":"text","filename":"保单A","mimeType":"text","rawText":"条款"})"},
        SubmitCase{"text", u"\n保单A\t", u"", R"({"materialType":"text","filename":"保单A","mimeType":"text"})"},
        SubmitCase{"image", u"保单A", u" \n\t ", R"({"materialType":"image","filename":"保单A","mimeType":"image"})"}));

TEST_F(InsuranceMaterialsSection, BlankNamesKeepSubmitDisabledAndAFailureKeepsTheValues)
{
    start({});
    // The ideographic space U+3000 counts as a blank just like the space and the tab.
    vm.setFilename(u" \t\u3000 "_qs);
    EXPECT_FALSE(vm.canSubmit());
    vm.setFilename(u"\n"_qs); // a line break counts for the button, not for the body
    EXPECT_TRUE(vm.canSubmit());
    // The enabled button does not guarantee a request: the name is trimmed to nothing here, and
    // submit ends without posting.
    QCoro::waitFor(vm.submit());
    EXPECT_TRUE(requestsTo("POST", u"/api/insurance/materials"_qs).isEmpty());
    EXPECT_FALSE(vm.submitting());

    vm.setShowSubmit(true);
    vm.setFilename(u"保单B"_qs);
    vm.setRawText(u"原文"_qs);
    // The POST is the next request to this path, so it uses up the one scripted failure.
    demo->server().failNext(1, 500, R"({"error":"磁盘已满"})", u"/api/insurance/materials"_qs);
    QCoro::waitFor(vm.submit());
    EXPECT_TRUE(vm.errorText().startsWith(u"提交失败："_qs)) << vm.errorText().toStdString();
    EXPECT_TRUE(vm.errorText().contains(u"磁盘已满"_qs));
    EXPECT_TRUE(vm.showSubmit());
    EXPECT_EQ(vm.filename(), u"保单B"_qs);
    EXPECT_EQ(vm.rawText(), u"原文"_qs);
    EXPECT_FALSE(vm.submitting());
    EXPECT_EQ(vm.notice(), QString());
}

// The question names the file and adds a sentence about the policy only when the material is
// linked to one. Dismissing it sends nothing; confirming it starts the request.
TEST_F(InsuranceMaterialsSection, ADeleteIsConfirmedThenReloadsAndAFailureKeepsTheList)
{
    start({material(u"a"_qs, u"pending"_qs), material(u"b"_qs, u"parsed"_qs, {{u"policy_id"_qs, u"pol_DEMO0001"_qs}})});
    vm.askToDelete(u"b"_qs);
    EXPECT_TRUE(vm.asksToDelete());
    EXPECT_EQ(vm.deleteMessage(), u"确定删除材料「材料 b」？它已关联到一张保单，保单本身会保留。"_qs);
    vm.dismissDelete();
    EXPECT_FALSE(vm.asksToDelete());
    vm.askToDelete(u"a"_qs);
    EXPECT_EQ(vm.deleteMessage(), u"确定删除材料「材料 a」？"_qs);

    demo->server().failNext(1, 500, R"({"error":"忙"})", u"/api/insurance/materials/a"_qs);
    // Closes the question at once while the request is still running, hence the wait for the error
    // text. The row must survive the failed request.
    vm.confirmDelete();
    EXPECT_FALSE(vm.asksToDelete());
    ASSERT_TRUE(waitUntil([&] { return !vm.errorText().isEmpty(); }));
    EXPECT_TRUE(vm.errorText().startsWith(u"删除失败："_qs));
    EXPECT_EQ(keys(*vm.pendingRows()), QStringList{u"a"_qs});

    // Calls the awaitable deletion directly. The second DELETE succeeds, which makes two recorded
    // requests, and the reload leaves only "b".
    QCoro::waitFor(vm.remove(vm.materials()[0]));
    EXPECT_EQ(requestsTo("DELETE", u"/api/insurance/materials/a"_qs).size(), 2);
    EXPECT_EQ(keys(*vm.tiles()), QStringList{u"b"_qs});
    EXPECT_EQ(vm.errorText(), QString()); // the load after it succeeded
}

TEST_F(InsuranceMaterialsSection, AFailedLoadKeepsTheListAndOnlyTheNewestLoadApplies)
{
    start({material(u"a"_qs, u"pending"_qs)});
    demo->server().failNext(1, 500, R"({"error":"x"})", u"/api/insurance/materials"_qs);
    QCoro::waitFor(vm.load());
    // The line joins the path, the status and the error field of the answer.
    EXPECT_EQ(vm.errorText(), u"加载失败：/api/insurance/materials 请求失败：500 x"_qs);
    EXPECT_EQ(keys(*vm.tiles()), QStringList{u"a"_qs});

    // Holds back one answer for 800 ms. The older load takes that delay, a material is created
    // meanwhile, and the newer load finishes first with two entries. When the older one ends, it
    // must change neither the list nor the loading flag.
    demo->server().delayNext(1, 800, u"/api/insurance/materials"_qs);
    QCoro::Task<> older = vm.load();
    awaitTask(createInsuranceMaterial(state->api(), {{u"materialType"_qs, u"text"_qs}, {u"filename"_qs, u"新"_qs}}));
    QCoro::waitFor(vm.load());
    EXPECT_EQ(vm.materials().size(), 2);
    EXPECT_EQ(vm.errorText(), QString());
    QCoro::waitFor(std::move(older));
    EXPECT_EQ(vm.materials().size(), 2);
    EXPECT_FALSE(vm.isLoading());
}

// One id at a time is marked as copied, so copying "b" takes the mark from "a", although both
// reach the clipboard.
TEST_F(InsuranceMaterialsSection, TheCopiedChipFollowsTheIdAcrossGroups)
{
    start({material(u"a"_qs, u"pending"_qs), material(u"b"_qs, u"pending"_qs)});
    vm.copyId(u"a"_qs);
    vm.copyId(u"b"_qs);
    EXPECT_EQ(clipboard->copies, (QStringList{u"a"_qs, u"b"_qs}));
    EXPECT_FALSE(rowOf(*vm.pendingRows(), u"a"_qs).copied);
    EXPECT_TRUE(rowOf(*vm.pendingRows(), u"b"_qs).copied);
    // Changes the status on the server without the view model, so the next load moves "b" to
    // another group. The mark stays with the id, even though a parsed row no longer offers to copy
    // it.
    awaitTask(updateInsuranceMaterial(state->api(), u"b"_qs, {{u"parse_status"_qs, u"parsed"_qs}}));
    QCoro::waitFor(vm.load());
    EXPECT_EQ(keys(*vm.parsedRows()), QStringList{u"b"_qs});
    EXPECT_TRUE(rowOf(*vm.parsedRows(), u"b"_qs).copied);
    EXPECT_FALSE(rowOf(*vm.parsedRows(), u"b"_qs).showsCopyId);
}

TEST_F(InsuranceMaterialsSection, ManualEntryHandsTheParsedFullTextToTheTab)
{
    // The policy number follows 200 filler characters, so a draft made from a shortened preview
    // could miss it and differ from the parse of the full text.
    const QString text = u"保险合同 安心重疾险\n被保险人：李娜\n"_qs + QString(200, u'字') + u"\n保单号：P2024A001"_qs;
    start({material(u"a"_qs, u"pending"_qs, {{u"raw_text"_qs, text}}),
           material(u"p"_qs, u"parsed"_qs, {{u"policy_id"_qs, u"pol_DEMO0002"_qs}, {u"raw_text"_qs, text}})});
    vm.enterManually(u"a"_qs);
    EXPECT_EQ(root.section(), InsuranceSection::add);
    EXPECT_EQ(root.draft(), InsuranceDraftParser::parse(text));
    vm.viewPolicy(u"p"_qs);
    EXPECT_EQ(root.routePathIds(), QStringList{u"pol_DEMO0002"_qs});
}

// policyId separates a missing link from an empty one, and both must count as no link. An empty
// hasRawText means the flag is derived from rawText; a set value lets the flag contradict the
// text.
struct RowCase {
    const char *status;
    std::optional<QString> policyId;
    QString rawText;
    std::optional<bool> hasRawText;
    bool viewPolicy;
    bool manualEntry;
    bool copyId;
    const char16_t *text;
};

class MaterialRowActions : public ::testing::TestWithParam<RowCase> {};

TEST_P(MaterialRowActions, FollowTheStateTheLinkAndTheText)
{
    const RowCase &c = GetParam();
    InsuranceMaterial m;
    m.id = u"m"_qs;
    m.parseStatus = QString::fromLatin1(c.status);
    m.policyId = c.policyId;
    m.rawText = c.rawText;
    // The preview equals the raw text when there is one, and otherwise a fixed word that shows
    // when a row falls back to it.
    m.preview = c.rawText.isEmpty() ? u"预览"_qs : c.rawText;
    m.hasRawText = c.hasRawText.value_or(!c.rawText.isEmpty());
    m.fileSize = 2048;
    const InsuranceMaterialRowContent row = InsuranceMaterialRowContent::make(m, std::nullopt);
    EXPECT_EQ(row.showsViewPolicy, c.viewPolicy);
    EXPECT_EQ(row.showsManualEntry, c.manualEntry);
    EXPECT_EQ(row.showsCopyId, c.copyId);
    EXPECT_EQ(row.text, QString::fromUtf16(c.text));
    EXPECT_EQ(row.metaLine, u"text · 2 KB"_qs);
}

// A parsed row offers its policy only with a non-empty link; otherwise its text can be entered by
// hand. The pending cases without text offer the id instead. The last two set the flag against the
// text: true with no text displays the preview, while false with text displays the placeholder but
// still allows manual entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, MaterialRowActions,
    ::testing::Values(RowCase{"parsed", u"pol"_qs, u"原文"_qs, {}, true, false, false, u"原文"},
                      RowCase{"parsed", u""_qs, u"原文"_qs, {}, false, true, false, u"原文"},
                      RowCase{"parsed", std::nullopt, u"原文"_qs, {}, false, true, false, u"原文"},
                      RowCase{"pending", std::nullopt, u""_qs, {}, false, false, true, u"(暂无文字内容)"},
                      RowCase{"pending", std::nullopt, u""_qs, true, false, false, true, u"预览"},
                      RowCase{"failed", std::nullopt, u"原文"_qs, false, false, true, false, u"(暂无文字内容)"}));

// Pictures against the stand-in: answers scripted per path.
TEST_F(InsuranceMaterialsSection, APathIsFetchedWithThePasswordAndAFullAddressWithout)
{
    start({});
    const QByteArray png = pngBytes();
    // A scripted answer need not be a failure: here it serves the picture with status 200.
    demo->server().failNext(1, 200, png, u"/uploads/scan.png"_qs);
    const std::optional<QImage> fromServer =
        QCoro::waitFor(InsuranceMaterialImage::load(u"uploads/scan.png"_qs, state->api(), {360, 270}));
    ASSERT_TRUE(fromServer);
    EXPECT_EQ(fromServer->size(), QSize(64, 48));
    const QList<devserver::RecordedRequest> paths = requestsTo("GET", u"/uploads/scan.png"_qs);
    ASSERT_EQ(paths.size(), 1);
    EXPECT_EQ(paths[0].headers.value("x-todo-password"), InsuranceDemoServer::password.toUtf8());

    for (const QString &address :
         QStringList{origin() + u"/public/card.png"_qs, u"HTTP://"_qs + origin().mid(7) + u"/public/card.png"_qs}) {
        demo->server().failNext(1, 200, png, u"/public/card.png"_qs);
        EXPECT_TRUE(QCoro::waitFor(InsuranceMaterialImage::load(address, state->api(), {360, 270})))
            << address.toStdString();
    }
    const QList<devserver::RecordedRequest> full = requestsTo("GET", u"/public/card.png"_qs);
    ASSERT_EQ(full.size(), 2);
    for (const devserver::RecordedRequest &request : full) {
        EXPECT_FALSE(request.headers.contains("x-todo-password"));
        EXPECT_FALSE(request.headers.contains("x-finance-password"));
    }
}

TEST_F(InsuranceMaterialsSection, BadAnswersAndAddressesGiveNoPicture)
{
    start({});
    const QByteArray png = pngBytes();
    struct Bad {
        int status;
        QByteArray body;
    };
    // An error page, a picture cut in half and a body of 11 MiB that is also no image. Each must
    // give an empty result.
    const QList<Bad> answers = {
        {404, "<html><body>Not Found</body></html>"},
        {200, png.left(png.size() / 2)},
        {200, QByteArray(11 * 1024 * 1024, 'x')},
    };
    for (const QString &address : QStringList{u"/uploads/bad.png"_qs, origin() + u"/public/bad.png"_qs}) {
        // Answers are scripted by path, so a full address is reduced to its path first; both forms
        // meet all three answers.
        const QString path = address.startsWith(u'/') ? address : QUrl(address).path();
        for (const Bad &bad : answers) {
            demo->server().failNext(1, bad.status, bad.body, path);
            EXPECT_FALSE(QCoro::waitFor(InsuranceMaterialImage::load(address, state->api(), {360, 270})))
                << address.toStdString() << " " << bad.status;
        }
    }
    // Two schemes that are not HTTP and an address with no host.
    for (const QString &address : {u"javascript:alert(1)"_qs, u"file:///etc/passwd"_qs, u"http://"_qs})
        EXPECT_FALSE(QCoro::waitFor(InsuranceMaterialImage::load(address, state->api(), {360, 270})));
}

// The materials cover a server path, a full address, a link of type url, a script address, a
// linked policy with a picture and an empty policy id. The first load is put off because the
// picture answers must be scripted before it.
TEST_F(InsuranceMaterialsSection, TilesFetchOnceAndTapsOpenWhatTheyCan)
{
    start({material(u"a"_qs, u"pending"_qs,
                    {{u"material_type"_qs, u"image"_qs}, {u"storage_url"_qs, u"uploads/a.png"_qs}}),
           material(u"h"_qs, u"pending"_qs,
                    {{u"material_type"_qs, u"image"_qs}, {u"image_url"_qs, u"HTTP://127.0.0.1:9/h.png"_qs}}),
           material(u"u"_qs, u"pending"_qs,
                    {{u"material_type"_qs, u"url"_qs}, {u"storage_url"_qs, u"https://x.example/a.png"_qs}}),
           material(u"j"_qs, u"pending"_qs,
                    {{u"material_type"_qs, u"image"_qs}, {u"storage_url"_qs, u"javascript:alert(1)"_qs}}),
           material(u"p"_qs, u"failed"_qs,
                    {{u"material_type"_qs, u"image"_qs},
                     {u"storage_url"_qs, u"uploads/a.png"_qs},
                     {u"policy_id"_qs, u"pol_DEMO0003"_qs}}),
           material(u"e"_qs, u"failed"_qs, {{u"policy_id"_qs, u""_qs}})},
          false);
    // Two answers, because "a" and "p" name the same picture and each fetches it for itself.
    demo->server().failNext(2, 200, pngBytes(), u"/uploads/a.png"_qs);
    QCoro::waitFor(vm.load());
    ASSERT_TRUE(waitUntil([&] { return InsuranceMaterialImage::fetchesRunning() == 0; }));
    EXPECT_TRUE(vm.thumb(u"a"_qs)->hasImage());
    EXPECT_TRUE(vm.thumb(u"p"_qs)->hasImage());
    for (const char16_t *id : {u"h", u"u", u"j", u"e"})
        EXPECT_FALSE(vm.thumb(QString::fromUtf16(id))->hasImage());
    // The thumbnail object must outlive a reload with its picture. A new object under the same id
    // would fail the pointer comparison, and a new fetch would raise the request count above 2.
    InsuranceMaterialThumb *kept = vm.thumb(u"a"_qs);
    QCoro::waitFor(vm.load());
    ASSERT_TRUE(waitUntil([&] { return InsuranceMaterialImage::fetchesRunning() == 0; }));
    EXPECT_EQ(requestsTo("GET", u"/uploads/a.png"_qs).size(), 2); // a and p, once each
    EXPECT_EQ(vm.thumb(u"a"_qs), kept);
    EXPECT_TRUE(kept->hasImage());

    // "p" has both a picture and a policy, and the policy is what opens.
    vm.openMaterial(u"p"_qs);
    EXPECT_EQ(root.routePathIds(), QStringList{u"pol_DEMO0003"_qs});
    // Without a policy a full picture address goes to the opener; QUrl writes the scheme in lower
    // case.
    vm.openMaterial(u"h"_qs);
    EXPECT_EQ(opener->opened, QList<QUrl>{QUrl(u"http://127.0.0.1:9/h.png"_qs)});
    EXPECT_EQ(vm.notice(), QString());
    // None of these can be opened: a bare server path, a material of type url, a script address
    // and an empty policy id all end in the same notice, and the opener still holds one address.
    for (const char16_t *id : {u"a", u"u", u"j", u"e"}) {
        vm.openMaterial(QString::fromUtf16(id));
        EXPECT_EQ(vm.notice(), u"这份材料还没关联保单"_qs);
    }
    EXPECT_EQ(opener->opened.size(), 1);
}

} // namespace
