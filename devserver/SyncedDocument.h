#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

namespace lumora::devserver {

class Store;

// One list of the synced document and the prefix of the ids the server gives its new records.
struct DocumentList {
    QString name;
    QString idPrefix;
};

// The seven lists, in the document's order. Each is a collection of the store under the list's own key.
const QList<DocumentList> &documentLists();

// The synced document as GET /api/data answers it: "version" and "meta" when stored, then every list
// (an empty array when none is stored). An empty store gives the empty document.
QJsonObject readDocument(const Store &store);

// Replaces the stored document: "version" and "meta" as given (removed when absent) and every list
// (empty when absent or not an array). Other keys are not kept.
void writeDocument(Store &store, const QJsonObject &document);

// Whether any part of the synced document is stored.
bool hasDocument(const Store &store);

// A fresh record id: the prefix, "_" and eight upper-case hexadecimal digits.
QString newRecordId(const QString &prefix);

} // namespace lumora::devserver
