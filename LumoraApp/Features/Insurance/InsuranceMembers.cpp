/*
 * Turns the root's members and policies into card rows and passes the add, edit and delete taps
 * back to the root. setRoot() connects rebuild() to the root's list changes and to the clock's
 * ticks, so ages follow the current time as well as the data. rebuild() makes the content of each
 * card afresh and hands the rows, keyed by member id, to the model. Taps carry only an id, which
 * member() looks up in the root's present list.
 */
#include "InsuranceMembers.h"

#include "insurance/InsuranceLabels.h"
#include "insurance/InsuranceReport.h"
#include "insurance/InsuranceStyle.h"
#include "util/DateUtils.h"

#include <algorithm>

namespace lumora {

InsuranceMemberRowContent InsuranceMemberRowContent::make(const InsuranceMember &member,
                                                          const QList<InsurancePolicy> &policies, const QDateTime &now)
{
    InsuranceMemberRowContent c;
    c.memberId = member.id;
    c.name = member.name;
    // The member's own label comes first; the relation table is used only when there is none.
    c.relationLabel = member.relationLabel ? *member.relationLabel : RelationMeta::label(member.relation);
    c.relationColor = InsuranceStyle::relationColor(member.relation);
    c.birthDate = member.birthDate.value_or(QString());
    // Without a computable age the text stays empty.
    if (const std::optional<qint64> age = InsuranceReport::age(member.birthDate, now, DateUtils::currentCalendar()))
        c.ageText = QString::number(*age) + u" 岁"_qs;
    // Counts the policies that name this member's id, so two matches give "2 张保单" and none gives
    // "0 张保单".
    const auto count = std::count_if(policies.cbegin(), policies.cend(),
                                     [&](const InsurancePolicy &policy) { return policy.memberId == member.id; });
    c.policyCountText = QString::number(count) + u" 张保单"_qs;
    c.notes = member.notes.value_or(QString());
    return c;
}

InsuranceMembersViewModel::InsuranceMembersViewModel(QObject *parent) : QObject(parent)
{
}

void InsuranceMembersViewModel::setRoot(InsuranceRootViewModel *root)
{
    if (m_root == root)
        return;
    if (m_root)
        disconnect(m_root, nullptr, this, nullptr);
    // The clock is a sender of its own, so disconnecting the root does not end this connection;
    // left alone, the old clock would go on calling rebuild().
    disconnect(m_tick);
    m_root = root;
    if (root) {
        connect(root, &InsuranceRootViewModel::listsChanged, this, &InsuranceMembersViewModel::rebuild);
        if (root->appState())
            m_tick = connect(&root->appState()->clock(), &Clock::ticked, this, &InsuranceMembersViewModel::rebuild);
        // The signals report later changes only, so the lists already there are shown now.
        rebuild();
    }
    Q_EMIT rootChanged();
}

QList<InsuranceMemberRowContent> InsuranceMembersViewModel::cardContents() const
{
    QList<InsuranceMemberRowContent> contents;
    // Rows are built with a single value, the card content, so first() is present.
    for (const KeyedListModel::Row &row : m_cards.rows())
        contents.append(row.values.first().value<InsuranceMemberRowContent>());
    return contents;
}

void InsuranceMembersViewModel::addMember()
{
    if (m_root)
        m_root->addMember();
}

void InsuranceMembersViewModel::editMember(const QString &memberId)
{
    // A found member implies a root, since member() returns null without one; deleteMember()
    // relies on the same.
    if (const InsuranceMember *found = member(memberId))
        m_root->editMember(*found);
}

void InsuranceMembersViewModel::deleteMember(const QString &memberId)
{
    if (const InsuranceMember *found = member(memberId))
        m_root->askToDelete(*found);
}

// Needs a root: it runs from setRoot() with one set and from the connections made there.
void InsuranceMembersViewModel::rebuild()
{
    const QDateTime now = m_root->appState() ? m_root->appState()->clock().now() : QDateTime::currentDateTime();
    QList<KeyedListModel::Row> rows;
    for (const InsuranceMember &member : m_root->members())
        rows.append(
            {member.id, {QVariant::fromValue(InsuranceMemberRowContent::make(member, m_root->policies(), now))}});
    m_cards.setRows(std::move(rows));
    Q_EMIT changed();
}

// Points into the root's list, so it is used at once and not stored.
const InsuranceMember *InsuranceMembersViewModel::member(const QString &memberId) const
{
    if (!m_root)
        return nullptr;
    for (const InsuranceMember &member : m_root->members()) {
        if (member.id == memberId)
            return &member;
    }
    return nullptr;
}

} // namespace lumora
