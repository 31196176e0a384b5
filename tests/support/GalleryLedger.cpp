/*
 * Fills a private server with one of several fixed ledgers and brings the app state, and where
 * needed the finance store, up to date with it. Each preparation puts data on the server first,
 * then sets the password, refreshes the state and waits, so the calls block until the answers are
 * in. The prepared signal tells bindings to read the sample rows again. Drafts and stored rows
 * come from the state's current data, so a preparation has to run before them.
 */
#include "GalleryLedger.h"

#include "Features/Finance/FinanceNumberText.h"

#include <QCoroTask>
#include <QDir>

namespace lumora::test {

namespace {

// Shared by the server and the client; requests are accepted only while both use the same one.
const QString password = QStringLiteral("gallery");

// The ids are used elsewhere in this file: the busy transactions, the quick templates and the
// sample rows refer to "food", "long", "pay", "A" and "B". prepareBusy() also searches this text,
// so the spelling of the "transactions" and "budgets" keys, and their order, must stay as they
// are.
const QByteArray ledgerDocument = R"({
  "version": "3", "areas": [], "projects": [], "tasks": [],
  "categories": [
    {"id": "food", "name": "餐饮", "type": "expense", "icon": "🍜", "color": "#F26949", "order": 0},
    {"id": "long", "name": "孩子的兴趣班与各种培训课程费用", "type": "expense", "icon": "🎨", "color": "#7E57C2", "order": 1},
    {"id": "pay", "name": "工资", "type": "income", "icon": "💰", "color": "#34C759", "order": 0}],
  "accounts": [{"id": "A", "name": "现金", "type": "cash", "balance": 1280.5, "order": 0},
               {"id": "B", "name": "招商银行信用卡（尾号 8848）", "type": "credit", "balance": -23456.78, "order": 1}],
  "transactions": [{"id": "x1", "date": "2026-12-24", "amount": 35.5, "type": "expense", "categoryId": "food",
                    "accountId": "A", "note": "和同事吃午饭", "createdAt": "2026-12-24T12:00:00Z"}],
  "budgets": []
})";

// The small ledger with a busy December: several entries a day, a large income, a stored negative
// amount, entries without category or account, and a long note with markup.
const QByteArray busyTransactions = R"([
  {"id": "x1", "date": "2026-12-24", "amount": 35.5, "type": "expense", "categoryId": "food", "accountId": "A",
   "note": "和同事吃午饭", "createdAt": "2026-12-24T12:00:00Z"},
  {"id": "x2", "date": "2026-12-24", "amount": 12, "type": "expense", "categoryId": "food", "accountId": "A",
   "createdAt": "2026-12-24T08:10:00Z"},
  {"id": "x3", "date": "2026-12-25", "amount": 123456.78, "type": "income", "categoryId": "pay", "accountId": "B",
   "note": "年终奖（含<b>绩效</b>与各项补贴，扣税后实发）"},
  {"id": "x4", "date": "2026-12-25", "amount": -2680, "type": "expense", "categoryId": "long", "accountId": "B"},
  {"id": "x5", "date": "2026-12-26", "amount": 18, "type": "expense"},
  {"id": "x6", "date": "2026-12-01", "amount": 15000, "type": "expense", "categoryId": "long", "accountId": "B"},
  {"id": "x7", "date": "2026-12-03", "amount": 30, "type": "expense", "categoryId": "food", "accountId": "A"},
  {"id": "x8", "date": "2026-12-03", "amount": 1200, "type": "income", "categoryId": "pay", "accountId": "A"},
  {"id": "x9", "date": "2027-01-02", "amount": 66, "type": "expense", "categoryId": "food", "accountId": "A"}])";

// Three budgets of December: one well within its limit, one near it and one over it.
const QByteArray budgetsDocument = R"({
  "version": "3", "areas": [], "projects": [], "tasks": [],
  "categories": [
    {"id": "food", "name": "餐饮", "type": "expense", "icon": "🍜", "color": "#F26949", "order": 0},
    {"id": "long", "name": "孩子的兴趣班与各种培训课程费用", "type": "expense", "icon": "🎨", "color": "#7E57C2", "order": 1},
    {"id": "rent", "name": "房租", "type": "expense", "icon": "🏠", "color": "#7B96B5", "order": 2},
    {"id": "pay", "name": "工资", "type": "income", "icon": "💰", "color": "#34C759", "order": 0}],
  "accounts": [{"id": "A", "name": "现金", "type": "cash", "balance": 1280.5, "order": 0}],
  "transactions": [
    {"id": "x1", "date": "2026-12-24", "amount": 350, "type": "expense", "categoryId": "food", "accountId": "A"},
    {"id": "x2", "date": "2026-12-05", "amount": 17000, "type": "expense", "categoryId": "long", "accountId": "A"},
    {"id": "x3", "date": "2026-12-01", "amount": 3900, "type": "expense", "categoryId": "rent", "accountId": "A"}],
  "budgets": [
    {"id": "b1", "categoryId": "food", "amount": 1500, "year": 2026, "month": 12},
    {"id": "b2", "categoryId": "long", "amount": 20000, "year": 2026, "month": 12},
    {"id": "b3", "categoryId": "rent", "amount": 3000, "year": 2026, "month": 11}]
})";

// Every list is present but empty, so the document keeps the shape of the full ones.
const QByteArray emptyDocument = R"({
  "version": "3", "areas": [], "projects": [], "tasks": [], "categories": [], "accounts": [], "transactions": [],
  "budgets": []
})";

} // namespace

GalleryLedger::GalleryLedger(QObject *parent) : QObject(parent), m_server(password)
{
    const QDir folder(m_folder.path());
    // The state's files go to the temporary folder and vanish with it. The folder and the secure
    // store are declared before the state and so outlive it; the frame is declared after it and
    // goes first, while the state it points to still exists.
    m_state =
        std::make_unique<AppState>(m_server.baseUrl(), QStringList{}, m_secureStore,
                                   AppStateStorage{folder.filePath(u"Lumora"_qs), folder.filePath(u"settings.ini"_qs)});
    // Pins today to 26 December 2026, so the December entries above fall in the current month
    // whenever the gallery runs: x5 is today's, x3 and x4 are yesterday's, and x9 lies in the next
    // month.
    m_state->clock().setNow(QDateTime(QDate(2026, 12, 26), QTime(12, 0)));
    m_frame.setAppState(m_state.get());
}

GalleryLedger::~GalleryLedger() = default;

void GalleryLedger::prepare()
{
    // The document has to be in place before the refresh reads it, and the password set before the
    // first request.
    m_server.setDocument(ledgerDocument);
    m_state->api().setPassword(password);
    QCoro::waitFor(m_state->refresh());
    // The templates grow sparser: the first has every value, the second no icon or account, the
    // third no category or account either.
    const QVariantMap templates[] = {
        {{u"name"_qs, u"午饭"_qs},
         {u"icon"_qs, u"🍜"_qs},
         {u"type"_qs, u"expense"_qs},
         {u"amount"_qs, 25},
         {u"categoryId"_qs, u"food"_qs},
         {u"accountId"_qs, u"A"_qs}},
        {{u"name"_qs, u"每月工资（含绩效与各项补贴）"_qs},
         {u"type"_qs, u"income"_qs},
         {u"amount"_qs, 123456.78},
         {u"categoryId"_qs, u"pay"_qs}},
        {{u"name"_qs, u"房租"_qs}, {u"icon"_qs, u"🏠"_qs}, {u"type"_qs, u"expense"_qs}, {u"amount"_qs, 3000}},
    };
    // Posted one at a time, each awaited, so all of these requests are over before the store loads
    // its lists below.
    for (const QVariantMap &body : templates)
        QCoro::waitFor(m_state->api().requestJSONObject(HTTPMethod::Post, u"/api/finance/templates"_qs, body));
    m_frame.store().setApi(&m_state->api());
    QCoro::waitFor(m_frame.store().load());
    Q_EMIT prepared();
}

// Builds the busy ledger by cutting the transactions out of the small one and splicing in the
// longer array, which leaves its categories and accounts as they are.
void GalleryLedger::prepareBusy()
{
    QByteArray document = ledgerDocument;
    const qsizetype start = document.indexOf(R"("transactions": [)");
    const qsizetype end = document.indexOf(R"("budgets")");
    // The cut runs from the "transactions" key up to the "budgets" key, so it also takes the
    // closing bracket, the comma and the indentation. The new array brings its own brackets; the
    // comma and indentation are added back here.
    const QByteArray transactions = QByteArray(R"("transactions": )") + busyTransactions + ",\n  ";
    document.replace(start, end - start, transactions);
    showDocument(document);
}

void GalleryLedger::prepareEmpty()
{
    // Only hands over the client; the load waits until showDocument() has set the password on that
    // same client. The prepared signal is therefore emitted before the store's lists are in,
    // though the method returns only afterwards.
    m_frame.store().setApi(&m_state->api());
    showDocument(emptyDocument);
    QCoro::waitFor(m_frame.store().load());
}

void GalleryLedger::prepareRefusedLoad()
{
    // Scripted first, so that the failure is already waiting when prepareEmpty() loads the store.
    // It covers a single request.
    m_server.failNext(1, 500, R"({"error":"数据库维护中，请稍后再试（预计 10 分钟）"})", u"/api/finance/recurring"_qs);
    prepareEmpty();
}

void GalleryLedger::prepareDemo()
{
    // The braces make an empty optional, not an empty map, so no loan is posted.
    showDemo({});
}

void GalleryLedger::preparePlans()
{
    // Besides its long texts, this loan starts on the 31st, a day shorter months lack, and is
    // part-way through: 73 of 360 months are paid.
    const QVariantMap longLoan{{u"name"_qs, u"公积金与商业组合贷款（首套住房·南山区科技园）"_qs},
                               {u"type"_qs, u"other"_qs},
                               {u"totalAmount"_qs, 98765432.1},
                               {u"remainingAmount"_qs, 87654321.9},
                               {u"monthlyPayment"_qs, 456789.12},
                               {u"interestRate"_qs, 3.85},
                               {u"repaymentType"_qs, u"interest-first"_qs},
                               {u"startDate"_qs, u"2020-01-31"_qs},
                               {u"totalMonths"_qs, 360},
                               {u"paidMonths"_qs, 73}};
    showDemo(longLoan);
}

void GalleryLedger::showDemo(const std::optional<QVariantMap> &extraLoan)
{
    // Seeded from the state's pinned clock, so the demo data and the app agree on what today is.
    m_server.seedDemo(m_state->clock().now());
    m_state->api().setPassword(password);
    QCoro::waitFor(m_state->refresh());
    // Posted after the password is set and before the store loads, so the loaded lists can include
    // the loan.
    if (extraLoan)
        QCoro::waitFor(m_state->api().requestJSONObject(HTTPMethod::Post, u"/api/finance/loans"_qs, *extraLoan));
    m_frame.store().setApi(&m_state->api());
    QCoro::waitFor(m_frame.store().load());
    Q_EMIT prepared();
}

void GalleryLedger::prepareBudgets()
{
    // Refreshes the ledger only; the store's lists are not loaded here.
    showDocument(budgetsDocument);
}

// Built by hand without the server, so it works before any preparation. The markup in the note is
// part of the sample.
FinanceRunBill GalleryLedger::sampleBill() const
{
    Recurring bill;
    bill.id = u"r1"_qs;
    bill.name = u"孩子的兴趣班与各种培训课程费用（每月）"_qs;
    bill.amount = 123456.78;
    bill.note = u"<b>十二月</b>"_qs;
    bill.icon = u"🎨"_qs;
    bill.color = u"#7E57C2"_qs;
    return FinanceRunBill(bill);
}

// The common path for fixed documents: it replaces what the server holds, waits for the state to
// read it, then announces it. It leaves the store's lists to the caller.
void GalleryLedger::showDocument(const QByteArray &document)
{
    m_server.setDocument(document);
    m_state->api().setPassword(password);
    QCoro::waitFor(m_state->refresh());
    Q_EMIT prepared();
}

void GalleryLedger::openNew()
{
    m_frame.addTransaction();
}

void GalleryLedger::openEdit()
{
    // An empty ledger has no first entry to take, so nothing opens.
    if (!m_state->data().transactions.isEmpty())
        m_frame.editTransaction(m_state->data().transactions.first());
}

// Rows for the stored entries come first, with category and account looked up by id, followed by
// two made up here. With an empty ledger just those two remain.
QList<FinanceTransactionRowContent> GalleryLedger::sampleRows() const
{
    LedgerTransaction large;
    large.date = u"2026-12-25"_qs;
    large.amount = 123456789.99;
    large.type = u"income"_qs;
    large.categoryId = u"long"_qs;
    large.accountId = u"B"_qs;
    large.note = u"一条特别长的备注，用来看标题怎样在一行里截断而不挤到金额"_qs;
    // Type, category, account and note stay unset, and the amount is negative.
    LedgerTransaction bare;
    bare.date = u"2026-12-26"_qs;
    bare.amount = -8;
    QList<FinanceTransactionRowContent> rows;
    const LumoraData &data = m_state->data();
    for (const LedgerTransaction &entry : data.transactions)
        rows.append({entry, data.category(entry.categoryId), data.account(entry.accountId), false});
    rows.append({large, data.category(large.categoryId), data.account(large.accountId), true});
    rows.append({bare, std::nullopt, std::nullopt, true});
    return rows;
}

// Values are given by position: after the current value come a select's options, then the choices
// for colour or emoji, then the placeholder. Rows that stop early leave the rest at their
// defaults. Each select, colour or emoji value is one of its own choices.
QList<FinanceField> GalleryLedger::everyKindOfField() const
{
    return {
        {u"name"_qs, u"名称"_qs, FinanceFieldKind::Text, u"招商银行信用卡（尾号 8848）"_qs, {}, {}, u"账户名称"_qs},
        {u"balance"_qs, u"余额"_qs, FinanceFieldKind::Number, FinanceNumberText::formText(-23456.78), {}, {}, u"0"_qs},
        {u"startDate"_qs, u"开始日期"_qs, FinanceFieldKind::Date, u"2026-12-01"_qs},
        {u"type"_qs,
         u"类型"_qs,
         FinanceFieldKind::Select,
         u"credit"_qs,
         {{u"cash"_qs, u"现金"_qs}, {u"bank"_qs, u"银行卡"_qs}, {u"credit"_qs, u"信用卡"_qs}}},
        {u"note"_qs, u"备注"_qs, FinanceFieldKind::Textarea, QString(), {}, {}, u"选填"_qs},
        {u"color"_qs,
         u"颜色"_qs,
         FinanceFieldKind::Color,
         u"#F26949"_qs,
         {},
         {u"#F26949"_qs, u"#FF9F0A"_qs, u"#34C759"_qs, u"#0A84FF"_qs, u"#7E57C2"_qs, u"#8E8E93"_qs}},
        {u"icon"_qs,
         u"图标"_qs,
         FinanceFieldKind::Emoji,
         u"💳"_qs,
         {},
         {u"💵"_qs, u"💳"_qs, u"🏦"_qs, u"👛"_qs, u"📈"_qs, u"🪙"_qs, u"🧧"_qs, u"💰"_qs}},
    };
}

} // namespace lumora::test
