/*
 * Checks what undo items do when they are replayed, in two ways. The UndoTest cases run over a
 * document whose text edits are logged instead of carried out, so a test compares the order and
 * arguments of the calls; the UndoRealDocument cases work on a real headless document and compare
 * its text or settings. In both, a step is first recorded through the manager's save calls or
 * built as an item, then undone or redone. Because a logged edit leaves the text alone, the
 * positions in the UndoTest cases are chosen by hand to match what the edit would have done.
 */
#include "richtext/undo/FTCUndoManager.h"

#include <gtest/gtest.h>

#include <functional>

#include "RichTextFixture.h"
#include "framework/core/Exceptions.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/undo/FTCUndoAttributes.h"
#include "richtext/undo/FTCUndoBackspace.h"
#include "richtext/undo/FTCUndoMove.h"
#include "richtext/undo/FTCUndoRange.h"
#include "richtext/undo/FTCUndoTyping.h"
#include "support/TestSupport.h"

using tv::FTCUndoManager;
using tv::FTInsertionOffset;

namespace {

// A document that records the calls the undo items make, over real least
// paragraphs (so positions move and measure as usual).
class RecordingDocument : public tv::FTDocument {
public:
    QStringList calls;
    void deselectAll() override { calls << QStringLiteral("deselectAll"); }
    void deleteSegment(const FTInsertionOffset& a, const FTInsertionOffset& b) override {
        calls << QStringLiteral("deleteSegment %1-%2").arg(spot(a), spot(b));
    }
    void combineParagraphs(std::int64_t index) override { calls << QStringLiteral("combineParagraphs %1").arg(index); }
    // Logged and then carried out, so items that read the caret see it where they put it. The
    // pointer must not be null, as spot reads through it.
    void setInsertionPoint(const FTInsertionOffset* p, bool flag) override {
        calls << QStringLiteral("setInsertionPoint %1").arg(spot(*p));
        FTDocument::setInsertionPoint(p, flag);
    }
    // Written without parentheses, "1,2" against "(1,2)" above, so an expected list also shows
    // which of the two overloads an item used.
    void setInsertionPoint(const fw::Ref<tv::FTParagraph>& p, std::int64_t offset, bool flag) override {
        calls << QStringLiteral("setInsertionPoint %1,%2").arg(p->getAbsoluteIndex()).arg(offset);
        FTDocument::setInsertionPoint(p, offset, flag);
    }
    // Returns a label naming the range in place of its content. The call is not logged, yet when
    // an item later inserts the label, the log shows which range it had read, as in "insertXml
    // [xml (2,0)-(2,2)] 1 0".
    QString getXML(const FTInsertionOffset& a, const FTInsertionOffset& b) const override {
        return QStringLiteral("xml %1-%2").arg(spot(a), spot(b));
    }
    void insertString(const QString& text, const fw::Ref<tv::FTCharacterStyle>&) override {
        calls << QStringLiteral("insertString %1").arg(text == QLatin1String("\r") ? QStringLiteral("CR") : text);
    }
    // What runs before the change is recorded before the insertion.
    void insertXml(const QString& xml, bool take, bool force, const std::function<void()>& beforeChange) override {
        // The callback runs even for empty XML, so a deletion handed in this way is still logged
        // when there is nothing to put in.
        if (beforeChange)
            beforeChange();
        if (xml.isEmpty())
            return;
        calls << QStringLiteral("insertXml [%1] %2 %3").arg(xml).arg(int(take)).arg(int(force));
    }
    fw::Ref<tv::FTParagraph> insertNewParagraph(const FTInsertionOffset& p) override {
        calls << QStringLiteral("insertNewParagraph %1").arg(spot(p));
        return getParagraph(p.paragraph + 1);
    }
    void insertObject(const fw::Ref<tv::FTObject>& item) override {
        calls << QStringLiteral("insertObject %1").arg(item ? item.as<tv::FTStyleRun>()->getText() : QStringLiteral("nil"));
    }
    bool deleteCharacter(bool forward, std::int64_t, fw::Ref<tv::FTParagraph>&) override {
        calls << QStringLiteral("deleteCharacter %1").arg(int(forward));
        return false;
    }
    void setResizePicture() override { calls << QStringLiteral("setResizePicture"); }
    void selectSegment(const FTInsertionOffset* a, const FTInsertionOffset* b) override {
        calls << QStringLiteral("selectSegment %1-%2").arg(spot(*a), spot(*b));
    }
    void deleteSelected() override { calls << QStringLiteral("deleteSelected"); }
    void insertPageBreak(const FTInsertionOffset& p) override { calls << QStringLiteral("insertPageBreak %1").arg(spot(p)); }
    // Laying out would empty the list of dirty paragraphs, so it is switched off and tests can see
    // which ones an item marked.
    void compose() override {}

    static QString spot(const FTInsertionOffset& p) { return QStringLiteral("(%1,%2)").arg(p.paragraph).arg(p.offset); }
};

// Sets up a recording document with four paragraphs of "hello", so offsets run from 0 to 5 in
// each, and a manager holding no step yet.
class UndoTest : public ::testing::Test {
protected:
    UndoTest() {
        control = tv::HeadlessTextControl::make();   // its own document is replaced below
        doc = fw::Ref<RecordingDocument>::make();
        // The control must hold the new document before anything is made from the control, because
        // objects take their document from it; the paragraphs and runs below would otherwise
        // belong to the first one.
        control->document = doc;
        doc->Constructor(control);
        doc->init();
        doc->getParagraph(0)->clearItems(-1);
        doc->calls.clear();   // what opening the document did
        for (int i = 1; i < 4; ++i)
            doc->insertParagraph(i, tv::FTParagraph::make(control));
        for (int i = 0; i < 4; ++i)
            doc->getParagraph(i)->appendItem(fw::Ref<tv::FTStyleRun>::make(control, QStringLiteral("hello")));
        manager = std::make_unique<FTCUndoManager>(control, 128);
        control->undoManager = manager.get();
        manager->clear();
    }
    fw::Ref<tv::HeadlessTextControl> control;
    fw::Ref<RecordingDocument> doc;
    std::unique_ptr<FTCUndoManager> manager;

    FTInsertionOffset at(std::int64_t p, std::int64_t o) { return FTInsertionOffset(doc, p, o, false); }
    // Records a key without changing the document. The position is the caret before the key, so
    // "a" at (1,2) is followed by "b" at (1,3), and a Return at (1,3) by a key at (2,0).
    void type(const QString& key, std::int64_t p, std::int64_t o) { manager->saveTyping(key, at(p, o)); }
    void appendContentItem(const char* name) {
        manager->appendItem(fw::Ref<tv::FTCUndoMargins>::make(*manager, QString::fromLatin1(name), doc->margins));
    }
};

// The count includes the empty typing item on top. A limit of 128 gives 129 entries, so 128 steps
// and that item; 3 gives 4; and with 0 the newest step still stays, giving 2.
TEST_F(UndoTest, StackLimitsCountFromTheLastIndex) {
    FTCUndoManager zero(control, 0);
    for (int i = 0; i < 5; ++i)
        zero.appendItem(fw::Ref<tv::FTCUndoMargins>::make(zero, QStringLiteral("m%1").arg(i), doc->margins));
    // Each append leaves an empty typing item on top, which the next one drops.
    EXPECT_EQ(zero.undoStack().size(), 2u);
    EXPECT_EQ(zero.getUndoName(), QStringLiteral("m4"));
    for (int i = 0; i < 200; ++i)
        appendContentItem("m");
    EXPECT_EQ(manager->undoStack().size(), 129u);
    // A limit of -7 reads back as -1. Setting 3 afterwards cuts the stack to 4 entries at once,
    // without waiting for the next append.
    manager->setStackLimit(-7);
    EXPECT_EQ(manager->stackLimit(), -1);
    manager->setStackLimit(3);
    EXPECT_EQ(manager->undoStack().size(), 4u);
}

TEST_F(UndoTest, TheOldestStepsGoWhenTheirTextsPassTheByteCap) {
    EXPECT_EQ(manager->byteLimit(), FTCUndoManager::kDefaultByteLimit);
    const auto steps = [this] {
        QStringList names;
        for (const auto& item : manager->undoStack())
            if (item->isUndoable())
                names << item->getUndoName();
        return names;
    };
    // Three deletions hold 3 × 400 = 1200 bytes against a cap of 1000, so the oldest, d0, goes and
    // 800 bytes remain.
    manager->setByteLimit(1000);
    const QString text(200, QLatin1Char('x'));   // 400 bytes held
    for (int i = 0; i < 3; ++i)
        manager->saveDelete(QStringLiteral("d%1").arg(i), text, at(0, 0), at(0, 1));
    EXPECT_EQ(steps(), (QStringList{QStringLiteral("d1"), QStringLiteral("d2")}));
    EXPECT_EQ(manager->heldBytes(), 800);

    // An undone step still holds its text; typing holds none of the cap.
    manager->undo();
    EXPECT_EQ(manager->heldBytes(), 800);
    manager->redo();
    type(QStringLiteral("a"), 0, 0);
    EXPECT_EQ(steps(), (QStringList{QStringLiteral("d1"), QStringLiteral("d2"), QStringLiteral("Typing")}));
    EXPECT_EQ(manager->heldBytes(), 800);

    // A step larger than the cap is the newest and stays, alone.
    manager->saveContent(QStringLiteral("big"), at(0, 0), at(0, 1), QString(300, QLatin1Char('o')),
                         QString(300, QLatin1Char('n')));
    // Both texts count: 2 × 300 characters at 2 bytes are 1200, over the cap by themselves, so the
    // deletions and the typing before it all go.
    EXPECT_EQ(steps(), QStringList{QStringLiteral("big")});
    EXPECT_EQ(manager->heldBytes(), 1200);
    EXPECT_EQ(manager->getUndoName(), QStringLiteral("big"));

    // With -1 nothing is dropped, so 1200 + 1200 = 2400 bytes build up. The cap of 900 then
    // removes big, leaving 1200, and d0, leaving 800, and stops there.
    manager->setByteLimit(-1);
    for (int i = 0; i < 3; ++i)
        manager->saveDelete(QStringLiteral("d%1").arg(i), text, at(0, 0), at(0, 1));
    EXPECT_EQ(manager->heldBytes(), 1200 + 3 * 400);
    // A cap set lower drops at once.
    manager->setByteLimit(900);
    EXPECT_EQ(steps(), (QStringList{QStringLiteral("d1"), QStringLiteral("d2")}));
    manager->clear();
    EXPECT_EQ(manager->heldBytes(), 0);
}

TEST_F(UndoTest, AFreshManagerHasNothingToUndoAndUndoIsHarmless) {
    EXPECT_EQ(manager->getUndoName(), QString());
    EXPECT_FALSE(manager->isUndoable());
    EXPECT_TRUE(manager->newInsertionFlag());
    // Only the empty typing item is left: undo must not pop an empty stack.
    manager->undo();
    manager->undo();
    EXPECT_FALSE(manager->isRedoable());
    EXPECT_TRUE(doc->calls.isEmpty());
}

TEST_F(UndoTest, TwoBackspacesMakeOneItemWithTwoObjects) {
    // The caret is moved by hand to where each removal would leave it: taking the "o" of "hello"
    // puts it at 4, taking the "l" before it at 3.
    auto caret = doc->getInsertionPoint();
    caret->setInsertionPoint(1, 4, false, false);
    manager->saveBackspace(fw::Ref<tv::FTStyleRun>::make(control, QStringLiteral("o")), *caret);
    caret->setInsertionPoint(1, 3, false, false);
    manager->saveBackspace(fw::Ref<tv::FTStyleRun>::make(control, QStringLiteral("l")), *caret);
    ASSERT_EQ(manager->undoStack().size(), 2u);   // the item and an empty typing item
    auto item = manager->undoStack()[0].as<tv::FTCUndoBackspace>();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->obj.size(), 2u);
    // The item keeps the place of the latest removal, which is where all the removed text goes
    // back: "l" and then "o" at (1,3) turn "hel" into "hello" again.
    EXPECT_EQ(item->paragraphPosition->dump(), QStringLiteral("(1, 3, False)"));
    EXPECT_EQ(manager->getUndoName(), QStringLiteral("Backspace"));
    manager->undo();
    // The removed text comes back last removal first, as copies.
    EXPECT_EQ(doc->calls, QStringList({QStringLiteral("deselectAll"), QStringLiteral("setResizePicture"), QStringLiteral("setInsertionPoint (1,3)"), QStringLiteral("insertObject l"), QStringLiteral("insertObject o")}));
    doc->calls.clear();
    // Redo starts from (1,3), in front of the restored text, so it deletes forward, once for each
    // object.
    manager->redo();
    EXPECT_EQ(doc->calls, QStringList({QStringLiteral("deselectAll"), QStringLiteral("setResizePicture"), QStringLiteral("setInsertionPoint (1,3)"), QStringLiteral("deleteCharacter 1"), QStringLiteral("deleteCharacter 1")}));
}

TEST_F(UndoTest, AClickBetweenBackspacesMakesTwoItemsAndForwardDeleteStartsItsOwn) {
    auto caret = doc->getInsertionPoint();
    caret->setInsertionPoint(1, 4, false, false);
    manager->saveBackspace(fw::Ref<tv::FTStyleRun>::make(control, QStringLiteral("o")), *caret);
    // The click lands where the caret already is, so it is the call itself, not a changed
    // position, that ends the first item.
    manager->startNewInsertion(at(1, 4));
    manager->saveBackspace(fw::Ref<tv::FTStyleRun>::make(control, QStringLiteral("x")), *caret);
    manager->saveForwardDelete(fw::Ref<tv::FTStyleRun>::make(control, QStringLiteral("y")), *caret);
    int backspaces = 0, forwards = 0;
    for (const auto& item : manager->undoStack()) {
        // A forward delete also passes the test for a backspace item, so it has to be taken out of
        // this count.
        backspaces += item.is<tv::FTCUndoBackspace>() && !item.is<tv::FTCUndoForwardDelete>();
        forwards += item.is<tv::FTCUndoForwardDelete>();
    }
    EXPECT_EQ(backspaces, 2);
    EXPECT_EQ(forwards, 1);
    doc->calls.clear();
    manager->undo();   // forward delete: first removed first, caret put back
    EXPECT_EQ(doc->calls.last(), QStringLiteral("setInsertionPoint (1,4)"));
}

// The Return lies before the first character, so it is kept apart from the typed range: undo
// deletes "ab" at (2,0)-(2,2), joins paragraph 2 to 1 and returns the caret to 1,2. Redo types the
// Return again and puts "ab" back in one piece from the XML of that range.
TEST_F(UndoTest, ReturnAndTwoCharactersUndoInOneRangeAndOneJoin) {
    type(QStringLiteral("\r"), 1, 2);
    type(QStringLiteral("a"), 2, 0);
    type(QStringLiteral("b"), 2, 1);
    EXPECT_EQ(manager->getUndoName(), QStringLiteral("Typing"));
    manager->undo();
    EXPECT_EQ(doc->calls, QStringList({QStringLiteral("deselectAll"), QStringLiteral("deleteSegment (2,0)-(2,2)"),
                                       QStringLiteral("combineParagraphs 1"), QStringLiteral("setInsertionPoint 1,2")}));
    EXPECT_TRUE(manager->isRedoable());
    EXPECT_EQ(manager->getRedoName(), QStringLiteral("Typing"));
    doc->calls.clear();
    manager->redo();
    EXPECT_EQ(doc->calls, QStringList({QStringLiteral("deselectAll"), QStringLiteral("setResizePicture"), QStringLiteral("setInsertionPoint (1,2)"), QStringLiteral("insertString CR"), QStringLiteral("insertXml [xml (2,0)-(2,2)] 1 0")}));
}

TEST_F(UndoTest, TypingAfterAnUndoEmptiesTheRedoStack) {
    type(QStringLiteral("a"), 0, 0);
    type(QStringLiteral("b"), 0, 1);
    manager->undo();
    ASSERT_TRUE(manager->isRedoable());
    // A key changes the text the redo item's positions describe; redoing it
    // afterwards would change the wrong text.
    type(QStringLiteral("z"), 0, 0);
    EXPECT_FALSE(manager->isRedoable());
}

// The counts read Returns before the first character, then Returns after the last one. In the
// second row "a" gives the range (1,2)-(1,3) and two Returns follow, hence "0:2" and two joins,
// both at paragraph 1 because each join brings the next paragraph up beside it. A Return between
// characters is part of the deleted range, as (1,2)-(2,1) in the third row, and needs no join;
// Returns alone need no deletion.
TEST_F(UndoTest, TypingRecordsAndUndoTables) {
    struct Row {
        const char* name;
        std::vector<std::pair<const char*, std::pair<int, int>>> keys;
        QStringList expected;
        const char* counts;
    } rows[] = {
        {"two characters", {{"a", {1, 2}}, {"b", {1, 3}}},
         {"deselectAll", "deleteSegment (1,2)-(1,4)", "setInsertionPoint 1,2"}, "0:0"},
        {"one character, Return, Return", {{"a", {1, 2}}, {"\r", {1, 3}}, {"\r", {2, 0}}},
         {"deselectAll", "deleteSegment (1,2)-(1,3)", "combineParagraphs 1", "combineParagraphs 1",
          "setInsertionPoint 1,2"}, "0:2"},
        {"one character, Return, one character", {{"a", {1, 2}}, {"\r", {1, 3}}, {"b", {2, 0}}},
         {"deselectAll", "deleteSegment (1,2)-(2,1)", "setInsertionPoint 1,2"}, "0:0"},
        {"Return, Return", {{"\r", {1, 2}}, {"\r", {2, 0}}},
         {"deselectAll", "combineParagraphs 1", "combineParagraphs 1", "setInsertionPoint 1,2"}, "2:0"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        manager->clear();
        for (const auto& [key, spot] : r.keys)
            type(QString::fromLatin1(key), spot.first, spot.second);
        auto typing = manager->undoStack().back().as<tv::FTCUndoTyping>();
        ASSERT_TRUE(typing);
        typing->finish();
        EXPECT_EQ(typing->undoCounts(), QString::fromLatin1(r.counts));
        doc->calls.clear();
        manager->undo();
        EXPECT_EQ(doc->calls, r.expected);
    }
}

TEST_F(UndoTest, ANewTypingItemIsUndoableOnlyOnceAKeyIsRecorded) {
    tv::FTCUndoTyping item(*manager, at(0, 0));
    EXPECT_FALSE(item.isUndoable());
    item.addKey(at(0, 0), QStringLiteral("a"));
    EXPECT_TRUE(item.isUndoable());
    tv::FTCUndoTyping empty(*manager, at(0, 0));
    empty.finish();
    EXPECT_TRUE(empty.contents().empty());
}

TEST_F(UndoTest, AppendingEmptiesTheRedoStackButANewInsertionDoesNot) {
    appendContentItem("one");
    manager->undo();
    EXPECT_EQ(manager->getRedoName(), QStringLiteral("one"));
    EXPECT_FALSE(manager->isUndoable());
    // Moving the caret changes no text, so the undone step still fits and can be redone; the
    // append after it is a new step and drops it.
    manager->startNewInsertion(at(0, 1));
    EXPECT_TRUE(manager->isRedoable());
    appendContentItem("two");
    EXPECT_FALSE(manager->isRedoable());
    manager->dispose();
    EXPECT_TRUE(manager->undoStack().empty());
}

// The manager is not set on the control here: the test itself makes the two save calls around the
// change, the first for the old value and the second for the new one.
TEST(UndoRealDocument, PageSizeUndoesAndRedoes) {
    auto control = tv::HeadlessTextControl::make();
    auto doc = control->getDoc();
    FTCUndoManager manager(control, 128);
    manager.clear();
    manager.saveOriginalPage(QStringLiteral("Page Size"));
    doc->setDocumentMargins({11, 8.5});
    manager.saveNewPage();
    EXPECT_EQ(manager.getUndoName(), QStringLiteral("Page Size"));
    manager.undo();
    EXPECT_EQ(doc->getDocumentMargins(), (tv::FTUtilities::DocumentMargins{8.5, 11}));
    EXPECT_TRUE(doc->hasDirtyParagraphs());
    EXPECT_EQ(control->invalidateCount, 1);
    manager.redo();
    EXPECT_EQ(doc->getDocumentMargins(), (tv::FTUtilities::DocumentMargins{11, 8.5}));
}

// Fault: an undo item deleted its range and then read the XML to put in its
// place, so XML that could not be read lost the range. Each reads first.
TEST(UndoRealDocument, AnItemThatCannotReadItsXmlChangesNothing) {
    // Breaks off inside the run's tag, before any closing tag, so reading it as XML fails; the
    // good text has the same shape but is complete.
    const QString damaged = QStringLiteral("<root><Paragraphs><FTParagraph><FTStyleRun t=\"x\"");
    const QString good = QStringLiteral("<root><Paragraphs><FTParagraph><FTStyleRun t=\"yz\"/></FTParagraph>"
                                        "</Paragraphs></root>");
    // Each row builds its item directly, so that the damaged XML can be put just where that
    // direction reads it: the old text for undo, the new text for redo.
    struct Row {
        const char* name;
        std::function<fw::Ref<tv::FTCUndoBase>(FTCUndoManager&, const fw::Ref<tv::FTDocument>&)> make;
        bool undo;   // else redo
    };
    const auto at = [](const fw::Ref<tv::FTDocument>& d, std::int64_t p, std::int64_t o) {
        return FTInsertionOffset(d, p, o, false);
    };
    const Row rows[] = {
        {"a range change undone", [&](FTCUndoManager& m, const fw::Ref<tv::FTDocument>& d) {
             return fw::Ref<tv::FTCUndoContent>::make(m, QStringLiteral("Bold"), at(d, 0, 1), at(d, 0, 3), damaged, good);
         }, true},
        {"a range change redone", [&](FTCUndoManager& m, const fw::Ref<tv::FTDocument>& d) {
             return fw::Ref<tv::FTCUndoContent>::make(m, QStringLiteral("Bold"), at(d, 0, 1), at(d, 0, 3), good, damaged);
         }, false},
        {"a paste over a selection undone", [&](FTCUndoManager& m, const fw::Ref<tv::FTDocument>& d) {
             const auto s = at(d, 0, 1), e = at(d, 0, 3);
             return fw::Ref<tv::FTCUndoPaste>::make(QStringLiteral("Paste"), m, &s, &e, at(d, 0, 3), damaged, good,
                                                   tv::FTUtilities::ParagraphAttributes{});
         }, true},
        {"a paste redone", [&](FTCUndoManager& m, const fw::Ref<tv::FTDocument>& d) {
             const auto s = at(d, 0, 1), e = at(d, 0, 3);
             return fw::Ref<tv::FTCUndoPaste>::make(QStringLiteral("Paste"), m, &s, &e, at(d, 0, 3), good, damaged,
                                                   tv::FTUtilities::ParagraphAttributes{});
         }, false},
        {"a paragraph change undone", [&](FTCUndoManager& m, const fw::Ref<tv::FTDocument>& d) {
             // This item reads its original content from the document when it is made, so the
             // damaged text is set afterwards.
             auto item = fw::Ref<tv::FTCUndoParagraph>::make(m, QStringLiteral("Left Alignment"), at(d, 0, 1), at(d, 1, 1));
             item->originalContent = damaged;
             return item;
         }, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto control = tv::HeadlessTextControl::make();
        auto doc = control->getDoc();
        // The Return parts the text into "abcd" and "efgh". The range 1 to 3 covers "bc", so a
        // deletion made before the XML is read would leave "ad" in the first paragraph.
        doc->setText(QStringLiteral("abcd\refgh"));
        FTCUndoManager manager(control, 128);
        manager.clear();
        const auto item = row.make(manager, doc);
        EXPECT_THROW(row.undo ? item->undo() : item->redo(), fw::UnsupportedFormatException);
        EXPECT_EQ(doc->getText(), QStringLiteral("abcd\refgh"));
    }
}

// Each step is saved with its old value and never given a new one. Redo must then set the old
// value again, so the tab stop ends at 0.5, even though it was 1.25 when the undos began.
TEST(UndoRealDocument, APendingItemNeverCompletedRedoesItsOldValue) {
    auto control = tv::HeadlessTextControl::make();
    auto doc = control->getDoc();
    FTCUndoManager manager(control, 128);
    manager.clear();
    manager.saveOriginalPage(QStringLiteral("Page Size"));
    manager.saveOriginalMargins(QStringLiteral("Margins"));
    manager.saveOriginalTabStop(QStringLiteral("Default TabStop"));
    control->setDefaultTabStop(1.25);
    for (int i = 0; i < 3; ++i)
        manager.undo();
    for (int i = 0; i < 3; ++i)
        manager.redo();
    // Before the mend the redo set a 0 × 0 page and zero margins.
    EXPECT_EQ(doc->getDocumentMargins(), (tv::FTUtilities::DocumentMargins{8.5, 11}));
    EXPECT_EQ(doc->getDisplayMargins(), (tv::FTUtilities::DisplayMargins{1, 1, 1, 1}));
    EXPECT_EQ(control->DefaultTabStop(), 0.5);
}

TEST(UndoRealDocument, TabStopAndMarginsRoundTrip) {
    auto control = tv::HeadlessTextControl::make();
    auto doc = control->getDoc();
    FTCUndoManager manager(control, 128);
    manager.clear();
    manager.saveOriginalTabStop(QStringLiteral("Default TabStop"));
    control->setDefaultTabStop(1.25);
    manager.saveNewTabStop();
    manager.saveOriginalMargins(QStringLiteral("Margins"));
    doc->setMargins({0.5, 0.5, 2, 2});
    manager.saveNewMargins();
    // The margins were saved last and so are undone first; the tab stop keeps 1.25 until the
    // second undo. Redo goes the other way round.
    manager.undo();
    EXPECT_EQ(doc->getDisplayMargins(), (tv::FTUtilities::DisplayMargins{1, 1, 1, 1}));
    manager.undo();
    EXPECT_EQ(control->DefaultTabStop(), 0.5);
    manager.redo();
    manager.redo();
    EXPECT_EQ(control->DefaultTabStop(), 1.25);
    EXPECT_EQ(doc->getDisplayMargins(), (tv::FTUtilities::DisplayMargins{0.5, 0.5, 2, 2}));
}


// A paragraph's attributes changed and undone: the paragraph gets its own
// back and the lines beside it, which shared its record, keep theirs.
TEST(UndoRealDocument, AParagraphsAttributesUndoAndRedoWithoutTouchingItsNeighbours) {
    auto control = tv::HeadlessTextControl::make();
    auto doc = control->getDoc();
    doc->setText(QStringLiteral("one\rtwo\rthree"));
    FTCUndoManager manager(control, 128);
    manager.clear();
    // saveOriginalParagraph is given no position: it takes the paragraph that holds the caret, so
    // the caret has to be in paragraph 1 first.
    doc->setInsertionPoint(std::int64_t(1), 1, false);
    // One value serves for all three paragraphs, as they start out with equal attributes; a change
    // spilling over to 0 or 2 would show against it.
    const auto before = doc->getParagraph(1)->getParagraphAttributes();
    manager.saveOriginalParagraph(QStringLiteral("Paragraph Margins"));
    doc->getParagraph(1)->setLeftMargin(0.75);
    doc->getParagraph(1)->setPageBreak(true);
    manager.saveNewParagraph();
    manager.undo();
    for (std::int64_t i = 0; i < 3; ++i)
        EXPECT_EQ(doc->getParagraph(i)->getParagraphAttributes(), before) << i;
    manager.redo();
    EXPECT_EQ(doc->getParagraph(1)->getLeftMargin(), 0.75);
    EXPECT_TRUE(doc->getParagraph(1)->getPageBreak());
    EXPECT_EQ(doc->getParagraph(0)->getParagraphAttributes(), before);
    EXPECT_EQ(doc->getParagraph(2)->getParagraphAttributes(), before);
}

TEST_F(UndoTest, ContentItemsReplaceTheRangeAndSelectIt) {
    manager->appendItem(fw::Ref<tv::FTCUndoContent>::make(*manager, QStringLiteral("Bold"), at(1, 1), at(1, 3),
                                                          QStringLiteral("<old/>"), QStringLiteral("<new/>")));
    doc->calls.clear();
    manager->undo();
    // Through the range delete, never the selection (which a control may freeze).
    const QStringList undone = QStringList({QStringLiteral("deselectAll"), QStringLiteral("setResizePicture"), QStringLiteral("deleteSegment (1,1)-(1,3)"), QStringLiteral("setInsertionPoint (1,1)"), QStringLiteral("insertXml [<old/>] 0 0"), QStringLiteral("selectSegment (1,1)-(1,3)")});
    EXPECT_EQ(doc->calls, undone);
    doc->calls.clear();
    manager->redo();
    EXPECT_EQ(doc->calls[4], QStringLiteral("insertXml [<new/>] 0 0"));
}

TEST_F(UndoTest, DeleteItemsPutTheTextAndBothParagraphsAttributesBack) {
    doc->getParagraph(0)->pa.edit().leftMargin = 0.5;
    doc->getParagraph(2)->pa.edit().alignment = 3;
    // The item copies the attributes of its first and last paragraph, 0 and 2, when it is made. It
    // therefore has to be made before the deletion; resetting both paragraphs afterwards shows
    // that undo uses its copies.
    manager->appendItem(fw::Ref<tv::FTCUndoDelete>::make(*manager, QStringLiteral("Cut"), at(0, 2), at(2, 1),
                                                         QStringLiteral("<cut/>")));
    doc->getParagraph(0)->setParagraphAttributes({});
    doc->getParagraph(2)->setParagraphAttributes({});
    doc->calls.clear();
    manager->undo();
    EXPECT_EQ(doc->calls, QStringList({QStringLiteral("deselectAll"), QStringLiteral("setResizePicture"), QStringLiteral("setInsertionPoint (0,2)"), QStringLiteral("insertXml [<cut/>] 0 0"), QStringLiteral("selectSegment (0,2)-(2,1)")}));
    EXPECT_EQ(doc->getParagraph(0)->pa->leftMargin, 0.5);
    EXPECT_EQ(doc->getParagraph(2)->pa->alignment, 3);
    EXPECT_TRUE(doc->hasDirtyParagraphs());
    doc->calls.clear();
    manager->redo();
    EXPECT_EQ(doc->calls, QStringList({QStringLiteral("deselectAll"), QStringLiteral("setResizePicture"), QStringLiteral("deleteSegment (0,2)-(2,1)"), QStringLiteral("setInsertionPoint (0,2)")}));
}

TEST_F(UndoTest, DropPasteAndParagraphItemsReplayTheirSteps) {
    // The item is given the dropped range (1,0)-(1,4) and a second one, (3,0)-(3,1), which shows
    // up in neither direction's calls. Undo and redo share one expected list, four calls each.
    manager->appendItem(fw::Ref<tv::FTCUndoDrop>::make(*manager, at(1, 0), at(1, 4), QStringLiteral("<d/>"), at(3, 0), at(3, 1)));
    EXPECT_EQ(manager->getUndoName(), QStringLiteral("Drop"));
    doc->calls.clear();
    manager->undo();
    manager->redo();
    EXPECT_EQ(doc->calls, QStringList({QStringLiteral("deselectAll"), QStringLiteral("setResizePicture"), QStringLiteral("deleteSegment (1,0)-(1,4)"), QStringLiteral("setInsertionPoint (1,0)"), QStringLiteral("deselectAll"), QStringLiteral("setResizePicture"), QStringLiteral("setInsertionPoint (1,0)"), QStringLiteral("insertXml [<d/>] 0 0")}));
    // Start and end are the same place, so the paste replaced nothing: its old XML is empty and
    // undo only deletes, with no insertXml and no selection after it.
    const auto caret = at(2, 1);
    manager->appendItem(fw::Ref<tv::FTCUndoPaste>::make(QStringLiteral("Paste"), *manager, &caret, &caret, at(2, 4),
                                                        QString(), QStringLiteral("<p/>"), tv::FTUtilities::ParagraphAttributes{}));
    doc->calls.clear();
    manager->undo();
    EXPECT_EQ(doc->calls, QStringList({QStringLiteral("deselectAll"), QStringLiteral("setResizePicture"), QStringLiteral("deleteSegment (2,1)-(2,4)"), QStringLiteral("setInsertionPoint (2,1)"), QStringLiteral("deselectAll"), QStringLiteral("setResizePicture")}));
    doc->calls.clear();
    manager->redo();
    EXPECT_EQ(doc->calls, QStringList({QStringLiteral("deselectAll"), QStringLiteral("setResizePicture"), QStringLiteral("setInsertionPoint (2,1)"), QStringLiteral("insertXml [<p/>] 1 0"), QStringLiteral("selectSegment (2,1)-(2,4)")}));
    doc->calls.clear();
    // The item widens its range to whole paragraphs, (1,2)-(2,3) to (1,0)-(2,5), 5 being the
    // length of "hello", because paragraph attributes belong to whole paragraphs. Only the final
    // selection uses the range as given. It is replayed directly and not put on the stack.
    auto paragraph = fw::Ref<tv::FTCUndoParagraph>::make(*manager, QStringLiteral("Left Alignment"), at(1, 2), at(2, 3));
    EXPECT_EQ(paragraph->originalContent, QStringLiteral("xml (1,0)-(2,5)"));
    paragraph->setNewContent();
    paragraph->undo();
    EXPECT_EQ(doc->calls, QStringList({QStringLiteral("deselectAll"), QStringLiteral("setResizePicture"), QStringLiteral("deleteSegment (1,0)-(2,5)"), QStringLiteral("setInsertionPoint (1,0)"), QStringLiteral("insertXml [xml (1,0)-(2,5)] 1 0"), QStringLiteral("selectSegment (1,2)-(2,3)")}));
}

TEST_F(UndoTest, MoveUndoPutsTheContentBackAndMarksTheParagraphsDirty) {
    tv::FTUtilities::ParagraphAttributes first;
    first.leftMargin = 0.25;
    // The source is (0,1) and the target (2,0) to (2,3). Undo deletes at the target before it
    // inserts at the source. Just the first nine calls are compared, so whatever follows them is
    // left open.
    manager->saveMove(at(0, 1), at(2, 0), at(2, 3), QStringLiteral("<m/>"), first, first);
    doc->FTDocument::compose();   // an empty dirty list to start from
    doc->calls.clear();
    manager->undo();
    EXPECT_EQ(doc->calls.mid(0, 9), QStringList({QStringLiteral("deselectAll"), QStringLiteral("deselectAll"), QStringLiteral("setResizePicture"), QStringLiteral("deleteSegment (2,0)-(2,3)"), QStringLiteral("setInsertionPoint (2,0)"), QStringLiteral("deselectAll"), QStringLiteral("setResizePicture"), QStringLiteral("setInsertionPoint (0,1)"), QStringLiteral("insertXml [<m/>] 1 0")}));
    EXPECT_EQ(doc->getParagraph(0)->pa->leftMargin, 0.25);
    // The restored attributes need a new layout of their paragraphs.
    EXPECT_TRUE(doc->dirtyIndexes().count(0));
    EXPECT_TRUE(doc->dirtyIndexes().count(2));
    doc->calls.clear();
    // Redo's deletion is the empty range (0,1)-(0,1): the move was saved without an end for its
    // source, and the logged insertXml added no text there and left the caret at (0,1).
    manager->redo();
    EXPECT_EQ(doc->calls.mid(0, 9), QStringList({QStringLiteral("deselectAll"), QStringLiteral("deselectAll"), QStringLiteral("setResizePicture"), QStringLiteral("deleteSegment (0,1)-(0,1)"), QStringLiteral("setInsertionPoint (0,1)"), QStringLiteral("deselectAll"), QStringLiteral("setResizePicture"), QStringLiteral("setInsertionPoint (2,0)"), QStringLiteral("insertXml [<m/>] 0 0")}));
}

TEST_F(UndoTest, PageBreakUndoJoinsAndRedoSplitsAgain) {
    // No selection end and no XML are given, so there is no replaced text to bring back: undo
    // joins the paragraph after the break to paragraph 1 and sets the caret, and redo makes the
    // break at the same place.
    manager->savePageBreak(at(1, 2), nullptr, QString());
    EXPECT_EQ(manager->getUndoName(), QStringLiteral("Page Break"));
    doc->calls.clear();
    manager->undo();
    EXPECT_EQ(doc->calls, QStringList({QStringLiteral("deselectAll"), QStringLiteral("combineParagraphs 1"), QStringLiteral("deselectAll"), QStringLiteral("setResizePicture"), QStringLiteral("setInsertionPoint (1,2)")}));
    doc->calls.clear();
    manager->redo();
    EXPECT_EQ(doc->calls, QStringList({QStringLiteral("deselectAll"), QStringLiteral("setResizePicture"), QStringLiteral("setInsertionPoint (1,2)"), QStringLiteral("insertPageBreak (1,2)")}));
}

} // namespace
