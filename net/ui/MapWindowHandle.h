#pragma once
// A net window as the models see it (MapWindowInterface): made through the
// installed net window (MapWindow::Construct), it holds the window weakly
// and the net of its canvas strongly, so that a closed window leaves the
// analysis its net and turns the window calls into nothing.
//
//   tv::MapWindowHandle::Install();   // at start-up (InstallWindows)
#include <QPointer>

#include "net/Map.h"
#include "net/MapWindowInterface.h"
#include "net/ui/MapWindow.h"

namespace tv {

class MapWindowHandle : public MapWindowInterface {
public:
    explicit MapWindowHandle(MapWindow* window);
    QString className() const override { return QStringLiteral("MapWindowHandle"); }

    // Sets MapWindowInterface::Construct: a new net window, nil without one.
    static void Install();

    fw::Ref<Map> itsMap() override { return net_; }
    void setTitle(const QString& title) override;
    QString Title() const override;
    void CenterPos() override;
    void Init() override;
    void SplitPosition(int level, bool onlyFurther) override;
    void WindowSize(int minWidth, int minHeight) override;
    void ShowMiddle() override;
    void LinkShowManager() override;
    void SetBackColor(std::uint32_t colour) override;
    void FocusCanvas() override;
    void ShowsChart(const QString& dataAt) override;
    // The window while it is open.
    MapWindow* window() const { return window_.data(); }

private:
    QPointer<MapWindow> window_;
    fw::Ref<Map> net_;
};

} // namespace tv
