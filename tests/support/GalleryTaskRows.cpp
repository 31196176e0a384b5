/*
 * Passes a task map from QML through the app's own JSON decoding and pairs it with a fixed time.
 */
#include "support/GalleryTaskRows.h"

#include "util/DateUtils.h"
#include "json/JsonReader.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace lumora::test {

TaskRowContent GalleryTaskRows::of(const QVariantMap &task) const
{
    const QByteArray json = QJsonDocument(QJsonObject::fromVariantMap(task)).toJson(QJsonDocument::Compact);
    const QDateTime noon(QDate(2026, 3, 14), QTime(12, 0), DateUtils::deviceTimeZone());
    // Undecodable input gives a default task's row.
    return TaskRowContent(decodeRecord<TodoTask>(json, DecoderStyle::Plain).value_or(TodoTask{}), noon);
}

} // namespace lumora::test
