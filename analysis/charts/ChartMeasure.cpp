/*
 * Copies a style's font into the shared GraphicsW font and reads line metrics from it, so
 * SetupWidths must run before Ascent or Height, which follow its latest setting.
 */
#include "analysis/charts/ChartMeasure.h"

#include "framework/core/Numbers.h"
#include "framework/core/TextMetrics.h"
#include "text/Style.h"
#include "util/GeneralUFonts.h"

namespace tv::ChartMeasure {

void SetupWidths(const Style& type) {
    fw::TextFont& font = GeneralU::GraphicsW();
    type.SetText(font);
    font.bold = false;
    font.italic = false;
}

std::int64_t Ascent() { return fw::toInt64(fw::textMetrics().ascent(GeneralU::GraphicsW())); }

std::int64_t Height() { return fw::toInt64(fw::textMetrics().height(GeneralU::GraphicsW())); }

} // namespace tv::ChartMeasure
