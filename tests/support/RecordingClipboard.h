#pragma once

#include "Services/Clipboard.h"

#include <QStringList>

namespace lumora::test {

// Keeps every copied text instead of touching the machine's clipboard.
class RecordingClipboard final : public Clipboard {
public:
    void setText(const QString &text) override { copies.append(text); }
    QString text() const override { return copies.isEmpty() ? QString() : copies.last(); }

    QStringList copies;
};

} // namespace lumora::test
