// The formatted-text document window.
#include "document/FWindow.h"

#include "document/FWindowStream.h"

namespace tv {

FWindow::FWindow() : fw::Window(fw::WindowKind::Document, 600, 500) {
    setTitle(QStringLiteral("Untitled"));
    setResizable(true);
    ftc_ = add<FPane>(QStringLiteral("ftc"), 0, 0, 600, 500);
    // The pane starts at the window's own 600 by 500, and anchoring it on all sides keeps it
    // filling the window on a resize.
    ftc_->setAnchors(fw::AnchorAll);
}

const QStringList& FWindow::ModeMenuEntries() {
    static const QStringList entries{QStringLiteral("Preview"), QStringLiteral("No pagination"),
                                     QStringLiteral("No margins"), QStringLiteral("No wrap")};
    return entries;
}

// An index outside 0 to 3 is ignored: mode_ and the wrapping stay as they were.
void FWindow::SetModeMenu(int index) {
    if (index < 0 || index >= ModeMenuEntries().size())
        return;
    mode_ = index;
    // Only entry 3 turns wrapping off; 0, 1 and 2 all wrap at the widget's width, so going from 1
    // to 2 changes mode_ alone.
    ftc_->qt()->setLineWrapMode(index == 3 ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
}

// The window holds its stream weakly and does not keep it alive, so callers must expect a null
// Ref.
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
