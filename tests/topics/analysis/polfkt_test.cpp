// The discussion of polynomial functions and its value table, without a window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

#include "common/TextMeasurer.h"
#include "kernel/Format.h"
#include "kernel/Fraction.h"
#include "tests/kernel/poly_helpers.h"
#include "tests/topics/analysis/DiscussionTexts.h"
#include "tests/topics/analysis/PolFktOracle.h"
#include "topics/analysis/PolFkt.h"
#include "topics/frame/InputRejected.h"

namespace zw {
namespace {

// Coefficients from x^0 upwards, F(z, n) the fraction z/n.
using testing_poly::F;
using testing_poly::P;

PolFktResult Discuss(const TPoly& f, Extended c = 0, Extended d = 0) {
  static const FixedWidthMeasurer memo;
  PolFktInput in;
  in.f = f, in.c = c, in.d = d;
  return DiscussPolynomial(in, discussion_texts::kPolynomial, memo);
}

// The lines of a section (after its heading and underline, up to the empty line), without padding.
std::vector<std::string> Section(const PolFktResult& r, const char* heading) {
  std::vector<std::string> out;
  const int at = int(r.lines.indexOf(QString::fromUtf8(heading)));
  if (at < 0) return {"<missing>"};
  for (int i = at + 2; i < r.lines.size() && !r.lines[i].isEmpty(); ++i)
    out.push_back(r.lines[i].simplified().toStdString());
  return out;
}
using Lines = std::vector<std::string>;

TEST(PolFktTest, Sections) {
  struct Row {
    const char* what;
    TPoly f;
    Lines zeros, extrema, inflections, symmetry;
  } rows[] = {
      {"odd cubic: zeros in the test's order, numeric extrema, point symmetry", P({F(0), F(-1), F(0), F(1)}),
       {"N₁( 0 | 0 ) m = -1", "N₂( 1 | 0 ) m = 2", "N₃(-1 | 0 ) m = 2"},
       {"H₁(-0,57735 | 0,3849 ) m = 0", "T₁( 0,57735 |-0,3849 ) m = 0"},
       {"W₁( 0 | 0 ) m = -1"},
       {"Punktsymmetrisch zu W₁( 0 | 0 )"}},
      {"even parabola: a rational minimum without index", P({F(-4), F(0), F(1)}),
       {"N₁( 2 | 0 ) m = 4", "N₂(-2 | 0 ) m = -4"},
       {"T( 0 |-4 ) m = 0"},
       {"Keine gefunden"},
       {"Achsensymmetrisch zu a: x =0"}},
      {"x^4: a flat minimum, no inflection point", P({F(0), F(0), F(0), F(0), F(1)}),
       {"N₁( 0 | 0 ) m = 0"},
       {"T₁( 0 | 0 ) m = 0"},
       {},
       {"Achsensymmetrisch zu a: x =0"}},
      // ƒ'' next to 0 is about 1e-30: the probes must not round it to 0.
      {"x^10: the flat minimum is still found", P({F(0), F(0), F(0), F(0), F(0), F(0), F(0), F(0), F(0), F(0), F(1)}),
       {"N₁( 0 | 0 ) m = 0"},
       {"T₁( 0 | 0 ) m = 0"},
       {},
       {"Achsensymmetrisch zu a: x =0"}},
      {"x^3: a flat point is neither maximum nor minimum", P({F(0), F(0), F(0), F(1)}),
       {"N₁( 0 | 0 ) m = 0"},
       {},
       {"W₁( 0 | 0 ) m = 0"},
       {"Punktsymmetrisch zu W₁( 0 | 0 )"}},
      // ƒ' = 9x⁸ − 1 has no rational zero: its rest of degree eight still gives both
      // extrema, at ∓9^(−1/8) with the values ±8/9·9^(−1/8). (A long point text
      // leaves no blank before the slope in the fixed-width test font.)
      {"x^9 - x: extrema from a rest of degree eight", P({F(0), F(-1), F(0), F(0), F(0), F(0), F(0), F(0), F(0), F(1)}),
       {"N₁( 0 | 0 ) m = -1", "N₂( 1 | 0 ) m = 8", "N₃(-1 | 0 ) m = 8"},
       {"H₁(-0,759836 | 0,675409 )m = 0", "T₁( 0,759836 |-0,675409 )m = 0"},
       {"W₁( 0 | 0 ) m = -1"},
       {"Punktsymmetrisch zu W₁( 0 | 0 )"}},
      {"zero polynomial", P({}), {"Keine gefunden"}, {"Keine gefunden"}, {"Keine gefunden"}, {"Keine gefunden"}},
      {"constant", P({F(3)}), {"Keine gefunden"}, {"Keine gefunden"}, {"Keine gefunden"}, {"Keine gefunden"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const PolFktResult res = Discuss(r.f);
    EXPECT_EQ(Section(res, "Nullstellen"), r.zeros);
    EXPECT_EQ(Section(res, "Extrema"), r.extrema);
    EXPECT_EQ(Section(res, "Wendepunkte"), r.inflections);
    EXPECT_EQ(Section(res, "Symmetrie"), r.symmetry);
  }
}

TEST(PolFktTest, HeaderDerivativesAntiderivativeAndIntegral) {
  // ƒ(x) = 1/2·x² − 2 = 1/2·(x² − 4) = 1/2·(x − 2)(x + 2), integral from 0 to 3.
  const PolFktResult r = Discuss(P({F(-2), F(0), F(1, 2)}), 0, 3);
  EXPECT_EQ(r.lines[0], "Funktion");
  EXPECT_EQ(r.lines[2], QStringLiteral("  ƒ(x) = 1/2x² - 2"));
  EXPECT_TRUE(r.lines[3].simplified().startsWith(QStringLiteral("= 1/2·(x² - 4)"))) << r.lines[3].toStdString();
  EXPECT_TRUE(r.lines[4].simplified().startsWith(QStringLiteral("= 1/2·"))) << r.lines[4].toStdString();
  EXPECT_EQ(Section(r, "Ableitungen"), Lines({"ƒ'(x) = x", "ƒ\"(x) = 1", "ƒ'\"(x) = 0"}));
  EXPECT_EQ(Section(r, "Stammfunktion"), Lines({"F(x) = 1/6x³ - 2x + c"}));
  EXPECT_EQ(Section(r, "Integral"), Lines({"F(3) - F(0) = -1,5"}));
  EXPECT_EQ(r.texts[1], "x");
  // Equal bounds (both empty read as 0): no integral section.
  EXPECT_FALSE(Discuss(P({F(1), F(1)}), 2, 2).lines.contains(QStringLiteral("Integral")));
}

TEST(PolFktTest, RemainingFactorOfDegreeFiveHasItsZeroListed) {
  // x·(x⁵ − x − 1): the zero 0, and the one real zero r of the factor without
  // rational zeros, where ƒ' = 6x⁵ − 2x − 1 = 4r + 5.
  const PolFktResult r = Discuss(P({F(0), F(-1), F(-1), F(0), F(0), F(0), F(1)}));
  EXPECT_EQ(Section(r, "Nullstellen"), Lines({"N₁( 0 | 0 ) m = -1", "N₂( 1,1673 | 0 ) m = 9,66922"}));
}

// 2·T₉(x/2) = x⁹ − 9x⁷ + 27x⁵ − 30x³ + 9x: nine zeros 2·cos((2k − 1)π/18)
// (only 0 rational), eight extrema 2·cos(kπ/9) with the values ∓2 (only 1
// rational), seven inflection points: every one listed, at the 50-digit
// oracle's value in the shown digits.
TEST(PolFktTest, EveryZeroExtremumAndInflectionPointOfADegreeNinePolynomial) {
  const PolFktResult r = Discuss(P({F(0), F(9), F(0), F(-30), F(0), F(27), F(0), F(-9), F(0), F(1)}));
  auto xs = [](const Lines& lines) {
    std::vector<std::string> out;
    for (const std::string& l : lines) {
      const auto open = l.find('('), bar = l.find('|');
      out.push_back(QString::fromStdString(l.substr(open + 1, bar - open - 1)).trimmed().toStdString());
    }
    std::sort(out.begin(), out.end());
    return out;
  };
  auto expected = [](std::vector<long double> values) {
    std::vector<std::string> out;
    for (long double v : values) out.push_back(QString::fromStdU16String(FormatRealSigned(6, v)).trimmed().toStdString());
    std::sort(out.begin(), out.end());
    return out;
  };
  const long double pi = 3.14159265358979323846264338327950288L;
  std::vector<long double> zeros, extrema;
  for (int k = 1; k <= 9; ++k) zeros.push_back(2 * std::cos((2 * k - 1) * pi / 18));
  zeros[4] = 0;  // cos(π/2) in extended reals is 1e-20, shown as such
  for (int k = 1; k <= 8; ++k) extrema.push_back(2 * std::cos(k * pi / 9));
  EXPECT_EQ(xs(Section(r, "Nullstellen")), expected(zeros));
  const Lines ext = Section(r, "Extrema");
  EXPECT_EQ(xs(ext), expected(extrema));
  int maxima = 0;
  for (const std::string& l : ext) maxima += l.rfind("H", 0) == 0 && l.find("| 2 )") != std::string::npos;
  EXPECT_EQ(maxima, 4);
  EXPECT_EQ(Section(r, "Wendepunkte").size(), 7u);
}

// The point box is the smallest rectangle holding the listed points (the
// window frames it); without a point it is empty.
TEST(PolFktTest, PointBoxHoldsTheListedPoints) {
  // x³ − x: zeros 0 and ±1, extrema (±1/√3 | ∓2/(3√3)).
  const PolFktResult small = Discuss(P({F(0), F(-1), F(0), F(1)}));
  const Extended y = 2 / (3 * std::sqrt(3.0L));
  EXPECT_EQ(small.xmin, -1);
  EXPECT_EQ(small.xmax, 1);
  EXPECT_NEAR(double(small.ymin), double(-y), 1e-6);
  EXPECT_NEAR(double(small.ymax), double(y), 1e-6);
  // x² − 100: zeros at ±10, minimum at −100.
  const PolFktResult wide = Discuss(P({F(-100), F(0), F(1)}));
  EXPECT_EQ(wide.xmin, -10);
  EXPECT_EQ(wide.xmax, 10);
  EXPECT_EQ(wide.ymin, -100);
  EXPECT_EQ(wide.ymax, 0);
  // 5: nothing listed.
  const PolFktResult none = Discuss(P({F(5)}));
  EXPECT_GT(none.xmin, none.xmax);
  EXPECT_GT(none.ymin, none.ymax);
}

TEST(PolFktTest, AntiderivativeBeyondThirtyTwoBitsIsExact) {
  // 1/2147483647·x integrates to 1/4294967294·x², past 32 bits.
  EXPECT_EQ(Section(Discuss(P({F(0), F(1, 2147483647)})), "Stammfunktion"), Lines({"F(x) = 1/4294967294x² + c"}));
}

// Polynomials of degree 3 to 8 built from factors with known zeros, at the
// scales 10⁻¹⁵ … 10¹⁵: simple rational zeros, pairs 10⁻³ … 10⁻⁹ of their size
// apart, irrational pairs ±√q and c ± 1/√m that close, double and triple
// zeros, quadratics without real zeros, times a random fraction. Every zero,
// extremum and inflection point the discussion lists against the oracle:
// the counts and kinds are verdicts, every shown digit of x, y and the slope
// the oracle's value rounded half up.
TEST(PolFktTest, PropertyEveryPointAgainstTheOracle) {
  namespace po = poly_oracle;
  std::mt19937_64 rng(20250612);
  auto uniform = [&](long long lo, long long hi) { return std::uniform_int_distribution<long long>(lo, hi)(rng); };
  auto power = [](int k) -> po::Q {
    const po::Big t = boost::multiprecision::pow(po::Big(10), static_cast<unsigned>(k < 0 ? -k : k));
    return k >= 0 ? po::Q(t) : po::Q(po::Big(1), t);
  };
  const int scales[] = {-15, -9, -3, 0, 0, 3, 9, 15};
  int tested = 0, points = 0, multiple = 0;
  for (int attempt = 0; tested < 200 && attempt < 1000; ++attempt) {
    const po::Q S = power(scales[attempt % 8]);
    const int target = int(uniform(3, 8));
    po::QPoly f{po::Q(uniform(1, 999), uniform(1, 999)) * (uniform(0, 1) ? 1 : -1)};
    std::vector<po::Q> rational;
    bool hasMultiple = false;
    while (po::Degree(f) < target) {
      const int room = 8 - po::Degree(f);
      const po::Q r = po::Q(uniform(-99, 99), uniform(1, 9)) * S;
      switch (int(uniform(0, room >= 3 ? 5 : room >= 2 ? 4 : 0))) {
        case 0:
          f = po::Times(f, {-r, 1});
          rational.push_back(r);
          break;
        case 1: {  // r and r·(1 + 10⁻ʲ)
          const po::Q s = r == 0 ? S * power(-int(uniform(3, 9))) : r * (1 + power(-int(uniform(3, 9))));
          f = po::Times(po::Times(f, {-r, 1}), {-s, 1});
          rational.push_back(r), rational.push_back(s);
          break;
        }
        case 2:  // ±S·√q
          f = po::Times(f, {-po::Q(uniform(2, 50), uniform(1, 9)) * S * S, 0, 1});
          break;
        case 3: {  // c ± S/√m
          const po::Q m(uniform(10000, 1000000000));
          f = po::Times(f, {r * r - S * S / m, -2 * r, 1});
          break;
        }
        case 4:  // a double root
          f = po::Times(f, po::Power({-r, 1}, 2));
          rational.push_back(r);
          hasMultiple = true;
          break;
        default:  // a triple root
          f = po::Times(f, po::Power({-r, 1}, 3));
          rational.push_back(r);
          hasMultiple = true;
      }
    }
    if (po::Degree(f) > 8) continue;
    TPoly p{};
    for (std::size_t i = 0; i < f.size(); ++i) p[i] = f[i];
    const PolFktResult r = Discuss(p);
    const polfkt_oracle::Report report = polfkt_oracle::CheckDiscussion(r.lines, f, rational);
    ASSERT_TRUE(report.faults.empty()) << "attempt " << attempt << ", ƒ(x) = " << r.texts[0].toStdString() << ": "
                                       << report.faults.front();
    points += report.points;
    multiple += hasMultiple;
    ++tested;
  }
  std::printf("[ property ] %d polynomials (%d with multiple zeros), %d points, every shown digit right\n", tested,
              multiple, points);
  EXPECT_EQ(tested, 200);
}

// Zeros of every multiplicity 1 … 5 at a whole, a fractional and an
// irrational place (±√2, the zeros of x² − 2), and a product of such
// factors: every point against the oracle, each shown digit its value
// rounded half up; the slope at a multiple zero is 0.
TEST(PolFktTest, PowersOfEveryMultiplicity) {
  namespace po = poly_oracle;
  struct Case {
    po::QPoly factor;
    std::vector<po::Q> rational;
    int most;  // the highest power within degree 9
  };
  const Case cases[] = {{{-2, 1}, {2}, 5}, {{po::Q(-2, 3), 1}, {po::Q(2, 3)}, 5}, {{-2, 0, 1}, {}, 4}};
  for (const Case& c : cases)
    for (int k = 1; k <= c.most; ++k) {
      const po::QPoly f = po::Power(c.factor, k);
      TPoly p{};
      for (std::size_t i = 0; i < f.size(); ++i) p[i] = f[i];
      const PolFktResult r = Discuss(p);
      SCOPED_TRACE(r.texts[0].toStdString());
      const polfkt_oracle::Report report = polfkt_oracle::CheckDiscussion(r.lines, f, c.rational);
      EXPECT_TRUE(report.faults.empty()) << report.faults.front();
      EXPECT_GE(report.points, 1);
    }
  // (x − 1)²(x + 2)³
  const po::QPoly f = po::Times(po::Power({-1, 1}, 2), po::Power({2, 1}, 3));
  TPoly p{};
  for (std::size_t i = 0; i < f.size(); ++i) p[i] = f[i];
  const polfkt_oracle::Report report = polfkt_oracle::CheckDiscussion(Discuss(p).lines, f, {1, -2});
  EXPECT_TRUE(report.faults.empty()) << report.faults.front();
}

TEST(PolFktTest, ValueTable) {
  const FixedWidthMeasurer memo;
  const TPoly f = P({F(0), F(0), F(1)});
  const QStringList t = PolynomialValueTable(f, -1, 1, 1, 6, memo, "ed43");
  ASSERT_EQ(t.size(), 5 + 3);
  EXPECT_EQ(t[1], QStringLiteral("   ƒ(x) = x²"));
  EXPECT_EQ(t[5].simplified(), "-1 1 -2 2");
  EXPECT_EQ(t[6].simplified(), "0 0 0 2");
  EXPECT_EQ(t[7].simplified(), "1 1 2 2");
  // From 1 to 0: one row all the same.
  EXPECT_EQ(PolynomialValueTable(f, 1, 0, 1, 6, memo, "ed43").size(), 5 + 1);
  for (Extended step : {Extended(0), Extended(-1), Extended(1e-30), Extended(0.0001)}) {
    SCOPED_TRACE(double(step));
    EXPECT_THROW(PolynomialValueTable(f, -10, 10, step, 6, memo, "ed43"), InputRejected);
  }
}

}  // namespace
}  // namespace zw
