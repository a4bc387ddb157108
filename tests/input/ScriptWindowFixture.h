#pragma once
// What the tests of script windows start from: the start window of the
// program (where a script's output and the log go) and no log window left
// over from another test.
#include "InputFixture.h"
#include "app/App.h"
#include "app/ManagerWindow.h"
#include "script/FSWindow.h"
#include "text/LogStream.h"
#include "util/GeneralUAlerts.h"

namespace tvtest {

class ScriptWindowFixture : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        tv::App().mManager = new tv::ManagerWindow;
        tv::GeneralU::CloseLog();
    }
    void TearDown() override {
        tv::GeneralU::CloseLog();
        InputFixture::TearDown();
    }
    // A script window opened as File › New › Script opens it, in front.
    static tv::FSWindow* newScript() {
        EXPECT_TRUE(fw::MenuBar::choose(*fw::MenuBar::model().find(QStringLiteral("NewScript")), nullptr));
        auto* w = dynamic_cast<tv::FSWindow*>(fw::Window::windows().value(0));
        if (w)
            activate(w);
        return w;
    }
};

} // namespace tvtest
