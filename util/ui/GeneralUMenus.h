#pragma once
// The interface helper module's pop-up menus: context menus built from item
// texts (the menu language below), the colour menu, pop-up menu controls
// filled and set by name, the font menu, and the ExtendsU operations on menu
// controls and menu-item trees.
#include <cstdint>
#include <memory>
#include <optional>

#include <QPoint>
#include <QString>
#include <QStringList>

#include "framework/core/Array.h"
#include "framework/core/Ref.h"
#include "framework/core/Variant.h"

namespace fw {
class MenuItem;
class PopupMenu;
class Window;
} // namespace fw

namespace tv {
class cNamed;
class VariantVector;
} // namespace tv

namespace tv::GeneralU {

// The colour menu (GeneralU::ColMenuText), with the item lists before and
// after it (each followed or preceded by a separator when given). On a choice
// the name and the hex tag are stored and the answer is true; otherwise both
// stay as they were. The menu opens at `at` (global), or at the mouse
// pointer without one.
bool PopColorMenu(QString& chosenText, fw::Variant& chosenTag, const QString& before,
                  const QString& after, std::optional<QPoint> at = std::nullopt);

// --- pop-up menus -------------------------------------------------------------
// The menu language: items separated by "\"; an item with "#" is a submenu
// (title#entry#entry…, the title itself also an entry tagged with itself); an
// entry "text@tag@ignored" shows text and returns tag; a submenu entry
// without "@" returns the title, a blank and the entry; "-" is a separator.
//   PopMenu("Align\\Align#Left#Right")   // "Align Left" when Left is chosen

// The chosen entry's shown text and tag; false (results untouched) when the
// menu is dismissed.
bool PopMenu(const QStringList& items, QString& chosenText, fw::Variant& chosenTag);
// The chosen tag; nil when dismissed.
fw::Variant PopMenu(const QStringList& items);
// The menu text split at "\"; the chosen tag as text, "" when dismissed.
QString PopMenu(const QString& menuText);
// One entry per item, shown as it stands ("-" a separator); the chosen text or "".
QString PopMenuSimple(const QStringList& items);
// The same, for a value menu opened by a click on the value `current`: the
// entry that is that value (its text, or its text up to the first blank)
// lies under the pointer, so that a stray second click keeps the value;
// without such an entry the menu opens just beside the pointer, no entry
// under it.
QString PopMenuSimple(const QStringList& items, const QString& current);
// The menu tree PopMenu shows for the items (for callers that pop it up
// themselves). Entries are named after their shown text.
std::unique_ptr<fw::MenuItem> BuildMenu(const QStringList& items);

// Pop-up menu controls. A row outside the list selects no row (-1).
// Refills the menu with the items and selects the last row equal to current
// (ignoring case), else row 0.
void SetupMenu(fw::PopupMenu& menu, const QStringList& items, const QString& current);
// Refills the menu with the names of objects 0 to min(last index, lastIndex)
// and selects row `selection`, or the last row when selection is -1.
void SetupNamedMenu(fw::PopupMenu& menu, const fw::Array<fw::Ref<cNamed>>& objects,
                    std::int64_t selection, std::int64_t lastIndex);
void SetupNamedMenu(fw::PopupMenu& menu, VariantVector& objects, std::int64_t selection,
                    std::int64_t lastIndex);
// Selects the last row equal to text, else row defaultRow.
void SetMenu(fw::PopupMenu& menu, const QString& text, std::int64_t defaultRow);

// Appends "Serif", "Sans-serif", "Monospace", "-" and every installed font
// to the menu (nothing is removed first).
void SetupFontMenu(fw::PopupMenu& menu);
// The rows SetupFontMenu appends, in their order.
QStringList FontMenuRows();
// Rows 0 to 2: the application's serif, sans-serif and fixed-width font;
// any other row (or none): the menu's shown text.
QString GetFontMenuFont(const fw::PopupMenu& menu);
// Selects the first row of a font menu equal to the font name (ignoring
// case). A name the menu does not list (a font a file names that this
// computer lacks) gets a row of its own after the others, chosen: the menu
// shows the name and gives it back (text()) until the user chooses another
// row, so that the file keeps it. The menu holds one such row at most, the
// last name's. An empty name selects row defaultRow.
void SetFontMenu(fw::PopupMenu& menu, const QString& font, std::int64_t defaultRow);
// True when the row chosen is the one SetFontMenu added for a font the menu
// does not list.
bool UnlistedFontChosen(const fw::PopupMenu& menu);

} // namespace tv::GeneralU

namespace tv::ExtendsU {

// --- pop-up menu controls and menu trees ---------------------------------------------
// Rows are compared ignoring case; a row outside the list selects no row (-1).
// The last row equal to text, else defaultRow (GeneralU::SetMenu).
void SetMenuItem(fw::PopupMenu& menu, const QString& text, std::int64_t defaultRow);
// The first row equal to name, else defaultRow.
void SetMenuByName(fw::PopupMenu& menu, const QString& name, std::int64_t defaultRow);
// The last row equal to text, else defaultRow; an empty text selects no row.
void Set(fw::PopupMenu& menu, const QString& text, std::int64_t defaultRow);

// True when the item or any item below it (depth first) carries the tag;
// tags compare as Variants (texts ignoring case).
bool MenuHasTag(const fw::MenuItem& item, const fw::Variant& tag);
// The tag of the leaf after the first leaf tagged `tag`, depth first over the
// leaves below the item; `tag` itself when there is no such leaf or it is last.
QString NextTag(const fw::MenuItem& item, const QString& tag);
// The recursive step of NextTag.
void NextTag(const fw::MenuItem& item, const QString& tag, QString& result, bool& found, bool& done);
// Windows carry their own menu bars: this changes nothing.
void SetupMenuBar(fw::Window& window, const QString& menuSetName);

} // namespace tv::ExtendsU
