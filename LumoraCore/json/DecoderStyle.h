#pragma once

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

namespace lumora {

// How the keys of an answer are matched to record fields: as sent, or converted from snake_case.
enum class DecoderStyle { Plain, SnakeCase };

// birth_date → birthDate, user_ID → userId, sortOrder unchanged, _private_key → _privateKey.
QString snakeCaseToCamelCase(QStringView key);

// The same conversion of a UTF-8 key, written into `out`. Decoders convert every snake_case key of
// every record they read, so an ASCII key (all that servers send) is converted without a QString or an
// allocation once `out` has room; any other key takes the way above.
void snakeCaseToCamelCase(std::string_view key, std::string &out);

} // namespace lumora
