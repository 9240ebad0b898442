// The normal distribution's table at μ and σ as typed (10^12/3, π/1000:
// points, not the extended reals next to them), against MPFR at 1024 bits:
// every cell is the oracle rounded to the decimals shown.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <QStringList>
#include <string>

#include "common/TextMeasurer.h"
#include "kernel/KernelState.h"
#include "kernel/TableGrid.h"
#include "shell/State.h"
#include "topics/frame/InputRejected.h"
#include "topics/linalg-stat/NormVer.h"

namespace zw {
namespace {

class TypedNormalTable : public ::testing::Test {
protected:
  void SetUp() override {
    resetShellState();
    kernelState().reset();
    kernelState().RegionalDecimalSeparator = u',';
  }
  void TearDown() override { kernelState().reset(); }
  const FixedWidthMeasurer font_;
};

struct NormOracleNum {
  mpfr_t v;
  NormOracleNum() { mpfr_init2(v, 1024); }
  ~NormOracleNum() { mpfr_clear(v); }
  NormOracleNum(const NormOracleNum&) = delete;
  NormOracleNum& operator=(const NormOracleNum&) = delete;
};

TableNumber NormTyped(const char16_t* text) {
  const std::optional<TableNumber> n = ReadTableNumber(text);
  EXPECT_TRUE(n);
  return n.value_or(TableNumber{});
}

// v rounded half up to `decimals` decimals as the table writes it.
std::string NormOracleFixed(const mpfr_t v, int decimals) {
  NormOracleNum scaled;
  mpfr_mul_d(scaled.v, v, std::pow(10.0, decimals), MPFR_RNDN);
  mpfr_add_d(scaled.v, scaled.v, 0.5, MPFR_RNDN);
  mpfr_floor(scaled.v, scaled.v);
  char* raw = nullptr;
  mpfr_asprintf(&raw, "%.0Rf", scaled.v);
  std::string digits = raw;
  mpfr_free_str(raw);
  if (digits.size() <= std::size_t(decimals)) digits.insert(0, std::size_t(decimals) + 1 - digits.size(), '0');
  digits.insert(digits.size() - std::size_t(decimals), ",");
  return digits;
}

TEST_F(TypedNormalTable, CellsAreTakenAtTheTypedMeanAndDeviation) {
  // u = (x − μ)/σ of row i: the offset of x from μ over σ, each a term.
  const struct {
    const char16_t *mu, *sigma, *from, *to, *step;
    int rows;
    double offset0, offsetStep;  // x − μ of row 0, and per row (exact binary fractions)
    int sigmaKind;               // 0: σ = 1/3, 1: σ = π/1000
  } cases[] = {
      // μ = 10^12/3 lies 1E-8 from its extended real; with σ = π/1000 that
      // moved Φ in its sixth decimal.
      {u"10^12/3", u"pi/1000", u"10^12/3-1/128", u"10^12/3+1/128", u"1/512", 8, -1.0 / 128, 1.0 / 512, 1},
      // σ = 1/3 about μ = 1/3.
      {u"1/3", u"1/3", u"1/3-1", u"1/3+1", u"1/4", 8, -1, 0.25, 2},
  };
  for (const auto& c : cases) {
    NormalRange range;
    range.from = NormTyped(c.from), range.to = NormTyped(c.to), range.step = NormTyped(c.step);
    const QStringList lines = NormalTableLines(QStringLiteral("m"), QStringLiteral("s"), NormTyped(c.mu).real(),
                                               NormTyped(c.sigma).real(), range, 8, font_);
    ASSERT_EQ(lines.size(), 4 + c.rows);
    NormOracleNum sigma, u, phi, Phi, t;
    if (c.sigmaKind == 1) {
      mpfr_const_pi(sigma.v, MPFR_RNDN);
      mpfr_div_ui(sigma.v, sigma.v, 1000, MPFR_RNDN);
    } else {
      mpfr_set_ui(sigma.v, 1, MPFR_RNDN);
      mpfr_div_ui(sigma.v, sigma.v, 3, MPFR_RNDN);
    }
    for (int i = 0; i < c.rows; ++i) {
      const QStringList cells = lines[4 + i].split(u' ', Qt::SkipEmptyParts);
      ASSERT_EQ(cells.size(), 3) << lines[4 + i].toStdString();
      mpfr_set_d(u.v, c.offset0 + i * c.offsetStep, MPFR_RNDN);
      mpfr_div(u.v, u.v, sigma.v, MPFR_RNDN);
      // φ = e^(−u²/2)/(σ√(2π)); Φ = erfc(−u/√2)/2.
      mpfr_sqr(phi.v, u.v, MPFR_RNDN);
      mpfr_div_si(phi.v, phi.v, -2, MPFR_RNDN);
      mpfr_exp(phi.v, phi.v, MPFR_RNDN);
      mpfr_const_pi(t.v, MPFR_RNDN);
      mpfr_mul_ui(t.v, t.v, 2, MPFR_RNDN);
      mpfr_sqrt(t.v, t.v, MPFR_RNDN);
      mpfr_mul(t.v, t.v, sigma.v, MPFR_RNDN);
      mpfr_div(phi.v, phi.v, t.v, MPFR_RNDN);
      mpfr_sqrt_ui(t.v, 2, MPFR_RNDN);
      mpfr_div(t.v, u.v, t.v, MPFR_RNDN);
      mpfr_neg(t.v, t.v, MPFR_RNDN);
      mpfr_erfc(Phi.v, t.v, MPFR_RNDN);
      mpfr_div_ui(Phi.v, Phi.v, 2, MPFR_RNDN);
      EXPECT_EQ(cells[1].toStdString(), NormOracleFixed(phi.v, 8)) << i;
      EXPECT_EQ(cells[2].toStdString(), NormOracleFixed(Phi.v, 8)) << i;
    }
  }
}

}  // namespace
}  // namespace zw
