// The net canvas's state, set-up and closing, painting, repainting,
// scrolling and the normalisation after an edit.
#include "net/ui/MapCanvas.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include <QPainter>

#include "framework/core/Color.h"
#include "framework/core/Graphics.h"
#include "framework/gui/DragItem.h"
#include "net/Link.h"
#include "net/MapView.h"
#include "net/ui/MapStylesDialog.h"
#include "net/ui/MapWindow.h"
#include "script/MapContext.h"

namespace tv {

namespace {

// Pixels are ints; net coordinates far away saturate at the edge of that range.
int pixels(std::int64_t v) {
    return int(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The ring a canvas with the keyboard draws inside its edge: wide and
// strong enough for a low-vision user to find.
constexpr int kCanvasFocusWidth = 2;

} // namespace

// What the net sees of its canvas. The net holds it weakly and the canvas
// strongly; once the canvas is gone its calls do nothing.
class MapCanvas::View : public MapView {
public:
    explicit View(MapCanvas* canvas) : canvas_(canvas) {}
    void FixChangedMap() override {
        if (canvas_)
            canvas_->FixChangedMap();
    }
    void CanvasRefresh() override {
        if (!canvas_)
            return;
        if (MapWindow* window = canvas_->GetWindow())
            window->refresh();
        canvas_->refresh();
    }
    void CanvasUndoSave(const QString& name) override {
        if (canvas_)
            canvas_->UndoSave(name);
    }
    void DiscardClick() override {
        if (canvas_)
            canvas_->mDiscardClick = true;
    }
    void LinkCheck() override {
        if (!canvas_)
            return;
        if (MapWindow* window = canvas_->GetWindow())
            window->LinkCheck();
    }
    void AddLocalScripts() override {
        if (canvas_)
            canvas_->AddLocalScripts();
    }
    void ScriptInteract(const QString& eventName, const QString& argument) override {
        if (canvas_)
            canvas_->ScriptInteract(eventName, argument);
    }

    QString ViewTitle() const override {
        const MapWindow* window = canvas_ ? canvas_->GetWindow() : nullptr;
        return window ? window->title() : QString();
    }
    std::int64_t ViewWidth() const override { return canvas_ ? canvas_->width() : 0; }
    std::int64_t ViewHeight() const override { return canvas_ ? canvas_->height() : 0; }
    QWidget* ViewWindow() const override { return canvas_ ? canvas_->GetWindow() : nullptr; }

    MapCanvas* canvas() const { return canvas_.data(); }

private:
    QPointer<MapCanvas> canvas_;
};

MapCanvas* MapCanvas::Of(const Map& net) {
    const fw::Ref<MapView> view = net.itsCanvas();
    const auto* mine = dynamic_cast<const View*>(view.get());
    return mine ? mine->canvas() : nullptr;
}

MapCanvas::MapCanvas(QWidget* parent, const QString& name, int index)
    : ScrollCanvas(parent, name, index), view_(fw::Ref<MapView>(std::make_shared<View>(this))) {
    // The drop event of the control comes here; DropObject below is the
    // canvas's own paste of a drop.
    fw::Control::DropObject.bind(this, &MapCanvas::Event_DropObject);
    // The canvas is usable as soon as it exists: the net is there before
    // the window first shows.
    Init();
}

MapCanvas::~MapCanvas() = default;

void MapCanvas::Init() {
    setAcceptFocus(true);
    acceptDropKind(QStringLiteral("text"));
    acceptDropKind(QStringLiteral("TNET"));
    acceptDropKind(QStringLiteral("file"));
    mouseOver = nullptr;
    itsMap = Map::New(view_);
    itsScripts = fw::Ref<MapContext>::make(this);
    itsScripts->ScriptFolderAdd(QStringLiteral("NetScripts"));
    CenterPos();
}

void MapCanvas::Event_Open() { ScrollCanvas::Event_Open(); }

void MapCanvas::Event_Close() {
    if (itsMapStyles)
        itsMapStyles->closeWindow();
    Clear();
    ScrollCanvas::Event_Close();
}

void MapCanvas::Event_Paint(fw::Graphics& g, const QRegion& exposed) {
    // A repaint of part of the window draws only what meets that part, and
    // a chart of many items (a large grid's cells) only those in its rows.
    const QRect seen = Map::PaintedPart(width(), height(), exposed.boundingRect());
    const double dy = g.painter().deviceTransform().dy();
    g.setShownRows(double(seen.top()) + dy, double(seen.top() + seen.height()) + dy);
    itsMap->PaintMap(g, 0, width(), height(), oriX, oriY, exposed.boundingRect());
    // The keyboard is here: a ring inside the edge, over the net, whichever
    // way the focus came (the canvas's only other mark is a node selected,
    // which a click makes too).
    if (hasFocus() && width() > 2 * kCanvasFocusWidth && height() > 2 * kCanvasFocusWidth) {
        QPainter& p = g.painter();
        p.save();
        p.setRenderHint(QPainter::Antialiasing, false);
        const QColor ring = fw::markColour(palette().color(QPalette::Active, QPalette::Highlight),
                                              itsMap->GetBackColor().toQColor());
        const int w = kCanvasFocusWidth;
        p.fillRect(0, 0, width(), w, ring);
        p.fillRect(0, height() - w, width(), w, ring);
        p.fillRect(0, w, w, height() - 2 * w, ring);
        p.fillRect(width() - w, w, w, height() - 2 * w, ring);
        // The link the keyboard walked to, in a ring of its own.
        if (const QRect box = keyLinkBox(); !box.isEmpty()) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(ring, w, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            p.drawRect(QRectF(box).adjusted(w / 2.0, w / 2.0, -w / 2.0, -w / 2.0));
        }
        p.restore();
    }
}

QRect MapCanvas::keyLinkBox() const {
    const fw::Ref<Link> link = KeyLink();
    if (!link)
        return {};
    const cRect b = link->GetRect();
    // Clear of the line, as wide as the ring on each side.
    const int margin = 2 + kCanvasFocusWidth;
    return QRect(pixels(b.left - oriX) - margin, pixels(b.top - oriY) - margin, pixels(b.width) + 2 * margin,
                 pixels(b.height) + 2 * margin);
}

void MapCanvas::setKeyLink(const fw::Ref<Link>& link) {
    if (keyLink_.lock() == link)
        return;
    update(keyLinkBox());
    keyLink_ = link;
    update(keyLinkBox());
}

void MapCanvas::setItsMap(const fw::Ref<Map>& net) {
    // A step holds what an edit changed in the net it was taken of.
    if (net != itsMap) {
        UndoData.clear();
        RedoData.clear();
        pendingStep_ = nullptr;
    }
    itsMap = net;
    itsMap->setItsCanvas(view_);
    mouseOver = nullptr;
    bandHit = nullptr;
    NodesD.reset();
    refresh();
}

void MapCanvas::setOrigin(std::int64_t x, std::int64_t y) {
    oriX = x;
    oriY = y;
    refresh();
}

void MapCanvas::takeFocus() { setFocus(); }

void MapCanvas::SetSelectAll(std::int64_t state, bool repaint) {
    itsMap->SetSelectAll(state, true);
    if (repaint)
        RepaintRect(nullptr);
}

void MapCanvas::SetNodeSelect(std::int64_t index, std::int64_t state, bool repaint) {
    itsMap->SetNodeSelect(index, state, true);
    if (repaint)
        RepaintRect(nullptr);
}

void MapCanvas::SetNodeMark(std::int64_t index, std::uint32_t mark, bool repaint) {
    itsMap->SetNodeMark(index, mark, true);
    if (repaint)
        RepaintRect(nullptr);
}

void MapCanvas::RepaintRect(const cRect* rect) {
    if (!rect) {
        cRect& area = cRect::InvalidArea();
        if (area.active == 0)
            return;
        const cRect pending = area;
        area = cRect();
        RepaintRect(&pending);
        return;
    }
    const cRect r = rect->RepaintArea(oriX, oriY, width(), height());
    if (r.width <= 0 || r.height <= 0)
        return;
    invalidate(pixels(r.left), pixels(r.top), pixels(r.width), pixels(r.height));
}

void MapCanvas::FixChangedMap() { fixChangedNet(false); }

void MapCanvas::fixChangedNet(bool extentKnown) {
    RepaintRect(nullptr);
    std::int64_t dx = 0, dy = 0;
    if (extentKnown)
        itsMap->ShiftToOrigin(dx, dy);
    else
        itsMap->SurroundRectNormal(dx, dy);
    if (dx != 0 || dy != 0) {
        oriX += dx;
        oriY += dy;
    }
    if (MapWindow* window = GetWindow())
        window->AdjustScrollBars();
    takeFocus();
}

void MapCanvas::scrollPixels(int dx, int dy) {
    scroll(dx, dy);
    // The focus ring moved with the pixels: its edges are drawn again.
    if (hasFocus()) {
        const int t = int(std::min<std::int64_t>(std::int64_t(kCanvasFocusWidth) + std::abs(std::int64_t(dx)) +
                                                     std::abs(std::int64_t(dy)),
                                                 std::max(width(), height())));
        update(0, 0, width(), t);
        update(0, height() - t, width(), t);
        update(0, 0, t, height());
        update(width() - t, 0, t, height());
    }
}

void MapCanvas::ScrollToX(std::int64_t x) {
    const std::int64_t d = oriX - x;
    oriX = x;
    scrollPixels(pixels(d), 0);
    if (MapWindow* window = GetWindow())
        window->AdjustScrollBars();
}

void MapCanvas::ScrollToY(std::int64_t y) {
    const std::int64_t d = oriY - y;
    oriY = y;
    scrollPixels(0, pixels(d));
    if (MapWindow* window = GetWindow())
        window->AdjustScrollBars();
}

void MapCanvas::ScrollByX(std::int64_t dx) {
    scrollPixels(pixels(-dx), 0);
    oriX += dx;
}

void MapCanvas::ScrollByY(std::int64_t dy) {
    scrollPixels(0, pixels(-dy));
    oriY += dy;
}

void MapCanvas::CenterPos() {
    clickX = width() / 2;
    clickY = height() / 2;
}

MapWindow* MapCanvas::GetWindow() const { return dynamic_cast<MapWindow*>(trueWindow()); }

QString MapCanvas::GetTitle() const {
    const MapWindow* window = GetWindow();
    return window ? window->title() : QString();
}

fw::Ref<Map> MapCanvas::Selected() { return itsMap->MakeSelectedMap(); }

} // namespace tv
