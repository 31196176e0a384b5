/*
 * Turns stored bytes back into a password, refusing malformed or empty ones.
 */
#include "Services/SecureStore.h"

#include <QStringDecoder>

namespace lumora {

std::optional<QString> SecureStore::decodePassword(const QByteArray &bytes)
{
    // Stateless makes a character cut off at the end, such as a lone 0xC3, an error.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError() || text.isEmpty())
        return std::nullopt;
    return text;
}

} // namespace lumora
