// Reads arbitrary bytes as a grid file, the way a file is opened: through the
// text source, which works out the kind, and the reader of that kind; and as
// the form a grid page posts to the web server, decoded as the server
// decodes it, looked at for element records cut short on the way and for a
// post that stops before its page's last fields as the server looks, and
// read by the same keyed reader (a post cut short inside
// a record, a field twice, the older keyed layout). A damaged file or post
// must be answered "not read"; a crash, a sanitizer report, an escaping
// exception, or a post's grid kept that does not open again as a file is a
// fault.
//
// Where an input's time goes in the sanitizer build (perf): libFuzzer's
// bookkeeping of the features it reaches (its rarest-feature search above
// all), the sanitizers' allocator, and the reading itself; a refusal's
// exception names its stack's frames only once each. No window, control or
// font is made per input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "grid/Grid.h"
#include "text/LogStream.h"
#include "util/cText.h"
#include "util/GeneralU.h"
#include "util/ServerU.h"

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
    // A post's grid, as the server reads it: one it keeps (read whole, no
    // record cut short) is saved as a native file, which the desktop must
    // open again.
    auto posted = tv::Grid::New();
    const auto form = tv::ServerU::PostURLEncToDict(tavrofuzz::bytes(data, size), tv::GeneralU::gDEL);
    const bool cut = !tv::ServerU::PostedGridCut(form, tv::GeneralU::gDEL).isEmpty() ||
                     !tv::ServerU::PostedPageCut(form).isEmpty();
    if (posted->DecodeOnScale(form, tv::GeneralU::gDEL) && !cut) {
        const QString file = posted->Encode(QString());
        auto kept = tv::Grid::New();
        if (kept->DecodeOnScale(*fw::Ref<tv::cText>::make(file.toUtf8())) != 0)
            std::abort();
        // The records the program writes are whole: posted again, none is
        // taken for one cut short.
        auto again = fw::Ref<fw::Dictionary>::make();
        for (QStringView line : QStringView(file).split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1Char('\t')))
                line = line.sliced(1);
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            const qsizetype tab = line.indexOf(QLatin1Char('\t'));
            if (tab > 0)
                again->setValue(line.first(tab).toString(), fw::Variant(line.sliced(tab + 1).toString()));
        }
        if (!tv::ServerU::PostedGridCut(again, tv::GeneralU::gDEL).isEmpty())
            std::abort();
    }
    // The log keeps every reason a file was not read; one input's reasons are
    // no use to the next.
    tv::GeneralU::CloseLog();
    return 0;
}
