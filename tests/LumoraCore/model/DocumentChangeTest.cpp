/*
 * Applies one edit to a copy of a small document and checks what DocumentChange::between reports
 * for the pair. Tasks and transactions are reported as a stretch: the old entries from `first` up
 * to but not including `oldEnd` gave way to the new ones from `first` up to `newEnd`. The other
 * lists have only a changed flag. Each case in the table names its edit and the stretches expected
 * from it.
 */
#include "model/DocumentChange.h"
#include "json/JsonReader.h"

#include <functional>

#include <gtest/gtest.h>

using namespace lumora;

namespace {

// Six tasks (t0 to t5) and six transactions (x0 to x5) leave room for edits at the front, in the
// middle and at the end of a list.
LumoraData sample()
{
    LumoraData data;
    for (int i = 0; i < 6; ++i) {
        TodoTask task;
        task.id = u"t"_qs + QString::number(i);
        task.title = u"任务 "_qs + QString::number(i);
        task.tags = {u"工作"_qs};
        task.checklist = {{u"c"_qs + QString::number(i), u"第一步"_qs, false}};
        data.tasks.append(task);
        LedgerTransaction entry;
        entry.id = u"x"_qs + QString::number(i);
        // The zero is part of the prefix, so the dates run from 2026-03-01 to 2026-03-06; more
        // than nine entries would need real padding.
        entry.date = u"2026-03-0"_qs + QString::number(i + 1);
        entry.amount = i;
        data.transactions.append(entry);
    }
    data.areas = {Area{u"a1"_qs, u"工作"_qs}};
    return data;
}

// The same document with every text read apart, as a pull gives it.
LumoraData readApart(const LumoraData &data)
{
    return decodeRecord<LumoraData>(encodeJson(data), DecoderStyle::Plain).value();
}

// The name becomes part of the test's name, so it may hold only letters and digits. A list left as
// {} is expected to be unchanged.
struct ChangeCase {
    const char *name;
    std::function<void(LumoraData &)> change;
    ListChange tasks;
    ListChange transactions;
    bool areas = false;
};

class DocumentChangeTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(DocumentChangeTest, NamesTheStretchOfEachListThatChanged)
{
    const LumoraData before = sample();
    LumoraData after = before;
    GetParam().change(after);
    const DocumentChange change = DocumentChange::between(before, after);
    const auto expect = [](const ListChange &found, const ListChange &wanted, const char *list) {
        // For an unchanged list only emptiness counts; the positions an empty change carries are
        // not compared.
        if (wanted.isEmpty()) {
            EXPECT_TRUE(found.isEmpty()) << list;
        } else {
            EXPECT_EQ(found.first, wanted.first) << list;
            EXPECT_EQ(found.oldEnd, wanted.oldEnd) << list;
            EXPECT_EQ(found.newEnd, wanted.newEnd) << list;
        }
    };
    expect(change.tasks, GetParam().tasks, "tasks");
    expect(change.transactions, GetParam().transactions, "transactions");
    EXPECT_EQ(change.areas, GetParam().areas);
    // No case touches these lists, so their flags must stay down even when the whole document was
    // read anew.
    EXPECT_FALSE(change.projects || change.categories || change.accounts || change.budgets);
}

// Some stretches worked out: a new title at index 2 gives {2, 3, 3}, one entry replaced by one. An
// entry put in front gives {0, 0, 1}, nothing old and one new. Deleting the last of six gives {5,
// 6, 5}, one old and nothing new.
INSTANTIATE_TEST_SUITE_P(
    Changes, DocumentChangeTest,
    ::testing::Values(
        ChangeCase{"Nothing", [](LumoraData &) {}, {}, {}},
        ChangeCase{"ATitle", [](LumoraData &d) { d.tasks[2].title = u"改了"_qs; }, {2, 3, 3}, {}},
        ChangeCase{"AChecklistItem", [](LumoraData &d) { d.tasks[4].checklist[0].completed = true; }, {4, 5, 5}, {}},
        ChangeCase{"AnAmount", [](LumoraData &d) { d.transactions[0].amount = -1; }, {}, {0, 1, 1}},
        ChangeCase{
            "AnEntryBookedFirst", [](LumoraData &d) { d.transactions.prepend(LedgerTransaction()); }, {}, {0, 0, 1}},
        ChangeCase{"TheLastTaskDeleted", [](LumoraData &d) { d.tasks.removeLast(); }, {5, 6, 5}, {}},
        // Edits far apart make one stretch; an equal value written again is no change.
        ChangeCase{"TwoTasksFarApart",
                   [](LumoraData &d) {
                       d.tasks[1].when = u"2026-03-14T12:00:00.000Z"_qs;
                       d.tasks[4].notes = u"记下"_qs;
                       // Builds an equal title in separate memory. Task 5 therefore counts as
                       // unchanged and the stretch ends at 5, while the untouched tasks 2 and 3
                       // lie inside it.
                       d.tasks[5].title = QString(d.tasks[5].title.constData(), d.tasks[5].title.size());
                   },
                   {1, 5, 5},
                   {}},
        ChangeCase{"AnArea", [](LumoraData &d) { d.areas[0].name = u"家庭"_qs; }, {}, {}, true},
        // Texts read apart are compared by their characters.
        ChangeCase{"ThePulledCopy", [](LumoraData &d) { d = readApart(d); }, {}, {}},
        ChangeCase{"ThePulledCopyWithANewId",
                   [](LumoraData &d) {
                       // Every text now has its own memory, so comparing by address would mark
                       // both lists from end to end; only the entry edited next may show.
                       d = readApart(d);
                       d.transactions[3].id = u"x99"_qs;
                   },
                   {},
                   {3, 4, 4}}),
    [](const ::testing::TestParamInfo<ChangeCase> &info) { return std::string(info.param.name); });

} // namespace
