#pragma once

#include "Features/Tasks/TasksScopeOption.h"
#include "model/LumoraData.h"

#include <QList>

namespace lumora::TasksProjectOptions {

// The projects a task can be moved to: "Area / Project" for the active projects of each active area,
// then the active projects without an area by name. A project whose area is archived, missing or the
// empty text is not offered.
QList<TasksScopeOption> list(const LumoraData &data);

} // namespace lumora::TasksProjectOptions
