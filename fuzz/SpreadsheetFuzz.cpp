// Reads arbitrary bytes as a spreadsheet table of grids (the rows a
// spreadsheet program exports), the way the file opener does: the bytes
// become the text of a cText, whose text the reader takes. Bad tables give no
// grids or a reader's error, which the opener reports; a crash, a sanitizer
// report or any other exception is a fault.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "grid/GridU.h"
#include "text/LogStream.h"
#include "util/cText.h"
#include "util/GeneralU.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavrofuzz::startApplication();
    tv::GeneralU::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QList<fw::Ref<tv::Grid>> grids;
    tv::cText text(tavrofuzz::bytes(data, size));
    try {
        tv::GridU::DecodeSSGridData(text.GetData(), grids);
    } catch (const fw::RuntimeException&) {
        // a table the reader refuses
    }
    // The log keeps every reason a table was not read; one input's reasons
    // are no use to the next.
    tv::GeneralU::CloseLog();
    return 0;
}
