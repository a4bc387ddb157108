#include "app/PeriodicKeep.h"

#include <exception>

#include <QCoreApplication>
#include <QEvent>

#include "app/App.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Timer.h"
#include "framework/gui/Window.h"

namespace tv {

namespace {

// Sees a window's work become saved (its title's mark goes) as it happens,
// so that its copy goes at once, not at the next round.
class SavedWatch : public QObject {
public:
    SavedWatch(std::function<void(fw::Window*)> saved, QObject* parent)
        : QObject(parent), saved_(std::move(saved)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ModifiedChange)
            if (auto* w = dynamic_cast<fw::Window*>(watched); w && !w->isWindowModified())
                saved_(w);
        return false;
    }

private:
    std::function<void(fw::Window*)> saved_;
};

// The window's title and file, for the line of work that could not be kept.
KeptWorkStore::Work nameOf(fw::Window* w) {
    const fw::FolderItem original = TavroApp::DocumentFileOf(w);
    return {{}, {}, true, w->title(), original.isNull() ? QString() : original.nativePath()};
}

size_t workDigest(const KeptWorkStore::Work& work) {
    return qHashMulti(0, work.text, work.extension, work.bom);
}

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

void PeriodicKeep::Start(const fw::FolderItem& documents, int seconds, Taker take) {
    Stop();
    {
        const std::lock_guard<std::mutex> lock(lock_);
        store_ = std::make_shared<const KeptWorkStore>(documents);
        written_.clear();
    }
    slots_.clear();
    take_ = std::move(take);
    seconds_ = seconds;
    keeping_ = true;
    if (!watch_) {
        watch_ = new SavedWatch([this](fw::Window* w) { forgetWindow(w); }, QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(watch_);
    }
    if (!timer_)
        timer_ = new fw::Timer(1000, fw::Timer::Mode::Off, [this] { KeepNow(); }, QCoreApplication::instance());
    timer_->setPeriod(seconds * 1000);
    timer_->setMode(fw::Timer::Mode::Multiple);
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
    for (fw::Window* w : fw::Window::windows()) {
        if (!w->holdsUsersWork()) {
            forgetWindow(w);
            continue;
        }
        try {
            std::optional<KeptWorkStore::Work> work = take_(w);
            if (work && !work->extension.isEmpty())
                post({Job::Kind::Write, slotOf(w, true), std::move(*work), {}});
        } catch (const fw::RuntimeException& e) {
            post({Job::Kind::NotKept, slotOf(w, true), nameOf(w), e.message()});
        } catch (const std::exception& e) {
            // Out of memory, say: the work of the other windows is kept all the same.
            post({Job::Kind::NotKept, slotOf(w, true), nameOf(w), QString::fromUtf8(e.what())});
        }
    }
}

void PeriodicKeep::post(Job job) {
    {
        const std::lock_guard<std::mutex> lock(lock_);
        if (quit_)
            return;
        // A newer round of the same window stands for one not yet written.
        std::erase_if(jobs_, [&](const Job& j) { return j.slot == job.slot && j.kind != Job::Kind::Forget; });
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
        const Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        try {
            run(job);
        } catch (...) {
            // A keep that fails leaves the earlier copy; the next round tries again.
        }
        lock.lock();
        busy_ = false;
        done_.notify_all();
    }
}

void PeriodicKeep::run(const Job& job) {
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
        slot.title = job.work.title;
        slot.original = job.work.original;
        break;
    case Job::Kind::Write: {
        const size_t digest = workDigest(job.work);
        if (slot.written && digest == slot.digest && slot.file.exists())
            return;
        const QString stamp = KeptWorkStore::Stamp();
        const KeptWorkStore::Outcome kept = store->Keep(job.work, stamp, slot.file);
        slot.file = kept.file;
        slot.digest = digest;
        slot.written = kept.kept();
        slot.title = job.work.title;
        slot.original = job.work.original;
        break;
    }
    }
    const std::lock_guard<std::mutex> lock(lock_);
    written_[job.slot] = slot;
}

void PeriodicKeep::WaitWritten() {
    std::unique_lock<std::mutex> lock(lock_);
    done_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void PeriodicKeep::Stop() {
    if (timer_)
        timer_->setMode(fw::Timer::Mode::Off);
    keeping_ = false;
    std::unique_lock<std::mutex> lock(lock_);
    // The rounds not begun: the end keeps every window itself.
    std::erase_if(jobs_, [](const Job& j) { return j.kind != Job::Kind::Forget; });
    done_.wait(lock, [this] { return jobs_.empty() && !busy_; });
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

} // namespace tv
