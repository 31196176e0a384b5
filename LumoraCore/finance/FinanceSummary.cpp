/*
 * Computes the dashboard's figures from the document, its month index, the recurring bills and the
 * goals, and words some of them for display. compute() fixes six month keys, sums the entries the
 * index gives for each, picks the newest entries, then adds up accounts and selects bills and
 * goals. The index must match the document's transactions, because its positions are used to read
 * that list directly. Nothing is kept between calls, so the text helpers need the same moment and
 * calendar as compute() to fit its figures.
 */
#include "finance/FinanceSummary.h"

#include "finance/RecurringMath.h"
#include "util/DateUtils.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lumora {

namespace FinanceSummary {

double totalBalance(const QList<Account> &accounts)
{
    double total = 0;
    for (const Account &account : accounts)
        total += account.balance;
    return total;
}

// Amounts keep their sign here, unlike in DashboardFigures::compute(). A category starts from the
// 0 that QHash inserts for a new key: 20 and -5 in one category give 15.
QHash<QString, double> sumByCategory(const QList<LedgerTransaction> &transactions, const QString &type)
{
    QHash<QString, double> sums;
    for (const LedgerTransaction &entry : transactions) {
        if (entry.type == type && entry.categoryId)
            sums[*entry.categoryId] += entry.amount;
    }
    return sums;
}

} // namespace FinanceSummary

namespace {

// The zero padding makes the key comparable as text with a day's first seven characters: May 2024
// gives "2024-05".
QString monthKeyOf(QDate day)
{
    return QString::asprintf("%04d-%02d", day.year(), day.month());
}

constexpr std::array<const char16_t *, 4> assetTypes = {u"cash", u"bank", u"credit", u"other"};

// The months since year 0 of a text that starts with a month key "yyyy-MM" (month 01 to 12), else -1.
// Two such texts have equal first seven characters exactly when their numbers are equal.
qint64 monthNumber(QStringView text)
{
    if (text.size() < 7 || text[4] != u'-')
        return -1;
    int digits[6];
    for (int i = 0, at = 0; i < 7; ++i) {
        if (i == 4)
            continue;
        const char16_t unit = text[i].unicode();
        if (unit < u'0' || unit > u'9')
            return -1;
        digits[at++] = unit - u'0';
    }
    const int year = digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3];
    const int month = digits[4] * 10 + digits[5];
    if (month < 1 || month > 12)
        return -1;
    // "2024-05-17" gives 2024 * 12 + 5 - 1 = 24292. Counting months from 0 lets January follow
    // December without a gap.
    return qint64(year) * 12 + month - 1;
}

// An absent creation reads as the empty text, which sorts below any other, so within one day such
// an entry comes after those with a creation. The text is static because a reference to it is
// returned.
const QString &createdAtOf(const LedgerTransaction &entry)
{
    static const QString none;
    return entry.createdAt ? *entry.createdAt : none;
}

// Whether a belongs before b in the list of the newest entries.
bool isNewer(const LedgerTransaction &a, const LedgerTransaction &b)
{
    const int byDay = a.date.compare(b.date);
    if (byDay != 0)
        return byDay > 0;
    return createdAtOf(a) > createdAtOf(b);
}

// The newest entries, kept in list order while the document is read once.
class NewestEntries {
public:
    static constexpr qsizetype count = 5;

    // `month` is monthNumber() of the entry's day: most entries lie in an earlier month than the last
    // one kept, which the numbers tell without comparing texts.
    void offer(const LedgerTransaction &entry, qint64 month)
    {
        if (m_kept.size() == count) {
            // A -1 on either side means a day without a month key, where the numbers decide
            // nothing and the texts are compared. An entry of the same month also goes on to
            // isNewer().
            if (month >= 0 && m_lastMonth >= 0 && month < m_lastMonth)
                return;
            // An entry equal to a kept one comes after it, as it came later in the document.
            if (!isNewer(entry, *m_kept.back()))
                return;
        }
        // The entry goes before the first kept one it beats, or to the end if it beats none, so
        // the list stays sorted and a sixth entry pushes out the last.
        auto at = std::find_if(m_kept.begin(), m_kept.end(),
                               [&](const LedgerTransaction *kept) { return isNewer(entry, *kept); });
        m_kept.insert(at, &entry);
        if (m_kept.size() > count)
            m_kept.pop_back();
        m_lastMonth = monthNumber(m_kept.back()->date);
    }

    QList<LedgerTransaction> entries() const
    {
        QList<LedgerTransaction> list;
        list.reserve(m_kept.size());
        for (const LedgerTransaction *entry : m_kept) {
            list.append(*entry);
            list.back().amount = std::abs(entry->amount);
        }
        return list;
    }

private:
    // These point into the list the entries are offered from, which must stay unchanged until
    // entries() has copied them out.
    QList<const LedgerTransaction *> m_kept;
    qint64 m_lastMonth = -1;
};

} // namespace

DashboardFigures DashboardFigures::compute(const LumoraData &document, const LedgerMonthIndex &months,
                                           const QList<Recurring> &recurring, const QList<FinanceGoal> &goals,
                                           const QDateTime &now, const Calendar &calendar)
{
    DashboardFigures figures;
    figures.todayKey = DateUtils::dayKey(now, calendar);

    figures.trend.reserve(6);
    // Counting from -5 up to 0 puts the current month last, where back() finds it here and below:
    // in May the keys run from December to May.
    for (int offset = -5; offset <= 0; ++offset) {
        const QDate day = calendar.day(DateUtils::addMonths(now, offset, calendar));
        MonthSums month;
        month.key = monthKeyOf(day);
        month.label = QString::number(day.month()) + u"月";
        figures.trend.append(month);
    }
    figures.monthKey = figures.trend.back().key;

    const QList<LedgerTransaction> &entries = document.transactions;
    for (MonthSums &month : figures.trend) {
        const bool current = &month == &figures.trend.back();
        for (qsizetype index : months.entriesOf(month.key)) {
            const LedgerTransaction &entry = entries.at(index);
            const double amount = std::abs(entry.amount);
            const bool income = entry.isIncome();
            (income ? month.income : month.expense) += amount;
            if (!current)
                continue;
            if (income) {
                figures.income += amount;
                ++figures.incomeCount;
            } else {
                figures.expense += amount;
                ++figures.expenseCount;
            }
            // Today's key starts with this month's.
            if (entry.date == figures.todayKey) {
                (income ? figures.todayIncome : figures.todayExpense) += amount;
                ++figures.todayCount;
            }
        }
    }

    NewestEntries newest;
    // latest() hands over whole months, so more than five entries can come, unsorted within a
    // month; offer() sorts and cuts them.
    for (qsizetype index : months.latest(NewestEntries::count)) {
        const LedgerTransaction &entry = entries.at(index);
        newest.offer(entry, monthNumber(entry.date));
    }
    figures.recent = newest.entries();

    for (const MonthSums &month : figures.trend)
        figures.trendMax = std::max({figures.trendMax, month.income, month.expense});

    figures.totalBalance = FinanceSummary::totalBalance(document.accounts);
    figures.accountCount = document.accounts.size();
    for (const char16_t *type : assetTypes) {
        AccountTypeBalance balance{QString::fromUtf16(type)};
        for (const Account &account : document.accounts) {
            if (account.type == balance.type)
                balance.amount += account.balance;
        }
        figures.assets.append(balance);
    }

    const QDateTime limitDay = DateUtils::addDays(now, 30, calendar);
    const QString limit = DateUtils::dayKey(limitDay, calendar);
    for (const Recurring &bill : recurring) {
        std::optional<QString> next = RecurringMath::nextRunDate(bill, now, calendar);
        // Day keys sort as dates, so comparing texts is enough. There is no lower limit: a run
        // before today passes as well.
        if (next && *next <= limit)
            figures.upcoming.append({bill, std::move(*next)});
    }
    // Sorting comes before the cut, so the four earliest runs stay; bills of one day keep the
    // order they were given in.
    std::stable_sort(
        figures.upcoming.begin(), figures.upcoming.end(),
        [](const DashboardRecurringItem &a, const DashboardRecurringItem &b) { return a.nextRun < b.nextRun; });
    if (figures.upcoming.size() > 4)
        figures.upcoming.resize(4);

    figures.goals = goals.mid(0, 2);
    return figures;
}

// The negated test also catches NaN. Of a maximum of 200 at height 80, a value of 50 gives 20, and
// 300 is held at 80.
double DashboardFigures::barHeight(double value, double maxValue, double height)
{
    if (!(maxValue > 0))
        return 0;
    return height * std::min(value / maxValue, 1.0);
}

std::optional<qint64> DashboardFigures::daysUntil(const std::optional<QString> &day, const QDateTime &now,
                                                  const Calendar &calendar)
{
    const std::optional<QDateTime> start = DateUtils::parseDay(day, calendar);
    const QDate today = calendar.day(now);
    if (!start || !today.isValid())
        return std::nullopt;
    return today.daysTo(calendar.day(*start));
}

bool DashboardFigures::isOverdue(const QString &nextRun, const QDateTime &now, const Calendar &calendar)
{
    return nextRun < DateUtils::dayKey(now, calendar);
}

QString DashboardFigures::dueText(const QString &nextRun, const QDateTime &now, const Calendar &calendar)
{
    const qint64 days = daysUntil(nextRun, now, calendar).value_or(0);
    if (isOverdue(nextRun, now, calendar))
        return u"逾期 "_qs + QString::number(-days) + u" 天";
    if (days != 0)
        return QString::number(days) + u" 天后";
    return u"今天"_qs;
}

double DashboardFigures::goalProgress(const FinanceGoal &goal)
{
    if (!(goal.targetAmount > 0))
        return 0;
    const double value = goal.currentAmount / goal.targetAmount * 100;
    // Written as a negation so that NaN, like a negative amount, gives 0. Saving 150 of 200 gives
    // 75, and 250 of 200 stops at 100.
    if (!(value >= 0))
        return 0;
    return std::min(value, 100.0);
}

QString DashboardFigures::percentText(double progress)
{
    return QString::number(qint64(std::round(progress))) + u'%';
}

// On 2024-05-10 a deadline of "2024-05-12" reads "还剩 2 天 · 2024-05-12".
QString DashboardFigures::goalDeadlineText(const FinanceGoal &goal, const QDateTime &now, const Calendar &calendar)
{
    const std::optional<qint64> days = daysUntil(goal.deadline, now, calendar);
    if (!days)
        return u"没有设期限"_qs;
    if (*days == 0)
        return u"今天到期"_qs;
    if (*days < 0)
        return u"已到期 "_qs + QString::number(-*days) + u" 天";
    return u"还剩 "_qs + QString::number(*days) + u" 天 · " + *goal.deadline;
}

} // namespace lumora
