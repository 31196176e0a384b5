/*
 * Holds the busy flag and last error of one request: begin() sets the flag, and fail() or finish()
 * clears it.
 */
#include "Components/FormSheetState.h"

namespace lumora {

FormSheetState::FormSheetState(QString idleText, QString busyText, QObject *parent)
    : QObject(parent), m_idleText(std::move(idleText)), m_busyText(std::move(busyText))
{
}

void FormSheetState::reset()
{
    m_errorText.clear();
    m_busy = false;
    Q_EMIT changed();
}

void FormSheetState::begin()
{
    m_busy = true;
    Q_EMIT changed();
}

void FormSheetState::fail(const QString &text)
{
    m_errorText = text;
    m_busy = false;
    Q_EMIT changed();
}

void FormSheetState::finish()
{
    // Sent while still busy, so directly connected listeners close the sheet before its action is
    // offered again.
    Q_EMIT closeRequested();
    m_busy = false;
    Q_EMIT changed();
}

} // namespace lumora
