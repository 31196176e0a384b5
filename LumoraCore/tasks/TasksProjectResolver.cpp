/*
 * Resolves a typed path by cutting it into trimmed pieces and comparing them with the names of
 * active projects and areas. A single piece is looked for among all active projects, whatever
 * their area. Two pieces first pick an area by name, then a project whose areaId is that area's
 * id.
 */
#include "tasks/TasksProjectResolver.h"

#include <QStringList>

namespace lumora::TasksProjectResolver {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Only spaces and tabs: a line break belongs to the name.
QStringView trimmed(QStringView piece)
{
    while (!piece.isEmpty() && isBlank(piece.front()))
        piece = piece.sliced(1);
    while (!piece.isEmpty() && isBlank(piece.back()))
        piece.chop(1);
    return piece;
}

// The pieces are views into the text of the path, so the path must outlive the list.
QList<QStringView> piecesOf(const QString &path)
{
    QList<QStringView> pieces;
    for (QStringView piece : QStringView(path).split(u'/', Qt::SkipEmptyParts)) {
        piece = trimmed(piece);
        // SkipEmptyParts drops only pieces of no length, so one made of blanks is dropped here:
        // "Work/ /Plan" gives "Work" and "Plan".
        if (!piece.isEmpty())
            pieces.append(piece);
    }
    return pieces;
}

} // namespace

std::optional<Project> resolve(const QString &path, const LumoraData &data)
{
    const QList<QStringView> pieces = piecesOf(path);
    if (pieces.size() == 1) {
        for (const Project &project : data.activeProjects()) {
            if (project.name == pieces[0])
                return project;
        }
        return std::nullopt;
    }
    if (pieces.size() != 2)
        return std::nullopt;
    for (const Area &area : data.activeAreas()) {
        if (area.name != pieces[0])
            continue;
        // Only the first area of that name is searched.
        for (const Project &project : data.activeProjects()) {
            if (project.name == pieces[1] && project.areaId == area.id)
                return project;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace lumora::TasksProjectResolver
