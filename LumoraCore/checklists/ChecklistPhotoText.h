#pragma once

#include "json/JsonReader.h"

#include <QByteArray>
#include <QHashFunctions>
#include <QString>

namespace lumora {

// An entry's photo: its data URL kept as the UTF-8 bytes the server sent. A data URL is Base64, ASCII
// through and through, and a list of entries may carry megabytes of them: as bytes a load copies them
// once instead of widening each to UTF-16, and a picture is decoded from them only when a tile shows
// it. It reads, compares and is written as the text it holds.
class ChecklistPhotoText {
public:
    ChecklistPhotoText() = default;
    // A photo made on the device, or written in a test, is a text.
    ChecklistPhotoText(const QString &text) : m_utf8(text.toUtf8()) {}
    static ChecklistPhotoText fromUtf8(QByteArray utf8);

    const QByteArray &utf8() const { return m_utf8; }
    bool isEmpty() const { return m_utf8.isEmpty(); }
    QString toString() const { return QString::fromUtf8(m_utf8); }
    operator QString() const { return toString(); }

    bool operator==(const ChecklistPhotoText &) const = default;
    friend bool operator==(const ChecklistPhotoText &photo, const QString &text) { return photo.toString() == text; }

private:
    QByteArray m_utf8;
};

size_t qHash(const ChecklistPhotoText &photo, size_t seed = 0);

// Read from a JSON text straight into bytes, without a QString between.
template <> struct JsonCodec<ChecklistPhotoText> {
    static std::optional<ChecklistPhotoText> decode(JsonView v, DecoderStyle);
    static void encode(JsonWriter &w, const ChecklistPhotoText &photo) { w.string(photo.toString()); }
};

} // namespace lumora
