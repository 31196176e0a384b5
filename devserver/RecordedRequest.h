#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <utility>

namespace lumora::devserver {

// One request as the server received it, decoded the way any standard server decodes it.
struct RecordedRequest {
    QByteArray method;                        // "GET", "POST", ...
    QString path;                             // decoded path, no query
    QList<std::pair<QString, QString>> query; // decoded the standard way (percent-decoding; '+' stays '+')
    QHash<QByteArray, QByteArray> headers;    // names lower-cased; repeated fields joined with ", "
    QByteArray body;

    // The first query value under `key`, or a null string.
    QString queryValue(const QString &key) const;
};

// Splits an encoded query ("a=1&b=%E4%B8%AD") into decoded pairs. Only '&' and '=' separate; an
// encoded "%26" or "%3D" stays inside its value, and '+' is not read as a blank.
QList<std::pair<QString, QString>> decodeQuery(QByteArrayView encodedQuery);

} // namespace lumora::devserver
