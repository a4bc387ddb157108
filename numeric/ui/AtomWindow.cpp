// The automaton test window and its search.
#include "numeric/ui/AtomWindow.h"

#include <optional>

#include "framework/core/Fonts.h"
#include "framework/core/Numbers.h"
#include "numeric/cAutomaton.h"
#include "text/OStream.h"
#include "text/cText.h"
#include "util/TimeU.h"

namespace tv {

namespace {

void setPaneSettings(EditPane* pane, int tab) {
    pane->setTextFont(QStringLiteral("System"));
    pane->setTextSize(10);
    pane->setTextColor(Qt::black);
    pane->setBackColor(Qt::white);
    pane->qt()->setTabChangesFocus(true);
    pane->qt()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pane->setTabIndex(tab);
}

// The search of one run over its own copy of the sequence. The log gets its
// lines at the flush points only: the listing and the first "Complexity: "
// line come with the first summary.
void search(fw::Thread& thread, const cSequence& sequence, double origin,
            const std::function<void(const QString&)>& flushln) {
    OStream pending(QStringLiteral("-0"), 1000);
    sequence.Dump(pending);
    cAutomaton model(cAutomaton::kStates);
    double bestCost = 1e13;
    std::int64_t bestNumber = 0;
    for (std::int64_t i = 1; i <= 5; ++i) {
        std::optional<cAutomaton> kept;
        std::int64_t j = 0;
        bool stopped = false;
        pending.Writeln(QStringLiteral("Complexity: ") + QString::number(i));
        while (model.BuildNext(sequence, i)) {
            if (thread.shouldStop()) {
                stopped = true;
                break;
            }
            if (model.GetComplexity() != i)
                continue;
            ++j;
            model.SetupCounts(sequence);
            model.SetupProbabilities();
            const double cost = model.NLOGP();
            if (bestCost > cost) {
                kept.emplace(model);
                bestCost = cost;
                bestNumber = j;
            }
        }
        flushln(pending.GetString(true) + QStringLiteral("Complexity: ") + QString::number(i)
                + QStringLiteral("  Models: ") + QString::number(j) + QStringLiteral("  Time: ")
                + TimeU::TimeStr(origin) + (stopped ? QStringLiteral("  (stopped)") : QString()));
        if (kept) {
            pending.Writeln(QStringLiteral("Best Model: ") + QString::number(bestNumber) + QStringLiteral(" NLOGP=")
                            + fw::str(bestCost));
            kept->Dump(pending);
            flushln(pending.GetString(true));
        }
        if (stopped)
            return;
        model.Empty();
    }
}

} // namespace

AtomWindow::AtomWindow() : fw::Window(fw::WindowKind::Document, 600, 500) {
    setTitle(QStringLiteral("Untitled"));
    setMinSize(64, 64);
    setMaxSize(32000, 32000);
    setResizable(true);
    setBackColor(Qt::white);

    AtomLog = add<EditPane>(QStringLiteral("AtomLog"), 0, 100, 600, 400);
    AtomLog->setAnchors(fw::AnchorAll);
    setPaneSettings(AtomLog, 0);
    AtomBut = add<fw::PushButton>(QStringLiteral("AtomBut"), 490, 14, 100, 20);
    AtomBut->setCaption(QStringLiteral("Atom"));
    AtomBut->qt()->setFont(fw::makeFont(QStringLiteral("System"), 12));
    AtomBut->setTabIndex(1);
    Data = add<EditPane>(QStringLiteral("Data"), 6, 1, 328, 96);
    setPaneSettings(Data, 2);
    bind(AtomBut->Action, &AtomWindow::AtomBut_Action);

    mLog = fw::Ref<EditPaneStream>::make(AtomLog, QStringLiteral("-0"), 1000);
    showWindow();
}

AtomWindow::~AtomWindow() {
    // The search's updates reach this window's panes: it ends before they go.
    search_.reset();
}

void AtomWindow::AtomBut_Action() { DoAtom(); }

bool AtomWindow::isSearching() const { return search_ && search_->state() == fw::Thread::State::Running; }

void AtomWindow::DoAtom() {
    if (isSearching()) {
        search_->requestStop();
        return;
    }
    mSequence.Empty();
    cText source(Data->text());
    mSequence.SeqLoad(source);
    TimeU::TimeInit();
    const double origin = TimeU::mbasetime;
    if (!search_) {
        search_ = std::make_unique<fw::Thread>();
        QObject::connect(search_.get(), &fw::Thread::finished, this,
                         [this] { AtomBut->setCaption(QStringLiteral("Atom")); });
    }
    fw::Thread* thread = search_.get();
    search_->setRun([this, thread, sequence = mSequence, origin](fw::Thread& t) {
        search(t, sequence, origin, [this, thread](const QString& text) {
            thread->addUserInterfaceUpdate([this, text] {
                mLog->Flushln(text, true);
                AtomLog->repaint();
            });
        });
    });
    AtomBut->setCaption(QStringLiteral("Stop"));
    search_->start();
}

} // namespace tv
