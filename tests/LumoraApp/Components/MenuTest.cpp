#include "DesignSystem/Theme.h"
#include "support/ScreenTest.h"
#include "support/TestApp.h"

#include <QQuickItem>

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::test;

namespace {

// A menu whose choices change with each choice, as "移到分类" does: the chosen one goes from the list.
const QByteArray menuQml = R"(Item {
    id: page
    property var choices: ["衣物", "证件", "其他"]
    property var chosen: []
    LMMenu {
        id: menu
        objectName: "menu"
        LMMenuItem { objectName: "entry.edit"; text: "编辑"; symbol: "pencil" }
        LMMenuItem { objectName: "entry.delete"; text: "删除"; symbol: "trash"; destructive: true }
        Instantiator {
            model: page.choices
            onObjectAdded: (index, object) => menu.insertItem(2 + index, object)
            onObjectRemoved: (index, object) => menu.removeItem(object)
            LMMenuItem {
                required property string modelData
                objectName: "entry." + modelData
                text: modelData
                onTriggered: {
                    page.chosen = page.chosen.concat([modelData])
                    page.choices = page.choices.filter(choice => choice !== modelData)
                }
            }
        }
    }
    function show() { menu.popup(20, 20) }
})";

class MenuTest : public ScreenTest, public ::testing::WithParamInterface<ThemeMode> {
protected:
    QObject *menu() { return screen().root()->findChild<QObject *>(u"menu"_qs); }
    bool opened() { return menu()->property("opened").toBool(); }
};

TEST_P(MenuTest, IsRoundedInTheThemesColoursWithSymbolsInFrontAndDangerInRed)
{
    screen().setTheme(GetParam(), ColorScheme::Dark);
    ASSERT_TRUE(loadSnippet(menuQml));
    QMetaObject::invokeMethod(screen().root(), "show");
    ASSERT_TRUE(waitUntil([&] { return opened(); }));
    auto *background = menu()->property("background").value<QQuickItem *>();
    ASSERT_TRUE(background);
    EXPECT_EQ(background->property("color").value<QColor>(), Theme::shared().surface());
    EXPECT_GT(background->property("radius").toReal(), 8);

    for (const auto &[name, colour] : {std::pair{u"entry.edit"_qs, Theme::shared().text()},
                                       std::pair{u"entry.delete"_qs, Theme::shared().expense()}}) {
        QQuickItem *entry = item(name);
        ASSERT_TRUE(entry);
        auto *content = entry->property("contentItem").value<QQuickItem *>();
        QList<QQuickItem *> parts;
        for (QQuickItem *part : content->childItems())
            if (part->isVisible())
                parts.append(part);
        ASSERT_GE(parts.size(), 2) << name.toStdString();
        EXPECT_EQ(parts.at(0)->property("symbol").toString(), name == u"entry.edit" ? u"pencil" : u"trash");
        EXPECT_LT(parts.at(0)->x(), parts.at(1)->x()) << "the symbol comes first";
        EXPECT_EQ(parts.at(0)->property("color").value<QColor>(), colour) << name.toStdString();
        EXPECT_EQ(parts.at(1)->property("color").value<QColor>(), colour) << name.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, MenuTest, ::testing::Values(ThemeMode::Light, ThemeMode::Dark, ThemeMode::Dusk),
                         [](const ::testing::TestParamInfo<ThemeMode> &info) {
                             return std::to_string(static_cast<int>(info.param));
                         });

// The choice closes the menu before its action runs, though the action takes the chosen entry away.
TEST_F(MenuTest, AChoiceClosesTheMenuOnceWhateverTheActionChanges)
{
    ASSERT_TRUE(loadSnippet(menuQml));
    QMetaObject::invokeMethod(screen().root(), "show");
    ASSERT_TRUE(waitUntil([&] { return opened(); }));
    screen().click(item(u"entry.证件"_qs));
    EXPECT_TRUE(waitUntil([&] { return !menu()->property("visible").toBool(); }));
    EXPECT_EQ(screen().root()->property("chosen").toStringList(), QStringList{u"证件"_qs});
    EXPECT_EQ(screen().root()->property("choices").toStringList(), (QStringList{u"衣物"_qs, u"其他"_qs}));
}

} // namespace
