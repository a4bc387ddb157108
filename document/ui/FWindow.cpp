// The formatted-text document window: how it comes to be (made hidden, opened
// at once so that its creator fills an open window), the stream that writes a
// report into it, held weakly, and the requests through which the pane, the
// document and the streams have it refresh its style panel or switch the view.
#include "document/ui/FWindow.h"

#include "document/ui/FWindowStream.h"
#include "document/ui/ccStyles.h"
#include "util/ui/GeneralUMenus.h"

namespace tv {

FWindow::FWindow() : fw::Window(fw::WindowKind::Document, kDefaultWidth, kDefaultHeight) {
    Layout();
    CreateControls();
    ftc_->open();
    // The style area closed until the user or a document opens it.
    SplitAdjust(0);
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

void FWindow::SetStyles() { ccStyl()->Changed(20); }

void FWindow::UpdateStylesEditor(std::int64_t kind) { ccStyl()->UpdateStylesEditor(int(kind), QString()); }

const QStringList& FWindow::ModeMenuEntries() { return ccStyles::ModeEntries(); }

void FWindow::SetModeMenu(int index) {
    if (index < 0 || index >= ModeMenuEntries().size())
        return;
    mode_ = index;
    ccStyl()->selectMode(index);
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
