// The display and match-table options, opened from the grid window's
// analysis buttons and answered with clicks and keys: the controls show the
// stored string, OK writes it back as the controls say (an undo step and the
// changed flag only when it changed) and runs the analysis, Cancel changes
// nothing.
#include <gtest/gtest.h>

#include "OptionDialogKit.h"
#include "framework/core/Exceptions.h"
#include "analysis/ui/DisplayDia.h"
#include "analysis/ui/MatchDia.h"

namespace {

using tvtest::OptionsUser;

const QStringList kDisplayBoxes = {"DTitle", "DNumbers", "DShading", "DENotes", "DCNotes"};

TEST(DisplayDia, ShowsTheStoredWordAndWritesItBack) {
    const struct Row {
        const char* name;
        QString stored;   // null: the grid's default
        QStringList on;   // check boxes on
        int rows;         // DRConstructs: 0 constructs, 1 elements
        int ratings;      // RatCat
        QString written;
        bool changed;
    } rows[] = {
        {"the default", QString(), {"DTitle"}, 0, 0, "7", false},
        {"bit 1 clear", "134", {"DTitle"}, 0, 1, "135", true},
        {"a bit above 256", "519", {"DTitle"}, 0, 0, "7", true},
        {"nothing", "0", {}, 1, 0, "1", true},
        {"no number", "abc", {}, 1, 0, "1", true},
        {"every bit", "383", {"DTitle", "DNumbers", "DShading", "DENotes", "DCNotes"}, 0, 2, "383", false},
        {"a fraction", "7.9", {"DTitle"}, 0, 0, "7", true},
        {"text after a comma", "39,5", {"DTitle", "DENotes"}, 0, 0, "39", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        OptionsUser u;
        if (!row.stored.isNull())
            u.grid()->setData("Display", row.stored);
        u.w->Changed = false;
        auto* d = u.open<tv::DisplayDia>(tvtest::DisplayButton);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->DMessage->text(), "Display  4 elements and 3 constructs");
        QMap<QString, bool> expected;
        for (const QString& n : kDisplayBoxes)
            expected[n] = row.on.contains(n);
        EXPECT_EQ(tvtest::boxes(*d, kDisplayBoxes), expected);
        EXPECT_EQ(tvtest::chosenIn(*d, "DRConstructs", 2), row.rows);
        EXPECT_EQ(tvtest::chosenIn(*d, "RatCat", 3), row.ratings);

        const QStringList titles = OptionsUser::windowsOpenedBy([&] { OptionsUser::ok(d); });
        EXPECT_TRUE(OptionsUser::anyNamed(titles, "Display ")) << titles.join(" | ").toStdString();
        EXPECT_EQ(tvtest::openDialog<tv::DisplayDia>(), nullptr);
        EXPECT_EQ(u.stored("Display"), row.written);
        EXPECT_EQ(u.w->Changed, row.changed);
        EXPECT_EQ(u.steps(), row.changed ? QStringList{"Change Display Options"} : QStringList{});
        // A value equal to the default is no value of the grid's own.
        EXPECT_EQ(u.grid()->DataExists("Display"), row.written != "7");
    }
}

TEST(DisplayDia, ClicksChooseTheBitsAndCancelKeepsTheGrid) {
    OptionsUser u;
    auto* d = u.open<tv::DisplayDia>(tvtest::DisplayButton);
    ASSERT_NE(d, nullptr);
    OptionsUser::click(d->DNumbers);
    OptionsUser::click(d->RatCat(2));
    OptionsUser::click(d->DRConstructs(1));
    OptionsUser::click(d->DTitle);
    EXPECT_EQ(tvtest::chosenIn(*d, "RatCat", 3), 2);
    EXPECT_EQ(tvtest::chosenIn(*d, "DRConstructs", 2), 1);   // the groups leave each other alone
    const QString before = u.text();
    EXPECT_EQ(OptionsUser::logged([&] { OptionsUser::cancel(d); }), QString());
    EXPECT_EQ(u.text(), before);
    EXPECT_FALSE(u.w->Changed);

    d = u.open<tv::DisplayDia>(tvtest::DisplayButton);
    ASSERT_NE(d, nullptr);
    OptionsUser::click(d->DNumbers);
    OptionsUser::click(d->RatCat(2));
    OptionsUser::click(d->DRConstructs(1));
    OptionsUser::ok(d);
    EXPECT_EQ(u.stored("Display"), QString::number(1 + 2 + 8 + 256));
    EXPECT_TRUE(u.w->Changed);
}

// Return presses OK; Escape, and closing the sheet otherwise, are Cancel.
TEST(DisplayDia, ReturnIsOkEscapeAndACloseCancel) {
    OptionsUser u;
    auto* d = u.open<tv::DisplayDia>(tvtest::DisplayButton);
    ASSERT_NE(d, nullptr);
    OptionsUser::click(d->DShading);
    QTest::keyClick(d->DShading->focusTarget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(tvtest::openDialog<tv::DisplayDia>(), nullptr);
    EXPECT_FALSE(u.grid()->DataExists("Display"));

    d = u.open<tv::DisplayDia>(tvtest::DisplayButton);
    ASSERT_NE(d, nullptr);
    OptionsUser::click(d->DShading);
    d->close();   // as the window manager closes it
    QApplication::processEvents();
    EXPECT_EQ(tvtest::openDialog<tv::DisplayDia>(), nullptr);
    EXPECT_FALSE(u.grid()->DataExists("Display"));

    d = u.open<tv::DisplayDia>(tvtest::DisplayButton);
    ASSERT_NE(d, nullptr);
    OptionsUser::click(d->DShading);
    const QStringList titles =
        OptionsUser::windowsOpenedBy([&] { QTest::keyClick(d->DShading->focusTarget(), Qt::Key_Return); });
    EXPECT_TRUE(OptionsUser::anyNamed(titles, "Display ")) << titles.join(" | ").toStdString();
    EXPECT_EQ(u.stored("Display"), "23");
}

// OK is all or nothing: a run that fails leaves the strings, the undo steps
// and the changed flag as they were, and the dialog open.
TEST(AnalysisDialog, AFailedRunPutsEverythingBack) {
    OptionsUser u;
    u.grid()->setData("Display", "3");
    u.w->Changed = false;
    auto* d = new tv::DisplayDia(u.w, u.grid(), [] { throw fw::IOException(QStringLiteral("no room for the net")); });
    OptionsUser::click(d->DNumbers);
    EXPECT_THROW(d->OKBut->push(), fw::IOException);
    EXPECT_EQ(u.stored("Display"), "3");
    EXPECT_FALSE(u.w->Changed);
    EXPECT_TRUE(u.steps().isEmpty());
    EXPECT_EQ(tvtest::openDialog<tv::DisplayDia>(), d);
    OptionsUser::cancel(d);
}

const QStringList kMatchBoxes = {"MElements", "MConstructs", "MNumbers", "MIndex", "MSeparate", "MEnotes", "MCNotes"};

TEST(MatchDia, ShowsTheStoredStringAndWritesItBack) {
    const struct Row {
        const char* name;
        QString stored;
        QStringList on;
        int match, with, output;
        QString threshold, power, written;
        bool changed;
    } rows[] = {
        {"the default", QString(), {"MElements", "MConstructs"}, 0, 0, 0, "80", "1", "3,0,80,1", true},
        {"html, selected with unselected", "131,5,60,2", {"MElements", "MConstructs"}, 1, 2, 1, "60", "2",
         "131,5,60,2", false},
        {"every bit", "255,8,0,0.001", kMatchBoxes, 2, 2, 1, "0", "0.01", "255,8,0,0.01", true},
        {"a bit above 128", "259,0,80,1.0", {"MElements", "MConstructs"}, 0, 0, 0, "80", "1", "3,0,80,1", true},
        {"sets beyond the table", "3,9,80,1.0", {"MElements", "MConstructs"}, -1, 0, 0, "80", "1", "3,0,80,1", true},
        {"two fields", "3,0", {"MElements", "MConstructs"}, 0, 0, 0, "", "0.01", "3,0,,0.01", true},
        {"a fractional cut-off", "3,0,80.5,1", {"MElements", "MConstructs"}, 0, 0, 0, "80.5", "1", "3,0,80.5,1",
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        OptionsUser u;
        if (!row.stored.isNull())
            u.grid()->setData("Match", row.stored);
        u.w->Changed = false;
        auto* d = u.open<tv::MatchDia>(tvtest::MatchButton);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->DMessage->text(), "Match:  4 elements and 3 constructs");
        QMap<QString, bool> expected;
        for (const QString& n : kMatchBoxes)
            expected[n] = row.on.contains(n);
        EXPECT_EQ(tvtest::boxes(*d, kMatchBoxes), expected);
        EXPECT_EQ(tvtest::chosenIn(*d, "MCB", 3), row.match);
        EXPECT_EQ(tvtest::chosenIn(*d, "WCB", 3), row.with);
        EXPECT_EQ(tvtest::chosenIn(*d, "TextHTML", 2), row.output);
        EXPECT_EQ(d->MThreshold->text(), row.threshold);
        EXPECT_EQ(d->MPower->text(), row.power);
        // OK runs the tables: a page in the browser, or a result window.
        EXPECT_EQ(OptionsUser::logged([&] { OptionsUser::ok(d); }), "");
        EXPECT_EQ(u.opened.size(), row.output == 1 ? 1 : 0);
        EXPECT_EQ(OptionsUser::resultWindows().size(), row.output == 1 ? 0 : 1);
        EXPECT_EQ(u.stored("Match"), row.written);
        EXPECT_EQ(u.w->Changed, row.changed);
    }
}

// The item groups exclude within themselves only; fields of one number take
// a typed comma as the point (a comma would shift the fields behind) and no
// letters.
TEST(MatchDia, GroupsAndTypedNumbers) {
    OptionsUser u;
    auto* d = u.open<tv::MatchDia>(tvtest::MatchButton);
    ASSERT_NE(d, nullptr);
    OptionsUser::click(d->MCB(2));
    OptionsUser::click(d->WCB(1));
    OptionsUser::click(d->TextHTML(1));
    EXPECT_EQ(tvtest::chosenIn(*d, "MCB", 3), 2);
    EXPECT_EQ(tvtest::chosenIn(*d, "WCB", 3), 1);
    OptionsUser::type(d->MThreshold, "80,5x");
    OptionsUser::type(d->MPower, "250");
    EXPECT_EQ(d->MThreshold->text(), "80.5");
    OptionsUser::ok(d);
    EXPECT_EQ(u.stored("Match"), "131,7,80.5,100");
}

} // namespace
