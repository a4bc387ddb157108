#pragma once
// A fixture for tests that place windows: one large screen (3000 × 2000), so
// that placing keeps the sizes asked for, and every window left over is
// deleted afterwards.
//
//   class WindowStreamsTest : public tvtest::OneScreenTest {};
//   settle();   // deletes what closing and releasing left to be deleted
#include <QPointer>
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "framework/gui/Window.h"
#include "util/GeneralU.h"
#include "util/ui/GeneralUPlacement.h"

namespace tvtest {

class OneScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        tv::GeneralU::Init();
        tv::GeneralU::gScreens = [] {
            return QList<tv::GeneralU::ScreenArea>{{QRect(0, 0, 3000, 2000), QRect(0, 0, 3000, 2000)}};
        };
    }
    void TearDown() override {
        // A window deleted with its parent (a floating window over a
        // document) is passed over.
        QList<QPointer<fw::Window>> all;
        for (fw::Window* w : fw::Window::windows())
            all << w;
        for (const QPointer<fw::Window>& w : all)
            delete w.data();
        settle();
        tv::GeneralU::gScreens = nullptr;
    }
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

} // namespace tvtest
