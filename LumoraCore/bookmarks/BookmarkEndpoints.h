#pragma once

#include "api/APIClient.h"
#include "api/CreateOnce.h"
#include "bookmarks/BookmarkRecords.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringView>
#include <QVariantMap>

#include <optional>

namespace lumora {

// The server's bookmark data under "/api/bookmarks/". Records are read from snake_case answers; bodies
// go out with their keys as written ("category_id", "sort_order" in snake_case). Nothing is kept here:
// every failure reaches the caller as an APIError, and the screens reload after each write. The client
// must outlive every call.

QCoro::Task<QList<BookmarkCategory>> bookmarkCategories(APIClient &api);
QCoro::Task<BookmarkCategory> createBookmarkCategory(APIClient &api, QString name);
QCoro::Task<bool> updateBookmarkCategory(APIClient &api, qint64 id, QString name);
// The server moves the category's bookmarks out of every category.
QCoro::Task<bool> deleteBookmarkCategory(APIClient &api, qint64 id);
// Every category id, in the new order.
QCoro::Task<bool> reorderBookmarkCategories(APIClient &api, QList<qint64> order);

// All bookmarks, or those of one category.
QCoro::Task<QList<Bookmark>> bookmarks(APIClient &api, std::optional<qint64> categoryId = std::nullopt);
// An empty text is not sent, so only the limit is.
QCoro::Task<QList<Bookmark>> searchBookmarks(APIClient &api, QString text, qint64 limit);
QCoro::Task<Bookmark> createBookmark(APIClient &api, QString title, QString url,
                                     std::optional<qint64> categoryId = std::nullopt,
                                     std::optional<QString> description = std::nullopt);
// The screens patch "title", "url", "description" and "category_id" (a number, or null for none).
QCoro::Task<bool> updateBookmark(APIClient &api, qint64 id, QVariantMap patch);
QCoro::Task<bool> deleteBookmark(APIClient &api, qint64 id);
QCoro::Task<bool> batchDeleteBookmarks(APIClient &api, QList<qint64> ids);
// Without a category the bookmarks leave every category ("category_id" is sent as null).
QCoro::Task<bool> batchMoveBookmarks(APIClient &api, QList<qint64> ids, std::optional<qint64> categoryId);
// Each item holds "id" and "sort_order".
QCoro::Task<bool> reorderBookmarks(APIClient &api, QList<QVariantMap> items);
// Each item holds "title", "url", "category" and "description"; the answer's counts are "imported",
// "skipped" and "categories_created". An answer that is not an object gives an empty map.
QCoro::Task<JSONValue::Object> importBookmarks(APIClient &api, QList<QVariantMap> items);

// A new note of where a file lives. Tags are one comma-separated text, sent as given.
struct LocalFileCreate {
    QString path{};
    QString alias{};
    std::optional<QString> description{};
    std::optional<QString> category{};
    std::optional<QString> tags{};

    // "path" and "alias" always; the others when present.
    QVariantMap body() const;
};

QCoro::Task<QList<LocalFile>> localFiles(APIClient &api);
QCoro::Task<QList<QString>> localFileCategories(APIClient &api);
QCoro::Task<LocalFile> createLocalFile(APIClient &api, LocalFileCreate file);
// The screens patch "path", "alias", "description", "category" and "tags".
QCoro::Task<bool> updateLocalFile(APIClient &api, qint64 id, QVariantMap patch);
QCoro::Task<bool> deleteLocalFile(APIClient &api, qint64 id);

// The creates as a screen sends them (see createOnce()): when the outcome of one is unknown, the record it
// made is looked for among those the server holds that were not `shown`, and its next send looks first.
QCoro::Task<BookmarkCategory> createBookmarkCategoryOnce(APIClient &api, OpenCreates open,
                                                         QList<BookmarkCategory> shown, QString name);
QCoro::Task<Bookmark> createBookmarkOnce(APIClient &api, OpenCreates open, QList<Bookmark> shown, QString title,
                                         QString url, std::optional<qint64> categoryId,
                                         std::optional<QString> description);
QCoro::Task<LocalFile> createLocalFileOnce(APIClient &api, OpenCreates open, QList<LocalFile> shown,
                                           LocalFileCreate file);

// The icon the server found for a page, as the server's bytes.
QCoro::Task<QByteArray> faviconData(APIClient &api, QString url);
// The whole export file ("json" or "html"), as the server's bytes.
QCoro::Task<QByteArray> exportBookmarks(APIClient &api, QString format);
// "bookmarks.json" for exactly "json", "bookmarks.html" for any other format.
QString exportFileName(QStringView format);

} // namespace lumora
