/*
 * Counts the records tied to an area or a project and words the confirmation from that snapshot.
 * The two factories store either an area case or a project case; id, title and message try the
 * area case first and otherwise take the project case.
 */
#include "Features/Tasks/TasksScopeDeleteTarget.h"

#include <algorithm>

namespace lumora {

TasksScopeDeleteTarget TasksScopeDeleteTarget::area(const Area &area, const LumoraData &data)
{
    // A project with no area id is not counted, since an unset optional never equals an id.
    const auto count = std::count_if(data.projects.cbegin(), data.projects.cend(),
                                     [&area](const Project &project) { return project.areaId == area.id; });
    return TasksScopeDeleteTarget(AreaCase{area, int(count)});
}

TasksScopeDeleteTarget TasksScopeDeleteTarget::project(const Project &project, const LumoraData &data)
{
    const auto count = std::count_if(data.tasks.cbegin(), data.tasks.cend(),
                                     [&project](const TodoTask &task) { return task.projectId == project.id; });
    return TasksScopeDeleteTarget(ProjectCase{project, int(count)});
}

QString TasksScopeDeleteTarget::id() const
{
    if (const AreaCase *target = areaCase())
        return u"area-"_qs + target->area.id;
    // The variant has just two cases, so projectCase() is not null once areaCase() is.
    return u"project-"_qs + projectCase()->project.id;
}

QString TasksScopeDeleteTarget::title() const
{
    if (const AreaCase *target = areaCase())
        return u"删除 Area「"_qs + target->area.name + u"」？"_qs;
    return u"删除项目「"_qs + projectCase()->project.name + u"」？"_qs;
}

QString TasksScopeDeleteTarget::message() const
{
    if (const AreaCase *target = areaCase()) {
        const QString &name = target->area.name;
        // With 3 projects the text says that they lose their area but are not deleted; with 0 it
        // says that nothing else is affected.
        if (target->projectCount > 0)
            return u"「"_qs + name + u"」下的 "_qs + QString::number(target->projectCount) +
                   u" 个项目会变成「无区域」，项目本身不会被删。"_qs;
        return u"「"_qs + name + u"」下没有项目，删掉不影响其它内容。"_qs;
    }
    const ProjectCase *target = projectCase();
    const QString &name = target->project.name;
    // The project text works the same way with tasks, which it says go back to the inbox.
    if (target->taskCount > 0)
        return u"「"_qs + name + u"」下挂的 "_qs + QString::number(target->taskCount) +
               u" 个任务会移回收件箱，任务本身保留。"_qs;
    return u"「"_qs + name + u"」下没有任务，删掉不影响其它内容。"_qs;
}

} // namespace lumora
