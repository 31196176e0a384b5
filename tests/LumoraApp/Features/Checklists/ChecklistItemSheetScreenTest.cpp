// The add-item sheet on real QML: its fields sit in titled section cards like every other form.
#include "support/ScreenTest.h"
#include "support/TestApp.h"

#include <QQuickItem>

#include <gtest/gtest.h>

#include <optional>

using namespace lumora;
using namespace lumora::test;

namespace {

// Opens the sheet for each test and offers sectionOf() to find the card around a field.
class ChecklistItemSheetScreen : public ScreenTest {
protected:
    void SetUp() override
    {
        // The alias on the root item is what lets the C++ side reach the sheet, and the null enter
        // transition opens it without an animation.
        ASSERT_TRUE(loadSnippet(R"(
            import Lumora.Checklists
            Item {
                readonly property alias sheet: sheet
                ChecklistItemSheetViewModel { id: sheetModel }
                ChecklistItemSheet { id: sheet; model: sheetModel; enter: null }
            })"));
        QObject *sheet = screen().root()->property("sheet").value<QObject *>();
        QMetaObject::invokeMethod(sheet, "open");
        // Fields are looked up only after the sheet reports itself opened and the screen has
        // settled.
        ASSERT_TRUE(waitUntil([&] { return sheet->property("opened").toBool(); }));
        screen().settle();
    }

    // The title of the section card holding the item ("" for a section without one), or none when
    // the item is in no card.
    static std::optional<QString> sectionOf(QQuickItem *field)
    {
        // Climbs from the field towards the root and stops at the nearest card, so an outer card
        // would not be considered.
        for (QQuickItem *outer = field->parentItem(); outer; outer = outer->parentItem()) {
            if (outer->objectName() != u"formSectionCard")
                continue;
            // The title is a sibling of the card, not its child, hence the search through the card
            // parent's children. A hidden title counts as none and gives an empty string.
            for (QQuickItem *sibling : outer->parentItem()->childItems()) {
                if (sibling->objectName() == u"formSectionTitle")
                    return sibling->isVisible() ? sibling->property("text").toString() : QString();
            }
            return QString();
        }
        return std::nullopt;
    }
};

TEST_F(ChecklistItemSheetScreen, EachFieldSitsInItsTitledSectionCard)
{
    // An empty section means a card without a visible title. A field in no card yields nullopt,
    // which differs from an empty string and so fails the comparison.
    const struct {
        const char16_t *field;
        const char16_t *section;
    } cases[] = {{u"checklistItemSheet.content", u""},
                 {u"checklistItemSheet.category", u"分类"},
                 {u"checklistItemSheet.priority", u"优先级"},
                 {u"checklistItemSheet.quantity", u"数量 / 规格"},
                 {u"checklistItemSheet.notes", u"备注"}};
    for (const auto &c : cases) {
        const QString name = QString::fromUtf16(c.field);
        SCOPED_TRACE(name.toStdString());
        QQuickItem *field = item(name);
        ASSERT_TRUE(field);
        EXPECT_EQ(sectionOf(field), QString::fromUtf16(c.section));
    }
    // The content section has no title, so the field's own label names it; the quantity label is
    // shorter than its section title.
    EXPECT_EQ(item(u"checklistItemSheet.content"_qs)->property("label").toString(), u"内容 *");
    EXPECT_EQ(item(u"checklistItemSheet.quantity"_qs)->property("label").toString(), u"数量");
}

} // namespace
