#pragma once

#include <QCoroTask>

#include <functional>
#include <optional>

namespace lumora {

// What a presenter runs after a checklist sheet's successful write, awaited before the sheet closes:
// it reloads the presenter and may open the new list. It gets the new list's id after a create (0
// when the answer names none) and none after an edit. It must not capture anything that can go while
// the task runs.
using ChecklistSheetCallback = std::function<QCoro::Task<>(std::optional<qint64> newId)>;

} // namespace lumora
