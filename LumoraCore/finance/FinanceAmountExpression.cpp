/*
 * Evaluates the arithmetic typed into an amount field and rounds the result to cents. evaluate
 * checks length and alphabet, lets flatten replace the parentheses by the text of their values,
 * and hands the flat text to evalFlat, which works on the tokens from tokenize. flatten itself
 * calls evalFlat for the inside of each pair, so a number may go through formatNumber and back
 * through readNumber several times. A refusal at any stage passes up as an empty optional.
 */
#include "finance/FinanceAmountExpression.h"

#include <QVarLengthArray>

#include <charconv>
#include <cmath>

namespace lumora::FinanceAmountExpression {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isOperator(QChar c)
{
    return c == u'+' || c == u'-' || c == u'*' || c == u'/';
}

bool inAlphabet(QChar c)
{
    return isDigit(c) || isOperator(c) || c == u'(' || c == u')' || c == u'.' || c == u' ';
}

// evaluate refuses a tab inside the text, so tabs count as blanks only for direct callers of the
// other functions.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// The run of digits and points read as one number: at least one digit, and nothing left over.
std::optional<double> readNumber(QStringView run)
{
    // Narrowing to char loses nothing, because tokenize passes only ASCII digits and points.
    QVarLengthArray<char, 64> ascii;
    bool hasDigit = false;
    for (const QChar c : run) {
        hasDigit = hasDigit || isDigit(c);
        ascii.append(char(c.unicode()));
    }
    if (!hasDigit)
        return std::nullopt;
    double value = 0;
    const char *end = ascii.data() + ascii.size();
    // from_chars ignores the locale, so the point is the decimal separator everywhere. For "1.2.3"
    // it stops at the second point, and the test of `stop` refuses the run.
    const auto [stop, error] = std::from_chars(ascii.data(), end, value, std::chars_format::fixed);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

qsizetype previousNonBlank(QStringView text, qsizetype from)
{
    while (from >= 0 && isBlank(text[from]))
        --from;
    return from;
}

// Whether a negative value put in place of the pair opening at `open` would merge with a sign before
// it: "10+-(1-4)" would read as 10+--3, that is 10-3, where 10+3 is meant.
bool followsSign(QStringView text, qsizetype open)
{
    const qsizetype sign = previousNonBlank(text, open - 1);
    if (sign < 0 || (text[sign] != u'+' && text[sign] != u'-'))
        return false;
    // The sign belongs to a number rather than joining two operands when nothing, an operator or
    // an opening parenthesis stands before it. In "10-(1-4)" a digit does, so "10--3" is allowed
    // and correctly gives 13.
    const qsizetype before = previousNonBlank(text, sign - 1);
    return before < 0 || isOperator(text[before]) || text[before] == u'(';
}

} // namespace

std::optional<double> evaluate(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > maxLength)
        return std::nullopt;
    bool hasOperator = false;
    bool hasParenthesis = false;
    for (const QChar c : trimmed) {
        if (!inAlphabet(c))
            return std::nullopt;
        hasOperator = hasOperator || isOperator(c);
        hasParenthesis = hasParenthesis || c == u'(' || c == u')';
    }
    // A plain "35" is refused here, but "-5" passes, since its sign counts as an operator.
    if (!hasOperator)
        return std::nullopt;

    std::optional<double> value;
    if (hasParenthesis) {
        const std::optional<QString> flat = flatten(trimmed);
        if (!flat)
            return std::nullopt;
        value = evalFlat(*flat);
    } else {
        value = evalFlat(trimmed);
    }
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    // Multiplying by 100 can overflow although the value itself was finite, hence the second
    // check. 10/3 becomes 333 cents and returns 3.33.
    const double cents = std::round(*value * 100);
    if (!std::isfinite(cents))
        return std::nullopt;
    return cents / 100;
}

std::optional<QString> flatten(QStringView text)
{
    QString current = text.toString();
    // A loop rather than a recursion: a pasted text of many nested pairs must not exhaust the stack.
    for (;;) {
        // No other pair opens after the last "(", so the next ")" closes an innermost pair:
        // "2*(3+(4-1))" becomes "2*(3+3)", then "2*6". Each pass removes one "(" and adds none, so
        // the loop ends. A stray ")" stays in the text and is refused by tokenize.
        const qsizetype open = current.lastIndexOf(u'(');
        if (open < 0)
            return current;
        const qsizetype close = current.indexOf(u')', open + 1);
        if (close < 0)
            return std::nullopt;
        const std::optional<double> inner = evalFlat(QStringView(current).sliced(open + 1, close - open - 1));
        if (!inner)
            return std::nullopt;

        // The value is put in as text; next to a number or another pair it would become part of it
        // ("2(3+4)" would read as 27).
        if (open > 0) {
            const QChar before = current[open - 1];
            if (isDigit(before) || before == u'.' || before == u')')
                return std::nullopt;
        }
        if (close + 1 < current.size()) {
            const QChar after = current[close + 1];
            if (isDigit(after) || after == u'.' || after == u'(')
                return std::nullopt;
        }
        if (*inner < 0 && followsSign(current, open))
            return std::nullopt;

        current.replace(open, close - open + 1, formatNumber(*inner));
    }
}

std::optional<QList<Token>> tokenize(QStringView text)
{
    QList<Token> tokens;
    double sign = 1;
    // True at the start and after each operator or sign. It decides whether "+" or "-" is a sign
    // or an operator, and whether "*" or "/" may stand here.
    bool operandExpected = true;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (isBlank(c)) {
            ++i;
            continue;
        }
        if (isDigit(c) || c == u'.') {
            qsizetype end = i;
            while (end < text.size() && (isDigit(text[end]) || text[end] == u'.'))
                ++end;
            const std::optional<double> value = readNumber(text.sliced(i, end - i));
            if (!value)
                return std::nullopt;
            // The sign is folded into the number and then reset, or it would carry over to the
            // next operand.
            tokens.append(Token::makeNumber(sign * *value));
            sign = 1;
            operandExpected = false;
            i = end;
            continue;
        }
        if (c == u'+' || c == u'-') {
            // In "5--3" the first "-" follows a number and becomes an operator; the second meets
            // an expected operand and makes the 3 negative. In a run of signs the last one
            // replaces those before it.
            if (operandExpected)
                sign = c == u'-' ? -1 : 1;
            else
                tokens.append(Token::makeOp(c.unicode()));
            operandExpected = true;
        } else if (c == u'*' || c == u'/') {
            if (operandExpected)
                return std::nullopt;
            tokens.append(Token::makeOp(c.unicode()));
            operandExpected = true;
        } else {
            return std::nullopt;
        }
        ++i;
    }
    // A text that ends on an operator or a sign, or holds nothing, is incomplete.
    if (operandExpected)
        return std::nullopt;
    return tokens;
}

std::optional<double> evalFlat(QStringView text)
{
    const std::optional<QList<Token>> tokens = tokenize(text);
    if (!tokens || tokens->isEmpty() || tokens->first().kind != Token::Kind::Number)
        return std::nullopt;

    // Holds the summands, with `additive[i]` standing between `values[i]` and `values[i + 1]`. "*"
    // and "/" work on the last summand at once, which gives them precedence: "2+3*4-6/2" leaves 2,
    // 12, 3 with "+", "-", and the final loop gives 11.
    QVarLengthArray<double, 16> values{tokens->first().number};
    QVarLengthArray<char16_t, 16> additive;
    // Numbers sit at even positions and operators at odd ones, so each step takes one operator and
    // its right operand; two numbers in a row, as in "3 4", fail the kind test.
    for (qsizetype i = 1; i < tokens->size(); i += 2) {
        const Token &op = tokens->at(i);
        if (op.kind != Token::Kind::Op || i + 1 >= tokens->size())
            return std::nullopt;
        const Token &operand = tokens->at(i + 1);
        if (operand.kind != Token::Kind::Number)
            return std::nullopt;
        switch (op.op) {
        case u'*':
            values.back() *= operand.number;
            break;
        case u'/':
            if (operand.number == 0)
                return std::nullopt;
            values.back() /= operand.number;
            break;
        default:
            values.append(operand.number);
            additive.append(op.op);
        }
    }
    double result = values.front();
    for (qsizetype i = 0; i < additive.size(); ++i)
        result = additive[i] == u'+' ? result + values[i + 1] : result - values[i + 1];
    return result;
}

QString formatNumber(double value)
{
    // The bound keeps the cast to qint64 in range and the digits exact. Negative zero also passes
    // here and is written as "0".
    if (std::abs(value) < 1e15 && value == std::round(value))
        return QString::number(qint64(value));
    // From 10^16 up the text has an exponent too, so a parenthesised value that large is refused
    // once its text is tokenized.
    const double magnitude = std::abs(value);
    const std::chars_format format =
        magnitude >= 1e-4 && magnitude < 1e16 ? std::chars_format::fixed : std::chars_format::scientific;
    char text[64];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, value, format);
    // to_chars writes no terminating zero, so the length has to come from the end pointer.
    return QString::fromLatin1(text, written.ptr - text);
}

} // namespace lumora::FinanceAmountExpression
