// Replacing, emptying and deleting the whole content of an open control, its
// read-only switch and a resized picture's natural size: what the host
// hears (TextChanged), what the undo history keeps, and that a text that
// cannot be read changes nothing at all.
#include <gtest/gtest.h>

#include <QImage>

#include "framework/core/Exceptions.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "richtext/items/FTPicture.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/undo/FTCUndoManager.h"
#include "tests/richtext/ui/ContentKit.h"

namespace {

using tv::FTInsertionOffset;

// Puts a control into a known state, replaces or changes its content in one call, and compares
// paragraphs, selection, undo history and the count of TextChanged calls with what was there
// before. The two helpers build those states and end by setting textChanged to 0, so a test counts
// only what its own call caused. A successful read starts everything afresh with one notification,
// while a failed one must leave each of these as it was. Updates that a reader holds back for its
// work must be released on both paths.
class ControlContent : public tvtest::ContentTest {
protected:
    // "keep this" ¶ "and this", with one undoable step "Paste" and "this" selected.
    void fillWithHistory() {
        kit.control->setText(QStringLiteral("keep\nand this"));
        kit.doc()->setInsertionPoint(std::int64_t(0), 4, false);
        // The caret stands at the end of "keep", so this gives "keep this". It comes after
        // setText, which empties the history, and is therefore the only step that can be undone.
        kit.control->InsertTextWithUndo(QStringLiteral(" this"));
        // Offsets 4 to 8 of "and this" are the word "this".
        kit.doc()->selectSegment(1, 4, 1, 8);
        textChanged = 0;
    }
    // A picture of width × height between "a" and "b", shown at the
    // given size, in resize mode; nothing to undo, nothing told yet.
    fw::Ref<tv::FTPicture> pictureInResizeMode(int width, int height, int shownWidth, int shownHeight) {
        setText(QStringLiteral("ab"));
        auto picture = fw::Ref<tv::FTPicture>::make(kit.control->link(), filled(width, height, Qt::blue), true, false);
        // The shown size is set apart from the image's own, so a picture can start out scaled: 40
        // by 20 shown as 20 by 10, for example.
        picture->setPictureSize(shownWidth, shownHeight);
        kit.doc()->setInsertionPoint(std::int64_t(0), 1, false);
        kit.control->insertFTPicture(picture);
        kit.doc()->setResizePicture(picture, kit.doc()->getParagraph(0));
        // Inserting the picture leaves an undo step and a notification behind; both are cleared
        // last so that the caller starts from nothing.
        undo().clear();
        textChanged = 0;
        return picture;
    }
};

TEST_F(ControlContent, EachReaderReplacesTheContentTellsOnceAndEmptiesTheHistory) {
    struct Case {
        const char* name;
        std::function<void(tv::FormattedText&)> read;
        QStringList after;
    };
    // A CR LF pair makes one paragraph break, not two, and \par separates paragraphs in RTF. The
    // byte form checks that the escape \'e9 is read as é. Blank XML is not an error: it leaves the
    // one empty paragraph a document keeps.
    const Case cases[] = {
        {"plain text", [](tv::FormattedText& c) { c.setText(QStringLiteral("one\r\ntwo")); }, {"one", "two"}},
        {"RTF", [](tv::FormattedText& c) { c.setRTF(QStringLiteral("{\\rtf1 {\\b one}\\par two}")); },
         {"one", "two"}},
        {"RTF bytes", [](tv::FormattedText& c) { c.setRTF(QByteArray("{\\rtf1\\ansi caf\\'e9}")); },
         {QStringLiteral("caf\u00e9")}},
        {"a blank XML text", [](tv::FormattedText& c) { c.setXML(QStringLiteral("  \n ")); }, {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Refilled for each case, so that there is always a history, a selection and a caret away
        // from the start for the reader to clear.
        fillWithHistory();
        c.read(*kit.control);
        EXPECT_EQ(paragraphs(), c.after);
        EXPECT_EQ(textChanged, 1);
        EXPECT_FALSE(undo().isUndoable());
        EXPECT_FALSE(undo().isRedoable());
        EXPECT_FALSE(kit.doc()->isSelected());
        const auto caret = kit.doc()->getInsertionOffset();
        EXPECT_EQ(caret->paragraph, 0);
        EXPECT_EQ(caret->offset, 0);
        EXPECT_FALSE(kit.control->inhibitUpdates());
    }
}

TEST_F(ControlContent, TheDocumentXmlReadsBackWhatTheControlWrote) {
    kit.control->setText(QStringLiteral("first\nsecond"));
    // Offsets 0 to 5 cover the whole of "first", so its paragraph is still a single run and item 0
    // is the bold one. "second" stays plain, which shows that the formatting comes back run by
    // run.
    kit.doc()->changeBoldStyle(*kit.doc()->newInsertionOffset(0, 0), *kit.doc()->newInsertionOffset(0, 5), true);
    const QString xml = kit.doc()->getXML();
    // Other content in between makes sure that what is checked below came from the XML and was not
    // simply left standing.
    kit.control->setText(QStringLiteral("other"));
    kit.control->setXML(xml);
    EXPECT_EQ(paragraphs(), (QStringList{"first", "second"}));
    EXPECT_TRUE(kit.doc()->getParagraph(0)->getItem(0).as<tv::FTStyleRun>()->bold);
    EXPECT_FALSE(kit.doc()->getParagraph(1)->getItem(0).as<tv::FTStyleRun>()->bold);
}

// Damaged RTF is read as far as it is readable, as the reader reads any
// bytes: what a cut-off, padded or oddly closed file holds replaces the
// content, in the formatting it asked for.
TEST_F(ControlContent, DamagedRtfReadsAsFarAsItIsReadable) {
    // Kept as hex digits because that is how RTF carries picture data inside a \pict group.
    const QByteArray png = "89504e470d0a1a0a0000000d49484452000000040000000308020000003b9639910000001049444154789c"
                           "63f8cfc000470c383900f5310bf5357bfb820000000049454e44ae426082";
    struct Case {
        const char* name;
        QByteArray rtf;
        QStringList after;
        bool firstBold = false;   // the first run is bold
    };
    // A \par at the end opens one more, empty paragraph, hence {"kept", ""}. A group after the
    // document's closing brace is still read, so "x" and "y" join as "xy". The case with the NUL
    // gives its length, 12, since a plain literal would end at that byte. In the expected texts a
    // picture stands as one blank, which makes "a b".
    const Case cases[] = {
        {"a group left open", "{\\rtf1 {\\b kept\\par}", {"kept", ""}, true},
        {"the document left open", "{\\rtf1 cut", {"cut"}},
        {"a brace that closes nothing", "{\\rtf1 kept}}", {"kept"}},
        {"a group after the document", "{\\rtf1 x}{\\b y}", {"xy"}},
        {"a lone backslash at the end", "{\\rtf1 kept}\\", {"kept"}},
        {"a cut-off escape", "{\\rtf1 kept\\'4", {"kept"}},
        {"blanks and NULs after the closing brace", QByteArray("{\\rtf1 x}\r\n\0", 12), {"x"}},
        // Pictures decode at their own size, whatever size they claim.
        {"a picture claiming 10^9 x 10^9 pixels",
         "{\\rtf1 a{\\pict\\pngblip\\picw1000000000\\pich1000000000 " + png + "}b}", {"a b"}},
        {"a goal size too large", "{\\rtf1 a{\\pict\\picwgoal2000000000\\pichgoal2000000000 " + png + "}b}",
         {"a b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fillWithHistory();
        kit.control->setRTF(c.rtf);
        EXPECT_EQ(paragraphs(), c.after);
        // Bold is expected only for the group left open; in "xy" the first run is the plain "x",
        // although the text after it is bold.
        EXPECT_EQ(kit.doc()->getParagraph(0)->getItem(0).as<tv::FTStyleRun>()->bold, c.firstBold);
        EXPECT_EQ(textChanged, 1);
        EXPECT_FALSE(undo().isUndoable());
        EXPECT_FALSE(kit.control->inhibitUpdates());
    }
}

TEST_F(ControlContent, ADamagedTextRaisesItsErrorAndChangesNothing) {
    struct Case {
        const char* name;
        std::function<void(tv::FormattedText&)> read;
    };
    // The last case holds a proper RTF group after other text: the bytes have to begin as RTF, and
    // a later start does not count.
    const Case cases[] = {
        {"XML cut off inside an element",
         [](tv::FormattedText& c) {
             c.setXML(QStringLiteral("<root><Paragraphs><FTParagraph><FTStyleRun t=\"lost\""));
         }},
        {"text that is no RTF", [](tv::FormattedText& c) { c.setRTF(QStringLiteral("lost")); }},
        {"bytes that are no RTF", [](tv::FormattedText& c) { c.setRTF(QByteArray("lost {\\rtf1 x}")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fillWithHistory();
        kit.control->vScrollTo(0);
        // The XML is compared as a whole, so a change in formatting would show as well as one in
        // the text.
        const QString xml = kit.doc()->getXML();
        // Caught by hand and not with EXPECT_THROW, so that the error's message can be looked at;
        // reaching the line after the call is itself a failure.
        try {
            c.read(*kit.control);
            ADD_FAILURE() << "no error";
        } catch (const fw::UnsupportedFormatException& e) {
            EXPECT_FALSE(e.message().isEmpty());
        }
        EXPECT_EQ(kit.doc()->getXML(), xml);
        EXPECT_EQ(paragraphs(), (QStringList{"keep this", "and this"}));
        EXPECT_EQ(undo().getUndoName(), QStringLiteral("Paste"));
        fw::Ref<FTInsertionOffset> start, end;
        kit.doc()->getSelectionRange(start, end);
        // The very selection fillWithHistory made: paragraph 1, offsets 4 to 8.
        EXPECT_EQ(std::tuple(start->paragraph, start->offset, end->paragraph, end->offset), std::tuple(1, 4, 1, 8));
        EXPECT_EQ(textChanged, 0);
        EXPECT_FALSE(kit.control->inhibitUpdates());
    }
}

TEST(ControlContentView, ADamagedTextKeepsTheScrolledViewAndDeleteAllGoesBackToTheTop) {
    tvtest::ControlKit kit(300, 200);
    kit.withBars();
    kit.open();
    QStringList lines;
    // Eighty lines are far more than a control 200 high can show, so there is something to scroll.
    for (int i = 0; i < 80; ++i)
        lines << QStringLiteral("line %1").arg(i);
    kit.control->setText(lines.join(QLatin1Char('\n')));
    kit.control->vScrollTo(400);
    const auto scrolled = kit.control->getYDisplayPosition();
    // The position turns negative as the view moves down, because the top of the text then lies
    // above the control. Without this check a view that never scrolled would pass the comparison
    // below.
    ASSERT_LT(scrolled, 0);
    EXPECT_THROW(kit.control->setRTF(QStringLiteral("no RTF")), fw::UnsupportedFormatException);
    EXPECT_THROW(kit.control->setXML(QStringLiteral("<root><Paragraphs>")), fw::UnsupportedFormatException);
    EXPECT_EQ(kit.control->getYDisplayPosition(), scrolled);
    EXPECT_EQ(kit.doc()->getParagraphCount(), 80);
    kit.control->deleteAll();
    EXPECT_EQ(kit.control->getYDisplayPosition(), 0);
    EXPECT_EQ(kit.control->getXDisplayPosition(), 0);
}

TEST_F(ControlContent, ReadingUnderInhibitedUpdatesLeavesThemInhibitedAndDrawsNothing) {
    kit.control->setText(QStringLiteral("before"));
    // copy() takes the pixels themselves, so drawing into the kit's picture later cannot change
    // the image compared against.
    const QImage drawn = kit.picture().copy();
    kit.control->setInhibitUpdates(true);
    kit.control->setText(QStringLiteral("after, a much longer line of text"));
    // A reader has to put back the state it found and not simply switch updates on at its end, or
    // a caller in the middle of a longer change would see it drawn half done.
    EXPECT_TRUE(kit.control->inhibitUpdates());
    EXPECT_EQ(kit.picture(), drawn);
    EXPECT_EQ(paragraphs(), QStringList{QStringLiteral("after, a much longer line of text")});
    kit.control->setInhibitUpdates(false);
}

TEST_F(ControlContent, DeleteAllLeavesOneEmptyParagraphAndNoHistoryOfTheGoneContent) {
    fillWithHistory();
    kit.control->deleteAll();
    EXPECT_EQ(paragraphs(), QStringList{QString()});
    EXPECT_EQ(textChanged, 1);
    EXPECT_FALSE(undo().isUndoable());
    EXPECT_FALSE(kit.doc()->isSelected());
    EXPECT_EQ(kit.doc()->getNumberOfPages(), 1);
    // Undo has nothing left that could name the deleted ranges.
    undo().undo();
    EXPECT_EQ(paragraphs(), QStringList{QString()});
}

TEST_F(ControlContent, DeleteSelectedTellsOnlyWhenSomethingWasSelected) {
    kit.control->setText(QStringLiteral("one two"));
    textChanged = 0;
    kit.control->deleteSelected();
    EXPECT_EQ(textChanged, 0);
    // Offsets 3 to 7 are " two" with its blank, so "one" remains and the caret ends up at 3, where
    // the selection began.
    kit.doc()->selectSegment(0, 3, 0, 7);
    kit.control->deleteSelected();
    EXPECT_EQ(paragraphs(), QStringList{QStringLiteral("one")});
    EXPECT_EQ(textChanged, 1);
    EXPECT_EQ(kit.doc()->getInsertionOffset()->offset, 3);
    EXPECT_FALSE(kit.doc()->isSelected());
}

TEST_F(ControlContent, CloneCopiesTheDocumentForAnotherControl) {
    kit.control->setText(QStringLiteral("one\ntwo"));
    tvtest::ControlKit other(200, 100);
    other.open();
    const auto copy = kit.control->clone(*other.control);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getParagraphCount(), 2);
    // The copy must belong to the control passed in, not to the one it was cloned from, while the
    // source keeps its own text.
    EXPECT_EQ(copy->parentControl().get(), other.control->link().get());
    EXPECT_EQ(paragraphs(), (QStringList{"one", "two"}));
}

TEST_F(ControlContent, SwitchingReadOnlyEndsPictureResizingAndKeepsTheSelection) {
    pictureInResizeMode(40, 20, 40, 20);
    ASSERT_TRUE(kit.doc()->isInResizeMode());
    kit.control->targetResizePicture = kit.doc()->getResizePicture();
    kit.control->setReadOnly(true);
    EXPECT_TRUE(kit.control->ReadOnly);
    EXPECT_FALSE(kit.doc()->isInResizeMode());
    EXPECT_FALSE(kit.control->targetResizePicture);
    kit.doc()->selectSegment(0, 0, 0, 1);
    // The selection is made while the control is read-only. Setting the same value again and then
    // switching back must both leave it alone, and none of it counts as a change of text.
    kit.control->setReadOnly(true);
    kit.control->setReadOnly(false);
    EXPECT_FALSE(kit.control->ReadOnly);
    EXPECT_TRUE(kit.doc()->isSelected());
    EXPECT_EQ(textChanged, 0);
}

TEST_F(ControlContent, ResetImageSizeGivesThePictureItsSizeBackAsOneStep) {
    // The image is 40 by 20 and shown at 20 by 10. Undo and redo are read from this same picture
    // object, so they must change its size in place and not put another picture in the document.
    const auto picture = pictureInResizeMode(40, 20, 20, 10);
    kit.control->resetImageSize();
    EXPECT_EQ(tv::FTUtilities::Int(picture->getWidth(1.0, 0)), 40);
    EXPECT_EQ(tv::FTUtilities::Int(picture->getHeight(1.0)), 20);
    EXPECT_TRUE(undo().isUndoable());
    EXPECT_EQ(textChanged, 1);
    undo().undo();
    EXPECT_EQ(tv::FTUtilities::Int(picture->getWidth(1.0, 0)), 20);
    undo().redo();
    EXPECT_EQ(tv::FTUtilities::Int(picture->getWidth(1.0, 0)), 40);

    // Already at its size: no step, nothing to tell.
    undo().clear();
    textChanged = 0;
    kit.control->resetImageSize();
    EXPECT_FALSE(undo().isUndoable());
    EXPECT_EQ(textChanged, 0);

    // Nothing in resize mode: nothing at all.
    kit.doc()->setResizePicture();
    kit.control->resetImageSize();
    EXPECT_EQ(textChanged, 0);
}

} // namespace
