// Reads arbitrary bytes as a grid's "Style" value (as a grid file carries
// it) and makes from it what the analyses make: the value brought to the
// current layout, the types of an analysis net and the styles of a report.
// Any value must give types and styles; a crash, a sanitizer report or an
// escaping exception is a fault.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "net/Map.h"
#include "util/OStream.h"
#include "util/GeneralU.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavrofuzz::startApplication();
    tv::GeneralU::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString style = QString::fromUtf8(tavrofuzz::bytes(data, size));
    auto grid = tv::Grid::New();
    grid->setData(QStringLiteral("Style"), style);
    tv::GridU::MakeGridStyles(tv::Map::New(), grid, 14);
    tv::OStream report(QStringLiteral("-0"), 100);
    tv::GridU::SetupStyles(QStringLiteral("Class"), report, grid);
    grid->setData(QStringLiteral("Style"), style);
    tv::GridU::FixGridStyles(grid);
    tv::GridU::SetupStyles(QStringLiteral("Focus"), report, grid);
    return 0;
}
