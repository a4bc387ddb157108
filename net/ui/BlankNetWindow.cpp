// The empty net window that stands until the net editor is built.
#include "net/ui/BlankNetWindow.h"

#include "framework/gui/Canvas.h"
#include "net/Map.h"
#include "text/cText.h"
#include "util/GeneralUAlerts.h"
#include "util/ExtendsU.h"
#include "util/ui/GeneralUPlacement.h"

namespace tv {

class BlankNetWindow::NetCanvas : public MapCanvas {
public:
    explicit NetCanvas(fw::Canvas* view) : mView(view) {}
    Map& itsMap() override { return *mNet; }
    // Reads into the window's new net (nothing is shown yet), which callers
    // already hold; a damaged net says why, and its window is closed.
    bool OpenMap(cText& text) override {
        if (mNet->OpenText(text))
            return true;
        GeneralU::ShowAlert(Map::kReadErrorTitle, mNet->ReadError(), nullptr);
        return false;
    }
    void CenterPos() override {}
    void ScriptInteract(const QString&, const QString&) override {}
    void setOrigin(int, int) override {}
    void takeFocus() override {
        if (mView)
            mView->focusTarget()->setFocus();
    }

private:
    fw::Canvas* mView;
    fw::Ref<Map> mNet = Map::New();
};

BlankNetWindow::BlankNetWindow() {
    auto* view = add<fw::Canvas>(QStringLiteral("Canvas"), 0, 0, contentWidth(), contentHeight());
    view->setAnchors(fw::AnchorLeft | fw::AnchorTop | fw::AnchorRight | fw::AnchorBottom);
    mCanvas = std::make_unique<NetCanvas>(view);
    showWindow();
}

BlankNetWindow::~BlankNetWindow() = default;

void BlankNetWindow::Install() {
    if (!MapWindow::Construct)
        MapWindow::Construct = [] { return static_cast<MapWindow*>(new BlankNetWindow); };
}

MapCanvas& BlankNetWindow::itsMapCanvas() { return *mCanvas; }

void BlankNetWindow::WindowSize(int minWidth, int minHeight) {
    ExtendsU::PlaceWindow(this, minWidth, minHeight, true);
}

} // namespace tv
