#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <exception>

namespace lumora::bm {

// One bookmark understood from pasted text, before it goes to the server (which skips addresses it
// already has).
struct BMImportItem {
    QString category{};    // never empty: "未分类" when none was given
    QString title{};       // never empty: the address when none was given
    QString url{};         // begins with "http://" or "https://" in any letter case, kept as written
    QString description{}; // always empty from HTML

    // What keys a preview row: equal category, address and title share one identity.
    QString id() const { return category + u'|' + url + u'|' + title; }
    bool operator==(const BMImportItem &) const = default;
};

size_t qHash(const BMImportItem &item, size_t seed = 0);

// Why pasted text was no JSON list of bookmarks. The import sheet never shows it.
class BMImportError : public std::exception {
public:
    enum Kind { badJSON, emptyInput };

    explicit BMImportError(Kind kind) : m_kind(kind) {}
    Kind kind() const { return m_kind; }
    QString description() const;
    const char *what() const noexcept override;

private:
    Kind m_kind;
};

// How the import sheet reads its text: JSON when that yields an entry, else HTML; or only one of them.
enum class BMImportMode { automatic, json, html };

// The mode's title, which is also what the sheet's segments show: "自动识别", "JSON", "Netscape HTML".
QString importModeTitle(BMImportMode mode);

namespace support {

// A JSON list of bookmarks ({category, title, url, description}) or of the server's export groups
// ({name, bookmarks: [...]}), in order; elements that are neither are skipped. Throws BMImportError
// for blank text, text that is no JSON and JSON whose top level is no list.
QList<BMImportItem> parseJsonImport(QStringView text);

// The links of a browser's bookmark export, each filed under the last folder heading before it (the
// folders are flattened). Only double-quoted addresses are read. Takes time in proportion to the
// text, whatever is left unclosed in it.
QList<BMImportItem> parseNetscapeHtml(QStringView html);

// The text with every tag ("<" … ">", at least one character between) taken out.
QString removeTags(QStringView text);

// The seven entities of an export ("&amp;" "&lt;" "&gt;" "&quot;" "&#39;" "&apos;" "&nbsp;"),
// case-sensitive, in one pass: "&amp;lt;" gives "&lt;". Nothing else is decoded.
QString decodeEntities(QStringView text);

// The sheet's parse of its text by its mode; a parse error gives no entries.
QList<BMImportItem> parseItems(BMImportMode mode, QStringView text);

} // namespace support

} // namespace lumora::bm
