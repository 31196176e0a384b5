#include "sync/PendingOperation.h"

#include "util/DateUtils.h"

#include <QUuid>

#include <algorithm>

namespace lumora {

namespace {

// Far more than any run of faults makes: a damaged file cannot have copies deleted beyond reason.
constexpr qint64 maxUncertainSends = 100;

QString newUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

} // namespace

PendingOperation PendingOperation::make(HTTPMethod method, QString path, std::optional<JSONValue> body)
{
    const QDateTime now = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch(), Qt::UTC);
    return {newUuid(), method, std::move(path), std::move(body), now};
}

QString PendingOperation::summary() const
{
    return toRawText(method) + u' ' + path;
}

std::optional<PendingOperation> PendingOperation::fromJson(JsonView json, DecoderStyle style)
{
    const JsonReader r(json, style);
    if (!r.isObject())
        return std::nullopt;
    // A write that does not read whole must never be sent: a guessed method, or a path or body that
    // is not the one queued, would change or create the wrong thing on the server.
    const std::optional<HTTPMethod> method = r.optional<HTTPMethod>("method");
    const std::optional<QString> path = r.optional<QString>("path");
    const JsonView body = r.find("body");
    const JsonView localBody = r.find("localBody");
    const JsonView follows = r.find("follows");
    if (!method || !path || !path->startsWith(u'/') || !(body.isNull() || body.isObject()) ||
        !(localBody.isNull() || localBody.isObject()) || !(follows.isNull() || follows.isString()))
        return std::nullopt;
    PendingOperation operation;
    operation.id = r.optional<QString>("id").value_or(newUuid());
    operation.method = *method;
    operation.path = *path;
    operation.body = r.optional<JSONValue>("body");
    operation.createdAt =
        DateUtils::parseISOWholeSeconds(r.optional<QString>("createdAt")).value_or(QDateTime::currentDateTimeUtc());
    operation.uncertainSends = int(std::clamp<qint64>(r.value<qint64>("uncertainSends", 0), 0, maxUncertainSends));
    operation.follows = r.optional<QString>("follows");
    operation.localBody = r.optional<JSONValue>("localBody");
    return operation;
}

void PendingOperation::toJson(JsonWriter &w) const
{
    w.startObject();
    w.field("id", id);
    w.field("method", method);
    w.field("path", path);
    w.field("body", body);
    w.field("createdAt", DateUtils::toISOWholeSeconds(createdAt));
    if (uncertainSends > 0)
        w.field("uncertainSends", qint64(uncertainSends));
    if (follows)
        w.field("follows", *follows);
    if (localBody)
        w.field("localBody", localBody);
    w.endObject();
}

bool sameBody(const std::optional<JSONValue> &a, const std::optional<JSONValue> &b)
{
    if (!a || !b)
        return !a && !b;
    return encodeJson(*a) == encodeJson(*b);
}

} // namespace lumora
