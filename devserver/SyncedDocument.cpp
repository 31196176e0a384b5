/*
 * Spreads the synced document over separate store collections, one for each top-level key, and
 * puts it together again. Reading, writing and the presence check all walk the table in
 * documentLists(), so a list added there takes part in all three. Writing goes through
 * Store::setValue, so the data file changes only when saveChanges runs.
 */
#include "SyncedDocument.h"

#include "Store.h"

#include <QUuid>

namespace lumora::devserver {

namespace {

const QString versionKey = u"version"_qs;
const QString metaKey = u"meta"_qs;

} // namespace

const QList<DocumentList> &documentLists()
{
    static const QList<DocumentList> lists{
        {u"areas"_qs, u"a"_qs},      {u"projects"_qs, u"p"_qs},   {u"tasks"_qs, u"t"_qs},
        {u"categories"_qs, u"c"_qs}, {u"accounts"_qs, u"acc"_qs}, {u"transactions"_qs, u"tx"_qs},
        {u"budgets"_qs, u"b"_qs},
    };
    return lists;
}

QJsonObject readDocument(const Store &store)
{
    QJsonObject document;
    for (const QString &key : {versionKey, metaKey}) {
        if (store.contains(key))
            document.insert(key, store.value(key));
    }
    for (const DocumentList &list : documentLists())
        document.insert(list.name, store.array(list.name));
    return document;
}

void writeDocument(Store &store, const QJsonObject &document)
{
    // An absent key reads as undefined, which setValue takes as a removal, so an old value doesn't
    // outlive its document.
    for (const QString &key : {versionKey, metaKey})
        store.setValue(key, document.value(key));
    for (const DocumentList &list : documentLists())
        store.setValue(list.name, document.value(list.name).toArray());
}

bool hasDocument(const Store &store)
{
    // writeDocument stores empty lists too, so even a document without records counts as present.
    if (store.contains(versionKey) || store.contains(metaKey))
        return true;
    for (const DocumentList &list : documentLists()) {
        if (store.contains(list.name))
            return true;
    }
    return false;
}

QString newRecordId(const QString &prefix)
{
    // The Id128 form has no braces or hyphens, so the first eight characters are all digits of the
    // id.
    const QString hex = QUuid::createUuid().toString(QUuid::Id128).left(8).toUpper();
    return prefix + u'_' + hex;
}

} // namespace lumora::devserver
