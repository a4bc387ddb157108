#pragma once
// One undo step of a net canvas: what an edit changed in the net (a
// MapChange, as the net was before it), the name the Undo menu item shows,
// and the canvas's scroll origin when the step was taken, so that undoing
// puts the view back too.
//
// A step is taken open, holding the net's parts as they stood (MapParts),
// and closed once the edit is over (the net's changed parts kept, the rest
// let go): its time and memory go with what changed, not with the net.
//
//   auto step = fw::Ref<tv::MapUndo>::make(tv::MapParts(*net), "Drag", canvas.oriX, canvas.oriY);
//   ... the edit ...
//   step->Close(*net);        // the moved nodes and their links
#include <cstdint>
#include <optional>
#include <utility>

#include "framework/core/Variant.h"
#include "net/MapChange.h"
#include "net/MapParts.h"

namespace tv {

class MapUndo : public fw::Object {
public:
    MapUndo(MapParts before, QString stepName, std::int64_t originX, std::int64_t originY)
        : name(std::move(stepName)), oriX(originX), oriY(originY), before_(std::move(before)) {}
    MapUndo(MapChange change, QString stepName, std::int64_t originX, std::int64_t originY)
        : name(std::move(stepName)), oriX(originX), oriY(originY), change_(std::move(change)) {}

    QString className() const override { return QStringLiteral("MapUndo"); }

    // Still holding the net's parts as they stood.
    bool Open() const { return before_.has_value(); }
    // Whether the net's text is what it was when the step was taken; a
    // closed step tells whether it holds any change.
    bool Unchanged(const Map& net) const { return before_ ? before_->SameAs(net) : change_.Empty(); }
    // Keeps what of the net differs from the parts the step was taken of,
    // and lets the parts go; nothing for a closed step.
    void Close(const Map& net) {
        if (!before_)
            return;
        change_ = MapChange::Between(*before_, net);
        before_.reset();
    }
    // The parts an open step holds, for an edit that keeps in them what it
    // changes as it reaches it (MapParts::KeepNode); null once closed.
    MapParts* Parts() { return before_ ? &*before_ : nullptr; }
    // What a closed step puts back.
    const MapChange& Change() const { return change_; }
    // Roughly the memory the step holds, in bytes: its change once closed.
    qsizetype Bytes() const { return change_.Bytes(); }

    QString name;
    std::int64_t oriX;
    std::int64_t oriY;
    // The net's saved state (Map::SavedState) when the step was taken from a
    // net without unsaved changes, 0 otherwise: stepping back to this
    // step's state then makes the net as saved again, as long as it was not
    // saved since.
    std::uint64_t savedState = 0;

private:
    std::optional<MapParts> before_;
    MapChange change_;
};

} // namespace tv
