// Self-tests of the open dialog's settings, relative paths and file finding:
// the services behind the file identifiers of grid collections.
#include "framework/core/Date.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Folders.h"
#include "util/SharedDialogs.h"
#include "text/ui/EditPaneStream.h"
#include "tools/devtests/ui/TestWindow.h"
#include "util/FileU.h"

namespace tv {

namespace {

// The dialog every one of these tests shows, with its prompt; null when cancelled.
fw::FolderItem askFile(const QString& prompt) {
    // The documents folder is passed along as the last argument, so all the tests here ask with
    // the same settings apart from the prompt.
    const QString path = ChooseOpenFile(QStringLiteral("Title Property"), QStringLiteral("Select"), prompt,
                                        fw::Folders::documents().nativePath());
    // An empty path turns into a null item, which the callers test with isNull before using it.
    return path.isEmpty() ? fw::FolderItem() : fw::FolderItem::fromNativePath(path);
}

} // namespace

void TestWindow::TestGetSaveInfo() {
    const fw::FolderItem main = askFile(QStringLiteral("Prompt Text"));
    if (main.isNull())
        return;
    // Writes the native and the URL form of the chosen file, then both forms of the documents
    // folder, so the two notations can be compared line by line.
    TS->Writeln(main.nativePath());
    TS->Writeln(main.urlPath());
    TS->Writeln(fw::Folders::documents().nativePath());
    TS->Writeln(fw::Folders::documents().urlPath());
}

void TestWindow::TestRelativePath() {
    const fw::FolderItem main = askFile(QStringLiteral("Main File"));
    if (main.isNull())
        return;
    // The second dialog comes up only once the first has given a file; cancelling either one ends
    // the test with nothing written.
    const fw::FolderItem base = askFile(QStringLiteral("Relative To"));
    if (base.isNull())
        return;
    const QString rel = FileU::RelativePath(main, base);
    TS->Writeln(main.urlPath());
    TS->Writeln(base.urlPath());
    TS->Writeln(rel);
    // Feeds the relative path back the other way: with rel "a/b" and a file named "c.txt", the
    // string handed over is "../a/b/c.txt", to be resolved against the same base.
    TS->Writeln(FileU::RelativePathURL(QStringLiteral("../") + rel + QLatin1Char('/') + main.name(), base));
    TS->Writeln(FileU::GetIDInfo(main));
}

void TestWindow::TestFindFile() {
    const fw::FolderItem main = askFile(QStringLiteral("Main File"));
    if (main.isNull())
        return;
    const fw::FolderItem base = askFile(QStringLiteral("Relative To"));
    if (base.isNull())
        return;
    // The search is given the file's length and its two dates but not its name, so main serves
    // only as the source of those three values.
    const fw::FolderItem found =
        FileU::FindFile(base, std::uint64_t(main.length()), main.creationDate().totalSeconds(),
                        main.modificationDate().totalSeconds(), 10000);
    TS->Writeln(found.isNull() ? QStringLiteral("Not Found") : found.urlPath());
}

} // namespace tv
