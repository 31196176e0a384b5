#pragma once

#include <QString>
#include <QStringView>

namespace lumora {

// Counts and cuts texts by the characters a reader sees (grapheme clusters), so that an emoji, a
// flag or a letter with its accents is never split or counted twice.
qsizetype graphemeCount(QStringView text);
// The first `count` characters a reader sees; the whole text when it has no more.
QString graphemePrefix(const QString &text, qsizetype count);

} // namespace lumora
