// The crossplot options, opened from the right end of the grid window's
// Crossplot button and answered with clicks and keys: the controls show the
// stored "Crossplot" string, OK writes it back as the controls say (an undo
// step and the changed flag only when it changed) and draws the crossplot,
// Cancel changes and draws nothing.
#include <gtest/gtest.h>

#include "OptionDialogKit.h"
#include "support/LocaleScope.h"
#include "analysis/ui/CrossplotDia.h"

namespace {

using tvtest::OptionsUser;

const QStringList kCrossplotBoxes = {"DTitle",  "DRHorizontal", "DRVertical", "DRDepth", "D3D",
                                     "DNumbers", "DEnotes",     "DCNotes",    "DVoronoi", "DSpread",
                                     "DEWrap",  "DCWrap",       "DEVertical"};

TEST(CrossplotDia, ShowsTheStoredStringAndWritesItBack) {
    // Where the decimal mark is the point (a comma: the next test).
    const tvtest::LocaleScope pointLocale("en_US");
    const struct Row {
        const char* name;
        QString stored;   // null: the grid's default
        QStringList on;
        QString scale;
        QList<int> axisRows;   // of DAxisH, DAxisV, DAxisD: 0 "None", 1 the separator, 2 the first construct
        QStringList rotations;
        QString margins;
        QString written;
    } rows[] = {
        {"the default", QString(), {"DTitle", "DSpread"}, "100", {2, 3, 4}, {"45", "30", "0"}, "20",
         "3,100,0,1,2,45,30,0,20"},
        {"every bit", "16383,80,-2,2,1,10,20,30,20|5", kCrossplotBoxes.mid(0, 9) + QStringList{"DEWrap", "DCWrap", "DEVertical"},
         "80", {0, 4, 3}, {"10", "20", "30"}, "20,5", "16383,80,-2,2,1,10,20,30,20|5"},
        {"axes beyond the constructs and -3", "3,100,7,-3,0,45,30,0,20", {"DTitle", "DSpread"}, "100", {4, 4, 2},
         {"45", "30", "0"}, "20", "3,100,2,2,0,45,30,0,20"},
        {"an axis of -1: the separator, stored empty", "3,100,-1,1,2,45,30,0,20", {"DTitle", "DSpread"}, "100",
         {1, 3, 4}, {"45", "30", "0"}, "20", "3,100,,1,2,45,30,0,20"},
        {"no number in field 1: Spread alone", "abc,100,0,1,2,45,30,0,20", {"DSpread"}, "100", {2, 3, 4},
         {"45", "30", "0"}, "20", "1,100,0,1,2,45,30,0,20"},
        {"fewer than nine fields", "3,100", {"DTitle", "DSpread"}, "100", {2, 2, 2}, {"", "", ""}, "",
         "3,100,0,0,0,,,,"},
        {"bit 1 clear is written again", "2,100,0,1,2,45,30,0,20", {"DTitle", "DSpread"}, "100", {2, 3, 4},
         {"45", "30", "0"}, "20", "3,100,0,1,2,45,30,0,20"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        OptionsUser u;
        if (!row.stored.isNull())
            u.grid()->setData("Crossplot", row.stored);
        u.w->Changed = false;
        auto* d = u.open<tv::CrossplotDia>(tvtest::CrossplotButton);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->DMessage->text(), "Crossplot  4 elements");
        QMap<QString, bool> expected;
        for (const QString& n : kCrossplotBoxes)
            expected[n] = row.on.contains(n);
        EXPECT_EQ(tvtest::boxes(*d, kCrossplotBoxes), expected);
        EXPECT_EQ(d->DScale->text(), row.scale);
        EXPECT_EQ(QList<int>({d->DAxisH->listIndex(), d->DAxisV->listIndex(), d->DAxisD->listIndex()}), row.axisRows);
        EXPECT_EQ(QStringList({d->DRotH->text(), d->DRotV->text(), d->DRotD->text()}), row.rotations);
        EXPECT_EQ(d->DMargins->text(), row.margins);

        const bool changed = row.written != u.stored("Crossplot");
        const QStringList titles = OptionsUser::windowsOpenedBy([&] { OptionsUser::ok(d); });
        // The crossplot is drawn also when nothing changed.
        EXPECT_EQ(titles.size(), 1);
        EXPECT_TRUE(OptionsUser::anyNamed(titles, "Crossplot")) << titles.join(" | ").toStdString();
        EXPECT_EQ(tvtest::openDialog<tv::CrossplotDia>(), nullptr);
        EXPECT_EQ(u.stored("Crossplot"), row.written);
        EXPECT_EQ(u.w->Changed, changed);
        EXPECT_EQ(u.steps(), changed ? QStringList{"Change Crossplot Options"} : QStringList{});
        EXPECT_EQ(u.grid()->DataExists("Crossplot"), row.written != "3,100,0,1,2,45,30,0,20");
    }
}

// Where a comma is the decimal mark (de_DE), two margins are shown with a
// blank after their comma, and OK with no change writes them as stored and
// marks nothing changed; "10; 4" typed is written as two margins.
TEST(CrossplotDia, WhereACommaIsTheDecimalMarkTheMarginsReadBackTheSame) {
    const tvtest::LocaleScope commaLocale("de_DE");
    for (const QString& typed : {QString(), QStringLiteral("10; 4")}) {
        SCOPED_TRACE(typed.toStdString());
        OptionsUser u;
        u.grid()->setData("Crossplot", "16383,80,-2,2,1,10,20,30,20|5");
        u.w->Changed = false;
        auto* d = u.open<tv::CrossplotDia>(tvtest::CrossplotButton);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->DMargins->text(), "20, 5");
        if (!typed.isNull())
            OptionsUser::type(d->DMargins, typed);
        OptionsUser::windowsOpenedBy([&] { OptionsUser::ok(d); });
        EXPECT_EQ(u.stored("Crossplot"), typed.isNull() ? "16383,80,-2,2,1,10,20,30,20|5" : "16383,80,-2,2,1,10,20,30,10| 4");
        EXPECT_EQ(u.w->Changed, !typed.isNull());
    }
}

// What the user changes with clicks, keys and typing goes into the string;
// a comma typed into a number field is refused (it would shift the fields
// behind), one typed into the margins is kept as "|".
TEST(CrossplotDia, ClicksKeysAndTyping) {
    OptionsUser u;
    auto* d = u.open<tv::CrossplotDia>(tvtest::CrossplotButton);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(tvtest::menuRows(*d->DAxisH),
              QStringList({"None", "-", "left 0\u2014right 0", "left 1\u2014right 1", "left 2\u2014right 2"}));
    tvtest::chooseWithKeys(*d->DAxisV, 0);   // "None"
    tvtest::chooseWithKeys(*d->DAxisD, 4);
    OptionsUser::click(d->DSpread);
    OptionsUser::click(d->D3D);
    OptionsUser::type(d->DMargins, "20, 5");
    OptionsUser::type(d->DScale, "1,20");
    OptionsUser::type(d->DRotH, "x-15");
    EXPECT_EQ(d->DScale->text(), "1.20");   // a typed comma is the point
    EXPECT_EQ(d->DRotH->text(), "-15");
    OptionsUser::windowsOpenedBy([&] { OptionsUser::ok(d); });
    EXPECT_EQ(u.stored("Crossplot"), "1059,1.20,0,-2,2,-15,30,0,20| 5");

    d = u.open<tv::CrossplotDia>(tvtest::CrossplotButton);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->DMargins->text(), "20, 5");
    EXPECT_FALSE(d->DSpread->value());
    OptionsUser::click(d->DSpread);
    OptionsUser::windowsOpenedBy([&] { OptionsUser::ok(d); });
    EXPECT_EQ(u.stored("Crossplot"), "35,1.20,0,-2,2,-15,30,0,20| 5");
}

// Cancel, Escape and a close by other means store and draw nothing; Return
// is OK.
TEST(CrossplotDia, CancelEscapeAndReturn) {
    OptionsUser u;
    u.w->Changed = false;
    const QString before = u.text();
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "Cancel");
        auto* d = u.open<tv::CrossplotDia>(tvtest::CrossplotButton);
        ASSERT_NE(d, nullptr);
        OptionsUser::click(d->DNumbers);
        const QStringList opened = OptionsUser::windowsOpenedBy([&] {
            if (escape)
                QTest::keyClick(d->DNumbers->focusTarget(), Qt::Key_Escape);
            else
                OptionsUser::cancel(d);
        });
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_EQ(tvtest::openDialog<tv::CrossplotDia>(), nullptr);
        EXPECT_EQ(u.text(), before);
        EXPECT_FALSE(u.w->Changed);
        EXPECT_TRUE(u.steps().isEmpty());
    }

    auto* d = u.open<tv::CrossplotDia>(tvtest::CrossplotButton);
    ASSERT_NE(d, nullptr);
    OptionsUser::click(d->DNumbers);
    const QStringList titles =
        OptionsUser::windowsOpenedBy([&] { QTest::keyClick(d->DNumbers->focusTarget(), Qt::Key_Return); });
    EXPECT_TRUE(OptionsUser::anyNamed(titles, "Crossplot")) << titles.join(" | ").toStdString();
    EXPECT_EQ(u.stored("Crossplot"), "67,100,0,1,2,45,30,0,20");
}

// The grid window stays usable while the dialog is open, and asking again
// brings the open dialog to the front instead of making a second one. The
// window's order lists are reset when the crossplot is drawn, not when the
// dialog opens: what the window lists meanwhile stays until OK.
TEST(CrossplotDia, OnePerWindowAndOrderListsKeptUntilOk) {
    OptionsUser u;
    auto* d = u.open<tv::CrossplotDia>(tvtest::CrossplotButton);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowModality(), Qt::NonModal);
    EXPECT_EQ(u.open<tv::CrossplotDia>(tvtest::CrossplotButton), d);
    EXPECT_EQ(tvtest::openCount<tv::CrossplotDia>(), 1);

    u.grid()->SetSelectedSorts(true, false);   // no element selected: an empty list
    EXPECT_EQ(u.grid()->Getne(), 0);
    OptionsUser::windowsOpenedBy([&] { OptionsUser::ok(d); });
    EXPECT_EQ(u.grid()->Getne(), 4);
    EXPECT_EQ(u.grid()->Getnc(), 3);
}

TEST(CrossplotDia, AGridWithoutConstructsOffersNoneAlone) {
    OptionsUser u(tvtest::optionsGrid(3, 0));
    auto* d = u.open<tv::CrossplotDia>(tvtest::CrossplotButton);
    ASSERT_NE(d, nullptr);
    for (fw::PopupMenu* m : {d->DAxisH, d->DAxisV, d->DAxisD})
        EXPECT_EQ(tvtest::menuRows(*m), QStringList({"None", "-"}));
    OptionsUser::cancel(d);
}

} // namespace
