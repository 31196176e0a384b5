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

namespace {

// Where the needle next starts at or after `from`, or -1. The first character is looked for with the
// vectorised single-character find, which skips most of a block of titles far faster than a substring
// search reads it; only its hits are compared in full.
qsizetype nextPlace(QStringView text, QStringView needle, qsizetype from)
{
    const QChar first = needle.front();
    const QStringView rest = needle.sliced(1);
    for (qsizetype at = text.indexOf(first, from); at >= 0; at = text.indexOf(first, at + 1)) {
        if (text.sliced(at + 1).startsWith(rest))
            return at;
    }
    return -1;
}

} // namespace

QList<qsizetype> CommandPaletteSearch::Texts::firstHolding(QStringView needle, qsizetype limit) const
{
    QList<qsizetype> found;
    qsizetype from = 0;
    while (found.size() < limit) {
        const qsizetype at = nextPlace(m_text, needle, from);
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
