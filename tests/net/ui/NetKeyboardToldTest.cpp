// A net made by the keyboard, as a screen reader's user hears it: each
// step is told as it happens (a node made, a link begun, a link made, by
// the mouse's bands too), a
// link is reached by the keyboard and read with its ends and type; Return
// on a canvas with nothing selected makes nothing, and a letter typed on
// the canvas starts its node beside the selected one, as Insert does.
// Every key goes to the widget that has the focus, as the keyboard sends
// it; what is told is heard through Qt's accessibility update handler, as
// the desktop's bridge hears it.
#include "NetCanvasKit.h"

#include <QAccessible>
#include <QAccessibleEvent>
#include <QApplication>

#include "net/Link.h"
#include "net/LinkStyle.h"
#include "net/ui/NodeTypeCanvas.h"

namespace {

using namespace tv;
using nettest::NetCanvasTest;

// What the handler heard: the words of each notice shown, and the
// canvas's children the focus was said to go to.
struct Ear {
    QStringList notices;
    QList<int> focusedChildren;
};

Ear& ear() {
    static Ear heard;
    return heard;
}

void hear(QAccessibleEvent* event) {
    QAccessibleInterface* about = event->accessibleInterface();
    if (event->type() == QAccessible::ObjectShow && about && about->role() == QAccessible::Notification)
        ear().notices.append(about->text(QAccessible::Name));
    else if (event->type() == QAccessible::Focus && event->child() >= 0)
        ear().focusedChildren.append(event->child());
}

class NetKeyboardTold : public NetCanvasTest {
protected:
    void SetUp() override {
        NetCanvasTest::SetUp();
        net->LinkStyles[0]->name = QStringLiteral("Arrow");
        window->UpdateStyleInfo();
        ASSERT_NO_FATAL_FAILURE(activate());
        ear() = {};
        previous_ = QAccessible::installUpdateHandler(hear);
    }
    void TearDown() override {
        QAccessible::installUpdateHandler(previous_);
        ear() = {};
        NetCanvasTest::TearDown();
    }
    static void press(Qt::Key k, Qt::KeyboardModifiers mods = {}) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_TRUE(focused);
        QTest::keyClick(focused, k, mods);
    }
    // Each letter to the widget that has the focus then: the first typed
    // on the canvas takes the keyboard to the label field.
    static void type(const QString& text) {
        for (const QChar c : text) {
            QWidget* focused = QApplication::focusWidget();
            ASSERT_TRUE(focused);
            QTest::keyClicks(focused, QString(c));
        }
    }
    fw::Ref<Node> node(const QString& label) const {
        for (const fw::Ref<Node>& n : net->Nodes)
            if (n->label == label)
                return n;
        return {};
    }
    QAccessibleInterface* list() const { return QAccessible::queryAccessibleInterface(canvas); }

    QAccessible::UpdateHandler previous_ = nullptr;
};

TEST_F(NetKeyboardTold, EachStepOfANetMadeByTheKeyboardIsToldAsItHappens) {
    // Each row: what the user does, and the notices it tells.
    const struct {
        const char* name;
        std::function<void()> keys;
        QStringList told;
    } rows[] = {
        {"a node typed into the field",
         [] {
             press(Qt::Key_Insert);
             type(QStringLiteral("Town"));
             press(Qt::Key_Return);
         },
         {"New node begun: type its label", "Node Town made"}},
        {"back on the canvas, nothing", [] { press(Qt::Key_Escape); }, {}},
        {"a second node, by a letter typed on the canvas",
         [] {
             type(QStringLiteral("Hills"));
             press(Qt::Key_Return);
             press(Qt::Key_Escape);
         },
         {"Node Hills made"}},
        {"an arrow goes to a node: its focus, no notice", [] { press(Qt::Key_Left); }, {}},
        {"Ctrl+L begins a link", [] { press(Qt::Key_L, Qt::ControlModifier); }, {"Link from Town: choose its end"}},
        {"the arrow chooses the end", [] { press(Qt::Key_Right); }, {}},
        {"Return makes the link", [] { press(Qt::Key_Return); }, {"Link made from Town to Hills, Arrow"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ear().notices.clear();
        r.keys();
        // A notice shows once the key is handled, at the loop's next turn.
        QCoreApplication::processEvents();
        EXPECT_EQ(ear().notices, r.told);
    }
    ASSERT_EQ(net->Nodes.count(), 2);
    ASSERT_EQ(net->Links.count(), 1);
    EXPECT_EQ(canvas->KeyNode(), node(QStringLiteral("Hills")));
}

// A link drawn or taken away with the mouse, by a node's bands, is told as
// one made by the keyboard; a band that takes away no link tells nothing.
TEST_F(NetKeyboardTold, ALinkMadeOrTakenAwayByTheMouseIsTold) {
    const fw::Ref<Node> town = add(QStringLiteral("Town"), 40, 40);
    const fw::Ref<Node> hills = add(QStringLiteral("Hills"), 240, 40);
    canvas->FixChangedMap();
    window->CurrLink = 0;
    const struct {
        const char* name;
        std::function<QPoint()> from;
        QStringList told;
        qsizetype links;
    } rows[] = {
        {"the right band onto Hills", [&] { return rightBand(town); }, {"Link made from Town to Hills, Arrow"}, 1},
        {"the left band onto Hills", [&] { return leftBand(town); }, {"Link removed from Town to Hills"}, 0},
        {"the left band again, no link", [&] { return leftBand(town); }, {}, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ear().notices.clear();
        drag(r.from(), middle(hills));
        QCoreApplication::processEvents();
        EXPECT_EQ(ear().notices, r.told);
        EXPECT_EQ(net->Links.count(), r.links);
    }
}

TEST_F(NetKeyboardTold, ALinkIsReachedByTheKeyboardAndReadWithItsEndsAndType) {
    const fw::Ref<Node> town = add(QStringLiteral("Town"), 40, 40);
    const fw::Ref<Node> hills = add(QStringLiteral("Hills"), 200, 40);
    const fw::Ref<Node> sea = add(QStringLiteral("Sea"), 40, 160);
    net->LinkEdit(town, hills, 0, false, false);
    net->LinkEdit(sea, hills, 0, false, false);
    net->LinkEdit(town, sea, 0, false, false);
    net->Links[2]->label = QStringLiteral("runs\rdown");
    canvas->FixChangedMap();
    QAccessibleInterface* l = list();
    ASSERT_TRUE(l);
    click(middle(hills));
    // Hills's links, in the net's order and round; the children are the
    // three nodes and then the links.
    const struct {
        Qt::Key key;
        int child;
        const char* read;
    } rows[] = {{Qt::Key_PageDown, 3, "from Town to Hills, Arrow"},
                {Qt::Key_PageDown, 4, "from Sea to Hills, Arrow"},
                {Qt::Key_PageDown, 3, "from Town to Hills, Arrow"},
                {Qt::Key_PageUp, 4, "from Sea to Hills, Arrow"},
                // An arrow goes back to the nodes, from Hills.
                {Qt::Key_Left, 0, "Town"},
                // Town's links: a labelled one reads its label first.
                {Qt::Key_PageUp, 5, "runs down, from Town to Sea, Arrow"},
                // No node above Town: back to Town itself.
                {Qt::Key_Up, 0, "Town"},
                {Qt::Key_PageDown, 3, "from Town to Hills, Arrow"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.read);
        ear().focusedChildren.clear();
        press(r.key);
        EXPECT_EQ(ear().focusedChildren, QList<int>{r.child});
        QAccessibleInterface* focused = l->focusChild();
        ASSERT_TRUE(focused);
        EXPECT_EQ(l->indexOfChild(focused), r.child);
        EXPECT_EQ(focused->text(QAccessible::Name), QString::fromLatin1(r.read));
        EXPECT_TRUE(focused->state().focused);
        EXPECT_TRUE(focused->state().focusable);
        for (int i = 0; i < l->childCount(); ++i)
            if (i != r.child) {
                EXPECT_FALSE(l->child(i)->state().focused) << i;
            }
    }
    EXPECT_EQ(canvas->KeyNode(), town) << "walking the links leaves the selection";
    // The link walked to is gone: the focus is back on the node.
    net->LinkEdit(town, hills, -1, false, false);
    canvas->FixChangedMap();
    EXPECT_EQ(l->focusChild(), l->child(0));
    // A node without links says so.
    net->Links.list().clear();
    canvas->FixChangedMap();
    ear().notices.clear();
    press(Qt::Key_PageDown);
    QTRY_COMPARE(ear().notices, QStringList{"No links at Town"});
    EXPECT_EQ(l->focusChild(), l->child(0));
}

// Delete with the keyboard on a link takes that link away, one step, and
// says so; the node it meets stays. On a node, Delete takes the node.
TEST_F(NetKeyboardTold, DeleteOnALinkTakesTheLinkAwayNotTheNode) {
    const fw::Ref<Node> town = add(QStringLiteral("Town"), 40, 40);
    const fw::Ref<Node> hills = add(QStringLiteral("Hills"), 200, 40);
    net->LinkEdit(town, hills, 0, false, false);
    canvas->FixChangedMap();
    click(middle(town));
    press(Qt::Key_PageDown);
    ASSERT_EQ(canvas->KeyLink(), net->Links[0]);
    ear().notices.clear();
    press(Qt::Key_Delete);
    QCoreApplication::processEvents();
    EXPECT_EQ(net->Links.count(), 0);
    EXPECT_EQ(net->Nodes.count(), 2);
    EXPECT_EQ(ear().notices, QStringList{"Link removed from Town to Hills"});
    EXPECT_EQ(canvas->UndoName(), QStringLiteral("Change Links"));
    canvas->Undo();
    EXPECT_EQ(net->Links.count(), 1);
    // Back on the node: Delete takes it, with its link.
    press(Qt::Key_Left);
    click(middle(town));
    press(Qt::Key_Delete);
    EXPECT_EQ(net->Nodes.count(), 1);
    EXPECT_EQ(net->Links.count(), 0);
}

// Delete by key on a node says which went and the links that went with it;
// Undo and Redo on the canvas say what they took back and did again.
TEST_F(NetKeyboardTold, ANodeDeletedWithItsLinksAndTheUndoAndRedoAreTold) {
    const fw::Ref<Node> town = add(QStringLiteral("Town"), 40, 40);
    const fw::Ref<Node> hills = add(QStringLiteral("Hills"), 200, 40);
    const fw::Ref<Node> lake = add(QStringLiteral("Lake"), 40, 200);
    net->LinkEdit(town, hills, 0, false, false);
    net->LinkEdit(lake, town, 0, false, false);
    net->LinkEdit(hills, lake, 0, false, false);
    canvas->FixChangedMap();
    click(middle(town));
    const struct {
        const char* name;
        std::function<void()> keys;
        QStringList told;
        qsizetype nodes;
    } rows[] = {
        {"Delete on Town", [] { press(Qt::Key_Delete); }, {"Node Town deleted, with 2 links"}, 2},
        {"Undo", [] { press(Qt::Key_Z, Qt::ControlModifier); }, {"Undone: Delete Nodes"}, 3},
        {"Redo", [] { press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }, {"Redone: Delete Nodes"}, 2},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ear().notices.clear();
        r.keys();
        QCoreApplication::processEvents();
        EXPECT_EQ(ear().notices, r.told);
        EXPECT_EQ(net->Nodes.count(), r.nodes);
    }
    // Two nodes at once are named, with the one link between them and Lake.
    for (const fw::Ref<Node>& n : net->Nodes)
        n->sel = 1;
    canvas->setFocus();
    ear().notices.clear();
    press(Qt::Key_Delete);
    QCoreApplication::processEvents();
    EXPECT_EQ(ear().notices, QStringList{"2 nodes deleted: Hills, Lake, with 1 link"});
}

// A node open in the editors keeps its type while the arrows go along the
// palette; Space chooses the type they reached, says so, and the next
// confirmation gives the node that type, once.
TEST_F(NetKeyboardTold, ArrowsAlongTheTypesRetypeNothingUntilSpaceChooses) {
    ASSERT_GE(window->NodeTypes()->itsMap->Nodes.count(), 3);
    const fw::Ref<Node> town = add(QStringLiteral("Town"), 40, 40);
    canvas->FixChangedMap();
    click(middle(town));
    press(Qt::Key_Return);   // the label editor on Town
    ASSERT_EQ(QApplication::focusWidget(), window->LabelField()->focusTarget());
    press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), window->NodeTypes());
    // The palette shows Town's own type; two types on is the one chosen.
    const std::int64_t typeBefore = town->type, steps = canvas->UndoData.count();
    const std::int64_t shown = window->NodeTypes()->GetIndex(), target = shown + 2;
    ASSERT_GT(window->NodeTypes()->itsMap->Nodes.count(), target);
    ear().notices.clear();
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    QCoreApplication::processEvents();
    EXPECT_EQ(town->type, typeBefore);
    EXPECT_EQ(canvas->UndoData.count(), steps);
    EXPECT_EQ(window->NodeTypes()->GetIndex(), shown);
    EXPECT_TRUE(ear().notices.isEmpty());
    ASSERT_FALSE(ear().focusedChildren.isEmpty());
    EXPECT_EQ(ear().focusedChildren.last(), target);
    press(Qt::Key_Space);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->NodeTypes()->GetIndex(), target);
    EXPECT_EQ(ear().notices,
              QStringList{QStringLiteral("Type %1 chosen").arg(window->NodeTypes()->itsMap->Nodes[target]->label)});
    ear().notices.clear();
    press(Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(town->type & 255, target);
    EXPECT_EQ(canvas->UndoData.count(), steps + 1);
    EXPECT_EQ(ear().notices, QStringList{QStringLiteral("Town is now %1").arg(net->GetStyle(target)->name)});
    // A new label, confirmed, is told as the rename it is.
    click(middle(town));
    press(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), window->LabelField()->focusTarget());
    type(QStringLiteral("City"));
    ear().notices.clear();
    press(Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(town->label, QStringLiteral("City"));
    EXPECT_EQ(ear().notices, QStringList{"Town renamed City"});
}

// Return on the canvas with no node selected makes nothing: the label
// still in the field from the last node does not bring a deleted node back.
TEST_F(NetKeyboardTold, ReturnOnTheCanvasWithNothingSelectedMakesNothing) {
    for (const Qt::Key k : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(k);
        net->Nodes.list().clear();
        canvas->FixChangedMap();
        canvas->setFocus();
        press(Qt::Key_Insert);
        type(QStringLiteral("Sea"));
        press(Qt::Key_Return);
        const fw::Ref<Node> sea = node(QStringLiteral("Sea"));
        ASSERT_TRUE(sea);
        ASSERT_EQ(window->LabelField()->text(), QStringLiteral("Sea")) << "the field keeps its words";
        // The user clicks the new node and deletes it.
        click(middle(sea));
        ASSERT_TRUE(canvas->hasFocus());
        press(Qt::Key_Delete);
        ASSERT_EQ(net->Nodes.count(), 0);
        const QString undoName = canvas->UndoName();
        press(k);
        EXPECT_EQ(net->Nodes.count(), 0);
        EXPECT_EQ(canvas->UndoName(), undoName) << "no step";
        EXPECT_TRUE(canvas->hasFocus());
    }
    // With a node selected, Return still opens it into the field.
    const fw::Ref<Node> hills = add(QStringLiteral("Hills"), 60, 60);
    canvas->FixChangedMap();
    click(middle(hills));
    press(Qt::Key_Return);
    EXPECT_TRUE(window->LabelField()->focusTarget()->hasFocus());
    EXPECT_EQ(window->LabelField()->text(), QStringLiteral("Hills"));
    EXPECT_EQ(canvas->opennode(), hills);
}

// A letter typed on the canvas starts the new node beside the selected
// one, where Insert puts it, and not where the last click was.
TEST_F(NetKeyboardTold, ALetterTypedStartsTheNodeBesideTheSelectedOneAsInsertDoes) {
    add(QStringLiteral("Town"), 40, 40);
    canvas->FixChangedMap();
    const struct {
        const char* name;
        std::function<void()> start;
    } rows[] = {{"Insert", [] { press(Qt::Key_Insert); }}, {"a letter", [] {}}};
    QList<QPoint> places;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The undo of the row before made the nodes anew.
        const fw::Ref<Node> town = node(QStringLiteral("Town"));
        ASSERT_TRUE(town);
        // A click on the empty canvas far below, then on Town: the click
        // point is Town's middle.
        click(empty());
        click(middle(town));
        ASSERT_EQ(canvas->KeyNode(), town);
        r.start();
        type(QStringLiteral("Sea"));
        ASSERT_TRUE(window->LabelField()->focusTarget()->hasFocus());
        ASSERT_EQ(window->LabelField()->text(), QStringLiteral("Sea"));
        press(Qt::Key_Return);
        const fw::Ref<Node> sea = node(QStringLiteral("Sea"));
        ASSERT_TRUE(sea);
        EXPECT_EQ(sea->top, town->top) << "level with Town";
        EXPECT_GT(sea->left, town->left + town->width) << "to its right";
        places.append(QPoint(int(sea->left), int(sea->top)));
        press(Qt::Key_Escape);
        canvas->Undo();
        ASSERT_FALSE(node(QStringLiteral("Sea")));
    }
    EXPECT_EQ(places[0], places[1]);
}

} // namespace
