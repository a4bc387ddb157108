// Files read into text sources, under one folder or under several roots, and
// preference files.
#include "framework/core/Text.h"
#include "util/cText.h"
#include "util/SharedDialogs.h"
#include "util/FileU.h"
#include "util/GeneralU.h"
#include "util/Settings.h"

namespace tv::FileU {

fw::Ref<cText> GetFileText(const QString& path, const fw::FolderItem& folder) {
    const fw::FolderItem item = GetFile(path, folder, false);
    if (item.isNull())
        return nullptr;
    return fw::Ref<cText>::make(item);
}

// A given code confines the search to its own folder. Without one, "Tavro" is tried before "App",
// so a file in the first hides one at the same path in the second; null means neither had it.
fw::Ref<cText> GetFileText(const QString& path, const QString& code) {
    if (!code.isEmpty())
        return GetFileText(path, GetFolder(code));
    fw::Ref<cText> text = GetFileText(path, GetFolder(QStringLiteral("Tavro")));
    return text ? text : GetFileText(path, GetFolder(QStringLiteral("App")));
}

fw::Ref<cText> OpenTextFile() {
    const QString chosen = ChooseOpenFile();
    if (chosen.isEmpty())
        return nullptr;
    return OpenTextFile(fw::FolderItem::fromNativePath(chosen));
}

fw::Ref<cText> OpenTextFile(const fw::FolderItem& item) { return fw::Ref<cText>::make(item); }

fw::Ref<cText> OpenTextFile(const QString& path, const QList<fw::FolderItem>& roots) {
    QStringList segments = path.split(QLatin1Char('/'));
    for (;;) {
        // Every root is tried with the full path before the path is shortened, so a longer match
        // in a later root wins over a shorter one in an earlier root.
        for (const fw::FolderItem& root : roots) {
            fw::FolderItem item = root;
            for (const QString& segment : segments) {
                item = item.child(segment);  // "", "." and ".." give nothing
                if (item.isNull())
                    break;
            }
            if (item.isNull() || !IsInside(item, root))
                continue;
            if (fw::Ref<cText> text = GeneralU::NewText(item))
                return text;
        }
        if (segments.size() <= 1)
            return nullptr;
        // Drops the folder nearest the file name and keeps the name: "a/b/c.txt" is followed by
        // "a/c.txt", then "c.txt", after which the search gives up.
        segments.removeAt(segments.size() - 2);
    }
}

fw::Ref<cText> PrefGet(const QString& name) {
    return fw::Ref<cText>::make(GetSettingsData(name, AppSettings().FPref));
}

// Writes under the same FPref folder that PrefGet passes to its look-up, so both must be given the
// same name.
void PrefSave(const QString& name, const QString& text, bool bom) {
    SaveData(text, QStringLiteral("Tavro Text"), AppSettings().FPref.child(name), bom);
}

} // namespace tv::FileU
