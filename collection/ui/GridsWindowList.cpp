// The grid list's queries and selection: which rows are chosen, the rows as
// text, finding a grid by a keyed value, the settings line scripts read, the
// map from grid files to rows, and the grid identifiers of the chosen grids.
#include "collection/ui/GridsWindow.h"

#include "analysis/GridVector.h"
#include "analysis/cClassGrids.h"
#include "framework/core/Dictionary.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/gui/RadioButton.h"
#include "framework/gui/TextField.h"
#include "grid/Grid.h"
#include "util/GeneralUAlerts.h"
#include "util/ui/cListBox.h"

namespace tv {

// The last row's index, or -1 for an empty list: loops up to it then run no times, and the range
// checks turn down every row.
int GridsWindow::Bound() const { return LFiles->rowCount() - 1; }

QList<int> GridsWindow::GetSelected() const {
    QList<int> rows;
    for (int r = 0; r <= Bound(); ++r)
        if (LFiles->selected(r))
            rows << r;
    return rows;
}

// Zero-based rows in ascending order, split by tabs: with the first and fourth rows chosen, "0", a
// tab and "3". SetSelected reads the same form.
QString GridsWindow::GetSelectedStr() const {
    QStringList rows;
    for (int r : GetSelected())
        rows << QString::number(r);
    return rows.join(QLatin1Char('\t'));
}

// The range tests come first, so the list is not asked about a row it lacks.
bool GridsWindow::GetSelect(int row) const { return row >= 0 && row <= Bound() && LFiles->selected(row); }

void GridsWindow::SetSelect(int row, bool value) {
    if (row >= 0 && row <= Bound())
        LFiles->setSelected(row, value);
    Recount();
}

// Callers about to choose other rows pass false and recount once at the end, not also for the
// cleared list.
void GridsWindow::SelectClear(bool recount) {
    for (int r = 0; r <= Bound(); ++r)
        LFiles->setSelected(r, false);
    if (recount)
        Recount();
}

void GridsWindow::SetSelected(const QString& rows) {
    SelectClear(false);
    for (const QString& field : rows.split(QLatin1Char('\t'))) {
        const double n = fw::val(field);
        // Compared as a double before the cast, so a huge number cannot overflow int. In a list of
        // five rows "1" chooses row 1, while "9" and "-1" are passed over.
        if (n >= 0 && n <= Bound())
            LFiles->setSelected(int(n), true);
    }
    Recount();
}

void GridsWindow::SetSelected(const fw::Ref<GridVector>& grids) {
    SelectClear(false);
    // A nil map, which GetGridMap gives for duplicate or empty paths, leaves nothing chosen; the
    // recount below still runs.
    if (const fw::Ref<fw::Dictionary> map = GetGridMap(); !map.isNil() && !grids.isNil()) {
        for (std::int64_t k = 0; k < grids->Count(); ++k) {
            // The path only suggests a row; the grid held there must also be the one asked for.
            // Otherwise a class grid at place 2 would choose row 2.
            const fw::Variant row = map->lookup(grids->GetGrid(k)->Path(), fw::Variant());
            // Class grids map to their place among the class grids, not to a row.
            if (!row.isNil() && row.toInt64() <= Bound() && GetGrid(int(row.toInt64())) == grids->GetGrid(k))
                LFiles->setSelected(int(row.toInt64()), true);
        }
    }
    Recount();
}

QString GridsWindow::GetGridStr(int row) const {
    QStringList cells;
    // Empty cells keep their tabs, so a field's position is its column number.
    for (int c = 0; c < LFiles->columnCount(); ++c)
        cells << LFiles->cell(row, c);
    return cells.join(QLatin1Char('\t'));
}

QString GridsWindow::GetGridData() const { return LFiles->SelectedRowsText(); }

// Answers with the numbers in the first column less one, not with row positions. Chosen rows
// showing 3 and 5 give 2 and 4. With nothing chosen the answer stays 0 and 1.
void GridsWindow::GetTopTwoSelected(int& first, int& second) const {
    first = 0;
    second = 1;
    int found = 0;
    for (int r = 0; r <= Bound() && found < 2; ++r) {
        if (!LFiles->selected(r))
            continue;
        const int label = int(fw::toInt64(fw::val(LFiles->cell(r, 0)))) - 1;
        (found++ == 0 ? first : second) = label;
    }
    // Happens with one chosen row showing 2: first becomes 1, which second still holds from the
    // start, so second moves to 0.
    if (first == second)
        second = 0;
}

// The first match from the top wins, and -1 means none. Abbreviated, the value need only match the
// start of the grid's text, so "Smi" finds "Smith", and an empty value finds the first row that
// has a grid.
int GridsWindow::FindGrid(const QString& key, const QString& value, bool abbreviated) const {
    for (int r = 0; r <= Bound(); ++r) {
        const fw::Ref<Grid> grid = GetGrid(r);
        if (grid.isNil())
            continue;
        const QString text = grid->Data(key).toString();
        if (abbreviated ? fw::sameText(text.left(value.size()), value) : fw::sameText(text, value))
            return r;
    }
    return -1;
}

QString GridsWindow::GetSettings() const {
    const QString mode = Same[0]->value() ? QStringLiteral("E")
                         : Same[1]->value() ? QStringLiteral("C")
                         : Same[2]->value() ? QStringLiteral("X")
                                            : QString();
    // Seven fields whose order is what readers count on. With no mode button on, the first is
    // empty but its tab remains, so the others keep their places.
    return QStringList{mode,
                       QString::number(ngrids),
                       QString::number(mCommonE),
                       QString::number(mCommonC),
                       fw::str(mPower),
                       QString::number(IDFlags()),
                       DPA->text()}
        .join(QLatin1Char('\t'));
}

// Maps each path to its place, or returns nil if even one path is empty or repeated, so callers
// must test for nil. The alerting flag decides only whether the user is told.
fw::Ref<fw::Dictionary> GridsWindow::GetGridMap(bool alerting) const {
    auto map = fw::Dictionary::createExact();   // paths as they are spelt
    bool problems = false;
    // A repeated path keeps its first place and marks the whole map as failed; the loop goes on
    // regardless.
    const auto enter = [&](const fw::Ref<Grid>& grid, int place) {
        const QString path = grid->Path();
        if (path.isEmpty() || map->hasKey(path))
            problems = true;
        else
            map->setValue(path, std::int64_t(place));
    };
    // Rows whose grid is missing have no file to map; they keep their rows.
    for (int r = 0; r <= Bound(); ++r)
        if (const fw::Ref<Grid> grid = GetGrid(r); !grid.isNil())
            enter(grid, r);
    fw::Array<std::int64_t> classProblems;
    // The class grids are added to the same map after the rows, so a place found there may be a
    // row or a class place.
    mClassGrids->GetGridMap(classProblems, map);
    if (!problems && classProblems.count() == 0)
        return map;
    if (alerting)
        GeneralU::ShowAlert(QStringLiteral("Existing grid list has problems"),
                        QStringLiteral("An error has occurred in this grid collection which has duplicates or grids "
                                       "without a specified file. Should not be possible"),
                        nullptr);
    return {};
}

// Follows the order of GetGrids(false), one identifier per grid with repeats kept, so the two
// lists can be matched by position.
QStringList GridsWindow::GetIDs() const {
    QStringList ids;
    for (const auto& grid : GetGrids(false))
        ids << grid->MakeGridID(IDFlags(), QString());
    return ids;
}

} // namespace tv
