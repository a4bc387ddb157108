#pragma once
// A group row: named, nested, owning its children in order. Expanded, its
// children are list box rows below it, one level deeper; collapsed, the
// group alone holds them. cContentGroupC (construct lists, with pole texts)
// and cContentGroupE (element lists) are the kinds that are made.
#include "analysis/content/cContent.h"

namespace tv {

class cContentGroup : public cContent {
public:
    using cContent::cContent;

    bool IsGroup() const override { return true; }
    int CountVisible() const override;
    std::shared_ptr<cContentGroup> GetGroup() override;
    std::int64_t Count(const BitVector* grids) const override;
    void AddRow(ContentView& lb, int row, int indent) override;
    void GetSameGrid(std::int64_t grid, std::vector<std::shared_ptr<cContent>>& rows, std::vector<int>& listRows,
                     int listRow) override;
    void GetSameID(const cContent& target, std::vector<std::shared_ptr<cContent>>& rows, std::vector<int>& listRows,
                   int listRow) override;
    void Encode(std::vector<ContentLine>& out, bool inList) const override;
    bool MatchesLines(const std::vector<ContentLine>& lines, std::size_t& at, bool inList) const override;
    std::shared_ptr<cContent> FindItem(std::int64_t grid, std::int64_t item, bool inList) override;
    void GetIndices(QStringList& texts, bool inList) const override;
    void GroupDepth(int& maximum, int depth, bool inList) const override;
    void ExportTS(QString& out, int columnFlags, bool groupsOnly, bool includeHidden, bool visible,
                  const QString& indentUnit, const QString& prefix) const override;
    QString ExportTS(bool, bool) const override { return {}; }
    void ExportItems(const fw::Ref<Grid>& grid, ContentItems& items, bool groupsOnly, bool includeHidden, int decimals,
                     bool visible) const override;
    void CollectItems(const fw::Ref<Grid>& grid, ContentItems& items) const override;
    std::int64_t ExportCount(bool groupsOnly, bool includeHidden, bool visible) const override;
    QString GetID() const override;
    // An edited cell's text, its TABs made spaces, stored in the field the
    // column shows (letter case counts).
    void CellAction(ContentView& lb, int row, int column) override;
    bool CellChanges(const ContentView& lb, int row, int column) override;
    void WithCellSeen(int column, const QString& text, const std::function<void()>& use) override;

    void Collapse(ContentView& lb, int row);
    void Expand(ContentView& lb, int row);
    void AddChild(const std::shared_ptr<cContent>& row);
    void InsertChild(std::size_t at, const std::shared_ptr<cContent>& row);
    void RemoveChild(const cContent* row);
    void SetSelected(ContentView& lb, int firstRow, bool selected);
    void SetPercent(ContentView& lb, int row);
    virtual void SetName() {}
    // Whether the row is this group or lies anywhere below it.
    bool Contains(const cContent* row) const;
    // The child index that a list row below this expanded group's row stands
    // for: the children whose rows lie between the two.
    std::size_t ChildIndexAt(int groupRow, int position) const;

    std::vector<std::shared_ptr<cContent>> mChild;
    bool mExpanded = false;
    QString mNote;
    QString mName;

protected:
    // The stored text an editable column of the row shows; nil for others.
    virtual QString* CellField(int) { return nullptr; }
    // The passing on of ExportItems to the children.
    void ExportChildren(const fw::Ref<Grid>& grid, ContentItems& items, bool groupsOnly, bool includeHidden,
                        int decimals, bool visible) const;
};

} // namespace tv
