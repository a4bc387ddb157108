// The dialog that reorders a list of names by dragging.
#include "util/ui/SortDialog.h"

#include <algorithm>

#include <QTreeView>

#include "framework/gui/ListBox.h"
#include "framework/gui/ListBoxModel.h"
#include "framework/gui/PushButton.h"
#include "util/Settings.h"
#include "util/StringU.h"
#include "util/ui/GeneralUPlacement.h"

namespace tv {

// Only builds the controls; the public constructors fill them through Init. The 600 by 400 size is
// provisional: the anchors stretch the list and keep both buttons at the bottom right when Init
// sets the real size.
SortDialog::SortDialog(fw::Window* parent) : fw::Window(fw::WindowKind::MovableModal, 600, 400, parent) {
    // The caller reads the answer after the window has closed.
    setAttribute(Qt::WA_DeleteOnClose, false);
    LB = add<fw::ListBox>(QStringLiteral("LB"), 0, 2, 600, 364);
    LB->setSpokenName(QStringLiteral("Sort order"));
    LB->setAnchors(fw::AnchorAll);
    LB->setEnableDragReorder(true);
    LB->model().setMultipleSelection(true);
    CancelBut = add<fw::PushButton>(QStringLiteral("CancelBut"), 464, 374, 60, 20);
    CancelBut->setCaption(QStringLiteral("Cancel"));
    CancelBut->setAnchors(fw::Anchor(fw::AnchorRight | fw::AnchorBottom));
    bind(CancelBut->Action, &SortDialog::CancelBut_Action);
    ApplyBut = add<fw::PushButton>(QStringLiteral("ApplyBut"), 534, 374, 60, 20);
    ApplyBut->setCaption(QStringLiteral("Apply"));
    ApplyBut->setAnchors(fw::Anchor(fw::AnchorRight | fw::AnchorBottom));
    // Kept as it always was: Escape applies too.
    ApplyBut->setDefault(true);
    ApplyBut->setCancel(true);
    bind(ApplyBut->Action, &SortDialog::ApplyBut_Action);
}

SortDialog::SortDialog(const fw::Array<fw::Ref<cNamed>>& items, const QString& title, fw::Window* parent)
    : SortDialog(parent) {
    for (const fw::Ref<cNamed>& item : items)
        mNames << item->name;
    Init(title, parent);
}

SortDialog::SortDialog(const QStringList& names, const QString& title, fw::Window* parent) : SortDialog(parent) {
    mNames = names;
    Init(title, parent);
}

// The font is set before the widths are measured, so the measure matches what the list draws.
// showModal comes last because it holds the constructor until the window closes.
void SortDialog::Init(const QString& title, fw::Window* parent) {
    setTitle(title);
    const QString font = AppSettings().Font;
    LB->setTextFont(font);
    LB->setTextSize(12);
    StringU::StringWidthSetup(font, 12, false, false, false);
    LB->model().setColumnAlignment(0, fw::ListBoxModel::AlignCenter);
    std::int64_t widest = 0;
    for (int i = 0; i < mNames.size(); ++i) {
        widest = std::max(widest, StringU::StringWidth(mNames[i]));
        LB->addRow(mNames[i]);
        // The tag records the row's opening position, from which DoApply works out where a dragged
        // row came from.
        LB->model().setRowTag(i, i);
    }
    // Cancel starts 136 from the right edge, so the minimum of 148 keeps both buttons inside the
    // window even when the names are short.
    const int width = int(std::max<std::int64_t>(widest + 10, 148));
    // The list is 36 lower than the window, so 40 leaves 4 to spare below the rows.
    int height = int(mNames.size()) * LB->defaultRowHeight() + 40;
    // Beyond the screen's height the list scrolls instead.
    int room = height;
    const QList<GeneralU::ScreenArea> screens = GeneralU::Screens();
    if (!screens.isEmpty()) {
        // The first screen serves when there is no parent or its centre lies on no screen.
        QRect area = screens.first().available;
        const QPoint centre = parent ? parent->frameGeometry().center() : QPoint();
        for (const GeneralU::ScreenArea& s : screens)
            if (parent && s.available.contains(centre)) {
                area = s.available;
                break;
            }
        // With 1040 available, room is 960: 100 rows of 20 need 2040, so the window gets 960 and
        // the list scrolls.
        room = area.height() - 80;
    }
    LB->view()->setVerticalScrollBarPolicy(height > room ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setContentSize(width, std::min(height, std::max(40, room)));
    setResizable(false);
    GeneralU::WindowPosition(this, parent, 0, 0);
    showModal();
}

void SortDialog::ApplyBut_Action() {
    DoApply();
    closeWindow();
}

// Inverts the row order: for C, A, B the tags read 2, 0, 1, so mSort[2] = 0, mSort[0] = 1 and
// mSort[1] = 2. The zeros come first because the entries are filled out of order.
void SortDialog::DoApply() {
    const int n = LB->rowCount();
    mSort = fw::Array<std::int64_t>();
    for (int i = 0; i < n; ++i)
        mSort.append(0);
    for (int i = 0; i < n; ++i) {
        const std::int64_t tag = LB->model().rowTag(i).toLongLong();
        if (tag >= 0 && tag < n)
            mSort[tag] = i;
    }
    mSorted = true;
}

} // namespace tv
