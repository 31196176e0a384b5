#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringView>

#include <optional>

// Matching helpers shared by the quick-entry passes. Every pattern is one of the parser's own fixed
// texts: nothing the user types is ever compiled.
namespace lumora::quickentry {

// Compiles with Unicode properties so that \d takes any decimal digit, \s the ideographic space and \b
// treats CJK ideographs as word characters. Call it only to initialise a function-local static, so
// each pattern is compiled once per process and then shared, read-only, by every thread.
QRegularExpression compilePattern(const QString &pattern, bool caseInsensitive = false);

// The text of capture group `index`, or none when the group took no part in the match.
std::optional<QStringView> group(const QRegularExpressionMatch &match, int index);

// The text with the whole match taken out (matches are only ever taken from this same text).
QString replacingFirst(const QRegularExpressionMatch &match, const QString &text);

// The text with its first match of `pattern` taken out; unchanged when there is none.
QString removingFirst(const QRegularExpression &pattern, const QString &text);

// The text with every match of `pattern` taken out.
QString removingAll(const QRegularExpression &pattern, const QString &text);

// A captured group read as a decimal number of the ASCII digits only. An absent group, or one holding
// any other character (full-width digits, which \d also accepts), reads as 0.
int readNumber(std::optional<QStringView> digits);

} // namespace lumora::quickentry
