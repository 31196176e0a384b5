#pragma once

#include "Features/Tasks/TasksScopeEditViewModel.h"

#include <functional>
#include <memory>

namespace lumora {

// Where a screen keeps the view-model of the edit sheet it presents: a new one whenever the mode's id
// changes. A closed one lives on until the next opening, so the sheet sliding out never reads an
// object that is gone.
class TasksScopeEditSheetSlot {
public:
    TasksScopeEditViewModel *current() const { return m_current.get(); }

    // True when a new sheet was made; `closed` is called when it asks to close.
    bool present(TasksScopeEditSheet::Mode mode, AppState *state, std::function<void()> closed);
    // True when a sheet was open.
    bool close();

private:
    std::unique_ptr<TasksScopeEditViewModel> m_current;
    std::unique_ptr<TasksScopeEditViewModel> m_closed;
};

} // namespace lumora
