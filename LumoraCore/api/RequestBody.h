#pragma once

#include "api/AnyEncodable.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace lumora {

// How the endpoint functions assemble their bodies. Every map is turned into a JSON tree before
// anything is sent, so a value without a JSON form fails the call with the APIError
// "无法编码的请求体类型：…" and never reaches the server half-written or missing.

// The map as a body for the operations that send an AnyEncodable.
AnyEncodable encodedBody(const QVariantMap &body);

// The map unchanged, once it is known to convert. The operations that answer with a JSON object would
// otherwise drop a body they cannot convert and send the creation empty, which the caller would take
// for success.
QVariantMap convertibleBody(QVariantMap body);

// The key is written only when the value is present; an empty text counts as present.
template <typename T> void insertIfPresent(QVariantMap &body, const QString &key, const std::optional<T> &value)
{
    if (value)
        body.insert(key, QVariant::fromValue(*value));
}

// Integer ids as JSON numbers, in the caller's order.
QVariantList idList(const QList<qint64> &ids);

// Maps handed in by a caller (reorder items, import items) as one JSON array.
QVariantList mapList(const QList<QVariantMap> &maps);

} // namespace lumora
