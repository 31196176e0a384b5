#include "Features/Finance/FinanceRootViewModel.h"
#include "Features/Finance/FinanceStore.h"
#include "support/ScreenTest.h"
#include "support/TestApp.h"

#include <QCoroTask>
#include <QDateTime>
#include <QQuickItem>
#include <QUrl>

#include <algorithm>

using namespace lumora;
using namespace lumora::test;

namespace {

// Each section of the ledger with the demo data at a phone's 400 × 860, scrolled to its end: what it
// shows last ends above the floating add button, which stays where it is.
class FinanceAddButtonRoom : public ScreenTest, public ::testing::WithParamInterface<QString> {
protected:
    void SetUp() override
    {
        app.server.seedDemo(QDateTime::currentDateTime());
        AppState &launched = app.launch();
        launched.api().setPassword(TestApp::password);
        QCoro::waitFor(launched.refresh());
    }

    // The section's scrolling area: the tallest flickable in it that is not a horizontal strip.
    static void findScroller(QQuickItem *item, QQuickItem *&found)
    {
        if (!item->isVisible())
            return;
        // Not a horizontal strip of chips.
        if (item->inherits("QQuickFlickable") && item->property("flickableDirection").toInt() != 1 &&
            (!found || item->height() > found->height()))
            found = item;
        for (QQuickItem *child : item->childItems())
            findScroller(child, found);
    }

    TestApp app;
};

TEST_P(FinanceAddButtonRoom, TheLastRowScrollsClearOfTheButton)
{
    screen().window().resize(400, 860);
    QQuickItem *root = load(QUrl(u"qrc:/qt/qml/Lumora/Finance/FinanceRootView.qml"_qs),
                            {{u"appState"_qs, QVariant::fromValue(&app.state())}});
    ASSERT_NE(root, nullptr);
    auto *frame = root->property("model").value<FinanceRootViewModel *>();
    ASSERT_NE(frame, nullptr);
    const auto goalsAsked = [&] {
        const QList<devserver::RecordedRequest> requests = app.server.requests();
        return std::any_of(requests.cbegin(), requests.cend(), [](const devserver::RecordedRequest &request) {
            return request.path == u"/api/finance/goals";
        });
    };
    ASSERT_TRUE(waitUntil([&] { return goalsAsked() && !frame->store().isLoading(); }));
    frame->chooseSection(GetParam());
    screen().settle();

    QQuickItem *section = item(u"financeSection"_qs);
    QQuickItem *flickable = nullptr;
    findScroller(section, flickable);
    ASSERT_NE(flickable, nullptr);
    const auto real = [&](const char *name) { return flickable->property(name).toReal(); };
    // A list with rows of many heights learns its length as it goes: scrolled until it is at its end.
    for (int attempt = 0; attempt < 20 && !flickable->property("atYEnd").toBool(); ++attempt) {
        flickable->setProperty("contentY", std::max(real("originY"), real("originY") + real("contentHeight") +
                                                                         real("bottomMargin") - flickable->height()));
        screen().settle();
    }

    auto *contentItem = flickable->property("contentItem").value<QQuickItem *>();
    const QRectF content = contentItem->childrenRect();
    const qreal contentBottom = contentItem->mapToScene(content.bottomLeft()).y();
    const qreal viewBottom = flickable->mapToScene(QPointF(0, flickable->height())).y();
    const qreal buttonTop = item(u"financeAdd"_qs)->mapToScene(QPointF()).y();
    ASSERT_GT(content.height(), 0);
    // Scrolled to its end, the content shows in full ...
    EXPECT_LE(contentBottom, viewBottom + 0.5);
    // ... and ends above the button.
    EXPECT_LE(contentBottom, buttonTop) << "content ends at " << contentBottom << ", the button starts at "
                                        << buttonTop;
}

INSTANTIATE_TEST_SUITE_P(Sections, FinanceAddButtonRoom,
                         ::testing::Values(u"dashboard"_qs, u"flow"_qs, u"calendar"_qs, u"recurring"_qs, u"planned"_qs,
                                           u"loans"_qs, u"budgets"_qs, u"categories"_qs, u"accounts"_qs,
                                           u"templates"_qs),
                         [](const auto &info) { return info.param.toStdString(); });

} // namespace
