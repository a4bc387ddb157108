#pragma once
// A document window with its style panel at 100 pixels, for the panel's
// tests: the window, its panel and its pane.
//
//   class ccStylesSettingsTest : public tvtest::StylePanelFixture {};
#include "document/ui/FWindow.h"
#include "document/ui/ccStyles.h"
#include "support/OneScreenTest.h"

namespace tvtest {

class StylePanelFixture : public OneScreenTest {
protected:
    void SetUp() override {
        OneScreenTest::SetUp();
        w = new tv::FWindow;
        panel = w->ccStyl();
        pane = w->ftc();
        w->SplitSet(1);
    }

    tv::FWindow* w = nullptr;
    tv::ccStyles* panel = nullptr;
    tv::FPane* pane = nullptr;
};

} // namespace tvtest
