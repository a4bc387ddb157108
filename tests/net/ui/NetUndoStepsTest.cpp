// What a net's undo steps hold: each kind of edit, made with the user's
// mouse and keys, is undone and done again with the keys to the net's text
// byte for byte, the changed mark following the saved state; on a large
// net a step keeps about what its edit changed, and no edit, step, undo or
// redo writes the net's whole text.
#include "NetCanvasKit.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

#include "net/Link.h"
#include "net/NodeGroup.h"

namespace {

using namespace tv;
using nettest::ThreeNodeNetTest;

class NetUndoStepsTest : public ThreeNodeNetTest {
protected:
    // Waits until the newest step has been closed, as the loop's next turn
    // closes it.
    void closed() {
        ASSERT_FALSE(canvas->UndoData.isEmpty());
        QTRY_VERIFY(!canvas->UndoData.last()->Open());
    }
    void undoKey() { chord(Qt::ControlModifier); }
    void redoKey() { chord(Qt::ControlModifier | Qt::ShiftModifier); }
    // Command-Z, and the keys let go after it, so that the mouse events
    // that follow come with none held.
    void chord(Qt::KeyboardModifiers keys) {
        key(Qt::Key_Z, keys);
        QTest::keyRelease(canvas, Qt::Key_Shift, Qt::NoModifier);
        QTest::keyRelease(canvas, Qt::Key_Control, Qt::NoModifier);
    }
    void selectAC() {
        click(middle(a));
        click(middle(c), Qt::ShiftModifier);
    }
};

TEST_F(NetUndoStepsTest, EveryKindOfEditIsUndoneAndDoneAgainExactly) {
    const struct {
        const char* name;
        const char* step;
        std::function<void()> edit;
    } rows[] = {
        {"a node dragged", "Drag", [this] { drag(middle(a), middle(a) + QPoint(50, 30)); }},
        {"the selection dragged past the left edge", "Drag",
         [this] {
             selectAC();
             drag(middle(a), middle(a) - QPoint(30, 0));
         }},
        {"a corner of the open node dragged", "Resize",
         [this] {
             doubleClick(middle(b));
             drag(corner(b), corner(b) + QPoint(30, 20));
         }},
        {"a label typed", "Edit Node",
         [this] {
             doubleClick(middle(b));
             typeLabel(QStringLiteral("Beta, renamed at length"));
         }},
        {"a node added", "Add Node",
         [this] {
             click(empty());
             typeLabel(QStringLiteral("Delta"));
         }},
        {"a node deleted", "Delete Nodes",
         [this] {
             click(middle(a));
             key(Qt::Key_Backspace);
         }},
        {"a link drawn", "Change Links",
         [this] {
             window->CurrLink = 0;
             drag(rightBand(c), middle(b));
         }},
        {"a link taken away", "Change Links", [this] { drag(leftBand(b), middle(a)); }},
        {"a type's margin applied", "Margins",
         [this] { canvas->StyleChange(1, [](Style& s) { s.marginh += 9; }, QStringLiteral("Margins")); }},
        {"nodes aligned", "Align Nodes",
         [this] {
             selectAC();
             contextMenu(middle(a), QStringLiteral("Align Top"));
         }},
        {"nodes spread", "Spread Nodes",
         [this] {
             selectAC();
             click(middle(b), Qt::ShiftModifier);
             contextMenu(middle(a), QStringLiteral("Spread Centers Horizontally"));
         }},
        {"nodes grouped", "Group Nodes",
         [this] {
             selectAC();
             contextMenu(middle(a), QStringLiteral("Group Group"));
         }},
        {"a node sent to the back layer", "Node Send Back layer",
         [this] {
             click(middle(b));
             contextMenu(middle(b), QStringLiteral("Send Back layer"));
         }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        net->MarkSaved();
        const QString before = text();
        const auto steps = canvas->UndoData.size();
        r.edit();
        ASSERT_EQ(canvas->UndoData.size(), steps + 1);
        EXPECT_EQ(canvas->UndoName(), QString::fromLatin1(r.step));
        const QString after = text();
        EXPECT_NE(after, before);
        EXPECT_TRUE(net->XChanged);
        ASSERT_NO_FATAL_FAILURE(closed());
        ASSERT_NO_FATAL_FAILURE(activate());
        undoKey();
        EXPECT_EQ(text(), before);
        // Taken of the net as saved: undone, it is as saved again.
        EXPECT_FALSE(net->XChanged);
        redoKey();
        EXPECT_EQ(text(), after);
        EXPECT_TRUE(net->XChanged);
        undoKey();
        EXPECT_EQ(text(), before);
        // Every row starts from the three nodes again, deselected.
        net->SetSelectAll(0, false);
        canvas->FixChangedMap();
    }
    // Steps after a save: undone, the net holds changes; done again up to
    // the save, it is as saved.
    net->MarkSaved();
    drag(middle(a), middle(a) + QPoint(20, 0));
    drag(middle(b), middle(b) + QPoint(0, 20));
    net->MarkSaved();
    undoKey();
    EXPECT_TRUE(net->XChanged);
    redoKey();
    EXPECT_FALSE(net->XChanged);
}

// Steps of every kind one after the other, each holding what it changed
// against the net the next one found: undone one by one they give back
// each net before them, and done again each net after them.
TEST_F(NetUndoStepsTest, AChainOfStepsIsUndoneAndDoneAgainStepByStep) {
    const std::function<void()> edits[] = {
        [this] { drag(middle(a), middle(a) + QPoint(-30, 40)); },
        [this] {
            window->CurrLink = 0;
            drag(rightBand(c), middle(b));
        },
        [this] {
            click(middle(b));
            key(Qt::Key_Backspace);
        },
        [this] {
            doubleClick(middle(c));
            typeLabel(QStringLiteral("Gamma, renamed"));
        },
        [this] {
            click(empty());
            typeLabel(QStringLiteral("Delta"));
        },
        [this] {
            // Two nodes of three dragged together.
            net->SetSelectAll(0, false);
            a->sel = 1;
            c->sel = 1;
            drag(middle(c), middle(c) + QPoint(25, -15));
        },
    };
    QStringList texts{text()};
    for (const auto& edit : edits) {
        edit();
        texts << text();
    }
    ASSERT_EQ(canvas->UndoData.size(), qsizetype(std::size(edits)));
    ASSERT_NO_FATAL_FAILURE(activate());
    for (qsizetype i = texts.size() - 2; i >= 0; --i) {
        undoKey();
        EXPECT_EQ(text(), texts[i]) << "undone to " << i;
    }
    for (qsizetype i = 1; i < texts.size(); ++i) {
        redoKey();
        EXPECT_EQ(text(), texts[i]) << "done again to " << i;
    }
}

// A node in a large net dragged, undone and done again: each step keeps a
// few hundred bytes (the node, its links) however large the net, and none
// of it writes the net's text.
TEST_F(NetUndoStepsTest, DragsOnALargeNetKeepWhatTheyMovedAndWriteNoWholeText) {
    constexpr int kColumns = 60, kRows = 200;
    std::vector<fw::Ref<Node>> grid;
    grid.reserve(kColumns * kRows);
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            grid.push_back(net->AddNode(1, 40 + 90 * column, 260 + 40 * row, 0, 0,
                                        QStringLiteral("Node %1 of row %2").arg(column).arg(row),
                                        QStringLiteral("A note of some words"), 0, false));
            if (column > 0)
                net->LinkEdit(grid[grid.size() - 2], grid.back(), 0, false, false);
        }
    canvas->FixChangedMap();
    net->MarkSaved();
    ASSERT_NO_FATAL_FAILURE(activate());
    const QString start = text();
    const std::uint64_t written = Map::WholeText::begun;
    const std::vector<fw::Ref<Node>> moved = {a, b, c, grid[0], grid[1]};
    qsizetype largest = 0;
    for (const fw::Ref<Node>& n : moved) {
        const auto steps = canvas->UndoData.size();
        drag(middle(n), middle(n) + QPoint(15, 10));
        ASSERT_EQ(canvas->UndoData.size(), steps + 1);
        ASSERT_NO_FATAL_FAILURE(closed());
        const qsizetype kept = canvas->UndoData.last()->Bytes();
        EXPECT_GT(kept, 0);
        EXPECT_LT(kept, 2048) << "the step of a node with at most two links";
        largest = std::max(largest, kept);
    }
    for (std::size_t i = 0; i < moved.size(); ++i)
        undoKey();
    redoKey();
    undoKey();
    EXPECT_EQ(Map::WholeText::begun, written);
    EXPECT_EQ(text(), start);
    EXPECT_FALSE(net->XChanged);
    // The net's text is some thousand times what a step keeps.
    EXPECT_GT(start.size() * qsizetype(sizeof(QChar)), 500 * largest);
}

} // namespace
