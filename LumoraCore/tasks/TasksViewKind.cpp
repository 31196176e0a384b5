/*
 * Pairs each smart list with its raw text, its Chinese title and its icon symbol in three constant
 * tables, and answers the lookups from them through textOf() and valueOf(). The raw table serves
 * both directions and also feeds the hash, so a changed raw text changes all three answers. A new
 * list needs a row in every table besides its place in allTasksViewKinds.
 */
#include "tasks/TasksViewKind.h"

#include "util/EnumTexts.h"

#include <QHashFunctions>

namespace lumora {

namespace {

constexpr std::array<EnumText<TasksViewKind>, 8> rawTexts = {{
    {TasksViewKind::quadrant, u"quadrant"},
    {TasksViewKind::inbox, u"inbox"},
    {TasksViewKind::today, u"today"},
    {TasksViewKind::evening, u"evening"},
    {TasksViewKind::upcoming, u"upcoming"},
    {TasksViewKind::anytime, u"anytime"},
    {TasksViewKind::someday, u"someday"},
    {TasksViewKind::logbook, u"logbook"},
}};

// The rows name their list themselves, but the array's size is written out and has to grow with
// them.
constexpr std::array<EnumText<TasksViewKind>, 8> titles = {{
    {TasksViewKind::quadrant, u"四象限"},
    {TasksViewKind::inbox, u"收件箱"},
    {TasksViewKind::today, u"今天"},
    {TasksViewKind::evening, u"今晚"},
    {TasksViewKind::upcoming, u"即将"},
    {TasksViewKind::anytime, u"随时"},
    {TasksViewKind::someday, u"日后"},
    {TasksViewKind::logbook, u"日志"},
}};

constexpr std::array<EnumText<TasksViewKind>, 8> symbols = {{
    {TasksViewKind::quadrant, u"square.grid.2x2"},
    {TasksViewKind::inbox, u"tray"},
    {TasksViewKind::today, u"sun.max"},
    {TasksViewKind::evening, u"moon.stars"},
    {TasksViewKind::upcoming, u"calendar"},
    {TasksViewKind::anytime, u"clock"},
    {TasksViewKind::someday, u"sparkles"},
    {TasksViewKind::logbook, u"book.closed"},
}};

} // namespace

QString rawValue(TasksViewKind kind)
{
    return textOf(rawTexts, kind);
}

std::optional<TasksViewKind> tasksViewKindFromRaw(QStringView raw)
{
    return valueOf(rawTexts, raw);
}

QString title(TasksViewKind kind)
{
    return textOf(titles, kind);
}

QString symbol(TasksViewKind kind)
{
    return textOf(symbols, kind);
}

size_t qHash(TasksViewKind kind, size_t seed)
{
    // The leading :: sends the call to Qt's hash of a QString, not back into this function.
    return ::qHash(rawValue(kind), seed);
}

} // namespace lumora
