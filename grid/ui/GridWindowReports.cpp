// The grid window's developer reports: the complexity report, the grid's
// texts, the Gower analyses, element distances, and the grid and its class
// list in the log. Each works on the window's own grid as it stands and
// writes into a new result window (or the log); none changes the grid, but
// the element distances leave the order lists narrowed by the Select boxes.
#include <vector>

#include "document/ui/FWindowStream.h"
#include "framework/core/Array.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/Window.h"
#include "grid/Construct.h"
#include "grid/ConstructVector.h"
#include "grid/Grid.h"
#include "grid/cClasses.h"
#include "grid/ui/GridWindow.h"
#include "numeric/IntegerMatrix.h"
#include "numeric/SingleMatrixSquareEigen.h"
#include "text/LogStream.h"
#include "util/GeneralUAlerts.h"
#include "util/NumU.h"
#include "util/Settings.h"
#include "util/StringU.h"

namespace tv {

namespace {

QString nstr(double x, const QString& mask) { return StringU::NStr(x, mask, QStringLiteral(" ")); }

// A share of a count in per cent; nothing examined is 0 per cent.
QString percent(std::int64_t count, std::int64_t of) {
    // The zero test keeps 0 / 0 out of the report; it is met with a single element, where there
    // are no pairs to examine. Otherwise 3 of 4 gives 100.0 * 3 / 4, or 75.
    return nstr(of == 0 ? 0.0 : 100.0 * double(count) / double(of), QStringLiteral("###.00"));
}

// The ternary matrix: a row per construct the order list shows, each taken
// unreversed, a column per element of the element order list.
IntegerMatrix ternaryMatrix(Grid& grid) {
    const std::int64_t ne = grid.Getne(), nc = grid.Getnc();
    // Rows come first: constructs, then elements. The cell reader in the complexity report takes
    // its indices in the same order.
    IntegerMatrix m(nc, ne);
    for (std::int64_t r = 0; r < nc; ++r) {
        // The row is a place in the order list, and GetCSortNum turns it into the construct's
        // number. Row numbers printed in the report are therefore places in that list, which
        // change when the constructs are sorted.
        const auto c = grid.Constructs->GetConstruct(grid.GetCSortNum(r));
        for (std::int64_t e = 0; e < ne; ++e)
            m.Data(r, e) = c->GetTernary(e);
    }
    return m;
}

// All sections work from one matrix made at the start, so their figures agree with the table
// printed first. Its values must be 0, 1 or 2, since they are used directly as array indices; 0
// and 2 are the two sides of a construct, and 1 is counted for neither.
void writeComplexity(Grid& grid, OStream& out) {
    const std::int64_t ne = grid.Getne(), nc = grid.Getnc();
    out.Writeln(QStringLiteral("Ternary Matrix"));
    IntegerMatrix m = ternaryMatrix(grid);
    m.WriteMatrix(out, {}, {}, {});
    const auto cell = [&m](std::int64_t r, std::int64_t e) { return m.Data(r, e); };

    out.Writeln();
    out.Writeln(QStringLiteral("Construct usage"));
    for (std::int64_t r = 0; r < nc; ++r) {
        // The middle value is tallied but not printed. A first row of 0, 2, 2, 1, 2 gives the
        // counts 1, 1, 3, and the line shows row 1 with 1 and 3.
        std::int64_t used[3] = {0, 0, 0};
        for (std::int64_t e = 0; e < ne; ++e)
            ++used[cell(r, e)];
        out.Writeln(nstr(double(r + 1), QStringLiteral("##")) + QStringLiteral(": ") +
                    nstr(double(used[0]), QStringLiteral("##")) + QLatin1Char(' ') +
                    nstr(double(used[2]), QStringLiteral("##")));
    }

    out.Writeln();
    out.Writeln(QStringLiteral("Construct pair usage"));
    // A construct is paired only with those after it, so each pair appears once and the last
    // construct gets no heading of its own.
    for (std::int64_t k = 0; k + 1 < nc; ++k) {
        out.Writeln(nstr(double(k + 1), QStringLiteral("##")) + QStringLiteral(":-"));
        for (std::int64_t n = k + 1; n < nc; ++n) {
            // Counts how often each combination of two values occurs, but only the four corners
            // are printed. Rows 0, 0, 2, 1 and 0, 2, 2, 0 give 1 1 0 1: the last element is left
            // out because its first value is 1.
            std::int64_t pair[3][3] = {};
            for (std::int64_t e = 0; e < ne; ++e)
                ++pair[cell(k, e)][cell(n, e)];
            QString line = QStringLiteral("  ") + nstr(double(n + 1), QStringLiteral("##")) + QStringLiteral(":");
            for (const std::int64_t count : {pair[0][0], pair[0][2], pair[2][0], pair[2][2]})
                line += QLatin1Char(' ') + nstr(double(count), QStringLiteral("##"));
            out.Writeln(line);
        }
    }

    out.Writeln();
    out.Writeln(QStringLiteral("Element pair integration/differentiation"));
    std::int64_t integratedPairs = 0, differentiatedPairs = 0, pairs = 0;
    for (std::int64_t e1 = 0; e1 < ne; ++e1)
        for (std::int64_t e2 = e1 + 1; e2 < ne; ++e2) {
            // The two are not opposites. Values 0, 0 on one construct and 0, 2 on another make a
            // pair both integrated and differentiated; a pair with a 1 on every construct is
            // neither, and gets both "not" lines.
            bool integrated = false, differentiated = false;
            for (std::int64_t r = 0; r < nc; ++r) {
                const std::int64_t x = cell(r, e1), y = cell(r, e2);
                if (x == 1 || y == 1)
                    continue;
                (x == y ? integrated : differentiated) = true;
            }
            const QString both = QStringLiteral("  %1 %2").arg(e1 + 1).arg(e2 + 1);
            if (integrated)
                ++integratedPairs;
            else
                out.Writeln(both + QStringLiteral(" not integrated"));
            if (differentiated)
                ++differentiatedPairs;
            else
                out.Writeln(both + QStringLiteral(" not differentiated"));
            // Counts every pair, whatever its result, as the base of both shares: 4 elements give
            // 6 pairs.
            ++pairs;
        }
    out.Writeln(QStringLiteral("Integration %1/%2 ").arg(integratedPairs).arg(pairs) +
                percent(integratedPairs, pairs));
    out.Writeln(QStringLiteral("Differentiation %1/%2 ").arg(differentiatedPairs).arg(pairs) +
                percent(differentiatedPairs, pairs));

    out.Writeln();
    out.Writeln(QStringLiteral("Element triple integration/differentiation"));
    std::int64_t covered = 0, triples = 0;
    // j is the element set apart and a < b are the other two, so the same three elements are
    // examined three times, once with each as j. For 4 elements that makes 4 * 3 = 12 cases.
    for (std::int64_t j = 0; j < ne; ++j)
        for (std::int64_t a = 0; a < ne; ++a) {
            if (a == j)
                continue;
            for (std::int64_t b = a + 1; b < ne; ++b) {
                if (b == j)
                    continue;
                bool split = false;
                // One construct that splits the three is enough, so the search stops at the first.
                for (std::int64_t r = 0; r < nc && !split; ++r) {
                    const std::int64_t x = cell(r, j), y = cell(r, a), z = cell(r, b);
                    if (x == 1 || y == 1 || z == 1)
                        continue;
                    // The split must put j alone on one side: 0, 2, 2 or 2, 0, 0. Values 0, 0, 2
                    // do not count here, but do when the third element takes its turn as j.
                    split = (x == 0 && y == 2 && z == 2) || (x == 2 && y == 0 && z == 0);
                }
                if (split)
                    ++covered;
                else
                    out.Writeln(QStringLiteral("  %1 %2 %3").arg(j + 1).arg(a + 1).arg(b + 1));
                ++triples;
            }
        }
    out.Writeln(QStringLiteral("%1/%2 ").arg(covered).arg(triples) + percent(covered, triples));
    out.Writeln();
}

// A table of a square matrix, double-centred and written again, its
// components above 1 per cent with their shares and coordinates.
void writeGowerBlock(SingleMatrixSquareEigen& m, OStream& out) {
    // The order matters, because centring changes the matrix in place: the distances have to be
    // written before it, and the components are worked out from the centred values. The caller's
    // matrix is left changed.
    m.WriteMatrix(out);
    m.DoubleCenter();
    m.WriteMatrix(out);
    m.CalcEigen(1.0f);
    out.Writeln(QStringLiteral("Proportion Distance Accounted By Each Component"));
    m.DumpEVPerCent(out);
    out.Writeln(QStringLiteral("Eigenvectors"));
    m.DumpEigenVecNorm(out);
}

} // namespace

void GridWindow::bindReportCommands() {
    // Without a window there is no menu to attach to, so nothing is bound.
    if (!window_)
        return;
    const std::pair<const char*, bool (GridWindow::*)()> commands[] = {
        {"GridComplexity", &GridWindow::_GridComplexity_Action},
        {"GridExcel", &GridWindow::_GridExcel_Action},
        {"GridMathematica", &GridWindow::_GridMathematica_Action},
        {"GridDump", &GridWindow::_GridDump_Action},
        {"GridGower1", &GridWindow::_GridGower1_Action},
        {"DebugA", &GridWindow::_DebugA_Action},
        {"DebugB", &GridWindow::_DebugB_Action},
        {"DebugC", &GridWindow::_DebugC_Action},
        {"GridExpand", &GridWindow::_GridExpand_Action},
        {"GridExpandWeight", &GridWindow::_GridExpandWeight_Action},
        {"GridScriptM", &GridWindow::_GridScriptM_Action},
        {"DebugExecute", &GridWindow::_DebugExecute_Action},
    };
    // A named copy for the lambda: not every compiler captures structured bindings.
    for (const auto& command : commands) {
        const auto method = command.second;
        // The handler keeps a bare this, so the GridWindow must live as long as the window can
        // call it. The int it is handed is ignored, and the action's bool is passed back to the
        // menu.
        window_->addMenuHandler(QString::fromLatin1(command.first), [this, method](int) { return (this->*method)(); });
    }
}

bool GridWindow::_GridComplexity_Action() {
    const auto out = FWindowStream::create(QStringLiteral("Complexity ") + grid_->GetShownIdentifier(),
                                           QStringLiteral("-0"), 1000);
    writeComplexity(*grid_, *out);
    out->Flush();
    return true;
}

bool GridWindow::_GridDump_Action() {
    const auto out = FWindowStream::create(QStringLiteral("Grid Data"), QStringLiteral("-0"), 1000);
    out->Writeln(grid_->Encode(QStringLiteral("Dump")));
    out->Writeln(grid_->Encode(QStringLiteral("Nimbrel")));
    out->Flush();
    return true;
}

bool GridWindow::_GridGower1_Action() {
    const auto out =
        FWindowStream::create(QStringLiteral("Gower Distance Analysis"), QStringLiteral("-##0.000"), 1000);
    out->SetTextAll(QString(), 9, 0, AppSettings().FontFW);
    for (const char* line : {"Gower Distance Analysis for Elements", "", "Raw Data", "", "Element Distances"})
        out->Writeln(QString::fromLatin1(line));
    // MakeEGower's result is used only for this call, so the block is free to overwrite it. The
    // constructs get a matrix of their own below.
    writeGowerBlock(*grid_->MakeEGower(), *out);
    out->Writeln();
    out->Writeln(QStringLiteral("Gower Distance Analysis for Constructs"));
    out->Writeln();
    out->Writeln(QStringLiteral("Construct Distances"));
    writeGowerBlock(*grid_->MakeCGower(), *out);
    // One more line end after the report, and the pane shows its end.
    out->Writeln();
    out->Finalize();
    return true;
}

bool GridWindow::_DebugA_Action() {
    const auto out = FWindowStream::create(QStringLiteral("Element Distances"), QStringLiteral("-##0.000"), 1000);
    // Done once, ahead of the loop, so that all four tables are made under the same selection. The
    // boxes are read at the moment of the command.
    grid_->SetSelectedSorts(SelE->value(), SelC->value());
    const struct {
        const char* title;
        double power;
        bool gower;
    } blocks[] = {{"Distances Power = 1", 1.0, false},
                  {"Gower Power = 1", 1.0, true},
                  {"Distances Power = 2", 2.0, false},
                  {"Gower Power = 2", 2.0, true}};
    // Each power is written twice, first plain and then with the Gower flag, so the two forms can
    // be compared one under the other.
    for (const auto& b : blocks) {
        out->Writeln(QString::fromLatin1(b.title));
        NumU::WriteMatrix(*out, grid_->MakeEDistanceMatrix(b.power, b.gower, false, false));
        out->Writeln();
    }
    // One more line end after the report, and the pane shows its end.
    out->Writeln();
    out->Finalize();
    return true;
}

bool GridWindow::_DebugB_Action() {
    GeneralU::Log().Flushln(grid_->Encode(QString()), true);
    return true;
}

bool GridWindow::_DebugC_Action() {
    // The class list goes into the log first and the flush follows, so that what was just written
    // is pushed out with it.
    grid_->Classes->DumpClasses(GeneralU::Log());
    GeneralU::Log().Flushln(true);
    return true;
}

} // namespace tv
