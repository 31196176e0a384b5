#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>

namespace lumora {

class JsonView;
struct JsonMember;

namespace detail {

// A parsed document as the parser lays it out: one 64-bit word per value (numbers take a second
// word for their value, arrays and objects a closing word), the type in the top byte; a container's
// word holds the index just past its closing word. Texts live in a buffer of their own, each as a
// 32-bit length, the bytes and a NUL.
struct JsonTape {
    const std::uint64_t *words = nullptr;
    const std::uint8_t *strings = nullptr;

    // Set in the word of a double that the text wrote as an integer beyond the 64-bit range: however
    // it rounds, it is no 64-bit integer.
    static constexpr std::uint64_t wideInteger = 1;

    char type(std::size_t index) const { return char(words[index] >> 56); }
    std::uint64_t payload(std::size_t index) const { return words[index] & 0x00FFFFFFFFFFFFFFULL; }
    // The index of the value that follows the one at `index`.
    std::size_t after(std::size_t index) const
    {
        switch (type(index)) {
        case '[':
        case '{':
            return std::uint32_t(words[index]);
        case 'l':
        case 'u':
        case 'd':
            return index + 2;
        default:
            return index + 1;
        }
    }
    std::string_view text(std::size_t index) const
    {
        const std::uint8_t *entry = strings + payload(index);
        std::uint32_t length;
        std::memcpy(&length, entry, sizeof length);
        return {reinterpret_cast<const char *>(entry + sizeof length), length};
    }
};

} // namespace detail

// A read-only view of one parsed JSON value. It is valid while the JsonDocument it came from lives.
// A default-constructed view stands for a missing value and reads like JSON null.
class JsonView {
public:
    JsonView() = default;

    bool isMissing() const { return m_kind == Kind::Missing; }
    bool isNull() const { return m_kind == Kind::Missing || m_kind == Kind::Null; } // missing or JSON null
    bool isBool() const { return m_kind == Kind::Bool; }
    bool isNumber() const { return m_kind == Kind::Number; }
    bool isString() const { return m_kind == Kind::String; }
    bool isArray() const { return m_kind == Kind::Array; }
    bool isObject() const { return m_kind == Kind::Object; }

    // Each accepts only its own JSON kind; nothing is converted between kinds.
    std::optional<QString> toString() const;
    // toString() into an existing text; false (and `out` untouched) for any other kind.
    bool readString(QString &out) const;
    // A text's UTF-8 bytes as they are, for a long text kept as bytes rather than widened to UTF-16.
    std::optional<QByteArray> toUtf8() const;
    std::optional<bool> toBool() const;
    std::optional<qint64> toInt64() const; // a whole number within range, also written as 3.0 or 1e2
    std::optional<double> toDouble() const;

    // Elements of an array or members of an object, in order; each step is constant time.
    template <bool OfObject> class Children;
    using Elements = Children<false>;
    using Members = Children<true>;
    Elements elements() const;
    Members members() const;

    // Elements of an array or members of an object; 0 for every other kind.
    qsizetype size() const;
    // By position: each call walks from the start, so loop with elements() or members() instead.
    JsonView at(qsizetype index) const;
    std::string_view memberName(qsizetype index) const;
    QString memberNameString(qsizetype index) const;
    JsonView memberValue(qsizetype index) const;
    // The first member with exactly this key (case-sensitive), or a missing view: of keys sent
    // twice, the first counts, as it does when a record is decoded.
    JsonView member(std::string_view key) const;
    // Where a reader of one object expects its next key: just after the member it found last.
    struct MemberCursor {
        std::size_t next = 0; // the tape index of that member's key
        // The keys of the members before `next`, each folded into one of 64 bits: a key whose bit
        // is not set did not come before.
        std::uint64_t keysBefore = 0;
    };
    // The same, trying the member at the cursor first and leaving the cursor after the one found:
    // records read their keys in the order they are written, so a lookup is mostly one compare.
    JsonView member(std::string_view key, MemberCursor &cursor) const;

private:
    friend class JsonDocument;
    enum class Kind : unsigned char { Missing, Null, Bool, Number, String, Array, Object };

    JsonView(const detail::JsonTape *tape, std::size_t index);

    // The tape index of the first key in [from, to) that equals `key`, or `to`.
    std::size_t keyIndex(std::string_view key, std::size_t from, std::size_t to) const;
    // Where the elements or members start and end; both are the closing word when there are none.
    std::size_t firstChild() const { return m_index + 1; }
    std::size_t closing() const { return std::size_t(std::uint32_t(m_tape->words[m_index])) - 1; }

    const detail::JsonTape *m_tape = nullptr;
    std::size_t m_index = 0;
    Kind m_kind = Kind::Missing;
};

struct JsonMember {
    std::string_view name;
    JsonView value;

    QString nameString() const;
};

// The children of an array (JsonView each) or of an object (JsonMember each), in order.
template <bool OfObject> class JsonView::Children {
public:
    class iterator {
    public:
        using value_type = std::conditional_t<OfObject, JsonMember, JsonView>;
        using difference_type = std::ptrdiff_t;
        value_type operator*() const
        {
            if constexpr (OfObject)
                return {m_tape->text(m_index), JsonView(m_tape, m_index + 1)};
            else
                return JsonView(m_tape, m_index);
        }
        iterator &operator++()
        {
            m_index = m_tape->after(OfObject ? m_index + 1 : m_index); // a member is its key and its value
            return *this;
        }
        bool operator==(const iterator &other) const { return m_index == other.m_index; }

    private:
        friend class Children;
        iterator(const detail::JsonTape *tape, std::size_t index) : m_tape(tape), m_index(index) {}
        const detail::JsonTape *m_tape;
        std::size_t m_index;
    };
    iterator begin() const { return {m_tape, m_begin}; }
    iterator end() const { return {m_tape, m_end}; }

private:
    friend class JsonView;
    Children(const detail::JsonTape *tape, std::size_t begin, std::size_t end)
        : m_tape(tape), m_begin(begin), m_end(end)
    {
    }
    const detail::JsonTape *m_tape;
    std::size_t m_begin;
    std::size_t m_end;
};

// Owns one parsed JSON text.
class JsonDocument {
public:
    JsonDocument(JsonDocument &&) noexcept;
    JsonDocument &operator=(JsonDocument &&) noexcept;
    ~JsonDocument();

    // The parser's own description of the fault goes to *error when the text is not JSON.
    static std::optional<JsonDocument> parse(QByteArrayView bytes, QString *error = nullptr);

    JsonView root() const;

private:
    struct Parsed;
    JsonDocument();
    std::unique_ptr<Parsed> m_parsed;
};

} // namespace lumora
