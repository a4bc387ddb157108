#pragma once
// How the charts of analyses measure their texts: the shared width-measuring
// font set to a node type's font and size, neither bold nor italic, and the
// ascent and height of that font in whole pixels (truncated).
#include <cstdint>

namespace tv {

class Style;

namespace ChartMeasure {

// GeneralU::GraphicsW takes the node type's font and size, plain.
void SetupWidths(const Style& type);
// The ascent and the height (ascent plus descent) of GeneralU::GraphicsW as
// it stands.
std::int64_t Ascent();
std::int64_t Height();

} // namespace ChartMeasure

} // namespace tv
