#include "DesignSystem/Fonts.h"

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <gtest/gtest.h>

using namespace lumora;

namespace {

// The fonts of the glyphs `text` is drawn with in `font`, one entry per glyph run.
QStringList glyphRuns(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList runs;
    for (const QGlyphRun &run : layout.glyphRuns())
        runs.append(run.rawFont().familyName() + u':' + QString::number(run.glyphIndexes().size()));
    return runs;
}

struct EmojiCase {
    const char *name;
    QString emoji;
};

class EmojiShaping : public ::testing::TestWithParam<EmojiCase> {};

// The emoji the screens show: keycaps, a flag, a family joined by ZWJ, emoji with the emoji variation
// selector whose base the text font also has, and plain ones.
TEST_P(EmojiShaping, IsOneGlyphOfTheEmojiFont)
{
    installFonts();
    const QStringList runs = glyphRuns(Emoji::shown(GetParam().emoji), Emoji::font(17));
    EXPECT_EQ(runs, QStringList{Emoji::fontFamily() + u":1"_qs}) << qPrintable(runs.join(u", "_qs));
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, EmojiShaping,
    ::testing::Values(EmojiCase{"keycap1", u"1\uFE0F\u20E3"_qs}, EmojiCase{"keycap2", u"2\uFE0F\u20E3"_qs},
                      EmojiCase{"keycap3", u"3\uFE0F\u20E3"_qs}, EmojiCase{"flag", u"🇨🇳"_qs},
                      EmojiCase{"family", u"👨\u200D👩\u200D👧"_qs}, EmojiCase{"rainbowFlag", u"🏳\uFE0F\u200D🌈"_qs},
                      EmojiCase{"umbrella", u"\u2602\uFE0F"_qs}, EmojiCase{"warning", u"\u26A0\uFE0F"_qs},
                      EmojiCase{"airplane", u"\u2708\uFE0F"_qs}, EmojiCase{"shield", u"\U0001F6E1\uFE0F"_qs},
                      EmojiCase{"writing", u"\u270D\uFE0F"_qs}, EmojiCase{"star", u"\u2B50"_qs},
                      EmojiCase{"tent", u"\u26FA"_qs}, EmojiCase{"lotion", u"🧴"_qs}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Emoji, OtherCharactersStillFindTheirFont)
{
    installFonts();
    const QStringList runs = glyphRuns(u"·"_qs, Emoji::font(17));
    ASSERT_EQ(runs.size(), 1);
    EXPECT_FALSE(runs.first().startsWith(Emoji::fontFamily())) << qPrintable(runs.first());
    EXPECT_EQ(Emoji::shown(u"\u2708\uFE0F 旅行\uFE0E"_qs), u"\u2708 旅行"_qs);
}

} // namespace
