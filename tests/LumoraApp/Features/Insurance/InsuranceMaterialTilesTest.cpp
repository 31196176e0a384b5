/*
 * Loads the insurance view against a demo server and checks the geometry of the material
 * thumbnails and the names in the rows below them. Each case seeds one to three materials and sets
 * a window width. The test waits for the root model, picks the materials section, waits for that
 * section's model and only then measures. The expected column width is worked out from the grid's
 * own width, so the checks do not depend on the margins around it. Picture fetches must end before
 * the fixture is taken down.
 */
#include "InsuranceMaterialImage.h"
#include "InsuranceMaterialsViewModel.h"
#include "InsuranceRootViewModel.h"

#include "Store.h"
#include "support/InsuranceDemoServer.h"
#include "support/ScreenTest.h"
#include "support/TestApp.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QQuickItem>

#include <cmath>

using namespace lumora;
using namespace lumora::test;

namespace {

// materials may not exceed the number of names in the fixture, since each material takes its file
// name by index.
struct TilesCase {
    int windowWidth;
    int materials;
};

// The thumbnail card of the materials section with few materials, on a phone and in a wide window.
class InsuranceMaterialTiles : public ScreenTest, public ::testing::WithParamInterface<TilesCase> {
protected:
    static inline const QStringList names = {u"重疾险合同摘要.txt"_qs, u"医保卡照片.png"_qs, u"体检报告.pdf"_qs};

    void SetUp() override
    {
        const int count = GetParam().materials;
        demo = std::make_unique<InsuranceDemoServer>(QDate::currentDate(), [count](devserver::Store &store) {
            QJsonArray materials;
            // The first as the demo has it: parsed into a policy, its row showing the product's chip.
            materials.append(QJsonObject{{u"id"_qs, u"mat_0"_qs},
                                         {u"material_type"_qs, u"text"_qs},
                                         {u"original_filename"_qs, names.at(0)},
                                         {u"parse_status"_qs, u"parsed"_qs},
                                         {u"policy_id"_qs, u"pol_DEMO0001"_qs},
                                         {u"linked_product"_qs, u"安澜康健一生重疾险"_qs}});
            // Starts at 1 because mat_0 is written above; with a count of 1 the loop adds nothing.
            for (int i = 1; i < count; ++i)
                materials.append(QJsonObject{{u"id"_qs, u"mat_%1"_qs.arg(i)},
                                             {u"material_type"_qs, u"text"_qs},
                                             {u"original_filename"_qs, names.at(i)},
                                             {u"parse_status"_qs, u"pending"_qs}});
            store.setValue(u"insurance.materials"_qs, materials);
        });
        state = home.signIn(*demo);
    }

    // Running fetches end first, and the state goes last because the view was given a bare pointer
    // to it.
    void TearDown() override
    {
        EXPECT_TRUE(waitUntil([] { return InsuranceMaterialImage::fetchesRunning() == 0; }));
        ScreenTest::TearDown();
        state.reset();
    }

    // Searches all descendants and returns the first text item whose text matches exactly, or
    // null. Asking for the class by name avoids a private Qt Quick header.
    static QQuickItem *textShowing(QQuickItem *outer, const QString &text)
    {
        for (QQuickItem *child : outer->findChildren<QQuickItem *>()) {
            if (child->inherits("QQuickText") && child->property("text").toString() == text)
                return child;
        }
        return nullptr;
    }

    std::unique_ptr<InsuranceDemoServer> demo;
    InsuranceDemoHome home;
    std::unique_ptr<AppState> state;
};

TEST_P(InsuranceMaterialTiles, SitInColumnsOfAtLeast140AndNamesUseTheWidthTheyHave)
{
    screen().window().resize(GetParam().windowWidth, 844);
    QQuickItem *root = load(QUrl(u"qrc:/qt/qml/Lumora/Insurance/InsuranceRootView.qml"_qs),
                            {{u"appState"_qs, QVariant::fromValue(state.get())}});
    ASSERT_NE(root, nullptr);
    auto *vm = root->property("model").value<InsuranceRootViewModel *>();
    ASSERT_TRUE(waitUntil([vm] { return vm->hasLoaded() && !vm->isLoading(); }));
    vm->chooseSection(u"materials"_qs);
    screen().settle();
    auto *section = item(u"insuranceMaterialsSection"_qs)->property("item").value<QQuickItem *>();
    ASSERT_NE(section, nullptr);
    auto *materials = section->property("model").value<InsuranceMaterialsViewModel *>();
    ASSERT_TRUE(waitUntil([&] { return materials->hasMaterials() && !materials->isLoading(); }));
    screen().settle();

    const QList<QQuickItem *> tiles = screen().findShown(u"materialTile"_qs);
    ASSERT_EQ(tiles.size(), GetParam().materials);
    QQuickItem *grid = tiles.first()->parentItem();
    const qreal available = grid->width();
    // n columns of 140 with gaps of 10 need 150n - 10, hence the 10 added before dividing. A grid
    // 358 wide would give floor(368 / 150) = 2 columns of (358 - 10) / 2 = 174.
    const int columns = std::max(1, int(std::floor((available + 10) / 150)));
    const qreal columnWidth = (available - (columns - 1) * 10) / columns;
    // The floor of one column above would let a very narrow grid through with less than 140, so
    // that is ruled out here.
    ASSERT_GE(columnWidth, 140);

    for (qsizetype i = 0; i < tiles.size(); ++i) {
        QQuickItem *tile = tiles.at(i);
        SCOPED_TRACE(i);
        // One column each, side by side from the leading edge, however few they are.
        EXPECT_NEAR(tile->width(), columnWidth, 0.5);
        const QPointF at = tile->mapToItem(grid, QPointF());
        EXPECT_NEAR(at.x(), (i % columns) * (columnWidth + 10), 0.5);
        // i - i % columns is the first tile of the same row: with 2 columns, tile 1 is compared
        // with tile 0 and tile 2 with itself.
        EXPECT_NEAR(at.y(), tiles.at(i - i % columns)->mapToItem(grid, QPointF()).y(), 0.5);
        // The picture keeps 4:3 of the column, not of the card.
        EXPECT_LT(tile->height(), columnWidth * 3 / 4 + 60);

        QQuickItem *name = textShowing(tile, names.at(i));
        ASSERT_NE(name, nullptr);
        EXPECT_NEAR(name->width(), columnWidth - 16, 0.5);
        EXPECT_FALSE(name->property("truncated").toBool()) << name->width();
    }
    // The rows below have room for every name beside its chip.
    for (qsizetype i = 0; i < tiles.size(); ++i) {
        QQuickItem *name = nullptr;
        // Once a row has matched, the later ones are no longer searched.
        for (QQuickItem *row : screen().findShown(u"materialRow"_qs))
            name = name ? name : textShowing(row, names.at(i));
        ASSERT_NE(name, nullptr) << i;
        EXPECT_FALSE(name->property("truncated").toBool()) << i << " " << name->width();
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, InsuranceMaterialTiles,
                         ::testing::Values(TilesCase{390, 1}, TilesCase{390, 3}, TilesCase{1280, 1},
                                           TilesCase{1280, 2}),
                         [](const auto &info) {
                             // Test names may hold only letters, digits and underscores, so a case
                             // reads W390x1.
                             return u"W%1x%2"_qs.arg(info.param.windowWidth).arg(info.param.materials).toStdString();
                         });

} // namespace
