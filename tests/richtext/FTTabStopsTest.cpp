/*
 * Checks single tab stops and the list that holds them: their text forms, ordering, lookup,
 * editing and sharing. A stop is a type, a position in inches, a leader or sub-type and a
 * character style id. The list reads and writes it as XML text, reads it from a script text in
 * points, and hands it to the RTF writer. Layout asks the list for the next stop after a place,
 * and past its own stops the list answers with default ones spaced by the control's interval.
 * Reading either text replaces the list as a whole or, when it is refused, leaves the old stops as
 * they were.
 */
#include "richtext/FTTabStops.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "RichTextFixture.h"
#include "framework/core/Exceptions.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTTabStop.h"
#include "richtext/rtf/RTFWriter.h"
#include "support/TestSupport.h"

using tv::FTTabStop;
using tv::FTTabStops;

namespace {

class TabStopsTest : public ::testing::Test {
protected:
    fw::Ref<tv::HeadlessTextControl> control = tv::HeadlessTextControl::make();
    fw::Ref<tv::FTDocument> doc = control->getDoc();
    FTTabStops stops{control, doc};

    // Puts the style in the document under a chosen id, so that stops can find it by id and script
    // texts by name.
    fw::Ref<tv::FTCharacterStyle> addStyle(const char* name, std::int64_t id) {
        auto s = fw::Ref<tv::FTCharacterStyle>::make(control, QString::fromLatin1(name));
        s->setId(id);
        doc->addCharacterStyle(s);
        return s;
    }
    // Joins the stops in list order. LastIndex is −1 for an empty list, so the loop doesn't run
    // and the text is empty.
    QString positions() const {
        QStringList out;
        for (std::int64_t i = 0; i <= stops.LastIndex(); ++i)
            out << stops[i]->getXML();
        return out.join(QLatin1Char(' '));
    }
};

TEST_F(TabStopsTest, StopXmlForms) {
    // The form is type:position, then leader and style when there are any. A style without a
    // leader keeps the empty field between them, as in 3:2::3, or the 3 would be read as a leader.
    // Styles 0 and −1 are both left out, and "&" and "/" are written as entities.
    struct Row {
        double position;
        std::int64_t kind;
        const char* sub;
        std::int64_t style;
        const char* expected;
    } rows[] = {
        {1.5, 1, "", 0, "1:1.5"},       {1.5, 1, ".", 0, "1:1.5:."},         {2, 3, "", 3, "3:2::3"},
        {3, 4, "&", 7, "4:3:&amp;:7"},  {0.25, 5, "bl", 0, "5:0.25:bl"},     {1, 1, "/", -1, "1:1:&#47;"},
        {0.5, 0, "", -1, "0:0.5"},
    };
    for (const auto& r : rows) {
        FTTabStop s(control, r.position, r.kind, QString::fromLatin1(r.sub), r.style);
        EXPECT_EQ(s.getXML(), QString::fromLatin1(r.expected));
    }
}

TEST_F(TabStopsTest, ShortAndReadableForms) {
    addStyle("Bold", 9);
    FTTabStop right(control, 2.25, 3, QStringLiteral("-"), 9);
    // With false the position is left out and the type is spelled out; with true the name is
    // shorter and the position comes last.
    EXPECT_EQ(right.strLong(QStringLiteral("\n"), false), QStringLiteral("Right tab stop\nLeader -----\nStyle Bold"));
    EXPECT_EQ(right.strLong(QStringLiteral(", "), true), QStringLiteral("Right, -----, Bold, 2.25"));
    FTTabStop boxEnd(control, 4, 5, QStringLiteral("br"), 0);
    EXPECT_EQ(boxEnd.strLong(QStringLiteral(", "), true), QStringLiteral("Box end, 4"));
    FTTabStop left(control, 1.5, 1, QString(), 0);
    EXPECT_EQ(left.str(QStringLiteral(":")), QStringLiteral("1.5:L:"));
    // Style 12 isn't in the document, so the text says so and keeps the id visible.
    FTTabStop unknown(control, 1, 1, QString(), 12);
    EXPECT_EQ(unknown.str(QStringLiteral(":")), QStringLiteral("1:L::12 unknown"));
    // A type 5 stop with a sub-type that isn't known is still taken for a bar.
    FTTabStop odd(control, 1, 5, QStringLiteral("zz"), 0);
    EXPECT_TRUE(odd.isBar());
    EXPECT_EQ(odd.str(QStringLiteral(":")), QStringLiteral("1"));
}

TEST_F(TabStopsTest, ColoursComeFromTheCharacterStyle) {
    auto s = addStyle("Red", 4);
    s->setTextColor(fw::rgb(255, 0, 0));
    s->setBackgroundColor(fw::rgb(0, 0, 255));
    EXPECT_EQ(FTTabStop(control, 1, 5, QString(), 4).getColor(), fw::rgb(255, 0, 0));
    EXPECT_EQ(FTTabStop(control, 1, 5, QString(), 4).getBackColor(), fw::rgb(0, 0, 255));
    // Without a style the colour is black. A style id that the document doesn't have is no error
    // either: the background falls back to FFFFFFFF.
    EXPECT_EQ(FTTabStop(control, 1, 5, QString(), 0).getColor(), fw::rgb(0, 0, 0));
    EXPECT_EQ(FTTabStop(control, 1, 5, QString(), 77).getBackColor().value(), 0xFFFFFFFFu);
}

TEST_F(TabStopsTest, SameComparesPositionsExactlyAndLeadersIgnoringCase) {
    FTTabStop a(control, 0.3, 1, QStringLiteral("x"), 0);
    // 0.1 + 0.2 gives 0.30000000000000004, which is enough to make the stops differ.
    FTTabStop b(control, 0.1 + 0.2, 1, QStringLiteral("x"), 0);
    EXPECT_FALSE(a.same(b));
    FTTabStop c(control, 0.3, 1, QStringLiteral("X"), 0);
    EXPECT_TRUE(a.same(c));
}

TEST_F(TabStopsTest, AddKeepsPositionOrderAndEqualPositionsInArrivalOrder) {
    stops.add(1, 2, QStringLiteral("a"), 0);
    stops.add(1, 1, QString(), 0);
    // A new stop goes behind those at the same position, so "b" lands after "a" although both are
    // at 2.
    stops.add(1, 2, QStringLiteral("b"), 0);
    EXPECT_EQ(positions(), QStringLiteral("1:1 1:2:a 1:2:b"));
}

TEST_F(TabStopsTest, XmlTextRoundTrip) {
    stops.add(1, 1.5, QString(), 0);
    stops.add(4, 3, QStringLiteral("."), 7);
    stops.add(5, 5, QString(), 0);
    EXPECT_EQ(stops.encodeXML(), QStringLiteral("1:1.5 4:3:.:7 5:5"));
    FTTabStops back(control, doc);
    back.decodeXML(stops.encodeXML());
    // A style of 0 comes back as −1, so compare the texts.
    EXPECT_EQ(back.encodeXML(), stops.encodeXML());
    // The type is cut to a whole number, so 2.9 is type 2. A missing style reads as −1, not 0.
    back.decodeXML(QStringLiteral("2.9:1"));
    EXPECT_EQ(back[0]->getType(), 2);
    EXPECT_EQ(back[0]->getStyle(), -1);
    // The double blank leaves an empty field between the two stops, and that field is read as a
    // stop of its own with type 0.
    back.decodeXML(QStringLiteral("1:1  5:2"));
    ASSERT_EQ(back.count(), 3);
    EXPECT_EQ(back[1]->getType(), 0);
    back.decodeXML(QString());
    EXPECT_EQ(back.LastIndex(), -1);
}

TEST_F(TabStopsTest, DamagedXmlIsRefusedWithAMessageAndChangesNothing) {
    stops.add(1, 1, QString(), 0);
    // Four million characters, past what the reader accepts, although each stop in it is well
    // formed.
    const QString huge = QStringLiteral("1:1 ").repeated(1000000);
    EXPECT_THROW(stops.decodeXML(huge), fw::UnsupportedFormatException);
    // Positions that overflow to infinity; "nan" has no leading number and reads 0.
    for (const char* text : {"1:1e400", "1:-1e999", "2:1 1:1e309"}) {
        try {
            stops.decodeXML(QString::fromLatin1(text));
            // Reached when nothing was thrown, which would otherwise pass unnoticed.
            ADD_FAILURE() << text << " was read";
        } catch (const fw::UnsupportedFormatException& e) {
            EXPECT_FALSE(e.message().isEmpty());
        }
    }
    // The text "2:1 1:1e309" has a good first stop, and even that one wasn't taken over.
    EXPECT_EQ(stops.encodeXML(), QStringLiteral("1:1"));
    stops.decodeXML(QStringLiteral("1:nan"));
    EXPECT_EQ(stops.encodeXML(), QStringLiteral("1:0"));
}

TEST_F(TabStopsTest, ScriptForm) {
    addStyle("Grey", 12);
    stops.decodeScript(QStringLiteral("C:144, R:288:., B:216:bl, L:100, x:72, B:36:rl:Grey"));
    // Points become inches: 216 / 72 = 3, and 100 / 72 = 1.388… is written as 1.39. The unknown
    // letter x gives type 1, the name Grey becomes its id 12, and the stops keep the order of the
    // text.
    EXPECT_EQ(stops.encodeXML(), QStringLiteral("2:2 3:4:. 5:3:bl 1:1.39 1:1 5:0.5:rl:12"));
}

TEST_F(TabStopsTest, FindGoesToTheNextStopOrTheNextDefault) {
    std::int64_t start = 0;
    // Places are points and default stops lie 0.5 inch, or 36 points, apart. 35.9 still goes to
    // the stop at 36, but 35.95 is close enough to count as being there already and goes on to 72.
    EXPECT_DOUBLE_EQ(stops.find(35.9, start)->getPosition(), 0.5);
    // The start index is read and changed by find, so it is reset before each new search.
    start = 0;
    EXPECT_DOUBLE_EQ(stops.find(35.95, start)->getPosition(), 1.0);
    start = 0;
    EXPECT_DOUBLE_EQ(stops.find(36, start)->getPosition(), 1.0);
    stops.add(1, 1, QString(), 0);
    stops.add(5, 1.2, QString(), 0);
    start = 0;
    // A stop exactly at x is passed over; a bar is never a target.
    auto found = stops.find(72, start);
    EXPECT_DOUBLE_EQ(found->getPosition(), 1.5);
    EXPECT_EQ(found->getType(), 1);
    EXPECT_EQ(stops.count(), 2);   // the default stop is not added
    start = 0;
    // For a place before an own stop, find returns the stop held by the list itself and moves the
    // start index behind it, so the next search can go on from there.
    EXPECT_EQ(stops.find(10, start), stops[0].get());
    EXPECT_EQ(start, 1);
}

// The control keeps an interval above 0 and at most the widest page (50
// inches): one that is no finite number was taken once and made every
// default stop NaN, which layout then cast to an integer.
TEST_F(TabStopsTest, TheDefaultIntervalIsHeldSoThatDefaultStopsStayFinite) {
    const struct {
        double given, kept;
    } rows[] = {{0.25, 0.25}, {1e300, 50}, {std::numeric_limits<double>::infinity(), 0.5},
                {std::numeric_limits<double>::quiet_NaN(), 0.5}, {0, 0.5}, {-2, 0.5}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.given);
        control->setDefaultTabStop(r.given);
        EXPECT_EQ(control->DefaultTabStop(), r.kept);
        std::int64_t start = 0;
        // 10 points lie before even the smallest interval used, 0.25 × 72 = 18, so the first
        // default stop is the interval itself.
        const double at = stops.find(10, start)->getPosition();
        EXPECT_TRUE(std::isfinite(at));
        EXPECT_EQ(at, r.kept);
    }
}

TEST_F(TabStopsTest, EditCommands) {
    stops.add(1, 1, QString(), 0);
    stops.add(1, 2, QString(), 0);
    FTTabStop moved(control, 3, 3, QString(), 0);
    // An index in the list replaces that stop, and the new one goes where its position belongs: 1
    // leaves, and 3 comes in after 2. A null stop removes the one at the index.
    stops.setTabStop(0, &moved);
    EXPECT_EQ(positions(), QStringLiteral("1:2 3:3"));
    stops.setTabStop(0, nullptr);
    EXPECT_EQ(positions(), QStringLiteral("3:3"));
    FTTabStop left(control, -0.25, 1, QString(), 0);
    // Index −3 doesn't insert; it shifts by the position given, so 3 − 0.25 = 2.75 and the type
    // stays 3.
    stops.setTabStop(-3, &left);
    EXPECT_EQ(positions(), QStringLiteral("3:2.75"));
    // Index −1 adds a stop, and −2 with null empties the list. An index past the end with null,
    // such as 9, does nothing.
    stops.setTabStop(-1, &moved);
    stops.setTabStop(9, nullptr);
    EXPECT_EQ(stops.count(), 2);
    stops.setTabStop(-2, nullptr);
    EXPECT_EQ(stops.count(), 0);
}

TEST_F(TabStopsTest, LeadersNoTextFormCanCarryAreRefused) {
    // A blank parts stops in the XML form, a colon parts fields in both forms and a comma parts
    // stops in the script form. A leader made of one of them couldn't be read back.
    for (const char* leader : {" ", ":", ","})
        EXPECT_THROW(stops.add(1, 1, QString::fromLatin1(leader), 0), fw::InvalidArgumentException) << leader;
    EXPECT_EQ(stops.count(), 0);
    EXPECT_NO_THROW(stops.add(1, 1, QStringLiteral("-"), 0));
}

TEST_F(TabStopsTest, ScriptTextsWhoseLeaderHoldsABlankAreRefused) {
    // Such a leader was read, then written as a stop of its own in the XML
    // form, and the stops read back from that text were other stops.
    stops.add(1, 1, QString(), 0);
    // The third text starts with a valid stop, which must not be kept when the second is refused.
    for (const char* text : {"R:288:a b", "L:72:x\ty z", "C:1, B:216:b l"}) {
        try {
            stops.decodeScript(QString::fromLatin1(text));
            ADD_FAILURE() << text << " was read as " << stops.encodeXML().toStdString();
        } catch (const fw::UnsupportedFormatException& e) {
            EXPECT_FALSE(e.message().isEmpty());
        }
        EXPECT_EQ(stops.encodeXML(), QStringLiteral("1:1")) << text;
    }
    // Blanks around a field of the script form are the list's spacing.
    stops.decodeScript(QStringLiteral("R:288:. , B:216:bl "));
    EXPECT_EQ(stops.encodeXML(), QStringLiteral("3:4:. 5:3:bl"));
}

TEST_F(TabStopsTest, SharedAndClonedCopies) {
    stops.add(1, 1, QString(), 0);
    // With false both lists use the same stops, so clearing one empties the other. With true the
    // new list has stops of its own.
    FTTabStops shared(stops, false);
    FTTabStops owned(stops, true);
    shared.clear();
    EXPECT_EQ(stops.count(), 0);
    EXPECT_EQ(owned.count(), 1);
    stops.add(1, 2, QString(), 0);
    stops.add(1, 3, QString(), 0);
    auto reversed = fw::Ref<FTTabStops>::make(control, doc);
    reversed->decodeXML(QStringLiteral("1:3 1:2"));
    EXPECT_FALSE(stops.same(*reversed));
    reversed->sort();
    EXPECT_FALSE(stops.same(*reversed));   // −1 styles against 0
    // The texts agree because a style of 0 and one of −1 are both left out of them.
    EXPECT_EQ(reversed->encodeXML(), stops.encodeXML());
}

// A list that never held a stop still shares what it takes later with a
// list made sharing it, whichever of them takes it and by whichever edit;
// a copy of it stays apart.
TEST_F(TabStopsTest, ListsSharingAnEmptyListShareItsLaterStops) {
    const struct {
        const char* edit;
        std::function<void(FTTabStops&)> apply;
    } edits[] = {
        {"add", [](FTTabStops& l) { l.add(1, 2, QString(), 0); }},
        {"insert a copy", [](FTTabStops& l) {
             // Local to the edit, so the list has to hold a copy and not this object. Each of the
             // four edits ends with one stop of type 1 at 2 inches, since 144 / 72 = 2.
             const FTTabStop stop({}, {}, 2, 1, QString(), 0);
             l.setTabStop(-1, &stop);
         }},
        {"XML text", [](FTTabStops& l) { l.decodeXML(QStringLiteral("1:2")); }},
        {"script text", [](FTTabStops& l) { l.decodeScript(QStringLiteral("L:144")); }},
    };
    for (const auto& e : edits) {
        // Tried from both sides, since sharing that worked in one direction alone would pass half
        // of these cases.
        for (const bool editTheSource : {true, false}) {
            SCOPED_TRACE(std::string(e.edit) + (editTheSource ? " on the source" : " on the sharer"));
            FTTabStops source(control, doc);
            FTTabStops shared(source, false);
            FTTabStops owned(source, true);
            auto cloned = source.cloneList();
            e.apply(editTheSource ? source : shared);
            ASSERT_EQ(source.count(), 1);
            EXPECT_EQ(shared.count(), 1);
            EXPECT_EQ(source.encodeXML(), shared.encodeXML());
            EXPECT_EQ(owned.count(), 0);
            EXPECT_EQ(cloned->count(), 0);
            EXPECT_TRUE(owned.same(*cloned));
            // Tabs past the (missing) stops still go to the default ones.
            std::int64_t from = 0;
            EXPECT_DOUBLE_EQ(owned.find(0, from)->getPosition(), 0.5);
            // Emptying the source has to reach the sharer as well, so the link outlasts both the
            // first stop and its removal.
            source.clear();
            EXPECT_EQ(shared.count(), 0);
        }
    }
}

TEST_F(TabStopsTest, RtfHandsEveryStopToTheWriter) {
    stops.add(1, 1.5, QStringLiteral("."), 3);
    stops.add(5, 2, QStringLiteral("bl"), 0);
    tv::RTFWriter writer;
    stops.encodeRTF(writer);
    // Both kinds of stop are passed on, bars and boxes included, as type, leader or sub-type and
    // position in inches. The style id of 3 doesn't appear in the record.
    EXPECT_EQ(writer.getContext().tabstops, QStringList({QStringLiteral("1;.;1.5"), QStringLiteral("5;bl;2")}));
}

} // namespace
