/*
 * Checks that amounts, numbers and dates are written the same way whatever locale the desktop
 * uses. Each test switches the locale of both Qt and the C library, asserts that the switch took
 * effect, and then compares the formatters with fixed ASCII texts. Without those first assertions
 * the comparisons could pass simply because nothing had changed.
 */
#include "util/DateUtils.h"
#include "util/MoneyFormatter.h"
#include "util/NumberFormat.h"

#include "Scopes.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace lumora;

namespace {

// What the C library writes for "%.2f" under the current C locale.
std::string cLibraryFixed(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

TEST(LocaleIndependence, AmountsKeepThePointUnderADecimalCommaLocale)
{
    const test::LocaleScope locale(QLocale(QLocale::German, QLocale::Germany), "de_DE.UTF-8");
    // A machine without the locale fails the test instead of skipping it.
    ASSERT_TRUE(locale.applied()) << "the de_DE.UTF-8 locale is not installed";
    ASSERT_EQ(cLibraryFixed(1234.5), "1234,50"); // the C library now writes a decimal comma
    ASSERT_EQ(QLocale().toString(1234.5, 'f', 2), u"1.234,50"_qs);

    EXPECT_EQ(MoneyFormatter::money(1234.5), u"1,234.50"_qs);
    EXPECT_EQ(MoneyFormatter::money(-1234567.891), u"-1,234,567.89"_qs);
    EXPECT_EQ(MoneyFormatter::shortForm(999.5), u"999.50"_qs);
    // From 1000 up the short form drops the decimals. 1234.5 is an exact tie, so it goes to the
    // even 1234.
    EXPECT_EQ(MoneyFormatter::shortForm(-1234.5), u"-1234"_qs);
    // Counted in units of 10,000: 12345 is 1.2345 units, shown with one decimal.
    EXPECT_EQ(MoneyFormatter::shortForm(12345), u"1.2w"_qs);
    EXPECT_EQ(NumberFormat::printfFixed(0.5, 1), u"0.5"_qs);
    EXPECT_EQ(NumberFormat::groupedDecimal(1234.5, 0, 2), u"1,234.5"_qs);
}

TEST(LocaleIndependence, DateTextsKeepAsciiDigitsUnderALocaleWithOtherDigits)
{
    const test::DeviceZoneScope zone("Asia/Shanghai");
    const test::LocaleScope locale(QLocale(QLocale::Arabic, QLocale::Egypt), "ar_EG.UTF-8");
    ASSERT_TRUE(locale.applied()) << "the ar_EG.UTF-8 locale is not installed";
    ASSERT_NE(QLocale().toString(5), u"5"_qs); // Qt's default locale now writes Arabic-Indic digits

    // 09:05 in Shanghai is 01:05 UTC, so the UTC texts below show 01:05 and the local ones 09:05.
    const QDateTime instant = *DateUtils::parseISO(u"2026-01-05T09:05:00+08:00"_qs);
    EXPECT_EQ(DateUtils::toISO(instant), u"2026-01-05T01:05:00.000Z"_qs);
    EXPECT_EQ(DateUtils::toISOWholeSeconds(instant), u"2026-01-05T01:05:00Z"_qs);
    EXPECT_EQ(DateUtils::dayKey(instant), u"2026-01-05"_qs);
    EXPECT_EQ(DateUtils::time(instant), u"09:05"_qs);
    EXPECT_EQ(DateUtils::monthKey(instant), u"2026-01"_qs);
    EXPECT_EQ(DateUtils::fmtDate(u"2026-01-05T01:05:00.000Z"_qs), u"1/5 09:05"_qs);
    EXPECT_EQ(DateUtils::fmtDateShort(u"2026-01-12T01:05:00.000Z"_qs, instant), u"1/12"_qs);
    EXPECT_EQ(DateUtils::parseDay(u"2026-01-05"_qs), DateUtils::parseISO(u"2026-01-05T00:00:00+08:00"_qs));
    EXPECT_EQ(MoneyFormatter::money(1234.5), u"1,234.50"_qs);
}

} // namespace
