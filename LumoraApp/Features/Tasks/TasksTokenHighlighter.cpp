#include "Features/Tasks/TasksTokenHighlighter.h"

#include <QRegularExpression>

#include <array>
#include <map>

namespace lumora {

namespace {

struct PatternRow {
    QRegularExpression regex;
    TasksTokenKind kind;
};

PatternRow row(const QString &pattern, TasksTokenKind kind)
{
    // With Unicode properties \d takes full-width digits and \s the ideographic space, as the
    // syntax reads them.
    QRegularExpression regex(pattern, QRegularExpression::UseUnicodePropertiesOption);
    regex.optimize();
    return {std::move(regex), kind};
}

// In precedence order: an earlier row wins any overlap. Compiled once per process and only read
// afterwards, so every thread may share them.
const std::array<PatternRow, 7> &patterns()
{
    static const std::array<PatternRow, 7> rows = {
        row(u"!Q[1-4]"_qs, TasksTokenKind::quadrant),
        row(u"!重要|!不重要|!紧急|!不紧急"_qs, TasksTokenKind::quadrant),
        row(u"#[\\p{L}\\p{N}_]+"_qs, TasksTokenKind::tag),
        row(u">[\\p{L}\\p{N}_/《》「」『』【】()（）·]+"_qs, TasksTokenKind::path),
        row(u"@\\d{1,2}[/\\-.]\\d{1,2}"_qs, TasksTokenKind::date),
        row(u"\\d{1,2}\\s*月\\s*\\d{1,2}\\s*[日号]?"_qs, TasksTokenKind::date),
        row(u"明天下午\\d{1,2}点|明天上午\\d{1,2}点|今晚|晚上|明天|后天|今天|下周一|周一"_qs, TasksTokenKind::date),
    };
    return rows;
}

} // namespace

QList<TasksToken> TasksTokenHighlighter::tokens(const QString &text)
{
    // Kept tokens by start. No two share a start, since tokens of non-zero length that did would
    // overlap; so a candidate can only overlap the last kept token starting before its end.
    std::map<qsizetype, TasksToken> kept;
    for (const PatternRow &pattern : patterns()) {
        QRegularExpressionMatchIterator matches = pattern.regex.globalMatch(text);
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            const TasksToken token{match.capturedStart(), match.capturedLength(), pattern.kind};
            if (token.length == 0)
                continue;
            auto after = kept.lower_bound(token.end());
            if (after != kept.begin() && std::prev(after)->second.end() > token.start)
                continue;
            kept.emplace_hint(after, token.start, token);
        }
    }
    QList<TasksToken> result;
    result.reserve(qsizetype(kept.size()));
    for (const auto &[start, token] : kept)
        result.append(token);
    return result;
}

QColor TasksTokenHighlighter::color(TasksTokenKind kind, const LMTheme &theme)
{
    switch (kind) {
    case TasksTokenKind::quadrant:
        return theme.accent;
    case TasksTokenKind::tag:
        return theme.income;
    case TasksTokenKind::path:
        return theme.warning;
    case TasksTokenKind::date:
        break;
    }
    return theme.text;
}

} // namespace lumora
