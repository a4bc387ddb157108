// A new grid window's Tab ring, walked with real Tab keys from the field it
// opens at (the grid's name): it follows the window's reading order from
// there, the Options page's fields top to bottom before the analysis bar and
// the web button at the window's foot, and comes back round to the name;
// with the focus nowhere, Tab begins that ring at its first stop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "GridWindowKit.h"
#include "framework/gui/TextField.h"
#include "text/ui/KClick.h"

namespace {

using namespace tv;

// The control the keyboard focus is in, or null.
fw::Control* focused() {
    QWidget* f = QApplication::focusWidget();
    return f ? fw::Control::fromWidget(f) : nullptr;
}

// The stops Tab reaches from the focus until it comes back to it, in order.
QList<fw::Control*> tabRing(Qt::KeyboardModifiers mods = {}) {
    QList<fw::Control*> ring;
    fw::Control* from = focused();
    for (int i = 0; i < 200; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, mods);
        fw::Control* now = focused();
        if (!now || now == from)
            break;
        ring << now;
    }
    return ring;
}

QString names(const QList<fw::Control*>& ring) {
    QStringList out;
    for (fw::Control* c : ring)
        out << c->name() + (c->index() >= 0 ? QString::number(c->index()) : QString());
    return out.join(QLatin1Char(' '));
}

// The controls Tab stops at now, in the window's reading order.
QList<fw::Control*> stopsInReadingOrder(fw::Window& window) {
    QList<fw::Control*> order;
    for (fw::Control* c : window.keyboardOrder()) {
        QWidget* t = c->focusTarget();
        if (t && (t->focusPolicy() & Qt::TabFocus) && t->isVisibleTo(&window) && t->isEnabled())
            order << c;
    }
    return order;
}

TEST(GridWindowTabRingTest, TabFromTheNameFieldFollowsTheReadingOrderRoundToIt) {
    tvtest::ShownGridWindow shown;
    GridWindow& w = *shown.w;
    ASSERT_EQ(focused(), w.SName) << "a new grid window opens at the grid's name";

    const QList<fw::Control*> ring = tabRing();
    ASSERT_EQ(focused(), w.SName) << "Tab comes back round to the name: " << names(ring).toStdString();
    ASSERT_FALSE(ring.isEmpty());
    // The next field below the name, not the foot of the window.
    EXPECT_EQ(ring.first(), w.SNote) << names(ring).toStdString();
    // Every field of the Options page before any button of the bar below it.
    const qsizetype web = ring.indexOf(w.NBKC);
    ASSERT_GE(web, 0) << names(ring).toStdString();
    for (fw::TextField* field : {w.SNote, w.SContext, w.SElement, w.SElements, w.SConstruct, w.SConstructs}) {
        SCOPED_TRACE(field->name().toStdString());
        const qsizetype at = ring.indexOf(field);
        EXPECT_GE(at, 0);
        EXPECT_LT(at, web);
    }
    for (KClick* analysis : w.AKC)
        EXPECT_GT(ring.indexOf(analysis), ring.indexOf(w.SConstructs));
    // The ring is the window's reading order, begun at the name.
    const QList<fw::Control*> order = stopsInReadingOrder(*w.window());
    const qsizetype name = order.indexOf(w.SName);
    ASSERT_GE(name, 0);
    const QList<fw::Control*> fromName = order.mid(name + 1) + order.mid(0, name);
    EXPECT_EQ(names(ring), names(fromName));

    // Shift+Tab walks the same ring backwards.
    QList<fw::Control*> back = tabRing(Qt::ShiftModifier);
    std::reverse(back.begin(), back.end());
    EXPECT_EQ(names(back), names(ring));
}

// The Options page chosen by its tab takes the focus from everything: Tab
// then begins the ring at its first stop in reading order (the row of page
// tabs at the top), Shift+Tab at its last, never at the buttons at the
// window's foot that were made first.
TEST(GridWindowTabRingTest, WithTheFocusNowhereTabBeginsTheRingAtItsFirstStop) {
    tvtest::ShownGridWindow shown;
    GridWindow& w = *shown.w;
    const QList<fw::Control*> order = stopsInReadingOrder(*w.window());
    ASSERT_FALSE(order.isEmpty());
    for (const bool forward : {true, false}) {
        SCOPED_TRACE(forward ? "Tab" : "Shift+Tab");
        for (int page : {1, 0})
            QTest::mouseClick(w.Pane[page], Qt::LeftButton, {}, w.Pane[page]->rect().center());
        QApplication::processEvents();
        ASSERT_EQ(focused(), nullptr) << "the Options page takes the focus from everything";
        QTest::keyClick(w.window(), Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
        EXPECT_EQ(focused(), forward ? order.first() : order.last()) << names(order).toStdString();
        EXPECT_EQ(forward, focused() == w.Pane[0]);
    }
}

} // namespace
