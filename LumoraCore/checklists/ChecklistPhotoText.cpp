/*
 * Moves a photo's UTF-8 bytes from a JSON text into the record without widening them, and hashes
 * those same bytes, which are also what two photos are compared by.
 */
#include "checklists/ChecklistPhotoText.h"

namespace lumora {

ChecklistPhotoText ChecklistPhotoText::fromUtf8(QByteArray utf8)
{
    ChecklistPhotoText photo;
    photo.m_utf8 = std::move(utf8);
    return photo;
}

size_t qHash(const ChecklistPhotoText &photo, size_t seed)
{
    return ::qHash(photo.utf8(), seed);
}

std::optional<ChecklistPhotoText> JsonCodec<ChecklistPhotoText>::decode(JsonView v, DecoderStyle)
{
    std::optional<QByteArray> utf8 = v.toUtf8();
    if (!utf8)
        return std::nullopt;
    return ChecklistPhotoText::fromUtf8(std::move(*utf8));
}

} // namespace lumora
