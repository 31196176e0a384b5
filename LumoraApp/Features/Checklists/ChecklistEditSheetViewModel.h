#pragma once

#include "ChecklistSheetCallback.h"
#include "Components/FormSheetState.h"
#include "api/CreateOnce.h"
#include "checklists/ChecklistRecords.h"

#include "State/AppState.h"

#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lumora {

// The form that creates a blank checklist (name, scenario, destination, trip days) or edits a list's
// name, destination and days. It checks the name, writes straight to the server, awaits the
// presenter's callback and then asks to close. The presenter's view-model owns it, so closing the
// sheet leaves a running save to finish and call back.
class ChecklistEditSheetViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the screen that shows the sheet owns it")
    Q_PROPERTY(QString sheetTitle READ sheetTitle NOTIFY filled)
    Q_PROPERTY(bool showsScenario READ showsScenario NOTIFY filled)
    // {value, label} of each scenario, in order.
    Q_PROPERTY(QVariantList scenarioOptions READ scenarioOptions CONSTANT)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY inputChanged)
    Q_PROPERTY(QString destination READ destination WRITE setDestination NOTIFY inputChanged)
    Q_PROPERTY(QString scenarioValue READ scenarioValue WRITE setScenarioValue NOTIFY inputChanged)
    Q_PROPERTY(bool hasStart READ hasStart WRITE setHasStart NOTIFY inputChanged)
    // Days as QDate.
    Q_PROPERTY(QVariant startDate READ startDateValue WRITE setStartDateValue NOTIFY inputChanged)
    Q_PROPERTY(bool hasEnd READ hasEnd WRITE setHasEnd NOTIFY inputChanged)
    Q_PROPERTY(QVariant endDate READ endDateValue WRITE setEndDateValue NOTIFY inputChanged)
    Q_PROPERTY(lumora::FormSheetState *form READ form CONSTANT)

public:
    explicit ChecklistEditSheetViewModel(QObject *parent = nullptr);

    // The inputs of one showing: the list to edit (none: a new one), the scenario preselected for a
    // new one, the lists the screen shows (a new one whose save had no answer is looked for among the
    // others) and what runs after a save. Then fill().
    void present(AppState *state, std::optional<ChecklistList> list, QString scenario, QList<ChecklistList> shown,
                 ChecklistSheetCallback onSaved);
    // A fresh form from the inputs: the list's name, destination and the days that read as days; no
    // save without an answer counts.
    void fill();

    QString sheetTitle() const { return m_list ? u"编辑清单"_qs : u"新建清单"_qs; }
    // Only a new list chooses its scenario.
    bool showsScenario() const { return !m_list; }
    QVariantList scenarioOptions() const;

    QString name() const { return m_name; }
    void setName(const QString &name);
    QString destination() const { return m_destination; }
    void setDestination(const QString &destination);
    QString scenarioValue() const { return m_scenarioValue; }
    void setScenarioValue(const QString &value);
    bool hasStart() const { return m_hasStart; }
    void setHasStart(bool on);
    QDate startDate() const { return m_startDate; }
    void setStartDate(const QDate &date);
    QVariant startDateValue() const { return m_startDate; }
    void setStartDateValue(const QVariant &day) { setStartDate(day.toDate()); }
    bool hasEnd() const { return m_hasEnd; }
    void setHasEnd(bool on);
    QDate endDate() const { return m_endDate; }
    void setEndDate(const QDate &date);
    QVariant endDateValue() const { return m_endDate; }
    void setEndDateValue(const QVariant &day) { setEndDate(day.toDate()); }
    FormSheetState *form() { return &m_form; }

    // Trims and checks the name, sends one request (a create with only the given optional keys, or the
    // edit's four texts), then awaits the callback and closes; a refusal shows in the form.
    QCoro::Task<> save();
    Q_INVOKABLE void startSave() { save(); }

Q_SIGNALS:
    void filled();
    void inputChanged();

private:
    template <typename T> void setInput(T &field, const T &value);
    QDate today() const;
    // The day text a switch sends: the picked day while on; off, the stored text the form could not
    // read (another client wrote it) while the switch was never turned on, else the empty text.
    QString dayText(bool on, const QDate &date, const std::optional<QString> &unreadStored) const;

    QPointer<AppState> m_state;
    std::optional<ChecklistList> m_list;
    QString m_scenario = u"custom"_qs;
    ChecklistSheetCallback m_onSaved;
    QList<ChecklistList> m_shown;
    OpenCreates m_openCreates;

    QString m_name;
    QString m_destination;
    QString m_scenarioValue = u"custom"_qs;
    bool m_hasStart = false;
    QDate m_startDate;
    bool m_hasEnd = false;
    QDate m_endDate;
    std::optional<QString> m_unreadStart;
    std::optional<QString> m_unreadEnd;
    FormSheetState m_form{u"保存"_qs, u"保存中…"_qs};
};

} // namespace lumora
