// Tabs, their leader list, soft returns.
#include <gtest/gtest.h>

#include "ItemKit.h"
#include "framework/core/Xml.h"
#include "richtext/FTTabStop.h"
#include "richtext/items/FTSoftReturn.h"
#include "richtext/items/FTTab.h"
#include "richtext/items/FTTabLeaders.h"
#include "richtext/rtf/RTFWriter.h"
#include "support/PaintKit.h"

namespace {

using tv::FTTab;
using tv::FTTabLeaders;

// Pairs the gtest fixture with the item kit, which supplies the control, the document and the
// helpers that place and select items.
class TabItems : public ::testing::Test, public tvtest::ItemTest {
protected:
    // Places a single tab in paragraph 0 and gives it a stop of type 1 at the position in inches.
    // The stop is a local that is gone once this returns, so the tab has to take leader and
    // position from it during setTabProperties.
    fw::Ref<FTTab> tab(double position, const QString& leader = QString()) {
        auto t = fw::Ref<FTTab>::make(control, true);
        place(0, {t});
        tv::FTTabStop stop(control, position, 1, leader, 0);
        t->setTabProperties(position, stop);
        return t;
    }
};

TEST_F(TabItems, WidthReachesThePlaceOfTheStop) {
    auto t = tab(2);
    // The stop lies at 2 × 72 × 1.5 = 216, and 216 − 100.4 = 115.6 is rounded to 116. The width
    // thus depends on where the tab starts.
    EXPECT_EQ(t->getWidth(1.5, 100.4), 116);
    EXPECT_EQ(t->getWidth(3, 9, 1.5, 100.4), 116);   // start and end unused
    EXPECT_EQ(t->getWidth(1, 500), 0);                 // beyond the place: no room, never negative
    control->hiDPT = true;
    auto one = tab(1);
    // One inch measures 72 at scale 1 with hiDPT on as well.
    EXPECT_EQ(one->getWidth(1, 0), 72);
}

TEST_F(TabItems, LeaderCentredAndArrowWhenSelectedOrShown) {
    auto t = tab(2, QStringLiteral("."));
    tvtest::RecordingGraphics g;
    // The last two arguments are the printing flag and the scale. The same call is made three
    // times, changing first showInvisibles and then the printing flag.
    t->drawForeground(g, 0, 0, 50, 0, 500, 0, 0, false, 1);
    const QStringList texts = g.only(QStringLiteral("text"));
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("text ...")));
    EXPECT_TRUE(g.only(QStringLiteral("fillPath")).isEmpty());
    control->showInvisibles = true;
    tvtest::RecordingGraphics shown;
    t->drawForeground(shown, 0, 0, 50, 0, 500, 0, 0, false, 1);
    EXPECT_EQ(shown.only(QStringLiteral("fillPath")).size(), 1);
    tvtest::RecordingGraphics printed;
    // showInvisibles is still on here, so it is printing that suppresses the arrow.
    t->drawForeground(printed, 0, 0, 50, 0, 500, 0, 0, true, 1);
    EXPECT_TRUE(printed.only(QStringLiteral("fillPath")).isEmpty());
}

TEST_F(TabItems, ALeaderWithoutWidthDrawsNothingAndEnds) {
    // A zero-width leader made the count Floor(W / 0): an endless doubling.
    auto t = tab(2, QString(QChar(0x200B)));   // zero width space
    class ZeroWidth : public tvtest::RecordingGraphics {
    } g;
    t->drawForeground(g, 0, 0, 50, 0, 500, 0, 0, false, 1);
    EXPECT_TRUE(g.only(QStringLiteral("text")).isEmpty());
    FTTabLeaders leaders;
    // A count of 2 to the power of 40 would ask for about a trillion characters; the cap keeps the
    // text at kMaxLeaderLength or below.
    EXPECT_LE(leaders.getLeaderStr(QStringLiteral("."), std::int64_t(1) << 40).size(), FTTabLeaders::kMaxLeaderLength);
}

TEST_F(TabItems, BackgroundHighlightLeavesThreePixelsAtEachEnd) {
    auto t = tab(1);
    t->backgroundColor = fw::rgb(0, 0, 255);
    tvtest::RecordingGraphics g;
    // The fill starts at 10 + 3 = 13 and ends at 40 − 3 = 37, which gives the width of 24. The tab
    // itself would reach further than the clip.
    t->drawBackground(g, 10, 0, 0, 40, 0, 12, false, 1);   // clipped at 40
    EXPECT_EQ(g.calls, QStringList{QStringLiteral("fillRect 13 0 24 12 #0000ff")});
}

// The selection shows on the screen and never prints: a printed document
// whose selection held a tab showed a grey box at each one. A tab with a
// background colour prints that colour, selected or not.
TEST_F(TabItems, ASelectedTabPrintsNoSelection) {
    auto t = tab(1);
    select(0, 0, 0, 1);
    // Must hold first, or the empty print record below would prove nothing.
    ASSERT_TRUE(t->isSelected());
    tvtest::RecordingGraphics shown;
    t->drawBackground(shown, 10, 0, 0, 40, 0, 12, false, 1);
    EXPECT_EQ(shown.only(QStringLiteral("fillRect")).size(), 1);
    tvtest::RecordingGraphics printed;
    t->drawBackground(printed, 10, 0, 0, 40, 0, 12, true, 1);
    EXPECT_TRUE(printed.calls.isEmpty()) << qPrintable(printed.calls.join(QLatin1Char('\n')));
    t->backgroundColor = fw::rgb(0, 0, 255);
    tvtest::RecordingGraphics coloured;
    t->drawBackground(coloured, 10, 0, 0, 40, 0, 12, true, 1);
    EXPECT_EQ(coloured.only(QStringLiteral("fillRect")), QStringList{QStringLiteral("fillRect 13 0 24 12 #0000ff")});
}

TEST_F(TabItems, TabXmlRtfAndClone) {
    auto t = tab(2, QStringLiteral("-"));
    t->bold = true;
    fw::XmlDocument xml;
    fw::XmlNode parent = xml.createElement(QStringLiteral("p"));
    xml.appendChild(parent);
    t->getXML(xml, parent);
    // Neither leader nor position is written, since they belong to the tab stop and not to the
    // tab. A tab read back has an empty leader and position 0 until setTabProperties is called
    // again.
    EXPECT_EQ(parent.firstChild().toString(), QStringLiteral("<FTTab b=\"true\" f=\"Arial\" s=\"12\"/>"));
    FTTab back(control, parent.firstChild(), true);
    EXPECT_TRUE(back.bold);
    EXPECT_EQ(back.getLeader(), QString());
    EXPECT_EQ(back.getTabPosition(), 0);
    tv::RTFWriter w(tv::RTFWriter::CallRecord::On);
    t->getRTF(w);
    // The group keeps the font, size and bold of the tab from reaching the text after it.
    EXPECT_EQ(w.calls(), (QStringList{"startGroup", "setFont Arial", "setFontSize 12", "setBold",
                                      "setCharacterSpacing 0", "setForegroundColor 000000", "setText \t",
                                      "endGroup"}));
    // Unlike the XML form, a clone carries leader and position, and it has the same id as its
    // source.
    const auto c = t->clone().as<FTTab>();
    EXPECT_EQ(c->getLeader(), QStringLiteral("-"));
    EXPECT_EQ(c->getTabPosition(), 2);
    EXPECT_EQ(c->getId(), t->getId());
    EXPECT_EQ(t->getText(true), QStringLiteral("\t"));
    EXPECT_TRUE(t->isTerminator());
}

TEST(TabLeaders, TheListItsTextAndItsCache) {
    FTTabLeaders leaders;
    leaders.setupLeaders(QString());
    // An empty setup text gives the default list: full stop, hyphen, middle dot and underscore.
    EXPECT_EQ(leaders.encodeLeaders(), QStringLiteral(";.;-;\u00B7;_"));
    // The first character of the text is its separator, here "|". Encoding uses ";" whatever the
    // separator was, and the empty entry between two separators is kept.
    leaders.setupLeaders(QStringLiteral("|a|b||c"));
    EXPECT_EQ(leaders.getLeaders(), (QStringList{"a", "b", "", "c"}));
    EXPECT_EQ(leaders.encodeLeaders(), QStringLiteral(";a;b;;c"));

    leaders.setupLeaders(QString());
    // The second argument counts repeats of the leader, not characters: "ab" taken 3 times is six
    // characters long.
    EXPECT_EQ(leaders.getLeaderStr(QStringLiteral("."), 5), QStringLiteral("....."));
    EXPECT_EQ(leaders.getLeaderStr(QStringLiteral("."), 3), QStringLiteral("..."));
    EXPECT_EQ(leaders.getLeaderStr(QStringLiteral("ab"), 3), QStringLiteral("ababab"));   // joins the list
    EXPECT_EQ(leaders.getLeaders().size(), 5);
    // A single repeat doesn't put the leader in the list, unlike the three repeats of "ab" above,
    // so the size stays at 5.
    EXPECT_EQ(leaders.getLeaderStr(QStringLiteral("xy"), 1), QStringLiteral("xy"));      // does not
    EXPECT_EQ(leaders.getLeaders().size(), 5);
    EXPECT_EQ(leaders.getLeaderStr(QStringLiteral("."), 0), QString());

    leaders.setupLeaders(QString());
    // Stepping goes round through "no leader": from the empty text to the first entry, and from
    // the last back to the empty text. An entry that isn't in the list steps to the first one.
    EXPECT_EQ(leaders.nextLeader(QString()), QStringLiteral("."));
    EXPECT_EQ(leaders.nextLeader(QStringLiteral("_")), QString());
    EXPECT_EQ(leaders.nextLeader(QStringLiteral("?")), QStringLiteral("."));
    EXPECT_EQ(leaders.previousLeader(QString()), QStringLiteral("_"));
    EXPECT_EQ(leaders.previousLeader(QStringLiteral(".")), QString());
    EXPECT_EQ(leaders.previousLeader(QStringLiteral("-")), QStringLiteral("."));

    auto control = tv::HeadlessTextControl::make();
    // Refused are an empty leader, one already in the list and one holding the separator ";",
    // which would split in two when read back. Each refusal beeps once, and the successful add
    // doesn't.
    EXPECT_FALSE(leaders.addLeader(QString(), control.get()));
    EXPECT_FALSE(leaders.addLeader(QStringLiteral("."), control.get()));
    EXPECT_FALSE(leaders.addLeader(QStringLiteral("a;b"), control.get()));
    EXPECT_TRUE(leaders.addLeader(QStringLiteral("*"), control.get()));
    EXPECT_EQ(control->beepCount, 3);
    EXPECT_FALSE(leaders.removeLeader(QStringLiteral("?"), control.get()));
    for (const QString& l : leaders.getLeaders())
        leaders.removeLeader(l);
    EXPECT_EQ(leaders.nextLeader(QString()), QString());
    // With no entries left nothing but the separator is written, and stepping stays at the empty
    // text.
    EXPECT_EQ(leaders.encodeLeaders(), QStringLiteral(";"));
}

TEST(TabLeaders, TheMenu) {
    // Fixed metrics make the label lengths independent of the fonts installed on the machine.
    const fw::FixedTextMetrics fixed;
    const fw::ScopedTextMetrics use(fixed);
    FTTabLeaders leaders;
    const auto menu = leaders.getLeadersMenu(50);
    // One entry for no leader, one "-" entry without a command, then the four default leaders. The
    // second part of a leader's entry is "L" followed by the leader.
    ASSERT_EQ(menu.size(), 6u);
    EXPECT_EQ(menu[0], std::make_pair(QStringLiteral("None"), QStringLiteral("L")));
    EXPECT_EQ(menu[1], std::make_pair(QStringLiteral("-"), QString()));
    EXPECT_EQ(menu[2].second, QStringLiteral("L."));
    EXPECT_EQ(menu[2].first, QString(7, QLatin1Char('.')));   // 50 / 7.2 rounded
    // A leader without width (the empty one here) gave Round(50 / 0).
    leaders.setupLeaders(QStringLiteral(";;."));
    const auto withEmpty = leaders.getLeadersMenu(50);
    ASSERT_EQ(withEmpty.size(), 4u);
    EXPECT_EQ(withEmpty[2], std::make_pair(QString(), QStringLiteral("L")));
}

TEST_F(TabItems, EachDocumentKeepsItsOwnLeaders) {
    auto other = tv::HeadlessTextControl::make();
    // The list belongs to the document, so changing it here must leave a second control's document
    // with the defaults.
    doc->tabLeaders().setupLeaders(QStringLiteral(";x"));
    EXPECT_EQ(other->getDoc()->tabLeaders().encodeLeaders(), FTTabLeaders::defaultLeaders());
}

TEST_F(TabItems, SoftReturnMeasuresAndPaints) {
    auto soft = fw::Ref<tv::FTSoftReturn>::make(control, true);
    place(0, {soft});
    // The two overloads differ: this one gives no width, so the soft return takes no room here,
    // while the one with four arguments gives 9 at scale 1 and 18 at scale 2.
    EXPECT_EQ(soft->getWidth(1, 0), 0);
    EXPECT_EQ(soft->getWidth(1, 1, 1, 0), 9);
    EXPECT_EQ(soft->getWidth(1, 1, 2, 0), 18);
    control->hiDPT = true;
    EXPECT_EQ(soft->getWidth(1, 1, 1, 0), 9);
    EXPECT_EQ(soft->getText(false), QString(QChar(u'\v')));
    EXPECT_TRUE(soft->isEmpty(false) && soft->isTerminator());
    soft->backgroundColor = fw::rgb(0, 255, 0);
    tvtest::RecordingGraphics g;
    soft->drawBackground(g, 20, 0, 0, 500, 0, 12, false, 2);
    EXPECT_EQ(g.calls, QStringList{QStringLiteral("fillRect 20 0 9 12 #00ff00")});
    tvtest::RecordingGraphics hidden;
    soft->drawForeground(hidden, 0, 20, 50, 0, 500, 0, 0, false, 1);
    // The sign is drawn when showInvisibles is on; otherwise the foreground call leaves no record
    // at all.
    EXPECT_TRUE(hidden.calls.isEmpty());
    control->showInvisibles = true;
    tvtest::RecordingGraphics shown;
    soft->drawForeground(shown, 0, 20, 50, 0, 500, 0, 0, false, 1);
    EXPECT_EQ(shown.only(QStringLiteral("fillPath")).size(), 1);
}

} // namespace
