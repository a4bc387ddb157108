// A net made by the keyboard alone: every key goes to the widget that has
// the focus, as the keyboard sends it. Tab and Shift+Tab go round the
// editors, the type rows and the canvas; on the canvas the arrows go from
// node to node, Insert starts a new node, Return edits a label, Command+L
// links the node to one the arrows choose, with the link type chosen in its
// row; Escape ends an edit or a link being chosen.
#include "NetCanvasKit.h"

#include <QApplication>
#include <QMenu>
#include <QTemporaryDir>

#include "framework/gui/CheckBox.h"
#include "framework/gui/PopupMenu.h"
#include "net/Link.h"
#include "net/ui/LinkButton.h"
#include "net/ui/NodeTypeCanvas.h"
#include "support/MenuPlayer.h"
#include "util/cText.h"

namespace {

using namespace tv;
using nettest::NetCanvasTest;

class NetKeyboard : public NetCanvasTest {
protected:
    void SetUp() override {
        NetCanvasTest::SetUp();
        // Three link types to choose from.
        net->AddLinkStyle(QStringLiteral("Causes"), 2, fw::Color(200, 0, 0), fw::Color(200, 0, 0));
        net->AddLinkStyle(QStringLiteral("Prevents"), 3, fw::Color(0, 0, 200), fw::Color(0, 0, 200));
        window->UpdateStyleInfo();
        ASSERT_NO_FATAL_FAILURE(activate());
    }
    // The key pressed on whatever has the focus, as the keyboard sends it.
    static void press(Qt::Key k, Qt::KeyboardModifiers mods = {}) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_TRUE(focused);
        QTest::keyClick(focused, k, mods);
    }
    static void type(const QString& text) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_TRUE(focused);
        QTest::keyClicks(focused, text);
    }
    // The control that has the focus (its own widget or the one inside it).
    static fw::Control* focused() {
        for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (auto* c = dynamic_cast<fw::Control*>(w))
                return c;
        return nullptr;
    }
    // The index of the link-type button that has the focus, -1 for none.
    int focusedLinkType() const {
        for (int i = 0; window->LinkBut(i); ++i)
            if (window->LinkBut(i)->hasFocus())
                return i;
        return -1;
    }
    fw::Ref<Node> node(const char* label) const {
        for (const fw::Ref<Node>& n : net->Nodes)
            if (n->label == QLatin1String(label))
                return n;
        return {};
    }
};

TEST_F(NetKeyboard, ANetOfThreeNodesAndTwoTypedLinksIsMadeSavedAndReadBack) {
    // No node yet: Insert opens the label editor for one in the view's middle.
    ASSERT_TRUE(canvas->hasFocus());
    press(Qt::Key_Insert);
    ASSERT_EQ(focused(), window->LabelField());
    type(QStringLiteral("Alpha"));
    press(Qt::Key_Return);
    // Back on the canvas, Insert again puts the next node beside the selected one.
    press(Qt::Key_Escape);
    ASSERT_TRUE(canvas->hasFocus());
    press(Qt::Key_Insert);
    type(QStringLiteral("Beat"));
    press(Qt::Key_Return);
    press(Qt::Key_Escape);
    // The third node of type 2, chosen in the palette: Tab goes from the
    // label editor to the palette, the arrows move there, and Return
    // chooses the type they reached.
    press(Qt::Key_Insert);
    type(QStringLiteral("Gamma"));
    press(Qt::Key_Tab);
    ASSERT_EQ(focused(), window->NodeTypes());
    ASSERT_EQ(window->NodeTypes()->GetIndex(), 0);
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    EXPECT_EQ(window->NodeTypes()->KeyIndex(), 2);
    EXPECT_EQ(window->NodeTypes()->GetIndex(), 0) << "an arrow moves, Space or Return chooses";
    press(Qt::Key_Return);   // chooses, and confirms the editors, as in the label editor
    EXPECT_EQ(window->NodeTypes()->GetIndex(), 2);
    ASSERT_EQ(net->Nodes.count(), 3);
    press(Qt::Key_Escape);
    ASSERT_TRUE(canvas->hasFocus());
    const fw::Ref<Node> alpha = node("Alpha"), beta = node("Beat"), gamma = node("Gamma");
    ASSERT_TRUE(alpha && beta && gamma);
    EXPECT_LT(alpha->left + alpha->width, beta->left) << "each beside the one before";
    EXPECT_LT(beta->left + beta->width, gamma->left);

    // Return edits the selected node's label: the arrows go to Beat first.
    EXPECT_EQ(canvas->KeyNode(), gamma);
    press(Qt::Key_Left);
    EXPECT_EQ(canvas->KeyNode(), beta);
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), window->LabelField());
    EXPECT_EQ(window->LabelField()->text(), QStringLiteral("Beat"));
    type(QStringLiteral("Beta"));   // the label was selected: typing replaces it
    press(Qt::Key_Return);
    EXPECT_EQ(beta->label, QStringLiteral("Beta"));
    EXPECT_EQ(net->Nodes.count(), 3);
    press(Qt::Key_Escape);

    // The link type "Causes": Shift+Tab from the canvas reaches its row,
    // an arrow and Space choose it, Tab goes back to the canvas.
    press(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(focusedLinkType(), 0);
    press(Qt::Key_Right);
    EXPECT_EQ(focusedLinkType(), 1);
    EXPECT_EQ(window->GetSelectedLink(), 0) << "an arrow moves, Space chooses";
    press(Qt::Key_Space);
    EXPECT_EQ(window->GetSelectedLink(), 1);
    press(Qt::Key_Tab);
    ASSERT_TRUE(canvas->hasFocus());
    // Alpha to Beta: from Beta Left goes to Alpha, Command+L starts the
    // link, Right chooses Beta, Return makes it.
    press(Qt::Key_Left);
    ASSERT_EQ(canvas->KeyNode(), alpha);
    press(Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(canvas->KeyLinking());
    press(Qt::Key_Right);
    EXPECT_EQ(canvas->KeyLinkEnd(), beta);
    press(Qt::Key_Return);
    EXPECT_FALSE(canvas->KeyLinking());
    EXPECT_EQ(canvas->UndoName(), QStringLiteral("Change Links"));
    // Beta to Gamma as "Prevents": the keyboard went on to Beta.
    ASSERT_EQ(canvas->KeyNode(), beta);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(focusedLinkType(), 1);
    press(Qt::Key_Right);
    press(Qt::Key_Space);
    EXPECT_EQ(window->GetSelectedLink(), 2);
    press(Qt::Key_Tab);
    press(Qt::Key_L, Qt::ControlModifier);
    press(Qt::Key_Left);   // Alpha, then on past Beta (the start) to Gamma
    EXPECT_EQ(canvas->KeyLinkEnd(), alpha);
    press(Qt::Key_Right);
    EXPECT_EQ(canvas->KeyLinkEnd(), gamma);
    press(Qt::Key_Return);
    ASSERT_EQ(net->Links.count(), 2);

    // Saved by its key and read back.
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("keys.tnet"));
    fw::TestHooks::answerFileDialog(path);
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
    EXPECT_FALSE(net->XChanged);
    auto back = Map::New();
    cText text(fw::FolderItem::fromNativePath(path));
    ASSERT_TRUE(back->OpenText(text)) << qPrintable(back->ReadError());
    QStringList nodes, links;
    for (const fw::Ref<Node>& n : back->Nodes)
        nodes << QStringLiteral("%1 type %2").arg(n->label).arg(n->type & 255);
    for (const fw::Ref<Link>& l : back->Links)
        links << QStringLiteral("%1 to %2 as %3")
                     .arg(l->startNode->label, l->endNode->label, back->LinkStyles[l->type[0]]->name);
    EXPECT_EQ(nodes, QStringList({"Alpha type 0", "Beta type 0", "Gamma type 2"}));
    EXPECT_EQ(links, QStringList({"Alpha to Beta as Causes", "Beta to Gamma as Prevents"}));
}

// Tab and Shift+Tab go round every control shown, in the window's reading
// order; leaving the canvas unfolds the panel to the link types.
TEST_F(NetKeyboard, TabAndShiftTabGoRoundTheControlsShown) {
    add(QStringLiteral("Alpha"), 40, 40);
    canvas->FixChangedMap();
    fw::Control* marks[10] = {window->MarksMenu()};
    for (int i = 0; i < 9; ++i)
        marks[i + 1] = window->MarkChk(i);
    const struct Row {
        const char* name;
        int split;   // the panel's fold before the first Tab
        std::vector<fw::Control*> stops;   // from the canvas on, round to it
    } rows[] = {
        {"folded: the panel opens to the link types", 0,
         {window->LabelField(), window->NodeTypes(), window->LinkBut(0), canvas}},
        {"open to the marks", 4,
         {window->LabelField(), window->NodeTypes(), window->LinkBut(0), marks[0], marks[1], marks[2], marks[3],
          marks[4], marks[5], marks[6], marks[7], marks[8], marks[9], canvas}},
        {"open to the note, which stands below the marks", 5,
         {window->LabelField(), window->NodeTypes(), window->LinkBut(0), marks[0], marks[1], marks[2], marks[3],
          marks[4], marks[5], marks[6], marks[7], marks[8], marks[9], window->NoteField(), canvas}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        window->SplitPosition(row.split, false);
        canvas->setFocus();
        for (fw::Control* stop : row.stops) {
            press(Qt::Key_Tab);
            EXPECT_EQ(focused(), stop);
        }
        for (auto it = row.stops.rbegin() + 1; it != row.stops.rend(); ++it) {
            press(Qt::Key_Tab, Qt::ShiftModifier);
            EXPECT_EQ(focused(), *it);
        }
        press(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(focused(), canvas);
    }
    // The link row is one stop, at the type chosen.
    window->LinkBut_MouseDown(2, 0, 0);
    window->SplitPosition(3, false);
    canvas->setFocus();
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focusedLinkType(), 2);
    // A press on a type chooses it and leaves the focus where it was.
    window->LabelField()->SetSelected();
    QTest::mouseClick(window->LinkBut(1), Qt::LeftButton);
    EXPECT_EQ(window->GetSelectedLink(), 1);
    EXPECT_EQ(focused(), window->LabelField());
}

// Alpha   Beta
// Gamma
//           Delta
TEST_F(NetKeyboard, TheArrowsGoToTheNearestNodeThatWay) {
    const fw::Ref<Node> nodes[] = {add(QStringLiteral("Alpha"), 40, 40), add(QStringLiteral("Beta"), 200, 40),
                                   add(QStringLiteral("Gamma"), 40, 160), add(QStringLiteral("Delta"), 240, 220)};
    canvas->FixChangedMap();
    const struct {
        int from;
        Qt::Key arrow;
        int to;   // -1: nothing that way, the keyboard stays
    } rows[] = {{0, Qt::Key_Right, 1}, {0, Qt::Key_Down, 2}, {0, Qt::Key_Left, -1}, {0, Qt::Key_Up, -1},
                {1, Qt::Key_Left, 0},  {1, Qt::Key_Down, 3}, {2, Qt::Key_Right, 3}, {2, Qt::Key_Up, 0},
                // Gamma is a shorter way up from Delta but far aside: Up goes to Beta above it.
                {3, Qt::Key_Up, 1},    {3, Qt::Key_Left, 2}, {3, Qt::Key_Right, -1}};
    const auto places = [&] {
        QList<QPoint> at;
        for (const fw::Ref<Node>& n : nodes)
            at << QPoint(int(n->left), int(n->top));
        return at;
    };
    const QList<QPoint> start = places();
    for (const auto& r : rows) {
        SCOPED_TRACE(QStringLiteral("from %1, key %2").arg(nodes[r.from]->label).arg(r.arrow).toStdString());
        canvas->SetKeyNode(nodes[r.from]);
        press(r.arrow);
        const fw::Ref<Node> reached = nodes[r.to < 0 ? r.from : r.to];
        EXPECT_EQ(canvas->KeyNode(), reached);
        for (const fw::Ref<Node>& n : nodes)
            EXPECT_EQ(n->sel > 0, n == reached) << qPrintable(n->label) << ": the node reached alone is selected";
        EXPECT_EQ(places(), start) << "nothing moved";
    }
    // With nothing selected the arrows start at the node nearest the view's middle.
    canvas->SetSelectAll(0, true);
    canvas->ScrollToX(nodes[3]->left + nodes[3]->width / 2 - canvas->width() / 2);
    canvas->ScrollToY(nodes[3]->top + nodes[3]->height / 2 - canvas->height() / 2);
    press(Qt::Key_Left);
    EXPECT_EQ(canvas->KeyNode(), nodes[3]);
}

// Escape ends what the keyboard began and keeps what was confirmed;
// Delete and Backspace delete the selection.
TEST_F(NetKeyboard, EscapeEndsAnEditOrALinkAndDeleteDeletes) {
    const fw::Ref<Node> a = add(QStringLiteral("Alpha"), 40, 40);
    add(QStringLiteral("Beta"), 200, 40);
    canvas->FixChangedMap();
    canvas->SetKeyNode(a);
    const QString before = text();
    const qsizetype steps = canvas->UndoData.size();

    // A link being chosen.
    press(Qt::Key_L, Qt::ControlModifier);
    press(Qt::Key_Right);
    EXPECT_TRUE(net->TempRect.active == 2 || net->TempRect.active == 3) << "the band shows the link";
    press(Qt::Key_Escape);
    EXPECT_FALSE(canvas->KeyLinking());
    EXPECT_EQ(net->TempRect.active, 0);
    EXPECT_EQ(canvas->KeyNode(), a);
    // A label being edited: the words typed go, the node stays as it was.
    press(Qt::Key_Return);
    type(QStringLiteral("Omega"));
    press(Qt::Key_Escape);
    EXPECT_TRUE(canvas->hasFocus());
    EXPECT_FALSE(window->EditorsTyped());
    EXPECT_EQ(a->label, QStringLiteral("Alpha"));
    EXPECT_EQ(a->sel, 1) << "closed, still selected";
    EXPECT_EQ(canvas->opennode(), nullptr);
    EXPECT_EQ(canvas->UndoData.size(), steps);
    EXPECT_EQ(text(), before);
    // Escape on the canvas leaves the words typed in the label editor.
    press(Qt::Key_Insert);
    type(QStringLiteral("Half"));
    press(Qt::Key_Tab, Qt::ShiftModifier);   // round to the canvas
    ASSERT_TRUE(canvas->hasFocus());
    press(Qt::Key_Escape);
    EXPECT_TRUE(window->EditorsTyped());
    EXPECT_EQ(window->LabelField()->text(), QStringLiteral("Half"));
    EXPECT_EQ(text(), before);

    for (const Qt::Key k : {Qt::Key_Delete, Qt::Key_Backspace}) {
        SCOPED_TRACE(k);
        canvas->SetKeyNode(net->Nodes[0]);
        press(k);
        EXPECT_EQ(canvas->UndoName(), QStringLiteral("Delete Nodes"));
    }
    EXPECT_TRUE(net->Nodes.isEmpty());
}

// The menu key and Shift+F10 open what a right click opens: the node menu
// at the keyboard's node, whose items act on that node, or the net menu in
// the view's middle when no node is selected. Before, the keyboard had no
// way to either menu.
TEST_F(NetKeyboard, TheMenuKeyOpensTheMenuARightClickOpens) {
    const fw::Ref<Node> alpha = add(QStringLiteral("Alpha"), 40, 40);
    const fw::Ref<Node> beta = add(QStringLiteral("Beta"), 220, 120);
    canvas->FixChangedMap();
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool onNode;
    } rows[] = {{"the menu key on a node", Qt::Key_Menu, {}, true},
                {"Shift+F10 on a node", Qt::Key_F10, Qt::ShiftModifier, true},
                {"the menu key, nothing selected", Qt::Key_Menu, {}, false},
                {"Shift+F10, nothing selected", Qt::Key_F10, Qt::ShiftModifier, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        canvas->setOpennode(nullptr);
        if (r.onNode)
            canvas->SetKeyNode(beta);
        else
            canvas->SetSelectAll(0, true);
        ASSERT_TRUE(canvas->hasFocus());
        QStringList items;
        QRect at;
        tvtest::whenMenuOpens([&](QMenu& menu) {
            at = menu.geometry();
            for (QAction* a : menu.actions())
                if (!a->isSeparator())
                    items << QString(a->text()).remove(QLatin1Char('&'));
            // The node menu's last item opens the node; the net menu is left.
            if (r.onNode) {
                QTest::keyClick(&menu, Qt::Key_Up);
                QTest::keyClick(&menu, Qt::Key_Return);
            } else {
                QTest::keyClick(&menu, Qt::Key_Escape);
            }
        });
        fw::TestHooks::letPopUpOpen();
        press(r.key, r.mods);
        // Opened from that point (moved up as far as the screen's foot asks).
        const QPoint from = canvas->mapToGlobal(r.onNode ? middle(beta) : canvas->rect().center());
        EXPECT_EQ(at.left(), from.x());
        EXPECT_TRUE(at.top() <= from.y() && from.y() <= at.bottom() + 1) << at.top() << "-" << at.bottom() << " for " << from.y();
        EXPECT_EQ(items.contains(QStringLiteral("Edit node")), r.onNode) << qPrintable(items.join(u'|'));
        EXPECT_EQ(items.contains(QStringLiteral("Lock net")), !r.onNode) << qPrintable(items.join(u'|'));
        EXPECT_EQ(canvas->opennode(), r.onNode ? beta : fw::Ref<Node>());
        EXPECT_EQ(alpha->sel, 0);
        EXPECT_FALSE(net->Locked());
        // Escape leaves the label editor the node opened into.
        if (r.onNode)
            press(Qt::Key_Escape);
    }
}

} // namespace
