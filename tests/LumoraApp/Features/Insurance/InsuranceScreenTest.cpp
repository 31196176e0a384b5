/*
 * Implements the fixture that the insurance screen tests share: it signs in to the demo server,
 * loads the root view with the signed-in state and hands out the view's model. The helpers build
 * on each other, from showRoot through waitForLoad to show, and settle the screen before returning
 * so that positions can be relied on. A view that fails to load or a wait that times out gives
 * nullptr or false.
 */
#include "InsuranceScreenTest.h"

#include "support/TestApp.h"

#include <QQuickItem>
#include <QUrl>

namespace lumora::test {

namespace {

void collectTexts(QQuickItem *item, QStringList &texts)
{
    if (!item->isVisible())
        return;
    // Matched by class name, since QQuickText is not part of Qt's public headers.
    if (item->inherits("QQuickText"))
        texts.append(item->property("text").toString());
    for (QQuickItem *child : item->childItems())
        collectTexts(child, texts);
}

} // namespace

void InsuranceScreenTest::SetUp()
{
    state = home.signIn(demo);
}

void InsuranceScreenTest::TearDown()
{
    // The view was given a raw pointer to the state, so the base class tears down before the state
    // is freed.
    ScreenTest::TearDown();
    state.reset();
}

InsuranceRootViewModel *InsuranceScreenTest::showRoot()
{
    QQuickItem *root = load(QUrl(u"qrc:/qt/qml/Lumora/Insurance/InsuranceRootView.qml"_qs),
                            {{u"appState"_qs, QVariant::fromValue(state.get())}});
    if (!root)
        return nullptr;
    return root->property("model").value<InsuranceRootViewModel *>();
}

bool InsuranceScreenTest::waitForLoad(InsuranceRootViewModel *vm)
{
    const bool loaded = waitUntil([vm] { return vm->hasLoaded() && !vm->isLoading(); });
    screen().settle();
    return loaded;
}

InsuranceRootViewModel *InsuranceScreenTest::showLoaded()
{
    InsuranceRootViewModel *vm = showRoot();
    return vm && waitForLoad(vm) ? vm : nullptr;
}

void InsuranceScreenTest::choose(InsuranceRootViewModel *vm, const QString &section)
{
    vm->chooseSection(section);
    screen().settle();
}

InsuranceRootViewModel *InsuranceScreenTest::show(const QString &section)
{
    InsuranceRootViewModel *vm = showLoaded();
    if (vm)
        choose(vm, section);
    return vm;
}

bool InsuranceScreenTest::sheetOpened()
{
    QObject *sheet = screen().root()->findChild<QObject *>(u"insuranceSheet"_qs);
    const bool opened = sheet && waitUntil([sheet] { return sheet->property("opened").toBool(); });
    screen().settle();
    return opened;
}

void InsuranceScreenTest::pick(const QString &picker, int index)
{
    screen().click(item(picker + u".picker"_qs));
    for (QQuickItem *option : screen().findShown(u"pickerOption"_qs)) {
        // Compares the option's own index, not its place in the list of shown items.
        if (option->property("index").toInt() == index)
            return screen().click(option);
    }
    ADD_FAILURE() << "no option " << index << " in " << picker.toStdString();
}

int InsuranceScreenTest::shownCount(const QString &objectName)
{
    return int(screen().findShown(objectName).size());
}

QStringList InsuranceScreenTest::textsInWindow()
{
    QStringList texts;
    collectTexts(screen().window().contentItem(), texts);
    return texts;
}

} // namespace lumora::test
