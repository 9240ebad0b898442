// The linear algebra topics on typed matrices, against oracles written in
// the tests: a plain rational Gauss–Jordan (tests/kernel/exact_oracle.h) for
// the exact path, elimination in 50-digit binary floats with π to 50 digits
// for the float path. Every shown digit and every verdict must be the
// oracle's; the generators reach the hard cases (rank-deficient products,
// Hilbert-type matrices, rows scaled by their own powers of ten from 1e-15
// to 1e15, values past 2^53, 15-digit decimals).
#include <gtest/gtest.h>

#include <boost/math/constants/constants.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <QLineEdit>

#include "common/TextMeasurer.h"
#include "kernel/ExactMatrix.h"
#include "kernel/Format.h"
#include "kernel/PowersOfTen.h"
#include "tests/kernel/exact_oracle.h"
#include "tests/topics/linalg-stat/LinalgTestBase.h"
#include "tests/topics/linalg-stat/ShownNumbers.h"
#include "shell/kit/Grids.h"
#include "topics/linalg-stat/LGS.h"
#include "topics/linalg-stat/LinKom.h"
#include "topics/linalg-stat/MatInv.h"
#include "topics/linalg-stat/MatMul.h"
#include "topics/linalg-stat/MatrixWindowKit.h"
#include "topics/linalg-stat/Pseudo.h"
#include "topics/linalg-stat/VecProducts.h"

namespace zw {
namespace {
using shown::str;

using oracle::Q;
using oracle::QRows;
using oracle::Z;
using ExactLinalg = LinalgCompute;


// The typed cells as the windows read them: exact values and their nearest
// extended reals.
MatrixReading reading(const QRows& rows) {
  MatrixReading m;
  const int r = static_cast<int>(rows.size()), c = static_cast<int>(rows[0].size());
  RationalMatrix exact(r, c);
  for (int i = 1; i <= r; ++i)
    for (int j = 1; j <= c; ++j) {
      exact.set(i, j, rows[i - 1][j - 1]);
      m.x[i][j] = NearestExtended(exact(i, j));
    }
  m.exact = std::move(exact);
  return m;
}

Q pow10(int e) { return e >= 0 ? Q(oracle::Pow10(e)) : Q(Z(1), oracle::Pow10(-e)); }

// The entries of "L = { ( a; b)}".
std::vector<std::u16string> entriesOf(const std::u16string& text) {
  std::vector<std::u16string> out;
  std::size_t from = text.find(u"( ") + 2;
  while (true) {
    std::size_t to = text.find(u"; ", from);
    if (to == std::u16string::npos) {
      out.push_back(text.substr(from, text.find(u")}", from) - from));
      return out;
    }
    out.push_back(text.substr(from, to - from));
    from = to + 2;
  }
}

double relativeError(const std::u16string& shown, const Q& exact) {
  if (exact == 0) return shown == u"0" ? 0 : 1;
  const Q d = shown::Read(shown).value - exact;
  return std::fabs((d / exact).convert_to<double>());
}

// The kinds of typed matrices the generators make.
enum class Kind { Integers, Decimals, RowScaled, UniformlyScaled, Hilbert, HilbertDecimals, Large };
const char* kKindNames[] = {"integers",  "decimals (k/1000)",           "rows scaled by their own 10^e",
                            "all scaled by 10^e", "Hilbert 1/(i + j − 1)", "Hilbert in 15-digit decimals",
                            "near-degenerate 14-digit integers"};

// Rows × cols cells: A = L·R of the chosen rank (each row then scaled as
// the kind says), or a Hilbert-type matrix; the last `extra` columns are
// right sides, in the span of the first `cols − extra` or not.
QRows generate(std::mt19937& gen, Kind kind, int rows, int cols, int extra, int rank, bool inSpan) {
  std::uniform_int_distribution<int> small(-9, 9);
  const int coefficients = cols - extra;
  QRows m(static_cast<std::size_t>(rows), std::vector<Q>(static_cast<std::size_t>(cols), Q(0)));
  if (kind == Kind::Hilbert || kind == Kind::HilbertDecimals) {
    for (int i = 0; i < rows; ++i)
      for (int j = 0; j < coefficients; ++j) {
        Q h(1, i + j + 1);
        if (kind == Kind::HilbertDecimals) {
          std::string d;
          int e = 0;
          oracle::RoundedDigits(h, 15, d, e);
          h = Q(Z(d)) * pow10(e - 14);
        }
        m[i][j] = h;
      }
  } else {
    std::vector<std::vector<int>> L(rows, std::vector<int>(rank)), R(rank, std::vector<int>(coefficients));
    for (auto& row : L)
      for (auto& v : row) v = small(gen);
    for (auto& row : R)
      for (auto& v : row) v = small(gen);
    for (int i = 0; i < rows; ++i)
      for (int j = 0; j < coefficients; ++j)
        for (int k = 0; k < rank; ++k) m[i][j] += L[i][k] * R[k][j];
  }
  if (kind == Kind::Large) {
    // Thirteen or fourteen digits, and near-degenerate: each entry k of the
    // product becomes k·10^10 ± 1.
    for (auto& row : m)
      for (int j = 0; j < coefficients; ++j)
        if (row[j] != 0) row[j] = row[j] * Q(oracle::Pow10(10)) + (row[j] > 0 ? 1 : -1);
  }
  std::vector<int> x0(static_cast<std::size_t>(coefficients));
  for (int& v : x0) v = kind == Kind::Large ? small(gen) % 2 : small(gen);
  for (int i = 0; i < rows; ++i)
    for (int j = coefficients; j < cols; ++j) {
      if (inSpan)
        for (int k = 0; k < coefficients; ++k) m[i][j] += m[i][k] * x0[k];
      else
        m[i][j] = small(gen);
    }
  // Scales keep every typed number within 1e15 and not below 1e-18.
  const auto scaleRow = [&](std::vector<Q>& row, int low, int high) {
    Q largest = 0;
    for (const Q& v : row) largest = std::max(largest, Q(abs(v)));
    int top = high;
    while (top > low && largest * pow10(top) > Q(oracle::Pow10(15))) --top;
    const int e = std::uniform_int_distribution<int>(low, top)(gen);
    for (Q& v : row) v *= pow10(e);
  };
  switch (kind) {
    case Kind::Decimals:
      for (auto& row : m)
        for (Q& v : row) v /= 1000;
      break;
    case Kind::RowScaled:
      for (auto& row : m) scaleRow(row, -15, 15);
      break;
    case Kind::UniformlyScaled: {
      std::vector<Q> all;
      for (auto& row : m) all.insert(all.end(), row.begin(), row.end());
      Q largest = 0;
      for (const Q& v : all) largest = std::max(largest, Q(abs(v)));
      int top = 15;
      while (top > -15 && largest * pow10(top) > Q(oracle::Pow10(15))) --top;
      const Q s = pow10(std::uniform_int_distribution<int>(-15, top)(gen));
      for (auto& row : m)
        for (Q& v : row) v *= s;
      break;
    }
    default: break;
  }
  return m;
}

// ----- equation systems ---------------------------------------------------

// The solution set the oracle's reduced form stands for, in the window's
// text, when the pivot columns are the leading ones (the free variables are
// then the last, named by the last of p … t).
std::u16string familyText(const oracle::Reduced& r, int n) {
  static const std::u16string names[5] = {u"p", u"q", u"r", u"s", u"t"};
  const int k = n - r.rank;
  std::u16string t = u"L = { ( ";
  for (int i = 0; i < n; ++i) {
    if (i < r.rank) {
      t += oracle::General(r.m[i][n], 15);
      for (int f = 0; f < k; ++f) {
        const Q c = -r.m[i][r.rank + f];
        const std::u16string& name = names[5 - k + f];
        if (c == 0) continue;
        if (c == 1) t += u"+" + name;
        else if (c == -1) t += u"-" + name;
        else t += (c > 0 ? u"+" : u"") + oracle::General(c, 9) + name;
      }
    } else {
      t += names[5 - k + (i - r.rank)];
    }
    t += i + 1 < n ? u"; " : u"";
  }
  t += u" ) | ";
  for (int f = 0; f < k; ++f) t += (f ? u"," : u"") + names[5 - k + f];
  return t + u" \u0404 R }";
}

TEST_F(ExactLinalg, SystemsAgreeWithTheRationalOracle) {
  std::mt19937 gen(31337);
  int cases = 0, families = 0, checkedFamilies = 0, none = 0;
  double worst[7] = {};
  for (int trial = 0; trial < 350; ++trial) {
    const Kind kind = static_cast<Kind>(trial % 7);
    const int n = 2 + (trial / 7) % 11;  // 2 … 12
    const bool hilbert = kind == Kind::Hilbert || kind == Kind::HilbertDecimals;
    const int rank = hilbert ? n : std::uniform_int_distribution<int>(trial % 3 == 0 ? 0 : n - 1, n)(gen);
    const bool inSpan = trial % 4 != 1;
    const QRows rows = generate(gen, kind, n, n + 1, 1, rank, inSpan);
    const LgsSolution s = SolveLGS(reading(rows), n);
    const std::string what = "trial " + std::to_string(trial) + " (" + kKindNames[static_cast<int>(kind)] +
                             ", n = " + std::to_string(n) + "): " + str(s.text);
    ASSERT_TRUE(s.exact) << what;
    ++cases;

    const oracle::Reduced r = oracle::GaussJordan(rows, n);
    bool consistent = true;
    for (int i = r.rank; i < n; ++i) consistent = consistent && r.m[i][n] == 0;
    bool zero = true;
    for (const auto& row : rows)
      for (const Q& v : row) zero = zero && v == 0;
    if (zero) {
      EXPECT_EQ(s.outcome, LgsOutcome::Universal) << what;
      continue;
    }
    if (!consistent) {
      EXPECT_EQ(s.outcome, LgsOutcome::None) << what;
      EXPECT_EQ(s.text, u"L = { }") << what;
      ++none;
      continue;
    }
    if (r.rank == n) {
      ASSERT_EQ(s.outcome, LgsOutcome::Unique) << what;
      std::u16string expected = u"L = { ( ";
      for (int i = 0; i < n; ++i) {
        const std::u16string shown = oracle::General(r.m[i][n], 15);
        expected += shown + (i + 1 < n ? u"; " : u"");
        worst[static_cast<int>(kind)] = std::max(worst[static_cast<int>(kind)], relativeError(shown, r.m[i][n]));
      }
      EXPECT_EQ(str(s.text), str(expected + u")}")) << what;
      // The reduced form is the oracle's.
      for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n + 1; ++j) EXPECT_EQ((*s.exactRref)(i, j), r.m[i - 1][j - 1]) << what;
      continue;
    }
    ++families;
    if (n - r.rank > 5) {
      EXPECT_EQ(s.outcome, LgsOutcome::Wide) << what;
      continue;
    }
    ASSERT_EQ(s.outcome, LgsOutcome::Parametric) << what;
    bool leading = true;
    for (int k = 0; k < r.rank; ++k) leading = leading && r.pivots[k] == k;
    if (leading) {
      ++checkedFamilies;
      EXPECT_EQ(str(s.text), str(familyText(r, n))) << what;
    }
    // ref spans the rows of the system and has the rank's number of rows
    // with a coefficient.
    QRows stacked = rows;
    int withCoefficient = 0;
    for (int i = 1; i <= n; ++i) {
      std::vector<Q> row(static_cast<std::size_t>(n) + 1);
      bool any = false;
      for (int j = 1; j <= n + 1; ++j) {
        row[j - 1] = (*s.exactRef)(i, j);
        any = any || (j <= n && row[j - 1] != 0);
      }
      withCoefficient += any;
      stacked.push_back(row);
    }
    EXPECT_EQ(withCoefficient, r.rank) << what;
    EXPECT_EQ(oracle::GaussJordan(stacked, n + 1).rank, oracle::GaussJordan(rows, n + 1).rank) << what;
  }
  std::printf("exact systems: %d cases, %d families (%d checked by text), %d without solution\n", cases, families,
              checkedFamilies, none);
  for (int k = 0; k < 7; ++k)
    std::printf("  %s: worst relative error of a shown solution %.3g\n", kKindNames[k], worst[k]);
}

// ----- inverses and pseudo-inverses ------------------------------------------

RationalMatrix toMatrix(const QRows& rows) {
  RationalMatrix m(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()));
  for (int i = 1; i <= m.rows(); ++i)
    for (int j = 1; j <= m.cols(); ++j) m.set(i, j, rows[i - 1][j - 1]);
  return m;
}

// a · b in the test's own sums.
QRows multiply(const RationalMatrix& a, const RationalMatrix& b) {
  QRows c(static_cast<std::size_t>(a.rows()), std::vector<Q>(static_cast<std::size_t>(b.cols()), Q(0)));
  for (int i = 1; i <= a.rows(); ++i)
    for (int j = 1; j <= b.cols(); ++j)
      for (int k = 1; k <= a.cols(); ++k) c[i - 1][j - 1] += Q(a(i, k)) * Q(b(k, j));
  return c;
}

bool isIdentity(const QRows& m) {
  for (std::size_t i = 0; i < m.size(); ++i)
    for (std::size_t j = 0; j < m[i].size(); ++j)
      if (m[i][j] != (i == j ? 1 : 0)) return false;
  return true;
}

TEST_F(ExactLinalg, InversesAgreeWithTheRationalOracle) {
  std::mt19937 gen(4711);
  double worst = 0;
  int singular = 0, shownZeros = 0;
  for (int trial = 0; trial < 260; ++trial) {
    const Kind kind = static_cast<Kind>(trial % 7);
    const int n = 2 + (trial / 7) % 11;
    const bool hilbert = kind == Kind::Hilbert || kind == Kind::HilbertDecimals;
    const int rank = hilbert ? n : std::uniform_int_distribution<int>(trial % 3 == 0 ? 0 : n - 1, n)(gen);
    const QRows rows = generate(gen, kind, n, n, 0, rank, true);
    const MatrixReading a = reading(rows);
    const MatInvResult r = ComputeMatInv(a, n);
    const std::string what = "trial " + std::to_string(trial) + " (" + kKindNames[static_cast<int>(kind)] +
                             ", n = " + std::to_string(n) + ")";
    ASSERT_TRUE(r.exact) << what;
    QRows augmented = rows;
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) augmented[i].push_back(i == j ? 1 : 0);
    const oracle::Reduced o = oracle::GaussJordan(augmented, n);
    EXPECT_EQ(r.rank, o.rank) << what;
    EXPECT_EQ(r.exactDet, o.det) << what;
    EXPECT_EQ(r.invertible, r.exactDet != 0) << what;
    EXPECT_EQ(r.invertible, r.rank == n) << what;
    EXPECT_EQ(r.det == 0, r.rank < n) << what;
    if (!r.invertible) {
      ++singular;
      EXPECT_FALSE(r.exactInverse.has_value()) << what;
      continue;
    }
    ASSERT_TRUE(r.exactInverse.has_value()) << what;
    EXPECT_TRUE(isIdentity(multiply(toMatrix(rows), *r.exactInverse))) << what;
    // The memo's inverse: every entry the oracle's at eight digits (the
    // fixed layout of numbers from 1e-4 on), an exact 0 as "0".
    const QStringList lines = MatInvMemoLines(a, n, r);
    const int heading = static_cast<int>(lines.indexOf(QStringLiteral("Inverse Matrix: ")));
    ASSERT_GE(heading, 0) << what;
    for (int i = 0; i < n; ++i) {
      const QStringList entries = lines[heading + 2 + i].split(u' ', Qt::SkipEmptyParts).mid(1, n);
      ASSERT_EQ(entries.size(), n) << what;
      for (int j = 0; j < n; ++j) {
        const Q& v = o.m[i][n + j];
        if (v == 0) {
          ++shownZeros;
          EXPECT_EQ(entries[j], QStringLiteral("0")) << what;
        } else if (abs(v) >= Q(1, 10000) && abs(v) < Q(100000000)) {
          const std::u16string expected = oracle::General(v, 8);
          EXPECT_EQ(entries[j].toStdString(), str(expected)) << what << " at " << i << "," << j;
          worst = std::max(worst, relativeError(entries[j].toStdU16String(), v));
        }
      }
    }
  }
  std::printf("exact inverses: %d singular; %d exact zeros shown as 0; worst relative error of a shown entry %.3g\n",
              singular, shownZeros, worst);
}

TEST_F(ExactLinalg, PseudoInversesAreExactLeftAndRightInverses) {
  std::mt19937 gen(2718);
  int left = 0, right = 0;
  for (int trial = 0; trial < 120; ++trial) {
    const Kind kind = static_cast<Kind>(trial % 5);  // the L·R kinds
    const int n = 2 + trial % 7, m = 2 + (trial / 7) % 7;
    const int rank = std::uniform_int_distribution<int>(std::max(1, std::min(n, m) - 1), std::min(n, m))(gen);
    const QRows rows = generate(gen, kind, n, m, 0, rank, true);
    const PseudoResult r = ComputePseudo(reading(rows), n, m);
    const std::string what = "trial " + std::to_string(trial) + " " + std::to_string(n) + " × " + std::to_string(m);
    ASSERT_TRUE(r.exact.has_value()) << what;
    const int realRank = oracle::GaussJordan(rows, m).rank;
    EXPECT_EQ(r.leftExists, realRank == m) << what;
    EXPECT_EQ(r.rightExists, realRank == n) << what;
    const RationalMatrix A = toMatrix(rows);
    if (r.leftExists) {
      ++left;
      EXPECT_TRUE(isIdentity(multiply(*r.exact->left, A))) << what;
    }
    if (r.rightExists) {
      ++right;
      EXPECT_TRUE(isIdentity(multiply(A, *r.exact->right))) << what;
    }
  }
  std::printf("exact pseudo-inverses: %d left inverses, %d right inverses, each exactly an inverse\n", left, right);
}

// ----- the budget -----------------------------------------------------------

// Diagonally dominant matrices whose cells k + 1/q all have another
// denominator q of `digits` digits.
QRows distinctDenominators(int n, int digits, int columns) {
  QRows m(static_cast<std::size_t>(n), std::vector<Q>(static_cast<std::size_t>(columns)));
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < columns; ++j)
      m[i][j] = Q((i == j ? 100 : 0) + (i * 7 + j * 3) % 19 - 9) +
                Q(Z(1), oracle::Pow10(digits - 1) + 37 * (i * 64 + j) + 1);
  return m;
}

// The smallest number of digits whose matrix the exact path gives up (the
// one before it is the largest that fits). The estimate before starting is
// never below the cost a run meets, so the search starts just below the
// first size it puts past the budget.
int digitsPastTheBudget(int n, int columns, bool inverse, const std::function<bool(const QRows&)>& exact) {
  int d = 1;
  while (d < 200) {
    RationalMatrix a = toMatrix(distinctDenominators(n, d + 1, columns));
    if (FractionFreeCost(inverse ? WithIdentity(a) : a, n) > ExactBudgetNs) break;
    ++d;
  }
  while (d > 1 && !exact(distinctDenominators(n, d, columns))) --d;
  while (d <= 200 && exact(distinctDenominators(n, d, columns))) ++d;
  return d <= 200 ? d : 0;
}

TEST_F(ExactLinalg, JustOverTheBudgetTheFloatPathGivesTheSameDigits) {
  const int n = 10;
  const int digits =
      digitsPastTheBudget(n, n + 1, false, [n](const QRows& rows) { return SolveLGS(reading(rows), n).exact; });
  ASSERT_GT(digits, 1) << "no size just past the budget";
  std::printf("systems of order %d: denominators of %d digits are past the budget\n", n, digits);
  for (int d : {digits - 1, digits}) {
    const QRows rows = distinctDenominators(n, d, n + 1);
    const LgsSolution s = SolveLGS(reading(rows), n);
    EXPECT_EQ(s.exact, d < digits) << d;
    const oracle::Reduced r = oracle::GaussJordan(rows, n);
    ASSERT_EQ(r.rank, n);
    ASSERT_EQ(s.outcome, LgsOutcome::Unique) << d;
    // The exact path shows 15 digits of each value; the verified float path
    // those its bound makes certain (one fewer where a value lies within
    // the cells' rounding of a rounding boundary), rounded the same way.
    const std::vector<std::u16string> shown = entriesOf(s.text);
    ASSERT_EQ(static_cast<int>(shown.size()), n) << str(s.text);
    for (int i = 0; i < n; ++i) {
      const int k = shown::Read(shown[static_cast<std::size_t>(i)]).digits;
      EXPECT_GE(k, d < digits ? 1 : 13) << d << " " << str(s.text);
      EXPECT_EQ(str(shown[static_cast<std::size_t>(i)]), str(oracle::General(r.m[i][n], d < digits ? 15 : k)))
          << d << " x" << i + 1;
    }
  }
  // The inverse the same way: past the budget, the float path's inverse at
  // the memo's eight digits.
  const int m = 8;
  const int inverseDigits =
      digitsPastTheBudget(m, m, true, [m](const QRows& rows) { return ComputeMatInv(reading(rows), m).exact; });
  ASSERT_GT(inverseDigits, 1);
  std::printf("inverses of order %d: denominators of %d digits are past the budget\n", m, inverseDigits);
  const QRows rows = distinctDenominators(m, inverseDigits, m);
  const MatInvResult r = ComputeMatInv(reading(rows), m);
  EXPECT_FALSE(r.exact);
  ASSERT_TRUE(r.invertible);
  QRows augmented = rows;
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < m; ++j) augmented[i].push_back(i == j ? 1 : 0);
  const oracle::Reduced o = oracle::GaussJordan(augmented, m);
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < m; ++j)
      EXPECT_EQ(str(FormatGeneral(8, r.inverse[i + 1][j + 1])), str(oracle::General(o.m[i][m + j], 8)))
          << i << "," << j;
}

// ----- the float path -------------------------------------------------------

using F50 = boost::multiprecision::cpp_bin_float_50;

// Cells k + m·π (π to 50 digits in the oracle, the extended real nearest to
// it in the program), rows scaled by their own powers of ten; the solution in
// 50-digit floats. A shown digit must be the oracle's: fewer than 15 where
// the condition leaves fewer certain, message 56 or 57 where it leaves the
// rank or every digit of an entry open.
TEST_F(ExactLinalg, FloatPathShowsOnlyDigitsItHas) {
  std::mt19937 gen(161803);
  std::uniform_int_distribution<int> small(-9, 9), pis(0, 2);
  const F50 pi50 = boost::math::constants::pi<F50>();
  const Extended piX = boost::math::constants::pi<Extended>();
  int shown = 0, uncertain = 0, fewest = 15;
  double worst = 0;
  for (int trial = 0; trial < 300; ++trial) {
    const int n = 2 + trial % 9;
    std::vector<std::vector<F50>> truth(static_cast<std::size_t>(n), std::vector<F50>(static_cast<std::size_t>(n) + 1));
    Matrix A{};
    const bool scaled = trial % 2 == 1;
    for (int i = 0; i < n; ++i) {
      const int e = scaled ? std::uniform_int_distribution<int>(-12, 12)(gen) : 0;
      const F50 s = boost::multiprecision::pow(F50(10), e);
      const Extended power = NearestPowerOfTen(std::abs(e));  // exact up to 10^27
      for (int j = 0; j <= n; ++j) {
        const int k = small(gen), m = j < n && (i + j + trial) % 3 == 0 ? pis(gen) : 0;
        truth[i][j] = (F50(k) + F50(m) * pi50) * s;
        const Extended v = static_cast<Extended>(k) + m * piX;
        A[i + 1][j + 1] = e >= 0 ? v * power : v / power;
      }
    }
    // The oracle: partial pivoting in 50 digits.
    auto t = truth;
    bool singular = false;
    for (int c = 0; c < n && !singular; ++c) {
      int p = c;
      for (int i = c + 1; i < n; ++i)
        if (abs(t[i][c]) > abs(t[p][c])) p = i;
      std::swap(t[p], t[c]);
      if (abs(t[c][c]) < F50(1e-40)) singular = true;
      for (int i = c + 1; i < n && !singular; ++i) {
        const F50 f = t[i][c] / t[c][c];
        for (int j = c; j <= n; ++j) t[i][j] -= f * t[c][j];
      }
    }
    if (singular) continue;
    std::vector<F50> x(static_cast<std::size_t>(n));
    for (int i = n - 1; i >= 0; --i) {
      F50 v = t[i][n];
      for (int j = i + 1; j < n; ++j) v -= t[i][j] * x[j];
      x[i] = v / t[i][i];
    }
    // No exact values, no radii: each cell a term's value within
    // FloatCellRounding.
    const LgsSolution s = SolveLGS(MatrixReading::Of(A), n);
    const std::string what = "trial " + std::to_string(trial) + ": " + str(s.text);
    EXPECT_FALSE(s.exact) << what;
    if (s.outcome == LgsOutcome::DigitsOpen || s.outcome == LgsOutcome::RankOpen) {
      ++uncertain;
      continue;
    }
    ASSERT_EQ(s.outcome, LgsOutcome::Unique) << what;
    ++shown;
    // Each entry the 50-digit solution rounded at the digits it shows.
    const std::vector<std::u16string> entries = entriesOf(s.text);
    ASSERT_EQ(static_cast<int>(entries.size()), n) << what;
    for (int i = 0; i < n; ++i) {
      const Q exact(x[i]);
      const int k = shown::Read(entries[static_cast<std::size_t>(i)]).digits;
      fewest = std::min(fewest, k);
      EXPECT_EQ(str(entries[static_cast<std::size_t>(i)]), str(oracle::General(exact, std::max(k, 1)))) << what;
      if (exact != 0) worst = std::max(worst, relativeError(entries[static_cast<std::size_t>(i)], exact));
    }
  }
  std::printf("float path with π cells: %d solutions shown (worst relative error %.3g, fewest digits %d), %d left "
              "open\n",
              shown, worst, fewest, uncertain);
  EXPECT_GT(shown, 200);
}

// ----- which path the typed cells take --------------------------------------

// Cells as a window's grid holds them, read as the windows read them.
MatrixReading readGridRows(const std::vector<QStringList>& rows) {
  StringGrid grid;
  grid.setRowCount(static_cast<int>(rows.size()) + 1);
  grid.setColCount(static_cast<int>(rows[0].size()) + 1);
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (int c = 0; c < rows[r].size(); ++c) grid.setCells(c + 1, static_cast<int>(r) + 1, rows[r][c]);
  return ReadMatrixReading(&grid, static_cast<int>(rows.size()), static_cast<int>(rows[0].size()));
}

TypedVec3 readVector(const QStringList& texts) {
  QLineEdit x(texts[0]), y(texts[1]), z(texts[2]);
  return ReadTypedVec3(&x, &y, &z);
}

// One π sends the whole computation to the extended reals; fractions,
// decimals and terms of them keep it exact, and what cancels exactly reads 0.
TEST_F(ExactLinalg, TypedCellsDecideThePath) {
  // read: whether the reading is exact; solved: whether the results are
  // (√4 is no exact reading, but its term comes out 2 exactly).
  const struct {
    std::vector<QStringList> system;
    bool read, solved;
  } systems[] = {
      {{{"1/3", "0,1", "1"}, {"2^-3", "7", "2"}}, true, true},
      {{{"1/3", "0,1", "1"}, {"2^-3", "pi", "2"}}, false, false},
      {{{"sqrt(4)", "1", "1"}, {"1", "1", "0"}}, false, true},
  };
  for (const auto& c : systems) {
    const MatrixReading a = readGridRows(c.system);
    EXPECT_EQ(a.exact.has_value(), c.read) << c.system[1][1].toStdString();
    const LgsSolution s = SolveLGS(a, 2);
    EXPECT_EQ(s.exact, c.solved) << c.system[1][1].toStdString();
    EXPECT_EQ(s.outcome, LgsOutcome::Unique) << c.system[1][1].toStdString();
    EXPECT_EQ(ComputeMatInv(readGridRows({c.system[0].mid(0, 2), c.system[1].mid(0, 2)}), 2).exact, c.solved);
  }
  // 0,1·3 − 0,3·1 is 0 exactly, not the rounding noise of the reals.
  const MatrixReading a = readGridRows({{"0,1", "-0,3"}}), b = readGridRows({{"3"}, {"1"}});
  const MatMulResult p = ComputeMatMul(a, b, 1, 2, 1);
  ASSERT_TRUE(p.exact && p.exactC);
  EXPECT_EQ((*p.exactC)(1, 1), 0);
  const QString product = MatMulMemoLines(a, b, p, 1, 2, 1).last();
  EXPECT_EQ(product.split(u' ', Qt::SkipEmptyParts).mid(1, 1), QStringList{QStringLiteral("0")}) << product.toStdString();
  EXPECT_FALSE(ComputeMatMul(readGridRows({{"pi", "1"}}), b, 1, 2, 1).exact);
  // d = u + 2·w exactly: the coefficients 1, 0, 2; with a π coordinate, no exact ones.
  const TypedVec3 u = readVector({"1", "0", "0"}), v = readVector({"0", "1", "0"}),
                  w = readVector({"0,1", "1/3", "0,3"}), d = readVector({"1,2", "2/3", "0,6"});
  const LinKomResult k = ComputeLinKom(u, v, w, d);
  ASSERT_TRUE(k.independent && k.exact);
  EXPECT_EQ((*k.exact)[0], 1);
  EXPECT_EQ((*k.exact)[1], 0);
  EXPECT_EQ((*k.exact)[2], 2);
  EXPECT_EQ(k.b, 0);
  EXPECT_FALSE(ComputeLinKom(u, v, readVector({"0,1", "pi", "0,3"}), d).exact.has_value());
  // (0,1; 0,2; 0,3) × (0,2; 0,4; 0,6) is 0 exactly.
  const TypedVec3 cross = CrossProduct(readVector({"0,1", "0,2", "0,3"}), readVector({"0,2", "0,4", "0,6"}));
  ASSERT_TRUE(cross.exact.has_value());
  for (const Rational& c : *cross.exact) EXPECT_EQ(c, 0);
  EXPECT_FALSE(CrossProduct(readVector({"pi", "0,2", "0,3"}), readVector({"0,2", "0,4", "0,6"})).exact.has_value());
}

}  // namespace
}  // namespace zw
