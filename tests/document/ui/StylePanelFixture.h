#pragma once
// A document window with its style panel at 100 pixels, for the panel's
// tests: the window, its panel and its pane.
//
//   class ccStylesSettingsTest : public tvtest::StylePanelFixture {};
#include <QStringList>

#include "document/ui/FWindow.h"
#include "document/ui/ccStyles.h"
#include "framework/gui/PopupMenu.h"
#include "support/OneScreenTest.h"

namespace tvtest {

class StylePanelFixture : public OneScreenTest {
protected:
    // A pop-up's row texts in order.
    static QStringList rows(const fw::PopupMenu& menu) {
        QStringList r;
        for (int i = 0; i < menu.listCount(); ++i)
            r << menu.list(i);
        return r;
    }

    void SetUp() override {
        OneScreenTest::SetUp();
        openWindow();
    }
    // A new document window, its panel and pane, with the panel's split set.
    void openWindow() {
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
