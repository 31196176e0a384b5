/*
 * Checks the finance sections' rules in memory: small helpers build ledger records, the view
 * models take them, and the published rows, texts and sums are compared with exact values. Account
 * and category rules are plain calls without an instance that turn records or form values into
 * sorted lists, form fields, patches or new records. Flow and calendar tests need an instance:
 * show() takes the document first, and days, cells and selections are then read from that same
 * instance. The calendar also gets a fixed time through startAt() and show(), so its results do
 * not depend on the day the tests run.
 */
#include "Features/Finance/FinanceAccountsViewModel.h"
#include "Features/Finance/FinanceCalendarViewModel.h"
#include "Features/Finance/FinanceCategoriesViewModel.h"
#include "Features/Finance/FinanceFlowViewModel.h"

#include <QRegularExpression>

#include <gmock/gmock.h>

using namespace lumora;

namespace {

// Builds a ledger entry without checking anything, so tests can pass negative amounts, unknown
// types and dates that are free text. Category and account stay unset, and without createdAt the
// entry has no creation time, which the sorting tests rely on.
LedgerTransaction entry(const QString &id, const QString &date, double amount, const QString &type = u"expense"_qs,
                        std::optional<QString> createdAt = std::nullopt)
{
    LedgerTransaction t;
    t.id = id;
    t.date = date;
    t.amount = amount;
    t.type = type;
    t.createdAt = std::move(createdAt);
    return t;
}

// The name repeats the id, so expected names and option labels can be written as ids. Icon and
// color are left unset; the form test needs that to see which icon stands in for a missing one.
Account account(const QString &id, qint64 order, const QString &type = u"cash"_qs, double balance = 0)
{
    Account a;
    a.id = id;
    a.name = id;
    a.type = type;
    a.order = order;
    a.balance = balance;
    return a;
}

// Leaves the icon unset, so a test that wants one must assign it afterwards. The option labels of
// the filter test depend on this difference.
FinanceCategory category(const QString &id, const QString &type, qint64 order)
{
    FinanceCategory c;
    c.id = id;
    c.name = id;
    c.type = type;
    c.order = order;
    return c;
}

// For transaction lists overload resolution prefers this plain function to the template below, as
// both match equally well.
QStringList idsOf(const QList<LedgerTransaction> &entries)
{
    QStringList ids;
    for (const LedgerTransaction &t : entries)
        ids.append(t.id);
    return ids;
}

// Works for any record type whose id can be appended to a string list. The order of the records is
// kept, so comparing the result checks the sorting as well as the content.
template <typename T> QStringList idsOf(const QList<T> &records)
{
    QStringList ids;
    for (const T &r : records)
        ids.append(r.id);
    return ids;
}

// The flow list's day cards: date → content.
QList<FinanceFlowDayContent> daysOf(FinanceFlowViewModel &flow)
{
    QList<FinanceFlowDayContent> days;
    // Each row carries its whole card as the first value, wrapped in a QVariant. value<T>() gives
    // a default-constructed content when the variant holds another type, so a mismatch would show
    // up as empty dates.
    for (const KeyedListModel::Row &row : flow.days()->rows())
        days.append(row.values.at(0).value<FinanceFlowDayContent>());
    return days;
}

TEST(FinanceAccountsRules, SortsByOrderKeepingDocumentOrderAndLabelsTypes)
{
    // The orders 2, 0, 1, 1 must come out as 0, 1, 1, 2. The two accounts sharing 1 have to stay
    // as they were given, oneA before oneB, which a sort that is not stable would not guarantee.
    const QList<Account> sorted = accountsInOrder(
        {account(u"two"_qs, 2), account(u"zero"_qs, 0), account(u"oneA"_qs, 1), account(u"oneB"_qs, 1)});
    EXPECT_EQ(idsOf(sorted), (QStringList{u"zero"_qs, u"oneA"_qs, u"oneB"_qs, u"two"_qs}));
    // A type without a label of its own, here "wallet", falls back to the label of "other" instead
    // of showing the raw text.
    const std::pair<const char16_t *, const char16_t *> labels[] = {
        {u"cash", u"现金"}, {u"bank", u"银行卡"}, {u"credit", u"信用卡"}, {u"other", u"其他"}, {u"wallet", u"其他"}};
    for (const auto &[type, label] : labels)
        EXPECT_EQ(FinanceAccountsViewModel::typeLabel(QString::fromUtf16(type)), QString::fromUtf16(label));
}

TEST(FinanceAccountsRules, FormFieldsOfAnAccountAndOfANewOne)
{
    // The stored type is one that has no label of its own. The form must still hand it back as
    // "wallet", otherwise saving an unrelated change would rewrite the type.
    Account stored = account(u"A"_qs, 0, u"wallet"_qs, 100);
    stored.color = u"#5A9B6E"_qs;
    const QList<FinanceField> editing = FinanceAccountsViewModel::fields(stored);
    const QList<FinanceField> fresh = FinanceAccountsViewModel::fields(std::nullopt);
    // The sizes are asserted before the loop because at() must not be called beyond the end of a
    // list.
    ASSERT_EQ(editing.size(), 5);
    ASSERT_EQ(fresh.size(), 5);
    const QStringList keys = {u"name"_qs, u"type"_qs, u"icon"_qs, u"color"_qs, u"balance"_qs};
    // The account has no icon, so the form fills in the same 💵 that a new account gets. The stored
    // balance of 100 is written as "100.0", while the empty form starts with a plain "0".
    const QStringList editingValues = {u"A"_qs, u"wallet"_qs, u"💵"_qs, u"#5A9B6E"_qs, u"100.0"_qs};
    const QStringList freshValues = {QString(), u"cash"_qs, u"💵"_qs, u"#E89B3F"_qs, u"0"_qs};
    // The position of a field is part of what is checked: the later checks pick type, icon, color
    // and balance by index.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(editing.at(i).key, keys.at(i));
        EXPECT_EQ(editing.at(i).value, editingValues.at(i)) << i;
        EXPECT_EQ(fresh.at(i).value, freshValues.at(i)) << i;
    }
    EXPECT_EQ(editing.at(4).kind, FinanceFieldKind::Number);
    EXPECT_EQ(editing.at(1).options.size(), 4);
    EXPECT_EQ(editing.at(2).palette.size(), 6);
    EXPECT_EQ(editing.at(3).palette.size(), 8);
}

TEST(FinanceAccountsRules, TheEditSendsTheBalanceOnlyWhenTheFormChangedIt)
{
    const Account stored = account(u"A"_qs, 0, u"cash"_qs, 100);
    // The balance equals the stored 100, so it must be missing from the patch. The type equals the
    // stored one too and is sent all the same: the comparison with the stored account matters for
    // the balance alone. A balance sent along with a rename could overwrite a figure that bookings
    // have changed meanwhile.
    const QVariantMap unchanged = {{u"name"_qs, u"钱包"_qs},
                                   {u"type"_qs, u"cash"_qs},
                                   {u"icon"_qs, u"💵"_qs},
                                   {u"color"_qs, u"#E89B3F"_qs},
                                   {u"balance"_qs, 100.0}};
    JSONValue::Object patch = FinanceAccountsViewModel::editPatch(stored, unchanged);
    EXPECT_EQ(patch.keys(), (QStringList{u"color"_qs, u"icon"_qs, u"name"_qs, u"type"_qs}));
    QVariantMap changed = unchanged;
    // insert() replaces the value already under the key, so the two forms differ in nothing but
    // the balance, 500 against the stored 100.
    changed.insert(u"balance"_qs, 500.0);
    patch = FinanceAccountsViewModel::editPatch(stored, changed);
    EXPECT_EQ(patch.value(u"balance"_qs).toNumber(), 500.0);
    EXPECT_EQ(patch.value(u"name"_qs).toString(), u"钱包"_qs);
}

TEST(FinanceAccountsRules, ANewAccountTakesTheCountAsOrderAndAFreshId)
{
    // The name is present but empty, which is not the same as missing: it is kept as typed, while
    // the account made from no values further down gets the default name.
    const Account made = FinanceAccountsViewModel::newAccount({{u"name"_qs, QString()},
                                                               {u"type"_qs, u"bank"_qs},
                                                               {u"icon"_qs, u"🏦"_qs},
                                                               {u"color"_qs, u"#7B96B5"_qs},
                                                               {u"balance"_qs, 12.5}},
                                                              3);
    // The id is generated, so its form is checked instead of its value: "a_" and exactly eight
    // uppercase hex digits. The text of the id is printed when the match fails.
    EXPECT_TRUE(QRegularExpression(u"^a_[0-9A-F]{8}$"_qs).match(made.id).hasMatch()) << made.id.toStdString();
    EXPECT_EQ(made.order, 3);
    EXPECT_EQ(made.name, QString()); // an empty name stays empty
    EXPECT_EQ(made.type, u"bank");
    EXPECT_EQ(made.icon, u"🏦"_qs);
    EXPECT_EQ(made.balance, 12.5);
    // With no form values each field falls back separately. The icon stays unset here, although
    // the form of an account without one shows 💵.
    const Account bare = FinanceAccountsViewModel::newAccount({}, 0);
    EXPECT_EQ(bare.name, u"新账户");
    EXPECT_EQ(bare.type, u"cash");
    EXPECT_EQ(bare.icon, std::nullopt);
    EXPECT_EQ(bare.balance, 0);
}

TEST(FinanceCategoriesRules, ListsEachTypeByOrderAndLeavesOtherTypesOut)
{
    // Expense orders 3, 1, 2, 1 become e1, e1b, e2, e3, with the tie in document order. The
    // "transfer" category belongs to neither list, and its order of 0 must not bring it to the
    // front of one.
    const QList<FinanceCategory> all = {category(u"e3"_qs, u"expense"_qs, 3), category(u"i0"_qs, u"income"_qs, 0),
                                        category(u"e1"_qs, u"expense"_qs, 1), category(u"x"_qs, u"transfer"_qs, 0),
                                        category(u"e2"_qs, u"expense"_qs, 2), category(u"e1b"_qs, u"expense"_qs, 1)};
    EXPECT_EQ(idsOf(FinanceCategoriesViewModel::ofType(all, u"expense"_qs)),
              (QStringList{u"e1"_qs, u"e1b"_qs, u"e2"_qs, u"e3"_qs}));
    EXPECT_EQ(idsOf(FinanceCategoriesViewModel::ofType(all, u"income"_qs)), QStringList{u"i0"_qs});
}

TEST(FinanceCategoriesRules, FormFieldsAndNewCategories)
{
    // Without a stored category the second argument decides the type of the new one; this is how
    // an add button can preset the section it belongs to.
    const QList<FinanceField> fresh = FinanceCategoriesViewModel::fields(std::nullopt, u"income"_qs);
    ASSERT_EQ(fresh.size(), 4);
    EXPECT_EQ(fresh.at(1).value, u"income");
    EXPECT_EQ(fresh.at(2).value, u"·");
    EXPECT_EQ(fresh.at(3).value, u"#F26949");
    const QStringList icons = fresh.at(2).palette;
    EXPECT_EQ(icons.size(), 20);
    // The plane with the variation selector U+FE0F and the bare plane are different strings, even
    // if they look alike. Both have to be in the palette, so that a stored icon of either form can
    // be found there.
    EXPECT_TRUE(icons.contains(u"✈\uFE0F"_qs));
    EXPECT_TRUE(icons.contains(u"✈"_qs));
    FinanceCategory stored = category(u"c"_qs, u"expense"_qs, 0);
    stored.icon = u"🍜"_qs;
    // A stored category brings its own type, so the empty second argument must not replace
    // "expense".
    const QList<FinanceField> editing = FinanceCategoriesViewModel::fields(stored, {});
    EXPECT_EQ(editing.at(1).value, u"expense");
    EXPECT_EQ(editing.at(2).value, u"🍜");

    const FinanceCategory made = FinanceCategoriesViewModel::newCategory(
        {{u"name"_qs, u"奖金"_qs}, {u"type"_qs, u"income"_qs}, {u"icon"_qs, u"·"_qs}, {u"color"_qs, u"#F26949"_qs}}, 5);
    EXPECT_TRUE(QRegularExpression(u"^c_[0-9A-F]{8}$"_qs).match(made.id).hasMatch());
    EXPECT_EQ(made.order, 5);
    EXPECT_EQ(made.type, u"income");
    // Without values a category gets a default name and counts as an expense.
    EXPECT_EQ(FinanceCategoriesViewModel::newCategory({}, 0).name, u"新分类");
    EXPECT_EQ(FinanceCategoriesViewModel::newCategory({}, 0).type, u"expense");
    // Unlike the account patch, this one is not given the stored category, so there is nothing to
    // compare with and all four form values are sent.
    EXPECT_EQ(
        FinanceCategoriesViewModel::editPatch(
            {{u"name"_qs, u"x"_qs}, {u"type"_qs, u"expense"_qs}, {u"icon"_qs, u"·"_qs}, {u"color"_qs, u"#F26949"_qs}})
            .size(),
        4);
}

TEST(FinanceFlowRules, SortsDaysByTextAndEntriesByCreationNewestFirst)
{
    LumoraData document;
    // The creation times run against the document order on purpose: for 2024-05-09 the list goes
    // from no time to 08:00 to 20:00, and the expected order is the exact reverse. The two entries
    // of 2024-05-08 have no time at all and must keep their document order.
    document.transactions = {entry(u"noCreated"_qs, u"2024-05-09"_qs, 1),
                             entry(u"early"_qs, u"2024-05-09"_qs, 2, u"expense"_qs, u"2024-05-09T08:00:00Z"_qs),
                             entry(u"late"_qs, u"2024-05-09"_qs, 3, u"expense"_qs, u"2024-05-09T20:00:00Z"_qs),
                             entry(u"tenth"_qs, u"2024-05-10"_qs, 4),
                             entry(u"odd"_qs, u"5月1日"_qs, 5),
                             entry(u"sameA"_qs, u"2024-05-08"_qs, 6),
                             entry(u"sameB"_qs, u"2024-05-08"_qs, 7)};
    FinanceFlowViewModel flow;
    flow.show(document);
    QStringList dates;
    for (const FinanceFlowDayContent &day : daysOf(flow))
        dates.append(day.date);
    // The days run downwards by text. "5月1日" comes first because the character 5 is greater than
    // the 2 that starts the other dates, not because it is read as a day in May.
    EXPECT_EQ(dates, (QStringList{u"5月1日"_qs, u"2024-05-10"_qs, u"2024-05-09"_qs, u"2024-05-08"_qs}));
    EXPECT_EQ(idsOf(flow.day(u"2024-05-09"_qs)->entries()), (QStringList{u"late"_qs, u"early"_qs, u"noCreated"_qs}));
    EXPECT_EQ(idsOf(flow.day(u"2024-05-08"_qs)->entries()), (QStringList{u"sameA"_qs, u"sameB"_qs}));
    // A text that is no readable date gets an empty weekday, while its card is still listed.
    EXPECT_EQ(daysOf(flow).at(0).weekday, QString());
    EXPECT_EQ(daysOf(flow).at(1).weekday, u"周五");
}

TEST(FinanceFlowRules, DayTextsOfAnyFormSortByTheirCharacters)
{
    LumoraData document;
    // The texts differ after "2024-05-1": € is U+20AC, c is U+0063 and 9 is U+0039, so in
    // descending order they come out as €, c, 9. Sorting by the rules of a language could give
    // another order. The long text starts with the whole of "2024-05-19" and is therefore greater,
    // so it goes before the short one.
    document.transactions = {
        entry(u"digit"_qs, u"2024-05-19"_qs, 1), entry(u"euro"_qs, u"2024-05-1€"_qs, 1),
        entry(u"latin"_qs, u"2024-05-1c"_qs, 1), entry(u"long"_qs, u"2024-05-19 午后的一笔很长的日子"_qs, 1),
        entry(u"created"_qs, u"2024-05-19"_qs, 1, u"expense"_qs, u"2024-05-19T08:00:00.000+08:00"_qs)};
    FinanceFlowViewModel flow;
    flow.show(document);
    QStringList dates;
    for (const FinanceFlowDayContent &day : daysOf(flow))
        dates.append(day.date);
    EXPECT_EQ(dates, (QStringList{u"2024-05-1€"_qs, u"2024-05-1c"_qs, u"2024-05-19 午后的一笔很长的日子"_qs,
                                  u"2024-05-19"_qs}));
    // The long text is a day of its own: entries are grouped by the complete date text, not by its
    // first ten characters. The entry with a creation time goes before the one without.
    EXPECT_EQ(idsOf(flow.day(u"2024-05-19"_qs)->entries()), (QStringList{u"created"_qs, u"digit"_qs}));
}

TEST(FinanceFlowRules, DaySumsUseAbsoluteAmountsAndShowTheSpendingAlways)
{
    LumoraData document;
    // On May 1st the expense of -50 and the transfer of 10 add up to 60 spent, so the sign is
    // dropped before summing and a type other than income counts as spending. A plain sum would
    // give -40.
    document.transactions = {entry(u"neg"_qs, u"2024-05-01"_qs, -50),
                             entry(u"x"_qs, u"2024-05-01"_qs, 10, u"transfer"_qs),
                             entry(u"pay"_qs, u"2024-05-02"_qs, 1200, u"income"_qs)};
    FinanceFlowViewModel flow;
    flow.show(document);
    const QList<FinanceFlowDayContent> days = daysOf(flow);
    ASSERT_EQ(days.size(), 2);
    // The later day comes first. It has nothing spent and still shows "-¥0.00", whereas a day
    // without income reports that it has none.
    EXPECT_TRUE(days.at(0).hasIncome);
    EXPECT_EQ(days.at(0).income.text(), u"+¥1,200.00");
    EXPECT_EQ(days.at(0).expense.text(), u"-¥0.00");
    EXPECT_FALSE(days.at(1).hasIncome);
    EXPECT_EQ(days.at(1).expense.text(), u"-¥60.00");
    // The rows and the edit hand-off see the absolute amount; the delete the stored entry.
    FinanceFlowDay *day = flow.day(u"2024-05-01"_qs);
    // hold() comes before the rows are read, here and in the other test that looks at a day's
    // rows.
    day->hold();
    ASSERT_EQ(day->rows()->rowCount(), 2);
    EXPECT_EQ(day->rows()->rows().at(0).values.at(0).value<FinanceTransactionRowContent>().amount().text(), u"-¥50.00");
    // The index is that of the row. Both entries lack a creation time, so row 0 is the first in
    // the document, the one with -50. Asking sets the target on the flow itself, not on the day.
    day->askDelete(0);
    ASSERT_TRUE(flow.deleteTarget());
    EXPECT_EQ(flow.deleteTarget()->amount, -50);
}

TEST(FinanceFlowRules, FiltersCombineAndOtherTypesPassOnlyTheWholeList)
{
    LumoraData document;
    LedgerTransaction both = entry(u"both"_qs, u"2024-05-01"_qs, 1);
    both.categoryId = u"food"_qs;
    both.accountId = u"A"_qs;
    LedgerTransaction categoryOnly = entry(u"cat"_qs, u"2024-05-01"_qs, 1);
    categoryOnly.categoryId = u"food"_qs;
    LedgerTransaction other = entry(u"other"_qs, u"2024-05-01"_qs, 1, u"transfer"_qs);
    other.categoryId = u"food"_qs;
    other.accountId = u"A"_qs;
    // The income is dated one day later than the rest, so it leads the unfiltered list. It has
    // neither category nor account and drops out as soon as one of those two filters is set.
    document.transactions = {both, categoryOnly, other, entry(u"bare"_qs, u"2024-05-02"_qs, 1, u"income"_qs)};
    FinanceCategory food = category(u"food"_qs, u"expense"_qs, 0);
    document.categories = {food, category(u"pay"_qs, u"income"_qs, 0)};
    document.categories[1].icon = u"💰"_qs;
    document.accounts = {account(u"A"_qs, 0)};
    FinanceFlowViewModel flow;
    flow.show(document);

    // One combination of filters with the ids that must remain, in list order. An empty text means
    // that this filter is off.
    struct Case {
        QString type, category, account;
        QStringList ids;
    };
    // The transfer passes while the type filter is off, even with category and account set, but
    // neither type filter lets it through. The last case asks for income in an expense category,
    // so no entry can match and the list has to report itself empty.
    const Case cases[] = {
        {{}, {}, {}, {u"bare"_qs, u"both"_qs, u"cat"_qs, u"other"_qs}},
        {u"expense"_qs, {}, {}, {u"both"_qs, u"cat"_qs}},
        {u"income"_qs, {}, {}, {u"bare"_qs}},
        {{}, u"food"_qs, {}, {u"both"_qs, u"cat"_qs, u"other"_qs}},
        {{}, u"food"_qs, u"A"_qs, {u"both"_qs, u"other"_qs}},
        {u"expense"_qs, u"food"_qs, u"A"_qs, {u"both"_qs}},
        {u"income"_qs, u"food"_qs, {}, {}},
    };
    // All three filters are set in each round, the empty ones too, because the same view model is
    // used throughout and would otherwise keep the filters of the case before.
    for (const Case &c : cases) {
        flow.setFilterType(c.type);
        flow.setFilterCategory(c.category);
        flow.setFilterAccount(c.account);
        QStringList ids;
        for (const FinanceFlowDayContent &day : daysOf(flow))
            ids += idsOf(flow.day(day.date)->entries());
        EXPECT_EQ(ids, c.ids) << c.type.toStdString() << "/" << c.category.toStdString() << "/"
                              << c.account.toStdString();
        EXPECT_EQ(flow.isEmpty(), c.ids.isEmpty());
    }
    // The category options do not follow the type filter; a category without icon shows "·".
    flow.setFilterType(u"expense"_qs);
    // With the type filter on expense, the income category "pay" must still be offered. The first
    // option has an empty id, which is the value that switches the filter off again.
    EXPECT_EQ(
        flow.categoryOptions(),
        (QList<FinanceOption>{{QString(), u"全部分类"_qs}, {u"food"_qs, u"· food"_qs}, {u"pay"_qs, u"💰 pay"_qs}}));
    EXPECT_EQ(flow.accountOptions(), (QList<FinanceOption>{{QString(), u"全部账户"_qs}, {u"A"_qs, u"A"_qs}}));
}

TEST(FinanceFlowRules, UnnumberedEntriesHaveRowsOfTheirOwnAndDeletesReverseByType)
{
    LumoraData document;
    // Both entries have an empty id and the same date. They differ by amount alone, so the id
    // cannot serve as the row key.
    document.transactions = {entry(QString(), u"2024-05-01"_qs, 30), entry(QString(), u"2024-05-01"_qs, 20)};
    FinanceFlowViewModel flow;
    flow.show(document);
    FinanceFlowDay *day = flow.day(u"2024-05-01"_qs);
    day->hold();
    ASSERT_EQ(day->rows()->rowCount(), 2);
    // In a keyed list two rows with equal keys could not be told apart, so an update or a delete
    // might hit the wrong one.
    EXPECT_NE(day->rows()->rows().at(0).key, day->rows()->rows().at(1).key);

    LedgerTransaction income = entry(u"i"_qs, u"2024-05-01"_qs, 50, u"income"_qs);
    income.accountId = u"A"_qs;
    LedgerTransaction expense = entry(u"e"_qs, u"2024-05-01"_qs, -50);
    expense.accountId = u"A"_qs;
    // The result is the account and the amount to add to its balance so that the entry is undone.
    // An income of 50 gives -50; the expense is stored as -50 but gives +50, since its type and
    // not its sign sets the direction. An entry without an account has nothing to undo.
    EXPECT_EQ(FinanceFlowViewModel::reversal(income), std::pair(u"A"_qs, -50.0));
    EXPECT_EQ(FinanceFlowViewModel::reversal(expense), std::pair(u"A"_qs, 50.0));
    EXPECT_EQ(FinanceFlowViewModel::reversal(entry(u"n"_qs, u"2024-05-01"_qs, 5)), std::nullopt);
}

// The texts expected in the cell of one date. Qt treats null and empty strings as equal, so an
// omitted text stands for a cell that shows no figure.
struct CellFigures {
    QString date;
    QString expense;
    QString income;
};

TEST(FinanceCalendarRules, MonthTitlesAndShiftsOverTheYearsEnd)
{
    // A title is made from a year and month alone, and the zero of "05" is dropped. Other texts
    // are returned unchanged, even a complete date such as "2024-05-01".
    EXPECT_EQ(FinanceCalendarViewModel::monthTitle(u"2024-05"_qs), u"2024 年 5 月");
    EXPECT_EQ(FinanceCalendarViewModel::monthTitle(u"May 2024"_qs), u"May 2024");
    EXPECT_EQ(FinanceCalendarViewModel::monthTitle(u"2024-05-01"_qs), u"2024-05-01");
    EXPECT_EQ(FinanceCalendarViewModel::shifted(u"2025-01"_qs, -1), u"2024-12"_qs);
    EXPECT_EQ(FinanceCalendarViewModel::shifted(u"2024-12"_qs, 1), u"2025-01"_qs);
    EXPECT_EQ(FinanceCalendarViewModel::shifted(u"2024-05"_qs, 1), u"2024-06"_qs);
    // A text that cannot be read as a month gives no result, so the caller has to handle the
    // missing value.
    EXPECT_EQ(FinanceCalendarViewModel::shifted(u"bad"_qs, 1), std::nullopt);
}

TEST(FinanceCalendarRules, CellsCarryTheDayFiguresTodayAndTheSelection)
{
    LumoraData document;
    // The spending of May is 30 + 15000 + 50 + 7 + 0 + 100 = 15187. The transfer is included, the
    // income and the June entry are not. Entry g counts for the month although its date text has a
    // time appended.
    document.transactions = {entry(u"a"_qs, u"2024-05-03"_qs, 30),
                             entry(u"b"_qs, u"2024-05-03"_qs, 1200, u"income"_qs),
                             entry(u"c"_qs, u"2024-05-04"_qs, 15000),
                             entry(u"d"_qs, u"2024-05-05"_qs, -50),
                             entry(u"e"_qs, u"2024-05-06"_qs, 7, u"transfer"_qs),
                             entry(u"f"_qs, u"2024-05-07"_qs, 0),
                             entry(u"g"_qs, u"2024-05-08T10:00"_qs, 100),
                             entry(u"h"_qs, u"2024-06-01"_qs, 9)};
    FinanceCalendarViewModel calendar;
    // The fixed time decides three things at once: the month shown, the day marked as today and
    // the day selected at the start.
    const QDateTime now(QDate(2024, 5, 3), QTime(12, 0));
    calendar.startAt(now);
    calendar.show(document, now);
    EXPECT_EQ(calendar.monthTitle(), u"2024 年 5 月");
    EXPECT_EQ(calendar.spendingText(), u"支出 ¥15,187.00");
    const QList<KeyedListModel::Row> &cells = calendar.cells()->rows();
    // Six weeks of seven days, so the grid has room for the days of the neighbouring months.
    ASSERT_EQ(cells.size(), 42);
    QHash<QString, FinanceCalendarCellContent> byDate;
    for (const KeyedListModel::Row &row : cells) {
        const auto cell = row.values.at(0).value<FinanceCalendarCellContent>();
        byDate.insert(cell.date, cell);
    }
    // May 2024 starts on a Wednesday: three days of April first.
    EXPECT_EQ(cells.at(0).key, u"2024-04-28");
    EXPECT_TRUE(byDate.value(u"2024-06-01"_qs).isOtherMonth);
    // 15000 is shortened to 1.5w, that is 1.5 times ten thousand, and the income of 1200 is shown
    // without decimals. An amount of 0 leaves the cell blank. So does entry g, as its text is not
    // exactly the date of the cell, and so does June 1st, which has an entry of 9 but lies outside
    // the month.
    const CellFigures figures[] = {
        {u"2024-05-03"_qs, u"-30.00"_qs, u"+1200"_qs},
        {u"2024-05-04"_qs, u"-1.5w"_qs, {}},
        {u"2024-05-05"_qs, u"-50.00"_qs, {}},
        {u"2024-05-06"_qs, u"-7.00"_qs, {}},
        {u"2024-05-07"_qs, {}, {}},
        {u"2024-05-08"_qs, {}, {}},
        {u"2024-06-01"_qs, {}, {}},
    };
    for (const CellFigures &f : figures) {
        EXPECT_EQ(byDate.value(f.date).expenseText, f.expense) << f.date.toStdString();
        EXPECT_EQ(byDate.value(f.date).incomeText, f.income) << f.date.toStdString();
    }
    EXPECT_TRUE(byDate.value(u"2024-05-03"_qs).isToday);
    EXPECT_TRUE(byDate.value(u"2024-05-03"_qs).isSelected);
    EXPECT_EQ(calendar.selectedWeekday(), u"周五");
    EXPECT_TRUE(calendar.hasSelectedIncome());
    EXPECT_EQ(calendar.selectedExpense().text(), u"-¥30.00");
    EXPECT_EQ(calendar.dayRows()->rowCount(), 2);

    // A greyed cell of the next month: selected, listed, the month stays.
    calendar.select(u"2024-06-01"_qs);
    EXPECT_EQ(calendar.month(), u"2024-05");
    EXPECT_EQ(calendar.dayRows()->rowCount(), 1);
    // Three days of April take the cells 0 to 2 and the 31 days of May the cells 3 to 33, so June
    // 1st is cell 34.
    EXPECT_TRUE(calendar.cells()->rows().at(34).values.at(0).value<FinanceCalendarCellContent>().isSelected);
    // Another month keeps the selection; an empty day has no amounts.
    calendar.shiftMonth(-1);
    EXPECT_EQ(calendar.month(), u"2024-04");
    EXPECT_EQ(calendar.selectedDate(), u"2024-06-01");
    calendar.select(u"2024-04-10"_qs);
    EXPECT_TRUE(calendar.isDayEmpty());
    EXPECT_FALSE(calendar.hasSelectedIncome());
    EXPECT_FALSE(calendar.hasSelectedExpense());
}

TEST(FinanceCalendarRules, MonthsStartingOnSundayOrSaturdayAndLeapFebruaries)
{
    FinanceCalendarViewModel calendar;
    // Returns all cells of the month, as a copy that stays valid when the calendar is shown again.
    // One calendar serves all the months here, so startAt() has to move it each time before
    // show().
    const auto firstCell = [&](int year, int month) {
        const QDateTime now(QDate(year, month, 15), QTime(12, 0));
        calendar.startAt(now);
        calendar.show({}, now);
        return calendar.cells()->rows();
    };
    // September 2024 starts on a Sunday, June 2024 on a Saturday.
    EXPECT_EQ(firstCell(2024, 9).at(0).key, u"2024-09-01");
    // A month that starts on Saturday has six days of May before it, which puts the 1st at index
    // 6. A Sunday start has no days before it.
    EXPECT_EQ(firstCell(2024, 6).at(6).key, u"2024-06-01");
    // Counts the cells that belong to the month itself, leaving out the greyed ones around it, so
    // the result is the length of February.
    const auto daysOfMonth = [&](int year) {
        int count = 0;
        for (const KeyedListModel::Row &row : firstCell(year, 2))
            count += row.values.at(0).value<FinanceCalendarCellContent>().isOtherMonth ? 0 : 1;
        return count;
    };
    EXPECT_EQ(daysOfMonth(2024), 29);
    EXPECT_EQ(daysOfMonth(2023), 28);
    // January shows December of the year before.
    EXPECT_EQ(firstCell(2025, 1).at(0).key, u"2024-12-29");
}

} // namespace
