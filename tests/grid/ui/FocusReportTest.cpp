// The FOCUS text report, written through a pane stream into a recording
// pane: the title, the sections in their fixed order under their headings
// and character styles, the tables' labels, and the window left unchanged.
#include <gtest/gtest.h>

#include "util/GeneralUAlerts.h"
#include "analysis/GridFOCUS.h"
#include "analysis/MatchMatrix.h"
#include "document/ui/FPaneStream.h"
#include "grid/GridFixtures.h"
#include "support/RecordingPane.h"

namespace {

using tv::GridFOCUS;

// Sends reports into a recording pane by replacing the global maker of report windows for the
// length of a test. Each title the maker is asked for is kept in titles_.
class FocusReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = tv::GeneralU::gReportWindowMaker;
        // The lambda holds this and hands out the address of pane_, so it must not outlive the
        // fixture; TearDown puts the saved maker back for the tests that follow.
        tv::GeneralU::gReportWindowMaker = [this](const QString& title, const QString& format, std::int64_t capacity) {
            titles_ << title;
            return fw::Ref<tv::OStream>(fw::Ref<tv::FPaneStream>::make(&pane_, format, capacity));
        };
    }
    void TearDown() override { tv::GeneralU::gReportWindowMaker = saved_; }

    // The run lines of the record that carry a character style.
    QStringList styledRuns() const {
        QStringList out;
        for (const QString& line : pane_.record().split(QLatin1Char('\n')))
            if (line.startsWith(QStringLiteral("run ")) && line.contains(QStringLiteral(" style=")))
                out << line;
        return out;
    }

    tvtest::RecordingPane pane_;
    QStringList titles_;
    std::function<fw::Ref<tv::OStream>(const QString&, const QString&, std::int64_t)> saved_;
};

TEST_F(FocusReportTest, WritesTheAskedSectionsInTheirOrder) {
    // The switches are passed to OutputText in the order of the headings in the first row, so {0,
    // 4, 5} gives Element Matches, Element Sort and Construct Sort.
    const struct Case {
        const char* name;
        bool switches[6];
        QStringList headings;
    } cases[] = {
        {"all", {true, true, true, true, true, true},
         {"Element Matches", "Construct Matches (reverse match on diagonal & below)", "Element Links",
          "Construct Links", "Element Sort", "Construct Sort"}},
        {"sorts and element matches", {true, false, false, false, true, true},
         {"Element Matches", "Element Sort", "Construct Sort"}},
        {"none", {false, false, false, false, false, false}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigning a new pane empties the record of the case before while pane_ keeps the address
        // that the maker hands out.
        pane_ = tvtest::RecordingPane();
        auto g = tvtest::smallGrid();
        GridFOCUS f(g, false, false);
        f.CalcFOCUS();
        const bool* s = c.switches;
        f.OutputText(s[0], s[1], s[2], s[3], s[4], s[5], false, false, QStringLiteral("Focus Data: G"));
        QStringList headings;
        for (const QString& run : styledRuns()) {
            // Takes the text between the first two quotation marks of a run line.
            const QString text = run.section(QLatin1Char('"'), 1, 1);
            // Table rows and labels carry a style as well, so headings are picked out by their
            // words. "Matches" may have more text after it, as in the construct heading, but
            // "Sort" must come last.
            if (text.contains(QStringLiteral("Matches")) || text.contains(QStringLiteral("Links")) ||
                text.endsWith(QStringLiteral(" Sort")))
                headings << text;
        }
        EXPECT_EQ(headings, c.headings);
        const QString record = pane_.record();
        EXPECT_TRUE(record.contains(QStringLiteral("run \"Focus Data: G\""))) << record.toStdString();
        // Checked even with no section asked for: the pane is marked unchanged, then finalized.
        EXPECT_TRUE(record.endsWith(QStringLiteral("changed 0\nfinalize\n"))) << record.right(300).toStdString();
        // Titles add up over the cases, so the last one belongs to this report.
        EXPECT_EQ(titles_.last(), QStringLiteral("Focus Data: G"));
    }
}

TEST_F(FocusReportTest, LabelsTheElementTableBothWaysInItsStyle) {
    auto g = tvtest::smallGrid({"A", "B", "C"});
    GridFOCUS f(g, false, false);
    f.CalcFOCUS();
    f.OutputText(true, false, false, false, false, false, false, false, QStringLiteral("Focus Data: G"));
    QStringList texts;
    for (const QString& run : styledRuns()) {
        // With the element table alone asked for, every styled run, its heading included, must
        // have the Element style.
        EXPECT_TRUE(run.endsWith(QStringLiteral(" style=Element"))) << run.toStdString();
        texts << run.section(QLatin1Char('"'), 1, 1);
    }
    // The heading, the column numbers, the rule, a row per element ending
    // with its name, then the names hanging under their columns.
    ASSERT_EQ(texts.size(), 10);
    // The ten runs are one heading, one line of numbers, one rule, three rows and four hanging
    // lines; the count is asserted first so that the indexes below exist.
    EXPECT_EQ(texts[0], QStringLiteral("Element Matches"));
    EXPECT_EQ(texts[1], QStringLiteral("        1   2   3"));
    EXPECT_TRUE(texts[3].endsWith(QStringLiteral("  A")));
    EXPECT_TRUE(texts[4].endsWith(QStringLiteral("  B")));
    EXPECT_TRUE(texts[5].endsWith(QStringLiteral("  C")));
    // The bars stand under the column numbers, four characters apart. Names are written from the
    // last column back, C under 3, then B under 2, then A under 1, so a name has nothing to its
    // right to run into.
    EXPECT_EQ(texts.mid(6), (QStringList{"        |   |   |", "        |   |   C", "        |   B", "        A"}));
}

} // namespace
