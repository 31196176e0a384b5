// The bookmark tab's creates whose answer is lost after the server applied them: each ends with one
// record, as the screens send them, against the stand-in.
#include "BookmarksTestSupport.h"
#include "Features/Bookmarks/BookmarkHomeActions.h"
#include "Features/Bookmarks/LocalFilesViewModel.h"
#include "bookmarks/BookmarkEndpoints.h"
#include "support/AwaitTask.h"
#include "support/LostAnswers.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::test;
using lumora::testing::awaitTask;

namespace {

// The home screen and the notes list against the stand-in holding the category "工作".
struct BookmarkScreens {
    // The category is created before the two loads, so the home screen knows it when the bookmark
    // form is filled with its id.
    BookmarkScreens()
    {
        work = awaitTask(createBookmarkCategory(fixture.state().api(), u"工作"_qs)).id;
        home.setAppState(&fixture.state());
        actions.setHome(&home);
        QCoro::waitFor(home.load());
        files.setAppState(&fixture.state());
        QCoro::waitFor(files.load());
    }
    APIClient &api() { return fixture.state().api(); }

    // Runs a form's save: empty when the sheet closed, else the error it shows.
    static QString closedOrError(FormSheetState &form, QCoro::Task<> save)
    {
        // The spy is connected before the save is awaited, so a close request sent during the save
        // is caught. Without a close, the form's error is the outcome.
        QSignalSpy closed(&form, &FormSheetState::closeRequested);
        QCoro::waitFor(std::move(save));
        return closed.isEmpty() ? form.errorText() : QString();
    }

    // The fixture comes first so that it is destroyed after the view models that were given its
    // state.
    BookmarksTestApp fixture;
    BookmarksHomeViewModel home;
    BookmarkHomeActions actions;
    LocalFilesViewModel files;
    qint64 work = 0;
};

using Route = CreateRoute<BookmarkScreens>;

// Each route names a create and gives three steps: fill in the form and return the request path,
// run the save and return the error or an empty string, then count the matching records by asking
// the server. The count comes from a fresh request, so a duplicate the screen does not show is
// still found.
const QList<Route> routes{
    {"bookmark",
     [](BookmarkScreens &s) {
         s.home.addBookmark();
         s.actions.presentEdit();
         s.actions.editSheet()->setTitle(u"文档"_qs);
         s.actions.editSheet()->setUrl(u"https://docs.example.com"_qs);
         s.actions.editSheet()->setCategoryValue(QString::number(s.work));
         return u"/api/bookmarks/bookmarks"_qs;
     },
     [](BookmarkScreens &s) {
         return BookmarkScreens::closedOrError(*s.actions.editSheet()->form(), s.actions.editSheet()->save());
     },
     [](BookmarkScreens &s) {
         // Title and category must both match, so a record that lost its category on the way
         // counts as 0.
         int held = 0;
         for (const Bookmark &bookmark : awaitTask(bookmarks(s.api())))
             held += bookmark.title == u"文档" && bookmark.categoryId == s.work ? 1 : 0;
         return held;
     }},
    {"category",
     [](BookmarkScreens &s) {
         s.actions.presentCategories();
         // The manager's own load is finished before the name is typed, so it cannot run into the
         // create.
         QCoro::waitFor(s.actions.categoryManager()->load());
         s.actions.categoryManager()->setNewName(u"旅行"_qs);
         return u"/api/bookmarks/categories"_qs;
     },
     [](BookmarkScreens &s) {
         BookmarkCategoryManagerViewModel &manager = *s.actions.categoryManager();
         QCoro::waitFor(manager.createCategory());
         // This create has no sheet to close, so the notice decides: an error notice gives its
         // text, and any other notice means success.
         return manager.notice()->isError() ? manager.notice()->text() : QString();
     },
     [](BookmarkScreens &s) {
         int held = 0;
         for (const BookmarkCategory &category : awaitTask(bookmarkCategories(s.api())))
             held += category.name == u"旅行" ? 1 : 0;
         return held;
     }},
    {"localFile",
     [](BookmarkScreens &s) {
         // As with bookmarks, the screen first notes what is to be edited and presentEdit then
         // makes the form for it.
         s.files.addFile();
         s.files.presentEdit();
         s.files.editSheet()->setPath(u"/srv/share/budget.xlsx"_qs);
         s.files.editSheet()->setAlias(u"预算"_qs);
         return u"/api/bookmarks/local-files"_qs;
     },
     [](BookmarkScreens &s) {
         return BookmarkScreens::closedOrError(*s.files.editSheet()->form(), s.files.editSheet()->save());
     },
     [](BookmarkScreens &s) {
         int held = 0;
         for (const LocalFile &file : awaitTask(localFiles(s.api())))
             held += file.alias == u"预算" ? 1 : 0;
         return held;
     }},
};

// Combine pairs each of the three routes with each way of losing an answer.
class BookmarkLostAnswers : public ::testing::TestWithParam<std::tuple<Route, LostAnswer>> {};

TEST_P(BookmarkLostAnswers, EndWithOneRecord)
{
    // The screens and their server are new for each case, so the record counted at the end can
    // only come from this case's create.
    BookmarkScreens screens;
    const auto &[route, how] = GetParam();
    expectOneRecord(screens, screens.fixture.app.server, screens.api(), route, how);
}

// The empty prefix is allowed by gtest and lets the test names begin with the suite name.
INSTANTIATE_TEST_SUITE_P(, BookmarkLostAnswers, ::testing::Combine(::testing::ValuesIn(routes), everyLostAnswer()),
                         routeAndLostAnswerName<BookmarkScreens>);

} // namespace
