#pragma once

#include "State/AppState.h"
#include "support/InsuranceDemoServer.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace lumora::test {

// A signed-in app state whose server holds the demo family's insurance register, for the pages of the
// insurance screens. Set the faults before the page first loads: `holdAnswers` keeps every insurance
// answer back (the first load never ends), `failingPath` makes the fetch of that path fail with a 500,
// `noMembers` answers the member list with none (the overview still has its member cards),
// `materialsAnswer` answers the materials list with that JSON, and each path of `pictures` answers
// with a made-up photo.
class GalleryInsurance : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::AppState *appState READ appState CONSTANT)
    Q_PROPERTY(bool holdAnswers READ holdAnswers WRITE setHoldAnswers NOTIFY changed)
    Q_PROPERTY(QString failingPath READ failingPath WRITE setFailingPath NOTIFY changed)
    Q_PROPERTY(bool noMembers READ noMembers WRITE setNoMembers NOTIFY changed)
    Q_PROPERTY(QString materialsAnswer READ materialsAnswer WRITE setMaterialsAnswer NOTIFY changed)
    Q_PROPERTY(QStringList pictures READ pictures WRITE setPictures NOTIFY changed)
    Q_PROPERTY(QString origin READ origin CONSTANT)

public:
    explicit GalleryInsurance(QObject *parent = nullptr);
    ~GalleryInsurance() override;

    AppState *appState() const { return m_state.get(); }
    bool holdAnswers() const { return m_holdAnswers; }
    void setHoldAnswers(bool hold);
    QString failingPath() const { return m_failingPath; }
    void setFailingPath(const QString &path);
    bool noMembers() const { return m_noMembers; }
    void setNoMembers(bool none);
    QString materialsAnswer() const { return m_materialsAnswer; }
    void setMaterialsAnswer(const QString &json);
    QStringList pictures() const { return m_pictures; }
    void setPictures(const QStringList &paths);
    // The stand-in's "http://127.0.0.1:<port>".
    QString origin() const { return m_origin; }
    // The day key of the day so many days from today of the state's clock.
    Q_INVOKABLE QString dayKey(int daysFromToday) const;

Q_SIGNALS:
    void changed();

private:
    InsuranceDemoServer m_server;
    InsuranceDemoHome m_home;
    std::unique_ptr<AppState> m_state;
    bool m_holdAnswers = false;
    QString m_failingPath;
    bool m_noMembers = false;
    QString m_materialsAnswer;
    QStringList m_pictures;
    QString m_origin = m_server.server().baseUrl();
};

} // namespace lumora::test
