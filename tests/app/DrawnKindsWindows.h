#pragma once
// The windows that hold every drawn kind of control, shown as the user has
// them: a grid window, a net window with its node types and its Styles
// window, and a document with its style panel and editor.
#include <memory>

#include <QApplication>

#include "AppTestSupport.h"
#include "StyleAreasShown.h"
#include "analysis/ui/OptionDialogKit.h"
#include "document/ui/FWindow.h"
#include "document/ui/ccStyles.h"
#include "grid/ui/GridWindow.h"
#include "net/Map.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapStylesDialog.h"
#include "net/ui/MapWindow.h"

namespace tvtest {

class DrawnKindsWindows : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        grid = std::make_unique<OptionsUser>();
        net = new tv::MapWindow;
        net->showWindow();
        tv::Map& types = *net->itsMapCanvas().itsMap;
        types.AddDefaults();
        net->InitNodeTypes(types);
        styles = new tv::MapStylesDialog(&net->itsMapCanvas());
        styles->showWindow();
        document = documentWithItsStyleEditor();
        document->showWindow();
        QApplication::processEvents();
    }
    void TearDown() override {
        grid.reset();
        while (!tv::GridWindow::OpenWindows().isEmpty())
            tv::GridWindow::OpenWindows().last()->Close();
        AppFixture::TearDown();
    }
    tv::GridWindow& g() { return *grid->w; }
    tv::ccStyles& panel() { return *document->ccStyl(); }

    std::unique_ptr<OptionsUser> grid;
    tv::MapWindow* net = nullptr;
    tv::MapStylesDialog* styles = nullptr;
    tv::FWindow* document = nullptr;
};

} // namespace tvtest
