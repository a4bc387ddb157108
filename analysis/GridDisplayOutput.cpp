// The grid display analysis: the grid redrawn into a new analysis net as its
// "Display" string asks, and the click map of the finished picture.
#include <QStringList>

#include "analysis/GridDisplay.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Numbers.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "net/Map.h"
#include "net/Node.h"
#include "util/StringU.h"

namespace tv {

namespace {

// The bits of field 1 of "Display".
enum DisplayBits : std::int64_t {
    Title = 2,
    ConstructRows = 4,
    Numbers = 8,
    Shading = 16,
    ElementNotes = 32,
    ConstructNotes = 64,
    CategoryModes = 384,
};

} // namespace

void GridDisplay::Output() { OutputMap(QStringLiteral("Display ") + itsGrid->GetIdentifier(-1)); }

void GridDisplay::OutputMap(const QString& title) {
    Grid& grid = *itsGrid;
    const QString s = grid.Data(QStringLiteral("Display")).toString();
    const std::int64_t v = fw::toInt64(StringU::va(s, QStringLiteral(","), 1));
    const bool rows = (v & ConstructRows) != 0;
    const bool numbers = (v & Numbers) != 0;
    const bool elementNotes = (v & ElementNotes) != 0;
    const bool constructNotes = (v & ConstructNotes) != 0;
    itsMap = GridU::MakeAnalysisMap(window_, itsGrid, 2, title);
    itsMap->AddCreator(QStringLiteral("Display"), s, grid.itsFile(), fw::FolderItem());
    {
        const PlotCatScope categories(grid, (v & CategoryModes) / 128);
        Update(grid, rows, numbers, nullptr);
        if (rows) {
            DrawGridC(grid, true);
            if (v & Shading)
                DrawBackgroundC(grid);
            DrawConstructsC(grid, numbers, constructNotes, wtC);
            DrawElementsC(grid, numbers, false, elementNotes, wtE);
        } else {
            DrawGridE(grid, true);
            if (v & Shading)
                DrawBackgroundE(grid);
            DrawConstructsE(grid, numbers, false, constructNotes, wtC);
            DrawElementsE(grid, numbers, elementNotes, wtE);
        }
    }
    Finalize();
    const QString weights = wtE || wtC ? QStringLiteral(" [Weights]") : QString();
    if (v & Title) {
        const fw::Ref<Node> node = GridU::DrawTitle(
            itsMap, QStringLiteral("Display ") + grid.GetIdentifier(-1) + weights, grid.GetContext(), GridU::kCentred, -2);
        RectT = cRect(*node);
    } else {
        RectT = cRect();
    }
    itsMap->SurroundRectNormal(offx, offy);
    sizeWindow_();
}

QString GridDisplay::GetLocStr() {
    Grid& grid = *itsGrid;
    QStringList elements;
    QStringList constructs;
    for (std::int64_t i = 0; i < ne; ++i)
        elements << QString::number(grid.GetESort(topC ? ne - 1 - i : i));
    for (std::int64_t i = 0; i < nc; ++i)
        constructs << QString::number(grid.GetCSort(topC ? i : nc - 1 - i));
    const QString blank = QStringLiteral(" ");
    return RectT.Str(blank, offx, offy) + QLatin1Char(';') + RectE.Str(blank, offx, offy) + QLatin1Char(';') +
           RectC.Str(blank, offx, offy) + QLatin1Char(';') + elements.join(blank) + QLatin1Char(';') +
           constructs.join(blank);
}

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
