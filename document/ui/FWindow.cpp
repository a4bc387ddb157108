// The formatted-text document window.
#include "document/ui/FWindow.h"

#include "document/ui/FWindowStream.h"
#include "text/ui/DocumentSaving.h"

namespace tv {

FWindow::FWindow() : fw::Window(fw::WindowKind::Document, 600, 500) {
    setTitle(QStringLiteral("Untitled"));
    setResizable(true);
    ftc_ = add<FPane>(QStringLiteral("ftc"), 0, 0, 600, 500);
    ftc_->setAnchors(fw::AnchorAll);
    // A letter page with an inch of margin on every side until a document gives its own.
    ftc_->LeftMargin = ftc_->RightMargin = ftc_->TopMargin = ftc_->BottomMargin = 1;
    ftc_->open();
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
    ftc_->changeBoldStyle();
    return true;
}

bool FWindow::_TextItalic_Action() {
    ftc_->changeItalicStyle();
    return true;
}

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
