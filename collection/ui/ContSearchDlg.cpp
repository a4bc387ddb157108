/*
 * Collects search phrases and three options, stores them in the collection's settings and starts
 * the window's search. Find goes through SetParam, which writes the setting, and then to the
 * window's DoContFind. An ordinary close only hides the dialog; CloseWithWindow sets a flag first
 * so that Event_CancelClose lets the close through.
 */
#include "collection/ui/ContSearchDlg.h"

#include "collection/ui/GridsWindow.h"
#include "collection/ui/GridsWindowKit.h"
#include "framework/core/Fields.h"
#include "framework/core/Numbers.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/Label.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/TextArea.h"
#include "util/ui/GeneralUPlacement.h"

namespace tv {

// Builds the controls and fills them from the stored setting, so a newly made dialog starts with
// the last search that Find stored.
ContSearchDlg::ContSearchDlg(GridsWindow& window) :
    fw::Window(fw::WindowKind::Document, 430, 150, &window), itsGW(&window) {
    setTitle(window.GetTitleStr(QStringLiteral("Search "), QString(), true));
    setMinSize(430, 100);
    setBackColor(GridsKit::back().toQColor());
    constexpr int kRB = GridsKit::kRight | GridsKit::kBottom;
    STTitle = GridsKit::MakeLabel(*this, nullptr, QStringLiteral("STTitle"), 4, 0, 200, 20,
                        QStringLiteral("List of search phrases"), 12, true);
    SearchList = add<fw::TextArea>(QStringLiteral("SearchList"), 4, 20, 420, 96);
    // The phrase list takes up all the growth when the dialog is resized, while the controls below
    // keep to the lower right corner.
    SearchList->setAnchors(fw::AnchorAll);
    ClearlBtn = add<fw::PushButton>(QStringLiteral("ClearlBtn"), 6, 124, 68, 20);
    ClearlBtn->setCaption(QStringLiteral("Clear"));
    // Clear is the cancel button, so cancelling empties the phrases instead of closing the dialog.
    ClearlBtn->setCancel(true);
    ClearlBtn->setAnchors(kRB);
    GrepCB = GridsKit::MakeCheck(*this, nullptr, QStringLiteral("GrepCB"), 84, 124, 60, 20, QStringLiteral("Grep"), false,
                       QStringLiteral("Search phrases are regular expressions"), kRB, 0);
    NotGroupCB = GridsKit::MakeCheck(*this, nullptr, QStringLiteral("NotGroupCB"), 154, 124, 100, 20, QStringLiteral("Not groups"),
                           false, QStringLiteral("Do not include groups in search"), kRB, 0);
    SelectedCB = GridsKit::MakeCheck(*this, nullptr, QStringLiteral("SelectedCB"), 256, 124, 80, 20, QStringLiteral("Selected"),
                           false, QStringLiteral("Only search selected rows"), kRB, 0);
    FindfBtn = add<fw::PushButton>(QStringLiteral("FindfBtn"), 348, 124, 68, 20);
    FindfBtn->setCaption(QStringLiteral("Find"));
    FindfBtn->setDefault(true);
    FindfBtn->setAnchors(kRB);
    ClearlBtn->Action.bind([this] { DoClear(); });
    FindfBtn->Action.bind([this] { DoFind(); });
    GeneralU::WindowPosition(this, &window, 0, 0);
    // Field 1 is the sum of the options and field 2 the phrases with their line breaks. Options 5
    // tick Grep (1) and Selected (4) and leave Not groups (2) clear.
    const fw::Fields f(window.Data(QStringLiteral("ContentSearch")).toString(), QStringLiteral("\t"));
    const std::int64_t options = fw::toInt64(fw::val(f.view(1)));
    GrepCB->setValue((options & 1) != 0);
    NotGroupCB->setValue((options & 2) != 0);
    SelectedCB->setValue((options & 4) != 0);
    SearchList->setText(f.text(2));
}

// Reads the controls and not the stored setting, so edits made since the last Find are included.
// The phrases come back as one text, not split into lines.
QString ContSearchDlg::GetText(bool& grep, bool& notGroups, bool& selected) const {
    grep = GrepCB->value();
    notGroups = NotGroupCB->value();
    selected = SelectedCB->value();
    return SearchList->text();
}

void ContSearchDlg::SetParam() {
    if (!itsGW)
        return;
    const int options = (GrepCB->value() ? 1 : 0) + (NotGroupCB->value() ? 2 : 0) + (SelectedCB->value() ? 4 : 0);
    // Both flags are touched only when the stored text really differs, so repeating the same
    // search leaves the collection's state alone.
    if (itsGW->DataSetIfChanged(QStringLiteral("ContentSearch"),
                               QString::number(options) + QStringLiteral("\t") + SearchList->text())) {
        itsGW->XChanged = true;
        itsGW->ChangedByOpen = false;
    }
}

void ContSearchDlg::DoFind() {
    if (!itsGW)
        return;
    // Stored first, so that the setting already matches the controls when the search runs.
    SetParam();
    itsGW->DoContFind();
}

// Empties the box only; the stored phrases stay until the next Find.
void ContSearchDlg::DoClear() { SearchList->setText(QString()); }

// True refuses the close. Quitting, a closing window and a window already gone let it proceed; in
// any other case the dialog is hidden and keeps its text.
bool ContSearchDlg::Event_CancelClose(bool appQuitting) {
    if (appQuitting || windowClosing_ || !itsGW)
        return false;
    hideWindow();
    return true;
}

void ContSearchDlg::CloseWithWindow() {
    // Must be set before closeWindow, or Event_CancelClose would hide the dialog and keep it
    // alive.
    windowClosing_ = true;
    closeWindow();
}

} // namespace tv
