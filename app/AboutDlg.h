#pragma once
// The About box: the logo, the product's name and version line, and the
// credit panel, which opens the support page. Any key, or a click on the
// box's background (at the release), closes it. Each Help › About makes
// another; making one shows it.
#include <array>

#include "framework/gui/Window.h"

namespace fw {
class ImageWell;
class Label;
class RoundRectangle;
} // namespace fw

namespace tv {

class AboutDlg : public fw::Window {
public:
    AboutDlg();

    void Event_Open() override { DoOpen(); }
    // The version line and the theme colours.
    void DoOpen();
    bool Event_KeyDown(const QString& key) override;

    fw::ImageWell* TavrolaIcon = nullptr;
    fw::RoundRectangle* VersionRect = nullptr;
    fw::RoundRectangle* UpdateRect = nullptr;
    fw::Label* UpdateText = nullptr;
    std::array<fw::Label*, 2> VersionTxt{};

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};

} // namespace tv
