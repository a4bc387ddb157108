// The recent-files list, its Open Recent submenu and its preference file
// "recentmenu" (UTF-8 with a byte-order mark, one URL path per line, oldest
// first, no line end after the last).
#include "app/App.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>

#include "app/MenuBarNormal.h"
#include "app/MenuRecent.h"
#include "framework/core/Text.h"
#include "framework/gui/MenuBar.h"
#include "util/cText.h"
#include "util/FileU.h"
#include "util/GeneralU.h"
#include "util/NobodyAtScreen.h"

namespace tv {

namespace {

constexpr qsizetype kMostRecent = 20;

const QString& recentFileName() {
    static const QString name = QStringLiteral("recentmenu");
    return name;
}

} // namespace

MenuRecent::MenuRecent(const fw::FolderItem& file) : fw::MenuItem(QStringLiteral("MenuRecent"), file.name()) {
    // A file name shows as it stands: an "&" in it is no mnemonic.
    setText(fw::MenuBar::literalCaption(file.name()));
    setTag(file.nativePath());
    setAutoEnabled(true);
}

fw::FolderItem MenuRecent::File() const { return fw::FolderItem::fromNativePath(tag().toString()); }

void TavroApp::RecentUpdate(const fw::FolderItem& file) {
    // Files that work for a web request opens or saves are not the desktop
    // user's: the list stays as the user left it.
    if (NobodyAtScreen::now())
        return;
    RecentRemove(file);
    RecentFiles.append(file);
    if (RecentFiles.size() > kMostRecent)
        RecentFiles.removeFirst();
    RecentMenuSetup(true);
}

void TavroApp::RecentRemove(const fw::FolderItem& file) {
    const QString url = file.urlPath();
    for (qsizetype i = RecentFiles.size() - 1; i >= 0; --i)
        if (fw::sameText(RecentFiles[i].urlPath(), url))
            RecentFiles.removeAt(i);
}

QString TavroApp::FolderAsShown(const fw::FolderItem& file) {
    const QString folder = QFileInfo(file.nativePath()).absolutePath();
    const QString home = QDir::homePath();
    if (folder == home)
        return QStringLiteral("~");
    if (folder.startsWith(home + QLatin1Char('/')))
        return QStringLiteral("~") + folder.mid(home.size());
    return QDir::toNativeSeparators(folder);
}

void TavroApp::RecentMenuSetup(bool save) {
    fw::MenuItem& head = FileOpenRecent();
    head.removeAll();
    for (qsizetype i = RecentFiles.size() - 1; i >= 0; --i) {
        auto* entry = new MenuRecent(RecentFiles[i]);
        // Files of one name from two folders would read alike: each says
        // its folder.
        const QString name = RecentFiles[i].name();
        const auto alike = [&](const fw::FolderItem& f) { return f.name() == name; };
        if (std::count_if(RecentFiles.cbegin(), RecentFiles.cend(), alike) > 1)
            entry->setText(fw::MenuBar::literalCaption(name + QStringLiteral(" \u2014 ") + FolderAsShown(RecentFiles[i])));
        entry->setIndex(head.count());
        head.append(entry);
    }
    if (save)
        RecentMenuSave();
}

void TavroApp::RecentMenuSave() {
    QStringList urls;
    for (const fw::FolderItem& f : RecentFiles)
        urls << f.urlPath();
    // A failed write is not reported: the list in memory stays right.
    FileU::SaveData(urls.join(GeneralU::gEOL), QStringLiteral("Tavro Text"), FPref.child(recentFileName()), true);
}

void TavroApp::RecentMenuRestore() {
    const cText text(FileU::GetSettingsData(recentFileName(), FPref));
    const QString data = text.GetData();
    bool dropped = false;
    if (!data.isEmpty())
        for (const QString& line : data.split(QLatin1Char('\r'))) {
            const fw::FolderItem item = FileU::GetFolderFromURL(line);
            if (item.exists())
                RecentFiles.append(item);
            else
                dropped = true;
        }
    RecentMenuSetup(dropped);
}

void TavroApp::RecentMenuAction(const fw::FolderItem& file) {
    if (file.exists()) {
        OpenFile(file);
        return;
    }
    RecentRemove(file);
    RecentMenuSetup(true);
    GeneralU::ShowAlert(QStringLiteral("File no longer available"),
                        QStringLiteral("\"") + file.name()
                            + QStringLiteral("\" could not be found. It may have been deleted or moved."),
                        nullptr);
}

bool TavroApp::_MenuRecent_Action(std::int64_t index) {
    fw::MenuItem& head = FileOpenRecent();
    if (index < 0 || index >= head.count())
        return false;
    auto* entry = dynamic_cast<MenuRecent*>(head.item(int(index)));
    if (!entry)
        return false;
    const fw::FolderItem file = entry->File();  // the entry goes when the menu is rebuilt
    RecentMenuAction(file);
    return true;
}

} // namespace tv
