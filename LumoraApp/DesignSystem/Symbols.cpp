/*
 * Turns symbol names into glyphs through one constant table and a hash built from it on first use.
 * A row also tells which of two icon fonts holds its glyph, so drawing a symbol takes two lookups:
 * glyph() for the character and fontFamily(name) for the font. The family names come from outside
 * through the two setters and are shared by all callers. SymbolsSingleton offers the same lookups
 * to QML, with an empty text where there is no glyph.
 */
#include "DesignSystem/Symbols.h"

#include <QHash>

namespace lumora::Symbols {

namespace {

// The outline symbols of the tab bar come from Material Design Icons, which has outline forms that
// Material Icons lacks; everything else is Material Icons.
enum class IconFont { Material, Community };

// The last two members have defaults, so a plain Material Icons row needs just a name and a
// codepoint. A codepoint has to fit in 16 bits, since the lookups return it as a single QChar.
struct Entry {
    QStringView name;
    char16_t codepoint; // in its font; the comment names its glyph there
    IconFont font = IconFont::Material;
    // A Material Icons glyph drawn small inside the first, for a symbol neither font has whole.
    char16_t inner = 0;
};

// A short name that keeps the rows below to one line each.
constexpr IconFont community = IconFont::Community;

// A symbol is added by adding a row; the hash and names() both pick it up from here. Names must be
// unique: of two rows with the same name the hash would keep the later one, while names() would
// list both. The same codepoint may appear under several names, as 0xe415 does for "doc.richtext"
// and "doc.richtext.fill".
constexpr Entry table[] = {
    {u"archivebox.fill", 0xe149},                   // archive
    {u"arrow.clockwise", 0xe5d5},                   // refresh
    {u"arrow.down.doc", 0xe2c4},                    // file_download
    {u"arrow.right", 0xe5c8},                       // arrow_forward
    {u"arrow.triangle.2.circlepath", 0xe627},       // sync
    {u"arrow.up.arrow.down", 0xe8d5},               // swap_vert
    {u"banknote", 0xef63},                          // payments
    {u"birthday.cake", 0xe7e9},                     // cake
    {u"bolt.fill", 0xea0b},                         // bolt
    {u"book.closed", 0xe865},                       // book
    {u"bookmark", 0xf0c3, community},               // bookmark-outline
    {u"briefcase", 0xe8f9},                         // work
    {u"calendar", 0xe935},                          // calendar_today
    {u"calendar.badge.clock", 0xeb7b},              // event_repeat
    {u"camera", 0xe412},                            // photo_camera
    {u"chart.bar.doc.horizontal", 0xe85c},          // assessment
    {u"chart.pie", 0xf044},                         // pie_chart_outline
    {u"chart.pie.fill", 0xe6c4},                    // pie_chart
    {u"checklist", 0xe6b1},                         // checklist
    {u"checkmark", 0xe5ca},                         // check
    {u"checkmark.circle", 0xf5e1, community},       // check-circle-outline
    {u"checkmark.circle.fill", 0xe86c},             // check_circle
    {u"chevron.down", 0xe5cf},                      // expand_more
    {u"chevron.left", 0xe5cb},                      // chevron_left
    {u"chevron.right", 0xe5cc},                     // chevron_right
    {u"chevron.up", 0xe5ce},                        // expand_less
    {u"chevron.up.chevron.down", 0xe5d7},           // unfold_more
    {u"circle", 0xe836},                            // radio_button_unchecked
    {u"circle.lefthalf.filled", 0xeb37},            // contrast
    {u"clock", 0xe8b5},                             // schedule
    {u"clock.badge.exclamationmark", 0xe51d},       // running_with_errors
    {u"clock.fill", 0xe924},                        // watch_later
    {u"creditcard", 0xe870},                        // credit_card
    {u"doc.fill", 0xe24d},                          // insert_drive_file
    {u"doc.on.clipboard", 0xe14f},                  // content_paste
    {u"doc.on.doc", 0xe14d},                        // content_copy
    {u"doc.richtext", 0xe415},                      // picture_as_pdf
    {u"doc.richtext.fill", 0xe415},                 // picture_as_pdf
    {u"doc.text", 0xe873},                          // description
    {u"doc.text.fill", 0xef42},                     // article
    {u"doc.text.magnifyingglass", 0xe880},          // find_in_page
    {u"ellipsis", 0xe5d3},                          // more_horiz
    {u"ellipsis.circle", 0xef64},                   // pending
    {u"exclamationmark.triangle", 0xf083},          // warning_amber
    {u"exclamationmark.triangle.fill", 0xe002},     // warning
    {u"folder", 0xe2c8},                            // folder_open
    {u"folder.badge.plus", 0xe2cc},                 // create_new_folder
    {u"folder.fill", 0xe2c7},                       // folder
    {u"gearshape", 0xe8b8},                         // settings
    {u"globe", 0xe80b},                             // public
    {u"hourglass", 0xe88b},                         // hourglass_empty
    {u"house", 0xe88a},                             // home
    {u"key", 0xe73c},                               // key
    {u"key.fill", 0xe0da},                          // vpn_key
    {u"link", 0xe157},                              // link
    {u"list.bullet", 0xe241},                       // format_list_bulleted
    {u"list.bullet.clipboard", 0xf14d, community},  // clipboard-outline
    {u"list.bullet.rectangle", 0xe0ee},             // list_alt
    {u"magnifyingglass", 0xe8b6},                   // search
    {u"minus.circle", 0xe15d},                      // remove_circle_outline
    {u"moon.stars", 0xef44},                        // bedtime
    {u"note.text", 0xf1fc},                         // sticky_note_2
    {u"pencil", 0xe3c9},                            // edit
    {u"person", 0xe7fd},                            // person
    {u"person.2", 0xe7fb},                          // people
    {u"person.badge.plus", 0xe7fe},                 // person_add
    {u"person.crop.circle", 0xe853},                // account_circle
    {u"photo", 0xe3f4},                             // image
    {u"photo.fill", 0xe410},                        // photo
    {u"photo.on.rectangle", 0xe413},                // photo_library
    {u"photo.slash", 0xf022},                       // hide_image
    {u"plus", 0xe145},                              // add
    {u"plus.circle", 0xe148},                       // add_circle_outline
    {u"plus.circle.fill", 0xe147},                  // add_circle
    {u"plus.square.on.square", 0xe02e},             // library_add
    {u"rectangle.stack", 0xe3e0},                   // filter_none
    {u"shield", 0xf499, community},                 // shield-outline
    {u"slider.horizontal.3", 0xe429},               // tune
    {u"sparkles", 0xe65f},                          // auto_awesome
    {u"square.and.arrow.down", 0xe171},             // save_alt
    {u"square.and.arrow.up", 0xe6b8},               // ios_share
    {u"square.and.pencil", 0xe745},                 // edit_note
    {u"square.grid.2x2", 0xe9b0},                   // grid_view
    {u"square.grid.3x3", 0xe5c3},                   // apps
    {u"square.stack.3d.up", 0xe53b},                // layers
    {u"sun.max", 0xe518},                           // light_mode
    {u"sunset", 0xe1c6},                            // wb_twilight
    {u"tablechart.fill", 0xe265},                   // table_chart
    {u"tag", 0xf05b},                               // sell
    {u"target", 0xe8e1},                            // track_changes
    {u"text.alignleft", 0xe236},                    // format_align_left
    {u"trash", 0xe92e},                             // delete_outline
    {u"tray", 0xe156},                              // inbox
    {u"tray.and.arrow.down", 0xe168},               // move_to_inbox
    {u"tray.full", 0xe97f},                         // all_inbox
    {u"wifi.exclamationmark", 0xe648},              // wifi_off
    {u"xmark", 0xe5cd},                             // close
    {u"xmark.circle.fill", 0xe5c9},                 // cancel
    {u"yensign.circle", 0xf130, community, 0xeafb}, // checkbox-blank-circle-outline around currency_yen
};

// Built once, on the first lookup. The keys are views of string literals and the values point into
// the constant table, both of which last as long as the program, so the hash owns no text and its
// pointers stay valid.
const QHash<QStringView, const Entry *> &entriesByName()
{
    static const QHash<QStringView, const Entry *> entries = [] {
        QHash<QStringView, const Entry *> hash;
        for (const Entry &entry : table)
            hash.insert(entry.name, &entry);
        return hash;
    }();
    return entries;
}

// Null for a name that is not in the table, because value() then returns a default-made pointer.
// Callers must check before they read the row.
const Entry *entry(QStringView name)
{
    return entriesByName().value(name);
}

// The one place where both family names are kept, read and written through the returned reference.
// Each is empty until its setter has run. There is no lock, so the setters must not run while
// another thread reads.
QString &installedFamily(IconFont font)
{
    static QString families[2];
    return families[font == IconFont::Material ? 0 : 1];
}

} // namespace

// An unknown name gives no value instead of a substitute glyph, so the caller decides what to
// show.
std::optional<QChar> glyph(QStringView name)
{
    const Entry *found = entry(name);
    if (!found)
        return std::nullopt;
    return QChar(found->codepoint);
}

// A zero inner codepoint marks a symbol that is whole in one glyph. So "yensign.circle" gives
// 0xeafb, while "plus" gives no value, just as an unknown name does.
std::optional<QChar> innerGlyph(QStringView name)
{
    const Entry *found = entry(name);
    if (!found || found->inner == 0)
        return std::nullopt;
    return QChar(found->inner);
}

// "bookmark" gives the outline family and "plus" the Material Icons one, which also serves unknown
// names. The answer is for the outer glyph: for "yensign.circle" it is the outline family, while
// its inner glyph has to be drawn with fontFamily() without a name.
QString fontFamily(QStringView name)
{
    const Entry *found = entry(name);
    return installedFamily(found ? found->font : IconFont::Material);
}

// Walks the table and not the hash, so the names come in the order of the rows, the same on each
// run.
QStringList names()
{
    QStringList list;
    for (const Entry &entry : table)
        list.append(entry.name.toString());
    return list;
}

QString fontFamily()
{
    return installedFamily(IconFont::Material);
}

// Has to run before QML reads the fontFamily property: that is declared CONSTANT, so bindings that
// have already read the old name are not told of a new one.
void setFontFamily(const QString &family)
{
    installedFamily(IconFont::Material) = family;
}

QString outlineFontFamily()
{
    return installedFamily(IconFont::Community);
}

// Also changes what fontFamily(name) returns for the rows marked community, since both read the
// same stored name.
void setOutlineFontFamily(const QString &family)
{
    installedFamily(IconFont::Community) = family;
}

} // namespace lumora::Symbols

namespace lumora {

// QML is given plain text, so a missing glyph becomes an empty string, and a found one a string of
// one character.
QString SymbolsSingleton::glyph(const QString &name) const
{
    const std::optional<QChar> found = Symbols::glyph(name);
    return found ? QString(*found) : QString();
}

// Empty both for an unknown name and for a symbol without an inner glyph, so a screen can test the
// text to see whether a second glyph is to be drawn.
QString SymbolsSingleton::innerGlyph(const QString &name) const
{
    const std::optional<QChar> found = Symbols::innerGlyph(name);
    return found ? QString(*found) : QString();
}

// Calls the overload that takes a name; the fontFamily property uses the one without, which is
// Material Icons whatever the symbol.
QString SymbolsSingleton::fontFamilyOf(const QString &name) const
{
    return Symbols::fontFamily(name);
}

} // namespace lumora
