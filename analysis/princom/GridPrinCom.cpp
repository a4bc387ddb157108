// The principal components of a grid in the covariance form or the Minkowski
// distance form, and the checks that keep numbers that are not finite out of
// the loadings.
#include "analysis/princom/GridPrinCom.h"

#include <cmath>

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "grid/Grid.h"
#include "numeric/DoubleMatrix.h"
#include "numeric/DoubleMatrixSquareEigen.h"
#include "util/DataException.h"

namespace tv {

namespace {

// Weighting divides loadings by the root of each weight, so every weight in
// use must be a number above 0.
template <class Name>
void requirePositive(const fw::Array<double>& weights, const QString& kind, Name name) {
    for (qsizetype k = 0; k < weights.count(); ++k)
        if (!(weights[k] > 0) || !std::isfinite(weights[k]))
            throw DataException(
                QStringLiteral("Principal components weighted by %1 need every %1 weight to be above 0, and "
                               "\"%2\" has none.")
                    .arg(kind, name(k)));
}

} // namespace

void GridPrinCom::Constructor(const fw::Ref<Grid>& grid) {
    itsGrid = grid;
    EIGMAT = fw::Ref<DoubleMatrixSquareEigen>::make();
}

void GridPrinCom::CalcPrinCom(bool elementWeights, bool constructWeights) {
    Ewt = elementWeights;
    Cwt = constructWeights;
    param = itsGrid->GetParamPrinCom();
    const RidiRereParams p = settings();
    CalcPrinCom(p.type, p.power);
}

void GridPrinCom::CalcPrinCom(const QString& form, const QString& power) {
    WE = itsGrid->MakeEWeightVector(Ewt);
    WC = itsGrid->MakeCWeightVector(Cwt);
    const bool distances = fw::sameText(form, QStringLiteral("D"));
    if (Ewt && !distances)
        requirePositive(WE, QStringLiteral("element"), [this](qsizetype k) { return itsGrid->GetSElement(k)->name; });
    if (Cwt)
        requirePositive(WC, QStringLiteral("construct"), [this](qsizetype k) {
            return itsGrid->PeekSConstruct(k)->GetIdentifierStr(QStringLiteral("\u2014"));
        });
    if (distances) {
        EwtOK = false;
        CalcPrinComDist(fw::val(power));
    } else {
        EwtOK = true;
        CalcPrinComVar();
    }
}

namespace {

// Ratings that never vary leave every eigenvalue 0, and no per cent of the
// variance can be told.
void requireVariation(const DoubleMatrixSquareEigen& solution) {
    if (!(solution.TotEV > 0) || !std::isfinite(solution.TotEV))
        throw DataException(GridPrinCom::kNoVariation);
}

} // namespace

void GridPrinCom::CalcPrinComVar() {
    // The smaller cross-product is decomposed, and both sides carry the
    // singular values (the grid's own computation).
    EIGMAT = itsGrid->CalcPrinCom(Ewt, Cwt, 0, CMeans, LoadE, LoadC);
    requireVariation(*EIGMAT);
}

void GridPrinCom::CalcPrinComDist(double power) {
    if (!(power > 0) || !std::isfinite(power))
        throw DataException(
            QStringLiteral("The power of the distance form must be a number above 0, not %1.").arg(fw::str(power)));
    EIGMAT->Data = itsGrid->MakeEDistanceMatrix(power, true, Ewt, Cwt);
    EIGMAT->DoubleCenter();
    EIGMAT->CalcEigen(0.0001);
    requireVariation(*EIGMAT);
    LoadE = EIGMAT->GetEigen();
    const auto values = itsGrid->MakeMatrixSel();
    LoadC = fw::Ref<DoubleMatrix>::make();
    LoadC->Multiply(*values, *EIGMAT->EigenVec);
    if (Cwt)
        LoadC->DivideColsSqRt(WC);
    const qsizetype rows = values->Data.rows(), columns = values->Data.columns();
    CMeans = fw::Array<double>(rows, 0.0);
    for (qsizetype i = 0; i < rows; ++i) {
        double sum = 0;
        for (qsizetype k = 0; k < columns; ++k)
            sum += values->Data(i, k);
        CMeans[i] = sum / double(columns);
    }
}

} // namespace tv
