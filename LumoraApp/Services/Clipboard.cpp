#include "Services/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace lumora {

void SystemClipboard::setText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

QString SystemClipboard::text() const
{
    return QGuiApplication::clipboard()->text();
}

} // namespace lumora
