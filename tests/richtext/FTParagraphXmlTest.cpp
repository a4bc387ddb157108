// The paragraph's element of the document XML (written, read, inserted at
// an offset, and read from damaged files), its hand-over to the RTF writer,
// and its audit, dumps and comparison.
#include <gtest/gtest.h>

#include <QImage>

#include "LayoutKit.h"
#include "framework/core/Xml.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/FTTabStops.h"
#include "richtext/items/FTMarker.h"
#include "richtext/items/FTPicture.h"
#include "richtext/rtf/RTFWriter.h"

namespace {

using Alignment = tv::FTParagraph::Alignment_Type;

// Gives the tests a document with two paragraph styles, 0 "Normal" as the default and 7 "Heading",
// and two helpers that turn an element's text into a paragraph and back. The RTF and audit tests
// build on the same set-up.
class ParagraphXml : public ::testing::Test, public tvtest::LayoutKit {
protected:
    ParagraphXml() {
        // 468 points are 6.5 inches, wide enough for the short texts here to stay on one line; the
        // line dump test narrows the column itself.
        setWrap(468);
        auto normal = fw::Ref<tv::FTParagraphStyle>::make(control, QStringLiteral("Normal"));
        normal->setId(0);
        doc->addParagraphStyle(normal);
        doc->defaultParagraphStyle = normal;
        auto heading = fw::Ref<tv::FTParagraphStyle>::make(control, QStringLiteral("Heading"));
        heading->setId(7);
        doc->addParagraphStyle(heading);
    }
    // A new paragraph read from the element's text.
    fw::Ref<tv::FTParagraph> read(const QString& element) {
        // The paragraph joins the document before its element is read, so that style names can be
        // looked up among the document's styles. It goes in at index 1, behind the kit's own
        // paragraph p.
        fw::XmlDocument xml(element);
        auto q = tv::FTParagraph::make(control);
        doc->insertParagraph(1, q);
        q->addXmlNode(xml.documentElement());
        return q;
    }
    // Writes into a fresh document, so nothing from an earlier call shows. The results are
    // compared as text, which makes the order of the attributes part of what is tested.
    static QString written(tv::FTParagraph& paragraph) {
        fw::XmlDocument xml;
        auto e = xml.createElement(QStringLiteral("FTParagraph"));
        xml.appendChild(e);
        paragraph.getXML(xml, e);
        return e.toString();
    }
};

TEST_F(ParagraphXml, ANewParagraphWritesOnlyItsSpacingAlignmentStyleAndRun) {
    const auto q = tv::FTParagraph::make(control, 0, std::int64_t(0));
    // Values that say nothing, such as zero margins and no page break, are left out, but the empty
    // run is written with its font and size, so the paragraph keeps its character format.
    EXPECT_EQ(written(*q), QStringLiteral("<FTParagraph ls=\"1\" a=\"1\" ps=\"Normal\"><FTStyleRun f=\"Arial\" s=\"10\" t=\"\"/></FTParagraph>"));
}

TEST_F(ParagraphXml, AttributesReadBackAsTheirValues) {
    struct Row {
        const char* name;
        const char* attributes;
        Alignment alignment;
        quint32 background;
        bool pageBreak;
    };
    // In the file the transparency comes last, in the stored value it is the top byte: FF000080
    // becomes 0x80FF0000. 0xFFFFFFFF is what a paragraph without "bc" holds, and None the
    // alignment of one without "a". A fraction is cut, not rounded, so 2.9 gives 2, Center.
    const Row rows[] = {
        {"six digits: opaque red", "bc=\"FF0000\"", Alignment::None, 0x00FF0000, false},
        {"eight digits: the transparency last", "bc=\"FF000080\"", Alignment::None, 0x80FF0000, false},
        {"decimal fields", "bc=\"255 0 0\"", Alignment::None, 0x00FF0000, false},
        {"page break in any case", "pb=\"TRUE\"", Alignment::None, 0xFFFFFFFF, true},
        {"a fractional alignment is cut", "a=\"2.9\"", Alignment::Center, 0xFFFFFFFF, false},
        {"an alignment out of range is None", "a=\"7\"", Alignment::None, 0xFFFFFFFF, false},
        {"so is a negative one", "a=\"-1\"", Alignment::None, 0xFFFFFFFF, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto q = read(QStringLiteral("<FTParagraph %1><FTStyleRun t=\"x\"/></FTParagraph>")
                                .arg(QString::fromLatin1(row.attributes)));
        EXPECT_EQ(q->getAlignment(), row.alignment);
        EXPECT_EQ(q->pa->backgroundColor.value(), row.background);
        EXPECT_EQ(q->getPageBreak(), row.pageBreak);
    }
    // Writing turns the bytes round again, so a colour with transparency comes out as the eight
    // digits it was read from.
    EXPECT_TRUE(written(*read(QStringLiteral("<FTParagraph bc=\"FF000080\"/>"))).contains(QStringLiteral("bc=\"FF000080\"")));
}

TEST_F(ParagraphXml, TheStyleIsStoredByNameAndAnUnknownNameGivesTheDefault) {
    // The name is matched without regard to case: "heading" finds "Heading" and its id 7.
    EXPECT_EQ(read(QStringLiteral("<FTParagraph ps=\"heading\"/>"))->getParagraphStyle(), 7);
    // 0 is the id of "Normal", the document's default style.
    EXPECT_EQ(read(QStringLiteral("<FTParagraph ps=\"Nowhere\"/>"))->getParagraphStyle(), 0);
}

TEST_F(ParagraphXml, AParagraphReadBackWritesTheSameElement) {
    const QString element = QStringLiteral(
        "<FTParagraph as=\"0.25\" bs=\"0.5\" ls=\"1.5\" a=\"3\" lm=\"0.5\" rm=\"0.25\" bc=\"00FF00\" fi=\"0.125\" "
        "pb=\"True\" ps=\"Heading\" ts=\"1:1:\"><FTStyleRun t=\"ab\"/><FTTab/><FTStyleRun t=\"cd\"/></FTParagraph>");
    const auto q = read(element);
    // The written forms after one and after two readings are compared, not the source itself,
    // because the writer also gives the runs the font and size that the source leaves out.
    EXPECT_EQ(written(*q), written(*read(written(*q))));
    // The check stops before the tab stops and the runs; up to there the output must equal the
    // source, attribute order included.
    EXPECT_TRUE(written(*q).startsWith(
        QStringLiteral("<FTParagraph as=\"0.25\" bs=\"0.5\" ls=\"1.5\" a=\"3\" lm=\"0.5\" rm=\"0.25\" bc=\"00FF00\" "
                       "fi=\"0.125\" pb=\"True\" ps=\"Heading\"")));
    EXPECT_EQ(q->getText(false), QStringLiteral("ab\tcd"));
}

// A shadow stored as off leaves no values behind: the run reads as the same
// run without a shadow, so it joins its like at once, not only after the
// file has been written and read once more.
TEST_F(ParagraphXml, AShadowStoredAsOffReadsAsNoShadow) {
    const char* const elements[] = {
        "<FTParagraph><FTStyleRun t=\"ab\"/><FTStyleRun t=\"cd\" sha=\"f 000000 2 50 3 45 0\"/></FTParagraph>",
        // as a fuzzer found it: another letter than "t" also means off
        "<FTParagraph><FTStyleRun f=\"Arial\" s=\"12\" t=\"ab\"/><FT/>/><FTStyleRun t=\"af|eeMcushl=ing(f=\" "
        "sha=\"s 000000 2 50 3 45 0\"/></FTParagraph>",
    };
    for (const char* element : elements) {
        SCOPED_TRACE(element);
        // Values left over from the shadow would keep the two runs apart in this first output, and
        // the second reading, no longer seeing the shadow, would join them. The two texts would
        // then differ.
        const QString once = written(*read(QString::fromUtf8(element)));
        EXPECT_EQ(written(*read(once)), once);
        EXPECT_FALSE(once.contains(QStringLiteral("sha=")));
    }
}

// Faults: numbers from the file skipped the setters' guards (a negative
// spacing, a NaN margin, a margin wider than the page that hid the text).
TEST_F(ParagraphXml, DamagedNumbersAreHeldSoThatTheTextStillShows) {
    struct Row {
        const char* name;
        const char* attributes;
        double spacing, left, indent;
    };
    // The margin and indent rows give a valid spacing of 1, so that only the value under test is
    // out of order. Values out of range go to the nearest end for spacing, 1 or 10, but margins
    // and indents fall back to 0.
    const Row rows[] = {
        {"a negative spacing is single spacing", "ls=\"-2\"", 1.0, 0, 0},
        {"no spacing is single spacing", "", 1.0, 0, 0},
        // Held to what the style editor offers: 10^300 gave a line a page.
        {"a huge spacing is ten lines", "ls=\"1e300\"", 10.0, 0, 0},
        {"a spacing under single is single", "ls=\"0.25\"", 1.0, 0, 0},
        {"a spacing inside the range stays", "ls=\"2.5\"", 2.5, 0, 0},
        {"a margin that is not a number is 0", "ls=\"1\" lm=\"nan\"", 1.0, 0, 0},
        {"an infinite margin is 0", "ls=\"1\" lm=\"inf\"", 1.0, 0, 0},
        {"a margin past the page gives way", "ls=\"1\" lm=\"1e308\"", 1.0, 0, 0},
        {"an indent past the page goes", "ls=\"1\" fi=\"1e308\"", 1.0, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto q = read(QStringLiteral("<FTParagraph %1 a=\"1\"><FTStyleRun t=\"visible\"/></FTParagraph>")
                                .arg(QString::fromLatin1(row.attributes)));
        EXPECT_EQ(q->getLineSpacing(), row.spacing);
        EXPECT_EQ(q->getLeftMargin(), row.left);
        EXPECT_EQ(q->getFirstIndent(), row.indent);
        q->composeLines();
        ASSERT_EQ(q->getLineCount(), 1);
        EXPECT_EQ(q->getLine(0)->getText(), QStringLiteral("visible"));
    }
}

// Fault: a comment between two items ended the paragraph's reading.
TEST_F(ParagraphXml, TextAndCommentsBetweenItemsAreSkipped) {
    // The second run is bold so that the two cannot join: a count of 2 then shows that neither the
    // comment nor the loose text became an item.
    const auto q = read(QStringLiteral(
        "<FTParagraph><FTStyleRun t=\"ab\"/><!-- a note -->text<FTStyleRun t=\"cd\" b=\"True\"/></FTParagraph>"));
    EXPECT_EQ(q->getText(false), QStringLiteral("abcd"));
    EXPECT_EQ(q->getItemCount(), 2);
}

TEST_F(ParagraphXml, AnUnknownElementIsReportedAndTheRestReads) {
    const auto q = read(QStringLiteral("<FTParagraph><Gadget/><FTStyleRun t=\"ab\"/></FTParagraph>"));
    // The unknown element is noted once with the control, and reading goes on with the run after
    // it.
    EXPECT_EQ(control->unrecognized.size(), 1);
    EXPECT_EQ(q->getText(false), QStringLiteral("ab"));
}

TEST_F(ParagraphXml, InsertingAnElementCountsWhatWasInserted) {
    run(QStringLiteral("xy"));
    // The insertion below is given as an offset, so the items' positions are brought up to date
    // first.
    p->updatePositions(true);
    fw::XmlDocument xml(QStringLiteral("<FTParagraph a=\"3\"><FTStyleRun t=\"ab\"/><FTTab/></FTParagraph>"));
    // Offset 1 lies between "x" and "y". The result counts characters, not items: two for "ab" and
    // one for the tab.
    EXPECT_EQ(p->insertXmlNode(xml.documentElement(), 1, false), 3);
    EXPECT_EQ(p->getText(false), QStringLiteral("xab\ty"));
    // The element asks for alignment 3, but with false as the last argument the paragraph keeps
    // its own.
    EXPECT_EQ(p->getAlignment(), Alignment::Left);
}

// Fault: refused pictures were counted, so the caret went past the end.
TEST_F(ParagraphXml, ARefusedPictureIsNotCounted) {
    control->allowPictures = false;
    fw::XmlDocument xml(QStringLiteral(
        "<FTParagraph><FTStyleRun t=\"ab\"/><FTPicture w=\"1\" h=\"1\" d=\"AAAA\"/></FTParagraph>"));
    // Just the two letters count. The result has to agree with the paragraph's length below, since
    // a caret moved by it must stay inside the text.
    EXPECT_EQ(p->insertXmlNode(xml.documentElement(), 0, true), 2);
    EXPECT_EQ(p->getLength(), 2);
}

// Hands a paragraph to a writer that records each call as text, so the tests can check the calls
// and their order without reading any RTF.
class ParagraphRtf : public ParagraphXml {
protected:
    QStringList handedOver(tv::FTParagraph& paragraph) {
        tv::RTFWriter writer(tv::RTFWriter::CallRecord::On);
        paragraph.getRTF(writer);
        return writer.calls();
    }
};

TEST_F(ParagraphRtf, TheParagraphsSettingsGoFirstThenItsItems) {
    p->pa.edit().pageBreak = true;
    p->pa.edit().paragraphStyle = 7;
    p->pa.edit().alignment = 2;
    p->pa.edit().leftMargin = 0.5;
    p->pa.edit().lineSpacing = 1.5;
    run(QStringLiteral("ab"));
    const auto calls = handedOver(*p);
    ASSERT_GE(calls.size(), 12);
    // The style goes over by name, not by its id 7, and the alignment one lower than stored, 2
    // becoming 1. Zero spaces and margins are passed on too, unlike in the XML, where they are
    // left out.
    EXPECT_EQ(calls.mid(0, 10), QStringList({"newParagraph", "setPageBreak", "setParagraphStyle Heading",
                                             "setAlignment 1", "setBeforeSpace 0", "setAfterSpace 0",
                                             "setLineSpacing 1.5", "setLeftMargin 0.5", "setRightMargin 0",
                                             "setFirstIndent 0"}));
    EXPECT_TRUE(calls.contains(QStringLiteral("setText ab")));
    // With text in the paragraph, no character format comes directly after the paragraph's
    // settings; the empty paragraph further down does give its run's format.
    EXPECT_FALSE(calls.mid(0, 12).contains(QStringLiteral("setFont Arial")));
}

TEST_F(ParagraphRtf, AlignmentNoneSetsNoneAndADeletedStyleNoName) {
    p->pa.edit().alignment = 0;
    // No style has the id 99, so there is no name to hand over and the call is left out.
    p->pa.edit().paragraphStyle = 99;
    run(QString());
    const auto calls = handedOver(*p);
    EXPECT_FALSE(calls.join(QLatin1Char('|')).contains(QStringLiteral("setAlignment")));
    EXPECT_FALSE(calls.join(QLatin1Char('|')).contains(QStringLiteral("setParagraphStyle")));
}

TEST_F(ParagraphRtf, AnEmptyParagraphKeepsItsRunsFormatting) {
    auto r = run(QString());
    r->setFontSize(14);
    r->changeStyle(1, true);
    // Styles 1 and 6 are bold and subscript, as the recorded calls show. With subscript on, the
    // size handed over is 9 in both calls, not the 14 set above.
    r->changeStyle(6, true);
    const auto calls = handedOver(*p);
    const auto at = calls.indexOf(QStringLiteral("setFont Arial"));
    ASSERT_GE(at, 0);
    EXPECT_EQ(calls.mid(at, 4), QStringList({"setFont Arial", "setFontSize 9", "setBold", "setSubscript 9"}));
}

// Fault: an empty paragraph without items, or beginning with another kind
// of item, crashed.
TEST_F(ParagraphRtf, AnEmptyParagraphWithoutARunGivesNoCharacterFormatting) {
    // Nothing has been added to p yet, so this is the case without items; the marker below makes
    // the one whose first item is no run.
    EXPECT_EQ(handedOver(*p).first(), QStringLiteral("newParagraph"));
    p->appendItem(fw::Ref<tv::FTMarker>::make(control, 0));
    EXPECT_FALSE(handedOver(*p).join(QLatin1Char('|')).contains(QStringLiteral("setFont")));
}

class ParagraphAudit : public ParagraphXml {};

TEST_F(ParagraphAudit, TheDumpShowsTheHeaderAndEachItem) {
    run(QString());
    p->updatePositions(true);
    const QStringList lines = p->dump().split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 6);
    // The header is the index between two rules of 39 dashes, then an empty line. The dump ends in
    // a line break, which is why the split gives an empty last entry.
    EXPECT_EQ(lines.mid(0, 4), QStringList({QString(39, QLatin1Char('-')), QStringLiteral("Paragraph index: 0"),
                                            QString(39, QLatin1Char('-')), QString()}));
    EXPECT_EQ(lines.last(), QString());
    EXPECT_TRUE(lines.contains(QStringLiteral("Style Run")));
}

TEST_F(ParagraphAudit, TheLineDumpNumbersTheLinesFromZero) {
    setWrap(63);
    run(QStringLiteral("aaaa bbbb cccc"));
    compose();
    const QString text = p->dumpLines();
    EXPECT_TRUE(text.contains(QStringLiteral("Line index: 0\n") + QString(16, QLatin1Char('-'))));
    EXPECT_TRUE(text.contains(QStringLiteral("Line index: 1")));
    EXPECT_TRUE(text.contains(QStringLiteral("Paragraph offset: 11")));
    // Gives the audit a slice to go through; the count of 1 afterwards shows that it was neither
    // dropped nor doubled.
    p->addFullProxy(0, 0);
    p->audit();   // nothing to see, nothing changes
    EXPECT_EQ(p->getProxyItemCount(), 1);
}

TEST_F(ParagraphAudit, ParagraphsCompareByMergedContent) {
    struct Row {
        const char* name;
        QStringList left, right;
        bool rightBold;
        std::int64_t result;
    };
    // 0 means alike and -1 different. The result is no order, so it is the same with the sides
    // exchanged and must not be used for sorting.
    const Row rows[] = {
        {"split differently", {"ab", "cd"}, {"abcd"}, false, 0},
        {"letter case ignored", {"ab"}, {"AB"}, false, 0},
        {"another style", {"ab"}, {"ab"}, true, -1},
        {"another text", {"ab"}, {"abc"}, false, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto left = tv::FTParagraph::make(control);
        auto right = tv::FTParagraph::make(control);
        // Each text becomes its own run, so "ab" and "cd" really stand as two items against the
        // single "abcd".
        for (const auto& t : row.left)
            left->appendItem(fw::Ref<tv::FTStyleRun>::make(control, t, true));
        for (const auto& t : row.right) {
            auto r = fw::Ref<tv::FTStyleRun>::make(control, t, true);
            r->bold = row.rightBold;
            right->appendItem(r);
        }
        EXPECT_EQ(left->operator_compare(right), row.result);
        EXPECT_EQ(right->operator_compare(left), row.result);
    }
    // An empty reference compares as different.
    EXPECT_EQ(p->operator_compare({}), -1);
}

} // namespace
