#pragma once
// A net's parts as they stand, taken before an edit so that what the edit
// changed can be told and kept afterwards (MapChange): every node's written
// fields, every link's, the groups' member lists and the net's head (its
// first line, data and type lists as written). The nodes, links and groups
// themselves are held, not copied, and their texts are shared with them: a
// pass over the nodes that copies a few numbers each, far less than writing
// the net's text. Parts taken of some nodes and links cost only those.
//
//   tv::MapParts before(*net);
//   node->MoveMeBy(10, 0, false);
//   tv::MapChange change = tv::MapChange::Between(before, *net);   // the node and its links
#include <array>
#include <cstdint>
#include <vector>

#include <QImage>
#include <QString>

#include "framework/core/Array.h"
#include "framework/core/Color.h"
#include "framework/core/Dictionary.h"
#include "framework/core/Ref.h"
#include "util/cRect.h"

namespace tv {

class Link;
class Map;
class MapChange;
class Node;
class NodeGroup;

class MapParts {
public:
    explicit MapParts(const Map& net);
    // The parts of the nodes and links an edit moves or changes in place (a
    // gesture's drag set, a command's nodes, with the links that meet them),
    // or of none for an edit that keeps them as it reaches them (KeepNode,
    // KeepLink): the node and link lists, and every other node and link but
    // for the net moved as a whole (Map::Offset) meanwhile, are taken to
    // stay as they are. Its time goes with the nodes and links kept, not
    // with the net.
    MapParts(const Map& net, const fw::Array<fw::Ref<Node>>& nodes, const fw::Array<fw::Ref<Link>>& links);

    // Keeps, in parts of some nodes and links, a node's or link's part as it
    // stands, before the edit changes it; each node and link at most once.
    void KeepNode(const fw::Ref<Node>& node);
    void KeepLink(const fw::Ref<Link>& link);
    // The same, after a layout changed the node's size and nothing else that
    // is written: its size before.
    void KeepResized(const fw::Ref<Node>& node, std::int64_t width, std::int64_t height);
    // The same, after a layout moved the link's ends and nothing else: its
    // ends before.
    void KeepLaidOut(const fw::Ref<Link>& link, std::int64_t startX, std::int64_t startY, std::int64_t endX,
                     std::int64_t endY);

    // Whether the net's text as it stands would be the one it had when the
    // parts were taken (found without writing it).
    bool SameAs(const Map& net) const;

    // What a node's record holds, with what is laid out from it.
    struct NodePart {
        fw::Ref<Node> node;
        std::int64_t type = 0;
        std::int64_t left = 0, top = 0, width = 0, height = 0;
        std::uint32_t mark = 0;
        bool back = false;
        // An index into `extras` for a picture or a chart, else -1.
        std::int32_t extra = -1;
        QString label, note;
    };
    // What a picture's or a chart's record holds beyond a node's.
    struct ExtraPart {
        QString fid;
        QImage picture;
        QString chart;
    };
    struct LinkPart {
        fw::Ref<Link> link;
        const Node* start = nullptr;
        const Node* end = nullptr;
        std::array<std::int64_t, 2> type{0, 0};
        std::int64_t flags = 0;
        std::int64_t startX = 0, startY = 0, endX = 0, endY = 0;
        QString label;
        // The two end nodes held, in a part a change keeps: they may have
        // left the net since. Empty in a part listed without them.
        fw::Ref<Node> startHeld{}, endHeld{};
    };
    struct GroupPart {
        fw::Ref<NodeGroup> group;
        fw::Array<fw::Ref<Node>> nodes;
        fw::Array<fw::Ref<NodeGroup>> groups;
    };
    // The first line, the data and the type lists as written, with what
    // the node and link section heads take from the net.
    struct HeadPart {
        QString text;
        fw::Ref<fw::Dictionary> data;
        std::int64_t status = 0;
        fw::Color back;
        std::int64_t linkbase = 0;
        fw::Ref<Node> cutoff;
    };

private:
    friend class MapChange;
    std::vector<NodePart> nodes_;
    std::vector<ExtraPart> extras_;
    std::vector<LinkPart> links_;
    std::vector<GroupPart> groups_;
    HeadPart head_;
    // Taken of some nodes and links only; how far the net had been moved
    // as a whole then.
    bool scoped_ = false;
    std::int64_t movedX_ = 0, movedY_ = 0;
    // The net's own rectangle, its extent as the canvas last set it.
    cRect extent_;
};

} // namespace tv
