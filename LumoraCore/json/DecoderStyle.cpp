/*
 * Converts snake_case keys to camelCase in two forms that must follow the same rules: one works on
 * QString, the other writes ASCII keys straight into a std::string and hands the rest to the
 * first. Underscores at either end of a key are kept.
 */
#include "json/DecoderStyle.h"

#include <QList>

#include <algorithm>

namespace lumora {

QString snakeCaseToCamelCase(QStringView key)
{
    qsizetype first = 0;
    while (first < key.size() && key[first] == u'_')
        ++first;
    // This return also guarantees a character other than "_", which stops the backward loop below.
    if (first == key.size())
        return key.toString();
    qsizetype last = key.size();
    while (key[last - 1] == u'_')
        --last;

    const QStringView middle = key.mid(first, last - first);
    const QList<QStringView> pieces = middle.split(u'_', Qt::SkipEmptyParts);
    // Empty parts are skipped, so "a__b" gives "aB". A single piece is returned with its capitals
    // untouched: "_ID" stays "_ID".
    if (pieces.size() <= 1)
        return key.toString();

    QString result = key.left(first).toString();
    result += pieces.front().toString().toLower();
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        const QString piece = pieces[i].toString();
        result += piece.left(1).toUpper();
        result += piece.mid(1).toLower();
    }
    result += key.mid(last);
    return result;
}

void snakeCaseToCamelCase(std::string_view key, std::string &out)
{
    if (!std::all_of(key.begin(), key.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        out = snakeCaseToCamelCase(QString::fromUtf8(key.data(), qsizetype(key.size()))).toStdString();
        return;
    }
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
    // For a key of underscores alone the search finds nothing and the minimum gives the key's
    // size; the middle is then empty and the key is copied unchanged.
    const std::size_t first = std::min(key.find_first_not_of('_'), key.size());
    const std::size_t last = first == key.size() ? first : key.find_last_not_of('_') + 1;
    const std::string_view middle = key.substr(first, last - first);
    // The middle neither starts nor ends with "_": one piece unless it holds one.
    if (middle.find('_') == std::string_view::npos) {
        out.assign(key);
        return;
    }
    // From here on the output is overwritten while the key is still being read, so the key must
    // not be a view into it.
    out.assign(key.substr(0, first));
    // The first piece all in lower case, each further one with its first letter raised.
    bool pieceStarts = false;
    for (const char c : middle) {
        if (c == '_') {
            pieceStarts = true;
            continue;
        }
        out += pieceStarts ? upper(c) : lower(c);
        pieceStarts = false;
    }
    out.append(key.substr(last));
}

} // namespace lumora
