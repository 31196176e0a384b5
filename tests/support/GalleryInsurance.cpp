#include "support/GalleryInsurance.h"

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

GalleryInsurance::~GalleryInsurance() = default;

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

} // namespace lumora::test
