// The formatted-text document window: how it comes to be (made hidden, opened
// at once so that its creator fills an open window), the stream that writes a
// report into it, held weakly, and the requests through which the pane, the
// document and the streams have it refresh its style panel or switch the view.
#include "document/ui/FWindow.h"

#include <QPointer>

#include "app/App.h"
#include "document/ui/FWindowStream.h"
#include "framework/gui/Rectangle.h"
#include "document/ui/ccStyles.h"
#include "framework/core/ObjectRoom.h"
#include "framework/core/Timer.h"
#include "framework/gui/Printing.h"
#include "util/VersionU.h"
#include "util/ui/GeneralUMenus.h"

namespace tv {

FWindow::FWindow() : fw::Window(fw::WindowKind::Document, kDefaultWidth, kDefaultHeight) {
    Layout();
    CreateControls();
    // The application's colours in place of the layout's grey and black,
    // before the pane opens and draws its first page.
    ftc_->BackgroundColor = fw::Color::fromValue(VersionU::gBackCol);
    Splitter()->setFillColor(fw::Color::fromValue(VersionU::gForeCol).toQColor());
    ftc_->open();
    AddMenuHandlers();
    setChangedQuery([pane = QPointer<FPane>(ftc_)] { return pane && pane->XChanged; });
    DoOpen();
}

FWindow::~FWindow() {
    QObject::disconnect(panelFocus_);
    // A document's many small blocks are given back once the pane has gone
    // with the window (fw::Window).
    if (ftc_)
        ftc_->setItsWindow(nullptr);
}

void FWindow::DoOpen() {
    // Once: the window opens while it is made, and a creator fills it after;
    // a second run would empty what it put in.
    if (opened_)
        return;
    opened_ = true;
    ExtendsU::SetupMenuBar(*this, QStringLiteral("default"));
    SplitAdjust(0);
    // Only a stored page setup: the open step never stops at the page-setup
    // dialog (report windows open with nobody there to answer it). Without
    // one the page is the paper the printer setup starts with, so that the
    // first print finds the document's page on its paper and the RTF copy
    // names that paper.
    // The page a window starts on is no edit: no undo step, no change.
    if (!App().StoredPageSetup().isEmpty())
        setupPageSize(false, false);
    else
        takePageSize(fw::PrinterSetup(), false);
    if (const auto doc = ftc_->getDoc())
        doc->deleteAll();
}

const QStringList& FWindow::ModeMenuEntries() { return ccStyles::ModeEntries(); }

fw::Ref<FWindowStream> FWindow::itsWindowStream() const { return stream_.lock(); }

void FWindow::setItsWindowStream(const fw::Ref<FWindowStream>& stream) { stream_ = fw::WeakRef<FWindowStream>(stream); }

void FWindow::WindowSize(int minWidth, int minHeight, const QString& font, double size, bool bold) {
    (void)minWidth;
    (void)minHeight;
    (void)font;
    (void)size;
    (void)bold;
}

} // namespace tv
