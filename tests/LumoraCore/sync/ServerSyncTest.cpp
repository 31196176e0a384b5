// The sync engine with the real HTTP client against the stand-in server on loopback, under faults:
// every request of an edit sequence failing in turn, answers lost after the server applied a write,
// and a randomized run of edits, refreshes and faults. Each run must converge on the run without
// faults, with nothing lost and nothing applied twice.
#include "SyncTestSupport.h"

#include "DevServerThread.h"
#include "LumoraCore/api/ApiTestSupport.h"
#include "util/Identifiers.h"

#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <vector>

using namespace lumora;
using namespace lumora::testing;
using devserver::DevServerThread;
using devserver::DropMoment;

namespace {

constexpr std::chrono::milliseconds requestTimeout{1000};
// How long after the client gave up a late write is applied.
constexpr std::chrono::milliseconds lateBy{400};

const QByteArray serverDocument = R"({
  "version": "0.3.0",
  "tasks": [{"id": "t1", "title": "交房租"}, {"id": "t2", "title": "买牛奶"}, {"id": "t3", "title": "回电话"},
            {"id": "t4", "title": "洗车"}],
  "accounts": [{"id": "acc_1", "name": "钱包", "balance": 100}],
  "transactions": [{"id": "x1", "date": "2026-12-01", "amount": 30, "categoryId": "c_0"}],
  "categories": [{"id": "c_0", "name": "餐饮"}]
})";

// The faults of a flaky network: the first three keep a write from reaching the server's store; the
// others let it arrive while the device cannot know it did (applied, then the connection drops on the
// send and on Qt's repeat of it; or applied only after the client gave up).
enum class Fault { ServerError, DropBeforeApplying, Stall, DropAfterApplying, LateApplied };
constexpr int faultKinds = 5;

void inject(DevServerThread &server, Fault fault)
{
    switch (fault) {
    case Fault::ServerError:
        server.failNext(1, 500, R"({"error":"boom"})");
        break;
    case Fault::DropBeforeApplying:
        server.dropNext(devserver::clientAttemptsPerRequest);
        break;
    case Fault::Stall:
        // The client gives up first; the server then drops the request without applying it.
        server.delayNext(1, int(2 * requestTimeout.count()));
        server.dropNext(1);
        break;
    case Fault::DropAfterApplying:
        server.dropNext(devserver::clientAttemptsPerRequest, {}, DropMoment::AfterApplying);
        break;
    case Fault::LateApplied:
        server.delayNext(1, int((requestTimeout + lateBy).count()));
        break;
    }
}

// A write applied late may land after a newer edit of the same field: the contract has no version to
// tell (a stated limit). The runs let the late write land before they go on.
QCoro::Task<> lateWritesLanded(Fault fault)
{
    if (fault == Fault::LateApplied)
        co_await QCoro::sleepFor(lateBy + std::chrono::milliseconds(600));
}

void letLateWritesLand(Fault fault)
{
    QCoro::waitFor(lateWritesLanded(fault));
}

// One server, one client and one repository with a snapshot folder of their own.
class Device {
public:
    Device() : client(server.baseUrl(), {}, u"secret"_qs, requestTimeout, settings.open()), repository(client, cache())
    {
        server.setDocument(serverDocument);
        QCoro::waitFor(repository.refresh());
    }

    LocalCache cache() const { return LocalCache(dir.filePath(u"snapshot"_qs)); }
    LumoraData serverData() const { return *decodeRecord<LumoraData>(server.document(), DecoderStyle::Plain); }

    QTemporaryDir dir;
    SettingsFile settings;
    DevServerThread server{u"secret"_qs};
    APIClient client;
    Repository repository;
};

// A document in a form that two runs can compare: ids (random, or the server's) give way to the names
// they stand for, and times to whether they are set. Each list becomes a sorted list of record texts,
// so that a duplicate shows as a record twice.
QStringList comparable(const LumoraData &data)
{
    QHash<QString, QString> names;
    for (const Area &area : data.areas)
        names.insert(area.id, u"area "_qs + area.name);
    for (const Project &project : data.projects)
        names.insert(project.id, u"project "_qs + project.name);
    for (const FinanceCategory &category : data.categories)
        names.insert(category.id, u"category "_qs + category.name);
    for (const Account &account : data.accounts)
        names.insert(account.id, u"account "_qs + account.name);
    const auto name = [&names](std::optional<QString> &id) {
        if (id)
            id = names.value(*id, u"unknown "_qs + *id);
    };
    const auto isSet = [](std::optional<QString> &time) {
        if (time)
            time = u"set"_qs;
    };
    QStringList records;
    const auto add = [&records](const char *list, auto record) {
        record.id.clear();
        records.append(QString::fromLatin1(list) + u' ' + QString::fromUtf8(encodeJson(record)));
    };
    for (Area area : data.areas) {
        isSet(area.createdAt);
        add("area", area);
    }
    for (Project project : data.projects) {
        name(project.areaId);
        add("project", project);
    }
    for (TodoTask task : data.tasks) {
        name(task.projectId);
        isSet(task.completedAt);
        isSet(task.createdAt);
        add("task", task);
    }
    for (FinanceCategory category : data.categories)
        add("category", category);
    for (Account account : data.accounts)
        add("account", account);
    for (LedgerTransaction transaction : data.transactions) {
        name(transaction.categoryId);
        name(transaction.accountId);
        add("transaction", transaction);
    }
    for (Budget budget : data.budgets) {
        name(budget.categoryId);
        add("budget", budget);
    }
    records.sort();
    return records;
}

QString idOf(const QList<Area> &areas, const QString &name)
{
    for (const Area &area : areas) {
        if (area.name == name)
            return area.id;
    }
    ADD_FAILURE() << "no area " << name.toStdString();
    return {};
}

template <typename Record> QString idNamed(const QList<Record> &records, const QString &name)
{
    for (const Record &record : records) {
        if (record.name == name)
            return record.id;
    }
    ADD_FAILURE() << "no record named " << name.toStdString();
    return {};
}

// One edit of a scenario: it finds the records it changes by name, so that it means the same thing in
// every run, whatever ids the run gave them.
using Step = std::function<QCoro::Task<>(Repository &)>;

FinanceCategory category(const QString &name)
{
    FinanceCategory record = withId<FinanceCategory>(newId(u"c"_qs));
    record.name = name;
    return record;
}

LedgerTransaction entry(double amount, std::optional<QString> categoryId)
{
    LedgerTransaction record;
    record.date = u"2026-12-17"_qs;
    record.amount = amount;
    record.categoryId = std::move(categoryId);
    return record;
}

Budget budget(double amount, QString categoryId)
{
    Budget record = withId<Budget>(u"b_1"_qs);
    record.amount = amount;
    record.year = 2026;
    record.month = 12;
    record.categoryId = std::move(categoryId);
    return record;
}

const QList<Step> &editSequence()
{
    static const QList<Step> steps{
        [](Repository &r) { return r.createArea(u"工作"_qs, std::nullopt); },
        [](Repository &r) { return r.createProject(u"装修"_qs, idOf(r.data().areas, u"工作"_qs), u"parallel"_qs); },
        [](Repository &r) { return r.createTask(taskTitled(u"买菜"_qs)); },
        [](Repository &r) { return r.updateTask(u"t1"_qs, object(R"({"title":"交房租和水费","notes":"月底前"})")); },
        [](Repository &r) { return r.toggleTaskCompleted(u"t2"_qs); },
        [](Repository &r) { return r.updateArea(idOf(r.data().areas, u"工作"_qs), object(R"({"name":"公司"})")); },
        [](Repository &r) { return r.createCategory(category(u"交通"_qs)); },
        [](Repository &r) -> QCoro::Task<> {
            co_await r.createTransaction(entry(12.5, idNamed(r.data().categories, u"交通"_qs)));
        },
        [](Repository &r) -> QCoro::Task<> {
            co_await r.updateTransaction(u"x1"_qs, object(R"({"amount":99,"note":"聚餐"})"));
        },
        [](Repository &r) { return r.deleteTask(u"t3"_qs); },
        [](Repository &r) { return r.saveBudgets({budget(800, idNamed(r.data().categories, u"交通"_qs))}); },
        [](Repository &r) { return r.deleteProject(idNamed(r.data().projects, u"装修"_qs)); },
    };
    return steps;
}

// The server's document after the sequence ran without faults.
QStringList faultFreeResult()
{
    Device device;
    for (const Step &step : editSequence())
        QCoro::waitFor(step(device.repository));
    return comparable(device.serverData());
}

// The edit sequence on `device` with its step `failing` under `fault`, then a refresh without faults.
QCoro::Task<> runWithFailingStep(Device &device, qsizetype failing, Fault fault)
{
    for (qsizetype i = 0; i < editSequence().size(); ++i) {
        if (i == failing)
            inject(device.server, fault);
        co_await editSequence()[i](device.repository);
        if (i == failing) {
            co_await lateWritesLanded(fault);
            device.server.clearFaults();
        }
    }
    device.server.clearFaults();
    co_await device.repository.refresh();
}

class EveryRequestFailing : public ::testing::TestWithParam<Fault> {};

TEST_P(EveryRequestFailing, StillConvergesWithNothingLostOrDoubled)
{
    const QStringList expected = faultFreeResult();
    ASSERT_EQ(expected.filter(u"买菜"_qs).size(), 1);
    // One device per failing step, all at once: a run spends most of its time waiting out the client's
    // timeout, and the devices share nothing.
    std::vector<std::unique_ptr<Device>> devices;
    std::vector<QCoro::Task<>> runs;
    for (qsizetype failing = 0; failing < editSequence().size(); ++failing) {
        devices.push_back(std::make_unique<Device>());
        runs.push_back(runWithFailingStep(*devices.back(), failing, GetParam()));
    }
    for (qsizetype failing = 0; failing < editSequence().size(); ++failing) {
        SCOPED_TRACE("failing step " + std::to_string(failing));
        QCoro::waitFor(std::move(runs[size_t(failing)]));
        const Device &device = *devices[size_t(failing)];
        EXPECT_TRUE(device.repository.pending().isEmpty());
        EXPECT_EQ(comparable(device.serverData()), expected);
        EXPECT_EQ(comparable(device.repository.data()), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(, EveryRequestFailing,
                         ::testing::Values(Fault::ServerError, Fault::DropBeforeApplying, Fault::Stall,
                                           Fault::DropAfterApplying, Fault::LateApplied));

struct LostAnswer {
    const char *path;
    Step create;
    const char *record; // a record text the server must then hold `count` times
    qsizetype count = 1;
};

class LostAnswers : public ::testing::TestWithParam<LostAnswer> {};

// The server applied the create but the answer never arrived: the replay meets the id it already has
// and counts the write as done.
TEST_P(LostAnswers, OfRecordsNamedOnTheDeviceConverge)
{
    Device device;
    device.server.dropNext(devserver::clientAttemptsPerRequest, QString::fromLatin1(GetParam().path),
                           DropMoment::AfterApplying);
    QCoro::waitFor(GetParam().create(device.repository));
    ASSERT_EQ(device.repository.pending().count(), 1);

    QCoro::waitFor(device.repository.refresh());
    EXPECT_TRUE(device.repository.pending().isEmpty());
    EXPECT_FALSE(device.repository.dirty());
    const QStringList held = comparable(device.serverData());
    EXPECT_EQ(held.filter(QString::fromUtf8(GetParam().record)).size(), GetParam().count)
        << held.join(u'\n').toStdString();
    EXPECT_EQ(comparable(device.repository.data()), held);
}

INSTANTIATE_TEST_SUITE_P(
    , LostAnswers,
    ::testing::Values(
        LostAnswer{"/api/areas", [](Repository &r) { return r.createArea(u"工作"_qs, std::nullopt); }, "工作"},
        LostAnswer{"/api/projects",
                   [](Repository &r) { return r.createProject(u"装修"_qs, std::nullopt, u"parallel"_qs); }, "装修"},
        LostAnswer{"/api/finance/categories", [](Repository &r) { return r.createCategory(category(u"交通"_qs)); },
                   "交通"},
        LostAnswer{"/api/finance/accounts",
                   [](Repository &r) {
                       Account account = withId<Account>(newId(u"a"_qs));
                       account.name = u"储蓄卡"_qs;
                       return r.createAccount(account);
                   },
                   "储蓄卡"},
        LostAnswer{"/api/data", [](Repository &r) { return r.saveBudgets({budget(800, u"c_0"_qs)}); },
                   "\"amount\":800"},
        LostAnswer{"/api/tasks/t1", [](Repository &r) { return r.deleteTask(u"t1"_qs); }, "交房租", 0},
        LostAnswer{"/api/tasks/t1", [](Repository &r) { return r.updateTask(u"t1"_qs, object(R"({"title":"新"})")); },
                   "\"title\":\"新\""}));

// ---- randomized ----

struct Operation {
    Step step;
    std::optional<Fault> fault;
};

// Edits by name on records whose ids the device gives (and on the server's own tasks), refreshes and
// faults, drawn from a fixed seed so that every run is the same.
QList<Operation> randomOperations(unsigned seed, int count)
{
    std::mt19937 random(seed);
    const auto below = [&random](int n) { return int(random() % unsigned(n)); };
    QStringList areas;
    QStringList seededTasks{u"t1"_qs, u"t2"_qs, u"t3"_qs, u"t4"_qs};
    QList<Operation> operations;
    for (int n = 0; n < count; ++n) {
        Operation operation;
        const QString label = QString::number(n);
        switch (below(areas.isEmpty() ? 3 : 8)) {
        case 0:
            areas.append(u"区域"_qs + label);
            operation.step = [name = areas.last()](Repository &r) { return r.createArea(name, std::nullopt); };
            break;
        case 1:
            operation.step = [label](Repository &r) { return r.createTask(taskTitled(u"任务"_qs + label)); };
            break;
        case 2:
            operation.step = [](Repository &r) { return r.refresh(); };
            break;
        case 3:
        case 4: {
            const QString area = areas.at(below(int(areas.size())));
            const QString renamed = area + u"·"_qs;
            areas.replace(areas.indexOf(area), renamed);
            operation.step = [area, renamed](Repository &r) {
                JSONValue::Object patch{{u"name"_qs, JSONValue(renamed)}};
                return r.updateArea(idOf(r.data().areas, area), patch);
            };
            break;
        }
        case 5:
            operation.step = [area = areas.takeAt(below(int(areas.size())))](Repository &r) {
                return r.deleteArea(idOf(r.data().areas, area));
            };
            break;
        case 6:
            if (!seededTasks.isEmpty()) {
                operation.step = [id = seededTasks.at(below(int(seededTasks.size())))](Repository &r) {
                    return r.toggleTaskCompleted(id);
                };
                break;
            }
            [[fallthrough]];
        default:
            operation.step = [amount = double(below(1000))](Repository &r) {
                return r.saveBudgets({budget(amount, u"c_0"_qs)});
            };
            break;
        }
        if (below(10) < 3)
            operation.fault = Fault(below(faultKinds));
        operations.append(std::move(operation));
    }
    return operations;
}

TEST(RandomizedSync, MixedEditsRefreshesAndFaultsConverge)
{
    const QList<Operation> operations = randomOperations(20261221, 40);

    Device faultFree;
    for (const Operation &operation : operations)
        QCoro::waitFor(operation.step(faultFree.repository));
    const QStringList expected = comparable(faultFree.serverData());

    Device device;
    // After every outcome, a repository built afresh on the snapshot holds what this one holds.
    int restarts = 0;
    device.repository.onStateChange = [&](const Repository::SyncState &state) {
        if (state.kind == Repository::SyncState::Kind::Syncing)
            return;
        Repository restarted(device.client, device.cache());
        EXPECT_EQ(comparable(restarted.data()), comparable(device.repository.data()));
        EXPECT_EQ(restarted.dirty(), device.repository.dirty());
        EXPECT_EQ(restarted.lastSyncError(), device.repository.lastSyncError());
        EXPECT_EQ(restarted.pending().count(), device.repository.pending().count());
        ++restarts;
    };
    for (const Operation &operation : operations) {
        if (operation.fault)
            inject(device.server, *operation.fault);
        QCoro::waitFor(operation.step(device.repository));
        if (operation.fault) {
            letLateWritesLand(*operation.fault);
            // A write queued behind a head that failed moments ago sends nothing: its fault must not
            // carry over to a later request, where a late write could land after a newer edit.
            device.server.clearFaults();
        }
    }
    device.server.clearFaults();
    QCoro::waitFor(device.repository.refresh());

    EXPECT_GE(restarts, int(operations.size()));
    EXPECT_TRUE(device.repository.pending().isEmpty());
    EXPECT_EQ(comparable(device.serverData()), expected);
    EXPECT_EQ(comparable(device.repository.data()), expected);
}

} // namespace
