// Reads arbitrary bytes as RTF the two ways the program does, on a control
// without a window: as a whole document (the page and every style taken
// over) and inserted at the caret of a document that holds text. Nothing
// may crash, hang or raise: the reader refuses nothing. Then the document's
// RTF is written and read again, and must give the same text with one more
// paragraph end and leave no group open.
//
// Where an input's time goes in the sanitizer build (perf): libFuzzer's
// bookkeeping of the features the reader reaches, the sanitizers' allocator
// and the reading itself. The old paragraphs a read frees later are freed
// as the input ends (tavrofuzz::LaterCalls). Making the three headless
// controls anew costs little, so each input starts from a fresh one and
// findings replay alone.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "framework/core/Exceptions.h"
#include "fuzz/FuzzSupport.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTParagraph.h"
#include "richtext/HeadlessTextControl.h"
#include "richtext/rtf/FtcRtfReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavrofuzz::startApplication();
    return 0;
}

namespace {

void build(const fw::Ref<tv::FTDocument>& doc, const QByteArray& rtf, bool whole) {
    tv::FtcRtfReader builder(doc, whole, whole);
    builder.parse(rtf);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const tavrofuzz::LaterCalls later;
    const QByteArray rtf = tavrofuzz::bytes(data, size);
    auto whole = tv::HeadlessTextControl::make();
    build(whole->getDoc(), rtf, true);

    auto inserted = tv::HeadlessTextControl::make();
    auto doc = inserted->getDoc();
    doc->insertString(QStringLiteral("kept text"), {});
    doc->getInsertionPoint()->setInsertionPoint(std::int64_t(0), 4, false, false);
    build(doc, rtf, false);
    (void)doc->getXML();

    // The writer ends every paragraph with "\par" and the reader opens a
    // paragraph after each, so the text read back ends in one more
    // paragraph end (tests/richtext/RTFExportInteropTest.cpp, the corpus).
    const QString text = whole->getDoc()->getText() + QChar(13);
    const QByteArray written = whole->getDoc()->getRTF().toUtf8();
    auto again = tv::HeadlessTextControl::make();
    build(again->getDoc(), written, true);
    if (again->getDoc()->getText() != text) {
        std::fprintf(stderr, "the RTF written of what was read reads back to another text\n");
        std::abort();
    }
    // What the writer wrote closes every group it opened: it never counts as
    // a text cut short, which the reader decides on the lexer's tokens alone
    // (FtcRtfReader::endedEarly), so the tokens are counted here without a
    // fourth read.
    if (tv::FtcRtfReader::openGroupsAtEnd(written) > 0) {
        std::fprintf(stderr, "the RTF written of what was read leaves groups open\n");
        std::abort();
    }
    (void)tv::FtcRtfReader::openGroupsAtEnd(rtf);
    return 0;
}
