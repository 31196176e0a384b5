// The checklist tab's creates whose answer is lost after the server applied them: each ends with one
// record, as the screens send them, against the stand-in.
#include "ChecklistsTestSupport.h"
#include "Features/Checklists/CLDecoder.h"
#include "Features/Checklists/ChecklistDetailViewModel.h"
#include "Features/Checklists/ChecklistListsViewModel.h"
#include "Features/Checklists/ChecklistTemplatesViewModel.h"
#include "support/LostAnswers.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::test;
using lumora::testing::awaitTask;

namespace {

// The lists, the template library and the detail of the list "出差" (holding "电脑") against the
// stand-in, which also holds the user's template "露营".
struct ChecklistScreens {
    // The records are made on the server first, then each view model is given the state and
    // loaded. The detail needs its list id before load(). All loads are awaited here, so none is
    // still running when a test starts its create.
    ChecklistScreens()
    {
        trip = fixture.addList(u"出差"_qs);
        ChecklistItemCreate laptop{u"电脑"_qs, u"normal"_qs};
        awaitTask(addChecklistItem(api(), trip, laptop));
        camping = fixture.addList(u"露营"_qs, true);
        lists.setAppState(&fixture.state());
        QCoro::waitFor(lists.load());
        library.setAppState(&fixture.state());
        QCoro::waitFor(library.load());
        detail.setAppState(&fixture.state());
        detail.setListId(trip);
        QCoro::waitFor(detail.load());
    }
    APIClient &api() { return fixture.state().api(); }

    // Lists like `like` that the server holds (read as the tab reads them, templates' flags included).
    int listsHeld(const std::function<bool(const ChecklistList &)> &like)
    {
        int held = 0;
        // Counts all matches instead of stopping at the first, since a create that was applied
        // twice would show as 2.
        for (const ChecklistList &list : CLDecoder::decodeLists(awaitTask(api().rawData(checklistListsPath))))
            held += like(list) ? 1 : 0;
        return held;
    }
    // Runs a form's request: empty when the sheet closed, else the error it shows.
    static QString closedOrError(FormSheetState &form, QCoro::Task<> save)
    {
        // The request to close is the sign of success. The form's error text is read only when
        // that signal did not come.
        QSignalSpy closed(&form, &FormSheetState::closeRequested);
        QCoro::waitFor(std::move(save));
        return closed.isEmpty() ? form.errorText() : QString();
    }

    ChecklistsTestApp fixture;
    ChecklistListsViewModel lists;
    ChecklistTemplatesViewModel library;
    ChecklistDetailViewModel detail;
    qint64 trip = 0;
    qint64 camping = 0;
};

using Route = CreateRoute<ChecklistScreens>;

// Each route has a name and three functions. The first fills in the form and returns the path its
// create goes to, the second sends it and returns the error shown or an empty text, and the third
// counts the matching records on the server.
const QList<Route> routes{
    {"list",
     [](ChecklistScreens &s) {
         s.lists.create();
         s.lists.editSheet()->setName(u"搬家"_qs);
         return checklistListsPath;
     },
     [](ChecklistScreens &s) {
         return ChecklistScreens::closedOrError(*s.lists.editSheet()->form(), s.lists.editSheet()->save());
     },
     [](ChecklistScreens &s) { return s.listsHeld([](const ChecklistList &l) { return l.name == u"搬家"; }); }},
    {"template",
     [](ChecklistScreens &s) {
         s.library.newTemplate();
         s.library.templateSheet()->setName(u"健身"_qs);
         return checklistListsPath;
     },
     [](ChecklistScreens &s) {
         return ChecklistScreens::closedOrError(*s.library.templateSheet()->form(),
                                                s.library.templateSheet()->create());
     },
     [](ChecklistScreens &s) {
         // Lists and templates are created on the same path, so the flag is checked too: a plain
         // list called 健身 would not count.
         return s.listsHeld([](const ChecklistList &l) { return l.name == u"健身" && l.isTemplate; });
     }},
    {"fromTemplate",
     [](ChecklistScreens &s) -> QString {
         // The return type is written out so that the joined path becomes a QString inside the
         // function. With Qt's string builder the sum would be an expression that refers to
         // temporaries already gone.
         s.library.useTemplate(s.camping);
         s.library.useSheet()->setName(u"露营 五月"_qs);
         return checklistListsPath + u"/from-template/" + QString::number(s.camping);
     },
     [](ChecklistScreens &s) {
         return ChecklistScreens::closedOrError(*s.library.useSheet()->form(), s.library.useSheet()->create());
     },
     [](ChecklistScreens &s) {
         // The source is compared as well as the name, so the record must really come from this
         // template.
         return s.listsHeld(
             [&s](const ChecklistList &l) { return l.name == u"露营 五月" && l.sourceTemplateId == s.camping; });
     }},
    {"savedAsTemplate",
     [](ChecklistScreens &s) -> QString {
         s.detail.prepareSaveAsTemplate();
         s.detail.setTemplateName(u"出差模板"_qs);
         return checklistListsPath + u'/' + QString::number(s.trip) + u"/save-as-template";
     },
     [](ChecklistScreens &s) {
         // Saving as a template has no sheet that closes, so the outcome is read from the notice.
         // It may also hold a success text, so only an error is passed on.
         QCoro::waitFor(s.detail.saveAsTemplate());
         return s.detail.notice()->isError() ? s.detail.notice()->text() : QString();
     },
     [](ChecklistScreens &s) {
         return s.listsHeld([](const ChecklistList &l) { return l.name == u"出差模板" && l.isTemplate; });
     }},
    {"entry",
     [](ChecklistScreens &s) -> QString {
         s.detail.itemSheet()->reset();
         s.detail.itemSheet()->setContent(u"充电器"_qs);
         return checklistListsPath + u'/' + QString::number(s.trip) + u"/items";
     },
     [](ChecklistScreens &s) {
         return ChecklistScreens::closedOrError(*s.detail.itemSheet()->form(), s.detail.itemSheet()->add());
     },
     [](ChecklistScreens &s) {
         // The list already holds 电脑, so the new entry is counted by its content and not by the
         // number of entries.
         int held = 0;
         for (const ChecklistEntry &entry : awaitTask(checklist(s.api(), s.trip)).items)
             held += entry.content == u"充电器" ? 1 : 0;
         return held;
     }},
};

class ChecklistLostAnswers : public ::testing::TestWithParam<std::tuple<Route, LostAnswer>> {};

TEST_P(ChecklistLostAnswers, EndWithOneRecord)
{
    // Built anew for each case, so records left by one case cannot be counted in another.
    ChecklistScreens screens;
    const auto &[route, how] = GetParam();
    expectOneRecord(screens, screens.fixture.app.server, screens.api(), route, how);
}

// Combine pairs each of the five routes with each way of losing the answer. The empty first
// argument leaves out the prefix, so the test names begin with the suite's name.
INSTANTIATE_TEST_SUITE_P(, ChecklistLostAnswers, ::testing::Combine(::testing::ValuesIn(routes), everyLostAnswer()),
                         routeAndLostAnswerName<ChecklistScreens>);

} // namespace
