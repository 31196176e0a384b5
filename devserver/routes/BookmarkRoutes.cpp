/*
 * Serves the bookmark area of the REST API from three store collections: categories, bookmarks and
 * notes on local files. Handlers that change records check the id and the body first and answer an
 * error before they change anything; then they work through Collection on the store they are
 * given. A bookmark refers to its category by id alone, and the category's name and its number of
 * bookmarks are worked out for each answer, so a rename touches one record while a deletion must
 * also clear the references. addBookmarkRoutes at the end ties the handlers to their paths.
 */
#include "Router.h"
#include "Store.h"
#include "routes/Collection.h"
#include "routes/RecordRoutes.h"
#include "routes/RouteValues.h"
#include "routes/Routes.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QSet>

#include <algorithm>

namespace lumora::devserver {

namespace {

// Bookmarks, their categories and the notes on local files, in the server's snake_case with integer ids.
const QString categoriesName = u"bookmarks.categories"_qs;
const QString bookmarksName = u"bookmarks.items"_qs;
const QString localFilesName = u"bookmarks.localFiles"_qs;

// The name the app shows for bookmarks in no category; an import under it puts them in none.
const QString uncategorized = u"未分类"_qs;

// "sort_order" is given no value to fall back on, so a body without it leaves the field out.
// createBookmark relies on that to tell when it must choose the place itself.
RecordSchema bookmarkSchema()
{
    return {
        {u"title"_qs, FieldKind::Text, {}, true},
        {u"url"_qs, FieldKind::Text, {}, true},
        {u"description"_qs, FieldKind::Text, QString()},
        {u"category_id"_qs, FieldKind::Integer, QJsonValue::Null}, // null: in no category
        {u"sort_order"_qs, FieldKind::Integer},
    };
}

// The id, "file_type", "access_count" and the two times are not listed, because the handlers set
// them and don't take them from the body.
RecordSchema localFileSchema()
{
    return {
        {u"path"_qs, FieldKind::Text, {}, true},      {u"alias"_qs, FieldKind::Text, {}, true},
        {u"description"_qs, FieldKind::OptionalText}, {u"category"_qs, FieldKind::OptionalText},
        {u"tags"_qs, FieldKind::OptionalText},
    };
}

// A small globe, the icon of every page: the stand-in looks nothing up on the network.
QByteArray pageIcon()
{
    static const char png[] =
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x10\x00\x00\x00\x10"
        "\x08\x06\x00\x00\x00\x1f\xf3\xff\x61\x00\x00\x00\x53\x49\x44\x41\x54\x78\xda\x63\x60\xa0\x05\xb0"
        "\x6e\x3a\xf2\x1f\x84\xe7\x9c\xf8\x00\xc6\x30\x3e\xd1\x1a\x71\x19\x80\xd7\x20\x5c\x9a\x89\x36\x04"
        "\x9b\xad\xb8\xd8\x18\x06\xa0\xdb\x8c\xcb\x0b\xe8\x2e\xc1\x6a\x3b\xa1\x30\xc0\xea\x0a\x74\xff\x12"
        "\x8b\xa9\x67\x00\xc5\x5e\xa0\x38\x10\x29\x8e\x46\xaa\x24\x24\x8a\x93\x32\x55\x32\x13\x39\x00\x00"
        "\xf1\xb0\xd5\x68\xe1\x60\x24\x1c\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";
    // fromRawData doesn't copy, so the array has to be static to outlive the returned bytes. The
    // size comes from sizeof because the data holds zero bytes, at which a string length would
    // stop; the 1 taken off is the literal's closing zero.
    return QByteArray::fromRawData(png, sizeof(png) - 1);
}

// Tests only the start of the text, in either letter case. The import and the icon route share
// this rule.
bool isWebAddress(const QString &url)
{
    return url.startsWith(u"http://", Qt::CaseInsensitive) || url.startsWith(u"https://", Qt::CaseInsensitive);
}

// Records in the order the app shows them: by "sort_order", then by id.
QJsonArray inShownOrder(const QJsonArray &records)
{
    return sortedRecords(records, [](const QJsonObject &left, const QJsonObject &right) {
        const qint64 leftOrder = left.value(u"sort_order").toInteger();
        const qint64 rightOrder = right.value(u"sort_order").toInteger();
        // The id breaks ties, so records with equal orders, or with none (read as 0), come out in
        // the same sequence at every call.
        if (leftOrder != rightOrder)
            return leftOrder < rightOrder;
        return left.value(u"id").toInteger() < right.value(u"id").toInteger();
    });
}

qint64 highestSortOrder(const QJsonArray &records)
{
    // Starting at 0 gives an empty list a defined result: the first category then gets order 1 and
    // the first bookmark 10.
    qint64 highest = 0;
    for (const QJsonValue &record : records)
        highest = std::max(highest, record.toObject().value(u"sort_order").toInteger());
    return highest;
}

// New bookmarks go last, on the steps of ten that the app's reordering uses.
qint64 nextSortOrder(const QJsonArray &bookmarks)
{
    // The division drops the last digit, so the result is the next multiple of ten above the
    // highest order: 0 gives 10, 20 gives 30, and 27 gives 30 too.
    return (highestSortOrder(bookmarks) / 10 + 1) * 10;
}

// The integers of an array, or nothing when it is no array or holds anything else.
std::optional<QList<qint64>> integerList(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    QList<qint64> ids;
    for (const QJsonValue &item : value.toArray()) {
        // JSON numbers are doubles, and toInteger gives 0 for one that isn't whole, so 2.5 fails
        // the comparison while 3.0 passes. One bad item refuses the whole list, but an empty array
        // is a valid, empty list.
        if (!item.isDouble() || item.toDouble() != double(item.toInteger()))
            return std::nullopt;
        ids.push_back(item.toInteger());
    }
    return ids;
}

// A category id of a body: null for none, or an existing category. The text of the refusal otherwise.
QString refusalOfCategory(Store &store, const QJsonValue &categoryId)
{
    // An empty text means the category can be used. Undefined counts as none here, so a record
    // without the field passes.
    if (categoryId.isNull() || categoryId.isUndefined())
        return {};
    if (!Collection(store, categoriesName).find(categoryId))
        return u"找不到分类：%1"_qs.arg(categoryId.toInteger());
    return {};
}

// Bookmarks as the server answers them: with the category's name joined in.
QJsonArray withCategoryNames(Store &store, const QJsonArray &bookmarks)
{
    // The names are gathered once, so the categories aren't read again for each bookmark.
    QHash<qint64, QString> names;
    for (const QJsonValue &category : Collection(store, categoriesName).records())
        names.insert(category.toObject().value(u"id").toInteger(), category.toObject().value(u"name").toString());
    QJsonArray answered;
    for (const QJsonValue &value : bookmarks) {
        QJsonObject bookmark = value.toObject();
        // The name is set on a copy and never stored. A bookmark with no category, or with an id
        // that isn't in the table, gets an explicit null, so the member is present in each answer.
        const QJsonValue categoryId = bookmark.value(u"category_id");
        if (categoryId.isDouble() && names.contains(categoryId.toInteger()))
            bookmark.insert(u"category_name"_qs, names.value(categoryId.toInteger()));
        else
            bookmark.insert(u"category_name"_qs, QJsonValue::Null);
        answered.append(bookmark);
    }
    return answered;
}

// Counts at each call over the bookmarks the caller passes in, so there is no stored number to
// keep in step. createCategory passes an empty array, since a new category has no bookmarks yet.
QJsonObject categoryAnswer(const QJsonObject &category, const QJsonArray &bookmarks)
{
    const qint64 id = category.value(u"id").toInteger();
    const qint64 count = std::count_if(bookmarks.begin(), bookmarks.end(), [id](const QJsonValue &bookmark) {
        const QJsonValue categoryId = bookmark.toObject().value(u"category_id");
        // toInteger would read null as 0, so the type is tested first to keep bookmarks in no
        // category out of the count.
        return categoryId.isDouble() && categoryId.toInteger() == id;
    });
    QJsonObject answer = category;
    answer.insert(u"count"_qs, count);
    return answer;
}

Response listCategories(const RouteRequest &, Store &store)
{
    // Read once before the loop, because each category is counted over the same list.
    const QJsonArray bookmarks = Collection(store, bookmarksName).records();
    QJsonArray answer;
    for (const QJsonValue &category : inShownOrder(Collection(store, categoriesName).records()))
        answer.append(categoryAnswer(category.toObject(), bookmarks));
    return Response::json(answer);
}

std::optional<QJsonObject> categoryNamed(Store &store, const QString &name)
{
    for (const QJsonValue &category : Collection(store, categoriesName).records()) {
        // The comparison is exact, letter case included, so "News" and "news" are two categories,
        // both for the duplicate check and for the import.
        if (category.toObject().value(u"name").toString() == name)
            return category.toObject();
    }
    return std::nullopt;
}

// Doesn't check the name: the caller must have made sure that it isn't empty or taken. The new
// category goes last, so existing orders 1, 2 and 5 give it 6.
QJsonObject addCategory(Store &store, const QString &name)
{
    Collection categories(store, categoriesName);
    const QJsonObject category{
        {u"id"_qs, categories.nextIntegerId()},
        {u"name"_qs, name},
        {u"sort_order"_qs, highestSortOrder(categories.records()) + 1},
    };
    categories.append(category);
    return category;
}

// The category's name from a body: trimmed and not yet taken by another category. The refusal as a text.
QString categoryNameOf(Store &store, const std::optional<QJsonObject> &body, const QJsonValue &ownId, QString *name)
{
    // `name` is left alone when there is no body and may hold a refused name after the later
    // checks, so callers use it only when the returned text is empty.
    if (!body)
        return u"请求体必须是 JSON 对象"_qs;
    *name = body->value(u"name").toString().trimmed();
    // A missing "name", or one that isn't text, reads as an empty string and is refused here as
    // well.
    if (name->isEmpty())
        return u"分类名称不能为空"_qs;
    const std::optional<QJsonObject> existing = categoryNamed(store, *name);
    // A category may keep its own name: when category 4 is renamed to what it is already called,
    // the search finds record 4 itself and lets it pass. createCategory has no record of its own
    // yet and passes null.
    if (existing && !sameId(existing->value(u"id"), ownId))
        return u"分类“%1”已存在"_qs.arg(*name);
    return {};
}

Response createCategory(const RouteRequest &request, Store &store)
{
    QString name;
    if (const QString refusal = categoryNameOf(store, request.objectBody(), {}, &name); !refusal.isEmpty())
        return Response::error(400, refusal);
    // The count is added for the answer only; the stored category doesn't have it.
    return Response::json(categoryAnswer(addCategory(store, name), {}), 201);
}

Response renameCategory(const RouteRequest &request, Store &store)
{
    Collection categories(store, categoriesName);
    const std::optional<qint64> id = integerParam(request, u"id"_qs);
    // An id that isn't an integer and an id that isn't stored end in the same 404.
    std::optional<QJsonObject> category = id ? categories.find(*id) : std::nullopt;
    if (!category)
        return notFound(u"分类"_qs, request.param(u"id"_qs));
    QString name;
    if (const QString refusal = categoryNameOf(store, request.objectBody(), *id, &name); !refusal.isEmpty())
        return Response::error(400, refusal);
    category->insert(u"name"_qs, name);
    // `category` is a copy, so the new name isn't stored until this call. The bookmarks hold only
    // the id and need no change.
    categories.replace(*category);
    return Response::json(categoryAnswer(*category, Collection(store, bookmarksName).records()));
}

// The category's bookmarks stay, in no category.
Response deleteCategory(const RouteRequest &request, Store &store)
{
    Collection categories(store, categoriesName);
    const std::optional<qint64> id = integerParam(request, u"id"_qs);
    // remove() is also the check that the category exists, so an unknown id is answered 404 before
    // a bookmark is touched.
    if (!id || !categories.remove(*id))
        return notFound(u"分类"_qs, request.param(u"id"_qs));
    Collection bookmarks(store, bookmarksName);
    QJsonArray kept;
    for (const QJsonValue &value : bookmarks.records()) {
        QJsonObject bookmark = value.toObject();
        // A bookmark that kept the old id would drop out of the export: no category would claim
        // it, and the last group takes only bookmarks without a numeric "category_id".
        if (sameId(bookmark.value(u"category_id"), *id))
            bookmark.insert(u"category_id"_qs, QJsonValue::Null);
        kept.append(bookmark);
    }
    bookmarks.setRecords(kept);
    return Response::bytes({}, {}, 204);
}

// The listed categories take the listed order, ahead of any the list leaves out.
Response reorderCategories(const RouteRequest &request, Store &store)
{
    const std::optional<QJsonObject> body = request.objectBody();
    const std::optional<QList<qint64>> order = body ? integerList(body->value(u"order")) : std::nullopt;
    if (!order)
        return Response::error(400, u"“order”必须是分类 id 的数组"_qs);
    Collection categories(store, categoriesName);
    QJsonArray reordered;
    for (const QJsonValue &value : categories.records()) {
        QJsonObject category = value.toObject();
        // A listed category gets its position counted from 1, the first position if its id appears
        // twice. The others get the list's length plus 1 plus their old order, which puts them
        // behind and keeps their sequence. With "order" [3, 1] and categories 1, 2 and 3 on orders
        // 1, 2 and 3, category 3 gets 1, category 1 gets 2, and category 2 gets 2 + 1 + 2 = 5.
        const qsizetype position = order->indexOf(category.value(u"id").toInteger());
        category.insert(u"sort_order"_qs,
                        position >= 0 ? position + 1 : order->size() + 1 + category.value(u"sort_order").toInteger());
        reordered.append(category);
    }
    categories.setRecords(reordered);
    return Response::json(QJsonObject{{u"ok"_qs, true}});
}

Response listBookmarks(const RouteRequest &request, Store &store)
{
    QJsonArray bookmarks = Collection(store, bookmarksName).records();
    // A null string means that the parameter is absent, and then bookmarks of all categories are
    // listed, those in none included.
    if (const QString wanted = request.http.queryValue(u"category_id"_qs); !wanted.isNull()) {
        QJsonArray inCategory;
        for (const QJsonValue &bookmark : bookmarks) {
            const QJsonValue categoryId = bookmark.toObject().value(u"category_id");
            // The ids are compared as text, so a value such as "abc" or "07" matches nothing and
            // gives an empty list instead of an error.
            if (categoryId.isDouble() && QString::number(categoryId.toInteger()) == wanted)
                inCategory.append(bookmark);
        }
        bookmarks = inCategory;
    }
    return Response::json(withCategoryNames(store, inShownOrder(bookmarks)));
}

// Bookmarks whose title, address or description holds the text, whatever its letter case; 50 at most
// unless the request asks for another number.
Response searchBookmarks(const RouteRequest &request, Store &store)
{
    static const QStringList searchedKeys{u"title"_qs, u"url"_qs, u"description"_qs};
    // A missing or blank "q" becomes an empty text, which every string contains, so the search
    // then answers the first bookmarks up to the limit.
    const QString text = request.http.queryValue(u"q"_qs).trimmed();
    bool limitGiven = false;
    const qint64 asked = request.http.queryValue(u"limit"_qs).toLongLong(&limitGiven);
    // A "limit" that isn't a number counts as not given. Otherwise it is held between 1 and 500: 0
    // becomes 1 and 9000 becomes 500.
    const qint64 limit = limitGiven ? std::clamp(asked, qint64(1), qint64(500)) : 50;
    QJsonArray found;
    // Sorting comes before the limit, so what is cut off is the end of the shown order and not
    // whatever was stored last.
    for (const QJsonValue &value : inShownOrder(Collection(store, bookmarksName).records())) {
        if (found.size() >= limit)
            break;
        const QJsonObject bookmark = value.toObject();
        if (std::any_of(searchedKeys.begin(), searchedKeys.end(), [&](const QString &key) {
                return bookmark.value(key).toString().contains(text, Qt::CaseInsensitive);
            }))
            found.append(bookmark);
    }
    return Response::json(withCategoryNames(store, found));
}

Response createBookmark(const RouteRequest &request, Store &store)
{
    const std::optional<QJsonObject> body = request.objectBody();
    if (!body)
        return notAnObject();
    QString refusal;
    std::optional<QJsonObject> bookmark = recordFromBody(bookmarkSchema(), *body, &refusal);
    // The category is checked only for a record that passed the schema. Otherwise this assignment
    // would replace the schema's refusal with an empty text, and the error would go out without
    // its reason.
    if (bookmark)
        refusal = refusalOfCategory(store, bookmark->value(u"category_id"));
    if (!bookmark || !refusal.isEmpty())
        return Response::error(400, refusal);
    Collection bookmarks(store, bookmarksName);
    bookmark->insert(u"id"_qs, bookmarks.nextIntegerId());
    // A body may choose its own place; only a bookmark without one is put at the end.
    if (!bookmark->contains(u"sort_order"))
        bookmark->insert(u"sort_order"_qs, nextSortOrder(bookmarks.records()));
    bookmark->insert(u"created_at"_qs, nowSeconds());
    bookmarks.append(*bookmark);
    // The new bookmark goes through the list function as an array of one, so the answer carries
    // "category_name" as the listings do while the stored record doesn't.
    return Response::json(withCategoryNames(store, QJsonArray{*bookmark}).first().toObject(), 201);
}

Response updateBookmark(const RouteRequest &request, Store &store)
{
    Collection bookmarks(store, bookmarksName);
    const std::optional<qint64> id = integerParam(request, u"id"_qs);
    if (!id)
        return notFound(u"书签"_qs, request.param(u"id"_qs));
    // The lambda holds an update to the same category rule as createBookmark. Its result is the
    // text of the refusal, empty when the category can be used.
    return updateRecord(request, bookmarks, bookmarkSchema(), *id, u"书签"_qs, [&store](QJsonObject &bookmark) {
        return refusalOfCategory(store, bookmark.value(u"category_id"));
    });
}

Response deleteBookmark(const RouteRequest &request, Store &store)
{
    Collection bookmarks(store, bookmarksName);
    const std::optional<qint64> id = integerParam(request, u"id"_qs);
    if (!id)
        return notFound(u"书签"_qs, request.param(u"id"_qs));
    return deleteRecord(bookmarks, *id, u"书签"_qs);
}

// Ids the store no longer holds are passed over: the selection may name bookmarks deleted meanwhile.
Response batchDelete(const RouteRequest &request, Store &store)
{
    const std::optional<QJsonObject> body = request.objectBody();
    const std::optional<QList<qint64>> ids = body ? integerList(body->value(u"ids")) : std::nullopt;
    if (!ids)
        return Response::error(400, u"“ids”必须是书签 id 的数组"_qs);
    // removeIf runs over the stored bookmarks and not over the ids, so the number answered is that
    // of records removed: ids [4, 4, 9] with only 4 stored give 1.
    const qsizetype deleted = Collection(store, bookmarksName).removeIf([&ids](const QJsonObject &bookmark) {
        return ids->contains(bookmark.value(u"id").toInteger());
    });
    return Response::json(QJsonObject{{u"deleted"_qs, qint64(deleted)}});
}

Response batchMove(const RouteRequest &request, Store &store)
{
    const std::optional<QJsonObject> body = request.objectBody();
    const std::optional<QList<qint64>> ids = body ? integerList(body->value(u"ids")) : std::nullopt;
    if (!ids)
        return Response::error(400, u"“ids”必须是书签 id 的数组"_qs);
    const QJsonValue categoryId = body->value(u"category_id");
    // An absent "category_id" is undefined, neither null nor a number, and is refused. A body that
    // leaves it out therefore can't take the bookmarks out of their categories; that needs an
    // explicit null.
    if (!categoryId.isNull() && !categoryId.isDouble())
        return Response::error(400, u"“category_id”必须是分类 id 或 null"_qs);
    if (const QString refusal = refusalOfCategory(store, categoryId); !refusal.isEmpty())
        return Response::error(400, refusal);
    Collection bookmarks(store, bookmarksName);
    QJsonArray moved;
    qint64 count = 0;
    for (const QJsonValue &value : bookmarks.records()) {
        QJsonObject bookmark = value.toObject();
        if (ids->contains(bookmark.value(u"id").toInteger())) {
            bookmark.insert(u"category_id"_qs,
                            categoryId.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(categoryId.toInteger()));
            // Counts the stored bookmarks that were named, including those that were in the target
            // category already. Ids that aren't stored add nothing.
            ++count;
        }
        moved.append(bookmark);
    }
    bookmarks.setRecords(moved);
    return Response::json(QJsonObject{{u"moved"_qs, count}});
}

// Each item gives a bookmark its new "sort_order".
Response reorderBookmarks(const RouteRequest &request, Store &store)
{
    const std::optional<QJsonObject> body = request.objectBody();
    if (!body || !body->value(u"items").isArray())
        return Response::error(400, u"“items”必须是数组"_qs);
    // The items are gathered and checked in full before a record changes, so one bad item refuses
    // the request as a whole. When an id appears twice, its last order replaces the earlier one.
    QHash<qint64, qint64> orders;
    for (const QJsonValue &value : body->value(u"items").toArray()) {
        const QJsonObject item = value.toObject();
        if (!item.value(u"id").isDouble() || !item.value(u"sort_order").isDouble())
            return Response::error(400, u"每一项都必须有数字“id”和“sort_order”"_qs);
        orders.insert(item.value(u"id").toInteger(), item.value(u"sort_order").toInteger());
    }
    Collection bookmarks(store, bookmarksName);
    QJsonArray reordered;
    for (const QJsonValue &value : bookmarks.records()) {
        QJsonObject bookmark = value.toObject();
        // Bookmarks that the request doesn't name keep their order, and ids that aren't stored
        // have no effect.
        if (const auto order = orders.constFind(bookmark.value(u"id").toInteger()); order != orders.cend())
            bookmark.insert(u"sort_order"_qs, *order);
        reordered.append(bookmark);
    }
    bookmarks.setRecords(reordered);
    return Response::json(QJsonObject{{u"ok"_qs, true}});
}

// Entries the server already holds (by address) or that carry no web address are skipped; categories are
// found by name and made when missing.
Response importBookmarks(const RouteRequest &request, Store &store)
{
    const std::optional<QJsonObject> body = request.objectBody();
    if (!body || !body->value(u"items").isArray())
        return Response::error(400, u"“items”必须是数组"_qs);
    Collection bookmarks(store, bookmarksName);
    // Addresses are compared as exact text, so two spellings of one address count as different.
    QSet<QString> known;
    for (const QJsonValue &bookmark : bookmarks.records())
        known.insert(bookmark.toObject().value(u"url").toString());

    qint64 imported = 0;
    qint64 skipped = 0;
    qint64 categoriesCreated = 0;
    for (const QJsonValue &value : body->value(u"items").toArray()) {
        const QJsonObject item = value.toObject();
        const QString url = item.value(u"url").toString().trimmed();
        // Both sorts of skipped entry leave before the category is looked up, so they don't create
        // a category that would stay empty.
        if (!isWebAddress(url) || known.contains(url)) {
            ++skipped;
            continue;
        }
        QJsonValue categoryId = QJsonValue::Null;
        if (const QString name = item.value(u"category").toString().trimmed();
            !name.isEmpty() && name != uncategorized) {
            // Looked up afresh for each item, so a category made for one item is found by the
            // next: five items under one new name create one category.
            std::optional<QJsonObject> category = categoryNamed(store, name);
            if (!category) {
                category = addCategory(store, name);
                ++categoriesCreated;
            }
            categoryId = category->value(u"id");
        }
        const QString title = item.value(u"title").toString().trimmed();
        // The id and the order are taken from the records as they are at this item, so each append
        // moves both on. Three items imported into an empty collection get the orders 10, 20 and
        // 30.
        bookmarks.append(QJsonObject{
            {u"id"_qs, bookmarks.nextIntegerId()},
            {u"category_id"_qs, categoryId},
            {u"title"_qs, title.isEmpty() ? url : title},
            {u"url"_qs, url},
            {u"description"_qs, item.value(u"description").toString()},
            {u"sort_order"_qs, nextSortOrder(bookmarks.records())},
            {u"created_at"_qs, nowSeconds()},
        });
        // Without this, an address that appears twice in one request would be stored twice; with
        // it, the second one is counted as skipped.
        known.insert(url);
        ++imported;
    }
    // Skipped entries don't make the request fail. Each item is counted once, so "imported" and
    // "skipped" add up to the number of items sent.
    return Response::json(QJsonObject{
        {u"imported"_qs, imported}, {u"skipped"_qs, skipped}, {u"categories_created"_qs, categoriesCreated}});
}

// Every category with its bookmarks in the order shown, those in none last under "未分类".
QList<std::pair<QString, QJsonArray>> exportGroups(Store &store)
{
    // Sorted once here, so the members picked out for each group are already in their shown order.
    const QJsonArray bookmarks = inShownOrder(Collection(store, bookmarksName).records());
    QList<std::pair<QString, QJsonArray>> groups;
    const auto inCategory = [&bookmarks](const QJsonValue &id) {
        QJsonArray members;
        for (const QJsonValue &bookmark : bookmarks) {
            const QJsonValue categoryId = bookmark.toObject().value(u"category_id");
            // A null id asks for the bookmarks in no category. The test is for a value that isn't
            // a number, so a record without the field counts like one that holds null.
            if (id.isNull() ? !categoryId.isDouble() : sameId(categoryId, id))
                members.append(bookmark);
        }
        return members;
    };
    for (const QJsonValue &category : inShownOrder(Collection(store, categoriesName).records()))
        groups.append({category.toObject().value(u"name").toString(), inCategory(category.toObject().value(u"id"))});
    // This last group is left out when it would be empty, whereas a category without bookmarks
    // keeps its group and so survives the export.
    if (const QJsonArray rest = inCategory(QJsonValue::Null); !rest.isEmpty())
        groups.append({uncategorized, rest});
    return groups;
}

// The layout the app's own import reads back: [{name, bookmarks: [{title, url, description}]}].
QByteArray exportJson(Store &store)
{
    QJsonArray categories;
    for (const auto &[name, members] : exportGroups(store)) {
        QJsonArray entries;
        for (const QJsonValue &bookmark : members) {
            const QJsonObject b = bookmark.toObject();
            // Ids, orders and times are left out; the sequence is carried by the positions in the
            // arrays.
            entries.append(QJsonObject{{u"title"_qs, b.value(u"title")},
                                       {u"url"_qs, b.value(u"url")},
                                       {u"description"_qs, b.value(u"description")}});
        }
        categories.append(QJsonObject{{u"name"_qs, name}, {u"bookmarks"_qs, entries}});
    }
    return QJsonDocument(categories).toJson(QJsonDocument::Indented);
}

// The Netscape bookmark file that browsers import.
QByteArray exportHtml(Store &store)
{
    QString html = u"<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
                   "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
                   "<TITLE>书签</TITLE>\n<H1>书签</H1>\n<DL><p>\n"_qs;
    for (const auto &[name, members] : exportGroups(store)) {
        // Names, titles, addresses and descriptions are all escaped, since a "<" or "&" in one
        // would be read as markup. The escaping covers double quotes too, so a quote in an address
        // doesn't end the HREF value early.
        html += u"    <DT><H3>" + name.toHtmlEscaped() + u"</H3>\n    <DL><p>\n";
        for (const QJsonValue &bookmark : members) {
            const QJsonObject b = bookmark.toObject();
            html += u"        <DT><A HREF=\"" + b.value(u"url").toString().toHtmlEscaped() + u"\">" +
                    b.value(u"title").toString().toHtmlEscaped() + u"</A>\n";
            if (const QString description = b.value(u"description").toString(); !description.isEmpty())
                html += u"        <DD>" + description.toHtmlEscaped() + u'\n';
        }
        html += u"    </DL><p>\n";
    }
    html += u"</DL><p>\n";
    // The encoding has to agree with the charset named in the page's head and in the content type
    // that exportBookmarks sends.
    return html.toUtf8();
}

Response exportBookmarks(const RouteRequest &request, Store &store)
{
    const QString format = request.http.queryValue(u"format"_qs);
    if (format == u"json")
        return Response::bytes(exportJson(store), "application/json");
    // HTML is the answer when no format is asked for. The names are matched exactly, so "JSON" in
    // capitals is refused.
    if (format.isEmpty() || format == u"html")
        return Response::bytes(exportHtml(store), "text/html; charset=utf-8");
    return Response::error(400, u"不支持的导出格式：%1"_qs.arg(format));
}

Response favicon(const RouteRequest &request, Store &)
{
    // The address decides only between an error and the icon; it has no influence on which icon is
    // sent.
    if (!isWebAddress(request.http.queryValue(u"url"_qs)))
        return Response::error(400, u"只能查询 http 或 https 网址的图标"_qs);
    return Response::bytes(pageIcon(), "image/png");
}

// The file's kind as the notes list shows it: its suffix, or "folder" for a path that ends in a slash.
QString fileTypeOf(const QString &path)
{
    // Both kinds of slash are tested, so a Windows path that ends in a backslash is a folder too.
    if (path.endsWith(u'/') || path.endsWith(u'\\'))
        return u"folder"_qs;
    // Works on the text of the path and doesn't need the file to exist: "Report.PDF" gives "pdf",
    // "a.tar.gz" gives "gz", and a name without a dot gives an empty string.
    return QFileInfo(path).suffix().toLower();
}

// The last step of both creating and updating a note. The type is worked out from the path each
// time and removed when there is none, so a note whose path changes from "a.pdf" to "a" doesn't
// keep "pdf".
QString completeLocalFile(QJsonObject &file)
{
    if (const QString type = fileTypeOf(file.value(u"path").toString()); !type.isEmpty())
        file.insert(u"file_type"_qs, type);
    else
        file.remove(u"file_type"_qs);
    file.insert(u"updated_at"_qs, nowSeconds());
    // Nothing is refused here; the empty text says so to callers that expect a reason for a
    // refusal.
    return {};
}

Response listLocalFiles(const RouteRequest &, Store &store)
{
    // The notes changed last come first.
    return Response::json(
        sortedRecords(Collection(store, localFilesName).records(), [](const QJsonObject &a, const QJsonObject &b) {
            // The greater time sorts first. A note without "updated_at" reads as 0 and goes behind
            // those with a time.
            return a.value(u"updated_at").toDouble() > b.value(u"updated_at").toDouble();
        }));
}

Response localFileCategories(const RouteRequest &, Store &store)
{
    QStringList names;
    // The names are gathered from the notes themselves and have no collection of their own, so a
    // category is gone once its last note is deleted or moved.
    for (const QJsonValue &file : Collection(store, localFilesName).records()) {
        const QString category = file.toObject().value(u"category").toString();
        if (!category.isEmpty() && !names.contains(category))
            names.append(category);
    }
    // This plain sort compares character codes, so capital Latin letters come before small ones.
    names.sort();
    return Response::json(QJsonArray::fromStringList(names));
}

Response createLocalFile(const RouteRequest &request, Store &store)
{
    Collection files(store, localFilesName);
    // The lambda adds what the body can't set. The id, the access count and the creation time are
    // given here and not in completeLocalFile, which runs on updates too and would reset them.
    return createRecord(request, files, localFileSchema(), [&files](QJsonObject &file) {
        file.insert(u"id"_qs, files.nextIntegerId());
        file.insert(u"access_count"_qs, 0);
        file.insert(u"created_at"_qs, nowSeconds());
        return completeLocalFile(file);
    });
}

Response updateLocalFile(const RouteRequest &request, Store &store)
{
    Collection files(store, localFilesName);
    const std::optional<qint64> id = integerParam(request, u"id"_qs);
    if (!id)
        return notFound(u"本地文件"_qs, request.param(u"id"_qs));
    // completeLocalFile is passed as it is, so an update renews the type and the time of change
    // but not the creation time.
    return updateRecord(request, files, localFileSchema(), *id, u"本地文件"_qs, completeLocalFile);
}

Response deleteLocalFile(const RouteRequest &request, Store &store)
{
    Collection files(store, localFilesName);
    const std::optional<qint64> id = integerParam(request, u"id"_qs);
    if (!id)
        return notFound(u"本地文件"_qs, request.param(u"id"_qs));
    return deleteRecord(files, *id, u"本地文件"_qs);
}

} // namespace

// Literal paths are added before the ":id" patterns they also fit, because the router takes the
// first route that matches. At present their methods differ as well. A PUT to
// ".../categories/reorder" therefore reaches renameCategory, which finds no integer in "reorder"
// and answers 404 instead of 405.
void addBookmarkRoutes(Router &router)
{
    router.add("GET", u"/api/bookmarks/categories"_qs, listCategories);
    router.add("POST", u"/api/bookmarks/categories"_qs, createCategory);
    router.add("POST", u"/api/bookmarks/categories/reorder"_qs, reorderCategories);
    router.add("PUT", u"/api/bookmarks/categories/:id"_qs, renameCategory);
    router.add("DELETE", u"/api/bookmarks/categories/:id"_qs, deleteCategory);

    router.add("GET", u"/api/bookmarks/bookmarks"_qs, listBookmarks);
    router.add("POST", u"/api/bookmarks/bookmarks"_qs, createBookmark);
    router.add("POST", u"/api/bookmarks/bookmarks/batch-delete"_qs, batchDelete);
    router.add("POST", u"/api/bookmarks/bookmarks/batch-category"_qs, batchMove);
    router.add("POST", u"/api/bookmarks/bookmarks/reorder"_qs, reorderBookmarks);
    router.add("PUT", u"/api/bookmarks/bookmarks/:id"_qs, updateBookmark);
    router.add("DELETE", u"/api/bookmarks/bookmarks/:id"_qs, deleteBookmark);
    router.add("GET", u"/api/bookmarks/search"_qs, searchBookmarks);
    router.add("POST", u"/api/bookmarks/import"_qs, importBookmarks);
    router.add("GET", u"/api/bookmarks/export"_qs, exportBookmarks);
    router.add("GET", u"/api/bookmarks/favicon"_qs, favicon);

    router.add("GET", u"/api/bookmarks/local-files"_qs, listLocalFiles);
    router.add("POST", u"/api/bookmarks/local-files"_qs, createLocalFile);
    router.add("GET", u"/api/bookmarks/local-files/categories"_qs, localFileCategories);
    router.add("PUT", u"/api/bookmarks/local-files/:id"_qs, updateLocalFile);
    router.add("DELETE", u"/api/bookmarks/local-files/:id"_qs, deleteLocalFile);
}

} // namespace lumora::devserver
