// The XML self-tests: the event reader that beeps, and the document reader
// dumped to the Log window.
#include <QApplication>

#include "framework/core/Xml.h"
#include "framework/gui/TextArea.h"
#include "tools/devtests/cXML.h"
#include "tools/devtests/ui/TestWindow.h"
#include "util/GeneralUDumps.h"

namespace tv {

void cXML::beep() {
    ++beeps;
    QApplication::beep();
}

void TestWindow::TestXML() {
    cXML reader;
    reader.parse(TestString->text());
}

void TestWindow::TestXMLDoc() {
    fw::XmlDocument doc;
    doc.loadXml(TestString->text());
    GeneralU::DumpXMLNode(doc, 0, nullptr);
}

} // namespace tv
