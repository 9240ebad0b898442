// The discussion of rational functions and its value table, without a window.
#include <gtest/gtest.h>

#include "common/TextMeasurer.h"
#include "tests/kernel/poly_helpers.h"
#include "tests/topics/analysis/DiscussionTexts.h"
#include "topics/analysis/RatFkt.h"
#include "topics/frame/InputRejected.h"

namespace zw {
namespace {

RatFktTexts Texts() { return discussion_texts::Rational(); }

// Coefficients from x^0 upwards.
using testing_poly::P;

RatFktResult Discuss(const TPoly& z, const TPoly& n) {
  static const FixedWidthMeasurer memo;
  return DiscussRational(z, n, Texts(), memo);
}

using Lines = std::vector<std::string>;
Lines Section(const RatFktResult& r, const QString& heading) {
  Lines out;
  for (int at = 0; at < r.lines.size(); ++at) {
    if (!r.lines[at].startsWith(heading)) continue;
    for (int i = at + 2; i < r.lines.size() && !r.lines[i].isEmpty(); ++i)
      out.push_back(r.lines[i].simplified().toStdString());
    return out;
  }
  return {"<missing>"};
}

TEST(RatFktTest, Sections) {
  struct Row {
    const char* what;
    TPoly z, n;
    Lines gaps, zeros, extrema, inflections, behaviour, symmetry;
  } rows[] = {
      {"1/x", P({1}), P({0, 1}),
       {"x₁ = 0 Pol mit Vorzeichenwechsel"},
       {"Keine gefunden"},
       {"Keine gefunden"},
       {"Keine gefunden"},
       {"Waagerechte Asymptote y = 0"},
       {"Punktsymmetrisch zu Z(0 |0)"}},
      // The candidate 0 of the extrema and inflection points is the pole: not listed, and no "none found".
      {"1/x²", P({1}), P({0, 0, 1}),
       {"x₁ = 0 Pol ohne Vorzeichenwechsel"},
       {"Keine gefunden"},
       {},
       {},
       {"Waagerechte Asymptote y = 0"},
       {"Achsensymmetrisch zu a: x =0"}},
      {"(x² − 1)/(x − 1): a removable gap and the oblique line", P({-1, 0, 1}), P({-1, 1}),
       {"x₁ = 1 Behebbare Lücke L( 1 | 2 )"},
       {"N₁(-1 | 0 ) m = 1"},
       {"Keine gefunden"},
       {"Keine gefunden"},
       {"Schiefe Asymptote y = x + 1"},
       // The cancelled function is a line: symmetric about each of its points.
       {"Punktsymmetrisch zu N₁(-1 | 0 )"}},
      {"x/(x² + 1): extrema and three inflection points", P({0, 1}), P({1, 0, 1}),
       {"Keine gefunden"},
       {"N₁( 0 | 0 ) m = 1"},
       {"H₁( 1 | 0,5 ) m = 0", "T₁(-1 |-0,5 ) m = 0"},
       // (The fixed-width fixture pads nothing past 24 letters.)
       {"W₁( 0 | 0 ) m = 1", "W₂(-1,73205 |-0,433013 )m = -0,125", "W₃( 1,73205 | 0,433013 )m = -0,125"},
       {"Waagerechte Asymptote y = 0"},
       {"Punktsymmetrisch zu W₁( 0 | 0 )"}},
      {"an empty numerator: ƒ ≡ 0", P({}), P({1, 1}),
       {"x₁ =-1 Pol mit Vorzeichenwechsel"},
       {"Keine gefunden"},
       {"Keine gefunden"},
       {"Keine gefunden"},
       {"Waagerechte Asymptote y = 0"},
       {"Punktsymmetrisch zu Z(-1 |0)"}},
      {"an empty denominator: a polynomial", P({0, 0, 1}), P({}),
       {"Keine gefunden"},
       {"N₁( 0 | 0 ) m = 0"},
       {"T₁( 0 | 0 ) m = 0"},
       {"Keine gefunden"},
       {"Näherungskurve y = x²"},
       {"Achsensymmetrisch zu a: x =0"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const RatFktResult res = Discuss(r.z, r.n);
    EXPECT_EQ(Section(res, "Definitionslücken"), r.gaps);
    EXPECT_EQ(Section(res, "Nullstellen"), r.zeros);
    EXPECT_EQ(Section(res, "Extrema"), r.extrema);
    EXPECT_EQ(Section(res, "Wendepunkte"), r.inflections);
    EXPECT_EQ(Section(res, "Verhalten für"), r.behaviour);
    EXPECT_EQ(Section(res, "Symmetrie"), r.symmetry);
  }
}

// The derivatives take the sign of a negative leading coefficient in front:
// never a factor (-1), never a bracket that opens with " - ". The numerator
// lines show the plain and the factorised numerator side by side.
// A zero of every multiplicity, whole and fractional: listed once, its
// slope 0 where it is multiple. ((bx − a)^k/(x + 1))' at a/b is
// b/(a/b + 1) for k = 1, else 0.
TEST(RatFktTest, ZerosOfEveryMultiplicity) {
  const struct {
    TPoly factor;
    const char *x, *slope;
  } cases[] = {{P({-2, 1}), " 2", "0,333333"}, {P({-2, 3}), " 2/3", "1,8"}};
  for (const auto& c : cases)
    for (int k = 1; k <= 5; ++k) {
      TPoly z = P({1});
      for (int i = 0; i < k; ++i) PolyMul(z, c.factor, z);
      const RatFktResult r = Discuss(z, P({1, 1}));
      SCOPED_TRACE(r.hints[0].toStdString() + " k = " + std::to_string(k));
      const std::string slope = k == 1 ? std::string(c.slope) : std::string("0");
      EXPECT_EQ(Section(r, QStringLiteral("Nullstellen")),
                Lines({"N₁(" + std::string(c.x) + " | 0 ) m = " + slope}));
    }
}

TEST(RatFktTest, DerivativesWriteTheSignInFront) {
  const struct {
    const char* what;
    TPoly z, n;
    std::string first, second;  // the numerator lines of ƒ' and ƒ"
  } rows[] = {
      {"(x² − 1)/(x² − 4)", P({-1, 0, 1}), P({-4, 0, 1}), "-6·x -6·x", "6·(3x² + 4) 6·(3x² + 4)"},
      {"x/(x² + 1)", P({0, 1}), P({1, 0, 1}), "- x² + 1 -(x - 1)·(x + 1)", "2·(x³ - 3x) 2·(x·(x² - 3))"},
      {"(−x² − 1)/(x² − 4)", P({-1, 0, -1}), P({-4, 0, 1}), "10·x 10·x", "-10·(3x² + 4) -10·(3x² + 4)"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    const RatFktResult res = Discuss(r.z, r.n);
    const qsizetype at = res.lines.indexOf(QStringLiteral("Ableitungen"));
    ASSERT_GE(at, 0);
    EXPECT_EQ(res.lines[at + 2].simplified().toStdString(), r.first);
    EXPECT_EQ(res.lines[at + 6].simplified().toStdString(), r.second);
  }
}

TEST(RatFktTest, RemovableGapKeepsOneFactorAndTheExtensionFollows) {
  // (x − 1)²/(x − 1)²: the window keeps x − 1 over x − 1; the table has no value at 1.
  const RatFktResult r = Discuss(P({1, -2, 1}), P({1, -2, 1}));
  EXPECT_EQ(r.z, P({-1, 1}));
  EXPECT_EQ(r.n, P({-1, 1}));
  EXPECT_EQ(r.zr, P({1}));
  EXPECT_EQ(Section(r, "Definitionslücken"), Lines({"x₁ = 1 Behebbare Lücke L( 1 | 1 )"}));
  EXPECT_NE(Section(r, "Stetige Fortsetzung"), Lines({"<missing>"}));
  const FixedWidthMeasurer memo;
  const QStringList t = RationalValueTable(r, 0, 2, 1, 6, memo, "ed43");
  ASSERT_EQ(t.size(), 6 + 3);
  // ƒ has no value at the gap; its derivatives come from the cancelled function.
  EXPECT_EQ(t[7].simplified(), "1 --- 0 0");
  EXPECT_EQ(t[6].simplified(), "0 1 0 0");
}

TEST(RatFktTest, PolesAreTheChartsSplitPoints) {
  // 1/((x − 2)(x + 3)) = 1/(x² + x − 6)
  const RatFktResult r = Discuss(P({1}), P({-6, 1, 1}));
  EXPECT_EQ(r.poles, std::vector<Extended>({-3, 2}));
  EXPECT_EQ(r.hints[3], "senkrechte Asymptote");
  EXPECT_EQ(r.hints[4], "Waagerechte Asymptote");
  // The point box holds the poles.
  EXPECT_LE(r.xmin, -3);
  EXPECT_GE(r.xmax, 2);
}

// Factors of degree five and six without rational zeros: their real zeros
// are listed as zeros, poles and extrema all the same.
TEST(RatFktTest, FactorsAboveDegreeFourHaveTheirRealZerosListed) {
  EXPECT_EQ(Section(Discuss(P({-1, -1, 0, 0, 0, 1}), P({2})), "Nullstellen"), Lines({"N₁( 1,1673 | 0 ) m = 4,14169"}));
  const RatFktResult pole = Discuss(P({1}), P({-1, -1, 0, 0, 0, 1}));
  EXPECT_EQ(Section(pole, "Definitionslücken"), Lines({"x₁ = 1,1673 Pol mit Vorzeichenwechsel"}));
  // x/(x⁶ + 1): ƒ' = (1 − 5x⁶)/(x⁶ + 1)², extrema at ±5^(−1/6) with the values ±5/6·5^(−1/6).
  EXPECT_EQ(Section(Discuss(P({0, 1}), P({1, 0, 0, 0, 0, 0, 1})), "Extrema"),
            Lines({"T₁(-0,764724 |-0,63727 )m = 0", "H₁( 0,764724 | 0,63727 )m = 0"}));
}

TEST(RatFktTest, CoefficientsBeyondThirtyTwoBitsAreExact) {
  // 2147483647x⁹/(x⁸ + 2147483646): its derivatives need far more than 32 bits.
  TPoly z = P({0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
  z[9] = 2147483647;
  TPoly n = P({0, 0, 0, 0, 0, 0, 0, 0, 1});
  n[0] = 2147483646;
  const RatFktResult r = Discuss(z, n);
  EXPECT_EQ(Section(r, "Verhalten für"), Lines({"Schiefe Asymptote y = 2147483647x"}));
  EXPECT_EQ(Section(r, "Nullstellen"), Lines({"N₁( 0 | 0 ) m = 0"}));
}

}  // namespace
}  // namespace zw
