#pragma once
// The mailbox reader: Open reads a mailbox file whole, Analyze takes it apart
// message by message and stores each one as a record (MailSink): by default
// as a row of an SQLite file the user picks at each Analyze. A run stores
// every message or, when one is refused, none, and leaves no file it made.
// The log then says what was stored, where and by which split (or why
// nothing was), and an Analyze with no message left says so there.
// Making one opens it.
#include <memory>

#include <QString>

#include "framework/core/Date.h"
#include "framework/core/FolderItem.h"
#include "tools/DeveloperWindow.h"
#include "tools/mail/MailboxText.h"

#include <optional>

namespace fw {
class Label;
class PushButton;
class TextArea;
} // namespace fw

namespace tv {

class MailSink;

class MailWindow : public DeveloperWindow {
public:
    MailWindow();
    ~MailWindow() override;

    fw::TextArea* LogField;
    fw::Label* Filename;
    fw::PushButton* AnalyzeButton;
    fw::PushButton* OpenButton;

    void AnalyzeButton_Action();
    void OpenButton_Action();

    // Asks for a mailbox file and reads it whole; a cancel keeps the text.
    void DoOpen();
    // Reads the file as Open does, without asking.
    void OpenFile(const fw::FolderItem& file);
    // Stores every message left and lists them in the log under their count
    // and the store; on a refusal nothing is stored and the text and fields
    // are put back as they were, with a message.
    void DoAnalysis();
    void SplitMail() { itsText.SplitMail(); }
    void GetNextMail() { itsText.GetNextMail(); }
    MailboxText::Boundary FindNext() const { return itsText.FindNext(); }
    void SplitHeader() { itsText.SplitHeader(); }
    bool RemoveBodyPrefix(const QString& prefix) { return itsText.RemoveBodyPrefix(prefix); }
    static QString GetField(const QString& text, const QString& label) { return MailboxText::GetField(text, label); }
    // Hands the message's record to the running Analyze's sink; false when
    // it refused it, or outside a run.
    bool SendFMP(const MailRecord& record);
    void LogMail();
    static std::optional<fw::Date> ConvertDate(const QString& text) { return fw::Date::parse(text); }
    // The older form of Open: the same steps.
    void DoOpenOld() { DoOpen(); }

    // Where every Analyze stores, in place of asking for a file at each.
    void setSink(std::unique_ptr<MailSink> sink);
    MailSink* sink() const { return sink_.get(); }

    fw::FolderItem itsFile;
    MailboxText itsText;

private:
    // Asks for the database file and opens it; none when cancelled or refused.
    std::unique_ptr<MailSink> MakeSink();

    std::unique_ptr<MailSink> sink_;
    MailSink* running_ = nullptr;   // the sink of the Analyze under way
    QString openedName_;            // the name of the file whose text was read last
};

} // namespace tv
