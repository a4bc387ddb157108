#include "framework/core/Exceptions.h"
#include "framework/core/Xml.h"

#include <gtest/gtest.h>

#include <QStringDecoder>
#include <QStringList>

#include <vector>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

TEST(Xml, AttributeAndNodeOrderSurviveARoundTrip) {
    const QString text = S("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                           "<root zeta=\"1\" alpha=\"2\" mid=\"3\" xmlns:x=\"urn:x\">"
                           "<!--note--><b/><a k=\"v\">text<i>more</i> tail</a><?pi data?>"
                           "<x:c><![CDATA[<raw> & ]]></x:c></root>");
    fw::XmlDocument doc(text);
    EXPECT_EQ(doc.toString(), text);
    EXPECT_EQ(fw::XmlDocument(doc.toString()).toString(), text);

    const fw::XmlNode root = doc.documentElement();
    ASSERT_EQ(root.attributeCount(), 4);
    const QStringList names = {root.attributeName(0), root.attributeName(1), root.attributeName(2),
                               root.attributeName(3)};
    EXPECT_EQ(names, (QStringList{S("zeta"), S("alpha"), S("mid"), S("xmlns:x")}));
    EXPECT_EQ(root.attributeValue(1), S("2"));
    EXPECT_EQ(root.child(4).namespaceURI(), S("urn:x"));
    EXPECT_EQ(root.child(4).localName(), S("c"));
    EXPECT_EQ(root.child(4).prefix(), S("x"));
}

TEST(Xml, NodeTypesNamesAndValues) {
    fw::XmlDocument doc(S("<r a=\"1\"><!--c--><?t d?>x<![CDATA[y]]><e/></r>"));
    const fw::XmlNode r = doc.documentElement();
    struct Row {
        fw::XmlNode node;
        int type;
        const char* name;
        const char* value;
    };
    const Row rows[] = {
        {doc, 9, "#document", ""},          {r, 1, "r", ""},
        {r.attributeNode(0), 2, "a", "1"},  {r.child(0), 8, "#comment", "c"},
        {r.child(1), 7, "t", "d"},          {r.child(2), 3, "#text", "x"},
        {r.child(3), 4, "#cdata-section", "y"}, {r.child(4), 1, "e", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.node.type(), row.type);
        EXPECT_EQ(row.node.name(), S(row.name));
        EXPECT_EQ(row.node.value(), S(row.value));
    }
    EXPECT_EQ(r.textContent(), S("xy"));
    EXPECT_EQ(r.childCount(), 5);
}

TEST(Xml, NavigationAndMissingThings) {
    fw::XmlDocument doc(S("<r><a/><b/><c/></r>"));
    const fw::XmlNode r = doc.documentElement();
    const fw::XmlNode b = r.child(1);
    EXPECT_EQ(b.previousSibling(), r.firstChild());
    EXPECT_EQ(b.nextSibling(), r.lastChild());
    EXPECT_TRUE(r.lastChild().nextSibling().isNull());
    EXPECT_TRUE(r.firstChild().previousSibling().isNull());
    EXPECT_EQ(b.parent(), r);
    EXPECT_EQ(r.parent(), doc);
    EXPECT_EQ(b.ownerDocument(), doc);
    EXPECT_TRUE(doc.ownerDocument().isNull());
    EXPECT_TRUE(b.firstChild().isNull());
    EXPECT_EQ(b.getAttribute(S("nothing")), QString());
    EXPECT_EQ(r.firstChild().getAttribute(S("id")), QString());
    EXPECT_THROW(r.child(3), fw::OutOfBoundsException);
    EXPECT_THROW(r.attributeName(0), fw::OutOfBoundsException);
    EXPECT_THROW(fw::XmlNode().name(), fw::NilObjectException);
}

TEST(Xml, WhiteSpaceBetweenElementsIsNoNodeUnlessAsked) {
    const QString text = S("<r>\n  <a> </a>\n  <b>x y</b>\n</r>");
    fw::XmlDocument doc(text);
    EXPECT_EQ(doc.documentElement().childCount(), 2);
    EXPECT_EQ(doc.documentElement().child(0).childCount(), 0);

    fw::XmlDocument kept;
    kept.setPreserveWhitespace(true);
    kept.loadXml(text);
    EXPECT_EQ(kept.documentElement().childCount(), 5);
}

TEST(Xml, BuildingKeepsAttributePlacesAndChecksTheTree) {
    fw::XmlDocument doc;
    fw::XmlNode root = doc.appendChild(doc.createElement(S("root")));
    root.setAttribute(S("b"), S("1"));
    root.setAttribute(S("a"), S("2"));
    root.setAttribute(S("b"), S("3"));   // keeps its place
    fw::XmlNode item = root.appendChild(doc.createElement(S("item")));
    item.appendChild(doc.createTextNode(S("x")));
    fw::XmlNode first = root.insertBefore(doc.createElement(S("first")), item);
    EXPECT_EQ(doc.toString(), S("<?xml version=\"1.0\" encoding=\"UTF-8\"?><root b=\"3\" a=\"2\"><first/><item>x</item></root>"));

    root.removeAttribute(S("b"));
    EXPECT_EQ(root.attributeName(0), S("a"));
    root.removeChild(first);
    EXPECT_TRUE(first.parent().isNull());
    EXPECT_EQ(root.firstChild(), item);
    root.appendChild(first);   // a removed node can go back
    EXPECT_EQ(root.lastChild(), first);

    fw::XmlDocument other;
    EXPECT_THROW(root.appendChild(other.createElement(S("x"))), fw::XMLException);
    EXPECT_THROW(item.appendChild(root), fw::XMLException);
    EXPECT_THROW(doc.appendChild(doc.createElement(S("second"))), fw::XMLException);
    EXPECT_THROW(root.removeChild(doc.createElement(S("loose"))), fw::XMLException);
    EXPECT_THROW(doc.createElement(S("a b")), fw::XMLException);
    EXPECT_THROW(doc.createComment(S("a--b")), fw::XMLException);
    EXPECT_THROW(item.firstChild().setAttribute(S("k"), S("v")), fw::XMLException);
}

// Many lists growing in turns (children of several elements, attributes of
// each, long and short) keep their own members in order, and so do lists
// that move, take members out or put them in front.
TEST(Xml, ListsGrowingInTurnsKeepTheirMembers) {
    fw::XmlDocument doc;
    fw::XmlNode root = doc.appendChild(doc.createElement(S("root")));
    std::vector<fw::XmlNode> groups;
    for (int g = 0; g < 3; ++g)
        groups.push_back(root.appendChild(doc.createElement(QStringLiteral("g%1").arg(g))));
    for (int i = 0; i < 300; ++i)
        for (int g = 0; g < 3; ++g) {
            fw::XmlNode item = groups[size_t(g)].appendChild(doc.createElement(S("i")));
            item.setAttribute(S("n"), QString::number(i));
            root.setAttribute(QStringLiteral("a%1_%2").arg(g).arg(i), QString::number(i));
        }
    groups[1].insertBefore(doc.createElement(S("front")), groups[1].firstChild());
    groups[2].removeChild(groups[2].child(150));
    root.removeAttribute(S("a0_0"));

    ASSERT_EQ(root.attributeCount(), 899);
    EXPECT_EQ(root.attributeName(0), S("a1_0"));
    EXPECT_EQ(root.attributeName(898), S("a2_299"));
    for (int g = 0; g < 3; ++g) {
        const fw::XmlNode group = groups[size_t(g)];
        ASSERT_EQ(group.childCount(), g == 0 ? 300 : g == 1 ? 301 : 299) << g;
        QStringList seen;
        for (fw::XmlNode c = group.firstChild(); c; c = c.nextSibling())
            seen << (c.name() == S("front") ? S("front") : c.getAttribute(S("n")));
        QStringList expected;
        if (g == 1)
            expected << S("front");
        for (int i = 0; i < 300; ++i)
            if (g != 2 || i != 150)
                expected << QString::number(i);
        EXPECT_EQ(seen, expected) << g;
        EXPECT_EQ(group.lastChild().previousSibling(), group.child(group.childCount() - 2)) << g;
    }
    const fw::XmlDocument again(doc.toString());
    EXPECT_EQ(again.toString(), doc.toString());
}

TEST(Xml, NodesKeepTheirDocumentAlive) {
    fw::XmlNode item;
    {
        fw::XmlDocument doc(S("<r><item/></r>"));
        item = doc.documentElement().firstChild();
    }
    EXPECT_EQ(item.ownerDocument().documentElement().name(), S("r"));
    EXPECT_EQ(item.parent().name(), S("r"));
}

TEST(Xml, EscapingRoundTrips) {
    const QString tricky = S("a&b<c>d\"e'f\tg\nh\r\ni ]]> é😀");
    fw::XmlDocument doc;
    fw::XmlNode e = doc.appendChild(doc.createElement(S("e")));
    e.setAttribute(S("v"), tricky);
    e.appendChild(doc.createTextNode(tricky));
    const QString text = doc.toString();
    EXPECT_FALSE(text.contains(u'\r'));
    fw::XmlDocument back(text);
    EXPECT_EQ(back.documentElement().getAttribute(S("v")), tricky);
    EXPECT_EQ(back.documentElement().textContent(), tricky);
    EXPECT_EQ(back.toString(), text);

    // Characters XML cannot carry at all are left out rather than making the
    // text unreadable.
    e.setAttribute(S("v"), S("a") + QChar(1) + S("b"));
    EXPECT_EQ(fw::XmlDocument(doc.toString()).documentElement().getAttribute(S("v")), S("ab"));
}

// The forms every kind of node is written in, as files written before have
// them: a start tag closes with what is written inside it, so an element
// whose text is all left out is still empty.
TEST(Xml, EachKindOfNodeIsWrittenInItsOwnForm) {
    fw::XmlDocument doc;
    fw::XmlNode r = doc.appendChild(doc.createElement(S("r")));
    r.setAttribute(S("a"), S("x<>&\"'\t\n\r y\u00e9"));
    r.appendChild(doc.createTextNode(S("t<>&\"'\t\n\r y")));
    r.appendChild(doc.createElement(S("k")));
    r.appendChild(doc.createElement(S("only"))).appendChild(doc.createTextNode(QString(QChar(1))));
    r.appendChild(doc.createCDATASection(S("c]]>d")));
    r.appendChild(doc.createComment(S("co-m")));
    r.appendChild(doc.createProcessingInstruction(S("pi"), S("x y")));
    r.appendChild(doc.createProcessingInstruction(S("bare"), QString()));
    EXPECT_EQ(doc.toString(),
              S("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                "<r a=\"x&lt;&gt;&amp;&quot;'&#9;&#10;&#13; y\u00e9\">t&lt;&gt;&amp;&quot;'\t\n&#13; y<k/><only/>"
                "<![CDATA[c]]]]><![CDATA[>d]]><!--co-m--><?pi x y?><?bare?></r>"));
    EXPECT_EQ(r.attributeNode(0).toString(), S("a=\"x&lt;&gt;&amp;&quot;'&#9;&#10;&#13; y\u00e9\""));
    EXPECT_EQ(fw::XmlDocument(doc.toString()).toString(), doc.toString());
}

TEST(Xml, IndentingChangesNoText) {
    fw::XmlDocument doc(S("<r><a><b/></a><t>x <i>y</i> z</t></r>"));
    EXPECT_EQ(doc.documentElement().toString(2),
              S("<r>\n  <a>\n    <b/>\n  </a>\n  <t>x <i>y</i> z</t>\n</r>"));
    EXPECT_EQ(fw::XmlDocument(doc.toString(2)).toString(), doc.toString());
}

struct BadCase {
    const char* name;
    const char* text;
    const char* where;
};

TEST(Xml, MalformedTextRaisesWithItsPosition) {
    const BadCase cases[] = {
        {"unclosed element", "<r>\n<a>\n</r>", "line 3"},
        {"bad attribute", "<r a=1/>", "line 1, column"},
        {"empty text", "", "line 1"},
        {"two roots", "<a/><b/>", "line 1"},
        {"undeclared entity", "<r>&nope;</r>", "line 1"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            fw::XmlDocument doc(S(c.text));
            ADD_FAILURE() << "no exception";
        } catch (const fw::XMLException& e) {
            EXPECT_TRUE(e.message().contains(S(c.where))) << e.message().toStdString();
        }
    }
}

// Bytes that declare another encoding are read in it: what it decodes into
// no name ("+2222…" in UTF-7 holds a "?"), a processing instruction's
// target or an attribute's name (bytes a fuzzer found), is refused, as what
// was read must be written back the same.
TEST(Xml, WhatAnEncodingDecodesIntoNoNameIsRefused) {
    if (!QStringDecoder("UTF-7").isValid())
        GTEST_SKIP() << "this Qt has no UTF-7 decoder";
    const struct {
        const char* name;
        QByteArray bytes;
    } rows[] = {
        {"an instruction's target",
         "<?xml version=\"1.0\" encoding=\"UTF-7\"?><e><?t+2222222222222?>x</e>"},
        {"an attribute's name",
         QByteArray("<?xml version=\"1.0\" encoding=\"UTF-7\"?><e v222222A22222222222222wind22222\x9f""\x98""2222+222222=\"a&amp;b\x80""\">a&amp;b&#x9;; \xc3""utf3\xa9""\xf0""><?t  dt d?>2222222222222+2222222222222222222A22222222222222wind22222\x9f""\x98""2222+22222222222222222A2222222\xd2""\xcd""22222wind22222\x9f""\x98""\x80""</e>", 242)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fw::XmlDocument doc(S("<old/>"));
        try {
            doc.loadXml(row.bytes);
            ADD_FAILURE() << "read as " << doc.toString().toStdString();
        } catch (const fw::XMLException& e) {
            EXPECT_TRUE(e.message().contains(S("not a valid XML name"))) << e.message().toStdString();
            EXPECT_EQ(doc.documentElement().name(), S("old"));
        }
    }
}

TEST(Xml, AFailedLoadKeepsThePreviousContent) {
    fw::XmlDocument doc(S("<old/>"));
    EXPECT_THROW(doc.loadXml(S("<new>")), fw::XMLException);
    EXPECT_EQ(doc.documentElement().name(), S("old"));
}

TEST(Xml, EntityDeclarationsAreRefused) {
    const char* attacks[] = {
        // The "billion laughs": nested internal entities.
        "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">"
        "<!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">"
        "<!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">]><lolz>&lol3;</lolz>",
        // An external entity.
        "<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><r>&x;</r>",
        // A parameter entity.
        "<!DOCTYPE r [<!ENTITY % p \"<!ENTITY q 'x'>\"> %p;]><r>&q;</r>",
    };
    for (const char* a : attacks) {
        SCOPED_TRACE(a);
        EXPECT_THROW(fw::XmlDocument{S(a)}, fw::XMLException);
    }
    // A DOCTYPE without entities is skipped.
    EXPECT_EQ(fw::XmlDocument(S("<!DOCTYPE r SYSTEM \"r.dtd\"><r/>")).documentElement().name(), S("r"));
}

// Every node with its type, name, value and attributes, so that two trees
// that write the same text but differ in their nodes still differ here.
QString dump(const fw::XmlNode& n) {
    QString out = QString::number(n.type()) + S("|") + n.name() + S("|") + n.value();
    for (int i = 0; i < n.attributeCount(); ++i)
        out += S(" ") + n.attributeName(i) + S("=[") + n.attributeValue(i) + S("]");
    out += S("{");
    for (auto c = n.firstChild(); c; c = c.nextSibling())
        out += dump(c) + S(";");
    return out + S("}");
}

// Text is read by a quick reader when it has the plain form of our writers
// and by Qt's stream reader otherwise; bytes always by the stream reader.
// Both must give the same tree, or both an error, for plain forms, for
// near misses of them and for faults the quick reader looks for.
TEST(Xml, TextReadsAsTheStreamReaderReadsItsBytes) {
    const char* cases[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><root><a x=\"1\" y=\"two words\"/><b>text</b></root>",
        "<?xml version=\"1.0\"?>\n<r>\n  <a/>\n  <b> </b>\n</r>\n",
        "<r a=\"&lt;&gt;&amp;&quot;&apos;\" b=\"&#65;&#x42;&#x1F600;&#13;&#10;&#9;\">&#13;x&amp;y&#x20AC;</r>",
        "<r a = \"1\"\tb\n=\r\n\"2\" ></r >",
        "<r>\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80 \xc2\xa0</r>",
        "<r>\xc2\xa0</r>",
        "<r a=\"&gt;>\">a > b ]] &gt; ]]&gt;</r>",
        "<r><a><b><c>deep</c></b></a>tail<d/>more</r>",
        "<r a=\"\" b=\"\"/>",
        // Values longer than a step of the scan, stopped at each place in it.
        "<r a=\"0123456789&amp;bcdef0123456789\" b=\"01234567\xf0\x9f\x98\x80" "89abcdef\xe2\x82\xac\"/>",
        "<r a=\"0123456\" b=\"0123456789abcdef0\" c=\"01234567\"/>",
        "<r a=\"0123456789abcdef\x7f\xc2\x80\xed\x9f\xbf\xee\x80\x80\xef\xbf\xbd-end\"/>",
        "<r a=\"0123456789ab<def\"/>",
        "<r a=\"0123456789abc\x01" "ef\"/>",
        "<r a=\"0123456789abcd\tf\"/>",
        "<_a.b-c d.e=\"1\"><_a.b-c/></_a.b-c>",
        // Near misses of the plain form: each is read, or refused, as before.
        "<r a='single'/>",
        "<r a=\"tab\there\"/>",
        "<r a=\"line\nend\"/>",
        "<r>cr\r\nlf</r>",
        "<r><!--c--><?pi d?><![CDATA[x]]></r>",
        "<x:r xmlns:x=\"urn:x\"><x:a/></x:r>",
        // One prefix is read quickly, kept in the name; anything more is the
        // stream reader's to take or refuse.
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">"
        "<use xlink:href=\"#a\"/></svg>",
        "<r x:a=\"1\" y:a=\"2\"/>",
        "<r x:a=\"1\" x:a=\"2\"/>",
        "<a:b:c/>",
        "<r a:=\"1\"/>",
        "<r :a=\"1\"/>",
        "<:r/>",
        "<x:r></y:r>",
        "<x:r></x:r:s>",
        "<x:r></x:r >",
        "<x:r\xc3\xa9/>",
        "<r\xc3\xa9/>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r/>",
        "<?xml version=\"1.1\"?><r/>",
        " <?xml version=\"1.0\"?><r/>",
        "<!DOCTYPE r><r/>",
        "<r/><!--after-->",
        "<r>&#0065;</r>",
        // Faults.
        "<r><a></r>",
        "<r a=\"1\" a=\"2\"/>",
        "<r a=\"1\"b=\"2\"/>",
        "<r a=\"x<y\"/>",
        "<r a=\"unterminated/>",
        "<r a=1/>",
        "<r>]]></r>",
        "<r>&nope;</r>",
        "<r>&#0;</r>",
        "<r>&#xD800;</r>",
        "<r>&#x110000;</r>",
        "<r>&#;</r>",
        "<r>&#X41;</r>",
        "<r>&amp</r>",
        "<r>\x01</r>",
        "<r/>text",
        "<a/><b/>",
        "text<r/>",
        "<r>",
        "",
        "<r></a>",
        "</r>",
    };
    for (const bool preserve : {false, true}) {
        for (const char* c : cases) {
            SCOPED_TRACE(c);
            SCOPED_TRACE(preserve);
            const auto read = [&](auto source) {
                fw::XmlDocument doc;
                doc.setPreserveWhitespace(preserve);
                try {
                    doc.loadXml(source);
                } catch (const fw::XMLException&) {
                    // The words may differ: the stream reader counts the
                    // columns of text and of bytes apart.
                    return S("error");
                }
                return dump(doc);
            };
            const QString fromText = read(S(c));
            EXPECT_EQ(fromText.toStdString(), read(QByteArray(c)).toStdString());
        }
    }
}

// Long values are read without a copy: whatever the text they came from
// becomes, they answer, change and write as any value.
TEST(Xml, LongValuesOutliveTheirTextAndChangeAsAnyOther) {
    const QString longValue = QString(5000, u'x') + S("end");
    fw::XmlNode kept;
    fw::XmlDocument doc;
    {
        QString text = S("<r a=\"short\" d=\"") + longValue + S("\"><e d=\"") + longValue + S("\"/></r>");
        doc.loadXml(text);
        EXPECT_EQ(dump(doc), dump(fw::XmlDocument(text.toUtf8())));
        kept = doc.documentElement().firstChild();
        text.fill(u'?');   // the caller changes its text, then lets it go
    }
    const fw::XmlNode r = doc.documentElement();
    EXPECT_EQ(r.getAttribute(S("d")), longValue);
    EXPECT_EQ(r.attributeValue(1), longValue);
    EXPECT_EQ(r.attributeNode(1).textContent(), longValue);
    EXPECT_EQ(r.attributes().value(S("d")), longValue);
    EXPECT_EQ(r.attributeView(S("d")), longValue);
    EXPECT_EQ(r.attributeView(S("a")), S("short"));
    EXPECT_TRUE(r.attributeView(S("none")).isEmpty());
    EXPECT_EQ(doc.toString(), S("<?xml version=\"1.0\" encoding=\"UTF-8\"?><r a=\"short\" d=\"") + longValue
                                  + S("\"><e d=\"") + longValue + S("\"/></r>"));
    r.attributeNode(1).setValue(S("new"));
    EXPECT_EQ(r.getAttribute(S("d")), S("new"));
    fw::XmlNode(r).setAttribute(S("a"), longValue);
    EXPECT_EQ(r.getAttribute(S("a")), longValue);
    // Another text read into the document leaves the earlier nodes whole.
    doc.loadXml(S("<other/>"));
    EXPECT_EQ(kept.getAttribute(S("d")), longValue);
    EXPECT_EQ(kept.toString(), S("<e d=\"") + longValue + S("\"/>"));
}

class RecordingReader : public fw::XmlReader {
public:
    QStringList events;

protected:
    void startDocument() override { events << S("start"); }
    void endDocument() override { events << S("end"); }
    void startElement(const QString& name, const fw::XmlAttributeList& a) override {
        QString e = S("<") + name;
        for (int i = 0; i < a.count(); ++i)
            e += S(" ") + a.name(i) + S("=") + a.value(i);
        events << e + S(">");
    }
    void endElement(const QString& name) override { events << S("</") + name + S(">"); }
    void characters(const QString& text) override { events << S("text:") + text; }
    void comment(const QString& text) override { events << S("comment:") + text; }
    void startCDATA() override { events << S("cdata"); }
};

TEST(Xml, EventReaderDeliversEventsInOrder) {
    RecordingReader r;
    r.parse(S("<a z=\"1\" b=\"2\"><!--n-->t<![CDATA[c]]><b/></a>"));
    EXPECT_EQ(r.events, (QStringList{S("start"), S("<a z=1 b=2>"), S("comment:n"), S("text:t"), S("cdata"),
                                     S("text:c"), S("<b>"), S("</b>"), S("</a>"), S("end")}));
    RecordingReader bad;
    EXPECT_THROW(bad.parse(QByteArray("<a><b></a>")), fw::XMLException);
}

} // namespace

namespace {

// A document nested far deeper than calls can go is read, written and its
// text collected, with and without indenting (200,000 levels overran the
// stack in the writer).
TEST(Xml, ADeeplyNestedDocumentIsWrittenAndItsTextCollected) {
    constexpr int kLevels = 200000;
    QString text;
    for (int i = 0; i < kLevels; ++i)
        text += S("<a>");
    text += S("x<b/>y");
    for (int i = 0; i < kLevels; ++i)
        text += S("</a>");
    const QString declaration = S("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    const fw::XmlDocument doc(text);
    EXPECT_TRUE(doc.toString() == declaration + text);  // not printed: 1.4 MB
    EXPECT_EQ(doc.documentElement().textContent(), S("xy"));
    const fw::XmlDocument shallow(S("<r><a k=\"1\"><b/>t</a><c><d/></c></r>"));
    EXPECT_EQ(shallow.toString(1), declaration + S("\n<r>\n <a k=\"1\"><b/>t</a>\n <c>\n  <d/>\n </c>\n</r>"));
}

// Many attributes on one element: each name once reads in its order, a
// name repeated anywhere is refused as it always was.
TEST(Xml, AnElementOfManyAttributesKeepsThemAndRefusesARepeat) {
    QString tag = S("<e");
    for (int i = 0; i < 5000; ++i)
        tag += QStringLiteral(" a%1=\"%1\"").arg(i);
    const fw::XmlDocument doc(tag + S("/>"));
    const fw::XmlNode e = doc.documentElement();
    ASSERT_EQ(e.attributeCount(), 5000);
    EXPECT_EQ(e.attributeName(4999), S("a4999"));
    EXPECT_EQ(e.attributeValue(70), S("70"));
    EXPECT_TRUE(doc.toString() == S("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + tag + S("/>"));
    for (int repeated : {3, 64, 4000})
        EXPECT_THROW(fw::XmlDocument(tag + QStringLiteral(" a%1=\"again\"/>").arg(repeated)), fw::XMLException)
            << repeated;
}

// A character reference to the zero-width no-break space reads as that
// character in text and in attributes, as Qt's stream reader reads it (the
// quick reader dropped it, taking it for a byte order mark).
TEST(Xml, AReferenceToTheZeroWidthNoBreakSpaceIsKept) {
    const QString text = S("<r a=\"&#xfeff;b&#65279;\">&#xFEFF;t</r>");
    const QString bom(QChar(0xFEFF));
    for (const QString& form : {text, text + S("<!---->")}) {
        const fw::XmlDocument doc(form);
        EXPECT_EQ(doc.documentElement().attributeValue(0), bom + S("b") + bom);
        EXPECT_EQ(doc.documentElement().textContent(), bom + S("t"));
    }
}

// Names and short values are shared from read to read: documents of
// different names one after the other, and names too long to be shared,
// read as written.
TEST(Xml, NamesAndValuesReadTheSameDocumentAfterDocument) {
    const QString longName = QStringLiteral("n") + QString(70, QLatin1Char('x'));
    for (int k = 0; k < 300; ++k) {
        SCOPED_TRACE(k);
        const QString element = QStringLiteral("e%1").arg(k % 97);
        const QString attribute = QStringLiteral("a%1").arg(k % 89);
        const QString value = QStringLiteral("v%1").arg(k % 83);
        const QString text = QStringLiteral("<%1 %2=\"%3\" %4=\"%3\"><%4/></%1>").arg(element, attribute, value, longName);
        const fw::XmlDocument doc(text);
        const fw::XmlNode root = doc.documentElement();
        EXPECT_EQ(root.name(), element);
        EXPECT_EQ(root.attributeName(0), attribute);
        EXPECT_EQ(root.getAttribute(attribute), value);
        EXPECT_EQ(root.attributeName(1), longName);
        EXPECT_EQ(root.firstChild().name(), longName);
        EXPECT_EQ(doc.toString(), fw::XmlDocument(doc.toString()).toString());
    }
}


// A long read says that it goes on every few thousand elements, to the
// listener of its thread, by either reader (the plain one, and
// Qt's for what the plain one declines, here a DOCTYPE); what the listener
// raises ends the read and leaves the document as it was.
TEST(Xml, ALongReadSaysItGoesOnAndAListenersStopLeavesTheDocumentAsItWas) {
    QString many = QStringLiteral("<r>");
    for (int i = 0; i < 10000; ++i)
        many += QStringLiteral("<p n=\"%1\"/>").arg(i);
    many += QStringLiteral("</r>");
    const QString declined = QStringLiteral("<!DOCTYPE r>") + many;
    for (const QString& text : {many, declined}) {
        int told = 0;
        {
            const fw::XmlReadListening listening([&told] { ++told; });
            fw::XmlDocument doc(text);
            EXPECT_EQ(doc.documentElement().childCount(), 10000);
        }
        EXPECT_GE(told, 2);
        EXPECT_LE(told, 3) << "told at every element";
        fw::XmlDocument doc(QStringLiteral("<kept/>"));
        struct Stopped {};
        {
            const fw::XmlReadListening listening([] { throw Stopped{}; });
            EXPECT_THROW(doc.loadXml(text), Stopped);
        }
        EXPECT_EQ(doc.documentElement().name(), QStringLiteral("kept"));
        // No listener is left once the object is gone.
        const int before = told;
        fw::XmlDocument again(text);
        EXPECT_EQ(told, before);
    }
}

} // namespace
