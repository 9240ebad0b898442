#pragma once
// Linear algebra on matrices whose cells are known within a radius of their
// true values (a cell with π, √2 or sin 1, known to about 40 digits; a
// rational too long for the exact path, taken to 50 digits): what
// can be proven of the true matrix, and which digits of a result every
// matrix within the radii shares.
//
// The design: the cells' rationals (their exact values, or the terms'
// values to 40 digits) are eliminated exactly where the budget allows, which
// decides the rank of that matrix and gives its inverse A~⁻¹ exactly. Every
// true matrix A = A~ + Δ with |Δ| ≤ R (entrywise) is invertible when
// ‖ |A~⁻¹|·R ‖∞ < 1 (then ‖A~⁻¹Δ‖∞ < 1), and the perturbation bounds
// below follow from A~⁻¹ and R alone. Where the budget does not allow the
// exact elimination, an approximate inverse computed in 50-digit floats and
// verified by its residuals takes the place of A~⁻¹ (kernel/WideMatrix.h;
// G ≥ |A~⁻¹| entrywise either way).
//
// What cannot be proven is said so: a matrix whose test fails is open (its
// rank may differ within the radii), never singular unless every radius is
// 0 and the exact elimination found it so.
#include <optional>
#include <string>
#include <vector>

#include "kernel/ExactMatrix.h"
#include "kernel/Types.h"

namespace zw {

// |num/den| rounded up to an extended real (den ≠ 0).
Extended MagnitudeAbove(const BigInteger& num, const BigInteger& den);
inline Extended MagnitudeAbove(const Rational& r) { return MagnitudeAbove(numerator(r), denominator(r)); }
// x (≥ 0, a sum of a few dozen non-negative rounded terms at most) made an
// upper bound of the exact sum it stands for.
Extended Above(Extended x);

// ----- the perturbation bounds ---------------------------------------------

// G ≥ |A~⁻¹| and the cells' radii R (n × n): ρ = ‖G·R‖∞ decides. When it is
// below 1, every matrix within the radii is invertible.
struct InverseBound {
  int n = 0;
  Matrix G{};
  Matrix GR{};       // G·R, rounded up
  Vektor rowSum{};   // the row sums of G·R
  Extended rho = 0;  // their largest
  bool regular() const { return rho < 1; }
};
InverseBound BoundInverse(const Matrix& G, const Matrix& R, int n);

// For A·x = b with A within R of A~ and b within rb of b~, and x~ an
// approximate solution of A~·x~ = b~ whose residual |b~ − A~·x~| is at most
// residual (0 when x~ solves it exactly): error[i] ≥ |x − x~|_i for the
// true solution x. Needs bound.regular().
void BoundSolution(const InverseBound& bound, const Matrix& R, const Vektor& absX, const Vektor& rb,
                   const Vektor& residual, Vektor& error);

// |det A − det A~| ≤ spread·|det A~| for every A within R of A~: with
// F = A~⁻¹Δ, det A = det A~ · Π(1 + λ_k(F)), and Σ|λ_k| ≤ Σ|F_ij| ≤ t =
// Σ (G·R)_ij, |tr F| ≤ tr(G·R): spread = tr(G·R) + e^t − 1 − t.
Extended DeterminantSpread(const InverseBound& bound);

// ----- ranks below full -----------------------------------------------------

// A matrix within radii has a rank below full only through exact
// dependencies: rows whose cells all have radius 0 keep their dependencies
// for every matrix within the radii, rows with a radius none that can be
// proven. The rows of a (1..rows) that stay independent: every row with a
// radius in columns 1..cols, and a largest independent set of the exact
// rows in columns 1..pivotCols; the exact rows' rank in columns 1..pivotCols
// and in 1..cols (larger: an exact combination of them is 0 in the first
// columns only). Nothing past the budget.
struct KeptRows {
  std::vector<int> rows;
  int exactRank = 0, exactRankAll = 0;
};
std::optional<KeptRows> KeptRowsOf(const RationalMatrix& a, const Matrix& radius, int rows, int cols, int pivotCols,
                                   double budgetNs = ExactBudgetNs);
// The block of a in the rows and columns given (k × k, in their order) and
// its radii R: the bound of its inverse when it is regular for every matrix
// within the radii, else nothing (nothing past the budget either).
std::optional<InverseBound> BlockBound(const RationalMatrix& a, const Matrix& radius, const std::vector<int>& rows,
                                       const std::vector<int>& cols, Matrix& R, double budgetNs = ExactBudgetNs);

// ----- what is proven of a square matrix ----------------------------------

enum class Regularity {
  Regular,   // every matrix within the radii is invertible
  // Every matrix within the radii is singular: the radii are 0 and the
  // exact elimination found rank < n, or the centre has a null vector (of
  // its columns or rows) on columns (rows) whose radii are all 0, which no
  // change of the other cells can reach.
  Singular,
  Open,      // neither can be proven: the rank may differ within the radii
};

// The inverse of a square matrix known within radii, with what it proves.
struct BoundedInverse {
  Regularity regularity = Regularity::Open;
  // Whether every radius is 0 and the exact path ran: then rank,
  // determinant and inverse are the exact ones (radii 0).
  bool exact = false;
  // Regular: n; Singular with exact cells: the exact rank; Singular through
  // exact rows or columns whose other lines keep full rank within the radii
  // (KeptRowsOf): that rank; else unknown.
  int rank = 0;
  bool rankKnown = false;
  // Regular: the inverse as rationals (exact ones of the centre, or the
  // verified 50-digit floats) and how far the true inverse's entries may lie
  // from them; the determinant's centre and its relative spread.
  RationalMatrix inverse;
  Matrix inverseRadius{};
  Rational det;
  Extended detSpread = 0;
  // The bound that proved it (Regular).
  InverseBound bound;
  double cost = 0;  // the exact path's estimated time
};
// centre (n × n) within radius of the true matrix. The exact elimination of
// the centre runs when its estimate fits budgetNs, else the verified inverse
// of the centre taken to 50 digits (whose rounding is added to the radii).
BoundedInverse InvertBounded(const RationalMatrix& centre, const Matrix& radius, double budgetNs = ExactBudgetNs);

// The radii of a product: |a~|·rb + ra·|b~| + ra·rb, rounded up (a: rows ×
// inner, b: inner × cols; all radii 0 give 0).
void ProductRadius(const RationalMatrix& a, const Matrix& ra, const RationalMatrix& b, const Matrix& rb, Matrix& out);

// a·b (rows × inner times inner × cols) within the radii of both, where the
// exact product of the rationals is past its budget: summed in 50-digit
// floats, whose rounding (the factors' and the sums') joins the radii. The
// centre c is the computed sum, rc its radius.
void FloatProductBounded(const RationalMatrix& a, const Matrix& ra, const RationalMatrix& b, const Matrix& rb,
                         RationalMatrix& c, Matrix& rc);

// ----- the digits every value within a radius shares ---------------------

// A number text of a rational at `digits` significant digits, rounded once:
// the memos' numbers (FormatReal) and the solution sets' (FormatGeneral).
using RationalFormat = std::u16string (*)(int, const Rational&);
inline const RationalFormat RealFormat = static_cast<RationalFormat>(&FormatReal);
inline const RationalFormat GeneralFormat = static_cast<RationalFormat>(&FormatGeneral);

// The text of the value within radius of centre: format at the largest
// number of digits up to `digits` at which both ends of the interval give
// the same text (so every value within it does: the text is that of the
// true value); empty when not even one digit is certain.
struct CertainText {
  std::u16string text;
  int digits = 0;  // 0: no digit certain
};
CertainText CertainDigits(const Rational& centre, Extended radius, int digits, RationalFormat format);
// The same of the values from lo to hi (lo ≤ hi), trying at most `from`
// digits first (an estimate; fewer tries where it is close).
CertainText CertainDigitsBetween(const Rational& lo, const Rational& hi, int digits, int from, RationalFormat format);
// The same of a bounded number: throws CalcFailure(msg::OutOfRange) where
// every value of it lies beyond the range of bounded numbers (2^±65536,
// WideInterval.h); nothing is certain where an end lies beyond it.
struct WideInterval;
CertainText CertainDigitsOf(const WideInterval& v, int digits, RationalFormat format);

// The texts of the entries of a vector or matrix known within radii: each
// with its certain digits; an entry whose interval holds 0 is "0" when it
// lies within half a unit of the last digit shown of the largest entry (0
// at the precision the result is shown in), else nothing can be shown:
// nullopt.
std::optional<std::vector<std::u16string>> CertainTexts(const std::vector<Rational>& centres,
                                                        const std::vector<Extended>& radii, int digits,
                                                        RationalFormat format);

}  // namespace zw
