// The empty net window that stands until the net editor is built.
#include "net/ui/BlankNetWindow.h"

#include "framework/gui/Canvas.h"
#include "util/ExtendsU.h"
#include "util/ui/GeneralUPlacement.h"

namespace tv {

// A net without nodes, links, data or lock.
class BlankNetWindow::Net : public Map {
public:
    bool Locked() const override { return false; }
    QString Data(const QString&) const override { return QString(); }
    QString GetFileName() const override { return QString(); }
    std::int64_t CountNodes() const override { return 0; }
    void EmptyMap() override {}
};

class BlankNetWindow::NetCanvas : public MapCanvas {
public:
    explicit NetCanvas(fw::Canvas* view) : mView(view) {}
    Map& itsMap() override { return mNet; }
    // Net texts are read by the net model, which this window does not have.
    bool OpenMap(cText&) override { return false; }
    void CenterPos() override {}
    void ScriptInteract(const QString&, const QString&) override {}
    void setOrigin(int, int) override {}
    void takeFocus() override {
        if (mView)
            mView->focusTarget()->setFocus();
    }

private:
    fw::Canvas* mView;
    Net mNet;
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
