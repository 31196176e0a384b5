/*
 * Checks the rules that turn a sync state and a message into what a banner shows: whether it
 * appears, its symbol, text and tone. A table runs through the states with the same message set
 * each time. Separate tests cover a failure without a message and the number of change signals.
 */
#include "Components/SyncBannerContent.h"
#include "DesignSystem/Symbols.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace lumora;

namespace {

struct Case {
    SyncBannerContent::State state;
    bool shown;
    QString symbol;
    QString text;
    SyncBannerContent::Tone tone;
};

class SyncBannerTable : public ::testing::TestWithParam<Case> {};

TEST_P(SyncBannerTable, EachStateHasItsSymbolTextAndColour)
{
    SyncBannerContent content;
    // Set for every state, though only Failed is expected to show it; the others must keep their
    // own text or none.
    content.setMessage(u"/api/data 请求失败：500 boom"_qs);
    content.setState(GetParam().state);
    EXPECT_EQ(content.shown(), GetParam().shown);
    EXPECT_EQ(content.symbol(), GetParam().symbol);
    EXPECT_EQ(content.text(), GetParam().text);
    EXPECT_EQ(content.tone(), GetParam().tone);
    // A symbol name without a glyph could not be drawn. Idle has an empty name and is not shown,
    // so it is left out.
    if (content.shown()) {
        EXPECT_TRUE(Symbols::glyph(content.symbol())) << content.symbol().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(States, SyncBannerTable,
                         ::testing::Values(Case{SyncBannerContent::Idle, false, {}, {}, SyncBannerContent::Secondary},
                                           Case{SyncBannerContent::Syncing, true, u"arrow.triangle.2.circlepath"_qs,
                                                u"正在同步…"_qs, SyncBannerContent::Secondary},
                                           Case{SyncBannerContent::Offline, true, u"wifi.exclamationmark"_qs,
                                                u"网络不可达，当前显示本地缓存。网络恢复后会自动上传。"_qs,
                                                SyncBannerContent::Warning},
                                           Case{SyncBannerContent::Failed, true, u"exclamationmark.triangle.fill"_qs,
                                                u"/api/data 请求失败：500 boom"_qs, SyncBannerContent::Expense}),
                         [](const auto &info) { return std::to_string(info.index); });

TEST(SyncBannerContent, AFailureWithoutMessageStillShows)
{
    SyncBannerContent content;
    content.setState(SyncBannerContent::Failed);
    // An empty text must not hide the failure: visibility follows the state, not the message.
    EXPECT_TRUE(content.shown());
    EXPECT_EQ(content.text(), QString());
}

TEST(SyncBannerContent, ReportsEveryChangeOnce)
{
    SyncBannerContent content;
    QSignalSpy changes(&content, &SyncBannerContent::changed);
    content.setState(SyncBannerContent::Offline);
    content.setState(SyncBannerContent::Offline);
    content.setMessage(u"x"_qs);
    // The first setState and the setMessage count, the repeated state does not. The message is
    // reported even though Offline does not show it.
    EXPECT_EQ(changes.size(), 2);
}

} // namespace
