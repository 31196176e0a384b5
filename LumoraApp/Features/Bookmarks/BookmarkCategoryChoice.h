#pragma once

#include "bookmarks/BookmarkRecords.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

namespace lumora {

// The sheets carry a chosen category as text, so one picker holds both "未分类" (the empty text) and
// the categories (their ids in decimal digits).

// The picker's options ({id, label}): "未分类" first, then the categories in the order given.
QVariantList bookmarkCategoryOptions(const QList<BookmarkCategory> &categories);
// The text of a category id, empty for none.
QString bookmarkCategoryValue(std::optional<qint64> categoryId);
// None for the empty text or one that is not a decimal integer (a leading "+" or "-" allowed).
std::optional<qint64> bookmarkCategoryId(const QString &value);

} // namespace lumora
