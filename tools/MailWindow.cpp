/*
 * Lays out a file row above a read-only log and shows the window once all is in place. On
 * resizing, the log grows both ways and the file field only in width.
 */
#include "tools/MailWindow.h"

#include "framework/gui/PushButton.h"
#include "framework/gui/TextArea.h"
#include "framework/gui/TextField.h"

namespace tv {

MailWindow::MailWindow() : DeveloperWindow(QStringLiteral("Mail import"), 560, 400) {
    FileFld = add<fw::TextField>(QStringLiteral("FileFld"), 10, 10, 340, 22);
    FileFld->setAnchors(fw::AnchorLeft | fw::AnchorTop | fw::AnchorRight);
    OpenBtn = add<fw::PushButton>(QStringLiteral("OpenBtn"), 360, 9, 90, 24);
    OpenBtn->setCaption(QStringLiteral("Open..."));
    AnalyseBtn = add<fw::PushButton>(QStringLiteral("AnalyseBtn"), 460, 9, 90, 24);
    AnalyseBtn->setCaption(QStringLiteral("Analyse"));
    // Held to the right edge, the buttons move as the field widens, which keeps the gap of 10
    // between 350 and 360.
    for (fw::PushButton* b : {OpenBtn, AnalyseBtn})
        b->setAnchors(fw::AnchorTop | fw::AnchorRight);
    LogArea = add<fw::TextArea>(QStringLiteral("LogArea"), 10, 42, 540, 348);
    LogArea->setAnchors(fw::AnchorAll);
    LogArea->setReadOnly(true);
    showWindow();
}

} // namespace tv
