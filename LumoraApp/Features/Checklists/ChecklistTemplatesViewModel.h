#pragma once

#include "ChecklistTemplateSheetViewModel.h"
#include "ChecklistUseTemplateViewModel.h"
#include "Components/KeyedListModel.h"
#include "Components/LoadGate.h"
#include "Components/NoticeState.h"
#include "State/AppState.h"
#include "checklists/ChecklistRecords.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lumora {

// The template chosen with "复制使用": a preset's or an own template's id, and the name offered for the
// new list (the template's name and " 实例").
struct CLTplTarget {
    qint64 id = 0;
    QString defaultName;

    bool operator==(const CLTplTarget &) const = default;
};

// The template library: the server's presets and the user's own templates, fetched each time the
// screen shows, with "复制使用" on every card. Its rows are one list of section headers, empty texts
// and cards, each with a "kind" ("header", "empty", "preset", "template"). The spinner shows only
// until the first load ends; later loads replace the rows in place, and of overlapping loads the one
// started last applies.
class ChecklistTemplatesViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::AppState *appState READ appState WRITE setAppState NOTIFY appStateChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(lumora::NoticeState *notice READ notice CONSTANT)
    Q_PROPERTY(lumora::KeyedListModel *rows READ rows CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY contentChanged)
    Q_PROPERTY(bool showUse READ showUse WRITE setShowUse NOTIFY sheetsChanged)
    Q_PROPERTY(lumora::ChecklistUseTemplateViewModel *useSheet READ useSheet CONSTANT)
    Q_PROPERTY(bool showNewTemplate READ showNewTemplate WRITE setShowNewTemplate NOTIFY sheetsChanged)
    Q_PROPERTY(lumora::ChecklistTemplateSheetViewModel *templateSheet READ templateSheet CONSTANT)

public:
    explicit ChecklistTemplatesViewModel(QObject *parent = nullptr);

    AppState *appState() const { return m_state; }
    void setAppState(AppState *state);
    bool loading() const { return !m_gate.hasFinished(); }
    NoticeState *notice() { return &m_notice; }
    KeyedListModel *rows() { return &m_rows; }
    QString subtitle() const;

    const QList<ChecklistPreset> &presets() const { return m_presets; }
    const QList<ChecklistList> &lists() const { return m_lists; }
    // The lists that are templates and carry no preset's id, in the lists' order.
    QList<ChecklistList> myTemplates() const;

    // Both requests at once; the presets are kept once both answered, before the lists decode. A failure
    // shows in the notice and leaves what was shown.
    QCoro::Task<> load();
    Q_INVOKABLE void startLoad() { load(); }

    // "复制使用" on the card of the template with this id: its use sheet comes up with the default name.
    Q_INVOKABLE void useTemplate(qint64 id);
    std::optional<CLTplTarget> useTarget() const { return m_useTarget; }
    bool showUse() const { return m_useTarget.has_value(); }
    // The sheet closed: false forgets the target.
    void setShowUse(bool show);
    ChecklistUseTemplateViewModel *useSheet() { return &m_useSheet; }

    // The header's "plus": the new-template sheet comes up empty; after a creation the library
    // reloads and then opens the new template (an id of at least 1).
    Q_INVOKABLE void newTemplate();
    bool showNewTemplate() const { return m_showNewTemplate; }
    void setShowNewTemplate(bool show);
    ChecklistTemplateSheetViewModel *templateSheet() { return &m_templateSheet; }

Q_SIGNALS:
    void appStateChanged();
    void loadingChanged();
    void contentChanged();
    void sheetsChanged();
    // A list is to be opened on the tab's stack (the root's navigator does it).
    void openListRequested(qint64 id);

private:
    void rebuildRows();

    QPointer<AppState> m_state;
    LoadGate m_gate;
    NoticeState m_notice{NoticeState::defaultCountdown};
    KeyedListModel m_rows;
    QList<ChecklistPreset> m_presets;
    QList<ChecklistList> m_lists;
    std::optional<CLTplTarget> m_useTarget;
    ChecklistUseTemplateViewModel m_useSheet;
    bool m_showNewTemplate = false;
    ChecklistTemplateSheetViewModel m_templateSheet;
};

} // namespace lumora
