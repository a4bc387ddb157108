// The mail analysis window's database: choosing and connecting the file,
// the user's SQL into the list, the edit form's query, emptying the table.
#include "tools/mail/ui/Experiment.h"

#include <algorithm>
#include <optional>

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include "framework/core/Database.h"
#include "framework/core/FolderItem.h"
#include "framework/gui/DataControl.h"
#include "framework/gui/Dialogs.h"
#include "framework/gui/Label.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/TextArea.h"
#include "framework/gui/TextField.h"
#include "text/ui/EditPaneStream.h"
#include "tools/mail/MailImport.h"
#include "util/GeneralUAlerts.h"
#include "util/GeneralUConstants.h"
#include "util/StringU.h"

namespace tv {

namespace {

const QString kTable = QStringLiteral("items");
// The table the Mailbox Reader stores its messages in: a store it wrote
// holds its messages there, and emptying the database empties it too.
const QString kReaderTable = QStringLiteral("mailbox");

QString databaseName(const fw::Database& db) { return fw::FolderItem::fromNativePath(db.path()).name(); }

QString cellText(const QString& value) {
    if (value.size() <= Experiment::kMaxCellLength)
        return value;
    return value.left(Experiment::kMaxCellLength) + QChar(0x2026);
}

// How many records the table holds; none when the count was refused.
std::optional<qint64> rowCount(fw::Database& db, const QString& table) {
    const std::unique_ptr<fw::RecordSet> rs =
        db.select(QStringLiteral("select count(*) from ") + fw::Database::quoteName(table));
    if (!rs || rs->eof())
        return std::nullopt;
    return rs->value(1).toLongLong();
}

} // namespace

bool Experiment::NeedDatabase() {
    if (itsDatabase_)
        return true;
    QApplication::beep();
    GeneralU::ShowAlert(QStringLiteral("Select a database first."), QString(), this);
    return false;
}

bool Experiment::OpenDatabase() {
    // A database that is there is opened as it stands; a new name is made an
    // empty one at once, so that a first store needs nothing done elsewhere.
    const QString path = fw::Dialogs::saveFile({}, QStringLiteral("mail.sqlite"),
                                               QStringLiteral("Select Database: choose a mail database, or name a new one"),
                                               this, {}, fw::Dialogs::ExistingFile::AddedTo);
    if (path.isEmpty())
        return false;
    // What was typed into the Edit page's form goes into the store it was
    // read from before another is opened, as a move to another record
    // stores it; a refused write keeps the store, the form and its edits.
    if (!EditDataControl->storeBeforeLeaving()) {
        TS_->Flushln(QStringLiteral("%1 stays open: the Edit page's record was not stored into it, and its edits are "
                                    "kept in the form.")
                         .arg(databaseName(*itsDatabase_)),
                     true);
        return false;
    }
    auto db = std::make_unique<fw::Database>();
    const fw::FolderItem file = fw::FolderItem::fromNativePath(path);
    // Only a regular file: SQLite would wait for ever on a pipe's header.
    const QFileInfo info(path);
    const bool fresh = !info.exists() && !info.isSymLink();
    if (fresh) {
        QString why;
        if (!MailImport::MakeStore(path, why)) {
            GeneralU::ShowAlert(QStringLiteral("No database was made."), why, this);
            return false;
        }
    } else if (!info.isFile()) {
        GeneralU::ShowAlert(QString::fromLatin1(info.exists() ? "%1 is not a regular file." : "%1 is a link to nothing.")
                                .arg(file.name()),
                            QString(), this);
        return false;
    }
    if (!db->connect(path)) {
        GeneralU::ShowAlert(QStringLiteral("%1 is not an SQLite database.").arg(file.name()), db->errorMessage(), this);
        return false;
    }
    EditDataControl->setDatabase(nullptr);
    itsDatabase_ = std::move(db);
    DatabasePath->setText(file.nativePath());
    if (fresh)
        TS_->Flushln(QStringLiteral("%1 made: a new mail database with an empty table items, which Add MBox File and "
                                    "Add HTML Files store into.")
                         .arg(file.name()),
                     true);
    return true;
}

void Experiment::DoOpenDatabase() {
    if (!OpenDatabase())
        return;
    // Opening changes nothing in the file: the imports give it "items" when
    // they store, and until then the user knows why a query of it is refused.
    if (!itsDatabase_->hasTable(kTable))
        TS_->Flushln(QStringLiteral("%1 has no table items yet: Add HTML Files and Add MBox File make it when they "
                                    "store. Until then a query of items is refused.")
                         .arg(databaseName(*itsDatabase_)),
                     true);
    if (itsDatabase_->hasTable(kReaderTable)) {
        if (const std::optional<qint64> n = rowCount(*itsDatabase_, kReaderTable))
            TS_->Flushln(QStringLiteral("Table mailbox holds %1 stored by the Mailbox Reader: "
                                        "Select rowid,* from mailbox")
                             .arg(StringU::CountStr(*n, QStringLiteral("message"), QStringLiteral("messages"))),
                         true);
    }
    MBoxBut->setEnabled(true);
    HTMLBut->setEnabled(true);
    EmptyBut->setEnabled(true);
    // What the window counted was another store's.
    ShowCount(0);
    ForgetListedRows();
    // The form writes into whichever table its query reads, each record by
    // that table's own rowid; no table is fixed here.
    EditDataControl->setDatabase(itsDatabase_.get());
    ShowLocation();
}

void Experiment::ForgetListedRows() {
    MailLB->deleteAllRows();
    listedTables_.clear();
    DBNumText->setText(QString::number(MailLB->rowCount()));
}

void Experiment::DoDBQuery(fw::ListBox* list, const QString& sql) {
    if (!NeedDatabase())
        return;
    std::unique_ptr<fw::RecordSet> rs = itsDatabase_->select(sql);
    if (!rs) {
        QApplication::beep();
        GeneralU::ShowAlert(QStringLiteral("The query was refused."), itsDatabase_->errorMessage(), this);
        return;
    }
    const int n = rs->fieldCount();
    list->deleteAllRows();
    listedTables_ = rs->tablesRead();
    list->setColumnCount(std::max(n, 1));
    if (n == 0)
        list->setHeading(0, QString());
    for (int j = 1; j <= n; ++j)
        list->setHeading(j - 1, rs->fieldName(j));
    for (; !rs->eof(); rs->moveNext()) {
        QStringList cells;
        cells.reserve(n);
        for (int k = 1; k <= n; ++k)
            cells << cellText(rs->value(k));
        list->addRow(cells);
    }
    DBNumText->setText(QString::number(list->rowCount()));
    list->refreshNow();
}

void Experiment::DBActionBut_Action() { DoDBQuery(MailLB, DBActionField->text()); }

void Experiment::DBQueryBut1_Action() { DoDBQuery(MailLB, DBQueryField->text()); }

void Experiment::DoEditQuery() {
    if (!NeedDatabase())
        return;
    EditDataControl->SQLQuery = EditQueryField->text();
    if (!EditDataControl->RunQuery()) {
        QApplication::beep();
        GeneralU::ShowAlert(QStringLiteral("The query was refused."), EditDataControl->errorMessage(), this);
        return;
    }
    // A form that cannot store its edits offers no Update.
    EditUpdateBut->setEnabled(!EditDataControl->readOnlyForm());
    ShowLocation();
    refresh();
    repaint();
    if (EditDataControl->readOnlyForm() && EditDataControl->RecordCount() > 0)
        GeneralU::ShowAlert(QStringLiteral("These records can be read but not edited."),
                            EditDataControl->readOnlyReason(), this);
}

void Experiment::DoEmpty() {
    if (!NeedDatabase())
        return;
    fw::Database& db = *itsDatabase_;
    const QString name = databaseName(db);
    QStringList tables, held;
    for (const QString& t : {kTable, kReaderTable}) {
        if (!db.hasTable(t))
            continue;
        tables << t;
        const std::optional<qint64> n = rowCount(db, t);
        QString line = QStringLiteral("Table %1 holds %2").arg(t, n ? StringU::CountStr(*n, QStringLiteral("message"), QStringLiteral("messages"))
                                                                     : QStringLiteral("messages that could not be counted"));
        if (t == kReaderTable)
            line += QStringLiteral(", stored by the Mailbox Reader");
        held << line + QLatin1Char('.');
    }
    if (tables.isEmpty()) {
        GeneralU::ShowAlert(QStringLiteral("%1 holds no messages to delete.").arg(name),
                            QStringLiteral("It has no table items or mailbox."), this);
        return;
    }
    // The question names every table it empties and the file, since the
    // Mailbox Reader's table goes too.
    const QString which = tables.size() == 1 ? QStringLiteral("table ") + tables.first()
                                             : QStringLiteral("tables ") + tables.join(QStringLiteral(" and "));
    held << QStringLiteral("The file is %1.").arg(QDir::toNativeSeparators(db.path()));
    if (GeneralU::ShowConfirm(QStringLiteral("Delete every message of %1 in %2?").arg(which, name), held.join(QLatin1Char(' ')),
                              this, QStringLiteral("Delete")) != 1)
        return;
    qint64 deleted = 0;
    bool done = db.begin();
    for (const QString& t : tables) {
        if (!done)
            break;
        deleted += rowCount(db, t).value_or(0);
        done = db.execute(QStringLiteral("Delete from ") + fw::Database::quoteName(t));
    }
    if (done)
        done = db.commit();
    if (!done) {
        const QString reason = db.errorMessage();
        db.rollback();
        GeneralU::ShowAlert(QStringLiteral("%1 was not emptied.").arg(name), reason, this);
        return;
    }
    // The counts follow the store: the last import's messages are gone, and
    // so are the listed rows read from a table emptied.
    ShowCount(0);
    const bool listedEmptied = std::any_of(tables.cbegin(), tables.cend(), [this](const QString& t) {
        return listedTables_.contains(t, Qt::CaseInsensitive);
    });
    QString listed;
    if (listedEmptied && MailLB->rowCount() > 0) {
        listed = QStringLiteral(" The Database page's %1 read from it went too.")
                     .arg(StringU::CountStr(MailLB->rowCount(), QStringLiteral("row"), QStringLiteral("rows")));
        ForgetListedRows();
    }
    // The form keeps what it shows, so that nothing typed into it is lost;
    // the log says its records were read before.
    if (EditDataControl->RecordCount() > 0)
        listed += QStringLiteral(" The Edit page still shows the %1 read before: its Query reads the store again.")
                      .arg(StringU::CountStr(EditDataControl->RecordCount(), QStringLiteral("record"), QStringLiteral("records")));
    TS_->Flushln(QStringLiteral("%1 emptied: %2 deleted from %3.%4")
                     .arg(name, StringU::CountStr(deleted, QStringLiteral("message"), QStringLiteral("messages")), which, listed),
                 true);
}

QString Experiment::GetFieldStr(const QString& text, const QString& label) {
    return MailImport::FieldAfter(text, label, GeneralU::gCR);
}

} // namespace tv
