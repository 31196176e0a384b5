/*
 * Keeps the texts of a form while they are edited and turns them into typed values on save.
 * setFields replaces the rows and the draft made from them, setValue and setDay change one text of
 * the draft, and save walks the rows in order but reads their texts from the draft. Message and
 * key of an error are set together through setError.
 */
#include "FinanceEditForm.h"

#include "finance/ParseDecimal.h"
#include "util/DateUtils.h"

namespace lumora {

FinanceEditFormModel::FinanceEditFormModel(QObject *parent) : QObject(parent)
{
}

void FinanceEditFormModel::setAppState(AppState *state)
{
    if (state == m_appState)
        return;
    m_appState = state;
    Q_EMIT appStateChanged();
}

void FinanceEditFormModel::setFields(QList<FinanceField> fields)
{
    m_fields = std::move(fields);
    m_draft.clear();
    for (const FinanceField &field : std::as_const(m_fields))
        m_draft.insert(field.key, field.value);
    Q_EMIT fieldsChanged();
    Q_EMIT draftChanged();
}

QVariantMap FinanceEditFormModel::draft() const
{
    QVariantMap map;
    for (auto it = m_draft.cbegin(); it != m_draft.cend(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

void FinanceEditFormModel::setValue(const QString &key, const QString &text)
{
    // The contains check matters for an empty text: value() of a missing key is empty too, and the
    // key would never be added.
    if (m_draft.contains(key) && m_draft.value(key) == text)
        return;
    m_draft.insert(key, text);
    Q_EMIT draftChanged();
}

QDate FinanceEditFormModel::day(const QString &text) const
{
    if (const std::optional<QDateTime> parsed = DateUtils::parseDay(text))
        return parsed->date();
    return (m_appState ? m_appState->clock().now() : QDateTime::currentDateTime()).date();
}

void FinanceEditFormModel::setDay(const QString &key, QDate day)
{
    // An invalid date leaves the draft untouched.
    if (day.isValid())
        setValue(key, DateUtils::dayKey(day.startOfDay()));
}

bool FinanceEditFormModel::save()
{
    // Filled locally and handed out only at the end, so a refusal at a later row gives away no
    // partial result.
    QVariantMap result;
    for (const FinanceField &field : std::as_const(m_fields)) {
        const QString text = m_draft.value(field.key).trimmed();
        if (field.kind == FinanceFieldKind::Number) {
            const std::optional<double> number = parseDecimal(text);
            if (!number) {
                setError(u"「"_qs + field.label + u"」需要填数字", field.key);
                Q_EMIT refused();
                return false;
            }
            result.insert(field.key, *number);
        } else {
            result.insert(field.key, text);
        }
    }
    // A successful save takes away the message of an earlier refusal before saved() is emitted.
    setError({}, {});
    Q_EMIT saved(result);
    return true;
}

void FinanceEditFormModel::setError(const QString &message, const QString &key)
{
    if (message == m_errorMessage && key == m_errorKey)
        return;
    m_errorMessage = message;
    m_errorKey = key;
    Q_EMIT errorMessageChanged();
}

} // namespace lumora
