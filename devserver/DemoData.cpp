/*
 * Builds one JSON document out of a single instant: demoDocument() takes `now`, derives the day
 * and a creation time from it, and hands them to the list builders above it. Those fill their
 * arrays through small helpers that turn arguments into one record each. Records point at one
 * another by fixed id strings (task to project, project to area, entry and budget to category,
 * entry to account), and nothing checks these links, so an id changed in one place must be changed
 * wherever it is used. Dates move with `now`, while ids, texts and amounts are the same on each
 * call.
 */
#include "DemoData.h"

#include <QJsonArray>

namespace lumora::devserver {

namespace {

// The 'Z' in the pattern is a quoted literal, so toUTC() has to come first: without it a local
// hour would be labelled as UTC. At UTC+8, 10:00 local time comes out as 02:00:00.000Z on the same
// day.
QString timestamp(const QDateTime &time)
{
    return time.toUTC().toString(u"yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"_qs);
}

// A calendar day without time or zone. No conversion to UTC happens here, as it could move the day
// by one near midnight.
QString dayKey(const QDate &day)
{
    return day.toString(u"yyyy-MM-dd"_qs);
}

// `created` is text already formatted by timestamp() and goes in unchanged. `order` counts from 0
// within the list.
QJsonObject area(const QString &id, const QString &name, const QString &color, int order, const QString &created)
{
    return {{u"id"_qs, id},       {u"name"_qs, name},      {u"color"_qs, color},
            {u"order"_qs, order}, {u"archived"_qs, false}, {u"createdAt"_qs, created}};
}

// `areaId` has to be one of the ids in demoAreas(). Keys that only some projects have, such as
// "due", are not written empty here; the caller inserts them afterwards.
QJsonObject project(const QString &id, const QString &name, const QString &areaId, const QString &kind,
                    const QString &color, int order)
{
    return {{u"id"_qs, id},       {u"name"_qs, name},      {u"areaId"_qs, areaId}, {u"kind"_qs, kind},
            {u"color"_qs, color}, {u"archived"_qs, false}, {u"order"_qs, order}};
}

// demoProjects() refers to these three ids.
QJsonArray demoAreas(const QString &created)
{
    return {area(u"a_DEMO0001"_qs, u"工作"_qs, u"#E8BCC8"_qs, 0, created),
            area(u"a_DEMO0002"_qs, u"生活"_qs, u"#9CC5E8"_qs, 1, created),
            area(u"a_DEMO0003"_qs, u"学习"_qs, u"#B5D99C"_qs, 2, created)};
}

QJsonArray demoProjects(const QDate &today)
{
    // Built apart from the other two because it alone has a due day and notes, for which project()
    // takes no parameters.
    QJsonObject report =
        project(u"p_DEMO0001"_qs, u"季度汇报"_qs, u"a_DEMO0001"_qs, u"sequential"_qs, u"#5AD8A6"_qs, 0);
    // A plain day rather than an instant. addDays() carries over the end of the month: from the
    // 25th of a 31-day month it gives the 4th of the next.
    report.insert(u"due"_qs, dayKey(today.addDays(10)));
    report.insert(u"notes"_qs, u"月底前交给部门"_qs);
    return {report, project(u"p_DEMO0002"_qs, u"家居整理"_qs, u"a_DEMO0002"_qs, u"parallel"_qs, u"#F6BD16"_qs, 1),
            project(u"p_DEMO0003"_qs, u"读书计划"_qs, u"a_DEMO0003"_qs, u"parallel"_qs, u"#5B8FF9"_qs, 2)};
}

// Starts from a plain open task and lays `fields` over it, so a caller names only what differs.
// Keys without a default here, such as "when", "deadline", "projectId" or "completedAt", are
// absent from the result unless `fields` brings them.
QJsonObject task(const QString &id, const QString &title, int order, const QString &created, QJsonObject fields)
{
    QJsonObject task{{u"id"_qs, id},
                     {u"title"_qs, title},
                     {u"notes"_qs, QString()},
                     {u"evening"_qs, false},
                     {u"someday"_qs, false},
                     {u"inToday"_qs, false},
                     {u"order"_qs, order},
                     {u"createdAt"_qs, created},
                     {u"checklist"_qs, QJsonArray()},
                     {u"tags"_qs, QJsonArray()}};
    // insert() replaces the value of a key that is already there and adds one that is not. For
    // t_DEMO0002 the notes take the place of the empty string, while "projectId" is new. Arrays
    // are replaced whole, not merged.
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
        task.insert(it.key(), it.value());
    return task;
}

// Each task shows a different state: planned for today, with a deadline, picked for today without
// a time, in the evening, planned for a later day, someday, and completed yesterday. The project
// ids come from demoProjects().
QJsonArray demoTasks(const QDateTime &now, const QString &created)
{
    // This is the date in the zone `now` itself carries, whereas the times below are built in the
    // machine's zone. The two agree only if `now` is local time, as the header asks.
    const QDate today = now.date();
    // A full hour on the machine's clock, `days` away from today, then turned into UTC text: at(0,
    // 19) is 19:00 today and at(-1, 20) is 20:00 yesterday.
    const auto at = [&](int days, int hour) { return timestamp(QDateTime(today.addDays(days), QTime(hour, 0))); };
    return {
        task(u"t_DEMO0001"_qs, u"整理季度数据"_qs, 0, created,
             {{u"projectId"_qs, u"p_DEMO0001"_qs},
              {u"when"_qs, at(0, 10)},
              {u"importance"_qs, u"high"_qs},
              {u"urgency"_qs, u"high"_qs},
              {u"tags"_qs, QJsonArray{u"工作"_qs}}}),
        task(u"t_DEMO0002"_qs, u"写汇报初稿"_qs, 1, created,
             {{u"projectId"_qs, u"p_DEMO0001"_qs},
              {u"deadline"_qs, at(3, 18)},
              {u"importance"_qs, u"high"_qs},
              {u"urgency"_qs, u"low"_qs},
              {u"notes"_qs, u"先列提纲，再补图表"_qs},
              {u"checklist"_qs,
               QJsonArray{
                   QJsonObject{{u"id"_qs, u"c_DEMO0001"_qs}, {u"title"_qs, u"列提纲"_qs}, {u"completed"_qs, true}},
                   QJsonObject{
                       {u"id"_qs, u"c_DEMO0002"_qs}, {u"title"_qs, u"补充图表"_qs}, {u"completed"_qs, false}}}}}),
        task(u"t_DEMO0003"_qs, u"买菜"_qs, 2, created,
             {{u"inToday"_qs, true},
              {u"importance"_qs, u"low"_qs},
              {u"urgency"_qs, u"high"_qs},
              {u"tags"_qs, QJsonArray{u"家务"_qs}}}),
        task(u"t_DEMO0004"_qs, u"预约牙医"_qs, 3, created, {{u"when"_qs, at(0, 19)}, {u"evening"_qs, true}}),
        task(u"t_DEMO0005"_qs, u"整理书架"_qs, 4, created,
             {{u"projectId"_qs, u"p_DEMO0002"_qs}, {u"when"_qs, at(2, 9)}}),
        task(u"t_DEMO0006"_qs, u"读完《人类简史》"_qs, 5, created,
             {{u"projectId"_qs, u"p_DEMO0003"_qs}, {u"someday"_qs, true}}),
        task(u"t_DEMO0007"_qs, u"交水电费"_qs, 6, created,
             {{u"completedAt"_qs, at(-1, 20)}, {u"tags"_qs, QJsonArray{u"家务"_qs}}}),
    };
}

// `type` is "expense" or "income" here and should agree with the type of the entries that use the
// category.
QJsonObject category(const QString &id, const QString &name, const QString &type, const QString &icon,
                     const QString &color, int order)
{
    return {{u"id"_qs, id},     {u"name"_qs, name},   {u"type"_qs, type},
            {u"icon"_qs, icon}, {u"color"_qs, color}, {u"order"_qs, order}};
}

// The balance is written as given and is not worked out from the entries, so changing an entry
// leaves it as it is. It may be negative, as the credit card's -1520.3 shows.
QJsonObject account(const QString &id, const QString &name, const QString &type, const QString &icon, double balance,
                    int order)
{
    return {{u"id"_qs, id},     {u"name"_qs, name},       {u"type"_qs, type},
            {u"icon"_qs, icon}, {u"balance"_qs, balance}, {u"order"_qs, order}};
}

// The amount is positive for income and expense alike; `type` alone tells the direction.
QJsonObject entry(const QString &id, const QDate &day, double amount, const QString &type, const QString &categoryId,
                  const QString &accountId, const QString &note)
{
    return {{u"id"_qs, id},     {u"date"_qs, dayKey(day)},      {u"amount"_qs, amount},
            {u"type"_qs, type}, {u"categoryId"_qs, categoryId}, {u"accountId"_qs, accountId},
            {u"note"_qs, note}};
}

QJsonArray demoEntries(const QDate &today)
{
    // Entries of this month only, on days that are not in the future.
    const QDate first(today.year(), today.month(), 1);
    // Days that would fall before the 1st are moved up to it. On the 5th, day(3) is the 2nd, while
    // day(4) and day(10) are both the 1st; on the 1st all entries share that day. The lambda
    // returns a copy, so nothing refers to the temporary date that std::max() may have picked.
    const auto day = [&](int daysBack) { return std::max(first, today.addDays(-daysBack)); };
    // The array is not sorted by date: the salary, dated the 1st, stands fifth, ahead of entries
    // from later days.
    return {
        entry(u"tx_DEMO0001"_qs, day(0), 35.5, u"expense"_qs, u"c_DEMO0001"_qs, u"acc_DEMO0001"_qs, u"午餐"_qs),
        entry(u"tx_DEMO0002"_qs, day(0), 6, u"expense"_qs, u"c_DEMO0002"_qs, u"acc_DEMO0002"_qs, u"地铁"_qs),
        entry(u"tx_DEMO0003"_qs, day(1), 268.4, u"expense"_qs, u"c_DEMO0003"_qs, u"acc_DEMO0003"_qs, u"超市采购"_qs),
        entry(u"tx_DEMO0004"_qs, day(2), 128, u"expense"_qs, u"c_DEMO0001"_qs, u"acc_DEMO0003"_qs, u"朋友聚餐"_qs),
        entry(u"tx_DEMO0005"_qs, first, 15000, u"income"_qs, u"c_DEMO0004"_qs, u"acc_DEMO0002"_qs, u"本月工资"_qs),
        entry(u"tx_DEMO0006"_qs, day(3), 18, u"expense"_qs, u"c_DEMO0002"_qs, u"acc_DEMO0002"_qs, u"打车"_qs),
        entry(u"tx_DEMO0007"_qs, day(4), 52.8, u"expense"_qs, u"c_DEMO0001"_qs, u"acc_DEMO0001"_qs, u"外卖"_qs),
        entry(u"tx_DEMO0008"_qs, day(5), 320, u"expense"_qs, u"c_DEMO0005"_qs, u"acc_DEMO0002"_qs, u"物业费"_qs),
        entry(u"tx_DEMO0009"_qs, day(6), 88, u"expense"_qs, u"c_DEMO0006"_qs, u"acc_DEMO0003"_qs, u"手机话费"_qs),
        entry(u"tx_DEMO0010"_qs, day(7), 199, u"expense"_qs, u"c_DEMO0003"_qs, u"acc_DEMO0003"_qs, u"孩子的运动鞋"_qs),
        entry(u"tx_DEMO0011"_qs, day(8), 45, u"expense"_qs, u"c_DEMO0001"_qs, u"acc_DEMO0001"_qs, u"一周早餐"_qs),
        entry(u"tx_DEMO0012"_qs, day(9), 25, u"expense"_qs, u"c_DEMO0007"_qs, u"acc_DEMO0003"_qs, u"视频会员"_qs),
        entry(u"tx_DEMO0013"_qs, day(10), 136.5, u"expense"_qs, u"c_DEMO0003"_qs, u"acc_DEMO0003"_qs, u"日用品"_qs),
        entry(u"tx_DEMO0014"_qs, day(12), 6, u"expense"_qs, u"c_DEMO0002"_qs, u"acc_DEMO0002"_qs, u"地铁"_qs),
        entry(u"tx_DEMO0015"_qs, day(13), 240, u"expense"_qs, u"c_DEMO0007"_qs, u"acc_DEMO0003"_qs, u"电影和晚饭"_qs),
        entry(u"tx_DEMO0016"_qs, day(15), 5798.4, u"expense"_qs, u"c_DEMO0005"_qs, u"acc_DEMO0002"_qs, u"房贷月供"_qs),
        entry(u"tx_DEMO0017"_qs, day(17), 800, u"income"_qs, u"c_DEMO0004"_qs, u"acc_DEMO0002"_qs, u"稿费"_qs),
        entry(u"tx_DEMO0018"_qs, day(20), 89, u"expense"_qs, u"c_DEMO0001"_qs, u"acc_DEMO0001"_qs, u"水果"_qs),
        entry(u"tx_DEMO0019"_qs, day(24), 32, u"expense"_qs, u"c_DEMO0002"_qs, u"acc_DEMO0001"_qs, u"洗车"_qs),
    };
}

} // namespace

QJsonObject demoDocument(const QDateTime &now)
{
    // Taken once and shared, so that projects, entries and budgets agree on what today is.
    const QDate today = now.date();
    // Thirty days back, so that areas and tasks are older than the task completed yesterday.
    const QString created = timestamp(now.addDays(-30));
    // Categories and accounts are spelled out here, where the ids in demoEntries() have to match
    // them. The budgets take year and month from `today`, the same month demoEntries() keeps its
    // days in, so they cover the entries on whatever day this runs: 350.3 of 2000 is spent in
    // c_DEMO0001 and 603.9 of 1500 in c_DEMO0003.
    return {
        {u"version"_qs, u"0.3.0"_qs},
        {u"meta"_qs, QJsonObject{{u"createdAt"_qs, created}, {u"updatedAt"_qs, timestamp(now)}}},
        {u"areas"_qs, demoAreas(created)},
        {u"projects"_qs, demoProjects(today)},
        {u"tasks"_qs, demoTasks(now, created)},
        {u"categories"_qs,
         QJsonArray{category(u"c_DEMO0001"_qs, u"餐饮"_qs, u"expense"_qs, u"🍜"_qs, u"#F26949"_qs, 0),
                    category(u"c_DEMO0002"_qs, u"交通"_qs, u"expense"_qs, u"🚇"_qs, u"#5B8FF9"_qs, 1),
                    category(u"c_DEMO0003"_qs, u"购物"_qs, u"expense"_qs, u"🛒"_qs, u"#F6BD16"_qs, 2),
                    category(u"c_DEMO0004"_qs, u"工资"_qs, u"income"_qs, u"💰"_qs, u"#5AD8A6"_qs, 3),
                    category(u"c_DEMO0005"_qs, u"住房"_qs, u"expense"_qs, u"🏠"_qs, u"#E89B3F"_qs, 4),
                    category(u"c_DEMO0006"_qs, u"通讯"_qs, u"expense"_qs, u"📱"_qs, u"#7B96B5"_qs, 5),
                    category(u"c_DEMO0007"_qs, u"娱乐"_qs, u"expense"_qs, u"🎬"_qs, u"#CBBFD9"_qs, 6)}},
        {u"accounts"_qs, QJsonArray{account(u"acc_DEMO0001"_qs, u"现金"_qs, u"cash"_qs, u"💵"_qs, 1200.5, 0),
                                    account(u"acc_DEMO0002"_qs, u"储蓄卡"_qs, u"bank"_qs, u"🏦"_qs, 23850, 1),
                                    account(u"acc_DEMO0003"_qs, u"信用卡"_qs, u"credit"_qs, u"💳"_qs, -1520.3, 2)}},
        {u"transactions"_qs, demoEntries(today)},
        {u"budgets"_qs, QJsonArray{QJsonObject{{u"id"_qs, u"b_DEMO0001"_qs},
                                               {u"categoryId"_qs, u"c_DEMO0001"_qs},
                                               {u"amount"_qs, 2000},
                                               {u"year"_qs, today.year()},
                                               {u"month"_qs, today.month()}},
                                   QJsonObject{{u"id"_qs, u"b_DEMO0002"_qs},
                                               {u"categoryId"_qs, u"c_DEMO0003"_qs},
                                               {u"amount"_qs, 1500},
                                               {u"year"_qs, today.year()},
                                               {u"month"_qs, today.month()}}}},
    };
}

} // namespace lumora::devserver
