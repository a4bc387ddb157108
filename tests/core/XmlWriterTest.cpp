// The forward-only writer writes what the tree writer writes for the same
// elements and attributes.
#include "framework/core/Exceptions.h"
#include "framework/core/Xml.h"
#include "framework/core/XmlWriter.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Every UTF-16 code unit, then the surrogate cases: a pair, a lone high one
// before a letter and at the end, a lone low one, high high low, pair low.
QString awkwardText() {
    QString s;
    for (int c = 0; c < 0x10000; ++c)
        s += QChar(char16_t(c));
    s += QStringLiteral("a");
    s += QChar(char16_t(0xD83D));
    s += QChar(char16_t(0xDE00));
    s += QChar(char16_t(0xD83D));
    s += QStringLiteral("b");
    s += QChar(char16_t(0xDE00));
    s += QChar(char16_t(0xD83D));
    s += QChar(char16_t(0xD83D));
    s += QChar(char16_t(0xDE00));
    s += QChar(char16_t(0xD83D));
    s += QChar(char16_t(0xDE00));
    s += QChar(char16_t(0xDE00));
    s += QStringLiteral("<&>\"'\t\r\n end");
    s += QChar(char16_t(0xD83D));
    return s;
}

TEST(XmlWriter, WritesWhatTheTreeWriterWrites) {
    const QString awkward = awkwardText();
    fw::XmlDocument tree;
    auto root = tree.appendChild(tree.createElement(QStringLiteral("root")));
    root.setAttribute(QStringLiteral("a"), awkward);
    root.setAttribute(QStringLiteral("empty"), QString());
    root.appendChild(tree.createElement(QStringLiteral("e")));
    auto middle = root.appendChild(tree.createElement(QStringLiteral("m")));
    auto inner = middle.appendChild(tree.createElement(QStringLiteral("i")));
    inner.setAttribute(QStringLiteral("x"), QStringLiteral("1 < 2 & 3 > \"2\""));
    middle.appendChild(tree.createElement(QStringLiteral("j")));

    fw::XmlWriter w(16);
    w.writeDeclaration();
    w.startElement(QStringLiteral("root"));
    w.setAttribute(QStringLiteral("a"), awkward);
    w.setAttribute(QStringLiteral("empty"), QString());
    w.startElement(QStringLiteral("e"));
    w.endElement();
    w.startElement(QStringLiteral("m"));
    w.writeNode(inner);
    w.startElement(QStringLiteral("j"));
    w.endElement();
    w.endElement();
    w.endElement();
    const QString written = w.take();
    EXPECT_EQ(written, tree.toString());
    EXPECT_TRUE(w.text().isEmpty());
    // And it reads back: nothing XML cannot carry was written.
    EXPECT_EQ(fw::XmlDocument(written).toString(), written);
}

// A node of a tree goes into the text being written as toString writes it,
// whatever it is and whatever the text already holds; the writer writes it
// so inside an open start tag too, which it closes first.
TEST(XmlWriter, ANodeOfATreeIsAppendedAsToStringWritesIt) {
    fw::XmlDocument tree;
    auto root = tree.appendChild(tree.createElement(QStringLiteral("root")));
    auto full = root.appendChild(tree.createElement(QStringLiteral("full")));
    full.setAttribute(QStringLiteral("a"), QStringLiteral("1 < 2 & \"3\"\t"));
    full.appendChild(tree.createElement(QStringLiteral("empty")));
    full.appendChild(tree.createTextNode(QStringLiteral("text & more\r")));
    auto unwritable = root.appendChild(tree.createElement(QStringLiteral("unwritable")));
    unwritable.appendChild(tree.createTextNode(QString(QChar(char16_t(1)))));
    root.setAttribute(QStringLiteral("r"), QStringLiteral("v"));
    struct Row {
        const char* name;
        fw::XmlNode node;
    };
    const Row rows[] = {
        {"an element with attributes, children and text", full},
        {"an empty element", full.firstChild()},
        {"an element holding only text XML cannot carry", unwritable},
        {"a text", tree.createTextNode(QStringLiteral("a <b>"))},
        {"a CDATA section", tree.createCDATASection(QStringLiteral("x ]]> y"))},
        {"a comment", tree.createComment(QStringLiteral(" c "))},
        {"a processing instruction", tree.createProcessingInstruction(QStringLiteral("pi"), QStringLiteral("d"))},
        {"an attribute", root.attributeNode(0)},
        {"the document", tree},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString expected = row.node.toString();
        QString out = QStringLiteral("before");
        row.node.appendTo(out);
        EXPECT_EQ(out, QStringLiteral("before") + expected);

        fw::XmlWriter w;
        w.startElement(QStringLiteral("w"));
        w.writeNode(row.node);
        w.endElement();
        EXPECT_EQ(w.take(), QStringLiteral("<w>") + expected + QStringLiteral("</w>"));
    }
}

TEST(XmlWriter, AttributesOnlyInTheStartTag) {
    fw::XmlWriter w;
    EXPECT_THROW(w.setAttribute(QStringLiteral("a"), QStringLiteral("1")), fw::XMLException);
    EXPECT_THROW(w.endElement(), fw::XMLException);
    w.startElement(QStringLiteral("a"));
    w.startElement(QStringLiteral("b"));
    w.endElement();
    EXPECT_THROW(w.setAttribute(QStringLiteral("c"), QStringLiteral("1")), fw::XMLException);
    w.endElement();
    EXPECT_EQ(w.text(), QStringLiteral("<a><b/></a>"));
}

// A value the caller formatted in Latin-1 is written as the same value
// given as a text: escapes and all.
TEST(XmlWriter, ALatin1ValueIsWrittenAsTheSameText) {
    const QByteArray values[] = {"0.25", "-3", "", "a<b>c", "say \"so\"", "x&y", "tab\there", "line\nend", "\xe9t\xe9"};
    for (const QByteArray& value : values) {
        SCOPED_TRACE(value.constData());
        const QLatin1StringView latin1(value.constData(), value.size());
        fw::XmlWriter fromText, fromLatin1;
        fromText.startElement(QStringLiteral("e"));
        fromText.setAttribute(QStringLiteral("v"), QString(latin1));
        fromText.endElement();
        fromLatin1.startElement(QStringLiteral("e"));
        fromLatin1.setAttribute(QStringLiteral("v"), latin1);
        fromLatin1.endElement();
        EXPECT_EQ(fromLatin1.text(), fromText.text());
    }
    fw::XmlWriter outside;
    EXPECT_THROW(outside.setAttribute(QStringLiteral("v"), QLatin1StringView("1")), fw::XMLException);
}

// With a sink the same text comes out in parts, each handed on once it is
// a part long and whole nodes (never a start tag cut from its attributes):
// the writer holds no more than a part and its last node.
TEST(XmlWriter, WithASinkTheTextComesInPartsOfWholeNodes) {
    const auto write = [](fw::XmlWriter& w) {
        w.writeDeclaration();
        w.startElement(QStringLiteral("root"));
        w.setAttribute(QStringLiteral("a"), QStringLiteral("1"));
        for (int k = 0; k < 2000; ++k) {
            w.startElement(QStringLiteral("p"));
            w.setAttribute(QStringLiteral("t"), QStringLiteral("Entry %1 of the list, <with> & \"marks\"").arg(k));
            if (k % 3 == 0) {
                w.startElement(QStringLiteral("i"));
                w.endElement();
            }
            w.endElement();
        }
        w.endElement();
    };
    fw::XmlWriter whole;
    write(whole);
    const QString expected = whole.take();

    QStringList parts;
    fw::XmlWriter w;
    w.setSink([&](QStringView part) { parts << part.toString(); }, 1000);
    write(w);
    EXPECT_EQ(w.take(), QString());
    EXPECT_EQ(parts.join(QString()), expected);
    ASSERT_GT(parts.size(), 10);
    for (qsizetype k = 0; k + 1 < parts.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_GE(parts[k].size(), 1000);
        EXPECT_LT(parts[k].size(), 1200);
        EXPECT_TRUE(parts[k].endsWith(QLatin1Char('>')));
        EXPECT_TRUE(parts[k + 1].startsWith(QLatin1Char('<')));
    }
}

} // namespace
