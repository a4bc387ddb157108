// Node, link and mark types, the type lists of a net and the default and
// logic type sets.
#include "NetKit.h"

#include "net/MapU.h"
#include "net/NetException.h"
#include "util/Settings.h"

namespace {

using namespace tv;
using nettest::boxType;
using nettest::NetTest;

using NetStyles = NetTest;

TEST_F(NetStyles, NodeTypesMeasureTheirFontAndName) {
    // size and state go into Make; wantSize and wantWidth are what the finished type must hold.
    struct Row {
        const char* name;
        std::int64_t size, state;
        std::int64_t wantSize, wantWidth;
    };
    const Row rows[] = {
        {"size 0 becomes 9", 0, 0, 9, 0},
        {"a negative size becomes 9", -3, 0, 9, 0},
        {"a head measures the name", 12, 8, 12, 24},  // "Idea": 4 × 6
        {"a head not bold", 12, 8 + 256, 12, 24},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto t = Style::Make("Idea", 0, 0, "Geneva", fw::Color(), row.size, row.state, fw::Color(),
                                   fw::Color(), 1, fw::Color(), 0, 0, 0, "");
        EXPECT_EQ(t->size, row.wantSize);
        // The name is measured only when the state has bit 8, a head; other types keep a width of
        // 0. Bit 256 takes away the bold but leaves the measured 24 as it is.
        EXPECT_EQ(t->width, row.wantWidth);
        // The height and ascent are the same for size 9 and size 12, so in these tests the
        // measures do not grow with the size.
        EXPECT_EQ(t->th, 12);
        EXPECT_EQ(t->ta, 9);
        EXPECT_EQ(t->font, QStringLiteral("Geneva"));
        // The type keeps the font name it was given, while drawing uses the one the settings
        // supply for it. Saving the net therefore does not replace the wanted font.
        EXPECT_EQ(t->DrawnFont(), AppSettings().EnsureFont(QStringLiteral("Geneva")));
    }
}

TEST_F(NetStyles, TheBlankTypeAndWrap) {
    const Style blank;
    EXPECT_TRUE(blank.name.isEmpty());
    // 180 is 128 + 32 + 16 + 4. Bit 32 means "do not wrap", which is why the blank type does not
    // wrap.
    EXPECT_EQ(blank.state, 180);
    EXPECT_EQ(blank.fill(), fw::rgb(255, 255, 255));
    // A type built without Make keeps size 0; the change to 9 belongs to Make.
    EXPECT_EQ(blank.size, 0);
    EXPECT_FALSE(blank.wrap());
    Style t;
    t.state = 1;
    EXPECT_TRUE(t.wrap());
    t.setWrap(false);
    // Wrapping is the absence of bit 32: turning it off makes 1 into 33, turning it on again
    // brings back 1, and the other bits stay.
    EXPECT_EQ(t.state, 33);
    t.setWrap(true);
    EXPECT_EQ(t.state, 1);
}

TEST_F(NetStyles, SampleTypesLoseBoldHeadAndMargins) {
    const auto t = Style::Make("T", 0, 0, "Geneva", fw::Color(), 14, 521, fw::Color(), fw::Color(), 1, fw::Color(),
                               5, 6, 7, "");
    t->SetStyleNode();
    // 521 is 512 + 8 + 1. The head (8) and the bold (1) are taken out and 512 is kept.
    EXPECT_EQ(t->state, 512);
    EXPECT_EQ(t->size, 9);
    EXPECT_EQ(t->marginh, 0);
    EXPECT_EQ(t->marginv, 0);
    // Of the three margins only this one is left as it was.
    EXPECT_EQ(t->margini, 7);
}

TEST_F(NetStyles, CopiesMadeWhilePaintingInGreys) {
    const auto net = boxNet();
    net->setBW(true);
    net->Styles[0]->setFill(fw::rgb(10, 20, 31));
    net->MarkStyles[0]->setFill(fw::rgb(10, 20, 31));
    net->LinkStyles[0]->setLine(fw::rgb(10, 20, 31));
    // Declared after the net, so it is destroyed first and can still reach the types it has to
    // restore.
    const Map::ScopedBW grey(*net);
    // The copy holds the grey as its own colour, (10 + 20 + 31) / 3 = 20, and so would stay grey
    // after the guard is gone. Mark types behave alike, but a copied link type keeps its true line
    // colour.
    EXPECT_EQ(Style::Copy(*net->Styles[0])->fillc, fw::rgb(20, 20, 20));
    EXPECT_EQ(MarkStyle::Copy(*net->MarkStyles[0])->fillc, fw::rgb(20, 20, 20));
    EXPECT_EQ(LinkStyle::Copy(*net->LinkStyles[0])->linec, fw::rgb(10, 20, 31));
}

TEST_F(NetStyles, OldDecorationCodesUnpack) {
    const fw::Color a = fw::rgb(1, 2, 3), b = fw::rgb(4, 5, 6);
    // One code sets several parts at once: 1 gives a head and a line. The second colour goes to
    // the tail and the centre.
    const auto arrow = LinkStyle::Make("A", 1, a, b);
    EXPECT_EQ(arrow->decoration(), 1);
    EXPECT_EQ(arrow->headtyp, 1);
    EXPECT_EQ(arrow->linetyp, 1);
    EXPECT_EQ(arrow->tailc, b);
    EXPECT_EQ(arrow->centerc, b);
    EXPECT_FALSE(arrow->IsLine);
    // A copy takes over the unpacked parts but not the code, so decoration() falls to 0 while head
    // and colours stay. Code that needs the parts must not rely on decoration().
    const auto copy = LinkStyle::Copy(*arrow);
    EXPECT_EQ(copy->decoration(), 0);
    EXPECT_EQ(copy->headtyp, 1);
    EXPECT_EQ(copy->tailc, b);
    const auto negated = LinkStyle::Make("N", 5, a, b);  // m = 1: a head decoration
    EXPECT_EQ(negated->headdec, 1);
    const auto dashed = LinkStyle::Make("D", 8, a, b);  // m = 2: the line's centre decoration
    EXPECT_EQ(dashed->linedec, 4);
    EXPECT_EQ(dashed->headc, a);
    LinkStyle line;
    line.Setup(0, 0, 0, 0, 258, 0, a, a, a, a);
    EXPECT_TRUE(line.IsLine);
    // Only the second argument differs from the call before. It gives the line an end, so IsLine
    // has to be worked out anew on each Setup and not left true from the first.
    line.Setup(0, 1, 0, 0, 258, 0, a, a, a, a);
    EXPECT_FALSE(line.IsLine);
    EXPECT_EQ(line.HasHeadTail(), 1);
    EXPECT_EQ(line.Length(), 20);
}

TEST_F(NetStyles, GetStyleClampsAndNeverFails) {
    const auto net = Map::New();
    EXPECT_EQ(net->GetStyle(0)->state, 180);  // no types yet: the blank type, not an error
    for (const char* name : {"A", "B", "C"})
        net->AddStyle(boxType(QString::fromLatin1(name)));
    // A negative number is caught before the low byte is taken; -1 would otherwise become 255 and
    // be clamped to the last type.
    EXPECT_EQ(net->GetStyle(-1)->state, 180);
    // Each such call makes a new blank type, so changing one does not affect the next caller.
    EXPECT_FALSE(net->GetStyle(-1) == net->GetStyle(-1));
    // Only the low byte counts: 256 has a low byte of 0 and gives the first type. What is still
    // too high, such as 7 with three types, is clamped to the last.
    EXPECT_TRUE(net->GetStyle(256) == net->Styles[0]);
    EXPECT_TRUE(net->GetStyle(7) == net->Styles[2]);
    EXPECT_TRUE(net->GetLinkStyle(5)->name.isEmpty());  // no link types: a blank one
    // Mark types differ from the other two: with none to give, the result is null, and the caller
    // has to test for it.
    EXPECT_FALSE(net->GetMarkStyle(0));
}

TEST_F(NetStyles, FindingByNameIgnoresCaseAndTakesTheFirst) {
    const auto net = Map::New();
    net->AddStyle(boxType(QStringLiteral("Idea")));
    net->AddStyle(boxType(QStringLiteral("Note")));
    net->AddStyle(boxType(QStringLiteral("idea")));
    EXPECT_EQ(net->FindStyleN(QStringLiteral("IDEA"), -1), 0);
    // The dictionary ignores case as well, but here the last one wins: "idea" at 2 overwrites the
    // entry made for "Idea" at 0. The two ways of finding a type can disagree when names repeat.
    EXPECT_EQ(net->MakeStylesDictionary()->value(QStringLiteral("Idea")).toInt64(), 2);
    // The second argument is the number to fall back on when the name is not found; -1 means null
    // instead.
    EXPECT_TRUE(net->FindStyle(QStringLiteral("none"), 2) == net->Styles[2]);
    EXPECT_FALSE(net->FindStyle(QStringLiteral("none"), -1));
    EXPECT_EQ(net->AddStyle(boxType(QStringLiteral("X"))), 3);
    EXPECT_EQ(net->GetStyleNamesNodes(), QStringList({"Idea", "Note", "idea", "X"}));
}

TEST_F(NetStyles, ColoursThroughTheLists) {
    const auto net = Map::New();
    net->AddDefaults();
    fw::Color fill;
    // The mark's number sits in the second byte. 5 is more than the three default marks, so the
    // text colour is the default one and the fill is white.
    EXPECT_EQ(net->GetMarkColors(5 << 8, fill), fw::Color());
    EXPECT_EQ(fill, fw::rgb(255, 255, 255));
    EXPECT_EQ(net->GetMarkColors(1 << 8, fill), fw::rgb(0, 0, 255));
    EXPECT_EQ(fill, fw::rgb(255, 221, 221));
    // The low byte, 3, chooses the type and the next byte which of its colours is wanted. A choice
    // that does not exist, such as 7, gives the default colour.
    EXPECT_EQ(net->GetStyleColor(3 + 256 * 1), fw::rgb(255, 238, 238));  // the fill of "Group"
    EXPECT_EQ(net->GetStyleColor(3 + 256 * 7), fw::Color());
    net->SetBackColor(fw::rgb(1, 2, 3));
    net->setBackground(false);
    // GetBackColor is the colour to show, white while the background is off. The stored colour is
    // untouched and returns when the background is turned on.
    EXPECT_EQ(net->GetBackColor(), fw::rgb(255, 255, 255));
    EXPECT_EQ(net->BackColor(), fw::rgb(1, 2, 3));
}

TEST_F(NetStyles, DefaultsFillOnlyEmptyLists) {
    const auto net = Map::New();
    net->AddDefaults();
    // The second call must add nothing, since by then no list is empty.
    net->AddDefaults();
    EXPECT_EQ(net->Styles.count(), 12);
    EXPECT_EQ(net->Styles[0]->name, QStringLiteral("Idea"));
    EXPECT_EQ(net->Styles[11]->name, QStringLiteral("Excel"));
    EXPECT_EQ(net->GetStyleNamesLines(), QStringList({"Arrow"}));
    EXPECT_EQ(net->GetStyleNamesMarks(), QStringList({"Highlight", "Mark", "Note"}));
    // A type that names the extension wins over the "*" of type 6, even though it comes later in
    // the list.
    EXPECT_EQ(net->FindExtension(QStringLiteral("pdf")), 9);
    EXPECT_EQ(net->FindExtension(QStringLiteral("txt")), 6);  // "File" lists "*"

    const auto logic = Map::New();
    // One type of its own is enough to keep the default node types out. The empty list of marks is
    // still filled, but with the five logic marks in place of the usual three.
    logic->AddStyle(boxType(QStringLiteral("Any")));
    logic->AddDefaults();
    EXPECT_EQ(logic->Styles.count(), 1);
    EXPECT_EQ(logic->GetStyleNamesMarks(),
              QStringList({"Asserted", "Relevant", "Opposite", "Irrelevant", "Consequence"}));
}

TEST_F(NetStyles, TheLogicNet) {
    const auto net = MapU::MakeLogicMap();
    EXPECT_EQ(net->Styles.count(), 11);
    EXPECT_EQ(net->LinkStyles.count(), 10);
    EXPECT_EQ(net->MarkStyles.count(), 8);
    // 8200 is 8192 + 8, so this type has a head.
    EXPECT_EQ(net->Styles[1]->state, 8200);
    EXPECT_EQ(net->Data(QStringLiteral("LastScript")), QStringLiteral("CNet"));
    // Filling in the types and the data does not count as a change, so a new logic net starts out
    // unmodified.
    EXPECT_FALSE(net->XChanged);
}

TEST_F(NetStyles, ATypeListHoldsAtMost256Types) {
    // Type numbers are kept in one byte, so 0 to 255 are all there are. The 257th type is refused
    // before it is added, and the count stays at 256.
    const auto net = Map::New();
    for (int i = 0; i < 256; ++i)
        net->AddMarkStyle(QString::number(i), fw::Color(), fw::Color());
    EXPECT_THROW(net->AddMarkStyle(QStringLiteral("one more"), fw::Color(), fw::Color()), NetException);
    EXPECT_EQ(net->MarkStyles.count(), 256);
}

} // namespace
