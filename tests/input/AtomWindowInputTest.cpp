// The automaton test window driven as the user drives it: a sequence pasted
// into Data, a click on "Atom", the log pane read when the search is done,
// and a click on "Stop" during a long search.
#include <QElapsedTimer>
#include <QPointer>
#include <QRegularExpression>

#include "InputFixture.h"
#include "numeric/ui/AtomWindow.h"

namespace {

using namespace tv;

// Shared steps for the tests below: open a window, click its one button, which both starts and
// stops a search, and read the log back as lines that can be compared although the times differ.
class AtomWindowInputTest : public tvtest::InputFixture {
protected:
    AtomWindow* open() {
        auto* w = new AtomWindow;
        activate(w);
        return w;
    }
    static void press(AtomWindow* w) { QTest::mouseClick(w->AtomBut->qt(), Qt::LeftButton); }
    // Presses "Atom" and lets the window's own thread run until the button reads "Atom" again.
    static void run(AtomWindow* w, const QString& data) {
        // Setting the text replaces any earlier sequence, but the log keeps what earlier runs
        // wrote.
        w->Data->setText(data);
        press(w);
        // Checked with no wait in between, so the caption has to change within the click itself.
        EXPECT_EQ(w->AtomBut->caption(), "Stop");
        EXPECT_TRUE(QTest::qWaitFor([w] { return !w->isSearching() && w->AtomBut->caption() == "Atom"; }, 20000));
        // Handles events still queued when the wait ends, before a caller reads the log.
        QCoreApplication::processEvents();
    }
    // The log's lines with each time replaced by "T".
    static QStringList log(AtomWindow* w) {
        QString text = w->AtomLog->text();
        // Exactly three decimals are matched, so a time printed in another format stays in the
        // line and fails the comparison.
        text.replace(QRegularExpression(QStringLiteral("Time: [0-9]+\\.[0-9]{3}")), QStringLiteral("Time: T"));
        // The two-character break comes first in the pattern; otherwise it would split twice and
        // add an empty line.
        return text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    }
    static QStringList summaries(const QStringList& lines) {
        // "Models" keeps out the bare "Complexity: 2" headings. The pattern has no end anchor, so
        // a line ending in "(stopped)" still matches.
        return lines.filter(QRegularExpression(QStringLiteral("^Complexity: .*Models")));
    }
};

TEST_F(AtomWindowInputTest, TheWindowAsItOpens) {
    AtomWindow* w = open();
    EXPECT_EQ(w->title(), "Automaton Search");
    EXPECT_EQ(w->contentWidth(), 600);
    EXPECT_EQ(w->contentHeight(), 500);
    EXPECT_EQ(w->AtomBut->caption(), "Atom");
    EXPECT_EQ(w->AtomLog->bounds(), QRect(0, 100, 600, 400));
    EXPECT_EQ(w->Data->bounds(), QRect(6, 1, 328, 96));
    EXPECT_EQ(w->AtomBut->bounds(), QRect(490, 14, 100, 20));
}

TEST_F(AtomWindowInputTest, AtomListsTheBestModelOfEachComplexity) {
    AtomWindow* w = open();
    run(w, QStringLiteral("a b a b"));
    // With one state, a and b each have probability 2/4, so four symbols cost 4 × 1 bit: NLOGP=4.
    // With two states, a leads to 2 and b back to 1, both with probability 1, which gives 0.
    // Nothing can improve on 0, so complexities 3 to 5 list no best model.
    const QStringList want{
        "  1: a",
        "  2: b",
        "  3: a",
        "  4: b",
        "Complexity: 1",
        "Complexity: 1  Models: 1  Time: T",
        "Best Model: 1 NLOGP=4",
        "State: 1 (4)",
        "  a: 1 (2)  0.5",
        "  b: 1 (2)  0.5",
        "",
        "Complexity: 2",
        "Complexity: 2  Models: 7  Time: T",
        "Best Model: 4 NLOGP=0",
        "State: 1 (2)",
        "  a: 2 (2)  1",
        "State: 2 (2)",
        "  b: 1 (2)  1",
        "",
        "Complexity: 3",
        "Complexity: 3  Models: 15  Time: T",
        "Complexity: 4",
        "Complexity: 4  Models: 8  Time: T",
        "Complexity: 5",
        "Complexity: 5  Models: 1  Time: T",
        "",
    };
    EXPECT_EQ(log(w), want);
    // A second press appends.
    run(w, QStringLiteral("a b a b"));
    // The last "" is the text after the final line break. The second run's first line starts
    // there, so one of the two empty entries drops out.
    EXPECT_EQ(log(w), want.mid(0, want.size() - 1) + want);
}

TEST_F(AtomWindowInputTest, EachSequenceGivesItsCountsAndBestModels) {
    // For "a b b a" the 2.7548… fits two states where the first a moves to state 2, which then
    // sees b, b, a: log2(3) + 2 × log2(1.5). The third row shows that surrounding blanks and line
    // breaks add no symbols.
    const struct Row {
        const char* data;
        QStringList summaries;
        QStringList best;
    } rows[] = {
        {"a b b a",
         {"Complexity: 1  Models: 1  Time: T", "Complexity: 2  Models: 8  Time: T", "Complexity: 3  Models: 16  Time: T",
          "Complexity: 4  Models: 8  Time: T", "Complexity: 5  Models: 1  Time: T"},
         {"Best Model: 1 NLOGP=4", "Best Model: 1 NLOGP=2.754887502163469", "Best Model: 10 NLOGP=0"}},
        {"",
         {"Complexity: 1  Models: 1  Time: T", "Complexity: 2  Models: 0  Time: T", "Complexity: 3  Models: 0  Time: T",
          "Complexity: 4  Models: 0  Time: T", "Complexity: 5  Models: 0  Time: T"},
         {"Best Model: 1 NLOGP=0"}},
        {"  a\r\n\r\n",
         {"Complexity: 1  Models: 1  Time: T", "Complexity: 2  Models: 1  Time: T", "Complexity: 3  Models: 0  Time: T",
          "Complexity: 4  Models: 0  Time: T", "Complexity: 5  Models: 0  Time: T"},
         {"Best Model: 1 NLOGP=0"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.data);
        // A new window per row, since the log would otherwise still hold the previous row's lines.
        AtomWindow* w = open();
        run(w, QString::fromUtf8(row.data));
        const QStringList lines = log(w);
        EXPECT_EQ(summaries(lines), row.summaries);
        EXPECT_EQ(lines.filter(QStringLiteral("Best Model")), row.best);
        // With no symbols the single state is still listed, with a count of 0.
        if (!*row.data) {
            EXPECT_TRUE(lines.contains("State: 1 (0)"));
        }
        w->closeWindow();
    }
}

TEST_F(AtomWindowInputTest, StopEndsALongSearch) {
    AtomWindow* w = open();
    w->Data->setText(QStringLiteral("a b c d e f g h a c e g b d f h a h"));
    press(w);
    ASSERT_EQ(w->AtomBut->caption(), "Stop");
    // Complexities 1 and 2 are quick; stop while a later one is searched.
    ASSERT_TRUE(QTest::qWaitFor([w] { return w->AtomLog->text().contains("Complexity: 2  Models"); }, 20000));
    press(w);
    ASSERT_TRUE(QTest::qWaitFor([w] { return w->AtomBut->caption() == "Atom"; }, 20000));
    QCoreApplication::processEvents();
    const QStringList found = summaries(log(w));
    // Two finished complexities plus the interrupted one make at least 3. This is an assertion
    // because last() needs a non-empty list.
    ASSERT_GE(found.size(), 3);
    EXPECT_TRUE(found.last().endsWith("  (stopped)")) << found.last().toStdString();
    // A full search writes five summaries, so fewer than five shows that the click cut it short.
    EXPECT_LT(found.size(), 5);
    for (const QString& line : found.mid(0, found.size() - 1))
        EXPECT_FALSE(line.contains("stopped"));
}

TEST_F(AtomWindowInputTest, ClosingTheWindowEndsItsSearch) {
    // The QPointer turns null when the window is destroyed, so the wait below can test it without
    // touching a deleted object.
    QPointer<AtomWindow> w = open();
    w->Data->setText(QStringLiteral("a b c d e f g h a c e g b d f h a h"));
    press(w);
    // Without a search still running here, closing would prove nothing.
    ASSERT_TRUE(w->isSearching());
    QElapsedTimer t;
    t.start();
    w->closeWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.isNull(); }, 5000));
    // The timer started before closeWindow(), so time spent blocked inside that call counts too,
    // which the wait's own limit would miss.
    EXPECT_LT(t.elapsed(), 5000);
}

} // namespace
