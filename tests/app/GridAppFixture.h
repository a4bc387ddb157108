#pragma once
// The application with its grid and collection openers, as File › Open
// finds them; every grid window a test left open is closed at its end.
#include "AppTestSupport.h"
#include "collection/ui/GridsOpeners.h"
#include "grid/ui/GridOpeners.h"
#include "grid/ui/GridWindow.h"

namespace tvtest {

class GridAppFixture : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        tv::RegisterGridOpeners();
        tv::RegisterGridsOpeners();
    }
    void TearDown() override {
        while (!tv::GridWindow::OpenWindows().isEmpty())
            tv::GridWindow::OpenWindows().last()->Close();
        AppFixture::TearDown();
    }
};

} // namespace tvtest
