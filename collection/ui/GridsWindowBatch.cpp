// The batch of single-grid analyses on the SOCIO page: the ticked analyses
// of every selected grid, the last selected first, each on a copy of its
// grid that carries the collection's style grid's settings, so that all
// come out alike and the collection's grids keep their own settings.
//
// Each analysis opens a window, which only the main thread may do: the
// batch runs a grid at a time, each analysis's computation on a thread of
// its own over the grid's copy while the events are answered (the web
// server, timers and a screen reader), its output here in slices with the
// events looked at between them, as a single analysis runs (RunningWork).
// Past the box's delay the box with Stop shows, and a Stop, a Quit or a
// signal that ends the program ends the batch at the analysis's next poll;
// the window its output was making goes. The windows opened before stay,
// and a program's end keeps their work as any other window's. A screen
// reader hears the box, not the windows opened meanwhile
// (fw::UnheardWindows).
//
// Memory that runs out stops the batch: the windows it had not shown yet
// go, a reserve held for the purpose goes back, every window's unsaved work
// is kept, and then the user reads what happened.
//
// A batch of more windows than it opens without asking asks first, once
// the first grid's windows are made and drawn, off the screen until the
// answer keeps them: what they took tells what all would take, in the
// program and as much again in the display server.
// When that is more than the machine has, the question offers the reports
// in one document a kind instead: each analysis's reports and the pictures
// of its nets go into the document of its kind, grid after grid in the
// list's order, and no window of its own opens. What the documents would
// take is measured before the question from the first grids put into them,
// which Documents keeps (and shows) and any other answer closes. The first
// grid's windows go with any answer but Open.
#include <algorithm>
#include <map>
#include <new>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QThread>

#include "analysis/GridDisplay.h"
#include "analysis/GridFOCUS.h"
#include "analysis/GridSynopsis.h"
#include "analysis/princom/GridPrinCom.h"
#include "collection/ui/GridsWindow.h"
#include "document/ui/FWindowStream.h"
#include "framework/core/MachineMemory.h"
#include "framework/core/MemoryBudget.h"
#include "framework/core/MemoryReserve.h"
#include "framework/gui/Accessibility.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/RunningBox.h"
#include "framework/gui/UnheardWindows.h"
#include "framework/gui/Window.h"
#include "grid/Grid.h"
#include "net/Map.h"
#include "net/MapExport.h"
#include "net/MapWindowInterface.h"
#include "richtext/FTDocument.h"
#include "richtext/items/FTPackedPicture.h"
#include "util/SharedDialogs.h"
#include "util/GeneralUAlerts.h"
#include "util/ui/ManyWindows.h"
#include "util/ui/RunningWork.h"

namespace tv {

namespace {

// A batch that would open more windows than this asks first.
constexpr qsizetype kBatchWindowsWithoutAsking = 200;
// How long the box is waited for to be on the screen once shown.
constexpr int kBoxMappedWithinMs = 1000;

// How long a screen reader's questions are answered for between analyses.
constexpr qint64 kReaderSliceMs = 50;

int gBatchBoxAfterMs = 1000;

// The title of the question past the memory.
const QString kBatchQuestionTitle = QStringLiteral("Batch Analysis");

// The room the batch leaves the program at least: below it the next grid's
// windows are not begun, as if memory had run out. A window's picture that
// the display cannot map is no std::bad_alloc (Qt's painting of it fails,
// and then the program): the batch stops while there is room for the words.
constexpr std::int64_t kBatchHeadroom = std::int64_t(96) << 20;
constexpr std::int64_t kDocumentsHeadroom = std::int64_t(512) << 20;

// The analyses' outputs gathered one document a kind while it lives: the
// report an analysis writes goes into its kind's document, and a net it
// draws is made without a window and put there as a picture, under the
// name its window would have had, held as the net's own drawing.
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
        GeneralU::gReportWindowMaker = std::move(reports_);
        MapWindowInterface::Construct = std::move(nets_);
        // It may end while memory that ran out unwinds: a document that
        // cannot be finished stays as far as it came.
        for (auto& [kind, out] : documents_) {
            try {
                out->Finalize();
            } catch (const std::bad_alloc&) {
            }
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
        const std::optional<MapExport::Drawing> drawing = MapExport::MakeDrawing(*drawn, false);
        const fw::Ref<FWindowStream> out = document(QStringLiteral("-0"), 1000);
        out->Writeln(title);
        out->Flush();
        if (FWindow* window = out->window(); window && drawing) {
            const fw::Ref<FTDocument> doc = window->ftc()->getDoc();
            doc->moveInsertionPointToEnd(false);
            // Held as the chart's own drawing, not as pixels: a chart costs
            // what it draws.
            doc->insertPicture(
                fw::Ref<FTPackedPicture>::make(doc->parentControl(), drawing->commands, drawing->size, true));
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
                                                         std::optional<std::int64_t> freeBytes, bool limited,
                                                         std::optional<std::int64_t> documentsBytes) {
    BatchQuestion q;
    q.heading = QStringLiteral("Open %1 windows?").arg(windows);
    q.explanation = QStringLiteral("The batch opens a window for each analysis of each grid.");
    const ManyWindows::Cost cost = ManyWindows::CostOf(windows, windowBytes, freeBytes, limited);
    q.explanation += cost.words;
    q.pastMemory = cost.pastMemory;
    if (q.pastMemory)
    {
        q.explanation += QStringLiteral(" Documents puts the reports of each kind of analysis into one document "
                                        "instead, and opens no window for each");
        q.explanation += documentsBytes && *documentsBytes > 0
                             ? QStringLiteral(": they would take about %1.").arg(ManyWindows::BytesInWords(double(*documentsBytes)))
                             : QStringLiteral(".");
    }
    return q;
}

void GridsWindow::DoBatch() {
    // The windows come to the front as one, at the end: the box stays in
    // front meanwhile, and each window's activation costs nothing. (Held
    // here, so that its end never runs while memory that ran out unwinds.)
    const fw::ActivationHold hold;
    // A screen reader hears the box, not the windows queued ahead of it;
    // it hears of them as the front one comes up at the end.
    const fw::UnheardWindows unheard;
    const QList<fw::Window*> before = fw::Window::windows();
    try {
        RunBatch();
    } catch (const std::bad_alloc&) {
        BatchOutOfMemory(before);
    } catch (const fw::OutOfMemoryException&) {
        // A count past what memory holds, or a thread that could not be had:
        // memory all the same, not a fault of the program.
        BatchOutOfMemory(before);
    }
}

void GridsWindow::BatchOutOfMemory(const QList<fw::Window*>& before) {
    // The work stops first and gives its memory back: the windows it made
    // and had not shown yet go at once, with the reserve; every window's
    // unsaved work is kept; only then are the words made and shown.
    QList<QPointer<fw::Window>> unshown;
    qsizetype opened = 0;
    try {
        for (fw::Window* w : fw::Window::windows())
            if (!before.contains(w)) {
                if (w->isVisible())
                    ++opened;
                else
                    unshown.append(w);
            }
    } catch (const std::bad_alloc&) {
    }
    ManyWindows::CloseAtOnce(unshown);
    fw::outOfMemory();
    GeneralU::ShowAlert(QStringLiteral("The batch stopped: memory ran out"),
                        QStringLiteral("The program's memory was full after %1 of the batch's windows; the rest "
                                       "were not opened. The unsaved work of every window is kept.")
                            .arg(opened),
                        this);
    fw::holdMemoryReserve();
}

void GridsWindow::RunBatch() {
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
    // Set when the answer was Documents: one document a kind; and the grids
    // they hold already (those measured for the question).
    std::optional<DocumentsAKind> documents;
    qsizetype documentsHeld = 0;
    // The analyses run under the box with Stop: made for the measure before
    // the question, gone with it, and made again for the rest. Made at once,
    // shown after its delay: a signal or a Quit that comes before it shows
    // stops the batch the same way.
    std::optional<RunningWork> run;
    const auto underTheBox = [&run] {
        run.emplace(QStringLiteral("Analyzing the grids\u2026"), QStringLiteral("BatchRunningBox"),
                    fw::RunningBox::Bar::Shown, gBatchBoxAfterMs);
    };
    const auto stopped = [&run] { return run->stopped(); };
    // The events answered between the analyses of a grid and between grids.
    const auto answer = [&run] {
        fw::RunningBox& box = run->box();
        const bool wasShown = box.isVisible();
        box.poll();
        // The window manager maps the box in its own time, and the next
        // analysis's output holds the events meanwhile: the box is drawn
        // before it goes on, not left blank until the poll after it.
        if (!wasShown && box.isVisible())
            fw::waitUntilOnScreen({&box}, kBoxMappedWithinMs);
        // A screen reader asks one question at a time, each answered at a
        // poll: while one listens, its questions about the box are answered
        // for a moment before the next output holds the events again.
        if (!box.isVisible() || !fw::accessibleClientListens())
            return;
        QElapsedTimer slice;
        slice.start();
        while (!run->stopped() && slice.elapsed() < kReaderSliceMs) {
            QThread::msleep(1);
            box.poll();
        }
    };
    // An analysis's computation, on a thread of its own over the grid's
    // copy (which nothing else touches), the events answered meanwhile.
    const auto compute = [&run](const std::function<void()>& f) { run->onThread(f); };
    // Each analysis's output, into its window or into its kind's document,
    // on this thread, the events looked at between its steps. A stop ends
    // a window's output and takes the windows it had opened; a report in a
    // document is written to its end first, so that no document keeps half
    // of one.
    const auto output = [&](const char* kind, Grid& copy, const auto& analysis, const std::function<void()>& write) {
        if (stopped())
            return;
        const QString name = QString::fromLatin1(kind);
        if (documents) {
            run->onMainThreadToItsEnd([&] {
                documents->output(name, name + QLatin1Char(' ') + copy.GetShownIdentifier(), write,
                                  [&analysis] { return analysis.itsMap; });
            });
            return;
        }
        run->onMainThreadTakingItsWindows(write);
    };
    const auto analyse = [&](const fw::Ref<Grid>& grid) {
        const fw::Ref<Grid> copy = grid->Clone();
        take(*copy, "Style");
        if (ridiRere && large(*copy) && !stopped()) {
            take(*copy, "RidiRere");
            const auto analysis = fw::Ref<GridPrinCom>::make(copy);
            compute([&] { analysis->CalcPrinCom(false, false); });
            output("RidiRere", *copy, *analysis, [&] { analysis->Output(); });
            answer();
        }
        if (focus && large(*copy) && !stopped()) {
            take(*copy, "Focus");
            GridFOCUS analysis(copy, false, false);
            compute([&] { analysis.CalcFOCUS(); });
            output("Focus", *copy, analysis, [&] { analysis.Output(); });
            answer();
        }
        if (display && !stopped()) {
            take(*copy, "Display");
            GridDisplay analysis(copy, false, false);
            output("Display", *copy, analysis, [&] { analysis.Output(); });
            answer();
        }
        if (synopsis && !stopped()) {
            // The synopsis reads its histogram and scree settings, not the
            // "Synopsis" value alone: all three come from the style grid.
            for (const char* key : {"Synopsis", "Histogram", "Scree"})
                take(*copy, key);
            GridSynopsis analysis(copy, false, false);
            output("Synopsis", *copy, analysis, [&] { analysis.Output(); });
        }
    };
    qsizetype next = grids.size() - 1;
    // What the next grid may take: the least room left before one begins.
    std::int64_t headroom = kBatchHeadroom;
    if (windows > kBatchWindowsWithoutAsking && next >= 0) {
        underTheBox();
        // The first grid's windows, drawn, tell what one window takes: off
        // the screen, as they may go again with the answer.
        ManyWindows::Measure measure(ManyWindows::Measure::Where::OffScreen);
        analyse(grids[next]);
        // Stopped, the windows opened so far stay, as at any other stop.
        if (stopped())
            return;
        std::optional<std::int64_t> each = measure.eachWindowBytes();
        // A grid's windows, as much again in the display's pictures that the
        // program maps, twice over.
        if (each && !grids.isEmpty())
            headroom = std::max<std::int64_t>(headroom, 4 * *each * std::max<qsizetype>(1, windows / grids.size()));
        // The machine's free memory, or less when the process has a limit of
        // its own (an address-space limit, its control group's): the least.
        bool limited = false;
        std::optional<std::int64_t> free = fw::memoryRoom(&limited);
        if (BatchMemorySeen)
            BatchMemorySeen(each, free);
        BatchQuestion q = BatchQuestionFor(windows, each, free, limited);
        // Past the memory, what the documents take is measured as the
        // windows' is: the first grids go into them, the documents drawn off
        // the screen; the first grid's cost holds what each document costs once,
        // the second's what each further grid adds. Kept for Documents.
        QList<QPointer<fw::Window>> measuredDocuments;
        std::optional<ManyWindows::OffScreen> documentsOffScreen;
        if (q.pastMemory) {
            const QList<fw::Window*> beforeDocuments = fw::Window::windows();
            documentsOffScreen.emplace();
            documents.emplace();
            std::optional<std::int64_t> costs[2];
            for (qsizetype g = 0; g < std::min<qsizetype>(2, grids.size()) && !stopped(); ++g) {
                const std::optional<std::int64_t> from = fw::residentMemory();
                analyse(grids[g]);
                ++documentsHeld;
                // Drawn as the screen would hold them, the pictures held
                // while the memory is read.
                const QList<QImage> drawn = ManyWindows::OffScreen::draw(documentsOffScreen->windows());
                if (const std::optional<std::int64_t> to = fw::residentMemory(); from && to)
                    costs[g] = std::max<std::int64_t>(*to - *from, 0);
            }
            if (stopped())
                return;
            for (fw::Window* w : fw::Window::windows())
                if (!beforeDocuments.contains(w))
                    measuredDocuments.append(w);
            std::optional<std::int64_t> documentsBytes;
            if (costs[0])
                documentsBytes = *costs[0] + (costs[1] ? *costs[1] * (grids.size() - 1) : 0);
            if (BatchDocumentsSeen)
                BatchDocumentsSeen(documentsBytes);
            q = BatchQuestionFor(windows, each, free, limited, documentsBytes);
        }
        // The question comes without the box, and the sample windows,
        // measured off the screen, come on it only if the answer keeps them.
        run.reset();
        measure.showOpened(false);
        if (documentsOffScreen)
            documentsOffScreen->end();
        for (const QPointer<fw::Window>& d : measuredDocuments)
            if (d)
                d->hide();
        // 1 Open, 2 Documents (one a kind), 0 Cancel.
        // A question of its own, not a save's: Return gives Documents, the
        // answer that fits the memory.
        const int answer = q.pastMemory
                               ? SharedDialogs::Installed().Ask(kBatchQuestionTitle, q.heading, q.explanation, this,
                                                                QStringLiteral("&Open"), QStringLiteral("&Documents"), 2)
                               : GeneralU::ShowConfirm(q.heading, q.explanation, this, QStringLiteral("Open"));
        // Gone with the answer, not when the batch has ended and the loop
        // deletes what closed: Documents runs in their memory.
        if (answer != 1)
            measure.closeOpened();
        else
            measure.showOpened(true);
        if (answer == 2) {
            if (documentsOffScreen)
                documentsOffScreen->bringOn();
            for (const QPointer<fw::Window>& d : measuredDocuments)
                if (d)
                    d->show();
        }
        if (answer != 2 && documents) {
            documents.reset();
            documentsHeld = 0;
            ManyWindows::CloseAtOnce(measuredDocuments);
        }
        if (answer != 1 && answer != 2)
            return;
        if (answer == 2) {
            // The documents are laid out and drawn between grids, outside
            // the look at the room before each: they keep more of it.
            headroom = std::max(headroom, kDocumentsHeadroom);
        }
        else
            --next;
    }
    underTheBox();
    // Windows open the last grid first; the documents list the grids in
    // their order.
    const qsizetype count = next + 1;
    // What the last grid took of the room, which the next may take again
    // (a grid's documents grow with what went before them).
    std::optional<std::int64_t> roomBefore;
    std::int64_t lastTook = 0;
    for (qsizetype k = documents ? documentsHeld : 0; k < count && !stopped(); ++k) {
        const std::optional<std::int64_t> room = fw::memoryRoom();
        if (room && roomBefore && *roomBefore > *room)
            lastTook = *roomBefore - *room;
        if (room && *room < std::max(headroom, 4 * lastTook))
            throw std::bad_alloc();
        roomBefore = room;
        analyse(grids[documents ? k : next - k]);
        if (stopped())
            break;
        if (BatchGridDone)
            BatchGridDone(k + 1);
        run->box().setProgress(int((grids.size() - count + k + 1) * 100 / grids.size()));
        answer();
    }
}

} // namespace tv
