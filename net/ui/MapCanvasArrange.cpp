// The canvas's layout commands on the selection: aligning to the node under
// the mouse, spreading and separating (groups as wholes), same size,
// flipping, wrapping, minimising, nudging, typed locations; placing a new
// node beside the click point; and the link to the styles dialog. Each
// command is one undo step, kept only when it changed the net.
#include <QCursor>

#include "framework/gui/Window.h"
#include "net/Map.h"
#include "net/MapU.h"
#include "net/Node.h"
#include "net/cSelected.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapStylesDialog.h"
#include "net/ui/MapWindow.h"
#include "net/ui/NodeTypeCanvas.h"
#include "util/ui/GeneralUPlacement.h"

namespace tv {

namespace {

// The passes a spread or separate code asks for: 1 across, then 2 down.
template <class Pass>
void passes(std::int64_t code, Pass pass) {
    if (code & 1)
        pass(true);
    if (code & 2)
        pass(false);
}

} // namespace

void MapCanvas::NodesAlign(std::int64_t mode, bool repaint) {
    cSelected items(*itsMap, mouseOver);
    if (items.Bound() < 0)
        return;
    RecordEdit(QStringLiteral("Align Nodes"), items.Nodes(), [&] { items.Align(mode, repaint); });
    FixChangedMap();
}

void MapCanvas::NodesSpread(std::int64_t mode, bool repaint) {
    cSelected items(*itsMap, {});
    if (items.Bound() < 1)
        return;
    RecordEdit(QStringLiteral("Spread Nodes"), items.Nodes(), [&] {
        passes(mode, [&](bool across) {
            if (mode & 4)
                items.SpreadGaps(across, repaint);
            else
                items.SpreadCentres(across, repaint);
        });
    });
    FixChangedMap();
}

void MapCanvas::NodesSeparate(std::int64_t mode, std::int64_t distance, bool repaint) {
    cSelected items(*itsMap, {});
    if (items.Bound() < 1)
        return;
    RecordEdit(QStringLiteral("Separate Nodes"), items.Nodes(), [&] {
        passes(mode, [&](bool across) {
            if (mode & 4)
                items.SeparateGaps(across, distance, repaint);
            else
                items.SeparateCentres(across, distance, repaint);
        });
    });
    FixChangedMap();
}

void MapCanvas::NodesResize(bool sameWidth, bool sameHeight, bool repaint) {
    const auto nodes = MapU::CommandNodes(*itsMap, mouseOver);
    if (nodes.count() < 2)
        return;
    RecordEdit(QStringLiteral("Same Size Nodes"), nodes,
               [&] { MapU::NodesSameSize(*itsMap, nodes, sameWidth, sameHeight, repaint); });
    FixChangedMap();
}

void MapCanvas::NodesFlip(bool across, bool down, bool repaint) {
    const auto nodes = MapU::CommandNodes(*itsMap, mouseOver);
    if (nodes.count() < 2)
        return;
    RecordEdit(QStringLiteral("Flip Nodes"), nodes, [&] { MapU::NodesFlip(*itsMap, nodes, across, down, repaint); });
    // The nodes stay inside their union: the net needs no moving back.
    if (repaint)
        RepaintRect(nullptr);
}

void MapCanvas::NodesWrap(bool soft) {
    const auto nodes = MapU::CommandNodes(*itsMap, mouseOver);
    RecordEdit(QStringLiteral("Wrap Nodes"), nodes, [&] { MapU::setNodesWrap(nodes, soft); });
    FixChangedMap();
}

void MapCanvas::NodesMinimize(bool repaint) {
    const auto nodes = MapU::CommandNodes(*itsMap, mouseOver);
    if (nodes.isEmpty())
        return;
    RecordEdit(QStringLiteral("Minimize Nodes"), nodes, [&] { MapU::NodesMinimize(*itsMap, nodes, repaint); });
    FixChangedMap();
}

void MapCanvas::NodesNudge(std::int64_t dx, std::int64_t dy, bool withMouseOver) {
    const auto nodes = MapU::CommandNodes(*itsMap, withMouseOver ? mouseOver : fw::Ref<Node>());
    if (nodes.isEmpty())
        return;
    RecordEdit(QStringLiteral("Nudge Node"), nodes, [&] { MapU::NodesNudge(nodes, dx, dy); });
    FixChangedMap();
}

void MapCanvas::ChangePos(const fw::Ref<Node>& node, bool repaint) {
    node->Place(1, 0, repaint, 0, -8);
    clickX += 20;
    clickY += node->height + 2;
    if (repaint) {
        const QPoint at = mapFromGlobal(QCursor::pos());
        SetCursor(at.x(), at.y());
    }
}

void MapCanvas::NodesLocate(bool set) {
    const auto nodes = MapU::CommandNodes(*itsMap, mouseOver);
    if (nodes.isEmpty())
        return;
    const QString field = QStringLiteral("Label");
    if (!set) {
        itsMap->FieldWrite(MapU::LocationText(nodes), field);
        return;
    }
    const QString text = itsMap->FieldRead(field);
    RecordEdit(QStringLiteral("Set Node Locations"), nodes, [&] { MapU::LocationSet(*itsMap, nodes, text); });
    FixChangedMap();
}

void MapCanvas::StylesDia() {
    if (!itsMapStyles)
        itsMapStyles = new MapStylesDialog(this);
    const MapWindow* window = GetWindow();
    itsMapStyles->Setup(window ? window->NodeTypes()->GetIndex() : -1);
    itsMapStyles->showInFront();
}

void MapCanvas::StylesDiaFlip() {
    if (!itsMapStyles)
        StylesDia();
    else
        itsMapStyles->closeWindow();
}

void MapCanvas::CheckDialogHide() {
    if (itsMapStyles && GeneralU::GetFrontWindow() != GetWindow())
        itsMapStyles->hideWindow();
}

void MapCanvas::TransferStyles(Map& other) {
    if (itsMap->Locked())
        return;
    // The net says itself whether its text changed, and keeps in the step
    // the nodes and links it re-types or lays out anew.
    const fw::Ref<MapUndo> step = SnapshotOf(QStringLiteral("Transfer Styles"), {});
    if (itsMap->TransferStyles(other, nullptr, step->Parts()))
        KeepStep(step);
    // The transfer left the net's extent in its own rectangle.
    fixChangedNet(true);
    // The transfer is over: its step, which may keep every node, is closed
    // now, within the transfer, not at the start of the next command.
    CloseTopStep();
    if (MapWindow* window = GetWindow())
        window->TransferStyles();
}

} // namespace tv
