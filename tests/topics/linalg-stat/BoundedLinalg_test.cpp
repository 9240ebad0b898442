// Systems, inverses, determinants, ranks and pseudo-inverses of matrices
// with cells that are not exact (√2, k·π/k, sin k, in rows scaled by their
// own powers of ten, Hilbert-type), read as the windows read their grids,
// against an oracle written here: every cell's true value to 50 digits
// (Boost), then exact rational elimination of those. No verdict may be
// false (a unique solution, "invertible", a rank, a family only where the
// true matrix has it) and no shown digit wrong (each shown number is the
// true value rounded at its last digit). The worst errors are printed.
#include <gtest/gtest.h>

#include <boost/math/constants/constants.hpp>
#include <QLineEdit>
#include <QRegularExpression>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "common/TextMeasurer.h"
#include "kernel/ExactMatrix.h"
#include "shell/kit/Grids.h"
#include "tests/kernel/exact_oracle.h"
#include "tests/kernel/term_oracle.h"
#include "tests/topics/linalg-stat/LinalgTestBase.h"
#include "tests/topics/linalg-stat/ShownNumbers.h"
#include "topics/linalg-stat/LGS.h"
#include "topics/linalg-stat/MatInv.h"
#include "topics/linalg-stat/MatMul.h"
#include "topics/linalg-stat/MatrixKit.h"
#include "topics/linalg-stat/MatrixWindowKit.h"
#include "topics/linalg-stat/Pseudo.h"

namespace zw {
namespace {
using shown::str;

using oracle::Q;
using oracle::Z;
using F50 = boost::multiprecision::cpp_bin_float_50;
using BoundedLinalg = LinalgCompute;


// A cell: its text and its true value.
struct Cell {
  QString text;
  F50 value;
};

// The kinds of cell texts.
enum class Term { Whole, Root, PiRatio, Pi, Sine };

Cell cell(Term t, int m) {
  const F50 pi = boost::math::constants::pi<F50>();
  switch (t) {
    case Term::Whole: return {QString::number(m), F50(m)};
    case Term::Root: return {QStringLiteral("%1*sqrt(2)").arg(m), m * sqrt(F50(2))};
    case Term::PiRatio: return {QStringLiteral("%1*pi/pi").arg(m), F50(m)};
    case Term::Pi: return {QStringLiteral("pi*%1").arg(m), pi * m};
    case Term::Sine: return {QStringLiteral("sin(%1)").arg(m), sin(F50(m))};
  }
  return {};
}

// A row scaled by 10^e, typed as "(…)*1E-7".
void scale(std::vector<Cell>& row, int e) {
  if (e == 0) return;
  for (Cell& c : row) {
    c.text = QStringLiteral("(") + c.text + QStringLiteral(")*1E%1").arg(e);
    c.value *= boost::multiprecision::pow(F50(10), e);
  }
}

using Cells = std::vector<std::vector<Cell>>;

MatrixReading readGrid(const Cells& rows) {
  StringGrid grid;
  grid.setRowCount(static_cast<int>(rows.size()) + 1);
  grid.setColCount(static_cast<int>(rows[0].size()) + 1);
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size(); ++c)
      grid.setCells(static_cast<int>(c) + 1, static_cast<int>(r) + 1, rows[r][c].text);
  return ReadMatrixReading(&grid, static_cast<int>(rows.size()), static_cast<int>(rows[0].size()));
}

using FRows = std::vector<std::vector<F50>>;

FRows truth(const Cells& rows) {
  FRows f(rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (const Cell& c : rows[r]) f[r].push_back(c.value);
  return f;
}

// The oracle: Gauss–Jordan with partial pivoting in 50 digits (the true
// values to about 50 − log10(condition) digits: 34 and more here). A pivot
// below 1e-40 of its column's size counts as 0.
struct Reduced50 {
  FRows m;
  int rank = 0;
  F50 det = 1;
  Q at(std::size_t i, std::size_t j) const { return Q(m[i][j]); }
};

Reduced50 gaussJordan50(FRows m, int pivotCols) {
  Reduced50 r;
  const int rows = static_cast<int>(m.size()), cols = static_cast<int>(m[0].size());
  for (int c = 0; c < pivotCols && r.rank < rows; ++c) {
    int p = r.rank;
    F50 size = 0;
    for (int i = r.rank; i < rows; ++i) {
      if (abs(m[i][c]) > abs(m[p][c])) p = i;
      size = std::max(size, F50(abs(m[i][c])));
    }
    for (int i = 0; i < rows; ++i) size = std::max(size, F50(abs(m[i][c])));
    if (size == 0 || abs(m[p][c]) <= size * F50(1e-40)) {
      r.det = 0;
      continue;
    }
    if (p != r.rank) {
      std::swap(m[p], m[r.rank]);
      r.det = -r.det;
    }
    const F50 piv = m[r.rank][c];
    r.det *= piv;
    for (int j = 0; j < cols; ++j) m[r.rank][j] /= piv;
    for (int i = 0; i < rows; ++i)
      if (i != r.rank && m[i][c] != 0) {
        const F50 f = m[i][c];
        for (int j = 0; j < cols; ++j) m[i][j] -= f * m[r.rank][j];
      }
    ++r.rank;
  }
  if (r.rank < rows || pivotCols != rows) r.det = 0;
  r.m = std::move(m);
  return r;
}

// What the shown numbers met: the worst error relative to the true value,
// the fewest digits shown, and how many were checked.
struct Tally {
  double worst = 0;
  int fewest = 99, checked = 0;
};

// The shown text is the true value rounded at its last digit, with at most
// `most` digits; "0" is allowed for a true 0 and where the true value lies
// within half a unit of the last digit the largest entry of its result
// shows (`zeroScale`).
::testing::AssertionResult shownTrue(const std::u16string& text, const Q& value, int most, const Q& zeroScale,
                                     Tally& tally) {
  if (text.empty()) return ::testing::AssertionFailure() << "empty text";
  const shown::Number s = shown::Read(text);
  if (s.value == 0) {
    const Q a = value < 0 ? Q(-value) : value;
    if (a <= zeroScale) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "0 shown for " << value.str(20);
  }
  ++tally.checked;
  tally.fewest = std::min(tally.fewest, s.digits);
  const Q off = value - s.value;
  if (value != 0) tally.worst = std::max(tally.worst, static_cast<double>(abs(off) / abs(value)));
  if (s.digits > most) return ::testing::AssertionFailure() << str(text) << " has more than " << most << " digits";
  if (shown::RoundsTo(s, value)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << str(text) << " is not the true " << value.str(25) << " rounded";
}

// Half a unit of the last shown digit of the largest of the shown numbers.
Q zeroScaleOf(const std::vector<std::u16string>& texts) {
  Q largest = -1, scaleOfLargest = 0;
  for (const std::u16string& t : texts) {
    const shown::Number s = shown::Read(t);
    const Q a = s.value < 0 ? Q(-s.value) : s.value;
    if (s.value != 0 && a > largest) {
      largest = a;
      scaleOfLargest = s.unit / 2;
    }
  }
  return scaleOfLargest;
}

std::vector<std::u16string> solutionEntries(const std::u16string& text) {
  std::vector<std::u16string> out;
  const std::size_t open = text.find(u"( ");
  const std::u16string body = text.substr(open + 2, text.size() - open - 4);
  std::size_t from = 0;
  while (true) {
    const std::size_t to = body.find(u"; ", from);
    out.push_back(body.substr(from, to == std::u16string::npos ? std::u16string::npos : to - from));
    if (to == std::u16string::npos) break;
    from = to + 2;
  }
  return out;
}

enum class Shape { Mixed, ScaledRows, Hilbert, Singular };
const char* kShapeNames[] = {"mixed terms", "rows scaled by their own 10^e", "Hilbert-type with π/π cells",
                             "singular (a row the sum of two)"};

// An n × (n + extra) matrix of the shape; Singular has the last row the sum
// of the first two, with terms in them, so that no cell makes it regular.
Cells generate(std::mt19937& gen, Shape shape, int n, int extra) {
  std::uniform_int_distribution<int> small(-9, 9), termKind(0, 9), sine(1, 20);
  const int cols = n + extra;
  Cells m(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < cols; ++j) {
      if (shape == Shape::Hilbert && j < n) {
        // 1/(i + j + 1), a few of them written k·(1/k')·π/π.
        const int d = i + j + 1;
        const bool pi = (i * 7 + j * 3 + n) % 11 == 0;
        m[i].push_back({pi ? QStringLiteral("1/%1*pi/pi").arg(d) : QStringLiteral("1/%1").arg(d), F50(1) / d});
        continue;
      }
      int k = small(gen);
      if (k == 0 && i == j) k = 5;  // keep the diagonal alive
      const int t = termKind(gen);
      const Term term = t < 5 ? Term::Whole : t < 7 ? Term::Root : t == 7 ? Term::PiRatio : t == 8 ? Term::Pi : Term::Sine;
      m[i].push_back(term == Term::Sine ? cell(term, sine(gen)) : cell(term, k));
    }
  if (shape == Shape::Hilbert)  // at least one π cell
    m[0][static_cast<std::size_t>(n - 1)] = {QStringLiteral("1/%1*pi/pi").arg(n), F50(1) / n};
  // At least one term in every matrix.
  bool term = false;
  for (const auto& row : m)
    for (const Cell& c : row) term = term || c.text.contains(u'i') || c.text.contains(u'q');
  if (!term) m[0][0] = cell(Term::Root, 3);
  if (shape == Shape::ScaledRows)
    for (auto& row : m) scale(row, std::uniform_int_distribution<int>(-12, 10)(gen));
  if (shape == Shape::Singular && n >= 3) {
    // Terms in the first two rows, the last their sum written as one term.
    m[0][0] = cell(Term::Root, 3);
    m[1][1] = cell(Term::Pi, 2);
    for (int j = 0; j < cols; ++j)
      m[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(j)] = {
          QStringLiteral("(") + m[0][j].text + QStringLiteral(")+(") + m[1][j].text + QStringLiteral(")"),
          m[0][j].value + m[1][j].value};
  }
  return m;
}

// What one path met: the shown numbers of solutions, inverses and
// determinants, and the verdicts.
struct PathTally {
  Tally systems, inverses, determinants;
  int unique = 0, digitsOpen = 0, invertible = 0, singularOk = 0;
  int rankOpen[4] = {};
};

// Both paths: the exact elimination of the cells' rationals, and past its
// budget (budget 0) the inverse verified in extended reals.
TEST_F(BoundedLinalg, SystemsAndInversesAgainstTheFiftyDigitOracle) {
  std::mt19937 gen(20240611);
  PathTally paths[2];
  const double budgets[2] = {ExactBudgetNs, 0};
  int trials[4] = {};
  for (int trial = 0; trial < 240; ++trial) {
    const Shape shape = static_cast<Shape>(trial % 4);
    const int n = std::max(shape == Shape::Singular ? 3 : 2, 2 + (trial / 4) % 11);  // 2 … 12
    ++trials[static_cast<int>(shape)];
    const Cells rows = generate(gen, shape, n, 1);
    const Reduced50 o = gaussJordan50(truth(rows), n);
    const bool regular = shape != Shape::Singular;
    Cells square = rows;
    for (auto& row : square) row.pop_back();
    FRows augmented = truth(square);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) augmented[i].push_back(i == j ? 1 : 0);
    const Reduced50 inv = gaussJordan50(augmented, n);
    const MatrixReading a = readGrid(rows), sq = readGrid(square);
    for (int path = 0; path < 2; ++path) {
      PathTally& t = paths[path];
      const std::string what = "trial " + std::to_string(trial) + " (" + kShapeNames[static_cast<int>(shape)] +
                               ", n = " + std::to_string(n) + (path ? ", verified float path" : "") + ")";
      if (regular) {
        ASSERT_EQ(o.rank, n) << what << ": the generator's matrix is singular";
      }
      ASSERT_FALSE(a.exact.has_value()) << what;

      // The system.
      const LgsSolution s = SolveLGS(a, n, budgets[path]);
      const std::string said = what + ": " + str(s.text);
      if (!regular) {
        EXPECT_EQ(s.outcome, LgsOutcome::RankOpen) << said;
      } else if (s.outcome == LgsOutcome::RankOpen) {
        ++t.rankOpen[static_cast<int>(shape)];
      } else if (s.outcome == LgsOutcome::DigitsOpen) {
        ++t.digitsOpen;
      } else {
        ASSERT_EQ(s.outcome, LgsOutcome::Unique) << said;
        ++t.unique;
        const std::vector<std::u16string> x = solutionEntries(s.text);
        ASSERT_EQ(static_cast<int>(x.size()), n) << said;
        const Q zero = zeroScaleOf(x);
        for (int i = 0; i < n; ++i)
          EXPECT_TRUE(shownTrue(x[i], o.at(i, n), 15, zero, t.systems)) << said << " x" << i + 1;
      }

      // The inverse, its rank and determinant, of the coefficients.
      const MatInvResult r = ComputeMatInv(sq, n, budgets[path]);
      if (!regular) {
        EXPECT_FALSE(r.invertible) << what;
        EXPECT_TRUE(r.rankOpen || r.rankUnknown) << what;
        t.singularOk += r.rankOpen || r.rankUnknown;
        continue;
      }
      if (r.rankOpen) continue;
      ASSERT_TRUE(r.invertible) << what;
      ++t.invertible;
      EXPECT_EQ(r.rank, n) << what;
      if (!r.inverseTexts.empty()) {
        const Q zero = zeroScaleOf(r.inverseTexts);
        for (int i = 0; i < n; ++i)
          for (int j = 0; j < n; ++j)
            EXPECT_TRUE(shownTrue(r.inverseTexts[static_cast<std::size_t>(i * n + j)], inv.at(i, n + j), 8, zero, t.inverses))
                << what << " inverse " << i << "," << j;
        const Q copyZero = zeroScaleOf(r.copyTexts);
        for (int i = 0; i < n; ++i)
          for (int j = 0; j < n; ++j)
            EXPECT_TRUE(shownTrue(r.copyTexts[static_cast<std::size_t>(i * n + j)], inv.at(i, n + j), 15, copyZero, t.inverses))
                << what << " copy " << i << "," << j;
      }
      if (!r.detText.empty()) {
        EXPECT_TRUE(shownTrue(r.detText, Q(inv.det), 8, Q(0), t.determinants)) << what << " det";
      }
    }
  }
  for (int path = 0; path < 2; ++path) {
    const PathTally& t = paths[path];
    std::printf("%s: systems %d unique (%d numbers, fewest digits %d, worst relative error %.3g), %d with digits "
                "open; rank open for regular systems: mixed %d/%d, scaled rows %d/%d, Hilbert-type %d/%d\n",
                path ? "verified float path" : "exact path on the cells' rationals", t.unique, t.systems.checked,
                t.systems.fewest, t.systems.worst, t.digitsOpen, t.rankOpen[0], trials[0], t.rankOpen[1], trials[1],
                t.rankOpen[2], trials[2]);
    std::printf("  inverses: %d invertible (%d entries, fewest digits %d, worst %.3g); determinants: fewest digits %d, "
                "worst %.3g; %d/%d singular matrices not called invertible\n",
                t.invertible, t.inverses.checked, t.inverses.fewest, t.inverses.worst, t.determinants.fewest,
                t.determinants.worst, t.singularOk, trials[3]);
    // Well-posed systems of terms are decided, not left open.
    EXPECT_EQ(t.rankOpen[0] + t.rankOpen[1], 0) << path;
    EXPECT_GT(t.unique, 150) << path;
  }
}

// Pseudo-inverses of n × m matrices with terms: an inverse of Aᵀ·A (A·Aᵀ)
// only where the true one has full rank; every shown digit of the products,
// their inverses and the pseudo-inverses the true value's.
TEST_F(BoundedLinalg, PseudoInversesAgainstTheFiftyDigitOracle) {
  std::mt19937 gen(31415);
  Tally tally;
  int left = 0, right = 0, open = 0;
  for (int trial = 0; trial < 90; ++trial) {
    const int n = 2 + trial % 6, m = 2 + (trial / 6) % 6;
    const Shape shape = trial % 3 == 2 ? Shape::ScaledRows : Shape::Mixed;
    Cells rows = generate(gen, shape, n, m - n);
    if (m < n)
      for (auto& row : rows) row.resize(static_cast<std::size_t>(m));
    const std::string what = "trial " + std::to_string(trial) + " " + std::to_string(n) + " × " + std::to_string(m);
    const PseudoResult r = ComputePseudo(readGrid(rows), n, m);
    ASSERT_TRUE(r.texts.has_value()) << what;
    const FRows A = truth(rows);
    const int rank = gaussJordan50(A, m).rank;
    EXPECT_TRUE(!r.leftExists || rank == m) << what;
    EXPECT_TRUE(!r.rightExists || rank == n) << what;
    EXPECT_TRUE(r.leftExists || r.leftOpen || rank < m) << what << ": a left inverse not found";
    EXPECT_TRUE(r.rightExists || r.rightOpen || rank < n) << what << ": a right inverse not found";
    open += r.leftOpen + r.rightOpen;
    // The oracle: Aᵀ·A and A·Aᵀ, their inverses and the pseudo-inverses.
    FRows At(static_cast<std::size_t>(m), std::vector<F50>(static_cast<std::size_t>(n)));
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < m; ++j) At[j][i] = A[i][j];
    const auto multiply = [](const FRows& x, const FRows& y) {
      FRows z(x.size(), std::vector<F50>(y[0].size(), F50(0)));
      for (std::size_t i = 0; i < x.size(); ++i)
        for (std::size_t j = 0; j < y[0].size(); ++j)
          for (std::size_t k = 0; k < y.size(); ++k) z[i][j] += x[i][k] * y[k][j];
      return z;
    };
    const auto inverse = [](const FRows& p) {
      const std::size_t k = p.size();
      FRows aug = p;
      for (std::size_t i = 0; i < k; ++i)
        for (std::size_t j = 0; j < k; ++j) aug[i].push_back(i == j ? 1 : 0);
      const Reduced50 red = gaussJordan50(aug, static_cast<int>(k));
      FRows inv(k);
      for (std::size_t i = 0; i < k; ++i) inv[i].assign(red.m[i].begin() + static_cast<long>(k), red.m[i].end());
      return inv;
    };
    const auto check = [&](const std::vector<std::u16string>& texts, const FRows& want, const std::string& which) {
      if (texts.empty()) return;  // message 57
      const Q zero = zeroScaleOf(texts);
      for (std::size_t i = 0; i < want.size(); ++i)
        for (std::size_t j = 0; j < want[i].size(); ++j)
          EXPECT_TRUE(shownTrue(texts[i * want[i].size() + j], Q(want[i][j]), 8, zero, tally)) << what << " " << which;
    };
    const FRows AtA = multiply(At, A), AAt = multiply(A, At);
    check(r.texts->AtA, AtA, "AᵀA");
    check(r.texts->AAt, AAt, "AAᵀ");
    if (r.leftExists) {
      ++left;
      const FRows inv = inverse(AtA);
      check(r.texts->AtAInverse, inv, "(AᵀA)⁻¹");
      check(r.texts->left, multiply(inv, At), "left inverse");
    }
    if (r.rightExists) {
      ++right;
      const FRows inv = inverse(AAt);
      check(r.texts->AAtInverse, inv, "(AAᵀ)⁻¹");
      check(r.texts->right, multiply(At, inv), "right inverse");
    }
  }
  std::printf("bounded pseudo-inverses: %d left, %d right, %d open; %d numbers, fewest digits %d, worst %.3g\n", left,
              right, open, tally.checked, tally.fewest, tally.worst);
  EXPECT_GT(left + right, 60);
}

// The copies at 15 digits (inverse, product) and the solutions are read as
// what they are, 15-digit numbers whose trailing zeros are left out: each
// must be the true value rounded at the 15th digit. The cells' terms are
// taken to 40 digits, so a near-tie of the 15th digit (…4319498 shown as
// …432, i.e. …4320) is decided by the cells' own accuracy, not by their
// extended reals; past the exact budget the verified inverse is computed
// in 50-digit floats for the same reason. A true value exactly at a tie
// (√2·√2 in a product of decimals) no enclosure decides: there the 14
// certain digits stand, and the check leaves it out.
TEST_F(BoundedLinalg, CopiesAreTheTrueValueRoundedAtFifteenDigits) {
  std::mt19937 gen(27182);
  int checked = 0;
  // t as a 15-digit number: the unit of its 15th significant digit.
  const auto fifteen = [&](const std::u16string& text, const Q& truth, const std::string& what) {
    const shown::Number s = shown::Read(text);
    if (s.value == 0) return;  // the zero rule, checked by the other tests
    shown::Number padded = s;
    padded.unit = s.unit / shown::Power10(15 - s.digits);
    // Within 10^-30 of a tie of the 15th digit (the oracle's own accuracy).
    const Q steps = abs(truth) / padded.unit;
    const Q half(1, 2), off = abs(steps - Q(Z(numerator(steps) / denominator(steps))) - half);
    if (s.digits < 15 && off < Q(1, 1000000) * shown::Power10(-24)) return;
    ++checked;
    EXPECT_TRUE(shown::RoundsTo(padded, truth)) << what << ": " << str(text) << " for " << truth.str(25);
  };
  for (int trial = 0; trial < 120; ++trial) {
    const Shape shape = trial % 2 ? Shape::ScaledRows : Shape::Mixed;
    const int n = 2 + trial % 7;
    const std::string what = "trial " + std::to_string(trial) + " n = " + std::to_string(n);
    const Cells rows = generate(gen, shape, n, 1);
    Cells square = rows;
    for (auto& row : square) row.pop_back();
    const FRows A = truth(square);
    FRows augmented = A;
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) augmented[i].push_back(i == j ? 1 : 0);
    const Reduced50 inv = gaussJordan50(augmented, n);
    const Reduced50 o = gaussJordan50(truth(rows), n);
    for (const double budget : {ExactBudgetNs, 0.0}) {
      const std::string road = what + (budget == 0 ? " verified float path" : "");
      const MatInvResult r = ComputeMatInv(readGrid(square), n, budget);
      if (r.invertible && !r.copyTexts.empty())
        for (int i = 0; i < n; ++i)
          for (int j = 0; j < n; ++j)
            fifteen(r.copyTexts[static_cast<std::size_t>(i * n + j)], inv.at(i, n + j), road + " inverse");
      const LgsSolution x = SolveLGS(readGrid(rows), n, budget);
      if (x.outcome == LgsOutcome::Unique) {
        const std::vector<std::u16string> entries = solutionEntries(x.text);
        for (int i = 0; i < n; ++i) fifteen(entries[static_cast<std::size_t>(i)], o.at(i, n), road + " solution");
      }
    }
    // A·A⁻¹'s neighbour: the product of A with itself.
    const MatMulResult p = ComputeMatMul(readGrid(square), readGrid(square), n, n, n);
    if (!p.copyTexts.empty())
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
          F50 v = 0;
          for (int k = 0; k < n; ++k) v += A[i][k] * A[k][j];
          fifteen(p.copyTexts[static_cast<std::size_t>(i * n + j)], Q(v), what + " product");
        }
  }
  EXPECT_GT(checked, 6000);
}

// Past the exact budget a matrix of typed decimals goes the verified float
// road. Against exact rational elimination, each copied entry of its
// inverse and each entry of a system's solution, read as the 15-digit
// number it stands for, is the true value rounded: at near-ties closer than
// an extended real resolves (10^-25 from the boundary) too, and for
// matrices of condition up to 10^22, which are all decided.
TEST_F(BoundedLinalg, VerifiedPathDigitsAgainstExactRationals) {
  const auto fifteenTrue = [](const std::u16string& text, const Q& truth) -> ::testing::AssertionResult {
    const shown::Number s = shown::Read(text);
    if (s.value == 0) {
      if (truth == 0) return ::testing::AssertionSuccess();
      return ::testing::AssertionFailure() << "0 shown for " << truth.str(25);
    }
    shown::Number padded = s;
    padded.unit = s.unit / shown::Power10(15 - s.digits);
    const Q steps = abs(truth) / padded.unit;
    const bool tie = steps - Q(Z(numerator(steps) / denominator(steps))) == Q(1, 2);
    if (s.digits > 15 || !(shown::RoundsTo(padded, truth) || (tie && shown::RoundsTo(s, truth))))
      return ::testing::AssertionFailure() << str(text) << " for " << truth.str(30);
    return ::testing::AssertionSuccess();
  };
  // [[1, x], [0, 1]]⁻¹ = [[1, −x], [0, 1]]; the system with right sides
  // (0, −1) has x1 = x.
  struct Tie {
    const char* x;
    const char16_t* copy;
  };
  const Tie ties[] = {
      {"1,23456789012345500000000001", u"-1,23456789012346"},
      {"1,23456789012345499999999999", u"-1,23456789012345"},
      {"-3,3304272903431949999999999998E-8", u"3,33042729034319E-8"},
      {"9,99999999999999500000000001E20", u"-1E21"},
  };
  for (const Tie& t : ties) {
    const QString x = QString::fromLatin1(t.x);
    const Cells m = {{{QStringLiteral("1"), F50(1)}, {x, F50(0)}}, {{QStringLiteral("0"), F50(0)}, {QStringLiteral("1"), F50(1)}}};
    Cells system = m;
    system[0].push_back({QStringLiteral("0"), F50(0)});
    system[1].push_back({QStringLiteral("-1"), F50(-1)});
    const MatInvResult r = ComputeMatInv(readGrid(m), 2, 0);
    ASSERT_EQ(r.copyTexts.size(), 4u) << t.x;
    EXPECT_EQ(str(r.copyTexts[1]), str(t.copy)) << t.x;
    const LgsSolution s = SolveLGS(readGrid(system), 2, 0);
    const std::u16string x1 = t.copy[0] == u'-' ? std::u16string(t.copy + 1) : u"-" + std::u16string(t.copy);
    EXPECT_EQ(str(s.text), "L = { ( " + str(x1) + "; -1)}") << t.x;
  }
  // Random matrices of decimals, every other one with its last row within
  // 10^-k of its first (condition about 10^k).
  std::mt19937 gen(1618);
  std::uniform_int_distribution<int> digits(-999, 999), places(0, 3), near(3, 22);
  int entries = 0;
  for (int trial = 0; trial < 1200; ++trial) {
    const int n = 2 + trial % 5;
    const auto size = static_cast<std::size_t>(n);
    oracle::QRows q(size, std::vector<Q>(size + 1));
    for (auto& row : q)
      for (Q& v : row) v = Q(digits(gen)) * shown::Power10(-places(gen));
    if (trial % 2) {
      const Q eps = shown::Power10(-near(gen));
      for (std::size_t j = 0; j <= size; ++j) q[size - 1][j] = q[0][j] + eps * digits(gen);
    }
    Cells rows(size);
    for (std::size_t i = 0; i < size; ++i)
      for (const Q& v : q[i]) rows[i].push_back({QString::fromStdU16String(oracle::General(v, 60)), F50(0)});
    Cells square = rows;
    for (auto& row : square) row.pop_back();
    oracle::QRows augmented = q;
    for (std::size_t i = 0; i < size; ++i) {
      augmented[i].pop_back();
      for (std::size_t j = 0; j < size; ++j) augmented[i].push_back(i == j ? 1 : 0);
    }
    const oracle::Reduced inv = oracle::GaussJordan(augmented, n);
    if (inv.rank < n) continue;
    const oracle::Reduced solution = oracle::GaussJordan(q, n);
    const std::string what = "trial " + std::to_string(trial) + " n = " + std::to_string(n);
    const MatInvResult r = ComputeMatInv(readGrid(square), n, 0);
    ASSERT_TRUE(r.invertible) << what;
    ASSERT_EQ(r.copyTexts.size(), size * size) << what;
    for (std::size_t i = 0; i < size; ++i)
      for (std::size_t j = 0; j < size; ++j) {
        ++entries;
        EXPECT_TRUE(fifteenTrue(r.copyTexts[i * size + j], inv.m[i][size + j])) << what << " inverse " << i << "," << j;
      }
    const LgsSolution x = SolveLGS(readGrid(rows), n, 0);
    ASSERT_EQ(x.outcome, LgsOutcome::Unique) << what;
    const std::vector<std::u16string> shownX = solutionEntries(x.text);
    for (std::size_t i = 0; i < size; ++i)
      EXPECT_TRUE(fifteenTrue(shownX[i], solution.m[i][size])) << what << " x" << i + 1;
  }
  EXPECT_GT(entries, 12000);
}

// Cells such as sin(pi) hold 0 within their accuracy: a matrix is decided
// where every matrix within the cells' intervals shares the verdict (the
// true 0 then gives its digits), and open where the 0 decides the rank.
TEST_F(BoundedLinalg, CellsWhoseTermIsZero) {
  struct Case {
    Cells cells;
    bool invertible;
    std::vector<std::u16string> inverse;  // the copy's texts
  };
  const auto c = [](const char* text) { return Cell{QString::fromLatin1(text), F50(0)}; };
  const Case cases[] = {
      {{{c("sin(pi)"), c("1")}, {c("1"), c("cos(pi/2)")}}, true, {u"0", u"1", u"1", u"0"}},
      {{{c("1"), c("sin(2*pi)")}, {c("tan(pi)"), c("2")}}, true, {u"1", u"0", u"0", u"0,5"}},
      {{{c("2"), c("1"), c("cos(3*pi/2)")}, {c("1"), c("1"), c("0")}, {c("0"), c("0"), c("4")}},
       true,
       {u"1", u"-1", u"0", u"-1", u"2", u"0", u"0", u"0", u"0,25"}},
      // Singular only if the cell is exactly 0: not provable.
      {{{c("1"), c("2")}, {c("2"), c("4+sin(pi)")}}, false, {}},
      {{{c("cos(pi/2)"), c("0")}, {c("0"), c("1")}}, false, {}},
  };
  for (const Case& k : cases) {
    const int n = static_cast<int>(k.cells.size());
    const MatInvResult r = ComputeMatInv(readGrid(k.cells), n);
    const std::string what = k.cells[0][0].text.toStdString() + " … " + k.cells[n - 1][n - 1].text.toStdString();
    EXPECT_EQ(r.invertible, k.invertible) << what;
    EXPECT_EQ(r.rankOpen, !k.invertible) << what;
    std::vector<std::string> got, want;
    for (const auto& t : r.copyTexts) got.push_back(str(t));
    for (const auto& t : k.inverse) want.push_back(str(t));
    EXPECT_EQ(got, want) << what;
    Cells system = k.cells;
    for (auto& row : system) row.push_back(Cell{QStringLiteral("1"), F50(1)});
    EXPECT_EQ(SolveLGS(readGrid(system), n).outcome, k.invertible ? LgsOutcome::Unique : LgsOutcome::RankOpen) << what;
  }
}

// Cells whose terms reach the edges of their functions (erf of a number far
// below the doubles' normal range, int below 0, an argument next to 1, a
// huge one of sin): the inverse's entries and the determinant are their
// true values rounded at the digits shown (an MPFR oracle of each cell),
// with the diagonal matrix's inverse and determinant worked out there.
TEST_F(BoundedLinalg, CellsAtTheEdgesOfTheirFunctions) {
  namespace t = term_oracle;
  using t::Kind;
  const auto num = [](const char* d) { return t::Num(d); };
  const auto times = [](t::TermPtr a, t::TermPtr b) { return t::Op(Kind::Mul, std::move(a), std::move(b)); };
  const std::vector<t::TermPtr> diagonal = {
      times(t::Fn("erf", num("1E-320")), num("1E320")),
      times(t::Fn("erf", num("1E-4000")), num("1E4000")),
      t::Op(Kind::Div, t::Fn("int", t::Op(Kind::Neg, num("123456789012,5"))), num("1E9")),
      t::Fn("acos", t::Op(Kind::Sub, num("1"), num("1E-19"))),
      t::Fn("sin", num("1E22")),
  };
  for (const t::TermPtr& d : diagonal) {
    const std::string text = t::TextOf(*d);
    constexpr long bits = 1024;
    t::Truth value{t::Outcome::Value, std::make_shared<t::Big>(bits), std::make_shared<t::Big>(64), bits};
    bool exact = false;
    ASSERT_EQ(t::Evaluate(*d, {bits, 1}, value.value->get(), exact), t::Outcome::Value) << text;
    mpfr_abs(value.slack->get(), value.value->get(), MPFR_RNDU);
    mpfr_mul_2si(value.slack->get(), value.slack->get(), -(bits - 64), MPFR_RNDU);
    // [[d, 0], [0, 1]]: its inverse holds 1/d, its determinant is d.
    const Cells cells = {{Cell{QString::fromStdString(text), F50(0)}, Cell{QStringLiteral("0"), F50(0)}},
                         {Cell{QStringLiteral("0"), F50(0)}, Cell{QStringLiteral("1"), F50(1)}}};
    const MatInvResult r = ComputeMatInv(readGrid(cells), 2);
    ASSERT_TRUE(r.invertible) << text;
    ASSERT_EQ(r.copyTexts.size(), 4u) << text;
    EXPECT_TRUE(t::PrintsTruth(value, r.detText, 0)) << text << ": det " << str(r.detText);
    t::Truth inverse = value;
    inverse.value = std::make_shared<t::Big>(bits);
    mpfr_ui_div(inverse.value->get(), 1, value.value->get(), MPFR_RNDN);
    mpfr_abs(inverse.slack->get(), inverse.value->get(), MPFR_RNDU);
    mpfr_mul_2si(inverse.slack->get(), inverse.slack->get(), -(bits - 64), MPFR_RNDU);
    EXPECT_TRUE(t::PrintsTruth(inverse, r.copyTexts[0], 0)) << text << ": 1/d " << str(r.copyTexts[0]);
    EXPECT_TRUE(t::PrintsTruth(inverse, r.inverseTexts[0], 0)) << text << ": 1/d " << str(r.inverseTexts[0]);
  }
}

// The echo of cells and coordinates typed as terms: each is printed from its
// bound, closer where the first leaves no digit certain ((1 + 1E-60) − 1 is
// 1E-60, not 0 from a bound of 50 digits about 0; (1E14 + π) − 1E14 has
// the digits of π, not those of its extended real), a term that is 0 as 0.
// Every shown number is the truth (MPFR) rounded at its last digit.
TEST_F(BoundedLinalg, EchoedCellsAndCoordinatesArePrintedFromTheirBounds) {
  namespace t = term_oracle;
  using t::Kind;
  const auto num = [](const char* d) { return t::Num(d); };
  const auto less1 = [&](const char* tiny) {
    return t::Op(Kind::Sub, t::Op(Kind::Add, num("1"), num(tiny)), num("1"));
  };
  const auto offPi = [&](const char* big) {
    return t::Op(Kind::Sub, t::Op(Kind::Add, num(big), t::Fn("pi")), num(big));
  };
  const t::TermPtr sinPi = t::Fn("sin", t::Fn("pi"));
  const std::vector<std::vector<t::TermPtr>> grids = {
      // Every cell about 0 at 168 bits.
      {less1("1E-60"), less1("1E-70"), less1("1E-65"), sinPi},
      {offPi("1E14"), num("1"), num("1"), offPi("1E12")},
      {sinPi, less1("1E-60"), num("2"), t::Fn("sqrt", num("2"))},
      {t::Op(Kind::Mul, t::Fn("erf", num("1E-320")), num("1E320")), sinPi, sinPi, sinPi},
  };
  constexpr long bits = 4096;
  const auto truthOf = [&](const t::TermPtr& term) {
    t::Truth truth{t::Outcome::Value, std::make_shared<t::Big>(bits), std::make_shared<t::Big>(64), bits};
    if (term == sinPi) {  // 0, which the oracle's π (rounded) does not give
      mpfr_set_zero(truth.value->get(), 1);
      mpfr_set_zero(truth.slack->get(), 1);
      return truth;
    }
    bool exact = false;
    EXPECT_EQ(t::Evaluate(*term, {bits, 1}, truth.value->get(), exact), t::Outcome::Value) << t::TextOf(*term);
    mpfr_abs(truth.slack->get(), truth.value->get(), MPFR_RNDU);
    mpfr_mul_2si(truth.slack->get(), truth.slack->get(), -(bits - 64), MPFR_RNDU);
    return truth;
  };
  for (const auto& g : grids) {
    const Cells cells = {{Cell{QString::fromStdString(t::TextOf(*g[0])), F50(0)},
                          Cell{QString::fromStdString(t::TextOf(*g[1])), F50(0)}},
                         {Cell{QString::fromStdString(t::TextOf(*g[2])), F50(0)},
                          Cell{QString::fromStdString(t::TextOf(*g[3])), F50(0)}}};
    const EntryText echo = ReadingTexts(readGrid(cells), 2, 2);
    for (int k = 0; k < 4; ++k) {
      const std::u16string shown = echo(k / 2 + 1, k % 2 + 1, false);
      EXPECT_TRUE(t::PrintsTruth(truthOf(g[static_cast<std::size_t>(k)]), shown, 0))
          << t::TextOf(*g[static_cast<std::size_t>(k)]) << " echoed " << str(shown);
    }
    // The same terms as a vector's coordinates.
    QLineEdit x(cells[0][0].text), y(cells[0][1].text), z(cells[1][0].text);
    const std::array<QString, 3> lines = TypedVectorLines(ReadTypedVec3(&x, &y, &z));
    for (std::size_t k = 0; k < 3; ++k) {
      // The number between the brackets.
      QString line = lines[k];
      line.remove(QRegularExpression(QStringLiteral("[^0-9,E\\-]")));
      EXPECT_TRUE(t::PrintsTruth(truthOf(g[k]), line.toStdU16String(), 0))
          << t::TextOf(*g[k]) << " as a coordinate: " << lines[k].toStdString();
    }
  }
}

// A cell that is not exact among exact ones: the rank is decided where the
// cells decide it. Exact rows keep their dependencies for every matrix
// within the cells' accuracy, so a system of lower rank with a term has its
// family (or no solution) where the other rows keep their rank; rows with a
// term are never taken as dependent. A large scale between columns does
// not leave a regular matrix open. (The families' digits are those of the
// true values, worked out to 40 digits.)
TEST_F(BoundedLinalg, RanksAndFamiliesWithTermsAmongExactCells) {
  struct Case {
    std::vector<std::vector<const char*>> system;  // n × (n + 1)
    const char* solution;                          // "" for rank open
    int rank;                                      // -1: open
  };
  const Case cases[] = {
      {{{"sqrt(2)", "0", "1"}, {"100", "1E-18", "2"}}, "L = { ( 0,707106781186548; -6,87106781186548E19)}", 2},
      {{{"1", "2", "3", "4"}, {"2", "4", "6", "8"}, {"sqrt(2)", "1", "0", "1"}},
       "L = { ( -1,09383632135605+1,64075448t; 2,54691816067803-2,32037724t; t ) | t Є R }",
       2},
      {{{"1", "2", "3", "4"}, {"2", "4", "6", "8"}, {"1", "sqrt(3)", "5", "1"}},
       "L = { ( -18,3923048454133-17,9282032t; 11,1961524227066+7,46410162t; t ) | t Є R }",
       2},
      {{{"2", "-1", "0", "3"}, {"4", "-2", "0", "6"}, {"0", "1", "sqrt(5)", "-1"}},
       "L = { ( 1-1,11803399t; -1-2,23606798t; t ) | t Є R }",
       2},
      {{{"1", "2", "3", "4", "5"}, {"2", "4", "6", "8", "10"}, {"3", "6", "9", "12", "15"}, {"1", "pi", "0", "0", "0"}},
       "L = { ( 13,7596919694205-8,25581518s-11,0077536t; -4,37984598471027+2,62790759s+3,50387679t; s; t ) | s,t Є R }",
       2},
      // The exact rows contradict each other: no system within has a solution.
      {{{"1", "2", "3", "4"}, {"2", "4", "6", "9"}, {"sqrt(2)", "1", "0", "1"}}, "L = { }", 2},
      // Dependent only if the terms are exactly what they seem: not provable.
      {{{"sqrt(2)", "2", "3", "1"}, {"2*sqrt(2)", "4", "6", "2"}, {"1", "1", "1", "1"}}, "", -1},
  };
  for (const Case& k : cases) {
    const int n = static_cast<int>(k.system.size());
    Cells system(static_cast<std::size_t>(n)), square(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
      for (int j = 0; j <= n; ++j) {
        const Cell c{QString::fromLatin1(k.system[i][j]), F50(0)};
        system[i].push_back(c);
        if (j < n) square[i].push_back(c);
      }
    const std::string what = std::string(k.system[0][0]) + " … " + k.system[n - 1][n];
    const LgsSolution s = SolveLGS(readGrid(system), n);
    if (*k.solution == 0)
      EXPECT_EQ(s.outcome, LgsOutcome::RankOpen) << what << ": " << str(s.text);
    else
      EXPECT_EQ(str(s.text), k.solution) << what;
    const MatInvResult r = ComputeMatInv(readGrid(square), n);
    EXPECT_EQ(r.rankOpen, k.rank < 0) << what;
    if (k.rank >= 0) {
      EXPECT_FALSE(r.rankUnknown) << what;
      EXPECT_EQ(r.rank, k.rank) << what;
      EXPECT_EQ(r.invertible, k.rank == n) << what;
    }
  }
}

// Pseudo-inverses of matrices with terms whose columns lie 10^-5 apart
// (AᵀA of condition about 10^10): every entry of the left inverse shows
// digits, each the true value's.
TEST_F(BoundedLinalg, PseudoInversesOfNearlyParallelColumns) {
  // Rows (a·√2, a·√2 + k·1E-5), n = 3…5.
  std::mt19937 gen(4711);
  std::uniform_int_distribution<int> small(-9, 9);
  std::vector<Cells> cases;
  for (int t = 0; t < 30; ++t) {
    Cells rows(static_cast<std::size_t>(3 + t % 3));
    for (auto& row : rows) {
      int a = small(gen), k = small(gen);
      if (a == 0) a = 3;
      row.push_back({QStringLiteral("%1*sqrt(2)").arg(a), a * sqrt(F50(2))});
      row.push_back({QStringLiteral("%1*sqrt(2)+%2E-5").arg(a).arg(k), a * sqrt(F50(2)) + k * F50("1e-5")});
    }
    cases.push_back(rows);
  }
  for (const Cells& rows : cases) {
    const int n = static_cast<int>(rows.size());
    const std::string what = rows[0][1].text.toStdString() + " … " + rows.back()[1].text.toStdString();
    const PseudoResult r = ComputePseudo(readGrid(rows), n, 2);
    ASSERT_TRUE(r.leftExists) << what;
    ASSERT_TRUE(r.texts.has_value()) << what;
    ASSERT_EQ(r.texts->left.size(), static_cast<std::size_t>(2 * n)) << what;
    // The oracle: (AᵀA)⁻¹·Aᵀ in 50 digits, AᵀA 2 × 2.
    const FRows A = truth(rows);
    F50 p = 0, q = 0, t = 0;
    for (int i = 0; i < n; ++i) {
      p += A[i][0] * A[i][0];
      q += A[i][0] * A[i][1];
      t += A[i][1] * A[i][1];
    }
    const F50 det = p * t - q * q;
    const Q zero = zeroScaleOf(r.texts->left);
    Tally tally;
    for (int i = 0; i < n; ++i) {
      const F50 left0 = (t * A[i][0] - q * A[i][1]) / det, left1 = (p * A[i][1] - q * A[i][0]) / det;
      EXPECT_TRUE(shownTrue(r.texts->left[static_cast<std::size_t>(i)], Q(left0), 8, zero, tally)) << what << " 1," << i;
      EXPECT_TRUE(shownTrue(r.texts->left[static_cast<std::size_t>(n + i)], Q(left1), 8, zero, tally)) << what << " 2," << i;
    }
  }
}

// Products of matrices with terms: what is 0 in truth reads 0 (√2·√2 − 2
// left 2,1684043E-19), the rest the true digits.
TEST_F(BoundedLinalg, ProductsOfMatricesWithTerms) {
  const Cells a = {{{QStringLiteral("sqrt(2)"), sqrt(F50(2))}, {QStringLiteral("1"), F50(1)}},
                   {{QStringLiteral("pi"), boost::math::constants::pi<F50>()}, {QStringLiteral("1/3"), F50(1) / 3}}};
  const Cells b = {{{QStringLiteral("sqrt(2)"), sqrt(F50(2))}, {QStringLiteral("1"), F50(1)}},
                   {{QStringLiteral("-2"), F50(-2)}, {QStringLiteral("3"), F50(3)}}};
  const MatMulResult r = ComputeMatMul(readGrid(a), readGrid(b), 2, 2, 2);
  ASSERT_TRUE(r.bounded);
  ASSERT_EQ(r.texts.size(), 4u);
  EXPECT_EQ(str(r.texts[0]), "0");
  const FRows A = truth(a), B = truth(b);
  Tally tally;
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      const Q value(A[i][0] * B[0][j] + A[i][1] * B[1][j]);
      EXPECT_TRUE(shownTrue(r.texts[static_cast<std::size_t>(i * 2 + j)], value, 8, zeroScaleOf(r.texts), tally))
          << i << "," << j;
      EXPECT_TRUE(shownTrue(r.copyTexts[static_cast<std::size_t>(i * 2 + j)], value, 15, zeroScaleOf(r.copyTexts), tally))
          << i << "," << j;
    }
}

}  // namespace
}  // namespace zw
