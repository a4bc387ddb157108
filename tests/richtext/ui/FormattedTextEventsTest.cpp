// The events the control raises to its host through the model's
// forwarders: tags in the document XML, elements the readers do not know,
// caret moves, new pages, the drawing events, and handlers' errors passing
// through to the operation that raised them.
#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/core/Codecs.h"
#include "framework/core/Xml.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTPage.h"
#include "richtext/FTParagraph.h"
#include "richtext/ui/FTEditField.h"
#include "tests/richtext/ui/ControlKit.h"

namespace {

using tvtest::ControlKit;

// Puts paragraph elements into the smallest document the tests here load, so each one spells out
// only the part it is about.
QString wrapped(const QString& paragraphs) {
    return QStringLiteral("<?xml version=\"1.0\"?><root><Paragraphs>") + paragraphs
           + QStringLiteral("</Paragraphs></root>");
}

TEST(FormattedTextEvents, XmlEncodeTagWritesItsTextInBase64OnOneLine) {
    ControlKit kit(300, 200);
    kit.open();
    kit.setText(QStringLiteral("tagged"));
    // The note has 77 characters and 78 bytes in UTF-8, as ü takes two. That makes 26 groups of
    // three bytes, or 104 Base64 characters, well past the 76 at which MIME encoders break lines.
    const QString note = QStringLiteral("a note ü, long enough to need more than one line of Base64 if it were wrapped");
    kit.control->XmlEncodeTag.bind([&](const tv::FTBase&) { return note; });
    const QString xml = kit.doc()->getXML();
    // The Base64 alphabet has no character that XML must escape, so the encoded text can be looked
    // for in the output as it is.
    const QString expected = QStringLiteral("tg=\"%1\"").arg(fw::encodeBase64(note.toUtf8()));
    EXPECT_TRUE(xml.contains(expected)) << xml.toStdString();
    EXPECT_FALSE(fw::encodeBase64(note.toUtf8()).contains(QLatin1Char('\n')));
    // The new handler takes the place of the first. An empty answer has to leave the attribute out
    // altogether, not write an empty one.
    kit.control->XmlEncodeTag.bind([](const tv::FTBase&) { return QString(); });
    EXPECT_FALSE(kit.doc()->getXML().contains(QStringLiteral("tg=")));
}

TEST(FormattedTextEvents, XmlDecodeTagGetsTheDecodedTextAndNothingForAnEmptyTag) {
    ControlKit kit(300, 200);
    kit.open();
    QStringList decoded;
    kit.control->XmlDecodeTag.bind([&](const QString& text, tv::FTBase&) { decoded << text; });
    tv::FTBase& object = *kit.doc();
    // The forwarder is called directly here, with the document as a stand-by object that the
    // handler ignores. An empty tag must not reach the handler at all, not even as an empty
    // string.
    kit.control->callXmlDecodeTag(QString(), object);
    EXPECT_TRUE(decoded.isEmpty());
    kit.control->callXmlDecodeTag(fw::encodeBase64(QStringLiteral("mine").toUtf8()), object);
    EXPECT_EQ(decoded, QStringList{QStringLiteral("mine")});
    // A paragraph's tag read from the document XML reaches the handler decoded.
    decoded.clear();
    kit.setXML(wrapped(QStringLiteral("<FTParagraph tg=\"%1\"><FTStyleRun t=\"x\"/></FTParagraph>")
                           .arg(fw::encodeBase64(QStringLiteral("para").toUtf8()))));
    // Asks only that "para" is among the decoded texts, so tags read from other elements would not
    // disturb it.
    EXPECT_TRUE(decoded.contains(QStringLiteral("para"))) << decoded.join(QLatin1Char('|')).toStdString();
}

TEST(FormattedTextEvents, AnUnknownElementIsReportedAndReadingGoesOn) {
    ControlKit kit(300, 200);
    kit.open();
    QStringList names;
    kit.control->UnrecognizedXmlObject.bind([&](const fw::XmlNode& element) { names << element.name(); });
    // The unknown element sits between two runs, so "ab" can only come out if reading carried on
    // past it. The exact list of names also shows that the known elements are not reported.
    kit.setXML(wrapped(QStringLiteral("<FTParagraph><FTStyleRun t=\"a\"/><Mystery x=\"1\"/>"
                                      "<FTStyleRun t=\"b\"/></FTParagraph>")));
    EXPECT_EQ(names, QStringList{QStringLiteral("Mystery")});
    EXPECT_EQ(kit.doc()->getText(), QStringLiteral("ab"));
}

TEST(FormattedTextEvents, CaretMovesAreReportedOnlyOnceTheControlIsOpen) {
    ControlKit kit(300, 200);
    int moves = 0;
    std::int64_t from = -1, to = -1;
    kit.control->InsertionPointChanged.bind([&](const tv::FTInsertionOffset& a, const tv::FTInsertionOffset& b) {
        ++moves;
        from = a.offset, to = b.offset;
    });
    // Before opening there is nothing to report.
    const tv::FTInsertionOffset nowhere{fw::Ref<tv::FTDocument>()};
    kit.control->callInsertionPointChangedEvent(nowhere, nowhere);
    EXPECT_EQ(moves, 0);
    kit.open();
    kit.setText(QStringLiteral("hello"));
    // Puts the caret at a known place first. The count is then reset, because setting the text and
    // this move may have been reported as well, and the next move has to be the only one counted,
    // from 1 to 4.
    kit.doc()->setInsertionPoint(0, 1, true);
    moves = 0;
    kit.doc()->setInsertionPoint(0, 4, true);
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(from, 1);
    EXPECT_EQ(to, 4);
}

TEST(FormattedTextEvents, NewPageWithoutAHandlerLeavesTheDocumentItsOwnPages) {
    ControlKit kit(300, 200);
    kit.open();
    EXPECT_TRUE(kit.control->callNewPage().isNil());
    kit.setText(QStringLiteral("one"));
    EXPECT_GE(kit.doc()->getNumberOfPages(), 1);

    ControlKit hosted(300, 200);
    int asked = 0;
    // Bound before opening so that no request for a page is missed. The handler answers with a nil
    // page, which has to count as no page given: the document then makes its own, just as it does
    // without a handler.
    hosted.control->NewPage.bind([&] {
        ++asked;
        return fw::Ref<tv::FTPage>();
    });
    hosted.open();
    hosted.setText(QStringLiteral("one"));
    EXPECT_GT(asked, 0);
    EXPECT_GE(hosted.doc()->getNumberOfPages(), 1);
}

TEST(FormattedTextEvents, DrawingRaisesTheDisplayPageAndLineEvents) {
    ControlKit kit(300, 200);
    QStringList order;
    // Both start at values the drawing must not report, so the checks at the end fail if the page
    // event never hands over its arguments.
    double pageScale = 0;
    bool printing = true;
    kit.control->PreDisplayDraw.bind([&](fw::Graphics&) { order << QStringLiteral("pre"); });
    kit.control->PrePageDraw.bind([&](fw::Graphics&, tv::FTPage&, bool p, double s) {
        order << QStringLiteral("page");
        printing = p, pageScale = s;
    });
    kit.control->DrawLine.bind([&](tv::FTParagraphProxy&, tv::FTLine&, fw::Graphics&, bool, std::int64_t,
                                   std::int64_t, double, double, std::int64_t, std::int64_t, std::int64_t, bool,
                                   double) { order << QStringLiteral("line"); });
    kit.control->PostPageDraw.bind([&](fw::Graphics&, tv::FTPage&, bool, double) { order << QStringLiteral("/page"); });
    kit.control->PostDisplayDraw.bind([&](fw::Graphics&) { order << QStringLiteral("post"); });
    kit.open();
    kit.setText(QStringLiteral("one\ntwo"));
    // Opening and setting the text may already have drawn, so the record starts afresh before the
    // one drawing that is checked.
    order.clear();
    kit.control->updateDisplay(false, true);
    // Two short paragraphs make two lines, both drawn between the start and end of their page, and
    // the page between the two display events.
    EXPECT_EQ(order.join(QLatin1Char(' ')), QStringLiteral("pre page line line /page post"));
    EXPECT_FALSE(printing);
    EXPECT_DOUBLE_EQ(pageScale, 1.0);
}

TEST(FormattedTextEvents, ForwardersRaiseTheirEventsAndPassHandlersErrorsOn) {
    ControlKit kit(300, 200);
    kit.open();
    int changed = 0, selection = 0;
    kit.control->TextChanged.bind([&] { ++changed; });
    kit.control->SelectionChanged.bind([&] { ++selection; });
    kit.control->callTextChanged();
    kit.control->callSelectionChangedEvent();
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(selection, 1);
    // The exception has to come out of the forwarder with its type intact. If it were swallowed
    // there, the operation that raised the event would carry on as though the host had succeeded.
    kit.control->TextChanged.bind([] { throw std::runtime_error("host failed"); });
    EXPECT_THROW(kit.control->callTextChanged(), std::runtime_error);
    // Unbound events answer their empty values.
    EXPECT_TRUE(kit.control->callXmlEncodeTag(*kit.doc()).isEmpty());
    EXPECT_TRUE(kit.control->callDefaultParagraphStyle().isNil());
    EXPECT_TRUE(kit.control->callSpellCheckParagraphEvent(QStringLiteral("teh")).empty());
}

TEST(FTEditFieldTest, OpensInEditViewWithSmallMarginsAndNoHorizontalBar) {
    tvtest::BasicControlKit<tv::FTEditField> kit(300, 100);
    // Switched on before opening so that the check below proves the field turns it off itself, and
    // does not merely find it off already.
    kit.control->ShowPilcrows = true;
    int opens = 0;
    bool editThen = false;
    kit.control->Open.bind([&] {
        ++opens;
        // Records the mode as the host's Open handler sees it: edit view has to be in force by
        // then, not set afterwards.
        editThen = kit.control->isEditViewMode();
    });
    // Both bars are offered, so the missing horizontal one below is the field's own choice, while
    // the vertical one must be the very bar it was given.
    kit.withBars(true, true);
    kit.open();
    EXPECT_EQ(opens, 1);
    EXPECT_TRUE(editThen);
    EXPECT_TRUE(kit.control->isEditViewMode());
    EXPECT_FALSE(kit.control->ShowPilcrows);
    EXPECT_EQ(kit.control->getHScrollbar(), nullptr);
    EXPECT_EQ(kit.control->getVScrollbar(), kit.vBar);
    const auto m = kit.doc()->getDisplayMargins();
    for (double side : {m.left, m.right, m.top, m.bottom})
        EXPECT_DOUBLE_EQ(side, 0.06);
}

} // namespace
