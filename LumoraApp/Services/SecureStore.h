#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <optional>

namespace lumora {

// Keeps the one login password between launches. Every operation is silent: a store that cannot be
// reached behaves as one that holds nothing, so the login screen simply asks again.
class SecureStore {
public:
    virtual ~SecureStore() = default;

    // Replaces the stored password. An empty password changes nothing.
    virtual QCoro::Task<> save(QString password) = 0;
    // The stored password, or nothing when none is stored, it cannot be read, it is empty or its
    // bytes are not UTF-8.
    virtual QCoro::Task<std::optional<QString>> load() = 0;
    virtual QCoro::Task<> remove() = 0;

protected:
    // The password is kept as its UTF-8 bytes, without a terminator.
    static QByteArray encodePassword(const QString &password) { return password.toUtf8(); }
    static std::optional<QString> decodePassword(const QByteArray &bytes);
};

} // namespace lumora
