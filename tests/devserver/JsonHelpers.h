/*
 * Converts between raw bytes and Qt JSON values for the tests, and gives GoogleTest printers so
 * that a failed comparison shows readable text.
 */
#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <ostream>

namespace lumora::test {

inline QJsonObject jsonObject(const QByteArray &json)
{
    // Bytes that don't parse, or whose root is an array, give an empty object here instead of an
    // error.
    return QJsonDocument::fromJson(json).object();
}

inline QJsonArray jsonArray(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).array();
}

inline QByteArray jsonBytes(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace lumora::test

// Readable failure messages for the Qt types the tests compare.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QByteArray &bytes, std::ostream *out)
{
    *out << '"' << bytes.toStdString() << '"';
}
inline void PrintTo(const QJsonObject &object, std::ostream *out)
{
    *out << lumora::test::jsonBytes(object).toStdString();
}
