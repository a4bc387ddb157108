// Opening a node into the editors and confirming them: the open node is
// edited, or a node is added at the click point; typed in the label editor
// and confirmed with Return.
#include "NetCanvasKit.h"

#include <QTemporaryDir>

#include "net/ui/NodeTypeCanvas.h"
#include "text/Style.h"

namespace {

using namespace tv;
using nettest::NetCanvasTest;

TEST_F(NetCanvasTest, TypingLabelsAddsAStaircaseOfNodesAtTheClickPoint) {
    window->SplitPosition(3, false);
    click(QPoint(100, 100));
    const QString before = text();
    for (const char* label : {"One", "Two", "Three"})
        typeLabel(QString::fromLatin1(label));
    ASSERT_EQ(net->CountNodes(), 3);
    const auto& n = net->Nodes;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(n[i]->label, QStringList({"One", "Two", "Three"})[i]);
        // Only the newest is selected; none is open.
        EXPECT_EQ(n[i]->sel, i == 2 ? 1 : 0);
    }
    // Each 20 further right (centre to centre) and 2 below the one before.
    for (int i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ((n[i]->left + n[i]->width / 2) - (n[i - 1]->left + n[i - 1]->width / 2), 20);
        EXPECT_EQ(n[i]->top, n[i - 1]->top + n[i - 1]->height + 2);
    }
    EXPECT_EQ(canvas->opennode(), nullptr);
    EXPECT_EQ(canvas->UndoName(), QStringLiteral("Add Node"));
    EXPECT_EQ(canvas->UndoData.size(), 3);
    for (int i = 0; i < 3; ++i)
        canvas->Undo();
    EXPECT_EQ(text(), before);
}

// A net opened from its file: the click point is the canvas's middle, which
// lies on one of its nodes. Nodes typed there go down clear of every node,
// and the staircase goes on below them.
TEST_F(NetCanvasTest, NodesTypedIntoANetOpenedFromItsFileOverlapNone) {
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    {
        auto written = Map::New();
        written->AddDefaults();
        // Nodes at the corners and a large one in the middle, under the
        // canvas's middle whatever size the window opens at.
        for (const QPoint at : {QPoint(20, 20), QPoint(560, 20), QPoint(20, 300), QPoint(560, 300)})
            written->AddNode(1, at.x(), at.y(), 0, 0, QStringLiteral("Corner"), QString(), 0, false);
        written->AddNode(1, 100, 60, 0, 0,
                         QStringLiteral("The whole plan in the middle\rThe whole plan in the middle\rThe whole plan in "
                                        "the middle\rThe whole plan in the middle\rThe whole plan in the middle\rThe "
                                        "whole plan in the middle\rThe whole plan in the middle\rThe whole plan"),
                         QString(), 0, false);
        ASSERT_NO_FATAL_FAILURE(
            openSaved(*written, fw::FolderItem::fromNativePath(folder.filePath(QStringLiteral("block.tnet")))));
    }
    const QString opened = text();
    const auto nodeAt = [this](std::int64_t x, std::int64_t y) {
        for (const fw::Ref<Node>& n : net->Nodes)
            if (n->left <= x && x <= n->left + n->width && n->top <= y && y <= n->top + n->height)
                return true;
        return false;
    };
    ASSERT_TRUE(nodeAt(canvas->clickX + canvas->oriX, canvas->clickY + canvas->oriY));
    key(Qt::Key_Y, Qt::ControlModifier);   // Edit › Text › Style shows the editors
    ASSERT_GT(window->SplitPositionGet(), 0);
    QTest::mouseClick(window->LabelField()->qt()->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
    const QStringList labels{"One", "Two", "Three"};
    for (const QString& label : labels)
        typeLabel(label);
    ASSERT_EQ(net->CountNodes(), 8);
    const auto& n = net->Nodes;
    for (qsizetype i = 5; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(n[i]->label, labels[i - 5]);
        for (qsizetype j = 0; j < n.count(); ++j)
            EXPECT_TRUE(i == j || !n[i]->Intersects(*n[j])) << qPrintable(n[j]->label);
    }
    for (qsizetype i = 6; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ((n[i]->left + n[i]->width / 2) - (n[i - 1]->left + n[i - 1]->width / 2), 20);
        EXPECT_EQ(n[i]->top, n[i - 1]->top + n[i - 1]->height + 2);
    }
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text(), opened);
}

// An enclosure is meant to hold nodes: one typed at a click inside it stays
// where the click was.
TEST_F(NetCanvasTest, ANodeTypedInsideAnEnclosureStaysAtTheClick) {
    std::int64_t enclosing = -1;
    for (qsizetype i = 0; i < net->Styles.count(); ++i)
        if (net->Styles[i]->form == Style::Enclosure)
            enclosing = i;
    ASSERT_GE(enclosing, 0);
    net->AddNode(enclosing, 20, 20, 300, 200, QStringLiteral("Area"), QString(), 0, false);
    canvas->FixChangedMap();
    window->SplitPosition(3, false);
    const QPoint at(120, 120);
    click(at);
    typeLabel(QStringLiteral("Inside"));
    ASSERT_EQ(net->CountNodes(), 2);
    const fw::Ref<Node> inside = net->Nodes.last();
    EXPECT_EQ(inside->label, QStringLiteral("Inside"));
    EXPECT_EQ(inside->top, at.y() + canvas->oriY - 8);
    EXPECT_EQ(inside->left + inside->width / 2, at.x() + canvas->oriX);
}

TEST_F(NetCanvasTest, ConfirmingEditsTheOpenNodeAndKeepsItOpen) {
    const auto a = add(QStringLiteral("Old"), 40, 40);
    const auto b = add(QStringLiteral("Other"), 200, 40);
    net->LinkEdit(a, b, 0, false, false);
    a->type = 1 + 0x100;   // a type with a kind bit above the index
    canvas->FixChangedMap();
    doubleClick(middle(a));
    ASSERT_EQ(canvas->opennode().get(), a.get());
    const QString before = text();

    window->NodeTypes()->SetIndex(2);
    window->NoteField()->setText(QStringLiteral("first\nsecond"));
    typeLabel(QStringLiteral("A much longer label"));
    EXPECT_EQ(a->label, QStringLiteral("A much longer label"));
    EXPECT_EQ(a->note, QStringLiteral("first\rsecond"));
    EXPECT_EQ(a->type, 2 + 0x100);
    EXPECT_EQ(canvas->opennode().get(), a.get());
    EXPECT_EQ(canvas->UndoName(), QStringLiteral("Edit Node"));
    // The link follows the node's new size.
    const fw::Ref<Link> link = net->Links[0];
    EXPECT_GE(link->startX, a->left);
    EXPECT_LE(link->startX, a->left + a->width);

    // Confirming again without a change is a step of its own all the same:
    // two confirmations, two steps, and two Undos back to the start.
    const QString edited = text();
    typeLabel(QStringLiteral("A much longer label"));
    EXPECT_EQ(canvas->UndoData.size(), 2);
    EXPECT_EQ(canvas->UndoName(), QStringLiteral("Edit Node"));
    EXPECT_EQ(text(), edited);
    canvas->Undo();
    EXPECT_EQ(text(), edited);
    canvas->Undo();
    EXPECT_EQ(text(), before);
    // The undo threw the open node away: confirming now adds a node.
    typeLabel(QStringLiteral("New"));
    EXPECT_EQ(net->CountNodes(), 3);
}

TEST_F(NetCanvasTest, VerticalTabsAndLineEndsBecomeTheLabelsLineBreaks) {
    const struct {
        const char* name;
        QString typed;
        QString label;
    } rows[] = {
        {"vertical tab", QStringLiteral("a\vb"), QStringLiteral("a\rb")},
        {"CR LF", QStringLiteral("a\r\nb"), QStringLiteral("a\rb")},
        {"LF", QStringLiteral("a\nb"), QStringLiteral("a\rb")},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        canvas->EditOpenNode(0, 0, r.typed, QString());
        EXPECT_EQ(net->Nodes.last()->label, r.label);
    }
}

// Return in an empty label editor, or one of blanks, made an invisible
// node of 2 × 2: a node added by the editors has a label.
TEST_F(NetCanvasTest, ReturnInAnEmptyLabelEditorAddsNoNode) {
    window->SplitPosition(3, false);
    click(QPoint(100, 100));
    const QString before = text();
    for (const char* typed : {"", "   "}) {
        SCOPED_TRACE(typed);
        typeLabel(QString::fromLatin1(typed));
        EXPECT_EQ(net->CountNodes(), 0);
        EXPECT_TRUE(canvas->UndoData.isEmpty());
        EXPECT_EQ(text(), before);
    }
    typeLabel(QStringLiteral("Seen"));
    ASSERT_EQ(net->CountNodes(), 1);
    EXPECT_GT(net->Nodes[0]->width, 2);
}

TEST_F(NetCanvasTest, AnEnclosingTypeSurroundsTheSelection) {
    const std::int64_t frame = net->FindStyleN(QStringLiteral("Frame"), -1);
    std::int64_t enclosing = -1;
    for (qsizetype i = 0; i < net->Styles.count(); ++i)
        if (net->Styles[i]->form == Style::Enclosure)
            enclosing = i;
    (void)frame;
    ASSERT_GE(enclosing, 0);
    const auto a = add(QStringLiteral("In"), 100, 100);
    const auto b = add(QStringLiteral("Too"), 200, 160);
    a->sel = 1;
    b->sel = 1;
    cRect around;
    net->SurroundRect(&around, true);
    const fw::Ref<Style> style = net->Styles[enclosing];
    canvas->EditOpenNode(enclosing, 0, QStringLiteral("Both"), QString());
    const fw::Ref<Node> e = net->Nodes.last();
    EXPECT_TRUE(e->IsEnclosure());
    EXPECT_LE(e->left, a->left - 4 - style->pensize);
    EXPECT_LE(e->top, a->top - 4 - style->pensize - style->th - 5);
    EXPECT_GE(e->left + e->width, b->left + b->width + 4 + style->pensize);
    EXPECT_GE(e->top + e->height, b->top + b->height + 4 + style->pensize);
    EXPECT_EQ(e->sel, 1);
    EXPECT_EQ(a->sel, 0);
}

TEST_F(NetCanvasTest, ALockedNetTakesNoEditsFromTheEditors) {
    net->setLocked(true);
    const QString before = text();
    canvas->EditOpenNode(0, 0, QStringLiteral("No"), QString());
    EXPECT_EQ(text(), before);
    EXPECT_TRUE(canvas->UndoData.isEmpty());
}

} // namespace
