/*
 * Lists string encodings, XML trees and nested dictionaries as text and compares the listings with
 * what is expected. The fixture collects the output in its stream and shows line ends as bars, so
 * two bars together mean an empty line.
 */
#include <gtest/gtest.h>

#include "DumpsKit.h"
#include "framework/core/Dictionary.h"
#include "framework/core/Xml.h"
#include "text/LogStream.h"
#include "util/ExtendsU.h"
#include "util/GeneralU.h"
#include "util/VariantVector.h"

namespace {

using namespace tv;
using tvtest::DumpsTest;

TEST_F(DumpsTest, StringEncoding) {
    GeneralU::DumpStringEncoding(QString(), &out);
    GeneralU::DumpStringEncoding(QStringLiteral("café"), &out);
    EXPECT_EQ(lines(), QStringLiteral("Text Encoding:  Unknown||Text Encoding:  Net name=UTF-8  Base=256  "
                                      "Variant=0  Format=2||"));
}

TEST_F(DumpsTest, XmlTreeWithAttributesBeforeChildren) {
    fw::XmlDocument doc(QStringLiteral("<r a=\"1\"><b>t</b><c/></r>"));
    GeneralU::DumpXMLNode(doc.documentElement(), 0, &out);
    // The number closing a line counts children: r has 2, its attribute not among them, b has its
    // one text and c none.
    EXPECT_EQ(lines(), QStringLiteral("Element r  2|A 1: Attribute a 1 0| 1: Element b  1|   1: Text #text t 0| 2: Element c  0||"));
}

TEST_F(DumpsTest, TwoDigitChildLabels) {
    QString xml = QStringLiteral("<r>");
    for (int i = 0; i < 10; ++i)
        xml += QStringLiteral("<e/>");
    fw::XmlDocument doc(xml + QStringLiteral("</r>"));
    GeneralU::DumpXMLNode(doc.documentElement(), 0, &out);
    const QStringList l = out.Text().split(eol);
    ASSERT_GE(l.size(), 11);
    // Entry 0 is the root, so entry 9 is the ninth child, its label padded to the width of 10.
    EXPECT_EQ(l[9], QStringLiteral(" 9: Element e  0"));
    EXPECT_EQ(l[10], QStringLiteral("10: Element e  0"));
}

TEST_F(DumpsTest, NoStreamMeansTheLog) {
    // The log is closed first because startsWith needs this listing to be the first text in it,
    // and again at the end to leave none of it to later tests.
    GeneralU::CloseLog();
    GeneralU::DumpStringEncoding(QString(), nullptr);
    EXPECT_TRUE(GeneralU::Log().Text().startsWith(QStringLiteral("Text Encoding:  Unknown")));
    GeneralU::CloseLog();
}

TEST_F(DumpsTest, DictionaryListing) {
    auto inner2 = fw::Dictionary::create();
    inner2->setValue(QStringLiteral("deep"), 3);
    auto inner = fw::Dictionary::create();
    inner->setValue(QStringLiteral("x"), 2);
    inner->setValue(QStringLiteral("more"), fw::Variant(fw::Ref<fw::Object>(inner2)));
    auto top = fw::Dictionary::create();
    EXPECT_EQ(ExtendsU::Dump(top, QString()), QString());
    top->setValue(QStringLiteral("a"), 1);
    top->setValue(QStringLiteral("sub"), fw::Variant(fw::Ref<fw::Object>(inner)));
    top->setValue(QStringLiteral("obj"), fw::Variant(fw::Ref<fw::Object>(fw::Ref<tv::LogStream>::make(QStringLiteral("-0"), 10))));
    QString text = ExtendsU::Dump(top, QString());
    text.replace(eol, QStringLiteral("|"));
    // Entries of both inner dictionaries stand two spaces in, and an empty line closes each. An
    // object that is no dictionary shows only as **Object**.
    EXPECT_EQ(text, QStringLiteral("a: 1|sub: |  x: 2|  more: |  deep: 3|||obj: **Object**|"));
}

} // namespace
