// The batch of single-grid analyses on the SOCIO page: the ticked analyses
// of every selected grid, the last selected first, each on a copy of its
// grid that carries the collection's style grid's settings, so that all
// come out alike and the collection's grids keep their own settings.
//
// Each analysis opens a window, which only the main thread may do: the
// batch runs there a grid at a time, and between grids the events waiting
// are handled (the web server and timers answered), so that past the box's
// delay the box with Stop shows, and a Stop, a Quit or a signal that ends
// the program ends the batch at the next grid. The windows opened so far
// stay, and a program's end keeps their work as any other window's.
//
// A batch of more windows than it opens without asking asks first, once
// the first grid's windows are on the screen: what they took tells what
// all would take, in the program and as much again in the display server.
// When that is more than the machine has, the question offers the reports
// in one document a kind instead: each analysis's reports and the pictures
// of its nets go into the document of its kind, and no window of its own
// opens. The first grid's windows go unless the answer is Open.
#include <algorithm>
#include <map>

#include "analysis/GridDisplay.h"
#include "analysis/GridFOCUS.h"
#include "analysis/GridSynopsis.h"
#include "analysis/princom/GridPrinCom.h"
#include "collection/ui/GridsWindow.h"
#include "document/ui/FWindowStream.h"
#include "framework/core/MachineMemory.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/RunningBox.h"
#include "framework/gui/Window.h"
#include "grid/Grid.h"
#include "net/Map.h"
#include "net/MapExport.h"
#include "net/MapWindowInterface.h"
#include "richtext/FTDocument.h"
#include "text/SharedDialogs.h"
#include "util/GeneralUAlerts.h"
#include "util/ui/ManyWindows.h"

namespace tv {

namespace {

// A batch that would open more windows than this asks first.
constexpr qsizetype kBatchWindowsWithoutAsking = 200;
// How long the box is waited for to be on the screen once shown.
constexpr int kBoxMappedWithinMs = 1000;

int gBatchBoxAfterMs = 1000;

// The analyses' outputs gathered one document a kind while it lives: the
// report an analysis writes goes into its kind's document, and a net it
// draws is made without a window and put there as a picture, under the
// name its window would have had.
class DocumentsAKind {
public:
    DocumentsAKind()
        : reports_(GeneralU::gReportWindowMaker), nets_(MapWindowInterface::Construct) {
        GeneralU::gReportWindowMaker = [this](const QString&, const QString& format, std::int64_t capacity) {
            return fw::Ref<OStream>(document(format, capacity));
        };
        MapWindowInterface::Construct = nullptr;
    }
    ~DocumentsAKind() {
        GeneralU::gReportWindowMaker = reports_;
        MapWindowInterface::Construct = nets_;
        for (auto& [kind, out] : documents_) {
            out->Finalize();
            // Output, not the user's text: closing it asks nothing.
            out->SetChanged(false);
        }
    }
    DocumentsAKind(const DocumentsAKind&) = delete;
    DocumentsAKind& operator=(const DocumentsAKind&) = delete;

    // Runs an analysis's output of `kind` into its document; `net` is the
    // net it drew (nil for none), shown under `title`.
    void output(const QString& kind, const QString& title, const std::function<void()>& run,
                const std::function<fw::Ref<Map>()>& net) {
        kind_ = kind;
        run();
        const fw::Ref<Map> drawn = net();
        if (!drawn)
            return;
        const std::optional<fw::Picture> picture = MapExport::MakePicture(*drawn, false, 1.0);
        const fw::Ref<FWindowStream> out = document(QStringLiteral("-0"), 1000);
        out->Writeln(title);
        out->Flush();
        if (FWindow* window = out->window(); window && picture) {
            const fw::Ref<FTDocument> doc = window->ftc()->getDoc();
            doc->moveInsertionPointToEnd(false);
            doc->insertPicture(picture->image());
        }
        out->Writeln();
        drawn->Clear();
    }

private:
    fw::Ref<FWindowStream> document(const QString& format, std::int64_t capacity) {
        fw::Ref<FWindowStream>& out = documents_[kind_];
        if (!out)
            out = FWindowStream::create(QStringLiteral("Batch ") + kind_, format, capacity);
        else
            out->SetFormat(format);
        return out;
    }

    decltype(GeneralU::gReportWindowMaker) reports_;
    decltype(MapWindowInterface::Construct) nets_;
    std::map<QString, fw::Ref<FWindowStream>> documents_;
    QString kind_;
};

} // namespace

void GridsWindow::SetBatchBoxAfterMs(int ms) { gBatchBoxAfterMs = std::max(ms, 0); }

GridsWindow::BatchQuestion GridsWindow::BatchQuestionFor(qsizetype windows, std::optional<std::int64_t> windowBytes,
                                                         std::optional<std::int64_t> freeBytes) {
    BatchQuestion q;
    q.heading = QStringLiteral("Open %1 windows?").arg(windows);
    q.explanation = QStringLiteral("The batch opens a window for each analysis of each grid.");
    const ManyWindows::Cost cost = ManyWindows::CostOf(windows, windowBytes, freeBytes);
    q.explanation += cost.words;
    q.pastMemory = cost.pastMemory;
    if (q.pastMemory)
        q.explanation += QStringLiteral(" Documents puts the reports of each kind of analysis into one document "
                                        "instead, and opens no window for each.");
    return q;
}

void GridsWindow::DoBatch() {
    const QList<fw::Ref<Grid>> grids = GetGrids(false);
    const fw::Ref<Grid> style = GetDefaultGrid();
    // Read once: the batch touches nothing of the window while it runs.
    const bool ridiRere = BatRidiRere->value(), focus = BatFocus->value(), display = BatDisplay->value(),
               synopsis = BatSynopsis->value();
    // Principal components and FOCUS need two elements and two constructs.
    const auto large = [](Grid& grid) { return grid.Getne() > 1 && grid.Getnc() > 1; };
    qsizetype windows = 0;
    for (const fw::Ref<Grid>& grid : grids)
        windows += (large(*grid) ? int(ridiRere) + int(focus) : 0) + int(display) + int(synopsis);
    auto take = [&](Grid& copy, const char* key) {
        copy.setData(QString::fromLatin1(key), style->Data(QString::fromLatin1(key)).toString());
    };
    // Set when the answer was Documents: one document a kind.
    std::optional<DocumentsAKind> documents;
    // Each analysis's output, into its window or into its kind's document.
    const auto output = [&documents](const char* kind, Grid& copy, const auto& analysis, auto run) {
        const QString name = QString::fromLatin1(kind);
        if (!documents) {
            run();
            return;
        }
        documents->output(name, name + QLatin1Char(' ') + copy.GetShownIdentifier(), run,
                          [&analysis] { return analysis.itsMap; });
    };
    const auto analyse = [&](const fw::Ref<Grid>& grid) {
        const fw::Ref<Grid> copy = grid->Clone();
        take(*copy, "Style");
        if (ridiRere && large(*copy)) {
            take(*copy, "RidiRere");
            const auto analysis = fw::Ref<GridPrinCom>::make(copy);
            analysis->CalcPrinCom(false, false);
            output("RidiRere", *copy, *analysis, [&] { analysis->Output(); });
        }
        if (focus && large(*copy)) {
            take(*copy, "Focus");
            GridFOCUS analysis(copy, false, false);
            analysis.CalcFOCUS();
            output("Focus", *copy, analysis, [&] { analysis.Output(); });
        }
        if (display) {
            take(*copy, "Display");
            GridDisplay analysis(copy, false, false);
            output("Display", *copy, analysis, [&] { analysis.Output(); });
        }
        if (synopsis) {
            // The synopsis reads its histogram and scree settings, not the
            // "Synopsis" value alone: all three come from the style grid.
            for (const char* key : {"Synopsis", "Histogram", "Scree"})
                take(*copy, key);
            GridSynopsis analysis(copy, false, false);
            output("Synopsis", *copy, analysis, [&] { analysis.Output(); });
        }
    };
    // The windows come to the front as one, at the end: the box stays in
    // front meanwhile, and each window's activation costs nothing.
    const fw::ActivationHold hold;
    qsizetype next = grids.size() - 1;
    if (windows > kBatchWindowsWithoutAsking && next >= 0) {
        // The first grid's windows, drawn, tell what one window takes.
        ManyWindows::Measure measure;
        analyse(grids[next]);
        std::optional<std::int64_t> each = measure.eachWindowBytes();
        std::optional<std::int64_t> free = fw::availableMemory();
        if (BatchMemorySeen)
            BatchMemorySeen(each, free);
        const BatchQuestion q = BatchQuestionFor(windows, each, free);
        // 1 Open, 2 Documents (one a kind), 0 Cancel.
        const int answer = q.pastMemory
                               ? SharedDialogs::Installed().Question(q.heading, q.explanation, this,
                                                                     QStringLiteral("&Open"),
                                                                     QStringLiteral("&Documents"))
                               : GeneralU::ShowConfirm(q.heading, q.explanation, this, QStringLiteral("Open"));
        if (answer != 1)
            measure.closeOpened();
        if (answer != 1 && answer != 2)
            return;
        if (answer == 2)
            documents.emplace();
        else
            --next;
    }
    bool stopped = false;
    // Made at once, shown after its delay: a signal or a Quit that comes
    // before it shows stops the batch the same way.
    fw::RunningBox box(QStringLiteral("Analyzing the grids\u2026"), [&stopped] { stopped = true; },
                       fw::RunningBox::Bar::Shown);
    box.setObjectName(QStringLiteral("BatchRunningBox"));
    box.showAfter(gBatchBoxAfterMs, fw::RunningBox::ShowAt::Polls);
    for (qsizetype n = next; n >= 0 && !stopped; --n) {
        analyse(grids[n]);
        box.setProgress(int((grids.size() - n) * 100 / grids.size()));
        const bool wasShown = box.isVisible();
        box.poll();
        // The window manager maps the box in its own time, and the next
        // grid holds the events meanwhile: the box is drawn before it goes
        // on, not left blank until the poll after it.
        if (!wasShown && box.isVisible())
            fw::waitUntilOnScreen({&box}, kBoxMappedWithinMs);
    }
}

} // namespace tv
