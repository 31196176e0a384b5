/*
 * Holds the values of an insurance policy form, supplies the choices for its pickers, looks up
 * insurers and sends the policy to the server. Setters write the field values and emit changed(),
 * on which the QML properties are read again. The two coroutines, searchInsurer() and save(),
 * reach the API client through the root view model and its app state, and return at once when
 * either is absent. After waiting for the server both check a QPointer to the form before they
 * touch its members again. save() and release() share m_saving and m_released, so that a release
 * during a save puts off the deletion until the save has ended.
 */
#include "InsurancePolicyFormViewModel.h"

#include "InsuranceRootViewModel.h"
#include "api/APIError.h"
#include "api/Attempt.h"
#include "insurance/InsJSON.h"
#include "insurance/InsuranceEndpoints.h"
#include "insurance/InsuranceLabels.h"

#include <algorithm>
#include <exception>

namespace lumora {

namespace {

// True for a tab and for any Unicode space separator, so a full-width space (U+3000) counts as
// blank too; a line break does not.
bool isBlank(QChar c)
{
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

QVariantList optionList(const QList<InsuranceOption> &options)
{
    QVariantList list;
    for (const InsuranceOption &option : options)
        list.append(QVariantMap{{u"id"_qs, option.value}, {u"label"_qs, option.label}});
    return list;
}

QList<InsuranceOption> labelOptions(const QList<InsuranceLabel> &rows)
{
    QList<InsuranceOption> options;
    for (const InsuranceLabel &row : rows)
        options.append({row.value, row.label});
    return options;
}

} // namespace

QList<InsuranceOption> insurancePolicyMemberOptions(const QList<InsuranceMember> &members)
{
    QList<InsuranceOption> options;
    for (const InsuranceMember &member : members) {
        // Whether the server sent a label decides, not what it holds: an empty one is used as it
        // is and leaves the brackets empty.
        const QString relation = member.relationLabel ? *member.relationLabel : RelationMeta::label(member.relation);
        options.append({member.id, member.name + u"（"_qs + relation + u"）"_qs});
    }
    return options;
}

QList<InsuranceOption> insurancePolicyTypeOptions()
{
    QList<InsuranceOption> options;
    for (const PolicyTypeMeta &row : PolicyTypeMeta::all())
        options.append({row.value, row.icon + u' ' + row.label});
    return options;
}

QList<InsuranceOption> insurancePolicyStatusOptions()
{
    return labelOptions(PolicyStatusMeta::all());
}

QList<InsuranceOption> insurancePolicyFrequencyOptions()
{
    // The first row carries the empty string as its value, which stands for no frequency.
    return QList<InsuranceOption>{{QString(), u"未指定"_qs}} + labelOptions(PaymentFrequencyMeta::all());
}

QList<InsuranceOption> insurancePolicyInsurerOptions(const QList<Insurer> &insurers)
{
    QList<InsuranceOption> options{{QString(), u"未指定"_qs}};
    for (const Insurer &insurer : insurers)
        options.append({insurer.id, insurer.nameZh});
    return options;
}

InsurancePolicyFormViewModel::InsurancePolicyFormViewModel(std::optional<InsurancePolicy> policy,
                                                           const std::optional<InsuranceDraft> &draft,
                                                           InsuranceRootViewModel *root, std::function<void()> onSaved)
    : QObject(root), m_root(root), m_onSaved(std::move(onSaved))
{
    if (policy) {
        m_fields = InsurancePolicyFormFields::forEditing(*policy);
        // The fields must be built before this line, which moves the policy away. `shown` keeps
        // the values as the form opened, while m_fields goes on to take the user's changes.
        m_start = InsurancePolicyEditStart{.policy = std::move(*policy), .shown = m_fields};
    } else {
        m_fields = InsurancePolicyFormFields::forCreation(draft);
    }
    // Only the option lists are announced as changed; values already in the form stay as they are
    // when the tab reloads.
    if (root)
        connect(root, &InsuranceRootViewModel::listsChanged, this, &InsurancePolicyFormViewModel::optionsChanged);
}

// `chosen` is worked out on each read from the current insurerId, so the mark also follows a
// change made through setInsurerId().
QVariantList InsurancePolicyFormViewModel::insurerResultList() const
{
    QVariantList list;
    for (const Insurer &insurer : m_insurerResults) {
        list.append(QVariantMap{{u"id"_qs, insurer.id},
                                {u"nameZh"_qs, insurer.nameZh},
                                {u"nameEn"_qs, insurer.nameEn.value_or(QString())},
                                {u"chosen"_qs, insurer.id == m_fields.insurerId}});
    }
    return list;
}

void InsurancePolicyFormViewModel::setEffectiveDate(std::optional<QDate> day)
{
    setDay(m_fields.effectiveDate, m_effectiveDateTouched, day);
}

void InsurancePolicyFormViewModel::setExpiryDate(std::optional<QDate> day)
{
    setDay(m_fields.expiryDate, m_expiryDateTouched, day);
}

void InsurancePolicyFormViewModel::setNextRenewalDate(std::optional<QDate> day)
{
    setDay(m_fields.nextRenewalDate, m_nextRenewalDateTouched, day);
}

// Amount problems are not part of this test: with an unreadable amount the form can still report
// true here, and save() then returns without sending.
bool InsurancePolicyFormViewModel::canSave() const
{
    return !m_saving && !m_fields.memberId.isEmpty() && !m_fields.policyType.isEmpty();
}

bool InsurancePolicyFormViewModel::canSearch() const
{
    // An empty query has no character to find, so it gives false as well.
    return std::any_of(m_insurerQuery.cbegin(), m_insurerQuery.cend(), [](QChar c) { return !isBlank(c); });
}

QList<InsuranceOption> InsurancePolicyFormViewModel::memberOptions() const
{
    return m_root ? insurancePolicyMemberOptions(m_root->members()) : QList<InsuranceOption>();
}

QList<InsuranceOption> InsurancePolicyFormViewModel::insurerOptions() const
{
    // Without a root the list still holds its "未指定" row, unlike the member list, which is then
    // empty.
    return insurancePolicyInsurerOptions(m_root ? m_root->insurers() : QList<Insurer>());
}

QVariantList InsurancePolicyFormViewModel::memberOptionList() const
{
    return optionList(memberOptions());
}

QVariantList InsurancePolicyFormViewModel::typeOptionList() const
{
    return optionList(insurancePolicyTypeOptions());
}

QVariantList InsurancePolicyFormViewModel::statusOptionList() const
{
    return optionList(insurancePolicyStatusOptions());
}

QVariantList InsurancePolicyFormViewModel::frequencyOptionList() const
{
    return optionList(insurancePolicyFrequencyOptions());
}

QVariantList InsurancePolicyFormViewModel::insurerOptionList() const
{
    return optionList(insurerOptions());
}

// The returned task is dropped on purpose: a QCoro task starts running when called and goes on
// after its handle is gone. startSave() relies on the same.
void InsurancePolicyFormViewModel::startSearch()
{
    if (canSearch())
        searchInsurer();
}

void InsurancePolicyFormViewModel::startSave()
{
    if (canSave())
        save();
}

void InsurancePolicyFormViewModel::chooseInsurer(const QString &insurerId)
{
    const auto found = std::find_if(m_insurerResults.cbegin(), m_insurerResults.cend(),
                                    [&](const Insurer &insurer) { return insurer.id == insurerId; });
    if (found == m_insurerResults.cend())
        return;
    // A copy is needed because `found` points into m_insurerResults, which is cleared before the
    // name is read.
    const Insurer insurer = *found;
    // The members are written directly rather than through setText(), so the insurer, the emptied
    // results and the new query reach QML under a single changed().
    m_fields.insurerId = insurer.id;
    m_insurerResults.clear();
    m_insurerQuery = insurer.nameZh;
    Q_EMIT changed();
}

QCoro::Task<> InsurancePolicyFormViewModel::searchInsurer()
{
    // Trimming also strips line breaks, which isBlank() does not count, so a query of line breaks
    // alone passes canSearch() and stops here.
    const QString query = m_insurerQuery.trimmed();
    if (query.isEmpty() || !m_root || !m_root->appState())
        co_return;
    const QPointer self(this);
    APIClient &api = m_root->appState()->api();
    m_errorText.reset();
    Q_EMIT changed();
    // The earlier results stay in place during the wait and after a failure; only an answer
    // replaces them, even an empty one.
    auto [found, failure] = co_await attempt(searchInsurers(api, query));
    if (!self)
        co_return;
    if (found) {
        m_insurerResults = std::move(*found);
        if (m_insurerResults.isEmpty())
            m_errorText = u"没有找到匹配的保险公司"_qs;
    } else {
        m_errorText = u"搜索失败："_qs + failure.value_or(QString());
    }
    Q_EMIT changed();
}

QCoro::Task<> InsurancePolicyFormViewModel::save()
{
    // An amount that reads as none would be stored as none, or wipe the stored one: the lines under the
    // fields say which to put right.
    if (m_saving || !m_root || !m_root->appState() || amountProblems().any())
        co_return;
    const QPointer self(this);
    APIClient &api = m_root->appState()->api();
    // The values as the button was pressed; typing meanwhile changes the next save.
    const InsurancePolicyFormFields fields = m_fields;
    // Set before the first co_await, so a second call made while this one waits returns at the
    // guard above.
    m_saving = true;
    m_errorText.reset();
    Q_EMIT changed();
    std::optional<QString> failure;
    try {
        if (m_start) {
            // The touched flags go into a copy, which lives in the coroutine while the request
            // runs; m_start keeps the state from when the form opened.
            InsurancePolicyEditStart start = *m_start;
            start.effectiveDateTouched = m_effectiveDateTouched;
            start.expiryDateTouched = m_expiryDateTouched;
            start.nextRenewalDateTouched = m_nextRenewalDateTouched;
            QVariantMap patch = InsurancePolicySaving::updatePatch(fields, &start);
            QString id = start.policy.id;
            co_await updateInsurancePolicy(api, std::move(id), std::move(patch));
        } else if (m_createdId) {
            // The policy exists already (its year counts may not): the whole form goes to it.
            QVariantMap patch = InsurancePolicySaving::updatePatch(fields);
            QString id = *m_createdId;
            co_await updateInsurancePolicy(api, std::move(id), std::move(patch));
        } else {
            // Every argument is made before its co_await: a temporary inside one may be freed twice
            // when the call throws.
            InsurancePolicyCreate body = InsurancePolicySaving::creation(fields);
            const JSONValue::Object answer =
                co_await createInsurancePolicyOnce(api, m_openCreates, m_root->policies(), std::move(body));
            const QString id = InsJSON::anyString(answer, u"id"_qs).value_or(QString());
            QVariantMap followUp = InsurancePolicySaving::followUp(fields);
            // Without a text id the policy exists without its year counts.
            if (!id.isEmpty() && self) {
                // Stored before the follow-up is sent, so that a failure there cannot lead to a
                // second policy. For example, creation answers id "p1" and the follow-up throws:
                // the error is shown, m_createdId stays "p1", and the next save takes the update
                // branch for "p1" with the whole form.
                m_createdId = id;
                if (!followUp.isEmpty()) {
                    QString newId = id;
                    co_await updateInsurancePolicy(api, std::move(newId), std::move(followUp));
                }
            }
        }
    } catch (const std::exception &error) {
        // The failure is only kept in a local here, because the form may be gone by now; it
        // reaches m_errorText after the check below.
        failure = failureText(error);
    }
    if (!self)
        co_return;
    if (failure) {
        m_errorText = u"保存失败："_qs + *failure;
    } else if (m_onSaved) {
        // Runs while m_saving is still true, so a release() made from inside the callback only
        // sets m_released, and the end of this method does the deleting.
        m_onSaved();
    }
    m_saving = false;
    Q_EMIT changed();
    if (m_released)
        deleteLater();
}

void InsurancePolicyFormViewModel::release()
{
    // Set even when a save is running, since save() reads it at its end to learn that the deletion
    // is left to it.
    m_released = true;
    if (!m_saving)
        deleteLater();
}

std::optional<QDate> InsurancePolicyFormViewModel::dayOf(const QVariant &value)
{
    // An undefined value from QML converts to an invalid date and so becomes no date, which is how
    // a day is cleared.
    const QDate date = value.toDate();
    return date.isValid() ? std::optional(date) : std::nullopt;
}

void InsurancePolicyFormViewModel::setText(QString &field, const QString &value)
{
    // An equal value emits nothing, so a text field that writes back what it was just given does
    // not set off another round of updates.
    if (field == value)
        return;
    field = value;
    Q_EMIT changed();
}

void InsurancePolicyFormViewModel::setDay(std::optional<QDate> &field, bool &touched, std::optional<QDate> day)
{
    // Marked before the comparison, so picking the day already shown counts as touched too, though
    // nothing is emitted. save() hands the flag on to the update patch.
    touched = true;
    if (field == day)
        return;
    field = day;
    Q_EMIT changed();
}

} // namespace lumora
