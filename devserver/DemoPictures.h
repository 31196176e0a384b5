#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace lumora::devserver {

class Store;
struct RecordedRequest;
struct Response;

// The pictures of the demo's image materials, drawn when first asked for, so that no picture file is
// kept with the sources: a scanned policy page that the server keeps under "uploads/", behind the
// password like every other path, and a photo of an insurance card that stands for a picture host of
// its own, answered without the password at a full address on this server.
namespace demopictures {

// The paths of the two pictures on this server.
inline const QString scanPath = QStringLiteral("/uploads/demo-policy-scan.png");
inline const QString cardPath = QStringLiteral("/public/demo/insurance-card.png");

// The PNG bytes of the picture at that path, or nothing.
std::optional<QByteArray> at(const QString &path);

// The answer to a GET of a public picture, which needs no password; nothing for any other request.
std::optional<Response> publicAnswer(const RecordedRequest &request);

// The card's full address on the server at `origin` ("http://127.0.0.1:<port>").
QString cardAddress(const QString &origin);

// Points every material that names the card by a full address on 127.0.0.1 at `origin`: the address
// holds the port, and a data file may come from a run of the server on another port.
void addressCardAt(Store &store, const QString &origin);

} // namespace demopictures

} // namespace lumora::devserver
