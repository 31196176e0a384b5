// Feeds arbitrary texts to the amount field's arithmetic and to the plain-number reader: nothing
// crashes or hangs, a result is finite and in cents, a text with a foreign character or without an
// operator gives nothing, and every number the reader accepts is the C library's reading of it.
#include "finance/FinanceAmountExpression.h"
#include "finance/ParseDecimal.h"

#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace lumora;

namespace {

void check(bool holds)
{
    if (!holds)
        std::abort();
}

bool inAlphabet(QChar c)
{
    return QStringView(u"0123456789+-*/(). ").contains(c);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    if (const std::optional<double> value = FinanceAmountExpression::evaluate(text)) {
        check(std::isfinite(*value));
        if (std::abs(*value) < 1e12)
            check(*value == std::round(*value * 100) / 100);
        const QString trimmed = text.trimmed();
        bool hasOperator = false;
        for (const QChar c : trimmed) {
            check(inAlphabet(c));
            hasOperator = hasOperator || QStringView(u"+-*/").contains(c);
        }
        check(hasOperator);
    }

    // The fuzzer runs in the "C" locale, as strtod must here.
    if (const std::optional<double> plain = parseDecimal(text)) {
        const std::string ascii = text.trimmed().toStdString();
        char *end = nullptr;
        const double reference = std::strtod(ascii.c_str(), &end);
        check(end == ascii.c_str() + ascii.size());
        check(std::signbit(*plain) == std::signbit(reference) && *plain == reference);
    }
    return 0;
}
