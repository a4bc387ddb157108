// Inserting at the caret of an open control: the plain inserts the hosts
// use, and the user's inserts that record one undo step giving the replaced
// selection back.
#include <gtest/gtest.h>

#include <QImage>

#include "framework/core/Exceptions.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "richtext/items/FTCustom.h"
#include "richtext/items/FTPicture.h"
#include "richtext/items/FTTab.h"
#include "richtext/undo/FTCUndoManager.h"
#include "tests/richtext/ui/ContentKit.h"

namespace {

// Runs a control's insert methods against a live document and checks the paragraphs, caret,
// selection, change count and undo stack they leave. A test loads text with setText, places a
// caret or selection through kit.doc(), calls an insert and reads the result back. The user's
// text, RTF, picture and page break inserts record a named undo step and are refused by a
// read-only control, while plain insertText goes in regardless and records none. The table loops
// expect the same textChanged count on each pass, so they depend on setText starting that count
// afresh; emptying the undo stack is a separate call.
class ControlInserts : public tvtest::ContentTest {};

TEST_F(ControlInserts, TheUserInsertsReplaceTheSelectionAsOnePasteStep) {
    struct Case {
        const char* name;
        std::function<void(tv::FormattedText&)> insert;
        // Compared twice, right after the insert and again after undo and redo.
        QStringList after;
    };
    const Case cases[] = {
        {"text", [](tv::FormattedText& c) { c.InsertTextWithUndo(QStringLiteral("big")); }, {"one big three"}},
        {"text with paragraph ends", [](tv::FormattedText& c) { c.InsertTextWithUndo(QStringLiteral("2\r2b\r")); },
         {"one 2", "2b", " three"}},
        {"RTF", [](tv::FormattedText& c) { c.InsertRTFWithUndo(QStringLiteral("{\\rtf1 {\\i big}}")); },
         {"one big three"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setText(QStringLiteral("one two three"));
        // Empties the stack so that the step named and undone below can only be this insert's.
        undo().clear();
        // Offsets 4 to 7 cover "two", leaving "one " and " three" around the insert. In "2\r2b\r"
        // each \r ends a paragraph: the first becomes "one 2", the second "2b", and " three" is
        // left as the third.
        kit.doc()->selectSegment(0, 4, 0, 7);
        c.insert(*kit.control);
        EXPECT_EQ(paragraphs(), c.after);
        // Removing the selection and inserting count as a single change for the host.
        EXPECT_EQ(textChanged, 1);
        EXPECT_FALSE(kit.doc()->isSelected());
        EXPECT_EQ(undo().getUndoName(), QStringLiteral("Paste"));
        EXPECT_EQ(kit.control->cursor().shape(), Qt::ArrowCursor);
        // One undo has to reverse both the removal and the insert; were they two steps, "one
        // three" would come back here.
        undo().undo();
        EXPECT_EQ(paragraphs(), QStringList{QStringLiteral("one two three")});
        undo().redo();
        EXPECT_EQ(paragraphs(), c.after);
    }
}

TEST_F(ControlInserts, AReadOnlyControlRefusesTheUserInsertsButTakesTheHostsText) {
    setText(QStringLiteral("ab"));
    undo().clear();
    kit.control->ReadOnly = true;
    const QImage picture = filled(4, 4, Qt::green);
    // The four refusals run in a row and are checked together: one that got through would raise
    // the change count even if the text looked the same.
    kit.control->InsertTextWithUndo(QStringLiteral("x"));
    kit.control->InsertRTFWithUndo(QStringLiteral("{\\rtf1 x}"));
    kit.control->insertPictureWithUndo(picture);
    kit.control->insertPageBreak();
    EXPECT_EQ(paragraphs(), QStringList{QStringLiteral("ab")});
    EXPECT_EQ(textChanged, 0);
    EXPECT_FALSE(undo().isUndoable());

    // Puts the caret between "a" and "b" while the control is still read-only.
    kit.doc()->setInsertionPoint(std::int64_t(0), 1, false);
    kit.control->insertText(QStringLiteral("x"));
    EXPECT_EQ(paragraphs(), QStringList{QStringLiteral("axb")});
    EXPECT_EQ(textChanged, 1);
    EXPECT_FALSE(undo().isUndoable());
}

TEST_F(ControlInserts, ThePlainInsertsPutTheirContentAtTheCaretAndTellOnce) {
    struct Case {
        const char* name;
        std::function<void(tv::FormattedText&)> insert;
        QStringList after;   // a tab "\t", a soft return "\v"
        // Paragraph and offset after the insert. "x\ty\vz" is five characters put in at offset 1,
        // so the caret ends at 6, still in paragraph 0 because a soft return does not split it.
        std::pair<int, int> caret;
        int told;
    };
    // The RTF row passes its length of 11 because the literal holds a NUL; without it the string
    // would end at "x" and lose "y}". Rows that have nothing to insert expect the text and caret
    // as they were and no notification.
    const Case cases[] = {
        {"text with a tab and a soft return", [](tv::FormattedText& c) { c.insertText(QStringLiteral("x\ty\vz")); },
         {"ax\ty\vz|b"}, {0, 6}, 1},
        {"RTF without its NUL bytes", [](tv::FormattedText& c) { c.insertRTF(QString::fromUtf8("{\\rtf1 x\0y}", 11)); },
         {"axy|b"}, {0, 3}, 1},
        {"a document XML fragment",
         [](tv::FormattedText& c) {
             // The fragment's single paragraph joins the one at the caret instead of starting
             // another, so "xml" lands inside "a|b" and the caret moves from 1 to 4.
             c.insertXML(QStringLiteral("<root><Paragraphs><FTParagraph><FTStyleRun t=\"xml\"/></FTParagraph>"
                                        "</Paragraphs></root>"));
         },
         {"axml|b"}, {0, 4}, 1},
        {"three tabs", [](tv::FormattedText& c) { c.insertTab(3); }, {"a\t\t\t|b"}, {0, 4}, 1},
        {"no tab", [](tv::FormattedText& c) { c.insertTab(0); }, {"a|b"}, {0, 1}, 0},
        {"a negative count of tabs", [](tv::FormattedText& c) { c.insertTab(-2); }, {"a|b"}, {0, 1}, 0},
        {"an empty text", [](tv::FormattedText& c) { c.insertText(QString()); }, {"a|b"}, {0, 1}, 0},
        {"an empty RTF text", [](tv::FormattedText& c) { c.insertRTF(QString()); }, {"a|b"}, {0, 1}, 0},
        {"a null picture", [](tv::FormattedText& c) { c.insertPicture(QImage()); }, {"a|b"}, {0, 1}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The bar is an ordinary character of the text, not a caret mark. The caret goes to offset
        // 1, between "a" and the bar, so inserted content shows up before the bar.
        setText(QStringLiteral("a|b"));
        kit.doc()->setInsertionPoint(std::int64_t(0), 1, false);
        c.insert(*kit.control);
        EXPECT_EQ(paragraphs(), c.after);
        EXPECT_EQ(caret(), c.caret);
        EXPECT_EQ(textChanged, c.told);
    }
}

TEST_F(ControlInserts, AFragmentThatCannotBeReadChangesNothing) {
    setText(QStringLiteral("keep"));
    // Selects "ke" so that a selection removed before the fragment was parsed would show: the text
    // would be "ep" and nothing would be selected.
    kit.doc()->selectSegment(0, 0, 0, 2);
    // The fragment stops with its three elements still open, so it is not well-formed XML.
    EXPECT_THROW(kit.control->insertXML(QStringLiteral("<root><Paragraphs><FTParagraph>")),
                 fw::UnsupportedFormatException);
    EXPECT_EQ(paragraphs(), QStringList{QStringLiteral("keep")});
    EXPECT_TRUE(kit.doc()->isSelected());
    EXPECT_EQ(textChanged, 0);
}

TEST_F(ControlInserts, APictureAsksTheHostWhetherToKeepItsSizeAReadyItemDoesNot) {
    // Wider than the letter page's text area (612 points with the control's margins of 0).
    const QImage large = filled(1224, 396, Qt::red);
    struct Case {
        const char* name;
        bool asItem;
        int asked;
    };
    const Case cases[] = {
        {"a picture", false, 1},
        {"a ready picture item", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setText(QStringLiteral("ab"));
        int asked = 0;
        // The handler captures this pass's counter by reference, so it is bound anew each time
        // round. Its answer of false lets the picture be scaled down.
        kit.control->InsertImage.bind([&](tv::FTPicture& picture) {
            ++asked;
            // The handler is given the picture at its full 1224 by 396, whatever size it is shown
            // at.
            EXPECT_EQ(picture.getOriginalPicture().size(), large.size());
            return false;
        });
        if (c.asItem)
            kit.control->insertFTPicture(fw::Ref<tv::FTPicture>::make(kit.control->link(), large, true, false));
        else
            kit.control->insertPicture(large);
        const auto inserted = pictures();
        // Stops the test before inserted[0] is read from an empty list.
        ASSERT_EQ(inserted.size(), 1u);
        EXPECT_EQ(asked, c.asked);
        // Shown within the text area either way.
        EXPECT_EQ(tv::FTUtilities::Int(inserted[0]->getWidth(1.0, 0)), 612);
        // The width is scaled by 612 / 1224 = 0.5, and the height keeps the proportion: 396 * 0.5
        // = 198.
        EXPECT_EQ(tv::FTUtilities::Int(inserted[0]->getHeight(1.0)), 198);
        EXPECT_EQ(textChanged, 1);
    }
}

TEST_F(ControlInserts, APictureWithUndoIsOnePasteStep) {
    setText(QStringLiteral("ab"));
    undo().clear();
    kit.doc()->setInsertionPoint(std::int64_t(0), 1, false);
    const QImage picture = filled(8, 8, Qt::blue);
    kit.control->insertPictureWithUndo(picture);
    ASSERT_EQ(pictures().size(), 1u);
    EXPECT_EQ(pictures()[0]->getOriginalPicture().pixelColor(3, 3), QColor(Qt::blue));
    EXPECT_EQ(textChanged, 1);
    EXPECT_EQ(undo().getUndoName(), QStringLiteral("Paste"));
    undo().undo();
    EXPECT_TRUE(pictures().empty());
    EXPECT_EQ(paragraphs(), QStringList{QStringLiteral("ab")});
}

TEST_F(ControlInserts, ACustomObjectIsOneStepUnderTheCallersName) {
    setText(QStringLiteral("ab"));
    undo().clear();
    kit.doc()->setInsertionPoint(std::int64_t(0), 1, false);
    kit.control->insertCustomObject(fw::Ref<tv::FTCustom>::make(kit.control->link(), 10, 10, true),
                                    QStringLiteral("Insert Chart"));
    // The object takes up one position in the paragraph, so "ab" grows from 2 to 3.
    EXPECT_EQ(kit.doc()->getParagraph(0)->getLength(), 3);
    EXPECT_EQ(undo().getUndoName(), QStringLiteral("Insert Chart"));
    EXPECT_EQ(textChanged, 1);
    undo().undo();
    EXPECT_EQ(kit.doc()->getParagraph(0)->getLength(), 2);
}

TEST_F(ControlInserts, APageBreakReplacesTheSelectionAndStartsANewPage) {
    setText(QStringLiteral("one two three"));
    undo().clear();
    // Offsets 3 to 7 cover " two" with its leading space, which leaves "one" before the break and
    // " three" after it.
    kit.doc()->selectSegment(0, 3, 0, 7);
    kit.control->insertPageBreak();
    EXPECT_EQ(paragraphs(), (QStringList{"one", " three"}));
    // The break is a property of the paragraph that follows it; it adds no character to the text
    // of either one.
    EXPECT_TRUE(kit.doc()->getParagraph(1)->getPageBreak());
    EXPECT_EQ(kit.doc()->getNumberOfPages(), 2);
    EXPECT_EQ(undo().getUndoName(), QStringLiteral("Page Break"));
    EXPECT_EQ(textChanged, 1);
    undo().undo();
    EXPECT_EQ(paragraphs(), QStringList{QStringLiteral("one two three")});

    // Without a selection the break goes in at the caret.
    setText(QStringLiteral("onetwo"));
    kit.doc()->setInsertionPoint(std::int64_t(0), 3, false);
    kit.control->insertPageBreak();
    EXPECT_EQ(paragraphs(), (QStringList{"one", "two"}));
    EXPECT_EQ(textChanged, 1);
    // A single undo also joins the two paragraphs again.
    undo().undo();
    EXPECT_EQ(paragraphs(), QStringList{QStringLiteral("onetwo")});
}

} // namespace
