#pragma once
// A picture resized by its handles: the size before and after, in points,
// and the picture's place. Undo and redo give the picture at that place the
// stored size, mark its paragraph dirty and select the picture alone.
#include <cstdint>

#include "richtext/undo/FTCUndoBase.h"

namespace tv {

class FTCUndoImage : public FTCUndoBase {
public:
    FTCUndoImage(FTCUndoManager& manager, const FTInsertionOffset& offset, std::int64_t oldWidth,
                 std::int64_t oldHeight, std::int64_t newWidth, std::int64_t newHeight);
    QString className() const override { return QStringLiteral("FTCUndoImage"); }
    void undo() override { changePictureSize(oldWidth, oldHeight); }
    void redo() override { changePictureSize(newWidth, newHeight); }
    // The picture at the stored place takes the size; nothing when it is gone.
    void changePictureSize(std::int64_t width, std::int64_t height);

    std::int64_t oldWidth = 0, oldHeight = 0, newWidth = 0, newHeight = 0;
};

} // namespace tv
