// The program's folders, the report fonts and the stored page setup.
#include "util/Settings.h"

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>

#include "framework/core/Exceptions.h"
#include "framework/core/Folders.h"
#include "framework/core/Text.h"
#include "util/FileU.h"

namespace tv {

namespace {

Settings*& current() {
    static Settings* s = nullptr;
    return s;
}

// The folder made when missing (with the folders above it); where it cannot
// be, or is there but cannot be written, the problem is noted with why.
void ensureFolder(const fw::FolderItem& folder, QList<Settings::FolderProblem>& problems) {
    const QFileInfo there(folder.nativePath());
    if (!there.exists() && !there.isSymLink()) {
        if (!QDir().mkpath(folder.nativePath())) {
            // The system's reason, from the first folder on the way that is missing.
            fw::FolderItem missing = folder;
            while (!missing.parent().isNull() && !missing.parent().exists())
                missing = missing.parent();
            const int error = ::mkdir(QFile::encodeName(missing.nativePath()).constData(), 0777) == 0 ? 0 : errno;
            problems.append({folder, error == 0 || error == EEXIST ? QStringLiteral("it cannot be made")
                                                                    : fw::systemReason(error)});
            return;
        }
    }
    if (!folder.isFolder()) {
        problems.append({folder, there.isSymLink() && !there.exists()
                                     ? QStringLiteral("it is a link to nothing")
                                     : QStringLiteral("a file of that name is in the way")});
        return;
    }
    if (::access(QFile::encodeName(folder.nativePath()).constData(), W_OK) != 0)
        problems.append({folder, fw::systemReason(errno)});
}

// The folder readable by its owner alone (0700): one that is a folder of
// the user's own, not a link (a link the user made to a folder elsewhere
// is left as it is), loses what group and others had. Where it cannot,
// the server's files in it are still their owner's alone.
void keepToOwner(const fw::FolderItem& folder) {
    const QByteArray path = QFile::encodeName(folder.nativePath());
    struct stat st {};
    if (::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
        (st.st_mode & 077) != 0)
        (void)::chmod(path.constData(), st.st_mode & 07700);
}

} // namespace

bool Settings::IsServerFolder(const QString& name) {
    return name == QLatin1String("ServerData") || name == QLatin1String("ServerDocs");
}

Settings& AppSettings() {
    static Settings own;
    return current() ? *current() : own;
}

void UseAppSettings(Settings* settings) { current() = settings; }

const QStringList& Settings::DocumentFolderNames() {
    static const QStringList names{
        QStringLiteral("GridScripts"),   QStringLiteral("NetScripts"), QStringLiteral("GridsScripts"),
        QStringLiteral("ServerScripts"), QStringLiteral("DocScripts"), QStringLiteral("ServerData"),
        QStringLiteral("ServerDocs")};
    return names;
}

void Settings::InitFolders(const FolderRoots& roots) {
    FolderProblems.clear();
    const auto product = [](const fw::FolderItem& root) { return root.child(QStringLiteral("Tavrola")); };
    FPref = product(roots.preferences.isNull() ? fw::Folders::preferences() : roots.preferences);
    FDoc = product(roots.documents.isNull() ? fw::Folders::documents() : roots.documents);
    ensureFolder(FPref, FolderProblems);
    ensureFolder(FDoc, FolderProblems);
    // Inside a folder that is not there, nothing more is to be said.
    if (FDoc.isFolder())
        for (const QString& name : DocumentFolderNames()) {
            ensureFolder(FDoc.child(name), FolderProblems);
            if (IsServerFolder(name))
                keepToOwner(FDoc.child(name));
        }
    FResources = roots.resources.isNull() ? fw::Folders::resources() : roots.resources;
    const fw::FolderItem manuals = FResources.child(QStringLiteral("Manuals"));
    FManual = manuals.isFolder() ? manuals : fw::FolderItem();
}

namespace {

// The first installed font of the list (see EnsureFont).
QString firstInstalled(const Settings& s, const fw::Dictionary& installed, const QString& fontList) {
    // Names stand exactly as written between the commas: a blank after a
    // comma belongs to the next name. Font names ignore letter case.
    for (QString name : fontList.split(QLatin1Char(','))) {
        if (fw::sameText(name, QStringLiteral("monospace")))
            name = s.FontFW;
        else if (fw::sameText(name, QStringLiteral("sans-serif")))
            name = s.Font;
        else if (fw::sameText(name, QStringLiteral("serif")))
            name = s.FontSerif;
        if (!name.isEmpty() && installed.hasKey(name))
            return installed.value(name).toString();
    }
    return s.Font;
}

} // namespace

QString Settings::EnsureFont(const QString& fontList) const {
    // Before start-up has listed the fonts, the font database answers; it
    // is listed once, not at every call (painting asks for every node).
    const fw::Ref<fw::Dictionary>* listed = &Fonts;
    if (!Fonts) {
        static const fw::Ref<fw::Dictionary> database = [] {
            auto families = fw::Dictionary::create();
            for (const QString& family : QFontDatabase::families())
                families->setValue(family, family);
            return families;
        }();
        listed = &database;
    }
    const fw::Ref<fw::Dictionary>& installed = *listed;
    // Layout asks for the same font list for every node and line it
    // measures: each thread keeps its last answer with all it depended on
    // (the list of installed fonts held, so that it is the same list, and
    // its count, as it is only ever filled).
    struct Answer {
        QString list, answer, font, fixed, serif;
        fw::Ref<fw::Dictionary> installed;
        qsizetype installedCount = -1;
    };
    thread_local Answer last;
    // The kept texts were copied from the ones asked with, so they mostly
    // stand on the same characters (literals as well as shared texts): then
    // they need no comparing.
    // The kept answer holds its list, so a list at the same address is the same one.
    if (last.installed.get() == installed.get() && last.installedCount == installed->count() && fw::sameCharacters(last.list, fontList) &&
        fw::sameCharacters(last.font, Font) && fw::sameCharacters(last.fixed, FontFW) && fw::sameCharacters(last.serif, FontSerif))
        return last.answer;
    last = {fontList, firstInstalled(*this, *installed, fontList), Font, FontFW, FontSerif, installed, installed->count()};
    return last.answer;
}

int Settings::KeepUnsavedSeconds() const {
    constexpr int kTwoMinutes = 120;
    if (FPref.isNull())
        return kTwoMinutes;
    bool number = false;
    const int seconds = FileU::GetSettingsData(QStringLiteral("keepunsaved"), FPref).trimmed().toInt(&number);
    return number && seconds >= 1 && seconds <= 86400 ? seconds : kTwoMinutes;
}

QString Settings::StoredPageSetup() {
    const QString marker = QStringLiteral("<!DOCTYPE plist");
    if (PageSetupStr.isEmpty())
        PageSetupStr = FileU::GetSettingsData(QStringLiteral("cpagesetup"), FPref);
    if (!PageSetupStr.contains(marker))
        PageSetupStr.clear();
    return PageSetupStr;
}

} // namespace tv
