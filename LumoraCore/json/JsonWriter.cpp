#include "json/JsonWriter.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <charconv>
#include <cmath>
#include <iterator>
#include <string>

namespace lumora {

namespace {

// UTF-16 to UTF-8 into a reused buffer; a lone surrogate becomes U+FFFD as QString::toUtf8 does.
void appendUtf8(std::string &out, QStringView text)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = text[i].unicode();
        if (c < 0x80) {
            out.push_back(char(c));
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
            c = QChar::surrogateToUcs4(char16_t(c), text[i + 1].unicode());
            ++i;
        } else if (QChar::isSurrogate(c)) {
            c = 0xFFFD;
        }
        if (c < 0x800) {
            out.push_back(char(0xC0 | (c >> 6)));
        } else if (c < 0x10000) {
            out.push_back(char(0xE0 | (c >> 12)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (c >> 18)));
            out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        }
        out.push_back(char(0x80 | (c & 0x3F)));
    }
}

} // namespace

struct JsonWriter::Impl {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer{buffer};
    std::string scratch;
    bool ok = true;

    void writeString(QStringView text, bool asKey)
    {
        scratch.clear();
        appendUtf8(scratch, text);
        const auto length = rapidjson::SizeType(scratch.size());
        if (asKey)
            writer.Key(scratch.data(), length, true);
        else
            writer.String(scratch.data(), length, true);
    }
};

JsonWriter::JsonWriter() : d(std::make_unique<Impl>()) {}
JsonWriter::~JsonWriter() = default;

void JsonWriter::startObject() { d->writer.StartObject(); }
void JsonWriter::endObject() { d->writer.EndObject(); }
void JsonWriter::startArray() { d->writer.StartArray(); }
void JsonWriter::endArray() { d->writer.EndArray(); }
void JsonWriter::key(std::string_view key) { d->writer.Key(key.data(), rapidjson::SizeType(key.size()), true); }
void JsonWriter::key(QStringView key) { d->writeString(key, true); }
void JsonWriter::string(QStringView text) { d->writeString(text, false); }
void JsonWriter::boolean(bool flag) { d->writer.Bool(flag); }
void JsonWriter::int64(qint64 number) { d->writer.Int64(number); }
void JsonWriter::null() { d->writer.Null(); }

void JsonWriter::number(double number)
{
    if (!std::isfinite(number)) {
        d->ok = false;
        d->writer.Null();
        return;
    }
    // The shortest digits that read back as the same double (RapidJSON's own can be longer), keeping
    // its style of writing whole numbers as 3.0.
    char digits[32];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
    std::string text(digits, size_t(end - digits));
    if (text.find_first_of(".e") == std::string::npos)
        text += ".0";
    d->writer.RawValue(text.data(), text.size(), rapidjson::kNumberType);
}

bool JsonWriter::ok() const { return d->ok; }

QByteArray JsonWriter::take()
{
    QByteArray text(d->buffer.GetString(), qsizetype(d->buffer.GetSize()));
    d->buffer.Clear();
    d->writer.Reset(d->buffer);
    d->ok = true;
    return text;
}

} // namespace lumora
