#pragma once
// The parts of a net that differ between two of its states, as they were
// in the earlier one: the nodes, links and groups whose written fields
// changed, the runs of the node and link lists that were replaced, the
// groups and the head (first line, data, type lists) when they changed.
// Putting a change into a net in the later state gives it the earlier
// state's text exactly, and answers the change that leads back: an undo
// step holds what an edit changed, not the net.
//
//   tv::MapParts before(*net);
//   net->AddNode(0, 10, 10, "Idea");
//   tv::MapChange back = tv::MapChange::Between(before, *net);   // the list's new run
//   QString why;
//   std::optional<tv::MapChange> again = back.PutInto(*net, why);  // the net as before
#include <cstdint>
#include <optional>
#include <vector>

#include <QString>

#include "net/MapParts.h"

namespace tv {

class MapChange {
public:
    MapChange() = default;

    // What of the net as it stands differs from the parts, as the parts
    // hold it.
    static MapChange Between(const MapParts& before, const Map& now);

    // True when the net's text is the same in both states (the net's
    // extent, which no text holds, may differ all the same).
    bool Empty() const;

    // Puts the change into the net, which stands in the later state, and
    // answers the change that puts the net back as it stood. Nothing is
    // changed, and the reader's reason is in `why`, when the type lists the
    // change holds do not read.
    std::optional<MapChange> PutInto(Map& net, QString& why) const;

    // Roughly the memory the change holds, in bytes.
    qsizetype Bytes() const;

private:
    using NodePart = MapParts::NodePart;
    using ExtraPart = MapParts::ExtraPart;
    using LinkPart = MapParts::LinkPart;
    using GroupPart = MapParts::GroupPart;
    using HeadPart = MapParts::HeadPart;

    // A list's run [at, at + out) of the later state is the run `in` of the earlier.
    // Between for parts taken of some nodes and links.
    static void betweenScoped(const MapParts& before, const Map& now, MapChange& change);
    // Keeps the node's part as it stood, with its extra taken along.
    void keepNode(const MapParts::NodePart& p, const MapParts& before);

    template <class T>
    struct Run {
        bool changed = false;
        qsizetype at = 0;
        qsizetype out = 0;
        std::vector<fw::Ref<T>> in;
    };
    // The nodes and links outside the runs, which both states hold, stand
    // in the later state moved by the shift (the net moved back to its
    // origin after an edit), beside what is listed.
    std::int64_t shiftX_ = 0;
    std::int64_t shiftY_ = 0;
    Run<Node> nodeRun_;
    Run<Link> linkRun_;
    // The nodes and links whose fields differ, as they were; the pictures'
    // and charts' parts their nodes name.
    std::vector<NodePart> nodes_;
    std::vector<ExtraPart> extras_;
    std::vector<LinkPart> links_;
    // Every group, when any group or member list differs.
    std::optional<std::vector<GroupPart>> groups_;
    std::optional<HeadPart> head_;
    cRect extent_;
};

} // namespace tv
