#include "tasks/QuickEntryParser.h"

#include <gtest/gtest.h>

using namespace lumora;

namespace {

const std::optional<QString> high = u"high"_qs;
const std::optional<QString> low = u"low"_qs;
constexpr std::nullopt_t none = std::nullopt;

struct MarksCase {
    QString input;
    QString title;
    std::optional<QString> importance;
    std::optional<QString> urgency;
    std::optional<Quadrant> quadrant;
    QStringList tags;
    std::optional<QString> projectPath;
};

QuickEntryResult parsed(const QString &line)
{
    const QTimeZone zone("Asia/Shanghai");
    return QuickEntryParser::parse(line, QDateTime(QDate(2026, 12, 17), QTime(10, 30), zone), Calendar(zone));
}

class QuickEntryMarks : public ::testing::TestWithParam<MarksCase> {};

} // namespace

TEST_P(QuickEntryMarks, LineGivesItsFields)
{
    const MarksCase &c = GetParam();
    const QuickEntryResult actual = parsed(c.input);
    EXPECT_EQ(actual.title, c.title);
    EXPECT_EQ(actual.importance, c.importance);
    EXPECT_EQ(actual.urgency, c.urgency);
    EXPECT_EQ(actual.quadrant, c.quadrant);
    EXPECT_EQ(actual.tags, c.tags);
    EXPECT_EQ(actual.projectPath, c.projectPath);
    EXPECT_FALSE(actual.when);
    EXPECT_FALSE(actual.deadline);
}

INSTANTIATE_TEST_SUITE_P(
    Parser, QuickEntryMarks,
    ::testing::Values(
        // A quadrant mark needs a capital Q, a digit 1 to 4 and a word boundary after it; CJK text counts
        // as word characters.
        MarksCase{u"!q1 x"_qs, u"!q1 x"_qs, none, none, none, {}, none},
        MarksCase{u"!Q5 x"_qs, u"!Q5 x"_qs, none, none, none, {}, none},
        MarksCase{u"!Q1的"_qs, u"!Q1的"_qs, none, none, none, {}, none},
        MarksCase{u"!Q1 的"_qs, u"的"_qs, high, high, Quadrant::q1, {}, none},
        MarksCase{u"!Q1\u3000的"_qs, u"的"_qs, high, high, Quadrant::q1, {}, none},
        MarksCase{u"!Q3"_qs, u""_qs, low, high, Quadrant::q3, {}, none},
        // Word characters are letters, combining marks, decimal digits and connector punctuation:
        // other numbers (circled, superscript) end the mark, a combining mark or the full-width low
        // line continue it.
        MarksCase{u"!Q1① x"_qs, u"① x"_qs, high, high, Quadrant::q1, {}, none},
        MarksCase{u"!Q2² x"_qs, u"² x"_qs, high, low, Quadrant::q2, {}, none},
        MarksCase{u"!Q1\u0301 x"_qs, u"!Q1\u0301 x"_qs, none, none, none, {}, none},
        MarksCase{u"!Q1＿ x"_qs, u"!Q1＿ x"_qs, none, none, none, {}, none},
        MarksCase{u"!Q1_ x"_qs, u"!Q1_ x"_qs, none, none, none, {}, none},
        MarksCase{u"!Q1٣ x"_qs, u"!Q1٣ x"_qs, none, none, none, {}, none},
        MarksCase{u"!Q4。x"_qs, u"。x"_qs, low, low, Quadrant::q4, {}, none},
        // Only the first quadrant mark counts.
        MarksCase{u"!Q1 !Q4 x"_qs, u"!Q4 x"_qs, high, high, Quadrant::q1, {}, none},
        // An axis mark overrides the axis of a quadrant mark but not its quadrant.
        MarksCase{u"!Q1 !不紧急 x"_qs, u"x"_qs, high, low, Quadrant::q1, {}, none},
        // The negative mark wins and is cut out everywhere; the other stays.
        MarksCase{u"x !不重要 !重要"_qs, u"x !重要"_qs, low, none, none, {}, none},
        MarksCase{u"x !紧急 !紧急"_qs, u"x"_qs, none, high, none, {}, none},
        MarksCase{u"x !不紧急 !不重要"_qs, u"x"_qs, low, low, Quadrant::q4, {}, none},
        MarksCase{u"x !不重要 !紧急"_qs, u"x"_qs, low, high, Quadrant::q3, {}, none},
        // The path runs over blanks up to the first character outside its class; a bare ">" followed
        // by a blank still gives a present, empty path.
        MarksCase{u"x > #y"_qs, u"x"_qs, none, none, none, {u"y"_qs}, u""_qs},
        MarksCase{u"x >"_qs, u"x >"_qs, none, none, none, {}, none},
        MarksCase{u"x >a/b-c"_qs, u"x -c"_qs, none, none, none, {}, u"a/b"_qs},
        MarksCase{u"x >a >b"_qs, u"x >b"_qs, none, none, none, {}, u"a"_qs},
        MarksCase{u"x >【家】(旧)·改"_qs, u"x"_qs, none, none, none, {}, u"【家】(旧)·改"_qs},
        // Tags keep their order and duplicates; a tag stops at the first character outside its class.
        MarksCase{u"#a #a x"_qs, u"x"_qs, none, none, none, {u"a"_qs, u"a"_qs}, none},
        MarksCase{u"#a-b x #Home"_qs, u"-b x"_qs, none, none, none, {u"a"_qs, u"Home"_qs}, none},
        MarksCase{u"# x"_qs, u"# x"_qs, none, none, none, {}, none},
        // Runs of any white space, the ideographic space included, become one blank.
        MarksCase{u"  买  菜 "_qs, u"买 菜"_qs, none, none, none, {}, none},
        MarksCase{u"买\u3000\t\u3000菜"_qs, u"买 菜"_qs, none, none, none, {}, none},
        MarksCase{u"买\v菜\u0085洗\u00a0碗"_qs, u"买 菜 洗 碗"_qs, none, none, none, {}, none},
        MarksCase{u"\u0085买菜\v"_qs, u"买菜"_qs, none, none, none, {}, none},
        MarksCase{u"🎉 !Q2 派对 #家"_qs, u"🎉 派对"_qs, high, low, Quadrant::q2, {u"家"_qs}, none}));

TEST(QuickEntryResult, StructuredContentIgnoresTitleAndQuadrant)
{
    EXPECT_FALSE(parsed(u"  买  菜 "_qs).hasStructuredContent());
    EXPECT_TRUE(parsed(u"x > #y"_qs).hasStructuredContent());
    EXPECT_FALSE(parsed(u"x >"_qs).hasStructuredContent());
    EXPECT_TRUE(parsed(u"明天 x"_qs).hasStructuredContent());

    QuickEntryResult onlyQuadrant;
    onlyQuadrant.title = u"x"_qs;
    onlyQuadrant.quadrant = Quadrant::q1;
    EXPECT_FALSE(onlyQuadrant.hasStructuredContent());
    onlyQuadrant.deadline = QDateTime::currentDateTimeUtc();
    EXPECT_TRUE(onlyQuadrant.hasStructuredContent());
}
