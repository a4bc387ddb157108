#pragma once
// The content analysis of a grid collection: one hierarchical list of every
// construct (or every element) of a set of grids, which the user arranges
// into nested, named groups, reverses, grades against index targets,
// compares with a match target and the SOCIO mode, shows classes of grids
// beside, searches, exports and turns into new grids.
//
// The list is the model and controller behind a list box (ContentView): the
// list box's rows carry the row objects (cContent), top-level rows exist
// only as list box rows, and each group owns its children. The collection
// window (ContentHost) forwards the list box's events and its buttons here.
//
// Its whole arrangement is the layout text (record "A" of the collection
// file; the undo snapshots are the part from its match-target line on):
//
//   A<TAB>state<TAB>C|E<TAB>identifier flags<TAB>power
//   grid numbers in the collection, TAB-separated
//   O<TAB>grid<TAB>item                    the match target (O<TAB>-1<TAB> for none)
//   I<TAB>grid<TAB>item<TAB>index[<TAB>R]   an item row (R: a reversed construct)
//   G<TAB>children<TAB>E|<TAB>name<TAB>note[<TAB>left pole<TAB>right pole]
//
// in pre-order, each group's line followed by its children's entries; a
// note's line ends are U+FFFD. Reading checks every count and number
// against the lines and grids there are before anything is made, and a
// layout that does not read leaves the list as it was (ContentLayoutException).
//
//   auto list = tv::GridContent::Make(view, host, grids, true, 1.0, 2);
//   list->DoGroup();          // the selected rows into a new group
//   list->Encode();           // the snapshot text
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include <QString>
#include <QStringList>

#include "analysis/content/ContentLine.h"
#include "framework/core/Ref.h"

namespace tv {

class BitVector;
class ContentHost;
class ContentView;
class Grid;
class GridSOCIO;
class GridVector;
class cContent;
class cContentGroup;
struct ContentLine;

class GridContent : public std::enable_shared_from_this<GridContent> {
public:
    // The target mark of the Index and Match cells, and the reversal mark.
    static inline const QString kTarget = QStringLiteral("\u2739\u2739\u2739\u2739");
    static inline const QString kMark = QStringLiteral("\u2739");

    // A class column: key, grids of the class, "attribute TAB label", total.
    struct ClassColumn {
        QString a;
        fw::Ref<BitVector> b;
        QString c;
        std::int64_t d = 0;
    };

    // The layout lines one list row writes (a group collapsed: its subtree).
    using RowLines = std::vector<ContentLine>;
    // An undo snapshot: the layout from the match-target line on, as the
    // lines' fields, kept row by row as the list box showed them. The newest
    // step holds every row; an older one keeps only what differs from the
    // step after it: its `rows` stand where that step has `span` rows from
    // row `head` on. A step thus costs the rows its edit changed, and
    // replacing them moves only the other rows' entries, not their lines.
    struct Snapshot {
        std::int64_t targetGrid = -1, targetItem = -1;
        std::vector<RowLines> rows;
        std::size_t head = 0, span = 0;
        QString name;
    };

    // A new list over the grids, filled (the populate command).
    static std::shared_ptr<GridContent> Make(ContentView& view, ContentHost& host, const fw::Ref<GridVector>& grids,
                                             bool constructs, double power, std::int64_t idFlags);
    // A list rebuilt from record "A" (its lines, the "A" line first) over the
    // collection's rows (nil for a row whose grid is missing), the grid
    // numbers being rows; ContentLayoutException with the line when it does
    // not read, counted from `firstLine` (the "A" line's place in its file,
    // 0 for the first line).
    static std::shared_ptr<GridContent> FromRecord(ContentView& view, ContentHost& host, const QStringList& lines,
                                                   const QList<fw::Ref<Grid>>& collection, qsizetype firstLine = 0);
    GridContent(ContentView& view, ContentHost& host);
    ~GridContent();
    GridContent(const GridContent&) = delete;
    GridContent& operator=(const GridContent&) = delete;

    // --- the list and its population (GridContent.cpp) ------------------------------------
    void SetupGIDs();
    void PopulateLB();
    void InitLB();
    std::shared_ptr<cContent> GetCC(int row) const;
    std::shared_ptr<cContentGroup> GetCCG(int row) const;
    std::int64_t GetNCommon();
    QString GetDescriptor();
    fw::Ref<Grid> GetGrid(std::int64_t grid) const;
    fw::Ref<GridVector> GetGrids() const { return itsGrids; }
    QString GetID(std::int64_t grid) const;
    ContentView& view() const { return itsLB; }
    ContentHost& host() const { return host_; }

    // --- display and columns (GridContent.cpp) ---------------------------------------------
    // What a cell's text looks like: nothing special, red bold (the last
    // clicked cell), the group colour bold (white when selected), the
    // target colour bold.
    enum class TextStyle { Plain, LastClick, Group, GroupSelected, Target };
    TextStyle PaintT(int row, int column) const;
    // What a cell's background gets: nothing, the group colour, pale red
    // (an index target), pale green (the match target).
    enum class Fill { None, Group, IndexTarget, MatchTarget };
    Fill PaintB(int row, int column) const;
    // The tooltip of the heading under the point; empty below the heading
    // strip or where there is none.
    QString HeadingTip(int x, int y) const;
    void MouseMove(int x, int y);
    int GetWidth(const QString& text) const;
    QString ChangeColWidth(int column, const QString& width);
    void ChangeColWidth(const QString& name, bool shown);
    int GetFlags() const;
    QString CListGet() const;
    void CListSet(const QString& text);
    void RemoveColumn(int column);

    // --- grouping and moving rows (GridContentEdit.cpp) -------------------------------------
    void DoGroup();
    void DoUngroup();
    // Caption TAB tag entries of the group rows ("code TAB row" tags), for a
    // submenu; empty when no group row shows.
    QStringList GetGroupsMenu(const QString& code) const;
    // The undo step "Append" first; false, changing nothing (no step),
    // when the target is no group or lies among (or inside) the rows to append.
    bool DoGroupAppend(int target, int row);
    void DoCollapse(int row);
    void DoExpand(int row);
    std::vector<std::shared_ptr<cContent>> DoDelete(int row);
    // False, changing nothing (no snapshot), when the parent row lies inside
    // a selected group, so that no group would go into itself.
    bool DragReorder(int newPosition, int parentRow);
    void DoAlign(int row, bool selectedOnly);

    // --- selection, counts, reversal and undo (GridContentEdit.cpp) --------------------------
    int FindItem(const cContent* item, int start, bool upwards) const;
    std::shared_ptr<cContent> FindItem(std::int64_t grid, std::int64_t item) const;
    void SelSet(bool selected, int first, int last);
    int SelRange(int& last) const;
    void SelCheckSet(int first, int last);
    void SelCheck(int first, int last);
    void SelCheck();
    bool ParentSelected(const cContent& item, int row) const;
    std::int64_t CountAll() const;
    void UpDateCount();
    void UpDatePercent();
    // "count percentage" in the mask; a count of -1 the widest sample; a
    // total of 0 gives the count and an empty percentage.
    QString GetPercentStr(std::int64_t count, std::int64_t total, const QString& mask) const;
    void DoReverse(int row, const QString& undoName);
    static void ReverseStr(QString& text);
    void UndoSave(const QString& name);
    // A row whose oldest group around it (or itself) got its first stamp
    // at `born` changed what it writes (cContent::Touch).
    void RowTouched(std::uint64_t born) {
        if (born <= mMarkedAt)
            mOldTouched = true;
    }
    QString UndoState() const;
    // Undo takes back the newest step and keeps the list as it was for
    // Redo, which gives it back as a step Undo can take again; a new edit
    // (UndoSave) leaves nothing to redo.
    void Undo();
    QString RedoState() const;
    void Redo();
    const std::vector<Snapshot>& UndoStack() const { return mUndo; }

    // --- indices, match and mode (GridContentIndex.cpp) -----------------------------------
    void IndexSet(int row, bool all);
    void IndexSet(const std::shared_ptr<cContent>& item, int row, bool& changed);
    static QStringList IndexCalc(const std::vector<float>& values);
    void SetIndexCount();
    std::vector<std::shared_ptr<cContent>> GetSameGrid(std::int64_t grid, std::vector<int>& rows) const;
    std::vector<std::shared_ptr<cContent>> GetSameID(const cContent& item, std::vector<int>& rows) const;
    QString GetMatchStr(const cContent& item) const;
    QString GetModeStr(const cContent& item) const;
    void FillMatch();
    void SocioHasRun(const fw::Ref<GridSOCIO>& socio);
    bool CompareRows(int row1, int row2, int column, int& result) const;
    fw::Ref<GridSOCIO> Socio() const { return itsSocio; }
    std::shared_ptr<cContent> MatchTarget() const { return mCCMatch.lock(); }
    void setMatchTarget(const std::shared_ptr<cContent>& item) { mCCMatch = item; }

    // --- layout text (GridContentLayout.cpp) ------------------------------------------------
    // The snapshot text: the match-target line and the row lines.
    QString Encode() const;
    QStringList EncodeLines() const;
    // Record "A": settings line, grid line, then the snapshot's lines.
    QStringList EncodeRecord(const QStringList& gridNumbers);
    // Replaces the rows by those of a snapshot text; ContentLayoutException,
    // the rows unchanged, when it does not read.
    void Decode(const QString& text);

    // --- commands (GridContentCommands.cpp) ---------------------------------------------------
    bool CellClick(int row, int column);
    void ContextualClick(int row, int column);
    void DoubleClick();
    void CellAction(int row, int column);
    // Runs `use` while the row stores `text` for the column, the cell's
    // editor still open, as CellAction would store it; then puts it back.
    void WithCellSeen(int row, int column, const QString& text, const std::function<void()>& use);
    bool DoKey(const QString& key);
    bool DoKeyCell(const QString& key, int row, int column);
    bool OpenNextEditable(int row, int column);
    void CopyCell(int row, int column);
    void CloseCell();
    void ClearLastClick();
    void DoSelect();
    // The group dialog's OK: the note stored when it changed (case counts),
    // the row that shows the group then refreshed; false when the group is
    // no longer in the list or the note is the same.
    bool SetGroupNote(const std::shared_ptr<cContentGroup>& group, const QString& note);

    // --- classes of grids (GridContentCommands.cpp) --------------------------------------------
    void InitClasses();
    bool ClassShowing(const QString& key) const;
    void DoClassAdd(const QString& key, bool update);
    void DoClassDelete(const QString& key, bool byKey);
    void ClassMenuChanged();

    // --- export, search and new grids (GridContentExport.cpp) ---------------------------------
    QString ExportTSHeader(int flags) const;
    // The header and the exported rows, each line ended by the system's line end.
    QString ExportTS(int options, const QString& indent) const;
    std::int64_t ExportCount(int options) const;
    void DoExport();
    // The text DoCopy puts on the clipboard.
    QString CopyText() const;
    void DoCopy();
    // Selects the rows whose texts hold a phrase, their count in `found`;
    // false, the selection unchanged and the reason in `error`, when a
    // pattern does not compile.
    bool DoFind(const QStringList& phrases, bool names, bool notes, bool grep, bool notGroups, bool selectedOnly,
                QString* error = nullptr, int* found = nullptr);
    // The new grid of the taken rows (the window opens it); the analysed
    // grids keep their order lists.
    fw::Ref<Grid> ExportGrid(int options, int decimals);

    // --- fields --------------------------------------------------------------------------
    fw::Ref<GridVector> itsGrids;
    QStringList mGIDs;
    std::int64_t mIDflags = 2;
    bool mCon = true;
    int mLastClickR = 0;
    int mLastClickC = 100;
    int mSelChkF = -1;
    int mSelChkT = -1;
    std::int64_t mCount = 0;
    int mColDat = 0, mColMode = 0, mColPercent = 0, mColMatch = 0, mColIndex = 0, mColName = 0, mColNote = 0;
    double mPower = 1.0;
    fw::Ref<BitVector> mGIndexed;
    std::vector<ClassColumn> mClass;
    QString mNumSp = QStringLiteral(" ");
    QString mWidIndex, mWidMatch, mWidMode, mWidName, mWidNote, mWidPercent, mWidDefaultPercent;
    std::vector<Snapshot> mUndo;
    // The steps undone, newest last, each holding every row.
    std::vector<Snapshot> mRedo;

private:
    // UndoSave without dropping the steps to redo (Redo's own step).
    void pushUndo(const QString& name);
    // A step of that name holding the index target as it is now, no rows yet.
    Snapshot stepNamed(const QString& name) const;
    // The list made to read as the snapshot's rows, rebuilding only the
    // rows between the ends that already read so.
    void restoreRows(const Snapshot& snapshot);
    // A list row as the newest undo step saw it: its object and that
    // object's stamp then.
    struct RowMark {
        const cContent* row = nullptr;
        std::uint64_t stamp = 0;
    };
    // The marks of the list rows from `first` to before `last`, into `marks`.
    void markRows(std::vector<RowMark>& marks, int first, int last) const;
    // The lines of the list rows from `first` to before `last`, one entry a row.
    std::vector<RowLines> linesOfRows(int first, int last) const;
    // The rows at the top and at the bottom of the list that read as the
    // step's `rows` there: list rows [0, first) and [last, end) are the
    // step's rows [0, first) and [keptFrom, end).
    void keptEnds(const std::vector<RowLines>& rows, int& first, int& last, std::size_t& keptFrom) const;

    // Calls f for each top-level row with its row number, stepping over the
    // rows an expanded group shows.
    void forTopLevel(const std::function<void(cContent&, int)>& f) const;
    void shareGrids(const fw::Ref<GridVector>& grids);
    // The layout's row lines from `at` on, every number and count checked;
    // throws with the line number.
    std::vector<ContentLine> readRows(const QStringList& lines, qsizetype at, qsizetype lineBase) const;
    // The row items of checked lines, built without touching the list, and
    // the grids whose items among them are index targets (noted as the rows
    // are made, so adopting them walks no row again).
    struct BuiltRows {
        std::vector<std::shared_ptr<cContent>> top;
        std::vector<std::int64_t> targetGrids;
    };
    BuiltRows buildRows(const std::vector<ContentLine>& lines) const;
    BuiltRows buildRows(std::span<const RowLines> rows) const;
    // The rows of the lines `next` hands out in order, up to its nil.
    BuiltRows buildRows(const std::function<const ContentLine*()>& next) const;
    // The built top-level rows take the place of the list rows [first, last)
    // (-1: to the end), which must be whole top-level rows with what they show.
    void adoptRows(const BuiltRows& built, std::int64_t targetGrid, std::int64_t targetItem, int first = 0,
                   int last = -1);
    std::shared_ptr<cContentGroup> newGroup();

    ContentView& itsLB;
    ContentHost& host_;
    fw::Ref<GridSOCIO> itsSocio;
    std::weak_ptr<cContent> mCCMatch;
    // The newest undo step's rows, one mark each; unknown after an undo,
    // whose rows are new while the step below describes older ones, and
    // the next step then compares the rows with its lines instead.
    std::vector<RowMark> mMarks;
    bool mMarksKnown = false;
    // The last stamp given out when the marks were taken, and whether a row
    // that old has changed since: until one has, every marked row that
    // kept its place in the list still reads as its mark.
    std::uint64_t mMarkedAt = 0;
    bool mOldTouched = true;
};

} // namespace tv
