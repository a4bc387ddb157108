// The document window's controls, the split between its style area and its
// pane, and its sizing.
#include <algorithm>

#include <QApplication>
#include <QScrollBar>

#include "app/App.h"
#include "document/ui/FWindow.h"
#include "document/ui/ccStyles.h"
#include "document/ui/cTabRule.h"
#include "document/ui/cTabSelect.h"
#include "framework/core/Color.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Graphics.h"
#include "framework/gui/Canvas.h"
#include "framework/gui/OwnBackground.h"
#include "framework/gui/Printing.h"
#include "framework/gui/Rectangle.h"
#include "framework/gui/ScreenFit.h"
#include "framework/gui/SplitBar.h"
#include "richtext/ui/FTScrollbar.h"
#include "util/VersionU.h"
#include "util/ui/GeneralUPlacement.h"

namespace tv {

namespace {

// The page-view grey of the pane's surroundings and margin guides.
constexpr fw::Color kPaneGrey = fw::rgb(202, 202, 202);

void setUpScrollBar(FTScrollbar& bar) {
    bar.setMinimum(0);
    bar.setMaximum(100);
    bar.setLineStep(1);
    bar.setPageStep(20);
}

} // namespace

void FWindow::Layout() {
    setContentSize(kDefaultWidth, kDefaultHeight);
    setMinSize(240, 120);
    setMaxSize(32000, 32000);
    setTitle(QStringLiteral("Untitled"));
    // Close and maximise only: a document window is never minimised from its title bar.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    setResizable(true);
    setPlacement(fw::Placement::Staggered);
    setMenuBarVisible(true);
}

void FWindow::CreateControls() { _CreateControls0(); }

void FWindow::_CreateControls0() {
    styles_ = add<fw::Canvas>(QStringLiteral("Styles"), 0, 0, kDefaultWidth, 230);
    styles_->setAnchors(fw::AnchorLeft | fw::AnchorTop | fw::AnchorRight);
    // Only the ground of the style panel: its controls take the focus, it none.
    styles_->setAcceptFocus(false);
    // The panel that stands on it takes colours that go with its beige.
    fw::setOwnBackground(*styles_, fw::Color::fromValue(VersionU::gBackCol).toQColor());

    // The style panel comes when the area first shows (makeStylePanel).
    // Below the panel where the screen is narrower than the panel; the
    // keyboard scrolls it by the focus (followPanelFocus).
    panelBar_ = new QScrollBar(Qt::Horizontal, styles_);
    panelBar_->setObjectName(QStringLiteral("PanelBar"));
    panelBar_->setFocusPolicy(Qt::NoFocus);
    panelBar_->setVisible(false);
    QObject::connect(panelBar_, &QScrollBar::valueChanged, this, [this] { keepStylesPanelInView(); });
    panelFocus_ = QObject::connect(qApp, &QApplication::focusChanged, this,
                                   [this](QWidget*, QWidget* now) { followPanelFocus(now); });

    ftc_ = add<FPane>(QStringLiteral("ftc"), 0, 248, kDefaultWidth, 556);
    ftc_->setAnchors(fw::AnchorAll);
    ftc_->Mode = FormattedText::Display_Mode::Page;
    ftc_->PageWidth = 8.5;
    ftc_->PageHeight = 11;
    ftc_->LeftMargin = ftc_->RightMargin = ftc_->TopMargin = ftc_->BottomMargin = 0.5;
    ftc_->setDefaultFont(fw::fontFamily(QStringLiteral("Arial")));
    ftc_->setDefaultFontSize(12);
    ftc_->FormattedText::setDefaultTabStop(0.5);
    ftc_->DisplayAlignment = FormattedText::Display_Alignment::AlignCentre;
    ftc_->EditViewMargin = 0.05;
    ftc_->EditViewPrintMargin = 0.5;
    ftc_->UsePageShadow = true;
    ftc_->BackgroundColor = ftc_->MarginGuideColor = kPaneGrey;
    ftc_->BorderColor = fw::rgb(255, 0, 0);
    ftc_->DrawControlBorder = false;
    ftc_->CornerColor = fw::rgb(255, 255, 255);
    ftc_->CaretColor = ftc_->DefaultTextColor = fw::rgb(0, 0, 0);
    ftc_->InvisiblesColor = fw::rgb(82, 106, 255);
    ftc_->defaultHyperLinkColor = fw::rgb(0, 0, 255);
    ftc_->defaultHyperLinkColorDisabled = fw::rgb(204, 204, 204);
    ftc_->defaultHyperLinkColorRollover = fw::rgb(255, 0, 0);
    ftc_->defaultHyperLinkColorVisited = fw::rgb(128, 0, 128);
    ftc_->ShowMarginGuides = ftc_->ShowInvisibles = ftc_->ShowPilcrows = false;
    ftc_->AutoComplete = ftc_->AllowPictures = ftc_->DragAndDrop = ftc_->AllowBackgroundUpdates = true;
    ftc_->SpellCheckWhileTyping = ftc_->ReadOnly = ftc_->InhibitSelections = false;
    ftc_->UndoLimit = 128;
    ftc_->HScrollbarAutoHide = true;
    ftc_->VScrollbarAutoHide = false;

    // Placeholder frames: the pane keeps its bars along its right and bottom edges once it opens.
    scrollBarV_ = add<FTScrollbar>(ftc_, QStringLiteral("ScrollBarV"), 157, 459, 14, 100);
    setUpScrollBar(*scrollBarV_);
    scrollBarH_ = add<FTScrollbar>(ftc_, QStringLiteral("ScrollBarH"), 242, 578, 160, 14);
    setUpScrollBar(*scrollBarH_);

    splitter_ = add<fw::Rectangle>(ftc_, QStringLiteral("Splitter"), 617, 248, 16, 6);
    splitter_->setAnchors(fw::AnchorTop | fw::AnchorRight);
    splitter_->setFillColor(Qt::black);
    splitter_->setBorderWidth(0);
    splitter_->setHelpTag(QStringLiteral("Drag down to show text styling controls, up to hide"));
    splitter_->setCursor(Qt::SizeVerCursor);

    tabRule_ = add<cTabRule>(QStringLiteral("TabRule"), 0, 231, kDefaultWidth, cTabRule::kHeight);
    tabRule_->setAnchors(fw::AnchorLeft | fw::AnchorTop | fw::AnchorRight);
    tabRule_->setVisible(false);

    tabSelect_ = add<cTabSelect>(QStringLiteral("TabSelect"), 0, 231, 101, 40);
    tabSelect_->setAnchors(fw::AnchorNone);
    tabSelect_->setVisible(false);

    bind(styles_->Paint, &FWindow::Styles_Paint);
    bind(ftc_->GetHorizontalScrollbar, &FWindow::ftc_GetHorizontalScrollbar);
    bind(ftc_->GetVerticalScrollbar, &FWindow::ftc_GetVerticalScrollbar);
    bind(ftc_->InsertionPointChanged, &FWindow::ftc_InsertionPointChanged);
    bind(ftc_->SelectionChanged, &FWindow::ftc_SelectionChanged);
    bind(splitter_->MouseUp, &FWindow::Splitter_MouseUp);
    bind(splitter_->MouseDrag, &FWindow::Splitter_MouseDrag);
    bind(splitter_->MouseDown, &FWindow::Splitter_MouseDown);
    fw::makeSplitBar(splitter_, Qt::Vertical, QStringLiteral("Text styling splitter"),
                     {[this](int x, int y) { return Splitter_MouseDown(x, y); },
                      [this](int x, int y) { Splitter_MouseDrag(x, y); },
                      [this](int x, int y) { Splitter_MouseUp(x, y); }});
}

// --- the split ----------------------------------------------------------------------------------

int FWindow::getFTCtop() const {
    return ftc_->top() - (tabRule_->getShow() ? tabRule_->height() : 0) - panelBarHeight();
}

int FWindow::panelBarHeight() const { return panelBar_ && !panelBar_->isHidden() ? panelBar_->height() : 0; }

int FWindow::panelWidth() const { return ccStyl_ ? ccStyl_->width() : ccStyles::kWidth; }

int FWindow::panelWidthNeeded() const { return panelWidth() + 2 * 4; }

bool FWindow::panelScrolls(int split) const {
    if (split <= 0 || contentWidth() >= panelWidthNeeded())
        return false;
    // A screen with room for the panel lets the window be widened to it.
    const int frame = std::max(0, frameGeometry().width() - contentWidth());
    const QRect area = fw::availableAreaOf(*this);
    return !area.isEmpty() && area.width() - frame < panelWidthNeeded();
}

void FWindow::followPanelFocus(QWidget* now) {
    if (!now || !panelBarHeight() || !ccStyl_ || !ccStyl_->isAncestorOf(now))
        return;
    // The focused control whole in view, with a little room beside it.
    constexpr int kRoom = 4;
    const int left = now->mapTo(styles_, QPoint(0, 0)).x();
    const int right = left + now->width();
    if (left < 0)
        panelBar_->setValue(panelBar_->value() + left - kRoom);
    else if (right > contentWidth())
        panelBar_->setValue(panelBar_->value() + right - contentWidth() + kRoom);
}

int FWindow::ClampedSplit(double position, int lowest) {
    return int(std::clamp(position, 0.0, double(lowest)));
}

void FWindow::SplitMove(int position, bool relative) {
    if (relative)
        position += getFTCtop();
    const int split = ClampedSplit(position, kSplitEditor);
    // The area shows the panel from its first pixel.
    if (split > 0)
        ccStyl();
    const int ruler = tabRule_->getShow() ? tabRule_->height() : 0;
    // One re-fit after the three moves (by the caller), and the update
    // setting the pane had comes back even when a move throws.
    const FormattedText::UpdatesInhibited hold(*ftc_);
    // The panel's own bar, where it scrolls, lies between the split and the ruler.
    const bool scrolls = panelScrolls(split);
    const int bar = scrolls ? panelBar_->sizeHint().height() : 0;
    panelBar_->setGeometry(0, split, contentWidth(), bar);
    panelBar_->setRange(0, std::max(0, panelWidth() - contentWidth()));
    panelBar_->setPageStep(std::max(1, contentWidth()));
    panelBar_->setSingleStep(20);
    panelBar_->setVisible(scrolls);
    tabRule_->setTop(split + bar);
    // A window lower than the split and the ruler leaves the pane no height, never a negative one.
    ftc_->setBounds(ftc_->left(), split + bar + ruler, ftc_->width(),
                    std::max(0, contentHeight() - split - bar - ruler));
    styles_->setHeight(split + bar);
    if (ccStyl_)
        ccStyl_->showHeight(split);
    keepStylesPanelInView();
}

void FWindow::SplitAdjust(int request) {
    const int current = getFTCtop();
    int target;
    if (request == -1)
        target = current == kSplitClosed ? kSplitStyles : kSplitClosed;
    else if (request == -2)
        target = current == kSplitEditor ? kSplitStyles : kSplitEditor;
    else if (request <= 10)
        target = kSplitClosed;
    else if (request <= 110)
        target = kSplitStyles;
    else
        target = kSplitEditor;
    SplitMove(target, false);
    if (request == -1)
        fitToStylesPanel(target != kSplitClosed);
    ftc_->resizeDisplay();
    ftc_->CentreStylesDialog(ccStyl_);
    keepStylesPanelInView();
    switch (SplitGetPref()) {
    case 1:
        ccStyl_->setupStyleEditor(false);
        ccStyl_->Changed(0);
        break;
    case 2:
        ccStyl_->setupStyleEditor(true);
        break;
    default:
        break;
    }
    ftc_->setFocus(Qt::OtherFocusReason);
}

void FWindow::keepStylesPanelInView() {
    if (!ccStyl_)
        return;
    if (panelBarHeight())
        ccStyl_->setLeft(-panelBar_->value());
    else if (screenTooNarrow_ && ccStyl_->left() < 0)
        ccStyl_->setLeft(0);
}

void FWindow::fitToStylesPanel(bool shown) {
    const int needed = panelWidthNeeded();
    screenTooNarrow_ = false;
    if (!shown) {
        if (widthBeforePanel_ > 0)
            setContentSize(widthBeforePanel_, contentHeight());
        widthBeforePanel_ = 0;
        return;
    }
    if (contentWidth() >= needed)
        return;
    // The room the window's screen leaves to its right edge.
    const QPoint centre = frameGeometry().center();
    int room = needed;
    for (const GeneralU::ScreenArea& screen : GeneralU::Screens())
        if (screen.bounds.contains(centre)) {
            const int frame = frameGeometry().width() - contentWidth();
            room = screen.available.right() + 1 - frameGeometry().left() - frame;
            break;
        }
    const int width = std::min(needed, room);
    screenTooNarrow_ = width < needed;
    if (width <= contentWidth())
        return;
    widthBeforePanel_ = contentWidth();
    setContentSize(width, contentHeight());
    Resize();
}

int FWindow::SplitGetPref() const {
    const int split = getFTCtop();
    return split == kSplitStyles ? 1 : split == kSplitEditor ? 2 : 0;
}

void FWindow::SplitSet(int code) {
    SplitAdjust(code == 1 ? kSplitStyles : code == 2 ? kSplitEditor : kSplitClosed);
}

bool FWindow::Splitter_MouseDown(int x, int y) {
    (void)x;
    posy = y;
    return true;
}

void FWindow::Splitter_MouseDrag(int x, int y) {
    (void)x;
    // The bar moves with the pane, so y - posy is how far the pointer is
    // from where it took hold of the bar at the bar's present place.
    SplitMove(y - posy, true);
    ftc_->resizeDisplay();
}

void FWindow::Splitter_MouseUp(int x, int y) {
    (void)x;
    (void)y;
    SplitAdjust(getFTCtop());
}

// --- sizing -------------------------------------------------------------------------------------

void FWindow::Resize() {
    // A width that brings or takes away the panel's bar, or changes its reach.
    if (const int split = getFTCtop(); panelScrolls(split) || panelBarHeight())
        SplitMove(split, false);
    ftc_->resizeDisplay();
    ftc_->CentreStylesDialog(ccStyl_);
    keepStylesPanelInView();
    tabRule_->Resize();
}

// Setting the window's size raises these before the controls exist.
void FWindow::Event_Resizing() {
    if (ftc_)
        Resize();
}

void FWindow::Event_Resized() {
    if (ftc_)
        ftc_->resizeDisplay();
}

void FWindow::setupPageSize(bool showDialog, bool asEdit) {
    fw::PrinterSetup setup;
    try {
        bool chosen = false;
        const QString stored = App().GetPageSetup(showDialog, &chosen);
        // Cancel chooses nothing: the document keeps its page, and its
        // changed-mark stays as it was, whatever paper the stored setup has.
        if (showDialog && !chosen)
            return;
        setup.setSetupString(stored);
    } catch (const fw::XMLException&) {
        // A stored setup that does not read keeps the framework's default page.
    }
    takePageSize(setup, asEdit);
}

void FWindow::takePageSize(const fw::PrinterSetup& setup, bool asEdit) {
    const double width = setup.pageWidth() / 72.0;
    const double height = setup.pageHeight() / 72.0;
    ftc_->PageWidth = width;
    ftc_->PageHeight = height;
    if (asEdit) {
        ftc_->setPageSize(width, height);
        return;
    }
    const auto doc = ftc_->getDoc();
    if (doc && (doc->getPageWidth() != width || doc->getPageHeight() != height)) {
        doc->setPageSize(width, height);
        ftc_->updateFull();
    }
}

// --- what the pane, the ruler and the panel call ------------------------------------------------

void FWindow::Styles_Paint(fw::Graphics& g, const QRegion& areas) {
    (void)areas;
    g.setForeColor(fw::Color::fromValue(VersionU::gBackCol).toQColor());
    g.fillRect(0, 0, contentWidth(), contentHeight());
}

void FWindow::ftc_InsertionPointChanged(const FTInsertionOffset& from, const FTInsertionOffset& to) {
    (void)from;
    (void)to;
    SetStyles();
}

void FWindow::ftc_SelectionChanged() { SetStyles(); }

void FWindow::Scroll(int horizontal, int vertical) { tabRule_->Scroll(horizontal, vertical); }

void FWindow::UpdateTabSelect() { tabSelect_->SetupStyles(ftc_); }

} // namespace tv
