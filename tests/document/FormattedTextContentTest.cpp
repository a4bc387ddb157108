/*
 * Checks what happens to a pane when its whole content is replaced or removed, through XML, RTF or
 * deleteAll. Each test puts in some old content first, then looks at what is left of the text, the
 * paragraphs, the undo history, the styles and the page. The ways of failing differ: broken XML
 * throws and leaves the pane empty, while text that is not RTF throws and leaves the pane as it
 * was.
 */
#include "richtext/ui/LeastFormattedText.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QTextBlock>
#include <QTextDocument>

#include "document/FWindow.h"
#include "framework/core/Exceptions.h"
#include "support/TestSupport.h"

namespace {

using namespace tv;

class FormattedTextContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = new FWindow;
        pane = window->ftc();
    }
    void TearDown() override { delete window.data(); }

    // Qt's plain text, in which paragraphs are parted by line feeds, whereas the texts passed in
    // use carriage returns.
    QString text() const { return pane->qt()->toPlainText(); }
    int paragraphs() const { return pane->qt()->document()->blockCount(); }

    QPointer<FWindow> window;
    FPane* pane = nullptr;
};

// There are two histories, the pane's own list of named commands and the one Qt keeps for the
// document. Both must go, or an undo would apply steps from the old text to the new. The two
// assertions first make sure that there was something to lose.
TEST_F(FormattedTextContentTest, ReplacingTheContentEmptiesTheUndoHistory) {
    pane->AppendText(QStringLiteral("old"), QString(), QString());
    pane->setDefaultTabStop(1);
    ASSERT_FALSE(pane->undoNames().isEmpty());
    ASSERT_TRUE(pane->qt()->document()->isUndoAvailable());
    pane->setXML(QStringLiteral("<d><Paragraphs><p><FTStyleRun t=\"new\"/></p></Paragraphs></d>"));
    EXPECT_EQ(text(), QStringLiteral("new"));
    EXPECT_TRUE(pane->undoNames().isEmpty());
    EXPECT_FALSE(pane->qt()->document()->isUndoAvailable());
    EXPECT_EQ(pane->qt()->textCursor().position(), 0);
}

TEST_F(FormattedTextContentTest, DamagedOrBlankXmlLeavesOneEmptyParagraph) {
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
        // Two paragraphs are put back before each row, so the checks below prove that the old text
        // was removed, also in the row where setXML throws.
        pane->setItsText(QStringLiteral("one\rtwo"));
        if (r.raises) {
            EXPECT_THROW(pane->setXML(QString::fromLatin1(r.xml)), fw::XMLException);
        } else {
            pane->setXML(QString::fromLatin1(r.xml));
        }
        EXPECT_EQ(text(), QString());
        EXPECT_EQ(paragraphs(), 1);
    }
}

TEST_F(FormattedTextContentTest, TextThatIsNotRtfChangesNothing) {
    pane->setItsText(QStringLiteral("kept"));
    EXPECT_THROW(pane->setRTF(QStringLiteral("{not rtf}")), fw::UnsupportedFormatException);
    EXPECT_EQ(text(), QStringLiteral("kept"));
}

// A file's bytes read in the encoding the RTF names: the Windows byte E9
// is "é" (read as decoded text first, it came out as Mac Roman's "È").
TEST_F(FormattedTextContentTest, RtfBytesReadInTheirEncoding) {
    // This passes raw bytes, not decoded text, so the reader itself can apply the encoding named
    // by ansi. E9 stands there as a plain byte and E8 as an RTF hex escape, and both must come out
    // as accented letters. The space after xe9 ends the C++ escape. The last par adds no empty
    // third paragraph.
    pane->setRTF(QByteArray("{\\rtf1\\ansi caf\xe9 \\'e8\\par {\\b two}\\par}"));
    EXPECT_EQ(text(), QStringLiteral("caf\u00E9 \u00E8\ntwo"));
}

// Removing the text must not reset the document: the added style and the page width of 7 stay. The
// C given with the text centres the paragraphs, which gives the last check an alignment that could
// wrongly linger.
TEST_F(FormattedTextContentTest, DeleteAllKeepsStylesAndPage) {
    pane->addCharacterStyle(QStringLiteral("Strong"), {{fw::Variant(QStringLiteral("Bold")), fw::Variant(true)}});
    pane->getDoc().pageWidth = 7;
    pane->AppendText(QStringLiteral("a\rb\rc"), QStringLiteral("Strong"), QStringLiteral("C"));
    pane->deleteAll();
    EXPECT_EQ(text(), QString());
    EXPECT_EQ(paragraphs(), 1);
    EXPECT_TRUE(pane->getDoc().hasCharacterStyle(QStringLiteral("Strong")));
    EXPECT_DOUBLE_EQ(pane->getDoc().pageWidth, 7);
    // The empty paragraph does not keep the old paragraph's alignment.
    EXPECT_FALSE(pane->qt()->document()->begin().blockFormat().alignment().testFlag(Qt::AlignHCenter));
}

} // namespace
