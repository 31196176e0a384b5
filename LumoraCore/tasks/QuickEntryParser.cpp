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
    switch (digit.unicode()) {
    case u'1':
        return {Quadrant::Q1, u"high"_qs, u"high"_qs};
    case u'2':
        return {Quadrant::Q2, u"high"_qs, u"low"_qs};
    case u'3':
        return {Quadrant::Q3, u"low"_qs, u"high"_qs};
    default:
        return {Quadrant::Q4, u"low"_qs, u"low"_qs};
    }
}

// The marks only ever write "high" or "low".
Quadrant quadrantOf(const QString &importance, const QString &urgency)
{
    const bool important = importance == u"high";
    const bool urgent = urgency == u"high";
    if (important)
        return urgent ? Quadrant::Q1 : Quadrant::Q2;
    return urgent ? Quadrant::Q3 : Quadrant::Q4;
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

QuickEntryResult QuickEntryParser::parse(const QString &text, const QDateTime &now, const QTimeZone &zone)
{
    static const QRegularExpression quadrantPattern = compilePattern(u"!Q([1-4])\\b"_qs);
    static const QRegularExpression projectPattern =
        compilePattern(u">([一-龥A-Za-z0-9 _/《》「」『』【】()（）·]+)"_qs);
    static const QRegularExpression tagPattern = compilePattern(u"#([一-龥A-Za-z0-9_]+)"_qs);
    static const QRegularExpression whiteSpaceRun = compilePattern(u"\\s+"_qs);

    QuickEntryResult result;
    QString working = text;

    bool quadrantMarkSeen = false;
    if (const QRegularExpressionMatch match = quadrantPattern.match(working); match.hasMatch()) {
        const QuadrantMark mark = quadrantMark(match.capturedView(1).front());
        result.quadrant = mark.quadrant;
        result.importance = mark.importance;
        result.urgency = mark.urgency;
        quadrantMarkSeen = true;
        working = replacingFirst(match, working).trimmed();
    }

    takeAxisMark(working, result.urgency, u"!不紧急"_qs, u"!紧急"_qs);
    takeAxisMark(working, result.importance, u"!不重要"_qs, u"!重要"_qs);

    if (const QRegularExpressionMatch match = projectPattern.match(working); match.hasMatch()) {
        result.projectPath = match.capturedView(1).trimmed().toString();
        working = replacingFirst(match, working).trimmed();
    }

    QRegularExpressionMatchIterator tags = tagPattern.globalMatch(working);
    while (tags.hasNext())
        result.tags.append(tags.next().captured(1));
    if (!result.tags.isEmpty())
        working = removingAll(tagPattern, working).trimmed();

    DateParseResult date = parseDate(working, now, zone);
    if (date.when) {
        result.when = date.when;
        working = std::move(date.title);
    }

    if (!quadrantMarkSeen && result.importance && result.urgency)
        result.quadrant = quadrantOf(*result.importance, *result.urgency);

    result.title = working.replace(whiteSpaceRun, u" "_qs).trimmed();
    return result;
}

} // namespace lumora
