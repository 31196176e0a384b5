/*
 * Finds the row for a quadrant's text in a small table and returns its colour or label. The public
 * functions share styleOf(), which falls back to the unsorted row, so they have an answer for any
 * text.
 */
#include "DesignSystem/QuadrantStyle.h"

#include "DesignSystem/ColorHex.h"

namespace lumora::QuadrantStyle {

namespace {

struct Style {
    QStringView quadrant;
    QStringView color;
    QStringView label;
};

constexpr Style styles[] = {
    {u"Q1", u"#F26949", u"重要且紧急"},
    {u"Q2", u"#E89B3F", u"重要不紧急"},
    {u"Q3", u"#7B96B5", u"不重要但紧急"},
    {u"Q4", u"#9A968E", u"不重要不紧急"},
};
constexpr Style unsorted{u"", u"#9A968E", u"未分类"};

const Style &styleOf(QStringView quadrant)
{
    for (const Style &style : styles) {
        // The match is exact: "q1" gets the unsorted style, whose colour is the same as that of
        // Q4.
        if (style.quadrant == quadrant)
            return style;
    }
    return unsorted;
}

} // namespace

QString colorText(QStringView quadrant)
{
    return styleOf(quadrant).color.toString();
}

QColor color(QStringView quadrant)
{
    return colorFromHex(styleOf(quadrant).color);
}

QString label(QStringView quadrant)
{
    return styleOf(quadrant).label.toString();
}

} // namespace lumora::QuadrantStyle
