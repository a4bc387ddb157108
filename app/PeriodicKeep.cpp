#include "app/PeriodicKeep.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include "app/App.h"
#include "framework/core/Clock.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Timer.h"
#include "framework/gui/RunningBox.h"
#include "framework/gui/Window.h"

namespace tv {

namespace {

// Sees a window's work become saved (its title's mark goes) as it happens,
// so that its copy goes at once, not at the next round; and the user's keys
// and clicks, after which the work is kept once the user pauses.
class SavedWatch : public QObject {
public:
    SavedWatch(std::function<void(fw::Window*)> saved, std::function<void(bool)> acted, QObject* parent)
        : QObject(parent), saved_(std::move(saved)), acted_(std::move(acted)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::ModifiedChange:
            if (auto* w = dynamic_cast<fw::Window*>(watched); w && !w->isWindowModified())
                saved_(w);
            break;
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::MouseButtonRelease:
        case QEvent::Drop:
            // Seen at the widgets it reaches (the window of the display
            // hands it on to them), and once: an event that goes on to the
            // parents of its receiver is the same key.
            if (auto* widget = qobject_cast<QWidget*>(watched)) {
                const bool onItsWay = event == last_ && lastAt_ && widget != lastAt_ && widget->isAncestorOf(lastAt_);
                last_ = event;
                lastAt_ = widget;
                if (!onItsWay)
                    acted_(event->type() == QEvent::KeyPress || event->type() == QEvent::InputMethod);
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    std::function<void(fw::Window*)> saved_;
    std::function<void(bool)> acted_;
    const QEvent* last_ = nullptr;
    QPointer<QWidget> lastAt_;
};

// The window's title and file, for the line of work that could not be kept.
KeptWorkStore::Work nameOf(fw::Window* w) {
    const fw::FolderItem original = TavroApp::DocumentFileOf(w);
    return {{}, {}, true, w->shownTitle(), original.isNull() ? QString() : original.nativePath()};
}

// The title too: the same text under a title the window shows anew is
// listed anew.
size_t workDigest(const KeptWorkStore::Work& work) {
    return qHashMulti(0, work.text, work.extension, work.bom, work.title);
}

// The most a part of a copy holds the main thread: the user's events and
// the network are answered between parts.
constexpr double kPartMicroseconds = 20000;

// As an editor keeps its swap file: once the user has paused this long, or
// after this many keys, the work typed is kept.
constexpr int kPauseMs = 4000;
constexpr int kKeysBetweenKeeps = 200;

} // namespace

PeriodicKeep& PeriodicKeep::Instance() {
    // Never destroyed: the keep on the way out of a lost display runs from
    // an exit handler, after the statics made since have gone.
    static PeriodicKeep* keep = new PeriodicKeep;
    return *keep;
}

PeriodicKeep::~PeriodicKeep() {
    {
        const std::lock_guard<std::mutex> lock(lock_);
        quit_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void PeriodicKeep::Start(const fw::FolderItem& documents, int seconds, Taker take, Stamper stamp) {
    Stop();
    {
        const std::lock_guard<std::mutex> lock(lock_);
        // Where the work goes is looked up when the first round needs it:
        // the start window does not wait for those lookups.
        store_.reset();
        documents_ = documents;
        written_.clear();
    }
    slots_.clear();
    take_ = std::move(take);
    stampOf_ = std::move(stamp);
    seconds_ = seconds;
    keeping_ = true;
    if (!watch_) {
        watch_ = new SavedWatch([this](fw::Window* w) { forgetWindow(w); }, [this](bool key) { userActed(key); },
                                QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(watch_);
    }
    if (!pause_)
        pause_ = new fw::Timer(kPauseMs, fw::Timer::Mode::Off, [this] { keepAfterThePause(); },
                               QCoreApplication::instance());
    pause_->setMode(fw::Timer::Mode::Off);
    pause_->setPeriod(std::min(kPauseMs, seconds * 1000));
    keysSince_ = 0;
    if (!timer_)
        timer_ = new fw::Timer(1000, fw::Timer::Mode::Off, [this] { KeepNow(); }, QCoreApplication::instance());
    timer_->setPeriod(seconds * 1000);
    timer_->setMode(fw::Timer::Mode::Multiple);
    if (!parts_)
        parts_ = new fw::Timer(0, fw::Timer::Mode::Off, [this] { copyParts(); }, QCoreApplication::instance());
}

void PeriodicKeep::userActed(bool key) {
    if (!keeping_ || !pause_)
        return;
    // Kept once the user pauses: every key or click puts the keep off anew.
    pause_->setMode(fw::Timer::Mode::Single);
    if (key && ++keysSince_ >= kKeysBetweenKeeps) {
        // After the key itself has gone in.
        keysSince_ = 0;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [this] { keepAfterThePause(); }, Qt::QueuedConnection);
    }
}

void PeriodicKeep::keepAfterThePause() {
    keysSince_ = 0;
    // The click started long work under a box (a batch that fills its
    // documents): nobody types meanwhile, and the work's windows are no
    // edit of the user's; the round waits until the work is over.
    if (fw::RunningBox::anyLive()) {
        if (keeping_ && pause_)
            pause_->setMode(fw::Timer::Mode::Single);
        return;
    }
    KeepNow();
}

int PeriodicKeep::PauseMs() const { return pause_ ? pause_->period() : kPauseMs; }

void PeriodicKeep::SetTeller(Teller tell) { tell_ = std::move(tell); }

void PeriodicKeep::tellOnTheMainThread(quint64 slot, QString why) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    QMetaObject::invokeMethod(app, [this, slot, why = std::move(why)] {
        // A window gone meanwhile is told nothing.
        for (auto it = slots_.constBegin(); it != slots_.constEnd(); ++it)
            if (*it == slot && tell_ && fw::Window::windows().contains(it.key()))
                tell_(it.key(), why);
    }, Qt::QueuedConnection);
}

quint64 PeriodicKeep::slotOf(fw::Window* w, bool make) {
    if (const auto it = slots_.constFind(w); it != slots_.constEnd())
        return *it;
    if (!make)
        return 0;
    const quint64 slot = nextSlot_++;
    slots_.insert(w, slot);
    // A window that goes (closed with its work saved or let go) takes its copy along.
    QObject::connect(w, &QObject::destroyed, watch_.data(), [this, w] { forgetWindow(w); });
    return slot;
}

void PeriodicKeep::forgetWindow(fw::Window* w) {
    const quint64 slot = slotOf(w, false);
    if (!slot || !keeping_)
        return;
    slots_.remove(w);
    post({Job::Kind::Forget, slot, {}, {}});
}

void PeriodicKeep::KeepNow() {
    if (!keeping_ || !take_)
        return;
    {
        const std::lock_guard<std::mutex> lock(lock_);
        if (!store_)
            store_ = std::make_shared<const KeptWorkStore>(documents_);
    }
    for (fw::Window* w : fw::Window::windows()) {
        if (!w->holdsUsersWork()) {
            forgetWindow(w);
            continue;
        }
        // A copy in parts still on its way stands for this round's.
        if (std::any_of(inParts_.begin(), inParts_.end(), [w](const InParts& p) { return p.window == w; }))
            continue;
        const quint64 stamp = stampOf_ ? stampOf_(w) : w->workStamp();
        const quint64 slot = slotOf(w, true);
        // Unchanged since its copy: nothing to take.
        if (handedOver(slot, stamp))
            continue;
        try {
            std::optional<Taken> taken = take_(w);
            if (!taken || taken->work.extension.isEmpty())
                continue;
            if (taken->copying) {
                inParts_.push_back({w, slot, stamp, std::move(*taken)});
                if (parts_)
                    parts_->setMode(fw::Timer::Mode::Multiple);
                continue;
            }
            post({Job::Kind::Write, slot, std::move(taken->work), {}, stamp, nullptr, taken->note});
        } catch (...) {
            // Out of memory, say: the work of the other windows is kept all the same.
            post({Job::Kind::NotKept, slot, nameOf(w), KeptWorkStore::FailureInWords(std::current_exception()),
                  stamp});
        }
    }
}

bool PeriodicKeep::handedOver(quint64 slot, quint64 stamp) const {
    const std::lock_guard<std::mutex> lock(lock_);
    // The newest job of the slot is the one that stands.
    for (auto it = jobs_.rbegin(); it != jobs_.rend(); ++it)
        if (it->slot == slot && it->kind != Job::Kind::Drop)
            return it->kind != Job::Kind::Forget && it->stamp == stamp;
    if (busy_ && busySlot_ == slot && busyStamp_ == stamp)
        return true;
    const auto s = written_.find(slot);
    return s != written_.end() && s->second.written && s->second.stamp == stamp;
}

void PeriodicKeep::copyParts() {
    // One part of the first copy on its way at each turn of the loop.
    while (!inParts_.empty()) {
        InParts& p = inParts_.front();
        const bool gone = !keeping_ || !p.window || !p.window->hasUnsavedChanges() ||
                          (stampOf_ ? stampOf_(p.window) : p.window->workStamp()) != p.stamp;
        if (gone) {
            // Changed meanwhile, the copy is of no use: the next round takes it anew.
            post({Job::Kind::Drop, p.slot, {}, {}, 0, std::move(p.taken.copying)});
            inParts_.pop_front();
            continue;
        }
        bool whole = false;
        try {
            whole = p.taken.copying->copySome(fw::Clock::microseconds() + kPartMicroseconds);
        } catch (...) {
            post({Job::Kind::Drop, p.slot, {}, {}, 0, std::move(p.taken.copying)});
            post({Job::Kind::NotKept, p.slot, nameOf(p.window),
                  KeptWorkStore::FailureInWords(std::current_exception()), p.stamp});
            inParts_.pop_front();
            continue;
        }
        if (!whole)
            return;
        post({Job::Kind::Write, p.slot, std::move(p.taken.work), {}, p.stamp, std::move(p.taken.copying),
              p.taken.note});
        inParts_.pop_front();
        return;
    }
    if (parts_)
        parts_->setMode(fw::Timer::Mode::Off);
}

void PeriodicKeep::dropParts() {
    for (InParts& p : inParts_)
        post({Job::Kind::Drop, p.slot, {}, {}, 0, std::move(p.taken.copying)});
    inParts_.clear();
    if (parts_)
        parts_->setMode(fw::Timer::Mode::Off);
}

void PeriodicKeep::letGoOnTheMainThread(std::shared_ptr<Copying> copying) {
    if (!copying)
        return;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        // No main loop to hand it to: on the way out, it is left to the end.
        new std::shared_ptr<Copying>(std::move(copying));
        return;
    }
    QMetaObject::invokeMethod(app, [copying = std::move(copying)] {}, Qt::QueuedConnection);
}

void PeriodicKeep::post(Job job) {
    {
        const std::lock_guard<std::mutex> lock(lock_);
        if (quit_)
            return;
        // A newer round of the same window stands for one not yet written;
        // a copy it held is let go on this thread all the same.
        for (Job& j : jobs_)
            if (j.slot == job.slot && (j.kind == Job::Kind::Write || j.kind == Job::Kind::NotKept) &&
                job.kind != Job::Kind::Drop) {
                j.kind = Job::Kind::Drop;
                j.work = {};
            }
        std::erase_if(jobs_, [](const Job& j) { return j.kind == Job::Kind::Drop && !j.copying; });
        jobs_.push_back(std::move(job));
        if (!thread_.joinable())
            thread_ = std::thread([this] { work(); });
    }
    wake_.notify_all();
}

void PeriodicKeep::work() {
    std::unique_lock<std::mutex> lock(lock_);
    for (;;) {
        wake_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
        if (quit_)
            return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        busySlot_ = job.kind == Job::Kind::Drop ? 0 : job.slot;
        busyStamp_ = job.stamp;
        lock.unlock();
        try {
            run(job);
        } catch (...) {
            // A keep that fails leaves the earlier copy; the next round tries again.
        }
        if (job.copying) {
            try {
                job.copying->drop();
            } catch (...) {
                // Nothing is left to do with it.
            }
            letGoOnTheMainThread(std::move(job.copying));
        }
        lock.lock();
        busy_ = false;
        busySlot_ = 0;
        done_.notify_all();
    }
}

void PeriodicKeep::run(Job& job) {
    std::shared_ptr<const KeptWorkStore> store;
    Slot slot;
    {
        const std::lock_guard<std::mutex> lock(lock_);
        store = store_;
        if (const auto it = written_.find(job.slot); it != written_.end())
            slot = it->second;
    }
    if (!store)
        return;
    switch (job.kind) {
    case Job::Kind::Drop:
        return;
    case Job::Kind::Forget:
        store->Forget(slot.file);
        store->ForgetNotKept(slot.title, slot.original);
        {
            const std::lock_guard<std::mutex> lock(lock_);
            written_.erase(job.slot);
        }
        return;
    case Job::Kind::NotKept:
        store->ListNotKept(job.work.title, job.work.original, job.why);
        if (!std::exchange(slot.toldFailure, true))
            tellOnTheMainThread(job.slot, job.why);
        slot.title = job.work.title;
        slot.original = job.work.original;
        break;
    case Job::Kind::Write: {
        // A copy taken in parts is encoded here: one that fails is listed
        // as not kept with its reason, as a failure on the main thread is.
        if (job.copying) {
            QString why;
            try {
                job.copying->make(job.work, job.note);
            } catch (...) {
                why = KeptWorkStore::FailureInWords(std::current_exception());
            }
            if (!why.isNull()) {
                store->ListNotKept(job.work.title, job.work.original, why);
                if (!std::exchange(slot.toldFailure, true))
                    tellOnTheMainThread(job.slot, why);
                slot.title = job.work.title;
                slot.original = job.work.original;
                break;
            }
        }
        // Work written in pieces has no text to compare: its stamp said it
        // changed.
        const size_t digest = workDigest(job.work);
        if (!job.work.pieces && slot.written && digest == slot.digest && slot.file.exists()) {
            const std::lock_guard<std::mutex> lock(lock_);
            written_[job.slot].stamp = job.stamp;
            written_[job.slot].note = job.note;
            return;
        }
        const QString stamp = KeptWorkStore::Stamp();
        const KeptWorkStore::Outcome kept = store->Keep(job.work, stamp, slot.file);
        // A keep that fails (a full disk) leaves the window its copy's
        // name: the next round tries again over it, so that one window is
        // one kept file. It is said once in the window, and again only after
        // a keep that went through.
        if (kept.kept()) {
            slot.file = kept.file;
            if (std::exchange(slot.toldFailure, false))
                tellOnTheMainThread(job.slot, QString());
        } else if (!std::exchange(slot.toldFailure, true)) {
            tellOnTheMainThread(job.slot, kept.why);
        }
        slot.digest = digest;
        slot.written = kept.kept();
        slot.stamp = job.stamp;
        slot.note = job.note;
        slot.title = job.work.title;
        slot.original = job.work.original;
        break;
    }
    }
    const std::lock_guard<std::mutex> lock(lock_);
    written_[job.slot] = slot;
}

void PeriodicKeep::WaitWritten() {
    while (!inParts_.empty())
        copyParts();
    std::unique_lock<std::mutex> lock(lock_);
    done_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void PeriodicKeep::StopRounds() {
    if (timer_)
        timer_->setMode(fw::Timer::Mode::Off);
    if (pause_)
        pause_->setMode(fw::Timer::Mode::Off);
    keeping_ = false;
    dropParts();
    const std::lock_guard<std::mutex> lock(lock_);
    // The rounds not begun: the end keeps every window itself. A copy they
    // held is let go on the writing thread.
    for (Job& j : jobs_)
        if (j.kind == Job::Kind::Write || j.kind == Job::Kind::NotKept) {
            j.kind = Job::Kind::Drop;
            j.work = {};
        }
    std::erase_if(jobs_, [](const Job& j) { return j.kind == Job::Kind::Drop && !j.copying; });
}

void PeriodicKeep::Stop() {
    StopRounds();
    std::unique_lock<std::mutex> lock(lock_);
    // The copy being written and the copies to forget; the letting go of
    // copies in parts is no write to wait for.
    done_.wait(lock, [this] {
        return !(busy_ && busySlot_) &&
               std::none_of(jobs_.begin(), jobs_.end(), [](const Job& j) { return j.kind != Job::Kind::Drop; });
    });
}

void PeriodicKeep::WaitFor(fw::Window* w) {
    const quint64 slot = slotOf(w, false);
    if (!slot)
        return;
    std::unique_lock<std::mutex> lock(lock_);
    done_.wait(lock, [this, slot] {
        return !(busy_ && busySlot_ == slot) &&
               std::none_of(jobs_.begin(), jobs_.end(), [slot](const Job& j) { return j.slot == slot && j.kind != Job::Kind::Drop; });
    });
}

void PeriodicKeep::ForgetAll() {
    // After an end without questions the copies are the work it kept.
    if (!keeping_)
        return;
    Stop();
    std::map<quint64, Slot> written;
    std::shared_ptr<const KeptWorkStore> store;
    {
        const std::lock_guard<std::mutex> lock(lock_);
        written.swap(written_);
        store = store_;
    }
    if (!store)
        return;
    for (const auto& [slot, s] : written) {
        store->Forget(s.file);
        store->ForgetNotKept(s.title, s.original);
    }
    slots_.clear();
}

fw::FolderItem PeriodicKeep::FileOf(fw::Window* w) const {
    const auto it = slots_.constFind(w);
    if (it == slots_.constEnd())
        return {};
    const std::lock_guard<std::mutex> lock(lock_);
    const auto s = written_.find(*it);
    return s == written_.end() ? fw::FolderItem() : s->second.file;
}

PeriodicKeep::Current PeriodicKeep::CurrentFileOf(fw::Window* w) const {
    const auto it = slots_.constFind(w);
    if (it == slots_.constEnd())
        return {};
    const quint64 stamp = stampOf_ ? stampOf_(w) : w->workStamp();
    const std::lock_guard<std::mutex> lock(lock_);
    const auto s = written_.find(*it);
    if (s == written_.end() || !s->second.written || s->second.stamp != stamp || !s->second.file.exists())
        return {};
    return {s->second.file, s->second.note};
}

} // namespace tv
