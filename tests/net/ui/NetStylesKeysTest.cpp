// The net's styles dialog by the keyboard alone: Tab reaches every control
// of a page in the order it is laid out, a group's heading box before the
// group's fields; the arrow keys walk a palette of shapes or link parts and
// Space chooses; Space opens a swatch's colour menu and Return its picker;
// what has the focus shows it; and the buttons of each page have Alt
// letters of their own, the same caption the same letter on every page (the
// offscreen platform delivers no Alt shortcut; the option dialogs' input
// tests press them).
#include "NetCanvasKit.h"

#include <algorithm>
#include <functional>

#include <QApplication>
#include <QCursor>
#include <QKeySequence>
#include <QMap>
#include <QMenu>
#include <QToolButton>

#include "framework/gui/Control.h"
#include "framework/gui/PagePanel.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/SegmentedControl.h"
#include "net/LinkStyle.h"
#include "net/ui/LinkButton.h"
#include "net/ui/MapStylesDialog.h"
#include "net/ui/NodeShapeButton.h"
#include "support/MenuPlayer.h"
#include "text/ui/KClick.h"
#include "text/ui/Swatch.h"
#include "util/ui/MenuCombo.h"

namespace {

using namespace tv;
using nettest::ThreeNodeNetTest;

class NetStylesKeys : public ThreeNodeNetTest {
protected:
    void SetUp() override {
        ThreeNodeNetTest::SetUp();
        window->showWindow();
        ASSERT_TRUE(choose("TextEditStyle"));
        d = canvas->itsMapStyles;
        ASSERT_TRUE(d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    }
    // The key pressed on whatever has the focus, as the keyboard sends it.
    static void press(Qt::Key k, Qt::KeyboardModifiers mods = {}) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_TRUE(focused);
        QTest::keyClick(focused, k, mods);
    }
    // The control that has the focus (its own widget or the one inside it).
    static fw::Control* focused() {
        for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (auto* c = dynamic_cast<fw::Control*>(w))
                return c;
        return nullptr;
    }
    static QString focusedName() {
        fw::Control* c = focused();
        return c ? c->name() : QStringLiteral("(none)");
    }
    // Tab until the control is reached; false when a whole round passes.
    static bool tabTo(const fw::Control* target, Qt::KeyboardModifiers mods = {}) {
        for (int i = 0; i < 120 && focused() != target; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, mods);
        return focused() == target;
    }
    // The page chosen as the keyboard does: Tab to the segments (one stop),
    // the arrows to the page's segment, Space.
    void showPage(int page) {
        const auto segments = d->SCItem->findChildren<QToolButton*>();
        ASSERT_GT(segments.size(), page);
        for (int i = 0; i < 120 && !segments.contains(QApplication::focusWidget()); ++i)
            press(Qt::Key_Tab);
        for (int i = 0; i < 4 && QApplication::focusWidget() != segments[page]; ++i)
            press(segments.indexOf(QApplication::focusWidget()) < page ? Qt::Key_Right : Qt::Key_Left);
        ASSERT_EQ(QApplication::focusWidget(), segments[page]);
        press(Qt::Key_Space);
        ASSERT_EQ(d->PPItem->value(), page);
    }
    // The names Tab visits from the focus up to `last`, taken in turn.
    static QStringList walk(const fw::Control* last, Qt::KeyboardModifiers mods = {}) {
        QStringList names{focusedName()};
        for (int i = 0; i < 120 && focused() != last; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, mods);
            names << focusedName();
        }
        return names;
    }
    static QImage look(QWidget* w) { return w->grab().toImage(); }

    MapStylesDialog* d = nullptr;
};

// Every control of each page is a stop, in the order of the layout: a
// group's heading box before its fields, a palette one stop; Shift+Tab
// walks the same way back.
TEST_F(NetStylesKeys, TabVisitsEveryControlAsLaidOutHeadingsBeforeTheirFields) {
    const struct {
        int page;
        QStringList order;
    } pages[] = {
        {0, {"CopyStyles", "ChkBW", "ChkBack", "BackC", "RBJoin", "ApplyNet"}},
        {1,
         {"NodesCombo", "NodesText", "FontMenu", "LabelSize", "FileExtension", "ChkHead", "HeadLeft", "HeadLine",
          "HeadItalic", "HeadBold", "TypeC", "ChkBody", "LabelWrap", "LabelItalic", "LabelBold", "LabelC", "MarginH",
          "MarginV", "MarginI", "Shape", "ChkFrame", "FrameW", "FrameC", "ChkFill", "FillScale", "FillRatio", "FillC",
          "SortNodes", "DeleteNodes", "NewNodes", "ApplyNode"}},
        {2,
         {"LinksCombo", "LinksText", "LineBut", "LReverse", "LinkLine", "LineDBut", "LinkCenter", "HeadBut",
          "HeadDBut", "LinkHead", "TailBut", "TailDBut", "LinkTail", "SortLinks", "DeleteLinks", "NewLinks",
          "ApplyLink"}},
        {3, {"MarksCombo", "MarksText", "MarkC", "MarkF", "SortMarks", "DeleteMarks", "NewMarks", "ApplyMark"}},
    };
    // Each page's first and last stop.
    const fw::Control* ends[4][2] = {{d->CopyStyles, d->ApplyNet},
                                     {d->NodesCombo, d->ApplyNode},
                                     {d->LinksCombo, d->ApplyLink},
                                     {d->MarksCombo, d->ApplyMark}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page);
        ASSERT_NO_FATAL_FAILURE(showPage(p.page));
        const fw::Control* first = ends[p.page][0];
        const fw::Control* last = ends[p.page][1];
        ASSERT_TRUE(tabTo(first)) << qPrintable(focusedName());
        EXPECT_EQ(walk(last), p.order);
        QStringList back = walk(first, Qt::ShiftModifier);
        std::reverse(back.begin(), back.end());
        EXPECT_EQ(back, p.order);
    }
}

// A node type's shape, frame colour and fill colour changed and applied
// with no mouse: the arrows walk the twelve shapes, Space chooses, Space
// opens a swatch's colour menu under it and Return its colour picker.
TEST_F(NetStylesKeys, ANodeTypesShapeAndColoursChangeByTheKeyboardAlone) {
    ASSERT_NO_FATAL_FAILURE(showPage(1));
    const std::int64_t index = d->NodesCombo->GetIndex();
    ASSERT_GE(index, 0);
    const Style before = *net->Styles[index];
    const int shown = d->shapenum;
    ASSERT_GE(shown, 0);

    // Tab stops at the shape the type has, whatever its place.
    ASSERT_TRUE(tabTo(d->Shape[shown]));
    // The arrows move the focus only; Space chooses. Left and Up at the
    // palette's edge stay in it.
    for (int i = 0; i < shown; ++i)
        press(Qt::Key_Left);
    ASSERT_EQ(focused(), d->Shape[0]);
    press(Qt::Key_Left);
    press(Qt::Key_Up);
    EXPECT_EQ(focused(), d->Shape[0]);
    press(Qt::Key_Right);
    press(Qt::Key_Down);
    ASSERT_EQ(focused(), d->Shape[5]);
    if (shown == 5)
        press(Qt::Key_Down);
    const int target = shown == 5 ? 9 : 5;
    ASSERT_EQ(focused(), d->Shape[target]);
    EXPECT_TRUE(d->Shape[shown]->GetValue());
    EXPECT_FALSE(d->Shape[target]->GetValue());
    press(Qt::Key_Space);
    EXPECT_TRUE(d->Shape[target]->GetValue());
    EXPECT_FALSE(d->Shape[shown]->GetValue());

    // The frame colour from the swatch's menu, with the menu's own keys.
    ASSERT_TRUE(tabTo(d->FrameC));
    const fw::Color frame = fw::rgb(12, 140, 60);
    Swatch::lastCol = frame;
    QPoint menuAt;
    tvtest::whenMenuOpens([&menuAt](QMenu& menu) {
        menuAt = menu.pos();
        QTest::keyClick(&menu, Qt::Key_Down);   // "Last color", the first entry
        QTest::keyClick(&menu, Qt::Key_Return);
    });
    fw::TestHooks::letPopUpOpen();
    QCursor::setPos(QPoint(3, 3));
    press(Qt::Key_Space);
    EXPECT_EQ(d->FrameC->GetColor(), frame);
    // Under the swatch, not at the pointer (the screen's edge may lift it).
    EXPECT_EQ(menuAt.x(), d->FrameC->mapToGlobal(QPoint()).x());
    // In front again once the menu closed, as the window manager leaves it
    // (the offscreen platform may give the activation to the menu after it
    // went, on a busy machine).
    QApplication::setActiveWindow(d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    EXPECT_EQ(focused(), d->FrameC);

    // The fill colour from the picker.
    ASSERT_TRUE(tabTo(d->FillC));
    fw::TestHooks::answerColor(QColor(200, 30, 90));
    press(Qt::Key_Return);
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
    EXPECT_EQ(d->FillC->GetColor(), fw::rgb(200, 30, 90));

    ASSERT_TRUE(tabTo(d->ApplyNode));
    press(Qt::Key_Space);
    const Style& after = *net->Styles[index];
    EXPECT_EQ(after.form, target / 4);
    EXPECT_EQ(after.decoration, target % 4);
    EXPECT_EQ(after.frame(), frame);
    EXPECT_EQ(after.fill(), fw::rgb(200, 30, 90));
    EXPECT_EQ(after.name, before.name);

    // Tab comes back to the shape now chosen.
    ASSERT_TRUE(tabTo(d->Shape[target], Qt::ShiftModifier));
}

// A link type's head changed and applied with no mouse; Up and Down go to
// the nearest part above or below, the narrow first one between two rows
// included.
TEST_F(NetStylesKeys, ALinkTypesHeadChangesByTheKeyboardAlone) {
    ASSERT_NO_FATAL_FAILURE(showPage(2));
    ASSERT_FALSE(net->LinkStyles.isEmpty());
    const std::int64_t index = d->LinksCombo->GetIndex();
    ASSERT_GE(index, 0);
    const std::int64_t decoration = net->LinkStyles[index]->headdec;
    int shown = 0;
    while (shown < 15 && !d->HeadBut[shown]->value)
        ++shown;
    ASSERT_LT(shown, 15);
    const int target = shown == 4 ? 5 : 4;   // codes 0 to 8 stand at members 0 to 8

    ASSERT_TRUE(tabTo(d->HeadBut[shown]));
    for (int i = 0; i < shown; ++i)
        press(Qt::Key_Left);
    ASSERT_EQ(focused(), d->HeadBut[0]);
    for (int i = 0; i < target; ++i)
        press(Qt::Key_Right);
    ASSERT_EQ(focused(), d->HeadBut[target]);
    // One row: Up and Down stay on it (the decorations are a palette of their own).
    press(Qt::Key_Down);
    press(Qt::Key_Up);
    EXPECT_EQ(focused(), d->HeadBut[target]);
    press(Qt::Key_Space);
    EXPECT_TRUE(d->HeadBut[target]->value);
    EXPECT_FALSE(d->HeadBut[shown]->value);
    EXPECT_EQ(d->MasterBut->LS->headtyp, target);

    // The head's decorations: two rows with the narrow first part between.
    press(Qt::Key_Tab);
    ASSERT_EQ(focused()->name(), QStringLiteral("HeadDBut"));
    const struct {
        Qt::Key key;
        int to;
    } moves[] = {{Qt::Key_Up, 1}, {Qt::Key_Down, 12}, {Qt::Key_Up, 1}, {Qt::Key_Left, 0}, {Qt::Key_Down, 12},
                 {Qt::Key_Right, 13}, {Qt::Key_Up, 2}};
    for (int i = 0; i < 23 && focused() != d->HeadDBut[0]; ++i)
        press(Qt::Key_Left);
    ASSERT_EQ(focused(), d->HeadDBut[0]);
    for (const auto& m : moves) {
        SCOPED_TRACE(m.to);
        press(m.key);
        EXPECT_EQ(focused(), d->HeadDBut[m.to]);
    }

    ASSERT_TRUE(tabTo(d->ApplyLink));
    press(Qt::Key_Space);
    EXPECT_EQ(net->LinkStyles[index]->headtyp, target);
    EXPECT_EQ(net->LinkStyles[index]->headdec, decoration);
}

// What has the focus shows it: a swatch, a shape and a link part each look
// different with the focus than without.
TEST_F(NetStylesKeys, EachDrawnControlShowsTheFocus) {
    const struct {
        const char* name;
        int page;
        std::function<fw::Control*(MapStylesDialog&)> control;   // a stop of Tab
    } rows[] = {
        {"a swatch", 1, [](MapStylesDialog& m) -> fw::Control* { return m.FillC; }},
        {"a shape", 1, [](MapStylesDialog& m) -> fw::Control* { return m.Shape[m.shapenum]; }},
        {"a link part", 2,
         [](MapStylesDialog& m) -> fw::Control* {
             int i = 0;
             while (i < 14 && !m.TailBut[i]->value)
                 ++i;
             return m.TailBut[i];
         }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        if (d->PPItem->value() != r.page) {
            ASSERT_NO_FATAL_FAILURE(showPage(r.page));
        }
        fw::Control* c = r.control(*d);
        const QImage without = look(c);
        ASSERT_TRUE(tabTo(c));
        EXPECT_NE(look(c), without);
        press(Qt::Key_Tab);
        EXPECT_EQ(look(c), without);
    }
}

TEST_F(ThreeNodeNetTest, TheStylesPagesButtonsHaveAltLettersPageByPage) {
    ASSERT_TRUE(choose("TextEditStyle"));
    MapStylesDialog* d = canvas->itsMapStyles;
    ASSERT_NE(d, nullptr);
    QMap<QString, QChar> byCaption;
    const QList<QToolButton*> segments = d->SCItem->findChildren<QToolButton*>();
    for (int page = 0; page < 4; ++page) {
        SCOPED_TRACE(page);
        QTest::mouseClick(segments.at(page), Qt::LeftButton);
        ASSERT_EQ(d->PPItem->value(), page);
        QMap<QChar, QString> taken;
        for (fw::Control* c : d->controls()) {
            auto* b = dynamic_cast<fw::PushButton*>(c);
            if (!b || !d->PPItem->page(page)->isAncestorOf(b->qt()) || !b->qt()->isVisible())
                continue;
            const QString key = QKeySequence::mnemonic(b->qt()->text()).toString();
            ASSERT_FALSE(key.isEmpty()) << qPrintable(b->qt()->text());
            const QChar letter = key.back().toLower();
            EXPECT_FALSE(taken.contains(letter)) << qPrintable(b->caption() + " and " + taken.value(letter));
            taken.insert(letter, b->caption());
            if (byCaption.contains(b->caption())) {
                EXPECT_EQ(byCaption.value(b->caption()), letter) << qPrintable(b->caption());
            }
            byCaption.insert(b->caption(), letter);
        }
    }
    EXPECT_FALSE(byCaption.isEmpty());
}

} // namespace
