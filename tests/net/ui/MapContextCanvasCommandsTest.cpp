// The net canvas's script commands that act through the canvas and its
// window: new nodes, selection and marks, the label and note editors and the
// side panel, the lock, an undo step, and redrawing.
#include <gtest/gtest.h>

#include "net/Map.h"
#include "net/Node.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapWindow.h"
#include "script/MapContext.h"
#include "text/ui/EditPane.h"
#include "NetCanvasKit.h"

namespace {

using nettest::ThreeNodeNetTest;

TEST_F(ThreeNodeNetTest, ScriptCommandsCreateNodesOneBesideTheOther) {
    tv::MapContext& s = *canvas->itsScripts;
    s.NodeCreate(QStringLiteral("Delta"), QStringLiteral("first note"));
    s.NodeCreate(QStringLiteral("Epsilon"), QString());
    ASSERT_EQ(s.NodesCount(), 5);
    EXPECT_EQ(s.NodeLabel(3), QStringLiteral("Delta"));
    EXPECT_EQ(s.NodeNote(3), QStringLiteral("first note"));
    EXPECT_EQ(s.NodeLabel(4), QStringLiteral("Epsilon"));
    EXPECT_TRUE(s.NodeLeft(4) != s.NodeLeft(3) || s.NodeTop(4) != s.NodeTop(3)) << "the second is not on the first";
}

TEST_F(ThreeNodeNetTest, ScriptCommandsSelectAndMarkNodes) {
    tv::MapContext& s = *canvas->itsScripts;
    s.NodeSelectAll(0);
    s.NodeSetSelect(1, 1);
    EXPECT_EQ((std::vector<qint64>{s.NodeSelect(0), s.NodeSelect(1), s.NodeSelect(2)}), (std::vector<qint64>{0, 1, 0}));
    s.NodeSelectAll(1);
    EXPECT_EQ((std::vector<qint64>{s.NodeSelect(0), s.NodeSelect(1), s.NodeSelect(2)}), (std::vector<qint64>{1, 1, 1}));
    // The mark word is 32 bits: only the low ones are kept.
    s.NodeMarkAll(7);
    s.NodeSetMark(2, (qint64(1) << 32) + 5);
    EXPECT_EQ((std::vector<qint64>{s.NodeMark(0), s.NodeMark(1), s.NodeMark(2)}), (std::vector<qint64>{7, 7, 5}));
    s.NodeSetMark(0, 4294967295LL);
    EXPECT_EQ(s.NodeMark(0), 4294967295LL);
    EXPECT_EQ(c->mark, 5u);
    // The setters of one node take no index outside the net.
    EXPECT_THROW(s.NodeSetSelect(3, 1), fw::OutOfBoundsException);
    EXPECT_THROW(s.NodeSetMark(-1, 1), fw::OutOfBoundsException);
}

TEST_F(ThreeNodeNetTest, ScriptCommandsWriteAndReadTheEditorsAndMoveThePanel) {
    tv::MapContext& s = *canvas->itsScripts;
    const struct Row {
        const char* name;
        bool label;
        int split;
    } rows[] = {{"label", true, 1}, {"note", false, 3}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        tv::EditPane* field = r.label ? window->LabelField() : window->NoteField();
        s.FieldWrite(QStringLiteral("written by a script"), r.label);
        EXPECT_EQ(field->text(), QStringLiteral("written by a script"));
        EXPECT_EQ(s.FieldRead(r.label), QStringLiteral("written by a script"));
        field->setText(QStringLiteral("typed"));
        EXPECT_EQ(s.FieldRead(r.label), QStringLiteral("typed"));
        s.FieldShow(r.label);
        EXPECT_EQ(window->SplitPositionGet(), r.split);
    }
}

TEST_F(ThreeNodeNetTest, ScriptCommandsLockTheNetAndSaveAnUndoStep) {
    tv::MapContext& s = *canvas->itsScripts;
    s.LockSet(true);
    EXPECT_TRUE(net->Locked());
    EXPECT_TRUE(s.LockGet());
    s.LockSet(false);
    EXPECT_FALSE(net->Locked());

    const QString before = text();
    s.UndoSave(QStringLiteral("Script step"));
    EXPECT_EQ(canvas->UndoName(), QStringLiteral("Script step"));
    a->label = QStringLiteral("Changed by the script");
    canvas->Undo();
    EXPECT_EQ(text(), before);
}

// Redrawing takes in what the script moved: the net's rectangle grows to
// hold the node, and the net is moved back to start at the origin.
TEST_F(ThreeNodeNetTest, ScriptCommandsRedrawWhatTheyMoved) {
    tv::MapContext& s = *canvas->itsScripts;
    for (const bool all : {false, true}) {
        SCOPED_TRACE(all);
        const qint64 width = s.NetWidth();
        c->left = c->left - 500;
        c->top = c->top - 300;
        all ? s.RedrawAll() : s.Redraw();
        EXPECT_EQ(net->left, 0);
        EXPECT_EQ(net->top, 0);
        // The moved node is the leftmost and topmost, just inside the net's edge.
        for (const auto& n : net->Nodes) {
            EXPECT_LE(c->left, n->left);
            EXPECT_LE(c->top, n->top);
        }
        EXPECT_GE(c->left, 0);
        EXPECT_LT(c->left, 10);
        EXPECT_GE(s.NetWidth(), width + 400);
    }
}

} // namespace
