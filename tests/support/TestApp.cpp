#include "support/TestApp.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

namespace lumora::test {

TestApp::TestApp(SecureStore *store) : m_store(store ? store : &secureStore)
{
}

TestApp::~TestApp()
{
    // A test may end while work it started is still on its way (the pull behind a replayed queue, a
    // snapshot being saved); torn down then, the app would leave that work's coroutines suspended.
    if (m_state)
        waitUntil([this] { return !m_state->isBusy(); }, std::chrono::seconds(5));
    quit();
}

AppState &TestApp::launch()
{
    quit();
    m_state = std::make_unique<AppState>(server.baseUrl(), QStringList{}, *m_store, storage());
    return *m_state;
}

void TestApp::quit()
{
    m_state.reset();
    processEvents();
}

AppStateStorage TestApp::storage() const
{
    return {snapshotFolder(), settingsFile()};
}

QString TestApp::settingsFile() const
{
    return QDir(m_folder.path()).filePath(u"settings.ini"_qs);
}

QString TestApp::snapshotFolder() const
{
    return QDir(m_folder.path()).filePath(u"Lumora"_qs);
}

bool waitUntil(const std::function<bool()> &condition, std::chrono::milliseconds timeout)
{
    return QTest::qWaitFor(condition, int(timeout.count()));
}

void processEvents()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

} // namespace lumora::test
