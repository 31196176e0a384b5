#pragma once

#include <QDate>

namespace lumora::devserver {

class Store;

// What the feature tabs show in a demo, around `today`: a family of four with their policies and a pasted
// policy text, bookmarks in categories with notes on local files, two checklists beside the presets, and
// the ledger's loans, planned items, recurring bills, templates and savings goals. The ledger records name
// the categories and accounts of the demo document.
void seedFeatureDemo(Store &store, const QDate &today);

} // namespace lumora::devserver
