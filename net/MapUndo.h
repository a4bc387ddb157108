#pragma once
// One undo step of a net canvas: the whole net as text, the name the Undo
// menu item shows, and the canvas's scroll origin when the step was taken,
// so that undoing puts the view back too.
//
// The text is kept exactly as the net wrote it, line ends and all: a step is
// taken before every edit of a net that may be large, and is read back only
// through a text source of its own (which settles the line ends then), so
// the snapshot costs no second pass over the whole net.
//
//   tv::MapUndo step(net->Encode(false, false), "Drag", canvas.oriX, canvas.oriY);
#include <cstdint>
#include <utility>

#include "text/cUndo.h"

namespace tv {

class MapUndo : public cUndo {
public:
    MapUndo(const QString& text, const QString& stepName, std::int64_t originX, std::int64_t originY)
        : cUndo(text, stepName, AsWritten{}), oriX(originX), oriY(originY) {}

    QString className() const override { return QStringLiteral("MapUndo"); }

    // Hands the text over and leaves the snapshot empty: for a snapshot that
    // is being dropped, whose room the next text of its net can be written in.
    QString TakeText() {
        Ptr = 0;
        OldPtr = 0;
        length = 0;
        return std::move(Data);
    }

    std::int64_t oriX;
    std::int64_t oriY;
    // The net's saved state (Map::SavedState) when the step was taken from a
    // net without unsaved changes, 0 otherwise: stepping back to this
    // snapshot then makes the net as saved again, as long as it was not
    // saved since.
    std::uint64_t savedState = 0;
};

} // namespace tv
