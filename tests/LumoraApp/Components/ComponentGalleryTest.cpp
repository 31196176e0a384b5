#include "DesignSystem/ThemeMode.h"
#include "support/Gallery.h"
#include "support/ScreenTest.h"

#include <QQuickItem>

#include <gmock/gmock.h>

using namespace lumora;
using namespace lumora::test;

namespace {

class GalleryPageInEveryTheme : public ScreenTest,
                                public ::testing::WithParamInterface<std::tuple<GalleryPage, ThemeMode>> {};

TEST_P(GalleryPageInEveryTheme, LoadsAndDrawsWithoutAWarning)
{
    const auto &[page, mode] = GetParam();
    screen().setTheme(mode);
    QQuickItem *root = load(page.url);
    ASSERT_NE(root, nullptr);
    EXPECT_GT(root->implicitHeight(), 0);
    EXPECT_FALSE(screen().grab().isNull());
}

INSTANTIATE_TEST_SUITE_P(Pages, GalleryPageInEveryTheme,
                         ::testing::Combine(::testing::ValuesIn(galleryPages()), ::testing::ValuesIn(allThemeModes())),
                         [](const auto &info) {
                             QString name =
                                 std::get<0>(info.param).name + u'_' + themeModeRawValue(std::get<1>(info.param));
                             name.replace(u'/', u'_');
                             return name.toStdString();
                         });

TEST(Gallery, ShowsEverySharedComponent)
{
    QStringList names;
    for (const GalleryPage &page : galleryPages())
        names.append(page.name);
    for (const char *component :
         {"LMCard", "LMStatTile", "LMSectionHeader", "LMEmptyState", "LMSyncBanner", "LMTagChip", "LMPrimaryButton",
          "LMTaskRow", "LMField", "LMPickerField", "LMPageHeader", "LMSymbol", "TasksScopePicker", "LMSheet",
          "LMConfirmDialog", "LMFormSection", "LMSwitch"})
        EXPECT_TRUE(names.contains(u"Components/"_qs + QLatin1StringView(component))) << component;
}

} // namespace
