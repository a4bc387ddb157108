// The self-test window driven as a developer drives it: input typed into its
// fields, a test checked in the "Tests" menu, "Test" clicked, the log read.
#include "input/InputFixture.h"

#include <QDir>
#include <QFontDatabase>
#include <QTreeView>

#include "framework/core/Clock.h"
#include "framework/gui/Keys.h"
#include "net/Map.h"
#include "net/NodeGraph.h"
#include "text/LogStream.h"
#include "text/Style.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapWindow.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/TextArea.h"
#include "framework/gui/TextField.h"
#include "text/ui/EditPane.h"
#include "text/ui/TextWindow.h"
#include "tools/devtests/cXML.h"
#include "tools/devtests/ui/TestWindow.h"
#include "util/FileU.h"
#include "util/GeneralU.h"
#include "support/Soon.h"

namespace {

using namespace tv;
using tvtest::InputFixture;

// Drives one self-test window per test. SetUp opens it by its menu command and keeps it in w;
// run() then checks a test in the menu, fills the two input fields, clicks the button and hands
// back the part of the log that the click added. The log keeps growing over the runs of one test,
// so expectations go to that added part and not to the whole log.
class TestWindowInput : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        GeneralU::Init();
        // A bare item with the command's name is enough to dispatch it. The new window must then
        // be first in the window list; were another window first, the cast would give null and the
        // ASSERT would stop the test before its body runs.
        fw::MenuItem item(QStringLiteral("NewTest"));
        ASSERT_TRUE(fw::MenuBar::dispatch(item, nullptr));
        w = dynamic_cast<TestWindow*>(fw::Window::windows().first());
        ASSERT_NE(w, nullptr);
    }
    // Checks the named test in the window's "Tests" menu.
    void check(const char* name) {
        fw::MenuItem* menu = fw::MenuBar::model().find(QStringLiteral("TestsMenu"));
        ASSERT_NE(menu, nullptr);
        for (fw::MenuItem* item : menu->items())
            if (item->text() == QLatin1String(name)) {
                ASSERT_TRUE(fw::MenuBar::choose(*item, w));
                return;
            }
        // Reached when no item has that text: a match returns from inside the loop.
        FAIL() << "no test " << name;
    }
    // Types into a field as the developer does: select all, type over it.
    static void type(QWidget* field, const QString& text) {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        // The Delete is needed for empty input. Typing an empty text sends no keys, so without it
        // the text of the run before would stay in the field and become the input of this one.
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }
    // Runs the test on that input and answers what it added to the log.
    QString run(const char* name, const QString& string = {}, const QString& data = {}) {
        check(name);
        type(w->TestString->qt(), string);
        type(w->TestData->qt(), data);
        // Taken after the typing and just before the click. With 40 characters in the log and 12
        // more from the test, mid(40) gives those 12.
        const int before = int(log().size());
        QTest::mouseClick(w->PushButton1->qt(), Qt::LeftButton);
        // The log is read as soon as the click returns, so this suits tests that finish within the
        // click. TestKeys goes on after it and is therefore clicked by hand in its own test.
        return log().mid(before);
    }
    // The log's returns become line feeds so that expected texts can be written with \n. One
    // character replaces one, so lengths and positions stay valid for run().
    QString log() const { return w->TestLog->text().replace(QLatin1Char('\r'), QLatin1Char('\n')); }

    TestWindow* w = nullptr;
};

TEST_F(TestWindowInput, TheWindowAsLaidOut) {
    EXPECT_EQ(w->title(), QStringLiteral("Tests"));
    EXPECT_EQ(w->contentWidth(), 600);
    EXPECT_EQ(w->contentHeight(), 500);
    EXPECT_EQ(w->ListBox1->rowCount(), 10);
    // The space at the end belongs to the row. TestUnicode is expected to write the same sentence,
    // with the same space.
    EXPECT_EQ(w->ListBox1->cell(5, 0), QStringLiteral("Μπορώ να φάω σπασμένα γυαλιά χωρίς να πάθω τίποτα. "));
    // A new window runs TestSplit, checked in the menu.
    w->Event_EnableMenuItems();
    fw::MenuItem* menu = fw::MenuBar::model().find(QStringLiteral("TestsMenu"));
    ASSERT_NE(menu, nullptr);
    QStringList checked;
    for (fw::MenuItem* item : menu->items())
        if (item->checked())
            checked << item->text();
    // Comparing the whole list also shows that no second test is checked beside the default one.
    EXPECT_EQ(checked, QStringList{QStringLiteral("TestSplit")});
    EXPECT_EQ(menu->item(0)->text(), QStringLiteral("TestVariantVector"));
    // The menu goes with the last self-test window.
    w->closeWindow();
    // Deletions posted for later wait for the event loop, which this test doesn't enter, so they
    // are delivered by hand before the menu is looked up. From here on w must not be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(fw::MenuBar::model().find(QStringLiteral("TestsMenu")), nullptr);
}

TEST_F(TestWindowInput, TheSampleRowsAreEditedWithTheKeys) {
    activate(w);
    fw::ListBox* list = w->ListBox1;
    QWidget* viewport = list->view()->viewport();
    const auto clickRow = [&](int row) {
        // The cell's rectangle is in the list's coordinates while the click goes to the viewport
        // inside it, so the point has to be mapped or the click could land on another row.
        const QPoint at = viewport->mapFrom(list, list->cellRect(row, 0).center());
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    };
    // The first click selects the row, a second one opens its text.
    clickRow(2);
    EXPECT_TRUE(list->selected(2));
    EXPECT_EQ(list->activeCell(), nullptr);
    clickRow(2);
    ASSERT_NE(list->activeCell(), nullptr);
    // Selecting all first makes the typed text replace the row's text. Return then closes the
    // editor and puts the text into the cell.
    QTest::keyClick(list->activeCell(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(list->activeCell(), QStringLiteral("I can eat glass"));
    QTest::keyClick(list->activeCell(), Qt::Key_Return);
    EXPECT_EQ(list->activeCell(), nullptr);
    EXPECT_EQ(list->cell(2, 0), QStringLiteral("I can eat glass"));
    // Typed before a row in another script, the rest of the row stays.
    const QString russian = list->cell(0, 0);
    // Row 2 was the last one used, so it again takes two clicks: one to select row 0 and one to
    // open it.
    clickRow(0);
    clickRow(0);
    ASSERT_NE(list->activeCell(), nullptr);
    // Home puts the caret before the first character with nothing selected, so the typing adds to
    // the text instead of replacing it.
    QTest::keyClick(list->activeCell(), Qt::Key_Home);
    QTest::keyClicks(list->activeCell(), QStringLiteral("1. "));
    QTest::keyClick(list->activeCell(), Qt::Key_Return);
    EXPECT_EQ(list->cell(0, 0), QStringLiteral("1. ") + russian);
    EXPECT_EQ(list->rowCount(), 10);
}

// The rows run one after another in the same window, so they also show that a run takes nothing
// over from the one before, such as the pattern left in the data field.
TEST_F(TestWindowInput, TextTestsWriteWhatTheirInputGives) {
    // TestInfMeasure's numbers can be worked out as n ln n of the sum less n ln n of each count.
    // For 1,1 that is 2 ln 2 = 1.39; for 2,2,2,2 it is 8 ln 8 - 4 * 2 ln 2 = 11.09. A fraction is
    // cut off: 2.9,1 counts as 2,1 and gives 3 ln 3 - 2 ln 2 = 1.91, where 2.9 itself would give
    // 2.22.
    const struct {
        const char* test;
        const char* string;
        // For TestSplit this is the pattern: its groups become the lines, and a pattern without
        // groups gives none. For TestReplaceNthField it is the new text and a field number counted
        // from 1, so X,3 changes the c of a,b,c and X,4, past the end, changes nothing.
        const char* data;
        // Compared exactly, closing blank lines included. Refused input has its own text here: two
        // spaces in "8  2 30 10" make TestInfMeasures ask for its four values instead of skipping
        // the gap.
        const char* log;
    } rows[] = {
        {"TestSplit", "2024-05-17", "(\\d+)-(\\d+)-(\\d+)", "2024\n05\n17\n\n\n"},
        {"TestSplit", "2024-05-17", "\\d+", "\n\n"},
        {"TestInfMeasure", "1,1", "", "1,1:   1.39\n\n"},
        {"TestInfMeasure", "2,2,2,2", "", "2,2,2,2:  11.09\n\n"},
        {"TestInfMeasure", "2.9,1", "", "2.9,1:   1.91\n\n"},
        {"TestInfMeasure", "3,-3", "", "\n"},
        {"TestReplaceNthField", "a,b,c", "X,1", "X,b,c\n\n"},
        {"TestReplaceNthField", "a,b,c", "X,3", "a,b,X\n\n"},
        {"TestReplaceNthField", "a,b,c", "X,4", "a,b,c\n\n"},
        {"TestsSplitPS", "a![b]!c", "", "3\n  1: a\n  2: b\n  3: c\n\n\n"},
        {"TestsSplitPS", "a![b", "", "2\n  1: a\n  2: ![b\n\n\n"},
        {"TestWebDecode", "a [B b c] d", "", "a <b>b c</b> d\n\n\n"},
        {"TestWebDecode", "1/2", "", "1&#47;2\n\n\n"},
        {"TestWebDecode", "[X y]", "", "\n\n\n"},
        {"TestBinomial", "8 2 30 10", "",
         "  corr=8  err=2  xcorr=30  xerr=10 Binomial=0.5255928039550781 Entropy Reduction=0.0700210664721499\n\n"},
        {"TestBinomial", "8 2 30", "", "Need 4 arguments separated by spaces\n\n"},
        {"TestInfMeasures", "8 2 30 10", "", "8 2 30 10  Bin: 0.5255928039550781  Inf: 0.5163081691005693\n\n"},
        {"TestInfMeasures", "8  2 30 10", "", "Need corr err xcorr xerr\n\n"},
        {"TestInfMeasuresx", "3 1 0 10 10 20", "", "3 1 0 10 10 20  Entropy Reduction: 3.295836866004329\n\n"},
        {"TestInfMeasuresx", "5", "", "Need at least two numbers\n\n"},
        {"TestColor", "", "", "FFEEDD\nFFEEDD\n\n"},
        // An address needs no resolver: it comes back as it is.
        {"TestDNS", "127.0.0.1", "", "127.0.0.1\n\n"},
        {"TestDateType", "", "", "9\n\n"},
        {"TestVariantComparisons", "", "",
         "Variant comparisons\nv1=\"*\", v2=\"*\" equality OK\nv1=7, v2=7 equality OK\n\n"},
        {"TestNimbrel", "", "", "\n"},
        {"TestODBC", "", "", "\n"},
        {"TestRemoveAllFromTo", "", "", "\n"},
        {"TestMannWhitney", "", "",
         "5  4  9  0.2449489742783178\n16  23  64  3.426241444320964\n4  5  9  0.2449489742783178\n"
         "23  16  64  3.426241444320964\n\n"},
        {"TestBitVector", "", "",
         "0000000000000000000000000000000000000000000000000000000000000000: 0 false\n"
         "1000000000000000000000000000000000000000000000000000000000000000: 1 true\n"
         "0000000: 0 false\n1000000: 1 true\n"
         "00000000000000000000000000000000000000000000000000000000000000000: 0 false\n"
         "10000000000000000000000000000000000000000000000000000000000000000: 1 true\n"
         "0000000: 0 false\n\n"},
    };
    for (const auto& r : rows) {
        // Puts the row's test and input into a failure message, since all rows share one EXPECT.
        SCOPED_TRACE(std::string(r.test) + " " + r.string + " " + r.data);
        EXPECT_EQ(run(r.test, QString::fromUtf8(r.string), QString::fromUtf8(r.data)), QString::fromUtf8(r.log));
    }
    // All the rows have written to the log by now, and the flag must still be false.
    EXPECT_FALSE(w->TestLog->XChanged);
}

TEST_F(TestWindowInput, FontMetricsListEveryFamilyWithFiveSizes) {
    // Empty parts are dropped so that the blank lines closing the log don't count as families in
    // the comparison below.
    const QStringList lines = run("TestFontMetrics").split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.first(), QStringLiteral("Font\t9\tht\tasc\tem\ten\t10\tht\tasc\tem\ten\t12\tht\tasc\tem\ten"
                                            "\t14\tht\tasc\tem\ten\t18\tht\tasc\tem\ten"));
    // The heading is one line, so the rest must match the number of families Qt reports, whatever
    // fonts the machine has.
    EXPECT_EQ(lines.size() - 1, QFontDatabase::families().size());
    // Each family: its name, then for each size an empty cell, the height,
    // the ascent and the widths of m and n; a larger size is never lower.
    double lastHeight = 0;
    const QStringList cells = lines[1].split(QLatin1Char('\t'));
    // One name and five cells for each of five sizes make 26. It has to be an ASSERT because the
    // loop reads up to index 25. For the third size, 12 points, the cells are 11 (empty), 12
    // (height), 13 (ascent), 14 (m) and 15 (n).
    ASSERT_EQ(cells.size(), 1 + 5 * 5) << lines[1].toStdString();
    for (int size = 0; size < 5; ++size) {
        EXPECT_TRUE(cells[1 + 5 * size].isEmpty());
        const double height = cells[2 + 5 * size].toDouble();
        EXPECT_GT(height, 0);
        // Equal heights pass, as two near sizes may round to the same one.
        EXPECT_GE(height, lastHeight);
        EXPECT_GT(cells[3 + 5 * size].toDouble(), 0);
        // The factor leaves room for fonts whose m is no wider than their n, as in a fixed-width
        // font.
        EXPECT_GT(cells[4 + 5 * size].toDouble(), cells[5 + 5 * size].toDouble() * 0.9);
        lastHeight = height;
    }
}

TEST_F(TestWindowInput, VectorsAndMemoryBlocks) {
    const QString d3 = run("TestDouble3");
    for (const char* line : {"x3=    1.1100    2.2200   -3.3300\n", "z3=     .0000     .0000     .0000\n",
                             "x3+y3=     .1100    8.0623   -6.6600\n", "x3*-0.5=    -.5550   -1.1100    1.6650\n"})
        EXPECT_TRUE(d3.contains(QString::fromLatin1(line))) << line;
    EXPECT_EQ(d3.count(QLatin1Char('\n')), 11);
    // A second run must give the same text, so the test may not carry values over from the first.
    EXPECT_EQ(run("TestDouble3"), d3);

    // A dump line gives the offset and then one byte in binary, octal and hexadecimal: 11010101 is
    // 325 and D5. Offset 8 is looked for twice, with C7 and with 00, because the block is dumped
    // more than once with different contents.
    const QString m = run("TestMemoryBlock");
    EXPECT_TRUE(m.startsWith(QStringLiteral(" 1\n255\n255\n\n 0: 01010101 125 55\n")));
    for (const char* line : {" 6: 11010101 325 D5\n", " 7: 00111111 077 3F\n", "16: 00000000 000 00\n",
                             " 8: 11000111 307 C7\n", "15: 01000000 100 40\n"})
        EXPECT_TRUE(m.contains(QString::fromLatin1(line))) << line;
    // The first dump shows the zeroed bytes after the double.
    EXPECT_TRUE(m.contains(QStringLiteral(" 8: 00000000 000 00\n")));

    const QString v = run("TestVariantVector");
    for (const char* line : {"Variant Vector\n", "After Sort Up\n", "After Sort Down\n", "  7: WIObject    -2.\n",
                             " 18: WICIObject 100000.2\n", "  1: f\n", " 15: -3.7200\n", " 16: t\n"})
        EXPECT_TRUE(v.contains(QString::fromLatin1(line))) << line;
    EXPECT_FALSE(v.contains(QStringLiteral("Unknown type")));
    EXPECT_FALSE(v.contains(QStringLiteral("Non-writeable")));
    // Three headings, 60 lines of entries and the blank line at the end. An entry that is lost or
    // written twice shows here even if the lines looked for above are all present.
    EXPECT_EQ(v.count(QLatin1Char('\n')), 3 + 60 + 1);
}

TEST_F(TestWindowInput, TimingTestsWriteTheirLines) {
    const QString a = run("TestAppend");
    const QStringList lines = a.split(QLatin1Char('\n'));
    // Two timings and a closing blank line split into four parts, the last two empty. The times
    // differ from run to run, so just their form is checked: digits, a point and three decimals.
    ASSERT_EQ(lines.size(), 4);
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^Time = \\d+\\.\\d{3}$")).match(lines[i]).hasMatch()) << lines[i].toStdString();
    EXPECT_EQ(run("TestSpeed").count(QStringLiteral("Time = ")), 3);
}

TEST_F(TestWindowInput, ASelectionLosesItsTextUpToTheFirstReturn) {
    w->TestString->setText(QStringLiteral("ab\rcd"));
    w->TestString->qt()->setFocus();
    QTest::keyClick(w->TestString->qt(), Qt::Key_Home, Qt::ControlModifier);
    // Five steps select all of "ab\rcd", the return being one character. The selection must then
    // begin after that return: "ab\r" is 3 characters, so it starts at 3 and holds "cd".
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(w->TestString->qt(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(w->TestString->selText(), QStringLiteral("cd"));
    EXPECT_EQ(w->TestString->selStart(), 3);
}

// Adds a Temp folder with two files and a folder that isn't empty. Deleting old files must leave
// that folder alone, so "full" is expected to remain in every case.
class DeleteOldFilesInput : public TestWindowInput {
protected:
    void SetUp() override {
        // Must come first: it sets up the surroundings and the window before the Temp folder is
        // looked up and filled.
        TestWindowInput::SetUp();
        temp = FileU::GetFolder(QStringLiteral("Tavro")).child(QStringLiteral("Temp"));
        // mkpath creates Temp as well when it is missing, so one call makes both folders.
        ASSERT_TRUE(QDir().mkpath(temp.nativePath() + QStringLiteral("/full")));
        tvtest::writeFile(temp.nativePath(), QStringLiteral("full/inner.txt"), "x");
        tvtest::writeFile(temp.nativePath(), QStringLiteral("one.txt"), "1");
        tvtest::writeFile(temp.nativePath(), QStringLiteral("two.txt"), "2");
    }
    // Lists the top level of Temp with files and folders alike. inner.txt lies one level down and
    // isn't counted, so the untouched folder gives three entries.
    QStringList left() const { return QDir(temp.nativePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }

    fw::FolderItem temp;
    // An hour from now: every file above is older than a minute.
    fw::Clock::Override later{{{}, [] { return QDateTime::currentDateTime().addSecs(3600); }}};
};

TEST_F(DeleteOldFilesInput, ListsAsksAndDeletesOnlyWhatItListed) {
    // The question names its buttons after the answers: Delete, and Cancel
    // the default; the click goes to the one that reads "Delete".
    QStringList captions;
    bool cancelIsDefault = false;
    // Has to be set before run(), because the question opens during the click inside it and run()
    // returns after the answer. The captions are copied out before the button is clicked, as the
    // dialog may be gone afterwards.
    fw::TestHooks::answerModal([&](fw::Window& dialog) {
        auto* c = dynamic_cast<ConfirmDlg*>(&dialog);
        ASSERT_NE(c, nullptr);
        // This handler takes the place of clickInDialog, so it records the question in shown
        // itself for the checks below.
        shown.append({QStringLiteral("Confirm"), c->HeadingLbl->text(), c->descriptionLbl->text()});
        captions = {c->okButton->caption(), c->cancelBtn->caption()};
        cancelIsDefault = c->cancelBtn->isDefault() && !c->okButton->isDefault();
        QTest::mouseClick(c->okButton->qt(), Qt::LeftButton);
    });
    const QString out = run("TestDeleteOldFiles", QStringLiteral("60"));
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Delete"), QStringLiteral("Cancel")}));
    EXPECT_TRUE(cancelIsDefault);
    EXPECT_TRUE(out.contains(QStringLiteral("one.txt  "))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("two.txt  ")));
    // Neither the folder nor the file in it may be offered for deletion.
    EXPECT_FALSE(out.contains(QStringLiteral("full")));
    // The log closes with the number of files deleted: 2 here, 1 for a single file and 0 after
    // Cancel.
    EXPECT_TRUE(out.endsWith(QStringLiteral(" 2\n\n")));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].heading, QStringLiteral("Delete these 2 items from ") + temp.nativePath() + QLatin1Char('?'));
    EXPECT_EQ(left(), QStringList{QStringLiteral("full")});
}

// Fault: one old file was asked about as "these 1 items".
TEST_F(DeleteOldFilesInput, OneOldFileIsAskedAboutInTheSingular) {
    ASSERT_TRUE(QFile::remove(temp.nativePath() + QStringLiteral("/two.txt")));
    // Prepared before the run, which would otherwise wait on an unanswered question.
    clickInDialog(QStringLiteral("okButton"));
    EXPECT_TRUE(run("TestDeleteOldFiles", QStringLiteral("60")).endsWith(QStringLiteral(" 1\n\n")));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].heading, QStringLiteral("Delete this item from ") + temp.nativePath() + QLatin1Char('?'));
    EXPECT_EQ(left(), QStringList{QStringLiteral("full")});
}

TEST_F(DeleteOldFilesInput, CancelAndABadAgeDeleteNothing) {
    clickInDialog(QStringLiteral("cancelBtn"));
    EXPECT_TRUE(run("TestDeleteOldFiles", QStringLiteral("60")).endsWith(QStringLiteral(" 0\n\n")));
    // Zero, nothing, a negative number and a word are all refused with the same message.
    for (const char* age : {"0", "", "-5", "soon"}) {
        SCOPED_TRACE(age);
        EXPECT_EQ(run("TestDeleteOldFiles", QString::fromLatin1(age)), QStringLiteral("Give an age in seconds above 0\n\n"));
    }
    // The one question is from the cancelled run, so the bad ages were refused before anything was
    // asked.
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(left().size(), 3);
}

TEST_F(TestWindowInput, NextLineShowsEachLineBetweenMarkers) {
    // The second line is empty and the third has spaces around it, which must survive between the
    // markers. The return at the end of the file doesn't open a fourth line.
    chooseFile(write(QStringLiteral("three.txt"), "one\n\n two \n").nativePath());
    EXPECT_EQ(run("TestNextLine"), QStringLiteral("**one**\n****\n** two **\n\n"));
    chooseFile(QString());
    EXPECT_EQ(run("TestNextLine"), QStringLiteral("****\n\n"));
    // The root is a folder, so opening it as text has to fail with a message that carries its
    // name.
    chooseFile(root.nativePath());
    EXPECT_EQ(run("TestNextLine"),
              QStringLiteral("Not a readable text file: %1 is not a regular file.\n\n").arg(root.name()));
}

TEST_F(TestWindowInput, KeysVersionsEncodingsAndDates) {
    // 239 187 191 are the bytes EF BB BF, the byte order mark of UTF-8.
    EXPECT_EQ(run("TestBOM"), QStringLiteral(" 239 187 191\n  Net name=UTF-8  Base=106  Variant=0  Format=0\n\n\n"));
    EXPECT_EQ(run("TestUnicode"), QString::fromUtf8("Μπορώ να φάω σπασμένα γυαλιά χωρίς να πάθω τίποτα. \n\n"));
    EXPECT_EQ(run("TestParseDate", QStringLiteral("2026-12-16")), QStringLiteral("Wednesday, December 16, 2026\n\n"));
    EXPECT_EQ(run("TestParseDate", QStringLiteral("soon")), QStringLiteral("Format error\n\n"));
    const QStringList versions = run("TestVersioning").split(QLatin1Char('\n'));
    // Guards the indexes below. Values that change with the build are checked by their names
    // alone, so a new version number doesn't break the test.
    ASSERT_EQ(versions.size(), 10);
    EXPECT_TRUE(versions[0].startsWith(QStringLiteral("BugVersion=")));
    EXPECT_EQ(versions[5], QStringLiteral("RegionCode=0"));
    EXPECT_TRUE(versions[7].startsWith(QStringLiteral("StageCode=")));
    const QString fonts = run("TestFontMetricsx");
    EXPECT_TRUE(fonts.endsWith(QStringLiteral("\n\n\n")));
    EXPECT_TRUE(fonts.startsWith(QStringLiteral("9 ")));
}

TEST_F(TestWindowInput, KeysAreSampledUntilTheNextPressOrEscape) {
    // Done by hand instead of with run(), because the sampling continues after the click and its
    // lines come later.
    check("TestKeys");
    QTest::mouseClick(w->PushButton1->qt(), Qt::LeftButton);
    const int start = int(log().size());
    fw::Keyboard::setFakeModifiers(Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_SOON(log().mid(start).startsWith(QStringLiteral("CMD SFT ")));
    // The modifiers are let go before the second press, so the run ends with no key held and the
    // log can be compared afterwards.
    fw::Keyboard::setFakeModifiers(Qt::NoModifier);
    // The second press ends it: held keys write nothing more.
    QTest::mouseClick(w->PushButton1->qt(), Qt::LeftButton);
    EXPECT_SOON(!w->keysRunning());
    // Copied once the run has ended. Alt is then held while events are processed: a run still
    // alive would add to the log.
    const QString stopped = log();
    fw::Keyboard::setFakeModifiers(Qt::AltModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(log(), stopped);
    // Escape ends a new run.
    fw::Keyboard::setFakeModifiers(Qt::NoModifier);
    QTest::mouseClick(w->PushButton1->qt(), Qt::LeftButton);
    // Waits for the new run to be under way, or the Escape below might come before there is
    // anything to end.
    EXPECT_SOON(w->keysRunning());
    fw::Keyboard::setFakeKeyDown(fw::Keyboard::virtualKeyCode(Qt::Key_Escape), true);
    EXPECT_SOON(!w->keysRunning());
    // Lets go of the Escape before Alt is held, so that it isn't the held Escape that keeps the
    // log quiet.
    fw::Keyboard::resetFake();
    fw::Keyboard::setFakeModifiers(Qt::AltModifier);
    QCoreApplication::processEvents();
    fw::Keyboard::resetFake();
    // Looks through the whole log, and so covers Alt held after both ways of stopping.
    EXPECT_FALSE(log().contains(QStringLiteral("OPT ")));
}

TEST_F(TestWindowInput, RelativePathsAndFileFinding) {
    const QString docs = FileU::GetFolder(QStringLiteral("Tavro")).nativePath();
    const fw::FolderItem main = fw::FolderItem::fromNativePath(tvtest::writeFile(docs, QStringLiteral("a/b/main.txt"), "main"));
    const fw::FolderItem base = fw::FolderItem::fromNativePath(tvtest::writeFile(docs, QStringLiteral("c/base.txt"), "base!"));
    // The choices are used up in order: first the file, then the one it is seen from.
    chooseFile(main.nativePath());
    chooseFile(base.nativePath());
    QStringList lines = run("TestRelativePath").split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], main.urlPath());
    // From the folder c of base.txt one goes up once and down into a/b. The file's own name isn't
    // part of the result.
    EXPECT_EQ(lines[2], QStringLiteral("../a/b"));
    EXPECT_EQ(lines[3], lines[0]);
    EXPECT_EQ(lines[4], FileU::GetIDInfo(main));
    ASSERT_EQ(fileRequests.size(), 2);
    EXPECT_EQ(fileRequests[1].prompt, QStringLiteral("Relative To"));

    const fw::FolderItem beside = fw::FolderItem::fromNativePath(tvtest::writeFile(docs, QStringLiteral("a/b/beside.txt"), "x"));
    chooseFile(main.nativePath());
    chooseFile(beside.nativePath());
    lines = run("TestRelativePath").split(QLatin1Char('\n'));
    // Both files are in one folder, so the relative path is empty. Joining it between the folder
    // and the name leaves the two slashes expected next.
    EXPECT_EQ(lines[2], QString());
    EXPECT_EQ(lines[3], main.parent().urlPath() + QStringLiteral("//main.txt"));

    const fw::FolderItem below = fw::FolderItem::fromNativePath(tvtest::writeFile(docs, QStringLiteral("a/b/c/base.txt"), "x"));
    chooseFile(main.nativePath());
    chooseFile(below.nativePath());
    // Seen from a/b/c, main.txt is one folder up.
    EXPECT_EQ(run("TestRelativePath").split(QLatin1Char('\n')).value(2), QStringLiteral(".."));

    // Found by length and creation time, whatever its modification time.
    {
        // Qt sets a file's time only while the file is open. The block closes it again before the
        // search reads the folder.
        QFile f(main.nativePath());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addDays(-3), QFileDevice::FileModificationTime));
    }
    // main.txt holds four characters and beside.txt one, so their lengths tell them apart even if
    // both were created in the same moment.
    chooseFile(main.nativePath());
    chooseFile(beside.nativePath());
    EXPECT_EQ(run("TestFindFile"), main.urlPath() + QStringLiteral("\n\n"));
    chooseFile(QString());
    EXPECT_EQ(run("TestFindFile"), QStringLiteral("\n"));
}

TEST_F(TestWindowInput, TheHistogramOpensAnUnchangedNet) {
    run("TestHistogram");
    // The net's window has come to the front of the list, ahead of the test window.
    auto* net = dynamic_cast<MapWindow*>(fw::Window::windows().first());
    ASSERT_NE(net, nullptr);
    const fw::Ref<Map> map = net->itsMapCanvas().itsMap;
    QStringList types;
    for (const auto& s : map->Styles)
        types << s->name;
    EXPECT_EQ(types, (QStringList{"Scale", "_Male", "_Female", "Side", "Bottom", "Top"}));
    ASSERT_EQ(map->Nodes.count(), 5);
    EXPECT_TRUE(map->Nodes[0].is<NodeGraph>());
    // The graph is node 0; the four nodes after it are compared by type in their order, two of
    // them sharing type 3.
    EXPECT_EQ((std::vector<std::int64_t>{map->Nodes[1]->type, map->Nodes[2]->type, map->Nodes[3]->type, map->Nodes[4]->type}),
              (std::vector<std::int64_t>{3, 3, 4, 5}));
    EXPECT_FALSE(map->XChanged);
    // With nothing marked as changed, closing must succeed without a question, which the empty
    // list of shown dialogs confirms.
    EXPECT_TRUE(net->closeWindow());
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(TestWindowInput, TheTestsMenuListsEveryTestInItsOrder) {
    fw::MenuItem* menu = fw::MenuBar::model().find(QStringLiteral("TestsMenu"));
    ASSERT_NE(menu, nullptr);
    QStringList names;
    for (fw::MenuItem* item : menu->items())
        names << item->text();
    // One joined text checks names, number and order together. A test added to the menu has to be
    // added here at the same place.
    EXPECT_EQ(names.join(QLatin1Char(' ')),
              QStringLiteral("TestVariantVector TestDateType TestMemoryBlock TestVariantComparisons TestNimbrel "
                             "TestDictionary TestODBC TestBitVector TestNextLine TestInfMeasure TestReplaceNthField "
                             "TestDeleteOldFiles TestKeys TestVersioning TestBOM TestUnicode TestFontMetricsx "
                             "TestParseDate TestXML TestXMLDoc TestRemoveAllFromTo TestSpeed TestBinomial "
                             "TestInfMeasures TestInfMeasuresx TestDouble3 TestDNS TestSplit TestFontMetrics TestColor "
                             "TestUIDStr TestGetSaveInfo TestRelativePath TestFindFile TestMannWhitney TestHistogram "
                             "TestWebDecode TestsSplitPS TestAppend"));
}

TEST_F(TestWindowInput, DictionaryAndDocumentGoToTheLogWindow) {
    // Closes any log already open, so that the next line written opens one at the new destination
    // and the text below starts with the dictionary.
    GeneralU::CloseLog();
    GeneralU::SetLogDestination(GeneralU::LogDestination::Window);
    // The output goes to the log window, which leaves a lone line end in the test window's own
    // log.
    EXPECT_EQ(run("TestDictionary"), QStringLiteral("\n"));
    EXPECT_EQ(run("TestXMLDoc", QStringLiteral("<r a=\"1\" b=\"2\"><c/></r>")), QStringLiteral("\n"));
    EXPECT_EQ(run("TestXML", QStringLiteral("<r>x</r>")), QStringLiteral("\n"));
    TextWindow* log = nullptr;
    for (fw::Window* win : fw::Window::windows())
        if (auto* t = dynamic_cast<TextWindow*>(win); t && t->title() == QStringLiteral("Log"))
            log = t;
    ASSERT_NE(log, nullptr);
    const QString text = log->txt()->text().replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Keys are set right in four places, so 0 has three spaces before it and 10 has two.
    EXPECT_TRUE(text.startsWith(QStringLiteral("   0: 0=0\n   1: 1=1\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("  10: 10=10\n\n")));
    // The attributes are numbered from 1: the document above has a and b, which give A 1 and A 2.
    EXPECT_TRUE(text.contains(QStringLiteral("  A 1: "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("  A 2: ")));
    GeneralU::CloseLog();
    // The destination is shared by the whole program, so it is set back for the tests that follow.
    GeneralU::SetLogDestination(GeneralU::LogDestination::Automatic);

    // The reader is used directly here, since its beeps and the answers of its handlers don't
    // appear in a log.
    cXML reader;
    reader.parse(QStringLiteral("<r>x</r>"));
    EXPECT_EQ(reader.beeps, 5);
    EXPECT_FALSE(reader.Event_NotStandalone());
    EXPECT_FALSE(reader.Event_ExternalEntityRef({}, {}, {}, {}));
}

} // namespace
