#include "framework/gui/MenuBar.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QHash>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSet>
#include <QStyleHints>

#include "framework/core/Exceptions.h"
#include "framework/gui/Blocking.h"
#include "framework/gui/Control.h"
#include "framework/gui/MenuHandlers.h"
#include "framework/gui/TestHooks.h"
#include "framework/gui/Window.h"

namespace fw {

namespace {

struct AppMenu {
    MenuHandlers handlers;
    std::function<void()> enableMenuItems;
};

AppMenu& app() {
    static AppMenu a;
    return a;
}

QPointer<Window>& choosing() {
    static QPointer<Window> window;
    return window;
}

// A pop-up that takes no mouse button within the double-click interval of
// its opening: the click that follows the one that opened it belongs to a
// double-click on what lies below, not to the item now under the pointer.
class PopUpMenu : public QMenu {
public:
    using QMenu::QMenu;

protected:
    void showEvent(QShowEvent* e) override {
        shown_.start();
        QMenu::showEvent(e);
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (tooSoon())
            return e->accept();
        QMenu::mousePressEvent(e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (tooSoon())
            return e->accept();
        QMenu::mouseDoubleClickEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (tooSoon())
            return e->accept();
        QMenu::mouseReleaseEvent(e);
    }

private:
    bool tooSoon() const {
        return shown_.isValid() && shown_.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval();
    }
    QElapsedTimer shown_;
};

// The widest an entry shows: a long pole elided, never a screen-wide menu.
int widestEntry(const QMenu& menu, QPoint at) {
    const QScreen* screen = QGuiApplication::screenAt(at);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const int byScreen = screen ? screen->availableGeometry().width() / 2 : 600;
    return std::min(byScreen, QFontMetrics(menu.font()).averageCharWidth() * 60);
}

void fillPopUp(QMenu* menu, MenuItem& model, QHash<QAction*, MenuItem*>& map, int widest) {
    const QFontMetrics metrics(menu->font());
    const auto shown = [&](const QString& text) { return metrics.elidedText(text, Qt::ElideRight, widest); };
    for (MenuItem* item : model.items()) {
        if (!item->visible())
            continue;
        if (item->isSeparator()) {
            menu->addSeparator();
        } else if (item->count() > 0) {
            QMenu* sub = menu->addMenu(shown(item->text()));
            sub->setEnabled(item->enabled());
            fillPopUp(sub, *item, map, widest);
        } else {
            QAction* a = menu->addAction(shown(item->text()));
            a->setEnabled(item->enabled());
            a->setCheckable(item->checked());
            a->setChecked(item->checked());
            map.insert(a, item);
        }
    }
}

bool answered(const QString& name, Window* window, Control* control) {
    return (control && control->hasMenuHandler(name)) || (window && window->hasMenuHandler(name))
        || app().handlers.has(name);
}

// Disables an item nobody answers for, and a submenu with no enabled item
// left; true when the item stays an enabled choice.
bool disableUnanswered(MenuItem& item, Window* window, Control* control) {
    if (item.isSeparator())
        return false;
    if (item.count() == 0) {
        if (item.enabled() && !answered(item.name(), window, control))
            item.setEnabled(false);
    } else {
        bool any = false;
        for (MenuItem* child : item.items())
            any = disableUnanswered(*child, window, control) || any;
        if (!any)
            item.setEnabled(false);
    }
    return item.enabled() && item.visible();
}

} // namespace

bool MenuBar::answers(const QString& itemName, Window* window) {
    return answered(itemName, window, window ? window->focusControl() : nullptr);
}

MenuItem& MenuBar::model() {
    static MenuItem* root = new MenuItem(QStringLiteral("MenuBar"));
    return *root;
}

void MenuBar::changed() {
    for (Window* w : Window::windows())
        w->rebuildMenuBar();
}

void MenuBar::addAppMenuHandler(const QString& itemName, std::function<bool(int)> handler) {
    app().handlers.add(itemName, std::move(handler));
}

void MenuBar::removeAppMenuHandlers() {
    app().handlers.clear();
    app().enableMenuItems = nullptr;
}

void MenuBar::setAppEnableMenuItems(std::function<void()> handler) { app().enableMenuItems = std::move(handler); }

void MenuBar::updateEnabling(Window* window, MenuItem& root) {
    root.forEach([](MenuItem& m) {
        m.setEnabled(m.autoEnabled() || m.count() > 0 || m.isSeparator());
        if (!m.standingText().isNull())
            m.setText(m.standingText());
    });
    Control* control = window ? window->focusControl() : nullptr;
    if (window) {
        if (control)
            control->Event_EnableMenuItems();
        window->Event_EnableMenuItems();
    }
    if (app().enableMenuItems)
        app().enableMenuItems();
    // The menus of the bar stay open to look into, however empty.
    const bool isBar = &root == &model();
    for (MenuItem* child : root.items()) {
        if (isBar)
            for (MenuItem* item : child->items())
                disableUnanswered(*item, window, control);
        else
            disableUnanswered(*child, window, control);
    }
}

bool MenuBar::dispatch(const MenuItem& item, Window* window) {
    const QScopedValueRollback<QPointer<Window>> chosenIn(choosing(), window);
    if (window) {
        if (Control* c = window->focusControl())
            if (c->handleMenu(item))
                return true;
        if (window->handleMenu(item))
            return true;
    }
    return app().handlers.handle(item.name(), item.index());
}

Window* MenuBar::choosingWindow() { return choosing().data(); }

bool MenuBar::choose(MenuItem& item, Window* window) {
    QPointer<MenuItem> guard(&item);
    updateEnabling(window);
    if (!guard || !guard->enabled())
        return false;
    return dispatch(*guard, window);
}

namespace {

// A caption as it shows, and the place of its own mnemonic in it (-1 for
// none): "&x" before a letter or digit marks x, "&&" is one "&", any other
// "&" shows as it stands.
struct Caption {
    QString shown;
    qsizetype own = -1;
};

Caption parsed(const QString& caption) {
    Caption c;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) {
            if (caption[i + 1] == QLatin1Char('&')) {
                c.shown += QLatin1Char('&');
                ++i;
                continue;
            }
            if (c.own < 0 && caption[i + 1].isLetterOrNumber()) {
                c.own = c.shown.size();
                continue;
            }
        }
        c.shown += caption[i];
    }
    return c;
}

// The places a caption may take its mnemonic at, in the order it prefers
// them: word starts first, then any letter or digit; each letter once.
QList<qsizetype> mnemonicPlaces(const QString& caption) {
    QList<qsizetype> places;
    // (A standard set: Qt's hash may end the program where its growth fails.)
    std::set<char16_t> seen;
    for (int pass = 0; pass < 2; ++pass)
        for (qsizetype i = 0; i < caption.size(); ++i) {
            const QChar c = caption[i];
            const bool wordStart = i == 0 || !caption[i - 1].isLetterOrNumber();
            if (c.isLetterOrNumber() && (pass == 1 || wordStart) && !seen.contains(c.toLower().unicode())) {
                seen.insert(c.toLower().unicode());
                places << i;
            }
        }
    return places;
}

} // namespace

QString MenuBar::withoutMnemonic(const QString& caption) { return parsed(caption).shown; }

QChar MenuBar::mnemonicOf(const QString& caption) {
    const Caption c = parsed(caption);
    return c.own >= 0 ? c.shown[c.own].toLower() : QChar();
}

QStringList MenuBar::withMnemonics(const QStringList& captions, const std::set<char16_t>& takenBefore) {
    // The letters and their holders are kept in the standard containers:
    // a window's buttons get their letters as it opens, and a failed
    // allocation there leaves nothing behind in them (a copy of Qt's set
    // that fails half made keeps its first blocks for good).
    QList<Caption> parts;
    std::set<char16_t> taken = takenBefore;
    // The captions that name their own letter claim it first, where nothing
    // else answers to it: one that does would leave both unanswered.
    for (const QString& caption : captions) {
        parts << parsed(caption);
        Caption& part = parts.last();
        if (part.own >= 0 && takenBefore.contains(part.shown[part.own].toLower().unicode()))
            part.own = -1;
        if (part.own >= 0)
            taken.insert(part.shown[part.own].toLower().unicode());
    }
    const auto letterAt = [&parts](qsizetype n, qsizetype at) { return parts[n].shown[at].toLower().unicode(); };
    QList<QList<qsizetype>> places;
    QList<qsizetype> chosen;
    // The caption that chose each letter (not one that named its own).
    std::map<char16_t, qsizetype> holder;
    for (qsizetype n = 0; n < parts.size(); ++n) {
        places << mnemonicPlaces(parts[n].shown);
        chosen << parts[n].own;
        if (chosen[n] >= 0)
            continue;
        for (const qsizetype at : places[n])
            if (!taken.contains(letterAt(n, at))) {
                chosen[n] = at;
                taken.insert(letterAt(n, at));
                holder[letterAt(n, at)] = n;
                break;
            }
    }
    // A caption left with nothing free takes a letter from one above that
    // can move to another letter still free (or freed the same way), so
    // that every caption gets one where the letters allow.
    const std::function<bool(qsizetype, std::set<char16_t>&)> claim = [&](qsizetype n, std::set<char16_t>& seen) {
        for (const qsizetype at : places[n]) {
            const char16_t letter = letterAt(n, at);
            if (seen.contains(letter))
                continue;
            seen.insert(letter);
            const auto held = holder.find(letter);
            if (!taken.contains(letter) || (held != holder.end() && claim(held->second, seen))) {
                chosen[n] = at;
                taken.insert(letter);
                holder[letter] = n;
                return true;
            }
        }
        return false;
    };
    for (qsizetype n = 0; n < parts.size(); ++n)
        if (chosen[n] < 0) {
            std::set<char16_t> seen;
            claim(n, seen);
        }
    QStringList out;
    for (qsizetype n = 0; n < parts.size(); ++n) {
        const QString& caption = parts[n].shown;
        QString text;
        for (qsizetype i = 0; i < caption.size(); ++i) {
            if (i == chosen[n])
                text += QLatin1Char('&');
            text += caption[i];
            if (caption[i] == QLatin1Char('&'))
                text += QLatin1Char('&');
        }
        out << text;
    }
    return out;
}

void MenuBar::addMnemonics(MenuItem& menu) {
    QList<MenuItem*> shown;
    QStringList captions;
    for (MenuItem* item : menu.items())
        if (item->visible() && !item->isSeparator()) {
            shown << item;
            captions << item->text();
        }
    const QStringList marked = withMnemonics(captions);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        shown[i]->setText(marked[i]);
        if (shown[i]->count() > 0)
            addMnemonics(*shown[i]);
    }
}

QString MenuBar::literalCaption(const QString& text) { return QString(text).replace(QLatin1Char('&'), QStringLiteral("&&")); }

MenuItem* MenuBar::popUp(MenuItem& base, QPoint globalPos, const MenuItem* under) {
    Blocking::begin();
    const bool byHand = TestHooks::takePopUpOpen();
    if (auto answer = byHand ? std::nullopt : TestHooks::takePopUp())
        return (*answer)(base);
    if (!byHand && TestHooks::mustAnswer())
        throw RuntimeException(QStringLiteral("No scripted answer for the pop-up menu \"%1\"").arg(base.name()));
    PopUpMenu menu;
    QHash<QAction*, MenuItem*> map;
    fillPopUp(&menu, base, map, widestEntry(menu, globalPos));
    QAction* at = under ? map.key(const_cast<MenuItem*>(under), nullptr) : nullptr;
    QAction* chosen = menu.exec(globalPos, at);
    return chosen ? map.value(chosen) : nullptr;
}

} // namespace fw
