// Context menus built from item texts, the colour menu, pop-up menu controls
// filled and set by name, the font menu and the tags of menu-item trees.
#include "util/ui/GeneralUMenus.h"

#include <QCursor>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStyleHints>

#include "framework/core/ListOf.h"
#include "framework/core/Text.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/MenuPlace.h"
#include "framework/gui/PopupMenu.h"
#include "util/VariantVector.h"
#include "util/cNamed.h"
#include "util/ExtendsU.h"
#include "util/GeneralU.h"
#include "util/Settings.h"

namespace tv::GeneralU {

namespace {

const QString kAt = QStringLiteral("@");

fw::MenuItem* addEntry(fw::MenuItem& parent, const QString& shown, const QString& tag) {
    fw::MenuItem* item = parent.append(shown, shown);
    item->setTag(tag);
    return item;
}

// An entry "text@tag@…" or, without "@", `shown` tagged with `plainTag`.
void addLanguageEntry(fw::MenuItem& parent, const QString& piece, const QString& plainTag) {
    // Fields count from 1: "Blue@b@x" shows "Blue" with the tag "b", and what follows the second
    // "@" is not used.
    if (piece.contains(kAt))
        addEntry(parent, fw::nthField(piece, kAt, 1), fw::nthField(piece, kAt, 2));
    else
        addEntry(parent, piece, plainTag);
}

// Pops the menu up at the mouse pointer (from the keyboard, at the control
// with the focus); the chosen item or null.
fw::MenuItem* popUp(fw::MenuItem& base) { return fw::MenuBar::popUp(base, fw::menuPlace()); }

// Selects `row`, or no row when it is not in the list.
void selectRow(fw::PopupMenu& menu, std::int64_t row) {
    // The range is tested in 64 bits before the cast, so a huge row cannot wrap round to a valid
    // one; -1 leaves nothing selected.
    menu.setListIndex(row >= 0 && row < menu.listCount() ? int(row) : -1);
}

// The first (or last) row whose text equals text ignoring case; -1.
std::int64_t findRow(const fw::PopupMenu& menu, const QString& text, bool last) {
    // Matters when texts repeat: with rows "A", "B", "a", looking for "a" gives row 2 when `last`
    // is set and row 0 when it is not.
    std::int64_t found = -1;
    for (int row = 0; row < menu.listCount(); ++row) {
        if (fw::sameText(menu.list(row), text)) {
            found = row;
            if (!last)
                break;
        }
    }
    return found;
}

void fillNamed(fw::PopupMenu& menu, const QStringList& names, std::int64_t selection) {
    menu.deleteAllRows();
    menu.addRows(names);
    // A selection of -1 means the last row here, not "none": three names select row 2. With no
    // names it becomes -1 again and nothing is selected.
    selectRow(menu, selection == -1 ? names.size() - 1 : selection);
}

} // namespace

// Each item is one entry, or a submenu when it contains "#". "Colour#Red@r#Blue" gives a submenu
// "Colour" holding "Red" with the tag "r" and "Blue" with the tag "Colour Blue"; the title in the
// default tag keeps equal entries of different submenus apart. The caller owns the returned tree.
std::unique_ptr<fw::MenuItem> BuildMenu(const QStringList& items) {
    auto base = std::make_unique<fw::MenuItem>(QStringLiteral("PopMenu"));
    for (const QString& item : items) {
        if (item.contains(QLatin1Char('#'))) {
            const QStringList pieces = item.split(QLatin1Char('#'));
            const QString& title = pieces.first();
            // The title is not split at "@"; it is shown whole and is its own tag.
            fw::MenuItem* sub = addEntry(*base, title, title);
            for (qsizetype i = 1; i < pieces.size(); ++i)
                addLanguageEntry(*sub, pieces[i], title + QLatin1Char(' ') + pieces[i]);
        } else {
            addLanguageEntry(*base, item, item);
        }
    }
    return base;
}

namespace {

bool popMenuAt(const QStringList& items, QString& chosenText, fw::Variant& chosenTag, QPoint at) {
    const auto base = BuildMenu(items);
    const fw::MenuItem* chosen = fw::MenuBar::popUp(*base, at);
    if (!chosen)
        return false;
    // Text and tag are copied out because the menu tree dies with this function. When the menu is
    // dismissed, both outputs keep what the caller had in them.
    chosenText = chosen->text();
    chosenTag = chosen->tag().toString();
    return true;
}

} // namespace

bool PopMenu(const QStringList& items, QString& chosenText, fw::Variant& chosenTag) {
    return popMenuAt(items, chosenText, chosenTag, fw::menuPlace());
}

fw::Variant PopMenu(const QStringList& items) {
    QString text;
    fw::Variant tag;
    return PopMenu(items, text, tag) ? tag : fw::Variant();
}

// Items are separated by a backslash, and the result is the tag of the chosen entry, not its text:
// for "Red\Blue@b", choosing Blue returns "b".
QString PopMenu(const QString& menuText) { return PopMenu(menuText.split(QLatin1Char('\\'))).toString(); }

// Here "#" and "@" have no special meaning: each item is shown as it stands, and its text is the
// result.
QString PopMenuSimple(const QStringList& items) {
    fw::MenuItem base(QStringLiteral("PopMenu"));
    for (const QString& item : items)
        addEntry(base, item, item);
    const fw::MenuItem* chosen = popUp(base);
    return chosen ? chosen->text() : QString();
}

QString PopMenuSimple(const QStringList& items, const QString& current) {
    fw::MenuItem base(QStringLiteral("PopMenu"));
    const fw::MenuItem* under = nullptr;
    const QString value = current.trimmed();
    for (const QString& item : items) {
        fw::MenuItem* entry = addEntry(base, item, item);
        // Only the part before the first space is compared, case included, so the current value
        // "12" finds the item "12 pt". The first match wins, and a separator is never taken even
        // when the value is "-".
        if (!under && !value.isEmpty() && item != QStringLiteral("-") &&
            fw::sameExact(fw::nthField(item, QStringLiteral(" "), 1), value))
            under = entry;
    }
    // Beyond the distance that still makes a double-click, so the second
    // click lands outside the menu (a menu the keyboard opens stands below
    // its control already).
    const int aside = under || fw::menuByKeyboard() ? 0 : QGuiApplication::styleHints()->mouseDoubleClickDistance() + 2;
    // With a match, the menu is given that entry and no offset; without one, `under` is null and a
    // menu opened by mouse is moved right and down by the same distance.
    const fw::MenuItem* chosen = fw::MenuBar::popUp(base, fw::menuPlace() + QPoint(aside, aside), under);
    return chosen ? chosen->text() : QString();
}

void SetupMenu(fw::PopupMenu& menu, const QStringList& items, const QString& current) {
    menu.deleteAllRows();
    menu.addRows(items);
    const std::int64_t row = findRow(menu, current, true);
    // A text that is not found selects the first row; an empty list fails the range test in
    // selectRow and selects nothing.
    selectRow(menu, row < 0 ? 0 : row);
}

void SetupNamedMenu(fw::PopupMenu& menu, const fw::Array<fw::Ref<cNamed>>& objects, std::int64_t selection,
                    std::int64_t lastIndex) {
    // Both limits are last indexes, not counts: an upper bound of 9 with a lastIndex of 4 lists
    // objects 0 to 4. A lastIndex of -1 lists none, and one beyond the end is cut to the array.
    const std::int64_t n = std::min<std::int64_t>(objects.ubound(), lastIndex);
    QStringList names;
    for (std::int64_t i = 0; i <= n; ++i)
        names << objects[i]->name;
    fillNamed(menu, names, selection);
}

void SetupNamedMenu(fw::PopupMenu& menu, VariantVector& objects, std::int64_t selection, std::int64_t lastIndex) {
    const std::int64_t n = std::min<std::int64_t>(objects.Bound(), lastIndex);
    QStringList names;
    for (std::int64_t i = 0; i <= n; ++i)
        names << objects.GetNamed(i)->name;
    fillNamed(menu, names, selection);
}

void SetMenu(fw::PopupMenu& menu, const QString& text, std::int64_t defaultRow) {
    const std::int64_t row = findRow(menu, text, true);
    // The rows stay as they are; a defaultRow outside the list, such as -1, clears the selection
    // when the text is not found.
    selectRow(menu, row < 0 ? defaultRow : row);
}

bool PopColorMenu(QString& chosenText, fw::Variant& chosenTag, const QString& before, const QString& after,
                  std::optional<QPoint> at) {
    QString text = ColMenuText();
    // The added text is joined on as further items with a "-" item between, so `before` and
    // `after` may each hold several entries separated by backslashes, in the same notation
    // BuildMenu reads.
    if (!before.isEmpty())
        text = before + QStringLiteral("\\-\\") + text;
    if (!after.isEmpty())
        text += QStringLiteral("\\-\\") + after;
    return popMenuAt(text.split(QLatin1Char('\\')), chosenText, chosenTag, at.value_or(fw::menuPlace()));
}

// Adds to the rows already there without clearing them, so the menu must be empty beforehand for
// the rows to stand where GetFontMenuFont expects them.
void SetupFontMenu(fw::PopupMenu& menu) { menu.addRows(FontMenuRows()); }

QStringList FontMenuRows() {
    // Made by appends (see fw::listOf): a window fills its font menu as it opens.
    QStringList rows = fw::listOf(
        {QStringLiteral("Serif"), QStringLiteral("Sans-serif"), QStringLiteral("Monospace"), QStringLiteral("-")});
    // The families start at row 4. The order of the rows before them is fixed, as GetFontMenuFont
    // goes by the numbers 0 to 2.
    rows += QFontDatabase::families();
    return rows;
}

namespace {

// The tag of the row SetFontMenu adds for a font the menu does not list.
const QString kUnlistedFontTag = QStringLiteral("unlisted font");

int unlistedFontRow(const fw::PopupMenu& menu) {
    for (int row = menu.listCount() - 1; row >= 0; --row)
        if (menu.rowTag(row).toString() == kUnlistedFontTag)
            return row;
    return -1;
}

} // namespace

// Prefers a listed row, then the unlisted row already added, and only then adds a new one. An
// empty font selects defaultRow.
void SetFontMenu(fw::PopupMenu& menu, const QString& font, std::int64_t defaultRow) {
    if (font.isEmpty()) {
        selectRow(menu, defaultRow);
        return;
    }
    const int unlisted = unlistedFontRow(menu);
    // The unlisted row is skipped because this comparison ignores case. It must match exactly
    // below, so asking for "foo" when that row reads "Foo" replaces it and keeps the new spelling.
    for (int row = 0; row < menu.listCount(); ++row)
        if (row != unlisted && fw::sameText(menu.list(row), font)) {
            menu.setListIndex(row);
            return;
        }
    if (unlisted >= 0 && fw::sameExact(menu.list(unlisted), font)) {
        menu.setListIndex(unlisted);
        return;
    }
    // The old row goes first, so there is at most one unlisted row; the new row's index is read
    // after both changes, as the removal shifts rows.
    if (unlisted >= 0)
        menu.removeRow(unlisted);
    menu.addRow(font);
    const int added = menu.listCount() - 1;
    menu.setRowTag(added, kUnlistedFontTag);
    menu.setListIndex(added);
}

bool UnlistedFontChosen(const fw::PopupMenu& menu) {
    const int row = menu.listIndex();
    // The test for 0 or more is needed: with nothing selected and no unlisted row both numbers are
    // -1 and would compare equal.
    return row >= 0 && row == unlistedFontRow(menu);
}

QString GetFontMenuFont(const fw::PopupMenu& menu) {
    // The first three rows are generic names, so the font set for each in the settings is returned
    // instead of the row's text.
    switch (menu.listIndex()) {
    case 0: return AppSettings().FontSerif;
    case 1: return AppSettings().Font;
    case 2: return AppSettings().FontFW;
    // The row's own text: a separator row shows nothing but reads "-".
    default: return menu.listIndex() >= 0 ? menu.list(menu.listIndex()) : menu.text();
    }
}

} // namespace tv::GeneralU

namespace tv::ExtendsU {

namespace {

// A menu tag as the system's variant: numbers and booleans keep their kind,
// everything else is its text.
fw::Variant tagVariant(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool();
    case QMetaType::Int: return v.toInt();
    case QMetaType::LongLong: return v.toLongLong();
    case QMetaType::Double: return v.toDouble();
    default: return v.toString();
    }
}

} // namespace

void SetMenuItem(fw::PopupMenu& menu, const QString& text, std::int64_t defaultRow) {
    GeneralU::SetMenu(menu, text, defaultRow);
}

void SetMenuByName(fw::PopupMenu& menu, const QString& name, std::int64_t defaultRow) {
    // Takes the first of several equal rows, where SetMenu takes the last.
    const std::int64_t row = GeneralU::findRow(menu, name, false);
    GeneralU::selectRow(menu, row < 0 ? defaultRow : row);
}

void Set(fw::PopupMenu& menu, const QString& text, std::int64_t defaultRow) {
    // An empty text clears the selection and ignores defaultRow.
    if (text.isEmpty()) {
        menu.setListIndex(-1);
        return;
    }
    SetMenuItem(menu, text, defaultRow);
}

bool MenuHasTag(const fw::MenuItem& item, const fw::Variant& tag) {
    // The item's own tag is tested before its children, at every depth, so a submenu's tag counts
    // too. The tag is converted first so that a number is compared as a number and not as text.
    if (tagVariant(item.tag()) == tag)
        return true;
    for (const fw::MenuItem* child : item.items())
        if (MenuHasTag(*child, tag))
            return true;
    return false;
}

// Returns the tag of the entry after the one tagged `tag`, going through the tree in menu order.
// With entries a, b, c, "a" gives "b"; the last entry and an unknown tag give back the tag passed
// in, since there is no wrap to the start.
QString NextTag(const fw::MenuItem& item, const QString& tag) {
    QString result = tag;
    bool found = false;
    bool done = false;
    NextTag(item, tag, result, found, done);
    return result;
}

void NextTag(const fw::MenuItem& item, const QString& tag, QString& result, bool& found, bool& done) {
    // Only items without children take part; a submenu's own tag is passed over.
    if (item.count() == 0) {
        const QString own = item.tag().toString();
        // Tested before the comparison, so the entry after the match is taken even if its tag is
        // the same.
        if (found) {
            result = own;
            done = true;
        } else if (fw::sameText(own, tag)) {
            found = true;
        }
        return;
    }
    for (const fw::MenuItem* child : item.items()) {
        NextTag(*child, tag, result, found, done);
        // Ends the loops at every level; going on would let each later entry overwrite the result.
        if (done)
            return;
    }
}

void SetupMenuBar(fw::Window&, const QString&) {}

} // namespace tv::ExtendsU
