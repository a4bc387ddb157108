// Reads arbitrary bytes as a document XML fragment pasted at the caret of a
// document holding a selection. A fragment that cannot be read must raise
// UnsupportedFormatException and leave the text, the selection and the
// caret exactly as they were (a change aborts, as a finding); one that can
// be read must leave a document whose plain text and XML can be made.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "framework/core/Exceptions.h"
#include "fuzz/FuzzSupport.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "richtext/HeadlessTextControl.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavrofuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const tavrofuzz::LaterCalls later;
    auto control = tv::HeadlessTextControl::make();
    auto doc = control->getDoc();
    doc->insertString(QStringLiteral("first line\rsecond\tline"), {});
    doc->setSelectionRange(0, 2, 1, 3);
    doc->setInsertionPoint(std::int64_t(1), 1, false);
    const QString text = doc->getText();
    const auto length = doc->getSelectionLength();
    const QString caret = doc->getInsertionOffset()->dump();
    try {
        doc->insertXml(QString::fromUtf8(tavrofuzz::bytes(data, size)), false, false);
    } catch (const fw::UnsupportedFormatException&) {
        if (doc->getText() != text || doc->getSelectionLength() != length ||
            doc->getInsertionOffset()->dump() != caret) {
            std::fprintf(stderr, "a refused fragment changed the document\n");
            std::abort();
        }
        return 0;
    }
    (void)doc->getText();
    (void)doc->getXML();
    return 0;
}
