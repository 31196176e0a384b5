#pragma once

#include "model/LumoraData.h"

#include <QString>

#include <variant>

namespace lumora {

// An area or a project the user is about to delete, with the number of records the deletion detaches
// and the confirmation's texts. The count is taken when the target is made and stays as it was, even
// when the document changes while the confirmation shows.
class TasksScopeDeleteTarget {
public:
    struct AreaCase {
        Area area;
        int projectCount = 0; // every project of the area, archived ones included
    };
    struct ProjectCase {
        Project project;
        int taskCount = 0; // every task of the project, completed ones included
    };

    static TasksScopeDeleteTarget area(const Area &area, const LumoraData &data);
    static TasksScopeDeleteTarget project(const Project &project, const LumoraData &data);

    const AreaCase *areaCase() const { return std::get_if<AreaCase>(&m_case); }
    const ProjectCase *projectCase() const { return std::get_if<ProjectCase>(&m_case); }

    // "area-" or "project-" and the record's id.
    QString id() const;
    QString title() const;
    QString message() const;

private:
    explicit TasksScopeDeleteTarget(std::variant<AreaCase, ProjectCase> target) : m_case(std::move(target)) {}

    std::variant<AreaCase, ProjectCase> m_case;
};

} // namespace lumora
