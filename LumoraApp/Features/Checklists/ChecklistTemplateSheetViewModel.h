#pragma once

#include "ChecklistSheetCallback.h"
#include "Components/FormSheetState.h"
#include "api/CreateOnce.h"
#include "checklists/ChecklistRecords.h"

#include "State/AppState.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// The form that creates an empty template of the user's own from a name and a description. "创建"
// stays off while the trimmed name is empty or the request runs; after the write it awaits the
// presenter's callback with the new template's id (0 when the answer names none), then asks to close.
// Owned by the presenter's view-model, like the list sheet.
class ChecklistTemplateSheetViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the screen that shows the sheet owns it")
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY inputChanged)
    Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY inputChanged)
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY canCreateChanged)
    Q_PROPERTY(lumora::FormSheetState *form READ form CONSTANT)

public:
    explicit ChecklistTemplateSheetViewModel(QObject *parent = nullptr);

    // One showing: a fresh, empty form.
    void present(AppState *state, QList<ChecklistList> shown, ChecklistSheetCallback onCreated);

    QString name() const { return m_name; }
    void setName(const QString &name);
    QString notes() const { return m_notes; }
    void setNotes(const QString &notes);
    bool canCreate() const { return !m_form.busy() && !m_name.trimmed().isEmpty(); }
    FormSheetState *form() { return &m_form; }

    // Sends the trimmed name, isTemplate true and the trimmed description when there is one; does
    // nothing for a blank name.
    QCoro::Task<> create();
    Q_INVOKABLE void startCreate() { create(); }

Q_SIGNALS:
    void inputChanged();
    void canCreateChanged();

private:
    QPointer<AppState> m_state;
    ChecklistSheetCallback m_onCreated;
    QList<ChecklistList> m_shown;
    OpenCreates m_openCreates;
    QString m_name;
    QString m_notes;
    FormSheetState m_form{u"创建"_qs, u"创建中…"_qs};
};

} // namespace lumora
