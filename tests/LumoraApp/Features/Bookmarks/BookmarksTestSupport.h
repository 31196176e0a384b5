#pragma once

#include "Features/Bookmarks/FaviconLoader.h"
#include "Services/UrlOpener.h"
#include "support/TestApp.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QList>
#include <QUrl>

namespace lumora::test {

// Icons still on their way when a test ends would outlive the client that fetches them.
inline bool waitForFavicons()
{
    return waitUntil([] { return FaviconLoader::fetchesRunning() == 0; });
}

// Keeps the links the app would have handed to the browser.
class RecordingUrlOpener final : public UrlOpener {
public:
    void open(const QUrl &url) override { opened.append(url); }
    QList<QUrl> opened;
};

// The app's state against the stand-in, its client holding the password, its links recorded.
struct BookmarksTestApp {
    BookmarksTestApp()
    {
        AppState &state = app.launch();
        state.api().setPassword(TestApp::password);
        auto recorder = std::make_unique<RecordingUrlOpener>();
        opener = recorder.get();
        state.setUrlOpener(std::move(recorder));
    }

    AppState &state() { return app.state(); }

    // The requests the server received with that method and path.
    QList<devserver::RecordedRequest> requestsTo(const QByteArray &method, const QString &path) const
    {
        QList<devserver::RecordedRequest> found;
        for (const devserver::RecordedRequest &request : app.server.requests()) {
            if (request.method == method && request.path == path)
                found.append(request);
        }
        return found;
    }

    TestApp app;
    RecordingUrlOpener *opener = nullptr;
};

} // namespace lumora::test
