/*
 * Tests replacing and emptying a text pane's content through setXML, setRTF and deleteAll. The
 * tests fill the pane that the window fixture provides, make the change, then read the result back
 * through text() and the paragraph count. Unreadable input has to raise UnsupportedFormatException
 * and also leave the old text standing, so both are checked.
 */
#include "document/ui/FPane.h"

#include <gtest/gtest.h>

#include <QPointer>

#include "document/ui/FWindow.h"
#include "framework/core/Exceptions.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "document/ui/DocumentWindowTest.h"
#include "support/TestSupport.h"

namespace {

using namespace tv;

class FormattedTextContentTest : public tvtest::DocumentWindowTest {
protected:
    // The paragraphs joined by line feeds, as a text view shows them.
    QString text() const { return pane->itsText().replace(QLatin1Char('\r'), QLatin1Char('\n')); }
    int paragraphs() const { return int(pane->getDoc()->getParagraphCount()); }

};

TEST_F(FormattedTextContentTest, ReplacingTheContentEmptiesTheUndoHistory) {
    pane->AppendText(QStringLiteral("old"), QString(), QString());
    pane->setDefaultTabStop(1);
    // Without a recorded step here, the empty history expected after setXML would prove nothing.
    ASSERT_FALSE(pane->undoNames().isEmpty());
    pane->setXML(QStringLiteral("<d><Paragraphs><FTParagraph><FTStyleRun t=\"new\"/></FTParagraph></Paragraphs></d>"));
    EXPECT_EQ(text(), QStringLiteral("new"));
    EXPECT_TRUE(pane->undoNames().isEmpty());
    const auto caret = pane->getDoc()->getInsertionOffset();
    EXPECT_EQ(caret->paragraph, 0);
    EXPECT_EQ(caret->offset, 0);
}

TEST_F(FormattedTextContentTest, BlankXmlLeavesOneEmptyParagraphAndDamagedXmlChangesNothing) {
    const struct {
        const char* name;
        const char* xml;
        bool raises;
    } rows[] = {
        {"blank", " \n\t", false},
        {"no paragraphs", "<d><FTDocument pw=\"8\"/></d>", false},
        {"not well-formed", "<d><Paragraphs>", true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Set again for each row, because a blank row empties the pane. The \r separates two
        // paragraphs, so a count of 2 after the exception means neither was lost.
        pane->setItsText(QStringLiteral("one\rtwo"));
        if (r.raises) {
            // Read aside first: the text shown stays.
            EXPECT_THROW(pane->setXML(QString::fromLatin1(r.xml)), fw::UnsupportedFormatException);
            EXPECT_EQ(text(), QStringLiteral("one\ntwo"));
            EXPECT_EQ(paragraphs(), 2);
        } else {
            pane->setXML(QString::fromLatin1(r.xml));
            // Input without paragraphs is accepted, yet the document keeps one empty paragraph
            // rather than none.
            EXPECT_EQ(text(), QString());
            EXPECT_EQ(paragraphs(), 1);
        }
    }
}

TEST_F(FormattedTextContentTest, TextThatIsNotRtfChangesNothing) {
    pane->setItsText(QStringLiteral("kept"));
    // Braces alone do not make RTF: the text lacks the \rtf head that the next test's input has.
    EXPECT_THROW(pane->setRTF(QStringLiteral("{not rtf}")), fw::UnsupportedFormatException);
    EXPECT_EQ(text(), QStringLiteral("kept"));
}

// A file's bytes read in the encoding the RTF names: the Windows byte E9
// is "é" (read as decoded text first, it came out as Mac Roman's "È").
TEST_F(FormattedTextContentTest, RtfBytesReadInTheirEncoding) {
    // Passed as a QByteArray so that the raw byte E9 reaches the reader undecoded; the same line
    // also holds E8 as an RTF escape, so both spellings are covered.
    pane->setRTF(QByteArray("{\\rtf1\\ansi caf\xe9 \\'e8\\par {\\b two}\\par}"));
    const QStringList lines = text().split(QLatin1Char('\n'));
    // Stops the test before lines[1] is read out of range; the closing \par may add a further,
    // empty line.
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("caf\u00E9 \u00E8"));
    EXPECT_EQ(lines[1], QStringLiteral("two"));
}

TEST_F(FormattedTextContentTest, DeleteAllKeepsStylesAndPage) {
    pane->addCharacterStyle(QStringLiteral("Strong"), {{fw::Variant(QStringLiteral("Bold")), fw::Variant(true)}});
    pane->getDoc()->setPageWidth(7);
    // Three paragraphs, with "C" giving the centring that the last check expects to be gone.
    pane->AppendText(QStringLiteral("a\rb\rc"), QStringLiteral("Strong"), QStringLiteral("C"));
    pane->deleteAll();
    EXPECT_EQ(text(), QString());
    EXPECT_EQ(paragraphs(), 1);
    EXPECT_TRUE(pane->getDoc()->hasCharacterStyle(QStringLiteral("Strong")));
    EXPECT_DOUBLE_EQ(pane->getDoc()->getPageWidth(), 7);
    // The empty paragraph does not keep the old paragraph's alignment.
    EXPECT_NE(pane->paragraphs().value(0).format.alignment, ParagraphFormat::Alignment::Centre);
}

} // namespace
