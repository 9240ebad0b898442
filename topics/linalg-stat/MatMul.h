#pragma once
// Matrix multiplication, callable without a window: the product of A1
// (nz × mz) and A2 (mz × lz) and the memo lines.
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "kernel/ExactMatrix.h"
#include "kernel/Types.h"

namespace zw {

inline constexpr int MatMulMinSize = 2;
inline constexpr int MatMulMaxSize = 25;

struct MatMulResult {
  Matrix c{};
  // Whether the product is exact (every cell of both matrices typed exactly
  // and the product within its budget); then c holds its nearest reals.
  bool exact = false;
  std::optional<RationalMatrix> exactC;
  // A cell that is not exact (π, √2), or a product past the exact one's
  // budget: the product of the cells' rationals (past the budget, of the
  // cells taken to 168 bits) within the bound of their radii, its entries at the digits every
  // product within them shares, at eight digits and at the copy's fifteen,
  // row by row (empty: message 57; nothing to copy).
  bool bounded = false;
  std::vector<std::u16string> texts, copyTexts;
};

// C = A1·A2: exact when both readings are; with cells that are not exact,
// the exact product of their rationals and its radii; past the budget,
// summed in 50-digit floats with the cells' and the sums' rounding in the
// radii (bounded then too, exact cells or not).
MatMulResult ComputeMatMul(const MatrixReading& a, const MatrixReading& b, int nz, int mz, int lz);
Matrix ComputeMatMul(const Matrix& a, const Matrix& b, int nz, int mz, int lz);

// "1. Matrix", A1, "2. Matrix", A2, "Produktmatrix", the product.
QStringList MatMulMemoLines(const MatrixReading& a, const MatrixReading& b, const MatMulResult& c, int nz, int mz,
                            int lz);
QStringList MatMulMemoLines(const Matrix& a, const Matrix& b, const Matrix& c, int nz, int mz, int lz);

void RegisterMatMulTexts();

}  // namespace zw
