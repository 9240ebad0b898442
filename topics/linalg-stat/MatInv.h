#pragma once
// Matrix inversion, callable without a window: order, rank, determinant and
// the inverse of a square matrix, and the memo lines. Exact (fraction-free
// elimination) when every cell was typed exactly and the exact path fits its
// budget: then "invertible" is rank n of the typed matrix, a singular one has
// determinant exactly 0, and every shown digit is the exact value's.
#include <QStringList>
#include <optional>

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
  // In extended reals, the inverse is refined once; when its shown digits
  // are not all certain, message 6 stands in its place (uncertain), and its
  // copy offers the 15 digits only when they are (copyable).
  bool uncertain = false;
  bool copyable = true;
  // Whether the exact path ran; then det and inverse are the nearest
  // extended reals of these.
  bool exact = false;
  Rational exactDet;
  std::optional<RationalMatrix> exactInverse;
};

MatInvResult ComputeMatInv(const MatrixReading& a, int n);
// In extended reals, the cells taken as they are.
MatInvResult ComputeMatInv(const Matrix& a, int n);

// The matrix, its inverse or "Matrix nicht invertierbar", and order, rank
// and determinant.
QStringList MatInvMemoLines(const MatrixReading& a, int n, const MatInvResult& result);
QStringList MatInvMemoLines(const Matrix& a, int n, const MatInvResult& result);

void RegisterMatInvTexts();

}  // namespace zw
