#pragma once

#include "InsuranceRootViewModel.h"

#include "State/AppState.h"
#include "support/InsuranceDemoServer.h"
#include "support/ScreenTest.h"

#include <QStringList>

#include <memory>

namespace lumora::test {

// The insurance tab shown from its root view, signed in to the demo family's register.
class InsuranceScreenTest : public ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The tab's root view on the signed-in state, and its model (nullptr when the view did not load).
    InsuranceRootViewModel *showRoot();
    // Waits until the model has loaded the register and the screen has laid it out.
    bool waitForLoad(InsuranceRootViewModel *vm);
    // The root view once the register has loaded, or nullptr.
    InsuranceRootViewModel *showLoaded();
    // The bar's buttons past the window's width are reached by scrolling it; the choice is the same.
    void choose(InsuranceRootViewModel *vm, const QString &section);
    // The root view once the register has loaded, with that section chosen, or nullptr.
    InsuranceRootViewModel *show(const QString &section);

    // The editor sheet has slid in, so its parts are where a click finds them.
    bool sheetOpened();
    // Opens the picker of that name and clicks its option at that index.
    void pick(const QString &picker, int index);
    int shownCount(const QString &objectName);
    // Every text the window shows.
    QStringList textsInWindow();

    InsuranceDemoServer demo;
    InsuranceDemoHome home;
    std::unique_ptr<AppState> state;
};

} // namespace lumora::test
