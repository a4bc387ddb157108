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
#include <functional>

#include <QList>
#include <QObject>
#include <QRect>
#include <QSize>

class QDialog;
class QWidget;

namespace fw {

// A screen: its full bounds and the area left for windows (less the menu bar,
// the dock, panels). Global pixel coordinates.
struct ScreenArea {
    QRect bounds;
    QRect available;
};
// The screens that placing and fitting consult; the platform's when unset.
// Tests set a list of their own.
inline std::function<QList<ScreenArea>()> gScreens;
// The screens in the platform's order (through gScreens when set).
QList<ScreenArea> screenAreas();
// The available area of the screen that holds the widget's centre, else of
// the first screen; an empty rectangle without screens.
QRect availableAreaOf(const QWidget& widget);

// The room the window manager's frame is allowed around a window when no
// shown window tells its real size: borders and a title bar.
inline constexpr QSize kFrameRoom{8, 48};

// The least size a window's content is given where its screen leaves it
// `room` and it needs `least`: held to the room, and where that makes it
// scroll along one axis, grown along the other by the scroll bar's extent
// as far as the room goes, so that it scrolls only along an axis the screen
// is too small for and nothing is cut at its edge the other way.
//   leastWithinRoom({340, 424}, {632, 340}, 14)   // {354, 340}: down only
QSize leastWithinRoom(QSize least, QSize room, int barExtent);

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
