#pragma once

#include "Features/Tasks/TasksScopeEditMode.h"
#include "State/AppState.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// The rules of the one form that creates and edits areas and projects. Its fields start from the mode
// once and then change only by the user; the area choices follow the document. save() starts the
// writer of the mode and asks to close at once, without waiting for it.
class TasksScopeEditViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the screen that presents the edit sheet")
    Q_PROPERTY(QString modeId READ modeId CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString fieldLabel READ fieldLabel CONSTANT)
    Q_PROPERTY(QString placeholder READ placeholder CONSTANT)
    Q_PROPERTY(bool showsProjectPickers READ showsProjectPickers CONSTANT)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY nameChanged)
    Q_PROPERTY(QString areaId READ areaId WRITE setAreaId NOTIFY areaIdChanged)
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY kindChanged)
    Q_PROPERTY(QString color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QVariantList areaOptions READ areaOptions NOTIFY areaOptionsChanged)
    Q_PROPERTY(QVariantList kindOptions READ kindOptions CONSTANT)
    Q_PROPERTY(QVariantList swatches READ swatches NOTIFY colorChanged)

public:
    // The colour an area starts with when it has none, and a project's.
    static inline const QString areaDefaultColor = QStringLiteral("#E8BCC8");
    static inline const QString projectDefaultColor = QStringLiteral("#5AD8A6");

    TasksScopeEditViewModel(TasksScopeEditSheet::Mode mode, AppState *state, QObject *parent = nullptr);

    const TasksScopeEditSheet::Mode &mode() const { return m_mode; }
    QString modeId() const { return m_mode.id(); }
    QString title() const;
    QString fieldLabel() const;
    QString placeholder() const;
    bool showsProjectPickers() const { return !m_mode.isArea(); }

    QString name() const { return m_name; }
    void setName(const QString &name);
    // The name without blanks and line breaks around it is not empty.
    bool canSave() const;
    QString areaId() const { return m_areaId; }
    void setAreaId(const QString &areaId);
    QString kind() const { return m_kind; }
    void setKind(const QString &kind);
    QString color() const { return m_color; }
    void setColor(const QString &color);

    // "无区域" (the empty id), then the active areas; TasksScopeOption values.
    QVariantList areaOptions() const;
    QVariantList kindOptions() const;
    // The colours offered: the area palette, or for projects "#5AD8A6" and the palette.
    QStringList palette() const;
    // Each colour of the palette as {color, selected}; selected only on an exact match (case counts).
    QVariantList swatches() const;

    // Nothing for a blank name; otherwise starts the writer of the mode with the trimmed name and
    // asks to close.
    Q_INVOKABLE void save();

Q_SIGNALS:
    void nameChanged();
    void areaIdChanged();
    void kindChanged();
    void colorChanged();
    void areaOptionsChanged();
    void closeRequested();

private:
    TasksScopeEditSheet::Mode m_mode;
    QPointer<AppState> m_state;
    QString m_name;
    QString m_areaId;
    QString m_kind = QStringLiteral("parallel");
    QString m_color;
};

} // namespace lumora
