// A weight or a level typed into its cell on the Elements and Constructs
// pages: a weight takes a fraction, with a comma as its point; a level takes
// whole numbers. A second decimal mark, and a mark in a level, is refused in
// words beside the cell as it is typed and kept as typed, so that the cell
// is refused when it is stored and nothing changes, as for a pasted text of
// two marks or a pasted mark in a level: never the digits either side of
// the mark read as another number ("1,5" as 15).

#include <QClipboard>
#include <QToolTip>

#include "ListPageKit.h"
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
                if (QToolTip::isVisible())
                    said << QToolTip::text();
                QToolTip::hideText();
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

} // namespace
