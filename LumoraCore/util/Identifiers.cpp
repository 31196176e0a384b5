/*
 * Builds record ids from a random UUID, whose Id128 text has no dashes.
 */
#include "util/Identifiers.h"

#include <QUuid>

namespace lumora {

QString newId(QStringView prefix)
{
    const QString digits = QString::fromLatin1(QUuid::createUuid().toByteArray(QUuid::Id128)).toUpper();
    return prefix + u'_' + QStringView(digits).left(8);
}

} // namespace lumora
