#pragma once

#include <QCoroTask>

#include <functional>

namespace lumora {

// What a presenter runs after a sheet's successful write, awaited before the sheet closes (it reloads
// the presenter's lists). It must not capture anything that can go while the task runs.
using BookmarkSheetCallback = std::function<QCoro::Task<>()>;

} // namespace lumora
