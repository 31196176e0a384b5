/*
 * Draws two pictures with QPainter, encodes them as PNG in memory and hands them out by path. at()
 * knows both, while publicAnswer() lets only paths under "/public/" through, so the scan has to be
 * served by a caller that has checked the password. addressCardAt() works on the stored materials
 * instead and brings the card's address up to date once the server's port is known.
 */
#include "DemoPictures.h"

#include "RecordedRequest.h"
#include "Router.h"
#include "Store.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>

namespace lumora::devserver::demopictures {

namespace {

const QString materialsName = u"insurance.materials"_qs;

QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A page of a policy on a desk: a sheet with a heading bar and lines of text, slightly turned.
QByteArray drawScan()
{
    QImage image(640, 480, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient desk(0, 0, 640, 480);
    desk.setColorAt(0, QColor(0x7B, 0x96, 0xB5));
    desk.setColorAt(1, QColor(0xE8, 0x9B, 0x3F));
    painter.fillRect(image.rect(), desk);
    // With the origin in the middle of the image, the rotation turns the sheet about its own
    // centre, and the rectangles below are measured from there. The desk is painted before this,
    // so it stays straight.
    painter.translate(320, 240);
    painter.rotate(-4);
    painter.fillRect(QRectF(-210, -190, 420, 380), QColor(0xF7, 0xF4, 0xEC));
    painter.fillRect(QRectF(-170, -150, 180, 22), QColor(0x5A, 0x9B, 0x6E));
    for (int line = 0; line < 9; ++line)
        painter.fillRect(QRectF(-170, -100 + line * 30, line % 3 == 2 ? 200 : 330, 10), QColor(0x9A, 0x96, 0x8E));
    // Painting has to be finished before the image is read for encoding.
    painter.end();
    return png(image);
}

// An insurance card held up to the camera: a rounded blue card with a chip and a name line.
QByteArray drawCard()
{
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(QColor(0x3A, 0x3F, 0x47));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(80, 100, 480, 290), 26, 26);
    QLinearGradient face(80, 100, 560, 390);
    face.setColorAt(0, QColor(0x2F, 0x6F, 0xB8));
    face.setColorAt(1, QColor(0x6E, 0xC5, 0xC9));
    painter.fillPath(card, face);
    QPainterPath chip;
    chip.addRoundedRect(QRectF(120, 190, 80, 60), 8, 8);
    painter.fillPath(chip, QColor(0xE8, 0xC8, 0x6A));
    painter.fillRect(QRectF(120, 300, 260, 18), QColor(255, 255, 255, 200));
    painter.fillRect(QRectF(120, 334, 170, 14), QColor(255, 255, 255, 150));
    painter.end();
    return png(image);
}

} // namespace

// Each picture is drawn on the first request for its path and kept for the life of the process.
std::optional<QByteArray> at(const QString &path)
{
    if (path == scanPath) {
        static const QByteArray scan = drawScan();
        return scan;
    }
    if (path == cardPath) {
        static const QByteArray card = drawCard();
        return card;
    }
    return std::nullopt;
}

// Nothing means that the request is not for this function and must go on to the password check. An
// unknown path under "/public/" is answered with 404 right here.
std::optional<Response> publicAnswer(const RecordedRequest &request)
{
    if (request.method != "GET" || !request.path.startsWith(u"/public/"))
        return std::nullopt;
    if (const std::optional<QByteArray> picture = at(request.path))
        return Response::bytes(*picture, "image/png");
    return Response::error(404, u"未找到"_qs);
}

QString cardAddress(const QString &origin)
{
    return origin + cardPath;
}

void addressCardAt(Store &store, const QString &origin)
{
    QJsonArray materials = store.array(materialsName);
    bool changed = false;
    for (qsizetype i = 0; i < materials.size(); ++i) {
        QJsonObject material = materials.at(i).toObject();
        const QUrl address(material.value(u"storage_url").toString());
        // The port is left out of the comparison on purpose: a card address with port 5001 has to
        // be recognised when the server now listens on 5002. Materials with other addresses stay
        // untouched.
        if (address.scheme() != u"http" || address.host() != u"127.0.0.1" || address.path() != cardPath)
            continue;
        const QString current = cardAddress(origin);
        if (material.value(u"storage_url").toString() == current)
            continue;
        material.insert(u"storage_url"_qs, current);
        // `material` is a copy, so the changed object must be put back into the array.
        materials.replace(i, material);
        changed = true;
    }
    if (changed)
        store.setValue(materialsName, materials);
}

} // namespace lumora::devserver::demopictures
