#pragma once

#include "api/JSONValue.h"
#include "checklists/ChecklistMath.h"
#include "checklists/ChecklistRecords.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace lumora {

// One category section of a checklist: its name (also its identity) and its entries in their order.
using CLItemGroup = ChecklistGroup;

// One choice of the scenario picker: the value stored with a list and the label shown for it.
struct CLScenarioOption {
    QString value;
    QString label;

    bool operator==(const CLScenarioOption &) const = default;
};

// What every checklist screen shares: the grouping of entries, the built-in categories' colours and
// emoji, the scenarios, the emoji palette and the text of a failed request. All pure.
namespace CLSupport {

// The sections of a list: the one with the most ticked entries first (not-needed ones do not count),
// sections with equal counts in the order their first entries come; no category counts as "其他", the
// empty text is a category of its own.
QList<CLItemGroup> groups(const QList<ChecklistEntry> &entries);

// The colour text of a built-in category ("#8E8E93" for any other name and for none), and the colour.
QString categoryColorText(const std::optional<QString> &category);
QColor categoryColor(const std::optional<QString> &category);
// The emoji an entry of the category shows when it has none of its own: "📌" for names not in the table.
QString defaultEmoji(const std::optional<QString> &category);

// custom, travel, business, event, each with its label ("✨ 自定义" …).
QList<CLScenarioOption> scenarioOptions();
// "✈️", "💼", "🎉" for travel, business and event; "✨" for anything else and for none.
QString scenarioIcon(const std::optional<QString> &scenario);

// The 30 emoji of the item emoji picker, in their order.
const QList<QString> &commonEmojis();

// The whole number under the key of an object answer (such as a new list's "id"); none for any other
// value: a text, a fraction, a flag, a number beyond 64 bits.
std::optional<qint64> integerMember(const JSONValue::Object &answer, const QString &key);

} // namespace CLSupport
} // namespace lumora
