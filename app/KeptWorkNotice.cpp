#include "app/KeptWorkNotice.h"

#include <algorithm>

#include <QUrl>

#include "app/App.h"
#include "framework/gui/Label.h"
#include "framework/gui/PushButton.h"
#include "util/FileU.h"
#include "util/GeneralUAlerts.h"

namespace tv {

namespace {

constexpr int kWidth = 600;
// The lines shown at most; the rest are counted.
constexpr int kLinesShown = 20;

} // namespace

KeptWorkNotice* KeptWorkNotice::Show(const fw::FolderItem& folder, const QList<KeptWork>& kept) {
    auto* notice = new KeptWorkNotice(folder, kept);
    notice->showWindow();
    notice->raise();
    notice->activateWindow();
    return notice;
}

QString KeptWorkNotice::Lines(const QList<KeptWork>& kept) {
    QStringList lines;
    for (const KeptWork& k : kept.mid(0, kLinesShown)) {
        const QString from = k.original.isEmpty()
                                 ? QStringLiteral("the window \u201C%1\u201D, which had no file").arg(k.title)
                                 : k.original;
        lines << (k.notKept.isEmpty() ? QStringLiteral("%1  \u2190  %2").arg(k.file, from)
                                      : QStringLiteral("Not kept: %1 (%2)").arg(from, k.notKept));
    }
    if (kept.size() > kLinesShown)
        lines << QStringLiteral("\u2026 and %1 more").arg(kept.size() - kLinesShown);
    return lines.join(QLatin1Char('\n'));
}

KeptWorkNotice::KeptWorkNotice(const fw::FolderItem& folder, const QList<KeptWork>& kept)
    : fw::Window(fw::WindowKind::MovableModal, kWidth, 100), folder_(folder), kept_(kept) {
    // A notice, not a question: the windows behind it take input.
    setWindowModality(Qt::NonModal);
    setTitle(QStringLiteral("Unsaved Work Kept"));
    HeadingLbl = add<fw::Label>(QStringLiteral("HeadingLbl"), 10, 10, kWidth - 20, 20);
    HeadingLbl->setMultiline(true);
    HeadingLbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const auto windows = [](qsizetype n) {
        return n == 1 ? QStringLiteral("one window") : QStringLiteral("%1 windows").arg(n);
    };
    const qsizetype notKept = std::count_if(kept.cbegin(), kept.cend(), [](const KeptWork& k) {
        return !k.notKept.isEmpty();
    });
    const qsizetype files = kept.size() - notKept;
    const QString ended = QStringLiteral("When Tavro last ended without asking (the session ended, it was told to end "
                                         "or its display was lost), ");
    HeadingLbl->setText(
        files == 0 ? ended + QStringLiteral("it could not keep the unsaved work of %1:").arg(windows(notKept))
                   : ended + QStringLiteral("it kept the unsaved work of %1 in \u201C%2\u201D%3:")
                                 .arg(windows(files), folder.nativePath(),
                                      notKept == 0 ? QString()
                                                   : QStringLiteral("; that of %1 could not be kept")
                                                         .arg(windows(notKept))));
    ListLbl = add<fw::Label>(QStringLiteral("ListLbl"), 20, 10, kWidth - 30, 20);
    ListLbl->setMultiline(true);
    ListLbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ListLbl->setText(Lines(kept));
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
    FilesBtn->setCaption(files == 1 ? QStringLiteral("Open the F&ile") : QStringLiteral("Open the F&iles"));
    FilesBtn->setEnabled(files > 0);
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
    const fw::FolderItem folder = folder_;
    closeWindow();
    if (!FileU::OpenWithDesktop(QUrl::fromLocalFile(folder.nativePath())))
        GeneralU::ShowAlert(QStringLiteral("The folder could not be opened"),
                            QStringLiteral("The desktop opened no program for \u201C%1\u201D.").arg(folder.nativePath()),
                            nullptr);
}

void KeptWorkNotice::FilesBtn_Action() {
    const fw::FolderItem folder = folder_;
    const QList<KeptWork> kept = kept_;
    closeWindow();
    for (const KeptWork& k : kept)
        if (k.notKept.isEmpty())
            App().OpenFile(folder.child(k.file));
}

void KeptWorkNotice::OkBtn_Action() { closeWindow(); }

} // namespace tv
