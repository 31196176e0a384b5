#pragma once

#include "Components/FormSheetState.h"
#include "api/CreateOnce.h"
#include "checklists/ChecklistEndpoints.h"

#include "State/AppState.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace lumora {

class ChecklistDetailViewModel;

// The add-item sheet: one new entry of a list, sent in one request; on success the presenter reloads
// before the sheet closes. Texts are trimmed before they are judged or sent, the fields keep what was
// typed; a refusal stays in the sheet.
class ChecklistItemSheetViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::ChecklistDetailViewModel *presenter READ presenter WRITE setPresenter NOTIFY presenterChanged)
    Q_PROPERTY(lumora::FormSheetState *form READ form CONSTANT)
    Q_PROPERTY(QString content READ content WRITE setContent NOTIFY fieldsChanged)
    Q_PROPERTY(QString categoryValue READ categoryValue WRITE setCategoryValue NOTIFY fieldsChanged)
    Q_PROPERTY(QString priorityValue READ priorityValue WRITE setPriorityValue NOTIFY fieldsChanged)
    Q_PROPERTY(QString quantity READ quantity WRITE setQuantity NOTIFY fieldsChanged)
    Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY fieldsChanged)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY fieldsChanged)
    Q_PROPERTY(QVariantList categoryOptions READ categoryOptions NOTIFY fieldsChanged)
    Q_PROPERTY(QVariantList priorityOptions READ priorityOptions CONSTANT)

public:
    explicit ChecklistItemSheetViewModel(QObject *parent = nullptr);

    // The detail screen: its list, state and categories, and its reload once an entry is added.
    ChecklistDetailViewModel *presenter() const { return m_presenter; }
    void setPresenter(ChecklistDetailViewModel *presenter);
    FormSheetState *form() { return &m_form; }

    QString content() const { return m_content; }
    void setContent(const QString &text);
    QString categoryValue() const { return m_categoryValue; }
    void setCategoryValue(const QString &value);
    QString priorityValue() const { return m_priorityValue; }
    void setPriorityValue(const QString &value);
    QString quantity() const { return m_quantity; }
    void setQuantity(const QString &text);
    QString notes() const { return m_notes; }
    void setNotes(const QString &text);

    bool canAdd() const;
    // [{id, label}]: "其他" with the empty id, then the presenter's categories by name.
    QVariantList categoryOptions() const;
    // [{id, label}]: "★ 必备" essential ... "○ 可选" optional.
    static QVariantList priorityOptions();

    // A fresh showing: empty fields, "normal", the first category chosen when there is one.
    Q_INVOKABLE void reset();
    // "content" and "priority" always; the category when chosen, quantity and notes when not blank.
    ChecklistItemCreate body() const;
    QCoro::Task<> add();
    Q_INVOKABLE void startAdd() { add(); }

Q_SIGNALS:
    void presenterChanged();
    void fieldsChanged();

private:
    void setField(QString &field, const QString &value);

    QPointer<ChecklistDetailViewModel> m_presenter;
    FormSheetState m_form{u"添加"_qs, u"添加中…"_qs};
    OpenCreates m_openCreates;
    QString m_content;
    QString m_categoryValue;
    QString m_priorityValue = u"normal"_qs;
    QString m_quantity;
    QString m_notes;
};

} // namespace lumora
