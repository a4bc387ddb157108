// The picture of one analysis of the grid for a page: SVG text, or the bytes
// of a PNG or JPEG file at a chosen scale. The analysis flags come from the
// grid's "Analysis" value; the picture format is "kind-scale" ("png-2", "svg").
// A scale that would make a picture larger than the picture export holds is
// brought down to the largest that fits (MapExport::FittingScale).
#include "analysis/GridCompare.h"
#include "analysis/GridDisplay.h"
#include "analysis/GridFOCUS.h"
#include "analysis/GridPageKit.h"
#include "analysis/GridSynopsis.h"
#include "analysis/princom/GridCrossplot.h"
#include "analysis/princom/GridPrinCom.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "grid/AnalysisStrings.h"
#include "grid/Grid.h"
#include "net/Map.h"
#include "net/MapExport.h"
#include "util/cText.h"
#include "util/FileU.h"

namespace tv {

namespace {

bool analysisNamed(const QString& analysis, const char* name) { return fw::sameText(analysis, QLatin1String(name)); }

// The analysis net of the name, drawn with an empty title; nil for a name
// outside the table.
fw::Ref<Map> drawn(Grid& g, const QString& analysis, const QString& parameter, std::int64_t flags) {
    const bool wtE = GridPageKit::WeighElements(flags), wtC = GridPageKit::WeighConstructs(flags);
    if (analysisNamed(analysis, "Synopsis")) {
        GridSynopsis synopsis(g.self(), wtE, wtC);
        synopsis.OutputMap(QString());
        return synopsis.itsMap;
    }
    if (analysisNamed(analysis, "Display")) {
        GridDisplay display(g.self(), wtE, wtC);
        display.OutputMap(QString());
        return display.itsMap;
    }
    if (analysisNamed(analysis, "Focus")) {
        GridFOCUS focus(g.self(), wtE, wtC);
        focus.CalcFOCUS();
        focus.OutputMap(parameter, QString());
        return focus.itsMap;
    }
    if (analysisNamed(analysis, "CrossPlot")) {
        auto plot = fw::Ref<GridCrossplot>::make(g.self());
        plot->OutputMap(QString());
        return plot->itsMap;
    }
    if (analysisNamed(analysis, "RidiRere")) {
        auto pc = fw::Ref<GridPrinCom>::make(g.self());
        pc->CalcPrinCom(wtE, wtC);
        pc->OutputMap(wtE, wtC, QString());
        return pc->itsMap;
    }
    if (analysisNamed(analysis, "Compare")) {
        // The second grid is the server data file the grid's "Origin" names.
        const fw::Ref<cText> text =
            FileU::GetFileText(QStringLiteral("ServerData/") + g.Data(QStringLiteral("Origin")).toString(), QString());
        if (!text)
            return {};
        auto second = Grid::New();
        if (second->DecodeOnScale(*text) != 0)
            second = Grid::New();   // no whole grid: nothing to compare
        auto compare = fw::Ref<GridCompare>::make(g.self());
        compare->SetSecondGrid(second);
        compare->SetupGridVector((fw::toInt64(fw::val(fw::nthField(parameter, QStringLiteral(","), 1))) &
                                  CompareParams::Reverse) != 0);
        if (compare->SetupCompareData() == 0)
            return {};
        compare->OutputCompareMap(parameter, QString(), {});
        return compare->itsMap;
    }
    return {};
}

} // namespace

QByteArray Grid::MakeImageStr(const QString& analysis, const QString& format) {
    const QString parameter = Data(analysis).toString();
    const std::int64_t flags = Data(QStringLiteral("Analysis")).toInt64();
    GridPageKit::ApplySelection(*this, flags);
    const fw::Ref<Map> net = drawn(*this, analysis, parameter, flags);
    if (!net)
        return {};
    const GridPageKit::NetEmptier emptier(net);
    const QString dash = QStringLiteral("-");
    const QString kind = fw::nthField(format, dash, 1);
    const double scale = fw::val(fw::nthField(format, dash, 2));
    return MapExport::MakeImageStr(*net, kind, scale, false);
}

} // namespace tv
