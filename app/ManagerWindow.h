#pragma once
// The start window. Two pages: the launch pad, where nets, grids, documents
// and grid collections are made new from their default files, opened, copied
// or derived (exchange grids, grids of the elements or the constructs only),
// and the server page, where the web grid server is configured, switched on
// and off and its log read. The tabs above the page panel switch the pages.
//
// Kind codes of DoMap, DoGrid, DoDocument and DoGrids (a launch button passes
// its index): 0 new from the default file, 1 open, 2 copy, 3 copy of the
// styles (nets, documents) or exchange grid without values, 4 the elements
// only, 5 the constructs only, 6 the styles and settings only. A text handed
// in with 0 is copied (2), never opened in place.
//
// The server's switch word (`flags`) is the sum of the ticked boxes' bits:
// 1 Window, 2 File, 4 Debug, 8 Client, 16 Sockets, 32 Request, 64 Data,
// 128 Reply, 256 Capture, 2048 Active, 4096 Remote, 8192 Anyone. It is saved
// with the port, the contact address and the scope whose questions were
// answered in the preference file "server" (one line "1", switch word,
// port, address, agreed scope bits, TAB-separated), which no script may
// write. The server listens on
// the loopback address unless "Remote" is ticked (then it answers the local
// network, and with "Anyone" every network); "Active" shows whether it really
// listens. The server's cache dictionary "_" is shared by every request and
// every visitor.
//
// Closing the window hides it while another window is visible; closed as the
// last window it ends the program (stopping the server first), since on Linux
// a program without a window has no menu bar to reach it by.
#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <QRect>
#include <QString>

#include "framework/core/FolderItem.h"
#include "framework/core/Ref.h"
#include "framework/gui/Window.h"
#include "util/InteractInterface.h"

namespace fw {
class Canvas;
class CheckBox;
class DragItem;
class Graphics;
class ImageWell;
class Label;
class PagePanel;
class PushButton;
class Rectangle;
class RoundRectangle;
class TextField;
} // namespace fw

namespace tv {

class cServerSocket;
class cText;
class EditPane;
class EditPaneStream;
class FWindow;
class KBase;
class KClick;
class MapWindow;

class ManagerWindow : public fw::Window, public InteractInterface {
public:
    // The server log's font, of the pane and of the lines the server writes
    // into it: fixed-pitch (the framework draws it in its monospaced family).
    static inline const QString kServerLogFont = QStringLiteral("Courier");

    // Builds the controls and opens: the start-up runs and the window shows.
    ManagerWindow();
    ~ManagerWindow() override;

    // --- start-up and pages -------------------------------------------------------
    void Init();
    void InitFeatures();
    void InitButtons();
    void Update();
    void Pane_Clicked(int index);
    void EditPanel_Change();

    // --- default files and new documents ------------------------------------------
    // Reads the chosen default names from the preference files "defnet",
    // "defgrid" and "defdoc" (a missing file gives "").
    void InitDefaults();
    // A new window from the kind's default file, else a blank one. Windows
    // made from a default file are bound to no file.
    void MakeNewGrid();
    void MakeNewMap();
    void MakeNewDoc();
    // A blank net (its default node, link and mark types) and a blank
    // document (the starting styles), each placed and shown, bound to no
    // file; null where this build has no net window.
    static MapWindow* MakeBlankMap();
    static FWindow* MakeBlankDoc();
    // The default file of a kind: the chosen base name plus the extension,
    // then the fallback name, each looked up ignoring case in the user's
    // script folder (FDoc/<folder>) and then the application's
    // (FResources/<folder>). A null item when none exists as a file.
    static fw::FolderItem DefaultFile(const QString& folder, const QString& chosen, const QString& extension,
                                      const QString& fallback);

    // --- launch actions (kind codes above) ---------------------------------------
    void DoMap(int kind, const fw::Ref<cText>& text = {});
    void DoGrid(int kind, const fw::Ref<cText>& text = {});
    void DoDocument(int kind, const fw::Ref<cText>& text = {});
    void DoGrids(int kind);
    void MapBut_Clicked(int index) { DoMap(index); }
    void GridBut_Clicked(int index) { DoGrid(index); }
    void DocBut_Clicked(int index) { DoDocument(index); }
    void GridsBut_Clicked(int index) { DoGrids(index); }
    void NimbrelBut_Clicked() { DoBrowser(); }
    // A press on a group's background: the menu over the kind's script folders
    // ("Net", "Grid", "Doc") to set the default file, copy one, copy its
    // styles or open it. Names are listed once, sorted ignoring case, the
    // user's copy used. True always: the press is handled.
    bool DoMouseDown(const QString& kind, int x, int y);
    // Shows each group's "☰" mark only while a press on the group has a menu
    // to open; checked once the window first stands painted, and again when
    // it shows or becomes active after another window was in front of it or
    // it was hidden.
    void ShowFolderMarks();

    // --- drops and paste ---------------------------------------------------------
    // Each item of a drop on the window opens by its kind: files (a folder as
    // a collection) before text, since a file drag also carries its path as
    // text. On a launch button a dropped file gets that button's action.
    void DoDrop(fw::DragItem& item);
    void DoDropMap(int index, fw::DragItem& item);
    void DoDropGrid(int index, fw::DragItem& item);
    void DoDropDoc(int index, fw::DragItem& item);
    // The clipboard's text opens as a document of its kind, bound to no file.
    void DoPaste();
    void Event_DropObject(fw::DragItem& item, fw::DragAction action) override;

    // --- the server page ---------------------------------------------------------
    void InitServer();
    // What the server wrote in its log, told to a screen reader while the
    // window is in front; the caret stands on the last line written, not
    // on the empty one after its line end.
    void TellServerLog(const QString& written);
    // Recomputes `flags` from the boxes, brings the server to the "Active"
    // box and saves the settings (not while `holdchange`).
    void SetFlags();
    void SetActivity(bool on);
    void DoChange();
    // "Remote" or "Anyone" ticked by the user asks first, since other
    // computers can then run the server scripts; refused, the box unticks.
    // "Anyone" is shown only with "Remote".
    void DoOpenChange(fw::CheckBox* box);
    // The question "Remote" or "Anyone" asks (`anyNetwork`), with `why` it
    // is asked said first; true when the user agrees.
    bool AgreesToOpen(bool anyNetwork, const QString& why);
    // The port field's text takes effect (Return, or leaving the field): a
    // port outside 1 to 65535 is refused in an alert and the old one put back.
    void DoPortChange();
    // The names field's text: the server answers these names from now on,
    // and they are saved with the settings.
    void DoHostNamesChange();
    void DoClear();
    // Opens the server's first page in the browser with a ticket, so that
    // the browser takes the key of the user's own browser.
    void DoBrowser();
    void SetInUse();
    void ShowIPAddress();
    // The server's address for a browser, without a scheme: the address
    // label, then ":" and the port field read as a number unless it is 80.
    // With `start` and "Active" unticked, ticks it first (starting the server).
    QString GetTavroServeURI(bool start);
    // The port field read as a number: leading blanks skipped, the leading
    // digits taken (0 when there are none).
    int PortNumber() const;
    void StateSave();
    // Restores the saved settings. A scope wider than this computer that the
    // start window's questions did not agree to (a record written by a
    // script before scripts were kept from it, by hand or by another
    // program) is asked about again, as ticking its box asks; refused, it
    // is left out, and the answers are saved.
    void StateSetup();
    // The saved word with what the user refuses of its scope left out;
    // `agreed` the scope bits the record says were agreed to.
    int AgreedWord(int word, int agreed);

    // --- the log splitter and the launch pad's place ------------------------------
    // y is the log's new top, or with `relative` a movement of the splitter.
    void SplitMove(int y, bool relative);
    // Snaps the log to the bottom of the lowest band still shown.
    void SplitAdjust();
    void WindowResized();
    void PaintMoved(fw::Graphics& g, bool fill);
    void ManagerControls_Paint(fw::Graphics& g, const QRegion& areas) {
        (void)areas;
        PaintMoved(g, true);
    }

    // --- named values for the server and scripts ----------------------------------
    // "Flags", "Log" (only to local callers), "EMail"; "InUse", current, peak.
    fw::Variant iGet(const std::vector<fw::Variant>& args, InteractCaller caller = InteractCaller::Local) override;
    QStringList iGetA(const std::vector<fw::Variant>& args) override;
    void iSet(const std::vector<fw::Variant>& args) override;

    // Stops the server and lets the application forget the window.
    void DoClose();

    void Event_Open() override;
    bool Event_CancelClose(bool appQuitting) override;
    void Event_Close() override;
    void Event_Resized() override { WindowResized(); }
    void Event_Resizing() override { WindowResized(); }
    void Event_EnableMenuItems() override;

    // The alert for a kind of window that this build does not contain yet.
    static void NotAvailable(const QString& what);

    // The support page the credit box and the About box open.
    static const QString kSupportURL;
    // Opens a web address in the user's browser; where none opens, an alert
    // says so and gives the address of `what` ("the support page").
    static void OpenInBrowser(const QString& url, const QString& what);
    // The version line: "V2.0 (1-May-2021)".
    static QString VersionLine();
    // The credit text of the launch pad and the About box.
    static QString CreditText();
    // The credit panel of the launch pad and the About box: a rounded panel at
    // `panel` inside `parent` holding the credit text at `text` in the font
    // given; a press on it opens the support page.
    static std::pair<fw::RoundRectangle*, fw::Label*> AddCreditPanel(fw::Window& window, QWidget* parent,
                                                                     const QRect& panel, const QRect& text,
                                                                     const QString& font, int size, bool bold);
    // The panel in the program's back colour, its text in the fore colour.
    static void ColourCreditPanel(fw::RoundRectangle* panel, fw::Label* text);

    // --- controls ----------------------------------------------------------------
    // The server page's controls. The page is made on first need (server()),
    // so that the start paints no sooner for a page nobody sees at first.
    struct ServerPage {
        fw::Canvas* Panel1 = nullptr;
        fw::Canvas* Panel2 = nullptr;
        fw::Canvas* Panel3 = nullptr;
        fw::Canvas* Panel4 = nullptr;
        fw::CheckBox* LogFile = nullptr;
        fw::CheckBox* LogMemory = nullptr;
        fw::CheckBox* LogClient = nullptr;
        fw::CheckBox* LogWindow = nullptr;
        fw::CheckBox* CaptureChk = nullptr;
        fw::CheckBox* ActiveChk = nullptr;
        fw::CheckBox* RemoteChk = nullptr;
        fw::CheckBox* AnyoneChk = nullptr;
        fw::CheckBox* LogReply = nullptr;
        fw::CheckBox* LogRequest = nullptr;
        fw::CheckBox* LogData = nullptr;
        fw::CheckBox* LogBasic = nullptr;
        fw::PushButton* ClearButton = nullptr;
        fw::PushButton* BrowserBut = nullptr;
        fw::TextField* HTTPPort = nullptr;
        fw::TextField* EmailEF = nullptr;
        fw::TextField* HostNamesEF = nullptr;
        fw::Label* NamesTxt = nullptr;
        fw::Label* LogFTxt = nullptr;
        fw::Label* LogFTxt1 = nullptr;
        fw::Label* PortTxt = nullptr;
        fw::Label* InUse = nullptr;
        fw::Label* IPTxt = nullptr;
        fw::Rectangle* Splitter = nullptr;
        EditPane* HTTPLog = nullptr;
    };
    // The server page, made the first time anything needs it: picking its
    // tab, the browser button, a caller of the server's address, or the
    // window's first paint having passed (made then on a zero timer, before
    // the user can reach it). Saved settings that start the server at launch
    // have it made with the window, and the server started in its start-up.
    // Made, it is laid out and started up as it would have been had it been
    // there when the window opened.
    ServerPage& server();
    bool serverMade() const { return serverMade_; }
    // Runs `f` once the window's first paint has reached the screen, after
    // the server page that paint makes (at once when it has painted, or is
    // not shown): what the start does beyond its first window waits for it.
    void afterFirstPaint(std::function<void()> f);

    fw::PagePanel* EditPanel = nullptr;
    fw::Canvas* ManagerControls = nullptr;
    fw::Label* MapText = nullptr;
    fw::Label* GridText = nullptr;
    fw::Label* TextText = nullptr;
    fw::Label* GridsText = nullptr;
    fw::Label* UpdateText = nullptr;
    std::array<fw::Label*, 3> MenTxt{};
    std::array<fw::Label*, 2> VersionTxt{};
    fw::RoundRectangle* MapBack = nullptr;
    fw::RoundRectangle* GridBack = nullptr;
    fw::RoundRectangle* TextBack = nullptr;
    fw::RoundRectangle* VersionRect = nullptr;
    fw::RoundRectangle* UpdateRect = nullptr;
    fw::RoundRectangle* GridsBack = nullptr;
    std::array<KClick*, 4> MapBut{};
    std::array<KClick*, 6> GridBut{};
    std::array<KClick*, 4> DocBut{};
    std::array<KClick*, 2> GridsBut{};
    KClick* NimbrelBut = nullptr;
    fw::ImageWell* ImageWell1 = nullptr;
    fw::Rectangle* BackRect = nullptr;
    std::array<KBase*, 5> Pane{};

    // --- fields ------------------------------------------------------------------
    int CurrentPanelValue = 0;
    std::unique_ptr<cServerSocket> itsServerSocket;
    fw::Ref<EditPaneStream> itsStream;
    int flags = 0;
    int posy = 0;
    bool holdchange = false;
    // Base names of the chosen default files; "" when none was chosen.
    QString defgrid;
    QString defnet;
    QString defdoc;

protected:
    // The first paint queues the making of the server page.
    bool event(QEvent* e) override;

private:
    void createControls();
    // The server page's controls and their events, into `serverPage_`.
    void createServerControls();
    // Whether the saved server settings have the server listen at launch.
    static bool serverStartsAtLaunch();
    // The eleven switch boxes with their bits, in the order they are summed
    // (the server page made).
    std::vector<std::pair<fw::CheckBox*, int>> switches() const;
    bool Splitter_MouseDown(int x, int y);
    // A click on the in-use count or on the address resets the peak; the
    // click goes on to the window.
    bool InUse_MouseDown(int x, int y);
    bool IPTxt_MouseDown(int x, int y);
    void Splitter_MouseDrag(int x, int y);
    void Splitter_MouseUp(int x, int y);
    bool HTTPPort_KeyDown(const QString& key);
    bool EditPaste_Action();

    // The port last taken into effect, put back when a typed one is refused.
    QString acceptedPort_ = QStringLiteral("8080");

    // The server page's widget in the page panel (its controls in server_).
    QWidget* serverPage_ = nullptr;
    ServerPage server_;
    bool serverMade_ = false;
    bool serverQueued_ = false;
    bool painted_ = false;
    // The marks stand as the folders were when last looked at, and the window
    // has not been behind another or hidden since: nothing could have come in.
    bool marksCurrent_ = false;
    std::vector<std::function<void()>> afterPaint_;
};

} // namespace tv
