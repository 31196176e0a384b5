#pragma once

#include "api/HTTPMethod.h"
#include "api/JSONValue.h"
#include "json/JsonReader.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace lumora {

// One write of the synced document that the server has not confirmed, kept to be sent again.
struct PendingOperation {
    QString id; // a UUID text, 36 upper-case characters
    HTTPMethod method = HTTPMethod::Post;
    QString path;
    std::optional<JSONValue> body;
    QDateTime createdAt;
    // How many times a create of a record the server numbers went out without an answer (a timeout, a
    // drop after sending, an end of the app while it was on its way): the server may hold it that many
    // times. 0 when it never left or was refused. Such a create is sent as it first went out, so that
    // every copy it made can be recognised.
    int uncertainSends = 0;
    // Of an edit or the deletion of a record the server has not numbered yet: the id of the queued create
    // it waits behind. Its path ends in "/" until the create's answer names the record.
    std::optional<QString> follows{};
    // Of a create: the record's create body on this device now, when edits made since wait behind the
    // create rather than ride in it. The record is found by it.
    std::optional<JSONValue> localBody{};

    // A new write with a fresh id, queued now (to the whole second, the precision the file keeps).
    static PendingOperation make(HTTPMethod method, QString path, std::optional<JSONValue> body);

    // "PUT /api/tasks/t1"
    QString summary() const;

    // Absent unless "method" is one of the five, "path" a text beginning with "/" and "body" an object
    // or absent; a missing id or an unreadable time are made afresh.
    static std::optional<PendingOperation> fromJson(JsonView json, DecoderStyle style = DecoderStyle::Plain);
    void toJson(JsonWriter &writer) const;
};

// Whether two bodies make the same write: their compact JSON texts (object keys in a fixed order)
// match, so kinds count: the text "true" and the flag true differ, as do "1.0" and 1.
bool sameBody(const std::optional<JSONValue> &a, const std::optional<JSONValue> &b);

} // namespace lumora
