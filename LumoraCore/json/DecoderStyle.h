#pragma once

#include <QString>
#include <QStringView>

namespace lumora {

// How the keys of an answer are matched to record fields: as sent, or converted from snake_case.
enum class DecoderStyle { Plain, SnakeCase };

// birth_date → birthDate, user_ID → userId, sortOrder unchanged, _private_key → _privateKey.
QString snakeCaseToCamelCase(QStringView key);

} // namespace lumora
