#include "topics/linalg-stat/LGS.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kernel/CalcFailure.h"
#include "kernel/Format.h"
#include "kernel/Interval.h"
#include "kernel/MatrixBounds.h"
#include "kernel/TextSigns.h"
#include "kernel/WideMatrix.h"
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

// One decision of the exact elimination, kept so that the elimination of
// the cells' intervals can take the same pivots.
struct EliminationOp {
  enum Kind : std::uint8_t { SwapRows, SwapColumns, Step } kind;
  int a, b;
};

// The exact elimination: the row with the largest magnitude becomes the
// pivot row, ties keep the upper one; a row without coefficient changes
// places with the first lower row that has one; an empty pivot column gives
// way to the largest coefficient of its row. In fraction-free integers
// (Gauss–Jordan: the rows above each pivot are cleared in the same step).
// ref keeps the pivot rows as ordinary elimination holds them when they
// become pivot rows, and the rows without pivot at the end; rref divides
// every pivot row by its pivot. Columns beyond n + 1 (an identity beside the
// system) are carried along and take no part in the decisions.
struct ExactElimination {
  FractionFreeElimination f;
  int n;
  int rank = 0;
  std::array<int, VektorSize + 1> perm{};
  RationalMatrix ref, rref;  // variable k in column k
  std::vector<EliminationOp> log;

  ExactElimination(const RationalMatrix& a, int order, double budgetNs)
      : f(a, budgetNs), n(order), ref(order, order + 1), rref(order, order + 1) {
    for (int c = 0; c <= VektorSize; ++c) perm[static_cast<std::size_t>(c)] = c;
  }

  static bool absGreater(const BigInteger& x, const BigInteger& y) {
    return (x < 0 ? BigInteger(-x) : x) > (y < 0 ? BigInteger(-y) : y);
  }

  void swapRows(int a, int b) {
    if (a == b) return;
    f.swapRows(a, b);
    log.push_back({EliminationOp::SwapRows, a, b});
  }

  void swapColumns(int a, int b) {
    if (a == b) return;
    f.swapColumns(a, b);
    std::swap(perm[static_cast<std::size_t>(a)], perm[static_cast<std::size_t>(b)]);
    log.push_back({EliminationOp::SwapColumns, a, b});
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

  // Entry (i, j) as the rational the elimination stands for: over the last
  // pivot in a pivot row, over the row's factor too in a row without one.
  BigInteger denominator(int i) const { return i <= rank ? f.pivot() : BigInteger(f.rowFactor(i) * f.pivot()); }

  // False when a step would take the run past its budget.
  bool run() {
    for (int a = 1; a <= n; ++a) {
      if (a < n) {
        int p = a;
        for (int i = a + 1; i <= n; ++i)
          if (f.compareMagnitude(i, p, a) > 0) p = i;
        swapRows(p, a);
        if (f.at(a, a) == 0 && !f.rowHasCoefficient(a, a, n))
          for (int i = a + 1; i <= n; ++i)
            if (f.rowHasCoefficient(i, a, n)) {
              swapRows(i, a);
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
      log.push_back({EliminationOp::Step, a, a});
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
    case LgsOutcome::RankOpen:
    case LgsOutcome::DigitsOpen:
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

QString lgsQ(const std::u16string& s) { return QString::fromStdU16String(s); }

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
    lines << lgsQ(line);
  }
}

void checkOrder(int n) {
  if (n < 1 || n + 1 > VektorSize) throw CalcFailure(msg::InvalidInput, "system size");
}

// Nothing when the exact path would go past its budget.
std::optional<LgsSolution> solveExactly(const RationalMatrix& a, int n, double budgetNs) {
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
  ExactElimination e(a, n, budgetNs);
  if (!e.run()) return std::nullopt;
  result.ref = e.ref.Nearest();
  result.rref = e.rref.Nearest();
  assembleText(result, readSolutionSet(ExactReduced(e), n), e.perm, n);
  result.exactRef = std::move(e.ref);
  result.exactRref = std::move(e.rref);
  return result;
}


// ----- cells that are not exact ---------------------------------------------

// ref and rref of every system within the cells' intervals: Gauss–Jordan on
// intervals, with the pivots of the exact elimination's log or, without one,
// the row with the largest midpoint in each column (the verified float path
// shows them only for a unique solution). Both n × (n + 1), row by row, with
// variable k in column k. Nothing when a pivot's interval holds 0.
struct IntervalForms {
  std::vector<Interval> ref, rref;
};

std::optional<IntervalForms> intervalForms(const RationalMatrix& centre, const Matrix& radius, int n,
                                           const std::vector<EliminationOp>* log) {
  std::vector<std::vector<Interval>> m(static_cast<std::size_t>(n) + 1,
                                       std::vector<Interval>(static_cast<std::size_t>(n) + 2));
  const auto at = [&m](int i, int j) -> Interval& { return m[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]; };
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n + 1; ++j) at(i, j) = IntervalAround(centre(i, j), radius[i][j]);
  std::array<int, VektorSize + 1> perm{};
  for (int c = 0; c <= VektorSize; ++c) perm[static_cast<std::size_t>(c)] = c;
  IntervalForms forms;
  const std::size_t width = static_cast<std::size_t>(n) + 1;
  forms.ref.assign(static_cast<std::size_t>(n) * width, Interval{});
  forms.rref.assign(static_cast<std::size_t>(n) * width, Interval{});
  const auto copyRow = [&](std::vector<Interval>& into, int i, const std::vector<Interval>& row) {
    for (int c = 1; c <= n + 1; ++c) {
      const int k = c <= n ? perm[static_cast<std::size_t>(c)] : n + 1;
      into[static_cast<std::size_t>(i - 1) * width + static_cast<std::size_t>(k - 1)] = row[static_cast<std::size_t>(c)];
    }
  };
  const auto step = [&](int a) {
    copyRow(forms.ref, a, m[static_cast<std::size_t>(a)]);
    const Interval pivot = at(a, a);
    for (int i = 1; i <= n; ++i) {
      if (i == a || (at(i, a).isPoint() && at(i, a).lo == 0)) continue;
      const std::optional<Interval> factor = IntervalQuotient(at(i, a), pivot);
      if (!factor) return false;
      for (int j = 1; j <= n + 1; ++j) {
        if (j == a) continue;
        const std::optional<Interval> p = IntervalProduct(*factor, at(a, j));
        const std::optional<Interval> d = p ? IntervalDifference(at(i, j), *p) : std::nullopt;
        if (!d) return false;
        at(i, j) = *d;
      }
      // Exactly 0 for every matrix within the intervals, each with its own factor.
      at(i, a) = Interval{};
    }
    return true;
  };
  int rank = 0;
  if (log) {
    for (const EliminationOp& op : *log) {
      switch (op.kind) {
        case EliminationOp::SwapRows: std::swap(m[static_cast<std::size_t>(op.a)], m[static_cast<std::size_t>(op.b)]); break;
        case EliminationOp::SwapColumns:
          for (int i = 1; i <= n; ++i) std::swap(at(i, op.a), at(i, op.b));
          std::swap(perm[static_cast<std::size_t>(op.a)], perm[static_cast<std::size_t>(op.b)]);
          break;
        case EliminationOp::Step:
          if (at(op.a, op.a).holdsZero() || !step(op.a)) return std::nullopt;
          rank = op.a;
          break;
      }
    }
  } else {
    for (int a = 1; a <= n; ++a) {
      int p = a;
      for (int i = a + 1; i <= n; ++i)
        if (std::fabs(at(i, a).lo / 2 + at(i, a).hi / 2) > std::fabs(at(p, a).lo / 2 + at(p, a).hi / 2)) p = i;
      std::swap(m[static_cast<std::size_t>(p)], m[static_cast<std::size_t>(a)]);
      if (at(a, a).holdsZero() || !step(a)) return std::nullopt;
      rank = a;
    }
  }
  for (int i = 1; i <= n; ++i) {
    std::vector<Interval> row = m[static_cast<std::size_t>(i)];
    if (i > rank) {
      copyRow(forms.ref, i, row);
    } else {
      const Interval pivot = at(i, i);
      for (int j = 1; j <= n + 1; ++j) {
        if (j == i) continue;
        const std::optional<Interval> q = IntervalQuotient(row[static_cast<std::size_t>(j)], pivot);
        if (!q) return std::nullopt;
        row[static_cast<std::size_t>(j)] = *q;
      }
      row[static_cast<std::size_t>(i)] = Interval{1, 1};
    }
    copyRow(forms.rref, i, row);
  }
  return forms;
}

// The texts of ref or rref at eight digits, those every system within the
// cells' intervals shares; empty when an entry has none (message 57).
std::vector<std::u16string> formTexts(const std::vector<Interval>& form) {
  std::vector<Rational> centres;
  std::vector<Extended> radii;
  for (const Interval& v : form) {
    centres.push_back(IntervalMidpoint(v));
    radii.push_back(IntervalRadius(v));
  }
  std::optional<std::vector<std::u16string>> texts = CertainTexts(centres, radii, 8, RealFormat);
  return texts ? std::move(*texts) : std::vector<std::u16string>();
}

Matrix midpoints(const std::vector<Interval>& form, int n) {
  Matrix m{};
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n + 1; ++j) {
      const Interval& v = form[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(n + 1) + static_cast<std::size_t>(j - 1)];
      m[i][j] = v.lo / 2 + v.hi / 2;
    }
  return m;
}

// The displayed forms of a system whose cells are not all exact; the last
// column of rref (a unique solution) from the solution's own bound, which
// is closer than the intervals'.
void setForms(LgsSolution& result, const RationalMatrix& centre, const Matrix& radius, int n,
              const std::vector<EliminationOp>* log, const std::vector<Rational>* x, const Vektor* error) {
  result.bounded = true;
  std::optional<IntervalForms> forms = intervalForms(centre, radius, n, log);
  if (!forms) return;
  if (x && error)
    for (int i = 1; i <= n; ++i)
      forms->rref[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(n + 1) + static_cast<std::size_t>(n)] =
          IntervalAround((*x)[static_cast<std::size_t>(i)], (*error)[i]);
  result.ref = midpoints(forms->ref, n);
  result.rref = midpoints(forms->rref, n);
  result.refTexts = formTexts(forms->ref);
  result.rrefTexts = formTexts(forms->rref);
}

// The unique solution x (variable k at k) within error of the true one: its
// texts at 15 digits, or message 57 when one of them has no certain digit.
void setUnique(LgsSolution& result, const std::vector<Rational>& x, const Vektor& error, int n) {
  std::vector<Rational> centres(x.begin() + 1, x.end());
  std::vector<Extended> radii(&error[1], &error[1] + n);
  const std::optional<std::vector<std::u16string>> texts = CertainTexts(centres, radii, 15, GeneralFormat);
  if (!texts) {
    result.outcome = LgsOutcome::DigitsOpen;
    return;
  }
  result.outcome = LgsOutcome::Unique;
  std::u16string t = u"L = { ( ";
  for (int k = 1; k <= n; ++k) t += (*texts)[static_cast<std::size_t>(k - 1)] + (k < n ? u"; " : u"");
  result.text = t + u")}";
}

// A family whose coefficients are exact (every coefficient cell is) and
// whose right sides lie within radii: the constant parts at the digits the
// radii leave them.
class BoundedReduced : public ReducedSystem {
public:
  BoundedReduced(const ExactElimination& e, std::vector<std::u16string> constants)
      : e_(e), constants_(std::move(constants)) {}
  bool pivotIsOne(int i) const override { return i <= e_.rank; }
  bool rightSideIsZero(int i) const override { return i > e_.rank; }  // proven consistent
  std::u16string rightSide(int i) const override { return constants_[static_cast<std::size_t>(i - 1)]; }
  std::u16string term(const std::u16string& name, int i, int c) const override {
    return FormatSignedCoefficient(name, Rational(-e_.f.reduced(i, c)));
  }

private:
  const ExactElimination& e_;
  std::vector<std::u16string> constants_;
};

// A family whose parts are given as texts: the constant part of each pivot
// row, and each parameter's coefficient (empty: none).
class TextReduced : public ReducedSystem {
public:
  TextReduced(int rank, int n, std::vector<std::u16string> constants, std::vector<std::u16string> coefficients)
      : rank_(rank), n_(n), constants_(std::move(constants)), coefficients_(std::move(coefficients)) {}
  bool pivotIsOne(int i) const override { return i <= rank_; }
  bool rightSideIsZero(int i) const override { return i > rank_; }  // proven consistent
  std::u16string rightSide(int i) const override { return constants_[static_cast<std::size_t>(i - 1)]; }
  std::u16string term(const std::u16string& name, int i, int c) const override {
    const std::u16string& t = coefficients_[static_cast<std::size_t>((i - 1) * n_ + c - 1)];
    if (t.empty()) return {};
    if (t == u"1") return u"+" + name;
    if (t == u"-1") return u"-" + name;
    return (t[0] == u'-' ? u"" : u"+") + t + name;
  }

private:
  int rank_, n_;
  std::vector<std::u16string> constants_, coefficients_;
};

// A system of lower rank with a coefficient that is not exact. Its rank is
// below n for every system within the radii only through rows whose every
// cell is exact: when the rows with a radius and a largest independent set
// of the exact rows are rank(A~) rows, and their block in the pivot columns
// is regular for every system within the radii, every such system has the
// same free variables and its family follows from that block (each part
// within the bound of BoundSolution, shown with its certain digits). An
// exact combination of the exact rows without coefficient but with a right
// side: no system within the radii has a solution. Nothing where neither is
// proven (the system stays open).
std::optional<LgsSolution> familyOfExactRows(const CellBounds& cells, int n, const ExactElimination& e,
                                             double budgetNs) {
  const std::optional<KeptRows> kept = KeptRowsOf(cells.centre, cells.radius, n, n + 1, n, budgetNs);
  if (!kept) return std::nullopt;
  LgsSolution result;
  if (kept->exactRankAll > kept->exactRank) {
    result.outcome = LgsOutcome::None;
    result.text = u"L = { }";
    return result;
  }
  const int r = e.rank;
  if (static_cast<int>(kept->rows.size()) != r) return std::nullopt;
  // The kept rows in the pivot columns (variable perm[i] for pivot i).
  std::vector<int> pivots;
  for (int i = 1; i <= r; ++i) pivots.push_back(e.perm[static_cast<std::size_t>(i)]);
  Matrix R{};
  const std::optional<InverseBound> bound = BlockBound(cells.centre, cells.radius, kept->rows, pivots, R, budgetNs);
  if (!bound) return std::nullopt;
  // Column c of the reduced system (a free variable's, or the right sides
  // at n + 1) solves block·y = that column of the kept rows.
  const auto solved = [&](int c, std::vector<Rational>& y, Vektor& error) {
    const int var = c <= n ? e.perm[static_cast<std::size_t>(c)] : n + 1;
    Vektor absY{}, rb{}, none{};
    y.assign(static_cast<std::size_t>(r), Rational(0));
    for (int i = 1; i <= r; ++i) {
      const BigInteger& d = e.f.pivot();
      y[static_cast<std::size_t>(i - 1)] =
          c <= n   ? Rational(e.f.reduced(i, c))
          : d < 0 ? Rational(BigInteger(-e.f.at(i, n + 1)), BigInteger(-d))
                  : Rational(e.f.at(i, n + 1), d);
      absY[i] = MagnitudeAbove(y[static_cast<std::size_t>(i - 1)]);
      rb[i] = cells.radius[kept->rows[static_cast<std::size_t>(i - 1)]][var];
    }
    BoundSolution(*bound, R, absY, rb, none, error);
  };
  std::vector<Rational> y;
  Vektor error{};
  solved(n + 1, y, error);
  std::vector<Extended> radii;
  for (int i = 1; i <= r; ++i) radii.push_back(error[i]);
  std::optional<std::vector<std::u16string>> constants = CertainTexts(y, radii, 15, GeneralFormat);
  std::vector<std::u16string> coefficients(static_cast<std::size_t>(r * n));
  bool certain = constants.has_value();
  for (int c = r + 1; c <= n && certain; ++c) {
    solved(c, y, error);
    for (int i = 1; i <= r && certain; ++i) {
      const Rational v = -y[static_cast<std::size_t>(i - 1)];
      if (v == 0 && error[i] == 0) continue;
      const CertainText t = CertainDigits(v, error[i], 9, GeneralFormat);
      certain = t.digits > 0;
      coefficients[static_cast<std::size_t>((i - 1) * n + c - 1)] = t.text;
    }
  }
  if (!certain) {
    result.outcome = LgsOutcome::DigitsOpen;
    return result;
  }
  constants->resize(static_cast<std::size_t>(n));
  assembleText(result, readSolutionSet(TextReduced(r, n, std::move(*constants), std::move(coefficients)), n), e.perm,
               n);
  return result;
}

// Cells within radii, eliminated exactly beside an identity: [A~ | b~ | I]
// reduces to [rref | E], E the rows' combinations of the original ones
// (A~⁻¹ at full rank). What the true system is follows from E and the
// radii:
// - full rank: unique when ‖|A~⁻¹|·R‖∞ < 1 (so for every system within the
//   radii), the solution within the bound of BoundSolution; else open;
// - lower rank with exact coefficients: no solution when a row without
//   coefficient keeps a right side beyond its bound; a family when every
//   such right side is exactly 0 with bound 0 (the radii take no part);
//   else open;
// - lower rank with a coefficient that is not exact: a family (or none)
//   where exact rows alone lower the rank (familyOfExactRows), else open
//   (the true matrix may have full rank).
// Nothing when the exact elimination would go past its budget.
std::optional<LgsSolution> solveBounded(const CellBounds& cells, int n, double budgetNs) {
  RationalMatrix w(n, 2 * n + 1);
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n + 1; ++j) w.set(i, j, cells.centre.numerator(i, j), cells.centre.denominator(i, j));
    w.set(i, n + 1 + i, Rational(1));
  }
  if (!ExactMayFit(w, n)) return std::nullopt;
  ExactElimination e(w, n, budgetNs);
  if (!e.run() || !e.f.chargeResults(n * n)) return std::nullopt;
  LgsSolution result;
  Matrix RA{};
  bool exactCoefficients = true;
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      RA[i][j] = cells.radius[i][j];
      exactCoefficients = exactCoefficients && RA[i][j] == 0;
    }
  Vektor rb{};
  for (int i = 1; i <= n; ++i) rb[i] = cells.radius[i][n + 1];
  // |E(i, ·)|·rb: how far the right side of row i may move.
  const auto rightSideBound = [&](int i) {
    Extended s = 0;
    for (int j = 1; j <= n; ++j)
      if (rb[j] != 0) s += MagnitudeAbove(e.f.at(i, n + 1 + j), e.denominator(i)) * rb[j];
    return Above(s);
  };
  const auto rightSide = [&](int i) {
    const BigInteger d = e.denominator(i);
    return d < 0 ? Rational(BigInteger(-e.f.at(i, n + 1)), BigInteger(-d)) : Rational(e.f.at(i, n + 1), d);
  };
  if (e.rank == n) {
    std::vector<Rational> x(static_cast<std::size_t>(n) + 1);
    Vektor error{};
    for (int i = 1; i <= n; ++i) x[static_cast<std::size_t>(e.perm[static_cast<std::size_t>(i)])] = rightSide(i);
    if (exactCoefficients) {
      for (int i = 1; i <= n; ++i) error[e.perm[static_cast<std::size_t>(i)]] = rightSideBound(i);
    } else {
      Matrix G{};
      Vektor absX{}, none{};
      for (int i = 1; i <= n; ++i) {
        const int k = e.perm[static_cast<std::size_t>(i)];
        for (int j = 1; j <= n; ++j) G[k][j] = MagnitudeAbove(e.f.at(i, n + 1 + j), e.f.pivot());
        absX[k] = MagnitudeAbove(x[static_cast<std::size_t>(k)]);
      }
      const InverseBound bound = BoundInverse(G, RA, n);
      if (!bound.regular()) {
        result.outcome = LgsOutcome::RankOpen;
        setForms(result, cells.centre, cells.radius, n, &e.log, nullptr, nullptr);
        return result;
      }
      BoundSolution(bound, RA, absX, rb, none, error);
    }
    setUnique(result, x, error, n);
    setForms(result, cells.centre, cells.radius, n, &e.log, &x, &error);
    return result;
  }
  result.outcome = LgsOutcome::RankOpen;
  if (!exactCoefficients) {
    if (std::optional<LgsSolution> family = familyOfExactRows(cells, n, e, budgetNs)) {
      result.outcome = family->outcome;
      result.text = std::move(family->text);
    }
  } else {
    bool consistent = true;
    for (int i = e.rank + 1; i <= n; ++i) {
      const Rational z = rightSide(i);
      const Extended bound = rightSideBound(i);
      if (abs(z) > ExactOf(bound)) {
        result.outcome = LgsOutcome::None;
        result.text = u"L = { }";
        consistent = false;
        break;
      }
      consistent = consistent && z == 0 && bound == 0;
    }
    if (consistent) {
      // The constant parts of the pivot rows, at the digits their radii leave.
      std::vector<Rational> constants;
      std::vector<Extended> radii;
      for (int i = 1; i <= e.rank; ++i) {
        constants.push_back(rightSide(i));
        radii.push_back(rightSideBound(i));
      }
      std::optional<std::vector<std::u16string>> texts = CertainTexts(constants, radii, 15, GeneralFormat);
      if (!texts) {
        result.outcome = LgsOutcome::DigitsOpen;
      } else {
        texts->resize(static_cast<std::size_t>(n));
        assembleText(result, readSolutionSet(BoundedReduced(e, std::move(*texts)), n), e.perm, n);
      }
    }
  }
  setForms(result, cells.centre, cells.radius, n, &e.log, nullptr, nullptr);
  return result;
}

// Past the budget of the exact elimination: the cells taken to 50 digits
// (their rounding joins the radii), an inverse verified by its residuals,
// and the solution refined once by its residual. Unique when the verified
// bound proves it, with the digits the bound leaves; else open (a rank
// below n is never claimed here).
LgsSolution solveVerified(const CellBounds& cells, int n) {
  LgsSolution result;
  result.outcome = LgsOutcome::RankOpen;
  // The forms are eliminated from the cells taken to 168 bits within R, not
  // from the cells' rationals: a cell's exact value may have thousands of
  // bits.
  Matrix R = cells.radius;
  const WideMatrix W = WideCells(cells.centre, R);
  const RationalMatrix nearest = W.Exact();
  const std::optional<WideInverse> inverse = VerifiedWideInverse(W, n);
  const std::optional<InverseBound> bound =
      inverse ? std::optional<InverseBound>(BoundInverse(inverse->G, R, n)) : std::nullopt;
  if (!bound || !bound->regular()) {
    setForms(result, nearest, R, n, nullptr, nullptr, nullptr);
    return result;
  }
  std::vector<Wide> b(static_cast<std::size_t>(n) + 1), xw;
  Vektor rb{}, residual{}, absX{}, error{};
  for (int i = 1; i <= n; ++i) {
    b[static_cast<std::size_t>(i)] = W(i, n + 1);
    rb[i] = R[i][n + 1];
  }
  SolveWide(W, inverse->C, n, b, xw, residual);
  std::vector<Rational> x(static_cast<std::size_t>(n) + 1);
  for (int i = 1; i <= n; ++i) {
    const Wide& v = xw[static_cast<std::size_t>(i)];
    if (!boost::multiprecision::isfinite(v)) {
      setForms(result, nearest, R, n, nullptr, nullptr, nullptr);
      return result;
    }
    x[static_cast<std::size_t>(i)] = ExactOfWide(v);
    absX[i] = WideMagnitudeAbove(v);
  }
  BoundSolution(*bound, R, absX, rb, residual, error);
  setUnique(result, x, error, n);
  setForms(result, nearest, R, n, nullptr, &x, &error);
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

LgsSolution SolveLGS(const MatrixReading& A, int n, double budgetNs) {
  checkOrder(n);
  const CellBounds cells = BoundsOf(A, n, n + 1);
  if (cells.exact) {
    if (ExactMayFit(cells.centre, n))
      if (std::optional<LgsSolution> s = solveExactly(cells.centre, n, budgetNs)) return std::move(*s);
  } else if (std::optional<LgsSolution> s = solveBounded(cells, n, budgetNs)) {
    return std::move(*s);
  }
  // Past the budget: numbers too long for the exact path in its time.
  return solveVerified(cells, n);
}

LgsSolution SolveLGS(const Matrix& A, int n) {
  checkOrder(n);
  return SolveLGS(DecimalReading(A, n, n + 1), n);
}

QStringList LgsMemoLines(const Matrix& A, int n, const LgsSolution& solution, bool showRef, bool showRref) {
  return LgsMemoLines(MatrixReading::Of(A), n, solution, showRef, showRref);
}

QStringList LgsMemoLines(const MatrixReading& A, int n, const LgsSolution& solution, bool showRef, bool showRref) {
  QStringList lines{QString()};
  // The equations from the exact values when every cell read exactly, else
  // with the digits the cells' terms are known to.
  const EntryText text = ReadingTexts(A, n, n + 1);
  const auto negative = [&](int r, int c) {
    const std::u16string t = text(r, c, false);
    return !t.empty() && t.front() == u'-';
  };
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
    lines << lgsQ(line);
  }
  // An echelon form: exact, or the digits every system within the cells'
  // accuracy shares (message 57 when an entry has none).
  const auto form = [&](const QString& heading, const Matrix& m, const std::optional<RationalMatrix>& exact,
                        const std::vector<std::u16string>& texts) {
    lines << QString() << heading;
    if (!solution.bounded)
      addEchelonLines(lines, EntryTexts(m, exact ? &*exact : nullptr), n);
    else if (texts.empty())
      lines << GetMessageText(DigitsOpenMessage);
    else
      addEchelonLines(lines, TextsEntry(texts, n + 1), n);
  };
  if (showRef) form(QStringLiteral("ref(A) :"), solution.ref, solution.exactRef, solution.refTexts);
  if (showRref) form(QStringLiteral("rref(A) :"), solution.rref, solution.exactRref, solution.rrefTexts);
  lines << QString();
  switch (solution.outcome) {
    case LgsOutcome::Universal: lines << GetMessageText(37); break;
    case LgsOutcome::RankOpen: lines << GetMessageText(RankOpenMessage); break;
    case LgsOutcome::DigitsOpen: lines << GetMessageText(DigitsOpenMessage); break;
    default: lines << lgsQ(solution.text);
  }
  return lines;
}

void RegisterLgsTexts() {
  static const TextPageRegistration de{ILGS, TextLanguage::German, kLgsDe};
  static const TextPageRegistration en{ILGS, TextLanguage::English, kLgsEn};
  static const TextPageRegistration fr{ILGS, TextLanguage::French, kLgsFr};
}

}  // namespace zw