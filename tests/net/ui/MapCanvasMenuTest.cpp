// The canvas's context menus and its commands, the Edit menu on the canvas,
// keys, and locked nets with their interaction script.
#include "NetCanvasKit.h"

#include <QMenu>
#include <QApplication>
#include <QTemporaryDir>

#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "net/NodeGroup.h"
#include "script/MapContext.h"
#include "support/MenuPlayer.h"
#include "support/TestSupport.h"
#include "framework/gui/Accessibility.h"
#include "framework/gui/Keys.h"

namespace {

using namespace tv;
using nettest::ThreeNodeNetTest;

// The base fixture's members are brought in again as public because the lambdas in the row tables
// reach them through a NetMenuTest&. Each TEST_F body is a class derived from this one, and C++
// does not let a derived class use protected members through a reference to its base.
class NetMenuTest : public ThreeNodeNetTest {
public:
    using ThreeNodeNetTest::net;
    using ThreeNodeNetTest::a;
    using ThreeNodeNetTest::b;
    using ThreeNodeNetTest::c;
    // A plain pointer for comparing in those lambdas, as canvas itself is not made public here; it
    // is null while no node is open.
    const Node* openNode() const { return canvas->opennode().get(); }
    // The labels come in the order of net->Nodes, so one comparison checks both which nodes are
    // left and how they are stacked.
    QStringList labels() const {
        QStringList out;
        for (const auto& n : net->Nodes)
            out << n->label;
        return out;
    }
    // Every edit command gives the net back as it was when undone.
    void undoneGivesBack(const QString& before) {
        // Keeps Undo from being called without a step. A failed ASSERT leaves only this helper, so
        // the calling test still runs on.
        ASSERT_FALSE(canvas->UndoData.isEmpty());
        canvas->Undo();
        EXPECT_EQ(text(), before);
    }
};

TEST_F(NetMenuTest, TheNodeMenuRunsItsCommandsOnTheSelection) {
    // The checks run with Alpha and Gamma selected. Send Front moves both behind Beta in the list
    // and keeps their own order. Beta stays put under the nudge, so moving Alpha 3 to the right
    // narrows the gap between them to 157.
    const struct {
        const char* value;
        QString step;
        std::function<void(NetMenuTest&)> check;
    } rows[] = {
        {"Send Front", "Node Send Front",
         [](NetMenuTest& t) { EXPECT_EQ(t.labels(), QStringList({"Beta", "Alpha", "Gamma"})); }},
        {"Send Back layer", "Node Send Back layer", [](NetMenuTest& t) { EXPECT_TRUE(t.a->back); }},
        {"Nudge Right 3", "Nudge Node",
         [](NetMenuTest& t) { EXPECT_EQ(t.b->left - t.a->left, 157); }},
        {"Group Group", "Group Nodes", [](NetMenuTest& t) { EXPECT_EQ(t.net->Groups.count(), 1); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.value);
        click(middle(a));
        c->sel = 1;   // Alpha and Gamma selected
        const QString before = text();
        contextMenu(middle(a), QString::fromLatin1(r.value));
        EXPECT_EQ(canvas->UndoName(), r.step);
        r.check(*this);
        undoneGivesBack(before);
        // Undo puts other node objects into the net, so the fixture's references would name
        // discarded ones in the next row. The restored order is the starting one, which makes
        // indexes 0, 1 and 2 Alpha, Beta and Gamma again.
        a = net->Nodes[0];
        b = net->Nodes[1];
        c = net->Nodes[2];
    }
}

TEST_F(NetMenuTest, CommandsWithNothingToDoLeaveNoStep) {
    // Alpha alone selected: its group needs a second member; it is in no group;
    // "Front selected" leaves the order as it is.
    for (const char* value : {"Group Group", "Group Ungroup", "Send Front selected", "Send Back selected"}) {
        SCOPED_TRACE(value);
        click(middle(a));
        contextMenu(middle(a), QString::fromLatin1(value));
        EXPECT_TRUE(canvas->UndoData.isEmpty());
        // Neither the undo list nor this mark is reset between rows, so a command that wrongly
        // leaves a trace fails its own row and the ones after it.
        EXPECT_FALSE(net->XChanged);
    }
}

TEST_F(NetMenuTest, NudgeAndSeparateTakeTheNumberInTheLabelEditor) {
    // The text is read as a number and cut to a whole one: 3.9 moves by 3, text that is no number
    // moves by 0, and 1e30 is held to 100000 instead of overflowing.
    const struct {
        const char* typed;
        std::int64_t dx;
    } rows[] = {{"12", 12}, {"-3", -3}, {"3.9", 3}, {"abc", 0}, {"1e30", 100000}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.typed);
        click(middle(a));
        window->LabelField()->setText(QString::fromLatin1(r.typed));
        // Measured against Gamma, which is not selected, because the canvas may shift the whole
        // net when a node passes its left edge; a distance between two nodes is unchanged by that.
        const std::int64_t from = a->left - c->left;
        contextMenu(middle(a), QStringLiteral("Nudge Horizontally"));
        EXPECT_EQ(a->left - c->left, from + r.dx);
        canvas->FixChangedMap();
    }
}

TEST_F(NetMenuTest, EditNodeOpensTheNodeUnderThePointerWithTheNote) {
    // The split starts at 0, so the 5 found afterwards can only come from the command.
    window->SplitPosition(0, false);
    contextMenu(middle(b), QStringLiteral("Edit node"));
    EXPECT_EQ(canvas->opennode().get(), b.get());
    EXPECT_EQ(window->SplitPositionGet(), 5);
    EXPECT_EQ(window->LabelField()->text(), QStringLiteral("Beta"));
}

// Both context menus, opened with a real right click, give every item a
// mnemonic, no two rows read alike (a reader says each row's words), and
// the item's letter typed in the open menu chooses it.
TEST_F(NetMenuTest, TheContextMenusChooseByTheirMnemonics) {
    const struct {
        const char* name;
        bool overNode;
        const char* caption;
        std::function<bool(NetMenuTest&)> done;
    } rows[] = {
        {"the net menu", false, "Lock net", [](NetMenuTest& t) { return t.net->Locked(); }},
        {"the node menu", true, "Edit node", [](NetMenuTest& t) { return t.openNode() == t.b.get(); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Filled while the menu is open and checked once it has closed, so that a failure names
        // every offending caption together.
        QStringList unmarked, alike;
        bool typed = false;
        // Set up before the right click, because the callback has to act while the menu is open.
        tvtest::whenMenuOpens([&](QMenu& menu) {
            QChar letter;
            QStringList read;
            for (QAction* a : menu.actions()) {
                if (a->isSeparator())
                    continue;
                const QString text = a->text();
                const QString spoken = fw::spokenCaption(text);
                if (read.contains(spoken))
                    alike << spoken;
                read << spoken;
                // The mnemonic is the character after the ampersand, so a caption with no
                // ampersand, or with one at its very end, counts as unmarked. With the ampersand
                // taken out, a caption like "Edit &node" equals the row's "Edit node" and gives
                // the letter n.
                const qsizetype amp = text.indexOf(QLatin1Char('&'));
                if (amp < 0 || amp + 1 >= text.size())
                    unmarked << text;
                else if (QString(text).remove(QLatin1Char('&')) == QLatin1String(r.caption))
                    letter = text[amp + 1];
            }
            // The wanted caption was absent or had no mnemonic. The menu is closed by hand and
            // typed stays false, which fails the row after the click.
            if (letter.isNull()) {
                menu.close();
                return;
            }
            typed = true;
            QTest::keyClick(&menu, letter.toLatin1());
            // Still open means the letter chose nothing; closing it lets the test go on to the
            // failing check.
            if (QApplication::activePopupWidget() == &menu)
                menu.close();
        });
        fw::TestHooks::letPopUpOpen();
        rightClick(r.overNode ? middle(b) : empty());
        EXPECT_TRUE(typed);
        EXPECT_EQ(unmarked, QStringList());
        EXPECT_EQ(alike, QStringList());
        EXPECT_TRUE(r.done(*this));
    }
}

TEST_F(NetMenuTest, TheNetMenuLocksAndWritesData) {
    // Cleared first, so that the mark checked below comes from locking.
    net->XChanged = false;
    contextMenu(empty(), QStringLiteral("Lock net"));
    EXPECT_TRUE(net->Locked());
    EXPECT_TRUE(net->XChanged);
    // Locked: no edits, and the Edit menu offers Unlock.
    const QString before = text();
    // Gives Clear something to delete, so its refusal is due to the lock. The paste and the delete
    // after it are called on the canvas directly, past the menu, and must refuse by themselves.
    a->sel = 1;
    EXPECT_FALSE(choose("EditClear"));
    canvas->DoTextPaste(QStringLiteral("x"));
    canvas->DeleteSelected();
    EXPECT_EQ(text(), before);
    EXPECT_TRUE(choose("EditUnlock"));
    EXPECT_FALSE(net->Locked());
    // Alpha is still selected from before the unlock, so Clear now removes just that node.
    EXPECT_TRUE(choose("EditClear"));
    EXPECT_EQ(labels(), QStringList({"Beta", "Gamma"}));
}

TEST_F(NetMenuTest, DeleteCutCopyAndSelectAll) {
    const QString before = text();
    EXPECT_TRUE(choose("EditSelectAll"));
    EXPECT_EQ(QList<std::int64_t>({a->sel, b->sel, c->sel}), QList<std::int64_t>({1, 1, 1}));
    // Needed before the next click: a plain click on one of several selected nodes keeps the
    // others selected, and Cut would then take all three.
    click(empty());
    click(middle(b));
    EXPECT_TRUE(choose("EditCut"));
    EXPECT_EQ(labels(), QStringList({"Alpha", "Gamma"}));
    // The net's one link ends at Beta and goes with it.
    EXPECT_TRUE(net->Links.isEmpty());
    EXPECT_EQ(canvas->UndoName(), QStringLiteral("Delete Nodes"));
    EXPECT_TRUE(fw::Clipboard::rawDataAvailable(QStringLiteral("TNET")));
    // Afterwards c no longer names a node of the net, so the click below looks Gamma up by its
    // index.
    canvas->Undo();
    EXPECT_EQ(text(), before);
    // Delete on the keyboard.
    click(middle(canvas->itsMap->Nodes[2]));
    key(Qt::Key_Backspace);
    EXPECT_EQ(labels(), QStringList({"Alpha", "Beta"}));
}

TEST_F(NetMenuTest, TheDeveloperListingShowsTheNetsTypesNodesAndGroups) {
    ASSERT_TRUE(canvas->_DebugA_Action());
    QString shown;
    // The listing opens in a text window of its own, found by the start of its title; the cast
    // passes over windows of other kinds.
    for (fw::Window* w : fw::Window::windows())
        if (auto* f = dynamic_cast<tv::FWindow*>(w); f && f->title().startsWith(QStringLiteral("Temporary Output")))
            shown = f->ftc()->itsText();
    ASSERT_FALSE(shown.isEmpty());
    // Each node's listing continues the line of its number.
    EXPECT_TRUE(shown.contains(QStringLiteral("**Types**  %1").arg(net->Styles.count())));
    EXPECT_TRUE(shown.contains(QStringLiteral("  T1 ") + net->Styles[0]->name + QStringLiteral("  form=")));
    EXPECT_TRUE(shown.contains(QStringLiteral("**Nodes**  3")));
    EXPECT_TRUE(shown.contains(QStringLiteral("  N1   Label=Alpha")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Rect:  L=%1, T=%2").arg(a->left).arg(a->top)));
    EXPECT_TRUE(shown.contains(QStringLiteral("**Groups**  0")));
}

TEST_F(NetMenuTest, CommandArrowsNudgeTheSelectionOneStepPerPress) {
    click(middle(a));
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        QPoint move;
    } rows[] = {{Qt::Key_Right, Qt::ControlModifier, {1, 0}},
                {Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, {-10, 0}},
                {Qt::Key_Down, Qt::ControlModifier, {0, 1}},
                {Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier, {0, -10}}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.key);
        // Taken afresh for each press, as the moves add up: after 1 right and 10 left, Alpha is 9
        // left of its start. Measuring from Gamma leaves out any shift of the whole net.
        const QPoint from(int(a->left - c->left), int(a->top - c->top));
        const qsizetype steps = canvas->UndoData.size();
        key(r.key, r.mods);
        EXPECT_EQ(QPoint(int(a->left - c->left), int(a->top - c->top)), from + r.move);
        EXPECT_EQ(canvas->UndoData.size(), steps + 1);
        EXPECT_EQ(canvas->UndoName(), QStringLiteral("Nudge Node"));
    }
    // Keys the canvas does not take while nothing is selected; Return it
    // takes, to do nothing (the window would confirm the label field).
    canvas->SetSelectAll(0, true);
    for (const char* name : {"tab", "escape"}) {
        SCOPED_TRACE(name);
        const Qt::Key k = QString::fromLatin1(name) == QLatin1String("tab") ? Qt::Key_Tab : Qt::Key_Escape;
        // False means the canvas did not take the key and leaves it to others.
        EXPECT_FALSE(canvas->DoKeyDown(fw::keyText(k, {}, QString())));
    }
    const QString before = text();
    EXPECT_TRUE(canvas->DoKeyDown(fw::keyText(Qt::Key_Return, {}, QString())));
    EXPECT_EQ(text(), before);
}

// A locked net with an interaction script for clicks, keys and pointer moves. No script text is
// run: the Runner hook notes each call in events and replies with answer.
class LockedNetTest : public NetMenuTest {
protected:
    void SetUp() override {
        NetMenuTest::SetUp();
        ASSERT_TRUE(scripts_.isValid());
        // The documents folder belongs to the whole application, so it is pointed at the temporary
        // folder for one test and put back in TearDown.
        savedDoc_ = App().FDoc;
        App().FDoc = fw::FolderItem::fromNativePath(scripts_.path());
        // The contents do not matter, but the files must exist: a net whose script is missing
        // unlocks itself.
        for (const char* event : {"Click", "Key", "Cursor"})
            tvtest::writeFile(scripts_.path(), QStringLiteral("NetScripts/Game/%1.tavroscript").arg(event), "x");
        canvas->itsScripts->ScriptFolderAdd(QStringLiteral("NetScripts"));
        net->setData(QStringLiteral("LastScript"), fw::Variant(QStringLiteral("Game")));
        net->setLocked(true);
        MapContext::Runner = [this](MapContext& context, const fw::FolderItem& file, const fw::Variant&) {
            // Notes the file name up to its first dot, a colon, then the arguments joined by bars;
            // a second quick press on empty space reads "Click:-1|Double".
            events << file.name().section(QLatin1Char('.'), 0, 0) + QLatin1Char(':') + context.VectorTexts().join(QLatin1Char('|'));
            context.SetArguments({answer});
        };
    }
    void TearDown() override {
        // The hook is static and holds this fixture's address, so it must be gone before the
        // fixture is.
        MapContext::Runner = nullptr;
        App().FDoc = savedDoc_;
        NetMenuTest::TearDown();
    }
    QTemporaryDir scripts_;
    fw::FolderItem savedDoc_;
    // The reply to each call; for a pointer move it is the cursor code, so "13" makes hitType 13.
    QString answer = QStringLiteral("-1");
    QStringList events;
};

TEST_F(LockedNetTest, PressesKeysAndMovesGoToTheScriptAndEditNothing) {
    const QString before = text();
    hover(empty());
    click(middle(a));
    hover(empty());
    // Sent raw, because two presses must follow each other closely for the second to count as a
    // double click.
    QTest::mousePress(canvas, Qt::LeftButton, {}, empty());
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, empty());
    QTest::mousePress(canvas, Qt::LeftButton, {}, empty());
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, empty());
    // The script gets the right arrow as character 29, after the -1 that stands for no node under
    // the pointer.
    key(Qt::Key_Right);
    // A node is passed as its index and label, each followed by a tab.
    const QString alpha = QStringLiteral("0\tAlpha\t");
    // (Each hover is two pointer moves.)
    EXPECT_EQ(events, QStringList({"Cursor:-1", "Cursor:-1", "Cursor:" + alpha, "Cursor:" + alpha, "Click:" + alpha,
                                   "Cursor:-1", "Cursor:-1", "Click:-1", "Click:-1|Double",
                                   "Key:-1|" + QString(QChar(29))}));
    EXPECT_EQ(text(), before);
    EXPECT_EQ(a->sel, 0);
    // The script chose the cursor over a node.
    answer = QStringLiteral("13");
    hover(middle(b));
    EXPECT_EQ(canvas->hitType, 13);
}

TEST_F(LockedNetTest, AMissingScriptUnlocksTheNet) {
    net->setData(QStringLiteral("LastScript"), fw::Variant(QStringLiteral("Nowhere")));
    canvas->interactScript.clear();
    hover(empty());
    EXPECT_FALSE(net->Locked());
    EXPECT_TRUE(canvas->interactScript.isEmpty());
    EXPECT_TRUE(events.isEmpty());
    // Editing works again.
    click(middle(a));
    EXPECT_EQ(a->sel, 1);
}

TEST_F(LockedNetTest, ScriptNamesThatLeaveTheirFolderAreRefused) {
    // These climb out of the folder at the start or the end, hold a backslash, or begin at the
    // root. Simply joined to NetScripts, "/Game" would reach the scripts that do exist, so the
    // empty events show that the name itself is refused.
    for (const char* name : {"../Game", "Game/..", "Ga\\me", "/Game"}) {
        SCOPED_TRACE(name);
        // Locked again for each name, since the refusal in the row before has unlocked the net.
        net->setLocked(true);
        net->setData(QStringLiteral("LastScript"), fw::Variant(QString::fromLatin1(name)));
        canvas->interactScript.clear();
        hover(empty());
        EXPECT_TRUE(events.isEmpty());
        EXPECT_FALSE(net->Locked());
    }
}

} // namespace
