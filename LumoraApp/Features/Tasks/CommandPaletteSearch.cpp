#include "Features/Tasks/CommandPaletteSearch.h"

namespace lumora {

namespace {

// The first `limit` records whose text holds the needle. A substring test, never a pattern: the query
// is the user's text.
template <typename Record>
QList<Record> firstMatches(const QList<Record> &records, const CommandPaletteSearch::Texts &texts,
                           const QString &needle, qsizetype limit)
{
    QList<Record> found;
    for (qsizetype i = 0; i < records.size() && found.size() < limit; ++i) {
        if (texts.at(i).contains(needle))
            found.append(records[i]);
    }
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

QStringView CommandPaletteSearch::Texts::at(qsizetype index) const
{
    const qsizetype start = index == 0 ? 0 : m_ends[std::size_t(index - 1)];
    return QStringView(m_text).sliced(start, m_ends[std::size_t(index)] - start);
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
