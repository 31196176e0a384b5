#pragma once

#include "State/AppState.h"
#include "insurance/InsuranceRenewalBadge.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// Today's day of the app's clock for the tab's small views, worked out again at each tick: the
// renewal badge of a renewal day (its text and theme colour) and the day "选择日期" picks.
class InsuranceDayModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::AppState *appState READ appState WRITE setAppState NOTIFY appStateChanged)
    // A QDate.
    Q_PROPERTY(QVariant today READ todayValue NOTIFY todayChanged)
    // The policy's stored next renewal day; empty for none.
    Q_PROPERTY(QString renewalDate READ renewalDate WRITE setRenewalDate NOTIFY renewalDateChanged)
    Q_PROPERTY(bool compact READ compact WRITE setCompact NOTIFY compactChanged)
    Q_PROPERTY(bool badgeShown READ badgeShown NOTIFY badgeChanged)
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY badgeChanged)
    Q_PROPERTY(QString badgeTint READ badgeTint NOTIFY badgeChanged)

public:
    explicit InsuranceDayModel(QObject *parent = nullptr);

    AppState *appState() const { return m_appState; }
    void setAppState(AppState *state);
    QDate today() const;
    QVariant todayValue() const { return today(); }
    QString renewalDate() const { return m_renewalDate; }
    void setRenewalDate(const QString &day);
    bool compact() const { return m_compact; }
    void setCompact(bool compact);

    InsuranceRenewalBadgeText badge() const;
    bool badgeShown() const { return badge().visible; }
    QString badgeText() const { return badge().text; }
    QString badgeTint() const { return badge().tintRole; }

Q_SIGNALS:
    void appStateChanged();
    void todayChanged();
    void renewalDateChanged();
    void compactChanged();
    void badgeChanged();

private:
    QDateTime now() const;

    QPointer<AppState> m_appState;
    QMetaObject::Connection m_tick;
    QString m_renewalDate;
    bool m_compact = false;
};

} // namespace lumora
