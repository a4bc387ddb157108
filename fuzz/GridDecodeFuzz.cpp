// Reads arbitrary bytes as a grid file, the way a file is opened: through the
// text source, which works out the kind, and the reader of that kind. A
// damaged file must be answered "not read"; a crash, a sanitizer report or
// an escaping exception is a fault.
//
// Where an input's time goes in the sanitizer build (perf): libFuzzer's
// bookkeeping of the features it reaches (its rarest-feature search above
// all), the sanitizers' allocator, and the reading itself; a refusal's
// exception names its stack's frames only once each. No window, control or
// font is made per input.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "grid/Grid.h"
#include "text/cText.h"
#include "util/GeneralU.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavrofuzz::startApplication();
    tv::GeneralU::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto grid = tv::Grid::New();
    const auto text = fw::Ref<tv::cText>::make(tavrofuzz::bytes(data, size));
    // A grid read is held to its scales before a window shows it, the value
    // off its scale found by its record's line in the text.
    if (grid->Decode(text) == 0)
        (void)grid->ValueOffScale(*text);
    // The log keeps every reason a file was not read; one input's reasons are
    // no use to the next.
    tv::GeneralU::CloseLog();
    return 0;
}
