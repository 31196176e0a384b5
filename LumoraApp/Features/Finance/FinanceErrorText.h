#pragma once

#include <QString>

#include <exception>

namespace lumora {

// The text the ledger shows for a failed server call: an APIError's description ("请求失败" should it
// have none), or the error's own text.
QString financeErrorText(const std::exception &error);

} // namespace lumora
