// Feeds arbitrary texts to the bookmark import: nothing crashes or hangs, every entry is a web address
// with a title and a category, the export scan's entries have no description and are exactly those
// of the regular expression the scan stands for, and the JSON reader and the automatic mode hold the
// same rules.
#include "bookmarks/BookmarkImport.h"
#include "support/PlainImportScan.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace lumora;

namespace {

void check(bool holds)
{
    if (!holds)
        std::abort();
}

void checkEntries(const QList<bm::BMImportItem> &items)
{
    for (const bm::BMImportItem &item : items) {
        check(item.url.startsWith(u"http://", Qt::CaseInsensitive) ||
              item.url.startsWith(u"https://", Qt::CaseInsensitive));
        check(!item.title.isEmpty());
        check(!item.category.isEmpty());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    const QList<bm::BMImportItem> links = bm::support::parseNetscapeHtml(text);
    checkEntries(links);
    for (const bm::BMImportItem &item : links)
        check(item.description.isEmpty());
    check(links == test::plainImportScan(text));

    checkEntries(bm::support::parseItems(bm::BMImportMode::json, text));
    checkEntries(bm::support::parseItems(bm::BMImportMode::automatic, text));
    return 0;
}
