// Reads arbitrary bytes as RTF pasted from the clipboard at the caret of a
// document holding a selection. Text that is not RTF must raise UnsupportedFormatException and
// change nothing (a change aborts, as a finding); what is read must leave a
// document whose plain text, XML and RTF can be made.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "framework/core/Exceptions.h"
#include "fuzz/FuzzSupport.h"
#include "richtext/FTDocument.h"
#include "richtext/HeadlessTextControl.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavrofuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const tavrofuzz::LaterCalls later;
    auto control = tv::HeadlessTextControl::make();
    auto doc = control->getDoc();
    doc->insertString(QStringLiteral("kept text"), {});
    doc->setSelectionRange(0, 1, 0, 4);
    const QString text = doc->getText();
    try {
        doc->insertRtfBytes(tavrofuzz::bytes(data, size));
    } catch (const fw::UnsupportedFormatException&) {
        if (doc->getText() != text || doc->getSelectionLength() != 3) {
            std::fprintf(stderr, "refused RTF changed the document\n");
            std::abort();
        }
        return 0;
    }
    (void)doc->getText();
    (void)doc->getXML();
    (void)doc->getRTF();
    return 0;
}
