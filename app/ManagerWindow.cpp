#include "app/ManagerWindow.h"

#include <QApplication>

#include "framework/core/Exceptions.h"
#include "framework/gui/Label.h"
#include "util/GeneralU.h"

namespace tv {

void ManagerWindow::NotAvailable(const QString& what) {
    GeneralU::ShowAlert(QStringLiteral("%1 cannot be made yet").arg(what),
                        QStringLiteral("This build of Tavro does not contain them."), nullptr);
}

ManagerWindow::ManagerWindow() : fw::Window(fw::WindowKind::Document, 360, 120) {
    setTitle(QStringLiteral("Tavrola"));
    Heading = add<fw::Label>(QStringLiteral("Heading"), 20, 20, 320, 24);
    Heading->setText(QStringLiteral("Tavrola ") + QApplication::applicationVersion());
    Heading->setFont(QStringLiteral("System"), 14, true);
    Hint = add<fw::Label>(QStringLiteral("Hint"), 20, 56, 320, 40);
    Hint->setMultiline(true);
    Hint->setText(QStringLiteral("Open a file with File > Open... or name it on the command line."));
    showWindow();
}

void ManagerWindow::MakeNewGrid() { NotAvailable(QStringLiteral("Grids")); }
void ManagerWindow::MakeNewMap() { NotAvailable(QStringLiteral("Nets")); }
void ManagerWindow::MakeNewDoc() { NotAvailable(QStringLiteral("Documents")); }

QString ManagerWindow::GetTavroServeURI(bool start) {
    (void)start;
    throw fw::UnsupportedFormatException(QStringLiteral("The web grid server is not part of this build"));
}

bool ManagerWindow::Event_CancelClose(bool appQuitting) {
    if (appQuitting)
        return false;
    for (fw::Window* w : fw::Window::windows())
        if (w != this && w->kind() == fw::WindowKind::Document && w->isVisible()) {
            hideWindow();
            return true;
        }
    // The last window closes, and with it the program.
    return false;
}

} // namespace tv
