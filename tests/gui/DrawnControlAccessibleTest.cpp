// What a screen reader is told of a control that draws itself and of a
// window: the framework's interfaces read through Qt's accessibility, as an
// assistive client asks for them.
#include <gtest/gtest.h>

#include <QAccessibleActionInterface>
#include <QTest>

#include "GuiTestSupport.h"
#include "framework/gui/Accessibility.h"
#include "framework/gui/Canvas.h"
#include "framework/gui/DrawnControlAccessible.h"
#include "framework/gui/Window.h"
#include "support/AssistiveClient.h"
#include "support/Soon.h"

namespace {

// Taken from Qt, so that the actions a face offers and those read back compare equal. Their texts
// show in the notes as "Press" and "ShowMenu".
const QString kPress = QAccessibleActionInterface::pressAction();
const QString kMenu = QAccessibleActionInterface::showMenuAction();

// A drawn control whose face the test sets; it notes the actions it gets.
class Board : public fw::Canvas {
public:
    // Qt asks for the interface as the control first shows: the face has
    // its role by then, as a drawn kind's always has.
    Board(QWidget* parent, const QString& name, int index = -1) : fw::Canvas(parent, name, index) {
        face.role = QAccessible::PushButton;
    }
    // Public, for the tests to change between queries; accessibleFace hands out whatever it holds
    // at that moment.
    fw::DrawnFace face;
    QStringList done;

    fw::DrawnFace accessibleFace() const override { return face; }
    // The item is -1 for the control itself, otherwise the index in face.items: "Press 2" is a
    // press on the third choice.
    void doAccessibleAction(const QString& action, int item) override {
        done << QStringLiteral("%1 %2").arg(action).arg(item);
    }
};

// Puts a control with a face beside a plain canvas without one, so that both kinds of interface
// can be asked for in one window.
class BoardWindow : public fw::Window {
public:
    BoardWindow() : fw::Window(fw::WindowKind::Document, 300, 100) {
        setTitle(QStringLiteral("Boards"));
        board = add<Board>(QStringLiteral("Board"), 10, 10, 120, 30);
        // The focusable state and the setFocus calls in the tests rely on this.
        board->setAcceptFocus(true);
        plain = add<fw::Canvas>(QStringLiteral("Plain"), 150, 10, 100, 30);
    }
    Board* board;
    fw::Canvas* plain;
};

// Each test gets a window of its own, so faces, names and noted actions do not carry over from one
// test to the next.
class DrawnControlAccessibleTest : public ::testing::Test {
protected:
    void SetUp() override {
        w = new BoardWindow;
        w->showWindow();
        // A widget has the keyboard focus only in the active window, and several tests wait for
        // hasFocus.
        QApplication::setActiveWindow(w);
    }
    // Runs even when an assertion ends a test early. The controls go with their window, so no
    // interface may be used after this.
    void TearDown() override { delete w; }
    QAccessibleInterface* of(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget); }
    // The board's interface after its face changed: Qt keeps one per object,
    // and it reads the face afresh.
    QAccessibleInterface* board(const fw::DrawnFace& face) {
        w->board->face = face;
        return of(w->board);
    }
    BoardWindow* w = nullptr;
};

// Plain does not override accessibleFace, so the framework's interface must stay out of the way.
// Client is the role Qt gives a widget it knows nothing special about.
TEST_F(DrawnControlAccessibleTest, AControlWithoutAFaceKeepsQtsOwnInterface) {
    QAccessibleInterface* plain = of(w->plain);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(dynamic_cast<fw::DrawnControlAccessible*>(plain), nullptr);
    EXPECT_EQ(plain->role(), QAccessible::Client);
}

// Each row sets a face and a help tag, then compares what a client reads. The columns after the
// help tag are what the face is given; those from spoken on are what must come out.
TEST_F(DrawnControlAccessibleTest, TheFaceGivesTheRoleNameAndStatesOfItsKind) {
    struct Case {
        const char* what;
        QAccessible::Role role;
        const char* name;
        const char* help;
        bool checkable, checked, pressed, popup;
        // The name without its mnemonic mark, "&Open" as "Open". With an empty name it is the help
        // tag up to its first bracket, full stop or dash.
        const char* spoken;
        // One checked flag in the face comes out as one of two states: a toggle or radio button
        // that is on reads as checked, a tab that is on reads as selected.
        bool checkedState, selectedState;
    };
    const Case cases[] = {
        {"push button", QAccessible::PushButton, "&Open", "", false, false, false, false, "Open", false, false},
        {"pressed", QAccessible::PushButton, "Compare", "", false, false, true, false, "Compare", false, false},
        {"toggle", QAccessible::Button, "Styles", "", true, true, false, false, "Styles", true, false},
        {"tab on", QAccessible::PageTab, "Elements", "", false, true, false, false, "Elements", false, true},
        {"tab off", QAccessible::PageTab, "Ratings", "", false, false, false, false, "Ratings", false, false},
        {"menu", QAccessible::ButtonMenu, "Scripts", "", false, false, false, true, "Scripts", false, false},
        {"radio", QAccessible::RadioButton, "Oval", "", true, true, false, false, "Oval", true, false},
        // A picture button is named by its help tag's first words.
        {"bracket", QAccessible::ButtonMenu, "", "Set line colour (click in left side for standard colours)", false,
         false, false, true, "Set line colour", false, false},
        {"sentence", QAccessible::ButtonMenu, "", "Select tab leader. Click its right half for the next.", false,
         false, false, true, "Select tab leader", false, false},
        {"dash", QAccessible::ButtonMenu, "", "Text color\u2014a thick gray surround shows the default", false,
         false, false, true, "Text color", false, false},
        {"whole", QAccessible::RadioButton, "", "Rounded rectangle.", true, false, false, false, "Rounded rectangle",
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new face for each row, so that no flag stays on from the row before. The help tag is
        // set each time too, the empty one clearing the last.
        fw::DrawnFace face;
        face.role = c.role;
        face.name = QString::fromUtf8(c.name);
        face.checkable = c.checkable;
        face.checked = c.checked;
        face.pressed = c.pressed;
        face.hasPopup = c.popup;
        face.actions = {kPress};
        w->board->setHelpTag(QString::fromUtf8(c.help));
        QAccessibleInterface* i = board(face);
        // A null interface would fail here as well, since the cast of null is null, so the lines
        // below may use the pointer.
        ASSERT_NE(dynamic_cast<fw::DrawnControlAccessible*>(i), nullptr);
        EXPECT_EQ(i->role(), c.role);
        EXPECT_EQ(i->text(QAccessible::Name), QString::fromUtf8(c.spoken));
        const QAccessible::State s = i->state();
        EXPECT_TRUE(s.focusable);
        // Qt keeps the states as one-bit integers; the conversion makes them comparable with the
        // table's bools.
        EXPECT_EQ(bool(s.checkable), c.checkable);
        EXPECT_EQ(bool(s.checked), c.checkedState);
        EXPECT_EQ(bool(s.selected), c.selectedState);
        EXPECT_EQ(bool(s.pressed), c.pressed);
        EXPECT_EQ(bool(s.hasPopup), c.popup);
        EXPECT_EQ(i->actionInterface()->actionNames(), QStringList{kPress});
    }
    // A name the owner gives wins over the face's.
    w->board->setAccessibleName(QStringLiteral("Offer \u201CNone\u201D in the menu of ratings"));
    // The last row left the board with an empty name and the help tag "Rounded rectangle.", so
    // without the owner's name this would read "Rounded rectangle".
    EXPECT_EQ(of(w->board)->text(QAccessible::Name), QStringLiteral("Offer \u201CNone\u201D in the menu of ratings"));
}

// One interface is kept throughout: each state must be worked out when asked for, not stored when
// the interface was made.
TEST_F(DrawnControlAccessibleTest, FocusAndGreyingAndHidingReadAsQtsWidgetsDo) {
    fw::DrawnFace face;
    face.role = QAccessible::PushButton;
    face.name = QStringLiteral("New");
    face.actions = {kPress, kMenu};
    QAccessibleInterface* i = board(face);
    w->board->setFocus();
    // The focus may arrive only after some events are handled, so it is waited for instead of
    // checked at once.
    ASSERT_SOON(w->board->hasFocus());
    EXPECT_TRUE(i->state().focused);
    EXPECT_EQ(i->actionInterface()->actionNames(), (QStringList{kPress, kMenu}));
    // Greyed: unavailable, with nothing to do.
    w->board->setEnabled(false);
    EXPECT_TRUE(i->state().disabled);
    EXPECT_TRUE(i->actionInterface()->actionNames().isEmpty());
    i->actionInterface()->doAction(kPress);
    // Actions are carried out after doAction has returned. Without handling events here, the check
    // below would pass even if the press were still on its way.
    QApplication::processEvents();
    EXPECT_TRUE(w->board->done.isEmpty());
    // Enabled again, so that hiding is the only thing the last check sees.
    w->board->setEnabled(true);
    w->board->hide();
    EXPECT_TRUE(i->state().invisible);
}

TEST_F(DrawnControlAccessibleTest, AnActionIsDoneAsTheCallHasReturned) {
    fw::DrawnFace face;
    face.role = QAccessible::PushButton;
    face.name = QStringLiteral("Open");
    face.actions = {kPress, kMenu};
    QAccessibleActionInterface* actions = board(face)->actionInterface();
    ASSERT_NE(actions, nullptr);
    // A click may open a menu or a dialog that waits: the screen reader's
    // call returns first, as with Qt's own buttons.
    actions->doAction(kMenu);
    // Checked before any event is handled: had the action run inside the call, the note would
    // already be there.
    EXPECT_TRUE(w->board->done.isEmpty());
    EXPECT_SOON_EQ(w->board->done, QStringList{QStringLiteral("ShowMenu -1")});
    // An action the control does not have does nothing.
    actions->doAction(QAccessibleActionInterface::toggleAction());
    // Sent after the refused toggle as a marker. Were the toggle let through, its note would stand
    // before this press and the lists would differ.
    actions->doAction(kPress);
    EXPECT_SOON_EQ(w->board->done, (QStringList{QStringLiteral("ShowMenu -1"), QStringLiteral("Press -1")}));
}

TEST_F(DrawnControlAccessibleTest, APalettesChoicesAreItsChildren) {
    fw::DrawnFace face;
    face.role = QAccessible::List;
    const char* const names[] = {"Person", "Place", "Thing"};
    for (int k = 0; k < 3; ++k) {
        fw::DrawnFace item;
        item.role = QAccessible::ListItem;
        item.name = QString::fromLatin1(names[k]);
        // In the board's own coordinates: the three items start at 0, 40 and 80 and together fill
        // its 120 by 30.
        item.rect = QRect(40 * k, 0, 40, 30);
        // Only the middle item, "Place", is both chosen and focused, so a mix-up of indexes would
        // show on its neighbours.
        item.checked = item.focused = k == 1;
        item.actions = {kPress};
        face.items.push_back(item);
    }
    QAccessibleInterface* list = board(face);
    // The board itself takes the keyboard focus; the item its face marks as focused is then what
    // focusChild must give.
    w->board->setFocus();
    ASSERT_SOON(w->board->hasFocus());
    ASSERT_EQ(list->childCount(), 3);
    // One past the last index gives null, not a stale or empty child.
    EXPECT_EQ(list->child(3), nullptr);
    QAccessibleInterface* place = list->child(1);
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(list->child(1), place);   // the same interface each time asked
    EXPECT_EQ(list->indexOfChild(place), 1);
    EXPECT_EQ(place->parent(), list);
    EXPECT_EQ(place->role(), QAccessible::ListItem);
    EXPECT_EQ(place->text(QAccessible::Name), QStringLiteral("Place"));
    // A list item shows its checked flag as selected, as a tab does.
    EXPECT_TRUE(place->state().selected);
    EXPECT_TRUE(place->state().focused);
    EXPECT_FALSE(list->child(2)->state().selected);
    EXPECT_EQ(list->focusChild(), place);
    const QRect thing = list->child(2)->rect();
    // An item's rectangle is given to clients in screen coordinates: its corner (80, 0) mapped
    // from the board, its size unchanged.
    EXPECT_EQ(thing, QRect(w->board->mapToGlobal(QPoint(80, 0)), QSize(40, 30)));
    // childAt takes screen coordinates too, so the centre of the rectangle just read leads back to
    // the same child.
    EXPECT_EQ(list->childAt(thing.center().x(), thing.center().y()), list->child(2));
    list->child(2)->actionInterface()->doAction(kPress);
    EXPECT_SOON_EQ(w->board->done, QStringList{QStringLiteral("Press 2")});
}

TEST_F(DrawnControlAccessibleTest, ChangesReachAListeningClient) {
    // Must come before the client below is made, and expects that none is left listening from an
    // earlier test.
    EXPECT_FALSE(fw::accessibleClientListens());
    tvtest::AssistiveClient reader;
    EXPECT_TRUE(fw::accessibleClientListens());
    fw::DrawnFace face;
    face.role = QAccessible::List;
    for (int k = 0; k < 3; ++k) {
        face.items.push_back(fw::DrawnFace::choice(k == 2));
        // The rectangle is set afterwards, as choice is given only whether the item is on.
        face.items.back().rect = QRect(40 * k, 0, 40, 30);
    }
    // The new face is in place before the notice goes out, so a client that asks back on hearing
    // it reads the new state.
    w->board->face = face;
    fw::notifyAccessibleChecked(w->board, 2);
    // An assertion that ends the test, because constLast below needs at least one event in the
    // list.
    ASSERT_TRUE(reader.saw(QAccessible::StateChanged, w->board, 2));
    EXPECT_TRUE(reader.events().constLast().changed.checked);
    // One event carries both flags, so a client that follows either checked or selected learns of
    // the change.
    EXPECT_TRUE(reader.events().constLast().changed.selected);
    // Called without an item, so the event concerns the control itself and not one of its choices.
    fw::notifyAccessibleNameChanged(w->board);
    EXPECT_TRUE(reader.saw(QAccessible::NameChanged, w->board));
    fw::notifyAccessibleFocus(w->board, 1);
    EXPECT_TRUE(reader.saw(QAccessible::Focus, w->board, 1));
}

// The windows are never shown: role and name must be there for a client that asks beforehand.
TEST(WindowAccessibleTest, AWindowIsAFrameOrADialogNamedByItsTitle) {
    struct Case {
        fw::WindowKind kind;
        QAccessible::Role role;
    };
    const Case cases[] = {
        {fw::WindowKind::Document, QAccessible::Window}, {fw::WindowKind::Floating, QAccessible::Window},
        {fw::WindowKind::Modal, QAccessible::Dialog},    {fw::WindowKind::MovableModal, QAccessible::Dialog},
        {fw::WindowKind::Sheet, QAccessible::Dialog},
    };
    // Declared outside the loop, so that it outlives each window opened from it.
    fw::Window opener(fw::WindowKind::Document, 100, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        fw::Window w(c.kind, 200, 100, &opener);
        w.setTitle(QStringLiteral("Notes"));
        // The tag is joined to the title as it stands and brings its own space: "Notes" and " (2)"
        // give "Notes (2)".
        w.setTitleTag(QStringLiteral(" (2)"));
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(&w);
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->role(), c.role);
        EXPECT_EQ(i->text(QAccessible::Name), QStringLiteral("Notes (2)"));
    }
}

TEST(WindowAccessibleTest, AnAlertIsNamedByItsHeadingAndAnnouncedAsItShows) {
    // Made before the alert, so that the client is already listening for the whole time the alert
    // is set up and shown.
    tvtest::AssistiveClient reader;
    auto* alert = new fw::Window(fw::WindowKind::MovableModal, 200, 100);
    alert->setTitle(QStringLiteral("Alert"));
    // This turns a MovableModal window, a Dialog in the table above, into an AlertMessage, and its
    // heading takes the place of the title "Alert" as the name.
    alert->setAlert(QStringLiteral("The file could not be saved."), QStringLiteral("The disk is full."));
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(alert);
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->role(), QAccessible::AlertMessage);
    EXPECT_EQ(i->text(QAccessible::Name), QStringLiteral("The file could not be saved."));
    EXPECT_EQ(i->text(QAccessible::Description), QStringLiteral("The disk is full."));
    // Setting the texts and asking for the interface must announce nothing; the event belongs to
    // the showing.
    EXPECT_FALSE(reader.saw(QAccessible::Alert, alert));
    alert->show();
    EXPECT_SOON(reader.saw(QAccessible::Alert, alert));
    delete alert;
}

} // namespace
