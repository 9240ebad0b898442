#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "kernel/CalcFailure.h"
#include "kernel/Poly.h"
#include "kernel/PolyRealRoots.h"
#include "kernel/PolyText.h"
#include "tests/kernel/poly_helpers.h"

namespace zw {
namespace {

using testing_poly::F;
using testing_poly::P;
using testing_poly::utf8;

std::string show(const TPoly& p) { return utf8(PolyToTextFrac(p)); }

std::vector<Rational> rootList(const TPoly& p) {
  TPoly roots;
  int count = -1;
  RationalRoots(p, roots, count);
  return std::vector<Rational>(roots.begin() + 1, roots.begin() + 1 + count);
}

class RecordingSink : public PolyMessageSink {
public:
  void showMessage(int n) override { messages.push_back(n); }
  std::vector<int> messages;
};

TEST(Poly, DegreeValueAndZero) {
  EXPECT_EQ(PolyDegree(TPoly{}), 0);
  EXPECT_EQ(PolyDegree(P({{5}})), 0);
  TPoly p{};
  p[9] = 3;
  EXPECT_EQ(PolyDegree(p), 9);
  EXPECT_TRUE(PolyIsZero(TPoly{}));
  EXPECT_FALSE(PolyIsZero(P({{0}, {1}})));
  EXPECT_EQ(PolyValue(P({{-2}, {0}, {1}}), 2), 2);
  // 3x − 1 at 1/3 is below 1e-15 in extended reals and counts as 0.
  EXPECT_EQ(PolyValue(P({{-1}, {3}}), 1.0L / 3), 0);
  EXPECT_EQ(PolyValueExact(P({{-1}, {3}, {F(1, 2)}}), F(2, 3)), F(11, 9));
  TPoly cleared = P({{1}, {2}});
  PolyClear(cleared);
  EXPECT_TRUE(PolyIsZero(cleared));
}

TEST(Poly, DivModIsExact) {
  struct Case {
    const char* what;
    TPoly a, b, q, r;
    bool exact;
  } cases[] = {
      {"x²−1 by x−1", P({{-1}, {0}, {1}}), P({{-1}, {1}}), P({{1}, {1}}), TPoly{}, true},
      {"x²+1 by x−1", P({{1}, {0}, {1}}), P({{-1}, {1}}), P({{1}, {1}}), P({{2}}), false},
      {"divisor of higher degree", P({{1}, {1}}), P({{0}, {0}, {1}}), TPoly{}, P({{1}, {1}}), false},
      {"by the zero polynomial", P({{1}, {1}}), TPoly{}, TPoly{}, P({{1}, {1}}), false},
      // (x − 1)(x + 1/10⁸) by x − 1: a float zeroing corrupted this quotient.
      {"tiny coefficient", P({{F(-1, 100000000)}, {F(-99999999, 100000000)}, {1}}), P({{-1}, {1}}),
       P({{F(1, 100000000)}, {1}}), TPoly{}, true},
      {"fractions", P({{F(1, 2)}, {F(3, 2)}, {1}}), P({{F(1, 2)}, {1}}), P({{1}, {1}}), TPoly{}, true},
  };
  for (const auto& c : cases) {
    TPoly q, r;
    bool exact = !c.exact;
    PolyDivMod(c.a, c.b, q, r, exact);
    EXPECT_EQ(show(q), show(c.q)) << c.what;
    EXPECT_EQ(show(r), show(c.r)) << c.what;
    EXPECT_EQ(exact, c.exact) << c.what;
    EXPECT_EQ(PolyDivides(c.a, c.b), c.exact) << c.what;
  }
  // Output may be the same variable as an input.
  TPoly a = P({{-1}, {0}, {1}}), r;
  bool exact = false;
  PolyDivMod(a, P({{1}, {1}}), a, r, exact);
  EXPECT_EQ(show(a), "x - 1");
}

TEST(Poly, ProductBeyondDegree36IsRefusedWithMessage21) {
  RecordingSink sink;
  PolyMessageSink* old = SetPolyMessageSink(&sink);
  TPoly a{}, c = P({{7}});
  a[20] = 1;
  PolyMul(a, a, c);
  EXPECT_TRUE(PolyIsZero(c));
  EXPECT_EQ(sink.messages, std::vector<int>{21});
  PolyMul(P({{1}, {1}}), P({{-1}, {1}}), c);
  EXPECT_EQ(show(c), "x² - 1");
  EXPECT_EQ(sink.messages.size(), 1u);
  SetPolyMessageSink(old);
}

TEST(Poly, MakeIntegerAndItsOverflow) {
  struct Case { TPoly in; std::string out; Rational factor; } cases[] = {
      {P({{F(4, 3)}, {F(2, 3)}}), "x + 2", F(2, 3)},
      {P({{-2}, {0}, {2}}), "x² - 1", F(2)},
      {P({{F(-1, 2)}, {0}, {F(-3, 4)}}), " - 3x² - 2", F(1, 4)},
      {P({{6}, {-4}}), " - 2x + 3", F(2)},  // the factor is positive, signs stay
      {P({{F(3, -2)}, {F(1, -1)}}), " - 2x - 3", F(1, 2)},  // denominators with a sign
  };
  for (const auto& c : cases) {
    TPoly p = c.in;
    Rational k;
    PolyMakeInteger(p, k);
    EXPECT_EQ(show(p), c.out);
    EXPECT_EQ(k, c.factor);
    TPoly q;
    PolyToIntegerCoeffs(c.in, q, k);
    EXPECT_EQ(show(q), c.out);
    EXPECT_EQ(k, c.factor);
  }
  TPoly q;
  Rational k;
  PolyToIntegerCoeffs(TPoly{}, q, k);
  EXPECT_EQ(show(q), "1");
  EXPECT_EQ(k, F(0));
  // 100000x + 1/50000 needs the coefficient 5·10⁹, beyond 32 bits: exact.
  TPoly big = P({{F(1, 50000)}, {100000}});
  PolyMakeInteger(big, k);
  EXPECT_EQ(show(big), "5000000000x + 1");
  EXPECT_EQ(k, F(1, 50000));
  // Only a coefficient beyond PolyCoefficientBits bits is an overflow.
  TPoly huge{};
  huge[1] = Rational(BigInteger(1) << (PolyCoefficientBits / 2 + 1));
  EXPECT_THROW(PolyMul(huge, huge, q), FractionOverflow);
  huge[1] = Rational(BigInteger(1) << (PolyCoefficientBits / 2 - 2));
  PolyMul(huge, huge, q);
  EXPECT_EQ(q[2], Rational(BigInteger(1) << (PolyCoefficientBits - 4)));
}

TEST(Poly, RationalRootsFindsEveryRationalZero) {
  struct Case { const char* what; TPoly p; std::vector<Rational> roots; } cases[] = {
      {"2x²−x−1", P({{-1}, {-1}, {2}}), {F(1), F(-1, 2)}},
      {"x³−x, 0 first", P({{0}, {-1}, {0}, {1}}), {F(0), F(1), F(-1)}},
      {"x²+1", P({{1}, {0}, {1}}), {}},
      // 36 and 20020 lie beyond the first 25 divisor pairs of 720720.
      {"x²−20056x+720720", P({{720720}, {-20056}, {1}}), {F(36), F(20020)}},
      {"fraction coefficients", P({{F(-1, 6)}, {F(1, 6)}, {1}}), {F(-1, 2), F(1, 3)}},
      {"zero polynomial", TPoly{}, {}},
      {"double root once", P({{1}, {-2}, {1}}), {F(1)}},
      // 3x⁹ − 2000x⁸ + 3x − 2000 = (3x − 2000)(x⁸ + 1): the values at 2000/3 are
      // about 10²⁶, so only an exact test sees the zero.
      {"large values", [] {
         TPoly p{};
         p[9] = F(3); p[8] = F(-2000); p[1] = F(3); p[0] = F(-2000);
         return p;
       }(), {F(2000, 3)}},
      // (x − 2·10⁸)(x³⁵ + 1): powers beyond the double range.
      {"degree 36", [] {
         TPoly p{};
         p[36] = F(1); p[35] = F(-200000000); p[1] = F(1); p[0] = F(-200000000);
         return p;
       }(), {F(-1), F(200000000)}},
      // (x + 1)(2000000014x³⁵ + 200000001): quotients from 2·10⁸ down to
      // 10⁻¹ meet in one group of the leading coefficient's divisors.
      {"degree 36, wide divisors", [] {
         TPoly p{};
         p[36] = F(2000000014); p[35] = F(2000000014); p[1] = F(200000001); p[0] = F(200000001);
         return p;
       }(), {F(-1)}},
  };
  for (const auto& c : cases) {
    const std::vector<Rational> got = rootList(c.p);
    EXPECT_EQ(got, c.roots) << c.what;
  }
}

TEST(Poly, GcdIsTheGreatestCommonDivisor) {
  struct Case { const char* what; TPoly a, b; std::string g; } cases[] = {
      {"x²−1, x²+x", P({{-1}, {0}, {1}}), P({{0}, {1}, {1}}), "x + 1"},
      {"x²−1, x−1", P({{-1}, {0}, {1}}), P({{-1}, {1}}), "x - 1"},
      {"x²+1, x", P({{1}, {0}, {1}}), P({{0}, {1}}), "1"},
      // (x²+1)(x³+2) and (x²+1)(x²+3): no rational roots, still x² + 1.
      {"irreducible common factor", P({{2}, {0}, {2}, {1}, {0}, {1}}), P({{3}, {0}, {4}, {0}, {1}}), "x² + 1"},
      // Repeated common roots count with their multiplicity.
      {"(x−1)²(x+2), (x−1)³", P({{2}, {-3}, {0}, {1}}), P({{-1}, {3}, {-3}, {1}}), "x² - 2x + 1"},
      {"fractions and sign", P({{F(1, 2)}, {0}, {F(-1, 2)}}), P({{2}, {2}}), "x + 1"},
      {"b zero", P({{-4}, {-2}}), TPoly{}, "x + 2"},
  };
  for (const auto& c : cases) {
    TPoly g;
    PolyGcd(c.a, c.b, g);
    EXPECT_EQ(show(g), c.g) << c.what;
  }
}

// gcd(g·u, g·v) = g when u and v have disjoint roots: random cases against
// that construction.
TEST(Poly, GcdOfRandomProducts) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> coeff(-9, 9), root(-6, 6);
  for (int trial = 0; trial < 200; ++trial) {
    TPoly g{};
    const int dg = 1 + trial % 3;
    for (int i = 0; i <= dg; ++i) g[std::size_t(i)] = F(coeff(rng));
    if (g[std::size_t(dg)] == 0) g[std::size_t(dg)] = 1;
    TPoly u = P({{1}}), v = P({{1}});
    for (int i = 0; i < 2; ++i) {
      const int r = root(rng);
      PolyMul(u, P({{-2 * r}, {1}}), u);      // even roots for u
      PolyMul(v, P({{-(2 * r + 1)}, {1}}), v);  // odd roots for v
    }
    TPoly a, b, got, expected;
    PolyMul(g, u, a);
    PolyMul(g, v, b);
    a = [&] { TPoly s; PolyScale(a, F(3, 7), s); return s; }();
    PolyGcd(a, b, got);
    Rational k;
    PolyToIntegerCoeffs(g, expected, k);
    bool neg = false;
    PolyLeadingPositive(expected, neg);
    // g itself may have a factor in common with u or v: then the gcd is a
    // multiple of g, and still divides both.
    EXPECT_TRUE(PolyDivides(a, got) && PolyDivides(b, got)) << trial;
    EXPECT_TRUE(PolyDivides(got, expected)) << trial << ": " << show(got) << " vs " << show(expected);
  }
}

TEST(Poly, ShiftStretchScaleAndFriends) {
  TPoly q;
  PolyShift(P({{0}, {0}, {1}}), F(1), q);
  EXPECT_EQ(show(q), "x² + 2x + 1");
  PolyStretchX(P({{0}, {0}, {1}}), F(2), q);
  EXPECT_EQ(show(q), "1/4x²");
  EXPECT_THROW(PolyStretchX(P({{1}, {1}}), F(0), q), CalcFailure);
  PolyScale(P({{3}, {1}}), F(0), q);
  EXPECT_TRUE(PolyIsZero(q));
  PolyAddConst(P({{F(1, 2)}, {1}}), F(1, 3), q);
  EXPECT_EQ(show(q), "x + 5/6");
  PolyDerivative(P({{5}, {F(1, 2)}, {0}, {2}}), q);
  EXPECT_EQ(show(q), "6x² + 1/2");
  PolySub(P({{1}, {1}}), P({{1}, {0}, {1}}), q);
  EXPECT_EQ(show(q), " - x² + x");
  LinearFactor(F(-2, 3), q);
  EXPECT_EQ(show(q), "3x + 2");
  PolyMulDiv(P({{-1}, {0}, {1}}), P({{0}, {1}, {1}}), P({{1}, {1}}), q);  // lcm
  EXPECT_EQ(show(q), "x³ - x");
  // p(x + h) agrees with p at shifted points.
  const TPoly p = P({{F(-7, 2)}, {3}, {0}, {F(2, 5)}, {-1}});
  PolyShift(p, F(-3, 4), q);
  for (Extended x : {-2.0L, 0.0L, 0.5L, 3.0L})
    EXPECT_NEAR(PolyValue(q, x), PolyValue(p, x - 0.75L), 1e-12L) << x;
  TPoly lp = P({{1}, {F(-1, 2)}});
  bool negated = false;
  PolyLeadingPositive(lp, negated);
  EXPECT_TRUE(negated);
  EXPECT_EQ(show(lp), "1/2x - 1");
}

TEST(Poly, RatioAndRationalFunctions) {
  Rational ratio;
  TPoly zi, ni;
  LeadingRatio(P({{F(2, 3)}, {F(4, 3)}}), P({{0}, {0}, {6}}), ratio, zi, ni);
  EXPECT_EQ(ratio, F(1, 9));
  EXPECT_EQ(show(zi), "2x + 1");
  EXPECT_EQ(show(ni), "x²");
  bool defined = true;
  EXPECT_EQ(RatFuncValue(P({{1}}), P({{0}, {1}}), defined, 0), 1e300L);
  EXPECT_FALSE(defined);
  EXPECT_EQ(RatFuncValue(P({{1}}), P({{0}, {1}}), defined, 2), 0.5L);
  EXPECT_TRUE(defined);
  EXPECT_EQ(RatFuncValueAt(P({{1}}), P({{0}, {1}}), 4), 0.25L);
}

TEST(Poly, GapsAndPoles) {
  TPoly gaps, poles;
  int gc = -1, pc = -1;
  // (x − 1)/((x − 1)(x + 2)): a removable gap at 1, a pole at −2.
  ZerosWithMultiplicity(P({{-1}, {1}}), P({{-2}, {1}, {1}}), gaps, poles, gc, pc);
  ASSERT_EQ(gc, 1);
  ASSERT_EQ(pc, 1);
  EXPECT_EQ(gaps[1], F(1));
  EXPECT_EQ(poles[1], F(-2));
  // (x − 1)/(x − 1)²: a pole survives the cancelling.
  ZerosWithMultiplicity(P({{-1}, {1}}), P({{1}, {-2}, {1}}), gaps, poles, gc, pc);
  EXPECT_EQ(gc, 0);
  ASSERT_EQ(pc, 1);
  EXPECT_EQ(poles[1], F(1));

  std::vector<RealZero> ng, np;
  TPoly zq = P({{9}}), nq = P({{9}});
  NumericZerosRest(P({{1}}), P({{-2}, {0}, {1}}), P({{-2}, {0}, {1}}), ng, np, zq, nq);
  EXPECT_TRUE(ng.empty());
  ASSERT_EQ(np.size(), 2u);
  EXPECT_EQ(np[0].value(), -std::sqrt(2.0L));
  EXPECT_EQ(np[1].value(), std::sqrt(2.0L));
  EXPECT_EQ(show(zq), "9");  // f does not divide z: left as they came
  // (x² − 2)/(x² − 2) divides both: quotients 1/1, the zeros are gaps.
  NumericZerosRest(P({{-2}, {0}, {1}}), P({{-2}, {0}, {1}}), P({{-2}, {0}, {1}}), ng, np, zq, nq);
  EXPECT_EQ(ng.size(), 2u);
  EXPECT_TRUE(np.empty());
  EXPECT_EQ(show(zq), "1");
  EXPECT_EQ(show(nq), "1");
  // (x² − 2)/((x² − 2)(x⁵ − x − 1)) with the rest of degree seven: the zeros
  // it shares with the numerator are gaps, the zero of x⁵ − x − 1 a pole.
  TPoly seven{};
  for (auto [i, c] : {std::pair{7, 1}, {5, -2}, {3, -1}, {2, -1}, {1, 2}, {0, 2}}) seven[std::size_t(i)] = F(c);
  NumericZerosRest(P({{-2}, {0}, {1}}), seven, seven, ng, np, zq, nq);
  ASSERT_EQ(ng.size(), 2u);
  EXPECT_EQ(ng[1].value(), std::sqrt(2.0L));
  ASSERT_EQ(np.size(), 1u);
  EXPECT_EQ(np[0].value(), 1.16730397826141868425604589985L);
}

// Symmetry is an identity of polynomials, decided exactly: a term far too
// small to show in any value still breaks it.
TEST(Poly, SymmetryIsDecidedExactly) {
  const struct {
    const char* what;
    bool got, expected;
  } cases[] = {
      {"x² about 0", PolyAxisSymmetric(P({{0}, {0}, {1}}), 0), true},
      {"x³ about 0", PolyAxisSymmetric(P({{0}, {0}, {0}, {1}}), 0), false},
      {"x³ about (0|0)", PolyPointSymmetric(P({{0}, {0}, {0}, {1}}), 0, 0), true},
      {"(x − 2)² about 2", PolyAxisSymmetric(P({{4}, {-4}, {1}}), 2), true},
      {"(x − 2)² about 1", PolyAxisSymmetric(P({{4}, {-4}, {1}}), 1), false},
      {"x³ − x + 3 about (0|3)", PolyPointSymmetric(P({{3}, {-1}, {0}, {1}}), 0, 3), true},
      {"x³ − x + 3 about (0|0)", PolyPointSymmetric(P({{3}, {-1}, {0}, {1}}), 0, 0), false},
      {"x² about (0|0)", PolyPointSymmetric(P({{0}, {0}, {1}}), 0, 0), false},
      {"x² + x³/10⁹ about 0", PolyAxisSymmetric(P({{0}, {0}, {1}, {F(1, 1000000000)}}), 0), false},
      {"x² + x/10⁵ about 0", PolyAxisSymmetric(P({{0}, {F(1, 100000)}, {1}}), 0), false},
      {"(x − 1/3)⁴ about 1/3", PolyAxisSymmetric(P({{F(1, 81)}, {F(-4, 27)}, {F(2, 3)}, {F(-4, 3)}, {1}}), F(1, 3)), true},
      {"1/x about (0|0)", RatPointSymmetric(P({{1}}), P({{0}, {1}}), 0, 0), true},
      {"1/x about (0|1)", RatPointSymmetric(P({{1}}), P({{0}, {1}}), 0, 1), false},
      {"1/x² about 0", RatAxisSymmetric(P({{1}}), P({{0}, {0}, {1}}), 0), true},
      {"x/(x² + 1) about 0", RatAxisSymmetric(P({{0}, {1}}), P({{1}, {0}, {1}}), 0), false},
      {"1/(x + 1) about (−1|0)", RatPointSymmetric(P({{1}}), P({{1}, {1}}), -1, 0), true},
      {"(x² + 1)/x about (0|0)", RatPointSymmetric(P({{1}, {0}, {1}}), P({{0}, {1}}), 0, 0), true},
      {"(x + 1)/(x − 1) about (1|1)", RatPointSymmetric(P({{1}, {1}}), P({{-1}, {1}}), 1, 1), true},
      {"(x + 1)/(x − 1) about (1|0)", RatPointSymmetric(P({{1}, {1}}), P({{-1}, {1}}), 1, 0), false},
      {"1/((x − 2)² + 1) about 2", RatAxisSymmetric(P({{1}}), P({{5}, {-4}, {1}}), 2), true},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST(Poly, IntegerHelpers) {
  struct Case { int32_t a, b, gcd, lcm; } cases[] = {
      {12, 18, 6, 36}, {-12, 18, 6, 36}, {7, 5, 1, 35}, {18, 12, 6, 36},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GcdInteger(c.a, c.b), c.gcd);
    EXPECT_EQ(LcmInteger(c.a, c.b), c.lcm);
  }
  EXPECT_THROW(GcdInteger(0, 5), CalcFailure);
  EXPECT_THROW(LcmInteger(65536, 65535 * 2), FractionOverflow);
  EXPECT_EQ(BinomialInt(5, 2), 10);
  EXPECT_EQ(BinomialInt(30, 15), 155117520);
  EXPECT_EQ(BinomialInt(7, 0), 1);
  EXPECT_THROW(BinomialInt(40, 20), FractionOverflow);
}

}  // namespace
}  // namespace zw
