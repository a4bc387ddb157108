#pragma once
// The extension module: operations that extend a platform type and are
// called as if they were its methods; here each takes that value first.
#include <QString>

#include "framework/core/Array2D.h"
#include "framework/core/FolderItem.h"

namespace tv {
class OStream;
}

namespace tv::ExtendsU {

// Every "<" made "&lt;" and every ">" made "&gt;"; ampersands and quotes stay.
QString EncodeHTML(const QString& text);

// "true" or "false".
QString Str(bool flag);
// The value rounded to `places` decimals, without trailing zeros (NumU::RoundStr).
QString RoundStr(double value, int places);

// The destination becomes a copy of the source (its old contents go).
void Clone(fw::Array2D<double>& destination, const fw::Array2D<double>& source);
// " t" or " f" for every value, a line end after each row and one more after
// the last; to the log stream when `stream` is null.
void Write(const fw::Array2D<bool>& matrix, OStream* stream);

// --- file items (util/ExtendsUFiles.cpp) ----------------------------------------
// The native path of a file item; "" for a null item.
QString Path(const fw::FolderItem& f);

} // namespace tv::ExtendsU

// ===== Colours, dictionaries and menus ===========================================
// (util/GeneralUColours.cpp, util/GeneralUDict.cpp, util/GeneralUMenus.cpp)
#include <cstdint>

#include "framework/core/Color.h"
#include "framework/core/Dictionary.h"

namespace fw {
class MenuItem;
class PopupMenu;
class Window;
} // namespace fw

namespace tv {
class VariantVector;
} // namespace tv

namespace tv::ExtendsU {

// True only when the transparency byte is 255.
bool IsTransparent(fw::Color c);

// --- dictionaries --------------------------------------------------------------
// A key's text form is Variant::toString; prefixes are compared ignoring case.
// Values are shared, never copied. A nil dictionary raises NilObjectException.

// Every source entry whose key text begins with the prefix, stored in the
// target under the text key without the prefix ("_Note" → "Note", "_" → "").
void CopyPrefixed(const fw::Ref<fw::Dictionary>& target, const fw::Ref<fw::Dictionary>& source,
                  const QString& prefix);
// Every source entry: under its own key when the prefix is empty, else under
// the text key prefix + key text.
void CopyAll(const fw::Ref<fw::Dictionary>& target, const fw::Ref<fw::Dictionary>& source,
             const QString& prefix);
// The dictionary stored under the key (emptied when clear), or a new empty one
// stored there. A value that is not a dictionary raises IllegalCastException;
// a nil value gives nil (clear false) or raises NilObjectException (clear true).
fw::Ref<fw::Dictionary> hAdd(const fw::Ref<fw::Dictionary>& dict, const fw::Variant& key, bool clear);
// The vector stored under the key, cut or padded to n values (the first n
// kept), or a new one of n nil values stored there. A value that is not a
// vector raises IllegalCastException; a nil one NilObjectException.
fw::Ref<VariantVector> vAdd(const fw::Ref<fw::Dictionary>& dict, const fw::Variant& key, std::int64_t n);

// The listing of the dictionary: for each entry the indent, the key's text,
// ": " and the value's text, a line end. A nested dictionary (indented by two
// blanks at every depth) or vector starts on the next line; any other object
// is "**Object**".
QString Dump(const fw::Ref<fw::Dictionary>& dict, const QString& indent);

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

// ===== Window placement (util/GeneralUPlacement.cpp) ===============================
namespace fw {
class Window;
} // namespace fw

namespace tv::ExtendsU {

// Gives the window the size while keeping it on the screen that holds its
// top-left corner (the available area less a 20-pixel band at its top): a
// window sticking out on the right moves to the area's left edge, one
// sticking out at the bottom to the area's top, and the size is cut to what
// is left. Shows the window when `show`. A null window raises
// NilObjectException, as do the other forms.
void PlaceWindow(fw::Window* window, int width, int height, bool show);
// Sets the rectangle; only when its corner is within 30 pixels of every
// screen's edges (or off them all) is it kept on screen and shown as above.
void PlaceWindow(fw::Window* window, int left, int top, int width, int height, bool show);
// Keeps the window on screen with its own size.
void PlaceWindow(fw::Window* window, bool show);
// A new window 20 pixels right of and below the third window in front-to-back
// order, or, with two windows or fewer, of the reference's top-right corner;
// then kept on screen and shown.
void PlaceWindow(fw::Window* window, fw::Window* reference);
// When the window is the frontmost of two or more, brings the second to the
// front so that the window becomes second.
void PlaceWindowSecond(fw::Window* window);

} // namespace tv::ExtendsU

// ===== List box, page panel and text field helpers (util/GeneralUListBox.cpp) ==========
namespace fw {
class ListBox;
class PagePanel;
class TextField;
} // namespace fw

namespace tv::ExtendsU {

// Takes the focus from every control of the list's window, then sets the
// column's width entry: "0" to hide it, else the width list's entry for the
// column ("28,28,1*,3*,1*", column 3 → "3*"), or the whole list when it has
// a single entry. A column outside the list raises OutOfBoundsException.
void setColWidth(fw::ListBox& list, int column, bool show, const QString& widthList);
// Hides and shows the panel again so that the help tags of its new page
// appear; called from the panel's Change event.
void fixHelpTagBug(fw::PagePanel& panel);
// Sets the text, selects all of it and gives the field the focus.
void Set(fw::TextField& field, const QString& text);
void setTF(fw::TextField& field, const QString& text);

} // namespace tv::ExtendsU
