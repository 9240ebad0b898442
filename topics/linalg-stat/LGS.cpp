#include "topics/linalg-stat/LGS.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kernel/CalcFailure.h"
#include "kernel/Format.h"
#include "kernel/Matrix.h"
#include "kernel/TextSigns.h"
#include "shell/texts/Texts.h"
#include "topics/linalg-stat/MatrixKit.h"

namespace zw {

namespace {

constexpr TextItem kLgsDe[] = {
    {1, u"Berechnet wird die Lösung eines linearen Gleichungssystems der Form"},
};
constexpr TextItem kLgsEn[] = {
    {1, u"The solution of a system of linear equations is calculated."},
};
constexpr TextItem kLgsFr[] = {
    {1, u"Calcule la solution d'un système d'équations linéaires de la forme"},
};

constexpr Extended kScale14 = 1e14L;

// Factors and divisors are applied as doubles: the elimination's rounding
// steps, which keep printed results such as 0,9999999999999998 at bay only
// together with the 15-digit output.
Extended asDouble(Extended x) { return static_cast<double>(x); }

// The working matrix of one elimination. perm[c] names the variable whose
// coefficients column c holds (a local, so eliminations never share state).
//
// An entry is 0 when NegligibleEntry says so: below 1e-14 times the scale of
// its row (the row's largest coefficient on input, right side aside), or
// within its running error bound of 0. The limit follows the data, so the
// system multiplied by any power of ten, or one row of it, keeps its
// solution and its verdict (an absolute 1e-14 took the pivot 1e-15 of
// "1e-15·x = 1e-15" for 0). err bounds the rounding error each entry
// carries: the input's own rounding, the factors rounded to double, every
// product and difference; with double factors, a dependent row of a system
// with coefficients near 20 keeps noise of a few 1e-14, which the limit
// alone would read as "0 = 5e-14", no solution.
struct Elimination {
  Matrix m;
  // An estimate: double is precise enough, and cheaper.
  std::array<std::array<double, VektorSize + 1>, VektorSize + 1> err;
  int n = 0;
  std::array<int, VektorSize + 1> perm{};
  // The scale of each row in its current units (rows move with it).
  std::array<Extended, VektorSize + 1> scale{};
  // Whether every entry of a row has met the zero limit (rows move with it).
  std::array<bool, VektorSize + 1> limited{};

  static constexpr double kLongUnit = LDBL_EPSILON;       // one long double rounding, generously
  static constexpr double kDoubleUnit = DBL_EPSILON / 2;  // rounding to double

  // Only the system's block is copied: nothing outside it is ever read.
  Elimination(const Matrix& A, int order) : n(order) {
    for (int c = 0; c <= VektorSize; ++c) perm[static_cast<std::size_t>(c)] = c;
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n + 1; ++j) {
        m[i][j] = A[i][j];
        err[i][j] = static_cast<double>(std::fabs(A[i][j])) * kLongUnit;
        if (j <= n) scale[static_cast<std::size_t>(i)] = std::max(scale[static_cast<std::size_t>(i)], std::fabs(A[i][j]));
      }
  }

  Extended zeroLimit(int i) const { return ZeroLimit(scale[static_cast<std::size_t>(i)]); }

  Extended relativeError(int i, int j) const { return m[i][j] == 0 ? 0 : err[i][j] / std::fabs(m[i][j]); }

  // Row a −= f · row b, where f stands for an exact factor within a relative
  // error fRel of it; negligible results become 0, and the pivot column b of
  // row a exactly 0.
  void subtractRow(int a, int b, Extended f, Extended fRel) {
    // Left of the pivot column row b holds exact zeros: there row a only
    // meets the zero limit, and so does all of it for a factor 0. An entry
    // met once stays within the limit until a subtraction changes it (which
    // applies the limit), so each row is met in full only the first time.
    const Extended limit = zeroLimit(a);
    if (!limited[static_cast<std::size_t>(a)]) {
      const int last = f == 0 ? n + 1 : b - 1;
      for (int j = 1; j <= last; ++j)
        if (NegligibleEntry(m[a][j], limit, err[a][j])) m[a][j] = err[a][j] = 0;
      limited[static_cast<std::size_t>(a)] = true;
    }
    if (f != 0) {
      // The error of a product is the factor's (rel) and its own rounding;
      // that of the difference is at most one rounding of the product's size
      // wherever the two nearly cancel, the only place it matters.
      const double fAbs = static_cast<double>(std::fabs(f)), rel = static_cast<double>(fRel) + 2 * kLongUnit;
      for (int j = b + 1; j <= n + 1; ++j) {
        const Extended p = m[b][j] * f;
        const Extended v = m[a][j] - p;
        const double e = err[a][j] + fAbs * err[b][j] + static_cast<double>(std::fabs(p)) * rel;
        const bool zero = NegligibleEntry(v, limit, e);
        m[a][j] = zero ? 0 : v;
        err[a][j] = zero ? 0 : e;
      }
    }
    m[a][b] = 0;
    err[a][b] = 0;
  }

  // Clears m[i][col] with the pivot row p: the factor m[i][col] / m[p][col]
  // (forward pass) or m[i][col] (backward pass, the pivot being 1), rounded
  // to double.
  void eliminate(int i, int p, int col, bool byPivot) {
    const Extended f = asDouble(byPivot ? m[i][col] / m[p][col] : m[i][col]);
    // The pivot's own error; in the backward pass also its distance from 1.
    Extended rel = relativeError(i, col) + relativeError(p, col) + kDoubleUnit + kLongUnit;
    if (!byPivot) rel += std::fabs(1 - m[p][col]);
    subtractRow(i, p, f, rel);
  }

  void swapRows(int a, int b) {
    std::swap(m[a], m[b]);
    std::swap(err[a], err[b]);
    std::swap(scale[static_cast<std::size_t>(a)], scale[static_cast<std::size_t>(b)]);
    std::swap(limited[static_cast<std::size_t>(a)], limited[static_cast<std::size_t>(b)]);
  }

  // A negligible pivot counts as 0.
  void judgePivot(int a) {
    if (NegligibleEntry(m[a][a], zeroLimit(a), err[a][a])) m[a][a] = err[a][a] = 0;
  }

  // The pivot row of column a among rows a..n: scaled partial pivoting, the
  // largest |m[i][a]| relative to its row's scale (ties keep the upper
  // row), so that a row written in other units (multiplied by a power of
  // ten) takes the place it would take unscaled; it becomes row a.
  void pivotRow(int a) {
    int p = a;
    const auto relative = [&](int i) {
      const Extended s = scale[static_cast<std::size_t>(i)];
      return s == 0 ? Extended(0) : std::fabs(m[i][a]) / s;
    };
    Extended best = relative(a);
    for (int i = a + 1; i <= n; ++i) {
      const Extended r = relative(i);
      if (r > best) {
        best = r;
        p = i;
      }
    }
    if (p != a) swapRows(p, a);
    judgePivot(a);
  }

  bool hasCoefficient(int row, int from) const {
    for (int j = from; j <= n; ++j)
      if (m[row][j] != 0) return true;
    return false;
  }

  void swapColumns(int a, int b) {
    if (a == b) return;
    for (int i = 1; i <= n; ++i) {
      std::swap(m[i][a], m[i][b]);
      std::swap(err[i][a], err[i][b]);
    }
    std::swap(perm[static_cast<std::size_t>(a)], perm[static_cast<std::size_t>(b)]);
  }

  void eliminateColumn(int a) {
    pivotRow(a);
    // Every row without a coefficient must end below the rows with a pivot,
    // where the solution set looks for them: an empty row a changes places
    // with the first lower row that still has a coefficient.
    if (m[a][a] == 0 && !hasCoefficient(a, a)) {
      for (int i = a + 1; i <= n; ++i)
        if (hasCoefficient(i, a)) {
          swapRows(i, a);
          judgePivot(a);
          break;
        }
    }
    for (int i = a + 1; i <= n; ++i) {
      if (m[a][a] == 0) {
        // Column a is empty in rows a..n: the largest coefficient of row a
        // (never the right side) moves into column a.
        int c = a;
        for (int j = a + 1; j <= n; ++j)
          if (std::fabs(m[a][j]) > std::fabs(m[a][c])) c = j;
        swapColumns(a, c);
      }
      if (m[a][a] != 0) eliminate(i, a, a, true);
    }
  }

  void forward() {
    for (int a = 1; a <= n - 1; ++a) eliminateColumn(a);
  }

  // Row a divided by its pivot rounded to double.
  void dividePivotRow(int a) {
    const Extended d = asDouble(m[a][a]);
    const Extended dRel = relativeError(a, a) + kDoubleUnit;
    for (int j = 1; j <= n + 1; ++j) {
      m[a][j] /= d;
      err[a][j] = static_cast<double>(err[a][j] / std::fabs(d) + std::fabs(m[a][j]) * (dRel + kLongUnit));
    }
    scale[static_cast<std::size_t>(a)] /= std::fabs(d);
  }

  void backward() {
    for (int a = n; a >= 1; --a) {
      if (m[a][a] == 0) continue;
      dividePivotRow(a);
      for (int i = a - 1; i >= 1; --i) eliminate(i, a, a, false);
    }
    // Pivots that the double factors left near 1 come closer to 1.
    for (int a = n; a >= 1; --a)
      if (m[a][a] != 0) dividePivotRow(a);
  }

  // The block into r with variable k in column k.
  void toVariableOrder(Matrix& r) const {
    for (int c = 1; c <= n; ++c)
      for (int i = 1; i <= n; ++i) r[i][perm[static_cast<std::size_t>(c)]] = m[i][c];
    for (int i = 1; i <= n; ++i) r[i][n + 1] = m[i][n + 1];
  }
};

// The exact elimination: the same decisions as Elimination (the row with
// the largest magnitude becomes the pivot row, ties keep the upper one; a
// row without coefficient changes places with the first lower row that has
// one; an empty pivot column gives way to the largest coefficient of its
// row) on exact values, in fraction-free integers (Gauss–Jordan: the rows
// above each pivot are cleared in the same step). ref keeps the pivot rows
// as ordinary elimination holds them when they become pivot rows, and the
// rows without pivot at the end; rref divides every pivot row by its pivot.
struct ExactElimination {
  FractionFreeElimination f;
  int n;
  int rank = 0;
  std::array<int, VektorSize + 1> perm{};
  RationalMatrix ref, rref;  // variable k in column k

  ExactElimination(const RationalMatrix& a, int order) : f(a), n(order), ref(order, order + 1), rref(order, order + 1) {
    for (int c = 0; c <= VektorSize; ++c) perm[static_cast<std::size_t>(c)] = c;
  }

  static bool absGreater(const BigInteger& x, const BigInteger& y) {
    return (x < 0 ? BigInteger(-x) : x) > (y < 0 ? BigInteger(-y) : y);
  }

  void swapColumns(int a, int b) {
    if (a == b) return;
    f.swapColumns(a, b);
    std::swap(perm[static_cast<std::size_t>(a)], perm[static_cast<std::size_t>(b)]);
  }

  // Row i of the working matrix into `into`, in the variables' order.
  void copyRow(RationalMatrix& into, int i, bool reduced) const {
    for (int c = 1; c <= n + 1; ++c) {
      const int k = c <= n ? perm[static_cast<std::size_t>(c)] : n + 1;
      if (reduced)
        f.reducedInto(into, i, k, i, c);
      else
        f.ordinaryInto(into, i, k, i, c);
    }
  }

  // False when a step would take the run past its budget.
  bool run() {
    for (int a = 1; a <= n; ++a) {
      if (a < n) {
        int p = a;
        for (int i = a + 1; i <= n; ++i)
          if (f.compareMagnitude(i, p, a) > 0) p = i;
        f.swapRows(p, a);
        if (f.at(a, a) == 0 && !f.rowHasCoefficient(a, a, n))
          for (int i = a + 1; i <= n; ++i)
            if (f.rowHasCoefficient(i, a, n)) {
              f.swapRows(i, a);
              break;
            }
        if (f.at(a, a) == 0) {
          int c = a;
          for (int j = a + 1; j <= n; ++j)
            if (absGreater(f.at(a, j), f.at(a, c))) c = j;
          swapColumns(a, c);
        }
      }
      // No pivot: rows a..n have no coefficient left.
      if (f.at(a, a) == 0) break;
      if (!f.chargeResults(n + 1)) return false;
      copyRow(ref, a, false);
      if (!f.step(a, a)) return false;
      rank = a;
    }
    if (!f.chargeResults((n - rank) * (n + 1) + n * (n + 1))) return false;
    for (int i = rank + 1; i <= n; ++i) {
      copyRow(ref, i, false);
      copyRow(rref, i, false);
    }
    for (int i = 1; i <= rank; ++i) copyRow(rref, i, true);
    return true;
  }
};

// What the solution set reads of a reduced system (pivots, right sides,
// the texts of its numbers), whichever path reduced it. Rows and columns
// are those of the working matrix, column c holding variable perm[c].
class ReducedSystem {
public:
  virtual ~ReducedSystem() = default;
  // Whether row i has its pivot (1) in column i.
  virtual bool pivotIsOne(int i) const = 0;
  virtual bool rightSideIsZero(int i) const = 0;
  // The right side of row i at 15 digits.
  virtual std::u16string rightSide(int i) const = 0;
  // The term of parameter `name` for −entry (i, c), with its sign.
  virtual std::u16string term(const std::u16string& name, int i, int c) const = 0;
};

class FloatReduced : public ReducedSystem {
public:
  FloatReduced(const Matrix& m, int n) : m_(m), n_(n) {}
  bool pivotIsOne(int i) const override { return Round14(m_[i][i]) == 1; }
  // The elimination made a negligible right side exactly 0; an untouched
  // one is the typed value (0 = 1e-16 has no solution, as 0 = 1 has none).
  bool rightSideIsZero(int i) const override { return m_[i][n_ + 1] == 0; }
  std::u16string rightSide(int i) const override { return FormatGeneral(15, m_[i][n_ + 1]); }
  std::u16string term(const std::u16string& name, int i, int c) const override {
    return FormatSignedCoefficient(name, static_cast<double>(-m_[i][c]));
  }

private:
  const Matrix& m_;
  int n_;
};

class ExactReduced : public ReducedSystem {
public:
  explicit ExactReduced(const ExactElimination& e) : e_(e) {}
  bool pivotIsOne(int i) const override { return i <= e_.rank; }
  bool rightSideIsZero(int i) const override { return e_.f.at(i, e_.n + 1) == 0; }
  std::u16string rightSide(int i) const override { return FormatGeneral(15, e_.f.at(i, e_.n + 1), e_.f.pivot()); }
  std::u16string term(const std::u16string& name, int i, int c) const override {
    // A coefficient of a parameter: a single value, reduced.
    return FormatSignedCoefficient(name, Rational(-e_.f.reduced(i, c)));
  }

private:
  const ExactElimination& e_;
};

// Reads the reduced matrix from the last row upward. entries[c] is the text
// of the variable that column c holds.
struct SolutionSet {
  LgsOutcome outcome = LgsOutcome::None;
  std::vector<std::u16string> entries;  // 1..n
  std::u16string tail;
};

SolutionSet readSolutionSet(const ReducedSystem& m, int n) {
  SolutionSet s;
  s.entries.resize(static_cast<std::size_t>(n) + 1);
  if (m.pivotIsOne(n)) {
    for (int i = 1; i <= n; ++i) s.entries[static_cast<std::size_t>(i)] = m.rightSide(i);
    s.tail = u")";
    s.outcome = LgsOutcome::Unique;
    return s;
  }
  static const std::u16string kNames[5] = {u"p", u"q", u"r", u"s", u"t"};
  for (int k = 1; k <= n; ++k) {
    // Row n − k + 1 has no coefficient left: 0 = its right side.
    if (!m.rightSideIsZero(n - k + 1)) {
      s.outcome = LgsOutcome::None;
      return s;
    }
    if (k == n) break;  // no row with a pivot at all
    if (!m.pivotIsOne(n - k)) continue;
    if (k > 5) {
      s.outcome = LgsOutcome::Wide;
      return s;
    }
    // k free variables in the columns n − k + 1..n, named by the last k of p..t.
    const std::u16string* names = kNames + (5 - k);
    for (int i = 1; i <= n - k; ++i) {
      std::u16string t = m.rightSide(i);
      for (int f = 0; f < k; ++f) t += m.term(names[f], i, n - k + 1 + f);
      s.entries[static_cast<std::size_t>(i)] = t;
    }
    std::u16string joined;
    for (int f = 0; f < k; ++f) {
      s.entries[static_cast<std::size_t>(n - k + 1 + f)] = names[f];
      joined += (f > 0 ? u"," : u"") + names[f];
    }
    s.tail = u" ) | " + joined + u" " + ksym::ElementSign + u" R ";
    s.outcome = LgsOutcome::Parametric;
    return s;
  }
  // Every coefficient is 0 and every right side rounds to 0.
  s.outcome = LgsOutcome::Universal;
  return s;
}

// The solution set's text from its entries, the variables in the order
// x1..xn (perm[c]: the variable column c holds).
void assembleText(LgsSolution& result, const SolutionSet& s, const std::array<int, VektorSize + 1>& perm, int n) {
  result.outcome = s.outcome;
  switch (s.outcome) {
    case LgsOutcome::Universal:
    case LgsOutcome::Uncertain:
      break;
    case LgsOutcome::None:
      result.text = u"L = { }";
      break;
    case LgsOutcome::Wide:
      result.text = u"L = { (  Dimension > 5 }";
      break;
    case LgsOutcome::Unique:
    case LgsOutcome::Parametric: {
      std::array<int, VektorSize + 1> columnOf{};
      for (int c = 1; c <= n; ++c) columnOf[static_cast<std::size_t>(perm[static_cast<std::size_t>(c)])] = c;
      std::u16string t = u"L = { ( ";
      for (int k = 1; k <= n; ++k) {
        t += s.entries[static_cast<std::size_t>(columnOf[static_cast<std::size_t>(k)])];
        if (k < n) t += u"; ";
      }
      result.text = t + s.tail + u"}";
      break;
    }
  }
}

// ----- the unique solution in extended reals: refined, and shown only with
// the digits it has ---------------------------------------------------------

// The unique solution x (in the variables' order) refined once with the
// residual in twice the precision, and its texts at 15 digits; false when a
// shown digit would be uncertain. Componentwise bound of the error: |A⁻¹|·
// (|r| + δ·(|A|·|x| + |b|)), r the residual of the refined x, δ how far the
// cells may lie from the typed values (0 when they are the typed values)
// plus the residual's own rounding, doubled for the approximate inverse. A
// component within its bound of 0, where the bound is below half a unit of
// the 15th digit of the largest component, is 0.
bool refinedTexts(const Matrix& A, int n, Vektor x, Extended cellRounding, std::vector<std::u16string>& texts) {
  const auto residuals = [&](const Vektor& v, Vektor& r) {
    for (int i = 1; i <= n; ++i) r[i] = RefinementResidual(A[i][n + 1], &A[i][1], &v[1], n);
  };
  for (int j = 1; j <= n; ++j)
    if (!std::isfinite(x[j])) return false;
  Matrix inverse{};
  try {
    MatrixInverse(A, n, inverse);
  } catch (const CalcFailure&) {
    return false;
  }
  // One step of refinement: x += A⁻¹·r (the correction needs a few digits
  // only, and a solve with zero tests would take the tiny residual for 0).
  Vektor r{};
  residuals(x, r);
  Vektor d{};
  for (int j = 1; j <= n; ++j)
    for (int k = 1; k <= n; ++k) d[j] += inverse[j][k] * r[k];
  for (int j = 1; j <= n; ++j) x[j] += d[j];
  residuals(x, r);
  Extended largest = 0;
  for (int j = 1; j <= n; ++j) largest = std::max(largest, std::fabs(x[j]));
  Vektor slack{};
  for (int k = 1; k <= n; ++k) {
    Extended s = std::fabs(A[k][n + 1]);
    for (int l = 1; l <= n; ++l) s += std::fabs(A[k][l]) * std::fabs(x[l]);
    slack[k] = std::fabs(r[k]) + (cellRounding + ResidualRounding) * s;
  }
  // Half a unit of the 15th significant digit of v.
  const auto halfUnit = [](Extended v) { return 0.5L * std::pow(10.0L, std::floor(std::log10(v)) - 14); };
  texts.assign(static_cast<std::size_t>(n) + 1, std::u16string());
  for (int j = 1; j <= n; ++j) {
    Extended bound = 0;
    for (int k = 1; k <= n; ++k) bound += std::fabs(inverse[j][k]) * slack[k];
    bound *= 2;
    const Extended v = std::fabs(x[j]);
    if (!std::isfinite(bound) || !std::isfinite(v)) return false;
    if (v <= bound) {
      if (largest == 0 || bound > halfUnit(largest)) return false;
      texts[static_cast<std::size_t>(j)] = u"0";
      continue;
    }
    if (bound > halfUnit(v)) return false;
    texts[static_cast<std::size_t>(j)] = FormatGeneral(15, x[j]);
  }
  return true;
}

QString q(const std::u16string& s) { return QString::fromStdU16String(s); }

// "·x3": the variable's part of a term.
std::u16string variableName(int c) {
  const std::string digits = std::to_string(c);
  return std::u16string(ksym::MulDotSign) + u"x" + std::u16string(digits.begin(), digits.end());
}

// The rows of ref(A) or rref(A): each value right-aligned in its column,
// " | " before the right side.
void addEchelonLines(QStringList& lines, const EntryText& text, int n) {
  std::vector<int> width(static_cast<std::size_t>(n) + 2, 0);
  for (int c = 1; c <= n + 1; ++c)
    for (int i = 1; i <= n; ++i)
      width[static_cast<std::size_t>(c)] =
          std::max(width[static_cast<std::size_t>(c)], static_cast<int>(text(i, c, true).size()) + 2);
  for (int i = 1; i <= n; ++i) {
    std::u16string line;
    for (int c = 1; c <= n; ++c) line += PadLeft(text(i, c, false), width[static_cast<std::size_t>(c)]);
    line += u" | " + PadLeft(text(i, n + 1, false), width[static_cast<std::size_t>(n) + 1]);
    lines << q(line);
  }
}

bool allZero(const Matrix& A, int n) {
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n + 1; ++j)
      if (A[i][j] != 0) return false;
  return true;
}

void checkOrder(int n) {
  if (n < 1 || n + 1 > VektorSize) throw CalcFailure(msg::InvalidInput, "system size");
}

LgsSolution solveInReals(const Matrix& A, int n, Extended cellRounding);

// Nothing when the exact path would go past its budget.
std::optional<LgsSolution> solveExactly(const RationalMatrix& a, int n) {
  LgsSolution result;
  result.exact = true;
  bool zero = true;
  for (int i = 1; i <= n && zero; ++i)
    for (int j = 1; j <= n + 1; ++j)
      if (a.sign(i, j) != 0) {
        zero = false;
        break;
      }
  if (zero) return result;  // Universal, ref and rref zero
  ExactElimination e(a, n);
  if (!e.run()) return std::nullopt;
  result.ref = e.ref.Nearest();
  result.rref = e.rref.Nearest();
  assembleText(result, readSolutionSet(ExactReduced(e), n), e.perm, n);
  result.exactRef = std::move(e.ref);
  result.exactRref = std::move(e.rref);
  return result;
}

}  // namespace

Extended Round14(Extended x) { return std::trunc(x * kScale14 + 0.5L) / kScale14; }

std::u16string FormatCoefficient(const std::u16string& name, double x) {
  x = static_cast<double>(std::nearbyint(static_cast<Extended>(x) * kScale14) / kScale14);
  if (x == 0) return {};
  if (x == 1) return name;
  if (x == -1) return u"-" + name;
  return FormatGeneral(9, x) + name;
}

std::u16string FormatSignedCoefficient(const std::u16string& name, double x) {
  std::u16string t = FormatCoefficient(name, x);
  if (x > 0 && !t.empty()) return u"+" + t;
  return t;
}

std::u16string FormatSignedCoefficient(const std::u16string& name, const Rational& x) {
  if (x == 0) return {};
  if (x == 1) return u"+" + name;
  if (x == -1) return u"-" + name;
  return (x > 0 ? u"+" : u"") + FormatGeneral(9, x) + name;
}

LgsSolution SolveLGS(const MatrixReading& A, int n) {
  checkOrder(n);
  if (const RationalMatrix* a = A.exactOf(n, n + 1))
    if (ExactMayFit(*a, n))
      if (std::optional<LgsSolution> s = solveExactly(*a, n)) return std::move(*s);
  // The cells are approximations: irrational terms, or rationals whose exact
  // path would take too long.
  return solveInReals(A.x, n, FloatCellRounding);
}

LgsSolution SolveLGS(const Matrix& A, int n) {
  checkOrder(n);
  return solveInReals(A, n, 0);
}

namespace {

LgsSolution solveInReals(const Matrix& A, int n, Extended cellRounding) {
  LgsSolution result;
  if (allZero(A, n)) return result;  // Universal, ref and rref zero

  Elimination e(A, n);
  e.forward();
  e.toVariableOrder(result.ref);
  e.backward();
  e.toVariableOrder(result.rref);

  SolutionSet s = readSolutionSet(FloatReduced(e.m, n), n);
  if (s.outcome == LgsOutcome::Unique) {
    // The solution in the variables' order, refined; its texts replace the
    // rref's right sides, or the digits are uncertain.
    Vektor x{};
    for (int c = 1; c <= n; ++c) x[e.perm[static_cast<std::size_t>(c)]] = e.m[c][n + 1];
    std::vector<std::u16string> texts;
    if (refinedTexts(A, n, x, cellRounding, texts)) {
      for (int c = 1; c <= n; ++c)
        s.entries[static_cast<std::size_t>(c)] = texts[static_cast<std::size_t>(e.perm[static_cast<std::size_t>(c)])];
    } else {
      s.outcome = LgsOutcome::Uncertain;
    }
  }
  assembleText(result, s, e.perm, n);
  return result;
}

}  // namespace

QStringList LgsMemoLines(const Matrix& A, int n, const LgsSolution& solution, bool showRef, bool showRref) {
  return LgsMemoLines(MatrixReading{A, std::nullopt}, n, solution, showRef, showRref);
}

QStringList LgsMemoLines(const MatrixReading& A, int n, const LgsSolution& solution, bool showRef, bool showRref) {
  QStringList lines{QString()};
  // The equations from the exact values when every cell read exactly.
  const RationalMatrix* exact = A.exactOf(n, n + 1);
  const EntryText text = EntryTexts(A.x, exact);
  const auto negative = [&](int r, int c) { return exact ? exact->sign(r, c) < 0 : A.x[r][c] < 0; };
  // Column widths: the longest magnitude of a column and its "·xc".
  std::vector<int> width(static_cast<std::size_t>(n) + 2, 0);
  for (int c = 1; c <= n + 1; ++c) {
    int w = 0;
    for (int r = 1; r <= n; ++r) w = std::max(w, static_cast<int>(text(r, c, true).size()));
    width[static_cast<std::size_t>(c)] = w + static_cast<int>(variableName(c).size());
  }
  for (int r = 1; r <= n; ++r) {
    std::u16string line = PadLeft(text(r, 1, false) + variableName(1), width[1] + 4);
    for (int c = 2; c <= n; ++c)
      line += (negative(r, c) ? u" - " : u" + ") + PadLeft(text(r, c, true) + variableName(c), width[static_cast<std::size_t>(c)]);
    line += u" = " + PadLeft(text(r, n + 1, false), width[static_cast<std::size_t>(n) + 1]);
    lines << q(line);
  }
  if (showRef) {
    lines << QString() << QStringLiteral("ref(A) :");
    addEchelonLines(lines, EntryTexts(solution.ref, solution.exactRef ? &*solution.exactRef : nullptr), n);
  }
  if (showRref) {
    lines << QString() << QStringLiteral("rref(A) :");
    addEchelonLines(lines, EntryTexts(solution.rref, solution.exactRref ? &*solution.exactRref : nullptr), n);
  }
  lines << QString();
  switch (solution.outcome) {
    case LgsOutcome::Universal: lines << GetMessageText(37); break;
    case LgsOutcome::Uncertain: lines << GetMessageText(6); break;
    default: lines << q(solution.text);
  }
  return lines;
}

void RegisterLgsTexts() {
  static const TextPageRegistration de{ILGS, TextLanguage::German, kLgsDe};
  static const TextPageRegistration en{ILGS, TextLanguage::English, kLgsEn};
  static const TextPageRegistration fr{ILGS, TextLanguage::French, kLgsFr};
}

}  // namespace zw
