#include "json/JsonWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace lumora {

// Writes straight into the text that take() hands out: no buffer between, no copy at the end.
struct JsonWriter::Impl {
    QByteArray text;
    qsizetype used = 0;
    // One entry per open object or array: whether something was written in it yet.
    std::vector<bool> nonEmpty;
    bool afterKey = false;
    bool ok = true;

    char *reserve(qsizetype n)
    {
        if (used + n > text.size())
            text.resize(std::max(text.size() * 2, used + n + 256));
        return text.data() + used;
    }

    void put(char c) { *reserve(1) = c, ++used; }

    void putRaw(const char *data, qsizetype n)
    {
        std::copy_n(data, n, reserve(n));
        used += n;
    }

    // A comma before every value or key but the first of its container; none after a key.
    void separate()
    {
        if (afterKey) {
            afterKey = false;
            return;
        }
        if (!nonEmpty.empty()) {
            if (nonEmpty.back())
                put(',');
            nonEmpty.back() = true;
        }
    }

    void open(char bracket)
    {
        separate();
        put(bracket);
        nonEmpty.push_back(false);
    }

    void close(char bracket)
    {
        nonEmpty.pop_back();
        put(bracket);
    }

    // UTF-16 to escaped UTF-8; a lone surrogate becomes U+FFFD as QString::toUtf8 makes it.
    void quoted(QStringView s)
    {
        static constexpr char hex[] = "0123456789abcdef";
        const qsizetype n = s.size();
        char *out = reserve(3 * n + 2); // every UTF-16 unit takes at most 3 bytes, escapes aside
        *out++ = '"';
        for (qsizetype i = 0; i < n; ++i) {
            char32_t c = s[i].unicode();
            if (c < 0x80) {
                if (c >= 0x20 && c != '"' && c != '\\') {
                    *out++ = char(c);
                    continue;
                }
                // Escapes take up to 6 bytes for one unit: make room for the rest of the text.
                used = out - text.data();
                out = reserve(6 + 3 * (n - i) + 1);
                *out++ = '\\';
                switch (c) {
                case '"':
                    *out++ = '"';
                    break;
                case '\\':
                    *out++ = '\\';
                    break;
                case '\b':
                    *out++ = 'b';
                    break;
                case '\f':
                    *out++ = 'f';
                    break;
                case '\n':
                    *out++ = 'n';
                    break;
                case '\r':
                    *out++ = 'r';
                    break;
                case '\t':
                    *out++ = 't';
                    break;
                default:
                    *out++ = 'u';
                    *out++ = '0';
                    *out++ = '0';
                    *out++ = hex[c >> 4];
                    *out++ = hex[c & 0xF];
                }
                continue;
            }
            if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(s[i + 1].unicode())) {
                c = QChar::surrogateToUcs4(char16_t(c), s[i + 1].unicode());
                ++i;
            } else if (QChar::isSurrogate(c)) {
                c = 0xFFFD;
            }
            if (c < 0x800) {
                *out++ = char(0xC0 | (c >> 6));
            } else if (c < 0x10000) {
                *out++ = char(0xE0 | (c >> 12));
                *out++ = char(0x80 | ((c >> 6) & 0x3F));
            } else {
                *out++ = char(0xF0 | (c >> 18));
                *out++ = char(0x80 | ((c >> 12) & 0x3F));
                *out++ = char(0x80 | ((c >> 6) & 0x3F));
            }
            *out++ = char(0x80 | (c & 0x3F));
        }
        *out++ = '"';
        used = out - text.data();
    }

    void quoted(std::string_view s)
    {
        bool plain = true;
        for (const char c : s)
            plain = plain && static_cast<unsigned char>(c) >= 0x20 && c != '"' && c != '\\';
        if (!plain) {
            quoted(QString::fromUtf8(s.data(), qsizetype(s.size())));
            return;
        }
        char *out = reserve(qsizetype(s.size()) + 2);
        *out++ = '"';
        out = std::copy(s.begin(), s.end(), out);
        *out++ = '"';
        used = out - text.data();
    }

    void numeral(qint64 n)
    {
        char *out = reserve(32);
        used = std::to_chars(out, out + 32, n).ptr - text.data();
    }

    // The shortest digits that read back as the same double, a whole number written as 3.0.
    void numeral(double n)
    {
        char *out = reserve(34);
        char *end = std::to_chars(out, out + 32, n).ptr;
        if (std::find_if(out, end, [](char c) { return c == '.' || c == 'e'; }) == end) {
            *end++ = '.';
            *end++ = '0';
        }
        used = end - text.data();
    }
};

JsonWriter::JsonWriter() : d(std::make_unique<Impl>())
{
}
JsonWriter::~JsonWriter() = default;

void JsonWriter::startObject()
{
    d->open('{');
}
void JsonWriter::endObject()
{
    d->close('}');
}
void JsonWriter::startArray()
{
    d->open('[');
}
void JsonWriter::endArray()
{
    d->close(']');
}

void JsonWriter::key(std::string_view key)
{
    d->separate();
    d->quoted(key);
    d->put(':');
    d->afterKey = true;
}

void JsonWriter::key(QStringView key)
{
    d->separate();
    d->quoted(key);
    d->put(':');
    d->afterKey = true;
}

void JsonWriter::string(QStringView text)
{
    d->separate();
    d->quoted(text);
}

void JsonWriter::boolean(bool flag)
{
    d->separate();
    if (flag)
        d->putRaw("true", 4);
    else
        d->putRaw("false", 5);
}

void JsonWriter::int64(qint64 number)
{
    d->separate();
    d->numeral(number);
}

void JsonWriter::null()
{
    d->separate();
    d->putRaw("null", 4);
}

void JsonWriter::number(double number)
{
    if (!std::isfinite(number)) {
        d->ok = false;
        null();
        return;
    }
    d->separate();
    // The shortest text that reads back as the same double.
    d->numeral(number);
}

bool JsonWriter::ok() const
{
    return d->ok;
}

QByteArray JsonWriter::take()
{
    QByteArray text = std::move(d->text);
    text.truncate(d->used);
    *d = Impl();
    return text;
}

} // namespace lumora
