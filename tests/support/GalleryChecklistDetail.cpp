/*
 * Builds fixed checklists and passes them to the detail view-model together with one set of
 * coloured categories. The constructor, setDemoData and fillLongList each replace the whole
 * content, so the last call decides what is shown. The two sheet methods work on the same
 * view-model, and the emoji one refers to an entry by its id, so the demo trip has to be set
 * before it.
 */
#include "GalleryChecklistDetail.h"

namespace lumora::test {

namespace {

// A state of 1 means ticked and 2 means not applicable; any other value leaves the entry open, so
// an entry is never both.
ChecklistEntry demoEntry(qint64 id, QString content, std::optional<QString> category, int state,
                         QString priority = u"normal"_qs)
{
    ChecklistEntry entry;
    entry.id = id;
    entry.listId = 1;
    entry.content = std::move(content);
    entry.category = std::move(category);
    entry.checked = state == 1;
    entry.na = state == 2;
    entry.priority = std::move(priority);
    return entry;
}

ChecklistListDetail demoDetail()
{
    ChecklistListDetail detail;
    detail.list.id = 1;
    detail.list.name = u"春节回成都：探亲访友与年货采购（带爸妈体检报告）"_qs;
    detail.list.destination = u"成都"_qs;
    detail.list.startDate = u"2027-01-28"_qs;
    detail.list.endDate = u"2027-02-04"_qs;
    QList<ChecklistEntry> &items = detail.items;
    items.append(demoEntry(1, u"身份证和户口本"_qs, u"证件"_qs, 1, u"essential"_qs));
    items.append(
        demoEntry(2, u"护照（过期前记得续签，放在随身小包最里层的拉链袋里）"_qs, u"证件"_qs, 0, u"essential"_qs));
    items.append(demoEntry(3, u"银行卡"_qs, u"资金"_qs, 1, u"important"_qs));
    ChecklistEntry medicine = demoEntry(4, u"退烧药和创可贴"_qs, u"药品"_qs, 0, u"essential"_qs);
    medicine.quantity = u"各 2 盒"_qs;
    items.append(medicine);
    // This is the one entry with an emoji of its own, and pickEmojiForOwnEmoji() finds it by id 5.
    ChecklistEntry coat = demoEntry(5, u"羽绒服"_qs, u"衣物"_qs, 0, u"important"_qs);
    coat.emoji = u"🧥"_qs;
    items.append(coat);
    items.append(demoEntry(6, u"防晒霜"_qs, u"洗漱"_qs, 2));
    // The category of this entry is not in demoCategories(), and the next entry has no category at
    // all, so both cases without a listed colour are on the page.
    items.append(demoEntry(7, u"<b>给爸妈的年货</b>"_qs, u"打包"_qs, 0, u"optional"_qs));
    items.append(demoEntry(8, u"充电宝"_qs, std::nullopt, 0, u"urgent"_qs));
    // Twelve more entries numbered from 1 make the clothes category long. Those with ids 9, 12, 15
    // and 18 are ticked.
    for (qint64 id = 9; id <= 20; ++id)
        items.append(demoEntry(id, u"衣物 " + QString::number(id - 8), u"衣物"_qs, id % 3 == 0 ? 1 : 0));
    return detail;
}

QList<ChecklistCategory> demoCategories()
{
    return {{u"证件"_qs, u"#7B96B5"_qs},
            {u"资金"_qs, u"#E89B3F"_qs},
            {u"衣物"_qs, u"#CBBFD9"_qs},
            {u"药品"_qs, u"#B66B5F"_qs},
            {u"洗漱"_qs, u"#6EC5C9"_qs}};
}

} // namespace

GalleryChecklistDetail::GalleryChecklistDetail(QObject *parent) : QObject(parent)
{
    // The empty list is set here as well because setDemoData(false) returns early while the flag
    // is still false.
    ChecklistListDetail empty;
    empty.list.id = 2;
    empty.list.name = u"周末露营"_qs;
    m_viewModel.setContent(empty, demoCategories());
}

void GalleryChecklistDetail::setDemoData(bool demo)
{
    if (demo == m_demoData)
        return;
    m_demoData = demo;
    if (demo) {
        m_viewModel.setContent(demoDetail(), demoCategories());
    } else {
        ChecklistListDetail empty;
        empty.list.id = 2;
        empty.list.name = u"周末露营"_qs;
        m_viewModel.setContent(empty, demoCategories());
    }
    Q_EMIT changed();
}

void GalleryChecklistDetail::fillLongList(int count)
{
    ChecklistListDetail detail;
    detail.list.id = 3;
    detail.list.name = u"搬家"_qs;
    const QStringList categories{u"证件"_qs, u"衣物"_qs, u"药品"_qs, u"洗漱"_qs};
    // Integer division spreads the entries over the four categories in consecutive blocks: with a
    // count of 10 the blocks hold 3, 2, 3 and 2 entries. As i stays below count, the index is at
    // most 3, and with a count of 0 the loop does not run, so nothing is divided by zero.
    for (int i = 0; i < count; ++i)
        detail.items.append(
            demoEntry(i + 1, u"箱子 " + QString::number(i + 1), categories.at(i * 4 / count), i % 3 == 0 ? 1 : 0));
    m_viewModel.setContent(detail, demoCategories());
}

void GalleryChecklistDetail::setErrorText(const QString &text)
{
    m_errorText = text;
    m_viewModel.notice()->show(text, true);
    Q_EMIT changed();
}

void GalleryChecklistDetail::fillItemSheet()
{
    ChecklistItemSheetViewModel *sheet = m_viewModel.itemSheet();
    // The reset comes before the values, so that the sheet is filled from a fresh start.
    sheet->reset();
    sheet->setContent(u"护照"_qs);
    sheet->setPriorityValue(u"essential"_qs);
    sheet->setQuantity(u"1 本"_qs);
    sheet->setNotes(u"放在随身小包里"_qs);
}

void GalleryChecklistDetail::pickEmojiForOwnEmoji()
{
    m_viewModel.pickEmojiFor(5);
}

} // namespace lumora::test
