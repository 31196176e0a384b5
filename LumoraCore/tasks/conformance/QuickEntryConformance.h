#pragma once

#include "tasks/QuickEntryResult.h"
#include "util/Calendar.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace lumora {

// The quick-entry parser's built-in cases: lines with the result the parser must give for them at a
// fixed reference time, and a check that runs them all. They are at the same time the most compact
// statement of how a line is read.
namespace QuickEntryConformance {

struct Expect {
    QString title;
    std::optional<QString> when; // as written by the ISO timestamp writer: UTC, milliseconds, "Z"
    std::optional<QString> importance;
    std::optional<QString> urgency;
    std::optional<QString> quadrant; // "Q1" to "Q4"
    QStringList tags;
    std::optional<QString> projectPath;
};

struct Case {
    QString input;
    Expect expected;
    bool intentionalFix = false; // the bare day-word cases; informative only
};

// The calendar the cases are read in: Gregorian in Asia/Shanghai (the device's zone where that one is
// unknown).
Calendar calendar();
void setCalendar(const Calendar &calendar);

// The reference instant: 2026-12-17 10:30 in Asia/Shanghai, a Thursday.
QDateTime now();
void setNow(const QDateTime &instant);

const QList<Case> &cases();

// One line for every field of the result that differs from what the case expects, in the order title,
// when, importance, urgency, quadrant, tags, path.
QStringList mismatches(const Case &c, const QuickEntryResult &actual);

// One line for every field of every case that differs from what is expected; empty when all pass.
// Reads the reference time and zone again for each case, so they must not change while it runs.
QStringList verify();

} // namespace QuickEntryConformance

} // namespace lumora
