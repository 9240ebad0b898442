#pragma once
// Matrices of 50-digit floats (kernel/WideFloat.h) for the bounded linear
// algebra past the exact path's budget. The cells' rationals are taken to
// 168 bits, their rounding joining their radii, so a result's enclosure is
// about as narrow as the cells' own accuracy (a term to 40 digits, an exact
// cell to 50): the digits a result shows are then decided by what the cells
// are, as on the exact path, and not cut at the 15th digit by the rounding
// of 19-digit extended reals.
//
// Every rounding is bounded: a sum of k products is off by at most
// γ(k) = k·u/(1 − k·u) times the sum of the products' magnitudes
// (u = WideRounding()), and the bounds are extended reals rounded up.
#include <optional>
#include <vector>

#include "kernel/ExactMatrix.h"
#include "kernel/Types.h"
#include "kernel/WideFloat.h"

namespace zw {

// rows × cols of Wide, rows and columns from 1.
class WideMatrix {
public:
  WideMatrix() = default;
  WideMatrix(int rows, int cols);  // zeros

  int rows() const { return rows_; }
  int cols() const { return cols_; }
  Wide& operator()(int i, int j) { return a_[index(i, j)]; }
  const Wide& operator()(int i, int j) const { return a_[index(i, j)]; }
  // The entries' exact values (binary fractions).
  RationalMatrix Exact() const;
  // |entry| rounded up to an extended real, each.
  Matrix MagnitudesAbove() const;

private:
  std::size_t index(int i, int j) const {
    return static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(j - 1);
  }
  int rows_ = 0, cols_ = 0;
  std::vector<Wide> a_;
};

// |w| rounded up to an extended real (+∞ beyond their range).
Extended WideMagnitudeAbove(const Wide& w);

// The rationals of `centre` to 168 bits; the radius of an entry that is not
// a binary fraction of that length grows by its rounding.
WideMatrix WideCells(const RationalMatrix& centre, Matrix& radius);

// An inverse C of the leading n × n block of W, verified by both residuals:
// with E = I − W·C and β₁ = ‖E‖₁ < 1/2, W⁻¹ − C = C·E·(I − E)⁻¹, whose
// entry (i, j) is at most the largest |C| of row i times β₁/(1 − β₁); with
// F = I − C·W, W⁻¹ − C = (I − F)⁻¹·F·C, at most the largest |C| of column j
// times β∞/(1 − β∞) (each suits other scales; the smaller bound holds).
// G ≥ |W⁻¹| entrywise, residual ≥ |I − W·C| (column j: that of C's column
// j as the solution of W·x = e_j). The determinant from the factors of
// P·(W + ΔW) = L·U, |ΔW| ≤ γ(n)·Pᵀ|L|·|U|, which G bounds as
// DeterminantSpread does, and the n roundings of their product: det W
// lies within detSpread·|det| of det (detSpread +∞ where that bound does
// not hold). Nothing when W is singular to the elimination or neither
// residual is small enough: then nothing is proven.
struct WideInverse {
  WideMatrix C;
  Matrix G{};
  Matrix residual{};
  Wide det = 0;
  Extended detSpread = 0;
};
std::optional<WideInverse> VerifiedWideInverse(const WideMatrix& W, int n);

// x := C·b refined once by its residual, for the leading n × n block of W
// and C its verified inverse; residual ≥ |b − W·x| for each row. b and x
// hold 1..n (slot 0 unused).
void SolveWide(const WideMatrix& W, const WideMatrix& C, int n, const std::vector<Wide>& b, std::vector<Wide>& x,
               Vektor& residual);

// c := a·b as computed, rounding ≥ |c − a·b| entrywise.
void WideProduct(const WideMatrix& a, const WideMatrix& b, WideMatrix& c, Matrix& rounding);

}  // namespace zw
