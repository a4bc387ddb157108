// The styles dialog of a net canvas: the window, its pages and the alert.
#include "net/ui/MapStylesDialog.h"

#include <algorithm>
#include <utility>

#include "framework/core/Exceptions.h"
#include "framework/core/Text.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/PagePanel.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/SegmentedControl.h"
#include "framework/gui/TextField.h"
#include "net/Map.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapWindow.h"
#include "text/ui/Swatch.h"
#include "util/GeneralUAlerts.h"
#include "util/VersionU.h"
#include "util/ui/GeneralUMenus.h"
#include "util/ui/GeneralUPlacement.h"
#include "util/ui/MenuCombo.h"

namespace tv {

// Builds the dialog's window, switches its pages and gives the page commands their shared helpers.
// The constructor creates every page's controls first, because the later steps follow member
// pointers that are null until then; it loads no styles, which is left to Setup. Setup fills the
// pages from the canvas's net, and AdjustSCItem shows one and fits the height to it. Commands rely
// on comboCurrent to notice a net that changed behind the dialog and on guarded to turn a refusal
// into an alert. All of them reach the net through canvas_, which Event_Close clears.
MapStylesDialog::MapStylesDialog(MapCanvas* canvas)
    : fw::Window(fw::WindowKind::Floating, kWidth, 430, canvas ? canvas->GetWindow() : nullptr), canvas_(canvas) {
    // Close and minimise only: the pages have fixed heights.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setResizable(false);

    SCItem = add<fw::SegmentedControl>(QStringLiteral("SCItem"), 4, 2, 291, 24);
    for (const char* caption : {"Net", "Node", "Link", "State"})
        SCItem->addSegment(QString::fromLatin1(caption));
    SCItem->setSelected(0, true);
    SCItem->setPageRow();
    bind(SCItem->Clicked, &MapStylesDialog::SCItem_Clicked);
    PPItem = add<fw::PagePanel>(QStringLiteral("PPItem"), 0, 30, kWidth, 400);
    for (int i = 0; i < 4; ++i)
        PPItem->appendPage();
    PPItem->setValue(0);
    CreateNetPage(PPItem->page(0));
    CreateNodePage(PPItem->page(1));
    CreateLinkPage(PPItem->page(2));
    CreateMarkPage(PPItem->page(3));

    GeneralU::SetupFontMenu(*FontMenu);
    SetupButtons();
    // Alt letters page by page: only one page shows, and its Apply or New
    // takes the same letter on every page.
    for (int i = 0; i < 4; ++i)
        giveButtonsMnemonics(PPItem->page(i));
    setTitle(QStringLiteral("Styles ") + (canvas ? canvas->GetTitle() : QString()));

    // Each swatch offers its companions' colours.
    const struct {
        Swatch* swatch;
        const char* name;
        Swatch* other;
    } links[] = {
        {LinkLine, "Center color", LinkCenter}, {LinkLine, "Head color", LinkHead},
        {LinkLine, "Tail color", LinkTail},     {LinkCenter, "Line color", LinkLine},
        {LinkCenter, "Head color", LinkHead},   {LinkCenter, "Tail color", LinkTail},
        {LinkHead, "Line color", LinkLine},     {LinkHead, "Center color", LinkCenter},
        {LinkHead, "Tail color", LinkTail},     {LinkTail, "Line color", LinkLine},
        {LinkTail, "Center color", LinkCenter}, {LinkTail, "Head color", LinkHead},
        {MarkC, "Fill color", MarkF},           {MarkF, "Mark color", MarkC},
    };
    // Every ordered pair within a page has its own entry, since AddSwatch links one way only: the
    // four link swatches get three companions each and the two state swatches one each, 4 * 3 + 2
    // = 14 entries.
    for (const auto& l : links)
        l.swatch->AddSwatch(QString::fromLatin1(l.name), l.other);
    acceptDropKind(QStringLiteral("file"));
}

void MapStylesDialog::showInFront() {
    showWindow();
    raise();
    activateWindow();
    focusFirstField();
}

bool MapStylesDialog::Event_KeyDown(const QString& key) {
    // Character 27 is Escape; any other key answers false and leaves the dialog open.
    if (key != QString(QChar(27)))
        return false;
    closeWindow();
    return true;
}

MapCanvas* MapStylesDialog::MyMapCanvas() const { return canvas_; }

// The pointer is borrowed from the canvas's reference, so callers test it for null and fetch it
// again for each command.
Map* MapStylesDialog::net() const { return canvas_ && canvas_->itsMap ? canvas_->itsMap.get() : nullptr; }

Map* MapStylesDialog::editableNet() const {
    // A locked net reads as null here, while the Setup methods use net() and so can still show its
    // styles.
    Map* m = net();
    return m && !m->Locked() ? m : nullptr;
}

void MapStylesDialog::Setup(std::int64_t n) {
    if (!net())
        return;
    // Only the Node page takes n; links and states start at their first type. Setup(3) loads node
    // type 3 and ends on the Net page, while Setup(-2) reloads all the pages but leaves the one in
    // view.
    SetupNodes(n, true);
    SetupLinks(0, true);
    SetupMarks(0, true);
    SetupNet();
    if (n == -2)
        return;
    // AdjustSCItem moves the panel but not the segments, so both are set to keep them in
    // agreement.
    SCItem->setSelected(0, true);
    AdjustSCItem(0);
}

void MapStylesDialog::AdjustSCItem(int page) {
    if (page < 0 || page > 3)
        return;
    PPItem->setValue(page);
    fw::Control* anchor = ApplyNet;
    switch (page) {
    case 1:
        NodesCombo->setFocus();
        anchor = ApplyNode;
        break;
    case 2:
        LinksCombo->setFocus();
        anchor = ApplyLink;
        // Composes the preview from the controls as they stand, because Apply and New on this page
        // copy the preview's type, not the controls.
        SetMaster();
        break;
    case 3:
        MarksCombo->setFocus();
        anchor = ApplyMark;
        break;
    default:
        break;
    }
    // Not resizable by the user; only the page switch sets the height.
    setResizable(true);
    // The Apply button sits in the page's bottom row, so its top plus 30 gives the height: a top
    // of 378 makes the content 408 high.
    setContentSize(kWidth, anchor->top() + 30);
    setResizable(false);
}

void MapStylesDialog::Alert(const QString& heading, const QString& message) {
    // Visibility is read before hiding, so an alert raised while the dialog is hidden does not
    // bring it up afterwards.
    const bool shown = isVisible();
    hideWindow();
    GeneralU::ShowAlert(heading, message, canvas_ ? static_cast<QWidget*>(canvas_->GetWindow()) : nullptr);
    if (shown)
        showWindow();
}

template <class T>
bool MapStylesDialog::comboCurrent(const MenuCombo& combo, const T& list) {
    // The combo lists at most kLastRow + 1 types, so a longer list is compared only up to that
    // row.
    const std::int64_t rows = std::min<std::int64_t>(list.count(), MenuCombo::kLastRow + 1);
    const std::int64_t index = combo.GetIndex();
    bool current = combo.GetCount() == rows && index >= 0 && index < rows;
    // The rows as the combo keeps them: a row still showing the type's name
    // is the same text, found without reading the control's rows back.
    const QStringList& shown = combo.Rows();
    // Comparing names row by row also catches changes that keep the count, such as an undone sort
    // or rename.
    for (int r = 0; current && r < combo.listCount(); ++r)
        current = fw::sameCharacters(r < shown.size() ? shown[r] : combo.list(r), list[r]->name);
    // The reload overwrites unsaved edits and moves the selection, so a caller must stop on false
    // instead of using an index it read earlier.
    if (!current)
        Setup(-2);
    return current;
}
// The template's body is in this source file, so the three list types are instantiated here for
// the page commands in other files to link against.
template bool MapStylesDialog::comboCurrent(const MenuCombo&, const fw::Array<fw::Ref<Style>>&);
template bool MapStylesDialog::comboCurrent(const MenuCombo&, const fw::Array<fw::Ref<LinkStyle>>&);
template bool MapStylesDialog::comboCurrent(const MenuCombo&, const fw::Array<fw::Ref<MarkStyle>>&);

void MapStylesDialog::guarded(const std::function<void()>& command) {
    try {
        // Only fw::RuntimeException becomes an alert; an exception of an unrelated type passes
        // through to the caller.
        command();
    } catch (const fw::RuntimeException& e) {
        // A net refuses before it changes; the words say why.
        Alert(QStringLiteral("The styles could not be changed"), GeneralU::ExceptionStr(e));
    }
}

void MapStylesDialog::updateStyleInfo() {
    if (canvas_)
        if (MapWindow* window = canvas_->GetWindow())
            window->UpdateStyleInfo();
}

void MapStylesDialog::Event_Open() {
    setBackColor(fw::Color::fromValue(VersionU::gBackCol).toQColor());
    if (canvas_) {
        // Over the net, and on the screen: on a small screen the panel is
        // taller than the net's window.
        GeneralU::WindowPosition(this, canvas_->GetWindow(), 0, 0);
        ExtendsU::PlaceWindow(this, false);
    }
}

void MapStylesDialog::Event_Deactivate() {
    if (canvas_)
        canvas_->CheckDialogHide();
}

void MapStylesDialog::Event_Close() {
    if (canvas_) {
        canvas_->setFocus();
        canvas_->itsMapStyles = nullptr;
    }
    // Cleared last, as the steps above still need the canvas. From here on net() is null, so a
    // late Setup or command finds no net to work on.
    canvas_ = nullptr;
}

} // namespace tv
