#pragma once

// Small helpers for the record tests: decode a record from JSON text, and read back what an encoder
// wrote.

#include "json/JsonReader.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <gtest/gtest.h>

namespace lumora::testing {

// The record decoded from the JSON text; a failed decode fails the test and gives the default record.
template <typename T> T decoded(const char *json, DecoderStyle style = DecoderStyle::Plain)
{
    std::optional<T> record = decodeRecord<T>(QByteArrayView(json), style);
    EXPECT_TRUE(record) << json;
    return record.value_or(T{});
}

// The keys of the object the record encodes to, in the order written.
template <typename T> QList<QString> encodedKeys(const T &record)
{
    const QByteArray text = encodeJson(record);
    const std::optional<JsonDocument> document = JsonDocument::parse(text);
    EXPECT_TRUE(document) << text.constData();
    QList<QString> keys;
    if (!document)
        return keys;
    for (const JsonMember member : document->root().members())
        keys.push_back(member.nameString());
    return keys;
}

// Encodes the record and decodes the text again.
template <typename T> T roundTripped(const T &record, DecoderStyle style = DecoderStyle::Plain)
{
    const QByteArray text = encodeJson(record);
    std::optional<T> again = decodeRecord<T>(text, style);
    EXPECT_TRUE(again) << text.constData();
    return again.value_or(T{});
}

} // namespace lumora::testing
