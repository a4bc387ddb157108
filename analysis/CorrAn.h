#pragma once
// Correspondence analysis of a two-way table of counts. Construction takes
// the table's totals, masses and profiles; each analysis then fills the
// inherited square Data, which the caller decomposes with CalcEigen.
//
//   tv::CorrAn a(set);          // set: an IntegerDataSet
//   a.AnalysePPT();             // Data holds P, the scaled residuals
//   a.ProductTranspose();       // P times P-transposed
//   a.CalcEigen(1);             // the principal inertias
#include "framework/core/Array.h"
#include "framework/core/Ref.h"
#include "numeric/SingleMatrixSquareEigen.h"

namespace tv {

class IntegerDataSet;
class OStream;

class CorrAn : public SingleMatrixSquareEigen {
public:
    explicit CorrAn(const fw::Ref<IntegerDataSet>& set) { CorrAn::Constructor(set); }

    QString className() const override { return QStringLiteral("CorrAn"); }

    virtual void Constructor(const fw::Ref<IntegerDataSet>& set);
    // Raw counts, totals, profiles and masses; runs once, from the constructor.
    virtual void SetupCorrAn();
    // Data becomes P: each count's residual from independence over the root
    // of its row total times column total, in a square as wide as the
    // larger side. A table with more rows than columns is taken transposed
    // (P-transposed has the same inertias), so it fits as well.
    virtual void AnalysePPT();
    // Data becomes the squared chi-square distances between row (column)
    // profiles.
    virtual void AnalyseByRow();
    virtual void AnalyseByCol();
    virtual void DumpProfiles(OStream& stream) const;
    virtual void DumpRowMasses(OStream& stream) const;
    virtual void DumpColMasses(OStream& stream) const;
    virtual void DumpRowProfiles(OStream& stream) const;
    virtual void DumpColProfiles(OStream& stream) const;

    fw::Ref<IntegerDataSet> itsDataSet;
    fw::Ref<SingleMatrix> RawData;
    fw::Array<float> RowTot;
    fw::Array<float> ColTot;
    fw::Ref<SingleMatrix> ColProfiles;
    fw::Ref<SingleMatrix> RowProfiles;
    fw::Array<float> ColMass;
    fw::Array<float> RowMass;
    float Tot = 0;
};

} // namespace tv
