/*
 * Turns a written amount into yuan by normalizing digits and commas, taking the units off from the
 * end inward and handing the remaining number to parseDecimal. The step from 万 to 元 works on the
 * digits as text, before any double exists.
 */
#include "insurance/InsuranceAmount.h"

#include "finance/ParseDecimal.h"

#include <QChar>
#include <QList>

namespace lumora::InsuranceAmount {

namespace {

// The text without the unit at its end, and whether it was there.
bool chopUnit(QString &text, QChar unit)
{
    if (!text.endsWith(unit))
        return false;
    text.chop(1);
    text = text.trimmed();
    return true;
}

} // namespace

std::optional<double> read(QStringView text)
{
    QString amount = asciiDigits(text);
    amount.remove(u',');
    amount = amount.trimmed();
    // 元 has to go first because it stands after 万: "50万元" becomes "50万", then "50".
    chopUnit(amount, u'元');
    if (chopUnit(amount, u'万')) {
        // A sign or exponent is refused before 万, though parseDecimal accepts both in an amount
        // without it.
        const std::optional<QString> yuan = tenThousandsInYuan(amount);
        if (!yuan)
            return std::nullopt;
        amount = *yuan;
    }
    return parseDecimal(amount);
}

QString asciiDigits(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        if (c == U'，')
            out.append(u',');
        else if (QChar::category(c) == QChar::Number_DecimalDigit)
            out.append(QChar(u'0' + QChar::digitValue(c)));
        else
            out.append(QChar::fromUcs4(c));
    }
    return out;
}

std::optional<QString> tenThousandsInYuan(QStringView amount)
{
    QString digits = amount.toString();
    digits.remove(u',');
    const std::optional<DecimalText> parts = splitDecimal(digits);
    if (!parts || !parts->sign.isEmpty() || parts->hasExponent)
        return std::nullopt;
    QString whole = parts->whole.toString();
    QString fraction = parts->fraction.toString();
    // Four places are needed for the move: "1.5" has its fraction padded to "5000", which joins
    // "1" as "15000".
    while (fraction.size() < 4)
        fraction.append(u'0');
    whole += fraction.left(4);
    fraction = fraction.mid(4);
    // One zero must remain: "0.00005" gives "00000" and a rest of "5", then "0" and so "0.5".
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    return fraction.isEmpty() ? whole : whole + u'.' + fraction;
}

} // namespace lumora::InsuranceAmount
