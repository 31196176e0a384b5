#pragma once

#include <QString>

namespace lumora::devserver {

class Store;

// Checklists and templates share one collection, as the rows of one database table would, and so do
// their entries. Keys are snake_case; the flags are stored as the numbers 0 and 1, the way the real
// server sends them too.
inline const QString checklistListsName = u"checklists.lists"_qs;
inline const QString checklistItemsName = u"checklists.items"_qs;

// Stores the ready-made templates every server offers, once, the first time the store is used for
// checklists: they and the user's own templates then share one kind of id. A preset carries "preset": 1.
void ensureChecklistPresets(Store &store);

} // namespace lumora::devserver
