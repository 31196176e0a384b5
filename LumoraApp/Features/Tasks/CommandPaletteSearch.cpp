#include "Features/Tasks/CommandPaletteSearch.h"

#include <algorithm>

namespace lumora {

namespace {

// The first `limit` records whose text holds the needle. A substring test, never a pattern: the query
// is the user's text.
template <typename Record>
QList<Record> firstMatches(const QList<Record> &records, const CommandPaletteSearch::Texts &texts,
                           const QString &needle, qsizetype limit)
{
    QList<Record> found;
    for (const qsizetype i : texts.firstHolding(needle, limit))
        found.append(records[i]);
    return found;
}

} // namespace

template <typename Record, typename Text>
CommandPaletteSearch::Texts CommandPaletteSearch::Texts::lowerCased(const QList<Record> &records, Text text)
{
    Texts texts;
    texts.m_ends.reserve(std::size_t(records.size()));
    for (const Record &record : records) {
        texts.m_text += text(record).toLower();
        texts.m_ends.push_back(texts.m_text.size());
    }
    return texts;
}

QList<qsizetype> CommandPaletteSearch::Texts::firstHolding(QStringView needle, qsizetype limit) const
{
    QList<qsizetype> found;
    qsizetype from = 0;
    while (found.size() < limit) {
        const qsizetype at = QStringView(m_text).indexOf(needle, from);
        if (at < 0)
            break;
        // The record whose text the find starts in: the first that ends after it.
        const auto end = std::upper_bound(m_ends.cbegin(), m_ends.cend(), at);
        if (at + needle.size() <= *end)
            found.append(qsizetype(end - m_ends.cbegin()));
        from = *end;
    }
    return found;
}

CommandPaletteSearch::CommandPaletteSearch(const LumoraData &data)
    : m_tasks(data.tasks), m_taskTitles(Texts::lowerCased(data.tasks, [](const TodoTask &t) { return t.title; })),
      m_projects(data.activeProjects()),
      m_projectNames(Texts::lowerCased(m_projects, [](const Project &p) { return p.name; })),
      m_areas(data.activeAreas()), m_areaNames(Texts::lowerCased(m_areas, [](const Area &a) { return a.name; }))
{
}

CommandPaletteSearch::Matches CommandPaletteSearch::find(const QString &query) const
{
    const QString needle = query.trimmed().toLower();
    if (needle.isEmpty())
        return {};
    return {firstMatches(m_tasks, m_taskTitles, needle, taskLimit),
            firstMatches(m_projects, m_projectNames, needle, projectLimit),
            firstMatches(m_areas, m_areaNames, needle, areaLimit)};
}

} // namespace lumora
