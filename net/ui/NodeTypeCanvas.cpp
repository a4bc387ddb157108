/*
 * Shows the node types as sample nodes in a private net and lets the mouse, the keyboard or a
 * screen reader choose one. The chosen type is the sample whose sel is above 0; GetIndex, GetType
 * and accessibleFace all read it from there, and ChangeSelection moves it. The arrows move a
 * separate position, keyAt_, which becomes the choice only through ChooseKeyType and is dropped by
 * SetIndex and DoClick. Painting stores the offsets ox and oy that DoClick needs to turn a control
 * point into a net point.
 */
#include "net/ui/NodeTypeCanvas.h"

#include "framework/core/Clock.h"
#include "framework/core/Graphics.h"
#include "framework/core/ListOf.h"
#include "framework/gui/Accessibility.h"
#include "framework/gui/Keys.h"
#include "net/MapU.h"
#include "net/Node.h"
#include "net/ui/ButtonPalette.h"

namespace tv {

NodeTypeCanvas::NodeTypeCanvas(QWidget* parent, const QString& name, int index)
    : fw::Canvas(parent, name, index), itsMap(Map::New()) {
    setAcceptFocus(true);
}

// The empty net was made with the control, so that samples set up before
// the window first shows are kept.
void NodeTypeCanvas::Event_Open() { fw::Canvas::Event_Open(); }

void NodeTypeCanvas::Event_Close() {
    itsMap->Clear();
    // samples_ describes the nodes just cleared, so it goes with them; otherwise the next
    // SetupNodes would compare against samples that no longer exist.
    samples_ = {};
    fw::Canvas::Event_Close();
}

bool NodeTypeCanvas::Event_MouseDown(int x, int y) { return DoClick(x, y); }

bool NodeTypeCanvas::Event_KeyDown(const QString& key) {
    if (key == QStringLiteral(" ")) {
        ChooseKeyType();
        return true;
    }
    // Return chooses, then confirms the editors as it does in them.
    if (key == QString(QChar(13)) || key == QString(QChar(3))) {
        ChooseKeyType();
        return false;
    }
    const bool arrow = fw::arrows::isArrow(key);
    if (!arrow || itsMap->Nodes.isEmpty())
        return false;
    const std::int64_t at = KeyIndex();
    // With no type chosen and no keyboard position, the first arrow lands on type 0, whichever
    // arrow it is.
    const int next = at < 0 ? 0 : ButtonPalette::Neighbour(ButtonPalette::PlacesOf(itsMap->Nodes), int(at), key);
    // Only the keyboard moves: the node open in the editors keeps its type
    // until Space or Return chooses this one.
    if (next >= 0 && next != at) {
        keyAt_ = next;
        refresh();
        fw::notifyAccessibleFocus(this, next);
    }
    // An arrow at the palette's edge stays in the palette.
    return true;
}

// The range check matters once the net has shrunk: after Event_Close has cleared it, a left-over
// keyAt_ of 2 is ignored and GetIndex gives -1.
std::int64_t NodeTypeCanvas::KeyIndex() const {
    return keyAt_ >= 0 && keyAt_ < itsMap->Nodes.count() ? keyAt_ : GetIndex();
}

// The position is read before keyAt_ is reset, or it would be lost. Nothing is raised when it is
// already the chosen type.
void NodeTypeCanvas::ChooseKeyType() {
    const std::int64_t at = KeyIndex();
    keyAt_ = -1;
    if (at < 0 || at >= itsMap->Nodes.count() || at == GetIndex())
        return;
    SetIndex(at);
    // Raised after SetIndex, so that a handler asking GetIndex gets the new type. It is passed as
    // a single click, which in MapWindow::NodeTypeClicked creates no node.
    Clicked(at, false);
    refresh();
    fw::announce(this, QStringLiteral("Type %1 chosen").arg(itsMap->Nodes[at]->label));
}

void NodeTypeCanvas::Event_Paint(fw::Graphics& g, const QRegion&) { DoPaint(g); }

void NodeTypeCanvas::SetupNodes(const Map& net, std::int64_t width) {
    // The window's types change one at a time (an Apply, a rename), so the
    // samples of the others are taken as they were laid out.
    if (itsMap->MakeStyleNodes(net, width, samples_))
        itsMap->SurroundRectNormal();
    // The two extra pixels leave a margin of one on each side: a net 200 wide gives a control of
    // 202, and sampleOffset then yields (200 - 202) / 2 = -1.
    setWidth(int(itsMap->width + 2));
    setHeight(int(itsMap->height + 2));
    // Also drops keyAt_, which counted in the earlier set of types. With no types at all this
    // selects none.
    SetIndex(0);
}

bool NodeTypeCanvas::DoClick(int x, int y) {
    keyAt_ = -1;
    const fw::Ref<Node> hit = itsMap->FindHitNode(x + ox, y + oy);
    const std::int64_t index = hit ? hit->IndexInMap() : -1;
    ChangeSelection(hit);
    const std::int64_t now = fw::Clock::ticks();
    // Only the time since the previous press counts, not its place. As each press stores its own
    // time, a third quick press is again reported as double.
    Clicked(index, now - TimeDown <= MapU::MDoubleTime);
    TimeDown = now;
    return false;
}

void NodeTypeCanvas::ChangeSelection(const fw::Ref<Node>& node) {
    const fw::Ref<Node> old = GetSelectedNode();
    // Choosing the chosen node again, or none when none is chosen, neither repaints nor notifies.
    if (node == old)
        return;
    if (old) {
        // The old sample is cleared before the new one is set, so two are never selected together
        // on the way.
        UpdateNode(old, 0);
        fw::notifyAccessibleChecked(this, int(old->IndexInMap()));
    }
    if (node) {
        UpdateNode(node, 1);
        const int index = int(node->IndexInMap());
        fw::notifyAccessibleChecked(this, index);
        if (hasFocus())
            fw::notifyAccessibleFocus(this, index);
    }
}

fw::DrawnFace NodeTypeCanvas::accessibleFace() const {
    fw::DrawnFace face;
    face.role = QAccessible::List;
    // Worked out afresh rather than taken from ox and oy, which hold nothing useful until the
    // first paint.
    const QPoint o = sampleOffset();
    for (const fw::Ref<Node>& n : itsMap->Nodes) {
        fw::DrawnFace type;
        type.role = QAccessible::ListItem;
        type.name = n->label;
        type.checked = n->sel > 0;
        type.focused = n->IndexInMap() == KeyIndex();
        type.rect = QRect(int(n->left - o.x()), int(n->top - o.y()), int(n->width), int(n->height));
        type.actions = fw::listOf({QAccessibleActionInterface::pressAction()});
        face.items.push_back(type);
    }
    return face;
}

void NodeTypeCanvas::doAccessibleAction(const QString& action, int item) {
    (void)action;
    if (item < 0 || item >= itsMap->Nodes.count())
        return;
    const Node& n = *itsMap->Nodes[item];
    const QPoint o = sampleOffset();
    // DoClick adds ox and oy back, so they must match the offset subtracted here. A sample at left
    // 30, 40 wide, with ox = -1 is pressed at x = 51, which DoClick turns into 50, its middle.
    ox = o.x();
    oy = o.y();
    DoClick(int(n.left + n.width / 2 - ox), int(n.top + n.height / 2 - oy));
}

fw::Ref<Node> NodeTypeCanvas::GetSelectedNode() const {
    for (const fw::Ref<Node>& n : itsMap->Nodes)
        if (n->sel > 0)
            return n;
    return {};
}

void NodeTypeCanvas::UpdateNode(const fw::Ref<Node>& node, std::int64_t state) {
    if (state != -1)
        node->sel = state;
    // The margin of 5 takes in the keyboard frame, which DoPaint draws 3 outside the node with a
    // pen of 2.
    invalidate(int(node->left - ox - 5), int(node->top - oy - 5), int(node->width + 10), int(node->height + 10));
}

std::int64_t NodeTypeCanvas::GetIndex() const {
    for (qsizetype i = 0; i < itsMap->Nodes.count(); ++i)
        if (itsMap->Nodes[i]->sel > 0)
            return i;
    return -1;
}

QString NodeTypeCanvas::GetType() const {
    const fw::Ref<Node> n = GetSelectedNode();
    return n ? n->label : QString();
}

// MapWindow::UpdateStyleInfo takes the name before SetupNodes and gives it back here, because a
// type's index can change when the palette is rebuilt.
void NodeTypeCanvas::SetType(const QString& name) {
    if (itsMap->Nodes.isEmpty())
        return;
    SetIndex(itsMap->FindStyleN(name, 0));
}

// Raises no Clicked, so code can set the choice without it counting as a press.
void NodeTypeCanvas::SetIndex(std::int64_t index) {
    keyAt_ = -1;
    if (index >= 0 && index < itsMap->Nodes.count())
        ChangeSelection(itsMap->Nodes[index]);
    else
        ChangeSelection({});
}

QPoint NodeTypeCanvas::sampleOffset() const { return QPoint(int((itsMap->width - width()) / 2), -1); }

void NodeTypeCanvas::DoPaint(fw::Graphics& g) {
    const QPoint o = sampleOffset();
    ox = o.x();
    oy = o.y();
    itsMap->PaintMap(g, 0, width(), height(), ox, oy);
    drawFocusRing(g, 0);
    // The type the arrows went to, framed apart from the chosen one.
    if (hasFocus() && keyAt_ >= 0 && keyAt_ < itsMap->Nodes.count() && keyAt_ != GetIndex()) {
        const Node& n = *itsMap->Nodes[keyAt_];
        g.setForeColor(palette().color(QPalette::Highlight));
        g.setPenSize(2);
        g.drawRect(double(n.left - ox - 3), double(n.top - oy - 3), double(n.width + 6), double(n.height + 6));
        g.setPenSize(1);
    }
}

} // namespace tv
