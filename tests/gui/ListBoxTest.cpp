#include "framework/gui/ListBox.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollBar>
#include <QSet>
#include <QUrl>
#include <QStyleHints>
#include <QTest>
#include <QPainter>
#include <QTextLayout>
#include <QTreeView>

#include "framework/core/Exceptions.h"
#include "framework/core/Unhandled.h"
#include "framework/gui/DragItem.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/PagePanel.h"
#include "framework/gui/TestHooks.h"
#include "framework/gui/Window.h"
#include "framework/core/Graphics.h"
#include "support/DragEvents.h"
#include "support/HeadingPalettes.h"
#include "support/TestSupport.h"
#include "support/Soon.h"

namespace {

// A shown list box of 200 × 100 points with 20 rows of 16 points.
class ListBoxWidget : public ::testing::Test {
protected:
    void SetUp() override {
        host.resize(220, 120);
        list = new fw::ListBox(&host, "List");
        list->setBounds(0, 0, 200, 100);
        list->setColumnCount(3);
        list->setColumnWidths("40,1*,60");
        for (int i = 0; i < 20; ++i)
            list->addRow(QStringList{QString::number(i), QStringLiteral("name %1").arg(i), "x"});
        host.show();
        QCoreApplication::processEvents();
    }
    QWidget* viewport() const { return list->view()->viewport(); }
    // Clicks at a point of the list box.
    void click(int x, int y, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {}) {
        const QPoint p = viewport()->mapFrom(list, QPoint(x, y));
        QTest::mouseClick(viewport(), b, m, p);
    }
    QWidget host;
    fw::ListBox* list = nullptr;
    QStringList log;
};

TEST_F(ListBoxWidget, ProportionalWidthsFollowTheWidth) {
    const int inner = list->view()->viewport()->width();
    EXPECT_EQ(list->columnActualWidth(0), 40);
    EXPECT_EQ(list->columnActualWidth(1), inner - 100);
    EXPECT_EQ(list->view()->header()->sectionSize(1), inner - 100);
    list->setColumnWidths("40,0,1*");
    EXPECT_TRUE(list->view()->header()->isSectionHidden(1));
    EXPECT_EQ(list->view()->header()->sectionSize(2), inner - 40);
    // The user drags a column: the text keeps its form.
    list->setColumnWidths("40,1*,60");
    list->view()->header()->resizeSection(0, 50);
    EXPECT_EQ(list->columnWidths(), "50,1*,60");
}

TEST_F(ListBoxWidget, RowAndColumnFromXYWithHeadingAndScrolling) {
    struct Case {
        const char* name;
        int x, y, row, column;
    };
    EXPECT_EQ(list->rowFromXY(5, 5), 0);
    list->setHasHeading(true);
    QCoreApplication::processEvents();
    list->setScrollPosition(5);
    QCoreApplication::processEvents();
    ASSERT_EQ(list->scrollPosition(), 5);
    const int h = list->view()->header()->height();
    const Case cases[] = {
        {"in the heading", 5, h - 2, -1, -1},
        {"first row shown", 5, h + 1, 5, 0},
        {"third row shown, middle column", 60, h + 2 * 16 + 3, 7, 1},
        {"last column", list->view()->viewport()->width() - 2, h + 1, 5, 2},
        {"outside to the left", -3, h + 1, -1, -1},
        {"below the list", 5, 300, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(list->rowFromXY(c.x, c.y), c.row);
        EXPECT_EQ(list->columnFromXY(c.x, c.y), c.column);
    }
    list->deleteAllRows();
    list->addRow("only");
    EXPECT_EQ(list->rowFromXY(5, h + 40), -1);   // past the last row
}

TEST_F(ListBoxWidget, ClickOrderMouseDownCellClickThenSelection) {
    list->MouseDown.bind([&](int x, int y) { log << QStringLiteral("down %1,%2").arg(x).arg(y); return false; });
    list->CellClick.bind([&](int r, int c, int, int) { log << QStringLiteral("cell %1,%2").arg(r).arg(c); return c == 2; });
    list->Change.bind([&] { log << QStringLiteral("change %1").arg(list->listIndex()); });
    click(50, 16 * 3 + 5);
    EXPECT_EQ(log, (QStringList{"down 50,53", "cell 3,1", "change 3"}));
    log.clear();
    click(viewport()->width() - 5, 16 * 4 + 5);   // CellClick answers true: no selection change
    EXPECT_EQ(log, (QStringList{QStringLiteral("down %1,69").arg(viewport()->width() - 5), "cell 4,2"}));
    EXPECT_EQ(list->listIndex(), 3);
    log.clear();
    list->MouseDown.bind([&](int, int) { log << "down"; return true; });
    click(50, 5);
    EXPECT_EQ(log, (QStringList{"down"}));
    EXPECT_EQ(list->listIndex(), 3);
}

TEST_F(ListBoxWidget, MultipleSelectionWithModifiersAndCheckToggle) {
    list->model().setMultipleSelection(true);
    list->model().setColumnType(2, fw::ListBoxModel::TypeCheckBox);
    list->CellAction.bind([&](int r, int c) { log << QStringLiteral("action %1,%2").arg(r).arg(c); });
    click(10, 5);
    click(10, 16 * 2 + 5, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(list->selCount(), 3);
    click(10, 16 * 1 + 5, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(list->selCount(), 2);
    EXPECT_FALSE(list->selected(1));
    click(viewport()->width() - 5, 16 * 5 + 5);
    EXPECT_TRUE(list->model().cellCheck(5, 2));
    EXPECT_EQ(log, (QStringList{"action 5,2"}));
}

TEST_F(ListBoxWidget, EditorLifecycleEventsInOrder) {
    list->model().setColumnType(1, fw::ListBoxModel::TypeEditable);
    list->CellGotFocus.bind([&](int r, int c) { log << QStringLiteral("got %1,%2").arg(r).arg(c); });
    list->CellKeyDown.bind([&](int r, int c, const QString& k) {
        log << QStringLiteral("key %1,%2 %3").arg(r).arg(c).arg(int(k.at(0).unicode()));
        return false;
    });
    list->CellAction.bind([&](int r, int c) { log << QStringLiteral("action %1,%2 %3").arg(r).arg(c).arg(list->cell(r, c)); });
    list->CellLostFocus.bind([&](int r, int c) { log << QStringLiteral("lost %1,%2").arg(r).arg(c); });

    list->editCell(2, 1);
    ASSERT_NE(list->activeCell(), nullptr);
    list->activeCell()->setSelStart(0);
    list->activeCell()->setSelLength(10000);   // selects all
    EXPECT_EQ(list->activeCell()->selText(), "name 2");
    QTest::keyClicks(list->activeCell(), "Zed");
    QTest::keyClick(list->activeCell(), Qt::Key_Tab);   // next editable cell: (3,1)
    ASSERT_NE(list->activeCell(), nullptr);
    EXPECT_EQ(list->editRow(), 3);
    list->activeCell()->setSelStart(1);
    list->activeCell()->setSelLength(3);
    EXPECT_EQ(list->activeCell()->selStart(), 1);
    EXPECT_EQ(list->activeCell()->selText(), "ame");
    QTest::keyClick(list->activeCell(), Qt::Key_Return);
    EXPECT_EQ(list->activeCell(), nullptr);
    EXPECT_EQ(log, (QStringList{"got 2,1", "key 2,1 90", "key 2,1 101", "key 2,1 100", "key 2,1 9",
                                "action 2,1 Zed", "lost 2,1", "got 3,1", "key 3,1 13", "action 3,1 name 3",
                                "lost 3,1"}));
    // A click on a selected row's editable cell opens it; a contextual click ends it.
    log.clear();
    list->setListIndex(4);
    click(60, 16 * 4 + 5);
    EXPECT_EQ(list->editRow(), 4);
    click(60, 16 * 6 + 5, Qt::RightButton);
    EXPECT_EQ(list->activeCell(), nullptr);
    EXPECT_TRUE(list->editEndedByContextualClick());
    EXPECT_EQ(log.last(), "lost 4,1");
}

// A click on the editable cell of one of several selected rows opens that
// cell and leaves its row the only one selected: what is edited is what
// the list's commands then act on.
TEST_F(ListBoxWidget, AClickThatOpensACellSelectsItsRowAlone) {
    list->model().setMultipleSelection(true);
    list->model().setColumnType(1, fw::ListBoxModel::TypeEditable);
    for (int r : {1, 3, 4})
        list->setSelected(r, true);
    click(60, 16 * 3 + 5);
    ASSERT_NE(list->activeCell(), nullptr);
    EXPECT_EQ(list->editRow(), 3);
    EXPECT_EQ(list->selectedRows(), std::vector<int>{3});
    list->endEdit();
}

// Ctrl and Shift on an editable cell of a selected row change the selection
// as on any other cell and open nothing; a row code makes the only one
// selected is where Shift extends from.
TEST_F(ListBoxWidget, CtrlAndShiftOnAnEditableCellChangeTheSelectionAndOpenNothing) {
    const struct {
        const char* name;
        Qt::KeyboardModifiers held;
        int row;   // the row clicked, on its editable cell
        std::vector<int> selected;
    } rows[] = {
        {"Ctrl on a selected row takes it out", Qt::ControlModifier, 3, {1, 4}},
        {"Ctrl on another row adds it", Qt::ControlModifier, 5, {1, 3, 4, 5}},
        {"Shift extends from row 4, made current by setListIndex, not from the rows selected after it",
         Qt::ShiftModifier, 2, {2, 3, 4}},
    };
    list->model().setMultipleSelection(true);
    list->model().setColumnType(1, fw::ListBoxModel::TypeEditable);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        list->setListIndex(4);
        for (int r : {1, 3})
            list->setSelected(r, true);
        click(60, 16 * row.row + 5, Qt::LeftButton, row.held);
        EXPECT_EQ(list->activeCell(), nullptr);
        EXPECT_EQ(list->selectedRows(), row.selected);
    }
}

// Escape in the editor puts back what the cell held: whatever was typed,
// the cell keeps its text and no CellAction is raised, only CellLostFocus;
// the list has the focus again.
TEST_F(ListBoxWidget, EscapeEndsTheEditWithTheCellAsItWas) {
    list->model().setColumnType(1, fw::ListBoxModel::TypeEditable);
    list->CellAction.bind([&](int r, int c) { log << QStringLiteral("action %1,%2").arg(r).arg(c); });
    list->CellLostFocus.bind([&](int r, int c) { log << QStringLiteral("lost %1,%2").arg(r).arg(c); });
    list->editCell(2, 1);
    ASSERT_NE(list->activeCell(), nullptr);
    list->activeCell()->setSelStart(0);
    list->activeCell()->setSelLength(10000);
    QTest::keyClick(list->activeCell(), Qt::Key_9);
    ASSERT_EQ(list->activeCell()->text(), QStringLiteral("9"));
    QTest::keyClick(list->activeCell(), Qt::Key_Escape);
    EXPECT_EQ(list->activeCell(), nullptr);
    EXPECT_EQ(list->cell(2, 1), QStringLiteral("name 2"));
    EXPECT_EQ(log, QStringList{QStringLiteral("lost 2,1")});
    EXPECT_EQ(QApplication::focusWidget(), list->focusTarget());
}

// A list that holds the focus shows it from the moment it arrives: its
// border takes the highlight and a bar at the left end marks the current
// row (the first selected, else the first row, where the arrow keys
// start; where Ctrl+Up/Down moved the keyboard alone, the row Ctrl+Space
// would toggle); without the focus neither shows, and no cell looks
// otherwise. An empty list marks where its first row would stand.
TEST_F(ListBoxWidget, TheFocusShowsOnTheBorderAndTheCurrentRowIsMarked) {
    const QColor highlight(50, 110, 205);
    auto* field = new QLineEdit(&host);
    field->setGeometry(0, 101, 200, 18);
    field->show();
    const struct Row {
        const char* name;
        int selected;
        int marked;
        int ctrlDowns = 0;
        bool empty = false;
    } rows[] = {{"no row selected", -1, 0},
                {"row 3 selected", 3, 3},
                {"row 1 selected, the keyboard moved down two by Ctrl+Down", 1, 3, 2},
                {"an empty list", -1, 0, 0, true}};
    list->model().setMultipleSelection(true);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.empty)
            list->deleteAllRows();
        list->setListIndex(row.selected);
        host.activateWindow();
        field->setFocus();
        QApplication::processEvents();
        const QImage borderOff = list->view()->grab().toImage();
        const QImage off = viewport()->grab().toImage();
        QTest::keyClick(field, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), list->focusTarget());
        for (int i = 0; i < row.ctrlDowns; ++i)
            QTest::keyClick(list->focusTarget(), Qt::Key_Down, Qt::ControlModifier);
        if (row.ctrlDowns > 0) {
            EXPECT_EQ(list->keyRow(), row.marked);
            EXPECT_EQ(list->listIndex(), row.selected);   // the selection stayed
        }
        const QImage borderOn = list->view()->grab().toImage();
        const QImage on = viewport()->grab().toImage();
        const int middle = borderOn.height() / 2;
        EXPECT_EQ(borderOn.pixelColor(0, middle), highlight);
        EXPECT_EQ(borderOn.pixelColor(borderOn.width() - 1, middle), highlight);
        EXPECT_NE(borderOff.pixelColor(0, middle), highlight);
        for (int r = 0; r < (row.empty ? 1 : 5); ++r) {
            SCOPED_TRACE(r);
            EXPECT_EQ(on.copy(0, r * 16, 3, 16) != off.copy(0, r * 16, 3, 16), r == row.marked);
            EXPECT_EQ(on.copy(3, r * 16, on.width() - 3, 16), off.copy(3, r * 16, on.width() - 3, 16));
        }
    }
}

TEST_F(ListBoxWidget, CellKeyDownTrueKeepsTheKeyAndEndsOnFocusLoss) {
    list->model().setColumnType(1, fw::ListBoxModel::TypeEditable);
    list->CellKeyDown.bind([&](int, int, const QString& k) { return k == "\t"; });
    list->CellAction.bind([&](int r, int) { log << QStringLiteral("action %1").arg(r); });
    list->editCell(0, 1);
    QTest::keyClick(list->activeCell(), Qt::Key_Tab);
    EXPECT_EQ(list->editRow(), 0);   // handled: editing stays
    list->endEdit();
    EXPECT_EQ(log, (QStringList{"action 0"}));
    EXPECT_THROW(list->editCell(99, 1), fw::OutOfBoundsException);
}

TEST_F(ListBoxWidget, HeaderClickSortsAndPaintHooksDraw) {
    list->setHasHeading(true);
    QCoreApplication::processEvents();
    int pressed = -1;
    list->HeaderPressed.bind([&](int c) { pressed = c; return false; });
    const QHeaderView* header = list->view()->header();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(1) + 5, 5));
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(list->model().sortedColumn(), 1);
    EXPECT_EQ(list->cell(0, 1), "name 0");
    EXPECT_EQ(list->cell(2, 1), "name 10");   // text order

    list->CellBackgroundPaint.bind([&](fw::Graphics& g, int r, int) {
        if (r == 0) {
            g.setForeColor(QColor(0, 255, 0));
            g.fillRect(0, 0, g.width(), g.height());
        }
        return false;
    });
    list->CellTextPaint.bind([&](fw::Graphics&, int r, int c, int, int) { return r == 0 && c == 1; });
    list->setGridLines(true);
    const QImage img = list->grab().toImage();
    const int y0 = header->height() + 8;
    EXPECT_EQ(img.pixelColor(100, y0), QColor(0, 255, 0));
    // Row 1 draws its text, row 0 column 1 (handled) draws none.
    auto ink = [&](int row) {
        int dark = 0;
        for (int y = header->height() + row * 16; y < header->height() + row * 16 + 15; ++y)
            for (int x = 44; x < 120; ++x)
                dark += img.pixelColor(x, y).lightness() < 100;
        return dark;
    };
    EXPECT_EQ(ink(0), 0);
    EXPECT_GT(ink(1), 5);
}

TEST_F(ListBoxWidget, GridLinesBetweenRowsAndColumnsTakeTheirOwnStyle) {
    using GL = fw::ListBox::GridLine;
    list->deleteAllRows();
    for (int i = 0; i < 3; ++i)
        list->addRow(QStringList{QString(), QString(), QString()});
    // The share of line-coloured pixels along the bottom of row 0 (inside
    // column 1) and along the right edge of column 0 (beside row 0).
    const auto shares = [&] {
        const QImage img = viewport()->grab().toImage();
        const QColor line(220, 220, 220);
        int across = 0, down = 0;
        for (int x = 44; x < 114; ++x)
            across += img.pixelColor(x, 15) == line;
        for (int y = 0; y < 15; ++y)
            down += img.pixelColor(39, y) == line;
        return std::pair{across / 70.0, down / 15.0};
    };
    struct Case {
        const char* name;
        GL horizontal, vertical;
    };
    const Case cases[] = {
        {"none", GL::None, GL::None},
        {"dotted rows, solid columns", GL::Dotted, GL::Solid},
        {"solid rows, no columns", GL::Solid, GL::None},
        {"no rows, dotted columns", GL::None, GL::Dotted},
    };
    const auto expectStyle = [](GL style, double share, const char* what) {
        switch (style) {
        case GL::None: EXPECT_EQ(share, 0.0) << what; break;
        case GL::Solid: EXPECT_EQ(share, 1.0) << what; break;
        case GL::Dotted:
            EXPECT_GT(share, 0.2) << what;
            EXPECT_LT(share, 0.75) << what;
            break;
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list->setGridLines(c.horizontal, c.vertical);
        EXPECT_EQ(list->horizontalGridLines(), c.horizontal);
        EXPECT_EQ(list->verticalGridLines(), c.vertical);
        const auto [across, down] = shares();
        expectStyle(c.horizontal, across, "between rows");
        expectStyle(c.vertical, down, "between columns");
    }
    list->setGridLines(true);
    EXPECT_EQ(shares(), std::pair(1.0, 1.0));
}

TEST_F(ListBoxWidget, TheHorizontalScrollBarShowsOnlyWhenAskedAndNeeded) {
    QScrollBar* bar = list->view()->horizontalScrollBar();
    const auto shown = [&] {
        QCoreApplication::processEvents();
        return bar->isVisible();
    };
    list->setColumnWidths("300,100,100");
    EXPECT_FALSE(list->horizontalScrollBar());
    EXPECT_FALSE(shown());   // off by default, however wide the columns
    list->setHorizontalScrollBar(true);
    EXPECT_TRUE(shown());
    list->setColumnWidths("40,1*,60");   // the columns fit again
    EXPECT_FALSE(shown());
    list->setColumnWidths("300,100,100");
    EXPECT_TRUE(shown());
    list->setHorizontalScrollBar(false);
    EXPECT_FALSE(shown());
}

TEST_F(ListBoxWidget, ExpandByTriangleAndDragReorderTarget) {
    list->deleteAllRows();
    list->setHierarchical(true);
    list->model().setMultipleSelection(true);
    list->ExpandRow.bind([&](int r) {
        list->addRow("child a");
        list->addRow("child b");
        log << QStringLiteral("expand %1").arg(r);
    });
    list->addRow("top");
    list->addFolder("folder");
    list->addRow("last");
    click(6, 16 + 8);   // the triangle of row 1
    EXPECT_EQ(log, (QStringList{"expand 1"}));
    ASSERT_EQ(list->rowCount(), 5);
    EXPECT_EQ(list->model().rowDepth(2), 1);
    EXPECT_EQ(list->listIndex(), -1);   // a triangle click selects nothing

    // Drag "top" onto the middle of the folder row: into it, first child.
    list->setListIndex(0);
    int pos = 0, parent = 0;
    list->reorderTarget(60, 16 + 8, pos, parent);
    EXPECT_EQ(pos, 1);
    EXPECT_EQ(parent, 0);
    list->reorderTarget(60, 4 * 16 + 12, pos, parent);   // lower half of "last"
    EXPECT_EQ(pos, 4);
    EXPECT_EQ(parent, -1);
    int refused = 0;
    list->DragReorderRows.bind([&](int, int) { ++refused; return true; });
    list->reorderSelectedRows(4, -1);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(list->cell(0, 0), "top");
    list->DragReorderRows.unbind();
    list->reorderSelectedRows(4, -1);
    EXPECT_EQ(list->cell(4, 0), "top");
    EXPECT_EQ(list->listIndex(), 4);
}

TEST_F(ListBoxWidget, AClickTurnsAnUndecidedCheckBoxCellDefinite) {
    list->model().setColumnType(2, fw::ListBoxModel::TypeCheckBox);
    list->model().setCellState(3, 2, fw::ListBoxModel::Indeterminate);
    list->CellAction.bind([&](int r, int c) { log << QStringLiteral("action %1,%2 %3").arg(r).arg(c).arg(list->model().cellState(r, c)); });
    list->DoubleClick.bind([&] { log << "double"; });
    const QPoint p = viewport()->mapFrom(list, list->cellRect(3, 2).center());
    // Each click comes later than the double-click interval after the one
    // before, so none of them makes a double click.
    const int apart = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20;
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, p, apart);
    EXPECT_EQ(list->model().cellState(3, 2), fw::ListBoxModel::Checked);
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, p, apart);
    EXPECT_EQ(list->model().cellState(3, 2), fw::ListBoxModel::Unchecked);
    EXPECT_EQ(log, (QStringList{"action 3,2 1", "action 3,2 0"}));
    // The undecided box is drawn with a bar, not a tick: its middle is dark.
    list->model().setCellState(4, 2, fw::ListBoxModel::Indeterminate);
    const QImage img = list->grab().toImage();
    const QRect cell = list->cellRect(4, 2);
    const QRect box(cell.left() + 2, cell.top() + 2, 12, 12);
    EXPECT_LT(img.pixelColor(box.center()).lightness(), 80);
    EXPECT_GT(img.pixelColor(box.left() + 3, box.top() + 3).lightness(), 200);
}

// How much ink each column of pixels of the part of the picture holds, from
// the first column with any on: a line of text's shape along the line,
// wherever it starts.
std::vector<int> inkAlong(const QImage& picture, const QRect& part) {
    std::vector<int> ink;
    for (int x = part.left(); x <= part.right(); ++x) {
        int dark = 0;
        for (int y = part.top(); y <= part.bottom(); ++y)
            dark += 255 - qGray(picture.pixel(x, y));
        if (dark > 0 || !ink.empty())
            ink.push_back(dark);
    }
    return ink;
}

// How far apart two such shapes are, at the shift of a few columns either
// way that brings them closest (where the first faint column of smoothing
// falls differs by a column between two ways of drawing the same text).
int inkApart(const std::vector<int>& a, const std::vector<int>& b) {
    const auto at = [](const std::vector<int>& v, long i) { return i >= 0 && i < long(v.size()) ? v[std::size_t(i)] : 0; };
    int best = -1;
    for (long shift = -3; shift <= 3; ++shift) {
        int d = 0;
        for (long i = -3; i < long(std::max(a.size(), b.size())) + 3; ++i)
            d += std::abs(at(a, i) - at(b, i + shift));
        if (best < 0 || d < best)
            best = d;
    }
    return best;
}

// A cell's text reads in its own direction, as the field it was typed into
// shows it, whatever the list's: a Hebrew or Arabic name with a number or a
// Latin word in it is drawn as Qt lays it out right to left, and a Latin
// text holding a Hebrew word as before, left to right.
TEST(ListBoxTextTest, ACellsTextIsDrawnInItsOwnDirection) {
    const struct Row {
        QString text;
        Qt::LayoutDirection own;
    } rows[] = {
        {QStringLiteral("שלום 2027 Tavro"), Qt::RightToLeft},
        {QStringLiteral("مرحبا 42 Tavro"), Qt::RightToLeft},
        {QStringLiteral("Tavro 2027 שלום"), Qt::LeftToRight},
    };
    QWidget host;
    host.resize(420, 120);
    auto* list = new fw::ListBox(&host, "Names");
    list->setBounds(0, 0, 400, 100);
    list->setTextFont(QStringLiteral("DejaVu Sans"));
    list->setTextSize(10);
    for (const auto& row : rows)
        list->addRow(QStringList{row.text});
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    const QImage shown = list->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int r = 0; r < int(std::size(rows)); ++r) {
        SCOPED_TRACE(rows[r].text.toStdString());
        // Inside the grid's lines, and past the bar that marks the current
        // row (the text starts further in).
        const QRect cell = list->cellRect(r, 0).adjusted(3, 0, -1, -1);
        // The same text in the same font, laid out by Qt in each direction.
        const auto laidOut = [&](Qt::LayoutDirection direction) {
            QImage picture(cell.size(), QImage::Format_RGB32);
            picture.fill(Qt::white);
            QPainter p(&picture);
            QFont font;
            {
                fw::Graphics g(&p, cell.width(), cell.height());
                g.setTextFont(list->textFont());
                g.setTextSize(list->textSize());
                font = g.font();
            }
            QTextLayout layout(rows[r].text, font);
            QTextOption option;
            option.setTextDirection(direction);
            option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
            layout.setTextOption(option);
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            p.setPen(Qt::black);
            layout.draw(&p, QPointF(3, 0));
            p.end();
                return inkAlong(picture, picture.rect());
        };
        const auto own = laidOut(rows[r].own);
        const auto other = laidOut(rows[r].own == Qt::RightToLeft ? Qt::LeftToRight : Qt::RightToLeft);
        const auto drawn = inkAlong(shown, cell);
        ASSERT_FALSE(drawn.empty());
        // The two orders look apart; the cell is drawn in its own.
        const int apart = inkApart(own, other);
        ASSERT_GT(apart, 0);
        EXPECT_LT(inkApart(drawn, own) * 4, apart)
            << "to its own order " << inkApart(drawn, own) << ", to the other " << inkApart(drawn, other);
    }
}

// Built and sized while hidden: columns and points are right before showing.
TEST(ListBoxLayoutTest, AHiddenListLaysOutItsColumnsWhenItsSizeChanges) {
    QWidget host;
    host.resize(400, 200);
    auto* list = new fw::ListBox(&host, "Hidden");
    list->setColumnCount(3);
    list->setColumnWidths("40,1*,60");
    list->setBounds(0, 0, 200, 100);
    const int frame = 200 - list->view()->viewport()->width();
    EXPECT_LT(frame, 10);
    EXPECT_EQ(list->columnActualWidth(1), 200 - frame - 100);
    EXPECT_EQ(list->view()->header()->sectionSize(1), 200 - frame - 100);
    list->setWidth(300);
    EXPECT_EQ(list->columnActualWidth(1), 300 - frame - 100);
    EXPECT_EQ(list->view()->header()->sectionSize(1), 300 - frame - 100);
    list->addRow(QStringList{"a", "b", "c"});
    EXPECT_EQ(list->columnFromXY(300 - frame - 30, 5), 2);
}

// Lists in windows of their own colour, opened and closed one after
// another: each heading draws in its window's colours, and in the same
// colours with the same palette, whose key names the sections the style
// keeps; another palette for each window would leave names behind for good.
TEST(ListBoxHeadingTest, HeadingsInTheSameColoursDrawWithOnePalette) {
    const QColor cyan(150, 255, 255), sand(240, 230, 200);
    QHash<QRgb, QSet<qint64>> keysByColour;
    for (const QColor& colour : {cyan, sand, cyan, cyan, sand}) {
        SCOPED_TRACE(colour.name().toStdString());
        tvtest::HeadingPalettes style;
        auto* w = new fw::Window(fw::WindowKind::Document, 300, 200);
        w->setBackColor(colour);
        auto* list = w->add<fw::ListBox>(QStringLiteral("List"), 10, 10, 280, 180);
        list->setColumnCount(3);
        list->setColumnWidths("60,1*,60");
        list->setHasHeading(true);
        for (int c = 0; c < 3; ++c)
            list->setHeading(c, QStringLiteral("Column %1").arg(c));
        QHeaderView* header = list->view()->header();
        header->setStyle(&style);
        w->showWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        (void)header->grab();
        EXPECT_FALSE(style.drawn.isEmpty());
        for (const QPalette& drawn : std::as_const(style.drawn)) {
            EXPECT_EQ(drawn, header->palette());
            EXPECT_EQ(drawn.color(QPalette::Window), colour);
        }
        keysByColour[colour.rgb()] += style.takeKeys();
        delete w;
    }
    EXPECT_EQ(keysByColour.value(cyan.rgb()).size(), 1);
    EXPECT_EQ(keysByColour.value(sand.rgb()).size(), 1);
    EXPECT_NE(keysByColour.value(cyan.rgb()), keysByColour.value(sand.rgb()));
}

TEST_F(ListBoxWidget, ATakenPressRepeatsMouseDragWhileHeldAndStopsOnRelease) {
    QList<QPoint> drags;
    list->MouseDown.bind([&](int, int y) { return y < 50; });
    list->MouseDrag.bind([&](int x, int y) { drags << QPoint(x, y); });
    // A press MouseDown declines gets no drags, held or moved.
    QTest::mousePress(viewport(), Qt::LeftButton, {}, viewport()->mapFrom(list, QPoint(20, 60)));
    QTest::qWait(4 * fw::ListBox::kDragInterval);
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, viewport()->mapFrom(list, QPoint(20, 60)));
    EXPECT_TRUE(drags.isEmpty());

    QTest::mousePress(viewport(), Qt::LeftButton, {}, viewport()->mapFrom(list, QPoint(20, 20)));
    ASSERT_SOON(drags.size() >= 3);
    EXPECT_EQ(drags.last(), QPoint(20, 20));   // held still: the press point
    QTest::mouseMove(viewport(), viewport()->mapFrom(list, QPoint(30, 40)));
    EXPECT_SOON_EQ(drags.last(), QPoint(30, 40));   // repeats go on from where the mouse went
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, viewport()->mapFrom(list, QPoint(30, 40)));
    const qsizetype after = drags.size();
    QTest::qWait(4 * fw::ListBox::kDragInterval);
    EXPECT_EQ(drags.size(), after);
}

TEST_F(ListBoxWidget, APressWhoseHandlerRanAMenuIsNotHeld) {
    // The menu takes the release, which never reaches the list: the press
    // must not go on as a held drag.
    fw::TestHooks::Scope hooks;
    fw::MenuItem base(QStringLiteral("Values"));
    base.append(QStringLiteral("One"));
    QString chosen;
    QList<QPoint> drags;
    list->MouseDown.bind([&](int, int) {
        fw::TestHooks::answerPopUp(QStringLiteral("One"));
        if (fw::MenuItem* item = fw::MenuBar::popUp(base, QPoint()))
            chosen = item->name();
        return true;
    });
    list->MouseDrag.bind([&](int x, int y) { drags << QPoint(x, y); });
    QTest::mousePress(viewport(), Qt::LeftButton, {}, viewport()->mapFrom(list, QPoint(20, 20)));
    QTest::mouseMove(viewport(), viewport()->mapFrom(list, QPoint(30, 40)));
    QTest::qWait(4 * fw::ListBox::kDragInterval);
    EXPECT_EQ(chosen, QStringLiteral("One"));
    EXPECT_TRUE(drags.isEmpty());
}

TEST_F(ListBoxWidget, TextDropsKnowTheirCellAndAMarkerShowsWhereWhileDragging) {
    list->acceptDropKind("text");
    bool refuse = false;
    list->DragEnter.bind([&](fw::DragItem&, fw::DragAction) { return refuse; });
    list->DropObject.bind([&](fw::DragItem& item, fw::DragAction) {
        log << QStringLiteral("drop %1 at %2,%3 (%4,%5)")
                   .arg(item.text())
                   .arg(list->dropRow())
                   .arg(list->dropColumn())
                   .arg(item.dropLeft)
                   .arg(item.dropTop);
    });
    list->setScrollPosition(5);
    QCoreApplication::processEvents();
    QMimeData text;
    text.setText("warm");
    auto send = [&](QEvent::Type type, QPoint at, const QMimeData* mime) {
        const QPoint p = viewport()->mapFrom(list, at);
        if (type == QEvent::DragEnter) {
            QDragEnterEvent e(p, Qt::CopyAction, mime, Qt::LeftButton, {});
            QCoreApplication::sendEvent(viewport(), &e);
            return e.isAccepted();
        }
        if (type == QEvent::DragMove) {
            QDragMoveEvent e(p, Qt::CopyAction, mime, Qt::LeftButton, {});
            QCoreApplication::sendEvent(viewport(), &e);
            return e.isAccepted();
        }
        QDropEvent e(QPointF(p), Qt::CopyAction, mime, Qt::LeftButton, {});
        QCoreApplication::sendEvent(viewport(), &e);
        return e.isAccepted();
    };
    const int w = viewport()->width();
    const QPoint corner = viewport()->mapTo(list, QPoint(0, 0));   // inside the frame
    EXPECT_TRUE(send(QEvent::DragEnter, QPoint(10, 16 + 4), &text));
    EXPECT_EQ(list->dropRow(), 6);   // the second row shown, scrolled by five
    EXPECT_EQ(list->dropColumn(), 0);
    EXPECT_EQ(list->dropMarkerRect(), QRect(0, 16, w, 16).translated(corner));
    EXPECT_TRUE(send(QEvent::DragMove, QPoint(60, 3 * 16 + 4), &text));
    EXPECT_EQ(list->dropRow(), 8);
    EXPECT_EQ(list->dropColumn(), 1);
    EXPECT_EQ(list->dropMarkerRect(), QRect(0, 3 * 16, w, 16).translated(corner));
    EXPECT_TRUE(send(QEvent::Drop, QPoint(60, 3 * 16 + 4), &text));
    EXPECT_EQ(log, QStringList{"drop warm at 8,1 (60,52)"});
    EXPECT_TRUE(list->dropMarkerRect().isEmpty());
    EXPECT_EQ(list->dropRow(), -1);

    // Below the last row: no cell, a line under the last row.
    log.clear();
    list->setScrollPosition(0);
    while (list->rowCount() > 3)
        list->removeRow(list->rowCount() - 1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(send(QEvent::DragEnter, QPoint(10, 90), &text));
    EXPECT_EQ(list->dropRow(), -1);
    EXPECT_EQ(list->dropMarkerRect(), QRect(0, 3 * 16, w, 2).translated(corner));
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(viewport(), &leave);
    EXPECT_TRUE(list->dropMarkerRect().isEmpty());

    // Refused by DragEnter, or a kind the list does not take: no marker, no drop.
    refuse = true;
    EXPECT_FALSE(send(QEvent::DragEnter, QPoint(10, 4), &text));
    EXPECT_TRUE(list->dropMarkerRect().isEmpty());
    EXPECT_FALSE(send(QEvent::Drop, QPoint(10, 4), &text));
    refuse = false;
    QMimeData file;
    file.setUrls({QUrl::fromLocalFile("/tmp/x.txt")});
    EXPECT_FALSE(send(QEvent::DragEnter, QPoint(10, 4), &file));
    EXPECT_FALSE(send(QEvent::Drop, QPoint(10, 4), &file));
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(ListBoxWidget, AReorderingDragShowsWhereTheRowsWouldGo) {
    list->deleteAllRows();
    list->setHierarchical(true);
    list->setEnableDragReorder(true);
    list->addRow("top");
    list->addFolder("folder");
    list->addRow("last");
    list->setListIndex(0);
    // What a drag of the list's own rows carries (the list started it).
    QMimeData rows;
    rows.setData("application/x-tavro-listbox-rows", QByteArray::number(quintptr(list)));
    const int w = viewport()->width();
    const QPoint corner = viewport()->mapTo(list, QPoint(0, 0));
    struct Case {
        const char* name;
        int y;
        QRect marker;
    };
    const Case cases[] = {
        {"onto the middle of a folder: into it", 16 + 8, QRect(0, 16, w, 16)},
        {"upper half of a row: above it", 2 * 16 + 3, QRect(0, 2 * 16 - 1, w, 2)},
        {"below the rows: after the last", 90, QRect(0, 3 * 16, w, 2)},
    };
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint p = viewport()->mapFrom(list, QPoint(40, c.y));
        if (first) {
            QDragEnterEvent e(p, Qt::MoveAction, &rows, Qt::LeftButton, {});
            QCoreApplication::sendEvent(viewport(), &e);
            EXPECT_TRUE(e.isAccepted());
            first = false;
        } else {
            QDragMoveEvent e(p, Qt::MoveAction, &rows, Qt::LeftButton, {});
            QCoreApplication::sendEvent(viewport(), &e);
            EXPECT_TRUE(e.isAccepted());
        }
        EXPECT_EQ(list->dropMarkerRect(), c.marker.translated(corner));
    }
    QDropEvent drop(QPointF(viewport()->mapFrom(list, QPoint(40, 90))), Qt::MoveAction, &rows, Qt::LeftButton, {});
    QCoreApplication::sendEvent(viewport(), &drop);
    EXPECT_TRUE(list->dropMarkerRect().isEmpty());
    EXPECT_EQ(list->cell(2, 0), "top");   // moved after the last row
}

// A press and a move start a drag: DragRow fills what it carries, or, when
// it declines, a list that reorders moves its selected rows. A Control-press
// on a selected row keeps it selected for the drag; without an answer for
// the drag (no user here), the press reports that instead of waiting.
TEST_F(ListBoxWidget, ADragCarriesWhatDragRowFillsOrElseMovesTheRows) {
    list->model().setMultipleSelection(true);
    list->setEnableDragReorder(true);
    bool carryText = false;
    list->DragRow.bind([&](fw::DragItem& item, int row) {
        if (carryText)
            item.setText(QStringLiteral("row %1").arg(row));
        return carryText;
    });
    fw::TestHooks::Scope hooks;
    QStringList carried;
    const auto drag = [&](int fromY, int toY, Qt::KeyboardModifiers keys = {}) {
        fw::TestHooks::answerDrag([&, toY](const QMimeData& data) {
            carried << (data.hasText() ? data.text() : QStringLiteral("rows"));
            return tvtest::dropOnto(viewport(), viewport()->mapFrom(list, QPoint(10, toY)), data, Qt::MoveAction);
        });
        const QPoint from = viewport()->mapFrom(list, QPoint(10, fromY));
        const QPoint to = from + QPoint(0, QApplication::startDragDistance() + 2);
        QTest::mousePress(viewport(), Qt::LeftButton, keys, from, 600);
        QTest::mouseMove(viewport(), to);
        QTest::mouseRelease(viewport(), Qt::LeftButton, keys, to);
    };
    // Row 1 before the upper half of row 4: it goes after row 3.
    click(10, 16 + 5);
    drag(16 + 5, 4 * 16 + 3);
    EXPECT_EQ(carried, QStringList{"rows"});
    EXPECT_EQ(list->cell(3, 0), "1");
    EXPECT_EQ(list->cell(1, 0), "2");
    EXPECT_TRUE(list->selected(3));

    carried.clear();
    carryText = true;
    list->setSelected(1, true);
    drag(3 * 16 + 5, 90, Qt::ControlModifier);   // from row 3, selected
    EXPECT_EQ(carried, QStringList{"row 3"});
    EXPECT_EQ(list->cell(3, 0), "1");   // text goes nowhere in this list
    EXPECT_EQ(list->selCount(), 2);
    EXPECT_TRUE(list->selected(3));
    // A Control-click alone still takes the row out of the selection.
    click(10, 3 * 16 + 5, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_FALSE(list->selected(3));

    QStringList raised;
    const fw::UnhandledExceptionHandler previous =
        fw::setUnhandledExceptionHandler([&raised](const fw::RuntimeException& e) { raised << e.message(); });
    const QPoint from = viewport()->mapFrom(list, QPoint(10, 16 + 5));
    QTest::mousePress(viewport(), Qt::LeftButton, {}, from, 600);
    QTest::mouseMove(viewport(), from + QPoint(0, QApplication::startDragDistance() + 2));
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, from);
    fw::setUnhandledExceptionHandler(previous);
    EXPECT_EQ(raised, QStringList{"No scripted answer for a drag"});
}

// A window hands over the cell open in a list of its own, wherever the list
// stands in it, keeping the words typed, however many cells opened and
// closed in it before; a list of another window keeps its cell open.
TEST(ListBoxWindowTest, TakingInAWindowsEditsEndsTheCellOpenInItsListKeepingTheWords) {
    const struct {
        const char* name;
        bool onPage;
        int openedBefore;
    } rows[] = {
        {"a list on the window", false, 0},
        {"a list on a page of it", true, 0},
        {"a list whose cells opened and closed many times before", false, 50},
    };
    const auto makeList = [](fw::Window& w, QWidget* parent, const char* name, int x) {
        fw::ListBox* list = w.add<fw::ListBox>(parent, QString::fromLatin1(name), x, 10, 120, 100);
        list->setColumnCount(2);
        for (int i = 0; i < 3; ++i)
            list->addRow(QStringList{QString::number(i), QStringLiteral("name %1").arg(i)});
        list->model().setColumnType(1, fw::ListBoxModel::TypeEditable);
        return list;
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto* other = new fw::Window(fw::WindowKind::Document, 300, 200);
        auto* w = new fw::Window(fw::WindowKind::Document, 300, 200);
        auto* box = w->add<fw::PagePanel>(QStringLiteral("Box"), 150, 0, 150, 200);
        QWidget* page = box->appendPage();
        fw::ListBox* elsewhere = makeList(*other, nullptr, "Elsewhere", 10);
        fw::ListBox* idle = makeList(*w, nullptr, "Idle", 10);
        fw::ListBox* list = makeList(*w, row.onPage ? page : nullptr, "List", row.onPage ? 160 : 10);
        other->showWindow();
        w->showWindow();
        elsewhere->editCell(0, 1);
        for (int k = 0; k < row.openedBefore; ++k) {
            list->editCell(k % 3, 1);
            list->endEdit();
        }
        QStringList actions;
        list->CellAction.bind([&](int r, int c) { actions << QStringLiteral("%1,%2").arg(r).arg(c); });
        list->editCell(1, 1);
        ASSERT_NE(list->activeCell(), nullptr);
        list->activeCell()->setSelStart(0);
        list->activeCell()->setSelLength(10000);
        QTest::keyClicks(list->activeCell(), QStringLiteral("typed"));
        w->takeInEdits();
        EXPECT_EQ(list->activeCell(), nullptr);
        EXPECT_EQ(list->cell(1, 1), QStringLiteral("typed"));
        EXPECT_EQ(actions, QStringList{QStringLiteral("1,1")});
        EXPECT_EQ(idle->activeCell(), nullptr);
        EXPECT_NE(elsewhere->activeCell(), nullptr);
        delete w;
        delete other;
    }
}

} // namespace
