// The automaton test window and its search.
#include "numeric/ui/AtomWindow.h"

#include "framework/core/Fonts.h"
#include "numeric/cAutomaton.h"
#include "util/cText.h"
#include "util/TimeU.h"

namespace tv {

namespace {

// Shared by the log and the sequence pane, so the two stay alike. Tab moves the focus to the next
// control instead of typing a tab into the text.
void setPaneSettings(EditPane* pane) {
    pane->setTextFont(QStringLiteral("System"));
    pane->setTextSize(10);
    pane->setTextColor(Qt::black);
    pane->setBackColor(Qt::white);
    pane->qt()->setTabChangesFocus(true);
    pane->qt()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

} // namespace

AtomWindow::AtomWindow() : fw::Window(fw::WindowKind::Document, 600, 500) {
    setTitle(QStringLiteral("Automaton Search"));
    setMinSize(64, 64);
    setMaxSize(32000, 32000);
    setResizable(true);
    setBackColor(Qt::white);

    AtomLog = add<EditPane>(QStringLiteral("AtomLog"), 0, 100, 600, 400);
    AtomLog->setAnchors(fw::AnchorAll);
    AtomLog->setSpokenName(QStringLiteral("Search log"));
    setPaneSettings(AtomLog);
    AtomBut = add<fw::PushButton>(QStringLiteral("AtomBut"), 490, 14, 100, 20);
    AtomBut->setCaption(QStringLiteral("Atom"));
    AtomBut->qt()->setFont(fw::makeFont(QStringLiteral("System"), 12));
    Data = add<EditPane>(QStringLiteral("Data"), 6, 1, 328, 96);
    Data->setSpokenName(QStringLiteral("Symbol sequence"));
    setPaneSettings(Data);
    bind(AtomBut->Action, &AtomWindow::AtomBut_Action);

    // The stream writes into AtomLog, so it is made after the pane.
    mLog = fw::Ref<EditPaneStream>::make(AtomLog, QStringLiteral("-0"), 1000);
    showWindow();
}

AtomWindow::~AtomWindow() {
    // The search's updates reach this window's panes: it ends before they go.
    search_.reset();
}

void AtomWindow::AtomBut_Action() { DoAtom(); }

// Before the first search there is no thread; after one the thread object stays, so its state
// decides, not its presence.
bool AtomWindow::isSearching() const { return search_ && search_->state() == fw::Thread::State::Running; }

void AtomWindow::DoAtom() {
    // A press during a run only asks for the stop and returns: the search sees it when it next
    // polls shouldStop, and the finished handler puts the caption back.
    if (isSearching()) {
        search_->requestStop();
        return;
    }
    mSequence.Empty();
    cText source(Data->text());
    mSequence.SeqLoad(source);
    TimeU::TimeInit();
    const double origin = TimeU::mbasetime;
    // The thread is made once and reused, so the finished handler is connected once and not again
    // at each press.
    if (!search_) {
        search_ = std::make_unique<fw::Thread>();
        QObject::connect(search_.get(), &fw::Thread::finished, this,
                         [this] {
                             // A run started since then keeps its "Stop".
                             if (!isSearching())
                                 AtomBut->setCaption(QStringLiteral("Atom"));
                         });
    }
    fw::Thread* thread = search_.get();
    // The sequence and the start time go into the closure by value, so the worker thread never
    // reads mSequence. Its text comes back through addUserInterfaceUpdate, since Qt widgets may be
    // touched only on the GUI thread.
    search_->setRun([this, thread, sequence = mSequence, origin](fw::Thread& t) {
        AtomSearch(sequence, origin, [&t] { return t.shouldStop(); }, [this, thread](const QString& text) {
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
