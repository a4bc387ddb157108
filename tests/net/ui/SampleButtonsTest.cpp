// The link-type and node-shape sample buttons: what they draw for each
// state, and that a link button keeps its own copy of the type.
#include <gtest/gtest.h>

#include <QWidget>

#include "net/LinkStyle.h"
#include "support/PaintKit.h"
#include "net/ui/LinkButton.h"
#include "net/ui/NodeShapeButton.h"

namespace {

using namespace tv;
using tvtest::RecordingGraphics;

QStringList painted(LinkButton& b, void (LinkButton::*paint)(fw::Graphics&) = &LinkButton::DoPaint) {
    RecordingGraphics g;
    (b.*paint)(g);
    return g.calls;
}

// What the type alone draws along the button's middle line.
QStringList sample(const LinkStyle& type, double w, double h) {
    RecordingGraphics g;
    type.Paint(g, 2, h / 2, w - 3, h / 2, 1, 0, 4, 10, 7);
    return g.calls;
}

class SampleButtons : public ::testing::Test {
protected:
    QWidget host;
    fw::Ref<LinkStyle> arrow = LinkStyle::Make(QStringLiteral("Arrow"), 1, 4, 2, 0, 1, 3, fw::rgb(255, 0, 0),
                                               fw::rgb(0, 255, 0), fw::rgb(0, 0, 255), fw::rgb(9, 9, 9));
};

TEST_F(SampleButtons, LinkButtonDrawsItsFrameAndItsOwnCopyOfTheType) {
    LinkButton b(&host, QStringLiteral("LinkBut"));
    b.setBounds(0, 0, 44, 15);
    EXPECT_EQ(painted(b), QStringList{QStringLiteral("rect 0 0 44 15 p1 #ccaaaa")});   // no parts: the frame only
    EXPECT_EQ(b.focusPolicy(), Qt::NoFocus);

    b.Set(fw::rgb(229, 218, 166), *arrow);
    EXPECT_EQ(b.helpTag(), QStringLiteral("Arrow"));
    const QStringList drawn = sample(*arrow, 44, 15);   // a half-pixel middle line for an odd height
    ASSERT_FALSE(drawn.isEmpty());
    EXPECT_EQ(painted(b), QStringList{QStringLiteral("rect 0 0 44 15 p1 #ccaaaa")} + drawn);

    b.SetValue(true);
    EXPECT_EQ(painted(b), QStringList{QStringLiteral("rect 0 0 44 15 p2 #45cfe8")} + drawn);
    b.ReverseValue();
    EXPECT_FALSE(b.value);

    arrow->headtyp = 0;   // the net's type changes; the button keeps its copy
    arrow->name = QStringLiteral("Plain");
    EXPECT_EQ(painted(b).mid(1), drawn);
    b.SetStyle(*arrow);   // a new sample, the tooltip kept
    EXPECT_EQ(b.helpTag(), QStringLiteral("Arrow"));
    EXPECT_EQ(b.LS->name, QStringLiteral("Plain"));
    EXPECT_EQ(painted(b).mid(1), sample(*arrow, 44, 15));
    EXPECT_FALSE(b.LS == arrow);
}

TEST_F(SampleButtons, LinkButtonFrameColours) {
    LinkButton b(&host, QStringLiteral("LinkBut"));
    b.setBounds(0, 0, 40, 14);
    b.SetBox(fw::rgb(255, 255, 255), fw::rgb(1, 2, 3));
    const struct {
        const char* name;
        bool selected;
        std::int64_t head;
        void (LinkButton::*paint)(fw::Graphics&);
        const char* frame;
    } cases[] = {
        {"own unselected", false, 1, &LinkButton::DoPaint, "rect 0 0 40 14 p1 #ffffff"},
        {"own selected", true, 1, &LinkButton::DoPaint, "rect 0 0 40 14 p2 #010203"},
        {"fixed unselected", false, 1, &LinkButton::DoPaint2, "rect 0 0 40 14 p1 #ccaaaa"},
        {"fixed selected", true, 90, &LinkButton::DoPaint2, "rect 0 0 40 14 p2 #45cfe8"},
        {"distance only", false, 90, &LinkButton::DoPaint1, "rect 0 0 40 14 p1 #888888"},
        {"distance only selected", true, 92, &LinkButton::DoPaint1, "rect 0 0 40 14 p2 #45cfe8"},
        {"plain end", false, 89, &LinkButton::DoPaint1, "rect 0 0 40 14 p1 #ccaaaa"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        b.LS->headtyp = c.head;
        b.SetValue(c.selected);
        EXPECT_EQ(painted(b, c.paint).value(0), QString::fromLatin1(c.frame));
    }
    b.Set(fw::rgb(1, 1, 1), 1, fw::rgb(0, 0, 255), fw::rgb(255, 0, 0));   // an old one-number code
    EXPECT_EQ(b.fillC, fw::rgb(1, 1, 1));
    EXPECT_EQ(b.LS->line(), fw::rgb(0, 0, 255));
    EXPECT_EQ(b.LS->head(), fw::rgb(255, 0, 0));
}

TEST_F(SampleButtons, NodeShapeButtonDrawsFillFrameAndDecoration) {
    const struct {
        const char* name;
        std::int64_t form, decoration;
        bool selected;
        QStringList calls;
    } cases[] = {
        {"rectangle", 0, 0, false, {"rect 0 0 40 15 p1 #102030"}},
        {"rectangle filled, inner outline", 0, 1, true,
         {"fillRect 0 0 40 15 #a09874", "rect 0 0 40 15 p1 #102030", "rect 2 2 36 11 p1 #102030"}},
        {"rounded, inner outline", 1, 1, false,
         {"roundRect 0 0 40 15 10 10 p1 #102030", "roundRect 2 2 36 11 10 10 p1 #102030"}},
        {"oval filled, bars", 2, 3, true,
         {"fillOval 0 0 40 15 #a09874", "oval 0 0 40 15 p1 #102030", "line 2 0 2 14 p1 #102030",
          "line 37 0 37 14 p1 #102030"}},
        {"band: no inner outline", 3, 1, true,
         {"fillRect 0 0 40 15 #a09874", "rect 0 0 40 15 p1 #102030", "rect 2 4.75 36 9.25 p1 #102030"}},
        {"no form, ticks", 7, 2, true, {"line 1 7 3 7 p1 #102030", "line 36 7 38 7 p1 #102030"}},
        {"unknown decoration", 0, 9, false, {"rect 0 0 40 15 p1 #102030"}},
    };
    NodeShapeButton b(&host, QStringLiteral("Shape"));
    b.setBounds(0, 0, 40, 15);
    EXPECT_EQ(b.focusPolicy(), Qt::NoFocus);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        b.Set(c.form, c.decoration, fw::rgb(0xE5, 0xDA, 0xA6), fw::rgb(0x10, 0x20, 0x30));
        b.SetValue(c.selected);
        EXPECT_EQ(b.GetValue(), c.selected);
        RecordingGraphics g;
        b.DoPaint(g);
        EXPECT_EQ(g.calls, c.calls);
    }
}

} // namespace
