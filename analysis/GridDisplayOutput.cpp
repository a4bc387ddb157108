// The grid display analysis: the grid redrawn into a new analysis net as its
// "Display" string asks, and the click map of the finished picture.
#include <QStringList>

#include "analysis/GridDisplay.h"
#include "analysis/SortsGuard.h"
#include "framework/core/FolderItem.h"
#include "grid/AnalysisStrings.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "net/Map.h"
#include "net/Node.h"

namespace tv {

// Draws the grid without trees and describes the result as text. `OutputMap` parses the "Display"
// string, makes the net, lets `Update` lay out the table, runs the drawers for the chosen
// orientation and closes with the title and surround. `GetLocStr` then reads the rectangles and
// offsets that this leaves in the members, so it belongs after a drawing.
void GridDisplay::Output() { OutputMap(QStringLiteral("Display ") + itsGrid->GetShownIdentifier()); }

void GridDisplay::OutputMap(const QString& title) {
    Grid& grid = *itsGrid;
    // Drawing turns constructs over as it goes; a window showing the grid
    // keeps its order and poles, also when the drawing fails.
    const SortsGuard keep(grid);
    const QString s = grid.Data(DisplayParams::key()).toString();
    const DisplayParams p = DisplayParams::parse(s);
    const bool rows = p.has(DisplayParams::ConstructRows);
    const bool numbers = p.has(DisplayParams::Numbers);
    const bool shading = p.has(DisplayParams::Shading);
    const bool elementNotes = p.has(DisplayParams::ElementNotes);
    const bool constructNotes = p.has(DisplayParams::ConstructNotes);
    itsMap = GridU::MakeAnalysisMap(window_, itsGrid, 2, title);
    itsMap->AddCreator(QStringLiteral("Display"), s, grid.itsFile(), fw::FolderItem());
    {
        // The scope must cover `Update` as well as the drawers, since column widths are measured
        // from the values as they will be shown.
        const PlotCatScope categories(grid, p.ratings());
        Update(grid, rows, numbers, nullptr);
        if (rows) {
            DrawGridC(grid, true);
            if (shading)
                DrawBackgroundC(grid);
            DrawConstructsC(grid, numbers, constructNotes, wtC);
            // The `false` is the place where the FOCUS map passes its switch for a tree beside the
            // names; no tree is drawn here.
            DrawElementsC(grid, numbers, false, elementNotes, wtE);
        } else {
            DrawGridE(grid, true);
            if (shading)
                DrawBackgroundE(grid);
            DrawConstructsE(grid, numbers, false, constructNotes, wtC);
            DrawElementsE(grid, numbers, elementNotes, wtE);
        }
    }
    Finalize();
    const QString weights = wtE || wtC ? QStringLiteral(" [Weights]") : QString();
    if (p.has(DisplayParams::Title)) {
        const fw::Ref<Node> node = GridU::DrawTitle(
            itsMap, QStringLiteral("Display ") + grid.GetShownIdentifier() + weights, grid.GetContext(), GridU::kCentred, -2);
        RectT = cRect(*node);
    } else {
        // Cleared so that a title's rectangle from an earlier drawing does not reach `GetLocStr`.
        RectT = cRect();
    }
    // Comes after the title so that the surround can take it in.
    itsMap->SurroundRectNormal(offx, offy);
    sizeWindow_();
}

QString GridDisplay::GetLocStr() {
    Grid& grid = *itsGrid;
    QStringList elements;
    QStringList constructs;
    // Of the two orders exactly one is reversed, chosen by `topC`. With `topC` set, an element
    // order of 2, 0, 1 is written "1 0 2" while constructs keep theirs. Both are read from the
    // grid at the time of the call.
    for (std::int64_t i = 0; i < ne; ++i)
        elements << QString::number(grid.GetESort(topC ? ne - 1 - i : i));
    for (std::int64_t i = 0; i < nc; ++i)
        constructs << QString::number(grid.GetCSort(topC ? i : nc - 1 - i));
    const QString blank = QStringLiteral(" ");
    // Five fields parted by semicolons, numbers within the lists by blanks; an empty list still
    // keeps its field.
    return RectT.Str(blank, offx, offy) + QLatin1Char(';') + RectE.Str(blank, offx, offy) + QLatin1Char(';') +
           RectC.Str(blank, offx, offy) + QLatin1Char(';') + elements.join(blank) + QLatin1Char(';') +
           constructs.join(blank);
}

// As many zeros as `n` has digits, from one to four: 7 gives "0", 42 gives "00", and 12345 still
// gives "0000".
QString GridDisplay::ZeroStr(std::int64_t n) {
    if (n < 10)
        return QStringLiteral("0");
    if (n < 100)
        return QStringLiteral("00");
    if (n < 1000)
        return QStringLiteral("000");
    return QStringLiteral("0000");
}

} // namespace tv
