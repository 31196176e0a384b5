#pragma once

#include <QStringList>
#include <QtGlobal>

namespace lumora::test {

// Records every warning, critical and fatal message while it lives (QML warnings arrive this way),
// and still passes each message on to the previous handler. Messages of Qt's platform plugins
// (categories "qt.qpa.*") are not about the QML under test and are not recorded.
class QmlWarningCollector {
public:
    QmlWarningCollector();
    ~QmlWarningCollector();
    QmlWarningCollector(const QmlWarningCollector &) = delete;
    QmlWarningCollector &operator=(const QmlWarningCollector &) = delete;

    const QStringList &messages() const { return m_messages; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message);

    QStringList m_messages;
    QtMessageHandler m_previous = nullptr;
};

} // namespace lumora::test
