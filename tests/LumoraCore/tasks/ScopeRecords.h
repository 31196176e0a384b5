#pragma once

#include "model/LumoraData.h"

#include <QString>

#include <optional>

namespace lumora::test {

// An area or a project of a test's document, with only the fields the task rules read.
inline Area area(const QString &id, const QString &name, bool archived = false)
{
    Area made;
    made.id = id;
    made.name = name;
    made.archived = archived;
    return made;
}

inline Project project(const QString &id, const QString &name, std::optional<QString> areaId, bool archived = false)
{
    Project made;
    made.id = id;
    made.name = name;
    made.areaId = std::move(areaId);
    made.archived = archived;
    return made;
}

} // namespace lumora::test
