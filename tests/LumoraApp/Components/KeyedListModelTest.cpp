#include "Components/KeyedListModel.h"
#include "Features/Tasks/TaskRowContent.h"
#include "support/QmlWarningCollector.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QSignalSpy>

#include <gmock/gmock.h>

#include <algorithm>

using namespace lumora;
using namespace lumora::test;

namespace {

using Row = KeyedListModel::Row;

const QList<QByteArray> roles = {"title", "done"};
constexpr int titleRole = Qt::UserRole;
constexpr int doneRole = Qt::UserRole + 1;

Row row(const QString &key, const QString &title, bool done = false)
{
    return {key, {title, done}};
}

// The rows of the keys, each titled after its key.
QList<Row> rowsOf(const QStringList &keys)
{
    QList<Row> rows;
    for (const QString &key : keys)
        rows.append(row(key, key));
    return rows;
}

QStringList keysOf(const QList<Row> &rows)
{
    QStringList keys;
    for (const Row &row : rows)
        keys.append(row.key);
    return keys;
}

// What the model told its views, and the rows a view holds once it has followed each signal, reading
// the model only for inserted rows and told changes.
class ViewOfModel {
public:
    explicit ViewOfModel(KeyedListModel &model) : m_model(model)
    {
        resync();
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [this](const QModelIndex &, int first, int last) {
            ++removes;
            removedRows += last - first + 1;
            rows.remove(first, last - first + 1);
        });
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, [this](const QModelIndex &, int first, int last) {
            ++inserts;
            insertedRows += last - first + 1;
            for (int i = first; i <= last; ++i)
                rows.insert(i, read(i));
        });
        QObject::connect(&model, &QAbstractItemModel::rowsMoved,
                         [this](const QModelIndex &, int first, int last, const QModelIndex &, int before) {
                             ++moves;
                             const int count = last - first + 1;
                             const QList<Row> moved = rows.mid(first, count);
                             rows.remove(first, count);
                             const int at = before > first ? before - count : before;
                             for (int i = 0; i < count; ++i)
                                 rows.insert(at + i, moved[i]);
                         });
        QObject::connect(&model, &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex &first, const QModelIndex &last, const QList<int> &changedRoles) {
                             changes.append({first.row(), last.row(), changedRoles});
                             for (int i = first.row(); i <= last.row(); ++i) {
                                 const Row now = read(i);
                                 if (now == rows[i])
                                     ++unchangedRowsTold;
                                 rows[i] = now;
                             }
                         });
        QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { ++resets; });
        QObject::connect(&model, &QAbstractItemModel::layoutChanged, [this] { ++layoutChanges; });
    }

    void resync()
    {
        rows.clear();
        for (int i = 0; i < m_model.rowCount(); ++i)
            rows.append(read(i));
        removes = inserts = moves = removedRows = insertedRows = resets = layoutChanges = unchangedRowsTold = 0;
        changes.clear();
    }
    int structuralSignals() const { return removes + inserts + moves + resets + layoutChanges; }

    struct Change {
        int first;
        int last;
        QList<int> roles;
        bool operator==(const Change &) const = default;
    };

    QList<Row> rows;
    int removes = 0, inserts = 0, moves = 0, removedRows = 0, insertedRows = 0, resets = 0, layoutChanges = 0;
    int unchangedRowsTold = 0;
    QList<Change> changes;

private:
    Row read(int i) const
    {
        const QModelIndex at = m_model.index(i);
        return {m_model.rows()[i].key, {at.data(titleRole), at.data(doneRole)}};
    }

    KeyedListModel &m_model;
};

TEST(KeyedListModel, RolesAreNamedInTheirOrder)
{
    KeyedListModel model(roles);
    EXPECT_EQ(model.roleNames(), (QHash<int, QByteArray>{{titleRole, "title"}, {doneRole, "done"}}));
    model.setRows({row(u"a"_qs, u"写周报"_qs, true)});
    EXPECT_EQ(model.index(0).data(titleRole), u"写周报"_qs);
    EXPECT_EQ(model.index(0).data(doneRole), true);
    EXPECT_FALSE(model.index(0).data(Qt::DisplayRole).isValid());
}

TEST(KeyedListModel, AOneRowEditIsOneChangeOfItsRolesAndNothingElse)
{
    KeyedListModel model(roles);
    QList<Row> rows;
    for (int i = 0; i < 8000; ++i)
        rows.append(row(QString::number(i), u"任务 "_qs + QString::number(i)));
    model.setRows(rows);
    ViewOfModel view(model);

    rows[4321].values[1] = true;
    model.setRows(rows);
    EXPECT_EQ(view.structuralSignals(), 0);
    EXPECT_EQ(view.changes, (QList<ViewOfModel::Change>{{4321, 4321, {doneRole}}}));
    EXPECT_EQ(model.index(4321).data(doneRole), true);
}

TEST(KeyedListModel, TheSameRowsAgainSayNothing)
{
    KeyedListModel model({"content", "projectName"});
    TodoTask task;
    task.id = u"t1"_qs;
    task.title = u"交电费"_qs;
    const QDateTime now(QDate(2026, 3, 14), QTime(12, 0));
    model.setRows({{task.id, {QVariant::fromValue(TaskRowContent(task, now)), u"家里"_qs}}});
    ViewOfModel view(model);

    // Made afresh, as a view-model does at every write: equal gadgets compare equal.
    model.setRows({{task.id, {QVariant::fromValue(TaskRowContent(task, now)), u"家里"_qs}}});
    EXPECT_EQ(view.structuralSignals(), 0);
    EXPECT_TRUE(view.changes.isEmpty());

    task.title = u"交水费"_qs;
    model.setRows({{task.id, {QVariant::fromValue(TaskRowContent(task, now)), u"家里"_qs}}});
    EXPECT_EQ(view.changes, (QList<ViewOfModel::Change>{{0, 0, {Qt::UserRole}}}));
}

// A view-model keeps the rows it gave to reuse them at the next write: the model holds that very list,
// not a copy of every row, whether the rows changed or not.
TEST(KeyedListModel, KeepsTheRowsItIsGivenWithoutCopyingThem)
{
    KeyedListModel model(roles);
    const QList<Row> first = rowsOf({u"a"_qs, u"b"_qs, u"c"_qs});
    model.setRows(first);
    EXPECT_EQ(model.rows().constData(), first.constData());

    QList<Row> edited = first;
    edited[1].values[0] = u"B"_qs;
    model.setRows(edited);
    EXPECT_EQ(model.rows().constData(), edited.constData());
    model.setRows(edited);
    EXPECT_EQ(model.rows().constData(), edited.constData());
}

struct EditCase {
    const char *name;
    QStringList before;
    QStringList after;
    int removes; // signals, each of a run of rows
    int inserts;
    int moves;
};

class KeyedListEdits : public ::testing::TestWithParam<EditCase> {};

TEST_P(KeyedListEdits, FewestSignalsByKey)
{
    KeyedListModel model(roles);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    QmlWarningCollector warnings;
    model.setRows(rowsOf(GetParam().before));
    ViewOfModel view(model);

    model.setRows(rowsOf(GetParam().after));
    EXPECT_EQ(view.rows, rowsOf(GetParam().after));
    EXPECT_EQ(view.removes, GetParam().removes);
    EXPECT_EQ(view.inserts, GetParam().inserts);
    EXPECT_EQ(view.moves, GetParam().moves);
    EXPECT_EQ(view.resets + view.layoutChanges, 0);
    EXPECT_TRUE(view.changes.isEmpty());
    EXPECT_THAT(warnings.messages(), ::testing::IsEmpty());
}

const QStringList abcdef = {u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs, u"e"_qs, u"f"_qs};

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyedListEdits,
    ::testing::Values(
        EditCase{"FromNothing", {}, abcdef, 0, 1, 0}, EditCase{"ToNothing", abcdef, {}, 1, 0, 0},
        EditCase{"RemoveOne", abcdef, {u"a"_qs, u"b"_qs, u"d"_qs, u"e"_qs, u"f"_qs}, 1, 0, 0},
        EditCase{"RemoveTwoRuns", abcdef, {u"a"_qs, u"d"_qs, u"f"_qs}, 2, 0, 0},
        EditCase{"InsertARunInTheMiddle", {u"a"_qs, u"b"_qs}, {u"a"_qs, u"x"_qs, u"y"_qs, u"z"_qs, u"b"_qs}, 0, 1, 0},
        EditCase{"FirstToLast", abcdef, {u"b"_qs, u"c"_qs, u"d"_qs, u"e"_qs, u"f"_qs, u"a"_qs}, 0, 0, 1},
        EditCase{"LastToFirst", abcdef, {u"f"_qs, u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs, u"e"_qs}, 0, 0, 1},
        EditCase{"SwapNeighbours", abcdef, {u"a"_qs, u"c"_qs, u"b"_qs, u"d"_qs, u"e"_qs, u"f"_qs}, 0, 0, 1},
        EditCase{"Reverse", {u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs}, {u"d"_qs, u"c"_qs, u"b"_qs, u"a"_qs}, 0, 0, 3},
        EditCase{"RemoveMoveAndInsert",
                 abcdef,
                 {u"e"_qs, u"a"_qs, u"x"_qs, u"b"_qs, u"d"_qs},
                 2, // c, f
                 1,
                 1},
        // Rows of one key keep their order: the last one of three goes.
        EditCase{"DuplicateKeysRemoveOne", {u""_qs, u"a"_qs, u""_qs, u""_qs}, {u""_qs, u"a"_qs, u""_qs}, 1, 0, 0},
        EditCase{"DuplicateKeysGainOne", {u""_qs, u"a"_qs}, {u""_qs, u""_qs, u"a"_qs}, 0, 1, 0},
        EditCase{"DuplicateKeysAroundAMove",
                 {u""_qs, u"a"_qs, u"b"_qs, u""_qs},
                 {u"b"_qs, u""_qs, u"a"_qs, u""_qs},
                 0,
                 0,
                 1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(KeyedListModel, RowsOfOneKeyAreMatchedInOrder)
{
    KeyedListModel model(roles);
    model.setRows({row(u""_qs, u"买菜"_qs), row(u"t1"_qs, u"写周报"_qs), row(u""_qs, u"交电费"_qs)});
    ViewOfModel view(model);

    // The first unnumbered task is finished and leaves the list; the second takes its place.
    model.setRows({row(u"t1"_qs, u"写周报"_qs), row(u""_qs, u"交电费"_qs)});
    EXPECT_EQ(view.removedRows, 1);
    EXPECT_EQ(view.structuralSignals(), 1);
    EXPECT_EQ(view.rows, (QList<Row>{row(u"t1"_qs, u"写周报"_qs), row(u""_qs, u"交电费"_qs)}));
}

// Random edits of a list: rows inserted, removed, moved and changed, with keys drawn from a small
// set so that some repeat.
QList<Row> randomEdit(QList<Row> rows, QRandomGenerator &random, int keySpace)
{
    const int edits = int(random.bounded(1, 6));
    for (int e = 0; e < edits; ++e) {
        switch (random.bounded(5)) {
        case 0:
            rows.insert(random.bounded(rows.size() + 1),
                        row(random.bounded(4) == 0 ? QString() : QString::number(random.bounded(keySpace)),
                            QString::number(random.generate())));
            break;
        case 1:
            if (!rows.isEmpty())
                rows.removeAt(random.bounded(rows.size()));
            break;
        case 2:
            if (!rows.isEmpty())
                rows.move(random.bounded(rows.size()), random.bounded(rows.size()));
            break;
        case 3:
            if (!rows.isEmpty()) {
                Row &changed = rows[random.bounded(rows.size())];
                if (random.bounded(2))
                    changed.values[0] = QString::number(random.generate());
                else
                    changed.values[1] = !changed.values[1].toBool();
            }
            break;
        default:
            if (random.bounded(10) == 0)
                std::shuffle(rows.begin(), rows.end(), random);
        }
    }
    return rows;
}

class KeyedListRandomEdits : public ::testing::TestWithParam<quint32> {};

TEST_P(KeyedListRandomEdits, ViewsThatFollowTheSignalsShowTheNewRows)
{
    QRandomGenerator random(GetParam());
    KeyedListModel model(roles);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    QmlWarningCollector warnings;
    ViewOfModel view(model);
    QList<Row> rows;
    for (int step = 0; step < 300 && warnings.messages().isEmpty(); ++step) {
        rows = randomEdit(rows, random, 12);
        model.setRows(rows);
        ASSERT_EQ(view.rows, rows) << "step " << step;
        ASSERT_EQ(view.resets + view.layoutChanges, 0);
        ASSERT_EQ(view.unchangedRowsTold, 0) << "step " << step;
    }
    EXPECT_THAT(warnings.messages(), ::testing::IsEmpty());
}

// A stretch handed over alone, as wide as the rows that differ or wider, brings the views to the new
// rows as the whole list handed over does: with as many rows removed and inserted, and no row told
// changed that did not. (Where keys repeat, which of two rows of one key is the new one may differ.)
TEST_P(KeyedListRandomEdits, AReplacedStretchTellsWhatTheWholeListTells)
{
    QRandomGenerator random(GetParam());
    KeyedListModel whole(roles);
    KeyedListModel patched(roles);
    QAbstractItemModelTester tester(&patched, QAbstractItemModelTester::FailureReportingMode::Warning);
    QmlWarningCollector warnings;
    ViewOfModel wholeView(whole);
    ViewOfModel patchedView(patched);
    QList<Row> rows;
    for (int step = 0; step < 300 && warnings.messages().isEmpty(); ++step) {
        const QList<Row> was = rows;
        rows = randomEdit(rows, random, 12);
        qsizetype first = 0;
        while (first < std::min(was.size(), rows.size()) && was[first] == rows[first])
            ++first;
        qsizetype oldEnd = was.size();
        qsizetype newEnd = rows.size();
        while (oldEnd > first && newEnd > first && was[oldEnd - 1] == rows[newEnd - 1]) {
            --oldEnd;
            --newEnd;
        }
        const qsizetype before = random.bounded(first + 1);
        const qsizetype after = random.bounded(was.size() - oldEnd + 1);
        first -= before;
        whole.setRows(rows);
        patched.replaceRows(first, oldEnd + after, rows.mid(first, newEnd + after - first));
        ASSERT_EQ(patched.rows(), rows) << "step " << step;
        ASSERT_EQ(patchedView.rows, rows) << "step " << step;
        ASSERT_EQ(patchedView.removedRows, wholeView.removedRows) << "step " << step;
        ASSERT_EQ(patchedView.insertedRows, wholeView.insertedRows) << "step " << step;
        ASSERT_EQ(patchedView.resets + patchedView.layoutChanges, 0);
        ASSERT_EQ(patchedView.unchangedRowsTold, 0) << "step " << step;
    }
    EXPECT_THAT(warnings.messages(), ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Seeds, KeyedListRandomEdits, ::testing::Range(1u, 21u));

// The length of a longest increasing subsequence, the slow and obvious way.
int longestIncreasing(const QList<int> &values)
{
    QList<int> best(values.size(), 1);
    for (qsizetype i = 0; i < values.size(); ++i) {
        for (qsizetype j = 0; j < i; ++j) {
            if (values[j] < values[i])
                best[i] = std::max(best[i], best[j] + 1);
        }
    }
    return best.isEmpty() ? 0 : *std::max_element(best.begin(), best.end());
}

class KeyedListUniqueKeys : public ::testing::TestWithParam<quint32> {};

// With keys that do not repeat, the fewest changes are known: each row gone is removed, each row new
// is inserted, and of the rows kept all but a longest run already in order move once.
TEST_P(KeyedListUniqueKeys, RemovesInsertsAndMovesAreTheFewest)
{
    QRandomGenerator random(GetParam());
    KeyedListModel model(roles);
    ViewOfModel view(model);
    QStringList keys;
    int nextKey = 0;
    for (int step = 0; step < 100; ++step) {
        QStringList next = keys;
        for (int e = int(random.bounded(1, 8)); e > 0; --e) {
            const int what = int(random.bounded(3));
            if (what == 0 || next.isEmpty())
                next.insert(random.bounded(next.size() + 1), QString::number(nextKey++));
            else if (what == 1)
                next.removeAt(random.bounded(next.size()));
            else
                next.move(random.bounded(next.size()), random.bounded(next.size()));
        }
        QList<int> keptInNewOrder;
        int added = 0;
        for (const QString &key : std::as_const(next)) {
            if (keys.contains(key))
                keptInNewOrder.append(int(keys.indexOf(key)));
            else
                ++added;
        }

        view.resync();
        model.setRows(rowsOf(next));
        ASSERT_EQ(keysOf(view.rows), next);
        EXPECT_EQ(view.removedRows, keys.size() - keptInNewOrder.size()) << "step " << step;
        EXPECT_EQ(view.insertedRows, added) << "step " << step;
        EXPECT_EQ(view.moves, keptInNewOrder.size() - longestIncreasing(keptInNewOrder)) << "step " << step;
        keys = next;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, KeyedListUniqueKeys, ::testing::Range(1u, 11u));

TEST(KeyedListModel, ABlockMovesInOneMoveEitherWayAndKeepsItsRows)
{
    KeyedListModel model(roles);
    model.setRows(rowsOf({u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs, u"e"_qs, u"f"_qs}));
    ViewOfModel view(model);
    const struct {
        qsizetype first;
        qsizetype count;
        qsizetype before;
        QStringList keys;
        int signalsSent;
    } moves[] = {
        {3, 2, 1, {u"a"_qs, u"d"_qs, u"e"_qs, u"b"_qs, u"c"_qs, u"f"_qs}, 1}, // up
        {1, 2, 6, {u"a"_qs, u"b"_qs, u"c"_qs, u"f"_qs, u"d"_qs, u"e"_qs}, 1}, // down to the end
        {0, 3, 3, {u"a"_qs, u"b"_qs, u"c"_qs, u"f"_qs, u"d"_qs, u"e"_qs}, 0}, // onto itself: nothing
    };
    for (const auto &move : moves) {
        view.resync();
        model.moveRows(move.first, move.count, move.before);
        EXPECT_EQ(keysOf(model.rows()), move.keys);
        EXPECT_EQ(view.rows, model.rows());
        EXPECT_EQ(view.moves, move.signalsSent);
        EXPECT_EQ(view.structuralSignals(), move.signalsSent);
    }
}

TEST(KeyedListModel, ResetRowsReplacesEveryRowAtOnce)
{
    KeyedListModel model(roles);
    model.setRows(rowsOf({u"a"_qs, u"b"_qs}));
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ViewOfModel view(model);
    model.resetRows(rowsOf({u"x"_qs, u"y"_qs, u"z"_qs}));
    EXPECT_EQ(keysOf(model.rows()), (QStringList{u"x"_qs, u"y"_qs, u"z"_qs}));
    EXPECT_EQ(model.index(2).data(titleRole), u"z"_qs);
    EXPECT_EQ(view.resets, 1);
    EXPECT_EQ(view.structuralSignals(), 1);
    EXPECT_TRUE(view.changes.isEmpty());
}

} // namespace
