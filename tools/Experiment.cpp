/*
 * Builds a window whose list takes up the extra room on resizing while the two buttons below stay
 * at the bottom left. The constructor shows the window last, once the controls are placed,
 * captioned and anchored.
 */
#include "tools/Experiment.h"

#include "framework/gui/ListBox.h"
#include "framework/gui/PushButton.h"

namespace tv {

Experiment::Experiment() : DeveloperWindow(QStringLiteral("Mail archive"), 600, 440) {
    MessageList = add<fw::ListBox>(QStringLiteral("MessageList"), 10, 10, 580, 386);
    MessageList->setAnchors(fw::AnchorAll);
    DatabaseBtn = add<fw::PushButton>(QStringLiteral("DatabaseBtn"), 10, 406, 110, 24);
    DatabaseBtn->setCaption(QStringLiteral("Database"));
    ImportHTMLBtn = add<fw::PushButton>(QStringLiteral("ImportHTMLBtn"), 130, 406, 110, 24);
    ImportHTMLBtn->setCaption(QStringLiteral("Import HTML"));
    for (fw::PushButton* b : {DatabaseBtn, ImportHTMLBtn})
        b->setAnchors(fw::AnchorLeft | fw::AnchorBottom);
    showWindow();
}

} // namespace tv
