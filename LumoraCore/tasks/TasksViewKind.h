#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace lumora {

// The eight smart lists of the tasks tab, in sidebar order. The raw value of each is its case name.
enum class TasksViewKind { quadrant, inbox, today, evening, upcoming, anytime, someday, logbook };

inline constexpr std::array<TasksViewKind, 8> allTasksViewKinds = {
    TasksViewKind::quadrant, TasksViewKind::inbox,   TasksViewKind::today,   TasksViewKind::evening,
    TasksViewKind::upcoming, TasksViewKind::anytime, TasksViewKind::someday, TasksViewKind::logbook};

QString rawValue(TasksViewKind kind);
// Only the exact raw texts are accepted (case counts).
std::optional<TasksViewKind> tasksViewKindFromRaw(QStringView raw);
// The Chinese name shown for the list, and the symbol of its icon.
QString title(TasksViewKind kind);
QString symbol(TasksViewKind kind);

// Hashes the raw value text.
size_t qHash(TasksViewKind kind, size_t seed = 0);

} // namespace lumora
