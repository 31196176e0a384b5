/*
 * Turns a request's JSON object into a record to store by walking the schema's rules. Creation and
 * update share one path: find the value under either spelling of its key, check and convert it by
 * the field's kind, then write or remove the stored key. Both stop at the first value they refuse,
 * so the caller gets one refusal text and never a half-filled record.
 */
#include "routes/RecordSchema.h"

#include "routes/RouteValues.h"

#include "json/DecoderStyle.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace lumora::devserver {

namespace {

// The body's value for the field, undefined when the body does not mention it.
QJsonValue bodyValue(const FieldRule &rule, const QJsonObject &body)
{
    // The stored spelling wins when a body carries both: with "member_id" and "memberId" present
    // the second is not read, even if the first is null.
    if (body.contains(rule.key))
        return body.value(rule.key);
    return body.value(snakeCaseToCamelCase(rule.key));
}

bool isTextList(const QJsonValue &value)
{
    if (!value.isArray())
        return false;
    const QJsonArray items = value.toArray();
    return std::all_of(items.begin(), items.end(), [](const QJsonValue &item) { return item.isString(); });
}

// What the field keeps for a value the body gives: the value in its stored form, or undefined for none.
// Nothing, with the refusal's text, for a value the field does not accept.
std::optional<QJsonValue> accepted(const FieldRule &rule, const QJsonValue &value, QString *refusal)
{
    // Null is handled before the kind is looked at, so no kind refuses it here; the callers still
    // refuse it for a required field without a fallback.
    if (value.isNull())
        return rule.fallback;
    const auto refuse = [&](const QString &what) -> std::optional<QJsonValue> {
        *refusal = u"“%1”%2"_qs.arg(rule.key, what);
        return std::nullopt;
    };
    switch (rule.kind) {
    case FieldKind::Text:
        if (!value.isString())
            return refuse(u"必须是文本"_qs);
        // Trimming serves only the test; an accepted text keeps its outer spaces.
        if (rule.required && value.toString().trimmed().isEmpty())
            return refuse(u"不能为空"_qs);
        return value;
    case FieldKind::OptionalText:
        if (!value.isString())
            return refuse(u"必须是文本"_qs);
        return value.toString().isEmpty() ? rule.fallback : value;
    case FieldKind::Day:
        if (!value.isString())
            return refuse(u"必须是文本"_qs);
        if (value.toString().isEmpty())
            return rule.fallback;
        if (!isDayKey(value.toString()))
            return refuse(u"必须是 yyyy-MM-dd 格式的日期"_qs);
        return value;
    case FieldKind::Number:
        if (!value.isDouble())
            return refuse(u"必须是数字"_qs);
        return value;
    case FieldKind::Integer:
        if (!value.isDouble())
            return refuse(u"必须是数字"_qs);
        // Halves round away from zero: 2.5 is kept as 3 and -2.5 as -3.
        return QJsonValue(qint64(std::llround(value.toDouble())));
    case FieldKind::Flag:
        if (!value.isBool())
            return refuse(u"必须是 true 或 false"_qs);
        return value;
    case FieldKind::NumericFlag:
        if (value.isBool())
            return QJsonValue(value.toBool() ? 1 : 0);
        if (value.isDouble() && (value.toDouble() == 0 || value.toDouble() == 1))
            return QJsonValue(value.toInt());
        return refuse(u"必须是 true 或 false"_qs);
    case FieldKind::TextList:
        if (!isTextList(value))
            return refuse(u"必须是文本数组"_qs);
        return value;
    }
    // Each kind returns inside the switch. A new FieldKind needs its own case, since arriving here
    // is undefined behaviour.
    Q_UNREACHABLE();
}

void store(QJsonObject &record, const QString &key, const QJsonValue &value)
{
    // Undefined stands for "no value", so on an update it also drops what the record held before.
    if (value.isUndefined())
        record.remove(key);
    else
        record.insert(key, value);
}

} // namespace

std::optional<QJsonObject> recordFromBody(const RecordSchema &schema, const QJsonObject &body, QString *refusal)
{
    QJsonObject record;
    for (const FieldRule &rule : schema) {
        const QJsonValue given = bodyValue(rule, body);
        if (given.isUndefined()) {
            if (rule.required) {
                *refusal = u"缺少“%1”"_qs.arg(rule.key);
                return std::nullopt;
            }
            store(record, rule.key, rule.fallback);
            continue;
        }
        const std::optional<QJsonValue> value = accepted(rule, given, refusal);
        if (!value)
            return std::nullopt;
        // Reached when the key was given but left nothing to keep, such as a null for a field
        // without a fallback.
        if (rule.required && value->isUndefined()) {
            *refusal = u"缺少“%1”"_qs.arg(rule.key);
            return std::nullopt;
        }
        store(record, rule.key, *value);
    }
    return record;
}

bool mergeBody(const RecordSchema &schema, QJsonObject &record, const QJsonObject &body, QString *refusal)
{
    // The changes go into a copy, so a refusal at a later field cannot leave earlier ones applied.
    QJsonObject merged = record;
    for (const FieldRule &rule : schema) {
        const QJsonValue given = bodyValue(rule, body);
        if (given.isUndefined())
            continue;
        const std::optional<QJsonValue> value = accepted(rule, given, refusal);
        if (!value)
            return false;
        if (rule.required && value->isUndefined()) {
            *refusal = u"“%1”不能为空"_qs.arg(rule.key);
            return false;
        }
        store(merged, rule.key, *value);
    }
    record = merged;
    return true;
}

} // namespace lumora::devserver
