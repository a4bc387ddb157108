// The Alt letters of a window's push buttons.
#include <algorithm>
#include <set>

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QSet>
#include <QTabBar>
#include <QTimer>

#include "framework/gui/MenuBar.h"
#include "framework/gui/PagePanel.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/Window.h"

namespace fw {

namespace {

// The letters of the menu bar's titles: Alt and one of them opens its menu,
// and a button given the same letter would leave both unanswered.
// (In a standard set, as the letters below: a window chooses them as it
// opens, and the copy of a Qt set that fails half made keeps its first
// blocks for good.)
std::set<char16_t> menuTitleLetters(const QMenuBar* bar) {
    std::set<char16_t> letters;
    if (!bar)
        return letters;
    // A list of its own, read only (see screenAreas).
    const QList<QAction*> titles = bar->actions();
    for (const QAction* title : titles)
        if (const QChar letter = MenuBar::mnemonicOf(title->text()); !letter.isNull())
            letters.insert(letter.unicode());
    return letters;
}

// The page of a page panel that a widget stands on, the innermost one; null
// for a widget beside every page.
const QWidget* enclosingPage(const QWidget* widget) {
    for (const QWidget* w = widget->parentWidget(); w; w = w->parentWidget())
        if (dynamic_cast<const PagePanel*>(w->parentWidget()))
            return w;
    return nullptr;
}

int pageDepth(const QWidget* page) {
    int depth = 0;
    for (; page; page = enclosingPage(page))
        ++depth;
    return depth;
}

// Whether `inner`, a page, stands somewhere on `outer` (null: the window
// beside every page), and so shows with it.
bool standsOn(const QWidget* inner, const QWidget* outer) {
    for (const QWidget* page = enclosingPage(inner); ; page = enclosingPage(page)) {
        if (page == outer)
            return true;
        if (!page)
            return false;
    }
}

// The letter Alt and the key choose a mnemonic with (Shift aside), in lower
// case; null for any other key.
QChar altLetterOf(const QKeyEvent& key) {
    const Qt::KeyboardModifiers mods = key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (mods != Qt::AltModifier)
        return {};
    const int k = key.key();
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return QChar(u'a' + (k - Qt::Key_A));
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return QChar(u'0' + (k - Qt::Key_0));
    return {};
}

// Whether a control of the window that answers keys now underlines the
// letter: the captions Qt gives Alt shortcuts to.
bool underlines(const QWidget* window, QChar letter) {
    const auto marks = [letter](const QString& caption) { return MenuBar::mnemonicOf(caption) == letter; };
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled())
            continue;
        if (const auto* b = qobject_cast<const QAbstractButton*>(w); b && marks(b->text()))
            return true;
        if (const auto* l = qobject_cast<const QLabel*>(w); l && l->buddy() && marks(l->text()))
            return true;
        if (const auto* g = qobject_cast<const QGroupBox*>(w); g && marks(g->title()))
            return true;
        if (const auto* t = qobject_cast<const QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabEnabled(i) && marks(t->tabText(i)))
                    return true;
    }
    return false;
}

} // namespace

void Window::quietMenuLettersBelow(const QKeyEvent& key) {
    if (windowType() != Qt::Tool)
        return;
    const QChar letter = altLetterOf(key);
    if (letter.isNull() || !underlines(this, letter))
        return;
    // Each window below that Qt counts in: a tool window's parent, and on
    // while that is a tool window too.
    for (QWidget* below = parentWidget() ? parentWidget()->window() : nullptr; below;
         below = below->windowType() == Qt::Tool && below->parentWidget() ? below->parentWidget()->window()
                                                                          : nullptr) {
        for (QMenuBar* bar : below->findChildren<QMenuBar*>()) {
            if (!bar->isEnabled() || bar->window() != below || !menuTitleLetters(bar).contains(letter.unicode()))
                continue;
            // Given back once the key has been matched, before the bar is
            // drawn again (a repaint is queued behind everything else).
            bar->setEnabled(false);
            QTimer::singleShot(0, bar, [bar] { bar->setEnabled(true); });
        }
    }
}

void Window::giveButtonsMnemonics(const QWidget* within) {
    const QList<Control*> list = keyboardOrder();
    // The buttons in the keyboard order, by the page they stand on: the push
    // buttons and the drawn ones that take a letter.
    const auto lettered = [](Control* c) { return dynamic_cast<PushButton*>(c) || !c->mnemonicCaption().isEmpty(); };
    QList<const QWidget*> pages;
    QHash<const QWidget*, QList<Control*>> onPage;
    for (Control* c : list)
        if (lettered(c)) {
            const QWidget* page = enclosingPage(c);
            if (!onPage.contains(page))
                pages << page;
            onPage[page] << c;
        }
    // A page's buttons show with those around its panel, never with another
    // page's: each page chooses on its own, once what stands around it has.
    std::stable_sort(pages.begin(), pages.end(),
                     [](const QWidget* a, const QWidget* b) { return pageDepth(a) < pageDepth(b); });
    const std::set<char16_t> titles = menuTitleLetters(menuBar_);
    for (const QWidget* page : pages) {
        std::set<char16_t> taken = titles;
        const auto take = [&taken](const Control* b) {
            if (const QChar letter = MenuBar::mnemonicOf(b->mnemonicCaption()); !letter.isNull())
                taken.insert(letter.unicode());
        };
        for (const QWidget* around = page; around;) {
            around = enclosingPage(around);
            // (Lists of their own, read only: see screenAreas.)
            const QList<Control*> aroundButtons = onPage.value(around);
            for (const Control* b : aroundButtons)
                take(b);
        }
        // Choosing again, a page's buttons leave alone the letters of the
        // pages on it: those chose around this page's letters, and any of
        // them shows with it.
        if (within)
            for (const QWidget* inner : pages)
                if (inner && inner != page && standsOn(inner, page)) {
                    const QList<Control*> innerButtons = onPage.value(inner);
                    for (const Control* b : innerButtons)
                        if (!within->isAncestorOf(b))
                            take(b);
                }
        QList<Control*> choosing;
        QStringList captions;
        const QList<Control*> pageButtons = onPage.value(page);
        for (Control* b : pageButtons) {
            if (within && !within->isAncestorOf(b)) {
                take(b);
                continue;
            }
            choosing << b;
            // With its own mark: a letter the caption chose stays its own.
            captions << b->mnemonicCaption();
        }
        QStringList marked = MenuBar::withMnemonics(captions, taken);
        for (const QString& m : std::as_const(marked))
            if (const QChar letter = MenuBar::mnemonicOf(m); !letter.isNull())
                taken.insert(letter.unicode());
        // A drawn button whose caption has no letter left (the third "New"
        // of a window) shows one beside it that nothing else answers.
        const QString spare = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
        for (qsizetype i = 0; i < choosing.size(); ++i) {
            if (dynamic_cast<PushButton*>(choosing[i]) || !MenuBar::mnemonicOf(marked[i]).isNull())
                continue;
            for (const QChar letter : spare)
                if (!taken.contains(letter.unicode())) {
                    taken.insert(letter.unicode());
                    marked[i] += QStringLiteral(" (&%1)").arg(letter.toUpper());
                    break;
                }
        }
        for (qsizetype i = 0; i < choosing.size(); ++i)
            choosing[i]->showMnemonic(marked[i]);
    }
}

} // namespace fw
