/*
 * Turns the bytes of a checklist answer into records in two steps, each with its own error text:
 * first the JSON is parsed, then its root is read as the expected records. A caller gets the whole
 * result or a CLDecodeError.
 */
#include "CLDecoder.h"

#include "json/JsonView.h"

#include <optional>

namespace lumora::CLDecoder {

namespace {

const QString notJson = u"数据格式不正确：不是有效的 JSON"_qs;
const QString wrongShape = u"数据格式不正确：内容与预期的数据结构不符"_qs;

JsonDocument parsed(QByteArrayView bytes)
{
    std::optional<JsonDocument> document = JsonDocument::parse(bytes);
    if (!document)
        throw CLDecodeError(notJson);
    return std::move(*document);
}

} // namespace

QList<ChecklistList> decodeLists(QByteArrayView bytes)
{
    const JsonDocument document = parsed(bytes);
    std::optional<QList<ChecklistList>> lists =
        checklistRecordsFromJson<ChecklistList>(document.root(), DecoderStyle::SnakeCase, ChecklistFlags::NumbersToo);
    // Only a missing result is an error; a list that was read and is empty is returned as it is.
    if (!lists)
        throw CLDecodeError(wrongShape);
    return std::move(*lists);
}

ChecklistListDetail decodeDetail(QByteArrayView bytes)
{
    const JsonDocument document = parsed(bytes);
    std::optional<ChecklistListDetail> detail =
        ChecklistListDetail::fromJson(document.root(), DecoderStyle::SnakeCase, ChecklistFlags::NumbersToo);
    if (!detail)
        throw CLDecodeError(wrongShape);
    return std::move(*detail);
}

} // namespace lumora::CLDecoder
