#include "support/GalleryInsurance.h"

#include "util/DateUtils.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>

namespace lumora::test {

GalleryInsurance::GalleryInsurance(QObject *parent) : QObject(parent)
{
    const QDir folder(m_folder.path());
    m_state =
        std::make_unique<AppState>(m_server.server().baseUrl(), QStringList{}, m_secureStore,
                                   AppStateStorage{folder.filePath(u"Lumora"_qs), folder.filePath(u"settings.ini"_qs)});
    m_state->api().setPassword(InsuranceDemoServer::password);
    m_state->setAuthenticated(true);
}

GalleryInsurance::~GalleryInsurance()
{
    // Answers held back would keep their loads waiting past the client's end, which never resumes
    // them: the server goes first, so that every request fails and its load ends.
    if (m_holdAnswers) {
        m_server.server().stop();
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

QString GalleryInsurance::dayKey(int daysFromToday) const
{
    const Calendar calendar = DateUtils::currentCalendar();
    return calendar.day(m_state->clock().now()).addDays(daysFromToday).toString(u"yyyy-MM-dd"_qs);
}

} // namespace lumora::test
