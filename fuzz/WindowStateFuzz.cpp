// Reads arbitrary bytes as the window state a formatted document keeps in
// its tag ("dt") and writes it back: what is written must read back to the
// same state and write the same text again. Its panel field, and the bytes
// themselves, are read as the style panel's settings too: the view mode must
// come out 0 to 3, the flags four bits, and the settings must write and read
// back unchanged. A crash, a sanitizer report or an escaping exception is a
// fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "document/FWindowState.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavrofuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(tavrofuzz::bytes(data, size));
    const tv::FWindowState state = tv::FWindowState::parse(text);
    const QString written = state.toText();
    const tv::FWindowState again = tv::FWindowState::parse(written);
    if (!(again == state) || again.toText() != written)
        std::abort();
    for (const QString& panel : {state.panel, text}) {
        const tv::PanelSettings settings = tv::PanelSettings::parse(panel);
        if (settings.mode < 0 || settings.mode > 3 || settings.flags < 0 || settings.flags > 15)
            std::abort();
        if (!(tv::PanelSettings::parse(settings.toText()) == settings))
            std::abort();
    }
    return 0;
}
