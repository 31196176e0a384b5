#pragma once

#include "checklists/ChecklistEndpoints.h"
#include "checklists/ChecklistRecords.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <array>
#include <stdexcept>
#include <string_view>

namespace lumora {

// Why an answer of the checklist server could not be read; what() is the text the screens show.
class CLDecodeError : public std::runtime_error {
public:
    explicit CLDecodeError(const QString &text) : std::runtime_error(text.toStdString()) {}
};

// Reads the checklist answers that the screens fetch as bytes. The server may send the flags
// "checked", "na" and "is_template" as the numbers 0 and 1, which the records' own decoders read as
// false: under exactly these keys (as the server writes them, case counts) a number is taken as a
// flag, zero false and any other true, at every depth the records are read from. Every other value
// decodes as the records always do (snake_case keys, tolerant fields). Stateless; any thread.
namespace CLDecoder {

inline constexpr std::array<std::string_view, 3> boolKeys{"checked", "na", "is_template"};

// Throw CLDecodeError: "数据格式不正确：不是有效的 JSON" for bytes that are not JSON, and
// "数据格式不正确：内容与预期的数据结构不符" for JSON of another shape (an object where the lists
// should be, a detail without its "list").
QList<ChecklistList> decodeLists(QByteArrayView bytes);
ChecklistListDetail decodeDetail(QByteArrayView bytes);

} // namespace CLDecoder
} // namespace lumora
