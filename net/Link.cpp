// Links: construction, area, flags, label node and type deletion.
#include "net/Link.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "framework/core/Numbers.h"
#include "framework/core/ObjectRoom.h"

#include "net/Map.h"
#include "net/Node.h"

namespace tv {

namespace {

// A link with its values, its end points not yet placed.
fw::Ref<Link> made(const fw::Ref<Node>& start, const fw::Ref<Node>& end, std::int64_t type1, std::int64_t type2,
                   std::int64_t flags, QString label, fw::ObjectRoom* room = nullptr) {
    auto l = room ? room->make<Link>() : fw::Ref<Link>::make();
    l->startNode = start;
    l->endNode = end;
    l->type = {type1, type2};
    l->flags = flags;
    l->label = std::move(label);
    return l;
}

} // namespace

// Calls CalcLink with mode -1, which reads the joining mode through the start node, so start must
// be non-null and its net still alive.
fw::Ref<Link> Link::New(const fw::Ref<Node>& start, const fw::Ref<Node>& end, std::int64_t type1, std::int64_t type2,
                        std::int64_t flags_, const QString& label_) {
    fw::Ref<Link> l = made(start, end, type1, type2, flags_, label_);
    l->CalcLink(false, -1);
    return l;
}

fw::Ref<Link> Link::New(const Map& net, const fw::Ref<Node>& start, const fw::Ref<Node>& end, std::int64_t type1,
                        std::int64_t type2, std::int64_t flags_, QString label_, fw::ObjectRoom* room) {
    fw::Ref<Link> l = made(start, end, type1, type2, flags_, std::move(label_), room);
    // Goes straight to placeEnds so that neither the mode nor the types' forms are fetched through
    // the nodes' own reference to the net.
    l->placeEnds(net.CL(), &net);
    return l;
}

// The flag is stored inverted: on clears SameWay, off sets it. Active and LabelShown stay
// untouched.
void Link::setRev1(bool on) {
    if (on)
        flags &= ~std::int64_t(SameWay);
    else
        flags |= SameWay;
}

cRect Link::GetRect() const {
    return cRect(std::min(startX, endX) - 2, std::min(startY, endY) - 2, std::abs(startX - endX) + 2,
                 std::abs(startY - endY) + 2, 1);
}

// The wide margin depends on the label having text, not on LabelShown. The size grows by 2 * m
// because the corner has already moved out by m: x from 10 to 30 without a label gives left 2 and
// width 36, reaching 38.
void Link::Union(cRect& rect) const {
    const std::int64_t m = label.isEmpty() ? 8 : 500;
    rect.Union(std::min(startX, endX) - m, std::min(startY, endY) - m, std::abs(endX - startX) + 2 * m,
               std::abs(endY - startY) + 2 * m, 1);
}

// Moves only the end points. The nodes stay put, so a later CalcLink in mode 0 or 32 computes the
// points from the boxes again and drops this shift.
void Link::OffSet(std::int64_t dx, std::int64_t dy) {
    startX += dx;
    endX += dx;
    startY += dy;
    endY += dy;
}

bool Link::IsSelected() const { return startNode->sel > 0 && endNode->sel > 0; }

void Link::SetShow(bool show) {
    if (show)
        flags |= LabelShown;
    else
        flags &= ~std::int64_t(LabelShown);
}

fw::Ref<Node> Link::MakeLabelNode(bool force, const fw::Ref<Map>& net) const {
    if (label.isEmpty())
        return {};
    if (!force && (flags & LabelShown) == 0)
        return {};
    // Even force does not get past this: a link of length 0 gives no label node.
    if (startX == endX && startY == endY)
        return {};
    auto n = fw::Ref<Node>::make(net, 0);
    n->label = Node::CleanText(label.trimmed());
    // Only the first type decides where the label sits: 1 puts it two thirds of the way to the
    // end, 2 one third, anything else in the middle. With startX 0 and endX 300, a 1 gives 200 and
    // the middle gives 150.
    const std::int64_t ends = net->GetLinkStyle(type[0])->HasHeadTail();
    const double x = ends == 1 ? 0.667 : ends == 2 ? 0.333 : 0.5;
    n->left = fw::toInt64((1 - x) * double(startX) + x * double(endX));
    n->top = fw::toInt64((1 - x) * double(startY) + x * double(endY));
    n->CalcRectCentred();
    return n;
}

// Deleting type 1 turns {3, 1} into {2, -1}. A second type of -1 is never above a valid index, so
// it stays -1. Renumbered entries need no repaint, as only their index changes.
void Link::DeleteStyle(std::int64_t index, bool repaint) {
    for (std::size_t i = 0; i < type.size(); ++i) {
        if (type[i] == index) {
            // The first type falls back to type 0; a second type of the
            // deleted kind goes, so the link is not doubled with type 0.
            type[i] = i == 0 ? 0 : -1;
            if (repaint) {
                const cRect r = GetRect();
                r.Invalidate(nullptr);
            }
        } else if (type[i] > index) {
            --type[i];
        }
    }
}

} // namespace tv
