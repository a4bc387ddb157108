// Undoing and redoing the style panel's new, update and delete commands,
// on a control that is not a pane: the tables and the text change, only
// the menus are left alone.
#include <gtest/gtest.h>

#include "DocumentReportKit.h"
#include "document/FUndoStylesChange.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "richtext/items/FTStyled.h"
#include "richtext/undo/FTCUndoManager.h"

namespace {

using tv::FDocument;
using tv::FTStyled;
using tv::FUndoStylesChange;
using tvtest::characterStyle;
using tvtest::paragraphStyle;

// A document on the plain headless control, which hosts no style panel.
struct Plain {
    // The control gets its document before Constructor and init run, and the undo manager comes
    // last because it is built on the finished control. The control holds just a plain pointer to
    // the manager, while this struct owns it.
    Plain() : control(tv::HeadlessTextControl::make()) {
        auto d = fw::Ref<FDocument>::make();
        control->document = d;
        d->Constructor(control);
        d->init();
        undo = std::make_unique<tv::FTCUndoManager>(control, 20);
        control->undoManager = undo.get();
    }
    // The manager is declared last and so destroyed first. The control's plain pointer is cleared
    // before that, so it does not dangle if the control outlives the manager.
    ~Plain() { control->undoManager = nullptr; }
    // The cast is unchecked; it holds because the constructor put an FDocument there and the tests
    // do not replace it.
    FDocument& doc() const { return static_cast<FDocument&>(*control->document); }
    // Gives the style id of the paragraph's first item, which has to be a styled one, so the
    // paragraph must not be empty.
    std::int64_t runStyle(std::int64_t paragraph) const {
        return doc().getParagraph(paragraph)->getItem(0).as<FTStyled>()->getCharacterStyle();
    }
    // Records a command that has already been carried out. The two styles tell which kind it was:
    // no old style means a new one, no new style a deletion, and both an update. The offsets and
    // XML are left empty when the command did not touch the text.
    void record(const QString& name, const fw::Ref<tv::FTInsertionOffset>& start,
                const fw::Ref<tv::FTInsertionOffset>& end, const QString& before, const QString& after,
                const fw::Ref<tv::FTCharacterStyle>& oldStyle, const fw::Ref<tv::FTCharacterStyle>& newStyle) {
        undo->appendItem(
            fw::Ref<FUndoStylesChange>::make(*undo, name, start, end, before, after, oldStyle, newStyle));
    }
    fw::Ref<tv::HeadlessTextControl> control;
    std::unique_ptr<tv::FTCUndoManager> undo;
};

TEST(FUndoStylesChange, ANewStyleGoesOnUndoAndTheSameObjectComesBackOnRedo) {
    Plain k;
    const auto note = characterStyle(k.control, QStringLiteral("Note"), 40);
    k.doc().addCharacterStyle(note);
    k.record(QStringLiteral("New Character Style"), {}, {}, QString(), QString(), {}, note);
    // Changed after the command was recorded. Undo must leave this text alone, because the record
    // has no range and no XML to put back.
    k.doc().setText(QStringLiteral("untouched"));
    k.undo->undo();
    EXPECT_FALSE(k.doc().isCharacterStyleName(QStringLiteral("Note")));
    EXPECT_EQ(k.doc().getParagraph(0)->getText(false), QStringLiteral("untouched"));
    k.undo->redo();
    EXPECT_EQ(k.doc().getCharacterStyle(40), note);
}

// Both styles share id 30, so the id cannot tell which one is in force. Undo has to remove B by
// its name before A can stand at 30 again, and redo does the reverse; the final size of 1 shows
// that neither was left behind.
TEST(FUndoStylesChange, ARenameIsUndoneAndRedoneByName) {
    Plain k;
    const auto a = paragraphStyle(k.control, QStringLiteral("A"), 30);
    const auto b = paragraphStyle(k.control, QStringLiteral("B"), 30);
    k.doc().addParagraphStyle(a);
    k.doc().deleteParagraphStyle(QStringLiteral("A"));
    k.doc().addParagraphStyle(b);
    k.record(QStringLiteral("Update Paragraph Style"), {}, {}, QString(), QString(), a, b);
    k.undo->undo();
    EXPECT_FALSE(k.doc().isParagraphStyleName(QStringLiteral("B")));
    EXPECT_EQ(k.doc().getParagraphStyle(30), a);
    k.undo->redo();
    EXPECT_FALSE(k.doc().isParagraphStyleName(QStringLiteral("A")));
    EXPECT_EQ(k.doc().getParagraphStyle(30), b);
    EXPECT_EQ(k.doc().paragraphStyles().size(), 1u);
}

// Here the command changes the text too, so the record carries the range and its XML from before
// and after. Undo must restore the style in the table and also the runs that had used it.
TEST(FUndoStylesChange, UndoingADeleteBringsTheStyleBackToTheTextThatUsedIt) {
    Plain k;
    FDocument& doc = k.doc();
    doc.setText(QStringLiteral("intro\rnoted\rplain"));
    auto note = characterStyle(k.control, QStringLiteral("Note"), 40);
    note->setBold(true);
    doc.addCharacterStyle(note);
    doc.getParagraph(1)->getItem(0).as<FTStyled>()->changeCharacterStyle(40);

    // The panel's delete: the span, its XML before, the change, its XML after.
    fw::Ref<tv::FTInsertionOffset> start, end;
    // Finds the stretch of text that uses style 40 and fills in start and end. This has to come
    // before the runs are changed, as nothing carries 40 afterwards.
    ASSERT_TRUE(doc.checkStyleRunStyles(40, start, end));
    // Taken while the style is in the table and the run still refers to it; any later and the XML
    // would no longer describe the state that undo has to bring back.
    const QString before = doc.getXML(*start, *end);
    doc.deleteCharacterStyle(QStringLiteral("Note"));
    // Moves the runs from 40 to 0. Deleting the style takes it out of the table, and this step is
    // what changes the text.
    doc.updateStyleRunStyles(40, 0);
    const QString after = doc.getXML(*start, *end);
    k.record(QStringLiteral("Delete Character Style"), start, end, before, after, note, {});
    ASSERT_EQ(k.runStyle(1), 0);

    k.undo->undo();
    EXPECT_EQ(doc.getCharacterStyle(40), note);
    EXPECT_EQ(k.runStyle(1), 40);
    EXPECT_TRUE(doc.getParagraph(1)->getItem(0).as<FTStyled>()->bold);
    // Putting back the saved XML must replace the range and not add to it: there are still three
    // paragraphs, and the middle one has its text once.
    EXPECT_EQ(doc.getParagraphCount(), 3);
    EXPECT_EQ(doc.getParagraph(1)->getText(false), QStringLiteral("noted"));
    fw::Ref<tv::FTInsertionOffset> a, b;
    doc.getSelectionRange(a, b);
    EXPECT_EQ(a->paragraph, 1);
    EXPECT_EQ(b->paragraph, 1);
    // Undo leaves the restored range selected, all of it in paragraph 1 and ending at 5, the
    // length of noted.
    EXPECT_EQ(b->offset, 5);

    k.undo->redo();
    EXPECT_FALSE(doc.isCharacterStyleName(QStringLiteral("Note")));
    EXPECT_EQ(k.runStyle(1), 0);
    EXPECT_EQ(doc.getParagraph(2)->getText(false), QStringLiteral("plain"));
}

// The default style sits in a field of its own, outside the table of paragraph styles. Undo and
// redo must swap that field and leave the table empty; treating it like a named style would add an
// entry.
TEST(FUndoStylesChange, UndoingAnUpdateOfTheDefaultStyleRestoresItInPlace) {
    Plain k;
    FDocument& doc = k.doc();
    const auto original = doc.defaultParagraphStyle;
    auto updated = paragraphStyle(k.control, QString(), 0);
    updated->setFontSize(20);
    doc.defaultParagraphStyle = updated;
    k.record(QStringLiteral("Update Paragraph Style"), {}, {}, QString(), QString(), original, updated);
    k.undo->undo();
    EXPECT_EQ(doc.defaultParagraphStyle, original);
    EXPECT_TRUE(doc.paragraphStyles().empty());
    k.undo->redo();
    EXPECT_EQ(doc.defaultParagraphStyle, updated);
    EXPECT_TRUE(doc.paragraphStyles().empty());
}

TEST(FUndoStylesChange, ADocumentShownInAPaneHasItsMenusRebuilt) {
    auto c = tvtest::hostedDocument();
    // Declared after the control it works on, and so destroyed before it.
    tv::FTCUndoManager undo(c, 20);
    const auto note = characterStyle(c, QStringLiteral("Note"), 41);
    c->fdoc().addCharacterStyle(note);
    undo.appendItem(fw::Ref<FUndoStylesChange>::make(undo, QStringLiteral("New Character Style"), nullptr,
                                                     nullptr, QString(), QString(), nullptr, note));
    undo.undo();
    undo.redo();
    // One request of kind 0 for the undo and one for the redo. Adding the style directly to the
    // document made none, so both entries come from the undo record.
    EXPECT_EQ(c->editorKinds, (std::vector<std::int64_t>{0, 0}));
}

} // namespace
