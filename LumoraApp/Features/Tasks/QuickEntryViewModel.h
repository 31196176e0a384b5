#pragma once

#include "Components/KeyedListModel.h"
#include "Features/Tasks/TasksScopeOption.h"
#include "State/AppState.h"
#include "model/TodoRecords.h"
#include "tasks/QuickEntryResult.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lumora {

// The rules of the quick-entry sheet: one typed line becomes a task. The line is parsed again at every
// change, at each tick of the clock and at every change of the document, so the preview, the project
// and the title always say what submitting would create at this moment; submit() parses it once more.
class QuickEntryViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::AppState *appState READ appState WRITE setAppState NOTIFY appStateChanged REQUIRED)
    Q_PROPERTY(QString prefill READ prefill WRITE setPrefill NOTIFY prefillChanged)
    Q_PROPERTY(
        QString defaultProjectId READ defaultProjectIdText WRITE setDefaultProjectIdText NOTIFY defaultProjectIdChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QString projectChoice READ projectChoice WRITE setProjectChoice NOTIFY projectChoiceChanged)
    Q_PROPERTY(QVariantList projectOptions READ projectOptionsList NOTIFY projectOptionsChanged)
    Q_PROPERTY(QString previewMessage READ previewMessage NOTIFY parsedChanged)
    Q_PROPERTY(lumora::KeyedListModel *previewRows READ previewRows CONSTANT)
    Q_PROPERTY(QString finalTitle READ finalTitle NOTIFY parsedChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY parsedChanged)

public:
    // The picker's value for "no project".
    static inline const QString inboxChoice = QStringLiteral("__inbox__");

    explicit QuickEntryViewModel(QObject *parent = nullptr);

    AppState *appState() const { return m_appState; }
    void setAppState(AppState *state);
    QString prefill() const { return m_prefill; }
    void setPrefill(const QString &prefill);
    // The project the sheet was opened from: the last choice when neither the picker nor a path says
    // otherwise. The empty text stands for none.
    const std::optional<QString> &defaultProjectId() const { return m_defaultProjectId; }
    void setDefaultProjectId(std::optional<QString> projectId);
    QString defaultProjectIdText() const { return m_defaultProjectId.value_or(QString()); }
    void setDefaultProjectIdText(const QString &projectId);
    QString text() const { return m_text; }
    void setText(const QString &text);
    // Empty: automatic; inboxChoice: no project; anything else: a project id.
    QString projectChoice() const { return m_projectChoice; }
    void setProjectChoice(const QString &choice);

    // "自动（按语法 / 当前项目）" (the empty id), "收件箱" (inboxChoice), then every project on offer.
    const QList<TasksScopeOption> &projectOptions() const { return m_projectOptions; }
    QVariantList projectOptionsList() const;

    // What the line says, as of the last parse.
    const QuickEntryResult &result() const { return m_result; }
    // The active project the line's path names; the picker plays no part.
    std::optional<Project> resolvedProject() const;
    // The picker's choice, else the project the path names, else the preset one.
    std::optional<QString> resolvedProjectId() const;
    // The parsed title, with a path that names no project put back in front of it.
    QString finalTitle() const;
    bool canSubmit() const { return !finalTitle().isEmpty(); }

    // The placeholder or "无法解析" instead of rows; empty while the rows show.
    QString previewMessage() const;
    // Rows with the roles symbol, key and value; one per field the line sets.
    KeyedListModel *previewRows() { return &m_previewRows; }

    // The task a submit at this moment creates from that result.
    TodoTask buildTask(const QuickEntryResult &result) const;

    // Takes the prefill when nothing was typed yet; the screen calls it when it appears.
    Q_INVOKABLE void open();
    // Creates the task and asks to close; nothing when the final title is empty, and nothing after
    // the first task of this sheet, however fast return is pressed again.
    Q_INVOKABLE void submit();

Q_SIGNALS:
    void appStateChanged();
    void prefillChanged();
    void defaultProjectIdChanged();
    void textChanged();
    void projectChoiceChanged();
    void projectOptionsChanged();
    void parsedChanged();
    void closeRequested();

private:
    void parse();
    void rebuildOptions();
    void rebuildPreview();
    std::optional<Project> resolvedProject(const QuickEntryResult &result) const;
    std::optional<QString> resolvedProjectId(const QuickEntryResult &result) const;
    QString finalTitle(const QuickEntryResult &result) const;

    QPointer<AppState> m_appState;
    QString m_prefill;
    std::optional<QString> m_defaultProjectId;
    QString m_text;
    QString m_projectChoice;
    QList<TasksScopeOption> m_projectOptions;
    QuickEntryResult m_result;
    KeyedListModel m_previewRows{{"symbol", "key", "value"}};
    bool m_submitted = false;
};

} // namespace lumora
