#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>

namespace lumora::bm::support {

// The small texts the bookmark screens share. All pure.

// The host shown under a bookmark's title, without a leading "www." (exactly so, in lower case). The
// host is cut from the text as written, so its case stays; text that is no address with a host comes
// back trimmed.
QString hostname(QStringView text);

// A moment (seconds since 1970) as "刚刚", "5 分钟前" … "2 年前" before `now`, with months of 30 days
// and years of 365; "—" without a moment or for one not after 1970. A moment ahead of now is "刚刚".
QString timeAgo(std::optional<double> seconds, const QDateTime &now);

// The symbol of a file type word ("pdf", "XLSX"); "doc.fill" for anything not in the table.
QString fileSymbol(const std::optional<QString> &type);

} // namespace lumora::bm::support
