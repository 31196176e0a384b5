#pragma once

#include "json/JsonReader.h"

#include <QList>
#include <QString>

#include <optional>

namespace lumora {

// The bookmark feature's records, read from the server's snake_case answers with
// DecoderStyle::SnakeCase. They decode tolerantly (a missing, null or mistyped value gives the
// default below, nothing is coerced) and encode every field under its camelCase name, leaving absent
// optional fields out. Identifiers are the server's integers; times are seconds since 1970 (UTC).

// A named, ordered group of bookmarks.
struct BookmarkCategory {
    qint64 id = 0;
    QString name{};
    qint64 sortOrder = 0; // categories are ordered by it, then by id
    qint64 count = 0;     // sent by the server, shown beside the name

    bool operator==(const BookmarkCategory &) const = default;
    static std::optional<BookmarkCategory> fromJson(JsonView json, DecoderStyle style);
    void toJson(JsonWriter &writer) const;
};

// One saved web address.
struct Bookmark {
    qint64 id = 0;
    std::optional<qint64> categoryId{}; // absent: in no category
    QString title{};
    QString url{};
    QString description{};
    qint64 sortOrder = 0;                  // bookmarks are ordered by it, then by id
    std::optional<QString> categoryName{}; // joined in by the server

    bool operator==(const Bookmark &) const = default;
    static std::optional<Bookmark> fromJson(JsonView json, DecoderStyle style);
    void toJson(JsonWriter &writer) const;
};

// A note of where a file lives on another computer; the file itself is never opened.
struct LocalFile {
    qint64 id = 0;
    QString path{};
    QString alias{};
    std::optional<QString> description{};
    std::optional<QString> category{}; // a free name, not an id
    std::optional<QString> tags{};     // separated by commas
    std::optional<QString> fileType{};
    qint64 accessCount = 0;
    std::optional<double> lastAccessedAt{};
    double createdAt = 0;
    double updatedAt = 0;

    bool operator==(const LocalFile &) const = default;
    static std::optional<LocalFile> fromJson(JsonView json, DecoderStyle style);
    void toJson(JsonWriter &writer) const;

    // The tags split at ASCII commas, each trimmed of blanks and tabs (not of line breaks); empty
    // pieces are dropped, duplicates kept.
    QList<QString> tagList() const;
};

// Hashes that agree with ==.
size_t qHash(const BookmarkCategory &record, size_t seed = 0);
size_t qHash(const Bookmark &record, size_t seed = 0);
size_t qHash(const LocalFile &record, size_t seed = 0);

} // namespace lumora
