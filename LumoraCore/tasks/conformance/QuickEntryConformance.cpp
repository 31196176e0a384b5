/*
 * Runs the quick-entry parser over a built-in table of input lines and reports every result field
 * that differs from the expected one. verify() takes the lines from cases() and the time and
 * calendar from a shared, mutex-guarded Reference, gives them to QuickEntryParser::parse and hands
 * each result to mismatches(). The expected times are fixed UTC texts that fit the default
 * reference, so after setNow() or setCalendar() with other values the dated cases may be reported
 * although the parser is unchanged.
 */
#include "tasks/conformance/QuickEntryConformance.h"

#include "tasks/QuickEntryParser.h"
#include "util/DateUtils.h"

#include <mutex>

namespace lumora {

namespace {

QTimeZone shanghaiOrDeviceZone()
{
    const QByteArray shanghai = "Asia/Shanghai";
    // The id is looked up first because a QTimeZone made from an unknown id is invalid. In the
    // fallback zone the reference is 10:30 on that zone's clock, while the UTC texts of the table
    // still assume UTC+8.
    return QTimeZone::isTimeZoneIdAvailable(shanghai) ? QTimeZone(shanghai) : DateUtils::deviceTimeZone();
}

// The reference calendar and time, made on first use and replaceable by callers of the check.
struct Reference {
    // Guards both fields below, one at a time: a calendar and a time read one after the other can
    // come from different settings.
    std::mutex mutex;
    Calendar calendar{shanghaiOrDeviceZone()};
    // Built from calendar, and members are initialised in declaration order, so calendar must stay
    // above it. 10:30 at UTC+8 is stored as the instant 02:30 UTC.
    QDateTime now = calendar.instant(QDate(2026, 12, 17), QTime(10, 30));

    static Reference &instance()
    {
        // A local static is built once, on the first call, even when several threads arrive
        // together.
        static Reference reference;
        return reference;
    }
    // The pointer to member lets one template serve both fields. The result is returned by value,
    // so the copy is made while the lock is still held.
    template <typename T> static T read(T Reference::*field)
    {
        Reference &r = instance();
        const std::lock_guard lock(r.mutex);
        return r.*field;
    }
    template <typename T> static void write(T Reference::*field, const T &value)
    {
        Reference &r = instance();
        const std::lock_guard lock(r.mutex);
        r.*field = value;
    }
};

// Only for the printed text: mismatches() compares the optionals themselves, so an absent value
// and the text "nil" still count as different.
QString orNil(const std::optional<QString> &value)
{
    return value.value_or(u"nil"_qs);
}

// Quotes each item so that blanks and commas inside a tag stay visible: two tags print as
// ["urgent", "home"], an empty list as [].
QString listed(const QStringList &items)
{
    QString text = u"["_qs;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += u", ";
        text += u'"' + items[i] + u'"';
    }
    return text + u']';
}

} // namespace

QStringList QuickEntryConformance::mismatches(const Case &c, const QuickEntryResult &actual)
{
    QStringList lines;
    const Expect &expected = c.expected;
    const QString prefix = u'[' + c.input + u"] "_qs;
    // 期望 stands before the expected text and 实际 before the actual one. The input line leads each
    // message, since verify() joins the messages of all cases into one list.
    const auto mismatch = [&](QStringView field, const QString &expectedText, const QString &actualText) {
        lines.append(prefix + field + u": 期望 " + expectedText + u" 实际 " + actualText);
    };

    // The title is free text and never absent, so it gets corner brackets, which show where it
    // begins and ends, instead of the nil form.
    if (actual.title != expected.title)
        lines.append(prefix + u"title: 期望「" + expected.title + u"」实际「" + actual.title + u"」");

    // The instant is compared as text in the table's own form, so the zone its QDateTime carries
    // makes no difference. An invalid instant turns into an empty text, which still differs from
    // an absent one.
    const std::optional<QString> actualWhen =
        actual.when ? std::optional(DateUtils::toISO(*actual.when)) : std::nullopt;
    if (actualWhen != expected.when)
        mismatch(u"when", orNil(expected.when), orNil(actualWhen));
    if (actual.importance != expected.importance)
        mismatch(u"importance", orNil(expected.importance), orNil(actual.importance));
    if (actual.urgency != expected.urgency)
        mismatch(u"urgency", orNil(expected.urgency), orNil(actual.urgency));

    const std::optional<QString> actualQuadrant =
        actual.quadrant ? std::optional(rawValue(*actual.quadrant)) : std::nullopt;
    if (actualQuadrant != expected.quadrant)
        mismatch(u"quadrant", orNil(expected.quadrant), orNil(actualQuadrant));
    // Order and repeats count: "#urgent #home" must give urgent first, then home.
    if (actual.tags != expected.tags)
        mismatch(u"tags", listed(expected.tags), listed(actual.tags));
    if (actual.projectPath != expected.projectPath)
        mismatch(u"path", orNil(expected.projectPath), orNil(actual.projectPath));
    return lines;
}

Calendar QuickEntryConformance::calendar()
{
    return Reference::read(&Reference::calendar);
}

// Leaves the stored instant as it is. After a change to UTC, for example, the default reference is
// still the same moment but reads 02:30 instead of 10:30.
void QuickEntryConformance::setCalendar(const Calendar &calendar)
{
    Reference::write(&Reference::calendar, calendar);
}

QDateTime QuickEntryConformance::now()
{
    return Reference::read(&Reference::now);
}

void QuickEntryConformance::setNow(const QDateTime &instant)
{
    Reference::write(&Reference::now, instant);
}

// Each row holds the input, then title, when, importance, urgency, quadrant, tags and path, then
// the flag. High and high make Q1, high and low Q2, low and high Q3, low and low Q4; with only one
// of the two given there is no quadrant. A path runs on over blanks until a "#" or "!" mark: in
// the row ending in 的材料 those words come after the marks and return to the title, while without a
// mark the path takes the rest of the line.
const QList<QuickEntryConformance::Case> &QuickEntryConformance::cases()
{
    // Times are local clock times less eight hours. A day without a time means 09:00, written
    // 01:00Z; the "@" dates without one mean 18:00, written 10:00Z; 今晚 means 20:00, written
    // 12:00Z. A month and day already past move to the next year, so 9/24 becomes 2027 while 12/31
    // stays in 2026. A bare clock time does not move: 9:30 stays on the 17th although the
    // reference is 10:30. In the row with both @9/12 and 明天下午3点, the latter decides.
    static const QList<Case> all = {
        {u"写周报 !Q1"_qs, {u"写周报"_qs, std::nullopt, u"high"_qs, u"high"_qs, u"Q1"_qs, {}, std::nullopt}, false},
        {u"!Q2 读《原子习惯》"_qs,
         {u"读《原子习惯》"_qs, std::nullopt, u"high"_qs, u"low"_qs, u"Q2"_qs, {}, std::nullopt},
         false},
        {u"!Q3 买牛奶 #urgent #home"_qs,
         {u"买牛奶"_qs, std::nullopt, u"low"_qs, u"high"_qs, u"Q3"_qs, {u"urgent"_qs, u"home"_qs}, std::nullopt},
         false},
        {u"!Q4 整理房间"_qs, {u"整理房间"_qs, std::nullopt, u"low"_qs, u"low"_qs, u"Q4"_qs, {}, std::nullopt}, false},
        {u"写周报 !重要 !紧急"_qs,
         {u"写周报"_qs, std::nullopt, u"high"_qs, u"high"_qs, u"Q1"_qs, {}, std::nullopt},
         false},
        {u"写周报 !不重要"_qs,
         {u"写周报"_qs, std::nullopt, u"low"_qs, std::nullopt, std::nullopt, {}, std::nullopt},
         false},
        {u"写周报 !不紧急"_qs,
         {u"写周报"_qs, std::nullopt, std::nullopt, u"low"_qs, std::nullopt, {}, std::nullopt},
         false},
        {u"写周报 !重要 !不紧急"_qs,
         {u"写周报"_qs, std::nullopt, u"high"_qs, u"low"_qs, u"Q2"_qs, {}, std::nullopt},
         false},
        {u"写 OKR 周报 >工作/Q3 OKR 复盘"_qs,
         {u"写 OKR 周报"_qs, std::nullopt, std::nullopt, std::nullopt, std::nullopt, {}, u"工作/Q3 OKR 复盘"_qs},
         false},
        {u"读书 >学习/读《原子习惯》"_qs,
         {u"读书"_qs, std::nullopt, std::nullopt, std::nullopt, std::nullopt, {}, u"学习/读《原子习惯》"_qs},
         false},
        {u"写 OKR 周报 >工作/Q3 OKR 复盘 #q4"_qs,
         {u"写 OKR 周报"_qs,
          std::nullopt,
          std::nullopt,
          std::nullopt,
          std::nullopt,
          {u"q4"_qs},
          u"工作/Q3 OKR 复盘"_qs},
         false},
        {u"整理 >工作/OKR 复盘 #q4 !Q1 的材料"_qs,
         {u"整理 的材料"_qs, std::nullopt, u"high"_qs, u"high"_qs, u"Q1"_qs, {u"q4"_qs}, u"工作/OKR 复盘"_qs},
         false},
        {u"#工作 #重要 开会"_qs,
         {u"开会"_qs, std::nullopt, std::nullopt, std::nullopt, std::nullopt, {u"工作"_qs, u"重要"_qs}, std::nullopt},
         false},
        {u"@9/12 体检"_qs,
         {u"体检"_qs, u"2027-09-12T10:00:00.000Z"_qs, std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt},
         false},
        {u"@12.25 圣诞"_qs,
         {u"圣诞"_qs, u"2026-12-25T10:00:00.000Z"_qs, std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt},
         false},
        {u"9月24日 交房租"_qs,
         {u"交房租"_qs, u"2027-09-24T01:00:00.000Z"_qs, std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt},
         false},
        {u"9月24 交房租"_qs,
         {u"交房租"_qs, u"2027-09-24T01:00:00.000Z"_qs, std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt},
         false},
        {u"9/24 交房租"_qs,
         {u"交房租"_qs, u"2027-09-24T01:00:00.000Z"_qs, std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt},
         false},
        {u"9-24 交房租"_qs,
         {u"交房租"_qs, u"2027-09-24T01:00:00.000Z"_qs, std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt},
         false},
        {u"今晚 跑步"_qs,
         {u"跑步"_qs, u"2026-12-17T12:00:00.000Z"_qs, std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt},
         false},
        {u"晚上 跑步"_qs,
         {u"跑步"_qs, u"2026-12-17T12:00:00.000Z"_qs, std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt},
         false},
        {u"明天上午9点 开会"_qs,
         {u"开会"_qs, u"2026-12-18T01:00:00.000Z"_qs, std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt},
         false},
        {u"明天下午3点 面试"_qs,
         {u"面试"_qs, u"2026-12-18T07:00:00.000Z"_qs, std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt},
         false},
        {u"后天晚上8点 聚餐"_qs,
         {u"聚餐"_qs, u"2026-12-19T12:00:00.000Z"_qs, std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt},
         false},
        {u"今天 买菜"_qs,
         {u"买菜"_qs, u"2026-12-17T01:00:00.000Z"_qs, std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt},
         true},
        {u"明天 买牛奶"_qs,
         {u"买牛奶"_qs, u"2026-12-18T01:00:00.000Z"_qs, std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt},
         true},
        {u"后天 体检"_qs,
         {u"体检"_qs, u"2026-12-19T01:00:00.000Z"_qs, std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt},
         true},
        {u"今天开周会"_qs,
         {u"开周会"_qs, u"2026-12-17T01:00:00.000Z"_qs, std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt},
         true},
        {u"明天交房租"_qs,
         {u"交房租"_qs, u"2026-12-18T01:00:00.000Z"_qs, std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt},
         true},
        {u"后天体检"_qs,
         {u"体检"_qs, u"2026-12-19T01:00:00.000Z"_qs, std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt},
         true},
        {u"下周一看牙"_qs,
         {u"看牙"_qs, u"2026-12-21T01:00:00.000Z"_qs, std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt},
         false},
        {u"周一 晨会"_qs,
         {u"晨会"_qs, u"2026-12-21T01:00:00.000Z"_qs, std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt},
         false},
        {u"星期二 汇报"_qs,
         {u"汇报"_qs, u"2026-12-22T01:00:00.000Z"_qs, std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt},
         false},
        {u"下午3点 喝茶"_qs,
         {u"喝茶"_qs, u"2026-12-17T07:00:00.000Z"_qs, std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt},
         false},
        {u"10:30 站会"_qs,
         {u"站会"_qs, u"2026-12-17T02:30:00.000Z"_qs, std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt},
         false},
        {u"3pm 站会"_qs,
         {u"站会"_qs, u"2026-12-17T07:00:00.000Z"_qs, std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt},
         false},
        {u"明天下午3点20分 面试"_qs,
         {u"面试"_qs, u"2026-12-18T07:20:00.000Z"_qs, std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt},
         false},
        {u"买牛奶 @9/12 明天下午3点"_qs,
         {u"买牛奶"_qs, u"2026-12-18T07:00:00.000Z"_qs, std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt},
         false},
        {u"12/31 跨年"_qs,
         {u"跨年"_qs, u"2026-12-31T01:00:00.000Z"_qs, std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt},
         false},
        {u"abc今天"_qs,
         {u"abc今天"_qs, std::nullopt, std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt},
         false},
        {u"今天abc"_qs,
         {u"今天abc"_qs, std::nullopt, std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt},
         false},
        {u"9:30 喝咖啡"_qs,
         {u"喝咖啡"_qs, u"2026-12-17T01:30:00.000Z"_qs, std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt},
         false},
        {u"晚上8点 看电影"_qs,
         {u"8点 看电影"_qs, u"2026-12-17T12:00:00.000Z"_qs, std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt},
         false},
        {u"写周报 >工作/Q3 OKR 复盘 写 OKR 周报"_qs,
         {u"写周报"_qs, std::nullopt, std::nullopt, std::nullopt, std::nullopt, {}, u"工作/Q3 OKR 复盘 写 OKR 周报"_qs},
         false},
    };
    return all;
}

QStringList QuickEntryConformance::verify()
{
    QStringList lines;
    // A failing case does not stop the run, and one case can add several lines.
    for (const Case &c : cases())
        lines += mismatches(c, QuickEntryParser::parse(c.input, now(), calendar()));
    return lines;
}

} // namespace lumora
