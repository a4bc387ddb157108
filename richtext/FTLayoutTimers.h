#pragma once
// The document's background passes: one paragraph's work per tick of a
// timer on the event loop, so other events are served between any two
// paragraphs. There is no thread. A pass visits every paragraph once, in
// order; restart asks for a pass, and a restart during a pass lets it end
// and then runs one new pass from the first paragraph (three restarts give
// one more pass, not three).
//
//   FTSpellCheckTimer spelling(doc);   // off
//   spelling.restart();                // paragraph 0 at the next tick, then 1, …
//
// The timers hold their document weakly (the document owns them): a tick
// after the document went does nothing and ends the pass. A paragraph
// whose work fails is tried again at the next tick; after three failures in
// a row the failure is logged and the pass goes on with the next paragraph.
#include <cstdint>

#include "framework/core/Ref.h"
#include "framework/core/Timer.h"

namespace tv {

class FTDocument;
class FTParagraph;

class FTBaseTimer : public fw::Timer {
public:
    // Tries of one paragraph before the pass gives it up.
    static constexpr int kTries = 3;

    // Off until restart. A period of 0 runs the pass as fast as the event
    // loop allows, one paragraph at a time, and stops when it is done.
    FTBaseTimer(const fw::Ref<FTDocument>& doc, int periodMs);
    ~FTBaseTimer() override;

    // Stops the timer for good and forgets the document.
    void kill();
    // Asks for a pass: the pass under way, if any, goes on where it is.
    void restart();
    // One tick: raised by the timer; tests call it to step a pass.
    void Event_Action();

    std::int64_t index() const { return index_; }
    bool needsRestart() const { return needsRestart_; }
    // A pass is under way or asked for.
    bool running() const { return mode() != Mode::Off; }

protected:
    // The work of one tick on one paragraph.
    virtual void work(FTParagraph& paragraph) = 0;
    // What the log names the pass by.
    virtual QString passName() const = 0;

private:
    // Runs again: at every period, or once more at once for period 0.
    void arm();

    fw::WeakRef<FTDocument> doc_;
    std::int64_t index_ = 0;
    bool needsRestart_ = false;
    int failures_ = 0;
};

// Brings the picture data of each paragraph up to date.
class FTUpdateDataTimer : public FTBaseTimer {
public:
    static constexpr int kPeriodMs = 25;
    explicit FTUpdateDataTimer(const fw::Ref<FTDocument>& doc) : FTBaseTimer(doc, kPeriodMs) {}

protected:
    void work(FTParagraph& paragraph) override;
    QString passName() const override { return QStringLiteral("picture data"); }
};

// Checks each paragraph's spelling through the control, asking it to
// update its display. Instead of ticking every millisecond, the pass runs
// as a chain of zero-delay ticks that stops when the pass is done.
class FTSpellCheckTimer : public FTBaseTimer {
public:
    static constexpr int kPeriodMs = 0;
    explicit FTSpellCheckTimer(const fw::Ref<FTDocument>& doc) : FTBaseTimer(doc, kPeriodMs) {}

protected:
    void work(FTParagraph& paragraph) override;
    QString passName() const override { return QStringLiteral("spelling"); }
};

} // namespace tv
