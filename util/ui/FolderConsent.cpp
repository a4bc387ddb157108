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

} // namespace

bool Agreed(const fw::FolderItem& folder, const QString& message, const QString& explanation, QWidget* parent) {
    const QString path = folder.nativePath();
    if (agreed().contains(path))
        return true;
    if (GeneralU::ShowConfirm(message, explanation, parent) != 1)
        return false;
    agreed().insert(path);
    return true;
}

void Forget() { agreed().clear(); }

} // namespace tv::FolderConsent
