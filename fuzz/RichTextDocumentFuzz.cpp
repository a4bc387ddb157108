// Reads arbitrary bytes as a whole document into an open one: the first
// byte chooses the reader (document XML, RTF text into the emptied
// document, plain text, or RTF bytes read aside and then taken over as a
// control's whole content is), the rest is the text. A text that cannot be read must raise
// UnsupportedFormatException and leave the document's XML, plain text and
// the control's defaults exactly as they were (a change aborts, as a
// finding); a text that was read must leave a page and margins held to a
// usable size, at least one paragraph, every paragraph composed into lines,
// and a document whose XML reads again with each paragraph's margins,
// indent and spaces as they were composed.
//
// Where an input's time goes in the sanitizer build (perf): libFuzzer's
// bookkeeping of the many features a read and its layout reach, the
// sanitizers' allocator, and the reading itself. The old paragraphs a read
// frees later are freed as the input ends (tavrofuzz::LaterCalls), so that
// no input looks like a leak to be scanned for. Making the two headless
// controls anew costs little, so each input starts from a fresh one and
// findings replay alone.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "framework/core/Exceptions.h"
#include "fuzz/FuzzSupport.h"
#include "richtext/FTDocument.h"
#include "richtext/FTParagraph.h"
#include "richtext/HeadlessTextControl.h"
#include "richtext/rtf/FtcRtfReader.h"

namespace {

[[noreturn]] void finding(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavrofuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const tavrofuzz::LaterCalls later;
    if (size == 0)
        return 0;
    auto control = tv::HeadlessTextControl::make();
    auto doc = control->getDoc();
    doc->insertString(QStringLiteral("first line\rsecond\tline"), {});
    const QString xml = doc->getXML();
    const double tabStop = control->DefaultTabStop();
    const auto textColor = control->DefaultTextColor();
    const QString text = QString::fromUtf8(tavrofuzz::bytes(data + 1, size - 1));
    const int reader = data[0] % 4;
    try {
        if (reader == 0) {
            doc->setXML(text);
        } else if (reader == 1) {
            doc->setRTF(text);
        } else if (reader == 3) {
            tv::FtcRtfReader whole(doc, true, true);
            whole.read(tavrofuzz::bytes(data + 1, size - 1));
            doc->deleteAll();
            doc->adoptRTF(whole);
        } else {
            doc->setText(text);
        }
    } catch (const fw::UnsupportedFormatException&) {
        if (doc->getXML() != xml || control->DefaultTabStop() != tabStop || control->DefaultTextColor() != textColor)
            finding("a refused text changed the document");
        return 0;
    }
    if (doc->getParagraphCount() < 1)
        finding("a read left no paragraph");
    if (doc->getMarginWidth() < tv::FTDocument::kMinTextAreaInches ||
        doc->getMarginHeight() < tv::FTDocument::kMinTextAreaInches ||
        doc->getDocumentMargins().pageWidth > tv::FTDocument::kMaxPageInches ||
        doc->getDocumentMargins().pageHeight > tv::FTDocument::kMaxPageInches)
        finding("a read left a page without room or too large");
    doc->compose();
    (void)doc->getText();
    for (std::int64_t i = 0; i < doc->getParagraphCount(); ++i)
        if (doc->getParagraph(i)->getLineCount() == 0)
            finding("a paragraph was composed without lines");
    auto again = tv::HeadlessTextControl::make();
    const auto read = again->getDoc();
    read->setXML(doc->getXML());
    if (read->getParagraphCount() != doc->getParagraphCount())
        finding("the document's XML read again has another number of paragraphs");
    const auto lengths = [](const tv::FTParagraph& p) {
        const auto a = p.getParagraphAttributes();
        return std::array{a.leftMargin, a.rightMargin, a.firstIndent, a.beforeSpace, a.afterSpace};
    };
    for (std::int64_t i = 0; i < doc->getParagraphCount(); ++i)
        if (lengths(*read->getParagraph(i)) != lengths(*doc->getParagraph(i)))
            finding("a paragraph's margins, indent or spaces read again differ from those composed");
    return 0;
}
