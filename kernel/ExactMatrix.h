#pragma once
// Exact linear algebra for matrices whose every cell was typed exactly
// (decimals, fractions, terms of them): the matrix of rationals, the reading
// of a grid that keeps both the extended reals and the exact values, the
// fraction-free (Bareiss) Gauss–Jordan engine and the estimate of its cost
// that decides, before anything starts, whether the exact path fits.
//
// Fraction-free elimination keeps every intermediate an integer minor of the
// row-scaled matrix: its size is bounded by the Hadamard bound instead of
// growing with every step as gcd-reduced rationals do, and no gcd is taken
// at all until a result is shown.
#include <array>
#include <cfloat>
#include <optional>
#include <vector>

#include "kernel/ExactNumber.h"
#include "kernel/Types.h"

namespace zw {

// A rows × cols matrix of rationals, rows and columns from 1 like Matrix.
// An entry is kept as a numerator over a positive denominator, not
// necessarily reduced: the results of fraction-free elimination share one
// denominator, and reducing each of them by a gcd would cost more than the
// elimination itself.
class RationalMatrix {
public:
  RationalMatrix() = default;
  RationalMatrix(int rows, int cols);  // zeros
  static RationalMatrix Identity(int n);
  // The leading rows × cols block of m, each entry's exact value.
  static RationalMatrix Of(const Matrix& m, int rows, int cols);

  int rows() const { return rows_; }
  int cols() const { return cols_; }
  // Entry (i, j) reduced (a gcd: for single values and checks).
  Rational operator()(int i, int j) const;
  const BigInteger& numerator(int i, int j) const { return num_[index(i, j)]; }
  const BigInteger& denominator(int i, int j) const { return den_[index(i, j)]; }  // > 0
  int sign(int i, int j) const { return numerator(i, j) < 0 ? -1 : numerator(i, j) > 0 ? 1 : 0; }
  // Whether entry (i, j) is exactly x, without the gcd that reducing it
  // takes (an entry may have thousands of bits).
  bool holds(int i, int j, Extended x) const;
  void set(int i, int j, const Rational& v);
  // num/den as it is (den ≠ 0 of either sign), not reduced.
  void set(int i, int j, BigInteger num, BigInteger den);
  // Each entry's nearest extended real in the leading block, 0 elsewhere.
  Matrix Nearest() const;
  // Equal shapes and equal values (whatever fractions write them).
  bool operator==(const RationalMatrix& other) const;

private:
  std::size_t index(int i, int j) const {
    return static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(j - 1);
  }
  int rows_ = 0, cols_ = 0;
  std::vector<BigInteger> num_, den_;
};

RationalMatrix Transposed(const RationalMatrix& a);
// a · b (a.cols() == b.rows()): integer products of the row-scaled a and the
// column-scaled b, one division per entry.
RationalMatrix Product(const RationalMatrix& a, const RationalMatrix& b);

// A matrix as read from a grid: the extended reals always; the exact values
// when every cell read exactly (one π makes the whole matrix a float one).
struct MatrixReading {
  Matrix x{};
  std::optional<RationalMatrix> exact;
  // When some cell is not exact (π, √2, sin 1): every cell as a rational,
  // its exact value where it has one and its term's value to about 40
  // digits (kernel/CloseTerm.h) or its extended real where not, and how far
  // each cell's true value may lie from that rational (0 for an exact cell,
  // the interval evaluation's bound for a term, +∞ where a term has none).
  std::optional<RationalMatrix> centre;
  Matrix radius{};
  // The extended reals alone (a matrix made in code).
  static MatrixReading Of(const Matrix& m) {
    MatrixReading r;
    r.x = m;
    return r;
  }
  // The exact values when there are and they have this shape, else null.
  const RationalMatrix* exactOf(int rows, int cols) const {
    return exact && exact->rows() == rows && exact->cols() == cols ? &*exact : nullptr;
  }
};

// The cells of a reading's leading rows × cols block as rationals and how
// far each true value may lie from its rational: the exact values with radii
// 0 when every cell is exact; the reading's centres and radii when it has
// them; else (a matrix made in code) each extended real, within the
// rounding FloatCellRounding of a term's evaluation.
struct CellBounds {
  RationalMatrix centre;
  Matrix radius{};
  // Whether every radius is 0: the centre is the matrix itself.
  bool exact = false;
};
CellBounds BoundsOf(const MatrixReading& reading, int rows, int cols);

// A vector of space as typed: its extended reals, and its exact coordinates
// when all three were typed exactly; radius as in TypedNumber for each
// coordinate (0 for every exact one).
struct TypedVec3 {
  TypedVec3() = default;
  explicit TypedVec3(const TVec3& v, std::optional<std::array<Rational, 3>> e = std::nullopt)
      : x(v), exact(std::move(e)) {}
  TVec3 x;
  std::optional<std::array<Rational, 3>> exact;
  // As read from edits: each coordinate's exact value where it has one,
  // else its extended real (read), and how far its true value may lie from
  // it (0 for an exact one). A vector made in code has neither: its
  // coordinates count as terms' values within FloatCellRounding.
  bool read = false;
  std::array<Rational, 3> centre;
  std::array<Extended, 3> radius{};
  // Coordinate k (0..2) as a rational and how far its true value may lie
  // from it, whichever way the vector was made.
  Rational centreAt(int k) const;
  Extended radiusAt(int k) const;
};

// b − Σ a[k]·x[k] (k < count) of extended reals as if computed in twice
// their precision: off by at most a unit of its own last bit plus
// ResidualRounding · (|b| + Σ |a[k]·x[k]|). The residual that refines a
// float solution and bounds its error.
Extended RefinementResidual(Extended b, const Extended* a, const Extended* x, int count);
// Above (n·2^-64)² for the orders a grid takes.
inline constexpr Extended ResidualRounding = 1e-34L;
// How far a cell of the float path may lie from its extended real, relative
// to it: a few roundings of a term's evaluation (3·π·1E-7, √2/3), or one of
// a typed rational too long for the exact path.
inline constexpr Extended FloatCellRounding = 2 * LDBL_EPSILON;

// ----- the budget ---------------------------------------------------------

// What the exact path may cost: an engine run whose steps, estimated from
// the sizes of the numbers they meet, would go past this stops, and the
// computation takes the float path (so no exact computation blocks the
// interface for longer than the rule for event-loop blocks allows).
inline constexpr double ExactBudgetNs = 100e6;
// An a-priori estimate above this does not even start the exact path: the
// Hadamard bound behind it overestimates (Hilbert-type matrices have far
// smaller minors), so it only keeps the hopeless inputs from spending the
// budget before the float path.
inline constexpr double ExactStartLimitNs = 20 * ExactBudgetNs;

inline bool ExactFits(double costNs) { return costNs <= ExactBudgetNs; }

// ----- the engine ---------------------------------------------------------

// Fraction-free Gauss–Jordan on a matrix whose rows are first multiplied by
// the lcm of their denominators. A step with the pivot at (k, c) replaces
// every other row i by (p·row_i − a_ic·row_k) / p', p the pivot, p' the
// previous one (1 before the first step); the division is exact. Afterwards
// every pivot row holds the last pivot in its pivot column, and the reduced
// row echelon form is the matrix over that one denominator. The caller
// chooses the pivots (and may swap rows and columns between steps).
//
// Of a row that has not been a pivot row yet, entry j over (its row factor ·
// the last pivot) is the value ordinary elimination with the same pivots
// holds: so the rows of ref(A) keep their meaning.
//
// Each step is estimated before it runs, from the largest number in the
// matrix; a step that would take the run past its budget is not taken.
class FractionFreeElimination {
public:
  explicit FractionFreeElimination(const RationalMatrix& a, double budgetNs = ExactBudgetNs);

  int rows() const { return rows_; }
  int cols() const { return cols_; }
  const BigInteger& at(int i, int j) const { return a_[index(i, j)]; }
  // The lcm of the denominators row i had on input (it moves with the row).
  const BigInteger& rowFactor(int i) const { return factor_[static_cast<std::size_t>(i - 1)]; }
  // The last pivot, 1 before the first step.
  const BigInteger& pivot() const { return pivot_; }
  // The value of entry (i, j) in ordinary elimination, for a row that has
  // not been a pivot row: at(i, j) / (rowFactor(i) · pivot()).
  Rational ordinary(int i, int j) const;
  // A reduced entry after the last step: at(i, j) / pivot() (pivot rows).
  Rational reduced(int i, int j) const;
  // The same without a gcd, into `into` at (row, col); ordinary values too.
  void reducedInto(RationalMatrix& into, int row, int col, int i, int j) const;
  void ordinaryInto(RationalMatrix& into, int row, int col, int i, int j) const;
  // The sign of |ordinary(i, c)| − |ordinary(k, c)|, for two rows that have
  // not been pivot rows (no division).
  int compareMagnitude(int i, int k, int c) const;
  bool rowHasCoefficient(int i, int fromColumn, int toColumn) const;

  void swapRows(int a, int b);
  void swapColumns(int a, int b);
  // The step with the pivot at (k, c), which must not be 0; false (and
  // nothing changed) when it would take the run past its budget.
  [[nodiscard]] bool step(int k, int c);
  // Counts the taking of `count` results (written out, turned into reals)
  // when the budget allows it; false (and nothing counted) when it does not.
  [[nodiscard]] bool chargeResults(int count);
  // The estimated time of the steps taken.
  double spent() const { return spent_; }
  // Whether an odd number of row and column exchanges has been made.
  bool oddExchanges() const { return odd_; }

private:
  std::size_t index(int i, int j) const {
    return static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(j - 1);
  }
  double largestLimbs() const;
  int rows_ = 0, cols_ = 0;
  std::vector<BigInteger> a_;
  std::vector<BigInteger> factor_;
  BigInteger pivot_ = 1;
  bool odd_ = false;
  double budget_ = ExactBudgetNs, spent_ = 0;
};

// The engine run to its end on a: in each of the first `pivotColumns`
// columns in turn the first row from the current one on whose entry is not
// 0 becomes the pivot row (a column without one is skipped).
struct FractionFreeResult {
  int rank = 0;
  std::vector<int> pivotColumns;  // ascending, one per pivot row 1..rank
  // det of the leading square block (pivotColumns == rows), 0 below full
  // rank; for other shapes 0.
  Rational determinant;
  // The reduced row echelon form: numerators over one common denominator
  // (the last pivot, 1 when the rank is 0).
  FractionFreeElimination reduced;
  Rational entry(int i, int j) const { return reduced.reduced(i, j); }
};
// Nothing when the run would go past its budget.
std::optional<FractionFreeResult> FractionFree(const RationalMatrix& a, int pivotColumns,
                                               double budgetNs = ExactBudgetNs);

// The inverse of a square matrix by FractionFree on [a | I]: its rank, its
// determinant (0 below full rank) and, at full rank, the inverse. Nothing
// when that would go past the budget.
struct ExactInverse {
  int rank = 0;
  Rational determinant;
  std::optional<RationalMatrix> inverse;
  double cost = 0;  // the estimated time it took
};
std::optional<ExactInverse> InvertExactly(const RationalMatrix& a, double budgetNs = ExactBudgetNs);
// [a | I]: what InvertExactly eliminates.
RationalMatrix WithIdentity(const RationalMatrix& a);

// ----- the estimates before starting -------------------------------------

// The estimated time in nanoseconds of FractionFree on a with `pivotColumns`
// pivot columns: per step, every row's update with numbers as large as the
// Hadamard bound of the minors of that order allows (the row-scaled rows'
// Euclidean lengths, largest first), at a cost per limb product pinned by
// bench/bench_linalg. Beyond the start limit already with the smallest row
// factors the rows could have it returns at once, without taking the lcms
// (whose gcds alone could then take long).
double FractionFreeCost(const RationalMatrix& a, int pivotColumns);
// Whether the exact path is worth starting on a (its estimate within the
// start limit).
inline bool ExactMayFit(const RationalMatrix& a, int pivotColumns) {
  return FractionFreeCost(a, pivotColumns) <= ExactStartLimitNs;
}
inline bool ExactMayFitInverse(const RationalMatrix& a) { return ExactMayFit(WithIdentity(a), a.rows()); }
// The estimated time of Product(a, b) (the sizes of its numbers are known
// before it runs: this one is close).
double ProductCost(const RationalMatrix& a, const RationalMatrix& b);

}  // namespace zw
