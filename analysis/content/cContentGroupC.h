#pragma once
// A group of construct rows, with the two pole texts of its own.
#include "analysis/content/cContentGroup.h"

namespace tv {

class cContentGroupC : public cContentGroup {
public:
    using cContentGroup::cContentGroup;

    void InitRow(ContentView& lb, int row) override;
    QStringList GetNameData() const override { return {mName, mLHP, mRHP}; }
    void Reverse(ContentView& lb, int row, bool& matchChanged, std::vector<std::shared_ptr<cContent>>& reindex) override;
    void EncodeExtra(ContentLine& line) const override;
    bool ExtraMatches(const ContentLine& line) const override;
    QString ExportTS(bool withName, bool withNote) const override;
    // The merged construct first, then the children as the flags let them.
    void ExportItems(const fw::Ref<Grid>& grid, ContentItems& items, bool groupsOnly, bool includeHidden, int decimals,
                     bool visible) const override;
    QString GetID() const override;
    std::optional<QStringList> GetSearchTerms(bool withName, bool withNote) const override;
    void SetName() override;

    QString mLHP;
    QString mRHP;

protected:
    QString* CellField(int column) override;
};

} // namespace tv
