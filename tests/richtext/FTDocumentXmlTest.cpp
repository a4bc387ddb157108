// Range formatting, the selection's attributes, the document XML, RTF out
// and in, and what bad input leaves.
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "DocumentKit.h"
#include "OfficeKit.h"
#include "framework/core/Exceptions.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTLine.h"
#include "framework/core/Xml.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/FTSegment.h"
#include "richtext/FTTabStops.h"
#include "richtext/items/FTPicture.h"
#include "richtext/items/FTSoftReturn.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/items/FTTab.h"
#include "richtext/rtf/RTFWriter.h"

namespace {

using tv::FTDocument;
using tv::FTInsertionOffset;
using tvtest::at;
using tvtest::decorate;
using tvtest::documentWith;
using tvtest::texts;

fw::Ref<tv::FTStyleRun> runAt(const FTDocument& doc, std::int64_t paragraph, std::int64_t item) {
    return doc.getParagraph(paragraph)->getItem(item).as<tv::FTStyleRun>();
}

// The paragraph's runs that hold text, a bold one as "*text".
QString boldRuns(const FTDocument& doc, std::int64_t paragraph) {
    QStringList out;
    for (const auto& item : doc.getParagraph(paragraph)->items())
        if (const auto r = item.as<tv::FTStyleRun>(); r && !r->getText().isEmpty())
            out << (r->bold ? QStringLiteral("*") : QString()) + r->getText();
    return out.join(QLatin1Char(','));
}

TEST(DocumentFormat, ARangeIsCutAtParagraphEnds) {
    auto control = documentWith({QStringLiteral("abcd"), QStringLiteral("ef"), QStringLiteral("gh")});
    auto doc = control->getDoc();
    doc->changeBoldStyle(at(doc, 0, 2), at(doc, 2, 1), true);
    EXPECT_EQ(boldRuns(*doc, 0), QStringLiteral("ab,*cd"));   // cut at offset 2
    EXPECT_EQ(doc->getParagraph(1)->getItemCount(), 1);       // whole, not cut
    EXPECT_EQ(boldRuns(*doc, 1), QStringLiteral("*ef"));
    EXPECT_EQ(boldRuns(*doc, 2), QStringLiteral("*g,h"));
    // The whole document: every paragraph in its whole form, nothing cut.
    doc->changeSize(20, at(doc, 0, 0), at(doc, 2, 2));
    for (std::int64_t i = 0; i < 3; ++i)
        EXPECT_EQ(runAt(*doc, i, 0)->getFontSize(), 20);
    // An unset end changes nothing.
    auto unset = at(doc, 0, 0);
    unset.clear();
    doc->changeItalicStyle(unset, at(doc, 2, 2), true);
    EXPECT_FALSE(runAt(*doc, 1, 0)->italic);
}

TEST(DocumentFormat, ParagraphColoursSkipEndsNamingNoParagraph) {
    auto control = documentWith({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    auto doc = control->getDoc();
    doc->changeParagraphBackgroundColor(at(doc, 1, 0), at(doc, 1, 0), fw::rgb(255, 0, 0));
    EXPECT_FALSE(doc->getParagraph(0)->hasBackground());
    EXPECT_TRUE(doc->getParagraph(1)->hasBackground());
    auto unset = at(doc, 0, 0);
    unset.clear();
    doc->changeParagraphBackgroundColor(unset, at(doc, 4, 0), fw::rgb(0, 255, 0));   // no crash
    EXPECT_EQ(doc->getParagraph(2)->getBackgroundColor(), fw::rgb(0, 255, 0));
    doc->changeParagraphBackgroundColor(at(doc, 0, 0), at(doc, 2, 0));
    EXPECT_FALSE(doc->getParagraph(1)->hasBackground());
}

TEST(DocumentQueries, SwitchesAndValuesOverTheSelection) {
    auto control = documentWith({QStringLiteral("aaaa"), QStringLiteral("bbbb")});
    auto doc = control->getDoc();
    doc->changeSize(14, at(doc, 1, 0), at(doc, 1, 4));
    doc->changeBoldStyle(at(doc, 0, 0), at(doc, 0, 4), true);
    doc->setSelectionRange(0, 0, 1, 4);
    EXPECT_FALSE(doc->selectionBold(false));
    EXPECT_TRUE(doc->selectionBold(true));
    EXPECT_EQ(doc->selectionFontSize(-1), 0);
    EXPECT_EQ(doc->selectionFontSize(14), 14);
    doc->setSelectionRange(0, 0, 0, 4);
    EXPECT_TRUE(doc->selectionBold(false));
    EXPECT_EQ(doc->selectionFontSize(-1), 12);

    // Opacities 0 then 30 are mixed, as 30 then 0 are.
    doc->changeOpacity(30, at(doc, 1, 0), at(doc, 1, 4));
    doc->setSelectionRange(0, 0, 1, 4);
    EXPECT_EQ(doc->selectionOpacity(-1), 0);
    doc->changeOpacity(30, at(doc, 0, 0), at(doc, 0, 4));
    EXPECT_EQ(doc->selectionOpacity(-1), 30);
    doc->changeTextColor(at(doc, 1, 0), at(doc, 1, 4), fw::rgb(0, 0, 255));
    bool uniform = true;
    EXPECT_EQ(doc->selectionFontColor(uniform), fw::rgb(0, 0, 0));
    EXPECT_FALSE(uniform);

    // The caret: the binding decides the switches when the control has one.
    doc->deselectAll();
    doc->setInsertionPoint(std::int64_t(0), 2, false);
    EXPECT_TRUE(doc->selectionBold(false));
    control->styleBinding = fw::Ref<tv::FTCharacterStyle>::make(control, QStringLiteral("Typing"));
    EXPECT_FALSE(doc->selectionBold(true));
    EXPECT_EQ(doc->selectionLineSpacing(-1), 1.0);
    EXPECT_EQ(doc->getCurrentStyleRun(), runAt(*doc, 0, 0));
}

// The caret's paragraph's attributes are taken over only by the rules,
// counted in elements: the blanks of an indented fragment do not count.
TEST(DocumentXml, FragmentsGoInAtTheCaret) {
    auto control = documentWith({QStringLiteral("abcdef")});
    auto doc = control->getDoc();
    doc->setInsertionPoint(std::int64_t(0), 3, false);
    const QString fragment = QStringLiteral(
        "<root>\n  <Paragraphs>\n    <FTParagraph a=\"2\"><FTStyleRun t=\"XY\"/></FTParagraph>\n  </Paragraphs>\n</root>");
    doc->insertXml(fragment, false, false);
    EXPECT_EQ(texts(*doc), (QStringList{"abcXYdef"}));
    EXPECT_EQ(doc->getParagraph(0)->getAlignment(), tv::FTParagraph::Alignment_Type::Left);
    EXPECT_EQ(doc->getInsertionOffset()->offset, 5);
    doc->insertXml(fragment, true, false);   // one paragraph, first flag: attributes taken
    EXPECT_EQ(doc->getParagraph(0)->getAlignment(), tv::FTParagraph::Alignment_Type::Center);

    auto c2 = documentWith({QStringLiteral("abcdef")});
    auto d2 = c2->getDoc();
    d2->setInsertionPoint(std::int64_t(0), 3, false);
    d2->insertXml(QStringLiteral("<root><Paragraphs><FTParagraph><FTStyleRun t=\"1\"/></FTParagraph>"
                                 "<FTParagraph a=\"3\"><FTStyleRun t=\"2\"/></FTParagraph></Paragraphs></root>"),
                  false, false);
    EXPECT_EQ(texts(*d2), (QStringList{"abc1", "2def"}));
    EXPECT_EQ(d2->getParagraph(0)->getAlignment(), tv::FTParagraph::Alignment_Type::Left);
    EXPECT_EQ(d2->getParagraph(1)->getAlignment(), tv::FTParagraph::Alignment_Type::Right);
    EXPECT_EQ(d2->getInsertionOffset()->dump(), QStringLiteral("(1, 1, False)"));
}

TEST(DocumentXml, ACopyOfTheWholeDocumentReadsBackTheSame) {
    auto control = documentWith({QStringLiteral("one\ttwo"), QString(), QStringLiteral("three")});
    auto doc = control->getDoc();
    doc->changeBoldStyle(at(doc, 0, 0), at(doc, 0, 3), true);
    const QString xml = doc->getXML();
    auto other = tv::HeadlessTextControl::make();
    other->getDoc()->insertXml(xml, true, true);
    EXPECT_EQ(other->getDoc()->getText(), doc->getText());
    EXPECT_EQ(boldRuns(*other->getDoc(), 0), QStringLiteral("*one,two"));
    // The range form has the whole header; a reversed range no paragraph.
    const QString reversed = doc->getXML(at(doc, 2, 1), at(doc, 0, 0));
    EXPECT_TRUE(reversed.contains(QStringLiteral("<FTParagraphStyle")));
    EXPECT_TRUE(reversed.contains(QStringLiteral("<Paragraphs/>")));
}

// A space or spacing beyond the page given to a paragraph is held where it
// is set, as the reader holds what it reads: the largest double saved
// reopens as the number that was saved, not as the page's height.
TEST(DocumentXml, ANumberBeyondThePageIsHeldWhereItIsSetAndReopensTheSame) {
    const double big = std::numeric_limits<double>::max();
    using Set = std::function<void(tv::FTParagraph&, double)>;
    const struct {
        const char* name;
        Set set;
        std::function<double(const tv::FTParagraph&)> get;
    } rows[] = {
        {"space after", [](tv::FTParagraph& p, double v) { p.setAfterSpace(v); },
         [](const tv::FTParagraph& p) { return p.getParagraphAttributes().afterSpace; }},
        {"space before", [](tv::FTParagraph& p, double v) { p.setBeforeSpace(v); },
         [](const tv::FTParagraph& p) { return p.getParagraphAttributes().beforeSpace; }},
        {"line spacing", [](tv::FTParagraph& p, double v) { p.setLineSpacing(v); },
         [](const tv::FTParagraph& p) { return p.getParagraphAttributes().lineSpacing; }},
    };
    for (const auto& row : rows)
        for (const double v : {big, -big}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(row.name)).arg(v).toStdString());
            auto control = documentWith({QStringLiteral("one"), QStringLiteral("two")});
            const auto doc = control->getDoc();
            auto p = doc->getParagraph(0);
            row.set(*p, v);
            const double held = row.get(*p);
            EXPECT_LE(std::fabs(held), doc->docMargins.pageHeight);
            auto other = tv::HeadlessTextControl::make();
            other->getDoc()->insertXml(doc->getXML(), true, true);
            EXPECT_EQ(row.get(*other->getDoc()->getParagraph(0)), held);
        }
}

// Margins, an indent or a space the page has no room for, however the
// paragraph came by them (setters one at a time, a style, a page or page
// margins changed afterwards), compose as the page holds them: the text
// shows, and the saved document reopens with the same values and the same
// line breaks. Fault: the live paragraph kept what the reader changes, so
// it had no lines at all yet reopened with other margins.
TEST(DocumentXml, MarginsThePageHasNoRoomForShowAndReopenAsTheyShow) {
    using Way = std::function<void(FTDocument&, tv::FTParagraph&)>;
    const auto composed = [](FTDocument& d) {
        d.compose();
    };
    // The letter page of a new document: 6.5 inches between its margins.
    const struct {
        const char* name;
        Way way;
    } rows[] = {
        {"two setters that together leave no room", [](FTDocument&, tv::FTParagraph& p) {
             p.setLeftMargin(4);
             p.setRightMargin(3);
         }},
        {"a paragraph style with large margins", [](FTDocument& d, tv::FTParagraph& p) {
             auto style = fw::Ref<tv::FTParagraphStyle>::make(d.parentControl(), QStringLiteral("Wide"));
             style->setLeftMargin(5);
             style->setRightMargin(4);
             style->setFirstIndent(1);
             d.addParagraphStyle(style);
             p.setParagraphStyle(style->getId(), true);
         }},
        {"the page made narrower after the margins were set", [&](FTDocument& d, tv::FTParagraph& p) {
             p.setLeftMargin(3);
             p.setRightMargin(2);
             composed(d);
             d.setPageSize(5, 11);
             d.markAllParagraphsDirty();
         }},
        {"the page's margins made wider after the paragraph's", [&](FTDocument& d, tv::FTParagraph& p) {
             p.setLeftMargin(4);
             p.setRightMargin(1);
             p.setFirstIndent(-2);
             composed(d);
             d.setMargins(2.5, 2.5, 1, 1);
         }},
        {"the page made shorter after a large space before", [&](FTDocument& d, tv::FTParagraph& p) {
             p.setBeforeSpace(9);
             p.setAfterSpace(-8);
             composed(d);
             d.setPageSize(8.5, 5);
             d.markAllParagraphsDirty();
         }},
        {"a first indent that leaves the first line no room", [](FTDocument&, tv::FTParagraph& p) {
             p.setLeftMargin(3);
             p.setRightMargin(3);
             p.setFirstIndent(0.5);
         }},
        {"a first line a whole area left of the page's margin", [](FTDocument&, tv::FTParagraph& p) {
             p.setLeftMargin(-3);
             p.setFirstIndent(-5);
         }},
        // The RTF reader gives up margins that leave no room as it reads
        // them; the indent it leaves the first line no room with.
        {"an RTF text read in", [](FTDocument& d, tv::FTParagraph&) {
             d.setRTF(QStringLiteral("{\\rtf1\\ansi\\li5760\\ri2880\\fi1440 Margins that leave no room on the "
                                     "page still show the text, and the document reopens as it showed.\\par}"));
         }},
    };
    // The left and right margins, the indent, the spaces before and after,
    // and the lengths of the lines.
    struct Shown {
        std::vector<double> values;
        std::vector<std::int64_t> lines;
    };
    const auto shown = [](const tv::FTParagraph& p) {
        Shown s{{p.getLeftMargin(), p.getRightMargin(), p.getFirstIndent(), p.getBeforeParagraphSpace(),
                 p.getAfterParagraphSpace()},
                {}};
        for (std::int64_t i = 0; i < p.getLineCount(); ++i)
            s.lines.push_back(p.getLine(i)->getLength());
        return s;
    };
    const QString text = QStringLiteral("Margins that leave no room on the page still show the text, and the "
                                        "document reopens with the margins it was shown with.");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto control = documentWith({text, QStringLiteral("after")});
        const auto doc = control->getDoc();
        row.way(*doc, *doc->getParagraph(0));
        composed(*doc);
        const auto live = shown(*doc->getParagraph(0));
        EXPECT_FALSE(live.lines.empty());
        auto other = tv::HeadlessTextControl::make();
        other->getDoc()->setXML(doc->getXML());
        composed(*other->getDoc());
        const auto reopened = shown(*other->getDoc()->getParagraph(0));
        EXPECT_EQ(reopened.values, live.values);
        EXPECT_EQ(reopened.lines, live.lines);
    }
}

// A range written again after a change is what getXML writes then: the
// paragraphs the change marked, and those it moved, are written anew, the
// others copied from the first writing.
TEST(DocumentXml, ARangeWrittenAgainIsTheRangeAsItIsNow) {
    using Change = std::function<void(const fw::Ref<FTDocument>&)>;
    const std::vector<std::pair<const char*, Change>> changes = {
        {"nothing", [](const fw::Ref<FTDocument>&) {}},
        {"a margin between the ends", [](const fw::Ref<FTDocument>& d) { d->getParagraph(2)->setLeftMargin(0.5); }},
        {"bold over two paragraphs",
         [](const fw::Ref<FTDocument>& d) { d->changeBoldStyle(at(d, 2, 1), at(d, 3, 2), true); }},
        {"the style renamed and applied again",
         [](const fw::Ref<FTDocument>& d) {
             const auto quote = d->getParagraphStyle(7);
             quote->styleName = QStringLiteral("Cite");
             quote->setLeftMargin(0.25);
             d->getParagraph(3)->setParagraphStyle(7, true);
         }},
        {"a paragraph inserted", [](const fw::Ref<FTDocument>& d) { d->addNewParagraph(d->getParagraph(1)); }},
        {"a paragraph removed", [](const fw::Ref<FTDocument>& d) { d->removeParagraph(2); }},
        {"the first paragraph bold",
         [](const fw::Ref<FTDocument>& d) { d->changeBoldStyle(at(d, 0, 0), at(d, 0, 4), true); }},
    };
    for (const auto& [name, change] : changes) {
        auto control = documentWith({QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("gamma"),
                                     QStringLiteral("delta"), QStringLiteral("epsilon"), QStringLiteral("zeta")});
        auto doc = control->getDoc();
        auto quote = fw::Ref<tv::FTParagraphStyle>::make(control, QStringLiteral("Quote"));
        quote->setId(7);
        doc->addParagraphStyle(quote);
        doc->getParagraph(3)->setParagraphStyle(7, true);
        const auto start = at(doc, 0, 2);
        const auto end = at(doc, 5, 3);
        const auto before = doc->getXMLWithParts(start, end);
        EXPECT_EQ(before.text, doc->getXML(start, end)) << name;
        EXPECT_EQ(before.parts.size(), 4u) << name;   // the four whole paragraphs between the ends
        change(doc);
        EXPECT_EQ(doc->getXMLAgain(start, end, before), doc->getXML(start, end)) << name;
    }
}

// Appending a report while text is selected once deleted the selection.
TEST(DocumentXml, AppendingKeepsTheSelectedText) {
    auto control = documentWith({QStringLiteral("keep me")});
    auto doc = control->getDoc();
    auto source = documentWith({QStringLiteral("report")});
    doc->setSelectionRange(0, 0, 0, 4);
    doc->appendFTC(source);
    EXPECT_EQ(doc->getText(), QStringLiteral("keep mereport"));
    EXPECT_FALSE(doc->isSelected());
    doc->appendXML(QStringLiteral("<root><Paragraphs><FTParagraph><FTStyleRun t=\"!\"/></FTParagraph></Paragraphs></root>"));
    EXPECT_EQ(doc->getText(), QStringLiteral("keep mereport!"));
}

// A damaged paste is read before anything changes: text, selection and caret stay.
TEST(DocumentXml, BadFragmentsChangeNothing) {
    auto control = documentWith({QStringLiteral("abc"), QStringLiteral("def")});
    auto doc = control->getDoc();
    const QStringList bad = {
        QStringLiteral("<root><Paragraphs><FTParagraph><FTStyleRun t=\"x\""),
        QStringLiteral("<!DOCTYPE root [<!ENTITY big \"boom\">]><root><Paragraphs><FTParagraph>"
                       "<FTStyleRun t=\"&big;\"/></FTParagraph></Paragraphs></root>"),
        QString(50 * 1024 * 1024, QLatin1Char(' ')),
    };
    for (const auto& text : bad) {
        SCOPED_TRACE(text.left(40).toStdString());
        doc->setSelectionRange(0, 1, 1, 1);
        doc->setInsertionPoint(std::int64_t(1), 1, false);
        try {
            doc->insertXml(text, false, false);
            ADD_FAILURE() << "no error";
        } catch (const fw::UnsupportedFormatException& e) {
            EXPECT_FALSE(e.message().isEmpty());
        }
        EXPECT_EQ(texts(*doc), (QStringList{"abc", "def"}));
        EXPECT_EQ(doc->getSelectionLength(), 3);
        EXPECT_EQ(doc->getInsertionOffset()->dump(), QStringLiteral("(1, 1, False)"));
    }
}

TEST(DocumentRtf, ReadingKeepsTheSelectionUntilTheTextIsRead) {
    auto control = documentWith({QStringLiteral("abc")});
    auto doc = control->getDoc();
    doc->setSelectionRange(0, 0, 0, 1);
    EXPECT_FALSE(doc->insertRtfString(QString()));
    EXPECT_EQ(doc->getSelectionLength(), 1);
    EXPECT_THROW(doc->insertRtfString(QStringLiteral("not rtf")), fw::UnsupportedFormatException);
    EXPECT_EQ(doc->getSelectionLength(), 1);
    EXPECT_EQ(doc->getText(), QStringLiteral("abc"));
    // Cut off: the text it holds.
    EXPECT_TRUE(doc->insertRtfString(QStringLiteral("{\\rtf1 {\\b")));
    EXPECT_EQ(doc->getText(), QStringLiteral("abc"));
    doc->setSelectionRange(0, 0, 0, 1);
    EXPECT_TRUE(doc->insertRtfString(QStringLiteral("{\\rtf1 {\\b B}old\\par x}")));
    EXPECT_EQ(texts(*doc), (QStringList{"Bold", "xbc"}));
    EXPECT_EQ(boldRuns(*doc, 0), QStringLiteral("*B,old"));
    EXPECT_EQ(doc->docMargins.pageWidth, 8.5);   // the page is never taken over
}

// A pasted text whose first paragraph starts a page goes in as the document
// would lay it out: an empty paragraph before the break, whose (empty)
// content is what joins the caret's paragraph.
TEST(DocumentRtf, APastedTextThatStartsWithAPageBreakKeepsTheBreak) {
    auto control = documentWith({QStringLiteral("abc")});
    auto doc = control->getDoc();
    doc->getInsertionPoint()->setInsertionPoint(std::int64_t(0), 1, false, false);
    EXPECT_TRUE(doc->insertRtfString(QStringLiteral("{\\rtf1 \\pard\\pagebb One\\par Two}")));
    EXPECT_EQ(texts(*doc), (QStringList{"a", "One", "Twobc"}));
    ASSERT_EQ(doc->getParagraphCount(), 3);
    EXPECT_FALSE(doc->getParagraph(0)->getPageBreak());
    EXPECT_TRUE(doc->getParagraph(1)->getPageBreak());
    EXPECT_FALSE(doc->getParagraph(2)->getPageBreak());
}

TEST(DocumentRtf, TheWriterGivesTextStylesAndThePage) {
    auto control = documentWith({QStringLiteral("Bold and {plain}"), QStringLiteral("caf\u00E9")});
    auto doc = control->getDoc();
    doc->changeBoldStyle(at(doc, 0, 0), at(doc, 0, 4), true);
    doc->xmlCreator = QStringLiteral("Tavro");
    const QString rtf = doc->getRTF();
    EXPECT_TRUE(rtf.startsWith(QStringLiteral("{\\rtf1")));
    EXPECT_TRUE(rtf.contains(QRegularExpression(QStringLiteral("\\\\b [^}]*Bold"))));
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\{plain\\}")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("caf\\'E9")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\paperw12240 \\paperh15840 ")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("{\\info \\company Tavro \\version ")));
    EXPECT_TRUE(rtf.endsWith(QStringLiteral("\\par}}")));
    // What the writer writes, the reader reads back; every paragraph ends in
    // "\par", so an empty one opens after the last.
    auto other = tv::HeadlessTextControl::make();
    other->getDoc()->insertRtfString(rtf);
    EXPECT_EQ(texts(*other->getDoc()), (QStringList{"Bold and {plain}", QStringLiteral("caf\u00E9"), QString()}));
    const QString empty = doc->getRTF(at(doc, 1, 1), at(doc, 0, 0));
    EXPECT_FALSE(empty.contains(QStringLiteral("\\pard")));
}

// A shadow keeps its direction through RTF: the reader turns the written
// pair back into the angle it came from, whichever quarter it lies in.
TEST(DocumentRtf, AShadowKeepsItsDirectionThroughRtf) {
    for (const double angle : {0.0, 30.0, 90.0, 180.0, 270.0}) {
        SCOPED_TRACE(angle);
        auto control = documentWith({QStringLiteral("shade")});
        auto doc = control->getDoc();
        doc->changeShadow(true, fw::rgb(0, 0, 0), 4, 0, 50, angle, 0, at(doc, 0, 0), at(doc, 0, 5));
        auto other = tv::HeadlessTextControl::make();
        other->getDoc()->insertRtfString(doc->getRTF());
        const auto run = runAt(*other->getDoc(), 0, 0);
        ASSERT_TRUE(run);
        EXPECT_EQ(run->getText(), QStringLiteral("shade"));
        EXPECT_TRUE(run->hasShadow());
        EXPECT_EQ(run->shadowOffset(), 4);
        EXPECT_EQ(run->shadowAngle(), angle);
    }
}

// The boxes a report draws (its box begin and end stops) go out as the
// paragraph's four borders and come back as boxes, each bar stop as what it
// was and the paragraph with its own indents; a paragraph framed on fewer
// sides, or not at all, keeps its bars as bars. Without this program's
// marks (another program's RTF) the bar stops of a framed paragraph are a
// box's edges in turn.
QStringList stopCodes(tv::FTDocument& doc, std::int64_t paragraph) {
    QStringList out;
    if (const auto stops = doc.getParagraph(paragraph)->getTabStops())
        for (std::int64_t i = 0; i < stops->count(); ++i)
            out << QStringLiteral("%1@%2").arg((*stops)[i]->getSubType()).arg((*stops)[i]->getPosition());
    return out;
}

TEST(DocumentRtf, BoxesGoOutAsParagraphBordersAndComeBack) {
    const QString borders = QStringLiteral("\\brdrt\\brdrs\\brdrw10\\brsp20\\brdrcf");
    const struct {
        const char* name;
        QList<std::pair<const char*, double>> stops;   // bar stops: code, inches
        bool framed;
        QStringList back;
    } written[] = {
        {"one box", {{"bl", 1}, {"br", 3}}, true, {"bl@1", "br@3"}},
        {"two boxes side by side", {{"bl", 1}, {"br", 2}, {"bl", 2.5}, {"br", 4}}, true,
         {"bl@1", "br@2", "bl@2.5", "br@4"}},
        // A box that holds a rule and a plain bar, as the match tables draw.
        {"a box with a rule and a bar", {{"bl", 1}, {"rl", 1}, {"", 2}, {"rr", 2}, {"br", 3}}, true,
         {"bl@1", "rl@1", "@2", "rr@2", "br@3"}},
        {"a bar", {{"", 1.5}}, false, {"@1.5"}},
    };
    for (const auto& row : written) {
        SCOPED_TRACE(row.name);
        auto control = documentWith({QStringLiteral("Pair")});
        auto doc = control->getDoc();
        doc->getParagraph(0)->setLeftMargin(0.5);
        doc->getParagraph(0)->setRightMargin(0.25);
        doc->getParagraph(0)->setFirstIndent(0.125);
        for (const auto& [code, inches] : row.stops)
            doc->getParagraph(0)->addTabStop(5, inches, QString::fromLatin1(code), 0);
        const QString rtf = doc->getRTF();
        EXPECT_EQ(rtf.contains(borders), row.framed) << rtf.toStdString();
        for (const char* side : {"\\brdrb\\brdrs", "\\brdrl\\brdrs", "\\brdrr\\brdrs"})
            EXPECT_EQ(rtf.contains(QLatin1String(side)), row.framed) << side;
        auto other = tv::HeadlessTextControl::make();
        other->getDoc()->insertRtfString(rtf);
        EXPECT_EQ(stopCodes(*other->getDoc(), 0), row.back);
        const auto back = other->getDoc()->getParagraph(0);
        EXPECT_EQ(back->getLeftMargin(), 0.5);
        EXPECT_EQ(back->getRightMargin(), 0.25);
        EXPECT_EQ(back->getFirstIndent(), 0.125);
    }
    const struct {
        const char* name;
        const char* rtf;
        QStringList stops;
    } read[] = {
        {"framed on four sides", "{\\rtf1 \\pard\\brdrt\\brdrs\\brdrb\\brdrs\\brdrl\\brdrs\\brdrr\\brdrs\\tb720\\tb2880 Pair\\par}",
         {"bl@0.5", "br@2"}},
        {"framed on top only", "{\\rtf1 \\pard\\brdrt\\brdrs\\tb720 Pair\\par}", {"0@0.5"}},
        {"the frame ends at the next paragraph",
         "{\\rtf1 \\pard\\brdrt\\brdrb\\brdrl\\brdrr\\tb720\\tb1440 A\\par\\pard\\tb720 B\\par}", {"0@0.5"}},
    };
    for (const auto& row : read) {
        SCOPED_TRACE(row.name);
        auto control = tv::HeadlessTextControl::make();
        auto doc = control->getDoc();
        doc->deleteAll();
        ASSERT_TRUE(doc->insertRtfString(QString::fromLatin1(row.rtf)));
        EXPECT_EQ(stopCodes(*doc, doc->getParagraphCount() > 2 ? 1 : 0), row.stops);
    }
}

// Other programs join neighbouring paragraphs framed alike into one frame
// and draw no bar stops: of a run of boxes alike every other one has its top
// border a colour step off, a box unlike the one before has none, and the
// bar and the rule go out as line shapes where this program draws them (a
// bar from the box's top to its bottom, a rule through a line without
// text), which this program's reader passes over.
TEST(DocumentRtf, NeighbouringBoxesStandApartAndTheirBarsAndRulesGoOutAsLines) {
    auto control = documentWith({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral(" "),
                                 QStringLiteral("D")});
    auto doc = control->getDoc();
    const QList<double> ends = {3, 3, 3, 3, 4};
    for (std::int64_t i = 0; i < 5; ++i) {
        const auto p = doc->getParagraph(i);
        for (const auto& [code, inches] :
             QList<std::pair<const char*, double>>{{"bl", 1}, {"rl", 1}, {"", 2}, {"rr", 2}, {"br", ends[i]}})
            p->addTabStop(5, inches, QString::fromLatin1(code), 0);
        p->composeLines();
    }
    const QString rtf = doc->getRTF();
    QStringList paragraphs = rtf.split(QStringLiteral("{\\pard "));
    paragraphs.removeFirst();
    ASSERT_EQ(paragraphs.size(), 5);
    const QRegularExpression top(QStringLiteral("\\\\brdrt\\\\brdrs\\\\brdrw10\\\\brsp20\\\\brdrcf(\\d+)"));
    const QRegularExpression bottom(QStringLiteral("\\\\brdrb\\\\brdrs\\\\brdrw10\\\\brsp20\\\\brdrcf(\\d+)"));
    const QRegularExpression line(QStringLiteral("\\{\\\\\\*\\\\shp\\{\\\\\\*\\\\shpinst\\\\shpleft(\\d+) \\\\shptop(\\d+) "
                                                 "\\\\shpright(\\d+) \\\\shpbottom(\\d+) "));
    const bool apart[] = {false, true, false, true, false};
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        SCOPED_TRACE(i);
        const QString& p = paragraphs[i];
        EXPECT_EQ(top.match(p).captured(1) != bottom.match(p).captured(1), apart[i]) << p.toStdString();
        QStringList lines;
        for (const auto& m : line.globalMatch(p)) {
            const int y1 = m.captured(2).toInt(), y2 = m.captured(4).toInt();
            lines << QStringLiteral("%1-%2 %3").arg(m.captured(1), m.captured(3),
                                                    y1 == y2 ? QStringLiteral("across") : QStringLiteral("down"));
            EXPECT_LE(y1, y2);
        }
        // The paragraph of a blank alone is a line without text: its rule is drawn.
        const QStringList drawn = i == 3 ? QStringList{"2880-2880 down", "1440-2880 across"} : QStringList{"2880-2880 down"};
        EXPECT_EQ(lines, drawn);
    }
    auto other = tv::HeadlessTextControl::make();
    other->getDoc()->deleteAll();
    ASSERT_TRUE(other->getDoc()->insertRtfString(rtf));
    EXPECT_EQ(texts(*other->getDoc()).mid(0, 5), texts(*doc));
    for (std::int64_t i = 0; i < 5; ++i)
        EXPECT_EQ(stopCodes(*other->getDoc(), i), stopCodes(*doc, i)) << i;
}

// A rule goes out where the screen draws it, through the middle of its
// line before the line's spacing, at any spacing.
TEST(DocumentRtf, ARuleGoesOutThroughTheMiddleTheScreenDrawsAtAnySpacing) {
    for (const double spacing : {1.0, 2.0}) {
        SCOPED_TRACE(spacing);
        auto control = documentWith({QStringLiteral(" ")});
        const auto p = control->getDoc()->getParagraph(0);
        p->setLineSpacing(spacing);
        p->addTabStop(5, 1, QStringLiteral("rl"), 0);
        p->addTabStop(5, 2, QStringLiteral("rr"), 0);
        p->composeLines();
        const auto line = p->getLine(0);
        ASSERT_TRUE(line);
        const double drawnFromTop = line->getMidLine(1) - (line->y - line->ascent);
        const QRegularExpression shape(QStringLiteral("\\\\shptop(\\d+) "));
        const QRegularExpressionMatch m = shape.match(control->getDoc()->getRTF());
        ASSERT_TRUE(m.hasMatch());
        EXPECT_NEAR(m.captured(1).toDouble(), drawnFromTop / 72 * 1440, 1);
    }
}

TEST(DocumentInterop, TheXmlPassesXmllint) {
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty())
        GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
    auto control = tv::HeadlessTextControl::make();
    auto doc = control->getDoc();
    doc->deleteAll();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("doc.xml"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(doc->getXML().toUtf8());
    f.close();
    const auto count = [&](const QString& path) {
        return tvtest::runProgram(xmllint, {QStringLiteral("--xpath"), QStringLiteral("count(%1)").arg(path), file}).trimmed();
    };
    EXPECT_EQ(count(QStringLiteral("/root/version/@*[.='']")), QStringLiteral("4"));
    EXPECT_EQ(count(QStringLiteral("/root/FTDocument/@tc")), QStringLiteral("0"));
    for (const char* a : {"bm", "lm", "pbc", "ph", "pw", "rm", "tm", "ts", "tl"})
        EXPECT_EQ(count(QStringLiteral("/root/FTDocument/@") + QLatin1String(a)), QStringLiteral("1")) << a;
    EXPECT_EQ(count(QStringLiteral("/root/ParagraphStyles/FTParagraphStyle")), QStringLiteral("1"));
    EXPECT_EQ(count(QStringLiteral("/root/CharacterStyles/FTCharacterStyle")), QStringLiteral("0"));
    EXPECT_EQ(count(QStringLiteral("/root/Paragraphs/FTParagraph")), QStringLiteral("1"));
}

TEST(DocumentInterop, LibreOfficeReadsTheRtfAsTheSameText) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    auto control = documentWith({QStringLiteral("First paragraph"), QStringLiteral("Second one")});
    auto doc = control->getDoc();
    doc->changeBoldStyle(at(doc, 0, 0), at(doc, 0, 5), true);
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("doc.rtf")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(doc->getRTF().toLatin1());
    f.close();
    const QString text = tvtest::officeConverted(soffice, f.fileName(), QStringLiteral("txt:Text (encoded):UTF8"),
                                                 QStringLiteral("txt"));
    QString expected = doc->getText();
    expected.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    EXPECT_EQ(text.trimmed(), expected);
}

// A length of a style in LibreOffice's HTML ("2.54cm", "1in", "72pt"), in
// inches; -1 when there is none.
double inchesOfStyle(const QString& attributes, const QString& property) {
    const QRegularExpression length(property + QStringLiteral(":\\s*(-?[0-9.]+)(cm|mm|in|pt)"));
    const auto m = length.match(attributes);
    if (!m.hasMatch())
        return -1;
    const double n = m.captured(1).toDouble();
    const QString unit = m.captured(2);
    return unit == QLatin1String("cm") ? n / 2.54 : unit == QLatin1String("mm") ? n / 25.4
         : unit == QLatin1String("pt") ? n / 72 : n;
}

// LibreOffice shows a box written as RTF as a frame round its paragraph,
// where this program draws it (between the box's edges, the indents of the
// paragraph), and nothing round the paragraph after it.
TEST(DocumentInterop, LibreOfficeFramesABoxedParagraph) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    auto control = documentWith({QStringLiteral("Pair"), QStringLiteral("Next")});
    auto doc = control->getDoc();
    doc->getParagraph(0)->addTabStop(5, 1, QStringLiteral("bl"), 0);
    doc->getParagraph(0)->addTabStop(5, 3, QStringLiteral("br"), 0);
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("boxes.rtf")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(doc->getRTF().toLatin1());
    f.close();
    const QString html = tvtest::officeConverted(soffice, f.fileName(), QStringLiteral("html"), QStringLiteral("html"));
    ASSERT_FALSE(html.isEmpty());
    const QRegularExpression paragraph(QStringLiteral("<p([^>]*)>\\s*(?:<[^>]*>\\s*)*(Pair|Next)"));
    QStringList framed;
    QString boxed;
    for (auto it = paragraph.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(1).contains(QStringLiteral("border"))) {
            framed << m.captured(2);
            boxed = m.captured(1);
        }
    }
    EXPECT_EQ(framed, QStringList{QStringLiteral("Pair")}) << html.toStdString();
    // The page's width between its margins, as the RTF gives it.
    const QString rtf = doc->getRTF();
    const auto word = [&rtf](const char* name) {
        const auto m = QRegularExpression(QStringLiteral("\\\\%1(-?[0-9]+)").arg(QLatin1String(name))).match(rtf);
        return m.hasMatch() ? m.captured(1).toDouble() / 1440 : 0.0;
    };
    const double width = word("paperw") - word("margl") - word("margr");
    ASSERT_GT(width, 3);
    EXPECT_NEAR(inchesOfStyle(boxed, QStringLiteral("margin-left")), 1, 0.02) << boxed.toStdString();
    EXPECT_NEAR(inchesOfStyle(boxed, QStringLiteral("margin-right")), width - 3, 0.02) << boxed.toStdString();
}

} // namespace

namespace {

// An element the paragraph does not know goes to the host only; nothing is
// made from a name in the text.
TEST(DocumentXml, UnknownItemElementsGoOnlyToTheHost) {
    auto control = tvtest::documentWith({QStringLiteral("ab")});
    auto doc = control->getDoc();
    doc->setInsertionPoint(std::int64_t(0), 1, false);
    doc->insertXml(QStringLiteral("<root><Paragraphs><FTParagraph><FTStyleRun t=\"x\"/><FTCustom n=\"Boom\"/>"
                                  "<QWidget/></FTParagraph></Paragraphs></root>"),
                   false, false);
    EXPECT_EQ(doc->getText(), QStringLiteral("axb"));
    EXPECT_EQ(control->unrecognized.size(), 2);
}

} // namespace

namespace {

// The document's XML as the tree writer writes it: the whole document built
// as one tree, then serialised.
QString treeXml(const FTDocument& doc) {
    fw::XmlDocument xml;
    fw::XmlNode root;
    doc.createXmlDocument(xml, root);
    auto container = root.appendChild(xml.createElement(QStringLiteral("Paragraphs")));
    for (std::int64_t i = 0; i < doc.getParagraphCount(); ++i) {
        auto element = container.appendChild(xml.createElement(QStringLiteral("FTParagraph")));
        doc.getParagraph(i)->getXML(xml, element);
    }
    doc.getXMLTagData(root);
    return xml.toString();
}


TEST(DocumentXml, TheDirectWriterWritesWhatTheTreeWrote) {
    auto control = documentWith({QStringLiteral("x"), QStringLiteral("second"), QString()});
    decorate(control);
    auto doc = control->getDoc();
    const QString direct = doc->getXML();
    const QString tree = treeXml(*doc);
    EXPECT_EQ(direct, tree);
    // Every attribute is there, and the controls went into Base64.
    for (const char* name : {" as=", " bs=", " ls=", " a=", " lm=", " rm=", " bc=", " fi=", " pb=", " ps=", " ts=",
                             " tg=", " m=", " mc=", " st=", " tc=", " u=", " cushl=", " cuto=", " sha=", " b=",
                             " i=", " f=", " s=", " os=", " sps=", " te=", " dp=", " sw=", " nu=", "<FTTab ",
                             "<FTSoft ", "<FTPicture "})
        EXPECT_TRUE(direct.contains(QLatin1String(name))) << name;
    EXPECT_TRUE(direct.contains(QStringLiteral("t=\"a &lt;b&gt; &amp; &quot;c&quot; 'd'&#9;tail\"")));
    EXPECT_EQ(fw::XmlDocument(direct).toString(), direct);
    // The range form likewise, from inside the first paragraph to the second.
    const auto from = at(doc, 0, 2), to = at(doc, 1, 3);
    fw::XmlDocument xml;
    fw::XmlNode root;
    doc->createXmlDocument(xml, root);
    auto container = root.appendChild(xml.createElement(QStringLiteral("Paragraphs")));
    const auto segment = doc->getSegment(&from, &to);
    for (std::int64_t i = 0; i < segment->getNumberOfParagraphs(); ++i) {
        auto element = container.appendChild(xml.createElement(QStringLiteral("FTParagraph")));
        segment->getParagraph(i)->getXML(xml, element);
    }
    doc->getXMLTagData(root);
    EXPECT_EQ(doc->getXML(from, to), xml.toString());
}

} // namespace

namespace {

// A document of its own kind, which writes its own "version" texts, one
// page attribute more, a count on its paragraph styles and a note among
// its character styles, and takes items handed over as attribute lists.
class OwnDocument : public FTDocument {
public:
    QString getXMLCreator() const override { return QStringLiteral("Own writer"); }
    QString getXMLFileType() const override { return QStringLiteral("OWN"); }
    QString getXMLFileVersion() const override { return QStringLiteral("7"); }
    QString getXMLDocumentTag() const override { return QStringLiteral("layout"); }
    void getXMLDocumentAttributes(fw::XmlNode& element) const override {
        FTDocument::getXMLDocumentAttributes(element);
        element.setAttribute(QStringLiteral("own"), QStringLiteral("1"));
    }
    void getXMLParagraphStyleAttributes(fw::XmlDocument& xml, fw::XmlNode& container) const override {
        FTDocument::getXMLParagraphStyleAttributes(xml, container);
        container.setAttribute(QStringLiteral("n"), QString::number(paragraphStyles().size() + 1));
    }
    void getXMLCharacterStyleAttributes(fw::XmlDocument& xml, fw::XmlNode& container) const override {
        container.appendChild(xml.createElement(QStringLiteral("Note")));
    }
    void LoadXMLItemFromAttributeList(const fw::XmlAttributeList& attributes) override {
        taken << attributes.value(QStringLiteral("k"));
    }
    QStringList taken;
};

TEST(DocumentXml, ADocumentSubclassWritesItsOwnHeader) {
    auto control = documentWith({QStringLiteral("abc")});
    auto doc = fw::Ref<OwnDocument>::make();
    doc->Constructor(control);
    doc->init();
    doc->xmlCreator = QStringLiteral("field");   // the writer asks the getters, not the fields
    doc->insertString(QStringLiteral("text"), {});
    const auto start = doc->newInsertionOffset(0, 0), end = doc->newInsertionOffset(0, 2);
    for (const QString& text : {doc->getXML(), doc->getXML(*start, *end)}) {
        const fw::XmlDocument xml(text);
        const auto root = xml.documentElement();
        fw::XmlNode version, page, paragraphStyles, characterStyles;
        for (auto c = root.firstChild(); c; c = c.nextSibling()) {
            if (c.name() == QLatin1String("version"))
                version = c;
            else if (c.name() == QLatin1String("FTDocument"))
                page = c;
            else if (c.name() == QLatin1String("ParagraphStyles"))
                paragraphStyles = c;
            else if (c.name() == QLatin1String("CharacterStyles"))
                characterStyles = c;
        }
        ASSERT_TRUE(version && page && paragraphStyles && characterStyles);
        EXPECT_EQ(version.getAttribute(QStringLiteral("c")), QStringLiteral("Own writer"));
        EXPECT_EQ(version.getAttribute(QStringLiteral("ft")), QStringLiteral("OWN"));
        EXPECT_EQ(version.getAttribute(QStringLiteral("fv")), QStringLiteral("7"));
        EXPECT_EQ(version.getAttribute(QStringLiteral("dt")), QStringLiteral("layout"));
        EXPECT_EQ(page.getAttribute(QStringLiteral("own")), QStringLiteral("1"));
        EXPECT_FALSE(page.getAttribute(QStringLiteral("pw")).isEmpty());   // the base's attributes stay
        EXPECT_EQ(paragraphStyles.getAttribute(QStringLiteral("n")), QStringLiteral("1"));
        ASSERT_TRUE(characterStyles.firstChild());
        EXPECT_EQ(characterStyles.firstChild().name(), QStringLiteral("Note"));
    }
    // A plain document reads what the subclass wrote.
    const auto plainControl = documentWith({QString()});
    const auto plain = plainControl->getDoc();
    plain->setXML(doc->getXML());
    EXPECT_EQ(plain->getXMLCreator(), QStringLiteral("Own writer"));
    EXPECT_EQ(plain->getXMLDocumentTag(), QStringLiteral("layout"));
    EXPECT_EQ(plain->getText(), QStringLiteral("text"));
    // Items handed over as attribute lists reach the subclass's hook; a
    // plain document lets them pass.
    fw::XmlAttributeList attributes;
    attributes.append(QStringLiteral("k"), QStringLiteral("v"));
    doc->callXMLItemFromAttributeList(attributes);
    plain->callXMLItemFromAttributeList(attributes);
    EXPECT_EQ(doc->taken, QStringList{QStringLiteral("v")});
}

} // namespace

namespace {

// The first paragraph's attribute record changed whole: the setters take
// no number that is not finite.
void spoil(FTDocument& d, const std::function<void(tv::FTUtilities::ParagraphAttributes&)>& change) {
    auto a = d.getParagraph(0)->getParagraphAttributes();
    change(a);
    d.getParagraph(0)->setParagraphAttributes(a);
}

// A number that is no finite number, however it reached the document, is
// refused by each writer before it writes anything, with the reason in
// words: the document XML, the RTF and a style's own element.
TEST(DocumentWriters, ANonFiniteNumberIsRefusedWithItsReason) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    using Spoil = std::function<void(FTDocument&, tv::FTParagraphStyle&)>;
    const struct {
        const char* name;
        Spoil spoil;
        const char* what;      // as the document XML names it
        const char* rtfWhat;   // as the RTF writer does
    } rows[] = {
        {"space before", [&](FTDocument& d, tv::FTParagraphStyle&) { spoil(d, [&](auto& a) { a.beforeSpace = inf; }); }, "length", "space before"},
        {"left margin", [&](FTDocument& d, tv::FTParagraphStyle&) { spoil(d, [&](auto& a) { a.leftMargin = nan; }); }, "length", "left margin"},
        // A style's numbers reach the RTF's stylesheet past the writer's
        // setters: they are checked where they are written.
        {"style's indent", [&](FTDocument&, tv::FTParagraphStyle& s) { s.setFirstIndent(-inf); }, "length", "first-line indent"},
        {"style's space after", [&](FTDocument&, tv::FTParagraphStyle& s) { s.setAfterSpace(inf); }, "length", "space after"},
        {"style's space before", [&](FTDocument&, tv::FTParagraphStyle& s) { s.setBeforeSpace(nan); }, "length", "space before"},
        {"style's line spacing", [&](FTDocument&, tv::FTParagraphStyle& s) { s.setLineSpacing(inf); }, "length", "line spacing"},
        {"style's right margin", [&](FTDocument&, tv::FTParagraphStyle& s) { s.setRightMargin(-inf); }, "length", "right margin"},
        // Setting a shadow stores 0 for what is no number, so the run's
        // value is spoiled in place.
        {"run's shadow", [&](FTDocument& d, tv::FTParagraphStyle&) {
             const auto run = d.getParagraph(0)->getItem(0);
             run->editExtras().hasShadow = true;
             run->editExtras().shadowOffset = inf;
         }, "shadow value", "shadow offset"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        auto control = documentWith({QStringLiteral("one"), QStringLiteral("two")});
        const auto doc = control->getDoc();
        auto normal = fw::Ref<tv::FTParagraphStyle>::make(control, QStringLiteral("Normal"));
        normal->setId(0);
        doc->addParagraphStyle(normal);
        doc->defaultParagraphStyle = normal;
        r.spoil(*doc, *normal);
        const auto refused = [&](const std::function<void()>& write, const char* what) {
            try {
                write();
            } catch (const fw::InvalidArgumentException& e) {
                EXPECT_TRUE(e.message().contains(QStringLiteral("The %1 is not a finite number").arg(QLatin1String(what))))
                    << e.message().toStdString();
                return true;
            }
            return false;
        };
        EXPECT_TRUE(refused([&] { doc->getXML(); }, r.what));
        EXPECT_TRUE(refused([&] { doc->getRTF(); }, r.rtfWhat));
        if (QLatin1String(r.name).startsWith(QLatin1String("style"))) {
            fw::XmlDocument xml;
            auto e = xml.createElement(QStringLiteral("FTParagraphStyle"));
            xml.appendChild(e);
            EXPECT_TRUE(refused([&] { normal->getXML(e); }, r.what));
        }
    }
    // The RTF writer itself refuses what it is given.
    for (const double v : {inf, -inf, nan}) {
        tv::RTFWriter w;
        w.newParagraph();
        EXPECT_THROW(w.setBeforeSpace(v), fw::InvalidArgumentException);
        EXPECT_THROW(w.setLineSpacing(v), fw::InvalidArgumentException);
        EXPECT_THROW(w.addTabStop(1, QString(), v), fw::InvalidArgumentException);
        EXPECT_THROW(w.setPageSize(8.5, v), fw::InvalidArgumentException);
    }
}

} // namespace
