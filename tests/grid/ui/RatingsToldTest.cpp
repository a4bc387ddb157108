// What a screen reader is told of the grid window's lists and buttons: a
// list reads as a table of the columns it shows, headed as they are ("1 to
// 5" over the ratings), whichever columns the boxes above it hide; a rating
// typed on a row is read back from its cell, the second one too; the
// analysis buttons' help names the keys that do what their parts do; and a
// Save says where the file went.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleEvent>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "framework/gui/Accessibility.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/TestHooks.h"
#include "framework/gui/Window.h"
#include "grid/ui/GridWindow.h"
#include "grid/ui/GridWindowKit.h"
#include "grid/ui/ListPageKit.h"
#include "text/ui/KClick.h"

namespace {

QAccessibleInterface* tableFace(fw::ListBox& list) { return QAccessible::queryAccessibleInterface(list.focusTarget()); }

QString toldName(QAccessibleInterface* face) { return face ? face->text(QAccessible::Name) : QString(); }

// The headings of the table's columns as a reader finds them.
QStringList headersRead(fw::ListBox& list) {
    QStringList read;
    QAccessibleTableInterface* table = tableFace(list)->tableInterface();
    for (int c = 0; c < table->columnCount(); ++c) {
        QAccessibleInterface* cell = table->cellAt(0, c);
        const auto headers = cell ? cell->tableCellInterface()->columnHeaderCells() : QList<QAccessibleInterface*>();
        read << (headers.size() == 1 ? toldName(headers.first()) : QStringLiteral("?"));
        EXPECT_EQ(cell ? cell->tableCellInterface()->columnIndex() : -1, c);
        // The cell is the child the table counts it as.
        QAccessibleInterface* face = tableFace(list);
        EXPECT_EQ(face->child(face->indexOfChild(cell)), cell);
        EXPECT_EQ(table->columnDescription(c), read.last());
    }
    return read;
}

TEST(RatingsTold, AListReadsAsATableOfTheColumnsItShowsUnderTheirHeadings) {
    tvtest::ElementsWindow page(tvtest::threeElements());
    page.chooseConstruct(0);
    fw::ListBox& list = page.list();
    const QString scale = list.heading(tv::GridWindow::kElementValueColumn);
    ASSERT_FALSE(scale.isEmpty());
    const struct {
        const char* name;
        bool notes, weights, values;
        QStringList headers;
    } cases[] = {
        {"every column", true, true, true, {"#", "Name", "Note", "Wt", scale}},
        {"the notes hidden", false, true, true, {"#", "Name", "Wt", scale}},
        {"names and ratings", false, false, true, {"#", "Name", scale}},
        {"names alone", false, false, false, {"#", "Name"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tvtest::ListDriver::set(page.w->ShowNtE, c.notes);
        tvtest::ListDriver::set(page.w->ShowWtE, c.weights);
        tvtest::ListDriver::set(page.w->ShowValE, c.values);
        QApplication::processEvents();
        QAccessibleTableInterface* table = tableFace(list)->tableInterface();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->columnCount(), c.headers.size());
        EXPECT_EQ(headersRead(list), c.headers);
        EXPECT_EQ(table->rowCount(), list.rowCount());
    }
}

TEST(RatingsTold, EachRatingTypedIsReadBackFromItsCell) {
    tvtest::ElementsWindow page(tvtest::threeElements());
    page.chooseConstruct(0);
    fw::ListBox& list = page.list();
    page.select({0});
    QWidget* target = list.focusTarget();
    target->setFocus();
    QAccessibleInterface* table = tableFace(list);
    ASSERT_NE(table, nullptr);
    // What a reader moves to and reads: the cell a focus event names, read
    // as the event comes, and which interface that was.
    QStringList read;
    QList<QAccessible::Id> cells;
    fw::setAccessibleListener([&](QAccessibleEvent& e) {
        if (e.type() == QAccessible::Focus && e.object() == target && e.child() >= 0)
            if (QAccessibleInterface* cell = table->child(e.child())) {
                read << toldName(cell);
                cells << QAccessible::uniqueId(cell);
            }
    });
    for (const char* rating : {"4", "2", "2"}) {
        SCOPED_TRACE(rating);
        read.clear();
        QTest::keyClicks(target, QString::fromLatin1(rating));
        QApplication::processEvents();
        EXPECT_EQ(list.cell(0, tv::GridWindow::kElementValueColumn), QString::fromLatin1(rating));
        // Read once, whole, with its element and construct; the same digit
        // again is read again.
        EXPECT_EQ(read, QStringList{QStringLiteral("Ann, kind \u2013 cruel: ") + QString::fromLatin1(rating)});
    }
    fw::setAccessibleListener(nullptr);
    // Each time a cell the reader had not stood on, so that it reads it.
    ASSERT_EQ(cells.size(), 3);
    EXPECT_NE(cells[0], cells[1]);
    EXPECT_NE(cells[1], cells[2]);
    // Down goes on to the next row's element, as before.
    read.clear();
    fw::setAccessibleListener([&](QAccessibleEvent& e) {
        if (e.type() == QAccessible::Focus && e.object() == target && e.child() >= 0)
            read << toldName(table->child(e.child()));
    });
    QTest::keyClick(target, Qt::Key_Down);
    QApplication::processEvents();
    fw::setAccessibleListener(nullptr);
    ASSERT_FALSE(read.isEmpty());
    EXPECT_EQ(read.last(), QStringLiteral("Ben"));
}

TEST(RatingsTold, TheAnalysisButtonsHelpNamesTheirKeys) {
    tvtest::ShownGridWindow shown(tvtest::threeElements());
    for (int i = 0; i < 8; ++i) {
        tv::KClick* button = shown.w->AKC[i];
        SCOPED_TRACE(button->GetLabel().toStdString());
        const QString help = QAccessible::queryAccessibleInterface(button)->text(QAccessible::Description);
        const bool options = button->GetLabel() != QStringLiteral("Style");
        EXPECT_EQ(help.contains(QStringLiteral("Alt+Return")), options) << help.toStdString();
        EXPECT_FALSE(help.contains(QStringLiteral("click in the small button"))) << help.toStdString();
    }
    // The web button names its menu's keys.
    const QString nimbrel = QAccessible::queryAccessibleInterface(shown.w->NBKC)->text(QAccessible::Description);
    EXPECT_TRUE(nimbrel.contains(QStringLiteral("Shift+F10"))) << nimbrel.toStdString();
}

TEST(RatingsTold, ASaveTellsTheReaderWhereItSaved) {
    QTemporaryDir base;
    const QString folder = base.filePath(QStringLiteral("Grids \u00e9t\u00e9"));
    ASSERT_TRUE(QDir().mkpath(folder));
    fw::TestHooks::Scope hooks;
    tvtest::ElementsWindow page(tvtest::threeElements());
    fw::Window* frame = page.w->window();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(frame);
    ASSERT_NE(face, nullptr);
    // The notices told, as a screen reader hears them.
    QStringList told;
    fw::setAccessibleListener([&](QAccessibleEvent& e) {
        QAccessibleInterface* about = e.accessibleInterface();
        if (e.type() == QAccessible::ObjectShow && about && about->role() == QAccessible::Notification)
            told << about->text(QAccessible::Name);
    });
    const QString path = QDir(folder).filePath(QStringLiteral("Family.tgrid"));
    fw::TestHooks::answerFileDialog(path);
    ASSERT_TRUE(page.w->DoSave(false));
    const QString words = QStringLiteral("Saved Family.tgrid in ") + QDir::toNativeSeparators(folder);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty(); }));
    EXPECT_EQ(told, QStringList{words});
    // Saved again: said again, though nothing else changed.
    told.clear();
    page.select({0});
    QTest::keyClick(page.list().focusTarget(), Qt::Key_3);
    ASSERT_TRUE(page.w->DoSave(false));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty(); }));
    fw::setAccessibleListener(nullptr);
    EXPECT_EQ(told, QStringList{words});
    // Whoever asks afterwards hears the window's title.
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Family"));
}

} // namespace
