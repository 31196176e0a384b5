#pragma once

#include "api/APIClient.h"

#include <QByteArray>
#include <QCoroTask>
#include <QImage>
#include <QSize>
#include <QString>
#include <QUrl>

#include <optional>

// Material pictures. A full http(s) address (any letter case) is fetched from that address without any
// header of the app's own, through a network manager apart from the server client's, so the password
// never reaches another host; any other address is a path on the app's server, fetched through the
// client with the password. Every download stops past maxBytes, at most maxFetches run at once, and
// the bytes are decoded on a worker, scaled down to the tile, within an allocation limit. Nothing is
// cached. A picture that cannot be had is none, never an error.
namespace lumora::InsuranceMaterialImage {

inline constexpr qint64 maxBytes = qint64(10) * 1024 * 1024;
inline constexpr int maxFetches = 4;
inline constexpr int transferTimeoutMs = 20000;

// The address as a full web address: none when it does not begin with http:// or https:// or is no
// valid address.
std::optional<QUrl> fullAddress(const QString &address);
bool isFullAddress(const QString &address);
// A server path: "/" in front when missing.
QString serverPath(const QString &address);

// Decodes a picture scaled down to cover `tile` (never up), within the allocation limit; none for
// bytes that are no picture. For a worker thread.
std::optional<QImage> decode(const QByteArray &bytes, QSize tile);

QCoro::Task<std::optional<QImage>> load(QString address, APIClient &api, QSize tile);

// Picture loads under way in the process, waiting, fetching or decoding.
int fetchesRunning();

} // namespace lumora::InsuranceMaterialImage
