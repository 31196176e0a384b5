/*
 * Backs the gallery's insurance pages with a signed-in state whose server can be told how to
 * answer. Setters script answers on the server by path and then emit one shared signal; they never
 * touch the app state, so a page meets the script only through its own requests. Ready-made
 * answers go through the same call as failures, with status 200 in place of 500.
 */
#include "support/GalleryInsurance.h"

#include "util/DateUtils.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace lumora::test {

GalleryInsurance::GalleryInsurance(QObject *parent) : QObject(parent)
{
    // The server and home are declared before the state, so both exist by now and are destroyed
    // after it.
    m_state = m_home.signIn(m_server);
}

GalleryInsurance::~GalleryInsurance()
{
    // Answers held back would keep their loads waiting past the client's end, which never resumes
    // them: the server goes first, so that every request fails and its load ends.
    if (m_holdAnswers) {
        m_server.server().stop();
        // Runs for the whole second, as there is no earlier exit; each pass handles events for at
        // most 50 ms.
        QDeadlineTimer deadline(1000);
        while (!deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
}

void GalleryInsurance::setHoldAnswers(bool hold)
{
    m_holdAnswers = hold;
    // Longer than any page is looked at; the server lets them go when it stops.
    if (hold)
        m_server.server().delayNext(100, 600000, u"/api/insurance/"_qs);
    Q_EMIT changed();
}

void GalleryInsurance::setFailingPath(const QString &path)
{
    m_failingPath = path;
    if (!path.isEmpty())
        m_server.server().failNext(100, 500, R"({"error":"服务暂不可用"})", path);
    Q_EMIT changed();
}

void GalleryInsurance::setNoMembers(bool none)
{
    m_noMembers = none;
    if (none)
        m_server.server().failNext(100, 200, "[]", u"/api/insurance/members"_qs);
    Q_EMIT changed();
}

void GalleryInsurance::setMaterialsAnswer(const QString &json)
{
    m_materialsAnswer = json;
    m_server.server().failNext(100, 200, json.toUtf8(), u"/api/insurance/materials"_qs);
    Q_EMIT changed();
}

void GalleryInsurance::setPictures(const QStringList &paths)
{
    m_pictures = paths;
    QImage photo(480, 360, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient sky(0, 0, 480, 360);
    sky.setColorAt(0, QColor(u"#7B96B5"_qs));
    sky.setColorAt(1, QColor(u"#E89B3F"_qs));
    // A new QImage holds undefined pixels, so the first fill covers the whole picture.
    painter.fillRect(photo.rect(), sky);
    painter.fillRect(QRect(60, 60, 360, 240), QColor(u"#F5F1E8"_qs));
    painter.fillRect(QRect(90, 100, 220, 18), QColor(u"#5A9B6E"_qs));
    // Five bars, 28 apart and each 30 narrower: from y 140 and width 300 down to y 252 and width
    // 180.
    for (int line = 0; line < 5; ++line)
        painter.fillRect(QRect(90, 140 + line * 28, 300 - line * 30, 10), QColor(u"#B0A898"_qs));
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "PNG");
    for (const QString &path : paths)
        m_server.server().failNext(100, 200, png, path);
    Q_EMIT changed();
}

QString GalleryInsurance::dayKey(int daysFromToday) const
{
    const Calendar calendar = DateUtils::currentCalendar();
    // Counts from the state's clock, not the machine's: 0 is its today, -1 the day before.
    return calendar.day(m_state->clock().now()).addDays(daysFromToday).toString(u"yyyy-MM-dd"_qs);
}

} // namespace lumora::test
