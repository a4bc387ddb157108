// A window's Save of its own file: the look before the bytes are made, and
// the look and the write under the file's hold.
#include "util/OwnFileSave.h"

#include <fcntl.h>
#include <memory>
#include <unistd.h>

#include <QFile>

#include "framework/core/CallsAside.h"
#include "framework/core/DiskWorker.h"
#include "framework/core/SaveLock.h"
#include "util/FileU.h"
#include "util/GeneralU.h"

namespace tv::FileU {

namespace {

QString savingInWords(const fw::FolderItem& file) {
    return QStringLiteral("Saving \u201C%1\u201D\u2026").arg(file.name());
}

// Whether the file's disk answers, asked on a worker where the file layer
// works off the main thread: a disk that has stopped answering holds the
// worker, and the box's Stop gives the save up with nothing written, said
// in an alert over `window`.
bool diskAnswers(const fw::FolderItem& file, QWidget* window) {
    const QByteArray path = QFile::encodeName(file.nativePath());
    const QByteArray folder = QFile::encodeName(file.parent().nativePath());
    if (fw::DiskWorker::run(savingInWords(file), [path, folder] {
        // Made by a child: a disk that holds the look holds that child,
        // never the program's end.
        const fw::CallsAside aside;
        int fd = fw::sys::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            fd = fw::sys::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0)
            fw::sys::close(fd);
    }))
        return true;
    SaySaveLookStopped(file, window);
    return false;
}

} // namespace

OwnFileSave::OwnFileSave(fw::FolderItem file, const FileNote& noted, QWidget* window, std::function<void()> saveAs)
    : file_(std::move(file)), asked_(noted), window_(window), saveAs_(std::move(saveAs)) {}

bool OwnFileSave::mayWrite() {
    const fw::DiskWorker::Scope offThread;
    // Opened read-only, as another program had it open for editing: this
    // window writes nothing over it, but may keep its version elsewhere.
    if (asked_.readOnly && asked_.path == file_.nativePath()) {
        if (GeneralU::ShowConfirm(
                QStringLiteral("\"%1\" is open read-only").arg(file_.name()),
                QStringLiteral("It was opened read-only, as it was open in another program: Save writes nothing "
                               "over it. Save As... saves this window's version under another name."),
                window_, QStringLiteral("Save As...")) == 1 &&
            saveAs_)
            saveAs_();
        return false;
    }
    if (!diskAnswers(file_, window_))
        return false;
    PlaceNow place;
    if (!agreedAnew_ && (!lookAtPlace(place) || !mayMakeAnew(place)))
        return false;
    const FileNote before = asked_;
    if (!goesOn(AskBeforeOverwrite(file_, asked_, ChangeSeen::SinceOpened, window_)))
        return false;
    answered_ = !(asked_ == before);
    return true;
}

bool OwnFileSave::lookAtPlace(PlaceNow& place) {
    const auto found = std::make_shared<PlaceNow>();
    if (!LookedAtBeforeSave(file_, window_, [found, noted = asked_, file = file_] { *found = PlaceSinceNoted(file, noted); }))
        return false;
    place = *found;
    return true;
}

bool OwnFileSave::goesOn(Overwrite answer) {
    if (answer == Overwrite::SaveAs && saveAs_)
        saveAs_();
    return answer == Overwrite::Replace;
}

bool OwnFileSave::mayMakeAnew(const PlaceNow& place) {
    if (agreedAnew_ || !place.noLongerWhereNoted())
        return true;
    // Asked once: a file gone or a folder moved since is this save's.
    agreedAnew_ = goesOn(AskBeforeNewFile(file_, asked_, place, window_));
    return agreedAnew_;
}

bool OwnFileSave::write(const std::function<bool()>& write) {
    // The keys typed while the hold was waited for go to the window once
    // this save is over, not into the question it may ask after the wait.
    const fw::SaveLock::InputHeldBack heldBack;
    const fw::DiskWorker::Scope offThread;
    for (;;) {
        if (!diskAnswers(file_, window_))
            return false;
        fw::SaveLock hold(file_.nativePath());
        if (hold.stopped()) {
            SaySaveLookStopped(file_, window_);
            return false;
        }
        if (hold.refused()) {
            GeneralU::ShowAlert(
                QStringLiteral("\"%1\" could not be saved").arg(file_.name()),
                QStringLiteral("Another program has held it for %1 seconds, saving it, and holds it still. Nothing "
                               "was written: the window keeps its changes. Save again once the other program's save "
                               "has ended.")
                    .arg(fw::SaveLock::waitLimit() / 1000.0),
                window_);
            return false;
        }
        // The file gone, or its folder on another file system, since the
        // first look (a share's connection dropped meanwhile): asked about
        // with the hold let go.
        if (!agreedAnew_) {
            PlaceNow place;
            if (!lookAtPlace(place))
                return false;
            if (place.noLongerWhereNoted()) {
                hold.release();
                if (!mayMakeAnew(place))
                    return false;
                continue;
            }
        }
        // Read on the worker too: what it reads is its own.
        const auto changed = std::make_shared<bool>(false);
        if (!agreedUnread_ && !fw::DiskWorker::run(savingInWords(file_), [changed, asked = asked_, file = file_] {
                const fw::CallsAside aside;
                *changed = ChangedSince(asked, file);
            })) {
            SaySaveLookStopped(file_, window_);
            return false;
        }
        if (agreedUnread_ || !*changed) {
            if (insideHold)
                insideHold();
            const bool written = write();
            hold.release();
            if (written && saved)
                saved();
            if (written && savedIn)
                savedIn(file_, window_);
            return written;
        }
        // Somebody wrote the file since the first look (a save at the same
        // moment that ended first): asked about with the hold let go.
        hold.release();
        const FileNote before = asked_;
        if (!goesOn(AskBeforeOverwrite(file_, asked_,
                                       answered_ ? ChangeSeen::SinceReplaceAgreed : ChangeSeen::SinceOpened, window_)))
            return false;
        answered_ = answered_ || !(asked_ == before);
        // Bytes that could not be read whole when asked leave nothing to
        // decide by: the answer stands.
        agreedUnread_ = asked_.digest.isEmpty();
    }
}

} // namespace tv::FileU
