// The start window: its controls, start-up, pages and launch pad.
#include "app/ManagerWindow.h"

#include <tuple>

#include <QTimer>

#include "app/App.h"
#include "app/FolderMenuMark.h"
#include "framework/gui/NumberKeys.h"
#include "framework/core/Exceptions.h"
#include "framework/gui/Canvas.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/Clipboard.h"
#include "framework/gui/ImageWell.h"
#include "framework/gui/Label.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/PagePanel.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/Rectangle.h"
#include "framework/gui/SplitBar.h"
#include "framework/gui/TextField.h"
#include "server/cServerSocket.h"
#include "text/ui/EditPane.h"
#include "text/ui/EditPaneStream.h"
#include "text/ui/KBase.h"
#include "text/ui/KClick.h"
#include "util/FileTypes.h"
#include "util/FileU.h"
#include "util/VersionU.h"
#include "util/ui/GeneralUListBox.h"
#include "util/ui/GeneralUMenus.h"
#include "util/ui/GeneralUPlacement.h"
#include "util/ui/Pictures.h"

namespace tv {

const QString ManagerWindow::kSupportURL = QStringLiteral("https://tavrola.org/support");

QString ManagerWindow::VersionLine() {
    return QStringLiteral("V") + VersionU::gShortVersion + QStringLiteral(" (1-May-2021)");
}

void ManagerWindow::OpenInBrowser(const QString& url, const QString& what) {
    FileU::OpenInBrowserOrSay(QUrl(url), what);
}

QString ManagerWindow::CreditText() {
    // Four short lines: the box holds four lines of its font and no wider.
    return QStringLiteral("Construing tools\ndesigned by\nMara Lindqvist\nand Tomas Ferreira");
}

std::pair<fw::RoundRectangle*, fw::Label*> ManagerWindow::AddCreditPanel(fw::Window& window, QWidget* parent,
                                                                         const QRect& panel, const QRect& text,
                                                                         const QString& font, int size, bool bold) {
    auto* back = window.add<fw::RoundRectangle>(parent, QStringLiteral("UpdateRect"), panel.x(), panel.y(),
                                                panel.width(), panel.height());
    back->setCornerSize(16);
    back->setBorderWidth(0);
    back->setFillColor(QColor(216, 221, 255));
    back->setHelpTag(QStringLiteral("Click here to access our home page in your web browser"));
    // Taken, so that the press goes no further (the About box closes at a
    // release on its background).
    back->MouseDown.bind([](int, int) {
        OpenInBrowser(kSupportURL, QStringLiteral("the support page"));
        return true;
    });
    auto* label = window.add<fw::Label>(back, QStringLiteral("UpdateText"), text.x(), text.y(), text.width(),
                                        text.height());
    label->setText(CreditText());
    label->setFont(font, size, bold);
    label->setAlignment(Qt::AlignCenter);
    label->setMultiline(true);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return {back, label};
}

void ManagerWindow::ColourCreditPanel(fw::RoundRectangle* panel, fw::Label* text) {
    panel->setFillColor(fw::Color::fromValue(VersionU::gBackCol).toQColor());
    text->setTextColor(fw::Color::fromValue(VersionU::gForeCol).toQColor());
}

namespace {

// The labels of the launch pad and the server page: "System" 12 points.
template <class Shown = fw::Label>
Shown* label(fw::Window* w, QWidget* parent, const QString& name, int index, const QRect& r, const QString& text,
             bool bold, Qt::Alignment align) {
    auto* l = w->add<Shown>(parent, name, r.x(), r.y(), r.width(), r.height(), index);
    l->setText(text);
    l->setFont(QStringLiteral("System"), 12, bold);
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

// A group's "\u2630" mark, which a screen reader presses for the group's menu.
fw::Label* folderMark(ManagerWindow* w, QWidget* parent, const QString& name, int index, const QRect& r,
                      const QString& kind, const QString& spoken) {
    auto* mark = label<FolderMenuMark>(w, parent, name, index, r, QString(QChar(0x2630)), true, Qt::AlignHCenter);
    mark->spoken = spoken;
    mark->open = [w, kind] { w->DoMouseDown(kind, 0, 0); };
    return mark;
}

fw::CheckBox* checkBox(fw::Window* w, QWidget* parent, const QString& name, const QRect& r, const QString& caption,
                       const QString& tip, bool on) {
    auto* c = w->add<fw::CheckBox>(parent, name, r.x(), r.y(), r.width(), r.height());
    c->setCaption(caption);
    c->setHelpTag(tip);
    c->setValue(on);
    return c;
}

fw::RoundRectangle* group(fw::Window* w, QWidget* parent, const QString& name, const QRect& r) {
    auto* g = w->add<fw::RoundRectangle>(parent, name, r.x(), r.y(), r.width(), r.height());
    g->setCornerSize(16);
    g->setBorderWidth(0);
    g->setFillColor(Qt::white);
    return g;
}

// The page panel's first size, and the server page's place in it.
constexpr int kPanelWidth = 510;
constexpr int kPanelHeight = 235;
constexpr int kServerPageIndex = 1;

KClick* managerButton(fw::Window* w, QWidget* parent, const QString& name, int index, int x, int y, const QString& tip) {
    auto* b = w->add<KClick>(parent, name, x, y, 78, 20, index);
    b->setHelpTag(tip);
    return b;
}

} // namespace

ManagerWindow::ManagerWindow() : fw::Window(fw::WindowKind::Document, 510, 260) {
    setTitle(QStringLiteral("Tavrola Manager"));
    setMinSize(510, 260);
    setMaxSize(32000, 32000);
    setResizable(true);
    // The program's back colour, which the start-up gives the window again:
    // set before the controls are made, each control takes it as it is made,
    // where set after them it would be handed down to every one of them anew.
    setBackColor(fw::Color::fromValue(VersionU::gBackCol).toQColor());
    createControls();
    // The marks stand hidden until the folders have been looked into, which
    // waits until the window first stands painted: the look costs the start
    // more than anything else it does with the folders.
    for (QWidget* mark : MenTxt)
        if (mark)
            mark->setVisible(false);
    // A server the saved settings start listens from the start-up on, as
    // the window opens; otherwise the page waits for its first need.
    if (serverStartsAtLaunch())
        server();
    showWindow();
    afterFirstPaint([this] { ShowFolderMarks(); });
}

ManagerWindow::~ManagerWindow() = default;

void ManagerWindow::createControls() {
    EditPanel = add<fw::PagePanel>(QStringLiteral("EditPanel"), 0, 25, kPanelWidth, kPanelHeight);
    QWidget* pad = EditPanel->appendPage();
    serverPage_ = EditPanel->appendPage();
    EditPanel->setValue(0);
    EditPanel->setAnchors(fw::AnchorAll);
    bind(EditPanel->Change, &ManagerWindow::EditPanel_Change);

    // The launch pad.
    ManagerControls = add<fw::Canvas>(pad, QStringLiteral("ManagerControls"), 0, 25, 510, 235);
    // Only the ground of the groups' buttons: they take the focus, it none.
    ManagerControls->setAcceptFocus(false);
    bind(ManagerControls->Paint, &ManagerWindow::ManagerControls_Paint);
    const auto centre = Qt::AlignHCenter;
    MapBack = group(this, ManagerControls, QStringLiteral("MapBack"), {180, 105, 169, 70});
    MapBut[3] = managerButton(this, MapBack, QStringLiteral("MapBut"), 3, 267, 150,
                       QStringLiteral("Copy the framework of a net file to a new net"));
    MapBut[1] = managerButton(this, MapBack, QStringLiteral("MapBut"), 1, 267, 125, QStringLiteral("Open a net file"));
    MapBut[0] = managerButton(this, MapBack, QStringLiteral("MapBut"), 0, 184, 125, QStringLiteral("Create a new net"));
    MapBut[2] = managerButton(this, MapBack, QStringLiteral("MapBut"), 2, 184, 150,
                       QStringLiteral("Copy a net file to a new net"));
    MapText = label(this, MapBack, QStringLiteral("MapText"), -1, {186, 106, 159, 18}, QStringLiteral("TavroNet"), true,
                    centre);
    MenTxt[1] = folderMark(this, MapBack, QStringLiteral("MenTxt"), 1, {327, 105, 17, 19}, QStringLiteral("Net"), QStringLiteral("Net script files"));
    GridBack = group(this, ManagerControls, QStringLiteral("GridBack"), {6, 105, 169, 96});
    GridBut[5] = managerButton(this, GridBack, QStringLiteral("GridBut"), 5, 93, 176,
                        QStringLiteral("Copy a grid file to new grid with only constructs"));
    GridBut[3] = managerButton(this, GridBack, QStringLiteral("GridBut"), 3, 93, 150,
                        QStringLiteral("Copy a grid file to new grid without construct values"));
    GridText = label(this, GridBack, QStringLiteral("GridText"), -1, {11, 106, 159, 18}, QStringLiteral("TavroGrid"),
                     true, centre);
    GridBut[2] = managerButton(this, GridBack, QStringLiteral("GridBut"), 2, 10, 150,
                        QStringLiteral("Copy a grid file to new grid"));
    GridBut[1] = managerButton(this, GridBack, QStringLiteral("GridBut"), 1, 93, 125, QStringLiteral("Open a grid file"));
    GridBut[0] = managerButton(this, GridBack, QStringLiteral("GridBut"), 0, 10, 125, QStringLiteral("Create a new grid"));
    GridBut[4] = managerButton(this, GridBack, QStringLiteral("GridBut"), 4, 10, 176,
                        QStringLiteral("Copy a grid file to new grid with only elements"));
    MenTxt[0] = folderMark(this, GridBack, QStringLiteral("MenTxt"), 0, {153, 105, 17, 19}, QStringLiteral("Grid"), QStringLiteral("Grid script files"));
    TextBack = group(this, ManagerControls, QStringLiteral("TextBack"), {180, 183, 169, 70});
    TextText = label(this, TextBack, QStringLiteral("TextText"), -1, {185, 184, 159, 18}, QStringLiteral("TavroDoc"),
                     true, centre);
    DocBut[1] = managerButton(this, TextBack, QStringLiteral("DocBut"), 1, 267, 204, QStringLiteral("Open a text file"));
    DocBut[0] = managerButton(this, TextBack, QStringLiteral("DocBut"), 0, 184, 204,
                       QStringLiteral("Create a new text edit window"));
    MenTxt[2] = folderMark(this, TextBack, QStringLiteral("MenTxt"), 2, {327, 183, 17, 19}, QStringLiteral("Doc"), QStringLiteral("Document script files"));
    DocBut[2] = managerButton(this, TextBack, QStringLiteral("DocBut"), 2, 184, 229,
                       QStringLiteral("Copy a text file to a new text edit window"));
    DocBut[3] = managerButton(this, TextBack, QStringLiteral("DocBut"), 3, 267, 229,
                       QStringLiteral("Copy the styles of a text file to a new empty text edit window"));
    VersionRect = group(this, ManagerControls, QStringLiteral("VersionRect"), {354, 105, 150, 147});
    std::tie(UpdateRect, UpdateText) =
        AddCreditPanel(*this, VersionRect, {361, 158, 136, 64}, {367, 162, 124, 56}, QStringLiteral("Arial"), 10, true);
    // Made with the line it shows: set again as the window opens, it was
    // measured once more before the opening's fit measured it anew.
    VersionTxt[1] = label(this, VersionRect, QStringLiteral("VersionTxt"), 1, {363, 134, 133, 20}, VersionLine(),
                          true, centre);
    NimbrelBut = managerButton(this, VersionRect, QStringLiteral("NimbrelBut"), -1, 388, 228,
                        QStringLiteral("Access Nimbrel running on this computer"));
    VersionTxt[0] = label(this, VersionRect, QStringLiteral("VersionTxt"), 0, {361, 110, 136, 24},
                          QStringLiteral("Tavrola"), true, centre);
    VersionTxt[0]->setFont(QStringLiteral("System"), 18, true);
    GridsBack = group(this, ManagerControls, QStringLiteral("GridsBack"), {6, 207, 169, 46});
    GridsBack->setVisible(false);
    GridsText = label(this, GridsBack, QStringLiteral("GridsText"), -1, {11, 208, 159, 18},
                      QStringLiteral("TavroGrids"), true, centre);
    GridsBut[1] = managerButton(this, GridsBack, QStringLiteral("GridsBut"), 1, 93, 228,
                         QStringLiteral("Open a TavroGrids file"));
    GridsBut[0] = managerButton(this, GridsBack, QStringLiteral("GridsBut"), 0, 10, 228,
                         QStringLiteral("Create a new TavroGrids analysis window"));
    ImageWell1 = add<fw::ImageWell>(ManagerControls, QStringLiteral("ImageWell1"), 6, 29, 498, 68);
    if (const PictureRef heading = TavrolaHeadingBrioso())
        ImageWell1->setImage(*heading);

    // The tabs above the pages.
    for (int i : {4, 3, 2, 0}) {
        Pane[i] = add<KBase>(QStringLiteral("Pane"), 1 + 81 * i, 1, 80, 23);
        Pane[i]->setIndex(i);
        Pane[i]->setVisible(false);
    }
    BackRect = add<fw::Rectangle>(QStringLiteral("BackRect"), 81, 21, 429, 1);
    BackRect->setBorderWidth(0);
    BackRect->setFillColor(Qt::white);
    BackRect->setAnchors(fw::AnchorLeft | fw::AnchorTop | fw::AnchorRight);
    Pane[1] = add<KBase>(QStringLiteral("Pane"), 82, 1, 80, 23);
    Pane[1]->setIndex(1);
    Pane[1]->setVisible(false);

    KBase::ServePageKeys(*this, QList<KBase*>(Pane.begin(), Pane.end()));

    // Events of the controls.
    for (KBase* tab : Pane)
        bind(tab->Clicked, &ManagerWindow::Pane_Clicked);
    for (KClick* b : MapBut)
        bind(b->Clicked, &ManagerWindow::MapBut_Clicked);
    for (KClick* b : GridBut)
        bind(b->Clicked, &ManagerWindow::GridBut_Clicked);
    for (KClick* b : DocBut)
        bind(b->Clicked, &ManagerWindow::DocBut_Clicked);
    for (KClick* b : GridsBut)
        bind(b->Clicked, &ManagerWindow::GridsBut_Clicked);
    for (KClick* b : MapBut)
        b->DropObject.bind([this, b](fw::DragItem& item, fw::DragAction) { DoDropMap(b->index(), item); });
    for (KClick* b : GridBut)
        b->DropObject.bind([this, b](fw::DragItem& item, fw::DragAction) { DoDropGrid(b->index(), item); });
    for (KClick* b : DocBut)
        b->DropObject.bind([this, b](fw::DragItem& item, fw::DragAction) { DoDropDoc(b->index(), item); });
    bind(NimbrelBut->Clicked, &ManagerWindow::NimbrelBut_Clicked);
    MapBack->MouseDown.bind([this](int x, int y) { return DoMouseDown(QStringLiteral("Net"), x, y); });
    GridBack->MouseDown.bind([this](int x, int y) { return DoMouseDown(QStringLiteral("Grid"), x, y); });
    TextBack->MouseDown.bind([this](int x, int y) { return DoMouseDown(QStringLiteral("Doc"), x, y); });
    addMenuHandler(QStringLiteral("EditPaste"), &ManagerWindow::EditPaste_Action);
}

ManagerWindow::ServerPage& ManagerWindow::server() {
    if (!serverMade_) {
        serverMade_ = true;
        // The page is made as it stood when the window opened: at the page
        // panel's first size, resized to the present one only after its
        // start-up, so that its anchors keep the same distances.
        const QRect now = EditPanel->geometry();
        const QRect first(EditPanel->left(), EditPanel->top(), kPanelWidth, kPanelHeight);
        const bool resized = isOpen() && now.size() != first.size();
        if (resized)
            EditPanel->setBounds(first.x(), first.y(), first.width(), first.height());
        openPart(serverPage_, [this] { createServerControls(); }, [this] { InitServer(); });
        if (resized)
            EditPanel->setBounds(first.x(), first.y(), now.width(), now.height());
    }
    return server_;
}

bool ManagerWindow::event(QEvent* e) {
    // Files may have come into the folders while another window was in front
    // or this one was hidden; before the first paint the marks wait for the
    // look that follows it.
    if (e->type() == QEvent::WindowDeactivate || e->type() == QEvent::Hide)
        marksCurrent_ = false;
    if ((e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) && !marksCurrent_ && painted_)
        ShowFolderMarks();
    // Queued from the first paint, it runs once that paint has reached the
    // screen, and before any press or key of the user's.
    if (e->type() == QEvent::Paint && !serverQueued_) {
        serverQueued_ = true;
        // A window closed meanwhile makes no server.
        QTimer::singleShot(0, this, [this] {
            painted_ = true;
            if (App().mManager == this && !serverMade_)
                server();
            for (const auto& f : std::exchange(afterPaint_, {}))
                f();
        });
    }
    return fw::Window::event(e);
}

void ManagerWindow::afterFirstPaint(std::function<void()> f) {
    if (painted_ || !isVisible())
        f();
    else
        afterPaint_.push_back(std::move(f));
}

void ManagerWindow::createServerControls() {
    QWidget* server = serverPage_;
    ServerPage& s = server_;
    // The server page: three bands above the log.
    const auto left = Qt::AlignLeft;
    const auto right = Qt::AlignRight;
    s.Panel2 = add<fw::Canvas>(server, QStringLiteral("Panel2"), 0, 64, 500, 30);
    s.LogFile = checkBox(this, s.Panel2, QStringLiteral("LogFile"), {117, 65, 46, 20}, QStringLiteral(" File"),
                         QStringLiteral("Log requests in file \"Tavro5/ServerLogs/Log.txt\""), true);
    s.LogFTxt =
        label(this, s.Panel2, QStringLiteral("LogFTxt"), -1, {0, 64, 40, 20}, QStringLiteral("Log:"), true, right);
    s.ClearButton = add<fw::PushButton>(s.Panel2, QStringLiteral("ClearButton"), 430, 65, 65, 20);
    s.ClearButton->setCaption(QStringLiteral("Clear"));
    s.ClearButton->setHelpTag(QStringLiteral("Clear log window, cached scripts and the cache \"_\" that every visitor's scripts share"));
    s.LogMemory = checkBox(this, s.Panel2, QStringLiteral("LogMemory"), {220, 65, 70, 20}, QStringLiteral("Debug"),
                           QStringLiteral("Log transaction time, memory usage, grid UID"), false);
    s.LogClient = checkBox(this, s.Panel2, QStringLiteral("LogClient"), {290, 65, 60, 20}, QStringLiteral("Client"),
                           QStringLiteral("Log client browser"), false);
    s.LogWindow = checkBox(this, s.Panel2, QStringLiteral("LogWindow"), {44, 65, 70, 20}, QStringLiteral("Window"),
                           QStringLiteral("Log requests in window below"), true);
    s.CaptureChk = checkBox(this, s.Panel2, QStringLiteral("CaptureChk"), {360, 65, 70, 20}, QStringLiteral("Capture"),
                            QStringLiteral("Capture new grids in directory \"Tavro5/Capture\""), true);

    s.Panel1 = add<fw::Canvas>(server, QStringLiteral("Panel1"), 0, 29, 500, 34);
    s.PortTxt =
        label(this, s.Panel1, QStringLiteral("PortTxt"), -1, {0, 35, 40, 20}, QStringLiteral("Port:"), true, right);
    // Wide enough for every port, "65535" too.
    s.HTTPPort = add<fw::TextField>(s.Panel1, QStringLiteral("HTTPPort"), 44, 34, 48, 21);
    s.HTTPPort->setText(QStringLiteral("8080"));
    s.HTTPPort->setHelpTag(QStringLiteral("Port on which Nimbrel is running"));
    s.BrowserBut = add<fw::PushButton>(s.Panel1, QStringLiteral("BrowserBut"), 430, 34, 65, 20);
    s.BrowserBut->setCaption(QStringLiteral("Browser"));
    s.BrowserBut->setHelpTag(QStringLiteral("Start default browser on this machine accessing Nimbrel"));
    s.ActiveChk = checkBox(this, s.Panel1, QStringLiteral("ActiveChk"), {238, 34, 62, 20}, QStringLiteral("Active"),
                           QStringLiteral("Activate server"), true);
    // Off in new settings: the server answers this machine only until the
    // user opens it to the local network ("Remote") or to any ("Anyone").
    s.RemoteChk = checkBox(this, s.Panel1, QStringLiteral("RemoteChk"), {300, 34, 66, 20}, QStringLiteral("Remote"),
                           QStringLiteral("Allow access to Nimbrel from computers on the local network"), false);
    s.RemoteChk->setVisible(false);
    s.AnyoneChk = checkBox(this, s.Panel1, QStringLiteral("AnyoneChk"), {366, 34, 64, 20}, QStringLiteral("Anyone"),
                           QStringLiteral("Allow access to Nimbrel from computers on any network"), false);
    s.AnyoneChk->setVisible(false);
    s.InUse =
        label(this, s.Panel1, QStringLiteral("InUse"), -1, {190, 34, 46, 20}, QStringLiteral("0 (0)"), false, left);
    s.IPTxt = label(this, s.Panel1, QStringLiteral("IPTxt"), -1, {95, 34, 93, 20}, QStringLiteral("IP address"), false,
                    left);

    // The debug-logging band, the splitter and the log.
    s.Panel3 = add<fw::Canvas>(server, QStringLiteral("Panel3"), 0, 97, 500, 26);
    s.LogReply = checkBox(this, s.Panel3, QStringLiteral("LogReply"), {430, 97, 60, 20}, QStringLiteral("Reply"),
                          QStringLiteral("Log raw reply in window below"), false);
    s.LogRequest = checkBox(this, s.Panel3, QStringLiteral("LogRequest"), {290, 97, 70, 20}, QStringLiteral("Request"),
                            QStringLiteral("Log raw request in window below"), false);
    s.LogData = checkBox(this, s.Panel3, QStringLiteral("LogData"), {360, 97, 70, 20}, QStringLiteral("Data"),
                         QStringLiteral("Log data extracted from request in window below"), false);
    s.LogBasic = checkBox(this, s.Panel3, QStringLiteral("LogBasic"), {220, 97, 70, 20}, QStringLiteral("Sockets"),
                          QStringLiteral("Log socket activity in window below"), false);
    s.EmailEF = add<fw::TextField>(s.Panel3, QStringLiteral("EmailEF"), 44, 97, 172, 21);
    s.EmailEF->setText(QStringLiteral("webmaster@localhost"));
    s.EmailEF->setHelpTag(QStringLiteral("Email address of server administrator for HTTP header (optional)"));
    s.LogFTxt1 = label(this, s.Panel3, QStringLiteral("LogFTxt1"), -1, {0, 98, 40, 20}, QStringLiteral("Email:"), true,
                       right);
    // The names band: the other names of this computer, which a request may
    // be for beside its own (the server refuses a request for any other host).
    s.Panel4 = add<fw::Canvas>(server, QStringLiteral("Panel4"), 0, 124, 500, 26);
    s.HostNamesEF = add<fw::TextField>(s.Panel4, QStringLiteral("HostNamesEF"), 44, 124, 451, 21);
    s.HostNamesEF->setHelpTag(QStringLiteral("Other names of this computer, separated by blanks, that browsers may "
                                             "reach the server by: it answers only its own names and addresses, and "
                                             "these"));
    s.HostNamesEF->setSpokenName(QStringLiteral("Other names of this computer"));
    s.NamesTxt = label(this, s.Panel4, QStringLiteral("NamesTxt"), -1, {0, 125, 40, 20}, QStringLiteral("Names:"),
                       true, right);
    s.Splitter = add<fw::Rectangle>(server, QStringLiteral("Splitter"), 494, 151, 16, 6);
    s.Splitter->setBorderWidth(0);
    s.Splitter->setFillColor(Qt::black);
    s.Splitter->setAnchors(fw::AnchorTop | fw::AnchorRight);
    s.Splitter->setHelpTag(QStringLiteral("Drag down to access debug logging controls, up to hide"));
    s.Splitter->setCursor(Qt::SizeVerCursor);
    bind(s.Splitter->MouseDown, &ManagerWindow::Splitter_MouseDown);
    bind(s.Splitter->MouseDrag, &ManagerWindow::Splitter_MouseDrag);
    bind(s.Splitter->MouseUp, &ManagerWindow::Splitter_MouseUp);
    // F8 and the arrows move it as a drag does, and a screen reader reads it.
    fw::makeSplitBar(s.Splitter, Qt::Vertical, QStringLiteral("Server log splitter"),
                     {[this](int x, int y) { return Splitter_MouseDown(x, y); },
                      [this](int x, int y) { Splitter_MouseDrag(x, y); },
                      [this](int x, int y) { Splitter_MouseUp(x, y); }});
    s.HTTPLog = add<EditPane>(server, QStringLiteral("HTTPLog"), 0, 157, 510, 103);
    s.HTTPLog->setSpokenName(QStringLiteral("Server log"));
    s.HTTPLog->setTextFont(kServerLogFont);
    s.HTTPLog->setTextSize(9);
    // A pane takes the program's text font as it opens: the log keeps its
    // fixed-pitch one, so that its columns line up.
    s.HTTPLog->Opened.bind([this] { server_.HTTPLog->setTextFont(kServerLogFont); });
    s.HTTPLog->setAnchors(fw::AnchorAll);
    s.HTTPLog->qt()->setTabChangesFocus(true);
    // The log is the server's to write: it can be read, selected and
    // copied, and takes no typing, pasting or cutting.
    s.HTTPLog->setReadOnly(true);
    s.HTTPLog->qt()->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // A log has nothing to undo, and a history would keep every line ever
    // written (and every cut of the oldest ones) for as long as the server
    // runs; without one the pane holds only the text it shows.
    s.HTTPLog->qt()->setUndoRedoEnabled(false);

    // Its events.
    for (fw::CheckBox* box : {s.LogFile, s.LogMemory, s.LogClient, s.LogWindow, s.CaptureChk, s.ActiveChk, s.LogReply,
                              s.LogRequest, s.LogData, s.LogBasic})
        bind(box->Action, &ManagerWindow::DoChange);
    s.RemoteChk->Action.bind([this] { DoOpenChange(server_.RemoteChk); });
    s.AnyoneChk->Action.bind([this] { DoOpenChange(server_.AnyoneChk); });
    // The port takes effect when it is complete: on Return or on leaving the
    // field, not at every keystroke (which would restart the server on 8, 80, 808 …).
    bind(s.HTTPPort->KeyDown, &ManagerWindow::HTTPPort_KeyDown);
    bind(s.HTTPPort->LostFocus, &ManagerWindow::DoPortChange);
    fw::numberField(*s.HTTPPort, fw::NumberTakes::Whole, {QStringLiteral("Return"), QStringLiteral("focus")});
    bind(s.EmailEF->TextChange, &ManagerWindow::DoChange);
    bind(s.HostNamesEF->TextChange, &ManagerWindow::DoHostNamesChange);
    bind(s.ClearButton->Action, &ManagerWindow::DoClear);
    bind(s.BrowserBut->Action, &ManagerWindow::DoBrowser);
    bind(s.InUse->MouseDown, &ManagerWindow::InUse_MouseDown);
    bind(s.IPTxt->MouseDown, &ManagerWindow::IPTxt_MouseDown);
}

// --- start-up and pages ---------------------------------------------------------------

void ManagerWindow::Event_Open() { Init(); }

void ManagerWindow::Init() {
    ExtendsU::SetupMenuBar(*this, QStringLiteral("default"));
    InitFeatures();
    InitButtons();
    InitDefaults();
    if (serverMade_)
        InitServer();
    acceptDropKind(QStringLiteral("text"));
    acceptDropKind(QStringLiteral("file"));
    WindowResized();
}

void ManagerWindow::InitFeatures() {
    App().mManager = this;
    GridsBack->setVisible(true);
    Pane[0]->setVisible(true);
    Pane[1]->setVisible(true);
}

void ManagerWindow::InitButtons() {
    const fw::Color cream = fw::Color::fromValue(VersionU::gBackCol);
    const fw::Color green = fw::Color::fromValue(VersionU::gForeCol);
    const auto look = [](KBase* b, const QString& caption, fw::Color back, fw::Color text, int dec) {
        b->Set(caption, back, text, 1, 12, QStringLiteral("system"), 1, dec, 1);
        b->refresh();
    };
    const auto fill = [](fw::Rectangle* r, fw::Color c) { r->setFillColor(c.toQColor()); };
    const auto tint = [](fw::Label* l, fw::Color c) { l->setTextColor(c.toQColor()); };

    look(Pane[0], QStringLiteral("Manager"), green, cream, 34);
    Pane[0]->SetValue(true);
    EditPanel->setValue(0);
    look(Pane[1], QStringLiteral("TavroServe"), green, cream, 34);
    look(NimbrelBut, QStringLiteral("Nimbrel"), cream, green, 0);

    const QStringList docCaptions{QStringLiteral("New"), QStringLiteral("Open"), QStringLiteral("Copy"),
                                  QStringLiteral("Copy Styles")};
    const QStringList gridCaptions{QStringLiteral("New"),      QStringLiteral("Open"),     QStringLiteral("Copy"),
                                   QStringLiteral("Exchange"), QStringLiteral("Elements"), QStringLiteral("Constructs")};
    fill(TextBack, green);
    tint(TextText, cream);
    tint(MenTxt[2], cream);
    for (int i = 0; i < 4; ++i) {
        look(DocBut[i], docCaptions[i], cream, green, 0);
        DocBut[i]->acceptDropKind(QStringLiteral("file"));
    }
    fill(GridBack, green);
    tint(GridText, cream);
    tint(MenTxt[0], cream);
    for (int i = 0; i < 6; ++i) {
        look(GridBut[i], gridCaptions[i], cream, green, 0);
        GridBut[i]->acceptDropKind(QStringLiteral("file"));
    }
    fill(GridsBack, green);
    tint(GridsText, cream);
    for (int i = 0; i < 2; ++i)
        look(GridsBut[i], docCaptions[i], cream, green, 0);
    fill(MapBack, green);
    tint(MapText, cream);
    tint(MenTxt[1], cream);
    for (int i = 0; i < 4; ++i) {
        look(MapBut[i], docCaptions[i], cream, green, 0);
        MapBut[i]->acceptDropKind(QStringLiteral("file"));
    }
    fill(VersionRect, green);
    tint(VersionTxt[0], cream);
    tint(VersionTxt[1], cream);
    ColourCreditPanel(UpdateRect, UpdateText);
    fill(BackRect, green);
    setBackColor(cream.toQColor());
}

void ManagerWindow::Update() { CurrentPanelValue = EditPanel->value(); }

void ManagerWindow::Pane_Clicked(int index) {
    if (CurrentPanelValue >= 0 && CurrentPanelValue < int(Pane.size()))
        Pane[CurrentPanelValue]->SetValue(false);
    if (index == kServerPageIndex)
        server();
    EditPanel->setValue(index);
}

void ManagerWindow::EditPanel_Change() {
    if (EditPanel->value() == kServerPageIndex)
        server();
    Update();
    ExtendsU::fixHelpTagBug(*EditPanel);
}

void ManagerWindow::Event_EnableMenuItems() {
    if (fw::MenuItem* paste = fw::MenuBar::model().find(QStringLiteral("EditPaste")))
        if (fw::Clipboard::textAvailable() && !fw::Clipboard::text().isEmpty())
            paste->setEnabled(true);
}

bool ManagerWindow::EditPaste_Action() {
    DoPaste();
    return true;
}

// --- closing ----------------------------------------------------------------------------

bool ManagerWindow::Event_CancelClose(bool appQuitting) {
    if (appQuitting)
        return false;
    for (fw::Window* w : fw::Window::windows())
        if (w != this && w->kind() == fw::WindowKind::Document && w->isVisible()) {
            hideWindow();
            return true;
        }
    // The last window closes, and with it the program.
    return false;
}

void ManagerWindow::Event_Close() { DoClose(); }

void ManagerWindow::DoClose() {
    if (itsServerSocket && itsServerSocket->IsListening())
        itsServerSocket->OnOff(-1);
    if (App().mManager == this)
        App().mManager = nullptr;
    itsServerSocket.reset();
}

} // namespace tv
