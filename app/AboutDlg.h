#pragma once
// The About box: the product's name and version; making one shows it.
#include "framework/gui/Window.h"

namespace fw {
class Label;
class PushButton;
}

namespace tv {

class AboutDlg : public fw::Window {
public:
    AboutDlg();

    void OK_Action() { closeWindow(); }

    fw::Label* Name = nullptr;
    fw::PushButton* OK = nullptr;
};

} // namespace tv
