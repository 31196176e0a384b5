/*
 * Holds the editable copy of a family member, turns it into a patch or a creation, and sends it.
 * Setters that change a value go through edited(), which lifts the block that a finished creation
 * puts on saving. startSave() checks canSave() and runs save(), which sends, records the outcome
 * and tells the root. Because a save can outlast the sheet, release() and the end of save() share
 * m_saving and m_released to decide which of them deletes the editor.
 */
#include "InsuranceMemberEditViewModel.h"

#include "InsuranceRootViewModel.h"
#include "api/APIError.h"
#include "insurance/InsuranceEndpoints.h"
#include "insurance/InsuranceLabels.h"
#include "util/DateUtils.h"

#include <QPointer>

#include <algorithm>
#include <exception>

namespace lumora {

namespace {

// Spaces and tabs, not line breaks.
bool isBlank(QChar c)
{
    // Separator_Space takes in the no-break and the ideographic space as well as the plain one; a
    // line break is a control character and does not match.
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

// False for empty text. A lone line break gives true, so save() tests the trimmed name again.
bool hasMoreThanBlanks(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return !isBlank(c); });
}

std::optional<QString> trimmedOrNone(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
}

// An explicit null rather than a missing key, so the patch can clear a stored value.
QVariant orNull(const std::optional<QString> &value)
{
    return value ? QVariant(*value) : QVariant::fromValue(nullptr);
}

QVariantList optionList(const QList<InsuranceOption> &options)
{
    QVariantList list;
    for (const InsuranceOption &option : options)
        list.append(QVariantMap{{u"id"_qs, option.value}, {u"label"_qs, option.label}});
    return list;
}

} // namespace

QList<InsuranceOption> insuranceRelationOptions()
{
    QList<InsuranceOption> options;
    for (const InsuranceLabel &row : RelationMeta::all())
        options.append({row.value, row.label});
    return options;
}

QList<InsuranceOption> insuranceGenderOptions()
{
    // The empty value stands for no choice; updatePatch() sends it as null and creation() as no
    // value.
    return {{QString(), u"未指定"_qs}, {u"male"_qs, u"男"_qs}, {u"female"_qs, u"女"_qs}, {u"other"_qs, u"其他"_qs}};
}

InsuranceMemberEditViewModel::InsuranceMemberEditViewModel(std::optional<InsuranceMember> member,
                                                           InsuranceRootViewModel *root)
    : QObject(root), m_member(std::move(member)), m_root(root)
{
    m_relation = m_member ? m_member->relation : u"other"_qs;
    if (!m_member)
        return;
    m_name = m_member->name;
    // A stored text that cannot be read as a day leaves the field empty; updatePatch() then
    // protects that text.
    if (m_member->birthDate && !m_member->birthDate->isEmpty()) {
        if (const std::optional<QDateTime> day = DateUtils::parseDay(m_member->birthDate))
            m_birthDate = DateUtils::currentCalendar().day(*day);
    }
    m_gender = m_member->gender.value_or(QString());
    m_notes = m_member->notes.value_or(QString());
}

void InsuranceMemberEditViewModel::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    edited();
}

void InsuranceMemberEditViewModel::setRelation(const QString &relation)
{
    if (m_relation == relation)
        return;
    m_relation = relation;
    edited();
}

void InsuranceMemberEditViewModel::setBirthDate(std::optional<QDate> day)
{
    // Marked before the comparison: clearing a field that already looks empty still counts as the
    // user's choice, so an unreadable stored date is then sent as null.
    m_birthDateTouched = true;
    if (m_birthDate == day)
        return;
    m_birthDate = day;
    edited();
}

void InsuranceMemberEditViewModel::setBirthDateValue(const QVariant &day)
{
    // An undefined value from QML gives an invalid date, which means no birth date.
    const QDate date = day.toDate();
    setBirthDate(date.isValid() ? std::optional(date) : std::nullopt);
}

void InsuranceMemberEditViewModel::setGender(const QString &gender)
{
    if (m_gender == gender)
        return;
    m_gender = gender;
    edited();
}

void InsuranceMemberEditViewModel::setNotes(const QString &notes)
{
    if (m_notes == notes)
        return;
    m_notes = notes;
    edited();
}

bool InsuranceMemberEditViewModel::canSave() const
{
    return !m_saving && !m_created && hasMoreThanBlanks(m_name);
}

QVariantList InsuranceMemberEditViewModel::relationOptionList() const
{
    return optionList(insuranceRelationOptions());
}

QVariantList InsuranceMemberEditViewModel::genderOptionList() const
{
    return optionList(insuranceGenderOptions());
}

std::optional<QString> InsuranceMemberEditViewModel::birthDayKey() const
{
    if (!m_birthDate)
        return std::nullopt;
    return m_birthDate->toString(u"yyyy-MM-dd"_qs);
}

QVariantMap InsuranceMemberEditViewModel::updatePatch() const
{
    QVariantMap patch{
        {u"name"_qs, m_name.trimmed()},
        {u"relation"_qs, m_relation},
        {u"gender"_qs, orNull(m_gender.isEmpty() ? std::nullopt : std::optional(m_gender))},
        {u"notes"_qs, orNull(trimmedOrNone(m_notes))},
    };
    const QString stored = m_member ? m_member->birthDate.value_or(QString()) : QString();
    // Left out when untouched and the stored text differs from what the field would send. If
    // "1990-05-01T00:00:00" is stored and the field holds 1 May 1990, the key "1990-05-01" differs
    // and the stored text stays; a stored "1990-05-01" is simply sent again.
    const bool keepsStored = !m_birthDateTouched && !stored.isEmpty() && stored != birthDayKey().value_or(QString());
    if (!keepsStored)
        patch.insert(u"birth_date"_qs, orNull(birthDayKey()));
    return patch;
}

InsuranceMemberCreate InsuranceMemberEditViewModel::creation() const
{
    return {.name = m_name.trimmed(),
            .relation = m_relation,
            .birthDate = birthDayKey(),
            .gender = m_gender.isEmpty() ? std::nullopt : std::optional(m_gender),
            .notes = trimmedOrNone(m_notes)};
}

QVariantMap InsuranceMemberEditViewModel::createBody() const
{
    return creation().body();
}

void InsuranceMemberEditViewModel::startSave()
{
    if (canSave())
        save();
}

QCoro::Task<> InsuranceMemberEditViewModel::save()
{
    if (m_name.trimmed().isEmpty() || !m_root || !m_root->appState())
        co_return;
    const QPointer self(this);
    APIClient &api = m_root->appState()->api();
    m_saving = true;
    m_errorText.reset();
    Q_EMIT changed();
    std::optional<QString> failure;
    try {
        if (m_member) {
            co_await updateInsuranceMember(api, m_member->id, updatePatch());
        } else {
            co_await createInsuranceMemberOnce(api, m_openCreates, m_root->members(), creation());
        }
    } catch (const std::exception &error) {
        failure = failureText(error);
    }
    if (!self)
        co_return;
    if (failure) {
        m_errorText = u"保存失败："_qs + *failure;
    } else {
        // Set only after adding a new member; canSave() then stays false until a field changes. An
        // edited member can be saved again at once.
        m_created = !m_member.has_value();
        // Called while m_saving is still true, so a release() made from inside it only sets
        // m_released and the deletion waits for the end of this method.
        if (m_root)
            m_root->editorSaved();
    }
    m_saving = false;
    Q_EMIT changed();
    if (m_released)
        deleteLater();
}

// During a save this only leaves a mark, and save() deletes the editor when it ends; otherwise the
// deletion is scheduled here.
void InsuranceMemberEditViewModel::release()
{
    m_released = true;
    if (!m_saving)
        deleteLater();
}

void InsuranceMemberEditViewModel::edited()
{
    m_created = false;
    Q_EMIT changed();
}

} // namespace lumora
