#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringView>

#include <optional>

// Matching helpers shared by the quick-entry passes. Every pattern is one of the parser's own fixed
// texts: nothing the user types is ever compiled.
namespace lumora::quickentry {

// One fixed pattern, compiled with Unicode properties so that \d takes any decimal digit and \s the
// ideographic space. Hold it in a function-local static:
// it is then compiled once per process and shared, read-only, by every thread.
//
// `required` is a character that every match contains: a line without it is passed over without
// running the engine, which keeps parsing on every keystroke cheap.
class Pattern {
public:
    explicit Pattern(const QString &pattern, QChar required = {}, bool caseInsensitive = false);

    std::optional<QRegularExpressionMatch> firstMatch(const QString &text) const;
    // Every non-overlapping match, left to right.
    QList<QRegularExpressionMatch> allMatches(const QString &text) const;

private:
    bool mayMatch(const QString &text) const;

    QRegularExpression m_regex;
    QChar m_required;
    Qt::CaseSensitivity m_case;
};

// Word boundaries as the syntax means them: word characters are letters of any script (CJK ideographs
// included), combining marks, decimal digits and connector punctuation. PCRE2's \b and \w disagree
// (they take ① and ² in and leave combining marks and the full-width low line out), so the patterns
// spell the boundary out. Each holds only next to a word character of the pattern: `wordStart` in
// front of one (nothing of a word before it), `wordEnd` after one (nothing of a word follows).
inline QString wordStart()
{
    return QStringLiteral("(?<![\\p{L}\\p{M}\\p{Nd}\\p{Pc}])");
}
inline QString wordEnd()
{
    return QStringLiteral("(?![\\p{L}\\p{M}\\p{Nd}\\p{Pc}])");
}

// The text of capture group `index`, or none when the group took no part in the match.
std::optional<QStringView> group(const QRegularExpressionMatch &match, int index);

// The text with the whole match taken out (matches are only ever taken from this same text).
QString replacingFirst(const QRegularExpressionMatch &match, const QString &text);

// The text with its first match of `pattern` taken out; unchanged when there is none.
QString removingFirst(const Pattern &pattern, const QString &text);

// The text with every match of `pattern` taken out.
QString removingAll(const Pattern &pattern, const QString &text);

// Every run of white space replaced by one blank, and the ends trimmed. White space is Unicode's
// White_Space, what the patterns' \s means: the separators and the controls tab to carriage return
// (vertical tab included) and the next-line control.
QString collapsingWhiteSpace(const QString &text);

// A captured group read as a decimal number of the ASCII digits only. An absent group, or one holding
// any other character (full-width digits, which \d also accepts), reads as 0.
int readNumber(std::optional<QStringView> digits);

} // namespace lumora::quickentry
