/*
 * Gives a body encoding failure one fixed text, kept as UTF-8 for what().
 */
#include "api/BodyEncodingError.h"

namespace lumora {

BodyEncodingError::BodyEncodingError() : m_what(description().toUtf8())
{
}

QString BodyEncodingError::description() const
{
    return u"请求体无法写成 JSON：其中的数字不是有限值"_qs;
}

} // namespace lumora
