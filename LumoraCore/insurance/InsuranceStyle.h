#pragma once

#include <QString>

#include <optional>

namespace lumora::InsuranceStyle {

// The colour ("#" and six hexadecimal digits) of a member's relation, compared exactly.
QString relationColor(const std::optional<QString> &relation);

} // namespace lumora::InsuranceStyle
