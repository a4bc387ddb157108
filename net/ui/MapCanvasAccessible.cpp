// What a screen reader reads of a net canvas: a list whose items are the
// net's nodes (children 0 to n-1, in the net's order, so that a child's
// index is its node's index) and then its links. A node's item is named by
// its label and described by its type; a link's is named by the two nodes
// it joins and its type, after its label when it has one (a reader says a
// list item's name, not its description), and related to them: the start
// node controls it, it controls the end node, which is how the bus tells a
// link's direction. The keyboard walks to a link (MoveKeyLink), which then
// is the focused item.
//
// The items are made when a client first asks for them and kept in the
// accessibility cache under the canvas's interface, which deletes them with
// itself (Qt's own tables keep their cells so). An item whose node or link
// is gone (deleted, or rebuilt by an undo) reports itself invalid, and a new
// item is made for what now stands at that index.
#include <type_traits>

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

#include "net/Link.h"
#include "net/LinkStyle.h"
#include "net/Node.h"
#include "net/ui/MapCanvas.h"
#include "text/Style.h"

namespace tv {

namespace {

class CanvasAccessible;

// A name said in one line: a label's line breaks are spaces.
QString spoken(const QString& text) {
    QString s = text;
    s.replace(QChar(13), QChar(' '));
    s.replace(QChar(10), QChar(' '));
    return s.simplified();
}

// The item while the list still holds it, nil once it is gone; `at` keeps
// where it was last found, so that the question is answered at once while
// nothing before it changed.
template <class Item>
fw::Ref<Item> stillListed(const fw::Array<fw::Ref<Item>>& list, const fw::WeakRef<Item>& weak, qsizetype& at) {
    const fw::Ref<Item> item = weak.lock();
    if (!item)
        return {};
    if (at >= 0 && at < list.count() && list[at] == item)
        return item;
    for (qsizetype i = 0; i < list.count(); ++i)
        if (list[i] == item) {
            at = i;
            return item;
        }
    return {};
}

QString counted(qsizetype n, const char* what) {
    return QStringLiteral("%1 %2%3").arg(n).arg(QLatin1String(what)).arg(n == 1 ? "" : "s");
}

// A type's name as a listener understands it: an analysis's chart names
// its types by codes ("gT" for its titles), said in words.
QString spokenType(const QString& name) {
    static const QHash<QString, QString> words{
        {QStringLiteral("gT"), QStringLiteral("title")},
        {QStringLiteral("gE"), QStringLiteral("element")},
        {QStringLiteral("gC"), QStringLiteral("construct")},
        {QStringLiteral("gR"), QStringLiteral("rating")},
        {QStringLiteral("gS"), QStringLiteral("scree")},
        {QStringLiteral("gL"), QStringLiteral("label line")},
        {QStringLiteral("gA"), QStringLiteral("axis")},
        {QStringLiteral("gD"), QStringLiteral("construct dimension")},
        {QStringLiteral("gP"), QStringLiteral("plane line")},
    };
    return words.value(name, spoken(name));
}

// An item of the canvas's list: a node or a link, held weakly.
class ItemAccessible : public QAccessibleInterface {
public:
    explicit ItemAccessible(MapCanvas* canvas) : canvas_(canvas) {}

    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        QAccessibleInterface* p = parent();
        return p ? p->window() : nullptr;
    }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(canvas_.data()); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    // The item's box in net coordinates.
    virtual cRect box() const = 0;
    QRect rect() const override {
        if (!isValid())
            return {};
        const cRect b = box();
        const QPoint at = canvas_->mapToGlobal(QPoint(int(b.left - canvas_->oriX), int(b.top - canvas_->oriY)));
        return QRect(at, QSize(int(b.width), int(b.height)));
    }

protected:
    // Outside the canvas's view an item is off the screen.
    void addPlace(QAccessible::State& s) const {
        if (!QRect(canvas_->mapToGlobal(QPoint(0, 0)), canvas_->size()).intersects(rect()))
            s.offscreen = true;
    }

    QPointer<MapCanvas> canvas_;
};

class NodeAccessible : public ItemAccessible {
public:
    NodeAccessible(MapCanvas* canvas, const fw::Ref<Node>& node) : ItemAccessible(canvas), node_(node) {}

    const void* item() const { return node_.lock().get(); }
    // The node while the net still holds it.
    fw::Ref<Node> live() const { return canvas_ ? stillListed(canvas_->itsMap->Nodes, node_, at_) : nullptr; }
    // Where the net holds it, -1 once it is gone.
    int index() const { return live() ? int(at_) : -1; }
    bool isValid() const override { return bool(live()); }
    cRect box() const override { return live()->GetRect(); }

    QString text(QAccessible::Text t) const override {
        const fw::Ref<Node> node = live();
        if (!canvas_ || !node)
            return {};
        switch (t) {
        case QAccessible::Name:
            return canvas_->SpokenNode(*node);
        case QAccessible::Description: {
            const Style* type = canvas_->itsMap->ListedStyle(node->type);
            return type ? spokenType(type->name) : QString();
        }
        default:
            return {};
        }
    }

    QAccessible::State state() const override {
        QAccessible::State s;
        const fw::Ref<Node> node = live();
        if (!node) {
            s.invalid = true;
            return s;
        }
        s.selectable = true;
        s.focusable = true;
        s.selected = node->sel > 0;
        s.focused = canvas_->hasFocus() && index() == canvas_->FocusedChild();
        addPlace(s);
        return s;
    }

private:
    fw::WeakRef<Node> node_;
    mutable qsizetype at_ = -1;
};

class LinkAccessible : public ItemAccessible {
public:
    LinkAccessible(MapCanvas* canvas, const fw::Ref<Link>& link) : ItemAccessible(canvas), link_(link) {}

    const void* item() const { return link_.lock().get(); }
    // The link while the net still holds it.
    fw::Ref<Link> live() const { return canvas_ ? stillListed(canvas_->itsMap->Links, link_, at_) : nullptr; }
    // Where the net holds it, -1 once it is gone.
    int index() const { return live() ? int(at_) : -1; }
    bool isValid() const override { return bool(live()); }
    cRect box() const override { return live()->GetRect(); }

    QString text(QAccessible::Text t) const override {
        const fw::Ref<Link> link = live();
        if (!link)
            return {};
        return t == QAccessible::Name ? canvas_->SpokenLink(*link) : QString();
    }

    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.focusable = true;
        s.focused = canvas_->hasFocus() && int(canvas_->itsMap->Nodes.count()) + index() == canvas_->FocusedChild();
        addPlace(s);
        return s;
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override;

private:
    fw::WeakRef<Link> link_;
    mutable qsizetype at_ = -1;
};

class CanvasAccessible : public QAccessibleWidget {
public:
    explicit CanvasAccessible(MapCanvas* canvas) : QAccessibleWidget(canvas, QAccessible::List) {}
    ~CanvasAccessible() override {
        for (const QAccessible::Id id : std::as_const(items_))
            QAccessible::deleteAccessibleInterface(id);
    }

    MapCanvas* canvas() const { return static_cast<MapCanvas*>(widget()); }
    const Map& net() const { return *canvas()->itsMap; }

    int childCount() const override { return int(net().Nodes.count() + net().Links.count()); }

    QAccessibleInterface* child(int index) const override {
        const qsizetype nodes = net().Nodes.count();
        if (index < 0 || index >= childCount())
            return nullptr;
        if (index < nodes)
            return itemOf(net().Nodes[index]);
        return itemOf(net().Links[index - nodes]);
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (const auto* n = dynamic_cast<const NodeAccessible*>(child))
            return n->index();
        if (const auto* l = dynamic_cast<const LinkAccessible*>(child); l && l->index() >= 0)
            return int(net().Nodes.count()) + l->index();
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint at = canvas()->mapFromGlobal(QPoint(x, y));
        const fw::Ref<Node> hit = canvas()->itsMap->FindHitNode(at.x() + canvas()->oriX, at.y() + canvas()->oriY);
        return hit ? itemOf(hit) : nullptr;
    }

    QAccessibleInterface* focusChild() const override {
        return canvas()->hasFocus() ? child(canvas()->FocusedChild()) : nullptr;
    }

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
            return QStringLiteral("Nodes and links");
        case QAccessible::Description:
            return counted(net().Nodes.count(), "node") + QStringLiteral(", ") + counted(net().Links.count(), "link");
        default:
            return QAccessibleWidget::text(t);
        }
    }

    // Several nodes are selected at once (Shift, a rubber band).
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.multiSelectable = true;
        return s;
    }

    template <class Item, class Interface = std::conditional_t<std::is_same_v<Item, Node>, NodeAccessible, LinkAccessible>>
    QAccessibleInterface* itemOf(const fw::Ref<Item>& item) const {
        const void* key = item.get();
        if (const auto found = items_.constFind(key); found != items_.cend()) {
            auto* known = dynamic_cast<Interface*>(QAccessible::accessibleInterface(*found));
            if (known && known->item() == key)
                return known;
            // What stood here is gone and another took its place in memory.
            QAccessible::deleteAccessibleInterface(*found);
            items_.erase(found);
        }
        forgetGone();
        auto* made = new Interface(canvas(), item);
        items_.insert(key, QAccessible::registerAccessibleInterface(made));
        return made;
    }

private:
    // The items of nodes and links gone, once the items outnumber the
    // nodes and links there are.
    void forgetGone() const {
        if (items_.size() <= 2 * childCount() + 16)
            return;
        for (auto it = items_.begin(); it != items_.end();) {
            QAccessibleInterface* i = QAccessible::accessibleInterface(*it);
            if (i && i->isValid()) {
                ++it;
                continue;
            }
            QAccessible::deleteAccessibleInterface(*it);
            it = items_.erase(it);
        }
    }

    mutable QHash<const void*, QAccessible::Id> items_;
};

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> LinkAccessible::relations(QAccessible::Relation match) const {
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> found;
    const fw::Ref<Link> link = live();
    auto* list = dynamic_cast<CanvasAccessible*>(parent());
    if (!link || !list)
        return found;
    if (match & QAccessible::Controller)
        found.append({list->itemOf(link->startNode), QAccessible::Controller});
    if (match & QAccessible::Controlled)
        found.append({list->itemOf(link->endNode), QAccessible::Controlled});
    return found;
}

} // namespace

QAccessibleInterface* MapCanvas::makeAccessible() { return new CanvasAccessible(this); }

QString MapCanvas::SpokenNode(const Node& node) const {
    const QString label = spoken(node.label);
    return label.isEmpty() ? QStringLiteral("node") : label;
}

QString MapCanvas::SpokenLink(const Link& link) const {
    QString said = QStringLiteral("from %1 to %2").arg(SpokenNode(*link.startNode), SpokenNode(*link.endNode));
    if (const fw::Ref<LinkStyle> type = itsMap->GetLinkStyle(link.type[0]); type && !type->name.isEmpty())
        said += QStringLiteral(", ") + spokenType(type->name);
    const QString label = spoken(link.label);
    return label.isEmpty() ? said : label + QStringLiteral(", ") + said;
}

int MapCanvas::FocusedChild() const {
    if (const fw::Ref<Link> link = KeyLink())
        return int(itsMap->Nodes.count() + itsMap->Links.indexOf(link));
    const fw::Ref<Node> node = FocusedNode();
    return node ? int(node->IndexInMap()) : -1;
}

} // namespace tv
