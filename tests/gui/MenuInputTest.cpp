// The menu bar as the user meets it: keyboard mnemonics, F10, shortcuts after
// a menu was opened with the mouse, and items that nobody answers for.
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "GuiTestSupport.h"
#include "framework/gui/Canvas.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/PagePanel.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/TestHooks.h"
#include "framework/gui/Window.h"
#include "support/QtWarnings.h"

namespace {

// A window with a focusable canvas that answers Open and the Print submenu's
// first item; it counts what it was asked to do.
class CountingWindow : public fw::Window {
public:
    CountingWindow() : fw::Window(fw::WindowKind::Document, 300, 200) {
        canvas = add<fw::Canvas>(QStringLiteral("Pane"), 0, 0, 300, 200);
        canvas->setAcceptFocus(true);
        addMenuHandler(QStringLiteral("FileOpen"), [this](int) { return ++opens > 0; });
        addMenuHandler(QStringLiteral("PrintFit"), [](int) { return true; });
    }
    void Event_EnableMenuItems() override {
        fw::MenuBar::model().find(QStringLiteral("FileOpen"))->setEnabled(true);
    }
    fw::Canvas* canvas;
    int opens = 0;
};

class MenuInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        fw::MenuItem& bar = fw::MenuBar::model();
        bar.removeAll();
        fw::MenuItem* file = bar.append(QStringLiteral("File"), QStringLiteral("File"));
        file->append(QStringLiteral("FileOpen"), QStringLiteral("Open..."), QStringLiteral("Cmd+O"));
        file->append(QStringLiteral("FileOpenRecent"), QStringLiteral("Open Recent"))->setAutoEnabled(true);
        fw::MenuItem* print = file->append(QStringLiteral("FilePrintSpecial"), QStringLiteral("Print"));
        print->append(QStringLiteral("PrintFit"), QStringLiteral("Fit..."))->setAutoEnabled(true);
        print->append(QStringLiteral("PrintSel"), QStringLiteral("Selected..."))->setAutoEnabled(true);
        fw::MenuItem* edit = bar.append(QStringLiteral("Edit"), QStringLiteral("Edit"));
        edit->append(QStringLiteral("EditRedo"), QStringLiteral("Redo"), QStringLiteral("Cmd+Shift+Z"))->setAutoEnabled(true);
        edit->append(QStringLiteral("EditFind"), QStringLiteral("Find & Replace"));
        fw::MenuBar::removeAppMenuHandlers();
        fw::MenuBar::changed();
        window = new CountingWindow;
        window->showWindow();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        window->canvas->setFocus();
    }
    void TearDown() override {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        delete window;
        fw::MenuBar::removeAppMenuHandlers();
        fw::MenuBar::model().removeAll();
    }
    QMenu* menu(int i) const { return window->qtMenuBar()->actions()[i]->menu(); }
    fw::MenuItem& item(const char* name) { return *fw::MenuBar::model().find(QString::fromLatin1(name)); }

    CountingWindow* window = nullptr;
    fw::TestHooks::Scope hooks;
};

TEST(MenuMnemonicsTest, EachCaptionGetsAFreeLetterWordStartsFirst) {
    const struct {
        const char* name;
        QStringList captions;
        QStringList expected;
        const char* taken = "";   // letters something else answers to
    } rows[] = {
        {"first letters", {"File", "Edit", "Windows", "Help"}, {"&File", "&Edit", "&Windows", "&Help"}},
        {"a taken first letter goes to the next word", {"Save", "Save As..."}, {"&Save", "Save &As..."}},
        {"then to any free letter", {"Open", "Open Recent", "Over"}, {"&Open", "Open &Recent", "O&ver"}},
        {"letter case does not matter", {"Print", "print setup"}, {"&Print", "print &setup"}},
        {"an ampersand of the caption shows", {"Find & Replace"}, {"&Find && Replace"}},
        {"nothing free: no mnemonic", {"ab", "ba", "ab"}, {"&ab", "&ba", "ab"}},
        {"digits serve", {"1 grid.tgrid"}, {"&1 grid.tgrid"}},
        {"a caption's own letter is kept", {"&Undo Typing", "&Redo"}, {"&Undo Typing", "&Redo"}},
        {"and claimed before the others choose", {"Cut", "&Copy"}, {"C&ut", "&Copy"}},
        {"a doubled ampersand is one", {"Salt && Pepper"}, {"&Salt && Pepper"}},
        {"a literal caption shows its ampersands", {fw::MenuBar::literalCaption("R&D.tgrid")}, {"&R&&D.tgrid"}},
        {"letters taken before are left", {"Find", "Open"}, {"F&ind", "&Open"}, "fe"},
        {"a caption's own among them too", {"&Find", "Open"}, {"F&ind", "&Open"}, "f"},
        {"nothing free: one above moves", {"Delete", "Add"}, {"De&lete", "A&dd"}, "ae"},
        {"and one above that in turn", {"Ab", "Bc", "A"}, {"A&b", "B&c", "&A"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        std::set<char16_t> taken;
        for (const QChar c : QString::fromLatin1(r.taken))
            taken.insert(c.unicode());
        EXPECT_EQ(fw::MenuBar::withMnemonics(r.captions, taken), r.expected);
    }
}

TEST_F(MenuInputTest, AShortcutAfterTheMenuWasOpenedWithTheMouseFiresOnce) {
    tvtest::QtWarnings warnings;
    QMenuBar* bar = window->qtMenuBar();
    for (int round = 0; round < 2; ++round) {
        // The menu opens (and is filled again) from a real click on its title.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(bar->actions()[0]).center());
        QMenu* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_EQ(popup, menu(0));
        QTest::keyClick(popup, Qt::Key_Escape);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
    QTest::keyClick(window->canvas, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(window->opens, 1);
    // Opened and closed from the keyboard, the menu bar may keep the focus.
    QTest::keyClick(window->canvas, Qt::Key_F10);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(window->opens, 2);
    EXPECT_TRUE(warnings.messages.isEmpty()) << warnings.messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(MenuInputTest, TitlesAndItemsCarryMnemonicsAndF10OpensTheFirstMenu) {
    QMenuBar* bar = window->qtMenuBar();
    EXPECT_EQ(bar->actions()[0]->text(), QStringLiteral("&File"));
    EXPECT_EQ(bar->actions()[1]->text(), QStringLiteral("&Edit"));
    QTest::keyClick(window->canvas, Qt::Key_F10);
    QMenu* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_EQ(popup, menu(0));
    QStringList texts;
    for (QAction* a : popup->actions())
        texts << a->text();
    EXPECT_EQ(texts, QStringList({"&Open...", "Open &Recent", "&Print"}));
    // The item's letter chooses it while its menu is open.
    QTest::keyClick(popup, Qt::Key_O);
    EXPECT_EQ(window->opens, 1);
}

TEST_F(MenuInputTest, ItemsNobodyAnswersForAndEmptySubmenusAreDisabled) {
    fw::MenuBar::updateEnabling(window);
    EXPECT_TRUE(item("FileOpen").enabled());
    EXPECT_FALSE(item("EditRedo").enabled());          // auto-enabled, but nothing answers it
    EXPECT_FALSE(item("FileOpenRecent").enabled());    // a submenu without items
    EXPECT_TRUE(item("PrintFit").enabled());
    EXPECT_FALSE(item("PrintSel").enabled());
    EXPECT_TRUE(item("FilePrintSpecial").enabled());
    EXPECT_TRUE(item("Edit").enabled());               // a menu of the bar still opens

    // An answer anywhere in the chain keeps an item; none at all loses the submenu.
    fw::MenuBar::addAppMenuHandler(QStringLiteral("EditRedo"), [](int) { return true; });
    fw::MenuBar::updateEnabling(window);
    EXPECT_TRUE(item("EditRedo").enabled());
    fw::MenuBar::model().find(QStringLiteral("FilePrintSpecial"))->item(0)->setAutoEnabled(false);
    fw::MenuBar::updateEnabling(window);
    EXPECT_FALSE(item("FilePrintSpecial").enabled());

    // Choosing a disabled item, by its shortcut too, does nothing.
    EXPECT_FALSE(fw::MenuBar::choose(item("PrintSel"), window));
}

// A window's menus get their items once it has painted; a key pressed or a
// menu opened before that finds them all the same.
TEST_F(MenuInputTest, BeforeTheFirstPaintShortcutsAndMenusAnswer) {
    auto early = std::make_unique<CountingWindow>();
    int paints = 0;
    early->canvas->Paint.bind([&paints](fw::Graphics&, const QRegion&) { ++paints; });
    early->showWindow();
    QApplication::setActiveWindow(early.get());
    early->canvas->setFocus();
    ASSERT_EQ(paints, 0);
    QTest::keyClick(early->canvas, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(early->opens, 1);

    auto other = std::make_unique<CountingWindow>();
    other->showWindow();
    QMenu* file = other->findChild<QMenuBar*>()->actions()[0]->menu();
    emit file->aboutToShow();
    QStringList texts;
    for (QAction* a : file->actions())
        texts << a->text();
    EXPECT_EQ(texts, QStringList({"&Open...", "Open &Recent", "&Print"}));
    EXPECT_EQ(paints, 0);
}

// The titles' letters of a shown window's menu bar, each title's lower case.
QString titleLetters(fw::Window& w) {
    QString letters;
    for (QAction* title : w.qtMenuBar()->actions())
        letters += fw::MenuBar::mnemonicOf(title->text());
    return letters;
}

// A window with a menu bar gave its buttons no Alt letters, since they could
// take a title's: Alt and a letter both titles and a button answer to does
// neither. Its buttons now take the letters the titles leave free, a
// caption's own letter among the titles' giving way too; a caption set later
// keeps a letter, and a title added later takes its letter from the button
// that had it, which chooses again.
TEST_F(MenuInputTest, AWindowsButtonsTakeTheLettersItsTitlesLeaveFree) {
    auto* w = new fw::Window(fw::WindowKind::Document, 400, 100);
    const std::unique_ptr<fw::Window> owned(w);
    QList<fw::PushButton*> buttons;
    QList<int> presses;
    int x = 10;
    for (const char* caption : {"Find", "Edit", "&Fetch", "Save"}) {
        fw::PushButton* b = w->add<fw::PushButton>(QString::fromLatin1(caption), x, 60, 80, 24);
        b->setCaption(QString::fromLatin1(caption));
        const qsizetype at = buttons.size();
        presses << 0;
        b->Action.bind([&presses, at] { ++presses[at]; });
        buttons << b;
        x += 90;
    }
    w->showWindow();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    const auto shown = [&buttons] {
        QStringList texts;
        for (fw::PushButton* b : buttons)
            texts << b->qt()->text();
        return texts;
    };
    EXPECT_EQ(titleLetters(*w), QStringLiteral("fe"));
    EXPECT_EQ(shown(), QStringList({"F&ind", "E&dit", "Fe&tch", "&Save"}));
    EXPECT_EQ(buttons[2]->caption(), QStringLiteral("Fetch"));
    // Alt and the button's letter presses it; Alt and the title's opens its menu.
    const auto alt = [w](char letter) {
        // In front again once a menu closed, as the window manager leaves it.
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : w, Qt::Key(Qt::Key_A + (letter - 'a')), Qt::AltModifier);
    };
    // A button's letter clicks it as a press does, shown pressed first.
    const auto pressedAs = [&presses](const QList<int>& expected) {
        return QTest::qWaitFor([&] { return presses == expected; });
    };
    alt('i');
    EXPECT_TRUE(pressedAs({1, 0, 0, 0}));
    alt('f');
    QMenu* file = w->qtMenuBar()->actions()[0]->menu();
    ASSERT_EQ(QApplication::activePopupWidget(), file);
    QTest::keyClick(file, Qt::Key_Escape);
    EXPECT_EQ(presses, QList<int>({1, 0, 0, 0}));

    // A caption set later keeps a letter no other button or title has.
    buttons[0]->setCaption(QStringLiteral("Stop"));
    EXPECT_EQ(shown(), QStringList({"St&op", "E&dit", "Fe&tch", "&Save"}));
    alt('o');
    EXPECT_TRUE(pressedAs({2, 0, 0, 0}));

    // A title that comes later takes its letter; the others keep theirs.
    fw::MenuBar::model().append(QStringLiteral("Options"), QStringLiteral("Options"))
        ->append(QStringLiteral("OptionsAll"), QStringLiteral("All"))
        ->setAutoEnabled(true);
    fw::MenuBar::changed();
    EXPECT_EQ(titleLetters(*w), QStringLiteral("feo"));
    EXPECT_EQ(shown(), QStringList({"Sto&p", "E&dit", "Fe&tch", "&Save"}));
    alt('p');
    EXPECT_TRUE(pressedAs({3, 0, 0, 0}));
    alt('o');
    QMenu* options = w->qtMenuBar()->actions()[2]->menu();
    ASSERT_EQ(QApplication::activePopupWidget(), options);
    QTest::keyClick(options, Qt::Key_Escape);
    EXPECT_EQ(presses, QList<int>({3, 0, 0, 0}));
}

// The buttons of a page of a page panel never show with another page's: each
// page's choose on their own, the same caption the same letter, but none a
// letter of the titles or of a button beside the panel, shown with them all.
// A document window with a panel of two pages, and the buttons put on them
// or beside the panel, each press counted.
struct TwoPageWindow {
    const std::unique_ptr<fw::Window> w = std::make_unique<fw::Window>(fw::WindowKind::Document, 400, 200);
    fw::PagePanel* const panel = w->add<fw::PagePanel>(QStringLiteral("Pages"), 0, 0, 400, 150);
    QWidget* const first = panel->appendPage();
    QWidget* const second = panel->appendPage();
    QList<int> presses;

    fw::PushButton* button(QWidget* on, const char* caption, int x) {
        fw::PushButton* b = w->add<fw::PushButton>(on, QString::fromLatin1(caption), x, 160, 80, 24);
        b->setCaption(QString::fromLatin1(caption));
        const qsizetype at = presses.size();
        presses << 0;
        b->Action.bind([this, at] { ++presses[at]; });
        return b;
    }
};

TEST_F(MenuInputTest, EachPagesButtonsChooseOnTheirOwnAfterThoseBesideThePanel) {
    TwoPageWindow paged;
    fw::PushButton* done = paged.button(nullptr, "Done", 10);
    fw::PushButton* deleteFirst = paged.button(paged.first, "Delete", 100);
    fw::PushButton* deleteSecond = paged.button(paged.second, "Delete", 100);
    fw::PushButton* dump = paged.button(paged.second, "Dump", 190);
    paged.w->showWindow();
    EXPECT_EQ(done->qt()->text(), QStringLiteral("&Done"));
    EXPECT_EQ(deleteFirst->qt()->text(), QStringLiteral("De&lete"));
    EXPECT_EQ(deleteSecond->qt()->text(), QStringLiteral("De&lete"));
    EXPECT_EQ(dump->qt()->text(), QStringLiteral("D&ump"));
}

// A button beside the panel that takes a new caption chooses again around
// the pages' letters too: each page chose its own around the button's, and
// any of them shows with it, so the letter it would take first, that a
// page's button has, would answer neither.
TEST_F(MenuInputTest, AButtonBesideThePanelThatChoosesAgainLeavesThePagesLettersToThem) {
    TwoPageWindow paged;
    fw::Window* w = paged.w.get();
    const QList<int>& presses = paged.presses;
    fw::PushButton* done = paged.button(nullptr, "Done", 10);
    fw::PushButton* deleteFirst = paged.button(paged.first, "Delete", 100);
    fw::PushButton* dump = paged.button(paged.second, "Dump", 190);
    w->showWindow();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ASSERT_EQ(deleteFirst->qt()->text(), QStringLiteral("De&lete"));
    ASSERT_EQ(dump->qt()->text(), QStringLiteral("D&ump"));

    done->setCaption(QStringLiteral("Later"));
    EXPECT_EQ(done->qt()->text(), QStringLiteral("L&ater"));
    EXPECT_EQ(deleteFirst->qt()->text(), QStringLiteral("De&lete")) << "a page's letter stays its button's";
    done->setCaption(QStringLiteral("Undo"));
    EXPECT_EQ(done->qt()->text(), QStringLiteral("U&ndo")) << "nor takes a letter of a page not shown";
    // Each letter reaches its own button.
    const auto alt = [w](char letter) {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : w, Qt::Key(Qt::Key_A + (letter - 'a')), Qt::AltModifier);
    };
    alt('l');
    EXPECT_TRUE(QTest::qWaitFor([&] { return presses == QList<int>({0, 1, 0}); }));
    alt('n');
    EXPECT_TRUE(QTest::qWaitFor([&] { return presses == QList<int>({1, 1, 0}); }));
}

} // namespace
