/*
 * Fills the store with the built-in checklist templates. A static table holds each preset with its
 * entries; on the first call every preset becomes one record in the lists collection and each of
 * its entries one record in the items collection, tied to it by list_id. The existence of the
 * lists collection is the sign that this was done, so the function can run before every request
 * and does its work once per store.
 */
#include "routes/ChecklistPresets.h"

#include "Store.h"
#include "routes/Collection.h"
#include "routes/RouteValues.h"

#include <QList>

namespace lumora::devserver {

namespace {

struct PresetItem {
    const char16_t *category;
    const char16_t *content;
    const char16_t *priority;
    // Null means no quantity is given; the stored entry then has no "quantity" key at all, rather
    // than an empty one.
    const char16_t *quantity = nullptr;
};

struct Preset {
    const char16_t *name;
    const char16_t *scenario;
    const char16_t *notes;
    QList<PresetItem> items;
};

// The ready-made templates every server offers.
const QList<Preset> &presets()
{
    // Built on the first call and shared afterwards. The raw pointers may be kept because string
    // literals live as long as the program.
    static const QList<Preset> all{
        {u"商务出差",
         u"business",
         u"两三天的出差，证件、电子设备和正装一样不落。",
         {{u"证件", u"身份证", u"essential"},
          {u"证件", u"工牌", u"important"},
          {u"电子", u"笔记本电脑", u"essential"},
          {u"电子", u"充电器和数据线", u"essential"},
          {u"电子", u"充电宝", u"important"},
          {u"衣物", u"衬衫", u"important", u"2 件"},
          {u"衣物", u"西裤", u"normal"},
          {u"洗漱", u"牙刷牙膏", u"normal"},
          {u"工作", u"名片", u"optional", u"一盒"}}},
        {u"家庭旅行",
         u"travel",
         u"带孩子出远门：证件、药品和孩子的用品。",
         {{u"证件", u"身份证和户口本", u"essential"},
          {u"资金", u"银行卡", u"important"},
          {u"药品", u"退烧药和创可贴", u"essential"},
          {u"衣物", u"换洗衣物", u"important", u"每人 3 套"},
          {u"洗漱", u"防晒霜", u"important"},
          {u"食物", u"孩子的零食", u"normal"},
          {u"打包", u"折叠收纳袋", u"optional"}}},
        {u"周末露营",
         u"event",
         u"一晚露营的装备与炊具。",
         {{u"露营", u"帐篷", u"essential"},
          {u"露营", u"睡袋", u"essential", u"每人 1 个"},
          {u"装备", u"头灯", u"important"},
          {u"炊具", u"卡式炉和气罐", u"important"},
          {u"食物", u"饮用水", u"essential", u"6 升"},
          {u"应急", u"急救包", u"important"},
          {u"药品", u"驱蚊液", u"normal"}}},
    };
    return all;
}

} // namespace

void ensureChecklistPresets(Store &store)
{
    if (store.contains(checklistListsName))
        return;
    Collection lists(store, checklistListsName);
    lists.setRecords({});
    Collection items(store, checklistItemsName);
    for (const Preset &preset : presets()) {
        // Taken before the append because the entries below need the same number as their list_id.
        const qint64 listId = lists.nextIntegerId();
        lists.append(QJsonObject{
            {u"id"_qs, listId},
            {u"name"_qs, QString::fromUtf16(preset.name)},
            {u"is_template"_qs, 1},
            {u"preset"_qs, 1},
            {u"scenario"_qs, QString::fromUtf16(preset.scenario)},
            {u"notes"_qs, QString::fromUtf16(preset.notes)},
            {u"created_at"_qs, nowSeconds()},
        });
        // Restarts for each preset and is raised before use, so the nine entries of the first
        // preset get 1 to 9.
        qint64 order = 0;
        for (const PresetItem &item : preset.items) {
            QJsonObject entry{
                {u"id"_qs, items.nextIntegerId()},
                {u"list_id"_qs, listId},
                {u"content"_qs, QString::fromUtf16(item.content)},
                {u"category"_qs, QString::fromUtf16(item.category)},
                {u"priority"_qs, QString::fromUtf16(item.priority)},
                {u"sort_order"_qs, ++order},
                {u"checked"_qs, 0},
                {u"na"_qs, 0},
            };
            if (item.quantity)
                entry.insert(u"quantity"_qs, QString::fromUtf16(item.quantity));
            items.append(entry);
        }
    }
}

} // namespace lumora::devserver
