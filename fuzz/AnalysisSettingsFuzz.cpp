// Reads arbitrary bytes as the settings a grid file or a web form carries
// for its principal components and crossplot: line 1 the "RidiRere" value,
// line 2 the "Scree" value, line 3 the "Crossplot" value. With them a small
// grid is analysed and drawn as the script and web layer does it: the
// result texts, the map and the crossplot in free-standing nets. A grid the
// settings cannot analyse is refused in words (DataException); a crash, a
// sanitizer report, a hang or any other exception is a fault.
#include <cstddef>
#include <cstdint>

#include "analysis/princom/GridCrossplot.h"
#include "analysis/princom/GridPrinCom.h"
#include "framework/core/Dictionary.h"
#include "fuzz/FuzzSupport.h"
#include "grid/Grid.h"
#include "grid/Ratings.h"
#include "text/LogStream.h"
#include "util/DataException.h"
#include "util/GeneralU.h"

namespace {

// Four elements on three rating scales, every rating different enough.
fw::Ref<tv::Grid> smallGrid() {
    auto g = tv::Grid::New();
    for (const char* name : {"Ann", "Ben", "Cara", "Dan"})
        g->AddElement1(QLatin1String(name), QString(), 1);
    const int ratings[3][4] = {{0, 2, 4, 1}, {4, 0, 3, 3}, {1, 1, 0, 4}};
    for (const auto& row : ratings) {
        auto c = fw::Ref<tv::Ratings>::make();
        c->Constructor(g, 4, 1, 5, QStringLiteral("left"), QStringLiteral("right"), QString(), QString());
        for (int e = 0; e < 4; ++e)
            c->SetValue(e, fw::Variant::fromInt64(row[e]));
        g->Constructs->Push(c);
    }
    g->ResetSorts(true, true);
    return g;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavrofuzz::startApplication();
    tv::GeneralU::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QStringList lines = QString::fromUtf8(tavrofuzz::bytes(data, size)).split(QLatin1Char('\n'));
    auto grid = smallGrid();
    grid->setData(QStringLiteral("RidiRere"), lines.value(0));
    grid->setData(QStringLiteral("Scree"), lines.value(1));
    grid->setData(QStringLiteral("Crossplot"), lines.value(2));
    try {
        tv::GridPrinCom analysis(grid);
        analysis.CalcPrinCom(true, true);
        analysis.OutputText(14, fw::Dictionary::create(), QStringLiteral("\n"));
        analysis.OutputMap(true, true, QString());
        (void)analysis.GetEVStr();
    } catch (const tv::DataException&) {
        // settings the analysis refuses in words
    }
    try {
        tv::GridCrossplot(grid).OutputMap(QString());
    } catch (const tv::DataException&) {
    }
    tv::GeneralU::CloseLog();
    return 0;
}
