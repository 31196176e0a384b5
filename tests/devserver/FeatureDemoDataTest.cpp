#include "FeatureDemoData.h"
#include "DemoData.h"
#include "DevServerThread.h"
#include "Store.h"
#include "SyncedDocument.h"

#include "TestClient.h"
#include "api/APIClient.h"
#include "bookmarks/BookmarkEndpoints.h"
#include "checklists/ChecklistEndpoints.h"
#include "finance/FinanceTemplateEndpoints.h"
#include "insurance/InsuranceEndpoints.h"
#include "insurance/InsuranceMaterial.h"
#include "support/AwaitTask.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>

using namespace lumora;
using lumora::testing::awaitTask;

namespace {

const QString password = u"demo-pass"_qs;

// The demo as `scripts/run` serves it, read through the app's own calls.
class FeatureDemoData : public ::testing::Test {
protected:
    void SetUp() override
    {
        devserver::Store store(dir.filePath(u"data.json"_qs));
        // One moment serves both the document and the feature records, so they agree on the day
        // even if midnight passes during the set-up.
        const QDateTime now = QDateTime::currentDateTime();
        devserver::writeDocument(store, devserver::demoDocument(now));
        devserver::seedFeatureDemo(store, now.date());
        QString error;
        // The server is given only the path of the file, so what was written to the store has to
        // be on disk before it starts.
        ASSERT_TRUE(store.saveChanges(&error)) << qPrintable(error);
        server = std::make_unique<devserver::DevServerThread>(password, store.dataFile());
        // Port 0 means the server is not listening. A fatal failure in SetUp also keeps the test
        // body from running, where api would still be null.
        ASSERT_NE(server->port(), 0) << qPrintable(server->errorString());
        // The settings go to a file in the temporary directory, so the tests neither read nor
        // change the settings of an installed app.
        api = std::make_unique<APIClient>(
            server->baseUrl(), QStringList(), password, APIClient::defaultTimeout,
            std::make_unique<QSettings>(dir.filePath(u"settings.ini"_qs), QSettings::IniFormat));
    }

    // Reads the ids from the document the server holds now, not from the one built in SetUp, so
    // they match what the API calls are answered from.
    QSet<QString> documentIds(const QString &list) const
    {
        QSet<QString> ids;
        const QJsonObject document = QJsonDocument::fromJson(server->document()).object();
        for (const QJsonValue &record : document.value(list).toArray())
            ids.insert(record.toObject().value(u"id").toString());
        return ids;
    }

    // Declared first and so destroyed last: the server and the client still have files in this
    // directory until they are gone.
    QTemporaryDir dir;
    std::unique_ptr<devserver::DevServerThread> server;
    std::unique_ptr<APIClient> api;
};

TEST_F(FeatureDemoData, TheFamilyRegisterShowsCoverGapsAndARenewal)
{
    const QList<InsuranceMember> members = awaitTask(insuranceMembers(*api));
    EXPECT_EQ(members.size(), 4);
    const InsuranceOverview overview = awaitTask(insuranceOverview(*api));
    EXPECT_EQ(overview.members.size(), 4);
    EXPECT_GT(overview.summary.activePolicies, 0);
    EXPECT_FALSE(overview.summary.byType.isEmpty());
    // Alerts are matched by type alone, so the test does not depend on their number or order.
    const auto has = [&](const QString &type) {
        return std::any_of(overview.alerts.begin(), overview.alerts.end(),
                           [&](const InsuranceOverview::Alert &alert) { return alert.type == type; });
    };
    EXPECT_TRUE(has(u"renewal"_qs));
    EXPECT_TRUE(has(u"gap"_qs));
    // Read once, before the loop, as the list each policy's insurer is looked up in.
    const QList<Insurer> known = awaitTask(insurers(*api));
    for (const InsurancePolicy &policy : awaitTask(insurancePolicies(*api))) {
        EXPECT_TRUE(std::any_of(known.begin(), known.end(), [&](const Insurer &i) { return i.id == policy.insurerId; }))
            << qPrintable(policy.id);
        // The name is optional in the model, so its presence has to be checked for each policy.
        EXPECT_TRUE(policy.memberName.has_value()) << qPrintable(policy.id);
    }
    EXPECT_EQ(awaitTask(insuranceMaterials(*api)).size(), 3);
}

// Two image materials whose pictures the stand-in draws: one kept under "uploads/" behind the password,
// one at a full address that asks for none, which follows the port of each run.
TEST_F(FeatureDemoData, TheImageMaterialsPicturesAreServedByTheStandIn)
{
    std::optional<QString> scan;
    std::optional<QString> card;
    // Sorts the pictures by the form of their address: one that begins with "http" is the card,
    // any other is the scan. Materials without a picture are skipped. If both pictures had the
    // same form, one of the two variables would stay empty and the check after the loop would stop
    // the test.
    for (const JSONValue &json : awaitTask(insuranceMaterials(*api))) {
        const InsuranceMaterial material = InsuranceMaterial::fromJson(json);
        if (!material.imageUrl())
            continue;
        (material.imageUrl()->startsWith(u"http") ? card : scan) = material.imageUrl();
        EXPECT_GT(material.fileSize.value_or(0), 0) << qPrintable(material.fileName);
    }
    ASSERT_TRUE(scan && card);
    EXPECT_TRUE(scan->startsWith(u"uploads/"_qs)) << qPrintable(*scan);
    EXPECT_TRUE(card->startsWith(server->baseUrl() + u"/"_qs)) << qPrintable(*card);

    // The stored address is relative, so it needs a leading slash to become a path. This client
    // was built with the password, unlike the one below.
    const QImage fromUploads = QImage::fromData(awaitTask(api->rawData(u"/"_qs + *scan)));
    EXPECT_FALSE(fromUploads.isNull());
    test::TestClient withoutPassword(server->baseUrl(), {});
    const auto fetch = [&](const QString &path) {
        // With both values absent, neither password header is sent.
        return withoutPassword.finish(withoutPassword.startWith("GET", path, {}, std::nullopt, std::nullopt));
    };
    EXPECT_EQ(fetch(u"/"_qs + *scan).status, 401);
    // The test client takes a path on its base URL, so the host and port are cut from the full
    // address.
    const test::Answer public_ = fetch(QUrl(*card).path());
    EXPECT_EQ(public_.status, 200);
    EXPECT_EQ(public_.contentType, "image/png");
    EXPECT_FALSE(QImage::fromData(public_.body).isNull());
    // An unknown picture at the open address gives 404 and not 401, so no password is asked for
    // there even when nothing is found.
    EXPECT_EQ(fetch(u"/public/demo/none.png"_qs).status, 404);

    // The next run listens on another port and names it.
    const QString dataFile = dir.filePath(u"data.json"_qs);
    // The first server is ended before another opens the same data file. The client in api still
    // has the old address, so the second run needs one of its own.
    server.reset();
    devserver::DevServerThread next(password, dataFile);
    ASSERT_NE(next.port(), 0);
    APIClient nextApi(next.baseUrl(), QStringList(), password, APIClient::defaultTimeout,
                      std::make_unique<QSettings>(dir.filePath(u"next.ini"_qs), QSettings::IniFormat));
    QStringList addresses;
    for (const JSONValue &json : awaitTask(insuranceMaterials(nextApi)))
        addresses.append(InsuranceMaterial::fromJson(json).imageUrl().value_or(QString()));
    // The path stays the same between runs while the base URL in front of it is that of the
    // running server. An address saved in full by the first run would fail here once the port
    // differs.
    EXPECT_TRUE(addresses.contains(next.baseUrl() + QUrl(*card).path())) << qPrintable(addresses.join(u' '));
}

TEST_F(FeatureDemoData, BookmarksSitInCategoriesBesideNotesOnLocalFiles)
{
    const QList<BookmarkCategory> categories = awaitTask(bookmarkCategories(*api));
    EXPECT_GE(categories.size(), 3);
    // This would also hold for an empty list, which the minimum of three above rules out.
    EXPECT_TRUE(
        std::all_of(categories.begin(), categories.end(), [](const BookmarkCategory &c) { return c.count > 0; }));
    const QList<Bookmark> all = awaitTask(bookmarks(*api));
    // At least one bookmark has no category, so that case is part of the demo too.
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](const Bookmark &b) { return !b.categoryId; }));
    EXPECT_FALSE(awaitTask(localFiles(*api)).isEmpty());
}

TEST_F(FeatureDemoData, TwoChecklistsStandBesideThePresets)
{
    const QList<ChecklistPreset> presets = awaitTask(checklistPresets(*api));
    const QList<ChecklistList> lists = awaitTask(checklists(*api, u"list"_qs));
    EXPECT_EQ(lists.size(), 2);
    for (const ChecklistList &list : lists) {
        EXPECT_GT(list.totalItems, 0) << qPrintable(list.name);
        // The presets have ids of their own, so the two lists counted above are real lists and not
        // presets showing up among them.
        EXPECT_TRUE(
            std::none_of(presets.begin(), presets.end(), [&](const ChecklistPreset &p) { return p.id == list.id; }));
    }
}

TEST_F(FeatureDemoData, LedgerRecordsNameCategoriesAndAccountsOfTheDocument)
{
    const QSet<QString> categories = documentIds(u"categories"_qs);
    const QSet<QString> accounts = documentIds(u"accounts"_qs);
    // A missing id is accepted; one that is given has to exist in the document. The record's name
    // is passed along only for the failure message.
    const auto expectKnown = [&](const std::optional<QString> &id, const QSet<QString> &known, const QString &what) {
        if (id) {
            EXPECT_TRUE(known.contains(*id)) << qPrintable(what) << ' ' << qPrintable(*id);
        }
    };
    for (const FinanceTemplate &t : awaitTask(financeTemplates(*api))) {
        expectKnown(t.categoryId, categories, t.name);
        expectKnown(t.accountId, accounts, t.name);
    }
    const QList<Recurring> bills =
        awaitTask(api->request<QList<Recurring>>(HTTPMethod::Get, u"/api/finance/recurring"_qs));
    // Without this check, an empty list would pass the loop below with nothing tested.
    EXPECT_FALSE(bills.isEmpty());
    for (const Recurring &bill : bills) {
        expectKnown(bill.categoryId, categories, bill.name);
        expectKnown(bill.accountId, accounts, bill.name);
    }
    const QList<Planned> planned = awaitTask(api->request<QList<Planned>>(HTTPMethod::Get, u"/api/finance/planned"_qs));
    EXPECT_FALSE(planned.isEmpty());
    for (const Planned &item : planned) {
        expectKnown(item.categoryId, categories, item.name);
        expectKnown(item.accountId, accounts, item.name);
    }
    EXPECT_FALSE(awaitTask(api->requestJSONArray(HTTPMethod::Get, u"/api/finance/goals"_qs)).isEmpty());
    const JSONValue::Object loans = awaitTask(api->requestJSONObject(HTTPMethod::Get, u"/api/finance/loans"_qs));
    // array() gives a null pointer when the value is not an array, so the test has to stop here
    // before the next line follows the pointer.
    ASSERT_NE(loans.value(u"loans"_qs).array(), nullptr);
    EXPECT_EQ(loans.value(u"loans"_qs).array()->size(), 2);
}

} // namespace
