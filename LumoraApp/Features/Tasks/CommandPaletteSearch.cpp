#include "Features/Tasks/CommandPaletteSearch.h"

namespace lumora {

namespace {

template <typename Record, typename Text> QList<QString> lowerCased(const QList<Record> &records, Text text)
{
    QList<QString> texts;
    texts.reserve(records.size());
    for (const Record &record : records)
        texts.append(text(record).toLower());
    return texts;
}

// The first `limit` records whose text holds the needle. A substring test, never a pattern: the query
// is the user's text.
template <typename Record>
QList<Record> firstMatches(const QList<Record> &records, const QList<QString> &texts, const QString &needle,
                           qsizetype limit)
{
    QList<Record> found;
    for (qsizetype i = 0; i < texts.size() && found.size() < limit; ++i) {
        if (texts[i].contains(needle))
            found.append(records[i]);
    }
    return found;
}

} // namespace

CommandPaletteSearch::CommandPaletteSearch(const LumoraData &data)
    : m_tasks(data.tasks), m_taskTitles(lowerCased(data.tasks, [](const TodoTask &t) { return t.title; })),
      m_projects(data.activeProjects()),
      m_projectNames(lowerCased(m_projects, [](const Project &p) { return p.name; })), m_areas(data.activeAreas()),
      m_areaNames(lowerCased(m_areas, [](const Area &a) { return a.name; }))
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
