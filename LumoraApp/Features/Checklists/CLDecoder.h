#pragma once

#include "checklists/ChecklistEndpoints.h"
#include "checklists/ChecklistRecords.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <stdexcept>

namespace lumora {

// Why an answer of the checklist server could not be read; what() is the text the screens show.
class CLDecodeError : public std::runtime_error {
public:
    explicit CLDecodeError(const QString &text) : std::runtime_error(text.toStdString()) {}
};

// Reads the checklist answers that the screens fetch as bytes: snake_case keys, tolerant fields, and the
// flags as the server may send them, the numbers 0 and 1 included (ChecklistFlags::NumbersToo).
// Stateless; any thread.
namespace CLDecoder {

// Throw CLDecodeError: "数据格式不正确：不是有效的 JSON" for bytes that are not JSON, and
// "数据格式不正确：内容与预期的数据结构不符" for JSON of another shape (an object where the lists
// should be, a detail without its "list").
QList<ChecklistList> decodeLists(QByteArrayView bytes);
ChecklistListDetail decodeDetail(QByteArrayView bytes);

} // namespace CLDecoder
} // namespace lumora
