#pragma once
// The comparison of two grids that a grid window keeps for its Compare
// button: the first grid is the one analysed, the second one the user chose
// (from a file or in the comparison's options). The second grid stays until
// another is chosen, so that later presses compare against the same grid.
//
// This is its least form: it holds the two grids, and drawing the comparison
// only says in the log that it is not available yet.
//
//   auto compare = fw::Ref<tv::GridCompare>::make(grid);
//   compare->SetSecondGrid(other);
//   if (compare->HasGrid2())
//       compare->OutputCompareWindow();
#include <QString>

#include "framework/core/Ref.h"
#include "grid/Grid.h"
#include "text/LogStream.h"
#include "util/GeneralUAlerts.h"

namespace tv {

class GridCompare : public fw::Object {
public:
    explicit GridCompare(const fw::Ref<Grid>& first) : first_(first) {}
    QString className() const override { return QStringLiteral("GridCompare"); }

    bool HasGrid2() const { return !second_.isNil(); }
    void SetFirstGrid(const fw::Ref<Grid>& grid) { first_ = grid; }
    void SetSecondGrid(const fw::Ref<Grid>& grid) { second_ = grid; }
    fw::Ref<Grid> FirstGrid() const { return first_; }
    fw::Ref<Grid> SecondGrid() const { return second_; }

    // The comparison of the first grid with the second, in a new net window
    // titled "Compare: <first> with <second>".
    void OutputCompareWindow() {
        if (first_.isNil() || second_.isNil())
            return;
        GeneralU::Log().Flushln(QStringLiteral("\"Compare: %1 with %2\": the comparison of grids is not available yet.")
                                    .arg(first_->GetIdentifier(-1), second_->GetIdentifier(-1)),
                                false);
    }

private:
    fw::Ref<Grid> first_;
    fw::Ref<Grid> second_;
};

} // namespace tv
