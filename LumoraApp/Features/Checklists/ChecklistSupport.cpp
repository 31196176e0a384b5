/*
 * Answers the small lookups that checklist screens share: a category's colour and emoji, a
 * scenario's icon and label, the emoji palette and a whole number taken from an answer. Category
 * lookups go through one table search and fall back to a grey or a pushpin when it finds no row.
 * Nothing but constant data is kept between calls, so the functions can be called in any order.
 */
#include "ChecklistSupport.h"

#include "DesignSystem/ColorHex.h"

#include <array>
#include <cmath>

namespace lumora::CLSupport {

namespace {

// The emoji are written as code points: several differ from a look-alike only by a variation selector.
const QString sparkles = u"\u2728"_qs;
const QString airplane = u"\u2708\uFE0F"_qs;
const QString briefcase = u"\U0001F4BC"_qs;
const QString partyPopper = u"\U0001F389"_qs;
const QString pushpin = u"\U0001F4CC"_qs;
const QString otherColor = u"#8E8E93"_qs;

struct CategoryStyle {
    QStringView name;
    QStringView color; // empty: the colour of any other name
    QStringView emoji;
};

// The size must match the rows: a larger one would still compile and leave a last row with a null
// name, which compares equal to an empty category.
constexpr std::array<CategoryStyle, 14> categoryStyles{{
    {u"证件", u"#7B96B5", u"\U0001F6C2"},
    {u"资金", u"#E89B3F", u"\U0001F4B3"},
    {u"电子", u"#5A9B6E", u"\U0001F50C"},
    {u"洗漱", u"#6EC5C9", u"\U0001F9F4"},
    {u"衣物", u"#CBBFD9", u"\U0001F455"},
    {u"药品", u"#B66B5F", u"\U0001F48A"},
    {u"工作", u"#8E8E93", u"\U0001F4BC"},
    {u"露营", u"#7B96B5", u"\u26FA"},
    {u"炊具", u"#E89B3F", u"\U0001F373"},
    {u"装备", u"#5A9B6E", u"\U0001F392"},
    {u"食物", u"#F26949", u"\U0001F35E"},
    {u"应急", u"#B66B5F", u"\U0001F6A8"},
    {u"打包", u"#E89B3F", u"\U0001F4E6"},
    {u"杂项", u"", u"\U0001F527"},
}};

// A text of the table as a QString over its static storage: rows ask for one each, so no copy is made.
QString tableText(QStringView text)
{
    // The view must point at static storage, as the table's literals do, because the QString
    // neither copies nor owns the text; modifying such a QString first detaches it into its own
    // copy.
    return QString::fromRawData(reinterpret_cast<const QChar *>(text.utf16()), text.size());
}

const CategoryStyle *styleOf(const std::optional<QString> &category)
{
    if (!category)
        return nullptr;
    // Names match exactly, without trimming, and the pointer returned stays valid because the
    // table is static.
    for (const CategoryStyle &style : categoryStyles) {
        if (style.name == *category)
            return &style;
    }
    return nullptr;
}

} // namespace

QList<CLItemGroup> groups(const QList<ChecklistEntry> &entries)
{
    return ChecklistMath::grouped(entries);
}

QString categoryColorText(const std::optional<QString> &category)
{
    const CategoryStyle *style = styleOf(category);
    // Two cases reach the fallback: no row at all, and 杂项, whose row has an emoji but no colour.
    // So 资金 gives "#E89B3F" and 杂项 gives "#8E8E93".
    return style && !style->color.isEmpty() ? tableText(style->color) : otherColor;
}

QColor categoryColor(const std::optional<QString> &category)
{
    return colorFromHex(categoryColorText(category));
}

QString defaultEmoji(const std::optional<QString> &category)
{
    const CategoryStyle *style = styleOf(category);
    return style ? tableText(style->emoji) : pushpin;
}

QList<CLScenarioOption> scenarioOptions()
{
    return {{u"custom"_qs, sparkles + u" 自定义"},
            {u"travel"_qs, airplane + u" 旅行"},
            {u"business"_qs, briefcase + u" 出差"},
            {u"event"_qs, partyPopper + u" 活动"}};
}

QString scenarioIcon(const std::optional<QString> &scenario)
{
    if (scenario == u"travel")
        return airplane;
    if (scenario == u"business")
        return briefcase;
    if (scenario == u"event")
        return partyPopper;
    // An empty optional equals none of the texts above, so it ends here together with "custom" and
    // unknown values.
    return sparkles;
}

const QList<QString> &commonEmojis()
{
    static const QList<QString> emojis{
        u"\U0001F4CC"_qs,   u"\u2B50"_qs,     u"\U0001F525"_qs, u"\U0001F48E"_qs, u"\U0001F3AF"_qs, u"\U0001F680"_qs,
        u"\u2728"_qs,       u"\U0001F31F"_qs, u"\U0001F4A1"_qs, u"\U0001F392"_qs, u"\U0001F6E1"_qs, u"\U0001F511"_qs,
        u"\U0001F4F1"_qs,   u"\U0001F4BB"_qs, u"\U0001F3AB"_qs, u"\U0001F4DD"_qs, u"\U0001F516"_qs, u"\U0001F4BC"_qs,
        u"\u2602\uFE0F"_qs, u"\U0001F9F3"_qs, u"\U0001F6C2"_qs, u"\U0001F4B3"_qs, u"\U0001F48A"_qs, u"\U0001F455"_qs,
        u"\U0001F45F"_qs,   u"\U0001F9F4"_qs, u"\U0001F35E"_qs, u"\U0001F4A7"_qs, u"\U0001F50B"_qs, u"\U0001F3A7"_qs,
    };
    return emojis;
}

std::optional<qint64> integerMember(const JSONValue::Object &answer, const QString &key)
{
    const auto found = answer.constFind(key);
    if (found == answer.cend())
        return std::nullopt;
    const std::optional<double> number = found->toNumber();
    // Beyond ±2^63 a double no longer converts; within it every whole double is an integer.
    if (!number || !std::isfinite(*number) || std::trunc(*number) != *number || std::abs(*number) >= 9.2e18)
        return std::nullopt;
    // The tests above make this cast exact: 42.0 gives 42, while 4.5 fails the trunc test and 1e19
    // fails the bound. Casting a double outside the range of qint64 would be undefined behaviour.
    return qint64(*number);
}

} // namespace lumora::CLSupport
