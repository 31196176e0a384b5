#include "Features/Tasks/TasksTokenHighlighter.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace lumora;

namespace lumora {

void PrintTo(const TasksToken &token, std::ostream *out)
{
    static const char *const kinds[] = {"quadrant", "tag", "path", "date"};
    *out << "{" << token.start << ", " << token.length << ", " << kinds[int(token.kind)] << "}";
}

} // namespace lumora

namespace {

using Kind = TasksTokenKind;

struct TokensCase {
    QString line;
    QList<TasksToken> tokens;
};

class TasksTokens : public ::testing::TestWithParam<TokensCase> {};

} // namespace

TEST_P(TasksTokens, LineGivesItsTokens)
{
    EXPECT_EQ(TasksTokenHighlighter::tokens(GetParam().line), GetParam().tokens);
}

INSTANTIATE_TEST_SUITE_P(
    Highlighter, TasksTokens,
    ::testing::Values(
        TokensCase{u""_qs, {}}, TokensCase{u" \u3000\t "_qs, {}}, TokensCase{u"买菜"_qs, {}},
        // A tag takes the date word inside it; the date row comes later and loses the overlap.
        TokensCase{u"#今天 买菜"_qs, {{0, 3, Kind::tag}}},
        // The longer alternative comes first: one token for the whole phrase.
        TokensCase{u"明天下午3点 面试"_qs, {{0, 6, Kind::date}}}, TokensCase{u"明天上午10点"_qs, {{0, 7, Kind::date}}},
        TokensCase{u"下周一 晨会"_qs, {{0, 3, Kind::date}}},
        // A path ends at the first blank, unlike the parser's.
        TokensCase{u"买菜 >工作/项目 A"_qs, {{3, 6, Kind::path}}},
        TokensCase{u">【家】(旧)·改 x"_qs, {{0, 9, Kind::path}}},
        // Date words need no boundary here.
        TokensCase{u"今天abc"_qs, {{0, 2, Kind::date}}}, TokensCase{u"abc今晚"_qs, {{3, 2, Kind::date}}},
        // Full-width digits are digits and the ideographic space is a blank.
        TokensCase{u"１２月３日 交房租"_qs, {{0, 5, Kind::date}}},
        TokensCase{u"12 月\u30003 号"_qs, {{0, 8, Kind::date}}},
        TokensCase{u"@9/12 体检 @１２.２５"_qs, {{0, 5, Kind::date}, {9, 6, Kind::date}}}, TokensCase{u"9/12"_qs, {}},
        // Marks are case-sensitive; an axis mark is coloured like a quadrant.
        TokensCase{u"!q1 !Q5 !Q4"_qs, {{8, 3, Kind::quadrant}}},
        TokensCase{u"!不重要 !紧急"_qs, {{0, 4, Kind::quadrant}, {5, 3, Kind::quadrant}}},
        // Tokens that only touch both stay; sorted by position whatever row found them.
        TokensCase{u"#a>b!Q2"_qs, {{0, 2, Kind::tag}, {2, 2, Kind::path}, {4, 3, Kind::quadrant}}},
        TokensCase{u"今晚 #家 !Q1"_qs, {{0, 2, Kind::date}, {3, 2, Kind::tag}, {6, 3, Kind::quadrant}}},
        // A path takes what a later row would have coloured inside it.
        TokensCase{u">工作今天 今天"_qs, {{0, 5, Kind::path}, {6, 2, Kind::date}}},
        // Ranges count UTF-16 units: an emoji is two, a Chinese character one.
        TokensCase{u"🎉 #派对 明天"_qs, {{3, 3, Kind::tag}, {7, 2, Kind::date}}},
        TokensCase{u"👨‍👩‍👧#家"_qs, {{8, 2, Kind::tag}}},
        TokensCase{u"写周报 >工作/复盘 #q4 !Q1 明天下午3点"_qs,
                   {{4, 6, Kind::path}, {11, 3, Kind::tag}, {15, 3, Kind::quadrant}, {19, 6, Kind::date}}}));

TEST(TasksTokensLongLine, EveryMarkOfAVeryLongLineIsFound)
{
    const QString line = u"#a !Q1 "_qs.repeated(1500); // 10,500 units
    const QList<TasksToken> tokens = TasksTokenHighlighter::tokens(line);
    ASSERT_EQ(tokens.size(), 3000);
    EXPECT_EQ(tokens.back(), (TasksToken{line.size() - 4, 3, Kind::quadrant}));
}

TEST(TasksTokenColors, EachKindHasItsThemeColour)
{
    const LMTheme theme(ThemeMode::Dark, ColorScheme::Light);
    EXPECT_EQ(TasksTokenHighlighter::color(Kind::quadrant, theme), theme.accent);
    EXPECT_EQ(TasksTokenHighlighter::color(Kind::tag, theme), theme.income);
    EXPECT_EQ(TasksTokenHighlighter::color(Kind::path, theme), theme.warning);
    EXPECT_EQ(TasksTokenHighlighter::color(Kind::date, theme), theme.text);
}
