/*
 * Holds the fetched lists and the state of what is on show, and changes both through a few private
 * setters that signal after the change. User actions end in showSection(), setSheet(), setAlert()
 * or the route path; showSection() and setSheet() also create and release the forms that belong to
 * them. Fetching runs through reloadNow(), where each stored answer passes through listsStored()
 * so that the views follow. Deletions go from an alert through confirmAlert() to finishDeletion(),
 * which reloads on success. The coroutines can outlive this object or be overtaken by a newer
 * reload, so they check a QPointer, and reloads a gate ticket too, before they touch members.
 */
#include "InsuranceRootViewModel.h"

#include "InsuranceLists.h"

#include "api/APIError.h"
#include "api/Attempt.h"
#include "insurance/InsuranceDraftParser.h"
#include "insurance/InsuranceEndpoints.h"

#include <algorithm>
#include <exception>

namespace lumora {

namespace {

QString policyName(const InsurancePolicy &policy)
{
    // Only an absent value moves on to the next choice: product name, then policy number, then the
    // fixed text.
    if (policy.productName)
        return *policy.productName;
    return policy.policyNumber.value_or(u"未命名保单"_qs);
}

} // namespace

InsuranceRootViewModel::InsuranceRootViewModel(QObject *parent) : QObject(parent)
{
    // The subtitle counts the lists, so it follows each change of them; its loading text is
    // signalled separately where a reload starts and ends.
    connect(this, &InsuranceRootViewModel::listsChanged, this, &InsuranceRootViewModel::subtitleChanged);
}

void InsuranceRootViewModel::setAppState(AppState *state)
{
    if (m_appState == state)
        return;
    m_appState = state;
    Q_EMIT appStateChanged();
}

QList<InsuranceSectionChoice> InsuranceRootViewModel::sectionChoices() const
{
    QList<InsuranceSectionChoice> choices;
    for (InsuranceSection section : insuranceSections())
        choices.append(insuranceSectionChoice(section));
    return choices;
}

void InsuranceRootViewModel::setMemberFilter(std::optional<QString> memberId)
{
    if (m_memberFilter == memberId)
        return;
    m_memberFilter = std::move(memberId);
    Q_EMIT memberFilterChanged();
}

QString InsuranceRootViewModel::headerSubtitle() const
{
    return insuranceHeaderSubtitle(isLoading(), m_members, m_policies);
}

QStringList InsuranceRootViewModel::routePathIds() const
{
    QStringList ids;
    for (const InsurancePolicyRoute &route : m_routePath)
        ids.append(route.id);
    return ids;
}

QString InsuranceRootViewModel::alertMessage() const
{
    if (!m_alert)
        return {};
    if (const auto *ask = std::get_if<InsuranceAlert::DeletePolicy>(&m_alert->kind))
        return u"确定删除保单「"_qs + policyName(ask->policy) + u"」？此操作不可恢复。"_qs;
    if (const auto *ask = std::get_if<InsuranceAlert::DeleteMember>(&m_alert->kind)) {
        // The count is taken from the stored policies each time the message is read: a member with
        // three of them gives "3 张保单".
        return u"确定删除成员「"_qs + ask->member.name + u"」？该成员下的 "_qs +
               QString::number(policyCount(ask->member.id)) + u" 张保单会一并删除，无法恢复。"_qs;
    }
    // std::get throws when the alert holds another kind, so a new kind of alert needs its own
    // branch above.
    return std::get<InsuranceAlert::Message>(m_alert->kind).text;
}

QList<InsurancePolicy> InsuranceRootViewModel::enrichedPolicies() const
{
    // The names are filled in on a copy at each call; m_policies stays as fetched. The qualified
    // name is needed because this method hides the free function.
    return lumora::enrichedPolicies(m_policies, m_members, m_insurers);
}

int InsuranceRootViewModel::policyCount(const QString &memberId) const
{
    return int(std::count_if(m_policies.cbegin(), m_policies.cend(),
                             [&](const InsurancePolicy &policy) { return policy.memberId == memberId; }));
}

std::optional<QString> InsuranceRootViewModel::memberName(const QString &memberId) const
{
    for (const InsuranceMember &member : m_members) {
        if (member.id == memberId)
            return member.name;
    }
    return std::nullopt;
}

void InsuranceRootViewModel::chooseSection(const QString &sectionId)
{
    // An unknown id changes nothing, not even the member filter.
    const std::optional<InsuranceSection> section = insuranceSection(sectionId);
    if (!section)
        return;
    showSection(*section);
    setMemberFilter(std::nullopt);
}

void InsuranceRootViewModel::openPolicy(const QString &policyId)
{
    // The same policy may be pushed more than once; each push is its own step for popRoute().
    m_routePath.append({policyId});
    Q_EMIT routePathChanged();
}

void InsuranceRootViewModel::popRoute()
{
    if (m_routePath.isEmpty())
        return;
    m_routePath.removeLast();
    Q_EMIT routePathChanged();
}

void InsuranceRootViewModel::manageMembers()
{
    showSection(InsuranceSection::members);
}

void InsuranceRootViewModel::addPolicy()
{
    showSection(InsuranceSection::add);
}

void InsuranceRootViewModel::editMember(const InsuranceMember &member)
{
    setSheet(InsuranceSheet{InsuranceSheet::MemberEditor{member}});
}

void InsuranceRootViewModel::editMemberCard(const QString &memberId)
{
    // The record edited is the one on the overview's card, not the one in m_members, so nothing
    // opens before an overview has been stored.
    if (!m_overview)
        return;
    for (const InsuranceOverview::MemberCard &card : m_overview->members) {
        if (card.member.id == memberId)
            return editMember(card.member);
    }
}

void InsuranceRootViewModel::viewPolicies(const QString &memberId)
{
    // The filter is set first, so whoever reacts to the section change already finds it in place.
    setMemberFilter(memberId);
    showSection(InsuranceSection::policies);
}

void InsuranceRootViewModel::editPolicy(const InsurancePolicy &policy)
{
    setSheet(InsuranceSheet{InsuranceSheet::PolicyEditor{policy}});
}

void InsuranceRootViewModel::askToDelete(const InsurancePolicy &policy)
{
    setAlert(InsuranceAlert{InsuranceAlert::DeletePolicy{policy}});
}

void InsuranceRootViewModel::askToDelete(const InsuranceMember &member)
{
    setAlert(InsuranceAlert{InsuranceAlert::DeleteMember{member}});
}

void InsuranceRootViewModel::askToDeletePolicy(const QString &policyId)
{
    // The enriched copies are searched, so the alert holds the policy with its names filled in.
    // The temporary list lives until the loop ends.
    for (const InsurancePolicy &policy : enrichedPolicies()) {
        if (policy.id == policyId)
            return askToDelete(policy);
    }
}

void InsuranceRootViewModel::askToDeleteMember(const QString &memberId)
{
    for (const InsuranceMember &member : m_members) {
        if (member.id == memberId)
            return askToDelete(member);
    }
}

void InsuranceRootViewModel::enterManually(const InsuranceDraft &draft)
{
    // The draft must be stored first, because renewAddForm() reads it on either path.
    // showSection() returns early for the current section, so an add section already on show needs
    // its form renewed directly.
    m_draft = draft;
    if (m_section == InsuranceSection::add)
        renewAddForm();
    else
        showSection(InsuranceSection::add);
}

void InsuranceRootViewModel::enterManuallyFromText(const QString &rawText)
{
    enterManually(InsuranceDraftParser::parse(rawText));
}

void InsuranceRootViewModel::addMember()
{
    setSheet(InsuranceSheet{InsuranceSheet::MemberEditor{std::nullopt}});
}

void InsuranceRootViewModel::openMaterials()
{
    showSection(InsuranceSection::materials);
}

void InsuranceRootViewModel::addSectionSaved()
{
    // The draft is dropped before anything else, so the next form of the add section starts empty.
    // Leaving the section then releases the form that reported the save.
    m_draft.reset();
    showSection(InsuranceSection::policies);
    reload();
}

void InsuranceRootViewModel::editorSaved()
{
    raiseMutationToken();
    reload();
}

void InsuranceRootViewModel::dismissSheet()
{
    setSheet(std::nullopt);
}

void InsuranceRootViewModel::confirmAlert()
{
    // The alert is copied before it is closed, because closing it destroys the value the pointers
    // below would refer to. A plain message matches neither branch and just closes.
    const std::optional<InsuranceAlert> alert = m_alert;
    setAlert(std::nullopt);
    if (!alert)
        return;
    if (const auto *ask = std::get_if<InsuranceAlert::DeletePolicy>(&alert->kind))
        deletePolicy(ask->policy);
    else if (const auto *ask = std::get_if<InsuranceAlert::DeleteMember>(&alert->kind))
        deleteMember(ask->member);
}

void InsuranceRootViewModel::dismissAlert()
{
    setAlert(std::nullopt);
}

void InsuranceRootViewModel::reload()
{
    // The task is dropped on purpose-free terms: a QCoro coroutine starts at once and runs to its
    // end without its handle.
    reloadNow();
}

QCoro::Task<> InsuranceRootViewModel::reloadNow()
{
    if (!m_appState)
        co_return;
    const QPointer self(this);
    APIClient &api = m_appState->api();
    // Starting a new run makes the tickets of earlier runs out of date, which is how they learn to
    // store nothing more.
    const LoadGate::Ticket ticket = m_gate.start();
    Q_EMIT loadingChanged();
    Q_EMIT subtitleChanged();

    // All four run at once; their answers are taken in this order. After a failure, or once a newer
    // reload has started, the rest are still awaited (a request is never left running behind its
    // reload) and their answers dropped.
    QCoro::Task<QList<InsuranceMember>> members = insuranceMembers(api);
    // The qualified name is needed because the member function, and this variable itself, hide the
    // free function.
    QCoro::Task<QList<Insurer>> insurers = lumora::insurers(api);
    QCoro::Task<QList<InsurancePolicy>> policies = insurancePolicies(api);
    QCoro::Task<InsuranceOverview> overview = insuranceOverview(api);

    std::optional<QString> failure;
    // Once false this stays false, so a failure also blocks the later answers. If the insurers
    // fail, the new members are kept, the policies and overview fetched with them are dropped, and
    // the alert reports the insurers' error.
    bool storing = true;
    // The order matters: self is tested before m_gate, which is gone when the object is.
    const auto stillStoring = [&] { return storing && self && m_gate.isCurrent(ticket); };
    try {
        QList<InsuranceMember> fetched = co_await std::move(members);
        if ((storing = stillStoring())) {
            m_members = std::move(fetched);
            listsStored();
        }
    } catch (const std::exception &error) {
        failure = failureText(error);
        // Only locals change here, since the object may already be destroyed when the error
        // arrives.
        storing = false;
    }
    try {
        QList<Insurer> fetched = co_await std::move(insurers);
        if ((storing = stillStoring())) {
            m_insurers = std::move(fetched);
            listsStored();
        }
    } catch (const std::exception &error) {
        // The first failure is the one reported; later ones don't replace it.
        if (!failure)
            failure = failureText(error);
        storing = false;
    }
    try {
        QList<InsurancePolicy> fetched = co_await std::move(policies);
        if ((storing = stillStoring())) {
            m_policies = std::move(fetched);
            listsStored();
        }
    } catch (const std::exception &error) {
        if (!failure)
            failure = failureText(error);
        storing = false;
    }
    try {
        InsuranceOverview fetched = co_await std::move(overview);
        if ((storing = stillStoring())) {
            m_overview = std::move(fetched);
            listsStored();
        }
    } catch (const std::exception &error) {
        if (!failure)
            failure = failureText(error);
        storing = false;
    }
    // An overtaken reload leaves without an alert and without ending the loading state, which
    // belongs to the newer run.
    if (!self || !m_gate.isCurrent(ticket))
        co_return;
    // The alert is set before the load is finished, so the failure is already on show when
    // loadingChanged is emitted.
    if (failure)
        setAlert(InsuranceAlert{InsuranceAlert::Message{u"加载失败："_qs + *failure}});
    finishLoad(ticket);
}

QCoro::Task<> InsuranceRootViewModel::deletePolicy(InsurancePolicy policy)
{
    // The policy is taken by value, since the alert it came from may be gone while the request
    // runs. Nothing touches a member after the await, so the object may be destroyed meanwhile.
    if (m_appState)
        co_await finishDeletion(deleteInsurancePolicy(m_appState->api(), policy.id));
}

QCoro::Task<> InsuranceRootViewModel::deleteMember(InsuranceMember member)
{
    if (m_appState)
        co_await finishDeletion(deleteInsuranceMember(m_appState->api(), member.id));
}

QCoro::Task<> InsuranceRootViewModel::finishDeletion(QCoro::Task<bool> deletion)
{
    const QPointer self(this);
    const std::optional<QString> failure = co_await failureOf(std::move(deletion));
    if (!self)
        co_return;
    // A failed deletion neither raises the token nor reloads, so the lists stay as they were.
    if (failure) {
        setAlert(InsuranceAlert{InsuranceAlert::Message{u"删除失败："_qs + *failure}});
        co_return;
    }
    // The token rises before the reload, so the deletion is announced even when fetching the lists
    // then fails.
    raiseMutationToken();
    co_await reloadNow();
}

void InsuranceRootViewModel::showSection(InsuranceSection section)
{
    if (m_section == section)
        return;
    // The add section's view goes before its form, and its form comes before the view.
    const bool leavesAdd = m_section == InsuranceSection::add;
    // The section must be set before renewAddForm() runs, because that method reads it to decide
    // between a new form and none.
    m_section = section;
    if (section == InsuranceSection::add)
        renewAddForm();
    Q_EMIT sectionChanged();
    if (leavesAdd)
        renewAddForm();
}

void InsuranceRootViewModel::renewAddForm()
{
    // An earlier form whose save still waits lives on until it has ended.
    if (m_addForm)
        m_addForm->release();
    // Cleared by hand, because a released form can stay alive for a while and the pointer would go
    // on naming it.
    m_addForm.clear();
    if (m_section == InsuranceSection::add)
        m_addForm = new InsurancePolicyFormViewModel(std::nullopt, m_draft, this, [this] { addSectionSaved(); });
    Q_EMIT addFormChanged();
}

void InsuranceRootViewModel::setSheet(std::optional<InsuranceSheet> sheet)
{
    // Asking for the sheet already on show keeps its editor, and with it whatever has been typed.
    if (m_sheet == sheet)
        return;
    m_sheet = std::move(sheet);
    // Each opening edits afresh; an editor whose save still waits lives on until it has ended.
    if (m_memberEditor)
        m_memberEditor->release();
    m_memberEditor.clear();
    if (m_policyEditor)
        m_policyEditor->release();
    m_policyEditor.clear();
    // Both editors are gone by now, so at most one of them exists for the new sheet.
    if (m_sheet) {
        if (const auto *editor = std::get_if<InsuranceSheet::MemberEditor>(&m_sheet->kind))
            m_memberEditor = new InsuranceMemberEditViewModel(editor->member, this);
        else if (const auto *form = std::get_if<InsuranceSheet::PolicyEditor>(&m_sheet->kind))
            m_policyEditor =
                new InsurancePolicyFormViewModel(form->policy, std::nullopt, this, [this] { editorSaved(); });
    }
    // One signal covers the sheet and both editors, so it comes only after all three are in place.
    Q_EMIT sheetChanged();
}

void InsuranceRootViewModel::setAlert(std::optional<InsuranceAlert> alert)
{
    // There is no check for an equal alert, so the same failure twice in a row is signalled twice.
    m_alert = std::move(alert);
    Q_EMIT alertChanged();
}

void InsuranceRootViewModel::raiseMutationToken()
{
    ++m_mutationToken;
    Q_EMIT mutationTokenChanged();
}

void InsuranceRootViewModel::listsStored()
{
    // The overview content is brought up to date before the signal, so listeners find it in step
    // with the lists. This runs once for each stored answer, up to four times a reload; in
    // between, new members can stand beside policies of the previous reload.
    m_overviewContent.update(m_overview, m_members);
    Q_EMIT listsChanged();
}

void InsuranceRootViewModel::finishLoad(LoadGate::Ticket ticket)
{
    // The signals go out only when the gate accepts the ticket as ending the run.
    if (m_gate.finish(ticket)) {
        Q_EMIT loadingChanged();
        Q_EMIT subtitleChanged();
    }
}

} // namespace lumora
