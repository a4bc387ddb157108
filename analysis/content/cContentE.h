/*
 * Presents one element of one grid as a row of the content list, overriding the base row's cells,
 * name data, search terms and export. MakeItemE and CollectItems carry the element over when items
 * are gathered for a grid. Unlike the construct row, it declares no reversal.
 */
#pragma once
// The row of one element of one grid.
#include "analysis/content/cContent.h"

namespace tv {

// A forward declaration is enough here, because the header names Element only as the argument of
// fw::Ref.
class Element;

class cContentE : public cContent {
public:
    cContentE(const std::shared_ptr<GridContent>& list, std::int64_t grid, std::int64_t item);

    void RowCells(QStringList& cells) const override;
    void IndexSet(ContentView& lb, const std::vector<std::shared_ptr<cContent>>& rows,
                  const std::vector<std::int64_t>& items, const std::vector<int>& listRows,
                  bool& matchChanged) override;
    void GetSameID(const cContent& target, std::vector<std::shared_ptr<cContent>>& rows, std::vector<int>& listRows,
                   int listRow) override;
    QStringList GetNameData() const override;
    QString ExportTS(bool withName, bool withNote) const override;
    void CollectItems(const fw::Ref<Grid>& grid, ContentItems& items) const override;
    QString GetID() const override;
    std::optional<QStringList> GetSearchTerms(bool withName, bool withNote) const override;

    // The element with its values over its grid's construct order.
    cContentItemE MakeItemE() const;

    fw::Ref<Element> mEL;
};

} // namespace tv
