#pragma once

#include <QString>

#include <string_view>

namespace lumora {

// The text of a UTF-8 string, equal to QString::fromUtf8 of it. A decoded document holds hundreds of
// thousands of short texts (ids, days, types, titles); allocating each on its own costs more than
// all the parsing. Short texts are therefore written side by side into shared blocks of this
// thread, each QString holding one reference to its block. They behave as ordinary QStrings: a
// change to one while others share its block copies it first, as for any shared QString.
QString pooledString(std::string_view utf8);

} // namespace lumora
