#pragma once

#include "ChecklistSheetCallback.h"
#include "Components/FormSheetState.h"
#include "State/AppState.h"
#include "api/CreateOnce.h"
#include "checklists/ChecklistEndpoints.h"

#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// The sheet that makes a checklist from a template (a preset or one of the user's own): name,
// destination and the two optional days. The library's view-model owns it, so a creation that runs
// when "取消" closes the sheet still ends and still reports the new list.
class ChecklistUseTemplateViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the template library owns its use sheet")
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY inputChanged)
    Q_PROPERTY(QString destination READ destination WRITE setDestination NOTIFY inputChanged)
    Q_PROPERTY(bool hasStart READ hasStart WRITE setHasStart NOTIFY inputChanged)
    // The days as QDate inside a QVariant, for the day field; set through setStartDate/setEndDate.
    Q_PROPERTY(QVariant startDate READ startDateValue NOTIFY inputChanged)
    Q_PROPERTY(bool hasEnd READ hasEnd WRITE setHasEnd NOTIFY inputChanged)
    Q_PROPERTY(QVariant endDate READ endDateValue NOTIFY inputChanged)
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY inputChanged)
    Q_PROPERTY(lumora::FormSheetState *form READ form CONSTANT)

public:
    explicit ChecklistUseTemplateViewModel(QObject *parent = nullptr);

    // A fresh sheet for the template: every input at its start (both days on `today`, switched off),
    // no error, and what runs after a creation.
    void present(AppState *state, qint64 templateId, QString defaultName, QDate today, QList<ChecklistList> shown,
                 ChecklistSheetCallback onCreated);
    // The sheet comes into view: an exactly empty name takes the default name.
    Q_INVOKABLE void show();

    qint64 templateId() const { return m_templateId; }
    QString name() const { return m_name; }
    void setName(const QString &name);
    QString destination() const { return m_destination; }
    void setDestination(const QString &destination);
    bool hasStart() const { return m_hasStart; }
    void setHasStart(bool on);
    QDate startDate() const { return m_startDate; }
    QVariant startDateValue() const { return m_startDate; }
    Q_INVOKABLE void setStartDate(QDate date);
    bool hasEnd() const { return m_hasEnd; }
    void setHasEnd(bool on);
    QDate endDate() const { return m_endDate; }
    QVariant endDateValue() const { return m_endDate; }
    Q_INVOKABLE void setEndDate(QDate date);
    // Not busy, and the name holds more than blanks.
    bool canCreate() const;
    FormSheetState *form() { return &m_form; }

    // The creation's body: the trimmed name, and the trimmed destination and the days switched on only
    // when they have a value.
    QVariantMap body() const { return request().body(); }
    // Sends the creation, awaits the callback with the answer's whole-number "listId" (else 0) and
    // closes; a failure shows in the sheet with everything kept. Nothing for a blank name.
    QCoro::Task<> create();
    Q_INVOKABLE void startCreate() { create(); }

Q_SIGNALS:
    void inputChanged();

private:
    ChecklistFromTemplate request() const;
    template <typename T> void setInput(T &field, const T &value);

    QPointer<AppState> m_state;
    qint64 m_templateId = 0;
    QString m_defaultName;
    ChecklistSheetCallback m_onCreated;
    QList<ChecklistList> m_shown;
    OpenCreates m_openCreates;

    QString m_name;
    QString m_destination;
    bool m_hasStart = false;
    QDate m_startDate;
    bool m_hasEnd = false;
    QDate m_endDate;
    FormSheetState m_form{u"创建实例"_qs, u"创建中…"_qs};
};

} // namespace lumora
