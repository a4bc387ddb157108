// Reads arbitrary bytes as an integer data-set file: the bytes become the
// text of a cText (line ends made CR), which the data set decodes. No opener
// for the kind is registered yet; this is the decoding one would run. Counts
// the text cannot hold raise DataException, an error for the caller to
// report; a crash, a sanitizer report or any other exception is a fault.
#include <cstddef>
#include <cstdint>

#include "analysis/IntegerDataSet.h"
#include "fuzz/FuzzSupport.h"
#include "util/cText.h"
#include "util/DataException.h"
#include "util/GeneralU.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavrofuzz::startApplication();
    tv::GeneralU::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tv::cText text(tavrofuzz::bytes(data, size));
    auto set = fw::Ref<tv::IntegerDataSet>::make();
    try {
        if (set->Decode(text.GetData()))
            (void)set->CorranProblem();
    } catch (const tv::DataException&) {
        // counts the text cannot hold
    }
    return 0;
}
