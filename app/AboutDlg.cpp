#include "app/AboutDlg.h"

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
    if (const PictureRef logo = Tavrola())
        TavrolaIcon->setImage(*logo);
    VersionRect = add<fw::RoundRectangle>(QStringLiteral("VersionRect"), 86, 8, 167, 158);
    UpdateRect = add<fw::RoundRectangle>(VersionRect, QStringLiteral("UpdateRect"), 94, 74, 151, 86);
    for (fw::RoundRectangle* r : {VersionRect, UpdateRect}) {
        r->setCornerSize(16);
        r->setBorderWidth(0);
    }
    VersionRect->setFillColor(Qt::white);
    UpdateRect->setFillColor(QColor(216, 221, 255));
    UpdateRect->setHelpTag(QStringLiteral("Click here to access our home page in your web browser"));
    bind(UpdateRect->MouseDown, &AboutDlg::UpdateRect_MouseDown);
    UpdateText = add<fw::Label>(UpdateRect, QStringLiteral("UpdateText"), 99, 83, 140, 64);
    UpdateText->setText(ManagerWindow::CreditText());
    UpdateText->setFont(QStringLiteral("System"), 12);
    UpdateText->setAlignment(Qt::AlignCenter);
    UpdateText->setMultiline(true);
    UpdateText->setAttribute(Qt::WA_TransparentForMouseEvents);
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

void AboutDlg::DoOpen() {
    const fw::Color back = fw::Color::fromValue(VersionU::gBackCol);
    const fw::Color fore = fw::Color::fromValue(VersionU::gForeCol);
    VersionTxt[1]->setText(ManagerWindow::VersionLine());
    VersionRect->setFillColor(fore.toQColor());
    UpdateRect->setFillColor(back.toQColor());
    VersionTxt[0]->setTextColor(back.toQColor());
    VersionTxt[1]->setTextColor(back.toQColor());
    UpdateText->setTextColor(fore.toQColor());
    setBackColor(back.toQColor());
}

bool AboutDlg::Event_KeyDown(const QString& key) {
    (void)key;
    closeWindow();
    return true;
}

bool AboutDlg::UpdateRect_MouseDown(int x, int y) {
    (void)x;
    (void)y;
    ManagerWindow::OpenInBrowser(ManagerWindow::kSupportURL);
    return true;   // the box stays: the release is the panel's, not the box's
}

void AboutDlg::mousePressEvent(QMouseEvent* e) { e->accept(); }

void AboutDlg::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    closeWindow();
}

} // namespace tv
