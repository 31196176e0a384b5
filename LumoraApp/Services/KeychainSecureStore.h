#pragma once

#include "Services/SecureStore.h"

#include <chrono>

namespace lumora {

// The password as a generic password in the desktop's keychain (the Secret Service on Linux): service
// the app's identifier, account "todo-password". Nothing is ever written anywhere else: when no
// keychain answers, nothing is kept.
class KeychainSecureStore final : public SecureStore {
public:
    static QString defaultService();

    // Each keychain job that has not answered within the timeout counts as failed: a keychain waiting
    // for an unlock prompt nobody sees must not hold up the sign-in.
    explicit KeychainSecureStore(QString service = defaultService(),
                                 std::chrono::milliseconds timeout = std::chrono::seconds(5));

    QCoro::Task<> save(QString password) override;
    QCoro::Task<std::optional<QString>> load() override;
    QCoro::Task<> remove() override;

private:
    QString m_service;
    std::chrono::milliseconds m_timeout;
};

} // namespace lumora
