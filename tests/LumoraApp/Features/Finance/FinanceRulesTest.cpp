/*
 * Checks the rules behind the finance screens on plain values and models, without loading any QML.
 * The first tests cover how numbers are written and typed amounts are read, then the choice of
 * templates and the texts, signs and colours of the small components. The later ones follow an
 * entry from its draft through the frame's model to the patch sent on an edit. The last group
 * fills a form model with fields, saves, and reads the result from its signals, because save
 * itself returns just success or failure.
 */
#include "Features/Finance/FinanceComponentsContent.h"
#include "Features/Finance/FinanceEditForm.h"
#include "Features/Finance/FinanceNumberText.h"
#include "Features/Finance/FinanceQuickTemplates.h"
#include "Features/Finance/FinanceRootViewModel.h"
#include "Features/Finance/FinanceTxBooking.h"
#include "Features/Finance/FinanceTxDraft.h"
#include "Features/Finance/FinanceTxSheetModel.h"

#include <QSignalSpy>

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

using namespace lumora;

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// One stored number and its two texts. The plain one leaves zero, negative and not-a-number values
// empty and drops the point of a whole number; the form one keeps zero and the sign, and writes
// whole numbers with a .0 at the end.
struct NumberCase {
    double value;
    const char16_t *plain;
    const char16_t *form;
};

TEST(FinanceNumberText, PlainAmountAndFormTextOfStoredNumbers)
{
    // The two texts also change to exponents at different sizes: at 1e15 the plain one already
    // does, while the form one still writes all digits and follows at 1e16.
    const NumberCase cases[] = {
        {0, u"", u"0.0"},
        {-5, u"", u"-5.0"},
        {35, u"35", u"35.0"},
        {35.5, u"35.5", u"35.5"},
        {0.3, u"0.3", u"0.3"},
        {100, u"100", u"100.0"},
        {4.9, u"4.9", u"4.9"},
        {5123.45, u"5123.45", u"5123.45"},
        {12.345, u"12.345", u"12.345"},
        {1e15, u"1e+15", u"1000000000000000.0"},
        {1e16, u"1e+16", u"1e+16"},
        {nan, u"", u""},
    };
    for (const NumberCase &c : cases) {
        // The value is printed on failure, since the line number is the same for all rows of the
        // table.
        EXPECT_EQ(FinanceNumberText::plainAmount(c.value), QString::fromUtf16(c.plain)) << c.value;
        EXPECT_EQ(FinanceNumberText::formText(c.value), QString::fromUtf16(c.form)) << c.value;
    }
    EXPECT_EQ(FinanceNumberText::plainAmount(std::numeric_limits<double>::infinity()), QString());
}

TEST(FinanceTxSheetAmount, ReadsPlainNumbersAsTypedAndExpressionsRounded)
{
    // A plain number keeps its decimals, so 12.345 stays as it is, while the same value as
    // 12.345*1 is an expression and is rounded to 12.35. The rounding is also why 0.1+0.2 can be
    // compared exactly: as doubles the sum is 0.30000000000000004.
    const std::pair<const char16_t *, double> valid[] = {
        {u"35+10", 45},    {u" 12.345 ", 12.345}, {u"12.345*1", 12.35},
        {u"0.1+0.2", 0.3}, {u"2*(3+4)", 14},      {u"1e3", 1000},
    };
    for (const auto &[text, value] : valid)
        EXPECT_EQ(FinanceTxSheetModel::amountValue(QString::fromUtf16(text)), value)
            << QString::fromUtf16(text).toStdString();

    // An amount has to be finite and above zero, so 5-5 is refused although it is a correct
    // expression. Multiplying without a sign, as in 2(3+4), hexadecimal digits and a decimal comma
    // are refused as well, and 1e999 is too large for a double.
    for (const char16_t *text :
         {u"", u"  ", u"0", u"-5", u"abc", u"8/0", u"2(3+4)", u"nan", u"inf", u"0x10", u"1e999", u"1,5", u"5-5"})
        EXPECT_EQ(FinanceTxSheetModel::amountValue(QString::fromUtf16(text)), std::nullopt)
            << QString::fromUtf16(text).toStdString();
    // Very long input must end in a refusal too. Ten thousand digits are far beyond the largest
    // double, about 1.8e308, and the sum has the same length with two operands that are each too
    // large.
    EXPECT_EQ(FinanceTxSheetModel::amountValue(QString(10000, u'1')), std::nullopt);
    EXPECT_EQ(FinanceTxSheetModel::amountValue(QString(5000, u'1') + u"+" + QString(4999, u'1')), std::nullopt);
}

// The name repeats the id, so a test that cares just about the order need not make up names.
FinanceTemplate financeTemplate(QString id, qint64 useCount, std::optional<QString> lastUsed)
{
    FinanceTemplate made;
    made.id = std::move(id);
    made.name = made.id;
    made.useCount = useCount;
    made.lastUsed = std::move(lastUsed);
    return made;
}

TEST(FinanceQuickTemplates, MostUsedFirstThenLatestUseAtMostFive)
{
    // Seven stored, five shown. The two with nine uses are ordered by their last use, March before
    // January; then come 5, 3 and 1, and both unused ones fall off the end.
    const QList<FinanceTemplate> stored = {financeTemplate(u"never-0a"_qs, 0, std::nullopt),
                                           financeTemplate(u"nine-old"_qs, 9, u"2026-01-01T08:00:00Z"_qs),
                                           financeTemplate(u"one"_qs, 1, u"2026-02-01T08:00:00Z"_qs),
                                           financeTemplate(u"five"_qs, 5, std::nullopt),
                                           financeTemplate(u"nine-new"_qs, 9, u"2026-03-01T08:00:00Z"_qs),
                                           financeTemplate(u"three"_qs, 3, std::nullopt),
                                           financeTemplate(u"never-0b"_qs, 0, u"2026-01-05T08:00:00Z"_qs)};
    QStringList order;
    for (const FinanceTemplate &shown : quickTemplates(stored))
        order.append(shown.id);
    EXPECT_THAT(order, ::testing::ElementsAre(u"nine-new", u"nine-old", u"five", u"three", u"one"));

    // Equal on both keys: the store's order; a used one before a never-used one of the same count.
    QStringList zeros;
    // The x is no timestamp, yet it puts b ahead: what counts against a missing last use is that
    // there is a text at all.
    for (const FinanceTemplate &shown :
         quickTemplates({financeTemplate(u"a"_qs, 0, std::nullopt), financeTemplate(u"b"_qs, 0, u"x"_qs),
                         financeTemplate(u"c"_qs, 0, std::nullopt)}))
        zeros.append(shown.id);
    EXPECT_THAT(zeros, ::testing::ElementsAre(u"b", u"a", u"c"));
    EXPECT_TRUE(quickTemplates({}).isEmpty());
}

// From 12345 the chip makes 1.2w, counting in ten thousands, while 15 is written out with two
// decimals. The amount carries no sign even for an income, so the type has to be read from the
// flag. A missing icon becomes a dot.
TEST(FinanceTemplateChip, ShowsIconNameAndCompactAmount)
{
    FinanceTemplate lunch = financeTemplate(u"t1"_qs, 0, std::nullopt);
    lunch.name = u"午饭"_qs;
    lunch.amount = 12345;
    const FinanceTemplateChipContent plain(lunch);
    EXPECT_EQ(plain.icon, u"·");
    EXPECT_EQ(plain.amountText, u"¥1.2w");
    EXPECT_FALSE(plain.isIncome);
    lunch.icon = u"🍜"_qs;
    lunch.type = u"income"_qs;
    lunch.amount = 15;
    const FinanceTemplateChipContent income(lunch);
    EXPECT_EQ(income.icon, u"🍜");
    EXPECT_EQ(income.amountText, u"¥15.00");
    EXPECT_TRUE(income.isIncome);
}

// The second argument is the income flag and decides the sign; the number gives its size alone, so
// 35 and -35 print the same. Passing false as the third argument leaves the sign out, as in
// ¥1,234,567.89.
TEST(FinanceComponents, AmountSignFollowsTheTypeNeverTheAmount)
{
    EXPECT_EQ(FinanceAmountContent(35, false).text(), u"-¥35.00");
    EXPECT_EQ(FinanceAmountContent(-35, false).text(), u"-¥35.00");
    EXPECT_EQ(FinanceAmountContent(-12.5, true).text(), u"+¥12.50");
    EXPECT_EQ(FinanceAmountContent(1234567.891, true, false).text(), u"¥1,234,567.89");
    EXPECT_TRUE(FinanceAmountContent(1, true).isIncome());
}

TEST(FinanceComponents, BadgeFallsBackToADotOnGrey)
{
    const FinanceBadgeContent none;
    EXPECT_EQ(none.icon(), u"·");
    EXPECT_EQ(none.color(), QColor(u"#8E8E93"_qs));
    const FinanceBadgeContent given(u"🚌"_qs, u"#F26949"_qs);
    EXPECT_EQ(given.icon(), u"🚌");
    EXPECT_EQ(given.color(), QColor(u"#F26949"_qs));
    FinanceContents contents;
    // An empty QVariant and one holding a null pointer are what undefined and null from QML turn
    // into. Both have to lead to the same fallback as a badge made without arguments.
    EXPECT_EQ(contents.badge(QVariant(), QVariant::fromValue(nullptr)), none);
    EXPECT_EQ(contents.badge(u"🚌"_qs, u"#F26949"_qs), given);
}

TEST(FinanceComponents, BarShareIsClampedAndTintedByLevel)
{
    // The percentage is divided by 100 and held between 0 and 1, so an overspent budget of 250
    // fills the bar and does not run past it. Not-a-number gives an empty bar.
    const std::pair<double, double> shares[] = {{0, 0}, {50, 0.5}, {100, 1}, {250, 1}, {-10, 0}, {nan, 0}};
    for (const auto &[percent, fraction] : shares)
        EXPECT_EQ(FinanceBarContent(percent, BudgetUsage::Level::ok).fraction(), fraction) << percent;
    EXPECT_EQ(FinanceBarContent(10, BudgetUsage::Level::ok).tintRole(), u"accent");
    EXPECT_EQ(FinanceBarContent(85, BudgetUsage::Level::warn).tintRole(), u"warning");
    EXPECT_EQ(FinanceBarContent(120, BudgetUsage::Level::over).tintRole(), u"expense");
    FinanceContents contents;
    // The tint depends on the level and not on the percentage: the same 90 is a warning with warn
    // and plain accent with WARN, because level names are matched by exact case and an unknown one
    // falls back to accent.
    EXPECT_EQ(contents.bar(90, u"warn"_qs).tintRole(), u"warning");
    EXPECT_EQ(contents.bar(90, u"WARN"_qs).tintRole(), u"accent");
}

TEST(FinanceComponents, TransactionRowTitleAndSubtitle)
{
    LedgerTransaction entry;
    entry.date = u"2026-12-24"_qs;
    entry.amount = 35;
    FinanceCategory food;
    food.name = u"餐饮"_qs;
    food.icon = u"🍜"_qs;
    food.color = u"#F26949"_qs;
    Account cash;
    cash.name = u"现金"_qs;

    // The title is the category, or 未分类 without one, followed by the note if it has any text. The
    // subtitle is the account, or a dash without one, with the date in front when asked for.
    struct Case {
        std::optional<QString> note;
        bool withCategory, withAccount, showsDate;
        const char16_t *title, *subtitle;
    } const cases[] = {
        {std::nullopt, false, false, false, u"未分类", u"—"},
        {std::nullopt, false, false, true, u"未分类", u"2026-12-24 · —"},
        {u""_qs, true, true, false, u"餐饮", u"现金"},
        {u" 午饭 "_qs, true, true, true, u"餐饮 ·  午饭 ", u"2026-12-24 · 现金"},
        {u"<b>x</b>"_qs, false, true, false, u"未分类 · <b>x</b>", u"现金"},
    };
    for (const Case &c : cases) {
        entry.note = c.note;
        const FinanceTransactionRowContent row(entry, c.withCategory ? std::optional(food) : std::nullopt,
                                               c.withAccount ? std::optional(cash) : std::nullopt, c.showsDate);
        EXPECT_EQ(row.title(), QString::fromUtf16(c.title));
        EXPECT_EQ(row.subtitle(), QString::fromUtf16(c.subtitle));
        EXPECT_EQ(row.amount().text(), u"-¥35.00");
        EXPECT_EQ(row.badge().icon(), c.withCategory ? u"🍜"_qs : u"·"_qs);
    }
    entry.type = u"Income"_qs;
    EXPECT_FALSE(FinanceTransactionRowContent(entry, std::nullopt, std::nullopt, false).amount().isIncome());
}

// A draft carries a positive amount, with the direction left to the type. Its transaction is set
// for an edit alone, which is how saving can tell a change from a new entry.
TEST(FinanceTxDraft, TheFramesThreeDrafts)
{
    const FinanceTxDraft added = FinanceTxDraft::forNewEntry(u"income"_qs, u"2026-12-26"_qs);
    EXPECT_FALSE(added.transaction);
    EXPECT_EQ(added.type, u"income");
    EXPECT_EQ(added.amount, 0);
    EXPECT_FALSE(added.categoryId || added.accountId);
    EXPECT_EQ(added.date, u"2026-12-26");
    EXPECT_EQ(added.note, QString());

    Planned rent;
    rent.name = u"房租"_qs;
    rent.type = u"expense"_qs;
    rent.amount = -3000;
    rent.expectedDate = u"2027-01-05"_qs;
    rent.categoryId = u"c1"_qs;
    rent.accountId = u"A"_qs;
    rent.note = u"季度付"_qs;
    // Booking a planned entry takes the day handed in, not the expected 2027-01-05, and the plan's
    // name becomes the note in place of the plan's own note. The stored -3000 turns into 3000.
    const FinanceTxDraft planned = FinanceTxDraft::forPlanned(rent, u"2026-12-26"_qs);
    EXPECT_FALSE(planned.transaction);
    EXPECT_EQ(planned.amount, 3000);
    EXPECT_EQ(planned.categoryId, u"c1");
    EXPECT_EQ(planned.accountId, u"A");
    EXPECT_EQ(planned.date, u"2026-12-26");
    EXPECT_EQ(planned.note, u"房租");
    EXPECT_NE(planned.id, added.id);

    LedgerTransaction stored;
    stored.id = u"x1"_qs;
    stored.date = u"2026-12-01"_qs;
    stored.amount = -35.5;
    stored.type = u"expense"_qs;
    // The stored entry is kept untouched next to the editable values: the draft shows 35.5 while
    // its transaction still holds -35.5. A missing note becomes an empty text for the field.
    const FinanceTxDraft edit = FinanceTxDraft::forEdit(stored);
    EXPECT_EQ(edit.transaction, stored);
    EXPECT_EQ(edit.amount, 35.5);
    EXPECT_EQ(edit.date, u"2026-12-01");
    EXPECT_EQ(edit.note, QString());
}

TEST(FinanceRootViewModel, SubtitleCountsOnTheDashboardAndNamesTheLedgerElsewhere)
{
    // No app state is attached, so the counts are zero and the model has to manage without one.
    FinanceRootViewModel frame;
    EXPECT_EQ(frame.sectionChoice().title, u"总览");
    EXPECT_EQ(frame.subtitle(), u"共 0 笔流水 · 0 个账户");
    QStringList titles;
    for (const FinanceChoice &section : frame.sections())
        titles.append(section.title);
    EXPECT_THAT(titles, ::testing::ElementsAre(u"总览", u"流水", u"日历", u"周期账", u"资金计划", u"贷款", u"预算",
                                               u"分类", u"账户", u"模板"));

    frame.chooseSection(u"flow"_qs);
    EXPECT_TRUE(frame.sectionAnimated());
    EXPECT_EQ(frame.subtitle(), u"个人账本");
    frame.chooseLedger(u"家庭账本"_qs);
    EXPECT_EQ(frame.subtitle(), u"家庭账本");
    EXPECT_EQ(frame.ledgerChoice().symbol, u"house");
    // Choosing a section animates the change, while showing one from code does not. Both end in
    // the same choice.
    frame.showSection(FinanceSection::recurring);
    EXPECT_FALSE(frame.sectionAnimated());
    EXPECT_EQ(frame.sectionChoice().id, u"recurring");
    // An id that names no section leaves the current one in place.
    frame.chooseSection(u"nowhere"_qs);
    EXPECT_EQ(frame.sectionChoice().id, u"recurring");
}

// Each hand-off gets its own id, so the sheet can tell a new draft from the one before even if
// their values agree. Clearing is reported as well, which makes three signals for add, edit and
// clear.
TEST(FinanceRootViewModel, EveryHandOffIsAFreshDraft)
{
    FinanceRootViewModel frame;
    QSignalSpy drafts(&frame, &FinanceRootViewModel::draftChanged);
    frame.addTransaction();
    ASSERT_TRUE(frame.hasDraft());
    const QUuid first = frame.txDraft()->id;
    EXPECT_EQ(frame.txDraft()->type, u"expense");
    LedgerTransaction stored;
    stored.amount = 9;
    frame.editTransaction(stored);
    EXPECT_NE(frame.txDraft()->id, first);
    EXPECT_EQ(frame.txDraft()->transaction, stored);
    frame.clearDraft();
    EXPECT_FALSE(frame.hasDraft());
    EXPECT_EQ(drafts.size(), 3);
}

// Builds the save of an edit: the first three arguments describe the entry as stored, the last
// three what the user made of it. Date, note and category are left for the test to set.
FinanceTxSave editOf(QString oldType, double oldAmount, std::optional<QString> oldAccount, QString type, double amount,
                     std::optional<QString> account)
{
    LedgerTransaction old;
    old.id = u"x1"_qs;
    old.type = std::move(oldType);
    old.amount = oldAmount;
    old.accountId = std::move(oldAccount);
    FinanceTxSave save;
    save.edited = old;
    save.type = std::move(type);
    save.amount = amount;
    save.accountId = std::move(account);
    return save;
}

TEST(FinanceTxSave, TheEditPatchHasSixKeysWithNullForNoChoice)
{
    // The account goes from A to none, and the patch has to say so with an explicit null; leaving
    // the key out would not tell a cleared account from an unchanged one. An empty note stays an
    // empty text and does not become null.
    FinanceTxSave save = editOf(u"expense"_qs, 1, u"A"_qs, u"income"_qs, 12.5, std::nullopt);
    save.date = u"2026-12-26"_qs;
    save.note = QString();
    save.categoryId = u"c3"_qs;
    const JSONValue::Object patch = save.editPatch();
    EXPECT_EQ(JSONValue(patch).debugString(),
              u"{accountId:null,amount:12.5,categoryId:c3,date:2026-12-26,note:,type:income}");
}

// The form of every kind, for the conversions on save.
QList<FinanceField> formFields()
{
    // The values are awkward on purpose: blanks around the name and the number, a date with a
    // time, a choice that is not among the options, a note of blanks, and a colour and a symbol
    // that differ slightly from the ones offered. Saving may trim them and convert the number, but
    // must not replace a value because it is missing from the choices.
    return {{u"name"_qs, u"名称"_qs, FinanceFieldKind::Text, u"  房贷 \n"_qs},
            {u"amount"_qs, u"金额"_qs, FinanceFieldKind::Number, u" 12.50 "_qs},
            {u"day"_qs, u"日期"_qs, FinanceFieldKind::Date, u"2026-12-01T08:00:00Z"_qs},
            {u"kind"_qs, u"类型"_qs, FinanceFieldKind::Select, u"gone"_qs, {{u"a"_qs, u"甲"_qs}}},
            {u"note"_qs, u"备注"_qs, FinanceFieldKind::Textarea, u"   "_qs},
            {u"color"_qs, u"颜色"_qs, FinanceFieldKind::Color, u"#f26949"_qs, {}, {u"#F26949"_qs}},
            {u"icon"_qs, u"图标"_qs, FinanceFieldKind::Emoji, u"✈"_qs, {}, {u"✈️"_qs}}};
}

TEST(FinanceEditForm, SaveHandsBackDoublesForNumbersAndTrimmedTextsOtherwise)
{
    FinanceEditFormModel form;
    form.setFields(formFields());
    QSignalSpy saved(&form, &FinanceEditFormModel::saved);
    ASSERT_TRUE(form.save());
    ASSERT_EQ(saved.size(), 1);
    const QVariantMap result = saved.at(0).at(0).toMap();
    EXPECT_EQ(result, (QVariantMap{{u"name"_qs, u"房贷"_qs},
                                   {u"amount"_qs, 12.5},
                                   {u"day"_qs, u"2026-12-01T08:00:00Z"_qs},
                                   {u"kind"_qs, u"gone"_qs},
                                   {u"note"_qs, QString()},
                                   {u"color"_qs, u"#f26949"_qs},
                                   {u"icon"_qs, u"✈"_qs}}));
    // QVariant compares numbers across numeric types, so the comparison of the maps would accept a
    // float as well; the type needs its own check.
    EXPECT_EQ(result.value(u"amount"_qs).metaType(), QMetaType::fromType<double>());
}

TEST(FinanceEditForm, TheFirstFailingNumberRowNamesTheMessageUntilMended)
{
    FinanceEditFormModel form;
    // Both rows fail, the second because an empty number is refused and not taken as zero. The
    // message names the first in the order of the fields, and the typed 1,5 stays in place to be
    // mended.
    form.setFields({{u"a"_qs, u"本金"_qs, FinanceFieldKind::Number, u"1,5"_qs},
                    {u"b"_qs, u"利率"_qs, FinanceFieldKind::Number, QString()}});
    QSignalSpy saved(&form, &FinanceEditFormModel::saved);
    QSignalSpy refused(&form, &FinanceEditFormModel::refused);
    EXPECT_FALSE(form.save());
    EXPECT_EQ(form.errorMessage(), u"「本金」需要填数字");
    EXPECT_EQ(form.errorKey(), u"a");
    EXPECT_EQ(form.value(u"a"_qs), u"1,5");
    // Refused again in the same words: told again, so the screen can show the message once more.
    EXPECT_FALSE(form.save());
    EXPECT_EQ(refused.size(), 2);
    form.setValue(u"a"_qs, u"1.5"_qs);
    EXPECT_FALSE(form.save());
    EXPECT_EQ(form.errorMessage(), u"「利率」需要填数字");
    EXPECT_EQ(form.errorKey(), u"b");
    // The number has to be plain and finite: currency signs and units are not stripped, and words
    // such as nan and inf, which some parsers accept, are refused.
    for (const char16_t *bad : {u"nan", u"inf", u"0x10", u"1e999", u"¥5", u"5元"}) {
        form.setValue(u"b"_qs, QString::fromUtf16(bad));
        EXPECT_FALSE(form.save()) << QString::fromUtf16(bad).toStdString();
    }
    form.setValue(u"b"_qs, u" 4.9 "_qs);
    // The loop above has added refusals, so the count is taken here to show that a successful save
    // adds none. Success also clears the message and the key left by the last failure.
    const qsizetype refusals = refused.size();
    EXPECT_TRUE(form.save());
    EXPECT_EQ(form.errorMessage(), QString());
    EXPECT_EQ(form.errorKey(), QString());
    EXPECT_EQ(refused.size(), refusals);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.at(0).at(0).toMap(), (QVariantMap{{u"a"_qs, 1.5}, {u"b"_qs, 4.9}}));
}

TEST(FinanceEditForm, ALaterFieldOfTheSameKeyWinsAndNoFieldsSaveAnEmptyMap)
{
    FinanceEditFormModel form;
    QSignalSpy saved(&form, &FinanceEditFormModel::saved);
    // A form that was never given fields still saves, and reports an empty map instead of staying
    // silent.
    ASSERT_TRUE(form.save());
    EXPECT_EQ(saved.at(0).at(0).toMap(), QVariantMap());

    // Two rows share one key, so there is one value for both: the 7 of the later row replaces
    // first, and since that row is a number it is saved as 7.0 and not as text.
    form.setFields({{u"k"_qs, u"文字"_qs, FinanceFieldKind::Text, u"first"_qs},
                    {u"k"_qs, u"数字"_qs, FinanceFieldKind::Number, u"7"_qs}});
    EXPECT_EQ(form.value(u"k"_qs), u"7");
    ASSERT_TRUE(form.save());
    EXPECT_EQ(saved.at(1).at(0).toMap(), (QVariantMap{{u"k"_qs, 7.0}}));
}

TEST(FinanceEditForm, DateRowsShowTodayWithoutWritingIt)
{
    FinanceEditFormModel form;
    form.setFields({{u"d"_qs, u"日期"_qs, FinanceFieldKind::Date, QString()}});
    // Today is a fallback for display, used for an empty text and for a day that does not exist,
    // such as 30 February.
    EXPECT_EQ(form.day(form.value(u"d"_qs)), QDate::currentDate());
    EXPECT_EQ(form.day(u"2026-02-30"_qs), QDate::currentDate());
    // The day is taken as written, without a shift to local time. East of Greenwich 23:00Z could
    // otherwise turn into 2 December.
    EXPECT_EQ(form.day(u"2026-12-01T23:00:00Z"_qs), QDate(2026, 12, 1));
    QSignalSpy saved(&form, &FinanceEditFormModel::saved);
    // The row shows today, but the value is still empty and is saved that way. A date is written
    // once the user picks one, which is what setDay does below.
    ASSERT_TRUE(form.save());
    EXPECT_EQ(saved.at(0).at(0).toMap(), (QVariantMap{{u"d"_qs, QString()}}));
    form.setDay(u"d"_qs, QDate(2027, 1, 5));
    EXPECT_EQ(form.value(u"d"_qs), u"2027-01-05");
}

} // namespace
