// The Alt letters of the buttons of windows with a menu bar, and the menu
// keys on the grid window's drawn buttons, as the user meets them.
#include "input/InputFixture.h"

#include <functional>

#include <QAbstractButton>
#include <QMap>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolButton>
#include <QMenuBar>
#include <QScopeGuard>
#include <QSet>

#include "app/App.h"
#include "app/DeveloperMenu.h"
#include "app/ManagerWindow.h"
#include "collection/ui/ContSearchDlg.h"
#include "collection/ui/GridsWindow.h"
#include "document/ui/FWindow.h"
#include "framework/gui/PagePanel.h"
#include "framework/gui/SegmentedControl.h"
#include "framework/gui/TextArea.h"
#include "grid/ui/GridWindow.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapStylesDialog.h"
#include "net/ui/MapWindow.h"
#include "script/FSWindow.h"
#include "support/FocusKeys.h"
#include "text/ui/EditPane.h"
#include "text/ui/KClick.h"
#include "text/ui/TextWindow.h"

namespace {

using namespace tv;
using tvtest::InputFixture;

// The letters the window's menu bar titles open their menus with.
QSet<QChar> titleLetters(fw::Window& w) {
    QSet<QChar> letters;
    for (QAction* title : w.qtMenuBar()->actions())
        letters.insert(fw::MenuBar::mnemonicOf(title->text()));
    return letters;
}

// The key of a mnemonic: a letter in lower case or a digit.
Qt::Key keyOf(QChar letter) {
    return letter.isDigit() ? Qt::Key(Qt::Key_0 + letter.digitValue())
                            : Qt::Key(Qt::Key_A + (letter.unicode() - u'a'));
}

// Presses Alt and the letter where the keyboard focus is, as the user does.
void pressAlt(fw::Window& w, QChar letter) {
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : &w, keyOf(letter), Qt::AltModifier);
}

// Alt and the letter where the focus is, and what they did: the button of
// the window they pressed (null: none) and the title of the menu they opened
// (empty: none), which is closed again. What a pressed button does is held
// back, and the buttons' states are put back, so that every letter of a
// window is tried on the window as it opened.
struct AltAnswer {
    QAbstractButton* pressed = nullptr;
    QString menu;
};
AltAnswer pressAltHeld(fw::Window& w, QChar letter) {
    const QList<QAbstractButton*> buttons = w.findChildren<QAbstractButton*>();
    QHash<QAbstractButton*, bool> checked;
    AltAnswer answer;
    QList<QMetaObject::Connection> links;
    for (QAbstractButton* b : buttons) {
        checked.insert(b, b->isChecked());
        links << QObject::connect(b, &QAbstractButton::pressed, b, [b, &answer] {
            answer.pressed = b;
            b->blockSignals(true);
        });
    }
    pressAlt(w, letter);
    // A press by the keyboard shows the button down a moment before it clicks.
    EXPECT_TRUE(QTest::qWaitFor([&answer] { return !answer.pressed || !answer.pressed->isDown(); }));
    for (const QMetaObject::Connection& link : links)
        QObject::disconnect(link);
    for (QAbstractButton* b : buttons) {
        const QSignalBlocker hold(b);
        b->setChecked(checked.value(b));
    }
    if (answer.pressed)
        answer.pressed->blockSignals(false);
    if (QWidget* popup = QApplication::activePopupWidget()) {
        const auto* menu = qobject_cast<QMenu*>(popup);
        answer.menu = menu ? menu->title() : QStringLiteral("(a pop-up)");
        QTest::keyClick(popup, Qt::Key_Escape);
    }
    return answer;
}

// A window as a row of a table: what it is, and how the user opens it (its
// window, in front).
struct WindowRow {
    const char* name;
    std::function<fw::Window*()> open;
};

class ButtonLettersInputTest : public InputFixture {
protected:
    static std::vector<WindowRow> windowsWithMenuBars();
    static std::vector<WindowRow> toolWindows();
};

// The windows with a menu bar and push buttons.
std::vector<WindowRow> ButtonLettersInputTest::windowsWithMenuBars() {
    return {
        {"the content Find window",
         [] {
             auto* grids = dynamic_cast<GridsWindow*>(openByCommand("NewGrids"));
             if (!grids)
                 return static_cast<fw::Window*>(nullptr);
             grids->DoContSearchDialog();
             return fw::Window::windows().value(0);
         }},
        {"the manager window, its server page made after its open",
         [] {
             ManagerWindow* manager = App().mManager;
             manager->showWindow();
             manager->server();
             manager->EditPanel->setValue(1);
             return static_cast<fw::Window*>(manager);
         }},
        {"a document window, its style panel made as it first shows",
         [] {
             fw::Window* w = openByCommand("NewDocument");
             if (auto* doc = dynamic_cast<FWindow*>(w))
                 doc->ccStyl();
             return w;
         }},
        {"a script window, its style panel made as it first shows",
         [] {
             fw::Window* w = openByCommand("NewScript");
             if (auto* script = dynamic_cast<FSWindow*>(w))
                 script->csStyl();
             return w;
         }},
        {"the mailbox reader", [] { return openByCommand("NewMail"); }},
        {"the tests window", [] { return openByCommand("NewTest"); }},
        {"the automaton window", [] { return openByCommand("NewAtom"); }},
        {"the induction window", [] { return openByCommand("NewInduct"); }},
        {"the reasoner console", [] { return openByCommand("NewReasoner"); }},
        {"the mail analysis window", [] { return openByCommand("NewExpt"); }},
        {"the debug window", [] { return openByCommand("NewDebug"); }},
        {"the movie window", [] { return openByCommand("NewMovie"); }},
        {"the picture viewer", [] { return openByCommand("NewVector"); }},
        {"the graphics tests", [] { return openByCommand("NewGraphics"); }},
        {"the Voronoi test window", [] { return openByCommand("DebugA"); }},
    };
}

// The windows that stand on another, whose menu bar they share the keyboard
// with, each page of them that shows.
std::vector<WindowRow> ButtonLettersInputTest::toolWindows() {
    std::vector<WindowRow> rows;
    const char* const stylesPages[] = {"the net Styles window, its Net page", "the net Styles window, its Node page",
                                       "the net Styles window, its Link page",
                                       "the net Styles window, its State page"};
    for (int page = 0; page < 4; ++page)
        rows.push_back({stylesPages[page], [page] {
                            auto* net = dynamic_cast<MapWindow*>(openByCommand("NewMap"));
                            if (!net)
                                return static_cast<fw::Window*>(nullptr);
                            fw::MenuItem styles(QStringLiteral("TextEditStyle"));
                            EXPECT_TRUE(fw::MenuBar::dispatch(styles, net));
                            MapStylesDialog* d = net->itsMapCanvas().itsMapStyles;
                            if (!d)
                                return static_cast<fw::Window*>(nullptr);
                            QTest::mouseClick(d->SCItem->findChildren<QToolButton*>().value(page), Qt::LeftButton);
                            EXPECT_EQ(d->PPItem->value(), page);
                            return static_cast<fw::Window*>(d);
                        }});
    rows.push_back({"the text window's Text Style palette", [] {
                        auto* text = dynamic_cast<TextWindow*>(openByCommand("NewText"));
                        if (!text)
                            return static_cast<fw::Window*>(nullptr);
                        fw::MenuItem style(QStringLiteral("TextStyle"));
                        EXPECT_TRUE(fw::MenuBar::dispatch(style, text));
                        return text->txt()->itsTextDialog.data();
                    }});
    return rows;
}

// Every window with a menu bar and push buttons: its buttons all have an
// Alt letter, none a title's, and no two shown together share one.
TEST_F(ButtonLettersInputTest, EveryButtonOfAWindowWithAMenuBarHasALetterNoTitleHas) {
    App().mManager = new ManagerWindow;
    for (const auto& row : windowsWithMenuBars()) {
        SCOPED_TRACE(row.name);
        fw::Window* w = row.open();
        ASSERT_NE(w, nullptr);
        ASSERT_NE(w->qtMenuBar(), nullptr);
        activate(w);
        const QSet<QChar> titles = titleLetters(*w);
        ASSERT_FALSE(titles.isEmpty());
        QSet<QChar> shownTogether;
        int buttons = 0;
        for (fw::Control* c : w->controls()) {
            auto* b = dynamic_cast<fw::PushButton*>(c);
            if (!b)
                continue;
            ++buttons;
            SCOPED_TRACE(b->qt()->text().toStdString());
            const QChar letter = fw::MenuBar::mnemonicOf(b->qt()->text());
            ASSERT_FALSE(letter.isNull()) << "no Alt letter";
            EXPECT_FALSE(titles.contains(letter)) << "a title's letter";
            if (b->qt()->isVisibleTo(w)) {
                EXPECT_FALSE(shownTogether.contains(letter)) << "two buttons share it";
                shownTogether.insert(letter);
            }
        }
        EXPECT_GT(buttons, 0);
    }
}

// Each Alt letter a window underlines presses that button, in every window and
// in each window that stands on another (Qt matches the keys of such a
// window with the menu letters of the one below it too): none opens a menu,
// the window's own or another's.
TEST_F(ButtonLettersInputTest, EveryAltLetterAWindowUnderlinesPressesThatButtonAndOpensNoMenu) {
    // With the Developer menu, whose letter the Styles window's Delete has.
    InstallDeveloperMenu();
    const auto removeDeveloperMenu = qScopeGuard([] {
        fw::MenuItem& bar = fw::MenuBar::model();
        bar.remove(int(bar.items().indexOf(bar.find(QStringLiteral("DeveloperMenu")))));
        fw::MenuBar::changed();
    });
    App().mManager = new ManagerWindow;
    std::vector<WindowRow> rows = windowsWithMenuBars();
    for (const WindowRow& row : toolWindows())
        rows.push_back(row);
    // The letters of the windows that stand on another, that the menus of
    // the one below have too.
    QSet<QChar> overTitles;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fw::Window* w = row.open();
        ASSERT_NE(w, nullptr);
        activate(w);
        QMap<QChar, QAbstractButton*> underlined;
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
            if (const QChar letter = fw::MenuBar::mnemonicOf(b->text());
                !letter.isNull() && b->isVisibleTo(w) && b->isEnabled())
                underlined.insert(letter, b);
        if (auto* below = dynamic_cast<fw::Window*>(w->parentWidget() ? w->parentWidget()->window() : nullptr))
            for (const QChar title : titleLetters(*below))
                if (underlined.contains(title))
                    overTitles.insert(title);
        for (auto at = underlined.cbegin(); at != underlined.cend(); ++at) {
            SCOPED_TRACE(at.value()->text().toStdString());
            activate(w);
            const AltAnswer answer = pressAltHeld(*w, at.key());
            EXPECT_EQ(answer.pressed, at.value()) << (answer.pressed ? answer.pressed->text().toStdString() : "none");
            EXPECT_EQ(answer.menu, QString());
        }
    }
    // The letters of the Styles window's Apply and Delete (and the
    // palette's Apply) would open the Analyze and Developer menus of the
    // window below.
    EXPECT_TRUE(overTitles.contains(QLatin1Char('a')));
    EXPECT_TRUE(overTitles.contains(QLatin1Char('d')));
}

// In the content Find window, Alt and the Find button's letter finds, the
// search phrases kept with the collection; Alt and a title's letter still
// opens its menu.
TEST_F(ButtonLettersInputTest, AltAndTheFindButtonsLetterFindsAndATitlesOpensItsMenu) {
    App().mManager = new ManagerWindow;
    auto* grids = dynamic_cast<GridsWindow*>(openByCommand("NewGrids"));
    ASSERT_NE(grids, nullptr);
    grids->DoContSearchDialog();
    auto* search = dynamic_cast<ContSearchDlg*>(fw::Window::windows().value(0));
    ASSERT_NE(search, nullptr);
    activate(search);
    typeInto(search, search->SearchList->qt(), QStringLiteral("young"));
    const QChar find = fw::MenuBar::mnemonicOf(search->FindfBtn->qt()->text());
    ASSERT_FALSE(find.isNull());
    EXPECT_EQ(search->FindfBtn->caption(), QStringLiteral("Find"));
    ASSERT_FALSE(grids->Data(QStringLiteral("ContentSearch")).toString().contains(QStringLiteral("young")));
    // The letter clicks the button as a press does, shown pressed first.
    pressAlt(*search, find);
    EXPECT_TRUE(QTest::qWaitFor(
        [grids] { return grids->Data(QStringLiteral("ContentSearch")).toString().contains(QStringLiteral("young")); }));
    EXPECT_EQ(search->SearchList->text(), QStringLiteral("young"));

    QMenuBar* bar = search->qtMenuBar();
    QAction* file = bar->actions().value(0);
    ASSERT_NE(file, nullptr);
    const QChar letter = fw::MenuBar::mnemonicOf(file->text());
    ASSERT_EQ(letter, QLatin1Char('f'));
    pressAlt(*search, letter);
    ASSERT_EQ(QApplication::activePopupWidget(), file->menu());
    QTest::keyClick(file->menu(), Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// The menu keys opened an empty menu on an analysis button, which has none;
// on the web button they open its menu of web pages, whose choice it shows.
TEST_F(ButtonLettersInputTest, TheMenuKeysOpenNothingOnAnAnalysisButtonAndTheWebButtonsMenu) {
    const char* const grid = tvtest::kStudyGrid;
    App().OpenFile(write(QStringLiteral("study.txt"), grid));
    ASSERT_EQ(GridWindow::OpenWindows().size(), 1);
    const fw::Ref<GridWindow> gw = GridWindow::OpenWindows().last();
    activate(gw->window());
    int opened = 0;
    for (const auto& k : tvtest::kMenuKeys) {
        SCOPED_TRACE(k.name);
        for (KClick* analysis : gw->AKC) {
            SCOPED_TRACE(analysis->GetLabel().toStdString());
            // A menu that opened would take this answer.
            fw::TestHooks::answerPopUp([&opened](fw::MenuItem&) -> fw::MenuItem* {
                ++opened;
                return nullptr;
            });
            const QString label = analysis->GetLabel();
            analysis->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(analysis->hasFocus());
            QTest::keyClick(analysis, k.key, k.modifiers);
            QApplication::processEvents();
            EXPECT_EQ(opened, 0);
            EXPECT_EQ(analysis->GetLabel(), label);
            EXPECT_EQ(fw::TestHooks::pendingAnswers(), 1);
            fw::TestHooks::reset();
        }
        KClick* web = gw->NBKC;
        const QString other = web->GetLabel() == QLatin1String("Display") ? QStringLiteral("Match") : QStringLiteral("Display");
        QStringList offered;
        fw::TestHooks::answerPopUp([&](fw::MenuItem& base) {
            for (fw::MenuItem* item : base.items())
                offered << item->text();
            return base.find(other);
        });
        web->setFocus(Qt::TabFocusReason);
        QTest::keyClick(web, k.key, k.modifiers);
        QApplication::processEvents();
        EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
        EXPECT_TRUE(offered.contains(QStringLiteral("Nimbrel"))) << offered.join(u',').toStdString();
        EXPECT_EQ(web->GetLabel(), other);
    }
    EXPECT_EQ(opened, 0);
}

} // namespace
