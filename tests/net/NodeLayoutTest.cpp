// Nodes: text layout and sizing, placement, label wrapping, marks, frame and
// fill, link points and messages.
#include <functional>

#include "NetKit.h"

namespace {

using namespace tv;
using nettest::expectBox;
using nettest::NetTest;

using NodeLayout = NetTest;

// Checks the size and the text positions that AddNode works out for one word. The expected numbers
// rest on the fixture's text measure of 6 a character, so another font measure would change them
// all.
TEST_F(NodeLayout, AWordLaysOutAsTheTypeSays) {
    const auto net = boxNet();
    struct Row {
        const char* name;
        std::int64_t type, width, height;
        std::int64_t wantW, wantH, yHead, yBody, yImage;
    };
    // A width and height of 0 ask for automatic size. An empty node needs 10 by 6, which leaves 34
    // by 14 for the content here; the oval takes 1.414 times that, about 48 by 20, and so 58 by
    // 26. In the preset box yBody and yImage both move down by 39, while yHead stays at 13.
    const Row rows[] = {
        {"automatic size", 0, 0, 0, 44, 20, 13, 13, 18},
        {"a preset size centres the text", 0, 200, 100, 200, 100, 13, 52, 57},
        {"an oval needs 1.414 times the content", 2, 0, 0, 58, 26, 16, 16, 21},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto n = net->AddNode(row.type, 0, 0, row.width, row.height, QStringLiteral("words"), QString(), 0,
                                    false);
        EXPECT_EQ(n->width, row.wantW);
        EXPECT_EQ(n->height, row.wantH);
        EXPECT_EQ(n->yHead, row.yHead);
        EXPECT_EQ(n->yBody, row.yBody);
        EXPECT_EQ(n->yImage, row.yImage);
        // One entry per line: num holds its characters and wid its width, here 5 × 6 = 30.
        EXPECT_EQ(n->num, fw::Array<std::int64_t>{5});
        EXPECT_EQ(n->wid, fw::Array<std::int64_t>{30});
    }
}

TEST_F(NodeLayout, LabelsBreakIntoLines) {
    const auto net = boxNet();
    // Labels break at a carriage return, not at a newline.
    const QString cr(QChar(13));
    struct Row {
        const char* name;
        std::int64_t state;
        QString label;
        fw::Array<std::int64_t> num;
    };
    // In the first row W is 23 × 6 = 138 and a line is 14 high, so the limit is near 79: two words
    // at 66 fit and three at 102 do not. The space at a wrap and the break character itself are
    // left out of the counts, hence 11 and 11 for 23 characters.
    const Row rows[] = {
        {"word wrap at about 1.8 √(th × W)", 0, "aaaaa bbbbb ccccc ddddd", {11, 11}},
        {"no wrap keeps one line", 32, "aaaaa bbbbb ccccc ddddd", {23}},
        {"hard breaks still break", 32, "ab" + cr + "c", {2, 1}},
        {"a final break adds no line", 0, "ab" + cr, {2}},
        {"two breaks make an empty line", 0, "a" + cr + cr + "b", {1, 0, 1}},
        {"a long word makes its own line", 0, "a bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb c", {1, 48, 1}},
        {"many lines", 0, "a" + cr + "bb" + cr + "c" + cr + "dd" + cr + "e" + cr + "ff", {1, 2, 1, 2, 1, 2}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one net, so the state is set for each, and before AddNode, which breaks
        // the label as it adds the node.
        net->Styles[0]->state = row.state;
        const auto n = net->AddNode(0, 0, 0, row.label);
        EXPECT_EQ(n->num, row.num);
    }
}

TEST_F(NodeLayout, SettledWhileWhatItWasLaidOutFromStays) {
    struct Row {
        const char* name;
        std::function<void(tv::Map&, tv::Node&)> change;
        bool settled;
    };
    const Row rows[] = {
        {"nothing changed", [](tv::Map&, tv::Node&) {}, true},
        {"a new label", [](tv::Map&, tv::Node& n) { n.label = QStringLiteral("other"); }, false},
        {"a type's margin", [](tv::Map& net, tv::Node&) { net.Styles[0]->marginh += 1; }, false},
        {"a new label, laid out again",
         [](tv::Map&, tv::Node& n) {
             // Assigning the label directly does not lay the node out; without the CalcRect that
             // follows, this row would end unsettled like the second one.
             n.label = QStringLiteral("other");
             n.CalcRect();
         },
         true},
        // A type word beyond 32 bits lays the node out as ever, but what it
        // was laid out from is not kept.
        {"laid out from a state beyond 32 bits",
         [](tv::Map& net, tv::Node& n) {
             // The 1 is widened before the shift, because shifting a 32-bit int by 40 is
             // undefined.
             net.Styles[0]->state |= std::int64_t(1) << 40;
             n.CalcRect();
         },
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh net for each row, since some changes alter the style and would carry over into
        // the next.
        const auto net = boxNet();
        // Sized to its label, then laid out again in the box it was given.
        const auto n = net->AddNode(0, 0, 0, QStringLiteral("two words"));
        n->CalcRect();
        row.change(*net, *n);
        EXPECT_EQ(n->LayoutSettled(*net), row.settled);
    }
}

TEST(NodeLines, KeepTheirLinesThroughGrowingCopyingAndMoving) {
    tv::NodeLines lines{1, 2, 3};
    // Six more values after the first three make the list grow while it holds data, so the
    // comparison also shows that growing keeps what was there.
    for (std::int64_t v = 4; v <= 9; ++v)
        lines.append(v * 10);
    const fw::Array<std::int64_t> all{1, 2, 3, 40, 50, 60, 70, 80, 90};
    EXPECT_EQ(lines, all);
    tv::NodeLines copy = lines;
    copy[0] = 7;
    EXPECT_EQ(lines[0], 1);
    tv::NodeLines moved = std::move(copy);
    EXPECT_EQ(moved.count(), 9);
    EXPECT_EQ(moved[0], 7);
    tv::NodeLines few{5, 6};
    // Assignment is tried both ways: a longer list over a shorter one here, then a shorter one
    // over a longer, which must leave no old lines behind.
    few = moved;
    EXPECT_EQ(few, moved);
    few = tv::NodeLines{8};
    EXPECT_EQ(few, fw::Array<std::int64_t>{8});
    // Assigning a list to itself must keep its lines; releasing the old storage before copying
    // would lose them.
    moved = moved;
    EXPECT_EQ(moved.count(), 9);
    moved.clear();
    EXPECT_TRUE(moved.isEmpty());
    // Once cleared, index 0 has to throw instead of giving back a value left over from before.
    EXPECT_THROW((void)moved[0], fw::OutOfBoundsException);
    moved.append(3);
    EXPECT_EQ(moved, fw::Array<std::int64_t>{3});
}

TEST_F(NodeLayout, EmptyContentNeedsOnlyMarginsAndInsets) {
    const auto net = boxNet();
    const auto n = net->AddNode(0, 0, 0, QString());
    expectBox(*n, 0, 0, 10, 6);
    // No text means no line at all, unlike the blank between two breaks, which counts as a line of
    // 0 characters.
    EXPECT_TRUE(n->num.isEmpty());
    EXPECT_THROW((void)n->num[0], fw::OutOfBoundsException);
    const auto frame = net->AddNode(3, 0, 0, QString());
    EXPECT_EQ(frame->width, 10);
    EXPECT_TRUE(frame->wid.isEmpty());
}

TEST_F(NodeLayout, ResizeKeepsTheOppositeCornerAndTheContent) {
    const auto net = boxNet();
    const auto n = box(net, 0, 0, 100, 50);
    // Corner 0 is the top left. It goes to 10, 5 while the bottom right stays at 100, 50, which
    // leaves 90 by 45.
    n->Resize(0, 10, 5, false);
    expectBox(*n, 10, 5, 90, 45);
    n->Resize(3, -200, -200, false);  // too small: the content's size, top-left fixed
    expectBox(*n, 10, 5, 10, 6);
}

TEST_F(NodeLayout, PlaceAgainstAnAnchor) {
    const auto net = boxNet();
    const auto n = box(net, 100, 50, 41, 21);
    // Mode 1 centres the node on its current position: 100 less half of 41 is 79.5, expected as
    // 80, and 50 less half of 21 is 39.5, expected as 40.
    n->Place(1, 1, 0, 0);
    EXPECT_EQ(n->left, 80);
    EXPECT_EQ(n->top, 40);
    // Place starts from where the node is now, so left is put back first. Mode 2 then sets the
    // right edge 5 short of 100: 100 - 41 - 5 = 54.
    n->left = 100;
    n->Place(2, 7, 5, 0);  // mode 7 leaves the vertical as it is
    EXPECT_EQ(n->left, 54);
    EXPECT_EQ(n->top, 40);
}

TEST_F(NodeLayout, MarkWordsAndTypeWords) {
    const auto net = boxNet();
    const auto n = box(net, 0, 0, 10, 10);
    // The low byte holds the value and the bits above it the type: 193 + (3 << 8) = 961, and
    // clearing the value leaves 768.
    n->mark = 193;
    n->setMarkType(3);
    EXPECT_EQ(n->mark, 961u);
    n->setMarkValue(0);
    EXPECT_EQ(n->mark, 768u);
    // A negative type has the high bits set as well, yet must not count as special; 1027 is 1024 +
    // 3 and does.
    n->type = -1;
    EXPECT_FALSE(n->IsSpecial());
    n->type = 1027;
    EXPECT_TRUE(n->IsSpecial());
    n->type = 255;
    EXPECT_FALSE(n->IsSpecial());
}

TEST_F(NodeLayout, WrapJoinsAndFreezesLines) {
    const auto net = boxNet();
    const QString cr(QChar(13));
    // 80 wide: the text may be 66 wide, two words.
    const auto n = net->AddNode(0, 0, 0, 80, 0, QStringLiteral("aaaaa bbbbb ccccc"), QString(), 0, false);
    EXPECT_TRUE(n->wrap());
    ASSERT_EQ(n->num, (fw::Array<std::int64_t>{11, 5}));
    // Switching wrap off writes the current line breaks into the label as hard ones, so the text
    // keeps its lines. Switching it on again turns each such single break back into a space.
    n->setWrap(false);
    EXPECT_EQ(n->label, "aaaaa bbbbb" + cr + "ccccc");
    EXPECT_FALSE(n->wrap());
    n->setWrap(true);
    EXPECT_EQ(n->label, QStringLiteral("aaaaa bbbbb ccccc"));
    // Two breaks in a row stand for an empty line and are not joined.
    n->label = "a" + cr + cr + "b";
    n->setWrap(true);
    EXPECT_EQ(n->label, "a" + cr + cr + "b");
}

TEST_F(NodeLayout, LabelsAndNotesNeverCarryFieldDelimiters) {
    const auto net = boxNet();
    // A tab becomes a space, and a newline a carriage return, with the pair \r\n giving one break
    // and not two. SetLabel and SetNodeNote below have to follow the same rule as AddNode.
    const auto n = net->AddNode(0, 0, 0, 0, 0, QStringLiteral("a\tb"), QStringLiteral("x\r\ny\nz"), 0, false);
    EXPECT_EQ(n->label, QStringLiteral("a b"));
    EXPECT_EQ(n->note, QStringLiteral("x\ry\rz"));
    n->SetLabel(QStringLiteral("c\td\ne"), false);
    EXPECT_EQ(n->label, QStringLiteral("c d\re"));
    net->SetNodeNote(0, QStringLiteral("1\t2\n3"));
    EXPECT_EQ(n->note, QStringLiteral("1 2\r3"));
}

TEST_F(NodeLayout, LinkPointsMeetTheDrawnShape) {
    const auto net = boxNet();
    struct Row {
        const char* name;
        std::int64_t type, l, t, w, h, x, y, wantX, wantY;
    };
    // For the oval, 0.707 of the half axes 50 and 22 is cut to whole offsets of 35 and 15 from the
    // centre 50, 22. That gives 85, 37 and, mirrored, 15, 7. The round box draws its corners in by
    // 2 each way, and the rectangle leaves the point alone.
    const Row rows[] = {
        {"oval corner", 2, 0, 0, 100, 44, 100, 44, 85, 37},
        {"oval origin", 2, 0, 0, 100, 44, 0, 0, 15, 7},
        {"round top-left", 1, 10, 20, 50, 30, 10, 20, 12, 22},
        {"round bottom-right", 1, 10, 20, 50, 30, 60, 50, 58, 48},
        {"rectangle", 0, 10, 20, 50, 30, 60, 50, 60, 50},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto n = box(net, row.l, row.t, row.w, row.h, row.type);
        // AdjustLinkPoint changes the point in place, so it gets copies of the row's values.
        std::int64_t x = row.x, y = row.y;
        n->AdjustLinkPoint(x, y);
        EXPECT_EQ(x, row.wantX);
        EXPECT_EQ(y, row.wantY);
    }
}

TEST_F(NodeLayout, AlignLinesUpAlongOneAxis) {
    const auto net = boxNet();
    struct Row {
        const char* name;
        std::int64_t mode, wantL, wantT;
    };
    // The rectangle starts at 20, 20 and is 80 wide and high, so it ends at 100. Both centres are
    // 40 apart each way in the first row; the tie moves the node vertically to 60 - 20 = 40. With
    // right edges aligned, left becomes 100 - 40 = 60.
    const Row rows[] = {
        {"equal distances align vertically", 0, 0, 40},
        {"right edges", 4 + 2, 60, 0},
        {"edge 3 does not move", 3, 0, 0},
        {"direction 12 does not move", 15, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto n = box(net, 0, 0, 40, 40);
        n->Align(cRect(20, 20, 80, 80, 1), row.mode, false);
        EXPECT_EQ(n->left, row.wantL);
        EXPECT_EQ(n->top, row.wantT);
    }
}

TEST_F(NodeLayout, AMarkSwitchesOnAFrameInItsColour) {
    const auto net = boxNet();
    Style& t = *net->Styles[0];
    t.state = 16;
    t.pensize = 0;
    const auto n = box(net, 0, 0, 20, 20);
    n->mark = 64;
    // Both flags start false, so a true frame can come only from the call.
    bool frame = false, fill = false;
    fw::Color frameColour, fillColour;
    std::int64_t pen = 0;
    n->GetFrameFill(t, frame, fill, frameColour, fillColour, pen);
    EXPECT_TRUE(frame);
    EXPECT_EQ(frameColour, fw::rgb(255, 0, 0));
    EXPECT_EQ(pen, 2);
    // The mark's type sits above the low byte, so this is type 9 with the same value of 64.
    n->mark = 64 + (9 << 8);  // a mark type the net lacks: the type's own colour
    n->GetFrameFill(t, frame, fill, frameColour, fillColour, pen);
    EXPECT_EQ(frameColour, t.frame());
}

TEST_F(NodeLayout, MessagesStartWithTheScratchIndex) {
    const auto net = boxNet();
    const auto n = net->AddNode(0, 0, 0, QStringLiteral("a"));
    fw::Variant none;
    // Three fields parted by tabs: the index, which is -1 until temp is set, the label, and a last
    // one that is empty here.
    EXPECT_EQ(n->GetMessage(0, 0, none), QStringLiteral("-1\ta\t"));
    n->temp = 4;
    EXPECT_EQ(n->GetMessage(0, 0, none), QStringLiteral("4\ta\t"));
}

TEST_F(NodeLayout, SizeAndMinimizeKeepTheCentre) {
    const auto net = boxNet();
    const auto n = box(net, 0, 0, 100, 50);
    n->SetSize(51, 21, false);
    expectBox(*n, 25, 15, 51, 21);  // 24.5 and 14.5 round away from zero
    n->Minimize(false);
    // From the box above the exact corner would be 25 + 41 / 2 = 45.5 and 15 + 15 / 2 = 22.5;
    // Minimize ends on the lower whole numbers, where SetSize went up.
    expectBox(*n, 45, 22, 10, 6);
}

} // namespace
