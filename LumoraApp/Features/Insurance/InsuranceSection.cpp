/*
 * Looks up each insurance section's raw value, title and symbol in three constant tables keyed by
 * the enum, and derives the ids and titles of the tab's sheets and the ids of its alerts from
 * whatever their variants hold. The raw-value table does double duty: it also sets the order in
 * which the sections are listed and serves the way back from a string to a section.
 */
#include "InsuranceSection.h"

#include "util/EnumTexts.h"

#include <array>

namespace lumora {

namespace {

using S = InsuranceSection;

// insuranceSections() follows this row order. A new section needs a row in all three tables and a
// larger size in each; a forgotten row still compiles as long as the size stays the same.
constexpr std::array<EnumText<S>, 7> rawValues{{
    {S::overview, u"overview"},
    {S::policies, u"policies"},
    {S::renewal, u"renewal"},
    {S::materials, u"materials"},
    {S::report, u"report"},
    {S::members, u"members"},
    {S::add, u"add"},
}};

constexpr std::array<EnumText<S>, 7> titles{{
    {S::overview, u"总览"},
    {S::policies, u"保单库"},
    {S::renewal, u"续期日历"},
    {S::materials, u"材料解析"},
    {S::report, u"保障报告"},
    {S::members, u"家庭成员"},
    {S::add, u"添加保单"},
}};

constexpr std::array<EnumText<S>, 7> symbols{{
    {S::overview, u"square.grid.2x2"},
    {S::policies, u"doc.text"},
    {S::renewal, u"calendar"},
    {S::materials, u"tray.and.arrow.down"},
    {S::report, u"chart.bar.doc.horizontal"},
    {S::members, u"person.2"},
    {S::add, u"plus.circle"},
}};

} // namespace

QList<InsuranceSection> insuranceSections()
{
    QList<InsuranceSection> sections;
    for (const EnumText<S> &entry : rawValues)
        sections.append(entry.value);
    return sections;
}

QString rawValue(InsuranceSection section)
{
    return textOf(rawValues, section);
}

std::optional<InsuranceSection> insuranceSection(const QString &rawValue)
{
    return valueOf(rawValues, rawValue);
}

QString title(InsuranceSection section)
{
    return textOf(titles, section);
}

QString symbol(InsuranceSection section)
{
    return textOf(symbols, section);
}

InsuranceSectionChoice insuranceSectionChoice(InsuranceSection section)
{
    return {rawValue(section), title(section), symbol(section)};
}

QString InsuranceSheet::id() const
{
    // A sheet for member "a1" gives "member-a1", one for a new policy "policy-new".
    if (const auto *editor = std::get_if<MemberEditor>(&kind))
        return u"member-"_qs + (editor->member ? editor->member->id : u"new"_qs);
    // With two alternatives and the first ruled out, this get() finds its type; a third kind would
    // need a branch above.
    const auto &editor = std::get<PolicyEditor>(kind);
    return u"policy-"_qs + (editor.policy ? editor.policy->id : u"new"_qs);
}

QString InsuranceSheet::title() const
{
    if (const auto *editor = std::get_if<MemberEditor>(&kind))
        return editor->member ? u"编辑成员"_qs : u"添加家庭成员"_qs;
    return std::get<PolicyEditor>(kind).policy ? u"编辑保单"_qs : u"添加保单"_qs;
}

QString InsuranceAlert::id() const
{
    // Deleting policy "p1" gives "dp-p1". Messages have no record id, so two with the same text
    // share one id.
    if (const auto *ask = std::get_if<DeletePolicy>(&kind))
        return u"dp-"_qs + ask->policy.id;
    if (const auto *ask = std::get_if<DeleteMember>(&kind))
        return u"dm-"_qs + ask->member.id;
    return u"msg-"_qs + std::get<Message>(kind).text;
}

} // namespace lumora
