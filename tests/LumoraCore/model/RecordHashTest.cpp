/*
 * Checks that qHash agrees with equality for the record types. A sample task is built afresh for
 * each comparison, so equal hashes must come from equal contents and not from a shared object. The
 * same property is then tried where it matters: duplicates collapsing in a QSet, and maps filled
 * in different orders.
 */
#include "bookmarks/BookmarkRecords.h"
#include "insurance/InsuranceRecords.h"
#include "model/LumoraData.h"

#include <QSet>

#include <functional>

#include <gtest/gtest.h>

using namespace lumora;

namespace {

TodoTask sampleTask()
{
    TodoTask task;
    task.id = u"t_1"_qs;
    task.title = u"写周报"_qs;
    task.tags = {u"work"_qs, u"q4"_qs};
    task.checklist = {{u"c1"_qs, u"草稿"_qs, true}};
    task.when = u"2026-12-18T01:00:00.000Z"_qs;
    return task;
}

TEST(RecordHash, EqualRecordsHashEquallyAndAnyFieldChangesTheHash)
{
    const TodoTask task = sampleTask();
    EXPECT_EQ(qHash(task), qHash(sampleTask()));
    EXPECT_EQ(qHash(task, 7), qHash(sampleTask(), 7));

    // Each change touches one field of a fresh copy, so a hash that stays the same points to the
    // field it fails to take in.
    const QList<std::function<void(TodoTask &)>> changes = {
        [](TodoTask &t) { t.title = u"写月报"_qs; },
        [](TodoTask &t) { t.tags.swapItemsAt(0, 1); },
        [](TodoTask &t) { t.checklist[0].completed = false; },
        [](TodoTask &t) { t.when.reset(); },
        [](TodoTask &t) { t.deadline = QString(); }, // present but empty is not absent
        [](TodoTask &t) { t.order = 1; },
    };
    for (qsizetype i = 0; i < changes.size(); ++i) {
        TodoTask changed = sampleTask();
        changes[i](changed);
        // Guards the check below: if a change left the task equal, a differing hash would be wrong
        // to expect.
        ASSERT_NE(changed, task) << i;
        EXPECT_NE(qHash(changed), qHash(task)) << i;
    }
}

TEST(RecordHash, RecordsCanBeKeptInHashSets)
{
    // The two equal samples collapse into one and the default task is the other, hence a size of
    // 2.
    const QSet<TodoTask> tasks{sampleTask(), sampleTask(), TodoTask()};
    EXPECT_EQ(tasks.size(), 2);
    EXPECT_TRUE(tasks.contains(sampleTask()));

    Bookmark bookmark;
    bookmark.title = u"文档"_qs;
    EXPECT_EQ((QSet<Bookmark>{bookmark, bookmark}).size(), 1);
}

TEST(RecordHash, AMapHashesTheSameWhateverOrderItsEntriesCameIn)
{
    InsurancePolicy first;
    first.coverageDetailsParsed = QMap<QString, AnyCodable>();
    first.coverageDetailsParsed->insert(u"门诊"_qs, AnyCodable(AnyCodable::Value(QString(u"1万"_qs))));
    first.coverageDetailsParsed->insert(u"住院"_qs, AnyCodable(AnyCodable::Value(true)));
    InsurancePolicy second;
    second.coverageDetailsParsed = QMap<QString, AnyCodable>();
    second.coverageDetailsParsed->insert(u"住院"_qs, AnyCodable(AnyCodable::Value(true)));
    second.coverageDetailsParsed->insert(u"门诊"_qs, AnyCodable(AnyCodable::Value(QString(u"1万"_qs))));
    ASSERT_EQ(first, second);
    EXPECT_EQ(qHash(first), qHash(second));
}

} // namespace
