/*
 * Turns an encoded query string into decoded name and value pairs, kept in the order they were
 * sent, and looks values up in that list by a linear scan, so a repeated name keeps all its
 * values.
 */
#include "RecordedRequest.h"

namespace lumora::devserver {

QString RecordedRequest::queryValue(const QString &key) const
{
    for (const auto &[name, value] : query) {
        if (name == key)
            return value;
    }
    return {};
}

QList<std::pair<QString, QString>> decodeQuery(QByteArrayView encodedQuery)
{
    QList<std::pair<QString, QString>> pairs;
    if (encodedQuery.isEmpty())
        return pairs;
    // As servers read a form: "+" stands for a blank, so a client that sends "+" unencoded is caught.
    const auto decode = [](QByteArray part) {
        return QString::fromUtf8(QByteArray::fromPercentEncoding(part.replace('+', ' ')));
    };
    const QList<QByteArray> items = encodedQuery.toByteArray().split('&');
    for (const QByteArray &item : items) {
        if (item.isEmpty())
            continue;
        // Only the first "=" splits an item: "a=b=c" gives "a" and "b=c". An item without "=" gets
        // a null value, so queryValue answers the same for it as for a missing key.
        const qsizetype equals = item.indexOf('=');
        if (equals < 0)
            pairs.append({decode(item), QString()});
        else
            pairs.append({decode(item.first(equals)), decode(item.sliced(equals + 1))});
    }
    return pairs;
}

} // namespace lumora::devserver
