/*
 * Holds the registered openers, one per kind in a table plus one for folders and one for files, in
 * statics made at first use, so a registration during another file's static initialisation finds
 * them ready. A later registration replaces the earlier one, and OpenFile does nothing while no
 * file opener is set. SayOpensAsText stands apart and only words an alert.
 */
#include "text/Openers.h"

#include <QHash>

#include "text/cText.h"
#include "util/GeneralU.h"

namespace tv::Openers {

namespace {

QHash<int, Opener>& table() {
    static QHash<int, Opener> t;
    return t;
}

FolderOpener& folderOpener() {
    static FolderOpener f;
    return f;
}

FileOpener& fileOpener() {
    static FileOpener f;
    return f;
}

} // namespace

void Register(OpenerKind kind, Opener opener) {
    if (opener)
        table().insert(int(kind), std::move(opener));
    else
        table().remove(int(kind));
}

// The reference may point into the table, so it holds only until the next Register.
const Opener& Get(OpenerKind kind) {
    static const Opener none;
    auto it = table().constFind(int(kind));
    return it == table().constEnd() ? none : *it;
}

void RegisterFolder(FolderOpener opener) { folderOpener() = std::move(opener); }

const FolderOpener& GetFolder() { return folderOpener(); }

void RegisterFile(FileOpener opener) { fileOpener() = std::move(opener); }

void OpenFile(const fw::FolderItem& file, OpenSource source) {
    if (fileOpener())
        fileOpener()(file, source);
}

void SayOpensAsText(const cText& text, const QString& kind, QString reason) {
    reason = reason.trimmed();
    // reason[0] needs a character, hence the test after trimming; "bad header" becomes "Bad
    // header. ".
    if (!reason.isEmpty()) {
        reason[0] = reason[0].toUpper();
        if (!reason.endsWith(QLatin1Char('.')))
            reason += QLatin1Char('.');
        reason += QLatin1Char(' ');
    }
    const QString name = text.GetFileName(false);
    GeneralU::ShowAlert(QStringLiteral("\"%1\" could not be read as a %2")
                            .arg(name.isEmpty() ? QStringLiteral("The text") : name, kind),
                        reason + QStringLiteral("It opens as plain text."), nullptr);
}

} // namespace tv::Openers
