#pragma once

#include "model/DocumentChange.h"
#include "model/LumoraData.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace lumora {

// What the task lists read of one task, its texts parsed once: the instants are those of
// DateUtils::parseISO, and each is read only where a list looks at it.
struct TaskFacts {
    static constexpr qsizetype noProject = -1;      // projectId absent
    static constexpr qsizetype unknownProject = -2; // no project of the document has the projectId

    bool done = false; // completedAt present, whatever its text
    bool someday = false;
    bool evening = false;
    bool inToday = false;
    bool hasWhenText = false; // `when` present and not the empty text
    // The place in the document's projects of the first one with the task's projectId, or one of the two
    // above: an empty projectId is a project id like any other.
    qsizetype project = noProject;
    std::optional<qint64> when; // of an open task: its planned instant, milliseconds since 1970
    // Seconds since 1970: of an open task without a project, its creation (0 without a readable one);
    // of a done task, its completion (likewise).
    double orderSeconds = 0;

    bool hasProject() const { return project != noProject; }
    bool operator==(const TaskFacts &) const = default;
};

// The facts of every task of a document, in stored order. A change of the document reads again only the
// tasks of the tasks' changed stretch, and the projects of all of them when the projects changed.
class TaskFactsList {
public:
    TaskFactsList() = default;
    explicit TaskFactsList(const LumoraData &data);

    // From the document the list was made of to `data`, which differs from it by `change`.
    void update(const LumoraData &data, const DocumentChange &change);

    qsizetype size() const { return qsizetype(m_facts.size()); }
    // The first place among the document's projects of one with the id; unknownProject for none.
    qsizetype projectPlace(const QString &id) const { return m_projects.value(id, TaskFacts::unknownProject); }
    const TaskFacts &operator[](qsizetype index) const { return m_facts[std::size_t(index)]; }

private:
    TaskFacts factsOf(const TodoTask &task) const;
    qsizetype projectOf(const TodoTask &task) const;
    void placeProjects(const LumoraData &data);

    QHash<QString, qsizetype> m_projects; // a project id's first place among the document's projects
    std::vector<TaskFacts> m_facts;
};

} // namespace lumora
