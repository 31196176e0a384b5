#pragma once

#include "tasks/QuickEntryResult.h"
#include "util/Calendar.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace lumora {

// What the date step found: the text with its date and time phrases cut out, and the planned time.
struct DateParseResult {
    QString title;
    std::optional<QDateTime> when;
    std::optional<QDateTime> deadline; // never set by the date step
};

// Turns one quick-entry line ("明天下午3点 给妈妈打电话 #家 !Q1") into a structured task. Stateless
// apart from its compiled patterns, so it may run on any thread; it never fails, whatever the line.
namespace QuickEntryParser {

// `now` is the reference instant; days and clock times are read in `calendar`.
QuickEntryResult parse(const QString &text, const QDateTime &now, const Calendar &calendar);

// The date and time phrases alone (the sixth pass of `parse`).
DateParseResult parseDate(const QString &text, const QDateTime &now, const Calendar &calendar);

} // namespace QuickEntryParser

} // namespace lumora
