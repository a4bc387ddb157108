#pragma once
// The row of one construct of one grid; it may show the construct reversed
// (its right pole first) without touching the construct.
#include "analysis/content/cContent.h"

namespace tv {

class cContentC : public cContent {
public:
    // The construct is the grid's own object at the stored index.
    cContentC(const std::shared_ptr<GridContent>& list, std::int64_t grid, std::int64_t item);

    void RowCells(QStringList& cells) const override;
    void IndexSet(ContentView& lb, const std::vector<std::shared_ptr<cContent>>& rows,
                  const std::vector<std::int64_t>& items, const std::vector<int>& listRows,
                  bool& matchChanged) override;
    void GetSameID(const cContent& target, std::vector<std::shared_ptr<cContent>>& rows, std::vector<int>& listRows,
                   int listRow) override;
    QStringList GetNameData() const override;
    void Reverse(ContentView& lb, int row, bool& matchChanged, std::vector<std::shared_ptr<cContent>>& reindex) override;
    void EncodeExtra(ContentLine& line) const override;
    // An item line carries no pole texts: the reversal is all there is.
    bool ExtraMatches(const ContentLine& line) const override;
    QString GetMatchPrefix(double& match, const cContent& target) const override;
    QString ExportTS(bool withName, bool withNote) const override;
    void CollectItems(const fw::Ref<Grid>& grid, ContentItems& items) const override;
    bool GetReverse() const override { return mRev; }
    QString GetID() const override;
    std::optional<QStringList> GetSearchTerms(bool withName, bool withNote) const override;

    // Sets the reversal without redrawing; matchChanged when it turned the match target.
    void SetRev(bool reversed, bool& matchChanged);
    fw::Ref<Construct> MakeClone(const fw::Ref<Grid>& grid) const;
    // The poles as shown: the first (left) or the second.
    QString ShownPole(bool second) const;

    fw::Ref<Construct> mCO;
    bool mRev = false;
};

} // namespace tv
