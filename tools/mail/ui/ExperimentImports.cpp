// The mail analysis window's two imports: they ask for the folder or the
// file, then the widget-free imports do the work.
#include "tools/mail/ui/Experiment.h"

#include <QApplication>

#include "framework/core/Database.h"
#include "framework/core/FolderItem.h"
#include "framework/gui/Dialogs.h"
#include "framework/gui/Label.h"
#include "text/cText.h"
#include "text/ui/EditPaneStream.h"
#include "tools/mail/MailImport.h"
#include "util/GeneralUAlerts.h"
#include "util/FileU.h"

namespace tv {

void Experiment::ShowCount(std::int64_t count) {
    AnalysisText->setText(QString::number(count));
    AnalysisText->refreshNow();
}

void Experiment::AddHTML() {
    const QString path = fw::Dialogs::selectFolder(QStringLiteral("Add HTML Files"), {}, this);
    if (!path.isEmpty())
        ImportFolder(path);
}

void Experiment::ImportFolder(const QString& folderPath) {
    const fw::FolderItem folder = fw::FolderItem::fromNativePath(folderPath);
    if (!folder.exists() || !folder.isFolder() || !NeedDatabase())
        return;
    const MailImport::Result r =
        MailImport::AddPages(folder, *itsDatabase_, *TS_, [this](std::int64_t n) { ShowCount(n); });
    if (r.refused)
        QApplication::beep();
}

void Experiment::AddMBox() {
    const QString path = fw::Dialogs::openFile({}, QStringLiteral("Add MBox File"), {}, this);
    if (!path.isEmpty())
        ListMailboxFile(path);
}

void Experiment::ListMailboxFile(const QString& filePath) {
    QByteArray bytes;
    QString message;
    if (!FileU::ReadFileLimited(fw::FolderItem::fromNativePath(filePath), MailImport::kMaxMailboxBytes, bytes,
                                     message)) {
        GeneralU::ShowAlert(QStringLiteral("The mailbox was not read."), message, this);
        return;
    }
    cText mailbox(bytes);
    MailImport::ListMailbox(mailbox, *TS_, [this](std::int64_t n) { ShowCount(n); });
}

} // namespace tv
