// Spreadsheet tables: tab-separated rows holding one or more rating grids, one
// block of rows per grid. Read only.
#include <cmath>

#include <QStringList>

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "grid/Ratings.h"
#include "util/cText.h"
#include "util/GeneralU.h"

namespace tv::GridU {

namespace {

const QString kCR = QStringLiteral("\r");

QString cell(const QStringList& cells, qsizetype n) { return n >= 1 && n <= cells.size() ? cells[n - 1] : QString(); }

// A row of nothing but TABs and blanks (or nothing) ends a block.
bool blankRow(const QString& row) {
    for (QChar ch : row)
        if (ch != QLatin1Char('\t') && ch != QLatin1Char(' '))
            return false;
    return true;
}

// The rows left are all blank. The scan stops at the first character that is
// not a TAB, a blank or a line end, so asking after every block of a long
// table does not read the rest of the table each time.
bool blankRows(const QString& rows) {
    for (QChar ch : rows)
        if (ch != QLatin1Char('\t') && ch != QLatin1Char(' ') && ch != QLatin1Char('\r'))
            return false;
    return true;
}

std::int64_t truncated(const QString& text) { return fw::toInt64(std::trunc(fw::val(text))); }

struct Poles {
    QString left;
    QString right;
};

} // namespace

bool DecodeSSGridData(const QString& table, QList<fw::Ref<Grid>>& grids, QString* reason) {
    // A "Grid" row without names makes its block's elements again from the
    // names before it, and every construct row holds a value for every
    // element however few cells it has: a few bytes a block or a row can
    // claim thousands of cells. The cells of all blocks together must be
    // vouched for by the table's length, as the native reader asks of its
    // element records; a table beyond that is refused whole.
    std::int64_t cells = 0;
    const qsizetype gridsBefore = grids.size();
    auto tooManyCells = [&](std::int64_t more) {
        cells += more;
        if (GridU::CellsVouchedFor(cells, table.size()))
            return false;
        grids.resize(gridsBefore);
        if (reason)
            *reason = QStringLiteral("The table's rows are too short for the cells its blocks make: more than %1 "
                                     "from %2 characters.")
                          .arg(GridU::gFreeCells + table.size())
                          .arg(table.size());
        return true;
    };
    QString text = table;
    text.replace(QStringLiteral("\r\n"), kCR).replace(QLatin1Char('\n'), QLatin1Char('\r'));
    auto nextRow = [&text] { return GeneralU::NextLine(text, kCR); };

    std::int64_t low = 1, high = 5, blocks = 0;
    QString note, purpose;
    QStringList names;
    QList<Poles> poles;
    for (;;) {
        QString name;
        QString row = nextRow();
        QStringList cells;
        for (;;) {
            cells = row.split(QLatin1Char('\t'));
            const QString first = cells.value(0);
            if (fw::sameText(first, QStringLiteral("Name"))) {
                name = cell(cells, 2);
            } else if (fw::sameText(first, QStringLiteral("Note"))) {
                note = cell(cells, 2);
            } else if (fw::sameText(first, QStringLiteral("Purpose"))) {
                purpose = cell(cells, 2);
            } else if (fw::sameText(first, QStringLiteral("Range"))) {
                const std::int64_t lo = cell(cells, 2).isEmpty() ? low : truncated(cell(cells, 2));
                const std::int64_t hi = cell(cells, 3).isEmpty() ? high : truncated(cell(cells, 3));
                if (lo > -100 && hi < 100 && lo < hi - 1) {
                    low = lo;
                    high = hi;
                }
            } else if (fw::sameText(first, QStringLiteral("Grid"))) {
                break;
            } else {
                row = nextRow();
                if (text.isEmpty())
                    return false;
                continue;
            }
            row = nextRow();
        }

        ++blocks;
        auto grid = Grid::New();
        grid->setData(QStringLiteral("Name"), name.isEmpty() ? QStringLiteral("Grid-") + QString::number(blocks) : name);
        grid->setData(QStringLiteral("Note"), note);
        grid->setData(QStringLiteral("Context"), purpose);
        grid->setData(QStringLiteral("MinR"), fw::Variant::fromInt64(low));
        grid->setData(QStringLiteral("MaxR"), fw::Variant::fromInt64(high));
        if (!cell(cells, 2).isEmpty()) {
            names.clear();
            for (qsizetype i = 2; i <= cells.size() && !cells[i - 1].isEmpty(); ++i)
                names.append(cells[i - 1].trimmed());
        }
        const qsizetype n = names.size();
        if (tooManyCells(n))
            return false;
        for (const QString& elementName : names) {
            auto e = fw::Ref<Element>::make();
            e->Constructor(grid, elementName, QString(), 1);
            grid->Elements->Push(fw::Variant(e));
        }

        for (qsizetype k = 0; !text.isEmpty(); ++k) {
            const QString constructRow = nextRow();
            if (blankRow(constructRow))
                break;
            if (tooManyCells(n))
                return false;
            const QStringList values = constructRow.split(QLatin1Char('\t'));
            if (k >= poles.size())
                poles.append(Poles{});
            if (!cell(values, 1).isEmpty())
                poles[k].left = cell(values, 1).trimmed();
            if (!cell(values, n + 2).isEmpty())
                poles[k].right = cell(values, n + 2).trimmed();
            auto c = fw::Ref<Ratings>::make();
            c->Constructor(grid, n, low, high, poles[k].left, poles[k].right, QString(), QString());
            grid->Constructs->Push(fw::Variant(fw::Ref<Construct>(c)));
            for (qsizetype i = 0; i < n; ++i)
                c->SetValStr(i, cell(values, i + 2));
        }
        grid->ResetSorts(true, true);
        grids.append(grid);
        // Spreadsheet programs often leave blank rows at the end of a table:
        // after a block they end the table rather than start a block.
        if (blankRows(text))
            return true;
    }
}

} // namespace tv::GridU

namespace tv {

bool Grid::DecodeOneSSGrid(const QString& text) {
    QList<fw::Ref<Grid>> grids;
    QString reason;
    if (!GridU::DecodeSSGridData(text, grids, &reason) || grids.isEmpty()) {
        if (!reason.isEmpty())
            NotRead(reason);
        return false;
    }
    return Decode(fw::Ref<cText>::make(grids.first()->Encode(QString()))) == 0;
}

} // namespace tv
