// The script window: its controls, the split between its settings strip
// and its pane, its sizing and its menu commands.
#include "script/FSWindow.h"

#include <QPointer>

#include "app/App.h"
#include "document/ui/FWindow.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Graphics.h"
#include "framework/gui/Accessibility.h"
#include "framework/gui/Canvas.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/OwnBackground.h"
#include "framework/gui/Printing.h"
#include "framework/gui/Rectangle.h"
#include "framework/gui/SplitBar.h"
#include "richtext/ui/FTScrollbar.h"
#include "script/csStyles.h"
#include "text/ui/LogWindows.h"
#include "text/ui/TextWindow.h"
#include "util/ui/GeneralUPlacement.h"
#include "util/ui/GeneralUMenus.h"
#include "util/VersionU.h"

namespace tv {

namespace {

void setUpScrollBar(FTScrollbar& bar) {
    bar.setMinimum(0);
    bar.setMaximum(100);
    bar.setLineStep(1);
    bar.setPageStep(20);
}

// Gives a new pane its starting values. The constructor calls this before open() and
// takeStoredSettings(), so whatever those set later replaces the value from here. Page sizes and
// margins are in inches, as setupPageSize makes them: 8.5 by 11 with margins of 0.5 leaves 7.5 by
// 10 for the text.
void layOutPane(FSPane& p) {
    p.setDefaultFontSize(12);
    p.PageWidth = 8.5;
    p.PageHeight = 11;
    p.LeftMargin = p.RightMargin = p.TopMargin = p.BottomMargin = 0.5;
    p.Mode = FormattedText::Display_Mode::Page;
    p.Indent = 0.25;
    p.FormattedText::setDefaultTabStop(0.5);
    p.hangindent = 0;
    p.EditViewMargin = 0.06;
    p.EditViewPrintMargin = 0.25;
    p.UndoLimit = 128;
    p.ShowLineNumbers = p.colorscript = true;
    p.AllowPictures = p.DragAndDrop = p.AllowBackgroundUpdates = p.UsePageShadow = p.WordParagraphBackground = true;
    p.ShowInvisibles = p.ShowPilcrows = p.ShowMarginGuides = p.SpellCheckWhileTyping = p.AutoComplete = false;
    p.ReadOnly = p.InhibitSelections = p.DrawControlBorder = p.IsHiDPT = false;
    p.VScrollbarAutoHide = p.HScrollbarAutoHide = false;
    p.Keywords = fw::rgb(0x00, 0x00, 0xFF);
    p.Strings = fw::rgb(0x65, 0x00, 0xFE);
    p.Integers = fw::rgb(0x32, 0x65, 0x98);
    p.Floating = fw::rgb(0x00, 0x65, 0x32);
    p.Comments = fw::rgb(0x7F, 0x00, 0x00);
    p.Error = fw::rgb(0xFF, 0x86, 0xA4);
    p.LineNumberColor = fw::rgb(0x19, 0x16, 0x8B);
    p.LineNumberBackground = fw::rgb(0xFB, 0xFF, 0xC3);
    p.LineSeparator = fw::rgb(0xAA, 0xAA, 0xAA);
    p.MarginGuideColor = fw::rgb(0xCA, 0xCA, 0xCA);
    p.InvisiblesColor = fw::rgb(0x52, 0x6A, 0xFF);
    p.BorderColor = fw::rgb(0xA0, 0xA0, 0xA0);
    p.CornerColor = fw::rgb(0xFF, 0xFF, 0xFF);
    p.CaretColor = p.DefaultTextColor = fw::rgb(0, 0, 0);
    p.defaultHyperLinkColor = fw::rgb(0x00, 0x00, 0xFF);
    p.defaultHyperLinkColorVisited = fw::rgb(0x80, 0x00, 0x80);
    p.defaultHyperLinkColorRollover = fw::rgb(0xFF, 0x00, 0x00);
    p.defaultHyperLinkColorDisabled = fw::rgb(0xCC, 0xCC, 0xCC);
    // The application's colour around the pages.
    p.BackgroundColor = fw::Color::fromValue(VersionU::gBackCol);
}

} // namespace

// Builds the window in a fixed order: the controls first, then the handlers, then the pane is
// opened and given its settings, and at last Init places the split before the window shows. Both
// timers are made switched off, and the update tick looks for the pane before it uses it.
FSWindow::FSWindow()
    : fw::Window(fw::WindowKind::Document, kWidth, kHeight),
      modeTick_(1000, fw::Timer::Mode::Off, [this] { applyUnmadeMode(); }),
      updateTick_(1, fw::Timer::Mode::Off, [this] {
          if (ftc_)
              csStyles::UpdatePane(*ftc_);
      }) {
    setTitle(QStringLiteral("Untitled"));
    setMinSize(64, 64);
    setMaxSize(32000, 32000);
    setResizable(true);
    setMenuBarVisible(true);

    styles_ = add<fw::Canvas>(QStringLiteral("Styles"), 0, 0, kWidth, 100);
    styles_->setAnchors(fw::AnchorLeft | fw::AnchorTop | fw::AnchorRight);
    // The panel that stands on it takes colours that go with its beige.
    fw::setOwnBackground(*styles_, fw::Color::fromValue(VersionU::gBackCol).toQColor());
    // Only the ground of the settings on it: they take the focus, it none.
    styles_->setAcceptFocus(false);
    styles_->setSpokenName(QStringLiteral("Script settings"));
    // The top of 231 and the height of 580 last only until Init, where SplitMove sets both from
    // the split's position and the window's height.
    ftc_ = add<FSPane>(QStringLiteral("ftc"), 0, 231, kWidth, 580);
    ftc_->setAnchors(fw::AnchorAll);
    layOutPane(*ftc_);
    scrollBarV_ = add<FTScrollbar>(ftc_, QStringLiteral("ScrollBarV"), 160, 492, 14, 100);
    setUpScrollBar(*scrollBarV_);
    scrollBarH_ = add<FTScrollbar>(ftc_, QStringLiteral("ScrollBarH"), 84, 611, 160, 14);
    setUpScrollBar(*scrollBarH_);
    splitter_ = add<fw::Rectangle>(ftc_, QStringLiteral("Splitter"), 611, 231, 16, 6);
    splitter_->setAnchors(fw::AnchorTop | fw::AnchorRight);
    splitter_->setBorderWidth(0);
    splitter_->setHelpTag(QStringLiteral("Drag down to show options, up to hide"));
    splitter_->setCursor(Qt::SizeVerCursor);
    splitter_->setFillColor(fw::Color::fromValue(VersionU::gForeCol).toQColor());

    bind(styles_->Paint, &FSWindow::Styles_Paint);
    // The two scroll bars are handed to the pane through these handlers, bound before open() so
    // that the pane can ask for its bars from its opening on.
    ftc_->GetHorizontalScrollbar.bind([this] { return scrollBarH_; });
    ftc_->GetVerticalScrollbar.bind([this] { return scrollBarV_; });
    bind(splitter_->MouseDown, &FSWindow::Splitter_MouseDown);
    bind(splitter_->MouseDrag, &FSWindow::Splitter_MouseDrag);
    bind(splitter_->MouseUp, &FSWindow::Splitter_MouseUp);
    // The split bar gets the same three steps as the mouse handlers above, so a move made through
    // it follows the same path: SplitMove on the way, SplitAdjust at the end.
    fw::makeSplitBar(splitter_, Qt::Vertical, QStringLiteral("Script settings splitter"),
                     {[this](int x, int y) { return Splitter_MouseDown(x, y); },
                      [this](int x, int y) { Splitter_MouseDrag(x, y); },
                      [this](int x, int y) { Splitter_MouseUp(x, y); }});

    ftc_->open();
    takeStoredSettings();

    addMenuHandler(QStringLiteral("TextStyle"), &FSWindow::_TextStyle_Action);
    addMenuHandler(QStringLiteral("EditSelectAll"), &FSWindow::_EditSelectAll_Action);
    addMenuHandler(QStringLiteral("FilePrint"), &FSWindow::_FilePrint_Action);
    addMenuHandler(QStringLiteral("FileSave"), &FSWindow::_FileSave_Action);
    addMenuHandler(QStringLiteral("FileSaveAs"), &FSWindow::_FileSaveAs_Action);
    addMenuHandler(QStringLiteral("TextExecute"), &FSWindow::_TextExecute_Action);
    // The query holds the pane by a QPointer, so once the pane is deleted it answers false instead
    // of reaching into freed memory.
    setChangedQuery([pane = QPointer<FSPane>(ftc_)] { return pane && pane->TextChanged(); });
    Init();
    showWindow();
    // What a script prints and its errors go to the log window: a new
    // script window leaves it in sight rather than opening over it.
    ExtendsU::PlaceClearOf(this, LogWindows::Shown());
}

// A new window starts with its settings hidden. SplitMove also puts the focus in the script, so
// typing can begin at once.
void FSWindow::Init() {
    ExtendsU::SetupMenuBar(*this, QStringLiteral("default"));
    SplitMove(kPanelHidden, false);
    Resize();
}

// --- the split ----------------------------------------------------------------------------------

void FSWindow::SplitMove(int position, bool relative) {
    // A relative position counts from the pane's present top: with the top at 40, a move of 5 asks
    // for 45, still to be clamped below.
    if (relative)
        position += ftc_->top();
    const int d = FWindow::ClampedSplit(position, kPanelShown);
    // The strip about to show has its panel.
    if (d > 0)
        csStyl();
    {
        // The hold lasts to the end of this block, so the pane's new bounds, the panel and the
        // strip change together. It must end before resizeDisplay below, which lays the pane out
        // at its new size.
        const FormattedText::UpdatesInhibited hold(*ftc_);
        // The pane fills what the strip leaves of the window. In a window of height 80 a split at
        // 100 would give -20, so the height stops at 0.
        ftc_->setBounds(ftc_->left(), d, ftc_->width(), std::max(0, contentHeight() - d));
        if (csStyl_) {
            // The panel is one point taller than the strip: a split at 100 makes it 101 high, and
            // a split at 0 leaves 1.
            csStyl_->setHeight(d + 1);
            // Hidden, the panel's one row of points shows nothing and takes no focus.
            csStyl_->setVisible(d > 0);
        }
        styles_->setHeight(d);
    }
    ftc_->resizeDisplay();
    // Every move ends with the focus in the script, each step of a drag included.
    ftc_->setFocus(Qt::OtherFocusReason);
}

void FSWindow::SplitAdjust(int position) {
    // The value -1 asks for a toggle. A top that is anything but kPanelHidden counts as shown, so
    // a toggle from a place in between hides the strip.
    if (position == -1)
        SplitMove(ftc_->top() == kPanelHidden ? kPanelShown : kPanelHidden, false);
    else
        SplitMove(position <= 10 ? kPanelHidden : kPanelShown, false);
    ftc_->resizeDisplay();
    ftc_->setFocus(Qt::OtherFocusReason);
}

// Keeps the height within the grip at which it was taken; Splitter_MouseDrag measures each move
// from it.
bool FSWindow::Splitter_MouseDown(int x, int y) {
    (void)x;
    posy = y;
    return true;
}

// For example, with the grip taken at 3 and the pointer now at 10, the pane moves down by 7. The
// grip goes along, so a pointer that rests there reads 3 again and the next move is 0.
void FSWindow::Splitter_MouseDrag(int x, int y) {
    (void)x;
    // The grip moves with the pane, so y - posy is how far the pointer is
    // from where it took hold of the grip at the grip's present place.
    SplitMove(y - posy, true);
}

void FSWindow::Splitter_MouseUp(int x, int y) {
    (void)x;
    (void)y;
    // Letting go settles the split: a top of 8 closes the strip, one of 60 opens it in full.
    SplitAdjust(ftc_->top());
}

void FSWindow::Styles_Paint(fw::Graphics& g, const QRegion& areas) {
    (void)areas;
    g.setForeColor(fw::Color::fromValue(VersionU::gBackCol).toQColor());
    // The fill takes the window's content size and not the strip's own, so it covers the strip
    // wherever the split stands.
    g.fillRect(0, 0, contentWidth(), contentHeight());
}

// --- sizing -------------------------------------------------------------------------------------

void FSWindow::Resize() {
    ftc_->resizeDisplay();
    // The panel may not have been made yet. When there is one it is centred: 700 points of content
    // and a panel of 500 put its left edge at 100. A panel wider than the window gets a negative
    // left edge and loses as much on either side.
    if (csStyl_)
        csStyl_->setLeft((contentWidth() - csStyl_->width()) / 2);
}

void FSWindow::Event_Resizing() {
    if (ftc_)
        Resize();
}

void FSWindow::Event_Resized() {
    if (ftc_)
        ftc_->resizeDisplay();
}

// Takes the page size from the application's page setup. The setup counts in points, 72 to the
// inch, so 612 by 792 becomes 8.5 by 11. The pane's fields are set first and then passed on to
// setPageSize.
void FSWindow::setupPageSize() {
    fw::PrinterSetup setup;
    try {
        setup.setSetupString(App().GetPageSetup(false));
    } catch (const fw::XMLException&) {
        // A stored setup that does not read keeps the framework's default page.
    }
    ftc_->PageWidth = setup.pageWidth() / 72.0;
    ftc_->PageHeight = setup.pageHeight() / 72.0;
    ftc_->setPageSize(ftc_->PageWidth, ftc_->PageHeight);
}

// --- menus --------------------------------------------------------------------------------------

bool FSWindow::Event_CancelClose(bool appQuitting) {
    (void)appQuitting;
    // True keeps the window open. The question about unsaved text is the same whether this window
    // closes alone or the application quits.
    return ftc_->CheckClose();
}

void FSWindow::Event_EnableMenuItems() { ftc_->Event_EnableMenuItems(); }

bool FSWindow::_TextStyle_Action() {
    // The toggle comes first, so the top read below is already the new one and the announcement
    // tells the state just reached.
    SplitAdjust(-1);
    // The focus stays in the script: what changed above it is told.
    fw::announce(ftc_, ftc_->top() == kPanelHidden ? QStringLiteral("Script settings hidden")
                                                   : QStringLiteral("Script settings shown above the script"));
    return true;
}

bool FSWindow::_EditSelectAll_Action() {
    ftc_->selectAll();
    return true;
}

bool FSWindow::_FilePrint_Action() {
    ftc_->DoPrint();
    return true;
}

// True says that the command was handled here, not that the script was saved: the result of DoSave
// is dropped.
bool FSWindow::_FileSave_Action() {
    ftc_->DoSave();
    return true;
}

bool FSWindow::_FileSaveAs_Action() {
    ftc_->DoSaveAs();
    return true;
}

// The run lets events through, so the window may be gone when DoExecute returns. Nothing after the
// call may touch a member; the plain return does not.
bool FSWindow::_TextExecute_Action() {
    ftc_->DoExecute();
    return true;
}

} // namespace tv
