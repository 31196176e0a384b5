/*
 * Builds the category picker's options and converts between a category id and the text the picker
 * carries.
 */
#include "BookmarkCategoryChoice.h"

#include <QVariantMap>

namespace lumora {

QVariantList bookmarkCategoryOptions(const QList<BookmarkCategory> &categories)
{
    QVariantList options{QVariantMap{{u"id"_qs, QString()}, {u"label"_qs, u"未分类"_qs}}};
    for (const BookmarkCategory &category : categories)
        options.append(QVariantMap{{u"id"_qs, QString::number(category.id)}, {u"label"_qs, category.name}});
    return options;
}

QString bookmarkCategoryValue(std::optional<qint64> categoryId)
{
    return categoryId ? QString::number(*categoryId) : QString();
}

std::optional<qint64> bookmarkCategoryId(const QString &value)
{
    // A sign is skipped so that only digits remain to be checked. For "+" both sides of the next
    // test are 1, for the empty text both are 0, and either gives none.
    const qsizetype digitsFrom = value.startsWith(u'+') || value.startsWith(u'-') ? 1 : 0;
    if (value.size() == digitsFrom)
        return std::nullopt;
    for (qsizetype i = digitsFrom; i < value.size(); ++i) {
        // Stricter than toLongLong(), which would accept spaces around the number.
        if (value[i] < u'0' || value[i] > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qint64 id = value.toLongLong(&ok);
    // Digits alone can still overflow: 9223372036854775808 is one past the largest qint64 and
    // gives none.
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

} // namespace lumora
