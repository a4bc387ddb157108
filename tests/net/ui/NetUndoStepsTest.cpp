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

#include <QLineEdit>
#include <QToolButton>

#include "framework/gui/PushButton.h"
#include "framework/gui/SegmentedControl.h"
#include "framework/gui/TextField.h"
#include "net/Link.h"
#include "net/LinkStyle.h"
#include "net/NodeGroup.h"
#include "net/ui/MapStylesDialog.h"
#include "util/ui/MenuCombo.h"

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

// The menu commands that change some nodes in place, and the changes of
// types, on a net of some thousand nodes beside them: each step keeps the
// nodes and links its command changed (a group within a group moved as a
// whole, the net moved back to its origin when its leftmost node moved, the
// links of a re-laid type and the links re-typed by a transfer), and Undo
// and Redo give the net's text back byte for byte, and the links' ends.
TEST_F(NetUndoStepsTest, MenuCommandsAndTypeChangesKeepWhatTheyChangedAndAreUndoneExactly) {
    const fw::Ref<Node> far = add(QStringLiteral("Far"), 10, 300);
    const fw::Ref<Node> d = add(QStringLiteral("Delta"), 300, 200);
    const fw::Ref<Node> e = add(QStringLiteral("Epsilon"), 380, 200);
    const fw::Ref<Node> f = add(QStringLiteral("Phi"), 460, 260);
    const fw::Ref<NodeGroup> inner = net->AddGroup({d, e});
    net->AddGroup({f}, {inner});
    net->AddLinkStyle(QStringLiteral("Thin"), 1, fw::rgb(0, 0, 0), fw::rgb(0, 0, 0));
    net->AddLinkStyle(QStringLiteral("Thick"), 1, fw::rgb(0, 0, 0), fw::rgb(0, 0, 0));
    net->LinkEdit(d, b, 1, false, false);
    net->LinkEdit(f, c, 2, false, false);
    net->LinkEdit(far, a, 0, false, false);
    // The rest of the net, of a type no command here changes.
    constexpr int kColumns = 40, kRows = 50;
    fw::Ref<Node> previous;
    for (int i = 0; i < kColumns * kRows; ++i) {
        const fw::Ref<Node> n = add(QStringLiteral("Node %1").arg(i), 100 + 90 * (i % kColumns),
                                    600 + 40 * (i / kColumns), 0);
        if (i % kColumns != 0)
            net->LinkEdit(previous, n, 0, false, false);
        previous = n;
    }
    canvas->FixChangedMap();
    // The same types with the link types after the first the other way
    // round and a wider margin for the type of the commanded nodes.
    const auto other = Map::New();
    for (const fw::Ref<Style>& s : net->Styles)
        other->AddStyle(Style::Copy(*s));
    other->Styles[1]->marginh += 7;
    other->AddLinkStyle(LinkStyle::Copy(*net->LinkStyles[0]));
    other->AddLinkStyle(LinkStyle::Copy(*net->LinkStyles[2]));
    other->AddLinkStyle(LinkStyle::Copy(*net->LinkStyles[1]));
    other->SetBackColor(net->BackColor());
    other->setBW(net->BW());
    other->setBackground(net->Background());
    other->setCL(net->CL());
    const struct {
        const char* name;
        const char* step;
        std::function<void()> command;
    } rows[] = {
        {"the leftmost node aligned left to another, the net moved back", "Align Nodes",
         [&] {
             click(middle(far));
             click(middle(b), Qt::ShiftModifier);
             contextMenu(middle(b), QStringLiteral("Align Left"));
         }},
        {"a group within a group aligned to a node's top", "Align Nodes",
         [&] {
             click(middle(a));
             click(middle(d), Qt::ShiftModifier);
             contextMenu(middle(a), QStringLiteral("Align Top"));
         }},
        {"nodes and a group spread", "Spread Nodes",
         [&] {
             click(middle(a));
             click(middle(c), Qt::ShiftModifier);
             click(middle(e), Qt::ShiftModifier);
             click(middle(far), Qt::ShiftModifier);
             contextMenu(middle(a), QStringLiteral("Spread Centers Vertically"));
         }},
        {"a type's margin changed, its nodes and links laid out again", "Margins",
         [&] { canvas->StyleChange(1, [](Style& s) { s.marginh += 9; }, QStringLiteral("Margins")); }},
        {"Apply on the node type of the commanded nodes in the styles dialog", "Apply Node Type",
         [&] {
             ASSERT_TRUE(choose("TextEditStyle"));
             MapStylesDialog* d = canvas->itsMapStyles;
             ASSERT_TRUE(d);
             QTest::mouseClick(d->SCItem->findChildren<QToolButton*>().at(1), Qt::LeftButton);
             QWidget* types = d->NodesCombo->qt();
             types->setFocus();
             while (d->NodesCombo->listIndex() < 1)
                 QTest::keyClick(types, Qt::Key_Down);
             while (d->NodesCombo->listIndex() > 1)
                 QTest::keyClick(types, Qt::Key_Up);
             d->MarginH->qt()->setFocus();
             d->MarginH->qt()->selectAll();
             QTest::keyClicks(d->MarginH->qt(), QStringLiteral("21"));
             QTest::mouseClick(d->ApplyNode->qt(), Qt::LeftButton);
         }},
        {"a new node type in the styles dialog", "New Node Type",
         [&] {
             MapStylesDialog* d = canvas->itsMapStyles;
             ASSERT_TRUE(d);
             d->NodesText->qt()->setFocus();
             d->NodesText->qt()->selectAll();
             QTest::keyClicks(d->NodesText->qt(), QStringLiteral("Added type"));
             QTest::mouseClick(d->NewNodes->qt(), Qt::LeftButton);
         }},
        {"the types of another net taken, links re-typed", "Transfer Styles",
         [&] { canvas->TransferStyles(*other); }},
    };
    // The links' ends, which the text does not hold but the canvas draws.
    const auto ends = [&] {
        std::vector<std::int64_t> out;
        for (const fw::Ref<Link>& l : net->Links)
            out.insert(out.end(), {l->startX, l->startY, l->endX, l->endY});
        return out;
    };
    ASSERT_NO_FATAL_FAILURE(activate());
    const qsizetype netBytes = text().size() * qsizetype(sizeof(QChar));
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        net->MarkSaved();
        const QString before = text();
        const auto endsBefore = ends();
        const auto steps = canvas->UndoData.size();
        r.command();
        ASSERT_EQ(canvas->UndoData.size(), steps + 1);
        EXPECT_EQ(canvas->UndoName(), QString::fromLatin1(r.step));
        const QString after = text();
        const auto endsAfter = ends();
        EXPECT_NE(after, before);
        ASSERT_NO_FATAL_FAILURE(closed());
        EXPECT_LT(canvas->UndoData.last()->Bytes() * 20, netBytes) << "the step keeps what changed, not the net";
        ASSERT_NO_FATAL_FAILURE(activate());
        undoKey();
        EXPECT_EQ(text(), before);
        EXPECT_EQ(ends(), endsBefore);
        EXPECT_FALSE(net->XChanged);
        redoKey();
        EXPECT_EQ(text(), after);
        EXPECT_EQ(ends(), endsAfter);
        undoKey();
        EXPECT_EQ(text(), before);
        EXPECT_EQ(ends(), endsBefore);
        net->SetSelectAll(0, false);
    }
}

} // namespace
