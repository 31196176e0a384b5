#include "tasks/QuickEntryMatching.h"

namespace lumora::quickentry {

QRegularExpression compilePattern(const QString &pattern, bool caseInsensitive)
{
    QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
    if (caseInsensitive)
        options |= QRegularExpression::CaseInsensitiveOption;
    QRegularExpression compiled(pattern, options);
    compiled.optimize();
    return compiled;
}

std::optional<QStringView> group(const QRegularExpressionMatch &match, int index)
{
    if (!match.hasMatch() || !match.hasCaptured(index))
        return std::nullopt;
    return match.capturedView(index);
}

QString replacingFirst(const QRegularExpressionMatch &match, const QString &text)
{
    const qsizetype start = match.capturedStart(0);
    const qsizetype length = match.capturedLength(0);
    if (!match.hasMatch() || start < 0 || start + length > text.size())
        return text;
    QString result = text;
    result.remove(start, length);
    return result;
}

QString removingFirst(const QRegularExpression &pattern, const QString &text)
{
    return replacingFirst(pattern.match(text), text);
}

QString removingAll(const QRegularExpression &pattern, const QString &text)
{
    QString result = text;
    result.remove(pattern);
    return result;
}

int readNumber(std::optional<QStringView> digits)
{
    // The patterns capture at most two digits; a longer run is no number of ours (and would overflow).
    if (!digits || digits->isEmpty() || digits->size() > 9)
        return 0;
    int value = 0;
    for (const QChar c : *digits) {
        if (c < u'0' || c > u'9')
            return 0;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace lumora::quickentry
