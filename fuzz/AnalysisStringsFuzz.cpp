// Reads arbitrary bytes as an analysis parameter string (as a grid file or a
// script hands it over) with every reader of such strings, and writes each
// back: what a reader writes must read back to the same text, and every value
// an analysis takes from a string must come out. A crash, a sanitizer report
// or an escaping exception is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "grid/AnalysisStrings.h"
#include "util/GeneralU.h"

namespace {

template <class P>
void readWriteRead(const QString& text) {
    const QString written = P::parse(text).format();
    if (P::parse(written).format() != written)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavrofuzz::startApplication();
    tv::GeneralU::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(tavrofuzz::bytes(data, size));
    readWriteRead<tv::DisplayParams>(text);
    readWriteRead<tv::FocusParams>(text);
    readWriteRead<tv::HistogramParams>(text);
    readWriteRead<tv::ScreeParams>(text);
    readWriteRead<tv::RidiRereParams>(text);
    readWriteRead<tv::MatchParams>(text);
    readWriteRead<tv::CrossplotParams>(text);
    readWriteRead<tv::CompareParams>(text);
    readWriteRead<tv::StyleParams>(text);

    const auto focus = tv::FocusParams::parse(text);
    (void)focus.elementScale();
    (void)focus.constructScale();
    (void)focus.powerValue();
    if (tv::FocusParams::scaleFromEditing(focus.scaleForEditing()).contains(QLatin1Char(',')))
        std::abort();
    (void)tv::HistogramParams::parse(text).spacingValues();
    // The spacings a chart is drawn with stay within what a net holds.
    const auto held = tv::HistogramParams::heldSpacingValues(tv::HistogramParams::parse(text).spacing);
    for (const std::int64_t v : {held.barWidth, held.unitHeight, held.histogramGap, held.groupGap, held.endSpace, held.barGap})
        if (v < 0 || v > tv::AnalysisStrings::kMaxSpacing)
            std::abort();
    (void)tv::ScreeParams::parse(text).spacingValues();
    const auto pc = tv::RidiRereParams::parse(tv::RidiRereParams::complete(text));
    (void)pc.marginValues();
    (void)pc.cutoffValue();
    (void)tv::MatchParams::parse(text).threshold();
    const auto crossplot = tv::CrossplotParams::parse(text);
    for (int i = 0; i < 3; ++i) {
        (void)crossplot.axis(i);
        (void)crossplot.rotationValue(i);
    }
    (void)crossplot.scaleValue();
    if (tv::CrossplotParams::marginsFromEditing(crossplot.marginsForEditing()).contains(QLatin1Char(',')))
        std::abort();
    auto compare = tv::CompareParams::parse(text);
    (void)compare.powerValue();
    for (int kind = 0; kind <= 4; ++kind) {
        const int code = compare.code(kind);
        compare.setCode(kind, code);
    }
    if (compare.format() != tv::CompareParams::parse(text).format())
        std::abort();   // putting each code back changes nothing
    const auto style = tv::StyleParams::parse(text);
    for (int n = 0; n <= tv::StyleParams::FieldCount + 1; ++n)
        (void)style.number(n);
    return 0;
}
