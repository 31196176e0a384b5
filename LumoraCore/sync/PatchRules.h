#pragma once

#include "api/JSONValue.h"
#include "model/LedgerRecords.h"
#include "model/TodoRecords.h"

namespace lumora {

// How a patch (field name → JSON value; null asks for the field to be cleared) changes the local copy
// of a record, field by field as the record's key table says. Keys the record does not know and
// values of another kind change nothing here; the patch is sent to the server unchanged all the same.
// A cleared optional field is cleared locally too, so the screen shows what the server will hold; a
// field that cannot be absent keeps its value.
void applyTaskPatch(TodoTask &task, const JSONValue::Object &patch);
void applyAreaPatch(Area &area, const JSONValue::Object &patch);
void applyProjectPatch(Project &project, const JSONValue::Object &patch); // "due" is never changed here
void applyTransactionPatch(LedgerTransaction &transaction, const JSONValue::Object &patch);
void applyCategoryPatch(FinanceCategory &category, const JSONValue::Object &patch);
void applyAccountPatch(Account &account, const JSONValue::Object &patch);

} // namespace lumora
