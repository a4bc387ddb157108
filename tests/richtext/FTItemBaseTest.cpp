// The item base: defaults, positions, copies, link colours, style switches,
// styles applied, the selection questions and the unanswered events.
#include <gtest/gtest.h>

#include "ItemKit.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTUtilities.h"
#include "richtext/items/FTMarker.h"
#include "richtext/items/FTPicture.h"
#include "richtext/items/FTSoftReturn.h"
#include "richtext/items/FTStyleRun.h"
#include "support/PaintKit.h"

namespace {

using tv::FTObject;
using tv::FTStyleRun;

// An item kind that answers no event at all.
class PlainItem : public FTObject {
public:
    using FTObject::FTObject;
};

// One case for the selection questions. The item's positions count from 1 within its paragraph,
// and s and e are the answers of getSelection, counted from the item's own first character. They
// are not limited to the item in every case, so a row may expect a negative start or an end past
// the last character.
struct SelectionRow {
    const char* name;
    std::int64_t paragraph, start, end;   // the item's paragraph and positions
    bool selected;
    std::int64_t s, e;                    // getSelection
};

class ItemBase : public ::testing::Test, public tvtest::ItemTest {
protected:
    // An item of each row placed where the row says, asked both questions.
    template <size_t N>
    void check(const SelectionRow (&rows)[N]) {
        // The item is only told its paragraph and first position and is never added to the
        // paragraph, so one paragraph can serve rows that overlap. Its last position follows from
        // the text length: a row from 5 to 8 gets 8 - 5 + 1 = 4 characters.
        for (const auto& r : rows) {
            SCOPED_TRACE(r.name);
            auto item = fw::Ref<FTStyleRun>::make(control, QString(int(r.end - r.start + 1), QLatin1Char('x')));
            item->setParagraph(paragraphAt(r.paragraph));
            item->setPosition(r.start);
            EXPECT_EQ(item->isSelected(), r.selected);
            std::int64_t s = 0, e = 0;
            item->getSelection(s, e);
            EXPECT_EQ(s, r.s);
            EXPECT_EQ(e, r.e);
        }
    }
};

// The background value 0xFFFFFFFF stands for no background, which is why useBackgroundColor() is
// false beside it. The second constructor argument decides whether the item gets an id: false
// leaves 0, true gives a positive number.
TEST_F(ItemBase, ANewItemHasTheDefaults) {
    auto item = fw::Ref<PlainItem>::make(control, false);
    EXPECT_EQ(item->backgroundColor, fw::Color::fromValue(0xFFFFFFFF));
    EXPECT_FALSE(item->useBackgroundColor());
    EXPECT_EQ(item->textColor, fw::rgb(0, 0, 0));
    EXPECT_EQ(item->hyperLinkColor(), fw::rgb(0, 0, 255));
    EXPECT_EQ(item->hyperLinkColorRollover(), fw::rgb(255, 0, 0));
    EXPECT_EQ(item->hyperLinkColorVisited(), fw::rgb(0x80, 0, 0x80));
    EXPECT_EQ(item->hyperLinkColorDisabled(), fw::rgb(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(item->shadowColor(), fw::rgb(0, 0, 0));
    std::int64_t page = 0, x = 0, y = 0;
    item->getLastDrawnCoordinates(page, x, y);
    // An x of -11 is what an item reports before it has been drawn.
    EXPECT_EQ(x, -11);
    EXPECT_EQ(item->getId(), 0);
    EXPECT_GT(fw::Ref<PlainItem>::make(control, true)->getId(), 0);
    EXPECT_EQ(item->getLength(), 1);
    // Both forms of the text are one character long, matching getLength(). The base ignores the
    // range and the index it is asked for, so getText(3, 9) and getCharacter(7) answer as well.
    EXPECT_EQ(item->getText(true), QString(QChar(u'\0')));
    EXPECT_EQ(item->getText(false), QStringLiteral(" "));
    EXPECT_EQ(item->getText(3, 9), QStringLiteral(" "));
    EXPECT_EQ(item->getCharacter(7), QStringLiteral("@"));
    EXPECT_TRUE(item->isMonolithic());
    EXPECT_FALSE(item->isEmpty(true) || item->isResizable() || item->isTerminator());
    EXPECT_TRUE(item->isSame(*item));
    EXPECT_EQ(item->getRTF(1, 2), QString());
}

// The end is start + length - 1. The marker has length 0, so it starts at 4 and ends at 3, and the
// soft return after it starts at 4 too. A start position alone therefore does not identify an
// item.
TEST_F(ItemBase, ItemsAreNumberedFromOneAndEmptyOnesEndBeforeTheyStart) {
    auto a = fw::Ref<FTStyleRun>::make(control, QStringLiteral("abc"));
    auto b = fw::Ref<tv::FTMarker>::make(control, 1);
    auto c = fw::Ref<tv::FTSoftReturn>::make(control, true);
    place(0, {a, b, c});
    EXPECT_EQ(a->startPosition(), 1);
    EXPECT_EQ(a->endPosition(), 3);
    EXPECT_EQ(b->startPosition(), 4);
    EXPECT_EQ(b->endPosition(), 3);
    EXPECT_EQ(c->startPosition(), 4);
    EXPECT_EQ(c->endPosition(), 4);
}

// The call runs from source to target: source->copy(*target) overwrites target. The target's start
// becomes 4 although it was placed first in paragraph 0, so a copied item carries the source's
// positions until it is numbered again.
TEST_F(ItemBase, ACopyCarriesIdentityAndAttributesButNotThePlace) {
    auto source = fw::Ref<PlainItem>::make(control, true);
    source->tag = fw::Variant(QStringLiteral("host"));
    source->setPositions(4, 4);
    source->underline = true;
    // The numbers after the colour are offset, blur, opacity, angle and size, so the angle checked
    // below is 45.
    source->ChangeShadow(true, fw::rgb(1, 2, 3), 2, 1, 50, 45, 10);
    source->saveSelectDimensions(1, 2, 3, 4);
    auto target = fw::Ref<PlainItem>::make(control, false);
    place(0, {target});
    target->setPaintRange(2, 3);
    source->copy(*target);
    EXPECT_EQ(target->getId(), source->getId());
    EXPECT_EQ(target->startPosition(), 4);
    EXPECT_EQ(target->tag.toString(), QStringLiteral("host"));
    EXPECT_TRUE(target->underline);
    EXPECT_EQ(target->shadowAngle(), 45);
    EXPECT_EQ(target->paragraph(), doc->getParagraph(0));   // kept
    std::int64_t page = 0, x = 0, y = 0;
    target->getLastDrawnCoordinates(page, x, y);
    EXPECT_EQ(x, -11);
    // The selection rectangle goes with a copy, the paint range stays.
    std::int64_t left = 0, top = 0, width = 0, height = 0;
    target->getSelectionDimensions(left, top, width, height);
    EXPECT_EQ(QList<std::int64_t>({left, top, width, height}), QList<std::int64_t>({1, 2, 3, 4}));
    EXPECT_EQ(target->paintFrom(), 2);
    EXPECT_EQ(target->paintTo(), 3);
    // Copying from a fresh item writes its zeros over the rectangle 1, 2, 3, 4, so an unset
    // rectangle is copied just like a set one.
    fw::Ref<PlainItem>::make(control, false)->copy(*target);
    target->getSelectionDimensions(left, top, width, height);
    EXPECT_EQ(QList<std::int64_t>({left, top, width, height}), QList<std::int64_t>({0, 0, 0, 0}));
    // The base's clone is the item itself.
    EXPECT_EQ(source->clone().get(), source.get());
}

// The four colours are compared with the current ones, and only a difference turns on the custom
// flag. The four underline switches are stored either way, and in the opposite sense: passing
// false for the normal state makes noHyperlinkUlNormal() true.
TEST_F(ItemBase, OwnLinkColoursOnlyWhenTheyDiffer) {
    auto item = fw::Ref<PlainItem>::make(control, false);
    item->ChangeHyperLinkColor(item->hyperLinkColor(), item->hyperLinkColorRollover(), item->hyperLinkColorVisited(),
                               item->hyperLinkColorDisabled(), false, true, true, true);
    EXPECT_FALSE(item->useCustomHyperLinkColor());
    EXPECT_TRUE(item->noHyperlinkUlNormal());
    item->ChangeHyperLinkColor(fw::rgb(1, 1, 1), item->hyperLinkColorRollover(), item->hyperLinkColorVisited(),
                               item->hyperLinkColorDisabled(), true, true, true, true);
    EXPECT_TRUE(item->useCustomHyperLinkColor());
    EXPECT_EQ(item->hyperLinkColor(), fw::rgb(1, 1, 1));
    EXPECT_FALSE(item->noHyperlinkUlNormal());
    EXPECT_EQ(item->getHyperLinkColor(0), fw::rgb(1, 1, 1));
    // An index that names no link state falls back to black.
    EXPECT_EQ(item->getHyperLinkColor(5), fw::rgb(0, 0, 0));

    item->editExtras().hyperLink = QStringLiteral("http://x");
    item->editExtras().inNewWindow = true;
    // Removing the link takes its address and its custom colours, and the colours are refilled
    // from the control, not from the item's defaults, hence 0xCC instead of 0xC0. The new-window
    // flag is left alone.
    item->removeHyperlinks();
    EXPECT_TRUE(item->hyperLink().isEmpty());
    EXPECT_FALSE(item->useCustomHyperLinkColor());
    EXPECT_EQ(item->hyperLinkColorDisabled(), fw::rgb(0xCC, 0xCC, 0xCC));   // the control's
    EXPECT_TRUE(item->inNewWindow());
}

TEST_F(ItemBase, StyleSwitchesOfAnItemWithoutCharacterFormatting) {
    auto item = fw::Ref<PlainItem>::make(control, false);
    item->changeStyle(3, true);
    item->changeStyle(4, true);
    item->textColor = fw::rgb(9, 9, 9);
    item->changeStyle(1, true);   // nothing for an item without formatting
    EXPECT_TRUE(item->underline && item->strikeThrough);
    // Style 0 is a reset: besides the two lines it puts the text colour back to black.
    item->changeStyle(0, true);
    EXPECT_FALSE(item->underline || item->strikeThrough);
    EXPECT_EQ(item->textColor, fw::rgb(0, 0, 0));
}

// A style that never had a shadow set leaves the item's shadow as it is, while one that sets it to
// off clears it. The 3s passed with the off switch are not taken over: the numbers become 0 and
// the colour becomes 0xFFFFFFFF.
TEST_F(ItemBase, AStyleWhoseShadowIsOffClearsTheShadowValues) {
    auto item = fw::Ref<PlainItem>::make(control, false);
    item->ChangeShadow(true, fw::rgb(1, 2, 3), 2, 1, 50, 45, 10);
    tv::FTCharacterStyle nothing(control, QStringLiteral("Nothing"));
    item->updateWithStyle(&nothing);
    EXPECT_TRUE(item->hasShadow());
    tv::FTCharacterStyle off(control, QStringLiteral("Off"));
    off.setShadow(false, fw::rgb(0, 0, 0), 3, 3, 3, 3, 3);
    item->updateWithStyle(&off);
    EXPECT_FALSE(item->hasShadow());
    EXPECT_EQ(item->shadowColor(), fw::Color::fromValue(0xFFFFFFFF));
    EXPECT_EQ(item->shadowOffset() + item->shadowBlur() + item->shadowAngle() + item->shadowSize(), 0);
    EXPECT_THROW(item->updateWithStyle(nullptr), fw::NilObjectException);
}

TEST_F(ItemBase, AnItemThatAnswersNoEventMeasuresNothingButRecordsWhereItWasDrawn) {
    auto marker = fw::Ref<tv::FTMarker>::make(control, 2);
    EXPECT_EQ(marker->getLength(), 0);
    EXPECT_EQ(marker->getAscent(1), 0);
    EXPECT_EQ(marker->getHeight(2), 0);
    EXPECT_EQ(marker->getWidth(1, 0), 0);
    EXPECT_EQ(marker->getDescent(1), 0);
    EXPECT_EQ(marker->getId(), 0);
    EXPECT_EQ(marker->clone().as<tv::FTMarker>()->type, 0);
    tvtest::RecordingGraphics g;
    // Nothing is painted, yet page 3 and the point (40, 50) are stored, so the drawn place of an
    // invisible item can still be asked for.
    marker->drawForeground(g, 3, 40, 50, 0, 100, 0, 0, false, 1);
    EXPECT_TRUE(g.calls.isEmpty());
    std::int64_t page = 0, x = 0, y = 0;
    marker->getLastDrawnCoordinates(page, x, y);
    EXPECT_EQ(page, 3);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 50);
}

// --- selection ---------------------------------------------------------------------------------

TEST_F(ItemBase, SelectionWithinOneParagraph) {
    // Positions 3 to 5 of paragraph 0 (offsets 2 to 5).
    const SelectionRow rows[] = {
        {"covers 1-4", 0, 1, 4, true, 3, 5},
        {"covers 5-8", 0, 5, 8, true, -1, 1},
        {"covers 6-8", 0, 6, 8, false, -1, -1},
    };
    // The paragraph needs real text, since offset 5 must exist in it before it can be selected.
    paragraphAt(0)->addObjectFast(fw::Ref<FTStyleRun>::make(control, QStringLiteral("abcdefgh")));
    select(0, 2, 0, 5);
    // Within one paragraph both answers are the selection's position minus the item's start plus
    // 1. For the item at 5 that gives 3 - 5 + 1 = -1 and 5 - 5 + 1 = 1. For the item at 6 the end
    // would be 0, which means not selected, and both become -1.
    check(rows);
}

TEST_F(ItemBase, SelectionOverSeveralParagraphs) {
    const SelectionRow rows[] = {
        {"paragraph 2, 1-3", 2, 1, 3, false, 5, 3},
        {"paragraph 2, 5-9", 2, 5, 9, true, 1, 5},
        {"paragraph 3, 1-4 (inside)", 3, 1, 4, true, 1, 4},
        {"paragraph 4, 1-6", 4, 1, 6, true, 1, 1},
    };
    for (int i = 0; i <= 4; ++i)
        paragraphAt(i)->addObjectFast(fw::Ref<FTStyleRun>::make(control, QStringLiteral("abcdefghi")));
    // The selection runs from position 5 of paragraph 2 to position 1 of paragraph 4. In paragraph
    // 2 the end is the item's length, so the item at 1 to 3 gets 5 and 3, a start past its end,
    // and is not selected. Paragraph 3 lies inside and is taken whole, and in paragraph 4 only the
    // first character is.
    select(2, 4, 4, 1);
    check(rows);
}

TEST_F(ItemBase, ACaretACleardSelectionAndAnEmptyParagraph) {
    auto run = fw::Ref<FTStyleRun>::make(control, QStringLiteral("abcd"));
    place(0, {run});
    select(0, 2, 0, 2);   // a caret
    EXPECT_FALSE(run->isSelected());
    std::int64_t s = 0, e = 0;
    run->getSelection(s, e);
    // A caret gives an empty span, the end one before the start, and not the -1 pair of a cleared
    // selection.
    EXPECT_EQ(e, s - 1);

    const tv::FTInsertionOffset late(doc, 0, 3, false), early(doc, 0, 1, false);
    doc->setSelectionRange(&late, &early);   // start after the end: cleared
    EXPECT_FALSE(run->isSelected());
    run->getSelection(s, e);
    EXPECT_EQ(s, -1);
    EXPECT_EQ(e, -1);

    auto empty = fw::Ref<FTStyleRun>::make(control, QString());
    place(1, {empty});
    select(0, 1, 1, 0);
    empty->getSelection(s, e);
    // An empty item has no character to report, so getSelection leaves the start at -1 and
    // emptySelect() tells that the selection covers it.
    EXPECT_TRUE(empty->emptySelect());
    EXPECT_EQ(s, -1);
}

TEST_F(ItemBase, WhileAPictureIsResizedOnlyItIsSelected) {
    auto run = fw::Ref<FTStyleRun>::make(control, QStringLiteral("ab"));
    auto pic = fw::Ref<tv::FTPicture>::make(control, QImage(4, 4, QImage::Format_ARGB32), true, false);
    place(0, {run, pic});
    // Offsets 0 to 3 cover the two characters and the picture, so without resize mode both items
    // would be selected.
    select(0, 0, 0, 3);
    doc->setResizePicture(pic, paragraphAt(0));
    EXPECT_FALSE(run->isSelected());
    EXPECT_TRUE(pic->isSelected());
    EXPECT_TRUE(pic->isResizeMode());
    // A press on the corner handle of the 4 × 4 picture is recorded.
    doc->findResizeModePicture(4, 4);
    EXPECT_EQ(doc->getResizeHandle(), std::int64_t(tv::FTPicture::Handle_Type::BottomRight));
    // Called without a picture, it ends resize mode. A later press at the same corner must not
    // start it again.
    doc->setResizePicture();
    EXPECT_FALSE(pic->isResizeMode());
    doc->findResizeModePicture(4, 4);
    EXPECT_FALSE(doc->isInResizeMode());
    EXPECT_TRUE(run->isSelected());   // the stored selection again
}

} // namespace
