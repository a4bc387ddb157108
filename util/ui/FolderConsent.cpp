/*
 * Asks the user about a folder and remembers the answer by path in two sets, so that Agreed skips
 * a question already agreed to and AgreedOnce also one already refused.
 */
#include "util/ui/FolderConsent.h"

#include <QSet>

#include "util/GeneralUAlerts.h"

namespace tv::FolderConsent {

namespace {

// The folders agreed to, by full path.
QSet<QString>& agreed() {
    static QSet<QString> folders;
    return folders;
}

// The folders refused where a refusal is kept, by full path.
QSet<QString>& refused() {
    static QSet<QString> folders;
    return folders;
}

} // namespace

bool Agreed(const fw::FolderItem& folder, const QString& message, const QString& explanation, QWidget* parent) {
    const QString path = folder.nativePath();
    if (agreed().contains(path))
        return true;
    // An answer other than 1 counts as a refusal and leaves no trace here.
    if (GeneralU::ShowConfirm(message, explanation, parent) != 1)
        return false;
    agreed().insert(path);
    return true;
}

bool AgreedOnce(const fw::FolderItem& folder, const QString& message, const QString& explanation,
                QWidget* parent) {
    if (refused().contains(folder.nativePath()))
        return false;
    if (Agreed(folder, message, explanation, parent))
        return true;
    // Agreed does not read this set, so a direct request still asks again.
    refused().insert(folder.nativePath());
    return false;
}

void Forget() {
    agreed().clear();
    refused().clear();
}

} // namespace tv::FolderConsent
