#pragma once

#include "Services/SecureStore.h"

namespace lumora {

// A store that lives as long as the object, for tests of whatever signs in.
class InMemorySecureStore final : public SecureStore {
public:
    QCoro::Task<> save(QString password) override;
    QCoro::Task<std::optional<QString>> load() override;
    QCoro::Task<> remove() override;

    // The raw item, so that tests can see exactly what is kept or plant bytes of their own.
    const std::optional<QByteArray> &storedBytes() const { return m_bytes; }
    void setStoredBytes(std::optional<QByteArray> bytes) { m_bytes = std::move(bytes); }

private:
    std::optional<QByteArray> m_bytes;
};

} // namespace lumora
