// Reads arbitrary bytes as a net file, the way a file is opened: through the
// text source and the net reader of whatever version the first line names.
// A damaged net must be answered false with a reason; a crash, a hang, a
// sanitizer report or an escaping exception is a fault. A net that was read
// is written again, which must not fail either.
//
// Where an input's time goes in the sanitizer build (perf): libFuzzer's
// bookkeeping of the features it reaches, the sanitizers' allocator, and the
// reading itself; a refusal's exception names its stack's frames only once
// each. No window, control or font is made per input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "net/Map.h"
#include "util/cText.h"
#include "util/GeneralU.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavrofuzz::startApplication();
    tv::GeneralU::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto net = tv::Map::New();
    tv::cText text(tavrofuzz::bytes(data, size));
    if (!net->OpenText(text)) {
        if (net->ReadError().isEmpty())
            std::abort();  // every refusal says why
        return 0;
    }
    (void)net->Encode(false, false);
    return 0;
}
