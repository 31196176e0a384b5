#include "json/JsonView.h"

#include "json/StringPool.h"
#include "json/WideIntegers.h"

#include <simdjson.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace lumora {

namespace {

// Keys are short and mostly differ in length or first byte: testing those in place beats a call.
[[gnu::always_inline]] inline bool nameEquals(std::string_view name, std::string_view key)
{
    return name.size() == key.size() &&
           (key.empty() || (name[0] == key[0] && std::memcmp(name.data() + 1, key.data() + 1, key.size() - 1) == 0));
}

// A bit standing for a key, from its length and its first and last byte.
std::uint64_t keyBit(std::string_view name)
{
    if (name.empty())
        return 1;
    const std::uint64_t mix =
        std::uint64_t(name.size()) << 16 | std::uint64_t(std::uint8_t(name.front())) << 8 | std::uint8_t(name.back());
    return std::uint64_t(1) << ((mix * 0x9E3779B97F4A7C15ULL) >> 58);
}

std::uint64_t valueWord(const detail::JsonTape &tape, std::size_t index)
{
    return tape.words[index + 1];
}

// One parser per thread: it keeps its working buffers between documents.
simdjson::dom::parser &threadParser()
{
    thread_local simdjson::dom::parser parser;
    return parser;
}

simdjson::error_code parseInto(simdjson::dom::document &document, QByteArrayView bytes)
{
    simdjson::dom::element root;
    return threadParser().parse_into_document(document, bytes.data(), size_t(bytes.size())).get(root);
}

// Flags the doubles that the text wrote as integers beyond the 64-bit range; `numbers` are their
// places among all the numbers of the document, in order, which is also the order of the tape.
void markWideIntegers(std::uint64_t *words, const std::vector<std::size_t> &numbers)
{
    const detail::JsonTape tape{words, nullptr};
    auto next = numbers.cbegin();
    std::size_t number = 0;
    // Word by word, into every container; the first word holds the length of the tape.
    for (std::size_t i = 1, end = tape.payload(0); i < end && next != numbers.cend(); ++i) {
        const char type = tape.type(i);
        if (type != 'l' && type != 'u' && type != 'd')
            continue;
        if (number++ == *next) {
            words[i] |= detail::JsonTape::wideInteger;
            ++next;
        }
        ++i; // the number's value
    }
}

// The buffers of a document are fresh pages, and the system takes a while to hand out each one. The
// last document freed on a thread is kept there, already mapped, for the next parse, and the parser
// keeps its own buffers too, unless the text was large: a thread that once read years of data would
// hold several times their size for good.
constexpr std::size_t keptCapacity = std::size_t(1) << 20;

struct SpareDocument {
    std::unique_ptr<simdjson::dom::document> document;
    ~SpareDocument();
};
thread_local SpareDocument spare;
// Trivially destructible, so still readable while the thread's other objects are destroyed.
thread_local bool spareGone = false;
SpareDocument::~SpareDocument()
{
    spareGone = true;
}

} // namespace

JsonView::JsonView(const detail::JsonTape *tape, std::size_t index) : m_tape(tape), m_index(index)
{
    switch (tape->type(index)) {
    case 'n':
        m_kind = Kind::Null;
        break;
    case 't':
    case 'f':
        m_kind = Kind::Bool;
        break;
    case 'l':
    case 'u':
    case 'd':
        m_kind = Kind::Number;
        break;
    case '"':
        m_kind = Kind::String;
        break;
    case '[':
        m_kind = Kind::Array;
        break;
    case '{':
        m_kind = Kind::Object;
        break;
    default:
        m_tape = nullptr; // a closing word: past the end of a container
        break;
    }
}

std::optional<QString> JsonView::toString() const
{
    if (!isString())
        return std::nullopt;
    return pooledString(m_tape->text(m_index));
}

bool JsonView::readString(QString &out) const
{
    if (!isString())
        return false;
    out = pooledString(m_tape->text(m_index));
    return true;
}

std::optional<QByteArray> JsonView::toUtf8() const
{
    if (!isString())
        return std::nullopt;
    const std::string_view text = m_tape->text(m_index);
    return QByteArray(text.data(), qsizetype(text.size()));
}

std::optional<bool> JsonView::toBool() const
{
    if (!isBool())
        return std::nullopt;
    return m_tape->type(m_index) == 't';
}

std::optional<qint64> JsonView::toInt64() const
{
    if (!isNumber())
        return std::nullopt;
    const std::uint64_t word = valueWord(*m_tape, m_index);
    switch (m_tape->type(m_index)) {
    case 'l':
        return qint64(word);
    case 'u':
        return std::nullopt; // the parser keeps only numbers beyond the signed range as unsigned
    default:
        if (m_tape->payload(m_index) & detail::JsonTape::wideInteger)
            return std::nullopt;
        break;
    }
    double d;
    std::memcpy(&d, &word, sizeof d);
    // 2^63 itself is out of range; every double below it converts exactly.
    constexpr double limit = 9223372036854775808.0;
    if (!std::isfinite(d) || d != std::trunc(d) || d < -limit || d >= limit)
        return std::nullopt;
    return static_cast<qint64>(d);
}

std::optional<double> JsonView::toDouble() const
{
    if (!isNumber())
        return std::nullopt;
    const std::uint64_t word = valueWord(*m_tape, m_index);
    switch (m_tape->type(m_index)) {
    case 'l':
        return double(qint64(word));
    case 'u':
        return double(word);
    default:
        double d;
        std::memcpy(&d, &word, sizeof d);
        return d;
    }
}

JsonView::Elements JsonView::elements() const
{
    if (!isArray())
        return {nullptr, 0, 0};
    return {m_tape, firstChild(), closing()};
}

JsonView::Members JsonView::members() const
{
    if (!isObject())
        return {nullptr, 0, 0};
    return {m_tape, firstChild(), closing()};
}

qsizetype JsonView::size() const
{
    if (!isArray() && !isObject())
        return 0;
    // The parser counts up to 2^24 - 1 children; beyond that they are counted here.
    const auto counted = qsizetype((m_tape->words[m_index] >> 32) & 0xFFFFFF);
    if (counted < 0xFFFFFF)
        return counted;
    qsizetype n = 0;
    for (std::size_t i = firstChild(), end = closing(); i < end; i = m_tape->after(isObject() ? i + 1 : i))
        ++n;
    return n;
}

JsonView JsonView::at(qsizetype index) const
{
    if (index < 0)
        return {};
    for (const JsonView element : elements()) {
        if (index-- == 0)
            return element;
    }
    return {};
}

std::string_view JsonView::memberName(qsizetype index) const
{
    if (index < 0)
        return {};
    for (const JsonMember m : members()) {
        if (index-- == 0)
            return m.name;
    }
    return {};
}

QString JsonMember::nameString() const
{
    return pooledString(name);
}

QString JsonView::memberNameString(qsizetype index) const
{
    return pooledString(memberName(index));
}

JsonView JsonView::memberValue(qsizetype index) const
{
    if (index < 0)
        return {};
    for (const JsonMember m : members()) {
        if (index-- == 0)
            return m.value;
    }
    return {};
}

std::size_t JsonView::keyIndex(std::string_view key, std::size_t from, std::size_t to) const
{
    for (std::size_t i = from; i < to; i = m_tape->after(i + 1)) {
        if (nameEquals(m_tape->text(i), key))
            return i;
    }
    return to;
}

JsonView JsonView::member(std::string_view key) const
{
    if (!isObject())
        return {};
    const std::size_t found = keyIndex(key, firstChild(), closing());
    return found < closing() ? JsonView(m_tape, found + 1) : JsonView();
}

JsonView JsonView::member(std::string_view key, MemberCursor &cursor) const
{
    if (!isObject())
        return {};
    const std::size_t first = firstChild();
    const std::size_t end = closing();
    if (cursor.next < first)
        cursor = {first, 0};
    const std::uint64_t bit = keyBit(key);
    if (cursor.next < end && nameEquals(m_tape->text(cursor.next), key)) {
        // The bit mostly shows that the key did not come before; when it cannot, look.
        if (cursor.keysBefore & bit) {
            const std::size_t earlier = keyIndex(key, first, cursor.next);
            if (earlier < cursor.next)
                return JsonView(m_tape, earlier + 1);
        }
        const std::size_t found = cursor.next;
        cursor = {m_tape->after(found + 1), cursor.keysBefore | bit};
        return JsonView(m_tape, found + 1);
    }
    std::uint64_t keysBefore = 0;
    for (std::size_t i = first; i < end; i = m_tape->after(i + 1)) {
        const std::string_view name = m_tape->text(i);
        if (nameEquals(name, key)) {
            cursor = {m_tape->after(i + 1), keysBefore | bit};
            return JsonView(m_tape, i + 1);
        }
        keysBefore |= keyBit(name);
    }
    return {};
}

struct JsonDocument::Parsed {
    std::unique_ptr<simdjson::dom::document> document;
    detail::JsonTape tape;

    Parsed()
    {
        if (!spareGone)
            document = std::move(spare.document);
        if (!document)
            document = std::make_unique<simdjson::dom::document>();
    }
    ~Parsed()
    {
        if (!spareGone && document->capacity() <= keptCapacity)
            spare.document = std::move(document);
    }
};

JsonDocument::JsonDocument() : m_parsed(std::make_unique<Parsed>())
{
}
JsonDocument::JsonDocument(JsonDocument &&) noexcept = default;
JsonDocument &JsonDocument::operator=(JsonDocument &&) noexcept = default;
JsonDocument::~JsonDocument() = default;

std::optional<JsonDocument> JsonDocument::parse(QByteArrayView bytes, QString *error)
{
    // The parser copies the text first, and an empty view may have no address to copy from.
    if (bytes.isEmpty()) {
        if (error)
            *error = QString::fromUtf8(simdjson::error_message(simdjson::EMPTY));
        return std::nullopt;
    }
    JsonDocument document;
    simdjson::dom::document &parsed = *document.m_parsed->document;
    simdjson::error_code failure = parseInto(parsed, bytes);
    // Only a text the parser refused for a number pays for a second look, on a copy.
    if (failure == simdjson::NUMBER_ERROR) {
        const detail::WidenedIntegers widened = detail::wideIntegersAsDoubles(bytes);
        if (!widened.numbers.empty()) {
            failure = parseInto(parsed, widened.text);
            if (!failure)
                markWideIntegers(parsed.tape.get(), widened.numbers);
        }
    }
    if (threadParser().capacity() > keptCapacity)
        threadParser() = simdjson::dom::parser();
    if (failure) {
        if (error)
            *error = QString::fromUtf8(simdjson::error_message(failure));
        return std::nullopt;
    }
    document.m_parsed->tape = {parsed.tape.get(), parsed.string_buf.get()};
    return document;
}

// The first word is the root's own; the value starts after it.
JsonView JsonDocument::root() const
{
    return JsonView(&m_parsed->tape, 1);
}

} // namespace lumora
