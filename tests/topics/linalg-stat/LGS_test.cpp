#include "topics/linalg-stat/LGS.h"

#include <gtest/gtest.h>

#include <boost/multiprecision/cpp_int.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "kernel/Evaluator.h"
#include "kernel/KernelState.h"
#include "kernel/PowersOfTen.h"
#include "tests/topics/linalg-stat/LinalgTestBase.h"

namespace zw {
namespace {

using Rows = MatrixRows;
using boost::multiprecision::cpp_rational;
using Lgs = LinalgCompute;

// The augmented system of the rows (coefficients, then the right side).
Matrix system(const Rows& rows) { return MatrixOf(rows); }

TEST_F(Lgs, WorkedSystems) {
  struct Case {
    Rows rows;
    std::u16string text;
    LgsOutcome outcome;
  };
  const Case cases[] = {
      {{{2, 1, 3}, {1, -1, 0}}, u"L = { ( 1; 1)}", LgsOutcome::Unique},
      // Noise such as 0,9999999999999998 does not show at 15 digits.
      {{{1, 1, 1, 6}, {1, -1, 2, 5}, {2, 1, -1, 1}}, u"L = { ( 1; 2; 3)}", LgsOutcome::Unique},
      // The constant part is always written, also 0; a coefficient −1 is "-t".
      {{{1, 1, 1, 1}, {1, 1, 2, 2}, {2, 2, 3, 3}}, u"L = { ( 0-t; t; 1 ) | t \u0404 R }", LgsOutcome::Parametric},
      {{{1, 2, 3, 0}, {2, 4, 6, 0}, {3, 6, 9, 0}}, u"L = { ( 0-2s-3t; s; t ) | s,t \u0404 R }",
       LgsOutcome::Parametric},
      {{{1, -2, 3, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}, u"L = { ( 0+2s-3t; s; t ) | s,t \u0404 R }",
       LgsOutcome::Parametric},
      {{{1, 2, 3, 4}, {2, 4, 6, 8}, {3, 6, 9, 12}}, u"L = { ( 4-2s-3t; s; t ) | s,t \u0404 R }",
       LgsOutcome::Parametric},
      // x1 absent: two column swaps that form a cycle.
      {{{0, 1, 1, 1}, {0, 1, 2, 2}, {0, 0, 0, 0}}, u"L = { ( t; 0; 1 ) | t \u0404 R }", LgsOutcome::Parametric},
      {{{1, 1, 1}, {1, 1, 2}}, u"L = { }", LgsOutcome::None},
      {{{0, 0, 0}, {0, 0, 0}}, u"", LgsOutcome::Universal},
      // ±0,5 on a parameter, a zero coefficient leaves no trace.
      {{{2, -1, 0, 4}, {0, 0, 0, 0}, {0, 0, 1, 1}}, u"L = { ( 2+0,5t; t; 1 ) | t \u0404 R }",
       LgsOutcome::Parametric},
      {{{2, 1, 0, 4}, {0, 0, 0, 0}, {0, 0, 1, 1}}, u"L = { ( 2-0,5t; t; 1 ) | t \u0404 R }", LgsOutcome::Parametric},
      // A row without coefficients above a row with one.
      {{{0, 0, 5}, {0, 1, 1}}, u"L = { }", LgsOutcome::None},
      {{{0, 0, 0}, {0, 1, 1}}, u"L = { ( t; 1 ) | t \u0404 R }", LgsOutcome::Parametric},
      {{{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 1, 3}}, u"L = { ( 3-s-t; s; t ) | s,t \u0404 R }",
       LgsOutcome::Parametric},
      // A dependent row whose elimination leaves rounding noise of 5e-14 on
      // its right side: still consistent.
      {{{-12, 17, 5, 0}, {-4, 5, -7, -32}, {-17, 24, 6, -4}}, u"L = { ( 68-18t; 48-13t; t ) | t \u0404 R }",
       LgsOutcome::Parametric},
      // All coefficients 0 and a right side that is not 0, however small:
      // 0 = 1e-16 has no solution, as 0 = 1 has none.
      {{{0, 0, 0, 1e-16L}, {0, 0, 0, 0}, {0, 0, 0, -1e-15L}}, u"L = { }", LgsOutcome::None},
      // Six free variables: the dimension note; a contradiction still wins.
      {{{1, 1, 1, 1, 1, 1, 1, 1}, {2, 2, 2, 2, 2, 2, 2, 2}, {}, {}, {}, {}, {}},
       u"L = { (  Dimension > 5 }", LgsOutcome::Wide},
      {{{1, 1, 1, 1, 1, 1, 1, 1}, {2, 2, 2, 2, 2, 2, 2, 3}, {}, {}, {}, {}, {}}, u"L = { }", LgsOutcome::None},
  };
  for (const Case& c : cases) {
    const int n = static_cast<int>(c.rows.size());
    const LgsSolution s = SolveLGS(system(c.rows), n);
    EXPECT_EQ(s.text, c.text) << n << " " << QString::fromStdU16String(c.text).toStdString();
    EXPECT_EQ(s.outcome, c.outcome) << QString::fromStdU16String(c.text).toStdString();
  }
}

TEST_F(Lgs, EchelonFormsKeepTheVariablesInTheirColumns) {
  const LgsSolution s = SolveLGS(system({{0, 1, 1, 1}, {0, 1, 2, 2}, {0, 0, 0, 0}}), 3);
  const Rows ref = {{0, 1, 1, 1}, {0, 0, 1, 1}, {0, 0, 0, 0}};
  const Rows rref = {{0, 1, 0, 0}, {0, 0, 1, 1}, {0, 0, 0, 0}};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 4; ++j) {
      EXPECT_EQ(s.ref[i][j], ref[i - 1][j - 1]) << i << " " << j;
      EXPECT_EQ(s.rref[i][j], rref[i - 1][j - 1]) << i << " " << j;
    }
  // A tie in the pivot search keeps the upper row.
  const LgsSolution tie = SolveLGS(system({{1, 1, 3}, {-1, 1, 1}}), 2);
  EXPECT_EQ(tie.ref[1][1], 1);
  EXPECT_EQ(tie.ref[1][3], 3);
  EXPECT_EQ(tie.ref[2][2], 2);
  // The all-zero system writes neither form.
  const LgsSolution zero = SolveLGS(system({{0, 0, 0}, {0, 0, 0}}), 2);
  EXPECT_EQ(zero.ref, Matrix{});
  EXPECT_EQ(zero.rref, Matrix{});
}

TEST_F(Lgs, Round14AndCoefficientTexts) {
  const std::pair<Extended, Extended> rounded[] = {
      {1, 1}, {0.99999999999999998L, 1}, {0.4e-14L, 0}, {-1.4e-14L, 0}, {-2.3e-14L, -1e-14L}, {0.6e-14L, 1e-14L}};
  for (const auto& [x, r] : rounded) EXPECT_NEAR(Round14(x), r, 1e-30L) << static_cast<double>(x);
  const std::pair<double, std::u16string> terms[] = {
      {0, u""}, {1, u"t"}, {-1, u"-t"}, {-2.5, u"-2,5t"}, {0.5, u"0,5t"}, {1e-15, u""},
      {1.0 / 3, u"0,333333333t"}, {1234567891.0, u"1,23456789E9t"},
      // Noise on either side of ±1 is the bare name.
      {0.99999999999999989, u"t"}, {-1.0000000000000002, u"-t"}};
  for (const auto& [x, t] : terms) EXPECT_EQ(FormatCoefficient(u"t", x), t) << x;
  EXPECT_EQ(FormatSignedCoefficient(u"t", 0.5), u"+0,5t");
  EXPECT_EQ(FormatSignedCoefficient(u"t", 1), u"+t");
  EXPECT_EQ(FormatSignedCoefficient(u"t", -1), u"-t");
  EXPECT_EQ(FormatSignedCoefficient(u"t", 1e-15), u"");
}

TEST_F(Lgs, MemoLinesWithBothEchelonForms) {
  const Matrix A = system({{2, 1, 3}, {1, -1, 0}});
  const LgsSolution s = SolveLGS(A, 2);
  EXPECT_EQ(LgsMemoLines(A, 2, s, false, false),
            QStringList({"", "    2·x1 + 1·x2 =    3", "    1·x1 - 1·x2 =    0", "", "L = { ( 1; 1)}"}));
  const QStringList both = LgsMemoLines(A, 2, s, true, true);
  EXPECT_EQ(both, QStringList({"", "    2·x1 + 1·x2 =    3", "    1·x1 - 1·x2 =    0", "", "ref(A) :",
                               "  2    1 |     3", "  0 -1,5 |  -1,5", "", "rref(A) :", "  1  0 |   1",
                               "  0  1 |   1", "", "L = { ( 1; 1)}"}));
  const Matrix zero{};
  EXPECT_EQ(LgsMemoLines(zero, 2, SolveLGS(zero, 2), true, false).last(), "allgemeingültig");
}

// ----- the exact oracle -------------------------------------------------

struct Exact {
  int rankA = 0, rankAb = 0;
  std::vector<cpp_rational> particular;           // a solution when consistent
  std::vector<std::vector<cpp_rational>> kernel;  // a basis of A·x = 0
};

// Reduced row echelon form of [A|b] in rationals.
Exact exactSolve(const std::vector<std::vector<long long>>& rows, int n) {
  std::vector<std::vector<cpp_rational>> m(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    for (int j = 0; j <= n; ++j) m[i].push_back(cpp_rational(rows[i][j]));
  std::vector<int> pivotCol;
  int r = 0;
  for (int c = 0; c <= n && r < n; ++c) {
    int p = -1;
    for (int i = r; i < n; ++i)
      if (m[i][c] != 0) {
        p = i;
        break;
      }
    if (p < 0) continue;
    std::swap(m[p], m[r]);
    const cpp_rational piv = m[r][c];
    for (auto& v : m[r]) v /= piv;
    for (int i = 0; i < n; ++i)
      if (i != r && m[i][c] != 0) {
        const cpp_rational f = m[i][c];
        for (int j = 0; j <= n; ++j) m[i][j] -= f * m[r][j];
      }
    pivotCol.push_back(c);
    ++r;
  }
  Exact e;
  e.rankAb = r;
  e.rankA = r;
  if (!pivotCol.empty() && pivotCol.back() == n) --e.rankA;
  e.particular.assign(static_cast<std::size_t>(n), 0);
  std::vector<bool> isPivot(static_cast<std::size_t>(n), false);
  for (int k = 0; k < e.rankA; ++k) {
    e.particular[pivotCol[k]] = m[k][n];
    isPivot[pivotCol[k]] = true;
  }
  for (int f = 0; f < n; ++f) {
    if (isPivot[f]) continue;
    std::vector<cpp_rational> v(static_cast<std::size_t>(n), 0);
    v[f] = 1;
    for (int k = 0; k < e.rankA; ++k) v[pivotCol[k]] = -m[k][f];
    e.kernel.push_back(v);
  }
  return e;
}

// The entries of "L = { ( e1; e2 ) | s,t Є R }" with the parameters set to
// `value`, read back by the evaluator.
std::vector<Extended> readBack(const std::u16string& text, int n, Extended value) {
  const std::size_t open = text.find(u"( ");
  std::size_t close = text.find(u" )");
  if (close == std::u16string::npos) close = text.find(u")}");
  std::u16string body = text.substr(open + 2, close - open - 2);
  std::vector<Extended> x;
  std::size_t start = 0;
  for (int k = 0; k < n; ++k) {
    const std::size_t end = k + 1 < n ? body.find(u"; ", start) : body.size();
    std::u16string term;
    for (char16_t c : body.substr(start, end - start)) {
      if (c == u'p' || c == u'q' || c == u'r' || c == u's' || c == u't') {
        const bool factor = !term.empty() && ((term.back() >= u'0' && term.back() <= u'9') || term.back() == u')');
        const std::string v = std::to_string(static_cast<double>(value));
        term += (factor ? u"*(" : u"(") + std::u16string(v.begin(), v.end()) + u")";
      } else {
        term += c;
      }
    }
    Extended y = 0;
    std::int32_t err = 0;
    EvaluateFormula(term, y, err, 0);
    EXPECT_EQ(err, 0) << QString::fromStdU16String(term).toStdString();
    x.push_back(y);
    start = end + 2;
  }
  return x;
}

int parameterCount(const std::u16string& text) {
  const std::size_t bar = text.find(u"| ");
  if (bar == std::u16string::npos) return 0;
  int count = 0;
  for (std::size_t i = bar; i < text.size(); ++i)
    if (text[i] >= u'p' && text[i] <= u't') ++count;
  return count;
}

// The typed value int·10^exponent as the number field reads it (the long
// double nearest to the decimal).
Extended decimalValue(long long value, int exponent) {
  const std::string text = std::to_string(value) + "e" + std::to_string(exponent);
  Extended x = 0;
  std::from_chars(text.data(), text.data() + text.size(), x);
  return x;
}

// The worst errors met, printed by the tests that collect them.
struct Worst {
  Extended backward = 0;  // max over rows of |A·x − b| / (|A|·|x| + |b|)
  Extended forward = 0;   // unique solutions: max |x − x*| / max |x*|
};

// The solution set against the exact rational elimination of the integer
// rows, whose row i the system A holds multiplied by a power of ten: the
// verdict, the number of parameters, every solution the text stands for,
// and ref and rref.
void expectExact(const std::vector<std::vector<long long>>& rows, const Matrix& A, int n, const LgsSolution& s,
                 const std::string& what, Worst& worst) {
  const Exact exact = exactSolve(rows, n);
  const bool consistent = exact.rankA == exact.rankAb;
  if (!consistent) {
    EXPECT_EQ(s.outcome, LgsOutcome::None) << what;
    return;
  }
  if (exact.rankAb == 0) {
    EXPECT_EQ(s.outcome, LgsOutcome::Universal) << what;
    return;
  }
  ASSERT_TRUE(s.outcome == LgsOutcome::Unique || s.outcome == LgsOutcome::Parametric) << what;
  EXPECT_EQ(parameterCount(s.text), n - exact.rankA) << what;
  for (Extended value : {0.0L, 1.0L}) {
    const std::vector<Extended> x = readBack(s.text, n, value);
    // Coefficients of parameters show nine digits.
    for (int i = 0; i < n; ++i) {
      Extended lhs = 0, scale = std::fabs(A[i + 1][n + 1]);
      for (int j = 0; j < n; ++j) {
        lhs += A[i + 1][j + 1] * x[j];
        scale += std::fabs(A[i + 1][j + 1]) * (1 + std::fabs(x[j]));
      }
      const Extended backward = scale == 0 ? 0 : std::fabs(lhs - A[i + 1][n + 1]) / scale;
      worst.backward = std::max(worst.backward, backward);
      EXPECT_LE(backward, 1e-8L) << what << " row " << i << " value " << value;
    }
    if (s.outcome == LgsOutcome::Unique && value == 0) {
      Extended largest = 0, off = 0;
      for (int j = 0; j < n; ++j) {
        const Extended xj = exact.particular[j].convert_to<long double>();
        largest = std::max(largest, std::fabs(xj));
        off = std::max(off, std::fabs(x[j] - xj));
      }
      const Extended forward = largest == 0 ? off : off / largest;
      worst.forward = std::max(worst.forward, forward);
      EXPECT_LE(forward, 1e-12L) << what;
    }
  }
  // ref and rref hold variable k in column k: every solution satisfies
  // them, and the rows with a coefficient count the rank.
  for (const Matrix* form : {&s.ref, &s.rref}) {
    int withCoefficient = 0;
    for (int i = 1; i <= n; ++i) {
      // Relative to the terms: the double factors keep about 12 digits
      // of an ill-conditioned system.
      Extended lhs = 0, scale = std::fabs((*form)[i][n + 1]);
      bool any = false;
      for (int j = 1; j <= n; ++j) {
        const Extended xj = exact.particular[j - 1].convert_to<long double>();
        lhs += (*form)[i][j] * xj;
        scale += std::fabs((*form)[i][j]) * (1 + std::fabs(xj));
        any = any || (*form)[i][j] != 0;
      }
      withCoefficient += any;
      EXPECT_LE(std::fabs(lhs - (*form)[i][n + 1]), 1e-9L * scale) << what << " row " << i;
      for (const auto& k : exact.kernel) {
        Extended v = 0;
        for (int j = 1; j <= n; ++j) v += (*form)[i][j] * k[j - 1].convert_to<long double>();
        EXPECT_LE(std::fabs(v), 1e-9L * scale) << what << " row " << i;
      }
    }
    EXPECT_EQ(withCoefficient, exact.rankA) << what;
  }
}

std::string describe(const std::vector<std::vector<long long>>& rows, const std::vector<int>& exponents,
                     const LgsSolution& s) {
  std::string what = QString::fromStdU16String(s.text).toStdString();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    what += "\n";
    for (long long v : rows[i]) what += std::to_string(v) + " ";
    what += "·1e" + std::to_string(exponents[i]);
  }
  return what;
}

// The verdict and the solution do not depend on the power of ten the system
// is written in: each system at the scales 1e-15, 1e-14, 1 and the largest
// that keeps every number at most 1e15, with the solution set as text and
// against the exact rationals. Rows are integers times 10^exponent.
TEST_F(Lgs, ScaledSystemsKeepTheirSolutionAndVerdict) {
  kernelState().RegionalDecimalSeparator = u'.';
  struct Case {
    std::vector<std::vector<long long>> rows;
    int exponent;
    std::u16string text;
    LgsOutcome outcome;
  };
  const Case cases[] = {
      // The sample system.
      {{{1, 1, 1, 6}, {1, -1, 2, 5}, {2, 1, -1, 1}}, 0, u"L = { ( 1; 2; 3)}", LgsOutcome::Unique},
      // One row 1e-15 times the other: a genuine pivot, not a zero.
      {{{1, 0, 1}, {0, 1000000000000000, 1000000000000000}}, -15, u"L = { ( 1; 1)}", LgsOutcome::Unique},
      // Dependent decimals (3 times the first row): a family.
      {{{1, 3, 10}, {3, 9, 30}}, -1, u"L = { ( 10-3t; t ) | t \u0404 R }", LgsOutcome::Parametric},
      // The same with a right side 1e-12 off: no solution.
      {{{100000000000, 300000000000, 1000000000000}, {300000000000, 900000000000, 3000000000001}}, -12, u"L = { }",
       LgsOutcome::None},
      // 0.1 … 0.9 row by row: rank 2, consistent (x = (1, 1, 1)) and not.
      {{{1, 2, 3, 6}, {4, 5, 6, 15}, {7, 8, 9, 24}}, -1, u"L = { ( 0+t; 3-2t; t ) | t \u0404 R }",
       LgsOutcome::Parametric},
      {{{1, 2, 3, 6}, {4, 5, 6, 15}, {7, 8, 9, 25}}, -1, u"L = { }", LgsOutcome::None},
      // Tenths with a unique solution far from the coefficients' size.
      {{{3, -7, 2}, {11, 5, -1}}, -1, u"L = { ( 0.0326086956521739; -0.271739130434783)}", LgsOutcome::Unique},
  };
  Worst worst;
  for (const Case& c : cases) {
    const int n = static_cast<int>(c.rows.size());
    long long largest = 0;
    for (const auto& row : c.rows)
      for (long long v : row) largest = std::max(largest, v < 0 ? -v : v);
    int top = 15 - c.exponent;  // the largest power keeping every number ≤ 1e15
    while (top > 0 && static_cast<long double>(largest) * NearestPowerOfTen(c.exponent + top) > 1e15L) --top;
    for (int k : {-15, -14, 0, top}) {
      Matrix A{};
      for (int i = 0; i < n; ++i)
        for (int j = 0; j <= n; ++j) A[i + 1][j + 1] = decimalValue(c.rows[i][j], c.exponent + k);
      const LgsSolution s = SolveLGS(A, n);
      const std::string what =
          "scale 1e" + std::to_string(k) + ": " + describe(c.rows, std::vector<int>(n, c.exponent + k), s);
      EXPECT_EQ(s.text, c.text) << what;
      EXPECT_EQ(s.outcome, c.outcome) << what;
      expectExact(c.rows, A, n, s, what, worst);
    }
  }
  std::printf("scaled table: worst backward error %.3Lg, worst forward error %.3Lg\n", worst.backward, worst.forward);
}

// Random systems of every rank, consistent or not, in integers, in tenths
// (which binary cannot hold) and with every row multiplied by its own power
// of ten from 1e-15 up to what keeps the row's numbers at most 1e15.
TEST_F(Lgs, AgreesWithExactEliminationOnRandomSystems) {
  kernelState().RegionalDecimalSeparator = u'.';
  std::mt19937 gen(2024);
  std::uniform_int_distribution<int> small(-4, 4);
  Worst worst[3];
  for (int trial = 0; trial < 1500; ++trial) {
    const int n = 2 + trial % 5;  // 2..6
    const int rank = std::uniform_int_distribution<int>(0, n)(gen);
    // A = L·R of the chosen rank; b in the column space or anywhere.
    std::vector<std::vector<long long>> L(n, std::vector<long long>(rank)), R(rank, std::vector<long long>(n));
    for (auto& row : L)
      for (auto& v : row) v = small(gen);
    for (auto& row : R)
      for (auto& v : row) v = small(gen);
    std::vector<std::vector<long long>> rows(n, std::vector<long long>(n + 1, 0));
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j)
        for (int k = 0; k < rank; ++k) rows[i][j] += L[i][k] * R[k][j];
    const bool inSpan = trial % 3 != 0;
    std::vector<long long> x0(n);
    for (auto& v : x0) v = small(gen);
    for (int i = 0; i < n; ++i) {
      if (inSpan)
        for (int j = 0; j < n; ++j) rows[i][n] += rows[i][j] * x0[j];
      else
        rows[i][n] = small(gen);
    }
    // 0: integers, 1: tenths, 2: a power of ten per row.
    const int kind = trial % 4 == 3 ? 0 : trial % 4 == 1 ? 1 : 2;
    std::vector<int> exponents(static_cast<std::size_t>(n), kind == 1 ? -1 : 0);
    if (kind == 2)
      for (int i = 0; i < n; ++i) {
        long long largest = 1;
        for (long long v : rows[i]) largest = std::max(largest, v < 0 ? -v : v);
        int top = 15;
        while (static_cast<long double>(largest) * NearestPowerOfTen(top) > 1e15L) --top;
        exponents[i] = std::uniform_int_distribution<int>(-15, top)(gen);
      }
    Matrix A{};
    for (int i = 0; i < n; ++i)
      for (int j = 0; j <= n; ++j) A[i + 1][j + 1] = decimalValue(rows[i][j], exponents[i]);
    const LgsSolution s = SolveLGS(A, n);
    expectExact(rows, A, n, s, "trial " + std::to_string(trial) + ": " + describe(rows, exponents, s), worst[kind]);
  }
  const char* names[3] = {"integers", "tenths", "a power of ten per row"};
  for (int k = 0; k < 3; ++k)
    std::printf("random systems, %s: worst backward error %.3Lg, worst forward error %.3Lg\n", names[k],
                worst[k].backward, worst[k].forward);
}

}  // namespace
}  // namespace zw
