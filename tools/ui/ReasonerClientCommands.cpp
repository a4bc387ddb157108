// The reasoner console's commands: free-form sending, one-shot queries, the
// describe requests and verbs, reading a file into the server, and starting
// a program from the shell line after asking.
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "util/SharedDialogs.h"
#include "text/ui/MessageDialogs.h"
#include "tools/ReasonerSocket.h"
#include "tools/ui/ReasonerClient.h"
#include "util/GeneralUConstants.h"

namespace tv {

namespace {

// The pane's text with every line end one CR.
QString withCR(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return text;
}

// The first bytes of a program's output, decoded, and how many more there were.
class Output {
public:
    void add(const QByteArray& bytes) {
        const qsizetype room = std::max<qsizetype>(ReasonerClient::kProgramOutputShown - kept_.size(), 0);
        kept_ += bytes.left(room);
        more_ += bytes.size() - std::min(room, bytes.size());
    }
    QString text() const {
        QString t = QString::fromUtf8(kept_);
        if (t.endsWith(QLatin1Char('\n')))
            t.chop(1);
        if (more_ > 0)
            t += QStringLiteral("… (%1 more bytes)").arg(more_);
        return t;
    }

private:
    QByteArray kept_;
    qint64 more_ = 0;
};

} // namespace

QString ReasonerClient::ask(const QString& request) const {
    ReasonerSocket socket;
    return socket.Query(request, AddressField->text(), kQuerySeconds);
}

void ReasonerClient::DoSend() {
    itsSocket.SetupSocket(AddressField->text());
    itsSocket.EnsureConnect();
    QString text = withCR(SendField->text()) + QLatin1Char('\r');
    while (text.contains(QStringLiteral("\r\r")))
        text.replace(QStringLiteral("\r\r"), QStringLiteral("\r"));
    text.replace(QLatin1Char('\r'), QStringLiteral("\r\n"));
    itsSocket.Write(text.toUtf8());
}

void ReasonerClient::DoConnectx(fw::PushButton* button) {
    if (button->caption() == QLatin1String("Connect")) {
        itsSocket.SetupSocket(AddressField->text());
        itsSocket.EnsureConnect();
        button->setCaption(QStringLiteral("Disconnect"));
    } else {
        itsSocket.Close();
        button->setCaption(QStringLiteral("Connect"));
    }
}

void ReasonerClient::DoQuery() {
    const QString text = withCR(SendField->text());
    const qsizetype end = text.indexOf(QLatin1Char('\r'));
    askAndWrite(end < 0 ? text : text.left(end));
}

void ReasonerClient::ABoxCmd(const QString& name) { askAndWrite(QStringLiteral("describe-abox ") + name); }
void ReasonerClient::TBoxCmd(const QString& name) { askAndWrite(QStringLiteral("describe-tbox ") + name); }
void ReasonerClient::RoleCmd(const QString& name) { (void)name; }
void ReasonerClient::IndividualCmd(const QString& name) { askAndWrite(QStringLiteral("describe-individual ") + name); }
void ReasonerClient::ConceptCmd(const QString& name) { askAndWrite(QStringLiteral("describe-concept ") + name); }

void ReasonerClient::DoCommand(const QString& verb) {
    const struct {
        const char* verb;
        const char* request;
        ButtonMenu* ReasonerClient::*item;
    } verbs[] = {
        {"taxonomy", "taxonomy", nullptr},
        {"ancestors", "concept-ancestors ", &ReasonerClient::Concept},
        {"descendants", "concept-descendants ", &ReasonerClient::Concept},
        {"instances", "concept-instances ", &ReasonerClient::Concept},
        {"instantiators", "instantiators ", &ReasonerClient::Individual},
    };
    for (const auto& v : verbs)
        if (fw::sameText(verb, QLatin1String(v.verb))) {
            askAndWrite(QLatin1String(v.request) + (v.item ? (this->*v.item)->caption() : QString()));
            return;
        }
}

void ReasonerClient::DoOpen() {
    const QString path = ChooseOpenFile();
    if (path.isEmpty())
        return;
    // The path stands between double quotes in the request, with no escape.
    for (const QChar c : {QLatin1Char('"'), QLatin1Char('\\'), QLatin1Char('\r'), QLatin1Char('\n')})
        if (path.contains(c)) {
            WriteLine(QStringLiteral("*** This file's name cannot be sent to the server"));
            return;
        }
    askAndWrite(QStringLiteral("racer-read-file \"") + path + QStringLiteral("\""));
    SetupMenus();
}

ProgramLine ParseProgramLine(const QString& line) {
    ProgramLine out;
    QStringList words;
    QString word;
    bool quoted = false, inWord = false;
    for (const QChar c : line) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            inWord = true;
        } else if (c == QLatin1Char(' ') && !quoted) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words << word;
    if (!words.isEmpty() && words.last() == QLatin1String("&")) {
        words.removeLast();
        out.background = true;
    }
    if (!words.isEmpty())
        out.program = words.takeFirst();
    out.arguments = words;
    return out;
}

void ReasonerClient::DoShell() {
    const ProgramLine line = ParseProgramLine(ShellField->text());
    const QFileInfo program(line.program);
    if (line.program.isEmpty() || !program.isAbsolute() || !program.isFile() || !program.isExecutable()) {
        WriteLine(QStringLiteral("*** Not run: the program must be the absolute path of an executable file"));
        return;
    }
    auto* confirm = new ConfirmDlg(QStringLiteral("Run this program?"),
                                   (QStringList{line.program} + line.arguments).join(QLatin1Char('\n')), this);
    confirm->okButton->setCaption(QStringLiteral("Run"));
    confirm->showModal();
    if (GeneralU::gConfirm != 1)
        return;
    if (line.background) {
        QString reason;
        QProcess process;
        process.setProgram(line.program);
        process.setArguments(line.arguments);
        process.setStandardInputFile(QProcess::nullDevice());
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        if (process.startDetached())
            WriteLine(QStringLiteral("Started ") + line.program);
        else
            WriteLine(QStringLiteral("*** Cannot start ") + line.program + QStringLiteral(": ") + process.errorString());
        return;
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(line.program, line.arguments);
    if (!process.waitForStarted()) {
        WriteLine(QStringLiteral("*** Cannot start ") + line.program + QStringLiteral(": ") + process.errorString());
        return;
    }
    // Read as it comes, so that what is kept stays bounded.
    Output output;
    const QDeadlineTimer deadline(programMilliseconds);
    bool stopped = false;
    while (process.state() != QProcess::NotRunning) {
        if (deadline.hasExpired()) {
            process.kill();
            process.waitForFinished(1000);
            stopped = true;
            break;
        }
        process.waitForReadyRead(int(std::clamp<qint64>(deadline.remainingTime(), 1, 100)));
        output.add(process.readAll());
    }
    output.add(process.readAll());
    WriteLine(output.text());
    if (stopped)
        WriteLine(QStringLiteral("*** Program stopped after %1 seconds").arg(fw::str(programMilliseconds / 1000.0)));
}

} // namespace tv
