#pragma once
// A row of the content list: the base of the construct row (cContentC), the
// element row (cContentE) and the group rows (cContentGroup). A row knows
// its grid (mGN, the position in the list's grid set) and item (mIN, the
// construct's or element's stored index), its Index text, and refers back to
// its list and parent group only weakly: the list box (its row's item) and
// the parent group's child list own it.
//
// Walks over the rows take an in-list flag: the list walks its list box rows
// and passes true; a group passes false to its children. An expanded group
// met with true leaves its children to the walk (they are list box rows).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "framework/core/Ref.h"

namespace tv {

class BitVector;
class Construct;
class ContentView;
class Grid;
class GridContent;
class cContentGroup;
class cContentItemE;
struct ContentLine;

// What rows hand to a new grid: constructs made for it (a construct list)
// or element records (an element list).
struct ContentItems {
    std::vector<fw::Ref<Construct>> constructs;
    std::vector<cContentItemE> elements;
};

class cContent : public std::enable_shared_from_this<cContent> {
public:
    explicit cContent(const std::shared_ptr<GridContent>& list);
    virtual ~cContent();
    cContent(const cContent&) = delete;
    cContent& operator=(const cContent&) = delete;

    std::shared_ptr<GridContent> itsGC() const { return wrGC.lock(); }
    std::shared_ptr<cContentGroup> mParent() const { return wrParent.lock(); }
    void setParent(const std::shared_ptr<cContentGroup>& group) { wrParent = group; }

    virtual bool IsGroup() const { return false; }
    virtual void InitRow(ContentView& lb, int row);
    // The texts of the row's cells from column 1 on, into a list as long as
    // the list's columns (column 0, the identifier, is AddRow's).
    virtual void RowCells(QStringList& cells) const;
    virtual void RemoveFromParent();
    virtual int CountVisible() const { return 1; }
    virtual std::shared_ptr<cContentGroup> GetGroup() { return nullptr; }
    virtual void CellAction(ContentView&, int, int) {}
    // Whether the text the list's cell holds now differs from what the row
    // stores for it: an editor closed on the text it opened with is no edit.
    virtual bool CellChanges(const ContentView&, int, int) { return false; }
    // Runs `use` while the row stores `text` for the column as CellAction
    // would store it, and then puts back what it stored.
    virtual void WithCellSeen(int, const QString&, const std::function<void()>& use) { use(); }
    // 1 for nil, else 1 when the row's grid is in the set.
    virtual std::int64_t Count(const BitVector* grids) const;
    virtual void AddRow(ContentView& lb, int row, int indent);
    virtual void IndexSet(ContentView&, const std::vector<std::shared_ptr<cContent>>&, const std::vector<std::int64_t>&,
                          const std::vector<int>&, bool&) {}
    virtual void GetSameGrid(std::int64_t grid, std::vector<std::shared_ptr<cContent>>& rows, std::vector<int>& listRows,
                             int listRow);
    virtual void GetSameID(const cContent&, std::vector<std::shared_ptr<cContent>>&, std::vector<int>&, int) {}
    virtual QStringList GetNameData() const { return {}; }
    virtual void Reverse(ContentView&, int, bool&, std::vector<std::shared_ptr<cContent>>&) {}
    // The row's layout lines (a group: its subtree unless its children are
    // list box rows of their own).
    virtual void Encode(std::vector<ContentLine>& out, bool inList) const;
    // What a row kind adds to its line (a reversal, pole texts).
    virtual void EncodeExtra(ContentLine&) const {}
    // Whether the lines from `at` on are the row's layout lines, as Encode
    // would write them; on a match `at` moves past them (on none it is left
    // anywhere). An undo step compares rather than writes lines anew.
    virtual bool MatchesLines(const std::vector<ContentLine>& lines, std::size_t& at, bool inList) const;
    // Whether a line holds what EncodeExtra would put into it.
    virtual bool ExtraMatches(const ContentLine& line) const;
    virtual QString GetMatchPrefix(double&, const cContent&) const { return {}; }
    virtual std::shared_ptr<cContent> FindItem(std::int64_t grid, std::int64_t item, bool inList);
    virtual void GetIndices(QStringList& texts, bool) const { texts.append(mIndex); }
    virtual void GroupDepth(int&, int, bool) const {}
    virtual void ExportTS(QString& out, int columnFlags, bool groupsOnly, bool includeHidden, bool visible,
                          const QString& indentUnit, const QString& prefix) const;
    virtual QString ExportTS(bool withName, bool withNote) const;
    virtual void ExportItems(const fw::Ref<Grid>& grid, ContentItems& items, bool groupsOnly, bool includeHidden,
                             int decimals, bool visible) const;
    virtual void CollectItems(const fw::Ref<Grid>&, ContentItems&) const {}
    virtual std::int64_t ExportCount(bool groupsOnly, bool, bool) const { return groupsOnly ? 0 : 1; }
    virtual bool GetReverse() const { return false; }
    virtual QString GetID() const { return {}; }
    // Nothing for a row that has no search texts at all.
    virtual std::optional<QStringList> GetSearchTerms(bool, bool) const { return std::nullopt; }

    // A text as one export field: TABs and line ends would split the line.
    static QString ExportField(const QString& text);

    // Marks the row changed: its layout lines, and those of every group it
    // lies in, may differ from the newest undo step's. Every write to what
    // Encode puts into a line calls it, so that an undo step reads only the
    // rows whose stamps moved instead of comparing the whole list.
    void Touch();
    // Unique to this row and its state since its last Touch.
    std::uint64_t Stamp() const { return mStamp; }
    // The stamp given out last, to any row: rows made later lie above it.
    static std::uint64_t LastStamp();

    std::int64_t mIN = 0;
    std::int64_t mGN = 0;
    QString mIndex;

protected:
    std::weak_ptr<cContentGroup> wrParent;
    std::weak_ptr<GridContent> wrGC;

private:
    std::uint64_t mStamp;
    // The row's first stamp: whether it is older than an undo step.
    std::uint64_t mBorn;
};

} // namespace tv
