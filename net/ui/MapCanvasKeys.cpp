// The net canvas's keys: the keyboard's node and the arrows that move it,
// the label edit, the new node and the link made by the keyboard; and the
// hand-over of a locked net's clicks, keys and cursor questions to its
// interaction script.
#include <utility>

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QTimer>

#include "framework/gui/Accessibility.h"
#include "framework/gui/Keys.h"
#include "net/Link.h"
#include "net/LinkStyle.h"
#include "net/Node.h"
#include "net/ui/ButtonPalette.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapWindow.h"
#include "net/ui/NodeTypeCanvas.h"
#include "script/MapContext.h"
#include "util/GeneralUConstants.h"

namespace tv {

namespace {

using fw::arrows::kDown;
using fw::arrows::kLeft;
using fw::arrows::kRight;
using fw::arrows::kUp;
constexpr QChar kEscape(27), kForwardDelete(127), kReturn(13), kEnter(3);

using fw::arrows::isArrow;

bool isKey(const QString& key, QChar c) { return key.size() == 1 && key.at(0) == c; }

// The node whose middle is nearest the point, nil in a net without nodes.
fw::Ref<Node> nearestTo(const Map& net, std::int64_t x, std::int64_t y) {
    fw::Ref<Node> best;
    std::int64_t bestDistance = 0;
    for (const fw::Ref<Node>& n : net.Nodes) {
        const std::int64_t dx = n->left + n->width / 2 - x, dy = n->top + n->height / 2 - y;
        const std::int64_t distance = dx * dx + dy * dy;
        if (!best || distance < bestDistance) {
            best = n;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

void MapCanvas::keyPressEvent(QKeyEvent* e) {
    modifiers_ = e->modifiers();
    // Insert has no character of its own: it is taken here. A locked net's
    // script never had it.
    if (e->key() == Qt::Key_Insert && !itsMap->Locked()) {
        fw::dispatch([this] { KeyNewNode(); });
        return;
    }
    // Neither has a character either. Taken here, the menu key makes no
    // second menu through the context-menu event the system sends for it.
    if ((e->key() == Qt::Key_Menu || (e->key() == Qt::Key_F10 && e->modifiers() == Qt::ShiftModifier))
        && !itsMap->Locked()) {
        fw::dispatch([this] { KeyMenu(); });
        return;
    }
    // Nor have the page keys, which walk the links.
    if ((e->key() == Qt::Key_PageDown || e->key() == Qt::Key_PageUp) && e->modifiers() == Qt::NoModifier
        && !itsMap->Locked()) {
        const bool forward = e->key() == Qt::Key_PageDown;
        fw::dispatch([this, forward] { MoveKeyLink(forward); });
        return;
    }
    ScrollCanvas::keyPressEvent(e);
}

void MapCanvas::contextMenuEvent(QContextMenuEvent* e) {
    // A right click opened its menu at the press; a menu key reaches here
    // only when no key press took it.
    if (e->reason() == QContextMenuEvent::Keyboard && !itsMap->Locked())
        fw::dispatch([this] { KeyMenu(); });
}

void MapCanvas::KeyMenu() {
    if (KeyLinking())
        KeyLinkCancel();
    const fw::Ref<Node> node = KeyNode();
    QPoint at = rect().center();
    if (node) {
        SetKeyNode(node);
        at = QPoint(int(node->left + node->width / 2 - oriX), int(node->top + node->height / 2 - oriY));
    }
    // The menu is the one a right click on that node (or on no node) opens.
    const fw::Ref<Node> pointed = std::exchange(mouseOver, node);
    menuAt_ = mapToGlobal(at);
    DoMenu();
    menuAt_.reset();
    mouseOver = pointed;
}

bool MapCanvas::Event_KeyDown(const QString& key) { return DoKeyDown(key); }

bool MapCanvas::DoKeyDown(const QString& key) {
    if (itsMap->Locked()) {
        ScriptInteract(QStringLiteral("Key"), key);
        return true;
    }
    if (KeyLinking()) {
        if (isArrow(key)) {
            KeyLinkMove(key);
            return true;
        }
        if (isKey(key, kReturn) || isKey(key, kEnter)) {
            KeyLinkMake();
            return true;
        }
        KeyLinkCancel();
        if (isKey(key, kEscape))
            return true;
    }
    if (key == GeneralU::gDelete || isKey(key, kForwardDelete)) {
        // The link the keyboard is on is what the user hears and means,
        // not the node it meets: Delete takes that link away, one step.
        if (const fw::Ref<Link> link = KeyLink()) {
            const fw::Ref<Node> from = link->startNode, to = link->endNode;
            RecordEdit(QStringLiteral("Change Links"), [&] { itsMap->LinkEdit(from, to, -1, false, true); });
            TellLinkEdit(*from, *to, -1);
            return true;
        }
        KeyDeleteNodes();
        return true;
    }
    if (isArrow(key)) {
        if (!commandHeld()) {
            MoveKeyNode(key);
            return true;
        }
        const std::int64_t step = shiftHeld() ? 10 : 1;
        const QChar k = key.at(0);
        NodesNudge(k == kLeft ? -step : k == kRight ? step : 0, k == kUp ? -step : k == kDown ? step : 0, false);
        return true;
    }
    // With no node selected Return does nothing: passed on, it would
    // confirm the label field's words left from before into a node again.
    if (isKey(key, kReturn) || isKey(key, kEnter)) {
        KeyEditNode();
        return true;
    }
    if (commandHeld() && key.compare(QStringLiteral("l"), Qt::CaseInsensitive) == 0) {
        KeyLinkStart();
        return true;
    }
    return false;
}

fw::Ref<Node> MapCanvas::KeyNode() const {
    // A click or a rubber band changes the selection: the keyboard follows it.
    if (const fw::Ref<Node> n = keyNode_.lock(); n && n->sel > 0)
        return n;
    for (const fw::Ref<Node>& n : itsMap->Nodes)
        if (n->sel > 0)
            return n;
    return {};
}

fw::Ref<Node> MapCanvas::FocusedNode() const {
    const fw::Ref<Node> end = KeyLinkEnd();
    return KeyLinking() && end ? end : KeyNode();
}

fw::Ref<Link> MapCanvas::KeyLink() const {
    const fw::Ref<Link> link = keyLink_.lock();
    if (!link || KeyLinking() || itsMap->Links.indexOf(link) < 0)
        return {};
    const fw::Ref<Node> node = KeyNode();
    return !node || link->startNode == node || link->endNode == node ? link : nullptr;
}

void MapCanvas::MoveKeyLink(bool forward) {
    KeyLinkCancel();
    const fw::Ref<Node> node = KeyNode();
    QList<fw::Ref<Link>> links;
    for (const fw::Ref<Link>& l : itsMap->Links)
        if (!node || l->startNode == node || l->endNode == node)
            links.append(l);
    if (links.isEmpty()) {
        setKeyLink(nullptr);
        fw::announce(this, node ? QStringLiteral("No links at ") + SpokenNode(*node) : QStringLiteral("No links"));
        return;
    }
    const qsizetype n = links.size();
    qsizetype at = links.indexOf(KeyLink());
    at = at < 0 ? (forward ? 0 : n - 1) : (at + (forward ? 1 : n - 1)) % n;
    setKeyLink(links[at]);
    ScrollToShow(links[at]->GetRect());
    fw::notifyAccessibleFocus(this, FocusedChild());
}

void MapCanvas::SetKeyNode(const fw::Ref<Node>& node) {
    if (!node)
        return;
    if (const fw::Ref<Node> open = opennode(); open && open != node)
        setOpennode(nullptr);
    SetSelectAll(0, true);
    node->SetSelect(1, true);
    keyNode_ = node;
    setKeyLink(nullptr);
    ScrollToShow(*node);
    RepaintRect(nullptr);
    fw::notifyAccessibleFocus(this, int(node->IndexInMap()));
}

void MapCanvas::MoveKeyNode(const QString& arrow) {
    const fw::Ref<Node> from = KeyNode();
    const std::int64_t at = from ? from->IndexInMap() : -1;
    if (at < 0) {
        SetKeyNode(nearestTo(*itsMap, oriX + width() / 2, oriY + height() / 2));
        return;
    }
    const int next = ButtonPalette::Nearest(ButtonPalette::PlacesOf(itsMap->Nodes), int(at), arrow);
    // From a link the keyboard walked to, an arrow goes back to the nodes,
    // to the keyboard's own when none lies that way.
    if (next >= 0)
        SetKeyNode(itsMap->Nodes[next]);
    else if (KeyLink())
        SetKeyNode(from);
}

void MapCanvas::ScrollToShow(const cRect& node) {
    const std::int64_t left = node.left - oriX, top = node.top - oriY;
    if (left < 0 || left + node.width > width())
        ScrollToX(node.left + node.width / 2 - width() / 2);
    if (top < 0 || top + node.height > height())
        ScrollToY(node.top + node.height / 2 - height() / 2);
}

bool MapCanvas::KeyEditNode() {
    const fw::Ref<Node> node = KeyNode();
    if (!node)
        return false;
    SetSelectAll(0, true);
    node->sel = 3;
    keyNode_ = node;
    RepaintRect(node.get());
    setOpennode(node);
    EditDiaOpen(false);
    return true;
}

void MapCanvas::BeginNewNode() {
    KeyLinkCancel();
    if (const fw::Ref<Node> open = opennode()) {
        open->SetSelect(1, true);
        setOpennode(nullptr);
        RepaintRect(nullptr);
    }
    // The confirm places the node beside it (EditOpenNode), or at the
    // click point, clear of every node.
    besideNode_ = KeyNode();
    if (besideNode_.expired())
        CenterPos();
}

void MapCanvas::KeyNewNode() {
    MapWindow* window = GetWindow();
    if (!window)
        return;
    BeginNewNode();
    window->SplitPosition(3, true);
    fw::announce(this, QStringLiteral("New node begun: type its label"));
    if (window->EditorsTyped())
        window->LabelField()->SetSelected();
    else
        EditDia(window->NodeTypes()->GetIndex(), window->GetMark(), QString(), QString());
}

void MapCanvas::KeyDeleteNodes() {
    QStringList names;
    for (const fw::Ref<Node>& n : itsMap->Nodes)
        if (n && n->sel > 0)
            names << SpokenNode(*n);
    qsizetype links = 0;
    for (const fw::Ref<Link>& l : itsMap->Links)
        links += l && ((l->startNode && l->startNode->sel > 0) || (l->endNode && l->endNode->sel > 0));
    const qsizetype before = itsMap->Nodes.count();
    DeleteSelected();
    if (names.isEmpty() || itsMap->Nodes.count() == before)
        return;
    QString said = names.size() == 1 ? QStringLiteral("Node %1 deleted").arg(names.first())
                                     : QStringLiteral("%1 nodes deleted: %2").arg(names.size()).arg(names.join(QStringLiteral(", ")));
    if (links > 0)
        said += links == 1 ? QStringLiteral(", with 1 link") : QStringLiteral(", with %1 links").arg(links);
    fw::announce(this, said);
}

void MapCanvas::KeyLinkStart() {
    const fw::Ref<Node> from = KeyNode();
    if (!from)
        return;
    linkFrom_ = from;
    linkTo_.reset();
    setKeyLink(nullptr);
    fw::announce(this, QStringLiteral("Link from %1: choose its end").arg(SpokenNode(*from)));
}

void MapCanvas::KeyLinkMove(const QString& arrow) {
    const fw::Ref<Node> from = linkFrom_.lock();
    if (!from)
        return;
    const fw::Ref<Node> to = linkTo_.lock();
    const QList<QRect> places = ButtonPalette::PlacesOf(itsMap->Nodes);
    const int fromAt = int(from->IndexInMap());
    const int at = to ? int(to->IndexInMap()) : fromAt;
    if (fromAt < 0 || at < 0)
        return;
    int next = ButtonPalette::Nearest(places, at, arrow);
    if (next == fromAt)   // the start node is no end: the arrow goes on past it
        next = ButtonPalette::Nearest(places, fromAt, arrow);
    if (next < 0)
        return;
    const fw::Ref<Node> end = itsMap->Nodes[next];
    linkTo_ = end;
    ScrollToShow(*end);
    ShowKeyLinkBand();
    fw::notifyAccessibleFocus(this, next);
}

void MapCanvas::ShowKeyLinkBand() {
    const fw::Ref<Node> from = linkFrom_.lock(), to = linkTo_.lock();
    cRect& band = itsMap->TempRect;
    band.Inval(3);
    if (from && to) {
        const std::int64_t x1 = from->left + from->width / 2, y1 = from->top + from->height / 2;
        const std::int64_t x2 = to->left + to->width / 2, y2 = to->top + to->height / 2;
        band.PointsToRect(x1, y1, x2, y2, (x1 - x2) * (y1 - y2) > 0 ? 2 : 3);
        band.Inval(3);
    } else {
        band.active = 0;
    }
    RepaintRect(nullptr);
}

void MapCanvas::KeyLinkMake() {
    const fw::Ref<Node> from = linkFrom_.lock(), to = linkTo_.lock();
    KeyLinkCancel();
    if (!from || !to || from == to || itsMap->Locked())
        return;
    MapWindow* window = GetWindow();
    const std::int64_t type = window ? window->GetSelectedLink() : 0;
    RecordEdit(QStringLiteral("Change Links"), [&] { itsMap->LinkEdit(from, to, type, false, true); });
    TellLinkEdit(*from, *to, type);
    // The keyboard goes on from the end it went to.
    SetKeyNode(to);
}

void MapCanvas::TellLinkEdit(const Node& from, const Node& to, std::int64_t type) {
    if (type < 0) {
        fw::announce(this, QStringLiteral("Link removed from %1 to %2").arg(SpokenNode(from), SpokenNode(to)));
        return;
    }
    QString made = QStringLiteral("Link made from %1 to %2").arg(SpokenNode(from), SpokenNode(to));
    if (const fw::Ref<LinkStyle> style = itsMap->GetLinkStyle(type); style && !style->name.isEmpty())
        made += QStringLiteral(", ") + style->name;
    fw::announce(this, made);
}

void MapCanvas::KeyLinkCancel() {
    if (!KeyLinking() && linkTo_.expired())
        return;
    const bool banded = !linkTo_.expired();
    linkFrom_.reset();
    linkTo_.reset();
    if (!banded)
        return;
    ShowKeyLinkBand();
    // The keyboard is back at the start node.
    if (const fw::Ref<Node> node = KeyNode(); node && hasFocus())
        fw::notifyAccessibleFocus(this, int(node->IndexInMap()));
}

void MapCanvas::Event_GotFocus() {
    ScrollCanvas::Event_GotFocus();
    // Qt announces the canvas after this; its node (or link) is announced
    // after that.
    if (fw::accessibleClientListens())
        QTimer::singleShot(0, this, [this] {
            if (const int child = FocusedChild(); child >= 0 && hasFocus())
                fw::notifyAccessibleFocus(this, child);
        });
}

void MapCanvas::Event_LostFocus() {
    KeyLinkCancel();
    ScrollCanvas::Event_LostFocus();
}

void MapCanvas::ScriptInteract(const QString& eventName, const QString& argument) {
    mScriptN = -1;
    if (interactScript.isEmpty())
        interactScript = QLatin1Char('/') + itsMap->Data(QStringLiteral("LastScript")) + QLatin1Char('/');
    if (mScriptRunning)
        return;
    const fw::Ref<MapContext> scripts = itsScripts;
    if (!scripts)
        return;
    QStringList arguments;
    fw::Variant interaction;
    if (mouseOver) {
        mouseOver->temp = mouseOver->IndexInMap();
        arguments << mouseOver->GetMessage(trackX + oriX, trackY + oriY, interaction);
    } else {
        arguments << QStringLiteral("-1");
    }
    if (!argument.isEmpty())
        arguments << argument;
    // Events that come while a script runs (it may show a dialog) are dropped.
    mScriptRunning = true;
    scripts->ScriptRun(interactScript + eventName, arguments, interaction);
    mScriptRunning = false;
    mScriptN = scripts->vGetI(0, {});
}

void MapCanvas::AddLocalScripts() {
    if (itsMap->itsFile.isNull() || !itsScripts)
        return;
    itsScripts->ScriptFolderAddAll(QStringLiteral("NetScripts"), itsMap->itsFile.parent());
}

} // namespace tv
