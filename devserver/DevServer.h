#pragma once

#include <QObject>

namespace lumora::devserver {

// The local stand-in for the REST server.
class DevServer : public QObject {
    Q_OBJECT
public:
    explicit DevServer(QObject *parent = nullptr);
};

} // namespace lumora::devserver
