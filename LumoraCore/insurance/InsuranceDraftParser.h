#pragma once

#include "insurance/InsuranceOption.h"

#include <QString>

// Reads the fields of a new policy out of a pasted policy text (OCR output, a copied contract), on the
// device, because the server cannot parse texts yet. A fixed list of patterns per field, the first
// usable match winning, and a keyword table for the type. Never fails; a field not found stays "".
namespace lumora::InsuranceDraftParser {

InsuranceDraft parse(const QString &text);

} // namespace lumora::InsuranceDraftParser
