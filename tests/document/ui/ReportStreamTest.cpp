/*
 * Tests what FPaneStream passes on to its pane, and in what order. A RecordingPane notes the calls
 * it receives as lines of text, and each test compares that whole record with the expected one, so
 * an extra, missing or reordered call fails. Font names are not written into the expected text but
 * asked of the stream through fontOf and filled in for %1.
 */
#include "document/ui/FPaneStream.h"

#include <gtest/gtest.h>

#include "support/RecordingPane.h"
#include "support/TestSupport.h"
#include "util/GeneralU.h"

namespace {

using namespace tv;
using tvtest::RecordingPane;

class ReportStreamTest : public ::testing::Test {
protected:
    void SetUp() override { GeneralU::Init(); }

    // The pending font, as the stream resolved it.
    static QString fontOf(FPaneStream& s) {
        QString letters;
        std::int64_t size = 0;
        OStream::Color color = 0;
        return s.GetTextAll(letters, size, color);
    }

    RecordingPane pane;
};

TEST_F(ReportStreamTest, RunsParagraphsAndStylesByName) {
    FPaneStream out(&pane, QStringLiteral("-##0.00"), 2000);
    // Taken from the stream before any text is written; the runs "Grid", "1.50" and "Total" must
    // all show this font.
    const QString mono = fontOf(out);
    using P = OStream::Pair;
    out.ensureParagraphStyle(QStringLiteral("Title"), {P(QStringLiteral("Align"), QStringLiteral("C"))});
    // Differs from the first name only in case, so it counts as already defined: the record has
    // one style, still with Align=C.
    out.ensureParagraphStyle(QStringLiteral("title"), {P(QStringLiteral("Align"), QStringLiteral("R"))});
    out.addCharacterStyle(QStringLiteral("Em"), {P(QStringLiteral("Italic"), true)});
    // Starts the paragraph without ending it, so "Grid" lands in the same one and its Writeln
    // closes it.
    out.WriteParagraph(QStringLiteral("Title"), QStringLiteral("FOCUS"));
    out.Writeln(QStringLiteral("Grid"));
    // The format has seven places, so 1.5 becomes "1.50" with three spaces before it.
    out.Write(1.5);
    // B shows on the run "Total" itself, while C is recorded only after that run, as a format
    // line.
    out.SetTextStyle(QStringLiteral("BC"));
    out.Write(QStringLiteral("Total"));
    out.write(QStringLiteral("x") + QChar(11) + QStringLiteral("y"), QStringLiteral("Em"), QStringLiteral("U"));
    // With "+" the text goes out as plain chars, without a style or font of its own.
    out.write(QStringLiteral("z"), QStringLiteral("+"), QString());
    out.WriteParagraph(QString(), QString());
    out.Newln(6);
    out.Finalize();

    EXPECT_EQ(pane.record(), QStringLiteral(R"(paragraph style "Title": Align=C
character style "Em": Italic=True
format style=Title
run "FOCUS"
run "Grid" font=%1 size=10 bold=0 italic=0 underline=0 color=&c000000
paragraph
run "   1.50" font=%1 size=10 bold=0 italic=0 underline=0 color=&c000000
run "Total" font=%1 size=10 bold=1 italic=0 underline=0 color=&c000000
format align=centre
run "x\ny" style=Em underline=1
chars "z"
paragraph
format before=6pt
finalize
)")
                                 .arg(mono));
}

TEST_F(ReportStreamTest, PaneSettingsAndALastLineAheadOfTheBuffer) {
    FPaneStream out(&pane, QStringLiteral("-0"), 100);
    out.SetBackColor(fw::rgb(255, 255, 255).value());  // the pane's own: not passed on
    // In hexadecimal 250, 240 and 230 are FA, F0 and E6, hence &cFAF0E6 in the record.
    out.SetBackColor(fw::rgb(250, 240, 230).value());
    out.SetDefaultTab(0.5);                            // the pane's own: not passed on
    out.SetDefaultTab(1.25);
    out.SetMode(1);
    out.SetText(QString());
    out.StyleHead(QStringLiteral("Head"), false);
    const QString head = fontOf(out);
    out.Write(QStringLiteral("abc"));
    // "Head" and "abc" are still buffered at this point, so "end" and its paragraph reach the pane
    // ahead of them.
    out.Flushln(QStringLiteral("end"));
    out.SetChanged(false);
    double height = 0;
    EXPECT_DOUBLE_EQ(out.GetPageSize(height), 6.5 * 72);
    EXPECT_DOUBLE_EQ(height, 9.0 * 72);

    EXPECT_EQ(pane.record(), QStringLiteral(R"(back color &cFAF0E6
default tab 1.25
mode 1
text ""
run "end" font=%1 size=11 bold=1 italic=0 underline=0 color=&c000000
paragraph
run "Head" font=%1 size=11 bold=1 italic=0 underline=0 color=&c000000
paragraph
run "abc" font=%1 size=11 bold=1 italic=0 underline=0 color=&c000000
finalize
changed 0
finalize
)")
                                 .arg(head));
}

} // namespace
