/*
 * Reads one insurance material out of a JSON tree and derives its display texts. fromJson() starts
 * from a default material and fills it through stringAt(), countAt() and instantOfSeconds(), which
 * give none for what is missing or unusable, so that a default can take its place. sizeText(),
 * imageUrl() and typeIcon() then work from the stored fields alone.
 */
#include "insurance/InsuranceMaterial.h"

#include "insurance/InsJSON.h"
#include "util/Graphemes.h"

#include <QHashFunctions>

#include <cmath>

namespace lumora {

namespace {

// The preview a material without one of its own shows, and the length from which a text counts.
constexpr qsizetype previewLength = 120;
constexpr qsizetype usableTextLength = 10;

std::optional<QString> stringAt(const JSONValue::Object &object, const QString &key)
{
    const auto it = object.constFind(key);
    return it == object.constEnd() ? std::nullopt : it->toString();
}

// A number, or a flag as 1 or 0.
std::optional<double> countAt(const JSONValue::Object &object, const QString &key)
{
    const auto it = object.constFind(key);
    if (it == object.constEnd())
        return std::nullopt;
    if (const std::optional<bool> flag = it->toBool())
        return *flag ? 1.0 : 0.0;
    return it->toNumber();
}

std::optional<QDateTime> instantOfSeconds(std::optional<double> seconds)
{
    if (!seconds)
        return std::nullopt;
    // Rounds before the conversion because the product can fall just short: 1.001 * 1000 is
    // slightly below 1001 in a double, and cutting off the fraction would give 1000. A number that
    // yields no integer ends as none.
    const std::optional<qint64> milliseconds = InsJSON::truncatedInteger(std::round(*seconds * 1000));
    if (!milliseconds)
        return std::nullopt;
    QDateTime instant = QDateTime::fromMSecsSinceEpoch(*milliseconds, Qt::UTC);
    if (!instant.isValid())
        return std::nullopt;
    return instant;
}

} // namespace

InsuranceMaterial InsuranceMaterial::fromJson(const JSONValue &json)
{
    InsuranceMaterial material;
    const JSONValue::Object *object = json.object();
    if (!object)
        return material;

    material.id = stringAt(*object, u"id"_qs).value_or(QString());
    material.materialType = stringAt(*object, u"material_type"_qs).value_or(material.materialType);
    material.fileName = stringAt(*object, u"original_filename"_qs).value_or(material.fileName);
    material.rawText = stringAt(*object, u"raw_text"_qs).value_or(QString());
    // Must follow the reading of rawText, since a missing preview is cut from it, at most 120
    // graphemes long.
    material.preview =
        stringAt(*object, u"rawTextPreview"_qs).value_or(graphemePrefix(material.rawText, previewLength));
    const auto hasRawText = object->constFind(u"hasRawText"_qs);
    const std::optional<bool> statedHasRawText = hasRawText == object->constEnd() ? std::nullopt : hasRawText->toBool();
    // A stated flag wins over the text. Without one the comparison is strict: 10 graphemes give
    // false, 11 give true.
    material.hasRawText = statedHasRawText.value_or(graphemeCount(material.rawText) > usableTextLength);
    material.parseStatus = stringAt(*object, u"parse_status"_qs).value_or(material.parseStatus);
    material.policyId = stringAt(*object, u"policy_id"_qs);
    material.linkedProduct = stringAt(*object, u"linked_product"_qs);
    if (const std::optional<double> size = countAt(*object, u"file_size"_qs))
        material.fileSize = InsJSON::truncatedInteger(*size);
    material.storageUrl = stringAt(*object, u"image_url"_qs);
    // The second key is read only when "image_url" is missing or no text, so "image_url" wins when
    // both are sent.
    if (!material.storageUrl)
        material.storageUrl = stringAt(*object, u"storage_url"_qs);
    material.uploadedAt = instantOfSeconds(countAt(*object, u"uploaded_at"_qs));
    return material;
}

QString InsuranceMaterial::sizeText() const
{
    // Only an absent size gives "-"; a size of 0 goes on and reads "0 KB".
    if (!fileSize)
        return u"-"_qs;
    // Exact for every size a file can have; std::round takes halves away from zero.
    const double kibibytes = std::round(double(*fileSize) / 1024.0);
    // 1536 bytes are 1.5 and show "2 KB"; 500 bytes show "0 KB". The 'f' format keeps large sizes
    // in plain digits, where QString's default format would switch to an exponent.
    return QString::number(kibibytes, 'f', 0) + u" KB"_qs;
}

std::optional<QString> InsuranceMaterial::imageUrl() const
{
    if (materialType == u"image"_qs && storageUrl && !storageUrl->isEmpty())
        return storageUrl;
    return std::nullopt;
}

QString InsuranceMaterial::typeIcon() const
{
    if (materialType == u"pdf"_qs)
        return u"doc.richtext"_qs;
    if (materialType == u"image"_qs)
        return u"photo"_qs;
    if (materialType == u"url"_qs)
        return u"link"_qs;
    // Taken for "text" and for any kind not tested above.
    return u"doc.text"_qs;
}

// Folds in every field that the defaulted == compares, so a new field belongs here too. Absent
// values are replaced before hashing: no policyId hashes like an empty one, and no uploadedAt like
// the epoch. Such pairs merely collide, as == still tells them apart.
size_t qHash(const InsuranceMaterial &material, size_t seed)
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, material.id);
    seed = combine(seed, material.materialType);
    seed = combine(seed, material.fileName);
    seed = combine(seed, material.rawText);
    seed = combine(seed, material.preview);
    seed = combine(seed, material.hasRawText);
    seed = combine(seed, material.parseStatus);
    seed = combine(seed, material.policyId.value_or(QString()));
    seed = combine(seed, material.linkedProduct.value_or(QString()));
    seed = combine(seed, material.fileSize.value_or(-1));
    seed = combine(seed, material.uploadedAt ? material.uploadedAt->toMSecsSinceEpoch() : 0);
    seed = combine(seed, material.storageUrl.value_or(QString()));
    return seed;
}

} // namespace lumora
