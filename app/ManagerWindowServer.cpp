// The start window's server page: the switches, the port and the address,
// the saved settings, the log splitter and the named values the server reads.
#include "app/App.h"
#include "app/ManagerWindow.h"
#include <QFontDatabase>

#include "framework/gui/Accessibility.h"

#include "framework/gui/NumberKeys.h"
#include "framework/core/Fonts.h"
#include "framework/core/Graphics.h"
#include "framework/core/Text.h"
#include "framework/gui/Canvas.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/Label.h"
#include "framework/gui/Rectangle.h"
#include "framework/gui/TextField.h"
#include "net/NetException.h"
#include "server/cServerSocket.h"
#include "text/ui/EditPane.h"
#include "text/ui/EditPaneStream.h"
#include "util/FileU.h"
#include "util/GeneralU.h"
#include "util/GeneralUColours.h"
#include "util/ServerU.h"
#include "util/VersionU.h"

namespace tv {

namespace {

constexpr int kActiveBit = 2048;
constexpr int kTabStrip = 25;

// The family the log's lines are written in: the pane's fixed-pitch one as
// installed (a stream writes in installed families only, any other in the
// program's proportional font), else the system's fixed-pitch font.
QString serverLogFamily() {
    const QString family = fw::fontFamily(ManagerWindow::kServerLogFont);
    return QFontDatabase::hasFamily(family) ? family : QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

} // namespace

std::vector<std::pair<fw::CheckBox*, int>> ManagerWindow::switches() const {
    const ServerPage& s = server_;
    return {{s.LogWindow, 1},   {s.LogFile, 2},   {s.LogMemory, 4},  {s.LogClient, 8},
            {s.LogBasic, 16},   {s.LogRequest, 32}, {s.LogReply, 128}, {s.LogData, 64},
            {s.CaptureChk, 256}, {s.ActiveChk, kActiveBit}, {s.RemoteChk, cServerSocket::kRemoteBit},
            {s.AnyoneChk, cServerSocket::kAnyoneBit}};
}

void ManagerWindow::InitServer() {
    ServerPage& s = server();
    s.RemoteChk->setVisible(true);
    itsStream = fw::Ref<EditPaneStream>::make(s.HTTPLog, QStringLiteral("-0"), 1000);
    itsStream->SetTextFont(serverLogFamily());
    itsStream->SetTextSize(9);
    itsStream->onWritten = [this](const QString& written) { TellServerLog(written); };
    itsServerSocket = std::make_unique<cServerSocket>(this, itsStream);
    // "Active" shows whether the server listens: before any saved settings
    // start it, nothing does.
    holdchange = true;
    s.ActiveChk->setValue(false);
    holdchange = false;
    StateSetup();
    // A server the settings did not start says here, before it is switched
    // on, what serving pages needs (listening says it again).
    if (!itsServerSocket->IsListening())
        itsServerSocket->LogSetupNeeds();
    ShowIPAddress();
    SplitMove(s.Panel1->top() + s.Panel1->height(), false);
}

void ManagerWindow::TellServerLog(const QString& written) {
    EditPane* log = server().HTTPLog;
    // The pane holds every line end as one character (CR).
    const QString text = log->text();
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QChar(13))
        --end;
    if (end < text.size())
        log->setSelStart(end == 0 ? 0 : int(text.lastIndexOf(QChar(13), end - 1) + 1));
    const QString words = written.simplified();
    if (!words.isEmpty() && isActiveWindow())
        fw::announce(log->qt(), words);
}

void ManagerWindow::SetFlags() {
    ServerPage& s = server();
    flags = 0;
    for (const auto& [box, bit] : switches())
        if (box->value())
            flags += bit;
    SetActivity(s.ActiveChk->value());
    if (!holdchange)
        StateSave();
}

void ManagerWindow::SetActivity(bool on) {
    ServerPage& s = server();
    ShowIPAddress();
    if (!itsServerSocket)
        return;
    s.AnyoneChk->setVisible(s.RemoteChk->value());
    const bool listening = itsServerSocket->IsListening();
    // A listening server whose scope no longer follows "Remote" and "Anyone"
    // is bound again at once, so that unticking closes it to the network.
    const bool rescope = listening && itsServerSocket->ListenScope() != cServerSocket::ScopeOf(flags);
    if (on == listening && (!on || !rescope))
        return;
    if (!on) {
        itsServerSocket->OnOff(-1);
    } else {
        if (rescope)
            itsServerSocket->OnOff(-1);
        itsServerSocket->OnOff(PortNumber());
        // "Active" shows what is true: a refused listen (the server logged
        // why) unticks it.
        if (!itsServerSocket->IsListening()) {
            const bool held = holdchange;
            holdchange = true;
            s.ActiveChk->setValue(false);
            holdchange = held;
            flags &= ~kActiveBit;
        }
    }
    ShowIPAddress();
}

void ManagerWindow::DoChange() {
    if (!holdchange)
        SetFlags();
}

void ManagerWindow::DoOpenChange(fw::CheckBox* box) {
    ServerPage& s = server();
    if (holdchange)
        return;
    // "Anyone" goes with "Remote": left ticked while hidden, it would open
    // the server to every network the next time the user agreed to the
    // local one.
    if (box == s.RemoteChk && !box->value() && s.AnyoneChk->value()) {
        holdchange = true;
        s.AnyoneChk->setValue(false);
        holdchange = false;
    }
    if (box->value()) {
        if (!AgreesToOpen(box == s.AnyoneChk, QString())) {
            holdchange = true;
            box->setValue(false);
            holdchange = false;
            return;
        }
    }
    SetFlags();
}

bool ManagerWindow::AgreesToOpen(bool anyNetwork, const QString& why) {
    const QString risk = QStringLiteral("Other computers can then run the server scripts of this machine: they read "
                                        "and write what those scripts reach. Open it only if you trust everyone who "
                                        "can reach %1. Pages of other sites that you open in this computer's browser are "
                                        "kept apart all the same: the server answers only a request for one of this "
                                        "computer's own names and addresses (and the names listed under Names), so a "
                                        "site that makes its own name lead here is refused.")
                             .arg(anyNetwork ? QStringLiteral("this computer") : QStringLiteral("your network"));
    return GeneralU::ShowConfirm(anyNetwork ? QStringLiteral("Open the web grid server to any network?")
                                            : QStringLiteral("Open the web grid server to the local network?"),
                                 why.isEmpty() ? risk : why + QLatin1Char(' ') + risk, this) > 0;
}

bool ManagerWindow::HTTPPort_KeyDown(const QString& key) {
    if (key == QString(QChar(13)) || key == QString(QChar(3))) {
        DoPortChange();
        return true;
    }
    return false;
}

void ManagerWindow::DoPortChange() {
    ServerPage& s = server();
    if (holdchange)
        return;
    // A decimal mark, or two, is refused beside the field in the words of
    // every number field; the digits check below says what a port is.
    if (!fw::readNumberField(*s.HTTPPort))
        return;
    const QString typed = s.HTTPPort->text().trimmed();
    if (fw::sameExact(typed, acceptedPort_))
        return;
    // Digits only: "8080abc" or "80.5" is no port, whatever number it starts with.
    bool digits = !typed.isEmpty();
    for (const QChar c : typed)
        digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    const int port = digits ? typed.toInt() : 0;   // 0 too when it overflows
    if (!cServerSocket::IsPort(port)) {
        s.HTTPPort->setText(acceptedPort_);
        GeneralU::ShowAlert(QStringLiteral("\"%1\" is not a port").arg(typed),
                            QStringLiteral("A port is a number from 1 to 65535, in digits only; the server stays "
                                           "on %1.")
                                .arg(acceptedPort_),
                            this);
        return;
    }
    acceptedPort_ = QString::number(port);
    s.HTTPPort->setText(acceptedPort_);
    SetActivity(false);
    SetFlags();
}

void ManagerWindow::DoHostNamesChange() {
    if (itsServerSocket)
        itsServerSocket->SetHostNames(ServerU::ListedNames(server().HostNamesEF->text()));
    DoChange();
}

void ManagerWindow::DoClear() {
    ServerPage& s = server();
    s.HTTPLog->setText(QString());
    if (itsServerSocket)
        itsServerSocket->Clear();
    ShowIPAddress();
}

void ManagerWindow::DoBrowser() {
    // With a ticket: the browser takes the key that the server asks of the
    // user's own browser.
    const QString address = GetTavroServeURI(true);
    OpenInBrowser(ServerU::OwnerAddress(address, QStringLiteral("/")), QStringLiteral("the pages of the web grid server"));
}

void ManagerWindow::SetInUse() {
    if (itsServerSocket)
        itsServerSocket->SetInUse();
}

bool ManagerWindow::InUse_MouseDown(int, int) {
    SetInUse();
    return false;
}

bool ManagerWindow::IPTxt_MouseDown(int, int) {
    SetInUse();
    return false;
}

void ManagerWindow::ShowIPAddress() {
    ServerPage& s = server();
    if (itsServerSocket)
        s.IPTxt->setText(itsServerSocket->LocalAddress());
}

// The port as accepted and stored, never a text still being typed.
int ManagerWindow::PortNumber() const { return acceptedPort_.toInt(); }

QString ManagerWindow::GetTavroServeURI(bool start) {
    ServerPage& s = server();
    if (start && !s.ActiveChk->value())
        s.ActiveChk->setValue(true);
    const int port = PortNumber();
    return port == 80 ? s.IPTxt->text() : s.IPTxt->text() + QLatin1Char(':') + QString::number(port);
}

// --- saved settings ------------------------------------------------------------------------------

void ManagerWindow::StateSave() {
    ServerPage& s = server();
    QString names = s.HostNamesEF->text();
    names.replace(QLatin1Char('\t'), QLatin1Char(' '));
    // Every scope bit of the word was ticked with its question answered
    // (here, or at the start that read it): the record says so, which a
    // script cannot write.
    const QString record = QStringLiteral("1\t%1\t%2\t%3\t%4\t%5")
                               .arg(flags)
                               .arg(acceptedPort_, s.EmailEF->text(), names)
                               .arg(flags & cServerSocket::kScopeBits);
    FileU::SaveData(record, QStringLiteral("Tavro Text"), FileU::GetFolder(QStringLiteral("Pref")).child(
                                                               QStringLiteral("server")),
                    false);
}

namespace {

// The saved settings' record, "" when there is none.
QString savedRecord() {
    return FileU::GetSettingsData(QStringLiteral("server"), FileU::GetFolder(QStringLiteral("Pref")));
}

} // namespace

bool ManagerWindow::serverStartsAtLaunch() {
    const QString record = savedRecord();
    return !record.isEmpty() && (cServerSocket::ReadSettings(record).word & kActiveBit) != 0;
}

void ManagerWindow::StateSetup() {
    ServerPage& s = server();
    const QString record = savedRecord();
    if (record.isEmpty())
        return;
    holdchange = true;
    const cServerSocket::SavedSettings saved = cServerSocket::ReadSettings(record);
    // A record without a usable port keeps the one shown (8080).
    if (cServerSocket::IsPort(saved.port)) {
        s.HTTPPort->setText(QString::number(saved.port));
        acceptedPort_ = s.HTTPPort->text();
    }
    s.EmailEF->setText(saved.address);
    s.HostNamesEF->setText(saved.names);
    itsServerSocket->SetHostNames(ServerU::ListedNames(saved.names));
    const int word = AgreedWord(saved.word, saved.agreed);
    for (const auto& [box, bit] : switches())
        box->setValue((word & bit) != 0);
    SetFlags();
    holdchange = false;
    // The answers are kept, so that the next start asks nothing.
    if (word != saved.word || (word & cServerSocket::kScopeBits & ~saved.agreed) != 0)
        StateSave();
}

int ManagerWindow::AgreedWord(int word, int agreed) {
    using S = cServerSocket;
    const QString why = QStringLiteral("The saved settings of the server open it so, but not by an answer given here: "
                                       "a script or another program may have written them.");
    if ((word & S::kRemoteBit) && !(agreed & S::kRemoteBit) && !AgreesToOpen(false, why))
        word &= ~S::kScopeBits;
    // "Anyone" alone opens nothing, but would open every network once
    // "Remote" is agreed to: without "Remote" an unasked one goes unasked.
    if ((word & S::kAnyoneBit) && !(agreed & S::kAnyoneBit)
        && (!(word & S::kRemoteBit) || !AgreesToOpen(true, why)))
        word &= ~S::kAnyoneBit;
    return word;
}

// --- named values ------------------------------------------------------------------------------

namespace {

// Runs the call; any error leaves with the message naming the call.
template <class F>
auto naming(const std::vector<fw::Variant>& args, F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (fw::RuntimeException& e) {
        e.setMessage(InteractInterface::CallText(args));
        throw;
    }
}

bool isKey(const std::vector<fw::Variant>& args, const char* key) {
    return fw::sameText(args.front().toString(), QLatin1String(key));
}

} // namespace

fw::Variant ManagerWindow::iGet(const std::vector<fw::Variant>& args, InteractCaller caller) {
    ServerPage& s = server();
    return naming(args, [&]() -> fw::Variant {
        if (args.size() == 1) {
            if (isKey(args, "Flags"))
                return fw::Variant(flags);
            // The log holds every request, reply and form: this machine's own
            // business, never handed to a script run for a web request.
            if (isKey(args, "Log") && caller == InteractCaller::Local)
                return fw::Variant(s.HTTPLog->text());
            if (isKey(args, "EMail"))
                return fw::Variant(s.EmailEF->text());
        }
        throw NetException(InteractInterface::CallText(args));
    });
}

QStringList ManagerWindow::iGetA(const std::vector<fw::Variant>& args) {
    return naming(args, [&]() -> QStringList { throw NetException(InteractInterface::CallText(args)); });
}

void ManagerWindow::iSet(const std::vector<fw::Variant>& args) {
    ServerPage& s = server();
    naming(args, [&] {
        if (args.size() == 3 && isKey(args, "InUse")) {
            s.InUse->setText(args[1].toString() + QStringLiteral(" (") + args[2].toString() + QLatin1Char(')'));
            return;
        }
        throw NetException(InteractInterface::CallText(args));
    });
}

// --- the log splitter and the launch pad's place ---------------------------------------------------

void ManagerWindow::SplitMove(int y, bool relative) {
    ServerPage& s = server();
    int top = y;
    if (relative) {
        if (y == 0)
            return;
        top = s.Splitter->top() + y + 6;
    }
    top = std::min(std::max(top, s.Panel1->top() + 2), s.Panel4->top() + s.Panel4->height());
    if (top == s.HTTPLog->top())
        return;
    for (fw::Canvas* band : {s.Panel1, s.Panel2, s.Panel3, s.Panel4})
        band->setVisible(band->top() + band->height() <= top);
    const int bottom = s.HTTPLog->top() + s.HTTPLog->height();
    s.HTTPLog->setBounds(s.HTTPLog->left(), top, s.HTTPLog->width(), bottom - top);
    s.Splitter->setTop(top - 6);
}

void ManagerWindow::SplitAdjust() {
    ServerPage& s = server();
    if (!s.Panel4->isHidden())
        SplitMove(s.Panel4->top() + s.Panel4->height(), false);
    else if (!s.Panel3->isHidden())
        SplitMove(s.Panel3->top() + s.Panel3->height(), false);
    else if (!s.Panel2->isHidden())
        SplitMove(s.Panel2->top() + s.Panel2->height(), false);
    else if (!s.Panel1->isHidden())
        SplitMove(s.Panel1->top() + s.Panel1->height(), false);
    else
        SplitMove(s.Panel1->top() + 2, false);
}

bool ManagerWindow::Splitter_MouseDown(int x, int y) {
    (void)x;
    posy = y;
    return true;
}

void ManagerWindow::Splitter_MouseDrag(int x, int y) {
    (void)x;
    SplitMove(y - posy, true);
}

void ManagerWindow::Splitter_MouseUp(int x, int y) {
    (void)x;
    (void)y;
    SplitAdjust();
}

void ManagerWindow::WindowResized() {
    if (!ManagerControls)
        return;
    ManagerControls->setLeft((contentWidth() - ManagerControls->width()) / 2);
    ManagerControls->setTop((contentHeight() - kTabStrip - ManagerControls->height()) / 2 + kTabStrip);
}

void ManagerWindow::PaintMoved(fw::Graphics& g, bool fill) {
    if (g.width() == contentWidth() && g.height() == contentHeight() - kTabStrip)
        return;
    g.setPenSize(2);
    const fw::Color back = fw::Color::fromValue(VersionU::gBackCol);
    if (fill) {
        g.setForeColor(GeneralU::ColDarker(back).toQColor());
        g.fillRect(0, 0, g.width(), g.height());
    }
    g.setForeColor(GeneralU::ColDarken(back).toQColor());
    g.drawRect(0, 0, g.width(), g.height());
}

} // namespace tv
