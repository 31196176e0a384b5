/*
 * Holds the encoded password in one optional byte array; no operation awaits anything, so each is
 * finished when its call returns.
 */
#include "Services/InMemorySecureStore.h"

namespace lumora {

QCoro::Task<> InMemorySecureStore::save(QString password)
{
    if (!password.isEmpty())
        m_bytes = encodePassword(password);
    co_return;
}

QCoro::Task<std::optional<QString>> InMemorySecureStore::load()
{
    co_return m_bytes ? decodePassword(*m_bytes) : std::nullopt;
}

QCoro::Task<> InMemorySecureStore::remove()
{
    m_bytes.reset();
    co_return;
}

} // namespace lumora
