// Where the keyboard is in a net window, as a low-vision user sees it: the
// canvas that has the keyboard draws a ring inside its edge, at least 2
// pixels wide and standing at 3 : 1 or more against the net's background
// beside it, whatever that background is; without the keyboard it draws
// none. The label field that has lost the keyboard draws its selection in
// the palette's inactive highlight, as Qt's own fields do, not as focused.
// Measured in the pixels the widgets draw, the focus moved by real keys.
#include "NetCanvasKit.h"

#include <QApplication>
#include <QImage>

#include "framework/core/Color.h"

namespace {

using namespace tv;
using nettest::NetCanvasTest;

class NetCanvasFocusMark : public NetCanvasTest {
protected:
    void SetUp() override {
        NetCanvasTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(activate());
    }
    static void press(Qt::Key k, Qt::KeyboardModifiers mods = {}) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_TRUE(focused);
        QTest::keyClick(focused, k, mods);
    }
    QImage drawn(QWidget* w) const { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

// The ring at one edge of the canvas: how many pixels from the edge inward
// differ from the background, and the least contrast of those with it.
struct Edge {
    int width = 0;
    double contrast = 21;
};

Edge ringAt(const QImage& image, QPoint edge, QPoint inward, const QColor& background) {
    Edge e;
    for (QPoint p = edge; image.rect().contains(p) && QColor(image.pixel(p)) != background; p += inward) {
        ++e.width;
        e.contrast = std::min(e.contrast, fw::contrastRatio(QColor(image.pixel(p)), background));
    }
    return e;
}

TEST_F(NetCanvasFocusMark, TheCanvasWithTheKeyboardDrawsARingThatStandsOutOnAnyBackground) {
    const QColor highlight = canvas->palette().color(QPalette::Active, QPalette::Highlight);
    const struct {
        const char* name;
        std::optional<QColor> back;   // none: the net's own
    } rows[] = {{"the net's own background", {}},
                {"a dark background", QColor(20, 20, 40)},
                {"the highlight's own colour", highlight},
                {"a middle grey", QColor(128, 128, 128)}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        if (r.back)
            net->SetBackColor(fw::Color(r.back->red(), r.back->green(), r.back->blue()));
        canvas->refresh();
        // The keyboard goes to the label field (Insert) and back (Escape).
        press(Qt::Key_Insert);
        ASSERT_FALSE(canvas->hasFocus());
        const QImage without = drawn(canvas);
        press(Qt::Key_Escape);
        ASSERT_TRUE(canvas->hasFocus());
        const QImage with = drawn(canvas);
        ASSERT_EQ(with.size(), without.size());
        const int w = with.width(), h = with.height();
        // The background, well inside the edge where no node stands.
        const QColor background(with.pixel(w - 12, h - 12));
        EXPECT_EQ(QColor(without.pixel(w - 12, h - 12)), background);
        const struct {
            const char* side;
            QPoint edge, inward;
        } sides[] = {{"left", {0, h - 20}, {1, 0}},
                     {"right", {w - 1, h - 20}, {-1, 0}},
                     {"top", {w - 20, 0}, {0, 1}},
                     {"bottom", {w - 20, h - 1}, {0, -1}}};
        for (const auto& s : sides) {
            SCOPED_TRACE(s.side);
            const Edge ring = ringAt(with, s.edge, s.inward, background);
            EXPECT_GE(ring.width, 2);
            EXPECT_LE(ring.width, 4) << "a ring, not a fill";
            EXPECT_GE(ring.contrast, 3.0);
            EXPECT_EQ(ringAt(without, s.edge, s.inward, background).width, 0) << "no ring without the keyboard";
        }
    }
}

// The link the keyboard walks to is ringed as the canvas is, and the
// ring goes when the keyboard goes back to the nodes.
TEST_F(NetCanvasFocusMark, TheLinkTheKeyboardIsAtIsRinged) {
    const fw::Ref<Node> town = add(QStringLiteral("Town"), 40, 40);
    const fw::Ref<Node> hills = add(QStringLiteral("Hills"), 200, 40);
    add(QStringLiteral("Sea"), 40, 160);
    net->LinkEdit(town, hills, 0, false, false);
    canvas->FixChangedMap();
    click(middle(town));
    ASSERT_TRUE(canvas->hasFocus());
    // Pixels of the canvas's ring colour about the link, the canvas's own
    // ring at its edges left out.
    const auto ringedAboutTheLink = [this] {
        const QImage image = drawn(canvas);
        const QColor ring(image.pixel(0, image.height() / 2));
        const cRect b = net->Links[0]->GetRect();
        const QRect about = QRect(int(b.left - canvas->oriX), int(b.top - canvas->oriY), int(b.width), int(b.height))
                                .adjusted(-8, -8, 8, 8)
                                .intersected(image.rect().adjusted(3, 3, -3, -3));
        int n = 0;
        for (int y = about.top(); y <= about.bottom(); ++y)
            for (int x = about.left(); x <= about.right(); ++x)
                n += QColor(image.pixel(x, y)) == ring;
        return n;
    };
    const int before = ringedAboutTheLink();
    press(Qt::Key_PageDown);
    const int ringed = ringedAboutTheLink();
    EXPECT_GT(ringed - before, 2 * 2 * 20) << "a ring of 2 pixels about a link of some length";
    // No node lies above Town: the arrow goes back to Town itself.
    press(Qt::Key_Up);
    EXPECT_EQ(ringedAboutTheLink(), before);
    EXPECT_EQ(canvas->KeyLink(), nullptr);
}

TEST_F(NetCanvasFocusMark, TheLabelFieldWithoutTheKeyboardDrawsItsSelectionAsInactive) {
    // A node typed: the field keeps its words, selected, and the keyboard.
    press(Qt::Key_Insert);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Seashore"));
    press(Qt::Key_Return);
    fw::Control* field = window->LabelField();
    ASSERT_TRUE(field->focusTarget()->hasFocus());
    const QPalette palette = field->focusTarget()->palette();
    const QColor active = palette.color(QPalette::Active, QPalette::Highlight);
    const QColor inactive = palette.color(QPalette::Inactive, QPalette::Highlight);
    ASSERT_NE(active, inactive) << "a selection without the keyboard looks unlike one with it";
    const auto count = [this, field](const QColor& c) {
        const QImage image = drawn(field);
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += QColor(image.pixel(x, y)) == c;
        return n;
    };
    EXPECT_GT(count(active), 20);
    EXPECT_EQ(count(inactive), 0);
    // A click on the canvas takes the keyboard; the field's words stay selected.
    click(empty());
    ASSERT_TRUE(canvas->hasFocus());
    ASSERT_TRUE(window->LabelField()->focusTarget()->isVisible());
    EXPECT_EQ(count(active), 0);
    EXPECT_GT(count(inactive), 20);
    // Back in the field by the keyboard, it draws as focused again.
    press(Qt::Key_Tab, Qt::ShiftModifier);
    while (!field->focusTarget()->hasFocus() && !canvas->hasFocus())
        press(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(field->focusTarget()->hasFocus());
    EXPECT_GT(count(active), 20);
}

} // namespace
