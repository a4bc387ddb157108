// The net object: construction, status, data values, emptying, extent and
// the hooks to its canvas.
#include "net/Map.h"

#include "framework/core/Date.h"
#include "net/Link.h"
#include "net/MapView.h"
#include "net/NetException.h"
#include "net/Node.h"
#include "net/NodeGroup.h"
#include "text/LogStream.h"
#include "util/GeneralUAlerts.h"
#include "util/GeneralUPlatform.h"
#include "util/TimeU.h"
#include "util/VersionU.h"

namespace tv {

namespace {

constexpr std::int64_t kTraceNets = 1;

} // namespace

// Date and time are both taken from one `now`, so they cannot fall on either side of midnight.
Map::Map() {
    // setData writes into this dictionary, so it must exist before the calls below.
    mData = fw::Dictionary::create();
    mBackColor = fw::rgb(255, 255, 255);
    mStatus = 32;
    const fw::Date now;
    setData(QStringLiteral("Date"), TimeU::IntDateYMD(now));
    setData(QStringLiteral("Time"), TimeU::IntTime(now));
    setData(QStringLiteral("Place"), GeneralU::GetIPAddress());
    if (VersionU::Trace(kTraceNets))
        GeneralU::Log().Writeln(QStringLiteral("Net constructor"));
}

Map::~Map() {
    if (VersionU::Trace(kTraceNets))
        GeneralU::Log().Writeln(QStringLiteral("Net destructor"));
}

fw::Ref<Map> Map::New() { return fw::Ref<Map>::make(); }

fw::Ref<Map> Map::New(const fw::Ref<MapView>& canvas) {
    fw::Ref<Map> net = New();
    net->setItsCanvas(canvas);
    return net;
}

// The net holds its canvas weakly and does not keep it alive. The result can be null, so the
// callers take it once and test it.
fw::Ref<MapView> Map::itsCanvas() const { return wrMapCanvas_.lock(); }
void Map::setItsCanvas(const fw::Ref<MapView>& canvas) { wrMapCanvas_ = canvas; }
// Null without a canvas or when the WindowOf hook is not set.
fw::Window* Map::GetWindow() const { return itsCanvas() && WindowOf ? WindowOf(*this) : nullptr; }
// Held weakly like the canvas, so the result is null when no cut-off node is set or it is gone.
fw::Ref<Node> Map::CutoffNode() const { return wrCutoffNode_.lock(); }
void Map::setCutoffNode(const fw::Ref<Node>& node) { wrCutoffNode_ = node; }

// A missing key reads as empty text.
QString Map::Data(const QString& key) const { return mData->lookup(key, fw::Variant()).toString(); }

// Empty and zero values are not stored, and setting one removes the entry. A value set to 0
// therefore reads back as empty text, not as "0".
void Map::setData(const QString& key, const fw::Variant& value) {
    const QString text = value.toString();
    if (text.isEmpty() || text == QLatin1String("0")) {
        if (mData->hasKey(key))
            mData->remove(key);
    } else {
        mData->setValue(key, value);
    }
}

QString Map::GetFileName() const {
    if (itsFile.isNull())
        return {};
    const QString name = itsFile.name();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Only the last extension is cut: "a.b.txt" gives "a.b". A name whose only dot comes first,
    // such as ".txt", stays whole.
    return dot > 0 ? name.left(dot) : name;
}

// Removes nodes, links and groups but keeps the styles, which Empty clears as well.
void Map::EmptyMap() {
    Nodes.clear();
    Links.clear();
    // The link index is keyed by node addresses, which may be used again once the nodes are gone.
    linksChanged_();
    // The groups are dissolved while the list still holds them.
    for (const fw::Ref<NodeGroup>& g : Groups)
        g->Dissolve();
    Groups.clear();
}

void Map::Empty() {
    EmptyMap();
    Styles.clear();
    LinkStyles.clear();
    MarkStyles.clear();
}

// Moves the nodes, the links and the net's own rectangle together, and adds the shift to the
// running totals in movedX_ and movedY_.
void Map::Offset(std::int64_t dx, std::int64_t dy) {
    for (const fw::Ref<Node>& n : Nodes)
        n->cRect::Offset(dx, dy);
    for (const fw::Ref<Link>& l : Links)
        l->OffSet(dx, dy);
    // The base class is named because a plain Offset would call this method again.
    cRect::Offset(dx, dy);
    movedX_ += dx;
    movedY_ += dy;
}

// With a null rect the result goes into the net's own rectangle. Only nodes count, not links, and
// the negative inset widens the result by kSurround.
void Map::SurroundRect(cRect* rect, bool selectedOnly) {
    cRect& target = rect ? *rect : *this;
    target.active = 0;
    for (const fw::Ref<Node>& n : Nodes)
        if (!selectedOnly || n->sel > 0)
            target.Union(n.get(), 0);
    target.Inset(-kSurround);
}

void Map::SurroundRectNormal(std::int64_t& dx, std::int64_t& dy) {
    SurroundRect(nullptr, false);
    ShiftToOrigin(dx, dy);
}

// Moves the net so that its top left corner is at 0, 0, and hands the shift back to the caller. A
// left of -20 and a top of 15 give dx 20 and dy -15.
void Map::ShiftToOrigin(std::int64_t& dx, std::int64_t& dy) {
    dx = -left;
    dy = -top;
    if (dx != 0 || dy != 0)
        Offset(dx, dy);
}

void Map::SurroundRectNormal() {
    std::int64_t dx = 0, dy = 0;
    SurroundRectNormal(dx, dy);
}

// Like the three hooks below, this does nothing when the net has no canvas.
void Map::CanvasRefresh() {
    if (const fw::Ref<MapView> view = itsCanvas())
        view->CanvasRefresh();
}

void Map::CanvasUpdate() {
    if (const fw::Ref<MapView> view = itsCanvas())
        view->FixChangedMap();
}

void Map::CanvasUndoSave(const QString& name) {
    if (const fw::Ref<MapView> view = itsCanvas())
        view->CanvasUndoSave(name);
}

void Map::DiscardClick() {
    if (const fw::Ref<MapView> view = itsCanvas())
        view->DiscardClick();
}

// Meant to be called before the types are added. Reaching kMaxTypes exactly is allowed: with one
// place free, adding one passes and adding two throws.
void Map::checkRoom(qsizetype count, qsizetype adding, const char* kind) {
    if (count + adding > kMaxTypes)
        throw NetException(QStringLiteral("A net holds at most %1 %2 types; this would make %3.")
                               .arg(kMaxTypes)
                               .arg(QString::fromLatin1(kind))
                               .arg(count + adding));
}

} // namespace tv
