/*
 * Loads a small text editor with the token colouring attached and checks which characters of its
 * document end up in which theme colour. Tests set the line through a root property, let the
 * screen settle and read the colour ranges from the text layout, paragraph by paragraph. Positions
 * count UTF-16 units from the start of the paragraph.
 */
#include "DesignSystem/Theme.h"
#include "support/ScreenTest.h"

#include <QQuickItem>
#include <QQuickTextDocument>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <gmock/gmock.h>

using namespace lumora;
using namespace lumora::test;

namespace {

struct ColouredRun {
    int start;
    int length;
    QColor color;
    bool operator==(const ColouredRun &) const = default;
};

// Found by GoogleTest through the type's own namespace; it makes a failed comparison print
// positions and a colour name instead of raw bytes.
void PrintTo(const ColouredRun &run, std::ostream *out)
{
    *out << "{" << run.start << ", " << run.length << ", " << run.color.name().toStdString() << "}";
}

class TasksTokenColoringTest : public ScreenTest {
protected:
    void SetUp() override
    {
        // The alias on the root lets show() set the text from C++, and the object name lets
        // document() find the editor.
        ASSERT_TRUE(loadSnippet(R"(import Lumora.Tasks
            Item {
                property alias line: copy.text
                TextEdit {
                    id: copy
                    objectName: "copy"
                    width: 300
                    readOnly: true
                    textFormat: TextEdit.PlainText
                    wrapMode: TextEdit.Wrap
                    color: Theme.text
                    TasksTokenColoring { document: copy.textDocument }
                }
            })"));
    }

    void show(const QString &line)
    {
        screen().root()->setProperty("line", line);
        screen().settle();
    }

    QTextDocument *document()
    {
        return item(u"copy"_qs)->property("textDocument").value<QQuickTextDocument *>()->textDocument();
    }

    // The coloured runs of one paragraph of the copy, in its own positions.
    QList<ColouredRun> runs(int block = 0)
    {
        QList<ColouredRun> found;
        // These ranges lie over the layout and are not part of the text, which is why tests can
        // also expect toPlainText() to be unchanged.
        for (const QTextLayout::FormatRange &range : document()->findBlockByNumber(block).layout()->formats())
            found.append({range.start, range.length, range.format.foreground().color()});
        return found;
    }

    const LMTheme &theme() const { return Theme::shared().palette(); }
};

} // namespace

TEST_F(TasksTokenColoringTest, ColoursSitOnTheirCharactersAfterAnEmoji)
{
    // The emoji takes two units and the blank one, so the tag starts at 3. The path follows at 7,
    // the date at 13 and the mark at 16.
    show(u"🎉 #派对 >家/装修 明天 !Q1 交房租"_qs);
    EXPECT_THAT(runs(), ::testing::ElementsAre(ColouredRun{3, 3, theme().income}, ColouredRun{7, 5, theme().warning},
                                               ColouredRun{13, 2, theme().text}, ColouredRun{16, 3, theme().accent}));
    EXPECT_EQ(document()->toPlainText(), u"🎉 #派对 >家/装修 明天 !Q1 交房租"_qs);
}

TEST_F(TasksTokenColoringTest, ABlankLineStaysUncolouredAndWhole)
{
    show(u"   "_qs);
    EXPECT_THAT(runs(), ::testing::IsEmpty());
    EXPECT_EQ(document()->toPlainText(), u"   "_qs);
}

TEST_F(TasksTokenColoringTest, EditingTheLineRecoloursIt)
{
    show(u"#家"_qs);
    // The tag's run at 0 must be gone, not just joined by the new one at 3.
    show(u"买菜 !Q2"_qs);
    EXPECT_THAT(runs(), ::testing::ElementsAre(ColouredRun{3, 3, theme().accent}));
}

TEST_F(TasksTokenColoringTest, AThemeChangeRecoloursTheCopy)
{
    show(u"#家 !Q1 今天"_qs);
    screen().setTheme(ThemeMode::Dark);
    const LMTheme dark(ThemeMode::Dark, ColorScheme::Light);
    // If both themes had the same text colour, the run of the date could not show that it was
    // recoloured.
    ASSERT_NE(dark.text, LMTheme().text);
    EXPECT_THAT(runs(), ::testing::ElementsAre(ColouredRun{0, 2, dark.income}, ColouredRun{3, 3, dark.accent},
                                               ColouredRun{7, 2, dark.text}));
}

TEST_F(TasksTokenColoringTest, TokensOfALaterParagraphAreColouredInIt)
{
    // In the whole text the date starts at 6 and is 6 units long, with the line break at 8. It is
    // cut there: two units at 3 in the second paragraph, three at 0 in the last.
    show(u"#a\n买菜 12\n月3日"_qs);
    EXPECT_THAT(runs(0), ::testing::ElementsAre(ColouredRun{0, 2, theme().income}));
    // The date phrase runs over the line break, as the blanks of the pattern allow.
    EXPECT_THAT(runs(1), ::testing::ElementsAre(ColouredRun{3, 2, theme().text}));
    EXPECT_THAT(runs(2), ::testing::ElementsAre(ColouredRun{0, 3, theme().text}));
}
