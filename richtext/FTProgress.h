#pragma once
// Long work of the engine says how far it is to whoever listens: reading a
// document's paragraphs and composing them into lines report each step here.
// The window layer installs a listener while it opens a document, to show
// the progress and to let the user stop: a listener stops the work by
// throwing FTWorkStopped, which the engine lets pass (it is no
// fw::RuntimeException, so nothing takes it for a damaged document); the
// document it was building is then half made and is thrown away whole.
// Without a listener a report costs a test of one pointer.
//
//   tv::FTProgress::Listening listen([](tv::FTProgress::Stage s, double f) { ... });
//   doc->setXML(xml);   // reports Stage::Reading, then compose() Stage::Composing
#include <atomic>
#include <cstdint>
#include <functional>

namespace tv {

// Thrown by a listener to stop the work in progress.
struct FTWorkStopped {};

class FTProgress {
public:
    enum class Stage { Reading, Composing };
    // The stage and the share of it done, from 0 to 1.
    using Listener = std::function<void(Stage, double)>;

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

    static constexpr std::int64_t kEvery = 64;

private:
    static void deliver(Stage stage, std::int64_t done, std::int64_t total);
    static inline std::atomic<Listener*> current_{nullptr};
    static inline std::atomic<const void*> thread_{nullptr};
};

} // namespace tv
