#include "json/DecoderStyle.h"

#include <QList>

namespace lumora {

QString snakeCaseToCamelCase(QStringView key)
{
    qsizetype first = 0;
    while (first < key.size() && key[first] == u'_')
        ++first;
    if (first == key.size())
        return key.toString();
    qsizetype last = key.size();
    while (key[last - 1] == u'_')
        --last;

    const QStringView middle = key.mid(first, last - first);
    const QList<QStringView> pieces = middle.split(u'_', Qt::SkipEmptyParts);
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

} // namespace lumora
