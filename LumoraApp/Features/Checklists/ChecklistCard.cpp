/*
 * Builds the texts of a checklist's card from its record and works out how far a progress bar is
 * filled. The card's percent text shows the progress as it came, while the bar's share is clamped.
 */
#include "ChecklistCard.h"

#include "ChecklistSupport.h"

#include <algorithm>

namespace lumora {

namespace {

// An absent text and an empty one are treated alike: neither gets a line.
bool isGiven(const std::optional<QString> &text)
{
    return text && !text->isEmpty();
}

} // namespace

ChecklistCard ChecklistCard::of(const ChecklistList &list)
{
    ChecklistCard card;
    card.icon = CLSupport::scenarioIcon(list.scenario);
    card.name = list.name;
    if (isGiven(list.destination))
        card.destinationLine = u"\U0001F4CD " + *list.destination;
    // An end day alone says nothing about when the trip starts: no line.
    if (isGiven(list.startDate)) {
        card.dateLine = u"\U0001F4C5 " + *list.startDate;
        if (isGiven(list.endDate))
            card.dateLine += u" → " + *list.endDate;
    }
    card.countText = QString::number(list.doneItems) + u'/' + QString::number(list.totalItems);
    card.percentText = QString::number(list.progress) + u'%';
    return card;
}

double progressFraction(qint64 progress)
{
    return double(std::clamp<qint64>(progress, 0, 100)) / 100;
}

double progressFillWidth(qint64 progress, double trackWidth)
{
    // On a track of 200, progress 45 gives 90, 120 is clamped and gives 200, and 0 gives the 2.0
    // stub.
    return std::max(trackWidth * progressFraction(progress), 2.0);
}

} // namespace lumora
