// The formatted-text document window.
#include "document/ui/FWindow.h"

#include "document/ui/FWindowStream.h"
#include "document/ui/ccStyles.h"
#include "text/ui/DocumentSaving.h"

namespace tv {

FWindow::FWindow() : fw::Window(fw::WindowKind::Document, kDefaultWidth, kDefaultHeight) {
    Layout();
    CreateControls();
    ftc_->open();
    // The style area closed until the user or a document opens it.
    SplitAdjust(0);
    addMenuHandler(QStringLiteral("FileSave"), &FWindow::_FileSave_Action);
    addMenuHandler(QStringLiteral("FileSaveAs"), &FWindow::_FileSaveAs_Action);
    addMenuHandler(QStringLiteral("TextBold"), &FWindow::_TextBold_Action);
    addMenuHandler(QStringLiteral("TextItalic"), &FWindow::_TextItalic_Action);
}

bool FWindow::Event_CancelClose(bool appQuitting) {
    (void)appQuitting;
    return ftc_->CheckClose();
}

void FWindow::Event_EnableMenuItems() {
    EnableSaveItems(ftc_->XChanged);
}

bool FWindow::_FileSave_Action() {
    ftc_->DoSave();
    return true;
}

bool FWindow::_FileSaveAs_Action() {
    ftc_->DoSaveAs();
    return true;
}

bool FWindow::_TextBold_Action() {
    ccStyl()->SetBold();
    ccStyl()->Changed(20);
    return true;
}

bool FWindow::_TextItalic_Action() {
    ccStyl()->SetItalic();
    ccStyl()->Changed(20);
    return true;
}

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
