#pragma once
// The automaton test window: a symbol sequence typed or pasted into Data,
// and "Atom" searches the automaton models of one to five states, writing
// into AtomLog, per number of states, how many models it scored, the time
// since the start and, when that number of states brought a cheaper model
// than any before, the best model with its cost in bits. The search runs on
// a thread of its own; while it runs the button reads "Stop" and pressing it
// ends the search. Making one opens it.
#include <memory>

#include "framework/core/Ref.h"
#include "framework/core/Thread.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/Window.h"
#include "numeric/cSequence.h"
#include "text/ui/EditPane.h"
#include "text/ui/EditPaneStream.h"

namespace tv {

class AtomWindow : public fw::Window {
public:
    AtomWindow();
    ~AtomWindow() override;

    EditPane* AtomLog;
    fw::PushButton* AtomBut;
    EditPane* Data;

    void AtomBut_Action();
    // Starts a search of the Data pane's sequence, or stops the one running.
    void DoAtom();
    bool isSearching() const;

    fw::Ref<EditPaneStream> mLog;
    cSequence mSequence;

private:
    std::unique_ptr<fw::Thread> search_;
};

} // namespace tv
