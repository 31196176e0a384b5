#pragma once

#include "Components/FormSheetState.h"
#include "State/AppState.h"
#include "checklists/ChecklistRecords.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace lumora {

// The sheet that shows an entry's photo with its texts and removes the photo. It shows the entry as
// it was when the sheet opened. "删除照片" sends the entry's "photo" as null, awaits the screen's
// reload and closes; a failure shows under the texts and the button can be pressed again. Owned by
// the checklist screen's view-model, so a removal running when "关闭" is pressed still ends.
class ChecklistPhotoViewerViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the checklist screen owns its photo viewer")
    Q_PROPERTY(int entryId READ entryIdValue NOTIFY presented)
    Q_PROPERTY(QString photo READ photo NOTIFY presented)
    Q_PROPERTY(QString content READ content NOTIFY presented)
    Q_PROPERTY(QString quantity READ quantity NOTIFY presented)
    Q_PROPERTY(QString notes READ notes NOTIFY presented)
    Q_PROPERTY(lumora::FormSheetState *form READ form CONSTANT)

public:
    using Deleted = std::function<QCoro::Task<>()>;

    explicit ChecklistPhotoViewerViewModel(QObject *parent = nullptr);

    // One showing: the entry of the list, no error, and what runs after a removal.
    void present(AppState *state, qint64 listId, ChecklistEntry entry, Deleted onDeleted);

    qint64 entryId() const { return m_entry.id; }
    int entryIdValue() const { return int(m_entry.id); }
    // An absent photo reads as the empty text, which is no picture.
    QString photo() const { return m_entry.photo ? m_entry.photo->toString() : QString(); }
    QString content() const { return m_entry.content; }
    // Empty when absent: the sheet shows neither line then.
    QString quantity() const { return m_entry.quantity.value_or(QString()); }
    QString notes() const { return m_entry.notes.value_or(QString()); }
    FormSheetState *form() { return &m_form; }

    QCoro::Task<> deletePhoto();
    Q_INVOKABLE void startDeletePhoto() { deletePhoto(); }

Q_SIGNALS:
    void presented();

private:
    QPointer<AppState> m_state;
    qint64 m_listId = 0;
    ChecklistEntry m_entry;
    Deleted m_onDeleted;
    FormSheetState m_form{u"删除照片"_qs, u"删除中…"_qs};
};

} // namespace lumora
