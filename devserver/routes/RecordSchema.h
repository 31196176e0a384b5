#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace lumora::devserver {

enum class FieldKind {
    Text,         // any text, the empty one included
    OptionalText, // a text that an empty one leaves absent (ids of other records, icons, notes)
    Day,          // a day key "yyyy-MM-dd"; an empty text leaves it absent
    Number,       // any number
    Integer,      // any number, kept rounded to a whole one
    Flag,         // true or false
    NumericFlag,  // true or false (or 0 and 1), kept as 0 or 1 the way a database column holds it
    TextList,     // an array of texts
};

// One field the server keeps for a record of some kind.
struct FieldRule {
    QString key; // the stored key; a body may also write it in camelCase ("member_id" as "memberId")
    FieldKind kind;
    QJsonValue fallback = QJsonValue::Undefined; // what a record holds without a value; undefined: nothing
    bool required = false;                       // a text that may not be blank
};

using RecordSchema = QList<FieldRule>;

// The record a creation body describes: each field from the body, or its fallback. Keys the schema does
// not name are ignored. Nothing, with the refusal's text, when a value has the wrong kind or a required
// text is missing or blank.
std::optional<QJsonObject> recordFromBody(const RecordSchema &schema, const QJsonObject &body, QString *refusal);

// Applies those keys of an update body that the schema names; every other field stays. A null (or an
// empty optional text or day) puts the fallback back or removes the field. False, with the refusal's text,
// when a value has the wrong kind or a required text is blank; the record is then unchanged.
bool mergeBody(const RecordSchema &schema, QJsonObject &record, const QJsonObject &body, QString *refusal);

} // namespace lumora::devserver
