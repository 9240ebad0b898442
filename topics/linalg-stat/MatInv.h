#pragma once
// Matrix inversion, callable without a window: order, rank, determinant and
// the inverse of a square matrix, and the memo lines. Exact (fraction-free
// elimination) when every cell was typed exactly and the exact path fits its
// budget: then "invertible" is rank n of the typed matrix, a singular one has
// determinant exactly 0, and every shown digit is the exact value's. A cell
// that is not exact (π, √2) leaves the verdict to what every matrix within
// the cells' accuracy shares (kernel/MatrixBounds.h): invertible, or the
// rank open; never "singular" for a matrix that is not proven so.
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "kernel/ExactMatrix.h"
#include "kernel/Types.h"

namespace zw {

inline constexpr int MatInvMinOrder = 2;
inline constexpr int MatInvMaxOrder = 30;

struct MatInvResult {
  int rank = 0;
  Extended det = 0;      // the signed product of the pivots, 0 below full rank
  bool invertible = false;  // full rank: the one decision for the matrix
  Matrix inverse{};
  // Whether the exact path ran; then det and inverse are the nearest
  // extended reals of these.
  bool exact = false;
  Rational exactDet;
  std::optional<RationalMatrix> exactInverse;
  // Whether some cell is not exact (or the exact path did not fit its
  // budget): then "invertible" holds for every matrix within the cells'
  // accuracy, and the texts are the digits they all share.
  bool bounded = false;
  // The rank may differ within the cells' accuracy: message 56 in place of
  // the inverse, and the order alone in the last line.
  bool rankOpen = false;
  // Singular for every matrix within the cells' accuracy, its rank not
  // known: "nicht invertierbar", the order and the determinant 0.
  bool rankUnknown = false;
  // The inverse at the memo's eight digits and at the copy's fifteen, row
  // by row; empty when an entry has no certain digit (message 57; nothing
  // to copy).
  std::vector<std::u16string> inverseTexts, copyTexts;
  // The determinant's certain digits; empty when it has none (the last line
  // then leaves it out).
  std::u16string detText;
};

MatInvResult ComputeMatInv(const MatrixReading& a, int n, double budgetNs = ExactBudgetNs);
// The matrix of the decimals the extended reals stand for, as if typed.
MatInvResult ComputeMatInv(const Matrix& a, int n);

// The matrix, its inverse or "Matrix nicht invertierbar", and order, rank
// and determinant.
QStringList MatInvMemoLines(const MatrixReading& a, int n, const MatInvResult& result);
QStringList MatInvMemoLines(const Matrix& a, int n, const MatInvResult& result);

void RegisterMatInvTexts();

}  // namespace zw
