/*
 * Feeds the quick-entry parser random and very long lines and checks general properties instead of
 * exact results. One test glues vocabulary pieces and stray code units into short lines; the other
 * times repetitive lines of up to about 10,000 code units. Both use a fixed time and zone and pass
 * each result to the same soundness check.
 */
#include "tasks/QuickEntryParser.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <random>

using namespace lumora;

namespace {

const Calendar &shanghai()
{
    static const Calendar calendar(QTimeZone("Asia/Shanghai"));
    return calendar;
}

QDateTime referenceNow()
{
    // Built from the local time in the calendar's zone, so the machine's own time zone plays no
    // part.
    return shanghai().instant(QDate(2026, 12, 17), QTime(10, 30));
}

// Pieces that every rule reacts to, and pieces none should: odd marks, full-width digits, emoji (a
// surrogate pair), combining marks, blanks of every kind, a lone surrogate.
const QStringList &pieces()
{
    static const QStringList all = {
        u"!Q1"_qs,
        u"!Q4"_qs,
        u"!Q"_qs,
        u"!"_qs,
        u"!紧急"_qs,
        u"!不紧急"_qs,
        u"!重要"_qs,
        u"!不重要"_qs,
        u">"_qs,
        u">工作/复盘"_qs,
        u"#"_qs,
        u"#家"_qs,
        u"#a_b"_qs,
        u"@"_qs,
        u"@9/12"_qs,
        u"@12.25"_qs,
        u"/"_qs,
        u"-"_qs,
        u"."_qs,
        u":"_qs,
        u"9月24日"_qs,
        u"月"_qs,
        u"日"_qs,
        u"号"_qs,
        u"今晚"_qs,
        u"晚上"_qs,
        u"今天"_qs,
        u"明天"_qs,
        u"后天"_qs,
        u"上午"_qs,
        u"下午"_qs,
        u"早上"_qs,
        u"点"_qs,
        u"分"_qs,
        u"下周"_qs,
        u"周"_qs,
        u"星期"_qs,
        u"一"_qs,
        u"天"_qs,
        u"am"_qs,
        u"PM"_qs,
        u"0"_qs,
        u"3"_qs,
        u"12"_qs,
        u"99"_qs,
        u"１２"_qs,
        u"٣"_qs,
        u"10:30"_qs,
        u"25:61"_qs,
        u"3pm"_qs,
        u"写周报"_qs,
        u"OKR"_qs,
        u"《原子习惯》"_qs,
        u"（"_qs,
        u")"_qs,
        u"【"_qs,
        u"·"_qs,
        u"🎉"_qs,
        u"👨‍👩‍👧"_qs,
        u"é"_qs,
        u"\u0301"_qs,
        u" "_qs,
        u"  "_qs,
        u"\u3000"_qs,
        u"\t"_qs,
        u"\n"_qs,
        u"\u00a0"_qs,
        u"\u2028"_qs,
        u"\u000b"_qs,
        u"\u0085"_qs,
        QString(QChar(0xD800)),
        QString(QChar(0xDC00)),
        u"\\"_qs,
        u"("_qs,
        u"["_qs,
        u"$"_qs,
        u"^"_qs,
        u"*"_qs,
    };
    return all;
}

// What holds for every line, whatever it says.
void expectSound(const QString &line, const QuickEntryResult &result)
{
    // Adds the line to any failure message below, cut to 200 code units because some inputs run to
    // thousands.
    SCOPED_TRACE(line.left(200).toStdString());
    // Parsing may cut marks and merge blanks but must not lengthen the text.
    EXPECT_LE(result.title.size(), line.size());
    if (!result.title.isEmpty()) {
        EXPECT_FALSE(result.title.front().isSpace());
        EXPECT_FALSE(result.title.back().isSpace());
    }
    EXPECT_FALSE(result.title.contains(u"  "_qs));
    // Parsing a whole line is expected to leave the deadline unset, whatever the line says.
    EXPECT_FALSE(result.deadline);
    for (const QString &tag : result.tags)
        EXPECT_FALSE(tag.isEmpty());
    // A quadrant implies both axes. Their values are not compared with it, since an axis mark may
    // override one: "!Q1 !不紧急" keeps q1 with low urgency.
    if (result.quadrant) {
        EXPECT_TRUE(result.importance);
        EXPECT_TRUE(result.urgency);
    }
    for (const std::optional<QString> &axis : {result.importance, result.urgency})
        EXPECT_TRUE(!axis || *axis == u"high" || *axis == u"low");
    EXPECT_TRUE(!result.when || result.when->isValid());
    // An empty path passes too: a bare ">" followed by a blank gives one that is present but
    // empty.
    EXPECT_TRUE(!result.projectPath || *result.projectPath == result.projectPath->trimmed());
}

} // namespace

TEST(QuickEntryFuzz, GeneratedLinesAlwaysGiveASoundResult)
{
    // The fixed seed repeats the same lines on each run with the same standard library; the
    // distributions may differ between libraries.
    std::mt19937 random(20261217);
    const QStringList &vocabulary = pieces();
    // Both bounds are inclusive, hence the minus one.
    std::uniform_int_distribution<qsizetype> pick(0, vocabulary.size() - 1);
    std::uniform_int_distribution<int> length(0, 24);
    // Covers every UTF-16 code unit, lone surrogates included. It draws int because the standard
    // does not allow char16_t as the distribution's type.
    std::uniform_int_distribution<int> codeUnit(0, 0xFFFF);

    QElapsedTimer timer;
    timer.start();
    int parsed = 0;
    // Stops at 20000 lines or after three seconds, whichever comes first, so slow builds still
    // finish.
    for (; parsed < 20000 && timer.elapsed() < 3000; ++parsed) {
        QString line;
        // n counts down, so the random code units fall at 21, 14 and 7: a line of 24 pieces gets
        // three, one of fewer than 7 gets none.
        for (int n = length(random); n > 0; --n)
            line += (n % 7 == 0) ? QString(QChar(char16_t(codeUnit(random)))) : vocabulary[pick(random)];
        expectSound(line, QuickEntryParser::parse(line, referenceNow(), shanghai()));
        // Stops at the first bad line, so that one fault does not flood the log with thousands of
        // reports.
        if (::testing::Test::HasFailure())
            break;
    }
    // Guards against a run so slow that the time limit leaves almost nothing tested.
    EXPECT_GT(parsed, 1000);
}

// The budget catches lines that make the parser super-linear; instrumented builds on a loaded
// machine run its regular expressions an order of magnitude slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 longLineBudgetMs = 5000;
#else
constexpr qint64 longLineBudgetMs = 500;
#endif

TEST(QuickEntryFuzz, LongAndOddLinesFinishQuickly)
{
    // Many entries repeat the start of a mark or date, or put a long run of blanks before the
    // character that would complete it, which is where a backtracking expression can go quadratic.
    const QStringList lines = {
        QString(),
        u" "_qs.repeated(10000),
        u"\u3000"_qs.repeated(10000),
        u"!"_qs.repeated(10000),
        u"!Q"_qs.repeated(5000),
        u">"_qs.repeated(10000),
        u">a "_qs.repeated(3333),
        u"#"_qs.repeated(10000),
        u"#a"_qs.repeated(5000),
        u"@"_qs.repeated(10000),
        u"@1/"_qs.repeated(3333),
        u"1"_qs.repeated(10000),
        u"1 "_qs.repeated(5000),
        u"1月"_qs.repeated(5000),
        u"今晚 "_qs.repeated(3333),
        u" 晚"_qs.repeated(5000),
        u"明天 "_qs.repeated(3333),
        u"明天 下午"_qs.repeated(2000),
        u"1 点"_qs.repeated(3333),
        u"下午 "_qs.repeated(3333),
        u"下周 "_qs.repeated(3333),
        u"1:"_qs.repeated(5000),
        u"1 pm"_qs.repeated(2500),
        u"🎉"_qs.repeated(5000),
        QString(QChar(0xD800)).repeated(10000),
        u"写周报 !Q1 >工作/复盘 #家 明天下午3点 "_qs.repeated(400),
        u"晚"_qs + u" "_qs.repeated(10000) + u"x"_qs,
        u" "_qs.repeated(10000) + u"点"_qs,
        u"明天"_qs + u" "_qs.repeated(10000) + u"点"_qs,
        u"明天 "_qs.repeated(3333) + u"点"_qs,
        u"1"_qs + u" "_qs.repeated(10000) + u"点"_qs,
        u"1 "_qs.repeated(5000) + u"月"_qs,
        u"1月"_qs + u" "_qs.repeated(10000),
        u"下周"_qs + u" "_qs.repeated(10000),
        u"下午"_qs.repeated(5000) + u"点"_qs,
    };
    for (const QString &line : lines) {
        QElapsedTimer timer;
        timer.start();
        const QuickEntryResult result = QuickEntryParser::parse(line, referenceNow(), shanghai());
        // Read before the soundness checks, so the budget covers parsing alone, and for each line
        // separately.
        const qint64 elapsed = timer.elapsed();
        expectSound(line, result);
        EXPECT_LT(elapsed, longLineBudgetMs) << line.left(8).toStdString();
    }
}
