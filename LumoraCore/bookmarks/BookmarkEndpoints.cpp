/*
 * Turns the operations on bookmarks, categories and local files into HTTP calls on the APIClient:
 * a path, a query or body where needed, and the type the answer is decoded into. Records are
 * decoded from snake_case, updates and deletes answer a bool, and the favicon and export calls
 * hand over raw bytes. The creates ending in Once wrap the plain ones: they give createOnce() a
 * key, a way to list the records, a test that recognises the new one, and the send itself. The
 * coroutines take texts, lists and maps by value, so these stay alive across a co_await, while the
 * client is only referred to.
 */
#include "bookmarks/BookmarkEndpoints.h"

#include "api/RequestBody.h"

namespace lumora {

namespace {

const QString categoriesPath = u"/api/bookmarks/categories"_qs;
const QString bookmarksPath = u"/api/bookmarks/bookmarks"_qs;
const QString localFilesPath = u"/api/bookmarks/local-files"_qs;

// The id becomes the last path segment: 7 gives "/api/bookmarks/categories/7".
QString categoryPath(qint64 id)
{
    return categoriesPath + u'/' + QString::number(id);
}

QString bookmarkPath(qint64 id)
{
    return bookmarksPath + u'/' + QString::number(id);
}

QString localFilePath(qint64 id)
{
    return localFilesPath + u'/' + QString::number(id);
}

} // namespace

QCoro::Task<QList<BookmarkCategory>> bookmarkCategories(APIClient &api)
{
    co_return co_await api.get<QList<BookmarkCategory>>(categoriesPath, {}, DecoderStyle::SnakeCase);
}

QCoro::Task<BookmarkCategory> createBookmarkCategory(APIClient &api, QString name)
{
    const QVariantMap body{{u"name"_qs, name}};
    co_return co_await api.post<BookmarkCategory>(categoriesPath, encodedBody(body), DecoderStyle::SnakeCase);
}

QCoro::Task<bool> updateBookmarkCategory(APIClient &api, qint64 id, QString name)
{
    const QVariantMap body{{u"name"_qs, name}};
    co_return co_await api.requestVoid(HTTPMethod::Put, categoryPath(id), encodedBody(body));
}

QCoro::Task<bool> deleteBookmarkCategory(APIClient &api, qint64 id)
{
    co_return co_await api.requestVoid(HTTPMethod::Delete, categoryPath(id));
}

QCoro::Task<bool> reorderBookmarkCategories(APIClient &api, QList<qint64> order)
{
    const QVariantMap body{{u"order"_qs, idList(order)}};
    co_return co_await api.requestVoid(HTTPMethod::Post, categoriesPath + u"/reorder", encodedBody(body));
}

QCoro::Task<QList<Bookmark>> bookmarks(APIClient &api, std::optional<qint64> categoryId)
{
    APIClient::Query query;
    // Presence decides, not the value: an id of 0 would still be sent as "0". Without a category
    // the query stays empty, which is how createBookmarkOnce() lists the bookmarks.
    if (categoryId)
        query.insert(u"category_id"_qs, QString::number(*categoryId));
    co_return co_await api.get<QList<Bookmark>>(bookmarksPath, query, DecoderStyle::SnakeCase);
}

QCoro::Task<QList<Bookmark>> searchBookmarks(APIClient &api, QString text, qint64 limit)
{
    const APIClient::Query query{{u"q"_qs, text}, {u"limit"_qs, QString::number(limit)}};
    co_return co_await api.get<QList<Bookmark>>(u"/api/bookmarks/search"_qs, query, DecoderStyle::SnakeCase);
}

QCoro::Task<Bookmark> createBookmark(APIClient &api, QString title, QString url, std::optional<qint64> categoryId,
                                     std::optional<QString> description)
{
    QVariantMap body{{u"title"_qs, title}, {u"url"_qs, url}};
    // An absent category or description leaves its key out of the body, whereas
    // batchMoveBookmarks() keeps the key and gives it an empty variant.
    insertIfPresent(body, u"category_id"_qs, categoryId);
    insertIfPresent(body, u"description"_qs, description);
    co_return co_await api.post<Bookmark>(bookmarksPath, encodedBody(body), DecoderStyle::SnakeCase);
}

QCoro::Task<bool> updateBookmark(APIClient &api, qint64 id, QVariantMap patch)
{
    // The patch goes out with just the keys the caller put in, so taking a bookmark out of its
    // category needs "category_id" in the map with a null value; leaving the key out does not
    // express that.
    co_return co_await api.requestVoid(HTTPMethod::Put, bookmarkPath(id), encodedBody(patch));
}

QCoro::Task<bool> deleteBookmark(APIClient &api, qint64 id)
{
    co_return co_await api.requestVoid(HTTPMethod::Delete, bookmarkPath(id));
}

QCoro::Task<bool> batchDeleteBookmarks(APIClient &api, QList<qint64> ids)
{
    const QVariantMap body{{u"ids"_qs, idList(ids)}};
    co_return co_await api.requestVoid(HTTPMethod::Post, bookmarksPath + u"/batch-delete", encodedBody(body));
}

QCoro::Task<bool> batchMoveBookmarks(APIClient &api, QList<qint64> ids, std::optional<qint64> categoryId)
{
    // The key is written in both cases, because here a missing category is itself the instruction.
    // Ids 3 and 5 without a category give {"ids": [3, 5], "category_id": null}.
    const QVariantMap body{{u"ids"_qs, idList(ids)},
                           {u"category_id"_qs, categoryId ? QVariant(*categoryId) : QVariant()}};
    co_return co_await api.requestVoid(HTTPMethod::Post, bookmarksPath + u"/batch-category", encodedBody(body));
}

QCoro::Task<bool> reorderBookmarks(APIClient &api, QList<QVariantMap> items)
{
    const QVariantMap body{{u"items"_qs, mapList(items)}};
    co_return co_await api.requestVoid(HTTPMethod::Post, bookmarksPath + u"/reorder", encodedBody(body));
}

QCoro::Task<JSONValue::Object> importBookmarks(APIClient &api, QList<QVariantMap> items)
{
    // requestJSONObject() is given the map itself rather than an AnyEncodable, so the conversion
    // is tried here, before the request is started.
    QVariantMap body = convertibleBody({{u"items"_qs, mapList(items)}});
    co_return co_await api.requestJSONObject(HTTPMethod::Post, u"/api/bookmarks/import"_qs, std::move(body));
}

// Both createLocalFile() and the key in createLocalFileOnce() are built from this map, so a field
// added here changes what is sent and what counts as the same create.
QVariantMap LocalFileCreate::body() const
{
    QVariantMap body{{u"path"_qs, path}, {u"alias"_qs, alias}};
    insertIfPresent(body, u"description"_qs, description);
    insertIfPresent(body, u"category"_qs, category);
    insertIfPresent(body, u"tags"_qs, tags);
    return body;
}

QCoro::Task<QList<LocalFile>> localFiles(APIClient &api)
{
    co_return co_await api.get<QList<LocalFile>>(localFilesPath, {}, DecoderStyle::SnakeCase);
}

QCoro::Task<QList<QString>> localFileCategories(APIClient &api)
{
    co_return co_await api.get<QList<QString>>(localFilesPath + u"/categories", {}, DecoderStyle::SnakeCase);
}

QCoro::Task<LocalFile> createLocalFile(APIClient &api, LocalFileCreate file)
{
    co_return co_await api.post<LocalFile>(localFilesPath, encodedBody(file.body()), DecoderStyle::SnakeCase);
}

QCoro::Task<bool> updateLocalFile(APIClient &api, qint64 id, QVariantMap patch)
{
    co_return co_await api.requestVoid(HTTPMethod::Put, localFilePath(id), encodedBody(patch));
}

QCoro::Task<bool> deleteLocalFile(APIClient &api, qint64 id)
{
    co_return co_await api.requestVoid(HTTPMethod::Delete, localFilePath(id));
}

QCoro::Task<BookmarkCategory> createBookmarkCategoryOnce(APIClient &api, OpenCreates open,
                                                         QList<BookmarkCategory> shown, QString name)
{
    // The lambdas copy this pointer, so they do not depend on the coroutine's own parameter, but
    // the client itself must live until the last of them has run.
    APIClient *client = &api;
    // Names are unique: once a send had no answer, a refusal of the name says that it went through.
    CreateCheck<BookmarkCategory> check{createKey(categoriesPath, {{u"name"_qs, name}}), std::move(shown),
                                        [client] { return bookmarkCategories(*client); },
                                        [name](const BookmarkCategory &made) { return made.name == name; },
                                        [name](const APIError &refusal) {
                                            // All three conditions must hold: a 400 for another
                                            // reason, or one whose message lacks this name or the
                                            // words for "already exists", does not count as a sign
                                            // that the earlier send went through. The test depends
                                            // on the server's wording, so a change of that message
                                            // has to be followed here.
                                            return refusal.status() == 400 && refusal.message().contains(name) &&
                                                   refusal.message().contains(u"已存在");
                                        }};
    // A plain lambda, not a coroutine: it passes copies of its captures to
    // createBookmarkCategory(), whose frame then owns them, so the returned task does not refer
    // back to the lambda.
    const std::function<QCoro::Task<BookmarkCategory>()> send = [client, name] {
        return createBookmarkCategory(*client, name);
    };
    // The caller wants the record itself, so a record found in the list is passed through
    // unchanged.
    const std::function<BookmarkCategory(const BookmarkCategory &)> answer = [](const BookmarkCategory &made) {
        return made;
    };
    // The list and the open creates are moved because nothing here reads them again; send and
    // answer stay in this coroutine's frame until the co_await is over.
    co_return co_await createOnce(std::move(open), std::move(check), send, answer);
}

QCoro::Task<Bookmark> createBookmarkOnce(APIClient &api, OpenCreates open, QList<Bookmark> shown, QString title,
                                         QString url, std::optional<qint64> categoryId,
                                         std::optional<QString> description)
{
    APIClient *client = &api;
    // Used for the key only; createBookmark() builds the body. An absent description is entered as
    // an empty text, so a repeat with no description and one with an empty description describe
    // the same create, in step with the comparison below.
    const QVariantMap sent{{u"title"_qs, title},
                           {u"url"_qs, url},
                           {u"category_id"_qs, categoryId ? QVariant(*categoryId) : QVariant()},
                           {u"description"_qs, description.value_or(QString())}};
    CreateCheck<Bookmark> check{createKey(bookmarksPath, sent), std::move(shown),
                                [client] { return bookmarks(*client); },
                                [title, url, categoryId, description](const Bookmark &made) {
                                    // All four fields must agree, so a bookmark with the same
                                    // title and address in another category is not taken for the
                                    // new one. An absent description is compared as an empty text.
                                    return made.title == title && made.url == url && made.categoryId == categoryId &&
                                           made.description == description.value_or(QString());
                                }};
    const std::function<QCoro::Task<Bookmark>()> send = [client, title, url, categoryId, description] {
        return createBookmark(*client, title, url, categoryId, description);
    };
    const std::function<Bookmark(const Bookmark &)> answer = [](const Bookmark &made) { return made; };
    co_return co_await createOnce(std::move(open), std::move(check), send, answer);
}

QCoro::Task<LocalFile> createLocalFileOnce(APIClient &api, OpenCreates open, QList<LocalFile> shown,
                                           LocalFileCreate file)
{
    APIClient *client = &api;
    // The key comes from the body that is sent, where an absent optional has no entry but an empty
    // text has one. Unlike in createBookmarkOnce(), the two are therefore different maps.
    CreateCheck<LocalFile> check{createKey(localFilesPath, file.body()), std::move(shown),
                                 [client] { return localFiles(*client); },
                                 [file](const LocalFile &made) {
                                     // Optionals are compared as they are, so an absent value does
                                     // not equal an empty text. Tags are compared as one text, not
                                     // as a list: "a,b" and "a, b" do not match although tagList()
                                     // reads the same tags from both.
                                     return made.path == file.path && made.alias == file.alias &&
                                            made.description == file.description && made.category == file.category &&
                                            made.tags == file.tags;
                                 }};
    const std::function<QCoro::Task<LocalFile>()> send = [client, file] { return createLocalFile(*client, file); };
    const std::function<LocalFile(const LocalFile &)> answer = [](const LocalFile &made) { return made; };
    co_return co_await createOnce(std::move(open), std::move(check), send, answer);
}

QCoro::Task<QByteArray> faviconData(APIClient &api, QString url)
{
    const APIClient::Query query{{u"url"_qs, url}};
    // rawData() is used because the answer is a file's bytes, not JSON to decode into a record.
    co_return co_await api.rawData(u"/api/bookmarks/favicon"_qs, query);
}

QCoro::Task<QByteArray> exportBookmarks(APIClient &api, QString format)
{
    const APIClient::Query query{{u"format"_qs, format}};
    co_return co_await api.rawData(u"/api/bookmarks/export"_qs, query);
}

QString exportFileName(QStringView format)
{
    return format == u"json" ? u"bookmarks.json"_qs : u"bookmarks.html"_qs;
}

} // namespace lumora
