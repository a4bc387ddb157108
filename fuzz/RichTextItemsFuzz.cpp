// Reads arbitrary bytes as a paragraph element of a document's XML and
// builds its items the way the paragraph reader does (text runs, tabs, soft
// returns, pictures with their pixel data; unknown elements go to the
// control, which makes nothing of them). An item that refuses its element
// (damaged picture data) must leave a reason in the document's readProblems
// and must not stop the rest.
//
// The paragraph's attributes are read through their guards, the paragraph
// is composed into lines (which must end) and written whole.
//
// What was read is written, read into a second paragraph and written again:
// the two texts must be equal (a mismatch aborts, as a finding). Only the
// XML reader's refusal of text that is not XML is caught here; any other
// exception escapes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "framework/core/Exceptions.h"
#include "framework/core/Text.h"
#include "framework/core/Xml.h"
#include "fuzz/FuzzSupport.h"
#include "richtext/FTDocument.h"
#include "richtext/FTParagraph.h"
#include "richtext/HeadlessTextControl.h"

namespace {

fw::Ref<tv::HeadlessTextControl>& control() {
    static fw::Ref<tv::HeadlessTextControl> c = tv::HeadlessTextControl::make();
    return c;
}

QString written(const fw::Ref<tv::FTParagraph>& p) {
    fw::XmlDocument xml;
    fw::XmlNode e = xml.createElement(QStringLiteral("FTParagraph"));
    xml.appendChild(e);
    p->getItemsXML(xml, e);
    return e.toString();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavrofuzz::startApplication();
    control();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const tavrofuzz::LaterCalls later;
    const auto c = control();
    const auto doc = c->getDoc();
    doc->readProblems.clear();
    c->unrecognized.clear();
    fw::XmlDocument xml;
    try {
        xml.loadXml(tavrofuzz::bytes(data, size));
    } catch (const fw::XMLException&) {
        return 0;
    }
    const fw::XmlNode root = xml.documentElement();
    if (root.isNull())
        return 0;
    auto first = tv::FTParagraph::make(c);
    first->addXmlNode(root);
    int pictures = 0;
    for (fw::XmlNode n = root.firstChild(); n; n = n.nextSibling())
        pictures += n.type() == fw::XmlElementNode && fw::sameText(n.name(), QStringLiteral("FTPicture"));
    first->makeDirty();
    first->composeLines();
    {
        fw::XmlDocument whole;
        fw::XmlNode e = whole.createElement(QStringLiteral("FTParagraph"));
        whole.appendChild(e);
        first->getXML(whole, e);
    }
    const QString once = written(first);
    fw::XmlDocument again(once);
    auto second = tv::FTParagraph::make(c);
    second->addXmlNode(again.documentElement());
    const QString twice = written(second);
    if (once != twice) {
        std::fprintf(stderr, "the items written after reading again differ:\n  %s\n  %s\n", qUtf8Printable(once),
                     qUtf8Printable(twice));
        std::abort();
    }
    if (doc->readProblems.size() > pictures) {
        std::fprintf(stderr, "more refusals than pictures\n");
        std::abort();
    }
    return 0;
}
