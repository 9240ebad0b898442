// The value tables of the normal distribution and of the Verhulst model
// print each row's values from a bound taken at the row's own x (from +
// i·step, also where bounds and step are terms such as π/8 or √2), with
// digits that are certain. Every row is checked against an oracle in MPFR
// at 1024 bits, computed straight from the formulas: the normal
// distribution's φ and Φ = erfc(−(x − μ)/(σ√2))/2 with μ and σ the extended
// reals the window passes, the Verhulst model with the coefficients its fit
// produced. A value shown must lie within half a unit of its last digit of
// the oracle's; the normal table's cells must be the oracle rounded to the
// decimals shown, character for character.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <QString>
#include <QStringList>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>

#include "common/TextMeasurer.h"
#include "kernel/KernelState.h"
#include "kernel/TableGrid.h"
#include "shell/State.h"
#include "topics/linalg-stat/NormVer.h"
#include "topics/linalg-stat/Verhulst.h"

namespace zw {
namespace {

constexpr long kStatOracleBits = 1024;

// An MPFR number of the oracle's precision.
class StatOracleNum {
public:
  StatOracleNum() { mpfr_init2(v_, kStatOracleBits); }
  StatOracleNum(const StatOracleNum&) = delete;
  StatOracleNum& operator=(const StatOracleNum&) = delete;
  ~StatOracleNum() { mpfr_clear(v_); }
  mpfr_ptr get() { return v_; }
  mpfr_srcptr get() const { return v_; }

private:
  mpfr_t v_;
};

// A bound or step: a rational p/q, or one times π or √2.
struct StatOracleTerm {
  long p = 0, q = 1;
  int kind = 0;  // 0: p/q, 1: p/q·π, 2: p/q·√2
  void set(mpfr_ptr r) const {
    mpfr_set_si(r, p, MPFR_RNDN);
    mpfr_div_si(r, r, q, MPFR_RNDN);
    StatOracleNum f;
    if (kind == 1) mpfr_const_pi(f.get(), MPFR_RNDN), mpfr_mul(r, r, f.get(), MPFR_RNDN);
    if (kind == 2) mpfr_sqrt_ui(f.get(), 2, MPFR_RNDN), mpfr_mul(r, r, f.get(), MPFR_RNDN);
  }
};
// Row i's x: from + i·step (+ offset, a decimal).
void StatOracleX(mpfr_ptr r, const StatOracleTerm& from, const StatOracleTerm& step, int i, const char* offset) {
  StatOracleNum s;
  from.set(r);
  step.set(s.get());
  mpfr_mul_si(s.get(), s.get(), i, MPFR_RNDN);
  mpfr_add(r, r, s.get(), MPFR_RNDN);
  if (offset) {
    mpfr_set_str(s.get(), offset, 10, MPFR_RNDN);
    mpfr_add(r, r, s.get(), MPFR_RNDN);
  }
}

// The value a cell shows ("0,39894228", "1,2345679E-25", "---" none).
bool StatOracleParse(QString text, mpfr_ptr value, int& lastPlace) {
  text = text.trimmed().replace(u',', u'.');
  if (text.isEmpty() || text == QStringLiteral("---")) return false;
  const qsizetype e = text.indexOf(u'E');
  const QString mantissa = e >= 0 ? text.left(e) : text;
  const int exponent = e >= 0 ? text.mid(e + 1).toInt() : 0;
  const qsizetype point = mantissa.indexOf(u'.');
  const int decimals = point >= 0 ? int(mantissa.size() - point - 1) : 0;
  lastPlace = exponent - decimals;
  return mpfr_set_str(value, text.toStdString().c_str(), 10, MPFR_RNDN) == 0;
}

// |shown − truth| ≤ half a unit at 10^place (with a margin for the
// oracle's own rounding at 1024 bits).
void ExpectWithinHalfAUnit(mpfr_srcptr shown, mpfr_srcptr truth, int place) {
  StatOracleNum d, unit;
  mpfr_sub(d.get(), shown, truth, MPFR_RNDN);
  mpfr_abs(d.get(), d.get(), MPFR_RNDN);
  mpfr_set_ui(unit.get(), 10, MPFR_RNDN);
  mpfr_pow_si(unit.get(), unit.get(), place, MPFR_RNDN);
  mpfr_mul_d(unit.get(), unit.get(), 0.5 * (1 + 1e-15), MPFR_RNDN);
  EXPECT_LE(mpfr_cmp(d.get(), unit.get()), 0) << "off by " << mpfr_get_ld(d.get(), MPFR_RNDN) << " at 10^" << place;
}

// truth rounded to `decimals` decimals, written as the table writes it
// ("0,00012345"): the digits of the rounded whole number of units.
std::string StatOracleFixed(mpfr_srcptr truth, int decimals) {
  StatOracleNum scaled, ten;
  mpfr_set_ui(ten.get(), 10, MPFR_RNDN);
  mpfr_pow_ui(ten.get(), ten.get(), static_cast<unsigned long>(decimals), MPFR_RNDN);
  mpfr_mul(scaled.get(), truth, ten.get(), MPFR_RNDN);
  mpfr_round(scaled.get(), scaled.get());
  char* raw = nullptr;
  mpfr_asprintf(&raw, "%.0Rf", scaled.get());
  std::string digits = raw;
  mpfr_free_str(raw);
  const bool negative = digits[0] == '-';
  if (negative) digits.erase(0, 1);
  if (digits.size() <= std::size_t(decimals)) digits.insert(0, std::size_t(decimals) + 1 - digits.size(), '0');
  digits.insert(digits.size() - std::size_t(decimals), ",");
  return (negative && digits.find_first_not_of("0,") != std::string::npos ? "-" : "") + digits;
}

class BoundedStatTables : public ::testing::Test {
protected:
  void SetUp() override {
    resetShellState();
    kernelState().reset();
    kernelState().RegionalDecimalSeparator = u',';
    RegisterVerhulstTexts();
  }
  void TearDown() override { kernelState().reset(); }
  const FixedWidthMeasurer font_;
};

TableNumber StatTyped(const char* text) {
  const std::optional<TableNumber> n = ReadTableNumber(QString::fromUtf8(text).toStdU16String());
  EXPECT_TRUE(n) << text;
  return n.value_or(TableNumber{});
}

// φ and Φ of every row: the oracle's digits, at the decimals shown. The
// cases where the old road (the functions at the extended real nearest to
// x) was wrong: x near μ = 10^15 with σ = 1/1000, where that real lies up to
// 3·10^-5 (0,03 σ) from x.
TEST_F(BoundedStatTables, NormalDistributionRowsAreTheOraclesDigits) {
  const struct {
    const char* what;
    Extended mu, sigma;
    const char *from, *to, *step;
    int digits, rows;
    StatOracleTerm x0, dx;
    const char* offset;  // added to every x
  } cases[] = {
      {"the standard table", 0, 1, "-4", "4", "1/4", 8, 32, {-4, 1}, {1, 4}, nullptr},
      {"by pi/8", 0.5L, 1.5L, "-pi", "pi", "pi/8", 8, 16, {-1, 1, 1}, {1, 8, 1}, nullptr},
      {"by sqrt(2)/3, six decimals", 2, 3, "sqrt(2)", "10*sqrt(2)", "sqrt(2)/3", 6, 27, {1, 1, 2}, {1, 3, 2}, nullptr},
      {"the lower tail to 40 sigma", 0, 1, "-40", "-30", "1/2", 8, 20, {-40, 1}, {1, 2}, nullptr},
      {"the upper tail to 40 sigma, three decimals", 1, 0.25L, "1+25/4", "11", "1/4", 3, 15, {29, 4}, {1, 4}, nullptr},
      {"near mu = 10^15, sigma = 1/1000", 1e15L, 0.001L, "10^15-1/200", "10^15", "1/3000", 8, 15,
       {-1, 200}, {1, 3000}, "1e15"},
      {"sigma = 10^14", 0, 1e14L, "-3*10^14", "3*10^14", "10^14", 8, 6, {-300000000000000, 1},
       {100000000000000, 1}, nullptr},
      {"sigma = 10^-6 about 10^-5", 1e-5L, 1e-6L, "7/1000000", "13/1000000", "1/1000000", 8, 6, {7, 1000000},
       {1, 1000000}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NormalRange range;
    range.from = StatTyped(c.from), range.to = StatTyped(c.to), range.step = StatTyped(c.step);
    const QStringList lines = NormalTableLines(QStringLiteral("m"), QStringLiteral("s"), c.mu, c.sigma, range, c.digits, font_);
    ASSERT_EQ(lines.size(), 4 + c.rows) << lines.join(u'\n').toStdString();
    StatOracleNum x, mu, sigma, u, phi, Phi, t, shown;
    mpfr_set_ld(mu.get(), c.mu, MPFR_RNDN);
    mpfr_set_ld(sigma.get(), c.sigma, MPFR_RNDN);
    for (int i = 0; i < c.rows; ++i) {
      const QString& line = lines[4 + i];
      SCOPED_TRACE(line.toStdString());
      const QStringList cells = line.split(u' ', Qt::SkipEmptyParts);
      ASSERT_EQ(cells.size(), 3);
      // u = (x − μ)/σ; φ = e^(−u²/2)/(σ√(2π)); Φ = erfc(−u/√2)/2.
      StatOracleX(x.get(), c.x0, c.dx, i, c.offset);
      mpfr_sub(u.get(), x.get(), mu.get(), MPFR_RNDN);
      mpfr_div(u.get(), u.get(), sigma.get(), MPFR_RNDN);
      mpfr_sqr(phi.get(), u.get(), MPFR_RNDN);
      mpfr_div_si(phi.get(), phi.get(), -2, MPFR_RNDN);
      mpfr_exp(phi.get(), phi.get(), MPFR_RNDN);
      mpfr_const_pi(t.get(), MPFR_RNDN);
      mpfr_mul_ui(t.get(), t.get(), 2, MPFR_RNDN);
      mpfr_sqrt(t.get(), t.get(), MPFR_RNDN);
      mpfr_mul(t.get(), t.get(), sigma.get(), MPFR_RNDN);
      mpfr_div(phi.get(), phi.get(), t.get(), MPFR_RNDN);
      mpfr_sqrt_ui(t.get(), 2, MPFR_RNDN);
      mpfr_div(t.get(), u.get(), t.get(), MPFR_RNDN);
      mpfr_neg(t.get(), t.get(), MPFR_RNDN);
      mpfr_erfc(Phi.get(), t.get(), MPFR_RNDN);
      mpfr_div_ui(Phi.get(), Phi.get(), 2, MPFR_RNDN);
      const mpfr_srcptr truths[2] = {phi.get(), Phi.get()};
      for (int k = 0; k < 2; ++k) {
        int place = 0;
        ASSERT_TRUE(StatOracleParse(cells[1 + k], shown.get(), place)) << k;
        ExpectWithinHalfAUnit(shown.get(), truths[k], place);
        if (!cells[1 + k].contains(u'E')) {
          EXPECT_EQ(place, -c.digits);
          EXPECT_EQ(cells[1 + k].toStdString(), StatOracleFixed(truths[k], c.digits)) << k;
        }
      }
    }
  }
}

// ƒ and ƒ' of every row within half a unit of their last significant digit
// (`digits` of them), or the whole number nearest to them where the table
// rounds; "0" only for a value below every number shown. The old road was
// wrong where ƒ comes close to S (S − ƒ cancelled in extended reals: ƒ'
// off from its sixth digit at t = 60) and where ƒ is small (1E-24 read 0).
TEST_F(BoundedStatTables, VerhulstRowsAreTheModelsDigits) {
  const std::vector<TVec2> growth{{0, 10}, {1, 18}, {2, 31}, {3, 50}, {4, 73}};
  const std::vector<TVec2> years{{2000, 10}, {2001, 18}, {2002, 31}, {2003, 50}, {2004, 73}};
  const std::vector<TVec2> huge{{0, 1e299L}, {1, 1.8e299L}, {2, 3.1e299L}, {3, 5e299L}};
  const struct {
    const char* what;
    const std::vector<TVec2>& points;
    Extended limit;
    const char *from, *to, *step;
    int digits;
    bool round;
    int rows;
    StatOracleTerm x0, dx;
  } cases[] = {
      {"up to S by 1/3", growth, 200, "1/3", "60", "1/3", 8, false, 180, {1, 3}, {1, 3}},
      {"rounded", growth, 200, "1/3", "20", "1/3", 8, true, 60, {1, 3}, {1, 3}},
      {"by pi/3", growth, 200, "pi", "20*pi", "pi/3", 6, false, 58, {1, 1, 1}, {1, 3, 1}},
      {"years, from far before the data", years, 200, "1900", "2040", "1/2", 8, false, 281, {1900, 1}, {1, 2}},
      {"S = 2E301", huge, 2e301L, "1/2", "30", "1/2", 8, false, 60, {1, 2}, {1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const VerhulstFit f = FitVerhulst(c.points, c.limit, 1);
    VerhulstTable t;
    t.from = StatTyped(c.from), t.to = StatTyped(c.to), t.step = StatTyped(c.step);
    t.digits = c.digits, t.round = c.round, t.day1 = u"kein Datum";
    const QStringList lines = VerhulstValueTable(
        f, t, [](std::chrono::year_month_day) { return QString(); }, font_, "s");
    ASSERT_EQ(lines.size(), 6 + c.rows) << lines.join(u'\n').toStdString();
    StatOracleNum x, S, a, y, dy, shown, t0;
    mpfr_set_ld(S.get(), f.limit, MPFR_RNDN);
    mpfr_set_ld(t0.get(), f.t0, MPFR_RNDN);
    for (int i = 0; i < c.rows; ++i) {
      const QString& line = lines[6 + i];
      SCOPED_TRACE(line.toStdString());
      const QStringList cells = line.split(u' ', Qt::SkipEmptyParts);
      ASSERT_EQ(cells.size(), 3);
      // ƒ = S/(1 + S·e^(r0 + r1·(t − t0))), ƒ' = k·ƒ·(S − ƒ).
      StatOracleX(x.get(), c.x0, c.dx, i, nullptr);
      mpfr_sub(a.get(), x.get(), t0.get(), MPFR_RNDN);
      {
        StatOracleNum r;
        mpfr_set_ld(r.get(), f.r1, MPFR_RNDN);
        mpfr_mul(a.get(), a.get(), r.get(), MPFR_RNDN);
        mpfr_set_ld(r.get(), f.r0At, MPFR_RNDN);
        mpfr_add(a.get(), a.get(), r.get(), MPFR_RNDN);
        mpfr_exp(a.get(), a.get(), MPFR_RNDN);
        mpfr_mul(a.get(), a.get(), S.get(), MPFR_RNDN);
        mpfr_add_ui(a.get(), a.get(), 1, MPFR_RNDN);
        mpfr_div(y.get(), S.get(), a.get(), MPFR_RNDN);
        mpfr_sub(dy.get(), S.get(), y.get(), MPFR_RNDN);
        mpfr_mul(dy.get(), dy.get(), y.get(), MPFR_RNDN);
        mpfr_set_ld(r.get(), f.k, MPFR_RNDN);
        mpfr_mul(dy.get(), dy.get(), r.get(), MPFR_RNDN);
      }
      const mpfr_srcptr truths[2] = {y.get(), dy.get()};
      for (int k = 0; k < 2; ++k) {
        int place = 0;
        ASSERT_TRUE(StatOracleParse(cells[1 + k], shown.get(), place)) << k;
        if (c.round) {
          StatOracleNum whole;
          mpfr_rint(whole.get(), truths[k], MPFR_RNDN);
          EXPECT_TRUE(mpfr_equal_p(whole.get(), shown.get())) << k;
        } else if (mpfr_zero_p(shown.get())) {
          EXPECT_LT(mpfr_get_exp(truths[k]), -16445) << k;
        } else {
          // Half a unit of the digits-th significant digit of the shown value.
          const long lead = long(std::floor(std::log10(std::fabs(mpfr_get_ld(shown.get(), MPFR_RNDN)))));
          ExpectWithinHalfAUnit(shown.get(), truths[k], int(lead - c.digits + 1));
        }
      }
    }
  }
}

}  // namespace
}  // namespace zw
