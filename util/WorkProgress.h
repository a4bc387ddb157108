#pragma once
// Long work of the models says how far it is to whoever listens: reading a
// document's paragraphs and composing them into lines, and reading a grid's
// records and then its element values, report each step here. The window
// layer installs a listener while it opens a file, to show the progress and
// to let the user stop: a listener stops the work by throwing WorkStopped,
// which the readers let pass (it is no fw::RuntimeException, so nothing
// takes it for a damaged file); what was being built is then half made and
// is thrown away whole. Without a listener a report costs a test of one
// pointer.
//
//   tv::WorkProgress::Listening listen([](tv::WorkProgress::Stage s, double f) { ... });
//   doc->setXML(xml);   // reports Stage::Reading, then compose() Stage::Composing
#include <atomic>
#include <cstdint>
#include <functional>

namespace tv {

// Thrown by a listener to stop the work in progress.
struct WorkStopped {};

class WorkProgress {
public:
    // A grid's records are its Reading, the values it makes of them its
    // Composing; a net's nodes its Reading, its links its Composing. The
    // window an open makes of what was read (a grid window's rows and
    // menus) is its Building, and so are the pages a print draws.
    enum class Stage { Reading, Composing, Building };
    // The stage and the share of it done, from 0 to 1, or kShareUnknown
    // from work that only says it goes on (a long paragraph's lines).
    using Listener = std::function<void(Stage, double)>;
    static constexpr double kShareUnknown = -1;

    // Installs a listener for its own lifetime; the one before is back after.
    class Listening {
    public:
        explicit Listening(Listener listener);
        ~Listening();
        Listening(const Listening&) = delete;
        Listening& operator=(const Listening&) = delete;

    private:
        Listener* before_;
        const void* beforeThread_;
        Listener listener_;
    };

    // Step `done` of `total` of a stage; only every kEvery-th step (and the
    // last) reaches the listener, so a caller reports every step. Work on
    // another thread than the listener's (a report composed in the
    // background) is not reported.
    static void report(Stage stage, std::int64_t done, std::int64_t total) {
        if (current_.load(std::memory_order_relaxed) && (done % kEvery == 0 || done + 1 >= total))
            deliver(stage, done, total);
    }

    // The share of a stage done, from 0 to 1, for work that counts no steps
    // (the characters of a text read so far): the caller reports as seldom
    // as every kEvery-th of its own steps.
    static void reportShare(Stage stage, double share) {
        if (current_.load(std::memory_order_relaxed))
            deliverShare(stage, share);
    }

    // Work inside one step of a stage (the lines of one long paragraph)
    // says it goes on, so that a listener may answer events, without
    // moving the stage's share.
    static void reportWorking(Stage stage) {
        if (current_.load(std::memory_order_relaxed))
            deliverWorking(stage);
    }

    // The same, from work that counts its steps: step `step` reports when
    // it is the last of a run of kEvery, so the caller may call it at every
    // step.
    static void reportWorkingAt(Stage stage, std::int64_t step) {
        if (step % kEvery == kEvery - 1)
            reportWorking(stage);
    }

    static constexpr std::int64_t kEvery = 64;

private:
    static void deliver(Stage stage, std::int64_t done, std::int64_t total);
    static void deliverShare(Stage stage, double share);
    static void deliverWorking(Stage stage);
    static void deliverAs(Stage stage, double share);
    static inline std::atomic<Listener*> current_{nullptr};
    static inline std::atomic<const void*> thread_{nullptr};
};

} // namespace tv
