#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <string_view>

namespace lumora {

template <typename T, typename Enable = void> struct JsonCodec;

// Streams compact JSON text. Records write themselves through field(), which leaves absent
// optional values out, as every record encoder of ours does.
class JsonWriter {
public:
    JsonWriter();
    ~JsonWriter();
    JsonWriter(const JsonWriter &) = delete;
    JsonWriter &operator=(const JsonWriter &) = delete;

    void startObject();
    void endObject();
    void startArray();
    void endArray();
    void key(std::string_view key);
    void key(QStringView key);

    void string(QStringView text);
    void boolean(bool flag);
    void int64(qint64 number);
    // A NaN or infinity has no JSON form: it is written as null and ok() turns false.
    void number(double number);
    void null();

    template <typename T> void value(const T &v) { JsonCodec<T>::encode(*this, v); }

    template <typename T> void field(std::string_view name, const T &v)
    {
        key(name);
        value(v);
    }

    template <typename T> void field(std::string_view name, const std::optional<T> &v)
    {
        if (v) {
            key(name);
            value(*v);
        }
    }

    bool ok() const;
    // The text written so far; the writer starts over empty.
    QByteArray take();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace lumora
