/*
 * Edits a copy of one group's note and hands it back through the list. The constructor fills the
 * text area from the group, and OK passes the text by way of DoOK to the list's SetGroupNote.
 * Neither button keeps the sheet open, and closing it deletes it.
 */
#include "collection/ui/ContGroupDlg.h"

#include "analysis/content/GridContent.h"
#include "analysis/content/cContentGroup.h"
#include "collection/ui/GridsWindow.h"
#include "collection/ui/GridsWindowKit.h"
#include "framework/core/Fonts.h"
#include "framework/gui/Label.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/TextArea.h"
#include "util/Settings.h"
#include "util/ui/GeneralUPlacement.h"

namespace tv {

// The group is read directly here and so must not be null; only the weak pointers are kept for
// later.
ContGroupDlg::ContGroupDlg(GridsWindow& window, const std::shared_ptr<GridContent>& list,
                           const std::shared_ptr<cContentGroup>& group) :
    fw::Window(fw::WindowKind::Sheet, 580, 150, &window), list_(list), itsGroup(group) {
    setTitle(QStringLiteral("Group Annotation"));
    setResizable(false);
    setAttribute(Qt::WA_DeleteOnClose);
    setBackColor(GridsKit::back().toQColor());
    STTitle = GridsKit::MakeLabel(*this, nullptr, QStringLiteral("STTitle"), 4, 0, 60, 20, QStringLiteral("Note for:"), 12, true,
                        Qt::AlignRight);
    GroupName = GridsKit::MakeLabel(*this, nullptr, QStringLiteral("GroupName"), 70, 0, 250, 20,
                                    // A group of unnamed constructs is known by its poles.
                                    group->mName.isEmpty() ? group->GetID() : group->mName, 12);
    GroupName->setFont(AppSettings().Font, 12, false);
    GroupNote = add<fw::TextArea>(QStringLiteral("GroupNote"), 5, 20, 570, 100);
    GroupNote->qt()->setFont(fw::makeFont(AppSettings().Font, 10));
    // The group's own note stays as it is until DoOK, which is why Cancel has nothing to undo.
    GroupNote->setText(group->mNote);
    cancelBtn = add<fw::PushButton>(QStringLiteral("cancelBtn"), 412, 124, 68, 20);
    cancelBtn->setCaption(QStringLiteral("Cancel"));
    cancelBtn->setCancel(true);
    okButton = add<fw::PushButton>(QStringLiteral("okButton"), 492, 124, 68, 20);
    okButton->setCaption(QStringLiteral("OK"));
    okButton->setDefault(true);
    bind(okButton->Action, &ContGroupDlg::okButton_Action);
    bind(cancelBtn->Action, &ContGroupDlg::cancelBtn_Action);
    GeneralU::WindowPosition(this, &window, 0, 0);
}

bool ContGroupDlg::DoOK() {
    // Both are locked for the whole call, so neither can disappear between the check and the
    // storing. If either has gone, the typed note is dropped and the result is false.
    const auto list = list_.lock();
    const auto group = itsGroup.lock();
    if (!list || !group)
        return false;
    // A TAB would split the layout and export lines: it becomes a blank.
    QString note = GroupNote->text();
    note.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return list->SetGroupNote(group, note);
}

void ContGroupDlg::okButton_Action() {
    // The result isn't needed: an unchanged note and a vanished group both simply end the sheet.
    DoOK();
    closeWindow();
}

void ContGroupDlg::cancelBtn_Action() { closeWindow(); }

} // namespace tv
