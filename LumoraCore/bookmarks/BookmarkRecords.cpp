/*
 * Maps the three bookmark records to and from JSON and hashes them. One table per record pairs a
 * field name with a member, and fromJson(), toJson() and qHash() all work from that table, so a
 * new member has to be added there to take part in any of them. Apart from that, tagList() splits
 * a local file's tag text into single tags.
 */
#include "bookmarks/BookmarkRecords.h"

#include "json/RecordFields.h"

namespace lumora {

namespace {

// Names are in camelCase here; the endpoint functions decode with DecoderStyle::SnakeCase, under
// which "sort_order" in an answer belongs to "sortOrder".
constexpr auto categoryFields = std::tuple{
    field("id", &BookmarkCategory::id),
    field("name", &BookmarkCategory::name),
    field("sortOrder", &BookmarkCategory::sortOrder),
    field("count", &BookmarkCategory::count),
};

constexpr auto bookmarkFields = std::tuple{
    field("id", &Bookmark::id),
    field("categoryId", &Bookmark::categoryId),
    field("title", &Bookmark::title),
    field("url", &Bookmark::url),
    field("description", &Bookmark::description),
    field("sortOrder", &Bookmark::sortOrder),
    field("categoryName", &Bookmark::categoryName),
};

constexpr auto localFileFields = std::tuple{
    field("id", &LocalFile::id),
    field("path", &LocalFile::path),
    field("alias", &LocalFile::alias),
    field("description", &LocalFile::description),
    field("category", &LocalFile::category),
    field("tags", &LocalFile::tags),
    field("fileType", &LocalFile::fileType),
    field("accessCount", &LocalFile::accessCount),
    field("lastAccessedAt", &LocalFile::lastAccessedAt),
    field("createdAt", &LocalFile::createdAt),
    field("updatedAt", &LocalFile::updatedAt),
};

// Blanks of every kind (the full-width space too) and tabs, but no line breaks.
bool isBlank(QChar c)
{
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

// Only the ends of the view move, so nothing is copied, and the result is valid only as long as
// the text behind it. Emptiness is tested before front() and back(), which need at least one
// character; an all-blank text is used up by the first loop.
QStringView trimmedBlanks(QStringView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.mid(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

} // namespace

// QHash needs equal records to have equal hashes, so a field in the table must also count in the
// record's equality.
size_t qHash(const BookmarkCategory &record, size_t seed)
{
    return hashFields(record, categoryFields, seed);
}

size_t qHash(const Bookmark &record, size_t seed)
{
    return hashFields(record, bookmarkFields, seed);
}

size_t qHash(const LocalFile &record, size_t seed)
{
    return hashFields(record, localFileFields, seed);
}

std::optional<BookmarkCategory> BookmarkCategory::fromJson(JsonView json, DecoderStyle style)
{
    return decodeTolerant<BookmarkCategory>(json, style, categoryFields);
}
void BookmarkCategory::toJson(JsonWriter &writer) const
{
    encodeFields(writer, *this, categoryFields);
}

std::optional<Bookmark> Bookmark::fromJson(JsonView json, DecoderStyle style)
{
    return decodeTolerant<Bookmark>(json, style, bookmarkFields);
}
void Bookmark::toJson(JsonWriter &writer) const
{
    encodeFields(writer, *this, bookmarkFields);
}

std::optional<LocalFile> LocalFile::fromJson(JsonView json, DecoderStyle style)
{
    return decodeTolerant<LocalFile>(json, style, localFileFields);
}
void LocalFile::toJson(JsonWriter &writer) const
{
    encodeFields(writer, *this, localFileFields);
}

QList<QString> LocalFile::tagList() const
{
    QList<QString> result;
    if (!tags)
        return result;
    // Only the ASCII comma separates. " a, ,b ,," splits into " a", " " and "b ", the empty pieces
    // being skipped; trimming then empties the middle one, and "a" and "b" remain. Order and
    // duplicates are kept.
    for (const QStringView piece : QStringView(*tags).split(u',', Qt::SkipEmptyParts)) {
        const QStringView tag = trimmedBlanks(piece);
        // The blank-only pieces that SkipEmptyParts lets through are dropped here; toString()
        // copies the tag, so the list does not depend on the record's text.
        if (!tag.isEmpty())
            result.push_back(tag.toString());
    }
    return result;
}

} // namespace lumora
