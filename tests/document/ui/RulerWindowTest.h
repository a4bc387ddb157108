#pragma once
// A fixture for the ruler and the tab selector: a document window shown on
// screen (so pointer moves reach the control under them) with its ruler on.
#include <QTest>

#include "document/ui/FWindow.h"
#include "document/ui/cTabRule.h"
#include "support/OneScreenTest.h"

namespace tvtest {

class RulerWindowTest : public OneScreenTest {
protected:
    void SetUp() override {
        OneScreenTest::SetUp();
        w = new tv::FWindow;
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        w->TabRule()->setUse(true);
    }

    tv::FWindow* w = nullptr;
};

} // namespace tvtest
