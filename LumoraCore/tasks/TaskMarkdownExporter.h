#pragma once

#include "model/TodoRecords.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace lumora {

// The to-do records as one Markdown text, for sharing: a title line with the time of the export,
// the tasks under their areas and projects, the projects outside any area, then the inbox. Dates are
// read in the device's calendar and time zone.
namespace TaskMarkdownExporter {

QString exportMarkdown(const QList<TodoTask> &tasks, const QList<Project> &projects, const QList<Area> &areas,
                       const QDateTime &now = QDateTime::currentDateTime());

// "todo-export-2026-12-17.md": the local day of `now`.
QString suggestedFilename(const QDateTime &now);

} // namespace TaskMarkdownExporter

} // namespace lumora
