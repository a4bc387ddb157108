#pragma once
// A fixture for the pane's tests: an unshown document window made for each
// test and its pane, the window deleted after the test unless the test
// closed it itself.
#include <gtest/gtest.h>

#include <QPointer>

#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"

namespace tvtest {

class DocumentWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = new tv::FWindow;
        pane = window->ftc();
    }
    void TearDown() override { delete window.data(); }

    QPointer<tv::FWindow> window;
    tv::FPane* pane = nullptr;
};

} // namespace tvtest
