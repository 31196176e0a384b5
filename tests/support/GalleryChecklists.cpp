/*
 * Puts the list screen and its sheets into fixed states for the gallery. The demo lists go to the
 * main view-model, whose edit sheet serves both creating and editing, while the template,
 * use-template and photo sheets are separate objects owned here and presented directly with sample
 * values. Editing looks a list up by its id, so the demo data has to be set before
 * showEditRefused().
 */
#include "GalleryChecklists.h"

#include "PhotoFixtures.h"

namespace lumora::test {

namespace {

// The progress is passed in and not computed from the two counts, so the caller keeps them
// consistent.
ChecklistList demoList(qint64 id, QString name, std::optional<QString> scenario, qint64 done, qint64 total,
                       qint64 progress)
{
    ChecklistList list;
    list.id = id;
    list.name = std::move(name);
    list.scenario = std::move(scenario);
    list.doneItems = done;
    list.totalItems = total;
    list.progress = progress;
    return list;
}

QList<ChecklistList> demoLists()
{
    ChecklistList paris = demoList(1, u"巴黎 7 日游"_qs, u"travel"_qs, 0, 24, 0);
    paris.destination = u"巴黎"_qs;
    paris.startDate = u"2026-05-01"_qs;
    paris.endDate = u"2026-05-07"_qs;
    // This list has a start day but no end day; the party below has only an end day, and the last
    // list has neither.
    ChecklistList trip =
        demoList(2, u"深圳出差：季度客户拜访与产品发布会筹备（含展台物料）"_qs, u"business"_qs, 9, 18, 50);
    trip.destination = u"深圳南山区科技园（腾讯滨海大厦对面的会展中心）"_qs;
    trip.startDate = u"2026-04-02"_qs;
    ChecklistList camping = demoList(3, u"周末露营"_qs, std::nullopt, 3, 10, 30);
    camping.isTemplate = true;
    // Twelve of ten entries done gives 120 %, a progress above the full range, in a list whose
    // name holds markup and an ampersand.
    ChecklistList party = demoList(4, u"<b>年会</b> & 抽奖"_qs, u"event"_qs, 12, 10, 120);
    party.endDate = u"2026-01-20"_qs;
    // 5 of 8 is 62.5 %, rounded up to 63.
    ChecklistList moving = demoList(5, u"搬家"_qs, u"custom"_qs, 5, 8, 63);
    return {paris, trip, camping, party, moving};
}

} // namespace

GalleryChecklists::GalleryChecklists(QObject *parent) : QObject(parent)
{
    // The flag starts as false, so setDemoData(false) would return early and never set the empty
    // lists.
    m_viewModel.setLists({});
}

void GalleryChecklists::setDemoData(bool demo)
{
    if (demo == m_demoData)
        return;
    m_demoData = demo;
    m_viewModel.setLists(demo ? demoLists() : QList<ChecklistList>());
    Q_EMIT changed();
}

void GalleryChecklists::setErrorText(const QString &text)
{
    m_errorText = text;
    m_viewModel.notice()->show(text, true);
    Q_EMIT changed();
}

void GalleryChecklists::setLoadFailure(const QString &text)
{
    m_viewModel.showLoadFailure(text);
    Q_EMIT changed();
}

void GalleryChecklists::showCreate()
{
    m_viewModel.create();
    ChecklistEditSheetViewModel &sheet = *m_viewModel.editSheet();
    sheet.setName(u"东京五日"_qs);
    sheet.setScenarioValue(u"travel"_qs);
    sheet.setDestination(u"东京"_qs);
    // The start day has its own switch besides its value. The end day is not touched here, unlike
    // in showUse().
    sheet.setHasStart(true);
    sheet.setStartDate(QDate(2026, 4, 2));
}

void GalleryChecklists::showEditRefused()
{
    // Id 1 is the Paris trip in demoLists(), and the path in the refusal names the same id.
    m_viewModel.editList(1);
    m_viewModel.editSheet()->form()->fail(
        u"/api/checklists/lists/1 请求失败：409 清单已被其他设备修改，请刷新后重试"_qs);
}

void GalleryChecklists::showTemplate()
{
    m_templateSheet.present(nullptr, {}, {});
    m_templateSheet.setName(u"周末露营"_qs);
    m_templateSheet.setNotes(u"帐篷、睡袋、防潮垫。\n出发前一晚检查天气和营地预约。"_qs);
}

void GalleryChecklists::showUse()
{
    // A fixed day keeps the sheet the same whenever it is shown: the trip starts on 20 March 2026
    // and ends on the 21st. The 3 below is the id of the camping template in demoLists().
    const QDate today(2026, 3, 14);
    m_useSheet.present(nullptr, 3, u"周末露营 实例"_qs, today, {}, {});
    m_useSheet.setDestination(u"千岛湖国家森林公园（东南湖区营地）"_qs);
    m_useSheet.setHasStart(true);
    m_useSheet.setStartDate(today.addDays(6));
    m_useSheet.setHasEnd(true);
    m_useSheet.setEndDate(today.addDays(7));
}

QString GalleryChecklists::demoPhoto() const
{
    // The picture is drawn and encoded anew at each call. Base64 is plain ASCII, so the conversion
    // from Latin-1 loses nothing.
    const QByteArray jpeg = testing::encoded(testing::halvesImage(QSize(640, 480)), "jpeg");
    return u"data:image/jpeg;base64,"_qs + QString::fromLatin1(jpeg.toBase64());
}

void GalleryChecklists::showPhoto(bool picture)
{
    ChecklistEntry entry;
    entry.id = 4;
    entry.listId = 1;
    entry.content = u"护照与签证复印件"_qs;
    entry.quantity = u"2 份"_qs;
    entry.notes = u"复印件与原件分开放，另存一份到手机相册。"_qs;
    // The plain word is not a data URI, which gives the viewer a photo it cannot show as a
    // picture.
    entry.photo = picture ? demoPhoto() : u"photo"_qs;
    m_photoViewer.present(nullptr, 1, entry, {});
}

} // namespace lumora::test
