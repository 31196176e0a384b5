/*
 * Carries out the create, update and delete requests shared by the record routes, on a Collection
 * and a schema that the caller supplies. Each function validates before it writes and turns a
 * refusal text into a 400 answer. An optional completion runs after the body has been applied and
 * may add derived fields or refuse the record.
 */
#include "routes/RecordRoutes.h"

namespace lumora::devserver {

namespace {

// An id that is not a string is printed as an integer, for use in messages.
QString idText(const QJsonValue &id)
{
    return id.isString() ? id.toString() : QString::number(id.toInteger());
}

} // namespace

Response createRecord(const RouteRequest &request, Collection &records, const RecordSchema &schema,
                      const RecordCompletion &complete)
{
    const std::optional<QJsonObject> body = request.objectBody();
    if (!body)
        return notAnObject();
    QString refusal;
    std::optional<QJsonObject> record = recordFromBody(schema, *body, &refusal);
    // The completion needs a finished record, so it is skipped when the body was refused, and the
    // refusal from recordFromBody is kept.
    if (record && complete)
        refusal = complete(*record);
    if (!record || !refusal.isEmpty())
        return Response::error(400, refusal);
    records.append(*record);
    return Response::json(*record, 201);
}

Response updateRecord(const RouteRequest &request, Collection &records, const RecordSchema &schema,
                      const QJsonValue &id, const QString &what, const RecordCompletion &complete)
{
    // An unknown id answers 404 before the body is looked at. The record is a copy, so a refused
    // merge or completion leaves the stored one unchanged.
    std::optional<QJsonObject> record = records.find(id);
    if (!record)
        return notFound(what, id);
    const std::optional<QJsonObject> body = request.objectBody();
    if (!body)
        return notAnObject();
    QString refusal;
    if (!mergeBody(schema, *record, *body, &refusal))
        return Response::error(400, refusal);
    if (complete) {
        // Sees the merged record, so derived values follow the new fields: a loan's rate changed
        // from 6 to 3 gets the monthly rate 0.25.
        refusal = complete(*record);
        if (!refusal.isEmpty())
            return Response::error(400, refusal);
    }
    records.replace(*record);
    return Response::json(*record);
}

Response deleteRecord(Collection &records, const QJsonValue &id, const QString &what)
{
    if (!records.remove(id))
        return notFound(what, id);
    // Callers may test for this 204 to do follow-up work, as the deletion of a loan does.
    return Response::bytes({}, {}, 204);
}

Response notFound(const QString &what, const QJsonValue &id)
{
    // Both values are given to one arg call, which fills them in a single pass, so an id
    // containing "%1" is shown as it is.
    return Response::error(404, u"找不到%1：%2"_qs.arg(what, idText(id)));
}

Response notAnObject()
{
    return Response::error(400, u"请求体必须是 JSON 对象"_qs);
}

} // namespace lumora::devserver
