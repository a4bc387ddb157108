#pragma once
// Dialogs of Qt's own making (the file choosers, page setup, print, colour)
// on a small or scaled screen: each is held to the available area of its
// screen, less room for the window manager's frame, as the framework's own
// windows are. One whose least size is larger than that keeps its content
// in a scroll area, with its row of buttons below it, always in sight.
//
//   const fw::DialogsFitScreen fit;   // while it lives, every such dialog shown fits
//   QPageSetupDialog dlg(&printer, parent);
//   dlg.exec();
#include <QObject>
#include <QSize>

class QDialog;
class QScreen;

namespace fw {

// The room the window manager's frame is allowed around a window when no
// shown window tells its real size: borders and a title bar.
inline constexpr QSize kFrameRoom{8, 48};

// Fits the dialog to the available area of its screen (see above), once.
void fitDialogToScreen(QDialog& dialog);

// While it lives, every dialog (a QDialog window) that shows is fitted.
class DialogsFitScreen : public QObject {
public:
    DialogsFitScreen();
    ~DialogsFitScreen() override;
    DialogsFitScreen(const DialogsFitScreen&) = delete;
    DialogsFitScreen& operator=(const DialogsFitScreen&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace fw
