#pragma once

#include <QDateTime>
#include <QJsonObject>

namespace lumora::devserver {

// A small synced document to try the app with: a few areas, projects and tasks around `now` (in the
// machine's time zone), ledger categories, accounts, this month's entries and budgets.
QJsonObject demoDocument(const QDateTime &now);

} // namespace lumora::devserver
