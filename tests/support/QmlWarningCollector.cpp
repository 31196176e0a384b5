/*
 * Routes Qt's process-wide message handler to the live collector through a file-level pointer,
 * since the handler is a plain function that carries no object.
 */
#include "support/QmlWarningCollector.h"

#include <QByteArrayView>

namespace lumora::test {

namespace {
QmlWarningCollector *active = nullptr;
}

QmlWarningCollector::QmlWarningCollector()
{
    // The pointer has room for one collector, so two must not live at once.
    Q_ASSERT(!active);
    active = this;
    m_previous = qInstallMessageHandler(&QmlWarningCollector::handle);
}

QmlWarningCollector::~QmlWarningCollector()
{
    // Restored first: with the pointer already null, handle() would drop messages.
    qInstallMessageHandler(m_previous);
    active = nullptr;
}

void QmlWarningCollector::handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const bool problem = type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg;
    const bool platformNoise = context.category && QByteArrayView(context.category).startsWith("qt.qpa.");
    if (active && problem && !platformNoise)
        active->m_messages.append(message);
    if (active && active->m_previous)
        active->m_previous(type, context, message);
}

} // namespace lumora::test
