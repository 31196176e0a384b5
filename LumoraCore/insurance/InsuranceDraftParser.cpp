#include "insurance/InsuranceDraftParser.h"

#include "insurance/InsuranceAmount.h"

#include <QChar>
#include <QList>
#include <QRegularExpression>
#include <QStringView>

#include <array>
#include <optional>
#include <utility>

namespace lumora::InsuranceDraftParser {

namespace {

// Unicode properties make "\s" take the ideographic space and line breaks and "\d" full-width digits,
// which is how pasted Chinese documents write them.
QList<QRegularExpression> compiled(std::initializer_list<const char16_t *> patterns)
{
    QList<QRegularExpression> list;
    for (const char16_t *pattern : patterns) {
        QRegularExpression expression(QString::fromUtf16(pattern), QRegularExpression::UseUnicodePropertiesOption);
        if (expression.isValid())
            list.append(std::move(expression));
    }
    return list;
}

struct Patterns {
    QList<QRegularExpression> policyNumber = compiled({
        uR"(保险单号码\s*[:：]?\s*([A-Za-z0-9\-]{4,}))",
        uR"(保险合同号码\s*[:：]?\s*([A-Za-z0-9\-]{4,}))",
        uR"(保单号\s*[:：]?\s*([A-Za-z0-9\-]{4,}))",
    });
    QList<QRegularExpression> insuredPerson = compiled({
        uR"(被保险人\s*[:：]?\s*([^\n，,、]{1,12}))",
    });
    QList<QRegularExpression> policyholder = compiled({
        uR"(投保人\s*[:：]?\s*([^\n，,、]{1,12}))",
    });
    QList<QRegularExpression> sumInsured = compiled({
        uR"(基本保险金额\s*[:：]?\s*([\d,，.]+))",
        uR"(保额\s*[:：]?\s*([\d,，.]+))",
    });
    QList<QRegularExpression> annualPremium = compiled({
        uR"(保险费\s*[:：]?\s*([\d,，.]+))",
        uR"(年交保费\s*[:：]?\s*([\d,，.]+))",
        uR"(保费\s*[:：]?\s*([\d,，.]+))",
    });
    QList<QRegularExpression> productName = compiled({
        uR"(险种\s*[:：]?\s*([^\n]{2,30}))",
        uR"(产品名称\s*[:：]?\s*([^\n]{2,30}))",
        uR"(保险名称\s*[:：]?\s*([^\n]{2,30}))",
    });
};

const Patterns &patterns()
{
    static const Patterns compiledOnce;
    return compiledOnce;
}

// Table order decides, not the order in the text.
constexpr std::array<std::pair<const char16_t *, const char16_t *>, 10> typeKeywords{{
    {u"重疾", u"critical_illness"},
    {u"医疗", u"medical"},
    {u"意外", u"accident"},
    {u"年金", u"annuity"},
    {u"储蓄", u"savings"},
    {u"教育金", u"savings"},
    {u"失能", u"disability"},
    {u"残疾", u"disability"},
    {u"寿险", u"life"},
    {u"终身寿", u"life"},
}};

struct Capture {
    QString value;
    qsizetype end = 0; // where the capture ends in the text
};

// The first pattern whose first match has a non-blank group 1; a later occurrence of a keyword is
// never looked at.
std::optional<Capture> firstMatch(const QString &text, const QList<QRegularExpression> &list)
{
    for (const QRegularExpression &expression : list) {
        const QRegularExpressionMatch match = expression.match(text);
        if (!match.hasMatch() || match.capturedStart(1) < 0)
            continue;
        const QString value = match.captured(1).trimmed();
        if (!value.isEmpty())
            return Capture{value, match.capturedEnd(1)};
    }
    return std::nullopt;
}

QString textOf(const std::optional<Capture> &capture)
{
    return capture ? capture->value : QString();
}

QString detectType(const QString &text)
{
    for (const auto &[keyword, type] : typeKeywords) {
        if (text.contains(QString::fromUtf16(keyword)))
            return QString::fromUtf16(type);
    }
    return {};
}

bool isBlank(char32_t c)
{
    return c == U'\t' || QChar::category(c) == QChar::Separator_Space;
}

// Whether "万" stands after the capture, past blanks on the same line.
bool followedByTenThousand(const QString &text, qsizetype from)
{
    qsizetype at = from;
    while (at < text.size()) {
        const char32_t c = text.at(at).unicode();
        if (c == U'万')
            return true;
        if (!isBlank(c))
            return false;
        ++at;
    }
    return false;
}

QString amountOf(const QString &text, const std::optional<Capture> &capture)
{
    if (!capture)
        return {};
    // Full-width commas and digits as ASCII ones, so that the form's amount rule can read what was found.
    const QString amount = InsuranceAmount::asciiDigits(capture->value);
    if (followedByTenThousand(text, capture->end)) {
        if (std::optional<QString> yuan = InsuranceAmount::tenThousandsInYuan(amount))
            return *yuan;
    }
    return amount;
}

QString readable(const QString &text)
{
    const QList<uint> codePoints = QStringView(text).toUcs4();
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(codePoints.constData()), codePoints.size());
}

} // namespace

InsuranceDraft parse(const QString &pasted)
{
    // The pattern engine finds nothing at all in a text with a stray surrogate half; it stands for one
    // unreadable character, like any other damage of a pasted text.
    const QString text = pasted.isValidUtf16() ? pasted : readable(pasted);
    const Patterns &list = patterns();
    InsuranceDraft draft;
    draft.policyNumber = textOf(firstMatch(text, list.policyNumber));
    draft.insuredPerson = textOf(firstMatch(text, list.insuredPerson));
    draft.policyholder = textOf(firstMatch(text, list.policyholder));
    draft.sumInsured = amountOf(text, firstMatch(text, list.sumInsured));
    draft.annualPremium = amountOf(text, firstMatch(text, list.annualPremium));
    draft.productName = textOf(firstMatch(text, list.productName));
    draft.policyType = detectType(text);
    return draft;
}

} // namespace lumora::InsuranceDraftParser
