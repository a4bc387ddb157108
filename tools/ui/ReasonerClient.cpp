// The reasoner console: its layout, its stream into the reply pane and the
// events of its window, buttons and socket.
#include "tools/ui/ReasonerClient.h"

#include <QHostAddress>

#include "framework/core/Fonts.h"
#include "framework/gui/Accessibility.h"

namespace tv {

namespace {

// How much of a reply a screen reader is told as it comes; the pane keeps the whole.
constexpr qsizetype kReplyTold = 400;

EditPane* pane(fw::Window& w, const QString& name, int x, int y, int width, int height, int anchors) {
    auto* p = w.add<EditPane>(name, x, y, width, height);
    p->setAnchors(anchors);
    p->setTextFont(QStringLiteral("Arial"));
    p->setTextSize(10);
    p->setTextColor(Qt::black);
    p->qt()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    p->qt()->setTabChangesFocus(true);
    return p;
}

fw::TextField* reasonerField(fw::Window& w, const QString& name, int x, const QString& text) {
    auto* f = w.add<fw::TextField>(name, x, 470, 100, 20);
    f->setAnchors(fw::AnchorLeft | fw::AnchorBottom);
    f->qt()->setFont(fw::makeFont(QStringLiteral("System"), 12));
    f->setText(text);
    return f;
}

fw::PushButton* reasonerButton(fw::Window& w, const QString& name, int x, const QString& caption, int anchors) {
    auto* b = w.add<fw::PushButton>(name, x, 470, 65, 20);
    b->setAnchors(anchors);
    b->qt()->setFont(fw::makeFont(QStringLiteral("System"), 12));
    b->setCaption(caption);
    return b;
}

fw::Label* reasonerLabel(fw::Window& w, const QString& name, int x, int y, int width, const QString& text,
                 Qt::Alignment a) {
    auto* l = w.add<fw::Label>(name, x, y, width, 16);
    l->setFont(QStringLiteral("System"), 10, true);
    l->setAlignment(a);
    l->setText(text);
    return l;
}

ButtonMenu* menuButton(fw::Window& w, const QString& name, int x, int width) {
    auto* b = w.add<ButtonMenu>(name, x, 440, width, 22);
    b->setAnchors(fw::AnchorLeft | fw::AnchorBottom);
    return b;
}

} // namespace

ReasonerClient::ReasonerClient() : fw::Window(fw::WindowKind::Document, 600, 500) {
    setTitle(QStringLiteral("Reasoner Client"));
    setMinSize(64, 64);
    setMaxSize(32000, 32000);
    setResizable(true);

    const int bottomLeft = fw::AnchorLeft | fw::AnchorBottom;
    const int bottomRight = fw::AnchorRight | fw::AnchorBottom;
    SendField = pane(*this, QStringLiteral("SendField"), 7, 18, 586, 100,
                     fw::AnchorLeft | fw::AnchorTop | fw::AnchorRight);
    ReceiveField = pane(*this, QStringLiteral("ReceiveField"), 7, 138, 586, 280, fw::AnchorAll);
    AddressField = reasonerField(*this, QStringLiteral("AddressField"), 7,
                         QHostAddress(QHostAddress::LocalHost).toString() + QStringLiteral(":8088"));
    SendBut = reasonerButton(*this, QStringLiteral("SendBut"), 520, QStringLiteral("Send"), bottomRight);
    ClearBut = reasonerButton(*this, QStringLiteral("ClearBut"), 305, QStringLiteral("Clear"), bottomRight);
    StaticText2 = reasonerLabel(*this, QStringLiteral("StaticText2"), 7, 0, 100, QStringLiteral("Request:"), Qt::AlignLeft);
    StaticText3 = reasonerLabel(*this, QStringLiteral("StaticText3"), 7, 120, 100, QStringLiteral("Reply:"), Qt::AlignLeft);
    QueryBut = reasonerButton(*this, QStringLiteral("QueryBut"), 450, QStringLiteral("Query"), bottomRight);
    Command = menuButton(*this, QStringLiteral("Command"), 7, 100);
    TBox = menuButton(*this, QStringLiteral("TBox"), 112, 80);
    Abox = menuButton(*this, QStringLiteral("Abox"), 197, 80);
    Concept = menuButton(*this, QStringLiteral("Concept"), 282, 100);
    Individual = menuButton(*this, QStringLiteral("Individual"), 387, 100);
    Role = menuButton(*this, QStringLiteral("Role"), 492, 100);
    OpenBut = reasonerButton(*this, QStringLiteral("OpenBut"), 380, QStringLiteral("Open"), bottomRight);
    ShellField = reasonerField(*this, QStringLiteral("ShellField"), 112, QStringLiteral("/reasoner -u &"));
    ShellBut = reasonerButton(*this, QStringLiteral("ShellBut"), 216, QStringLiteral("Shell"), bottomLeft);
    const Qt::Alignment centred = Qt::AlignHCenter;
    StaticText1 = reasonerLabel(*this, QStringLiteral("StaticText1"), 7, 420, 100, QStringLiteral("Command"), centred);
    StaticText4 = reasonerLabel(*this, QStringLiteral("StaticText4"), 112, 420, 80, QStringLiteral("TBox"), centred);
    StaticText5 = reasonerLabel(*this, QStringLiteral("StaticText5"), 197, 420, 80, QStringLiteral("ABox"), centred);
    StaticText6 = reasonerLabel(*this, QStringLiteral("StaticText6"), 282, 420, 100, QStringLiteral("Concept"), centred);
    StaticText7 = reasonerLabel(*this, QStringLiteral("StaticText7"), 387, 420, 100, QStringLiteral("Individual"), centred);
    StaticText8 = reasonerLabel(*this, QStringLiteral("StaticText8"), 492, 420, 100, QStringLiteral("Role"), centred);
    // Each menu button is read as the label over it and the row it shows;
    // the two fields of the bottom row have no label.
    const std::pair<ButtonMenu*, fw::Label*> headed[] = {{Command, StaticText1}, {TBox, StaticText4},
                                                         {Abox, StaticText5},    {Concept, StaticText6},
                                                         {Individual, StaticText7}, {Role, StaticText8}};
    for (const auto& [button, label] : headed) {
        button->setHeading(label->text());
        label->heads(button);
    }
    AddressField->setSpokenName(QStringLiteral("Reasoner address"));
    ShellField->setSpokenName(QStringLiteral("Shell command"));

    bind(SendBut->Action, &ReasonerClient::SendBut_Action);
    bind(ClearBut->Action, &ReasonerClient::ClearBut_Action);
    bind(QueryBut->Action, &ReasonerClient::QueryBut_Action);
    bind(OpenBut->Action, &ReasonerClient::OpenBut_Action);
    bind(ShellBut->Action, &ReasonerClient::ShellBut_Action);
    itsSocket.ReportError.bind(this, &ReasonerClient::itsSocket_ReportError);
    itsSocket.ReportData.bind(this, &ReasonerClient::itsSocket_ReportData);
    bind(Command->Command, &ReasonerClient::Command_Command);
    bind(TBox->Selected, &ReasonerClient::TBox_Selected);
    bind(TBox->Command, &ReasonerClient::TBox_Command);
    bind(TBox->CreateMenu, &ReasonerClient::TBox_CreateMenu);
    bind(Abox->Selected, &ReasonerClient::Abox_Selected);
    bind(Abox->Command, &ReasonerClient::Abox_Command);
    bind(Abox->CreateMenu, &ReasonerClient::Abox_CreateMenu);
    bind(Concept->CreateMenu, &ReasonerClient::Concept_CreateMenu);
    bind(Concept->Command, &ReasonerClient::Concept_Command);
    bind(Individual->Command, &ReasonerClient::Individual_Command);
    bind(Individual->CreateMenu, &ReasonerClient::Individual_CreateMenu);
    bind(Role->Command, &ReasonerClient::Role_Command);
    bind(Role->CreateMenu, &ReasonerClient::Role_CreateMenu);
    showWindow();
}

ReasonerClient::~ReasonerClient() {
    // The socket's events reach this window's panes: none after this point.
    itsSocket.ReportError.unbind();
    itsSocket.ReportData.unbind();
    itsSocket.Close();
}

void ReasonerClient::Event_Open() {
    itsStream = fw::Ref<EditPaneStream>::make(ReceiveField, QStringLiteral("-0"), 1000);
    Command_Open();
}

void ReasonerClient::Event_Close() { itsSocket.Close(); }

void ReasonerClient::WriteLine(const QString& text) {
    if (!itsStream)
        return;
    itsStream->Flushln(text, true);
    if (ReceiveField->textLength() > replyKeep)
        itsStream->Truncate(replyKeep, 0, true);
    // A reply shows in the pane below wherever the focus is: it is told.
    fw::announce(ReceiveField, text.size() > kReplyTold ? text.left(kReplyTold) + QStringLiteral("…") : text);
}

void ReasonerClient::SendBut_Action() { DoSend(); }

void ReasonerClient::itsSocket_ReportError(const QString& message) { WriteLine(QStringLiteral("Error ") + message); }

void ReasonerClient::itsSocket_ReportData(const QByteArray& bytes) { WriteLine(received_.decode(bytes)); }

void ReasonerClient::ClearBut_Action() { ReceiveField->setText(QString()); }

void ReasonerClient::QueryBut_Action() { DoQuery(); }

void ReasonerClient::OpenBut_Action() { DoOpen(); }

void ReasonerClient::ShellBut_Action() { DoShell(); }

} // namespace tv
