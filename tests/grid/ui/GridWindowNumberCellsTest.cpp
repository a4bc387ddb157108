// A weight or a level typed into its cell on the Elements and Constructs
// pages: a weight takes a fraction, with a comma as its point; a level takes
// whole numbers. A second decimal mark, and a mark in a level, is refused in
// words beside the cell as it is typed and kept as typed, so that the cell
// is refused when it is stored and nothing changes, as for a pasted text of
// two marks or a pasted mark in a level: never the digits either side of
// the mark read as another number ("1,5" as 15).

#include <cmath>

#include <QClipboard>
#include <QToolTip>

#include "ListPageKit.h"
#include "support/RealKeys.h"
#include "framework/core/Numbers.h"
#include "framework/gui/NumberKeys.h"

namespace {

using tv::GridWindow;

struct NumberCellRow {
    const char* name;
    bool constructs;   // the Constructs page, else the Elements page
    int column;
    const char* text;
    bool pasted;
    const char* stored;   // what the cell then holds, as fw::str writes it
    bool refused;         // refused in words beside the cell
};

TEST(GridWindowNumberCells, AWeightTakesACommaAsItsPointAndALevelRefusesAMarkInWords) {
    const int ew = GridWindow::kElementWeightColumn, cw = GridWindow::kConstructWeightColumn,
              cl = GridWindow::kConstructLevelColumn;
    const NumberCellRow rows[] = {
        {"element weight with a comma", false, ew, "1,5", false, "1.5", false},
        {"element weight with a point", false, ew, "1.5", false, "1.5", false},
        {"element weight pasted with a comma", false, ew, "0,25", true, "0.25", false},
        {"element weight with a second mark typed", false, ew, "1,234.5", false, "before", true},
        {"element weight of three marks typed", false, ew, "8,5,1", false, "before", true},
        {"element weight of two marks pasted", false, ew, "1,234.5", true, "1", true},
        {"construct weight with a comma", true, cw, "2,5", false, "2.5", false},
        {"construct weight of two marks pasted", true, cw, "8,5,1", true, "1", true},
        {"level whole", true, cl, "7", false, "7", false},
        {"level with a comma typed", true, cl, "1,5", false, "before", true},
        {"level with a point pasted", true, cl, "1.5", true, "before", true},
    };
    const auto typeInto = [&](tvtest::ListPage& u, const NumberCellRow& row) {
        const QString before = u.list().cell(1, row.column);
        fw::ListBoxCellEditor* editor = u.open(1, row.column);
        ASSERT_NE(editor, nullptr);
        const int storedRefusals = fw::numberRefusals(u.list());
        QStringList said;
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        if (row.pasted) {
            QGuiApplication::clipboard()->setText(QString::fromLatin1(row.text));
            QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
            ASSERT_EQ(editor->text(), QString::fromLatin1(row.text));
        } else {
            for (const char c : QByteArray(row.text)) {
                QTest::keyClick(editor, c);
                if (const QString words = fw::standingNumberRefusal(u.list()); !words.isEmpty() && !said.contains(words))
                    said << words;
            }
        }
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(u.list().activeCell(), nullptr);
        if (fw::numberRefusals(u.list()) > storedRefusals)
            said << fw::lastNumberRefusal(u.list());
        QToolTip::hideText();
        const QString expected = QLatin1String(row.stored) == QLatin1String("before") ? before : QString::fromLatin1(row.stored);
        EXPECT_EQ(u.list().cell(1, row.column), expected);
        const auto weight = row.constructs ? u.construct(1)->Weight : u.g->Elements->GetElement(1)->Weight;
        if (row.column == cl)
            EXPECT_EQ(fw::str(u.construct(1)->Priority()), expected);
        else
            EXPECT_EQ(fw::str(weight), expected);
        if (row.refused) {
            ASSERT_FALSE(said.isEmpty());
            for (const QString& words : said)
                EXPECT_TRUE(words.contains(QStringLiteral("decimal mark")) || words.contains(QStringLiteral("whole number")))
                    << words.toStdString();
        } else {
            EXPECT_TRUE(said.isEmpty()) << said.join(QLatin1Char('\n')).toStdString();
        }
    };
    for (const NumberCellRow& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.constructs) {
            tvtest::ConstructsPage u(tvtest::threeElements());
            typeInto(u, row);
        } else {
            tvtest::ElementsWindow u(tvtest::threeElements());
            typeInto(u, row);
        }
    }
}

// A rating typed with real keys (on an X display in the end-to-end run) on
// the selected row of the Elements page, the list at rest: on a construct
// whose values are all one digit, a digit rates the row at once; on one of
// numbers or integers, the first key begins the value in the row's value
// cell and Return stores it, read as every number field reads one (a comma
// as the point, two marks refused in words beside the list, the rating
// kept); Escape keeps the rating as it was.
TEST(RealKeysRating, AValueTypedOnTheSelectedRowRatesItAsTheNumberFieldsRead) {
    const struct Row {
        const char* name;
        const char* kind;   // the construct rated: "R" the grid's first, else one added of that kind
        const char* keys;
        const char* end;    // "Return" or "Escape"
        bool editor;        // the value cell opened
        double stored;      // the rating after, as a number; NaN for the one before
        bool refused;
    } rows[] = {
        {"ratings: a digit", "R", "2", "", false, 2, false},
        {"numbers: a fraction with a comma", "F", "4,5", "Return", true, 4.5, false},
        {"numbers: two digits", "F", "72", "Return", true, 72, false},
        {"numbers: two marks", "F", "1,234.5", "Return", true, std::nan(""), true},
        {"numbers: Escape", "F", "9", "Escape", true, std::nan(""), false},
        {"integers: two digits", "I", "12", "Return", true, 12, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = tvtest::threeElements();
        std::int64_t k = 0;
        if (QLatin1String(row.kind) != QLatin1String("R")) {
            g->AddConstruct(QString::fromLatin1(row.kind));
            k = g->Constructs->Count() - 1;
            // Numbers of two decimal places, integers of none.
            const bool numbers = QLatin1String(row.kind) == QLatin1String("F");
            g->Constructs->GetConstruct(k)->SetRange(numbers ? QStringLiteral("0.00") : QStringLiteral("0"),
                                                     numbers ? QStringLiteral("100.00") : QStringLiteral("100"));
            g->Constructs->GetConstruct(k)->SetValStr(1, QStringLiteral("3"));
        }
        tvtest::ElementsWindow u(g);
        u.w->SetupElementsCMenu(int(k));
        ASSERT_EQ(u.w->MCElements->listIndex(), int(k));
        const fw::Ref<tv::Construct> c = u.construct(k);
        const QString before = c->GetValStr(1, true);
        u.click(1, 0);
        ASSERT_TRUE(u.list().selected(1));
        tvtest::RealKeys keys;
        ASSERT_TRUE(keys.activate(*u.w->window(), u.list().focusTarget()));
        const int refusals = fw::numberRefusals(u.list());
        keys.type(QString::fromLatin1(row.keys));
        if (row.editor) {
            ASSERT_TRUE(QTest::qWaitFor([&u] { return u.list().activeCell() != nullptr; }));
            EXPECT_EQ(u.list().editRow(), 1);
            EXPECT_EQ(u.list().activeCell()->text(), QString::fromLatin1(row.keys));
            keys.press(QString::fromLatin1(row.end));
            ASSERT_TRUE(QTest::qWaitFor([&u] { return u.list().activeCell() == nullptr; }));
        } else {
            QApplication::processEvents();
            EXPECT_EQ(u.list().activeCell(), nullptr);
        }
        QToolTip::hideText();
        if (std::isnan(row.stored))
            EXPECT_EQ(c->GetValStr(1, true), before);
        else
            EXPECT_EQ(fw::val(c->GetValStr(1, true)), row.stored) << c->GetValStr(1, true).toStdString();
        EXPECT_EQ(u.list().cell(1, GridWindow::kElementValueColumn), c->GetValStr(1, true));
        EXPECT_EQ(fw::numberRefusals(u.list()) > refusals, row.refused);
        if (row.refused) {
            EXPECT_TRUE(fw::lastNumberRefusal(u.list()).contains(QStringLiteral("decimal mark")));
        }
    }
}

} // namespace
