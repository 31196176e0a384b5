#pragma once

#include "Components/LoadGate.h"
#include "InsuranceMemberEditViewModel.h"
#include "InsuranceOverviewContent.h"
#include "InsurancePolicyFormViewModel.h"
#include "InsuranceSection.h"
#include "State/AppState.h"
#include "insurance/InsuranceOption.h"
#include "insurance/InsuranceOverview.h"
#include "insurance/InsuranceRecords.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lumora {

// The insurance tab's frame: it owns what the tab fetches from the server (members, insurers,
// policies, the overview), the section on show, the policy library's member filter, the path of
// pushed policy details, the editor sheet, the alert and a draft waiting for the add section. The
// sections and editors get the lists and report what the user asked for through the actions below,
// which change only this state; deletions happen from the alert's "删除" alone. Every change on the
// server ends with a reload of all four. Nothing is kept offline.
class InsuranceRootViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::AppState *appState READ appState WRITE setAppState NOTIFY appStateChanged)
    Q_PROPERTY(QList<lumora::InsuranceSectionChoice> sections READ sectionChoices CONSTANT)
    Q_PROPERTY(QString section READ sectionId NOTIFY sectionChanged)
    Q_PROPERTY(QString sectionTitle READ sectionTitle NOTIFY sectionChanged)
    Q_PROPERTY(QString memberFilter READ memberFilterText NOTIFY memberFilterChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY loadingChanged)
    // A policy needs a member: without one the add section shows a notice in place of its form.
    Q_PROPERTY(bool hasMembers READ hasMembers NOTIFY listsChanged)
    Q_PROPERTY(QString headerSubtitle READ headerSubtitle NOTIFY subtitleChanged)
    Q_PROPERTY(QStringList routePath READ routePathIds NOTIFY routePathChanged)
    Q_PROPERTY(bool hasSheet READ hasSheet NOTIFY sheetChanged)
    Q_PROPERTY(QString sheetId READ sheetId NOTIFY sheetChanged)
    Q_PROPERTY(QString sheetTitle READ sheetTitle NOTIFY sheetChanged)
    Q_PROPERTY(bool hasLoaded READ hasLoaded NOTIFY loadingChanged)
    Q_PROPERTY(bool hasAlert READ hasAlert NOTIFY alertChanged)
    Q_PROPERTY(bool alertAsksToDelete READ alertAsksToDelete NOTIFY alertChanged)
    Q_PROPERTY(QString alertMessage READ alertMessage NOTIFY alertChanged)
    Q_PROPERTY(qint64 mutationToken READ mutationToken NOTIFY mutationTokenChanged)
    Q_PROPERTY(lumora::InsuranceOverviewContent *overviewContent READ overviewContent CONSTANT)
    // The member editor of the sheet on show; none for another sheet or none.
    Q_PROPERTY(lumora::InsuranceMemberEditViewModel *memberEditor READ memberEditor NOTIFY sheetChanged)
    // The policy form of the sheet on show; none for another sheet or none.
    Q_PROPERTY(lumora::InsurancePolicyFormViewModel *policyEditor READ policyEditor NOTIFY sheetChanged)
    // The add section's form of a new policy, made afresh (with the waiting draft) each time the
    // section is shown; none while another section is.
    Q_PROPERTY(lumora::InsurancePolicyFormViewModel *addForm READ addForm NOTIFY addFormChanged)

public:
    explicit InsuranceRootViewModel(QObject *parent = nullptr);

    AppState *appState() const { return m_appState; }
    void setAppState(AppState *state);

    const QList<InsuranceMember> &members() const { return m_members; }
    bool hasMembers() const { return !m_members.isEmpty(); }
    const QList<Insurer> &insurers() const { return m_insurers; }
    const QList<InsurancePolicy> &policies() const { return m_policies; }
    const std::optional<InsuranceOverview> &overview() const { return m_overview; }
    InsuranceOverviewContent *overviewContent() { return &m_overviewContent; }
    InsuranceMemberEditViewModel *memberEditor() const { return m_memberEditor; }
    InsurancePolicyFormViewModel *policyEditor() const { return m_policyEditor; }
    InsurancePolicyFormViewModel *addForm() const { return m_addForm; }

    InsuranceSection section() const { return m_section; }
    QList<InsuranceSectionChoice> sectionChoices() const;
    QString sectionId() const { return rawValue(m_section); }
    QString sectionTitle() const { return title(m_section); }
    const std::optional<QString> &memberFilter() const { return m_memberFilter; }
    QString memberFilterText() const { return m_memberFilter.value_or(QString()); }
    // The policy library's side of its filter binding.
    void setMemberFilter(std::optional<QString> memberId);
    bool isLoading() const { return m_gate.isLoading(); }
    // A reload has ended: what it fetched, or its failure, is on show.
    bool hasLoaded() const { return m_gate.hasFinished(); }
    // "加载中…" during the first load; else the counts of members, policies and active policies.
    QString headerSubtitle() const;
    const QList<InsurancePolicyRoute> &routePath() const { return m_routePath; }
    QStringList routePathIds() const;
    const std::optional<InsuranceSheet> &sheet() const { return m_sheet; }
    bool hasSheet() const { return m_sheet.has_value(); }
    QString sheetId() const { return m_sheet ? m_sheet->id() : QString(); }
    QString sheetTitle() const { return m_sheet ? m_sheet->title() : QString(); }
    const std::optional<InsuranceAlert> &alert() const { return m_alert; }
    bool hasAlert() const { return m_alert.has_value(); }
    bool alertAsksToDelete() const { return m_alert && m_alert->asksToDelete(); }
    QString alertMessage() const;
    const std::optional<InsuranceDraft> &draft() const { return m_draft; }
    qint64 mutationToken() const { return m_mutationToken; }

    // The policies with the member's and the insurer's name filled in where the server left them
    // absent or empty.
    QList<InsurancePolicy> enrichedPolicies() const;
    int policyCount(const QString &memberId) const;
    std::optional<QString> memberName(const QString &memberId) const;

    // A tap on the section bar: that section, and no member filter (also for the current section).
    Q_INVOKABLE void chooseSection(const QString &sectionId);
    // Pushes the policy's detail.
    Q_INVOKABLE void openPolicy(const QString &policyId);
    // The detail's back control.
    Q_INVOKABLE void popRoute();

    // The sections' and the detail's requests.
    Q_INVOKABLE void manageMembers();
    Q_INVOKABLE void addPolicy();
    void editMember(const InsuranceMember &member);
    // The overview's "编辑" on a member card.
    Q_INVOKABLE void editMemberCard(const QString &memberId);
    // The member filter, then the policy library.
    Q_INVOKABLE void viewPolicies(const QString &memberId);
    void editPolicy(const InsurancePolicy &policy);
    void askToDelete(const InsurancePolicy &policy);
    void askToDelete(const InsuranceMember &member);
    // The same for a fetched policy or member, by id; an unknown id asks nothing.
    Q_INVOKABLE void askToDeletePolicy(const QString &policyId);
    Q_INVOKABLE void askToDeleteMember(const QString &memberId);
    // The materials' hand-off of a parsed text: kept for the add section, which is shown with its
    // form filled from it.
    void enterManually(const InsuranceDraft &draft);
    // The same for a stored policy text, read by the draft parser.
    Q_INVOKABLE void enterManuallyFromText(const QString &rawText);
    Q_INVOKABLE void addMember();
    Q_INVOKABLE void openMaterials();
    // The add section saved: the draft goes, the library shows, and the lists are fetched again.
    Q_INVOKABLE void addSectionSaved();
    // An editor sheet saved: the change counter rises and the lists are fetched again; the sheet stays.
    Q_INVOKABLE void editorSaved();

    // The sheet was dismissed, whichever way.
    Q_INVOKABLE void dismissSheet();
    // The alert's "删除": the target is taken, the alert closes, then the deletion starts.
    Q_INVOKABLE void confirmAlert();
    // "取消", "好", or any other closing of the alert.
    Q_INVOKABLE void dismissAlert();

    // The refresh button and the tab coming on screen.
    Q_INVOKABLE void reload();
    // Fetches the four lists at once and stores them in the order members, insurers, policies,
    // overview, stopping at the first failure, which the alert reports. Only the newest reload stores
    // or reports anything. Never throws.
    QCoro::Task<> reloadNow();
    QCoro::Task<> deletePolicy(InsurancePolicy policy);
    QCoro::Task<> deleteMember(InsuranceMember member);

Q_SIGNALS:
    void appStateChanged();
    void sectionChanged();
    void memberFilterChanged();
    void loadingChanged();
    void subtitleChanged();
    void routePathChanged();
    void sheetChanged();
    void alertChanged();
    void mutationTokenChanged();
    void addFormChanged();
    // members, insurers, policies or the overview changed.
    void listsChanged();

private:
    // A deletion already sent: its failure shows in the alert, its success reloads.
    QCoro::Task<> finishDeletion(QCoro::Task<bool> deletion);
    void showSection(InsuranceSection section);
    // A new form for the add section while it is shown, else none.
    void renewAddForm();
    void setSheet(std::optional<InsuranceSheet> sheet);
    void setAlert(std::optional<InsuranceAlert> alert);
    void raiseMutationToken();
    void listsStored();
    // Ends a reload's run: isLoading follows the newest reload.
    void finishLoad(LoadGate::Ticket ticket);

    QPointer<AppState> m_appState;
    QList<InsuranceMember> m_members;
    QList<InsurancePolicy> m_policies;
    QList<Insurer> m_insurers;
    std::optional<InsuranceOverview> m_overview;
    LoadGate m_gate;
    InsuranceSection m_section = InsuranceSection::overview;
    std::optional<QString> m_memberFilter;
    QList<InsurancePolicyRoute> m_routePath;
    std::optional<InsuranceSheet> m_sheet;
    std::optional<InsuranceAlert> m_alert;
    std::optional<InsuranceDraft> m_draft;
    qint64 m_mutationToken = 0;
    InsuranceOverviewContent m_overviewContent;
    QPointer<InsuranceMemberEditViewModel> m_memberEditor;
    QPointer<InsurancePolicyFormViewModel> m_policyEditor;
    QPointer<InsurancePolicyFormViewModel> m_addForm;
};

} // namespace lumora
