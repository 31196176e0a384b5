#pragma once

#include "DevServerThread.h"

#include <QDate>
#include <QTemporaryDir>

#include <memory>

namespace lumora::test {

// The stand-in server holding the demo family's insurance register (four members, nine policies, a
// pasted policy text) around `today`, for the insurance screens' tests and gallery pages.
class InsuranceDemoServer {
public:
    static inline const QString password = QStringLiteral("open sesame");

    explicit InsuranceDemoServer(QDate today = QDate::currentDate());

    devserver::DevServerThread &server() { return *m_server; }

private:
    QTemporaryDir m_folder;
    std::unique_ptr<devserver::DevServerThread> m_server;
};

} // namespace lumora::test
