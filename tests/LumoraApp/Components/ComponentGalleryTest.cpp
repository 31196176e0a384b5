/*
 * Loads gallery pages and checks how they come out on screen. One suite runs each page in each
 * theme mode, another opens chosen screens in a wide window and walks the item tree for parts that
 * outgrew the centred column, and a plain test checks that the listed components have a page. All
 * of them draw on galleryPages(), so a page added there joins the theme suite without a change
 * here.
 */
#include "DesignSystem/ThemeMode.h"
#include "support/Gallery.h"
#include "support/ScreenTest.h"

#include <QQuickItem>

#include <algorithm>

#include <gmock/gmock.h>

using namespace lumora;
using namespace lumora::test;

namespace {

class GalleryPageInEveryTheme : public ScreenTest,
                                public ::testing::WithParamInterface<std::tuple<GalleryPage, ThemeMode>> {};

TEST_P(GalleryPageInEveryTheme, LoadsAndDrawsWithoutAWarning)
{
    const auto &[page, mode] = GetParam();
    // The theme is set before the load, so the page is created in the mode under test.
    screen().setTheme(mode);
    QQuickItem *root = load(page.url);
    ASSERT_NE(root, nullptr);
    EXPECT_GT(root->implicitHeight(), 0);
    EXPECT_FALSE(screen().grab().isNull());
}

INSTANTIATE_TEST_SUITE_P(Pages, GalleryPageInEveryTheme,
                         ::testing::Combine(::testing::ValuesIn(galleryPages()), ::testing::ValuesIn(allThemeModes())),
                         [](const auto &info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "Components/LMCard" becomes "Components_LMCard", followed
                             // by the mode.
                             QString name =
                                 std::get<0>(info.param).name + u'_' + themeModeRawValue(std::get<1>(info.param));
                             name.replace(u'/', u'_');
                             return name.toStdString();
                         });

// The parts of a screen that make its column (cards, task rows, headers, fields) wider than the
// column a wide window keeps, by their QML types.
QStringList partsWiderThan(QQuickItem *item, qreal width)
{
    QStringList offenders;
    // A hidden item ends the walk for its whole subtree.
    if (!item->isVisible())
        return offenders;
    // The class name of a QML type carries a generated suffix; "LMCard_QMLTYPE_12" is cut to
    // "LMCard" to match the list below.
    const QString type = QString::fromLatin1(item->metaObject()->className()).section(u"_QMLTYPE"_qs, 0, 0);
    static const QStringList column{u"LMCard"_qs,    u"LMPageHeader"_qs,    u"LMField"_qs,
                                    u"LMTaskRow"_qs, u"TaskListCardRow"_qs, u"LMFormSection"_qs};
    // Half a unit of slack allows for fractional layout: against 600, a width of 600.5 passes and
    // 601 is reported.
    if (column.contains(type) && item->width() > width + 0.5)
        offenders.append(type + u" " + QString::number(item->width()));
    for (QQuickItem *child : item->childItems())
        offenders += partsWiderThan(child, width);
    return offenders;
}

class GalleryScreenOnAWideWindow : public ScreenTest, public ::testing::WithParamInterface<const char *> {};

TEST_P(GalleryScreenOnAWideWindow, KeepsTheCentredColumn)
{
    const QList<GalleryPage> pages = galleryPages();
    // The result is an iterator into `pages`, which is why the list is held in a local.
    const auto page = std::find_if(pages.begin(), pages.end(),
                                   [](const GalleryPage &p) { return p.name == QLatin1StringView(GetParam()); });
    ASSERT_NE(page, pages.end()) << GetParam();
    screen().window().resize(1280, 800);
    QQuickItem *root = load(page->url);
    ASSERT_NE(root, nullptr);
    screen().settle();
    // Starting from the window's content item rather than `root` also measures parts that are
    // parented outside the page.
    const QStringList offenders = partsWiderThan(screen().window().contentItem(), 600);
    EXPECT_THAT(offenders, ::testing::IsEmpty()) << GetParam() << ": " << offenders.join(u", "_qs).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Tabs, GalleryScreenOnAWideWindow,
                         ::testing::Values("Tasks/TasksListScreen", "Tasks/TasksListScreenInbox",
                                           "Tasks/TasksListScreenProject", "Tasks/TaskDetailScreen",
                                           "Tasks/TasksRootViewList", "Tasks/TasksRootViewEditor",
                                           "Tasks/TasksSidebarScreen", "Insurance/InsuranceRootLoaded",
                                           "Finance/FinanceRootView", "Bookmarks/BookmarksHome",
                                           "Checklists/ChecklistListsGrid", "Checklists/ChecklistDetailDemo",
                                           "Screens/MainTabView", "Screens/SettingsView"),
                         [](const auto &info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '/', '_');
                             return name;
                         });

TEST(Gallery, ShowsEverySharedComponent)
{
    QStringList names;
    for (const GalleryPage &page : galleryPages())
        names.append(page.name);
    // A component added to this list needs a page named "Components/" plus its name; pages beyond
    // the list do not fail the test.
    for (const char *component :
         {"LMCard", "LMStatTile", "LMSectionHeader", "LMEmptyState", "LMSyncBanner", "LMTagChip", "LMPrimaryButton",
          "LMTaskRow", "LMField", "LMPickerField", "LMPageHeader", "LMSymbol", "TasksScopePicker", "LMSheet",
          "LMConfirmDialog", "LMFormSection", "LMSwitch", "LMYearMonthChoice", "LMFileDialog"})
        EXPECT_TRUE(names.contains(u"Components/"_qs + QLatin1StringView(component))) << component;
}

} // namespace
