#pragma once
// The one menu model that every document window renders as its own QMenuBar,
// and the menu dispatch: a chosen item goes by name to the focused control,
// then the front window, then the application; the first handler answering
// true wins. The enabling chain runs before a menu shows and before a
// shortcut fires, so both see fresh states.
#include <functional>
#include <set>

#include <QChar>
#include <QPoint>
#include <QSet>
#include <QStringList>
#include <QString>

#include "framework/gui/MenuItem.h"

namespace fw {

class Window;

class MenuBar {
public:
    // The shared model: its children are the menus (File, Edit, Windows, Help…).
    static MenuItem& model();
    // Tells every window to render the model again (after structural changes).
    static void changed();

    // Application-level menu handlers and EnableMenuItems.
    static void addAppMenuHandler(const QString& itemName, std::function<bool(int)> handler);
    static void removeAppMenuHandlers();
    static void setAppEnableMenuItems(std::function<void()> handler);

    // Resets enabling (auto-enabled items on, others off) and the captions
    // of items that have a standing one below `root`, and runs
    // EnableMenuItems of the focused control, the window and the application.
    // Then an item that no handler of that chain answers for is disabled (it
    // would do nothing), and so is a submenu left without an enabled item.
    static void updateEnabling(Window* window, MenuItem& root);
    static void updateEnabling(Window* window) { updateEnabling(window, model()); }
    // Whether a handler of that chain (the window's focused control, the
    // window, the application) answers for the item.
    static bool answers(const QString& itemName, Window* window);
    // Dispatches by name: focused control → window → application. True when handled.
    static bool dispatch(const MenuItem& item, Window* window);
    // While a dispatch runs, the window it was chosen in (the one whose menu
    // bar or shortcut the user used), for the application's handlers, which
    // act on the window in front of the user; null otherwise or once it went.
    static Window* choosingWindow();
    // Runs the enabling chain, then dispatches if the item is still enabled.
    static bool choose(MenuItem& item, Window* window);

    // Pops up `base` at a global position and returns the chosen leaf, or null
    // when nothing was chosen. Test hooks answer instead of a real pop-up.
    // With `under`, the menu is placed so that this leaf lies at the position.
    // Presses and releases within the double-click interval of the opening
    // choose nothing: the second click of a double-click that opened the menu
    // must not pick the item it lands on. Entries wider than a sane share of
    // the screen are shown elided (the chosen leaf keeps its whole text).
    static MenuItem* popUp(MenuItem& base, QPoint globalPos, const MenuItem* under = nullptr);

    // The captions with keyboard mnemonics for one menu's items, in order:
    // each gets "&" before the first of its letters or digits not taken by
    // an item above it, word starts first ("Save As..." after "Save" →
    // "Save &As..."); a caption with nothing free takes a letter from one
    // above that can move to another free letter, and gets none only where
    // the letters run out ("Delete", "Add" with "a" and "e" taken:
    // "De&lete", "A&dd"). A caption may
    // name its own: "&x" before a letter or digit marks x, which it claims
    // before the others choose. "&&" in a caption is one "&"; any other
    // "&" shows as it stands. The letters of `taken` (lower case) answer
    // something else already (a window's menu bar titles): no caption gets
    // one, not even as its own. (A standard set: a window's buttons get
    // their letters as it opens, and Qt's set may end the program where its
    // growth fails.)
    static QStringList withMnemonics(const QStringList& captions, const std::set<char16_t>& taken = {});
    // The letter or digit a caption marks as its mnemonic, in lower case;
    // null when it marks none.
    static QChar mnemonicOf(const QString& caption);
    // The caption as shown, without its mnemonic's mark ("&&" read as "&").
    static QString withoutMnemonic(const QString& caption);
    // A caption that shows the text as it stands (a file name, a window
    // title): every "&" doubled.
    static QString literalCaption(const QString& text);
    // Gives the captions of a pop-up menu's tree their mnemonics, each menu
    // and submenu on its own (withMnemonics); separators and hidden items
    // keep theirs. Captions that hold outside text must be literal first.
    static void addMnemonics(MenuItem& menu);
};

} // namespace fw
