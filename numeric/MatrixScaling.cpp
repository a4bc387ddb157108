// Centring and scaling of the single and double matrices.
#include "numeric/DoubleMatrix.h"
#include "numeric/MatrixKernels.h"
#include "numeric/SingleMatrix.h"

namespace tv {

using MatrixKernels::Factor;
using MatrixKernels::Scale;

void SingleMatrix::CenterColumns() { MatrixKernels::Center(Data, true); }
void SingleMatrix::CenterRows() { MatrixKernels::Center(Data, false); }
// For rows (1, 2) and (3, 6) the row means are 1.5 and 4.5, the column means 2 and 4, the grand
// mean 3, so cell (0, 0) becomes 1 - 1.5 - 2 + 3 = 0.5.
void SingleMatrix::DoubleCenter() { MatrixKernels::DoubleCenter(Data); }

// Each column is multiplied cell by cell by the list, so perRow is true and entry i scales row i:
// a 2 by 3 matrix needs 2 entries here and 3 in MultiplyRows.
void SingleMatrix::MultiplyCols(const fw::Array<float>& v) { Scale(Data, v, true, Factor::Entry, "MultiplyCols"); }
void SingleMatrix::MultiplyRows(const fw::Array<float>& v) { Scale(Data, v, false, Factor::Entry, "MultiplyRows"); }
// A zero entry has an infinite reciprocal and raises before any cell changes.
void SingleMatrix::DivideCols(const fw::Array<float>& v) { Scale(Data, v, true, Factor::Reciprocal, "DivideCols"); }
void SingleMatrix::DivideRows(const fw::Array<float>& v) { Scale(Data, v, false, Factor::Reciprocal, "DivideRows"); }
// An entry of 4 gives the factor 0.5; zero and negative entries raise.
void SingleMatrix::DivideColsSqRt(const fw::Array<float>& v) {
    Scale(Data, v, true, Factor::ReciprocalSqRt, "DivideColsSqRt");
}
void SingleMatrix::DivideRowsSqRt(const fw::Array<float>& v) {
    Scale(Data, v, false, Factor::ReciprocalSqRt, "DivideRowsSqRt");
}
// Zero is accepted here and clears its row; a negative entry raises.
void SingleMatrix::MultiplyColsSqRt(const fw::Array<float>& v) {
    Scale(Data, v, true, Factor::SqRt, "MultiplyColsSqRt");
}
void SingleMatrix::MultiplyRowsSqRt(const fw::Array<float>& v) {
    Scale(Data, v, false, Factor::SqRt, "MultiplyRowsSqRt");
}

void DoubleMatrix::CenterColumns() { MatrixKernels::Center(Data, true); }
void DoubleMatrix::CenterRows() { MatrixKernels::Center(Data, false); }
// The means are singles even for double cells, so centred rows and columns sum to zero only to
// about single precision.
void DoubleMatrix::DoubleCenter() { MatrixKernels::DoubleCenter(Data); }

void DoubleMatrix::MultiplyCols(const fw::Array<double>& v) { Scale(Data, v, true, Factor::Entry, "MultiplyCols"); }
void DoubleMatrix::MultiplyRows(const fw::Array<double>& v) { Scale(Data, v, false, Factor::Entry, "MultiplyRows"); }
// Multiplies by the rounded reciprocal, so 49 divided by 49 comes out just below 1.
void DoubleMatrix::DivideCols(const fw::Array<double>& v) { Scale(Data, v, true, Factor::Reciprocal, "DivideCols"); }
void DoubleMatrix::DivideRows(const fw::Array<double>& v) {
    Scale(Data, v, false, Factor::Reciprocal, "DivideRows");
}
void DoubleMatrix::DivideColsSqRt(const fw::Array<double>& v) {
    Scale(Data, v, true, Factor::ReciprocalSqRt, "DivideColsSqRt");
}
void DoubleMatrix::DivideRowsSqRt(const fw::Array<double>& v) {
    Scale(Data, v, false, Factor::ReciprocalSqRt, "DivideRowsSqRt");
}
void DoubleMatrix::MultiplyColsSqRt(const fw::Array<double>& v) {
    Scale(Data, v, true, Factor::SqRt, "MultiplyColsSqRt");
}
void DoubleMatrix::MultiplyRowsSqRt(const fw::Array<double>& v) {
    Scale(Data, v, false, Factor::SqRt, "MultiplyRowsSqRt");
}

} // namespace tv
