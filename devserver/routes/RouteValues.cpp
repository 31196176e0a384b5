/*
 * Converts request texts and the clock's time into the ids, day keys and timestamps the routes
 * use.
 */
#include "routes/RouteValues.h"

#include "Router.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>

namespace lumora::devserver {

std::optional<qint64> integerParam(const RouteRequest &request, const QString &name)
{
    const QString text = request.param(name);
    // Any eighteen digits fit a qint64, whose largest value has nineteen, so the conversion cannot
    // overflow. A sign gives nothing.
    if (text.isEmpty() || text.size() > 18 ||
        !std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; }))
        return std::nullopt;
    return text.toLongLong();
}

bool isDayKey(const QString &text)
{
    return text.size() == 10 && QDate::fromString(text, u"yyyy-MM-dd").isValid();
}

QString nowTimestamp()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

double nowSeconds()
{
    return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
}

QString todayKey()
{
    return QDate::currentDate().toString(Qt::ISODate);
}

} // namespace lumora::devserver
