#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// The small arithmetic the amount field accepts ("35+10", "2*(3+4)"): the four operators, parentheses,
// decimal points and blanks, evaluated in doubles and rounded to cents. Anything else is refused, never
// guessed at, since a misread expression books a wrong amount.
namespace lumora::FinanceAmountExpression {

// A value (already carrying its sign) or one of "+", "-", "*", "/".
struct Token {
    enum class Kind { Number, Op };
    Kind kind = Kind::Number;
    double number = 0;
    char16_t op = 0;

    static Token makeNumber(double value) { return {Kind::Number, value, 0}; }
    static Token makeOp(char16_t symbol) { return {Kind::Op, 0, symbol}; }
    bool operator==(const Token &) const = default;
};

// Longer texts are refused: no paste may stall the screen.
inline constexpr qsizetype maxLength = 1000;

// The value rounded to two decimals (halves away from zero), or none for a text that is not an expression
// of the alphabet "0123456789+-*/(). " with at least one operator.
std::optional<double> evaluate(QStringView text);

// The text with every pair of parentheses replaced by its value, innermost first; none when a pair does
// not close or evaluate, or when the value would run into its neighbours ("2(3+4)", "10+-(1-4)").
std::optional<QString> flatten(QStringView text);
std::optional<QList<Token>> tokenize(QStringView text);
// The value of a text without parentheses: "*" and "/" before "+" and "-", each from left to right.
std::optional<double> evalFlat(QStringView text);
// An integral value below 10^15 as plain digits; otherwise the shortest text that reads back to it, with
// an exponent below 0.0001 (which the tokenizer then refuses).
QString formatNumber(double value);

} // namespace lumora::FinanceAmountExpression
