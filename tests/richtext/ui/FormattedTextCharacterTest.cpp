// The character commands of the drawn control: the target (selection, word
// at the caret, typing style), the one named undo step of a range, the
// TextChanged event and read-only controls.
#include <functional>

#include <gtest/gtest.h>

#include "framework/core/Exceptions.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/items/FTTab.h"
#include "richtext/undo/FTCUndoManager.h"
#include "richtext/undo/UndoItemInterface.h"
#include "support/TestSupport.h"
#include "ControlKit.h"

namespace {

using tv::FormattedText;

// An open control holding "alpha beta gamma" in one paragraph, with a count
// of the TextChanged events it raised.
class CharacterCommands : public ::testing::Test {
protected:
    void SetUp() override {
        // The control has to be open before it gets its text. The undo stack is cleared and the
        // handler bound last, so the steps and events of this setup are not counted in a test.
        kit.open();
        kit.setText(QStringLiteral("alpha beta gamma"));
        kit.control->getUndoManager()->clear();
        kit.control->TextChanged.bind([this] { ++textChanged; });
    }
    FormattedText& text() { return *kit.control; }
    tv::FTDocument& doc() { return *kit.doc(); }
    // The text is 16 characters long: "alpha" is 0 to 5, "beta" 6 to 10, "gamma" 11 to 16. The
    // result is an owning reference; callers pass it on as a pointer or reference within the same
    // expression, which keeps the temporary alive for the call.
    fw::Ref<tv::FTInsertionOffset> at(std::int64_t offset, std::int64_t paragraph = 0) {
        return doc().newInsertionOffset(paragraph, offset);
    }
    void select(std::int64_t from, std::int64_t to) { doc().selectSegment(at(from).get(), at(to).get()); }
    // The selection goes first, because a command prefers a selection to the word at the caret or
    // the typing style.
    void caretAt(std::int64_t offset) {
        doc().deselectAll();
        doc().setInsertionPoint(std::int64_t(0), offset, true);
    }
    // The undoable steps, oldest first.
    QStringList steps() const {
        QStringList names;
        // Items that are not undoable are skipped, so an expected list names just what a user
        // could take back.
        for (const auto& item : kit.control->getUndoManager()->undoStack())
            if (item->isUndoable())
                names << item->getUndoName();
        return names;
    }
    // Each text run of paragraph 0 with text: its text and a value of it.
    template <class Value>
    QStringList runs(const Value& value) {
        QStringList out;
        // Tabs and empty runs are left out, but neighbouring runs with equal values are not
        // joined. The result therefore also shows where the text is split: two runs of size 12
        // give two entries.
        for (const auto& item : doc().getParagraph(0)->items())
            if (const auto run = item.as<tv::FTStyleRun>(); run && !run->getText().isEmpty())
                out << run->getText() + QLatin1Char('=') + value(*run);
        return out;
    }
    // The paragraphs' XML (the style tables left out).
    QString content() {
        // The "Character Style" command adds a style to the document's table, which undo and
        // read-only mode do not take back. Comparing from the paragraphs on keeps that entry out
        // of the comparison.
        const QString xml = doc().getXML();
        return xml.mid(xml.indexOf(QStringLiteral("<Paragraphs")));
    }
    QStringList sizes() {
        return runs([](const tv::FTStyleRun& r) { return QString::number(r.getFontSize()); });
    }

    tvtest::ControlKit kit{400, 300};
    int textChanged = 0;
};

// The name serves twice: as the trace label of a failure and as the exact undo name expected for a
// range. Commands that differ just in their arguments may share it.
struct Command {
    const char* name;
    std::function<void(FormattedText&)> run;
};

// Every character command, with the undo step it records for a range.
const Command kCommands[] = {
    {"Font", [](FormattedText& t) { t.changeFont(QStringLiteral("Times")); }},
    {"Text Color", [](FormattedText& t) { t.changeTextColor(fw::rgb(255, 0, 0)); }},
    {"Background Color", [](FormattedText& t) { t.changeBackgroundColor(fw::rgb(0, 255, 0)); }},
    {"Background Color", [](FormattedText& t) { t.changeBackgroundColor(); }},
    {"Mark", [](FormattedText& t) { t.changeMark(fw::rgb(255, 255, 0)); }},
    {"Mark", [](FormattedText& t) { t.changeMark(); }},
    {"Spacing", [](FormattedText& t) { t.changeCharacterSpacing(3); }},
    {"Character Style",
     [](FormattedText& t) {
         // The style has to be in the document before the command refers to it by its id. Each run
         // of this entry makes and adds a new style.
         auto strong = fw::Ref<tv::FTCharacterStyle>::make(t.link(), QStringLiteral("Strong"));
         strong->setBold(true);
         t.getDoc()->addCharacterStyle(strong);
         t.changeCharacterStyle(strong->getId());
     }},
    {"transparency", [](FormattedText& t) { t.ChangeOpacity(50); }},
    {"Shadow", [](FormattedText& t) { t.ChangeShadow(true, fw::rgb(0, 0, 0), 2, 3, 40, 45, 100); }},
    {"Subscript", [](FormattedText& t) { t.changeSubscript(); }},
    {"Superscript", [](FormattedText& t) { t.changeSuperscript(); }},
    {"Bold", [](FormattedText& t) { t.changeBoldStyle(); }},
    {"Italic", [](FormattedText& t) { t.changeItalicStyle(); }},
    {"Underline", [](FormattedText& t) { t.changeUnderlineStyle(); }},
    {"Strikethrough", [](FormattedText& t) { t.changeStrikeThrough(); }},
    {"Plain", [](FormattedText& t) { t.changePlainStyle(); }},
    {"Size", [](FormattedText& t) { t.makeFontBigger(); }},
    {"Size", [](FormattedText& t) { t.makeFontSmaller(); }},
    {"Size", [](FormattedText& t) { t.changeSize(18); }},
};

TEST_F(CharacterCommands, ASelectionGetsOneNamedStepAndOneTextChangedAndUndoGivesItBack) {
    for (const Command& c : kCommands) {
        SCOPED_TRACE(c.name);
        kit.setText(QStringLiteral("alpha beta gamma"));
        // The whole text gets a blue colour, mark and background first, so that the commands that
        // remove something, such as changeMark() without a colour, have something to remove.
        // Without it the content could stay equal to the text before and the inequality check
        // would fail.
        doc().changeTextColor(*at(0), *at(16), fw::rgb(0, 0, 255));
        doc().changeMark(*at(0), *at(16), fw::rgb(0, 0, 255));
        doc().changeBackgroundColor(*at(0), *at(16), fw::rgb(0, 0, 255));
        // Cleared after the preparation and before the command, so the list compared below holds
        // the command's step alone.
        kit.control->getUndoManager()->clear();
        const QString before = content();
        select(6, 10);
        textChanged = 0;
        c.run(text());
        EXPECT_EQ(steps(), QStringList{QString::fromLatin1(c.name)});
        EXPECT_EQ(textChanged, 1);
        EXPECT_NE(content(), before);
        // Undo has to give back the content and also leave "beta", 6 to 10, selected.
        kit.control->getUndoManager()->undo();
        EXPECT_EQ(content(), before);
        fw::Ref<tv::FTInsertionOffset> s, e;
        doc().getSelectionRange(s, e);
        EXPECT_EQ(s->offset, 6);
        EXPECT_EQ(e->offset, 10);
    }
}

TEST_F(CharacterCommands, AReadOnlyControlChangesRecordsAndRaisesNothing) {
    for (const bool selected : {true, false}) {
        for (const Command& c : kCommands) {
            SCOPED_TRACE(std::string(c.name) + (selected ? ", selected" : ", typing style"));
            // The previous pass left the control read-only. It is lifted while the selection or
            // caret is placed, so that the command is the one thing tried under read-only.
            kit.control->ReadOnly = false;
            if (selected)
                select(6, 10);
            else
                caretAt(16);
            kit.control->ReadOnly = true;
            const QString before = content();
            textChanged = 0;
            c.run(text());
            EXPECT_EQ(content(), before);
            // The undo stack is not cleared between passes, so a step recorded by one command
            // would also show up in the passes after it.
            EXPECT_TRUE(steps().isEmpty());
            EXPECT_EQ(textChanged, 0);
            // With the caret at 16 an editable control would put the change into the typing style,
            // so a missing binding shows that this path is blocked too.
            EXPECT_FALSE(kit.control->getCurrentStyleBinding());
        }
    }
}

TEST_F(CharacterCommands, BeforeTheControlOpensACommandFailsWithoutChangingAnything) {
    // The fixture's own control is already open, so a second kit is made and left unopened. The
    // calls cover a toggle, a value, a size step and an explicit size.
    tvtest::ControlKit closed(200, 100);
    EXPECT_THROW(closed.control->changeBoldStyle(), fw::NilObjectException);
    EXPECT_THROW(closed.control->changeFont(QStringLiteral("Times")), fw::NilObjectException);
    EXPECT_THROW(closed.control->makeFontBigger(), fw::NilObjectException);
    EXPECT_THROW(closed.control->changeSize(12), fw::NilObjectException);
}

TEST_F(CharacterCommands, TheWordAtTheCaretChangesWithoutBeingSelected) {
    caretAt(8);   // "be|ta"
    text().changeTextColor(fw::rgb(255, 0, 0));
    EXPECT_FALSE(doc().isSelected());
    // The single run is split at 6 and 10. The spaces on both sides of the word stay with the
    // neighbouring runs and keep their black.
    EXPECT_EQ(runs([](const tv::FTStyleRun& r) { return r.textColor.toText(); }),
              (QStringList{"alpha =&c000000", "beta=&cFF0000", " gamma=&c000000"}));
    EXPECT_EQ(steps(), QStringList{"Text Color"});
    EXPECT_EQ(textChanged, 1);
    kit.control->getUndoManager()->undo();
    fw::Ref<tv::FTInsertionOffset> s, e;
    // Undo selects the word it restored, although the command itself ran without a selection.
    doc().getSelectionRange(s, e);
    EXPECT_EQ(s->offset, 6);
    EXPECT_EQ(e->offset, 10);
    // One entry again: undo also takes back the split into three runs.
    EXPECT_EQ(runs([](const tv::FTStyleRun& r) { return r.textColor.toText(); }),
              QStringList{"alpha beta gamma=&c000000"});
}

TEST_F(CharacterCommands, WithNoWordAtTheCaretOnlyTheTypingStyleChanges) {
    struct Case {
        const char* name;
        std::int64_t caret;
    };
    // A word counts as being at the caret when the caret is inside it, as in "be|ta". At 0 nothing
    // stands before the caret, at 6 a space does, and at 16 nothing follows, so the command falls
    // through to the typing style.
    for (const Case& c : {Case{"paragraph start", 0}, Case{"after a space", 6}, Case{"paragraph end", 16}}) {
        SCOPED_TRACE(c.name);
        // Drops the typing style of the previous case. An italic flag left in it would make the
        // first toggle below turn italic off instead of on.
        text().setStyleBinding({});
        caretAt(c.caret);
        const QString before = doc().getXML();
        textChanged = 0;
        text().changeItalicStyle();
        // The full XML is compared here, style tables included, since a change of the typing style
        // must not touch the document at all.
        EXPECT_EQ(doc().getXML(), before);
        EXPECT_TRUE(steps().isEmpty());
        // The event is raised although no content changed. The font size steps differ: on the
        // typing style they raise none.
        EXPECT_EQ(textChanged, 1);
        ASSERT_TRUE(text().getCurrentStyleBinding());
        EXPECT_TRUE(text().getCurrentStyleBinding()->getItalic());
        EXPECT_TRUE(text().selectionItalic(false));
        // The toggle flips the typing style's own flag back.
        text().changeItalicStyle();
        EXPECT_FALSE(text().getCurrentStyleBinding()->getItalic());
        // Switched off is not the same as unset: the flag stays defined as "not italic".
        EXPECT_TRUE(text().getCurrentStyleBinding()->isItalicDefined());
    }
}

TEST_F(CharacterCommands, ABoldToggleMakesAPartlyBoldSelectionBoldThenNotBold) {
    // This call on the document, unlike the control's command, adds no undo step and raises no
    // TextChanged. The counts below depend on that, as nothing is cleared after it.
    doc().changeBoldStyle(*at(0), *at(5), true);
    select(0, 10);
    text().changeBoldStyle();
    EXPECT_TRUE(text().selectionBold(false));
    EXPECT_EQ(steps(), QStringList{"Bold"});
    text().changeBoldStyle();
    EXPECT_FALSE(text().selectionBold(true));
    // Two toggles in a row stay two steps; they are not merged.
    EXPECT_EQ(steps(), (QStringList{"Bold", "Bold"}));
    EXPECT_EQ(textChanged, 2);
}

TEST_F(CharacterCommands, ScriptLevelsOfARangeAndOfTheTypingStyle) {
    // Just "be" is subscript, so the selection of "beta" starts out mixed.
    doc().changeSubscript(*at(6), *at(8), true);
    select(6, 10);
    text().changeSubscript();   // partly subscript: all of it
    EXPECT_TRUE(text().selectionSubscript(false));
    text().changeSubscript();   // wholly subscript: normal
    EXPECT_FALSE(text().selectionSubscript(true));

    // The typing style: superscript from subscript, then normal.
    caretAt(16);
    text().changeSubscript();
    EXPECT_EQ(text().getCurrentStyleBinding()->getScriptLevel(), -1);
    // The other script replaces the current one directly, from -1 to 1. Asking for the same script
    // a second time is what leads back to 0.
    text().changeSuperscript();
    EXPECT_EQ(text().getCurrentStyleBinding()->getScriptLevel(), 1);
    text().changeSuperscript();
    EXPECT_EQ(text().getCurrentStyleBinding()->getScriptLevel(), 0);
}

TEST_F(CharacterCommands, BackgroundAndMarkWithoutAColour) {
    doc().changeBackgroundColor(*at(0), *at(16), fw::rgb(0, 255, 0));
    doc().changeMark(*at(0), *at(16), fw::rgb(255, 255, 0));
    select(0, 16);
    text().changeBackgroundColor();
    text().changeMark();
    // Removing the two works differently. The background colour itself is reset, to &cFFFFFFFF,
    // while the mark loses its flag and keeps its yellow in markColor.
    EXPECT_EQ(runs([](const tv::FTStyleRun& r) {
                  return r.getBackgroundColor().toText(true) + (r.marked ? " marked " : " ") + r.markColor.toText();
              }),
              QStringList{"alpha beta gamma=&cFFFFFFFF &cFFFF00"});

    caretAt(16);
    // A background is set first, so that the call without a colour has a definition to take away.
    text().changeBackgroundColor(fw::rgb(1, 2, 3));
    text().changeBackgroundColor();
    EXPECT_FALSE(text().getCurrentStyleBinding()->isBackgroundColorDefined());
    text().changeMark();
    // Starts as true, so that the false checked below can come from nowhere but the call, which
    // reports the mark's state through this argument. In the typing style a removed mark is
    // defined as off, whereas a removed background is undefined.
    bool on = true;
    EXPECT_TRUE(text().getCurrentStyleBinding()->isMarkDefined(on));
    EXPECT_FALSE(on);
}

TEST_F(CharacterCommands, PlainBlackensTheTextKeepsTheBackgroundAndUndoesToRed) {
    doc().changeTextColor(*at(0), *at(16), fw::rgb(255, 0, 0));
    doc().changeBackgroundColor(*at(0), *at(16), fw::rgb(0, 255, 0));
    doc().changeBoldStyle(*at(0), *at(16), true);
    select(0, 16);
    text().changePlainStyle();
    // One text for colour, background and bold, so the same check serves before and after the
    // undo.
    const auto look = [](const tv::FTStyleRun& r) {
        return r.textColor.toText() + QLatin1Char(' ') + r.getBackgroundColor().toText() + (r.bold ? " bold" : "");
    };
    EXPECT_EQ(runs(look), QStringList{"alpha beta gamma=&c000000 &c00FF00"});
    EXPECT_EQ(steps(), QStringList{"Plain"});
    kit.control->getUndoManager()->undo();
    EXPECT_EQ(runs(look), QStringList{"alpha beta gamma=&cFF0000 &c00FF00 bold"});

    caretAt(16);
    // In the typing style Plain does not keep the background as it does for a range: the blue set
    // here is gone afterwards.
    text().changeBackgroundColor(fw::rgb(0, 0, 255));
    text().changePlainStyle();
    EXPECT_EQ(text().getCurrentStyleBinding()->getBackgroundColor(), fw::Color::fromValue(0xFFFFFFFF));
    EXPECT_FALSE(text().getCurrentStyleBinding()->getBold());
}

// --- font sizes ------------------------------------------------------------------------------------------

TEST_F(CharacterCommands, StepsKeepTheRunsApartOneUndoStepAndOneTextChanged) {
    // Two runs of different sizes, meeting at 6 after the space. The step adds 1 to each run's own
    // size, 10 to 11 and 14 to 15, and does not bring them to a common size.
    doc().changeSize(10, *at(0), *at(6));
    doc().changeSize(14, *at(6), *at(16));
    select(0, 16);
    text().makeFontBigger();
    EXPECT_EQ(sizes(), (QStringList{"alpha =11", "beta gamma=15"}));
    EXPECT_EQ(steps(), QStringList{"Size"});
    EXPECT_EQ(textChanged, 1);   // a change of content is reported
    kit.control->getUndoManager()->undo();
    EXPECT_EQ(sizes(), (QStringList{"alpha =10", "beta gamma=14"}));
}

TEST_F(CharacterCommands, StepsStopAtTheLimitsAndStillRecordTheStep) {
    struct Case {
        const char* name;
        std::int64_t size;
        std::function<void(FormattedText&)> step;
        const char* after;
    };
    // The sizes stay within 1 and 1000. At a limit the size does not move, yet the "Size" step is
    // recorded all the same; the last case is an ordinary step for comparison.
    const Case cases[] = {
        {"bigger at 1000", 1000, [](FormattedText& t) { t.makeFontBigger(); }, "alpha beta gamma=1000"},
        {"smaller at 1", 1, [](FormattedText& t) { t.makeFontSmaller(); }, "alpha beta gamma=1"},
        {"smaller at 12", 12, [](FormattedText& t) { t.makeFontSmaller(); }, "alpha beta gamma=11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kit.setText(QStringLiteral("alpha beta gamma"));
        doc().changeSize(c.size, *at(0), *at(16));
        kit.control->getUndoManager()->clear();
        select(0, 16);
        c.step(text());
        EXPECT_EQ(sizes(), QStringList{QString::fromLatin1(c.after)});
        EXPECT_EQ(steps(), QStringList{"Size"});
    }
}

TEST_F(CharacterCommands, AStepOnTheWordAtTheCaretShrinksTheWholeWord) {
    doc().changeSize(12, *at(0), *at(16));
    // Inside "be|ta", so the step takes 6 to 10 from 12 to 11 and leaves the text around it at 12.
    caretAt(8);
    text().makeFontSmaller();
    EXPECT_FALSE(doc().isSelected());
    EXPECT_EQ(sizes(), (QStringList{"alpha =12", "beta=11", " gamma=12"}));
    EXPECT_EQ(steps(), QStringList{"Size"});
}

TEST_F(CharacterCommands, AStepOnTheTypingStyleChangesNoContentAndRaisesNothing) {
    // After the space there is no word at the caret, so the step goes to the typing style.
    caretAt(6);
    const QString before = doc().getXML();
    text().makeFontBigger();
    EXPECT_EQ(doc().getXML(), before);
    EXPECT_TRUE(steps().isEmpty());
    EXPECT_EQ(textChanged, 0);
    ASSERT_TRUE(text().getCurrentStyleBinding());
    EXPECT_EQ(text().getCurrentStyleBinding()->getFontSize(), 13);   // from the run's 12
}

TEST_F(CharacterCommands, AnExplicitSizeReachesEveryRunAndAStepLeavesTabsAlone) {
    kit.setText(QStringLiteral("alpha\tbeta"));
    kit.control->getUndoManager()->clear();
    // Five letters, the tab and four letters make 10. The tab is an item of its own and divides
    // the text into two runs.
    select(0, 10);
    text().changeSize(18);
    // Walks the items anew on each call, so it reads the tab as it is at that moment; -1 means
    // that the paragraph has no tab.
    const auto tabSize = [&] {
        for (const auto& item : doc().getParagraph(0)->items())
            if (const auto tab = item.as<tv::FTTab>())
                return tab->getFontSize();
        return std::int64_t(-1);
    };
    EXPECT_EQ(sizes(), (QStringList{"alpha=18", "beta=18"}));
    EXPECT_EQ(steps(), QStringList{"Size"});
    EXPECT_EQ(textChanged, 1);
    // Read after the explicit size and before the step, so the comparison below covers the step
    // alone.
    const auto tabBefore = tabSize();
    text().makeFontBigger();
    EXPECT_EQ(sizes(), (QStringList{"alpha=19", "beta=19"}));
    EXPECT_EQ(tabSize(), tabBefore);
}

TEST_F(CharacterCommands, AnExplicitSizeOnAnEmptyRunAtTheCaretIsRecorded) {
    kit.setText(QString());
    kit.control->getUndoManager()->clear();
    caretAt(0);
    const QString before = doc().getXML();
    text().changeSize(30);
    // The empty run is read directly, because sizes() skips runs without text.
    EXPECT_EQ(doc().getParagraph(0)->getItem(0).as<tv::FTStyleRun>()->getFontSize(), 30);
    EXPECT_EQ(steps(), QStringList{"Size"});
    EXPECT_EQ(textChanged, 1);
    // The size went into the empty run itself, which is why there is a step to undo and no typing
    // style.
    EXPECT_FALSE(text().getCurrentStyleBinding());
    kit.control->getUndoManager()->undo();
    EXPECT_EQ(doc().getXML(), before);
}

TEST_F(CharacterCommands, AnExplicitSizeWithNoRangeDefinesTheTypingStyleSize) {
    // The caret is in a paragraph with text but not inside a word. Here the size goes to the
    // typing style, with an event but no undo step, unlike in the empty paragraph.
    caretAt(6);
    text().changeSize(24);
    EXPECT_TRUE(steps().isEmpty());
    EXPECT_EQ(textChanged, 1);
    ASSERT_TRUE(text().getCurrentStyleBinding());
    EXPECT_EQ(text().getCurrentStyleBinding()->getFontSize(), 24);
    EXPECT_TRUE(text().getCurrentStyleBinding()->isFontSizeDefined());
}

} // namespace
