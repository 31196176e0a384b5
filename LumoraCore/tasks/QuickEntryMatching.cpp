/*
 * Finds the quick-entry patterns in a line of text and cuts their matches out of it. A pattern
 * looks for its required character before it starts the regular expression engine, and the removal
 * helpers build on the matches it returns. They give back new strings and leave the blanks around
 * a cut as they were, so collapsing white space is a separate, last step.
 */
#include "tasks/QuickEntryMatching.h"

namespace lumora::quickentry {

namespace {

QRegularExpression compiled(const QString &pattern, bool caseInsensitive)
{
    QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
    if (caseInsensitive)
        options |= QRegularExpression::CaseInsensitiveOption;
    QRegularExpression regex(pattern, options);
    // Compiles the pattern now rather than at its first match, so that cost falls where the
    // pattern is constructed.
    regex.optimize();
    return regex;
}

bool isWhiteSpace(QChar c)
{
    switch (c.category()) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        // The tab to carriage return controls and U+0085 are control characters, not separators,
        // so the categories above miss them.
        return (c >= u'\t' && c <= u'\r') || c == u'\u0085';
    }
}

} // namespace

Pattern::Pattern(const QString &pattern, QChar required, bool caseInsensitive)
    : m_regex(compiled(pattern, caseInsensitive)), m_required(required),
      m_case(caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive)
{
}

bool Pattern::mayMatch(const QString &text) const
{
    // A null `required` turns the shortcut off. The search uses the pattern's own case rule: a
    // case-insensitive pattern requiring "Q" must not be skipped for a text that holds only "q".
    return m_required.isNull() || text.contains(m_required, m_case);
}

std::optional<QRegularExpressionMatch> Pattern::firstMatch(const QString &text) const
{
    if (!mayMatch(text))
        return std::nullopt;
    QRegularExpressionMatch match = m_regex.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return match;
}

QList<QRegularExpressionMatch> Pattern::allMatches(const QString &text) const
{
    QList<QRegularExpressionMatch> matches;
    if (!mayMatch(text))
        return matches;
    QRegularExpressionMatchIterator it = m_regex.globalMatch(text);
    while (it.hasNext())
        matches.append(it.next());
    return matches;
}

std::optional<QStringView> group(const QRegularExpressionMatch &match, int index)
{
    // A group that took part but captured nothing yields an empty view, not none. The view points
    // into text held by the match, so the match must outlive it.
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

QString removingFirst(const Pattern &pattern, const QString &text)
{
    const std::optional<QRegularExpressionMatch> match = pattern.firstMatch(text);
    return match ? replacingFirst(*match, text) : text;
}

QString removingAll(const Pattern &pattern, const QString &text)
{
    // The matches do not overlap and come in text order, so the text between them is copied once: a
    // line of thousands of tags costs no more than reading it.
    const QList<QRegularExpressionMatch> matches = pattern.allMatches(text);
    if (matches.isEmpty())
        return text;
    QString result;
    result.reserve(text.size());
    // `kept` is the end of the last match, where the next piece to copy begins. For "买菜 #家 #急" the
    // tags span 3 to 5 and 6 to 8: "买菜 " is copied, then the blank at 5, then an empty tail.
    qsizetype kept = 0;
    for (const QRegularExpressionMatch &match : matches) {
        result += QStringView(text).sliced(kept, match.capturedStart(0) - kept);
        kept = match.capturedEnd(0);
    }
    result += QStringView(text).sliced(kept);
    return result;
}

QString collapsingWhiteSpace(const QString &text)
{
    QString result;
    result.reserve(text.size());
    bool pendingBlank = false;
    for (const QChar c : text) {
        if (isWhiteSpace(c)) {
            pendingBlank = true;
            continue;
        }
        // A blank is written only once a later character follows, and not at the start, so "  a \t
        // b " becomes "a b".
        if (pendingBlank && !result.isEmpty())
            result += u' ';
        pendingBlank = false;
        result += c;
    }
    return result.trimmed();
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
