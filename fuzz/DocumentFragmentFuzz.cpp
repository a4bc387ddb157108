// Reads arbitrary bytes as a document XML fragment pasted, with its styles
// mapped by name, into the system's document holding styles and a
// selection. A fragment that cannot be read must raise
// UnsupportedFormatException and leave text, selection, caret and style
// tables as they were; one that can be read must leave tables whose name
// and id indexes agree, and a document whose XML can be written.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "document/FDocument.h"
#include "framework/core/Exceptions.h"
#include "fuzz/FuzzSupport.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/HeadlessTextControl.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

QString tables(const tv::FDocument& doc) {
    QString s;
    for (const auto& c : doc.characterStyles())
        s += c->getStyleName() + QLatin1Char('=') + QString::number(c->getId()) + QLatin1Char(';');
    for (const auto& p : doc.paragraphStyles())
        s += p->getStyleName() + QLatin1Char('=') + QString::number(p->getId()) + QLatin1Char(';');
    return s;
}

void checkIndexes(const tv::FDocument& doc) {
    for (const auto& c : doc.characterStyles())
        if (doc.getCharacterStyleNum(c->getStyleName()) != c->getId() || doc.getCharacterStyle(c->getId()) != c)
            fail("a character style's name and id lead to different styles");
    for (const auto& p : doc.paragraphStyles())
        if (doc.getParagraphStyleNum(p->getStyleName()) != p->getId() || doc.getParagraphStyle(p->getId()) != p)
            fail("a paragraph style's name and id lead to different styles");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavrofuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const tavrofuzz::LaterCalls later;
    auto control = tv::HeadlessTextControl::make();
    auto doc = fw::Ref<tv::FDocument>::make();
    control->document = doc;
    doc->Constructor(control);
    doc->init();
    auto quote = fw::Ref<tv::FTCharacterStyle>::make(control, QStringLiteral("Quote"));
    quote->setId(7);
    doc->addCharacterStyle(quote);
    auto title = fw::Ref<tv::FTParagraphStyle>::make(control, QStringLiteral("Title"));
    title->setId(5);
    doc->addParagraphStyle(title);
    doc->insertString(QStringLiteral("first line\rsecond\tline"), {});
    doc->setSelectionRange(0, 2, 1, 3);
    const QString text = doc->getText();
    const auto length = doc->getSelectionLength();
    const QString caret = doc->getInsertionOffset()->dump();
    const QString styles = tables(*doc);
    try {
        doc->insertXml(QString::fromUtf8(tavrofuzz::bytes(data, size)), false, false);
    } catch (const fw::UnsupportedFormatException&) {
        if (doc->getText() != text || doc->getSelectionLength() != length ||
            doc->getInsertionOffset()->dump() != caret || tables(*doc) != styles)
            fail("a refused fragment changed the document");
        return 0;
    }
    checkIndexes(*doc);
    (void)doc->getXML();
    return 0;
}
