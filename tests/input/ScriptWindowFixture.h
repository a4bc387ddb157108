#pragma once
// What the tests of script windows start from: the start window of the
// program (where a script's output and the log go) and no log window left
// over from another test.
#include "InputFixture.h"
#include "app/App.h"
#include "app/ManagerWindow.h"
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
};

} // namespace tvtest
