#include "Components/NoticeState.h"
#include "ShellScreenTest.h"

#include <QQuickItem>

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::test;

namespace {

// A tab's screen that loads a collection from the server, with the names of its parts.
struct LoadingScreen {
    const char *name;
    const char16_t *tab;
    const char16_t *section;   // the ledger's section chip to tap, or none
    const char16_t *failing;   // the requests the server refuses
    const char16_t *prefix;    // of the placeholder's parts: prefix + "Failed", "EmptyState"
    const char16_t *view;      // the screen whose view-model holds the notice, or none
    const char16_t *loadedRow; // a part of the collection, shown once it is loaded

    friend void PrintTo(const LoadingScreen &screen, std::ostream *out) { *out << screen.name; }
};

const LoadingScreen screens[] = {
    {"bookmarks", u"收藏", nullptr, u"/api/bookmarks/", u"bookmarks", u"bookmarksHomeView", u"bookmarkRow"},
    {"checklists", u"清单", nullptr, u"/api/checklists/lists", u"checklistLists", u"checklistListsView",
     u"checklistCard"},
    {"recurringBills", u"账本", u"sectionChip.recurring", u"/api/finance/recurring", u"recurring", nullptr,
     u"recurringCard"},
};

// The signed-in user opens a screen whose load the server refuses, on the stand-in's demo data.
class FailedLoadScreen : public ShellScreenTest, public ::testing::WithParamInterface<LoadingScreen> {
protected:
    void SetUp() override
    {
        ShellScreenTest::SetUp();
        app.server.seedDemo(QDateTime::currentDateTime());
        ASSERT_TRUE(launch());
        signIn();
    }

    void TearDown() override
    {
        app.server.clearFaults();
        ShellScreenTest::TearDown();
    }

    QString part(const char16_t *suffix) const
    {
        return QString::fromUtf16(GetParam().prefix) + QString::fromUtf16(suffix);
    }
    NoticeState *notice()
    {
        if (!GetParam().view)
            return nullptr;
        QQuickItem *view = shown(QString::fromUtf16(GetParam().view));
        QObject *viewModel = view ? view->property("viewModel").value<QObject *>() : nullptr;
        return viewModel ? viewModel->property("notice").value<NoticeState *>() : nullptr;
    }
};

TEST_P(FailedLoadScreen, ShowsTheFailureWithARetryAndNoInvitationUntilTheRetryLoads)
{
    const LoadingScreen &tested = GetParam();
    // Every load of the screen is refused, however often it asks.
    app.server.failNext(100, 500, R"({"error":"数据库维护中"})", QString::fromUtf16(tested.failing));
    screen().click(item(u"tab." + QString::fromUtf16(tested.tab)));
    if (tested.section) {
        ASSERT_TRUE(waitUntil([&] { return shown(QString::fromUtf16(tested.section)) != nullptr; }));
        screen().click(shown(QString::fromUtf16(tested.section)));
    }
    ASSERT_TRUE(waitUntil([&] { return shown(part(u"Failed")) != nullptr; }));
    EXPECT_FALSE(shown(part(u"EmptyState")));
    EXPECT_FALSE(shown(part(u"Spinner")));
    EXPECT_EQ(shown(part(u"Failed"))->property("title").toString(), u"加载失败");
    EXPECT_TRUE(shown(part(u"Failed"))->property("message").toString().contains(u"数据库维护中"));

    // Once the notice has gone, the screen still says that nothing could be loaded.
    if (NoticeState *shownNotice = notice()) {
        EXPECT_TRUE(shownNotice->shown());
        app.state().clock().advance(NoticeState::defaultCountdown);
        screen().settle();
        EXPECT_FALSE(shownNotice->shown());
    }
    ASSERT_TRUE(shown(part(u"Failed")));
    EXPECT_FALSE(shown(part(u"EmptyState")));

    app.server.clearFaults();
    auto *retry = shown(part(u"Failed"))->findChild<QQuickItem *>(u"emptyStateAction"_qs);
    ASSERT_TRUE(retry);
    screen().click(retry);
    ASSERT_TRUE(waitUntil([&] { return shown(QString::fromUtf16(tested.loadedRow)) != nullptr; }));
    EXPECT_FALSE(shown(part(u"Failed")));
    EXPECT_FALSE(shown(part(u"EmptyState")));
}

INSTANTIATE_TEST_SUITE_P(TabScreens, FailedLoadScreen, ::testing::ValuesIn(screens),
                         [](const ::testing::TestParamInfo<LoadingScreen> &info) { return info.param.name; });

} // namespace
