#pragma once
// A group of element rows.
#include "analysis/content/cContentGroup.h"

namespace tv {

class cContentGroupE : public cContentGroup {
public:
    using cContentGroup::cContentGroup;

    void InitRow(ContentView& lb, int row) override;
    QStringList GetNameData() const override { return {mName}; }
    QString ExportTS(bool withName, bool withNote) const override;
    // The merged element first, then the children as the flags let them.
    void ExportItems(const fw::Ref<Grid>& grid, ContentItems& items, bool groupsOnly, bool includeHidden, int decimals,
                     bool visible) const override;
    std::optional<QStringList> GetSearchTerms(bool withName, bool withNote) const override;
    void SetName() override;

protected:
    QString* CellField(int column) override;
};

} // namespace tv
