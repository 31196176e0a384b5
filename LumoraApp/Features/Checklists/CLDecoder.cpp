#include "CLDecoder.h"

#include "json/JsonView.h"
#include "json/RecordFields.h"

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

std::optional<bool> numberAsFlag(JsonView value)
{
    if (!value.isNumber())
        return std::nullopt;
    return value.toDouble().value_or(0) != 0;
}

// The flag a record's decoder took from the value under `key`, when that value is a number. The
// decoder takes the first member of that name; a single-word key needs no conversion to match.
std::optional<bool> numericFlag(JsonView object, std::string_view key)
{
    for (const JsonMember member : object.members()) {
        if (member.name == key)
            return numberAsFlag(member.value);
    }
    return std::nullopt;
}

// The same for "is_template": the decoder prefers a member written "isTemplate" (whose number stays
// no flag), else the first member that converts to that name, which counts only when it is written
// exactly "is_template".
std::optional<bool> numericTemplateFlag(JsonView object)
{
    std::optional<JsonMember> converted;
    for (const JsonMember member : object.members()) {
        if (member.name == "isTemplate")
            return std::nullopt;
        if (!converted && member.name.find('_') != std::string_view::npos &&
            detail::camelCaseKey(member.name) == "isTemplate")
            converted = member;
    }
    if (!converted || converted->name != boolKeys[2])
        return std::nullopt;
    return numberAsFlag(converted->value);
}

void applyFlags(ChecklistList &list, JsonView object)
{
    if (const std::optional<bool> flag = numericTemplateFlag(object))
        list.isTemplate = *flag;
}

void applyFlags(ChecklistEntry &entry, JsonView object)
{
    if (const std::optional<bool> flag = numericFlag(object, boolKeys[0]))
        entry.checked = *flag;
    if (const std::optional<bool> flag = numericFlag(object, boolKeys[1]))
        entry.na = *flag;
}

// The decoded records came from the array's elements one by one, in order.
template <typename Record> void applyFlags(QList<Record> &records, JsonView array)
{
    qsizetype index = 0;
    for (const JsonView element : array.elements())
        applyFlags(records[index++], element);
}

} // namespace

QList<ChecklistList> decodeLists(QByteArrayView bytes)
{
    const JsonDocument document = parsed(bytes);
    const JsonView root = document.root();
    std::optional<QList<ChecklistList>> lists = JsonCodec<QList<ChecklistList>>::decode(root, DecoderStyle::SnakeCase);
    if (!lists)
        throw CLDecodeError(wrongShape);
    applyFlags(*lists, root);
    return std::move(*lists);
}

ChecklistListDetail decodeDetail(QByteArrayView bytes)
{
    const JsonDocument document = parsed(bytes);
    const JsonView root = document.root();
    std::optional<ChecklistListDetail> detail = ChecklistListDetail::fromJson(root, DecoderStyle::SnakeCase);
    if (!detail)
        throw CLDecodeError(wrongShape);
    // The members the detail's decoder read: found by the same reader.
    const JsonReader reader(root, DecoderStyle::SnakeCase);
    applyFlags(detail->list, reader.find("list"));
    if (!detail->items.isEmpty())
        applyFlags(detail->items, reader.find("items"));
    return std::move(*detail);
}

} // namespace lumora::CLDecoder
