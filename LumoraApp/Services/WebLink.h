#pragma once

#include <QStringView>
#include <QUrl>

#include <optional>

namespace lumora {

// The one gate of every link the app hands to the system: a web address (http or https in any case, with
// a host), trimmed of blanks and line breaks. Anything else ("javascript:", "file:", "data:", a bare
// host name, text that is no address) gives nothing and is not opened.
std::optional<QUrl> webLink(QStringView text);

} // namespace lumora
