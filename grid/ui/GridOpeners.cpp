// Opening grid files: the file is decoded into a new grid, which is shown in
// its own window. A file that does not decode to a whole grid is left to the
// plain text window (the opener answers null).
#include "grid/ui/GridOpeners.h"

#include <new>

#include <QScopeGuard>

#include "framework/gui/Window.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "grid/ui/GridWindow.h"
#include "text/LogStream.h"
#include "util/Openers.h"
#include "util/cText.h"
#include "util/GeneralU.h"
#include "util/WorkProgress.h"

namespace tv {

namespace {

// Each later window of a table sits this far right of and below the one before.
constexpr int kCascade = 20;

// A file whose kind promised grids and that holds none: the user is told why
// (the reader's reason) before it opens as plain text, and the log, which
// keeps the reader's account, comes to the front. A text of no grid
// kind promised nothing and opens as text without a word, as does one that
// merely begins as a grid layout might and holds nothing of a grid.
void sayNotAGrid(cText& text, const QString& reason, bool nothingOfAGrid = false) {
    const std::int64_t kind = text.GetType();
    if (kind == cText::kPlain || kind == cText::kTagged || nothingOfAGrid)
        return;
    Openers::SayOpensAsText(text, QStringLiteral("grid"), reason);
    GeneralU::Log().ShowWindow();
}

fw::Window* openGrid(cText& text, std::int64_t) {
    // A grid whose window is not made opens as plain text: its text, let go
    // of while its records were read from the file's bytes, is made again.
    bool opened = false;
    bool bytesGone = false;
    const auto textBack = qScopeGuard([&] {
        if (opened || bytesGone || !text.TextReleased())
            return;
        try {
            text.MakeTextAgain();
        } catch (const std::bad_alloc&) {
            // Out of memory the caller shows no text: it says why.
        }
    });
    auto grid = Grid::New();
    if (grid->DecodeOnScale(text) != 0) {
        // Out of memory the text is not shown as plain text either: the
        // caller says why, once.
        if (grid->mDecodeOutOfMemory)
            throw std::bad_alloc();
        sayNotAGrid(text, grid->mDecodeReason, grid->mDecodeNothingOfAGrid);
        return nullptr;
    }
    // Only a native grid file can be saved back as it was read; a grid read
    // from any other format has no file, so saving asks for one.
    if (text.GetType() == cText::kGrid && !text.file.isNull()) {
        grid->setitsFile(text.file);
        grid->mFileNote = text.fileNote;
    }
    QString title = text.GetFileName(true);
    if (title.isEmpty())
        title = grid->GetName(true);
    // A new grid with a window maker installed always gets its window, so
    // the file's bytes, kept until now to show it as plain text, need not
    // stand beside the grid and its rows while the window is built.
    if (!grid->ItsWindow() && GridWindowInterface::Construct && text.TextReleased()) {
        text.ReleaseRawBytes();
        bytesGone = true;
    }
    try {
        if (!grid->WindowSetup(title))
            return nullptr;
    } catch (const WorkStopped&) {
        // Stopped while its window was built: the half-built window goes.
        if (auto window = grid->ItsWindow().as<GridWindow>())
            window->Close();
        throw;
    }
    auto window = grid->ItsWindow().as<GridWindow>();
    opened = window != nullptr;
    return window ? window->window() : nullptr;
}

fw::Window* openGrids(cText& text, std::int64_t) {
    QList<fw::Ref<Grid>> grids;
    QString reason;
    if (!GridU::DecodeSSGridData(text.GetData(), grids, &reason) && !reason.isEmpty()) {
        sayNotAGrid(text, reason);
        return nullptr;
    }
    fw::Window* last = nullptr;
    for (const auto& grid : grids) {
        if (!grid->WindowSetup(grid->GetName(false)))
            continue;
        auto window = grid->ItsWindow().as<GridWindow>();
        if (!window || !window->window())
            continue;
        // The grids came from a table, not from files of their own.
        window->Changed = true;
        fw::Window* shown = window->window();
        if (last)
            shown->setBounds(last->left() + kCascade, last->top() + kCascade, shown->contentWidth(),
                             shown->contentHeight());
        last = shown;
    }
    if (!last)
        sayNotAGrid(text, QStringLiteral("No grid could be read from the table."));
    return last;
}

} // namespace

void RegisterGridOpeners() {
    Openers::Register(OpenerKind::Grid, openGrid);
    Openers::Register(OpenerKind::Grids, openGrids);
}

} // namespace tv
