#pragma once
// The grid-collection window: a bar of six drawn tabs over a page panel
// whose pages hold the collection's list of grids, the SOCIO analysis, the
// rating distributions, the comparison of two grids with the collection's
// style grid and net, the content analysis and the script console.
//
// The list of grids is where the collection lives: row i carries grid i in
// its first cell (and in `Grids`), the row order is the collection's order,
// and the selected rows are the grids that the other pages analyse.
//
// Controls are public members named as the controls (control sets are
// arrays: Pane[5] is the "Scripts" tab) and are placed in window coordinates
// of the design size 610 × 500 with the framework's anchors; on every resize
// the pages' main panels are centred again (WindowResized). The frame is
// built in GridsWindowFrame.cpp, each page in a file of its own.
//
// Setting a control from code raises its event as a click would, so the
// window's own set-up (Init, Decode, the pages' refreshes and the count)
// runs inside a "setting up" scope in which no handler marks the collection
// changed (MarkChanged).
//
//   auto* w = tv::GridsWindow::Construct();   // hidden, titled "Untitled"
//   w->DoOpenFolder(folder);                  // every grid under the folder
//   w->showWindow();
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include <QList>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariant>

#include "collection/GridFileReads.h"
#include "collection/GridsFile.h"
#include "framework/core/Array.h"
#include "framework/core/Array2D.h"
#include "framework/core/Array3D.h"
#include "framework/core/ChangedFlag.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Variant.h"
#include "framework/core/Ref.h"
#include "framework/gui/ProgressBar.h"
#include "framework/gui/Window.h"
#include "util/FileNote.h"

namespace fw {
class Canvas;
class Dictionary;
class DragItem;
class CheckBox;
class Graphics;
class GroupBox;
class ImageWell;
class Label;
class ListBox;
class MenuItem;
class PagePanel;
class PopupMenu;
class RadioButton;
class Rectangle;
class TextField;
class Thread;
class Timer;
} // namespace fw

namespace tv {

class cClassGrids;
class cDistribGrids;
class cListBox;
class ContentListBox;
class ContSearchDlg;
class GridContent;
class GridSOCIO;
class GridsContentHost;
class cText;
class EditPane;
class Grid;
class GridCompare;
class GridSOCIO;
class GridsScripts;
class GridVector;
class HierarchicalMenu;
class KBase;
class KClick;
class Map;
class OStream;

// A progress bar that takes every press aimed at it and does nothing with
// it: while a SOCIO run shows it over the tabs, the tabs get no presses.
class kProgress : public fw::ProgressBar {
public:
    using fw::ProgressBar::ProgressBar;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};

class GridsWindow : public fw::Window {
public:
    // Hidden until shown, titled "Untitled", with an empty list.
    GridsWindow();
    ~GridsWindow() override;

    // A new window, made and set up; the caller shows it.
    static GridsWindow* Construct();

    // --- the collection file (GridsWindow.cpp) ------------------------------------------
    // Reads a collection text into the window: "" when it was read, else the
    // refusal ("Not a TavroGrids file", or "The collection file is damaged:
    // line …", which is also shown) and nothing is read. Each grid that is not
    // found, or does not read as a grid, stays as a missing row holding its
    // stored identifier; the alert "Grids not found" counts them ("1 out of
    // 2 grids found"). A content record that does not fit is left out and
    // said so. A collection just read is unchanged unless its identifiers
    // were renewed or a grid is missing. The grids are read in one job on a
    // worker under the open's box with Stop: a Stop is a refusal too, said
    // as the open says one.
    QString Decode(cText& text);
    // Adds every grid file under the folder (subfolders included, in name
    // order); files that do not read as grids are skipped, and the
    // collection is named after the folder when the title field is empty.
    // Whatever was given (no folder, a cancelled choice, a file), the list
    // then scrolls to its end, takes the focus, counts again and the
    // collection is marked changed.
    // The folder is walked and its grids read on a worker under the box
    // with Stop (the open's "Opening \u201C\u2026\u201D" box): a Stop leaves the
    // window as it was and says so.
    void DoOpenFolder(const fw::FolderItem& folder);
    // The walk of DoOpenFolder alone, for the window `into` (null: a new
    // one): nothing once stopped, said so.
    static std::optional<GridFileReads::FolderFound> FindInFolder(const fw::FolderItem& folder,
                                                                  const GridsWindow* into);
    // The rest of DoOpenFolder, from what the walk found.
    void OpenFolderFound(const fw::FolderItem& folder, GridFileReads::FolderFound& found);
    // Reads one grid file and appends its row; false when it does not read as
    // a grid, or is already in the list.
    bool OpenGrid(const fw::FolderItem& file);
    // The grid a file holds when its text is of a grid kind and reads; nil
    // otherwise.
    static fw::Ref<Grid> ReadGrid(const fw::FolderItem& file);
    // The grid the bytes read from the file make, as ReadGrid reads it.
    static fw::Ref<Grid> GridFromBytes(const fw::FolderItem& file, const QByteArray& bytes,
                                       const FileU::FileNote& note);
    // Reloads the row's grid from its file, keeping the row's label; false,
    // changing nothing, when the file is gone or no longer reads.
    bool RefreshRow(int row, const QString& label);
    // Reloads every row's grid from its file and numbers the rows afresh.
    void ReloadGrids();
    // The body of the collection file (without its byte-order mark): the S
    // record (title, identifier flags, power), the D record with the
    // window's place ("Window"), the list's column widths ("GList") and the
    // collection's other settings, the G record with one file identifier
    // per row (made against mFile; a missing row's as it was stored) and per
    // class grid, and the content record as it was read. The empty text,
    // which is not to be saved, when the user declines to restore grids of
    // the content analysis that left the collection.
    QString Encode();
    // The same body as the collection stands, asking nothing and changing
    // nothing, for the keep at the program's end: the grid list as the user
    // left it. A content analysis that cannot be written with that list (it
    // uses grids the user removed from the list, the list holds a grid twice
    // or one without a file) or could not be read is left out, and `leftOut`
    // says so in words; it is empty when the whole collection is written.
    QString EncodeAsItStands(QString& leftOut);
    // Encode (asItStands false) or EncodeAsItStands made a part at a time,
    // so that the keep every few minutes does not hold the main thread for
    // a long collection: the collection's settings and content record at
    // once, its rows' identifiers in parts. Nothing of the collection may
    // change until it is whole; its body is then made of what was taken, on
    // any thread.
    class EncodingInParts {
    public:
        EncodingInParts(GridsWindow& w, bool asItStands);
        // Encode declined: nothing is to be saved.
        bool declined() const { return declined_; }
        // Takes rows until the clock (fw::Clock::microseconds) is past the
        // time given; true once the whole collection is taken.
        bool takeSome(double untilMicroseconds);
        QString body() const { return file_.format(); }
        // The same text handed to `put` a line at a time.
        void writeBody(const std::function<void(QStringView)>& put) const { file_.formatInPieces(put); }
        // As EncodeAsItStands says it.
        const QString& leftOut() const { return leftOut_; }
        // A Save's looks at the grids' files stopped in their box: nothing
        // is to be saved.
        bool stopped() const { return stopped_; }

    private:
        void lookAtFiles(bool asItStands);
        QString rowIdentifier(int row) const;

        GridsWindow& w_;
        GridsFile file_;
        QString leftOut_;
        // The identifiers looked at afresh, the rows' then the class grids';
        // none where the looks did not answer in time.
        std::optional<QStringList> looked_;
        QList<fw::FolderItem> classFiles_;
        bool stopped_ = false;
        int row_ = 0;
        bool declined_ = false;
        bool whole_ = false;
    };
    // Save (false) or Save As (true): Save As, and Save without a file, ask
    // for a ".tgrids" file proposing the title field's text, make it mFile
    // and retitle the window, then encode against it; a written file clears
    // XChanged and joins the recent files. A failed write says so in an
    // alert and leaves the file, the title and XChanged as they were; so
    // does a save that Encode declines.
    void DoSave(bool saveAs);
    // The identifier a row was last known by: the one made as its grid was
    // read, or the one stored for a grid not found. A save makes it afresh
    // from a look at the grid's file on a worker (EncodingInParts).
    QString RowIdentifier(int row) const;
    void setRowIdentifier(int row, const QString& identifier);
    // A row whose grid was not found: it holds only its stored identifier,
    // takes part in no analysis and is written back unchanged.
    bool IsMissingRow(int row) const;
    int AddMissingRow(const QString& identifier);
    // Reads the file into a missing row (the row menu's "Locate…"); false,
    // with an alert, when it is no grid or is already in the collection.
    bool LocateRow(int row, const fw::FolderItem& file);
    // Asks Save / Don't Save / Cancel when the collection changed; true keeps
    // the window open: on Cancel, and on Save when nothing was written.
    bool Event_CancelClose(bool appQuitting) override;
    // A cell of the content analysis still open with words typed into it,
    // or a power typed that leaving its field would take: the title's mark
    // shows them, and a keep reads the collection with the cell's words and
    // the power as leaving its field would store it.
    bool holdsEditsTyped() const override;
    void withEditsSeen(const std::function<void()>& use) override;
    // Changed only by its open (identifiers brought up to date): a keep
    // passes it over until the user changes something.
    bool changedOnlyByItsOpen() const override { return XChanged && ChangedByOpen && !holdsEditsTyped(); }
    // The window's dialogs that are not its children close with it.
    void Event_Close() override;
    void Event_EnableMenuItems() override;
    void Event_Resized() override { WindowResized(); }
    void Event_Resizing() override { WindowResized(); }
    bool Event_KeyDown(const QString& key) override;

    // --- frame (GridsWindowFrame.cpp) ---------------------------------------------------------
    // Sets up every page after the controls exist, inside the setting-up scope.
    void Init();
    void InitFonts();
    void InitPanes();
    // Shows the page of tab i (unselecting the tab shown so far), then brings
    // the page shown up to date; -1 only brings it up to date.
    void Update(int i);
    // Centres the pages' main panels: dx = (width - 610) / 2 and top =
    // (height - 500) / 2 + 25, both truncating.
    void WindowResized();
    // The rounded frame the page canvases draw when the window is larger
    // than its design size; nothing at that size.
    void PaintMoved(fw::Graphics& g, int width, int height);
    void Pane_Clicked(int index);
    void EditPanel_Change();
    void DataTitle_TextChange();
    void ScriptsKC_Clicked();
    // Marks the collection changed, except while the window sets itself up.
    void MarkChanged();
    bool settingUp() const { return settingUp_ > 0; }
    // The collection's own value under the key, else its default, else nil.
    QVariant Data(const QString& key) const;
    // Stores the value when it differs from Data(key); true when it did.
    bool DataSetIfChanged(const QString& key, const QString& value);
    // Stores a setting; a value equal to the key's default removes the
    // collection's own entry. Never marks the collection changed.
    void setData(const QString& key, const QString& value);
    // Prefix, the title ("Grids" when empty), the class label when asked and
    // held, suffix.
    QString GetTitleStr(const QString& prefix, const QString& suffix, bool withClass) const;
    // " [Power: <text>]" unless the power text reads as 1.
    QString GetPowerStr() const;

    // --- the grid list page (GridsWindowGrids.cpp) ----------------------------------------
    void InitGrids();
    void InitParam();
    void UpdateGrids();
    // Fills the row (-1: a new last row) from the grid and selects it; a
    // class metagrid goes to the class metagrids instead. Answers the row.
    int AddGrid(const fw::Ref<Grid>& grid, int row, const QString& label);
    fw::Ref<Grid> GetGrid(int row) const;
    // The grids of every row (true) or of the selected rows, in row order.
    QList<fw::Ref<Grid>> GetGrids(bool all) const;
    // The same as a grid set.
    fw::Ref<GridVector> GridSet(bool all) const;
    // Counts the selected grids and what they share, chooses the basis.
    void CountSame();
    // Discards the results and counts 10 ms later; requests before then
    // are served by one count.
    void Recount();
    void SameChanged(int index);
    // The Histo tab: enabled for two grids or more counted on Both, its tip
    // otherwise saying what it needs.
    void EnableHistoTab();
    // The Content tab is on once a grid is chosen; greyed, its tip says so.
    void EnableContentTab();
    void PowerChanged();
    // The text PowerChanged leaves in the power field for the text typed.
    static QString PowerStored(const QString& typed);
    // The power typed as the number fields' reader takes it, with the point
    // ("2,5" as "2.5"); nothing where the reader refuses it.
    static std::optional<QString> typedPower(const QString& text);
    void ClearComputations();
    void SetupGeneralMessage();
    void DoSelectAll();
    // Asks first; removes the selected rows, counts at once.
    void DoDelete();
    // By page: the grid list's selected rows as TAB-separated lines.
    void DoCopy();
    void DoOpen();
    // The row menu for a contextual press on the row under the pointer.
    void LBClick(int x, int y);
    void LBDoubleClick();
    void OpenThisGrid(const fw::Ref<Grid>& grid, bool forEditing);
    // Numbers for columns 0, 4, 5; the moment of date and time for 6, 7
    // (rows without a date after those with one, then by text); false for
    // the text columns.
    bool LBCompareRows(int row1, int row2, int column, int& result) const;
    // The identifier flags of the ticked boxes; setting ticks exactly those.
    std::int64_t IDFlags() const;
    void setIDFlags(std::int64_t flags);
    // The basis: 0 elements, 1 constructs, 2 both, -1 none.
    int Basis() const;

    // --- the list's queries and selection (GridsWindowList.cpp) -----------------------------
    // The last row, -1 for an empty list.
    int Bound() const;
    QList<int> GetSelected() const;
    // The selected rows joined by TAB ("0\t2\t5"), "" when none.
    QString GetSelectedStr() const;
    bool GetSelect(int row) const;
    void SetSelect(int row, bool value);
    // Deselects every row; counts again when asked.
    void SelectClear(bool recount);
    // Selects exactly the rows the TAB-separated numbers name (fractions
    // dropped; numbers naming no row passed over), then counts again.
    void SetSelected(const QString& rows);
    // Selects exactly the rows whose grids come from the files of the set's grids.
    void SetSelected(const fw::Ref<GridVector>& grids);
    // The row's cells joined by TAB.
    QString GetGridStr(int row) const;
    // The selected rows' texts, one a line.
    QString GetGridData() const;
    // The labels, less 1, of the first two selected rows (0 and 1 by default;
    // equal ones give a second of 0).
    void GetTopTwoSelected(int& first, int& second) const;
    // The first row whose grid's value under the key equals the value (or
    // begins with it), ignoring case; -1 when none.
    int FindGrid(const QString& key, const QString& value, bool abbreviated) const;
    // The basis letter (E, C, X or ""), grids, common elements and
    // constructs, power, identifier flags and the decimal places, by TAB.
    QString GetSettings() const;
    // Each grid file's native path to its row (class grids: their place
    // among the class grids); nil, after an alert unless `alerting` is
    // false, when two grids share a file or a grid has none. Missing rows
    // are not in it.
    fw::Ref<fw::Dictionary> GetGridMap(bool alerting = true) const;
    // The identifiers of the chosen grids with the identifier flags.
    QStringList GetIDs() const;

    // --- the SOCIO page (GridsWindowSocio.cpp) -----------------------------------------------
    void InitSocio();
    void InitClasses();
    void UpdateSocio();
    void MakeSelGridsMenu(fw::PopupMenu& menu);
    void SetupSocionetsMessage();
    void SetupModeMessage();
    void ClassSetup();
    void ClassSetupSelectMenus();
    void ClassCalculate(int which);
    QString ClassMakeLabel(const QString& tag) const;
    void ClassMenuTextUpdate();
    void ClassDoSelectGrids(const QString& tag);
    // Asks first, then removes the chosen class metagrid.
    void ClassDoDelete();
    // The posted updates of a run: "progress" moves the bar, "end" finishes.
    void SocioThreadUpdate(const QList<QVariantMap>& updates);
    // Stops a running SOCIO analysis (the Stop button, Esc).
    void SocioStop_Clicked();

    // --- class grids: creation and the pane (GridsWindowClassGrids.cpp) -----------------
    // A new class grid of the selected grids, in a grid window.
    void ClassDoCreate();
    void ClassDoOpen();
    void ClassContButsSet();
    void ClassMenuChanged();
    // prefix + class label + suffix, "" without a class label.
    QString GetSelectClass(const QString& prefix, const QString& suffix) const;

    // --- the content list's search (GridsWindowSearch.cpp) ------------------------------
    // The text's lines (CR, LF or CR LF) as phrases, empty ones dropped.
    static QStringList ContFindPhrases(const QString& text);
    // Why grep patterns cannot be searched for ("" when they can).
    static QString ContFindRefusal(const QStringList& phrases, bool grep);

    // --- batch analyses (GridsWindowBatch.cpp) --------------------------------------------
    // The ticked single-grid analyses of every selected grid (last first), on
    // copies carrying the default grid's settings. Past a few hundred windows
    // it asks first; it runs under the box with Stop (shown after its delay).
    void DoBatch();
    void RunBatch();
    // Memory ran out in the batch: what it made and had not shown goes, the
    // work is kept, the user is told.
    void BatchOutOfMemory(const QList<fw::Window*>& before);
    // The box's delay (1000 ms; tests set it shorter).
    static void SetBatchBoxAfterMs(int ms);
    // The question a batch of many windows asks, from the bytes one window
    // takes in the program (as much again in the display server) and the
    // bytes the machine has free (`limited`: the room the process's own
    // memory limit leaves it, which is less), either unknown: its words, and
    // whether the windows would take more than that (it then offers the
    // reports in one document a kind, saying what those would take when
    // `documentsBytes` is known).
    struct BatchQuestion {
        QString heading;
        QString explanation;
        bool pastMemory = false;
    };
    static BatchQuestion BatchQuestionFor(qsizetype windows, std::optional<std::int64_t> windowBytes,
                                          std::optional<std::int64_t> freeBytes, bool limited = false,
                                          std::optional<std::int64_t> documentsBytes = std::nullopt);
    // Tests stand for the memory the batch measures (the bytes its first
    // windows took, each) and reads (the machine's free bytes) through it.
    static inline std::function<void(std::optional<std::int64_t>& windowBytes, std::optional<std::int64_t>& freeBytes)>
        BatchMemorySeen;
    // Tests stand for what the batch measures the documents would take.
    static inline std::function<void(std::optional<std::int64_t>& documentsBytes)> BatchDocumentsSeen;
    // Tests are told of each grid the batch's loop has analysed (how many so far).
    static inline std::function<void(qsizetype done)> BatchGridDone;

    // --- the distributions page (GridsWindowHisto.cpp) -------------------------------------
    void InitHisto();
    void UpdateHisto();
    // The page's controls as the "Histo" setting, stored when it changed.
    QString HistoSetupFlags();
    // Sets the page's controls from the stored "Histo" setting.
    void HistoLoad();
    // The number fields the output of the mode takes, read as typed; false
    // when one is refused (said why beside it, and given the focus).
    bool ReadHistoFields(const QString& mode);
    void DoHisto(const QString& mode);

    // --- the compare page (GridsWindowCompare.cpp) ------------------------------------------
    void InitCompare();
    void InitDefaults();
    void UpdateCompare(bool rebuildMenus, bool keepMode);
    void MakeGridsMenu(fw::PopupMenu& menu, int row);
    QString GetCompareParam() const;
    void DefaultsRecord(const QString& kind, const QString& value);
    // The style file the menu's row names in the script folders: its text
    // is a name, never a path ("/", "\" and ".." refused); an empty or
    // missing name, or a file not found, gives "default" and then null.
    fw::FolderItem DefaultFile(const QString& kind) const;
    void DoOpenDefault(const QString& kind);

    // --- the content page (GridsWindowContent.cpp) ------------------------------------------
    void InitContent();
    void UpdateContent();
    void DoContPopulate();
    // The content analysis: its SOCIO run (over copies, on SocioThread like
    // the Socio page's, with its bar and Stop; false, with a message, when
    // a run is going or the set is refused), its search, undo and copy, and
    // its record in the collection file.
    bool DoContSocio();
    void DoContFind();
    // The window's Find while the content page shows: the search dialog
    // shown again, or made.
    void DoContSearchDialog();
    void DoContUndo();
    void DoContRedo();
    // Builds the content list from the record as read; false, with the
    // reason, when the record does not read (the collection opens without it).
    bool ContentRead(const QStringList& record, qsizetype firstLine, QString& why);
    // The record to write, or nothing: the grids of the content list each
    // found in the collection by its file (asked to restore missing ones).
    // With `asItStands`, nothing is asked nor changed: with grids missing
    // from the list `keep` is false and `asItStands` names them in words;
    // `keep` is false too when the record cannot be written (no grid map).
    QStringList ContentRecord(bool& keep, QString* asItStands = nullptr);
    void EnableContentItems();
    // The text's width in the font of the window's lists, whole points.
    int LBStringWidth(const QString& text) const;
    // Fits any list box's columns to its widest cells ("w*" each, the last
    // one fixed and 8 wider) and writes the actual widths before, the
    // content widths, the new widths text and the actual widths after.
    void DumpLB(fw::ListBox& list, OStream& out);

    // --- the script page (GridsWindowScripts.cpp) -------------------------------------------
    void InitScripts();
    // The scripts the folders hold now, as the Scripts button's menu lists
    // them: those beside the collection last, under a heading naming their
    // folder. Listed on a worker under the box with Stop; nothing once
    // stopped.
    std::optional<QStringList> ScriptNames() const;
    // Runs a script of the "GridsScripts" folders by name into the script
    // panes: the heads and the comment emptied, the context's scripts and
    // stores cleared, the panes' streams entered again.
    void DoRunScript(const QString& name);
    void ClearScripts();
    QString FieldRead(const QString& key) const;
    void FieldWrite(const QString& key, const QString& value);
    // "Q" both panes, "R" the response pane alone (first TAB field).
    void FieldsConfigure(const QString& value);
    // The pane's text to a file the user chooses, written atomically; a
    // failed write says so.
    void DoSaveText(bool response);
    void DoClear(bool response);

    // --- the SOCIO run: its start and what it posts (GridsWindowSocioStart.cpp) ---------
    // A run never sees a live grid: the chosen grids are copied on the main
    // thread (SnapshotSet) and the run works on the copies, so the user goes
    // on editing and sorting meanwhile. Whether its result still fits is read
    // from the input key, recorded at the start and compared at the end.
    //
    // Starts a SOCIO analysis of the chosen grids; refused, with the alert
    // "A SOCIO analysis is already running", until a run's end was handled;
    // a set that cannot be analysed (too few grids, nothing in common, too
    // large) is refused with the analysis's message. Answers whether a run
    // started.
    bool DoSocio();
    // True from a start until the run's end was handled.
    bool SocioRunning() const;
    // The key of what a run over these grids reads: their identities in
    // order, the power, the basis, the requestor and a fingerprint of each
    // grid's matched content (names, poles, ranges, values; not the order
    // lists).
    QString SocioInputKey(const QList<fw::Ref<Grid>>& grids, const QString& requestor) const;
    // Whether the chosen grids, their contents, the power and the basis are
    // still those the pending run (TempGS) started from.
    bool SocioInputUnchanged() const;
    // Copies of the grids, in order, as a new set.
    static fw::Ref<GridVector> SnapshotSet(const QList<fw::Ref<Grid>>& grids);
    // Starts the analysis on SocioThread: false, with a message and nothing
    // started, during a run or when the analysis refuses its set.
    bool SocioStart(const fw::Ref<GridSOCIO>& analysis);
    // The thread's work (on the thread): runs TempGS.
    void SocioThreadRun();
    // Called by the running analysis on the thread: one update queued.
    void SocioThreadAddUpdate(const QString& key, const QVariant& value);
    // The run's "end", on the main loop: the bar hidden, the buttons back;
    // a run that completed over inputs still unchanged is adopted by the
    // page that asked for it, any other says why nothing was adopted.
    void SocioRunEnded();
    // A completed content run over unchanged grids handed to the list.
    void ContentRunEnded();
    // The grids a run for the requestor reads: the chosen ones for the
    // Socio page, the content list's set for "Content".
    QList<fw::Ref<Grid>> SocioInputGrids(const QString& requestor) const;
    static inline const QString kContentRequestor = QStringLiteral("Content");
    // The Shift key's state at a delivery (the keyboard's, unless a test sets it).
    std::function<bool()> ShiftKeyDown;
    // The analysis handed to the socio thread, and the key of its inputs.
    fw::Ref<GridSOCIO> TempGS;
    QString TempGSKey;
    // Set while a run is between its start and the handling of its end.
    bool mSocioRunning = false;
    static inline const QString kSocioRunning = QStringLiteral("A SOCIO analysis is already running");
    static inline const QString kSocioDiscarded =
        QStringLiteral("SOCIO results discarded: the chosen grids, their contents, the power or the basis "
                       "changed during the run");

    // --- menu commands and keys (GridsWindowMenus.cpp) -----------------------------------
    // Save, Save As, Undo, Find and the developer commands DebugA, DebugB, DebugE.
    void AddMenuHandlers();
    // Undo and Find act on the content list, on its page, when there is one.
    void DoUndo();
    void DoRedo();
    void DoFind();
    // A key no control took: on the content page it opens the first
    // editable cell of the content list; true when consumed.
    bool DoKey(const QString& key);
    // Ends any cell editing in the window's lists.
    void CloseCell();
    // The SOCIO result's layout window; without a result, an alert.
    void DebugA();

    // --- the SOCIO settings as a script's snapshot (GridsWindowSocioState.cpp) ------------
    // The finished analysis's kind: "X" both, "E" elements, "C" constructs,
    // "" when there is none.
    QString GetSocioState() const;
    // Writes State, NG, NE, NC, Power, ID, DP and Title into the dictionary
    // (NilObjectException for nil) and answers the kind.
    QString GetSocioState(const fw::Ref<fw::Dictionary>& state) const;
    // Applies what the dictionary holds and differs; nil changes nothing.
    void SetSocioState(const fw::Ref<fw::Dictionary>& state);

    // --- class menus (GridsWindowClassMenus.cpp) ------------------------------------------
    // Whether the grid itself holds "ClassFlags" (a default does not count).
    static bool IsClassGrid(const fw::Ref<Grid>& grid);
    // Hands the class grids the chosen grids ("Select") and every grid ("All").
    void ClassRegister();

    // --- files dropped on the window (GridsWindowDrop.cpp) --------------------------------
    void Event_DropObject(fw::DragItem& item, fw::DragAction action) override;
    // Adds the dropped grid files and every grid under the dropped folders
    // (links resolved), then counts again and marks the collection changed.
    void DoDrop(fw::DragItem& item);
    // A second drop, which the window's drop event does not use: each
    // dropped folder (links resolved) is added as "Add Grids" adds one;
    // dropped files and text are passed over. Counts again and marks the
    // collection changed whatever was dropped.
    void DoDrop1(fw::DragItem& item);
    // Takes the clipboard without reading it and counts again; no command
    // calls it.
    void DoPastex();

    // --- what scripts read and set by keys (GridsWindowScriptAccess.cpp) ------------------
    // A value by the key (argument 0) and the number of arguments: "NG",
    // "Select", "Socio", "Settings"; "Grid", "Select", "Field", "Socio" with
    // one more; "Find", "FindAbbreviated" with two. A key the count does not
    // admit, or any failure, raises with the message "gGet(…)".
    fw::Variant SocioGet(const fw::Array<fw::Variant>& args, const fw::Ref<fw::Dictionary>& dictionaries,
                         const fw::Ref<fw::Dictionary>& vectors);
    // "Socio" (the snapshot under "" or the name), "Grid" (the current grid
    // becomes the row's), "Select", "Means", "Configure", "Field"; four or
    // more arguments do nothing.
    void SocioSet(const fw::Array<fw::Variant>& args, const fw::Ref<fw::Dictionary>& dictionaries,
                  const fw::Ref<fw::Dictionary>& vectors, fw::Ref<Grid>& grid);
    // The array getters; an empty optional is the script's Nil. "Field"
    // with one more argument and "V" with two answer Nil, as any key with
    // four or more arguments does (SocioGetA3D and SocioGetA: "xxx" with
    // three, and four or more).
    //   AI: ("Select") the selected rows.
    //   A2I: ("Socio") the sorted grid pairs, ("Mode") the mode items, Nil
    //   without an analysis; ("SDSort") the cells by deviation, Nil without
    //   distributions.
    //   A2D: ("Socio") the grids' links, ("Means"), ("SD") the common cells'
    //   means and deviations; Nil without what they read.
    //   AD: ("Mode") every item's mode score; fails without an analysis.
    //   A3D: ("Data") the chosen grids' ratings, grids × constructs ×
    //   elements; the current grid becomes the first as lined up.
    //   A: ("ID") the chosen grids' identifiers.
    std::optional<fw::Array<std::int64_t>> SocioGetAI(const fw::Array<fw::Variant>& args);
    std::optional<fw::Array2D<std::int64_t>> SocioGetA2I(const fw::Array<fw::Variant>& args);
    std::optional<fw::Array2D<double>> SocioGetA2D(const fw::Array<fw::Variant>& args);
    std::optional<fw::Array<double>> SocioGetAD(const fw::Array<fw::Variant>& args);
    std::optional<fw::Array3D<double>> SocioGetA3D(const fw::Array<fw::Variant>& args, fw::Ref<Grid>& grid);
    std::optional<QStringList> SocioGetA(const fw::Array<fw::Variant>& args);
    // The "Socio" query: the kind of the finished analysis, a run started
    // when there is none (one argument) or the settings written into the
    // named dictionary (two); after a "Both" analysis the distributions too.
    QString SocioQuery(const fw::Array<fw::Variant>& args, const fw::Ref<fw::Dictionary>& dictionaries);

    // --- socionets and mode grids (GridsWindowSocionets.cpp) ------------------------------
    void DoSocionets(const QString& kind);
    void DoModeGrid(const QString& kind);

    // --- default grid and net (GridsWindowDefaults.cpp) -------------------------------------
    // A new grid read from the default grid file (the chosen one, else
    // "default.tgrid"); an empty grid when there is none.
    fw::Ref<Grid> GetDefaultGrid() const;
    // The same for the default net.
    fw::Ref<Map> GetDefaultMap() const;

    // --- composite and mean grids (GridsWindowMean.cpp) -----------------------------------
    void DoComposite();
    // The mean grid of the distribution set, styled and named; nil, after an
    // alert, when the distributions were not built.
    fw::Ref<Grid> MakeMeanGrid(std::int64_t decimals);

    // --- drawing a comparison (GridsWindowCompareRun.cpp) --------------------------------
    // The page's cut off, threshold and scale read as typed; false when one
    // is refused (said why beside it, and given the focus).
    bool ReadCompareFields();
    void DoCompare();
    void DoCompareOpen();

    // --- window state ---------------------------------------------------------------------------
    fw::ChangedFlag XChanged = false;
    // XChanged was set by the open alone, not by anything the user did.
    bool ChangedByOpen = false;
    fw::FolderItem mFile;   // the collection file; null until opened or saved
    // What this window last read from its file or wrote there: its Save
    // asks when the file holds anything else.
    FileU::FileNote mFileNote;
    // The grids of the rows, in row order.
    QList<fw::Ref<Grid>> Grids;
    // The class metagrids, kept apart from the list's grids.
    fw::Ref<cClassGrids> mClassGrids;
    QString mClassLabel;   // the class whose grids were selected, for titles
    double mPower = 1.0;
    // While a keep reads the collection, the power field's text as leaving
    // the field would store it; the field itself keeps what is typed.
    std::optional<QString> powerSeen_;
    QList<int> mGroup1, mGroup2, mGroup3;
    int ngrids = 0;
    std::int64_t mCommonE = 0, mCommonC = 0;   // what the selected grids share, at the last count
    // The fewest common elements (or constructs) the analyses across grids take as their basis.
    static constexpr std::int64_t kLeastCommon = 4;
    int CurrentPane = 0;
    QString mMessage;
    int mClickRow = -1, mClickColumn = -1;
    QMap<QString, QString> mData, mDefData;
    std::unique_ptr<GridsScripts> itsScripts;
    // The folder beside the collection whose scripts the user agreed to have
    // offered, searched after the others; null when none is.
    fw::FolderItem mBesideScripts;
    fw::Ref<GridCompare> itsCompare;
    QList<fw::Ref<Grid>> mCompareGrids;
    bool NoCMenuAction = false;
    // The rating distributions of the chosen grids, built when the
    // distributions page is shown; nil after the computations were cleared.
    fw::Ref<cDistribGrids> itsDistrib;
    // The SOCIO analysis the Socio page shows; nil when none.
    fw::Ref<GridSOCIO> itsSOCIO;
    // The content analysis: its list, the list box it fills, what it sees of
    // this window and its search dialog.
    std::shared_ptr<GridContent> itsContent;
    std::unique_ptr<ContentListBox> contentView_;
    std::unique_ptr<GridsContentHost> contentHost_;
    QPointer<ContSearchDlg> itsContSearch;
    int mCounts = 0;           // counts run, for tests of the deferred count
    // The content record as read, written back when it was not built.
    QStringList mContentRecord;
    // A stored content record did not read: the next save asks first.
    bool mContentDropped = false;

    // --- controls: the frame ----------------------------------------------------------------
    fw::Rectangle* BackRect = nullptr;
    std::array<KBase*, 6> Pane{};
    fw::TextField* DataTitle = nullptr;
    fw::Label* TitleText = nullptr;
    KClick* ScriptsKC = nullptr;
    fw::PagePanel* EditPanel = nullptr;
    kProgress* SocioProgress = nullptr;
    KClick* SocioStop = nullptr;
    std::unique_ptr<fw::Timer> CountTimer;
    std::unique_ptr<fw::Timer> ContSocioTimer;
    std::unique_ptr<fw::Thread> SocioThread;

    // --- the grid list page -------------------------------------------------------------------
    cListBox* LFiles = nullptr;
    fw::Canvas* GridsCnv = nullptr;
    fw::ImageWell* TGIcon = nullptr;
    fw::GroupBox* CountSameGB = nullptr;   // the group "Count same"
    fw::Label *NumG = nullptr, *NGridsTxt = nullptr, *NumE = nullptr, *NumC = nullptr;
    std::array<fw::RadioButton*, 3> Same{};
    fw::GroupBox* PowerGB = nullptr;
    fw::TextField* PowerTxt = nullptr;
    fw::GroupBox* GID = nullptr;
    fw::CheckBox *IDID = nullptr, *IDName = nullptr, *IDNote = nullptr, *IDDate = nullptr, *IDTime = nullptr;
    fw::CheckBox *IDItemN = nullptr, *IDItemNt = nullptr;
    fw::Label* Label1 = nullptr;
    KClick *AddGridBut = nullptr, *AddGridsBut = nullptr, *CompositeBut = nullptr;

    // --- the SOCIO page -------------------------------------------------------------------------
    fw::Canvas* SocioCnv = nullptr;
    fw::Label* SocioMessage = nullptr;
    fw::GroupBox* SOCIOParameters = nullptr;
    fw::Label *SocionetsMessage = nullptr, *StaticText20 = nullptr, *StaticText12 = nullptr;
    fw::TextField *SCutoff = nullptr, *SScale = nullptr;
    fw::CheckBox *STitle = nullptr, *SMatches = nullptr, *SSorted = nullptr, *SMetagrid = nullptr;
    KClick *SocionetsBut = nullptr, *SocionetsDataBut = nullptr, *SocioBut = nullptr;
    fw::PopupMenu* MCompareGrid = nullptr;
    std::array<fw::RadioButton*, 2> MRange{};
    fw::GroupBox* BatchParameters = nullptr;
    fw::Label* BatchMessage = nullptr;
    fw::CheckBox *BatSynopsis = nullptr, *BatDisplay = nullptr, *BatFocus = nullptr, *BatRidiRere = nullptr;
    KClick* BatchBut = nullptr;
    fw::PagePanel* ModePanel = nullptr;
    fw::GroupBox* ModeParameters = nullptr;
    fw::Label *ModeMessage = nullptr, *StaticText21 = nullptr, *DPFoldTxt = nullptr;
    fw::TextField *MCutoff = nullptr, *DPFold = nullptr;
    fw::CheckBox *MInclude = nullptr, *MFold = nullptr;
    fw::PopupMenu* MIncludeGrid = nullptr;
    KClick *ModeGridBut = nullptr, *ModeGridDataBut = nullptr;
    fw::GroupBox* ClassParameters = nullptr;
    HierarchicalMenu* SelectClassMenu = nullptr;
    fw::Label *SelectClassTxt = nullptr, *ClassesMenuTxt = nullptr;
    KClick *ClassSelectGrids = nullptr, *ClassDelete = nullptr, *ClassOpen = nullptr, *ClassRefresh = nullptr;
    KClick *ClassAll = nullptr, *ClassCreateGrid = nullptr;
    fw::PopupMenu* ClassesMenu = nullptr;

    // --- the script page --------------------------------------------------------------------------
    fw::Label *ScriptQHead = nullptr, *ScriptMessage = nullptr, *ScriptRHead = nullptr;
    EditPane *ScriptRText = nullptr, *ScriptQText = nullptr;
    KClick *SaveQBut = nullptr, *SaveRBut = nullptr, *ClearQBut = nullptr, *ClearRBut = nullptr;

    // --- the distributions page ---------------------------------------------------------------
    fw::Canvas* HistoCnv = nullptr;
    fw::Label *HistoMessage = nullptr, *HistoMessageSD = nullptr, *DPText = nullptr, *Label3 = nullptr;
    fw::Label *Label4 = nullptr, *Label7 = nullptr, *Label6 = nullptr, *DPText2 = nullptr, *DPText21 = nullptr;
    fw::Label* StaticText12111 = nullptr;
    fw::GroupBox *DistributionParameters = nullptr, *GroupBox1 = nullptr, *ClassSelection = nullptr;
    fw::TextField *DPA = nullptr, *ASD1 = nullptr, *ASD2 = nullptr, *ADP = nullptr, *AScales = nullptr;
    KClick *MeanGridBut = nullptr, *HistoBut = nullptr, *HistoDataBut = nullptr;
    std::array<fw::RadioButton*, 2> ABy{};
    fw::PopupMenu* AECMenu = nullptr;
    fw::CheckBox *AHistoSort = nullptr, *ASDE = nullptr, *ASDC = nullptr, *ASDSort = nullptr, *ASD = nullptr;
    fw::CheckBox *AMeans = nullptr, *ASorted = nullptr;
    fw::CheckBox *ATitle = nullptr, *ANumber = nullptr, *aMeanSD = nullptr, *aMeanSDV = nullptr;
    fw::CheckBox *AScaleH = nullptr, *AScaleV = nullptr;
    fw::Label* SelectClassTxt1 = nullptr;
    HierarchicalMenu* SelectClassMenu1 = nullptr;
    KClick *ClassSelectGrids1 = nullptr, *ClassAll1 = nullptr;
    // The comparison of two classes.
    fw::GroupBox* CompareClassParameters = nullptr;
    fw::TextField *GPLevel = nullptr, *DPGP = nullptr, *GDLevel = nullptr;
    fw::CheckBox *GTwoSided = nullptr, *GPClass = nullptr, *GPSig = nullptr, *GPD = nullptr, *GLink = nullptr;
    fw::CheckBox* AHistoSortC = nullptr;
    KClick *GCBut = nullptr, *GCDataBut = nullptr;
    std::array<fw::RadioButton*, 2> AByC{};
    fw::PopupMenu* AECMenuCompare = nullptr;
    fw::Label *Label5 = nullptr, *StaticText2011121 = nullptr, *StaticText20111211 = nullptr;
    fw::Label *G1Txt = nullptr, *G2Txt = nullptr, *DPText1 = nullptr, *StaticText20111212 = nullptr;
    fw::Label *StaticText2011 = nullptr, *Label8 = nullptr;
    HierarchicalMenu *CompareClass1Menu = nullptr, *CompareClass2Menu = nullptr;
    fw::CheckBox *GDSDSorted = nullptr, *GDMeans = nullptr, *GDSD = nullptr, *GDClasses = nullptr;
    fw::CheckBox *GDGrids = nullptr, *GDSigSorted = nullptr, *GDSig = nullptr, *GDD = nullptr;
    fw::CheckBox *GDSDSort = nullptr, *GDSDC = nullptr, *GDSDE = nullptr;

    // --- the compare page ---------------------------------------------------------------------
    fw::Canvas* CompareCnv = nullptr;
    fw::GroupBox *CParameters = nullptr, *CompOptions = nullptr, *GroupBox2 = nullptr;
    fw::CheckBox *CSNumbers = nullptr, *CSBackground = nullptr, *CSTitle = nullptr, *CMSplit = nullptr;
    fw::CheckBox *CReverse = nullptr, *CSGraph = nullptr, *CSMatches = nullptr, *CSPercent = nullptr;
    fw::CheckBox *CSENotes = nullptr, *CSCNotes = nullptr;
    fw::Label *StaticText14 = nullptr, *StaticText15 = nullptr, *StaticText16 = nullptr, *StaticText17 = nullptr;
    fw::Label *StaticText18 = nullptr, *DShowNotes = nullptr, *CMessageGrids = nullptr, *Label9 = nullptr;
    fw::Label* Label10 = nullptr;
    fw::TextField *CThreshold = nullptr, *CCutoff = nullptr, *CScale = nullptr;
    fw::PopupMenu *CGrid0 = nullptr, *CGrid1 = nullptr, *DefGridsMenu = nullptr, *DefNetsMenu = nullptr;
    std::array<fw::RadioButton*, 4> CM{};
    KClick *CompareBut = nullptr, *CompareOpenBut = nullptr, *OpenDefGrid = nullptr, *OpenDefNet = nullptr;

    // --- the content page --------------------------------------------------------------------------
    fw::Label* ContWarning = nullptr;
    cListBox* ContLB = nullptr;
    fw::Rectangle* ContRect = nullptr;
    fw::Label *ContMessage = nullptr, *LabShowC = nullptr, *ContIndexText = nullptr, *G3Txt = nullptr;
    KClick *ContBut = nullptr, *ContUngroupBut = nullptr, *ContGroupBut = nullptr, *ContRevBut = nullptr;
    KClick *ContSocioBut = nullptr, *ContClassAddBut = nullptr, *ContClassDelBut = nullptr;
    KClick *ContExportBut = nullptr, *ContSelectBut = nullptr;
    fw::CheckBox *ContModeCB = nullptr, *ContIndexCB = nullptr, *ContNameCB = nullptr, *ContNoteCB = nullptr;
    fw::CheckBox *ContPercentCB = nullptr, *ContMatchCB = nullptr;
    fw::Canvas* ContClassesCnv = nullptr;
    HierarchicalMenu* ContentClassMenu = nullptr;

private:
    // The scope in which handlers do not mark the collection changed.
    struct SettingUp {
        explicit SettingUp(GridsWindow& w) : w_(w) { ++w_.settingUp_; }
        ~SettingUp() { --w_.settingUp_; }
        GridsWindow& w_;
    };
    friend struct SettingUp;

    // Encode (no `leftOut`: asking) and EncodeAsItStands.
    QString encode(QString* leftOut);
    void createFrame();
    void createLastOfFrame();
    void createTab5();
    void createGridsList();
    void createGridsPanel();
    void createSocioPage();
    void createScriptPage();
    void createHistoPage();
    void createHistoCompare();
    void createComparePage();
    void createContentPage();
    // What a walk of the folders needs of the window: the files it holds,
    // the copies of kept work the program's lists name, its file.
    GridFileReads::Given givenToAWalk() const;
    static GridFileReads::Given keptWorkGiven();
    // Appends the row of a grid read, unless its file is held (and then
    // holds it): false when it is held or does not read as a grid.
    bool addRead(GridFileReads::Read& read, QSet<QString>& held);
    // The file read on a worker under the open's box, and whether the
    // window holds it (`held`); nothing once stopped, said so.
    std::optional<GridFileReads::Read> readOne(const fw::FolderItem& file, bool* held) const;
    // The row's grid made anew from what was read of its file, the row's
    // label kept: false, changing nothing, when it does not read.
    bool refreshFrom(int row, const QString& label, GridFileReads::Read& read);
    // Says how many files the walk left out, when it left any out, and
    // which folders it passed over as too large.
    void tellLeftOut(const GridFileReads::FolderFound& walk);

    int settingUp_ = 0;
};

} // namespace tv
