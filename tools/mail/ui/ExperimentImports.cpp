// The mail analysis window's two imports: they ask for the folder or the
// file, then the widget-free imports do the work, into table "items".
#include "tools/mail/ui/Experiment.h"

#include <QApplication>

#include "framework/core/Database.h"
#include "framework/core/FolderItem.h"
#include "framework/gui/Dialogs.h"
#include "framework/gui/Label.h"
#include "util/cText.h"
#include "text/ui/EditPaneStream.h"
#include "tools/mail/MailImport.h"
#include "util/GeneralUAlerts.h"
#include "util/FileU.h"
#include "util/StringU.h"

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
    if (r.refused) {
        QApplication::beep();
        const QString stored = StringU::CountStr(r.count, QStringLiteral("page"), QStringLiteral("pages"));
        GeneralU::ShowAlert(QStringLiteral("The import stopped with %1 stored.").arg(stored), r.message, this);
    }
}

void Experiment::AddMBox() {
    const QString path = fw::Dialogs::openFile({}, QStringLiteral("Add MBox File"), {}, this);
    if (!path.isEmpty())
        ImportMailboxFile(path);
}

void Experiment::ImportMailboxFile(const QString& filePath) {
    if (!NeedDatabase())
        return;
    const fw::FolderItem file = fw::FolderItem::fromNativePath(filePath);
    QByteArray bytes;
    QString message;
    if (!FileU::ReadFileLimited(file, MailImport::kMaxMailboxBytes, bytes, message)) {
        GeneralU::ShowAlert(QStringLiteral("The mailbox was not read."), message, this);
        return;
    }
    // This window takes the mailbox apart by its "From " records, the text
    // source's own split; the Mailbox Reader splits by Message-Id headers.
    cText mailbox(bytes);
    const MailImport::Result r = MailImport::AddMailbox(mailbox, file.name(), *itsDatabase_, *TS_,
                                                        [this](std::int64_t n) { ShowCount(n); });
    if (r.refused) {
        ShowCount(0);
        QApplication::beep();
        GeneralU::ShowAlert(QStringLiteral("No message was stored."), r.message, this);
    }
}

} // namespace tv
