// Where the net window's parts lie and how they move: the stacked upper
// panel, the split between it and the canvas with its handle, the scroll
// bars that follow the net's extent and the canvas origin, the window's size
// for its net, its background, the deferred repaint and the saved place.
#include <array>

#include <QScopedValueRollback>

#include "framework/core/Timer.h"
#include "framework/gui/Rectangle.h"
#include "framework/gui/ScrollBar.h"
#include "framework/gui/Separator.h"
#include "net/Map.h"
#include "net/Node.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapStylesDialog.h"
#include "net/ui/MapWindow.h"
#include "net/ui/MapWindowLayout.h"
#include "net/ui/NodeTypeCanvas.h"
#include "text/ui/EditPane.h"
#include "util/ExtendsU.h"
#include "util/ui/GeneralUPlacement.h"

namespace tv {

namespace {

int bottomOf(const fw::Control* c) { return c->top() + c->height(); }

// Shown exactly when the part is not hidden: the window may not be on screen yet.
bool shown(const QWidget* w) { return !w->isHidden(); }

// Sets a bar from a setting; the bar raises its change at once, which the
// window ignores while NoScroll is set.
void apply(fw::ScrollBar* bar, const MapWindowLayout::ScrollSetting& s) {
    bar->setMaximum(s.maximum);
    bar->setMinimum(s.minimum);
    bar->setValue(s.value);
    bar->setLineStep(s.lineStep);
    bar->setPageStep(s.pageStep);
}

} // namespace

void MapWindow::PositionAll() {
    LinkRect()->setTop(bottomOf(NodeTypes()) + 3);
    MarkRect()->setTop(bottomOf(LinkRect()));
    NoteField()->setTop(bottomOf(MarkRect()) + 3);
    const int w = contentWidth();
    NodeTypes()->setLeft((w - NodeTypes()->width()) / 2);
    LinkRect()->setLeft((w - LinkRect()->width()) / 2);
    MarkRect()->setLeft((w - MarkRect()->width()) / 2);
    // Set only when it changes: a raised minimum resizes the window, which lays it out again.
    const QSize least = LeastSize();
    if (least != minSize_) {
        minSize_ = least;
        setMinSize(least.width(), least.height());
    }
}

QSize MapWindow::LeastSize() {
    return QSize(MarkRect()->width(), bottomOf(NoteField()) + 3 + kMinCanvas + ScrollBarX()->height());
}

void MapWindow::SplitMove(int position, bool relative) {
    if (relative) {
        if (position == 0)
            return;
        position += Splitter()->top();
    }
    const int s = std::min(bottomOf(NoteField()) + 3, std::max(0, position));
    if (s == Splitter()->top())
        return;
    for (fw::Control* part : std::array<fw::Control*, 5>{LabelRect(), NodeTypes(), LinkRect(), MarkRect(), NoteField()})
        part->setVisible(bottomOf(part) < s);
    Splitter()->setTop(s);
    // Folded, there is nothing above the canvas for the line to part from it.
    EditSeparator()->setTop(s - 1);
    EditSeparator()->setVisible(s > 0);
    ScrollBarY()->setTop(s + Splitter()->height());
    ScrollBarY()->setHeight(ScrollBarX()->top() - ScrollBarY()->top() + 1);
    MapCanvas& canvas = itsMapCanvas();
    canvas.setTop(s);
    canvas.setHeight(ScrollBarX()->top() - s);
}

void MapWindow::SplitAdjust() {
    int s = 0;
    if (shown(NoteField()))
        s = bottomOf(NoteField()) + 3;
    else if (shown(MarkRect()))
        s = bottomOf(MarkRect()) + 3;
    else if (shown(LinkRect()))
        s = bottomOf(LinkRect()) + 3;
    else if (shown(NodeTypes()))
        s = bottomOf(NodeTypes()) + 3;
    else if (!shown(LabelRect()))
        s = 0;
    else
        s = bottomOf(LabelField()) + 3;
    SplitMove(s, false);
}

int MapWindow::SplitPositionGet() {
    if (shown(NoteField()))
        return 5;
    if (shown(MarkRect()))
        return 4;
    if (shown(LinkRect()))
        return 3;
    if (shown(NodeTypes()))
        return 2;
    return shown(LabelRect()) ? 1 : 0;
}

void MapWindow::SplitPosition(int level, bool onlyOpen) {
    if (level < 0 || level > 5)
        return;
    if (onlyOpen && SplitPositionGet() >= level)
        return;
    const fw::Control* above[] = {LabelField(), NodeTypes(), LinkRect(), MarkRect(), NoteField()};
    SplitMove(level == 0 ? 0 : bottomOf(above[level - 1]) + 3, false);
}

void MapWindow::AdjustScrollBars() {
    const MapCanvas& canvas = itsMapCanvas();
    const Map& net = *canvas.itsMap;
    // Also when setting a bar throws, the bars scroll again afterwards.
    const QScopedValueRollback<bool> hold(NoScroll, true);
    apply(ScrollBarX(), MapWindowLayout::Scroll(net.width, canvas.width(), canvas.oriX));
    apply(ScrollBarY(), MapWindowLayout::Scroll(net.height, canvas.height(), canvas.oriY));
    // Setting the bars never applies the threshold field's text nor moves
    // the focus: that is the user's Return or the arrows.
}

void MapWindow::ScrollBarX_ValueChanged() {
    if (!NoScroll)
        itsMapCanvas().ScrollToX(ScrollBarX()->value() - MapWindowLayout::kScrollBias);
}

void MapWindow::ScrollBarY_ValueChanged() {
    if (!NoScroll)
        itsMapCanvas().ScrollToY(ScrollBarY()->value() - MapWindowLayout::kScrollBias);
}

bool MapWindow::Splitter_MouseDown(int, int y) {
    posy = y;
    return true;
}

void MapWindow::Splitter_MouseDrag(int, int y) { SplitMove(y - posy, true); }

void MapWindow::Splitter_MouseUp(int, int) {
    SplitAdjust();
    AdjustScrollBars();
}

void MapWindow::Splitter_Open() { Splitter()->setFillColor(Qt::black); }

void MapWindow::WindowSize(int minWidth, int minHeight) {
    const Map& net = *itsMapCanvas().itsMap;
    std::int64_t w = minWidth, h = minHeight;
    MapWindowLayout::WindowSize(net.width, net.top, net.height, w, h);
    ExtendsU::PlaceWindow(this, int(std::min<std::int64_t>(w, 32000)), int(std::min<std::int64_t>(h, 32000)), true);
    ShowTopLeftContent();
}

void MapWindow::ShowTopLeftContent() {
    MapCanvas& canvas = itsMapCanvas();
    const Map& net = *canvas.itsMap;
    // The first screenful of rows that hold anything, and the left-most
    // of what stands in them: a chart centred over a wider one below it
    // (a synopsis's histograms over its scree plot) starts far right of
    // the net's own corner.
    std::int64_t top = 0, left = 0;
    bool any = false;
    for (const fw::Ref<Node>& n : net.Nodes)
        if (!any || n->top < top) {
            top = n->top;
            any = true;
        }
    if (!any) {
        AdjustScrollBars();
        return;
    }
    any = false;
    for (const fw::Ref<Node>& n : net.Nodes)
        if (n->top < top + canvas.height() && (!any || n->left < left)) {
            left = n->left;
            any = true;
        }
    const auto into = [](std::int64_t origin, std::int64_t from, std::int64_t shown, std::int64_t start) {
        return from >= origin && from < origin + shown ? origin : std::max(start, from - Map::kSurround);
    };
    canvas.setOrigin(into(canvas.oriX, left, canvas.width(), net.left), into(canvas.oriY, top, canvas.height(), net.top));
    AdjustScrollBars();
}

void MapWindow::ShowMiddle() {
    MapCanvas& canvas = itsMapCanvas();
    const Map& net = *canvas.itsMap;
    const auto from = [](std::int64_t start, std::int64_t extent, std::int64_t shown) {
        return extent > shown ? start + (extent - shown) / 2 : std::int64_t(0);
    };
    canvas.setOrigin(from(net.left, net.width, canvas.width()), from(net.top, net.height, canvas.height()));
    AdjustScrollBars();
}

void MapWindow::WindowResized() {
    UpdateStyleInfo();
    // The bars follow the canvas's new size: a window the window manager
    // resizes after it was placed shows no scroll it does not have.
    AdjustScrollBars();
}

void MapWindow::Event_Resized() { WindowResized(); }

void MapWindow::Event_Resizing() { WindowResized(); }

void MapWindow::SetBackColor(std::uint32_t colour) {
    const QColor c = QColor::fromRgb(QRgb(0xFF000000u | (colour & 0xFFFFFFu)));
    setBackColor(c);
    LabelRect()->setFillColor(c);
    MarkRect()->setFillColor(c);
    refresh();
}

void MapWindow::SaveWindowProperties() {
    const MapCanvas& canvas = itsMapCanvas();
    canvas.itsMap->setData(QStringLiteral("Window"), MapWindowLayout::WindowState(left(), top(), contentWidth(),
                                                                                 contentHeight(), canvas.oriX,
                                                                                 canvas.oriY));
}

void MapWindow::RefreshMap() { TimerRefresh()->setMode(fw::Timer::Mode::Single); }

void MapWindow::TimerRefresh_Action() { itsMapCanvas().refresh(); }

void MapWindow::Event_Activate() {
    MapStylesDialog* dialog = itsMapCanvas().itsMapStyles;
    if (dialog && dialog->isHidden())
        dialog->showWindow();
}

void MapWindow::Event_Deactivate() { itsMapCanvas().CheckDialogHide(); }

} // namespace tv
