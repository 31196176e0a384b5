/*
 * Drives AppState through starts, sign-ins, session restores, edits and refreshes against a local
 * development server, and checks what it then shows, stores and sends. What a start reads (the
 * snapshot, the settings file, the stored password) has to be in place before launch(), so tests
 * prepare that first and set up server faults just before the request they are meant for.
 * Coroutines are run to their end with QCoro::waitFor; a test that needs two at once starts one,
 * keeps its task and awaits it later. Effects that follow the awaited call are picked up with
 * waitUntil or processEvents.
 */
#include "State/AppState.h"
#include "support/TestApp.h"
#include "sync/LocalCache.h"

#include <QCoroTask>
#include <QCoroTimer>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>

#include <gmock/gmock.h>

using namespace lumora;
using namespace lumora::test;

namespace {

// The records refer to each other (t1 to p1, p1 to a1) so that name lookups have something to
// find. The task title differs from those the tests put in snapshots, which is how a test tells
// which document is showing.
const QByteArray serverDocument = R"({
  "version": "3",
  "areas": [{"id": "a1", "name": "工作"}],
  "projects": [{"id": "p1", "name": "周报", "areaId": "a1"}],
  "tasks": [{"id": "t1", "title": "写周报", "projectId": "p1"}],
  "categories": [], "accounts": [], "transactions": [], "budgets": []
})";

// Keeps the document's order, since ElementsAre compares order and count as well as the titles.
QStringList taskTitles(const LumoraData &data)
{
    QStringList titles;
    for (const TodoTask &task : data.tasks)
        titles.append(task.title);
    return titles;
}

// Each comparison adds 0 or 1, so this counts reads of the whole document and leaves out writes
// and other paths.
int documentFetches(const devserver::DevServerThread &server)
{
    int count = 0;
    for (const devserver::RecordedRequest &request : server.requests())
        count += request.method == "GET" && request.path == u"/api/data";
    return count;
}

// googletest builds a new fixture for each test, so server, settings, secure store and snapshot
// folder start afresh every time.
class AppStateTest : public ::testing::Test {
protected:
    // Sets only the server's side. Launching is left to each test, because many must first lay
    // down a snapshot, a setting or a password.
    void SetUp() override { app.server.setDocument(serverDocument); }

    // A snapshot left by an earlier run, holding one task of its own.
    void leaveSnapshot(const QString &title)
    {
        TodoTask task;
        task.id = u"local"_qs;
        task.title = title;
        LumoraSnapshot snapshot;
        snapshot.data.tasks.append(task);
        // ASSERT_TRUE returns from this helper only: after a failed save the calling test goes on,
        // with the failure recorded.
        ASSERT_TRUE(LocalCache(app.snapshotFolder()).save(snapshot));
    }

    // Runs the event loop until the sign-in ends. The state has to be launched first, as every
    // caller does.
    bool login(const QString &password) { return QCoro::waitFor(app.state().login(password)); }
    void restore() { QCoro::waitFor(app.state().restoreSession()); }
    // Asks the store itself and not AppState, so a test sees what the next start would find.
    std::optional<QString> storedPassword() { return QCoro::waitFor(app.secureStore.load()); }

    TestApp app;
};

TEST_F(AppStateTest, AFirstStartIsEmptyAndSignedOut)
{
    AppState &state = app.launch();
    EXPECT_TRUE(state.data().tasks.isEmpty());
    EXPECT_EQ(state.syncStatus(), AppState::Idle);
    EXPECT_FALSE(state.isAuthenticated());
    EXPECT_FALSE(state.loginError().has_value());
    // The request timeout a client has when nothing configures it.
    EXPECT_EQ(state.api().timeout(), std::chrono::seconds(20));
    EXPECT_FALSE(state.api().password().has_value());
}

TEST_F(AppStateTest, AStartWithASnapshotShowsItsDocumentBeforeAnySignIn)
{
    leaveSnapshot(u"离线的任务"_qs);
    AppState &state = app.launch();
    // Nobody has signed in, so this title can only have come from disk.
    EXPECT_THAT(taskTitles(state.data()), ::testing::ElementsAre(u"离线的任务"_qs));
    EXPECT_FALSE(state.isAuthenticated());
}

// A snapshot whose queued edits do not read is kept aside; the sync banner says so from the start.
TEST_F(AppStateTest, AStartWithADamagedQueueShowsWhereTheSnapshotWasKept)
{
    {
        // The braces close the file before launch() reads it; otherwise the bytes might still sit
        // in the write buffer.
        QFile file(LocalCache(app.snapshotFolder()).filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Well-formed JSON in which operations is a number, so it is the queue that fails to read
        // and not the parsing of the file.
        file.write(R"({"data":{},"pending":{"operations":5}})");
    }
    AppState &state = app.launch();
    EXPECT_EQ(state.syncStatus(), AppState::Failed);
    EXPECT_TRUE(state.syncMessage().contains(u"另存为 lumora-snapshot.json.unreadable"))
        << qPrintable(state.syncMessage());
}

TEST_F(AppStateTest, TheAppCanReadTheSnapshotOnceItsWindowIsUp)
{
    leaveSnapshot(u"离线的任务"_qs);
    AppStateStorage storage = app.storage();
    // With this flag the constructor leaves the snapshot alone, which is why the data is still
    // empty below although the file exists. The state is built by hand here because the flag must
    // be set before construction.
    storage.readSnapshotLater = true;
    AppState state(app.server.baseUrl(), {}, app.secureStore, storage);
    EXPECT_TRUE(state.data().tasks.isEmpty());
    state.readSnapshot();
    EXPECT_THAT(taskTitles(state.data()), ::testing::ElementsAre(u"离线的任务"_qs));
}

TEST_F(AppStateTest, ASignInBeforeTheSnapshotIsReadStillWorks)
{
    leaveSnapshot(u"离线的任务"_qs);
    AppStateStorage storage = app.storage();
    storage.readSnapshotLater = true;
    AppState state(app.server.baseUrl(), {}, app.secureStore, storage);
    EXPECT_TRUE(QCoro::waitFor(state.login(TestApp::password)));
    // Exactly one title: the snapshot's task must not turn up beside the server's, although it had
    // not been read when the sign-in began.
    EXPECT_THAT(taskTitles(state.data()), ::testing::ElementsAre(u"写周报"_qs));
    // Runs what the sign-in left queued while state still exists; it is destroyed at the end of
    // this test.
    processEvents();
}

TEST_F(AppStateTest, TheSnapshotReadOnAWorkerComesInWithOnePublication)
{
    leaveSnapshot(u"离线的任务"_qs);
    AppStateStorage storage = app.storage();
    storage.readSnapshotLater = true;
    AppState state(app.server.baseUrl(), {}, app.secureStore, storage);
    // Attached before the load starts, so that no publication is missed.
    QSignalSpy published(&state, &AppState::dataChanged);
    QCoro::waitFor(state.loadSnapshot());
    EXPECT_TRUE(state.hasReadSnapshot());
    EXPECT_THAT(taskTitles(state.data()), ::testing::ElementsAre(u"离线的任务"_qs));
    EXPECT_EQ(published.count(), 1);
    // Read once: another call finds it in.
    QCoro::waitFor(state.loadSnapshot());
    EXPECT_EQ(published.count(), 1);
}

TEST_F(AppStateTest, WhatNeedsTheRepositoryBeforeTheWorkerIsDoneReadsTheSnapshotItself)
{
    leaveSnapshot(u"离线的任务"_qs);
    AppStateStorage storage = app.storage();
    storage.readSnapshotLater = true;
    AppState state(app.server.baseUrl(), {}, app.secureStore, storage);
    // A QCoro task starts running when it is called, so the load is already under way when
    // repository() is asked for on the next line.
    QCoro::Task<> loading = state.loadSnapshot();
    // The address is kept to show later that the worker's result did not put another repository in
    // its place.
    const Repository *repository = &state.repository();
    EXPECT_THAT(taskTitles(state.data()), ::testing::ElementsAre(u"离线的任务"_qs));
    // Attached after repository() has brought the snapshot in, so the zero below speaks only of
    // what the end of the worker's load publishes.
    QSignalSpy published(&state, &AppState::dataChanged);
    QCoro::waitFor(std::move(loading));
    // What the worker read is dropped.
    EXPECT_EQ(&state.repository(), repository);
    EXPECT_EQ(published.count(), 0);
}

TEST_F(AppStateTest, ADamagedSnapshotReadOnAWorkerIsKeptAsideAsWhenReadAtOnce)
{
    {
        QFile file(LocalCache(app.snapshotFolder()).filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Cut off in the middle, so here the JSON itself does not parse, unlike the snapshot whose
        // queue alone is damaged.
        file.write("{\"data\":");
    }
    AppStateStorage storage = app.storage();
    storage.readSnapshotLater = true;
    AppState state(app.server.baseUrl(), {}, app.secureStore, storage);
    QCoro::waitFor(state.loadSnapshot());
    EXPECT_EQ(state.syncStatus(), AppState::Failed);
    // The kept file lies beside the original, under its full name plus the suffix.
    EXPECT_TRUE(QFile::exists(LocalCache(app.snapshotFolder()).filePath() + u".unreadable"_qs));
}

// Each publication tells the screens which stretch of the long lists changed since the one before.
TEST_F(AppStateTest, EachPublicationSaysWhatChangedSinceTheOneBefore)
{
    AppState &state = app.launch();
    LumoraData document;
    for (int i = 0; i < 5; ++i) {
        TodoTask task;
        task.id = u"t"_qs + QString::number(i);
        document.tasks.append(task);
    }
    state.setData(document);
    // A copy, so it stays at the first document while the state moves on. It belongs with the
    // serial taken next: changeSince needs the pair to know what the screen last showed.
    const LumoraData shown = state.data();
    const quint64 serial = state.dataSerial();
    document.tasks[2].title = u"改了"_qs;
    state.setData(document);
    EXPECT_EQ(state.dataSerial(), serial + 1);
    const DocumentChange change = state.changeSince(serial, shown);
    // The range is half open: only index 2 was retitled, so the changed stretch is [2, 3).
    EXPECT_EQ(change.tasks.first, 2);
    EXPECT_EQ(change.tasks.oldEnd, 3);
    EXPECT_TRUE(change.transactions.isEmpty());
    // A copy of its own, or an older one, is compared.
    EXPECT_EQ(state.changeSince(std::nullopt, shown).tasks.first, 2);
    // Against shown, the list goes from t0 t1 t2 t3 t4 to t1 t2 t3 t4 with t2 retitled. Nothing
    // matches at the front, and t3 and t4 match at the back, so the old stretch ends at 5 - 2 = 3
    // and the new one at 4 - 2 = 2.
    document.tasks.removeFirst();
    state.setData(document);
    const DocumentChange sinceOlder = state.changeSince(serial, shown);
    EXPECT_EQ(sinceOlder.tasks.first, 0);
    EXPECT_EQ(sinceOlder.tasks.oldEnd, 3);
    EXPECT_EQ(sinceOlder.tasks.newEnd, 2);
}

struct StoredTheme {
    // No value means that the key is absent from the settings file.
    std::optional<QVariant> stored;
    ThemeMode expected;
};

class StoredThemeTest : public AppStateTest, public ::testing::WithParamInterface<StoredTheme> {};

TEST_P(StoredThemeTest, IsReadAndNotWrittenBack)
{
    {
        // The scope destroys this QSettings, which writes the file, before the app opens it.
        QSettings settings(app.settingsFile(), QSettings::IniFormat);
        if (GetParam().stored)
            settings.setValue(AppState::themeModeKey(), *GetParam().stored);
    }
    EXPECT_EQ(app.launch().themeMode(), GetParam().expected);
    // The file is read again only after the app has quit, so that a value written back during the
    // run or on the way out would show.
    app.quit();
    QSettings settings(app.settingsFile(), QSettings::IniFormat);
    // A key that was absent must stay absent: falling back to System is not a choice to be stored.
    EXPECT_EQ(settings.contains(AppState::themeModeKey()), GetParam().stored.has_value());
    if (GetParam().stored) {
        EXPECT_EQ(settings.value(AppState::themeModeKey()), *GetParam().stored);
    }
}

// Names match by exact case, so Dark falls back to System, and so does a list, even one whose
// first entry is a valid name.
INSTANTIATE_TEST_SUITE_P(Values, StoredThemeTest,
                         ::testing::Values(StoredTheme{QVariant(u"dusk"_qs), ThemeMode::Dusk},
                                           StoredTheme{QVariant(u"aurora"_qs), ThemeMode::Aurora},
                                           StoredTheme{QVariant(u"Dark"_qs), ThemeMode::System},
                                           StoredTheme{QVariant(u""_qs), ThemeMode::System},
                                           StoredTheme{QVariant(QStringList{u"dark"_qs, u"x"_qs}), ThemeMode::System},
                                           StoredTheme{std::nullopt, ThemeMode::System}));

TEST_F(AppStateTest, EveryThemeChoiceIsStoredForTheNextStart)
{
    AppState &state = app.launch();
    state.setThemeMode(ThemeMode::Aurora);
    state.setThemeMode(ThemeMode::Light);
    // Launching again reads the file anew, and the later of the two choices wins. The reference
    // from the first launch is not used past this point.
    EXPECT_EQ(app.launch().themeMode(), ThemeMode::Light);
    EXPECT_EQ(QSettings(app.settingsFile(), QSettings::IniFormat).value(AppState::themeModeKey()).toString(),
              u"light"_qs);
}

TEST_F(AppStateTest, SignInWithTheRightPasswordStoresItAndShowsTheServersDocument)
{
    leaveSnapshot(u"离线的任务"_qs);
    app.launch();
    // A leftover error, to show that a successful sign-in clears it.
    app.state().setLoginError(u"上一次的错误"_qs);
    EXPECT_TRUE(login(TestApp::password));
    AppState &state = app.state();
    EXPECT_TRUE(state.isAuthenticated());
    EXPECT_FALSE(state.loginError().has_value());
    EXPECT_EQ(state.api().password(), TestApp::password);
    EXPECT_EQ(storedPassword(), TestApp::password);
    EXPECT_THAT(taskTitles(state.data()), ::testing::ElementsAre(u"写周报"_qs));
    EXPECT_EQ(state.areaName(u"a1"_qs), u"工作"_qs);
    // The sign-in's own fetch, then the refresh's pull.
    EXPECT_EQ(documentFetches(app.server), 2);
}

TEST_F(AppStateTest, ARefusedPasswordSaysSoAndChangesNothingElse)
{
    // An older password is stored first, so the test can tell that the refused one neither
    // replaced nor erased it.
    QCoro::waitFor(app.secureStore.save(u"the old one"_qs));
    AppState &state = app.launch();
    state.setLoginError(u"上一次的错误"_qs);
    EXPECT_FALSE(login(u"wrong"_qs));
    EXPECT_FALSE(state.isAuthenticated());
    EXPECT_EQ(state.loginError(), u"密码错误"_qs);
    // The password is tried without being left in the client, so later requests do not carry one
    // the server refused.
    EXPECT_FALSE(state.api().password().has_value());
    EXPECT_EQ(storedPassword(), u"the old one"_qs);
}

TEST_F(AppStateTest, AnUnreachableServerGivesTheClientsText)
{
    AppState &state = app.launch();
    // Stopped after the launch, so it is the sign-in's request that fails.
    app.server.stop();
    EXPECT_FALSE(login(TestApp::password));
    ASSERT_TRUE(state.loginError().has_value());
    // Only the beginning is compared, because what follows describes the network failure.
    EXPECT_TRUE(state.loginError()->startsWith(u"/api/data 请求失败："_qs)) << state.loginError()->toStdString();
    EXPECT_FALSE(state.api().password().has_value());
    EXPECT_FALSE(state.isAuthenticated());
}

TEST_F(AppStateTest, AServerErrorGivesItsDescription)
{
    AppState &state = app.launch();
    // Just one answer fails. A second attempt would have succeeded, so the false below also shows
    // that a sign-in does not retry after a 500.
    app.server.failNext(1, 500, R"({"error": "服务器开小差了"})");
    EXPECT_FALSE(login(TestApp::password));
    EXPECT_EQ(state.loginError(), u"/api/data 请求失败：500 服务器开小差了"_qs);
    EXPECT_FALSE(storedPassword().has_value());
}

TEST_F(AppStateTest, BlanksAreTriedLikeAnyOtherPassword)
{
    AppState &state = app.launch();
    EXPECT_FALSE(login(u"  "_qs));
    // One fetch shows that the blanks reached the server, and that a refused sign-in does not go
    // on to the refresh.
    EXPECT_EQ(documentFetches(app.server), 1);
    EXPECT_EQ(state.loginError(), u"密码错误"_qs);
}

TEST_F(AppStateTest, RestoreWithoutAStoredPasswordAsksNothing)
{
    AppState &state = app.launch();
    restore();
    EXPECT_FALSE(state.isAuthenticated());
    // No request of any kind, not merely no fetch of the document.
    EXPECT_TRUE(app.server.requests().isEmpty());
}

TEST_F(AppStateTest, RestoreWithTheStoredPasswordSignsIn)
{
    QCoro::waitFor(app.secureStore.save(TestApp::password));
    AppState &state = app.launch();
    restore();
    EXPECT_TRUE(state.isAuthenticated());
    EXPECT_EQ(state.api().password(), TestApp::password);
    EXPECT_THAT(taskTitles(state.data()), ::testing::ElementsAre(u"写周报"_qs));
    EXPECT_FALSE(state.loginError().has_value());
}

enum class RestoreFault { Refused, Unreachable, ServerError, NotADocument };

class FailedRestoreTest : public AppStateTest, public ::testing::WithParamInterface<RestoreFault> {};

TEST_P(FailedRestoreTest, StaysSignedOutSilentlyAndKeepsTheStoredPassword)
{
    leaveSnapshot(u"离线的任务"_qs);
    // A refusal comes from storing a password the server does not accept. The other faults store
    // the right one, so that only the server's behaviour can fail the restore.
    const QString stored = GetParam() == RestoreFault::Refused ? u"changed since"_qs : TestApp::password;
    QCoro::waitFor(app.secureStore.save(stored));
    AppState &state = app.launch();
    switch (GetParam()) {
    case RestoreFault::Refused:
        break;
    case RestoreFault::Unreachable:
        app.server.stop();
        break;
    case RestoreFault::ServerError:
        app.server.failNext(1, 500, "{}");
        break;
    case RestoreFault::NotADocument:
        // The status says success but the body is not JSON, so this fails when the document is
        // read.
        app.server.failNext(1, 200, "<html>");
        break;
    }
    restore();
    EXPECT_FALSE(state.isAuthenticated());
    EXPECT_FALSE(state.loginError().has_value());
    EXPECT_FALSE(state.api().password().has_value());
    EXPECT_EQ(storedPassword(), stored);
    // The snapshot's document is still showing: a failed restore replaces nothing.
    EXPECT_THAT(taskTitles(state.data()), ::testing::ElementsAre(u"离线的任务"_qs));
}

INSTANTIATE_TEST_SUITE_P(Faults, FailedRestoreTest,
                         ::testing::Values(RestoreFault::Refused, RestoreFault::Unreachable, RestoreFault::ServerError,
                                           RestoreFault::NotADocument));

TEST_F(AppStateTest, ASlowRestoreThatFailsDoesNotSignOutAUserWhoSignedInMeanwhile)
{
    QCoro::waitFor(app.secureStore.save(TestApp::password));
    AppState &state = app.launch();
    // The delay and the 503 are both meant for the same request, the restore's fetch, which
    // therefore fails late.
    app.server.delayNext(1, 1500, u"/api/data"_qs);
    app.server.failNext(1, 503, "{}", u"/api/data"_qs);
    QCoro::Task<> restoring = state.restoreSession();
    // Waits until the restore's fetch has reached the server. Without this the sign-in might be
    // first and get the slow failure itself.
    ASSERT_TRUE(waitUntil([&] { return documentFetches(app.server) == 1; }));
    EXPECT_TRUE(login(TestApp::password));
    // The restore ends in failure after the sign-in has succeeded, and its cleanup must not undo
    // that.
    QCoro::waitFor(std::move(restoring));
    EXPECT_TRUE(state.isAuthenticated());
    EXPECT_EQ(state.api().password(), TestApp::password);
}

TEST_F(AppStateTest, ASlowRestoreThatSucceedsAfterAWrongTypedPasswordSignsInWithTheStoredOne)
{
    QCoro::waitFor(app.secureStore.save(TestApp::password));
    AppState &state = app.launch();
    app.server.delayNext(1, 1500, u"/api/data"_qs);
    QCoro::Task<> restoring = state.restoreSession();
    ASSERT_TRUE(waitUntil([&] { return documentFetches(app.server) == 1; }));
    // This refusal arrives while the restore's answer is still held back, so the stored password
    // is confirmed after the typed one was refused.
    EXPECT_FALSE(login(u"wrong"_qs));
    QCoro::waitFor(std::move(restoring));
    EXPECT_TRUE(state.isAuthenticated());
    EXPECT_EQ(state.api().password(), TestApp::password);
    processEvents();
    // The refusal of the typed password must not linger as a failed sync once the restore has
    // signed in.
    EXPECT_EQ(state.syncStatus(), AppState::Idle);
}

// A keychain that takes its time to read and to write, as one busy with another job does.
class SlowSecureStore final : public SecureStore {
public:
    QCoro::Task<> save(QString password) override
    {
        // Twice as long as a read, so a read begun just before a save ends first and gives the old
        // password.
        co_await QCoro::sleepFor(std::chrono::milliseconds(2000));
        co_await m_store.save(std::move(password));
    }
    QCoro::Task<std::optional<QString>> load() override
    {
        co_await QCoro::sleepFor(std::chrono::milliseconds(1000));
        co_return co_await m_store.load();
    }
    QCoro::Task<> remove() override { co_await m_store.remove(); }

    // Public so that a test can fill it directly, without waiting out the delays.
    InMemorySecureStore m_store;
};

TEST(AppStateSlowKeychain, ARestoreThatReadsTheKeychainLateLeavesASignInByHandAlone)
{
    // Declared before app, which is given its address, so it is destroyed after it.
    SlowSecureStore store;
    QCoro::waitFor(store.m_store.save(u"an old password"_qs));
    TestApp app(&store);
    app.server.setDocument(serverDocument);
    AppState &state = app.launch();

    QCoro::Task<> restoring = state.restoreSession();
    // The restore is still waiting for its read, which takes a second, when this sign-in starts.
    // What it then reads is the old password, and it must not put that into the client.
    EXPECT_TRUE(QCoro::waitFor(state.login(TestApp::password)));
    QCoro::waitFor(std::move(restoring));
    EXPECT_TRUE(state.isAuthenticated());
    EXPECT_EQ(state.api().password(), TestApp::password);

    // Another round trip proves which password the client holds: the server would refuse the old
    // one, and that would sign the user out.
    QCoro::waitFor(state.refresh());
    processEvents();
    EXPECT_TRUE(state.isAuthenticated());
    EXPECT_EQ(state.syncStatus(), AppState::Idle);
}

TEST_F(AppStateTest, TheLoginFooterNamesTheConfiguredServerNotTheLastOneThatAnswered)
{
    // The temporary QSettings is destroyed at the end of the statement, which writes the file
    // before the launch reads it.
    QSettings(app.settingsFile(), QSettings::IniFormat).setValue(u"lumora_api_base_ok"_qs, u"https://old.example"_qs);
    AppState &state = app.launch();
    EXPECT_EQ(state.api().candidates().front(), u"https://old.example"_qs);
    // The remembered address leads the candidates, yet the footer's host comes from the configured
    // one, without its port.
    EXPECT_EQ(state.serverHost(), u"127.0.0.1"_qs);
}

TEST_F(AppStateTest, ARefusedEditSignsOutButKeepsTheStoredPasswordAndTheDocument)
{
    AppState &state = app.launch();
    ASSERT_TRUE(login(TestApp::password));
    // Lets what the sign-in started finish, so that the 401 set up next falls to the edit and not
    // to a leftover request.
    processEvents();
    app.server.failNext(1, 401, R"({"error": "密码错误或未提供密码"})");
    TodoTask task;
    task.title = u"买菜"_qs;
    QCoro::waitFor(state.repository().createTask(task));
    // The edit went straight to the repository, so the state has to be told to publish the changed
    // document.
    state.publishRepositoryDocument();
    ASSERT_TRUE(waitUntil([&] { return !state.isAuthenticated(); }));
    // The client tells of the refusal as it arrives, before the repository reports it.
    processEvents();
    EXPECT_EQ(state.loginError(), u"密码已失效，请重新登录"_qs);
    EXPECT_FALSE(state.api().password().has_value());
    // Unlike logout(), a refusal in mid-session leaves the stored password alone.
    EXPECT_EQ(storedPassword(), TestApp::password);
    EXPECT_THAT(taskTitles(state.data()), ::testing::ElementsAre(u"写周报"_qs, u"买菜"_qs));
    EXPECT_EQ(state.syncStatus(), AppState::Failed);
}

TEST_F(AppStateTest, LogoutForgetsThePasswordButKeepsTheDocument)
{
    AppState &state = app.launch();
    ASSERT_TRUE(login(TestApp::password));
    state.logout();
    EXPECT_FALSE(state.isAuthenticated());
    EXPECT_FALSE(state.api().password().has_value());
    EXPECT_FALSE(storedPassword().has_value());
    EXPECT_THAT(taskTitles(state.data()), ::testing::ElementsAre(u"写周报"_qs));
}

TEST_F(AppStateTest, AnEditWhileOfflineShowsAtOnceAndReportsTheFailure)
{
    AppState &state = app.launch();
    ASSERT_TRUE(login(TestApp::password));
    processEvents();
    app.server.stop();
    QCoro::waitFor(state.repository().createArea(u"家里"_qs, std::nullopt));
    state.publishRepositoryDocument();
    // The server's area plus the new one, checked before waiting for the failure: the edit shows
    // without the server's consent.
    EXPECT_EQ(state.data().areas.size(), 2);
    EXPECT_EQ(state.data().areas.constLast().name, u"家里"_qs);
    ASSERT_TRUE(waitUntil([&] { return state.syncStatus() == AppState::Failed; }));
    EXPECT_FALSE(state.syncMessage().isEmpty());
    // An unreachable server is no refusal, so the user stays signed in.
    EXPECT_TRUE(state.isAuthenticated());
}

TEST_F(AppStateTest, RefreshPullsTheServersChanges)
{
    AppState &state = app.launch();
    ASSERT_TRUE(login(TestApp::password));
    app.server.setDocument(R"({"tasks": [{"id": "t2", "title": "新任务"}]})");
    QCoro::waitFor(state.refresh());
    // The pulled document replaces the old one: t1 is gone because the server no longer lists it.
    EXPECT_THAT(taskTitles(state.data()), ::testing::ElementsAre(u"新任务"_qs));
    ASSERT_TRUE(waitUntil([&] { return state.syncStatus() == AppState::Idle; }));
}

TEST_F(AppStateTest, NamesOfMissingRecordsAreEmpty)
{
    AppState &state = app.launch();
    ASSERT_TRUE(login(TestApp::password));
    EXPECT_EQ(state.areaName(std::nullopt), QString());
    EXPECT_EQ(state.areaName(u"nope"_qs), QString());
    EXPECT_EQ(state.projectName(u"p1"_qs), u"周报"_qs);
    EXPECT_EQ(state.projectName(std::nullopt), QString());
    // p1 exists, but as a project. Ids are looked up among records of one kind only.
    EXPECT_FALSE(state.area(u"p1"_qs).has_value());
}

} // namespace
