#pragma once
// What the net window's tests share: a net window with the default types,
// its upper panel closed so that the canvas fills it from the top, the
// measurer of the net tests (every character 6 wide, lines 12 high), a clock
// that stands still unless the test moves it (a second passes after every
// gesture, so that two gestures never make a double click by accident),
// and the user's gestures as real mouse and key events on the canvas.
//
//   auto a = add("Idea", 40, 40);
//   click(middle(a));                 // selects it
//   drag(middle(a), middle(a) + QPoint(30, 0));
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "app/App.h"
#include "framework/core/Clock.h"
#include "framework/core/TextMetrics.h"
#include "framework/gui/Clipboard.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/TestHooks.h"
#include "net/Map.h"
#include "net/MapU.h"
#include "net/NetKit.h"
#include "net/Node.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapWindow.h"
#include "support/OneScreenTest.h"
#include "text/ui/EditPane.h"
#include "util/VersionU.h"

namespace nettest {

class NetCanvasTest : public tvtest::OneScreenTest {
protected:
    void SetUp() override {
        OneScreenTest::SetUp();
        tv::VersionU::InitSettings();
        tv::MapU::Init();
        tv::cRect::InvalidArea() = tv::cRect();
        tv::App().InstallMenuBar();
        tv::MapWindow::Install();
        window = new tv::MapWindow;
        canvas = &window->itsMapCanvas();
        net = canvas->itsMap;
        net->AddDefaults();
        window->Init();
        window->SplitPosition(0, false);
        fw::Clipboard::clear();
    }
    void TearDown() override {
        // Closed without questions: the tests' nets are thrown away.
        net->XChanged = false;
        OneScreenTest::TearDown();
    }

    // A node of type 1 (a rectangle, "Example") at the net point, labelled.
    fw::Ref<tv::Node> add(const QString& label, std::int64_t left, std::int64_t top, std::int64_t type = 1) {
        return net->AddNode(type, left, top, 0, 0, label, QString(), 0, false);
    }
    // Canvas points of a node: its middle, and a point on its right or left band.
    QPoint middle(const fw::Ref<tv::Node>& n) const {
        return QPoint(int(n->left + n->width / 2 - canvas->oriX), int(n->top + n->height / 2 - canvas->oriY));
    }
    QPoint rightBand(const fw::Ref<tv::Node>& n) const {
        return QPoint(int(n->left + n->width - 1 - canvas->oriX), int(n->top + n->height / 2 - canvas->oriY));
    }
    QPoint leftBand(const fw::Ref<tv::Node>& n) const {
        return QPoint(int(n->left + 1 - canvas->oriX), int(n->top + n->height / 2 - canvas->oriY));
    }
    QPoint corner(const fw::Ref<tv::Node>& n) const {   // bottom-right
        return QPoint(int(n->left + n->width - 1 - canvas->oriX), int(n->top + n->height - 1 - canvas->oriY));
    }

    // The pointer moved over the canvas with no button held (Qt drops a move
    // to where the pointer already is, so it comes from one pixel beside).
    void hover(QPoint p) {
        QTest::mouseMove(canvas, p + QPoint(1, 1));
        QTest::mouseMove(canvas, p);
    }
    void click(QPoint p, Qt::KeyboardModifiers keys = {}) {
        hover(p);
        QTest::mousePress(canvas, Qt::LeftButton, keys, p);
        QTest::mouseRelease(canvas, Qt::LeftButton, keys, p);
        pause();
    }
    void doubleClick(QPoint p) {
        hover(p);
        QTest::mousePress(canvas, Qt::LeftButton, {}, p);
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, p);
        QTest::mousePress(canvas, Qt::LeftButton, {}, p);
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, p);
        pause();
    }
    void rightClick(QPoint p) {
        hover(p);
        QTest::mousePress(canvas, Qt::RightButton, {}, p);
        QTest::mouseRelease(canvas, Qt::RightButton, {}, p);
        pause();
    }
    // Press at `from`, move in steps to `to`, release there.
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers keys = {}, int steps = 4) {
        hover(from);
        QTest::mousePress(canvas, Qt::LeftButton, keys, from);
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(canvas, from + (to - from) * i / steps);
        QTest::mouseRelease(canvas, Qt::LeftButton, keys, to);
        pause();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers keys = {}) { QTest::keyClick(canvas, k, keys); }
    // Types into the label editor and presses Return there.
    void typeLabel(const QString& text) {
        QWidget* field = window->LabelField()->focusTarget();
        window->LabelField()->setText(QString());
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }
    // A menu bar command, chosen as the user does (enabling first), with the canvas focused.
    bool choose(const char* item) {
        canvas->setFocus();
        fw::MenuItem* found = fw::MenuBar::model().find(QString::fromLatin1(item));
        return found && fw::MenuBar::choose(*found, window);
    }
    // The context menu at p, answered with the item of the value ("" dismisses it).
    void contextMenu(QPoint p, const QString& value) {
        fw::TestHooks::answerPopUp(value);
        rightClick(p);
    }
    // The net written to the file and opened from it as the user opens a
    // file: the test's window, canvas and net are then the opened ones, the
    // window shown and active, the canvas focused.
    void openSaved(tv::Map& written, const fw::FolderItem& file) {
        ASSERT_TRUE(written.SaveTo(file, false));
        tv::App().OpenFile(file);
        tv::MapWindow* opened = nullptr;
        for (fw::Window* w : fw::Window::windows())
            if (auto* m = dynamic_cast<tv::MapWindow*>(w); m && m->itsMapCanvas().itsMap->itsFile == file)
                opened = m;
        ASSERT_NE(opened, nullptr);
        window = opened;
        canvas = &window->itsMapCanvas();
        net = canvas->itsMap;
        ASSERT_FALSE(net->XChanged);
        ASSERT_NO_FATAL_FAILURE(activate());
    }
    // The window in front, as the user has it, with the canvas focused: its
    // menu bar takes the keys.
    void activate() {
        window->showWindow();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        canvas->setFocus();
    }
    // Whether the window's title shows the changed mark.
    bool shownChanged() const {
        window->showChanged();
        return window->isWindowModified();
    }
    void pause(std::int64_t ticks = 60) { ticks_ += ticks; }
    // An empty place on the canvas, whatever the split leaves of it.
    QPoint empty() const { return QPoint(canvas->width() - 30, canvas->height() - 20); }
    QString text() const { return net->Encode(false, false); }

    fw::TestHooks::Scope hooks;
    RoundMetrics metrics_;
    fw::ScopedTextMetrics use_{metrics_};
    // Whole ticks: half a tick on, so that the tick count is exact.
    std::int64_t ticks_ = 100000;
    fw::Clock::Override clock_{{[this] { return (double(ticks_) + 0.5) * 1e6 / 60; }, {}}};
    tv::MapWindow* window = nullptr;
    tv::MapCanvas* canvas = nullptr;
    fw::Ref<tv::Map> net;
};

// Alpha and Beta side by side and linked, Gamma below Alpha on its own.
class ThreeNodeNetTest : public NetCanvasTest {
protected:
    void SetUp() override {
        NetCanvasTest::SetUp();
        a = add(QStringLiteral("Alpha"), 40, 40);
        b = add(QStringLiteral("Beta"), 200, 40);
        c = add(QStringLiteral("Gamma"), 40, 160);
        net->LinkEdit(a, b, 0, false, false);
        canvas->FixChangedMap();
    }
    fw::Ref<tv::Node> a, b, c;
};

} // namespace nettest
