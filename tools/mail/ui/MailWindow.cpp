#include "tools/mail/ui/MailWindow.h"

#include "framework/core/Fonts.h"
#include "framework/gui/Dialogs.h"
#include "framework/gui/Label.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/TextArea.h"
#include "tools/mail/MailImport.h"
#include "tools/mail/MailSink.h"
#include "util/FileU.h"
#include "util/GeneralUAlerts.h"
#include "util/GeneralUConstants.h"
#include "util/StringU.h"

namespace tv {

namespace {

void pointSize12(QWidget* w) { w->setFont(fw::makeFont(QStringLiteral("System"), 12)); }

} // namespace

MailWindow::MailWindow() : DeveloperWindow(QStringLiteral("Mailbox Reader"), 400, 400) {
    LogField = add<fw::TextArea>(QStringLiteral("LogField"), 0, 50, 400, 350);
    LogField->setAnchors(fw::AnchorAll);
    LogField->setSpokenName(QStringLiteral("Mailbox log"));
    Filename = add<fw::Label>(QStringLiteral("Filename"), 11, 5, 191, 20);
    Filename->setText(QStringLiteral("Label:"));
    Filename->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    AnalyzeButton = add<fw::PushButton>(QStringLiteral("AnalyzeButton"), 322, 5, 69, 20);
    AnalyzeButton->setCaption(QStringLiteral("Analyze"));
    OpenButton = add<fw::PushButton>(QStringLiteral("OpenButton"), 235, 5, 69, 20);
    OpenButton->setCaption(QStringLiteral("Open"));
    for (fw::Control* c : std::initializer_list<fw::Control*>{LogField, Filename, AnalyzeButton, OpenButton})
        pointSize12(c);
    for (fw::Control* c : std::initializer_list<fw::Control*>{Filename, AnalyzeButton, OpenButton})
        c->setAnchors(fw::AnchorLeft | fw::AnchorTop);
    bind(AnalyzeButton->Action, &MailWindow::AnalyzeButton_Action);
    bind(OpenButton->Action, &MailWindow::OpenButton_Action);
    showWindow();
}

MailWindow::~MailWindow() = default;

void MailWindow::AnalyzeButton_Action() { DoAnalysis(); }
void MailWindow::OpenButton_Action() { DoOpen(); }

void MailWindow::setSink(std::unique_ptr<MailSink> sink) { sink_ = std::move(sink); }

void MailWindow::DoOpen() {
    const QString path = fw::Dialogs::openFile({}, QStringLiteral("Open"), {}, this);
    itsFile = path.isEmpty() ? fw::FolderItem() : fw::FolderItem::fromNativePath(path);
    if (itsFile.isNull())
        return;
    OpenFile(itsFile);
}

void MailWindow::OpenFile(const fw::FolderItem& file) {
    itsFile = file;
    QByteArray bytes;
    QString message;
    if (!FileU::ReadFileLimited(file, MailImport::kMaxMailboxBytes, bytes, message)) {
        GeneralU::ShowAlert(QStringLiteral("The mailbox was not read."), message, this);
        return;
    }
    itsText.SetText(bytes);
    openedName_ = file.name();
    setTitle(file.name());
    Filename->setText(file.name());
}

std::unique_ptr<MailSink> MailWindow::MakeSink() {
    const QString proposed =
        itsFile.isNull() ? QStringLiteral("mailbox.sqlite") : itsFile.nativePath() + QStringLiteral(".sqlite");
    // The messages are added to a mail database chosen that already exists
    // (its earlier records are kept), so the chooser says so instead of
    // asking whether to replace it.
    const QString path = fw::Dialogs::saveFile({{QStringLiteral("Tavro mailbox records"), {QStringLiteral("sqlite")}}},
                                               proposed, QStringLiteral("Store the messages in a new file, or add them to an existing one"),
                                               this, {}, fw::Dialogs::ExistingFile::AddedTo);
    if (path.isEmpty())
        return nullptr;
    auto sink = std::make_unique<SQLiteMailSink>();
    if (!sink->Open(path)) {
        GeneralU::ShowAlert(QStringLiteral("No message was stored: ") + sink->ErrorMessage(), QString(), this);
        return nullptr;
    }
    return sink;
}

bool MailWindow::SendFMP(const MailRecord& record) { return running_ && running_->Send(record); }

void MailWindow::DoAnalysis() {
    if (itsText.IsEmpty()) {
        LogField->setText(openedName_.isEmpty()
                              ? QStringLiteral("Nothing to analyze: open a mailbox first.")
                              : QStringLiteral("Nothing to analyze: no message of %1 is left to store. Open a mailbox "
                                               "to store its messages.")
                                    .arg(openedName_));
        return;
    }
    // Each Analyze stores where the user chose for it; the file is let go
    // when the run ends, so a later mailbox never lands in an earlier one.
    std::unique_ptr<MailSink> chosen;
    if (sink_) {
        running_ = sink_.get();
    } else {
        chosen = MakeSink();
        if (!chosen)
            return;
        running_ = chosen.get();
    }
    const MailboxText::Snapshot before = itsText.Save();
    const qsizetype fromLines = itsText.FromLinesLeft();
    const bool beginsWithFrom = itsText.RestBeginsWithFrom();
    QStringList lines;
    bool stored = running_->Begin();
    while (stored && !itsText.IsEmpty()) {
        SplitMail();
        const MailRecord r = itsText.Record();
        stored = SendFMP(r);
        lines << r.shortDate + QStringLiteral("  ") + r.sender + QStringLiteral("  ") + r.subject;
    }
    if (stored)
        stored = running_->Commit();
    MailSink* const sink = running_;
    running_ = nullptr;
    if (stored) {
        const QString where = sink->Where();
        const QString count = StringU::CountStr(lines.size(), QStringLiteral("message"), QStringLiteral("messages"));
        // Mail Analysis splits the same file at every "From " record, so the
        // log says this reader's rule, and which "From " lines it kept inside
        // a message.
        const qsizetype kept = fromLines - (lines.size() - 1) - (beginsWithFrom ? 1 : 0);
        QString rule = QStringLiteral(" A message begins only at a \"From \" line whose header holds a \"Message-Id: \" line");
        rule += kept > 0 ? QStringLiteral(": %1 without one began no message.")
                               .arg(StringU::CountStr(kept, QStringLiteral("\"From \" line"), QStringLiteral("\"From \" lines")))
                         : QStringLiteral(".");
        lines.prepend(count + QStringLiteral(" of ") + openedName_ + QStringLiteral(" stored") +
                      (where.isEmpty() ? QString() : QStringLiteral(" in ") + where) + QLatin1Char('.') + rule);
        LogField->setText(lines.join(GeneralU::gEOL));
        return;
    }
    const QString reason = sink->ErrorMessage();
    sink->Rollback();
    itsText.Restore(before);
    LogField->setText(QStringLiteral("No message was stored: ") + reason);
    GeneralU::ShowAlert(QStringLiteral("No message was stored: ") + reason, QString(), this);
}

void MailWindow::LogMail() { LogField->setText(itsText.LogText()); }

} // namespace tv
