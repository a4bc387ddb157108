#include "text/ui/KBase.h"
#include "text/ui/KClick.h"

#include <cmath>
#include <optional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>

#include "framework/core/Clock.h"
#include "framework/core/Graphics.h"
#include "framework/gui/TestHooks.h"
#include "framework/gui/Window.h"
#include "support/FocusKeys.h"
#include "util/GeneralU.h"
#include "util/VersionU.h"
#include "util/ui/CursorU.h"
#include "util/ui/GeneralUCursors.h"

namespace {

class KBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        tv::GeneralU::Init();
        tv::VersionU::InitSettings();
        window = new fw::Window(fw::WindowKind::Document, 300, 100);
        tab = window->add<tv::KBase>(QStringLiteral("Tab"), 0, 0, 100, 20);
        button = window->add<tv::KClick>(QStringLiteral("Btn"), 0, 30, 100, 20);
        for (tv::KBase* k : {tab, static_cast<tv::KBase*>(button)}) {
            k->Clicked.bind([this] { ++clicked; });
            k->Dialog.bind([this] { ++dialogs; });
            k->CMChanged.bind([this](const QString& s) { changes.append(s); });
        }
    }
    void TearDown() override { delete window; }

    QImage paint(tv::KBase* k) {
        QImage img(k->width(), k->height(), QImage::Format_ARGB32);
        img.fill(Qt::white);
        fw::Graphics g(&img);
        g.setAntiAlias(false);
        k->DoPaint(g);
        return img;
    }

    fw::TestHooks::Scope hooks;
    fw::Window* window = nullptr;
    tv::KBase* tab = nullptr;
    tv::KClick* button = nullptr;
    int clicked = 0;
    int dialogs = 0;
    QStringList changes;
};

TEST_F(KBaseTest, ATabGoesOnOnceAndStaysOn) {
    tab->DoMouseDown(50, 10);
    EXPECT_TRUE(tab->GetValue());
    EXPECT_EQ(clicked, 1);
    tab->DoMouseDown(50, 10);
    EXPECT_EQ(clicked, 1);
    tab->SetValue(false);
    tab->DoClick();
    EXPECT_EQ(clicked, 2);
}

TEST_F(KBaseTest, PushButtonIsReleasedBeforeClickedAfterElevenTicks) {
    bool valueAtClick = true;
    std::int64_t ticksAtClick = 0;
    button->Clicked.bind([&] {
        valueAtClick = button->GetValue();
        ticksAtClick = fw::Clock::ticks();
    });
    const std::int64_t start = fw::Clock::ticks();
    button->DoMouseDown(50, 10);
    EXPECT_FALSE(valueAtClick);
    EXPECT_GE(ticksAtClick - start, 11);
}

TEST_F(KBaseTest, PushButtonZonesAndCursors) {
    using Maker = const QCursor& (*)();
    struct Row {
        const char* name;
        int dec;
        int x;
        int clicks;
        int dialogs;
        bool menu;
        Maker cursor;   // after a move to x
    };
    const Maker normal = &tv::CursorU::Normal;
    const Maker mark = &tv::CursorU::ButtonMid;
    const Maker menu = &tv::CursorU::NormalPM;
    const Row rows[] = {
        {"dialog mark right: its zone", 24, 88, 0, 1, false, normal},
        {"dialog mark right: just outside", 24, 87, 1, 0, false, normal},
        {"dialog mark right: strict cursor zone", 24, 89, 0, 1, false, mark},
        {"dialog mark left", 8, 11, 0, 1, false, mark},
        {"dialog mark left: press zone edge", 8, 12, 0, 1, false, normal},
        {"dialog mark left: outside", 8, 13, 1, 0, false, normal},
        {"menu mark right", 4, 95, 0, 0, true, menu},
        {"menu mark left", 20, 2, 0, 0, true, menu},
        {"menu mark left: the right end is plain", 20, 95, 1, 0, false, normal},
        {"no marks", 0, 95, 1, 0, false, normal},
    };
    auto list = std::make_shared<QStringList>(QStringList{"One", "Two"});
    button->SetCM(list, 0);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        button->SetDec(r.dec);
        clicked = dialogs = 0;
        changes.clear();
        if (r.menu)
            fw::TestHooks::answerPopUp(QStringLiteral("Two"));
        button->DoMouseDown(r.x, 10);
        EXPECT_EQ(clicked, r.clicks);
        EXPECT_EQ(dialogs, r.dialogs);
        EXPECT_EQ(changes, r.menu ? QStringList{"Two"} : QStringList());
        EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
        button->DoMouseMove(r.x, 10);
        EXPECT_EQ(button->cursor().pixmap().toImage(), r.cursor().pixmap().toImage());
    }
}

TEST_F(KBaseTest, ContextualClickOpensTheMenuWithoutMarks) {
    auto list = std::make_shared<QStringList>(QStringList{"A", "B"});
    button->SetCM(list, 0);
    int updates = 0;
    button->CMUpdate.bind([&](QStringList& l) {
        ++updates;
        l.append(QStringLiteral("C"));   // the owner refills the caller's own list
    });
    fw::TestHooks::answerPopUp(QStringLiteral("C"));
    QTest::mousePress(button, Qt::RightButton, {}, QPoint(50, 10));
    QTest::mouseRelease(button, Qt::RightButton, {}, QPoint(50, 10));
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(button->GetLabel(), QStringLiteral("C"));
    EXPECT_EQ(changes, QStringList{"C"});
    EXPECT_EQ(clicked, 0);
    EXPECT_EQ(list->size(), 3);
}

// A listing that may be stopped (a folder on a disk that stops answering):
// answered, the menu offers what it listed; stopped, no menu opens and the
// list and label stay as they were. Before, a stopped listing opened an
// empty menu.
TEST_F(KBaseTest, AStoppedListingOpensNoMenuAndKeepsTheList) {
    std::optional<QStringList> next = QStringList{"A", "B"};
    button->SetCMFromListing([&] { return next; });
    EXPECT_EQ(button->GetLabel(), QStringLiteral("A"));
    next = QStringList{"A", "B", "C"};
    fw::TestHooks::answerPopUp(QStringLiteral("C"));
    QTest::mousePress(button, Qt::RightButton, {}, QPoint(50, 10));
    QTest::mouseRelease(button, Qt::RightButton, {}, QPoint(50, 10));
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
    EXPECT_EQ(button->GetLabel(), QStringLiteral("C"));
    next = std::nullopt;
    fw::TestHooks::answerPopUp(QStringLiteral("A"));
    QTest::mousePress(button, Qt::RightButton, {}, QPoint(50, 10));
    QTest::mouseRelease(button, Qt::RightButton, {}, QPoint(50, 10));
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 1) << "a menu opened after its listing was stopped";
    EXPECT_EQ(*button->cmlist, (QStringList{"A", "B", "C"}));
    EXPECT_EQ(button->GetLabel(), QStringLiteral("C"));
    fw::TestHooks::reset();
}

TEST_F(KBaseTest, ContextMenuListAndLabel) {
    auto list = std::make_shared<QStringList>(QStringList{"Mean", "Median", "Mode"});
    struct Row {
        int index;
        const char* label;
    };
    for (const Row& r : {Row{1, "Median"}, Row{-1, "Mode"}, Row{3, "Mode"}, Row{0, "Mean"}}) {
        SCOPED_TRACE(r.index);
        tab->SetCM(list, r.index);
        EXPECT_EQ(tab->GetLabel(), QString::fromLatin1(r.label));
    }
    EXPECT_TRUE(changes.isEmpty());   // SetCM raises nothing
    tab->SetLabel(QStringLiteral("Range"));
    EXPECT_EQ(tab->GetLabel(), QStringLiteral("Mean"));
    EXPECT_TRUE(changes.isEmpty());
    tab->SetLabel(QStringLiteral("Mode"));
    EXPECT_EQ(changes, QStringList{"Mode"});
    tab->SetCM(std::make_shared<QStringList>(), 5);
    EXPECT_EQ(tab->GetLabel(), QStringLiteral("Mode"));   // an empty list keeps the label
    tab->SetLabel(QStringLiteral("Anything"));
    EXPECT_EQ(tab->GetLabel(), QStringLiteral("Anything"));
    tab->Set(QString(), fw::rgb(0, 0, 0), fw::rgb(255, 255, 255), 0, 12, QStringLiteral("System"), 1, 0, 1);
    EXPECT_EQ(tab->GetLabel(), QStringLiteral("Anything"));   // an empty text keeps the label
}

TEST_F(KBaseTest, BodyColourFollowsValueAndEnabled) {
    const fw::Color dark = fw::rgb(14, 89, 68);
    const fw::Color light = fw::rgb(229, 218, 166);
    struct Row {
        const char* name;
        int form;
        bool value;
        bool enabled;
        int dec;
        QColor centre;
        QColor bottom;   // at (50, 19)
    };
    const Row rows[] = {
        {"off", 0, false, true, 0, dark.toQColor(), dark.toQColor()},
        {"on swaps", 0, true, true, 0, light.toQColor(), light.toQColor()},
        {"disabled off is neutral grey", 0, false, false, 0, QColor(128, 128, 128), QColor(128, 128, 128)},
        {"bottom bar in the label colour", 0, false, true, 32, dark.toQColor(), light.toQColor()},
        {"no body for other forms", 3, false, true, 0, QColor(Qt::white), QColor(Qt::white)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        tab->Set(QStringLiteral(" "), dark, light, 1, 12, QStringLiteral("System"), r.form, r.dec, 1);
        tab->SetValue(r.value);
        tab->setEnabled(r.enabled);
        const QImage img = paint(tab);
        EXPECT_EQ(img.pixelColor(50, 3), r.centre);
        EXPECT_EQ(img.pixelColor(50, 19), r.bottom);
    }
}

// The keyboard reaches both as a click does: Tab stops at each, Space
// presses the focused one; on the push button the menu keys open its
// context menu and Alt+Return does what its dialog mark does; the focus is
// drawn as a ring inside the edge.
TEST_F(KBaseTest, TheKeyboardReachesAndPressesThem) {
    window->showWindow();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    tab->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(tab->hasFocus());
    QTest::keyClick(tab, Qt::Key_Tab);
    ASSERT_TRUE(button->hasFocus());
    QTest::keyClick(button, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(tab->hasFocus());
    QTest::keyClick(tab, Qt::Key_Space);
    EXPECT_TRUE(tab->GetValue());
    EXPECT_EQ(clicked, 1);

    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(clicked, 2);
    EXPECT_FALSE(button->GetValue());

    button->SetCM(std::make_shared<QStringList>(QStringList{"One", "Two"}), 0);
    button->SetDec(8);
    for (const auto& k : tvtest::kMenuKeys) {
        SCOPED_TRACE(k.name);
        changes.clear();
        const QString other = button->GetLabel() == QLatin1String("One") ? QStringLiteral("Two") : QStringLiteral("One");
        fw::TestHooks::answerPopUp(other);
        QTest::keyClick(button, k.key, k.modifiers);
        EXPECT_EQ(changes, QStringList{other});
    }
    QTest::keyClick(button, Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(clicked, 2);

    // The ring: the focused button draws inside its edge what it does not unfocused.
    button->Set(QStringLiteral("B"), fw::rgb(255, 255, 255), fw::rgb(0, 0, 0), 0, 12, QStringLiteral("System"), 0, 0, 1);
    button->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(button->hasFocus());
    const QImage focused = button->grab().toImage();
    tab->setFocus(Qt::TabFocusReason);
    ASSERT_FALSE(button->hasFocus());
    const QImage unfocused = button->grab().toImage();
    EXPECT_NE(unfocused, focused);
    // The ring stands inside the edge, in the label's ink.
    const int ring = button->focusRing().x();
    EXPECT_EQ(focused.pixelColor(ring, button->height() / 2), QColor(Qt::black));
    EXPECT_EQ(unfocused.pixelColor(ring, button->height() / 2), QColor(Qt::white));
}

// Fault: a caption wider than its button ("Copy Styles" on the start
// window) was drawn over the focus ring and cut at both ends.
TEST_F(KBaseTest, ALabelFitsInsideItsFocusRing) {
    const struct {
        const char* name;
        const char* caption;
        int width, decorations;
        bool smaller;
    } rows[] = {{"a short caption keeps its size", "Copy", 78, 0, false},
                {"a caption wider than the button is drawn smaller", "Copy Styles", 78, 0, true},
                {"a caption beside the dialog mark", "Focus Cluster", 90, 24, true},
                {"a caption beside the menu mark", "Export List", 96, 4, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        button->resize(r.width, 20);
        // Bold, as the start window's buttons.
        button->Set(QString::fromLatin1(r.caption), fw::rgb(255, 255, 255), fw::rgb(0, 0, 0), 1, 12,
                    QStringLiteral("System"), 1, r.decorations, 1);
        // Inside the ring on every side.
        const QRectF inside = QRectF(button->focusRing()).adjusted(KBase::kFocusRingWidth, KBase::kFocusRingWidth, -KBase::kFocusRingWidth, -KBase::kFocusRingWidth);
        const QRectF box = button->labelBox();
        EXPECT_TRUE(inside.contains(box)) << box.x() << "+" << box.width() << " in " << inside.right();
        const fw::TextFont font = button->labelTextFont();
        EXPECT_EQ(font.pixelSize() < 12, r.smaller);
        EXPECT_NEAR(box.width(), fw::qtTextMetrics().width(font, button->label), 0.01);
        // As large as fits: without marks, a size larger would not keep
        // clear of the ring.
        if (r.smaller && r.decorations == 0) {
            fw::TextFont larger = font;
            larger.size = font.pixelSize() + 1;
            larger.spacing = 0;
            EXPECT_GT(fw::qtTextMetrics().width(larger, button->label), inside.width());
        }
    }
}

// A caption a pixel too wide for its room keeps its size, its characters set
// a little closer: a smaller size would be one more font to load before the
// start window's first paint. Drawn, it stays inside the ring.
TEST_F(KBaseTest, ALabelAPixelTooWideKeepsItsSize) {
    const QString caption = QStringLiteral("Constructs");
    button->Set(caption, fw::rgb(255, 255, 255), fw::rgb(0, 0, 0), 1, 12, QStringLiteral("System"), 1, 0, 1);
    fw::TextFont full{button->labelfont, 12, true};
    const double natural = fw::qtTextMetrics().width(full, caption);
    // The room (the width less the ring and the pixel outside it at each side) a pixel short of it.
    button->resize(int(std::ceil(natural)) + 6 - 1, 20);
    const fw::TextFont font = button->labelTextFont();
    EXPECT_EQ(font.pixelSize(), 12);
    EXPECT_LT(font.spacing, 0);
    EXPECT_GE(font.spacing, -12.0 / 50);
    const QRectF inside = QRectF(button->focusRing()).adjusted(KBase::kFocusRingWidth, KBase::kFocusRingWidth, -KBase::kFocusRingWidth, -KBase::kFocusRingWidth);
    EXPECT_TRUE(inside.contains(button->labelBox())) << button->labelBox().right() << " in " << inside.right();

    // What is drawn stays inside the ring's clear pixels: the columns on the
    // ring's inner side hold nothing but the body's colour.
    button->show();
    const QImage drawn = button->grab().toImage();
    for (int y = 3; y < button->height() - 3; ++y)
        for (int x : {2, button->width() - 3})
            EXPECT_EQ(drawn.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;
}

} // namespace
