#pragma once

#include "model/LumoraData.h"

#include <QString>

#include <optional>

namespace lumora::TasksProjectResolver {

// The active project that a quick-entry path names: "Project", or "Area/Project" through an active area.
// Slashes and blanks around the pieces add nothing; any other number of pieces names no project. Names
// compare exactly, case included; the first match in stored order wins.
std::optional<Project> resolve(const QString &path, const LumoraData &data);

} // namespace lumora::TasksProjectResolver
