#pragma once

#include <QUrl>

namespace lumora {

// Hands web addresses to the system's browser. The app's one opener belongs to AppState
// (AppState::urlOpener()); a test puts one of its own there that only records. Screens pass it only
// what webLink() let through:
//
//     if (const std::optional<QUrl> link = webLink(bookmark.url))
//         state->urlOpener().open(*link);
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void open(const QUrl &url) = 0;
};

// The system's handler for the address (QDesktopServices).
class DesktopUrlOpener final : public UrlOpener {
public:
    void open(const QUrl &url) override;
};

} // namespace lumora
