// Grid helpers: opening a grid window, the bound of analysis powers.
#include <algorithm>
#include <optional>

#include "framework/core/DiskLooks.h"
#include "framework/core/Exceptions.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Numbers.h"
#include "framework/core/Ref.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "grid/GridWindowInterface.h"
#include "util/FileU.h"
#include "framework/core/LookAside.h"
#include "util/cText.h"

namespace tv::GridU {

// Construct is a hook that has to be set before any window can be made. A null reference comes
// back both when it is unset and when it yields no window, so callers must test the result.
fw::Ref<GridWindowInterface> MakeGridWindow(const fw::Ref<Grid>& grid) {
    if (!GridWindowInterface::Construct)
        return nullptr;
    auto w = GridWindowInterface::Construct(grid);
    if (!w)
        return nullptr;
    w->Show();
    w->InitFromGrid();
    return w;
}

fw::Ref<GridWindowInterface> OpenMadeGrid(const fw::Ref<Grid>& grid, const QString& title) {
    auto w = MakeGridWindow(grid);
    if (!w)
        return nullptr;
    w->setTitle(title);
    w->Changed = true;
    return w;
}

// Holds a power within 0.01 to 100: 250 becomes 100 and 0 becomes 0.01.
QString FixPower(const QString& power) { return fw::str(std::clamp(fw::val(power), 0.01, 100.0)); }

// The result tells the outcomes apart: stopped when the worker gave no answer, there without a
// grid when the file exists but could not be read or decoded, and a grid only after full success.
// A null file gives the untouched default result.
GridFileRead ReadGridFile(const fw::FolderItem& file, const QString& what, bool followLink) {
    GridFileRead result;
    if (file.isNull())
        return result;
    // What the worker finds is its own until it returns.
    struct Found {
        fw::FolderItem file;
        bool there = false;
        bool read = false;
        QByteArray bytes;
        FileU::FileNote note;
        cText::Decoded decoded;
    };
    // The file and the flag are captured by value, so the worker uses no variable of this
    // function. An empty optional means there is no answer about the file, which is not the same
    // as a missing file.
    const std::optional<Found> found = fw::LookAside<Found>(what, [file, followLink] {
        Found f;
        f.file = followLink ? FileU::Resolve(file) : file;
        const QString path = f.file.nativePath();
        f.there = fw::looks::exists(path) && !fw::looks::isFolder(path);
        QString why;
        if (!f.there || !fw::readRegularFile(path, Grid::kMaxFileBytes, f.bytes, why))
            return f;
        f.read = true;
        f.note = FileU::NoteBytes(f.file, f.bytes);
        // Decoded here too: the text's decoding touches nothing but the bytes.
        f.decoded = cText::Decode(f.bytes);
        return f;
    });
    if (!found) {
        result.stopped = true;
        return result;
    }
    result.file = found->file;
    result.there = found->there;
    if (!found->read)
        return result;   // unreadable: no grid either
    auto grid = Grid::New();
    grid->setitsFile(result.file);
    grid->mFileNote = found->note;
    try {
        cText text;
        text.file = result.file;
        text.fileNote = found->note;
        text.TakeDecoded(found->bytes, found->decoded);
        if (grid->DecodeOnScale(text) != 0)
            return result;
    } catch (const fw::IOException&) {
        return result;
    }
    // Set last, so a grid whose decoding failed or threw is never handed out.
    result.grid = grid;
    return result;
}

} // namespace tv::GridU
