/*
 * Peels the marks off one typed line in a fixed order, each step reading what the step before
 * left: quadrant, urgency, importance, project, tags, then date phrases. Whatever survives becomes
 * the title. Each step that finds nothing leaves its field unset and the text as it was.
 */
#include "tasks/QuickEntryParser.h"

#include "tasks/QuickEntryMatching.h"

namespace lumora {

namespace {

using namespace quickentry;

struct QuadrantMark {
    Quadrant quadrant;
    QString importance;
    QString urgency;
};

QuadrantMark quadrantMark(QChar digit)
{
    // The pattern lets only 1 to 4 through, so the default case stands for "4".
    switch (digit.unicode()) {
    case u'1':
        return {Quadrant::q1, u"high"_qs, u"high"_qs};
    case u'2':
        return {Quadrant::q2, u"high"_qs, u"low"_qs};
    case u'3':
        return {Quadrant::q3, u"low"_qs, u"high"_qs};
    default:
        return {Quadrant::q4, u"low"_qs, u"low"_qs};
    }
}

// The marks only ever write "high" or "low".
Quadrant quadrantOf(const QString &importance, const QString &urgency)
{
    const bool important = importance == u"high";
    const bool urgent = urgency == u"high";
    if (important)
        return urgent ? Quadrant::q1 : Quadrant::q2;
    return urgent ? Quadrant::q3 : Quadrant::q4;
}

// An axis mark and its opposite ("!不紧急" against "!紧急"): the negative one wins when both are there,
// and every occurrence of the winner is cut out; the loser stays in the text.
void takeAxisMark(QString &text, std::optional<QString> &axis, const QString &negative, const QString &positive)
{
    if (text.contains(negative)) {
        axis = u"low"_qs;
        text.remove(negative);
    } else if (text.contains(positive)) {
        axis = u"high"_qs;
        text.remove(positive);
    }
}

} // namespace

QuickEntryResult QuickEntryParser::parse(const QString &text, const QDateTime &now, const Calendar &calendar)
{
    static const Pattern quadrantPattern(u"!Q([1-4])"_qs + wordEnd(), u'!');
    static const Pattern projectPattern(u">([一-龥A-Za-z0-9 _/《》「」『』【】()（）·]+)"_qs, u'>');
    static const Pattern tagPattern(u"#([一-龥A-Za-z0-9_]+)"_qs, u'#');

    QuickEntryResult result;
    QString working = text;

    bool quadrantMarkSeen = false;
    if (const std::optional<QRegularExpressionMatch> match = quadrantPattern.firstMatch(working)) {
        // Group 1 is a single digit whenever the pattern matches, so `front` has a character to
        // read.
        const QuadrantMark mark = quadrantMark(match->capturedView(1).front());
        result.quadrant = mark.quadrant;
        result.importance = mark.importance;
        result.urgency = mark.urgency;
        quadrantMarkSeen = true;
        working = replacingFirst(*match, working).trimmed();
    }

    takeAxisMark(working, result.urgency, u"!不紧急"_qs, u"!紧急"_qs);
    takeAxisMark(working, result.importance, u"!不重要"_qs, u"!重要"_qs);

    // The project goes before the tags because its characters include the blank but not "#". In
    // ">工作 #家 买菜" the tag ends the path at "工作"; with the tag cut first, the path would run on
    // into "买菜".
    if (const std::optional<QRegularExpressionMatch> match = projectPattern.firstMatch(working)) {
        result.projectPath = match->capturedView(1).trimmed().toString();
        working = replacingFirst(*match, working).trimmed();
    }

    const QList<QRegularExpressionMatch> tags = tagPattern.allMatches(working);
    for (const QRegularExpressionMatch &tag : tags)
        result.tags.append(tag.captured(1));
    if (!tags.isEmpty())
        working = removingAll(tagPattern, working).trimmed();

    DateParseResult date = parseDate(working, now, calendar);
    // Without a planned time the date step's title is ignored and the text stays as it stood.
    if (date.when) {
        result.when = date.when;
        working = std::move(date.title);
    }

    // A quadrant mark keeps its quadrant even if an axis mark changed an axis afterwards: "!Q1
    // !不紧急" leaves q1 with urgency "low". Otherwise both axes are needed, and one alone sets no
    // quadrant.
    if (!quadrantMarkSeen && result.importance && result.urgency)
        result.quadrant = quadrantOf(*result.importance, *result.urgency);

    result.title = collapsingWhiteSpace(working);
    return result;
}

} // namespace lumora
