/*
 * Fills a Store with sample insurance, bookmark, checklist and ledger records. seedFeatureDemo()
 * passes a single date to four seeders, which count most of their dates from it, so renewals,
 * trips and payments lie at a set distance from that day. Three of them build whole JSON arrays
 * and hand each to store.setValue() under a fixed key, while the checklist seeder appends record
 * by record through Collection, which supplies the ids. Records refer to each other by literal ids
 * that nothing here checks, so an id changed in one place has to be changed wherever it is
 * repeated.
 */
#include "FeatureDemoData.h"

#include "DemoPictures.h"
#include "Store.h"
#include "routes/ChecklistPresets.h"
#include "routes/Collection.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

namespace lumora::devserver {

namespace {

// Gives the form "2026-01-22", without time or zone; an invalid date gives an empty string.
QString day(const QDate &date)
{
    return date.toString(Qt::ISODate);
}

// The hour is read in the machine's local time zone, so the same date and hour give different
// seconds in another zone. Insurance, bookmark and checklist records store their times this way;
// the ledger uses UTC text instead.
double secondsAt(const QDate &date, int hour)
{
    return double(QDateTime(date, QTime(hour, 0)).toSecsSinceEpoch());
}

// An image material whose picture the server serves at `path`, named by `storageUrl`.
QJsonObject picture(const QString &id, const QString &fileName, const QString &path, const QString &storageUrl,
                    const QString &status, double uploadedAt)
{
    // The path serves only to look up the picture's bytes for file_size, which becomes 0 when no
    // picture exists there. The address the client sees comes from storageUrl alone, so the two
    // can be written in different forms but have to mean the same picture.
    return QJsonObject{{u"id"_qs, id},
                       {u"material_type"_qs, u"image"_qs},
                       {u"original_filename"_qs, fileName},
                       {u"mime_type"_qs, u"image/png"_qs},
                       {u"storage_url"_qs, storageUrl},
                       {u"file_size"_qs, qint64(demopictures::at(path).value_or(QByteArray()).size())},
                       {u"parse_status"_qs, status},
                       {u"uploaded_at"_qs, uploadedAt}};
}

// Writes members, policies and materials, linked by id: a policy names its member in member_id,
// and the text material names its policy in policy_id. Birth dates are fixed, while renewal,
// expiry and upload dates move with today.
void seedInsurance(Store &store, const QDate &today)
{
    // The policies below repeat these ids as literals, so changing one here leaves its policies
    // without a member. Notes appear on one member only, which makes the field optional for a
    // reader of these records.
    store.setValue(u"insurance.members"_qs, QJsonArray{
                                                QJsonObject{{u"id"_qs, u"mem_DEMO0001"_qs},
                                                            {u"name"_qs, u"张伟"_qs},
                                                            {u"relation"_qs, u"self"_qs},
                                                            {u"birth_date"_qs, u"1986-04-12"_qs},
                                                            {u"gender"_qs, u"male"_qs}},
                                                QJsonObject{{u"id"_qs, u"mem_DEMO0002"_qs},
                                                            {u"name"_qs, u"李娜"_qs},
                                                            {u"relation"_qs, u"spouse"_qs},
                                                            {u"birth_date"_qs, u"1988-09-03"_qs},
                                                            {u"gender"_qs, u"female"_qs}},
                                                QJsonObject{{u"id"_qs, u"mem_DEMO0003"_qs},
                                                            {u"name"_qs, u"张小宇"_qs},
                                                            {u"relation"_qs, u"child"_qs},
                                                            {u"birth_date"_qs, u"2016-06-18"_qs},
                                                            {u"gender"_qs, u"male"_qs},
                                                            {u"notes"_qs, u"对青霉素过敏"_qs}},
                                                QJsonObject{{u"id"_qs, u"mem_DEMO0004"_qs},
                                                            {u"name"_qs, u"王秀英"_qs},
                                                            {u"relation"_qs, u"parent"_qs},
                                                            {u"birth_date"_qs, u"1958-02-20"_qs},
                                                            {u"gender"_qs, u"female"_qs}},
                                            });

    // Builds a policy from the fields that vary, plus defaults shared by them all. The renewal is
    // counted in days from today and may be negative for a date already past; `more` adds fields
    // or replaces defaults. The lambda captures today by reference, which is fine because it is
    // called only within this function.
    const auto policy = [&](const QString &id, const QString &member, const QString &insurer, const QString &type,
                            const QString &product, double sumInsured, double premium, int renewalInDays,
                            QJsonObject more) {
        // The policy number takes the last four characters of the id, the only part that differs
        // between policies: "pol_DEMO0001" gives "P000120210501". The effective date lies three
        // years before the renewal: with today at 2026-01-10 and 12 days to go, the renewal is
        // 2026-01-22 and the start 2023-01-22. A renewal on 29 February starts on 28 February,
        // since addYears() falls back to the last valid day.
        QJsonObject record{
            {u"id"_qs, id},
            {u"member_id"_qs, member},
            {u"insurer_id"_qs, insurer},
            {u"policy_number"_qs, QString(u"P" + id.right(4) + u"20210501")},
            {u"policy_type"_qs, type},
            {u"product_name"_qs, product},
            {u"policyholder"_qs, u"张伟"_qs},
            {u"effective_date"_qs, day(today.addDays(renewalInDays).addYears(-3))},
            {u"next_renewal_date"_qs, day(today.addDays(renewalInDays))},
            {u"payment_frequency"_qs, u"yearly"_qs},
            {u"sum_insured"_qs, sumInsured},
            {u"annual_premium"_qs, premium},
            {u"currency"_qs, u"CNY"_qs},
            {u"status"_qs, u"active"_qs},
            {u"source"_qs, u"manual"_qs},
            {u"renewal_reminder_enabled"_qs, true},
            {u"reminder_days_before"_qs, 30},
        };
        // Runs after the defaults are in place because insert() replaces the value of an existing
        // key. That is how pol_DEMO0009 turns "active" into "expired" and pol_DEMO0008 gets its
        // own policyholder; a key without a default, such as beneficiary, is simply added.
        for (auto it = more.constBegin(); it != more.constEnd(); ++it)
            record.insert(it.key(), it.value());
        return record;
    };
    // The renewals are spread around the 30-day reminder window: 6, 12, 25 and 25 days fall inside
    // it, 40, 95, 160 and 200 outside, and -30 is past. The expired policy sets expiry_date to the
    // same day as its renewal, so both offsets have to change together. In the first policy
    // total_premium is the annual premium times the payment years, 8600 * 20 = 172000, and is not
    // recalculated when either is edited.
    store.setValue(
        u"insurance.policies"_qs,
        QJsonArray{
            policy(u"pol_DEMO0001"_qs, u"mem_DEMO0001"_qs, u"ins_anlan"_qs, u"critical_illness"_qs,
                   u"安澜康健一生重疾险"_qs, 500000, 8600, 12,
                   {{u"insured_person"_qs, u"张伟"_qs},
                    {u"beneficiary"_qs, QJsonArray{u"李娜"_qs}},
                    {u"payment_period_years"_qs, 20},
                    {u"policy_duration_years"_qs, 70},
                    {u"total_premium"_qs, 172000},
                    {u"coverage_details"_qs,
                     QJsonObject{{u"items"_qs, QJsonArray{QJsonObject{{u"name"_qs, u"重大疾病"_qs},
                                                                      {u"amount"_qs, 500000},
                                                                      {u"amountUnit"_qs, u"元"_qs},
                                                                      {u"waitingPeriodDays"_qs, 90},
                                                                      {u"coverageCount"_qs, 1}},
                                                          QJsonObject{{u"name"_qs, u"轻症"_qs},
                                                                      {u"amount"_qs, 150000},
                                                                      {u"amountUnit"_qs, u"元"_qs},
                                                                      {u"coverageCount"_qs, 3}}}}}},
                    {u"ai_risk_flags"_qs, QJsonArray{u"等待期内确诊不赔付"_qs}}}),
            policy(u"pol_DEMO0002"_qs, u"mem_DEMO0001"_qs, u"ins_hengxin"_qs, u"life"_qs, u"恒信定期寿险"_qs, 1000000,
                   2300, 160,
                   {{u"beneficiary"_qs, QJsonArray{u"李娜"_qs, u"张小宇"_qs}}, {u"policy_duration_years"_qs, 30}}),
            policy(u"pol_DEMO0003"_qs, u"mem_DEMO0001"_qs, u"ins_huasheng"_qs, u"medical"_qs, u"华盛百万医疗险"_qs,
                   3000000, 568, 25, {}),
            policy(u"pol_DEMO0004"_qs, u"mem_DEMO0002"_qs, u"ins_anlan"_qs, u"critical_illness"_qs,
                   u"安澜女性重疾险"_qs, 400000, 6200, 95, {{u"insured_person"_qs, u"李娜"_qs}}),
            policy(u"pol_DEMO0005"_qs, u"mem_DEMO0002"_qs, u"ins_huasheng"_qs, u"medical"_qs, u"华盛百万医疗险"_qs,
                   3000000, 520, 25, {}),
            policy(u"pol_DEMO0006"_qs, u"mem_DEMO0003"_qs, u"ins_huasheng"_qs, u"medical"_qs, u"华盛少儿医疗险"_qs,
                   2000000, 380, 200, {}),
            policy(u"pol_DEMO0007"_qs, u"mem_DEMO0003"_qs, u"ins_ruifeng"_qs, u"accident"_qs, u"瑞丰少儿意外险"_qs,
                   200000, 120, 6, {}),
            policy(u"pol_DEMO0008"_qs, u"mem_DEMO0004"_qs, u"ins_changqing"_qs, u"medical"_qs, u"长青惠民保"_qs,
                   1000000, 129, 40, {{u"policyholder"_qs, u"王秀英"_qs}}),
            policy(u"pol_DEMO0009"_qs, u"mem_DEMO0004"_qs, u"ins_ruifeng"_qs, u"accident"_qs, u"瑞丰老年意外险"_qs,
                   100000, 199, -30, {{u"status"_qs, u"expired"_qs}, {u"expiry_date"_qs, day(today.addDays(-30))}}),
        });

    // The sum insured, payment years and yearly premium in this text repeat those of pol_DEMO0001
    // (500000, 20 and 8600), the policy the material is linked to, so a change there belongs here
    // too. Adjacent literals are joined before the prefix and suffix apply, so the second piece
    // needs no u of its own.
    const QString pasted = u"保险合同 安澜康健一生重疾险\n被保险人：张伟\n基本保额：50万元\n缴费期间：20年\n"
                           "保险期间：至70周岁\n年交保费：8600元"_qs;
    // The three materials cover the parse states parsed, pending and failed, uploaded 20, 3 and 1
    // days before today. Only the parsed one carries raw_text and a policy_id; the two pictures
    // are linked to no policy and differ in how their storage_url is written.
    store.setValue(u"insurance.materials"_qs,
                   QJsonArray{QJsonObject{{u"id"_qs, u"mat_DEMO0001"_qs},
                                          {u"material_type"_qs, u"text"_qs},
                                          {u"original_filename"_qs, u"重疾险合同摘要.txt"_qs},
                                          {u"mime_type"_qs, u"text"_qs},
                                          {u"raw_text"_qs, pasted},
                                          {u"parse_status"_qs, u"parsed"_qs},
                                          {u"policy_id"_qs, u"pol_DEMO0001"_qs},
                                          {u"linked_product"_qs, u"安澜康健一生重疾险"_qs},
                                          {u"uploaded_at"_qs, secondsAt(today.addDays(-20), 21)}},
                              // A path on the server without its leading "/", which the app puts in front.
                              picture(u"mat_DEMO0002"_qs, u"保单首页扫描件.png"_qs, demopictures::scanPath,
                                      demopictures::scanPath.mid(1), u"pending"_qs, secondsAt(today.addDays(-3), 10)),
                              // A full address, at the server's default port until it listens on its own.
                              picture(u"mat_DEMO0003"_qs, u"医保卡照片.png"_qs, demopictures::cardPath,
                                      demopictures::cardAddress(u"http://127.0.0.1:8765"_qs), u"failed"_qs,
                                      secondsAt(today.addDays(-1), 19))});
}

// Writes categories, bookmarks and local files under three separate keys. Ids of categories and
// bookmarks come from their position in the lists below, while local files state theirs.
void seedBookmarks(Store &store, const QDate &today)
{
    // The order fixes the ids: the loop numbers the names from 1, and the bookmarks below refer to
    // those numbers. Inserting a name anywhere but at the end would shift the later ids and move
    // bookmarks into the wrong category.
    const QStringList categories{u"工作"_qs, u"学习"_qs, u"生活"_qs, u"工具"_qs};
    QJsonArray categoryRecords;
    for (qsizetype i = 0; i < categories.size(); ++i)
        categoryRecords.append(
            QJsonObject{{u"id"_qs, i + 1}, {u"name"_qs, categories.at(i)}, {u"sort_order"_qs, i + 1}});
    store.setValue(u"bookmarks.categories"_qs, categoryRecords);

    // The category is a QJsonValue rather than an integer so that an entry can hold either a
    // category id or null.
    struct Entry {
        QJsonValue category;
        QString title;
        QString url;
        QString description;
    };
    // The first value is a category id from 1 to 4, matching the list above. The last entry has
    // null, a bookmark in no category; its record still gets the category_id key, with null as the
    // value.
    const QList<Entry> entries{
        {1, u"Qt 文档"_qs, u"https://doc.qt.io/qt-6/"_qs, u"Qt 6 的类参考与示例"_qs},
        {1, u"CMake 手册"_qs, u"https://cmake.org/cmake/help/latest/"_qs, QString()},
        {1, u"公司周报模板"_qs, u"https://intranet.example.com/weekly"_qs, u"每周五下班前提交"_qs},
        {2, u"MDN Web 文档"_qs, u"https://developer.mozilla.org/zh-CN/"_qs, u"前端资料"_qs},
        {2, u"C++ 参考手册"_qs, u"https://zh.cppreference.com/"_qs, QString()},
        {3, u"小区物业公告"_qs, u"https://property.example.com/notice"_qs, u"停水停电通知"_qs},
        {3, u"家庭菜谱"_qs, u"https://recipes.example.com/family"_qs, QString()},
        {4, u"在线单位换算"_qs, u"https://convert.example.com/"_qs, QString()},
        {QJsonValue::Null, u"待读：时间管理文章"_qs, u"https://blog.example.com/time"_qs, u"周末再看"_qs},
    };
    QJsonArray bookmarks;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const Entry &entry = entries.at(i);
        // Both the id and sort_order follow the position, but sort_order goes in steps of 10: the
        // nine entries get 10 to 90, which leaves numbers free between neighbours. The creation
        // dates rise by a day per entry, from 40 days before today for the first to 32 for the
        // ninth.
        bookmarks.append(QJsonObject{{u"id"_qs, i + 1},
                                     {u"category_id"_qs, entry.category},
                                     {u"title"_qs, entry.title},
                                     {u"url"_qs, entry.url},
                                     {u"description"_qs, entry.description},
                                     {u"sort_order"_qs, (i + 1) * 10},
                                     {u"created_at"_qs, secondsAt(today.addDays(-40 + int(i)), 20)}});
    }
    store.setValue(u"bookmarks.items"_qs, bookmarks);

    // Here daysAgo counts backwards, so a positive number is in the past, unlike the signed
    // renewal offset of the policies. It sets both the last access and the last update; as
    // creation is fixed at 60 days before today, a value above 60 would put the update before the
    // creation.
    const auto file = [&](qint64 id, const QString &path, const QString &alias, const QString &category,
                          const QString &tags, const QString &type, qint64 uses, int daysAgo) {
        return QJsonObject{{u"id"_qs, id},
                           {u"path"_qs, path},
                           {u"alias"_qs, alias},
                           {u"category"_qs, category},
                           {u"tags"_qs, tags},
                           {u"file_type"_qs, type},
                           {u"access_count"_qs, uses},
                           {u"last_accessed_at"_qs, secondsAt(today.addDays(-daysAgo), 9)},
                           {u"created_at"_qs, secondsAt(today.addDays(-60), 9)},
                           {u"updated_at"_qs, secondsAt(today.addDays(-daysAgo), 9)}};
    };
    // The paths show a drive letter, a home directory and a network volume, and are stored as
    // plain text: nothing here opens them or checks that they exist. Both folders have the type
    // "folder" and a path ending in a slash. Tags form one comma-separated string, not an array.
    store.setValue(
        u"bookmarks.localFiles"_qs,
        QJsonArray{
            file(1, u"D:/工作/季度汇报/2026Q4.pptx"_qs, u"季度汇报 PPT"_qs, u"工作"_qs, u"汇报, 季度"_qs, u"pptx"_qs, 7,
                 1),
            file(2, u"/Users/zhangwei/Documents/家庭/保单扫描/"_qs, u"保单扫描件"_qs, u"家庭"_qs, u"保险, 扫描"_qs,
                 u"folder"_qs, 3, 12),
            file(3, u"/volume1/照片/2026 春节/"_qs, u"春节照片（NAS）"_qs, u"家庭"_qs, u"照片"_qs, u"folder"_qs, 1, 30),
        });
}

// Adds two lists and their items through Collection, taking each id from nextIntegerId() instead
// of writing literal ids. An item belongs to its list through list_id.
void seedChecklists(Store &store, const QDate &today)
{
    // Runs before the demo lists draw their ids and before the first of them names a template by
    // the literal id 2 in source_template_id.
    ensureChecklistPresets(store);
    Collection lists(store, checklistListsName);
    Collection items(store, checklistItemsName);
    // Each entry tuple holds category, content, priority and state, in that order. The first three
    // are all strings, so swapping two of them compiles and puts the text in the wrong field.
    const auto addList = [&](const QString &name, const QString &scenario, QJsonObject more,
                             const QList<std::tuple<QString, QString, QString, int>> &entries) {
        // Drawn once and kept, because the list and every one of its items must carry the same
        // number.
        const qint64 listId = lists.nextIntegerId();
        QJsonObject list{{u"id"_qs, listId},
                         {u"name"_qs, name},
                         {u"is_template"_qs, 0},
                         {u"scenario"_qs, scenario},
                         {u"created_at"_qs, secondsAt(today.addDays(-5), 20)}};
        // Merged as for the policies, with a key given here winning over the default. The callers
        // use it for fields that only some lists have, such as destination and end_date.
        for (auto it = more.constBegin(); it != more.constEnd(); ++it)
            list.insert(it.key(), it.value());
        lists.append(list);
        qint64 order = 0;
        for (const auto &[category, content, priority, state] : entries) {
            // Each item draws its id just before it is appended in the same pass. The
            // pre-increment makes sort_order start at 1 in each list, so the six travel items get
            // 1 to 6. The state splits into two number flags that are never both set: 1 gives
            // checked 1 and na 0, 2 gives checked 0 and na 1, and 0 leaves both at 0.
            QJsonObject item{
                {u"id"_qs, items.nextIntegerId()},   {u"list_id"_qs, listId},       {u"content"_qs, content},
                {u"category"_qs, category},          {u"priority"_qs, priority},    {u"sort_order"_qs, ++order},
                {u"checked"_qs, state == 1 ? 1 : 0}, {u"na"_qs, state == 2 ? 1 : 0}};
            // Only ticked items have this key; for the others it is absent rather than null or 0.
            // The time, 21:00 on the day before today, falls after the list's creation five days
            // back.
            if (state == 1)
                item.insert(u"checked_at"_qs, secondsAt(today.addDays(-1), 21));
            items.append(item);
        }
    };
    // The state of an entry: 0 open, 1 ticked, 2 not needed.
    addList(u"春节回成都"_qs, u"travel"_qs,
            {{u"destination"_qs, u"成都"_qs},
             {u"start_date"_qs, day(today.addDays(14))},
             {u"end_date"_qs, day(today.addDays(21))},
             {u"source_template_id"_qs, 2}},
            {{u"证件"_qs, u"身份证和户口本"_qs, u"essential"_qs, 1},
             {u"资金"_qs, u"银行卡"_qs, u"important"_qs, 1},
             {u"药品"_qs, u"退烧药和创可贴"_qs, u"essential"_qs, 0},
             {u"衣物"_qs, u"羽绒服"_qs, u"important"_qs, 0},
             {u"洗漱"_qs, u"防晒霜"_qs, u"normal"_qs, 2},
             {u"打包"_qs, u"给爸妈的年货"_qs, u"important"_qs, 0}});
    // A list with a start date alone: it has no destination, end date or source template, so
    // readers of these records have to cope without those keys.
    addList(u"公司年会"_qs, u"event"_qs, {{u"start_date"_qs, day(today.addDays(9))}},
            {{u"工作"_qs, u"年会节目道具"_qs, u"important"_qs, 0},
             {u"衣物"_qs, u"正装和皮鞋"_qs, u"normal"_qs, 1},
             {u"电子"_qs, u"相机电池充满"_qs, u"optional"_qs, 0}});
}

// Writes loans, loan payments, planned entries, recurring bills, templates and savings goals, each
// under its own finance key. Field names are in camelCase here, while the other seeders use
// snake_case. The acc_ and c_ ids refer to accounts and categories kept outside these six keys, so
// they have to match the ids used there.
void seedLedger(Store &store, const QDate &today)
{
    // One creation time shared by all ledger records: 09:00 local time, 90 days before today,
    // turned into UTC text with milliseconds. In a zone eight hours ahead of UTC it ends in
    // "T01:00:00.000Z".
    const QString created = QDateTime(today.addDays(-90), QTime(9, 0)).toUTC().toString(Qt::ISODateWithMs);
    // Gives 15 for any valid date, as the shortest month has 28 days. The mortgage bill below uses
    // it as its day of the month, which agrees with the day in that loan's startDate, 2021-03-15.
    const int thisMonthDay = std::min(15, today.daysInMonth());
    // Rates are percentages, not fractions: 4.1 a year is stored as about 0.3417 a month. The car
    // loan starts 22 months before today and has 22 paid months, so those two numbers must change
    // together; 14 of its 36 months are left, which is why about 58333 of 150000 remains. The
    // mortgage has a fixed start date and paid count, which do not move with today.
    store.setValue(u"finance.loans"_qs, QJsonArray{
                                            QJsonObject{{u"id"_qs, u"loan_DEMO0001"_qs},
                                                        {u"name"_qs, u"房贷"_qs},
                                                        {u"type"_qs, u"mortgage"_qs},
                                                        {u"icon"_qs, u"🏠"_qs},
                                                        {u"totalAmount"_qs, 1200000},
                                                        {u"remainingAmount"_qs, 1032416.8},
                                                        {u"monthlyPayment"_qs, 5798.4},
                                                        {u"interestRate"_qs, 4.1},
                                                        {u"interestRateMonthly"_qs, 4.1 / 12},
                                                        {u"repaymentType"_qs, u"equal-payment"_qs},
                                                        {u"startDate"_qs, u"2021-03-15"_qs},
                                                        {u"totalMonths"_qs, 360},
                                                        {u"paidMonths"_qs, 57},
                                                        {u"accountId"_qs, u"acc_DEMO0002"_qs},
                                                        {u"createdAt"_qs, created}},
                                            QJsonObject{{u"id"_qs, u"loan_DEMO0002"_qs},
                                                        {u"name"_qs, u"车贷"_qs},
                                                        {u"type"_qs, u"consumer"_qs},
                                                        {u"icon"_qs, u"🚗"_qs},
                                                        {u"totalAmount"_qs, 150000},
                                                        {u"remainingAmount"_qs, 58333.2},
                                                        {u"monthlyPayment"_qs, 4600},
                                                        {u"interestRate"_qs, 3.5},
                                                        {u"interestRateMonthly"_qs, 3.5 / 12},
                                                        {u"repaymentType"_qs, u"equal-principal"_qs},
                                                        {u"startDate"_qs, day(today.addMonths(-22))},
                                                        {u"totalMonths"_qs, 36},
                                                        {u"paidMonths"_qs, 22},
                                                        {u"accountId"_qs, u"acc_DEMO0002"_qs},
                                                        {u"note"_qs, u"每月 15 日自动扣款"_qs},
                                                        {u"createdAt"_qs, created}},
                                        });
    // In each payment principal and interest add up to the amount: 2260.1 + 3538.3 = 5798.4 and
    // 4166.7 + 433.3 = 4600. The car loan repays equal principal, so its share is 150000 / 36,
    // about 4166.7. There is one payment per loan, so paidMonths is a stored number and not a
    // count of these records.
    store.setValue(u"finance.loanPayments"_qs, QJsonArray{
                                                   QJsonObject{{u"id"_qs, u"pay_DEMO0001"_qs},
                                                               {u"loanId"_qs, u"loan_DEMO0001"_qs},
                                                               {u"date"_qs, day(today.addMonths(-1))},
                                                               {u"amount"_qs, 5798.4},
                                                               {u"principal"_qs, 2260.1},
                                                               {u"interest"_qs, 3538.3},
                                                               {u"createdAt"_qs, created}},
                                                   QJsonObject{{u"id"_qs, u"pay_DEMO0002"_qs},
                                                               {u"loanId"_qs, u"loan_DEMO0002"_qs},
                                                               {u"date"_qs, day(today.addMonths(-1))},
                                                               {u"amount"_qs, 4600},
                                                               {u"principal"_qs, 4166.7},
                                                               {u"interest"_qs, 433.3},
                                                               {u"createdAt"_qs, created}},
                                               });
    // Covers income in 20 days, an expense in 6 days and an expense whose date passed three days
    // ago but which is still pending. The second entry has no categoryId and only that one has a
    // note, so both keys are optional.
    store.setValue(u"finance.planned"_qs, QJsonArray{
                                              QJsonObject{{u"id"_qs, u"plan_DEMO0001"_qs},
                                                          {u"name"_qs, u"年终奖"_qs},
                                                          {u"type"_qs, u"income"_qs},
                                                          {u"amount"_qs, 30000},
                                                          {u"expectedDate"_qs, day(today.addDays(20))},
                                                          {u"categoryId"_qs, u"c_DEMO0004"_qs},
                                                          {u"accountId"_qs, u"acc_DEMO0002"_qs},
                                                          {u"status"_qs, u"pending"_qs},
                                                          {u"createdAt"_qs, created}},
                                              QJsonObject{{u"id"_qs, u"plan_DEMO0002"_qs},
                                                          {u"name"_qs, u"车险续保"_qs},
                                                          {u"type"_qs, u"expense"_qs},
                                                          {u"amount"_qs, 4800},
                                                          {u"expectedDate"_qs, day(today.addDays(6))},
                                                          {u"accountId"_qs, u"acc_DEMO0003"_qs},
                                                          {u"note"_qs, u"记得比价"_qs},
                                                          {u"status"_qs, u"pending"_qs},
                                                          {u"createdAt"_qs, created}},
                                              QJsonObject{{u"id"_qs, u"plan_DEMO0003"_qs},
                                                          {u"name"_qs, u"孩子兴趣班学费"_qs},
                                                          {u"type"_qs, u"expense"_qs},
                                                          {u"amount"_qs, 3600},
                                                          {u"expectedDate"_qs, day(today.addDays(-3))},
                                                          {u"accountId"_qs, u"acc_DEMO0002"_qs},
                                                          {u"status"_qs, u"pending"_qs},
                                                          {u"createdAt"_qs, created}},
                                          });
    // Builds a monthly expense and uses the name as the note too. startDate and lastRun are
    // counted in whole months back from today and do not follow dayOfMonth: with today at 20
    // March, a bill due on the 5th has 20 February as its last run. On 31 March lastRun becomes
    // the last day of February, because addMonths() stays within the shorter month.
    const auto bill = [&](const QString &id, const QString &name, double amount, int dayOfMonth, const QString &icon,
                          const QString &color, const QString &categoryId, const QString &accountId) {
        return QJsonObject{{u"id"_qs, id},
                           {u"name"_qs, name},
                           {u"type"_qs, u"expense"_qs},
                           {u"amount"_qs, amount},
                           {u"categoryId"_qs, categoryId},
                           {u"accountId"_qs, accountId},
                           {u"note"_qs, name},
                           {u"icon"_qs, icon},
                           {u"color"_qs, color},
                           {u"frequency"_qs, u"monthly"_qs},
                           {u"dayOfMonth"_qs, dayOfMonth},
                           {u"startDate"_qs, day(today.addMonths(-6))},
                           {u"lastRun"_qs, day(today.addMonths(-1))},
                           {u"active"_qs, true},
                           {u"createdAt"_qs, created}};
    };
    // The due days 5, 12, 15 and 20 are spread over the month, so on most dates some bills are due
    // and others still to come. The last bill repeats the monthly payment and the account of
    // loan_DEMO0001; no id links them, so a new amount has to be entered in both places.
    store.setValue(u"finance.recurring"_qs, QJsonArray{
                                                bill(u"rec_DEMO0001"_qs, u"物业费"_qs, 320, 5, u"🏢"_qs, u"#7B96B5"_qs,
                                                     u"c_DEMO0005"_qs, u"acc_DEMO0002"_qs),
                                                bill(u"rec_DEMO0002"_qs, u"手机话费"_qs, 88, 12, u"📱"_qs, u"#5B8FF9"_qs,
                                                     u"c_DEMO0006"_qs, u"acc_DEMO0003"_qs),
                                                bill(u"rec_DEMO0003"_qs, u"视频会员"_qs, 25, 20, u"🎬"_qs, u"#F26949"_qs,
                                                     u"c_DEMO0007"_qs, u"acc_DEMO0003"_qs),
                                                bill(u"rec_DEMO0004"_qs, u"房贷月供"_qs, 5798.4, thisMonthDay, u"🏠"_qs,
                                                     u"#E89B3F"_qs, u"c_DEMO0005"_qs, u"acc_DEMO0002"_qs),
                                            });
    // Builds an expense template whose name also serves as its note. lastUsed is 08:30 local time
    // on the day daysAgo before today, stored as UTC text; 0 means today, whatever the hour of
    // seeding.
    const auto financeTemplate = [&](const QString &id, const QString &name, const QString &icon, double amount,
                                     const QString &categoryId, const QString &accountId, qint64 uses, int daysAgo) {
        return QJsonObject{
            {u"id"_qs, id},
            {u"name"_qs, name},
            {u"icon"_qs, icon},
            {u"type"_qs, u"expense"_qs},
            {u"amount"_qs, amount},
            {u"categoryId"_qs, categoryId},
            {u"accountId"_qs, accountId},
            {u"note"_qs, name},
            {u"useCount"_qs, uses},
            {u"lastUsed"_qs, QDateTime(today.addDays(-daysAgo), QTime(8, 30)).toUTC().toString(Qt::ISODateWithMs)},
            {u"createdAt"_qs, created}};
    };
    // The use counts are 18, 25 and 9, so the array is not in order of use: sorting by useCount
    // puts the second template first. Two were last used today and one two days ago.
    store.setValue(u"finance.templates"_qs, QJsonArray{
                                                financeTemplate(u"tpl_DEMO0001"_qs, u"早餐"_qs, u"🥐"_qs, 12,
                                                                u"c_DEMO0001"_qs, u"acc_DEMO0001"_qs, 18, 0),
                                                financeTemplate(u"tpl_DEMO0002"_qs, u"地铁通勤"_qs, u"🚇"_qs, 6,
                                                                u"c_DEMO0002"_qs, u"acc_DEMO0002"_qs, 25, 0),
                                                financeTemplate(u"tpl_DEMO0003"_qs, u"咖啡"_qs, u"☕"_qs, 28,
                                                                u"c_DEMO0001"_qs, u"acc_DEMO0003"_qs, 9, 2),
                                            });
    // The goals stand at different stages, 38000 of 60000 (about 63%) and 6500 of 20000 (32.5%).
    // Only the second has a deadline, six months after today, and a note, so a goal without either
    // key is valid data.
    store.setValue(u"finance.goals"_qs, QJsonArray{
                                            QJsonObject{{u"id"_qs, u"goal_DEMO0001"_qs},
                                                        {u"name"_qs, u"应急储备金"_qs},
                                                        {u"icon"_qs, u"🛟"_qs},
                                                        {u"color"_qs, u"#5AD8A6"_qs},
                                                        {u"targetAmount"_qs, 60000},
                                                        {u"currentAmount"_qs, 38000},
                                                        {u"createdAt"_qs, created}},
                                            QJsonObject{{u"id"_qs, u"goal_DEMO0002"_qs},
                                                        {u"name"_qs, u"暑假去日本"_qs},
                                                        {u"icon"_qs, u"✈️"_qs},
                                                        {u"color"_qs, u"#5B8FF9"_qs},
                                                        {u"targetAmount"_qs, 20000},
                                                        {u"currentAmount"_qs, 6500},
                                                        {u"deadline"_qs, day(today.addMonths(6))},
                                                        {u"note"_qs, u"一家四口，七天"_qs},
                                                        {u"createdAt"_qs, created}},
                                        });
}

} // namespace

// The date comes from the caller and no seeder reads the clock, so the same date yields the same
// relative dates, and a run across midnight cannot mix two days.
void seedFeatureDemo(Store &store, const QDate &today)
{
    seedInsurance(store, today);
    seedBookmarks(store, today);
    seedChecklists(store, today);
    seedLedger(store, today);
}

} // namespace lumora::devserver
