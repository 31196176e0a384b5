#pragma once

#include "DesignSystem/LMTheme.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

namespace lumora {

enum class TasksTokenKind { quadrant, tag, path, date };

// One recognised mark of a quick-entry line; `start` and `length` count UTF-16 units of the text.
struct TasksToken {
    qsizetype start = 0;
    qsizetype length = 0;
    TasksTokenKind kind = TasksTokenKind::quadrant;

    qsizetype end() const { return start + length; }
    bool operator==(const TasksToken &) const = default;
};

// The marks of a quick-entry line that its coloured copy shows: quadrant and axis marks, tags,
// project paths and date phrases. Its patterns are its own and narrower than the parser's (a path
// ends at a blank, a date word needs no boundary), so a colour only says that a mark was seen.
namespace TasksTokenHighlighter {

// The tokens of the text, by position; none of them overlap.
QList<TasksToken> tokens(const QString &text);

// The colour a token of that kind is drawn in.
QColor color(TasksTokenKind kind, const LMTheme &theme);

} // namespace TasksTokenHighlighter

} // namespace lumora
