#include "app/KeptWorkNotice.h"

#include <algorithm>

#include <QPointer>
#include <QUrl>

#include "app/App.h"
#include "framework/gui/Application.h"
#include "framework/gui/Label.h"
#include "framework/gui/PushButton.h"
#include "util/FileU.h"
#include "util/StringU.h"

namespace tv {

namespace {

constexpr int kWidth = 600;
// The lines shown at most; the rest are counted.
constexpr int kLinesShown = 20;
// The longest wait for one opened window to be on the screen before the
// next opens.
constexpr int kOnScreenWithinMs = 2000;
// The longest wait for the last of them to be the active window before the
// notice goes all the same.
constexpr int kActiveWithinMs = 3000;

} // namespace

KeptWorkNotice* KeptWorkNotice::Show(const QList<Found>& found, std::function<void()> told) {
    auto* notice = new KeptWorkNotice(found, std::move(told));
    notice->showWindow();
    notice->raise();
    notice->activateWindow();
    return notice;
}

QString KeptWorkNotice::Lines(const QList<Found>& found) {
    // The kept files first, then the work that could not be kept.
    QList<Found> ordered;
    for (const Found& f : found)
        if (f.entry.kept())
            ordered << f;
    for (const Found& f : found)
        if (!f.entry.kept())
            ordered << f;
    // Each name on its one line: a line end in a file's name or a
    // window's title shows as "\n".
    const auto source = [](const KeptWork& k) {
        return k.original.isEmpty()
                   ? QStringLiteral("the window \u201C%1\u201D, which had no file").arg(StringU::ShownOnOneLine(k.title))
                   : StringU::ShownOnOneLine(k.original);
    };
    QStringList lines;
    for (const Found& f : ordered.mid(0, kLinesShown)) {
        if (!f.entry.kept())
            lines << QStringLiteral("Not kept: %1: %2").arg(source(f.entry), StringU::ShownOnOneLine(f.entry.why));
        else if (f.unlisted)
            lines << QStringLiteral("%1  \u2190  not in the list (a keep that was cut short)")
                         .arg(StringU::ShownOnOneLine(f.file.name()));
        else
            lines << QStringLiteral("%1  \u2190  %2").arg(StringU::ShownOnOneLine(f.file.name()), source(f.entry));
    }
    if (ordered.size() > kLinesShown)
        lines << QStringLiteral("\u2026 and %1 more").arg(ordered.size() - kLinesShown);
    return lines.join(QLatin1Char('\n'));
}

QList<fw::FolderItem> KeptWorkNotice::folders() const {
    QList<fw::FolderItem> folders;
    for (const Found& f : found_)
        if (f.entry.kept() && !folders.contains(f.file.parent()))
            folders << f.file.parent();
    return folders;
}

KeptWorkNotice::KeptWorkNotice(const QList<Found>& found, std::function<void()> told)
    : fw::Window(fw::WindowKind::MovableModal, kWidth, 100), found_(found), told_(std::move(told)) {
    // A notice, not a question: the windows behind it take input.
    setWindowModality(Qt::NonModal);
    setTitle(QStringLiteral("Unsaved Work Kept"));
    const qsizetype kept = std::count_if(found.begin(), found.end(), [](const Found& f) { return f.entry.kept(); });
    const qsizetype lost = found.size() - kept;
    const auto windows = [](qsizetype n) {
        return n == 1 ? QStringLiteral("one window") : QStringLiteral("%1 windows").arg(n);
    };
    QStringList where;
    for (const fw::FolderItem& folder : folders())
        where << QStringLiteral("\u201C%1\u201D").arg(StringU::ShownOnOneLine(folder.nativePath()));
    QString heading = QStringLiteral("When Tavro last ended without asking (the session ended, it was told to end "
                                     "or its display was lost) or stopped without ending (a crash, a kill), ");
    if (kept > 0)
        heading += QStringLiteral("it had kept the unsaved work of %1 in %2")
                       .arg(windows(kept), where.join(QStringLiteral(" and ")));
    if (lost > 0)
        heading += (kept > 0 ? QStringLiteral("; the work of %1 could not be kept anywhere")
                             : QStringLiteral("the unsaved work of %1 could not be kept anywhere"))
                       .arg(windows(lost));
    HeadingLbl = add<fw::Label>(QStringLiteral("HeadingLbl"), 10, 10, kWidth - 20, 20);
    HeadingLbl->setMultiline(true);
    HeadingLbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    HeadingLbl->setText(heading + QLatin1Char(':'));
    ListLbl = add<fw::Label>(QStringLiteral("ListLbl"), 20, 10, kWidth - 30, 20);
    ListLbl->setMultiline(true);
    ListLbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ListLbl->setText(Lines(found));
    setAlert(title(), HeadingLbl->text() + QLatin1Char('\n') + ListLbl->text());
    // The two labels are the alert's description: read once, as that.
    for (fw::Label* l : {HeadingLbl, ListLbl})
        l->tieTo(this);
    // Each label as tall as its wrapped lines (a long path takes two).
    const int headingHeight = HeadingLbl->qt()->heightForWidth(kWidth - 20);
    HeadingLbl->setBounds(10, 10, kWidth - 20, headingHeight);
    const int listTop = 10 + headingHeight + 8;
    const int listHeight = ListLbl->qt()->heightForWidth(kWidth - 30);
    ListLbl->setBounds(20, listTop, kWidth - 30, listHeight);
    const int y = listTop + listHeight + 12;
    FolderBtn = add<fw::PushButton>(QStringLiteral("FolderBtn"), 10, y, 120, 24);
    FolderBtn->setCaption(QStringLiteral("Open &Folder"));
    FilesBtn = add<fw::PushButton>(QStringLiteral("FilesBtn"), 140, y, 120, 24);
    FilesBtn->setCaption(kept == 1 ? QStringLiteral("Open the F&ile") : QStringLiteral("Open the F&iles"));
    FolderBtn->setEnabled(kept > 0);
    FilesBtn->setEnabled(kept > 0);
    OkBtn = add<fw::PushButton>(QStringLiteral("OkBtn"), kWidth - 90, y, 80, 24);
    OkBtn->setCaption(QStringLiteral("OK"));
    OkBtn->setDefault(true);
    OkBtn->setCancel(true);
    setContentSize(kWidth, y + 24 + 10);
    setResizable(false);
    bind(FolderBtn->Action, &KeptWorkNotice::FolderBtn_Action);
    bind(FilesBtn->Action, &KeptWorkNotice::FilesBtn_Action);
    bind(OkBtn->Action, &KeptWorkNotice::OkBtn_Action);
}

void KeptWorkNotice::FolderBtn_Action() {
    // The notice stays: it is the user's to close, and a folder that could
    // not be shown leaves it the one place that says where the work is. The
    // alert repeats what the folder holds all the same, for a notice that
    // lies behind another window.
    const QString lines = Lines(found_);
    for (const fw::FolderItem& folder : folders())
        FileU::OpenOrSay(QUrl::fromLocalFile(folder.nativePath()), QStringLiteral("The folder could not be opened."),
                         QStringLiteral("file manager"),
                         QStringLiteral("the folder \u201C%1\u201D").arg(StringU::ShownOnOneLine(folder.nativePath())),
                         QStringLiteral("The kept work is there:\n") + lines);
}

void KeptWorkNotice::FilesBtn_Action() {
    const QList<Found> found = found_;
    const QPointer<KeptWorkNotice> self(this);
    // The windows open while the notice is still up, and it goes once the
    // last of them is active: the activation goes from the notice straight
    // to that window. Closed first, it left a moment with no window active,
    // in which a screen reader given a key (the Alt of Alt+I let go) took
    // the window that came next as one it knew already, and never named it.
    // Only the last is made active, as the hold ends: each made active in
    // its turn, a reader behind with the program's events found the one
    // before no longer active when it came to it, passed over it, and took
    // the notice's going for that same moment with no window active. Each
    // window is on the screen before the next opens, the last before it is
    // made active: an activation asked for a window not shown yet waits for
    // it to be.
    QPointer<fw::Window> last;
    {
        const fw::ActivationHold hold;
        for (const Found& f : found)
            if (f.entry.kept()) {
                App().OpenFile(f.file);
                if (fw::Window* opened = fw::Window::frontWindow()) {
                    fw::waitUntilOnScreen({opened}, kOnScreenWithinMs);
                    last = opened;
                }
            }
    }
    if (last && self && last != self)
        fw::waitUntilActive(last, kActiveWithinMs);
    if (self)
        self->closeWindow();
}

void KeptWorkNotice::OkBtn_Action() { closeWindow(); }

void KeptWorkNotice::Event_Close() {
    // The program's end closing the notice is no sign the user read it.
    if (told_ && !fw::Application::isQuitting())
        told_();
}

} // namespace tv
