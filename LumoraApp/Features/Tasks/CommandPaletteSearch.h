#pragma once

#include "model/LumoraData.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <vector>

namespace lumora {

// What a palette query finds in one document: the first 8 tasks (all of them, finished ones and those
// of archived projects too), the first 5 active projects and the first 5 active areas, in stored
// order, whose lower-cased title or name holds the lower-cased query as a plain substring. The texts
// are lower-cased once per document, so a keystroke only compares.
class CommandPaletteSearch {
public:
    static constexpr qsizetype taskLimit = 8;
    static constexpr qsizetype projectLimit = 5;
    static constexpr qsizetype areaLimit = 5;

    struct Matches {
        QList<TodoTask> tasks;
        QList<Project> projects;
        QList<Area> areas;

        bool isEmpty() const { return tasks.isEmpty() && projects.isEmpty() && areas.isEmpty(); }
    };

    CommandPaletteSearch() = default;
    explicit CommandPaletteSearch(const LumoraData &data);

    // The query trimmed of white space and line breaks and lower-cased; a blank query finds nothing.
    Matches find(const QString &query) const;

    // The lower-cased texts of the records, one after the other in one block: a keystroke reads them
    // in one sweep, however many there are.
    class Texts {
    public:
        template <typename Record, typename Text> static Texts lowerCased(const QList<Record> &records, Text text);
        // The places of the first `limit` records whose text holds the needle: one search of the block,
        // a find that runs across the end of a record's text resumed at the next record.
        QList<qsizetype> firstHolding(QStringView needle, qsizetype limit) const;

    private:
        QString m_text;
        std::vector<qsizetype> m_ends; // where each record's text ends
    };

private:
    QList<TodoTask> m_tasks;
    Texts m_taskTitles;
    QList<Project> m_projects;
    Texts m_projectNames;
    QList<Area> m_areas;
    Texts m_areaNames;
};

} // namespace lumora
