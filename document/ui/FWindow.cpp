// The formatted-text document window: how it comes to be (made hidden, opened
// at once so that its creator fills an open window), the stream that writes a
// report into it, held weakly, and the requests through which the pane, the
// document and the streams have it refresh its style panel or switch the view.
#include "document/ui/FWindow.h"

#include "document/ui/FWindowStream.h"
#include "util/ui/GeneralUMenus.h"

namespace tv {

FWindow::FWindow() : fw::Window(fw::WindowKind::Document, 600, 500) {
    setTitle(QStringLiteral("Untitled"));
    setResizable(true);
    ftc_ = add<FPane>(QStringLiteral("ftc"), 0, 0, 600, 500);
    ftc_->setAnchors(fw::AnchorAll);
    // A letter page with an inch of margin on every side until a document gives its own.
    ftc_->LeftMargin = ftc_->RightMargin = ftc_->TopMargin = ftc_->BottomMargin = 1;
    ftc_->open();
    AddMenuHandlers();
    DoOpen();
}

void FWindow::DoOpen() {
    // Once: a later call (the window's first showing) must not empty what
    // the creator has put in by then.
    if (opened_)
        return;
    opened_ = true;
    ExtendsU::SetupMenuBar(*this, QStringLiteral("default"));
}

void FWindow::SetStyles() {}

void FWindow::UpdateStylesEditor(std::int64_t kind) { (void)kind; }

const QStringList& FWindow::ModeMenuEntries() {
    static const QStringList entries{QStringLiteral("Preview"), QStringLiteral("No pagination"),
                                     QStringLiteral("No margins"), QStringLiteral("No wrap")};
    return entries;
}

void FWindow::SetModeMenu(int index) {
    if (index < 0 || index >= ModeMenuEntries().size())
        return;
    mode_ = index;
    if (!ftc_->isInitialized())
        return;
    switch (index) {
    case 0:
        ftc_->setPageViewMode();
        break;
    case 1:
        ftc_->setNormalViewMode();
        break;
    case 2:
        ftc_->setEditViewMode(ftc_->EditViewMargin);
        break;
    default:
        ftc_->setSingleViewMode(ftc_->EditViewMargin);
        break;
    }
}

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
