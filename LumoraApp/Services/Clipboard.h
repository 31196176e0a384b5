#pragma once

#include <QString>

namespace lumora {

// Where copied texts go: the system's clipboard, or a test's recorder. The app's one clipboard belongs
// to AppState (AppState::clipboard()); a copy replaces what was there.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void setText(const QString &text) = 0;
    virtual QString text() const = 0;
};

// The application's clipboard (QGuiApplication::clipboard()).
class SystemClipboard final : public Clipboard {
public:
    void setText(const QString &text) override;
    QString text() const override;
};

} // namespace lumora
