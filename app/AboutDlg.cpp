/*
 * Builds a small fixed-size window whose constructor lays out every control with placeholder text
 * and colours. DoOpen then fills in the real version line and the theme colours, and dereferences
 * the control pointers unconditionally, so the constructor has to make them all before it shows
 * the window. Key and mouse handlers do nothing but close it.
 */
#include "app/AboutDlg.h"

#include <tuple>

#include <QMouseEvent>
#include <QUrl>

#include "app/ManagerWindow.h"
#include "framework/core/Color.h"
#include "framework/gui/ImageWell.h"
#include "framework/gui/Label.h"
#include "framework/gui/Rectangle.h"
#include "util/VersionU.h"
#include "util/ui/Pictures.h"

namespace tv {

AboutDlg::AboutDlg() : fw::Window(fw::WindowKind::Document, 260, 174) {
    setTitle(QStringLiteral("About Tavrola"));
    setResizable(false);
    setPlacement(fw::Placement::MainScreenCentred);
    setMenuBarVisible(false);
    setBackColor(QColor(153, 204, 255));
    TavrolaIcon = add<fw::ImageWell>(QStringLiteral("TavrolaIcon"), 3, 8, 80, 80);
    // Without a logo picture the image well stays empty and the box still opens.
    if (const PictureRef logo = Tavrola())
        TavrolaIcon->setImage(*logo);
    // The panel ends at x = 86 + 167 = 253 and y = 8 + 158 = 166, inside the 260 by 174 window;
    // the labels below are placed to fit its width.
    VersionRect = add<fw::RoundRectangle>(QStringLiteral("VersionRect"), 86, 8, 167, 158);
    VersionRect->setCornerSize(16);
    VersionRect->setBorderWidth(0);
    VersionRect->setFillColor(Qt::white);
    // Both pointers are kept because DoOpen hands them back to ManagerWindow for colouring.
    std::tie(UpdateRect, UpdateText) = ManagerWindow::AddCreditPanel(
        *this, VersionRect, {94, 74, 151, 86}, {99, 83, 140, 64}, QStringLiteral("System"), 12, false);
    VersionTxt[0] = add<fw::Label>(VersionRect, QStringLiteral("VersionTxt"), 86, 20, 167, 20);
    VersionTxt[0]->setText(QStringLiteral("Tavrola"));
    VersionTxt[0]->setFont(QStringLiteral("System"), 18, true);
    VersionTxt[1] = add<fw::Label>(VersionRect, QStringLiteral("VersionTxt"), 89, 44, 160, 20);
    VersionTxt[1]->setIndex(1);
    VersionTxt[1]->setText(QStringLiteral("Version"));
    VersionTxt[1]->setFont(QStringLiteral("System"), 12, true);
    VersionTxt[0]->setIndex(0);
    for (fw::Label* l : VersionTxt)
        l->setAlignment(Qt::AlignCenter);
    showWindow();
}

// The two theme colours are used crosswise: the window and the label text take the background
// colour, the panel behind the text takes the foreground colour. The text therefore stays readable
// as long as the two differ.
void AboutDlg::DoOpen() {
    const fw::Color back = fw::Color::fromValue(VersionU::gBackCol);
    const fw::Color fore = fw::Color::fromValue(VersionU::gForeCol);
    VersionTxt[1]->setText(ManagerWindow::VersionLine());
    VersionRect->setFillColor(fore.toQColor());
    VersionTxt[0]->setTextColor(back.toQColor());
    VersionTxt[1]->setTextColor(back.toQColor());
    ManagerWindow::ColourCreditPanel(UpdateRect, UpdateText);
    setBackColor(back.toQColor());
}

bool AboutDlg::Event_KeyDown(const QString& key) {
    (void)key;
    closeWindow();
    return true;
}

// Taking the press without acting on it leaves the closing to the release.
void AboutDlg::mousePressEvent(QMouseEvent* e) { e->accept(); }

void AboutDlg::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    closeWindow();
}

} // namespace tv
