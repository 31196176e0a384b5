#pragma once

#include "model/TodoRecords.h"

#include <QString>

#include <optional>
#include <variant>

namespace lumora::TasksScopeEditSheet {

// What the edit sheet creates or edits. Its id tells the presenter whether a new sheet is needed.
class Mode {
public:
    struct NewArea {};
    struct EditArea {
        Area area;
    };
    struct NewProject {
        std::optional<QString> defaultAreaId; // the area to preselect
    };
    struct EditProject {
        Project project;
    };

    static Mode newArea() { return Mode(NewArea{}); }
    static Mode editArea(Area area) { return Mode(EditArea{std::move(area)}); }
    static Mode newProject(std::optional<QString> defaultAreaId = std::nullopt)
    {
        return Mode(NewProject{std::move(defaultAreaId)});
    }
    static Mode editProject(Project project) { return Mode(EditProject{std::move(project)}); }

    template <typename Case> const Case *as() const { return std::get_if<Case>(&m_case); }
    bool isArea() const { return as<NewArea>() || as<EditArea>(); }

    // "new-area", "area-" and the id, "new-project-" and the default area's id (none: just the prefix),
    // "project-" and the id.
    QString id() const;

private:
    explicit Mode(std::variant<NewArea, EditArea, NewProject, EditProject> mode) : m_case(std::move(mode)) {}

    std::variant<NewArea, EditArea, NewProject, EditProject> m_case;
};

} // namespace lumora::TasksScopeEditSheet
