// The FOCUS and synopsis options, opened from the grid window's analysis
// buttons and answered with clicks and keys.
#include <gtest/gtest.h>

#include "OptionDialogKit.h"
#include "analysis/ui/FocusDia.h"
#include "analysis/ui/SynopsisDia.h"
#include "framework/gui/TestHooks.h"
#include "support/DialogAnswers.h"
#include "support/LocaleScope.h"

namespace {

using tvtest::OptionsUser;

// The names of the thirteen check boxes as the dialog gives them, so that one call reads them all
// and a failure prints the whole map. The groups DRConstructs, DLRight and RatCat are not among
// them: they hold one choice each and are read with chosenIn.
const QStringList kFocusBoxes = {"DPlot",   "DTitle",     "DNumbers",     "DShading",  "DENotes", "DCNotes",
                                 "DInterior", "DData",    "DDElements",   "DDConstructs", "DDMatches", "DDLinks",
                                 "DDSorts"};

// OK on the default is no empty step here: the string written from the controls differs from the
// grid's default, so the grid gets a value of its own and the window counts as changed.
TEST(FocusDia, TheDefaultOpensAsStoredAndOkGivesTheGridItsOwnPower) {
    OptionsUser u;
    auto* d = u.open<tv::FocusDia>(tvtest::FocusButton);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->DMessage->text(), "Focus Cluster  4 elements and 3 constructs");
    QMap<QString, bool> expected;
    // Here the list names the boxes that are off, four of thirteen; the tables further down name
    // those that are on.
    for (const QString& n : kFocusBoxes)
        expected[n] = !QStringList{"DNumbers", "DENotes", "DCNotes", "DData"}.contains(n);
    EXPECT_EQ(tvtest::boxes(*d, kFocusBoxes), expected);
    EXPECT_EQ(tvtest::chosenIn(*d, "DRConstructs", 2), 0);
    EXPECT_EQ(tvtest::chosenIn(*d, "DLRight", 2), 0);
    EXPECT_EQ(tvtest::chosenIn(*d, "RatCat", 3), 0);
    EXPECT_EQ(d->DCOElements->text(), "25");
    EXPECT_EQ(d->DCOConstructs->text(), "25");
    EXPECT_EQ(d->DTreeScale->text(), "100");
    EXPECT_EQ(d->DPower->text(), "1");
    // Choosing a form of the values leaves rows and tree as they were.
    OptionsUser::click(d->RatCat(1));
    EXPECT_EQ(tvtest::chosenIn(*d, "DRConstructs", 2), 0);
    EXPECT_EQ(tvtest::chosenIn(*d, "DLRight", 2), 0);
    OptionsUser::click(d->RatCat(0));
    const QStringList titles = OptionsUser::windowsOpenedBy([&] { OptionsUser::ok(d); });
    EXPECT_TRUE(OptionsUser::anyNamed(titles, "Focus Cluster ")) << titles.join(" | ").toStdString();
    // 567 is 512+32+16+4+2+1 and 62 is 63 without 1, in line with DData being the one box off
    // among the six from DData to DDSorts. RatCat went to 1 and back to 0, so the clicks leave no
    // trace in the string.
    EXPECT_EQ(u.stored("Focus"), "567,25,25,100,62,1");
    EXPECT_TRUE(u.grid()->DataExists("Focus"));
    EXPECT_TRUE(u.w->Changed);
}

// Where the decimal mark is the point; where it is a comma, the next test.
TEST(FocusDia, TypedScalesAndPowers) {
    // Set before the dialog opens and kept to the end of the test, because both the text shown and
    // the way a typed comma is read depend on it.
    const tvtest::LocaleScope pointLocale("en_US");
    const struct Row {
        const char* name;
        // A comma parts the fields of the stored string, so two scales inside field 4 are parted
        // by a blank: "70,150" typed must arrive as "70 150", or the 62 and the power would move
        // one field on.
        QString stored;   // field 4 and 6 of the stored string
        QString shownScale;
        // Null and empty differ here: {} leaves the field untouched, while "" empties it. An
        // emptied power is written as 0.01, the low end of the range; -3 is raised to 0.01 and 250
        // lowered to 100.
        QString scale, power;   // typed; null: left as shown
        QString written;
    } rows[] = {
        {"two scales shown with a comma", "567,25,25,70 150,62,1", "70,150", {}, {}, "567,25,25,70 150,62,1"},
        {"a comma typed", "567,25,25,100,62,1", "100", "70,150", {}, "567,25,25,70 150,62,1"},
        {"a comma and a blank typed", "567,25,25,100,62,1", "100", "70, 150", {}, "567,25,25,70 150,62,1"},
        {"a blank typed", "567,25,25,100,62,1", "100", "70 150", {}, "567,25,25,70 150,62,1"},
        {"three scales stored", "567,25,25,70 150 200,62,1", "70,150", {}, {}, "567,25,25,70 150,62,1"},
        {"two blanks stored", "567,25,25,70  150,62,1", "70,150", {}, {}, "567,25,25,70 150,62,1"},
        {"no power", "567,25,25,100,62,1", "100", {}, "", "567,25,25,100,62,0.01"},
        {"a power above the range", "567,25,25,100,62,1", "100", {}, "250", "567,25,25,100,62,100"},
        {"a negative power", "567,25,25,100,62,1", "100", {}, "-3", "567,25,25,100,62,0.01"},
        {"trailing zeros", "567,25,25,100,62,1", "100", {}, "2.50", "567,25,25,100,62,2.5"},
    };
    // Each row has a grid and window of its own, so no string written by one row is the starting
    // point of the next. Rows with nothing typed still go through OK, which tidies the field: of
    // "70 150 200" the first two scales remain.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        OptionsUser u;
        u.grid()->setData("Focus", row.stored);
        auto* d = u.open<tv::FocusDia>(tvtest::FocusButton);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->DTreeScale->text(), row.shownScale);
        if (!row.scale.isNull())
            OptionsUser::type(d->DTreeScale, row.scale);
        // The test must be for null: with isEmpty the row "no power" would type nothing and the
        // stored 1 would stay.
        if (!row.power.isNull())
            OptionsUser::type(d->DPower, row.power);
        OptionsUser::ok(d);
        EXPECT_EQ(u.stored("Focus"), row.written);
    }
}

// Where a comma is the decimal mark (de_DE), the scales are shown with a
// blank after the comma, and OK with no change writes them as they were; a
// list parted by a semicolon takes a comma as its point; "70,150" or
// "87,5" could be read either way and are refused in words, and nothing is
// written.
TEST(FocusDia, WhereACommaIsTheDecimalMarkTheScalesArePartedUnmistakably) {
    const tvtest::LocaleScope commaLocale("de_DE");
    const struct Row {
        const char* name;
        QString scale;   // typed; null: left as shown
        // "87,5; 150" gives 87.5 and 150, since the semicolon parts the list and leaves the comma
        // to be the decimal mark. "80, 150" gives two scales because a blank follows the comma.
        QString written;   // null: refused, nothing written
    } rows[] = {
        {"left as shown", {}, "567,25,25,70 150,62,1"},
        {"a semicolon typed", "87,5; 150", "567,25,25,87.5 150,62,1"},
        {"a comma and a blank typed", "80, 150", "567,25,25,80 150,62,1"},
        {"a comma before a digit", "70,150", {}},
        {"one scale with a comma", "87,5", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        OptionsUser u;
        // All rows start from two scales, so a refused entry can be told from a written one by the
        // stored string alone.
        u.grid()->setData("Focus", "567,25,25,70 150,62,1");
        u.w->Changed = false;
        auto* d = u.open<tv::FocusDia>(tvtest::FocusButton);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->DTreeScale->text(), "70, 150");
        if (!row.scale.isNull())
            OptionsUser::type(d->DTreeScale, row.scale);
        // The answer has to be in place before OK is pressed, as the alert comes up during that
        // call. If none appears, seen keeps its empty kind, which the accepting rows check.
        fw::TestHooks::Scope hooks;
        tvtest::SeenDialog seen;
        tvtest::answerMessage(0, &seen);
        OptionsUser::ok(d);
        if (row.written.isNull()) {
            EXPECT_EQ(seen.kind, "Alert");
            EXPECT_TRUE(seen.description.contains("could be one number")) << seen.description.toStdString();
            // A refusal leaves the dialog open with the string as it was, so the row closes the
            // dialog itself before the next one opens its own.
            EXPECT_NE(tvtest::openDialog<tv::FocusDia>(), nullptr);
            EXPECT_EQ(u.stored("Focus"), "567,25,25,70 150,62,1");
            EXPECT_FALSE(u.w->Changed);
            d->closeWindow();
        } else {
            EXPECT_TRUE(seen.kind.isEmpty()) << seen.description.toStdString();
            EXPECT_EQ(u.stored("Focus"), row.written);
            EXPECT_EQ(u.w->Changed, row.written != "567,25,25,70 150,62,1");
        }
    }
}

// Return in a text field presses OK; a comma typed into a cut-off is its
// decimal point, so no comma can shift the fields behind it; bits no
// control shows are dropped.
TEST(FocusDia, ReturnInAFieldAndCutOffsOfOneNumber) {
    OptionsUser u;
    // All twelve low bits of the first field and all seven of the fifth are set, so a bit that OK
    // does not write back shows as a difference.
    u.grid()->setData("Focus", "4095,25,25,100,127,1");
    auto* d = u.open<tv::FocusDia>(tvtest::FocusButton);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(tvtest::chosenIn(*d, "RatCat", 3), 1);   // both form bits: drawn numerically
    OptionsUser::type(d->DCOElements, "80,5");
    EXPECT_EQ(d->DCOElements->text(), "80.5");
    QTest::keyClick(d->DCOElements->focusTarget(), Qt::Key_Return);
    // Lets the closing of the dialog run its course before the test looks for an open one.
    QApplication::processEvents();
    EXPECT_EQ(tvtest::openDialog<tv::FocusDia>(), nullptr);
    // The first field becomes 1791, as 256 and 2048 are not written back, and 127 becomes 63 by
    // losing 64. The 25 behind 80.5 shows that the typed comma moved no field.
    EXPECT_EQ(u.stored("Focus"), QString::number(4095 - 256 - 2048) + ",80.5,25,100,63,1");
}

// One element and three constructs: a shortage on one side is enough for the alert.
TEST(FocusDia, TooFewItemsShowTheAlertAndNoDialog) {
    OptionsUser u(tvtest::optionsGrid(1, 3));
    fw::TestHooks::Scope hooks;
    tvtest::SeenDialog seen;
    tvtest::answerMessage(0, &seen);
    tv::KClick* button = u.w->AKC[tvtest::FocusButton];
    // The options open from the right end of the button, hence a point four pixels inside its
    // right edge and halfway down. The click is sent directly because no dialog is to come of it,
    // and the alert's answer is already waiting.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() - 4, button->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(seen.heading, "Too few items for Focus");
    EXPECT_EQ(tvtest::openDialog<tv::FocusDia>(), nullptr);
}

const QStringList kSynopsisBoxes = {"ChkHisto", "HTitle", "PNumber", "PNotes", "PScaleH",
                                    "PScaleV",  "CScree", "CCompare", "CTitle"};

// The dialog edits two strings at once. Scree "1,2" with CScree clicked becomes "3,2": only 2 is
// added, and the 4 missing from the stored value stays missing. Of 39 the 32 is dropped, giving 7,
// so that row counts as changed without a click.
TEST(SynopsisDia, ShowsBothStringsAndKeepsTheOtherDialogsScreeBits) {
    const struct Row {
        const char* name;
        QString histogram, scree;   // null: the default
        QStringList on;
        int binLabels;
        QString pScale, screeScale;
        QStringList clicks;   // check boxes clicked
        QString screeTyped;   // null: left as shown
        // The two spacings treat emptiness differently: a histogram string "5" shows an empty
        // spacing and is written as "5,", while an emptied scree spacing is written as 1.
        QString writtenHistogram, writtenScree;
        bool changed;
    } rows[] = {
        {"the defaults", {}, {}, {"ChkHisto", "HTitle", "PScaleH", "PScaleV", "CScree", "CCompare", "CTitle"}, 0,
         "3", "2", {}, {}, "1,3", "7,2", false},
        {"principal components' plot only", {}, "1,2",
         {"ChkHisto", "HTitle", "PScaleH", "PScaleV", "CCompare", "CTitle"}, 0, "3", "2", {"CScree"}, {}, "1,3",
         "3,2", true},
        {"a bit no dialog writes", {}, "39,2",
         {"ChkHisto", "HTitle", "PScaleH", "PScaleV", "CScree", "CCompare", "CTitle"}, 0, "3", "2", {}, {}, "1,3",
         "7,2", true},
        {"flags without spacing", "5", {}, {"ChkHisto", "HTitle", "PNumber", "PScaleH", "PScaleV", "CScree",
                                            "CCompare", "CTitle"},
         0, "", "2", {}, {}, "5,", "7,2", true},
        {"fractions", "6.9,3", "6.6,2", {"PNumber", "PScaleH", "PScaleV", "CScree", "CCompare", "CTitle"},
         0, "3", "2", {}, {}, "6,3", "7,2", true},
        {"an emptied scree spacing", {}, {}, {"ChkHisto", "HTitle", "PScaleH", "PScaleV", "CScree", "CCompare",
                                              "CTitle"},
         0, "3", "2", {}, "", "1,3", "7,1", true},
        {"categories", "129,3", {}, {"ChkHisto", "HTitle", "PScaleH", "PScaleV", "CScree", "CCompare", "CTitle"}, 2,
         "3", "2", {}, {}, "129,3", "7,2", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        OptionsUser u;
        if (!row.histogram.isNull())
            u.grid()->setData("Histogram", row.histogram);
        if (!row.scree.isNull())
            u.grid()->setData("Scree", row.scree);
        // Cleared after the strings are set, so that the flag read after OK tells of the dialog
        // alone.
        u.w->Changed = false;
        auto* d = u.open<tv::SynopsisDia>(tvtest::SynopsisButton);
        ASSERT_NE(d, nullptr);
        QMap<QString, bool> expected;
        for (const QString& n : kSynopsisBoxes)
            expected[n] = row.on.contains(n);
        EXPECT_EQ(tvtest::boxes(*d, kSynopsisBoxes), expected);
        EXPECT_EQ(tvtest::chosenIn(*d, "BinLab", 3), row.binLabels);
        EXPECT_EQ(d->PScale->text(), row.pScale);
        EXPECT_EQ(d->CScreeScale->text(), row.screeScale);
        for (const QString& c : row.clicks)
            OptionsUser::click(d->findControl(c));
        // Null, not empty, means untouched: the row "an emptied scree spacing" types an empty text
        // on purpose.
        if (!row.screeTyped.isNull())
            OptionsUser::type(d->CScreeScale, row.screeTyped);
        const QStringList titles = OptionsUser::windowsOpenedBy([&] { OptionsUser::ok(d); });
        EXPECT_TRUE(OptionsUser::anyNamed(titles, "Synopsis ")) << titles.join(" | ").toStdString();
        EXPECT_EQ(u.stored("Histogram"), row.writtenHistogram);
        EXPECT_EQ(u.stored("Scree"), row.writtenScree);
        EXPECT_EQ(u.w->Changed, row.changed);
        // Both strings change in one step.
        EXPECT_EQ(u.steps(), row.changed ? QStringList{"Change Synopsis Options"} : QStringList{});
    }
}

// No box of the synopsis disables another: an unchecked group is still written.
TEST(SynopsisDia, UncheckedGroupsStayAvailable) {
    OptionsUser u;
    auto* d = u.open<tv::SynopsisDia>(tvtest::SynopsisButton);
    ASSERT_NE(d, nullptr);
    OptionsUser::click(d->ChkHisto);
    OptionsUser::click(d->CScree);
    EXPECT_TRUE(d->PNumber->isEnabled());
    EXPECT_TRUE(d->CCompare->isEnabled());
    OptionsUser::click(d->PNumber);
    OptionsUser::click(d->BinLab(1));
    OptionsUser::click(d->CCompare);
    OptionsUser::ok(d);
    // 68 is 64 for BinLab(1) plus 4 for PNumber; the 1 of the default went with ChkHisto. The
    // label choice and the number box are kept though the histogram itself is off.
    EXPECT_EQ(u.stored("Histogram"), "68,3");
    // From the default 7, unchecking CScree takes away 2, and unchecking CCompare adds 8, as that
    // bit is set when the box is off: 7 - 2 + 8 = 13.
    EXPECT_EQ(u.stored("Scree"), "13,2");
}

} // namespace
