// The binomial and hypergeometric memos against oracles of their own: MPFR
// at several times the precision the memo's enclosures take, summing the
// terms from the lower end of the support (the memo starts at the mode).
// Every number shown lies within half a unit of its last digit of the
// oracle, the rows shown are those whose value does not round to 0, and a
// tiny interval sum shows its own digits.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <QStringList>
#include <cstdint>
#include <functional>
#include <string>

#include "kernel/GrowingEnclosure.h"
#include "kernel/KernelState.h"
#include "kernel/TableGrid.h"
#include "shell/State.h"
#include "topics/frame/InputRejected.h"
#include "topics/linalg-stat/Distributions.h"

namespace zw {
namespace {

constexpr long kDistOracleBits = 512;

class BoundedDistributions : public ::testing::Test {
protected:
  void SetUp() override {
    resetShellState();
    kernelState().reset();
    kernelState().RegionalDecimalSeparator = u',';
    RegisterDistributionTexts();
  }
  void TearDown() override { kernelState().reset(); }
};

struct DistOracleReal {
  mpfr_t v;
  DistOracleReal() { mpfr_init2(v, kDistOracleBits), mpfr_set_zero(v, 1); }
  ~DistOracleReal() { mpfr_clear(v); }
  DistOracleReal(const DistOracleReal&) = delete;
  DistOracleReal& operator=(const DistOracleReal&) = delete;
};

// A term of the cases as MPFR computes it at the oracle's precision.
using DistOracleValue = std::function<void(mpfr_t)>;

// The printed text's value minus the oracle's, in units of the text's
// last digit ("0,12345678", "1,2345678E-60").
double UnitsOff(const QString& text, const mpfr_t want) {
  std::string s = text.toStdString();
  for (char& c : s)
    if (c == ',') c = '.';
  const std::size_t e = s.find('E');
  const std::string mantissa = s.substr(0, e);
  const long exponent = e == std::string::npos ? 0 : std::stol(s.substr(e + 1));
  const std::size_t dot = mantissa.find('.');
  const long decimals = dot == std::string::npos ? 0 : long(mantissa.size() - dot - 1);
  DistOracleReal got, unit, diff;
  EXPECT_EQ(mpfr_set_str(got.v, s.c_str(), 10, MPFR_RNDN), 0) << s;
  mpfr_set_ui(unit.v, 10, MPFR_RNDN);
  mpfr_pow_si(unit.v, unit.v, exponent - decimals, MPFR_RNDN);
  mpfr_sub(diff.v, got.v, want, MPFR_RNDN);
  mpfr_div(diff.v, diff.v, unit.v, MPFR_RNDN);
  return mpfr_get_d(diff.v, MPFR_RNDN);
}

bool RoundsToZero(const mpfr_t v) { return mpfr_cmp_d(v, 0.5e-8) < 0; }

QStringList Tokens(const QString& line) { return line.split(u' ', Qt::SkipEmptyParts); }

// The memo of t over kmin .. kmax against the terms that `terms` hands to
// its visitor in order of k from the lower end of the support.
void ExpectMemoHoldsTheOracle(const DistributionTable& t, std::int64_t kmin, std::int64_t kmax,
                              const std::function<void(const std::function<void(std::int64_t, const mpfr_t)>&)>& terms,
                              const std::string& name, const QString& interval = QString()) {
  const QStringList memo = DistributionMemoLines(QString(), t, kmin, kmax, QStringLiteral(") ="));
  ASSERT_GE(memo.size(), 6) << name;
  DistOracleReal cumulative, sum;
  int row = 4, shown = 0;
  terms([&](std::int64_t k, const mpfr_t v) {
    mpfr_add(cumulative.v, cumulative.v, v, MPFR_RNDN);
    if (k < kmin || k > kmax) return;
    mpfr_add(sum.v, sum.v, v, MPFR_RNDN);
    if (RoundsToZero(v)) return;
    ++shown;
    if (row >= memo.size() - 2) return;
    const QStringList cells = Tokens(memo[row++]);
    ASSERT_EQ(cells.size(), 3) << name << " k=" << k;
    EXPECT_EQ(cells[0], QString::number(k)) << name;
    EXPECT_LE(std::fabs(UnitsOff(cells[1], v)), 0.5) << name << " k=" << k << " " << cells[1].toStdString();
    EXPECT_LE(std::fabs(UnitsOff(cells[2], cumulative.v)), 0.5) << name << " k=" << k << " " << cells[2].toStdString();
  });
  EXPECT_EQ(memo.size(), 6 + shown) << name;
  // After the caption (a long one leaves no blank before the number).
  const QString last = memo.last().section(u'=', -1).trimmed();
  EXPECT_LE(std::fabs(UnitsOff(last, sum.v)), 0.5) << name << " " << last.toStdString();
  if (!RoundsToZero(sum.v)) {
    EXPECT_EQ(last.size(), 10) << name << " " << last.toStdString();  // 8 decimals
  } else if (mpfr_cmp_ui_2exp(sum.v, 1, ZeroBelowExponent) >= 0) {
    EXPECT_TRUE(last.contains(u'E')) << name << " " << last.toStdString();  // its own digits, not 0
  }
  if (!interval.isEmpty()) {
    EXPECT_EQ(last, interval) << name;
  }
}

// P(X = k) for k = 0 .. n from P(X = 0) = q^n by the ratios of neighbours.
void BinomialOracle(std::int64_t n, const DistOracleValue& pOf, const DistOracleValue& qOf,
                    const std::function<void(std::int64_t, const mpfr_t)>& visit) {
  DistOracleReal p, q, v;
  pOf(p.v);
  qOf(q.v);
  mpfr_pow_ui(v.v, q.v, static_cast<unsigned long>(n), MPFR_RNDN);
  for (std::int64_t k = 0; k <= n; ++k) {
    visit(k, v.v);
    mpfr_mul_ui(v.v, v.v, static_cast<unsigned long>(n - k), MPFR_RNDN);
    mpfr_mul(v.v, v.v, p.v, MPFR_RNDN);
    mpfr_div(v.v, v.v, q.v, MPFR_RNDN);
    mpfr_div_ui(v.v, v.v, static_cast<unsigned long>(k + 1), MPFR_RNDN);
  }
}

TypedReal TypedOf(const char16_t* text) {
  const std::optional<TableNumber> v = ReadTableNumber(text);
  EXPECT_TRUE(v.has_value()) << QString::fromStdU16String(text).toStdString();
  return v ? v->real() : TypedReal();
}

Rational DistTenTo(int e) {
  Rational r = 1;
  for (int i = 0; i < std::abs(e); ++i) r *= 10;
  return e < 0 ? 1 / r : r;
}

void SetDecimal(mpfr_t x, const char* text) { mpfr_set_str(x, text, 10, MPFR_RNDN); }

TEST_F(BoundedDistributions, BinomialMemoHoldsTheOracle) {
  struct Case {
    std::int64_t n;
    const char* name;
    TypedReal p;
    DistOracleValue pOf, qOf;
    std::int64_t kmin, kmax;
    const char* interval;  // where the text itself is asserted
  };
  const auto decimal = [](const char* text) {
    return [text](mpfr_t x) { SetDecimal(x, text); };
  };
  const auto oneLess = [](const char* text) {
    return [text](mpfr_t x) {
      SetDecimal(x, text);
      mpfr_ui_sub(x, 1, x, MPFR_RNDN);
    };
  };
  const auto third = [](mpfr_t x) { mpfr_set_ui(x, 1, MPFR_RNDN), mpfr_div_ui(x, x, 3, MPFR_RNDN); };
  const auto twoThirds = [](mpfr_t x) { mpfr_set_ui(x, 2, MPFR_RNDN), mpfr_div_ui(x, x, 3, MPFR_RNDN); };
  const auto invPi = [](mpfr_t x) { mpfr_const_pi(x, MPFR_RNDN), mpfr_ui_div(x, 1, x, MPFR_RNDN); };
  const auto oneLessInvPi = [invPi](mpfr_t x) { invPi(x), mpfr_ui_sub(x, 1, x, MPFR_RNDN); };
  const Case cases[] = {
      // Exact rationals: every text rounded once, half up (1/512 = 0,001953125).
      {9, "0,5", TypedOf(u"0,5"), decimal("0.5"), decimal("0.5"), 0, 9, "1,00000000"},
      {30, "1/3", TypedOf(u"1/3"), third, twoThirds, 2, 17, nullptr},
      {200, "0,999", TypedOf(u"0,999"), decimal("0.999"), decimal("0.001"), 150, 200, nullptr},
      // Enclosures: n at the largest accepted value, p typed as a term.
      {1000000, "0,5", TypedOf(u"0,5"), decimal("0.5"), decimal("0.5"), 1, 1000000, nullptr},
      {1000000, "1/3", TypedOf(u"1/3"), third, twoThirds, 331000, 335000, nullptr},
      {1000, "1/pi", TypedOf(u"1/pi"), invPi, oneLessInvPi, 0, 320, nullptr},
      // p tiny: P(1 ≤ k ≤ n) is about n·p = 1E-294, not 0.
      {1000000, "1E-300", TypedReal(DistTenTo(-300)), decimal("1E-300"), oneLess("1E-300"), 1, 1000000, "1E-294"},
      // Far beyond (about 1E-150000000): below every number the program
      // shows, it reads 0.
      {1000000, "1E-300", TypedReal(DistTenTo(-300)), decimal("1E-300"), oneLess("1E-300"), 500000, 1000000, "0,00000000"},
      // p next to 1: P(0 ≤ k ≤ 99) is about 100·1E-30.
      {100, "1-1E-30", TypedReal(1 - DistTenTo(-30)), oneLess("1E-30"), decimal("1E-30"), 0, 99, "1E-28"},
      // A tail that 1 − P(X ≤ 1699) would cancel: about 6·σ above the mean.
      {5000, "0,3", TypedOf(u"0,3"), decimal("0.3"), decimal("0.7"), 1700, 5000, nullptr},
  };
  for (const Case& c : cases) {
    const std::string name = "n=" + std::to_string(c.n) + " p=" + c.name;
    const DistributionTable t = BinomialTable(c.n, c.p);
    ExpectMemoHoldsTheOracle(
        t, c.kmin, c.kmax, [&](const auto& visit) { BinomialOracle(c.n, c.pOf, c.qOf, visit); }, name,
        c.interval ? QString::fromLatin1(c.interval) : QString());
  }
}

TEST_F(BoundedDistributions, ExactTiesRoundHalfUp) {
  // 1/512 = 0,001953125 and 9/512 = 0,017578125 lie on the half of their
  // last decimal: half up, as every exact text of the program.
  const QStringList memo = DistributionMemoLines(QString(), BinomialTable(9, TypedOf(u"1/2")), 0, 9, QStringLiteral(") ="));
  EXPECT_EQ(Tokens(memo[4]), (QStringList{QStringLiteral("0"), QStringLiteral("0,00195313"), QStringLiteral("0,00195313")}));
  EXPECT_EQ(Tokens(memo[13]), (QStringList{QStringLiteral("9"), QStringLiteral("0,00195313"), QStringLiteral("1,00000000")}));
  EXPECT_EQ(Tokens(memo[12]).mid(1), (QStringList{QStringLiteral("0,01757813"), QStringLiteral("0,99804688")}));
}

TEST_F(BoundedDistributions, BinomialRefusesAProbabilityBeyondOneByItsValue) {
  for (const TypedReal& p : {TypedReal(1 + DistTenTo(-30)), TypedReal(-DistTenTo(-300)), TypedOf(u"pi/3")}) {
    try {
      BinomialTable(10, p);
      ADD_FAILURE() << p.nearest();
    } catch (const InputRejected& e) {
      EXPECT_EQ(e.field(), DistPKey);
    }
  }
}

// P(X = k) over the support from its lower end: the first term as the
// product of its factors, the others by the ratios of neighbours.
void HypergeometricOracle(std::int64_t n, std::int64_t m, std::int64_t r,
                          const std::function<void(std::int64_t, const mpfr_t)>& visit) {
  const std::int64_t lo = std::max<std::int64_t>(0, n + r - m), hi = std::min(n, r), b = m - r;
  // C(r, lo)·C(b, n − lo) / C(m, n) = ∏ over the factors of the three.
  DistOracleReal v;
  mpfr_set_ui(v.v, 1, MPFR_RNDN);
  const auto binomial = [&v](std::int64_t x, std::int64_t j, bool divide) {
    for (std::int64_t i = 0; i < j; ++i) {
      if (divide) {
        mpfr_div_ui(v.v, v.v, static_cast<unsigned long>(x - i), MPFR_RNDN);
        mpfr_mul_ui(v.v, v.v, static_cast<unsigned long>(i + 1), MPFR_RNDN);
      } else {
        mpfr_mul_ui(v.v, v.v, static_cast<unsigned long>(x - i), MPFR_RNDN);
        mpfr_div_ui(v.v, v.v, static_cast<unsigned long>(i + 1), MPFR_RNDN);
      }
    }
  };
  binomial(r, lo, false);
  binomial(b, n - lo, false);
  binomial(m, n, true);
  for (std::int64_t k = lo; k <= hi; ++k) {
    visit(k, v.v);
    mpfr_mul_ui(v.v, v.v, static_cast<unsigned long>(n - k), MPFR_RNDN);
    mpfr_mul_ui(v.v, v.v, static_cast<unsigned long>(r - k), MPFR_RNDN);
    mpfr_div_ui(v.v, v.v, static_cast<unsigned long>(k + 1), MPFR_RNDN);
    mpfr_div_ui(v.v, v.v, static_cast<unsigned long>(b - n + k + 1), MPFR_RNDN);
  }
}

TEST_F(BoundedDistributions, HypergeometricMemoHoldsTheOracle) {
  struct Case {
    std::int64_t n, m, r, kmin, kmax;
    const char* interval;
  } cases[] = {
      // Exact ratios of binomial coefficients.
      {5, 10, 3, 0, 5, "1,00000000"},
      {20, 50, 10, 3, 8, nullptr},
      {100, 1000, 300, 0, 100, nullptr},
      // Enclosures: n at the largest accepted value, m up to 10^15.
      {1000000, 2000000, 1000000, 0, 1000000, nullptr},
      {1000000, 1000000000000000, 500000000000000, 499000, 501000, nullptr},
      // One hit in 10^15: P(1 ≤ k ≤ n) = n/m = 1E-9, not 0.
      {1000000, 1000000000000000, 1, 1, 1000000, "1E-9"},
      // A far tail of a moderate table.
      {1000, 1000000, 3000, 20, 1000, nullptr},
  };
  for (const Case& c : cases) {
    const std::string name = "n=" + std::to_string(c.n) + " m=" + std::to_string(c.m) + " r=" + std::to_string(c.r);
    const DistributionTable t = HypergeometricTable(c.n, c.m, c.r);
    ExpectMemoHoldsTheOracle(
        t, c.kmin, c.kmax, [&](const auto& visit) { HypergeometricOracle(c.n, c.m, c.r, visit); }, name,
        c.interval ? QString::fromLatin1(c.interval) : QString());
  }
}

}  // namespace
}  // namespace zw
