#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// Loads the icon font and makes Noto Sans CJK the application's font, so that Chinese text and the
// symbols look the same on every machine. Call once, after the QGuiApplication exists and before any
// QML is loaded.
void installFonts();

// Emoji drawn whole. Qt picks a font for each character on its own: a sequence whose parts the text
// font also has (a keycap's digit, "☂", "⚠") comes out in pieces of two fonts, and a variation
// selector, which the colour emoji font does not map, is drawn by a third, which splits even a
// sequence the emoji font has. With the emoji font first and the selectors left out, each sequence
// (keycaps, flags, joined families) is one glyph; other characters still find their font.
namespace Emoji {
QString fontFamily();
// The emoji font first, then the text font, at that size.
QFont font(int pixelSize);
// The text as drawn: without the variation selectors U+FE0E and U+FE0F.
QString shown(QString text);
} // namespace Emoji

// Emoji.font() and Emoji.shown() for the screens, for a Text that shows emoji alone.
class EmojiFontSingleton : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(EmojiFont)
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QFont font(int pixelSize) const { return Emoji::font(pixelSize); }
    Q_INVOKABLE QString shown(const QString &text) const { return Emoji::shown(text); }
};

} // namespace lumora
