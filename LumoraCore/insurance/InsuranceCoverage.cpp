/*
 * Builds display rows from the parsed coverage details of a policy. rows() takes the two lists out
 * of the details and rowsOf reads each element through the InsJSON readers, so a field that is
 * absent or of another kind falls back to a default instead of dropping the row. amountText
 * formats the amount later, when asked.
 */
#include "insurance/InsuranceCoverage.h"

#include "insurance/InsJSON.h"
#include "insurance/InsuranceReport.h"

#include <QStringList>

namespace lumora {

QString InsuranceCoverageRow::amountText() const
{
    if (!amount)
        return {};
    QString text = u"¥"_qs + InsuranceReport::fmtMoney(*amount, false);
    if (!amountUnit.isEmpty())
        text += u' ' + amountUnit;
    return text;
}

namespace InsuranceCoverage {

namespace {

std::optional<AnyCodable> entry(const AnyCodable::Map &map, const QString &key)
{
    const auto it = map.constFind(key);
    return it == map.constEnd() ? std::nullopt : std::optional<AnyCodable>(*it);
}

QList<InsuranceCoverageRow> rowsOf(const std::optional<AnyCodable> &source, bool supplementary)
{
    QList<InsuranceCoverageRow> rows;
    // A source that is absent or no list yields no rows. value_or returns the list by value, which
    // keeps it alive for the loop.
    for (const AnyCodable &element : InsJSON::array(source).value_or(AnyCodable::List())) {
        const auto *item = std::get_if<AnyCodable::Map>(&element.value);
        if (!item)
            continue;
        InsuranceCoverageRow row;
        row.name = InsJSON::string(entry(*item, u"name"_qs)).value_or(u"-"_qs);
        row.amount = InsJSON::number(entry(*item, u"amount"_qs));
        row.amountUnit = InsJSON::string(entry(*item, u"amountUnit"_qs)).value_or(QString());
        const std::optional<QString> description = InsJSON::string(entry(*item, u"description"_qs));
        // The trigger condition wins over the description, even when it is an empty text; the
        // description steps in only when no text is there. Supplementary rows leave `extra` empty.
        if (supplementary) {
            row.detail =
                InsJSON::string(entry(*item, u"triggerCondition"_qs)).value_or(description.value_or(QString()));
        } else {
            row.detail = description.value_or(QString());
            QStringList extra;
            const std::optional<qint64> waiting = InsJSON::integer(entry(*item, u"waitingPeriodDays"_qs));
            // Values below 1 after cutting are left out, so 0.5 adds nothing. A wait of 90 and a
            // count of 1 give "等待期 90 天 · 赔付 1 次".
            if (waiting && *waiting >= 1)
                extra << u"等待期 "_qs + QString::number(*waiting) + u" 天"_qs;
            const std::optional<qint64> count = InsJSON::integer(entry(*item, u"coverageCount"_qs));
            if (count && *count >= 1)
                extra << u"赔付 "_qs + QString::number(*count) + u" 次"_qs;
            row.extra = extra.join(u" · "_qs);
        }
        rows.append(row);
    }
    return rows;
}

} // namespace

Rows rows(const InsurancePolicy &policy)
{
    const AnyCodable::Map details = policy.coverageDetailsParsed.value_or(AnyCodable::Map());
    return {rowsOf(entry(details, u"items"_qs), false), rowsOf(entry(details, u"supplementary"_qs), true)};
}

} // namespace InsuranceCoverage

} // namespace lumora
