// The document's own steps by characters as the user sees them, without a
// window: moves of several characters at once, across paragraph ends and
// from past a paragraph's end; deleting a given number of units, as redo
// does; text put in where a caret stands between the halves of a pair; and
// a pair cut between two runs written and read back whole.
#include <gtest/gtest.h>

#include "DocumentKit.h"
#include "LayoutKit.h"
#include "framework/core/TextUnit.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/items/FTStyleRun.h"

namespace {

using tvtest::at;
using tvtest::documentWith;
using tvtest::texts;

QString spot(const tv::FTInsertionOffset& p) { return QStringLiteral("(%1,%2)").arg(p.paragraph).arg(p.offset); }

TEST(DocumentCharacters, MovesCountCharactersAndParagraphEnds) {
    // (0) "a", a family, "b"   (1) a flag   (2) empty
    auto control = documentWith({QString::fromUtf8("a👨‍👩‍👧‍👦b"), QString::fromUtf8("🏳️‍🌈"), QString()});
    auto doc = control->getDoc();
    const struct {
        std::int64_t paragraph, offset, count;
        const char* to;
    } rows[] = {
        {0, 0, 2, "(0,12)"},  {0, 0, 3, "(0,13)"},  {0, 0, 4, "(1,0)"},   {0, 0, 5, "(1,6)"},
        {0, 0, 6, "(2,0)"},   {0, 0, 99, "(2,0)"},  {2, 0, -1, "(1,6)"},  {2, 0, -2, "(1,0)"},
        {2, 0, -4, "(0,12)"}, {2, 0, -99, "(0,0)"}, {1, 3, 1, "(1,6)"},   {1, 3, -1, "(1,0)"},
        // Past its end (a click below the text) a position steps to the end
        // first going back; forward it takes the next paragraph's start.
        {0, 14, -1, "(0,13)"}, {0, 14, -2, "(0,12)"}, {0, 14, 1, "(1,0)"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.paragraph << "," << r.offset << " by " << r.count);
        const auto from = at(doc, r.paragraph, r.offset);
        EXPECT_EQ(spot(*doc->movedByCharacters(from, r.count)), QString::fromLatin1(r.to));
        doc->setInsertionPoint(r.paragraph, r.offset, false);
        doc->moveInsertionPoint(r.count, false);
        EXPECT_EQ(spot(*doc->getInsertionOffset()), QString::fromLatin1(r.to));
    }
}

TEST(DocumentCharacters, DeletingTheUnitsGivenTakesNoMoreAndNoLess) {
    auto control = documentWith({QString::fromUtf8("ae\u0301😀b")});
    auto doc = control->getDoc();
    fw::Ref<tv::FTParagraph> joined;
    doc->setInsertionPoint(0, 1, false);
    EXPECT_EQ(doc->deleteUnitsAtCaret(true), 2);    // e and its mark
    EXPECT_EQ(doc->deleteUnitsAtCaret(false), 1);   // a
    doc->deleteCharacter(true, 1, joined);          // the e alone, as an undone Backspace took it
    EXPECT_EQ(texts(*doc), QStringList{QString::fromUtf8("a\u0301😀b")});
    doc->setInsertionPoint(0, 4, false);
    EXPECT_EQ(doc->deleteUnitsAtCaret(false), 2);   // the emoji's pair
    doc->deleteCharacter(false, joined);
    EXPECT_EQ(texts(*doc), QStringList{QString::fromUtf8("a\u0301b")});
    EXPECT_EQ(spot(*doc->getInsertionOffset()), QStringLiteral("(0,2)"));
}

TEST(DocumentCharacters, TextPutInBetweenTheHalvesOfAPairGoesInAfterThePair) {
    const struct {
        const char* name;
        QString inserted;
        QString after;
    } rows[] = {
        {"text", QStringLiteral("Z"), QString::fromUtf8("A😀ZB")},
        {"a tab", QStringLiteral("\t"), QString::fromUtf8("A😀\tB")},
        {"a return", QStringLiteral("\r"), QString::fromUtf8("A😀")},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        auto control = documentWith({QString::fromUtf8("A😀B")});
        auto doc = control->getDoc();
        doc->setInsertionPoint(0, 2, false);
        doc->insertString(r.inserted, {});
        EXPECT_EQ(texts(*doc).first(), r.after);
        for (const QString& t : texts(*doc))
            EXPECT_EQ(fw::firstLoneSurrogate(t), -1) << t.toStdString();
    }
}

// A pair whose halves stand in two runs (a style changed between them by a
// host) and a half alone are written as they are and read back so: nothing
// is written as "?".
TEST(DocumentCharacters, APairCutBetweenTwoRunsIsWrittenAndReadBackWhole) {
    auto control = documentWith({QStringLiteral("x")});
    auto doc = control->getDoc();
    const QString emoji = QString::fromUtf8("😀");
    auto p = doc->getParagraph(0);
    p->clearItems(-1);
    auto first = fw::Ref<tv::FTStyleRun>::make(control, QStringLiteral("A") + emoji.at(0), true);
    auto second = fw::Ref<tv::FTStyleRun>::make(control, emoji.at(1) + QStringLiteral("B"), true);
    second->bold = true;
    auto lone = fw::Ref<tv::FTStyleRun>::make(control, QString(QChar(0xDC01)), true);
    lone->italic = true;
    p->addObject(first);
    p->addObject(second);
    p->addObject(lone);
    p->updatePositions(true);
    const QString xml = doc->getXML();
    auto other = tv::HeadlessTextControl::make();
    other->getDoc()->setXML(xml);
    EXPECT_EQ(texts(*other->getDoc()), QStringList{QStringLiteral("A") + emoji + QStringLiteral("B") + QChar(0xDC01)});
    EXPECT_EQ(other->getDoc()->getXML(), xml);
}

class DocumentCharacterLines : public ::testing::Test, public tvtest::LayoutKit {};

// A word longer than its line is cut where a character ends, never inside
// one: the caret at a line's end or start stands between characters too.
TEST_F(DocumentCharacterLines, AWordLongerThanItsLineBreaksBetweenCharacters) {
    const struct {
        const char* name;
        QString text;
    } rows[] = {
        {"emoji after a letter", QStringLiteral("a") + QString::fromUtf8("😀").repeated(12)},
        {"a family, over and over", QString::fromUtf8("👨‍👩‍👧‍👦").repeated(4)},
        {"letters with marks", QString::fromUtf8("e\u0301").repeated(15) + QStringLiteral("x")},
        {"ideographs beyond U+FFFF", QStringLiteral("x") + QString::fromUtf8("𠮷").repeated(12)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        p->clearItems(-1);
        run(r.text);
        setWrap(60);   // ten units a line
        compose();
        ASSERT_GT(p->getLineCount(), 1);
        std::int64_t start = 0;
        for (std::int64_t i = 0; i < p->getLineCount(); ++i) {
            EXPECT_TRUE(fw::isCharacterBoundary(r.text, start)) << "line " << i << " starts at " << start;
            EXPECT_GT(p->getLine(i)->getLength(), 0);
            start += p->getLine(i)->getLength();
        }
        EXPECT_EQ(start, r.text.size());
    }
}

} // namespace
