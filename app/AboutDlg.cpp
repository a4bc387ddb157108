#include "app/AboutDlg.h"

#include <QApplication>

#include "framework/gui/Label.h"
#include "framework/gui/PushButton.h"

namespace tv {

AboutDlg::AboutDlg() : fw::Window(fw::WindowKind::MovableModal, 300, 110) {
    setTitle(QStringLiteral("About Tavrola"));
    setPlacement(fw::Placement::MainScreenCentred);
    Name = add<fw::Label>(QStringLiteral("Name"), 20, 20, 260, 40);
    Name->setMultiline(true);
    Name->setText(QStringLiteral("Tavrola ") + QApplication::applicationVersion());
    OK = add<fw::PushButton>(QStringLiteral("OK"), 200, 74, 80, 24);
    OK->setCaption(QStringLiteral("OK"));
    OK->setDefault(true);
    bind(OK->Action, &AboutDlg::OK_Action);
    showWindow();
}

} // namespace tv
