#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "kernel/CheckedInput.h"
#include "kernel/ExactNumber.h"
#include "kernel/Format.h"
#include "kernel/FormulaTree.h"
#include "kernel/KernelState.h"
#include "kernel/NumberLiteral.h"

namespace zw {
namespace {

std::optional<Rational> ExactOfText(const std::u16string& text) {
  FormulaTree tree;
  if (!ParseFormulaTree(text, tree)) return std::nullopt;
  return ExactValueOf(tree);
}

Rational R(long long n, long long d = 1) { return Rational(n, d); }

TEST(ExactValue, TypedDecimalsFractionsAndWholePowersAreExact) {
  const std::pair<std::u16string, Rational> cases[] = {
      {u"0,1", R(1, 10)},
      {u"0.1", R(1, 10)},
      {u"1/3", R(1, 3)},
      {u"2^-3", R(1, 8)},
      {u"(1/3)^2*9", R(1)},
      {u"1E-15", R(1, 1000000000000000LL)},
      {u"-(2,5)", R(-5, 2)},
      {u"1,5E3", R(1500)},
      {u"0,1+0,2-0,3", R(0)},
      {u"2^3,0", R(8)},
      {u"0^0", R(1)},
      {u"-2^2", R(-4)},  // the power binds before the sign, as in the evaluation
      {u"360360/(3+4-1)", R(60060)},
      {u"1000000000,1", R(10000000001LL, 10)},
      {u"3(1/2)", R(3, 2)},  // an implied product
  };
  for (const auto& [text, value] : cases) {
    const auto r = ExactOfText(text);
    ASSERT_TRUE(r.has_value()) << std::string(text.begin(), text.end());
    EXPECT_EQ(*r, value) << std::string(text.begin(), text.end());
  }
  // Whole powers within the bit cap are exact, also beyond the exponents the
  // float reading takes by repeated squaring; beyond the cap, and with
  // non-whole exponents, the float reading stands alone.
  EXPECT_EQ(*ExactOfText(u"2^64"), Rational(BigInteger(1) << 64));
  EXPECT_EQ(*ExactOfText(u"3^100"), Rational(boost::multiprecision::pow(BigInteger(3), 100)));
  EXPECT_EQ(*ExactOfText(u"(-1/2)^-101"), Rational(-(BigInteger(1) << 101)));
  EXPECT_EQ(*ExactOfText(u"1^4000"), Rational(1));
  EXPECT_EQ(*ExactOfText(u"(-1)^100001"), Rational(-1));
  // Up to the cap, whatever the base: the size of a power is not its
  // exponent times the bits of its base (2^2081 has 2082 bits, not 4162).
  const auto power = [](long long b, unsigned e) { return Rational(boost::multiprecision::pow(BigInteger(b), e)); };
  const std::pair<std::u16string, Rational> powers[] = {
      {u"2^2081", power(2, 2081)},
      {u"3^2081", power(3, 2081)},
      {u"10^1041", power(10, 1041)},
      {u"2^4095", power(2, 4095)},
      {u"(1/2)^4095", Rational(BigInteger(1), BigInteger(1) << 4095)},
      {u"(-3/2)^2583", Rational(-boost::multiprecision::pow(BigInteger(3), 2583), BigInteger(1) << 2583)},
      {u"1+1/2^2100", Rational((BigInteger(1) << 2100) + 1, BigInteger(1) << 2100)},
  };
  for (const auto& [text, value] : powers) {
    const auto r = ExactOfText(text);
    ASSERT_TRUE(r.has_value()) << std::string(text.begin(), text.end());
    EXPECT_EQ(*r, value) << std::string(text.begin(), text.end());
  }
  // The read value of a term that only an exact reading tells from 1.
  TypedNumber v;
  std::int32_t ok = 0;
  ReadValueExact(u"1+1/2^2100", v, u'f', ok);
  ASSERT_EQ(ok, 1);
  ASSERT_TRUE(v.exact.has_value());
  EXPECT_EQ(*v.exact, powers[6].second);
  for (const char16_t* text : {u"pi", u"2^0,5", u"sqrt(4)", u"1,0000001^100000", u"2^5000", u"e", u"x+1",
                               u"sin(0)", u"10^1300*10^-1300", u"2^4096", u"3^2600", u"10^1234"})
    EXPECT_FALSE(ExactOfText(text).has_value()) << std::string(text, text + std::char_traits<char16_t>::length(text));
}

// Terms as long as a field takes: sums of thousands of whole numbers and
// fractions, and deep nestings whose operands wait for long.
TEST(ExactValue, LongTermsKeepTheirExactValue) {
  std::u16string zeros, mixed, nested;
  while (zeros.size() < 32000) zeros += u"0+";
  zeros += u"(12345678901234)";
  for (int k = 1; k <= 3000; ++k) mixed += (k % 2 ? u"+" : u"-") + std::u16string(k % 3 ? u"7" : u"1/3");
  for (int k = 0; k < 500; ++k) nested += u"(2-";
  nested += u"1/2";
  for (int k = 0; k < 500; ++k) nested += u")";  // 2 − (2 − x) = x
  Rational expected = 0;
  for (int k = 1; k <= 3000; ++k) expected += (k % 2 ? 1 : -1) * (k % 3 ? R(7) : R(1, 3));
  const std::pair<std::u16string, Rational> cases[] = {
      {zeros, R(12345678901234LL)}, {mixed, expected}, {nested, R(1, 2)}};
  for (const auto& [text, value] : cases) {
    const auto r = ExactOfText(text);
    ASSERT_TRUE(r.has_value()) << text.size();
    EXPECT_EQ(*r, value) << text.size();
  }
}

// The fraction-free values that long exact runs keep: Lehmer's gcd against
// Boost's on numbers with a planted common factor, up to 20,000 bits, on
// consecutive Fibonacci numbers (the most steps) and on the edges; sums over
// the lcm against rational sums; a value beyond the cap only in unreduced
// form still fits.
TEST(ExactValue, FractionFreeValuesAgreeWithRationals) {
  std::mt19937_64 rng(4711);
  const auto random = [&](unsigned bits) -> BigInteger {
    BigInteger v = 0;
    for (unsigned b = 0; b < bits; b += 64) v = (v << 64) | BigInteger(rng());
    return v >> (bits % 64 ? 64 - bits % 64 : 0);
  };
  BigInteger f0 = 0, f1 = 1;
  for (int k = 0; k < 9000; ++k) {
    f0 += f1;
    std::swap(f0, f1);
  }
  const std::pair<BigInteger, BigInteger> edges[] = {
      {0, 0}, {0, 5}, {-12, 0}, {1, BigInteger(1) << 300}, {f0, f1}, {f1 * 3, f0 * 3}, {-f1, f0},
      {BigInteger(1) << 9000, BigInteger(3) << 4000}, {random(8000), 1}};
  for (const auto& [a, b] : edges) EXPECT_EQ(Gcd(a, b), boost::multiprecision::gcd(a, b)) << a << " " << b;
  for (int round = 0; round < 200; ++round) {
    const unsigned bits = 1 + static_cast<unsigned>(rng() % 20000);
    const BigInteger g = random(1 + static_cast<unsigned>(rng() % 3000));
    BigInteger a = random(bits) * g, b = random(1 + static_cast<unsigned>(rng() % bits)) * g;
    if (round % 2) a = -a;
    if (round % 5 == 0) b = a * random(70);  // one divides the other
    ASSERT_EQ(Gcd(a, b), boost::multiprecision::gcd(a, b)) << bits;
    ASSERT_EQ(Gcd(b, a), Gcd(a, b));
  }
  // Sums: one denominator a multiple of the other, equal, coprime, sharing
  // a factor, whole numbers.
  const std::pair<Rational, Rational> sums[] = {
      {R(1, 9), R(-1, 27)}, {R(5, 27), R(1, 9)}, {R(1, 6), R(1, 10)}, {R(2, 7), R(3, 7)},
      {R(1, 4), R(5)},      {R(-3), R(1, 3)},    {R(7), R(8)},        {R(1, 3), R(-1, 3)}};
  for (const auto& [a, b] : sums) {
    const ExactFraction s = Sum(FractionOf(a), FractionOf(b));
    EXPECT_EQ(RationalOf(s), a + b) << a << " + " << b;
    EXPECT_GT(s.den, 0);
  }
  // Over the lcm, not the product: 1/6 + 1/10 = 8/30.
  EXPECT_EQ(Sum(FractionOf(R(1, 6)), FractionOf(R(1, 10))).den, 30);
  ExactFraction big{BigInteger(3) << 5000, BigInteger(1) << 4999};
  EXPECT_TRUE(FitsBitCap(big, ExactBitCap));
  EXPECT_EQ(RationalOf(big), R(6));
  ExactFraction beyond{(BigInteger(1) << 5000) + 1, 3};
  EXPECT_FALSE(FitsBitCap(beyond, ExactBitCap));
}

TEST(ExactValue, ReadingExactlyAcceptsWhatTheFloatReadingAccepts) {
  const char16_t* texts[] = {u"",      u"  ",     u"0,1",   u"-7",     u"1/3",    u"1/0",     u"abc",
                             u"2x",    u"pi",     u"1E16",  u"1E-19",  u"0,5",    u"2,5",     u"-0,25",
                             u"100",   u"91",     u"1e15",  u"(1",     u"3^-2",   u"1E-18",   u"0,1+0,2-0,3",
                             u"12,7",  u"-2^2",  u"20",     u"21",    u"500",    u"501",    u"\t4\n",   u"1,0000001^100000", u"1,5^80",
                             u"(1+1/100)^615", u"2/4*3"};
  const char16_t kinds[] = {u'f', u'e', u'B', u'M', u'N', u'P', u'Z', u'i', u'n', u'p', u'r'};
  for (const char16_t* text : texts) {
    for (char16_t kind : kinds) {
      Extended x = 0;
      std::int32_t ok = -1, okExact = -1;
      ReadValue(text, x, kind, ok);
      TypedNumber v;
      ReadValueExact(text, v, kind, okExact);
      const std::string where = std::string(text, text + std::char_traits<char16_t>::length(text)) + " kind " +
                                static_cast<char>(kind);
      EXPECT_EQ(ok, okExact) << where;
      // The reading as a fraction (no gcd taken) reads the same.
      TypedNumber w;
      std::optional<ExactFraction> fraction;
      std::int32_t okFraction = -1;
      ReadValueExact(text, w, fraction, kind, okFraction);
      EXPECT_EQ(okFraction, okExact) << where;
      EXPECT_FALSE(w.exact.has_value()) << where;
      EXPECT_EQ(fraction.has_value(), v.exact.has_value()) << where;
      if (fraction && v.exact) {
        EXPECT_EQ(RationalOf(*fraction), *v.exact) << where;
      }
      if (okExact == 1) {
        EXPECT_EQ(w.x, v.x) << where;
        EXPECT_EQ(w.radius, v.radius) << where;
      }
      if (ok != 1) continue;
      if (v.exact) {
        EXPECT_EQ(v.x, NearestExtended(*v.exact)) << where;
        EXPECT_TRUE(KindAccepts(kind, v.x)) << where;
      } else {
        EXPECT_EQ(v.x, x) << where;
      }
    }
  }
  TypedNumber v;
  std::int32_t ok = 0;
  ReadValueExact(u"", v, u'f', ok);
  ASSERT_TRUE(v.exact.has_value());
  EXPECT_EQ(*v.exact, 0);
  ReadValueExact(u"2,5", v, u'i', ok);
  ASSERT_TRUE(v.exact.has_value());
  EXPECT_EQ(*v.exact, 3);  // the rounded whole number
  ReadValueExact(u"0,1", v, u'f', ok);
  EXPECT_EQ(*v.exact, R(1, 10));
  ReadValueExact(u"pi", v, u'f', ok);
  EXPECT_EQ(ok, 1);
  EXPECT_FALSE(v.exact.has_value());
}

// The quick reading of short whole literals agrees with the exact reading of
// every literal it takes, and takes none that an extended real would round.
TEST(ExactValue, ShortWholeLiteralsReadAtOnceAsTheirExactValue) {
  const auto Utf8 = [](const std::u16string& s) { return std::string(s.begin(), s.end()); };  // ASCII here
  struct Case {
    const char16_t* term;
    std::vector<long long> quick;  // the literals read at once, in order
  };
  const Case cases[] = {
      {u"x^2/4096+0,5*3E2-999999999999999999+1234567890123456789", {2, 4096, 999999999999999999}},
      {u"0+7-2,-1E-5000+000000000000000042", {0, 7, 42}},
      {u"sin(10)*10^100+0000000000000000001", {10, 10, 100}},  // 19 digits: the exact reading
      {u"12,0+3E0", {}},
  };
  for (const Case& c : cases) {
    FormulaTree tree;
    ASSERT_TRUE(ParseFormulaTree(c.term, tree)) << Utf8(c.term);
    std::vector<long long> quick;
    for (const FormulaNode& nd : tree.nodes) {
      if (nd.op != FormulaOp::Number || nd.textFrom < 0) continue;
      const std::optional<std::uint64_t> w = SmallWholeNumberAt(tree.text, static_cast<std::size_t>(nd.textFrom));
      if (!w) continue;
      quick.push_back(static_cast<long long>(*w));
      const std::optional<Rational> exact = ExactNumberAt(tree.text, static_cast<std::size_t>(nd.textFrom));
      ASSERT_TRUE(exact) << Utf8(c.term);
      EXPECT_EQ(Rational(*w), *exact) << Utf8(c.term);
      EXPECT_EQ(ExactOf(static_cast<Extended>(*w)), *exact) << Utf8(c.term);
    }
    std::sort(quick.begin(), quick.end());
    std::vector<long long> want = c.quick;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(quick, want) << Utf8(c.term);
  }
  // Random literals with every ending a number can have.
  std::mt19937 random(7);
  const char16_t* ends[] = {u"", u"+x", u",5", u"E3", u"E-2", u")", u"*2"};
  for (int i = 0; i < 2000; ++i) {
    std::u16string digits;
    const int n = 1 + static_cast<int>(random() % 21);
    for (int k = 0; k < n; ++k) digits += static_cast<char16_t>(u'0' + random() % 10);
    const std::u16string term = u"(" + digits + ends[random() % std::size(ends)] + (random() % 2 ? u")" : u"+1)");
    FormulaTree tree;
    if (!ParseFormulaTree(term, tree)) continue;
    for (const FormulaNode& nd : tree.nodes) {
      if (nd.op != FormulaOp::Number || nd.textFrom < 0) continue;
      const auto from = static_cast<std::size_t>(nd.textFrom);
      if (const std::optional<std::uint64_t> w = SmallWholeNumberAt(tree.text, from)) {
        const std::optional<Rational> exact = ExactNumberAt(tree.text, from);
        ASSERT_TRUE(exact) << Utf8(term);
        EXPECT_EQ(ExactOf(static_cast<Extended>(*w)), *exact) << Utf8(term);
      }
    }
  }
}

// The nearest extended real, checked against its two neighbours exactly.
TEST(ExactValue, NearestExtendedIsCorrectlyRounded) {
  std::mt19937_64 rng(20261212);
  int checked = 0;
  for (int i = 0; i < 3000; ++i) {
    const int bitsN = static_cast<int>(rng() % 300) + 1, bitsD = static_cast<int>(rng() % 300) + 1;
    BigInteger n = 0, d = 0;
    for (int b = 0; b < bitsN; b += 64) n = (n << 64) + rng();
    for (int b = 0; b < bitsD; b += 64) d = (d << 64) + rng();
    n >>= (64 - bitsN % 64) % 64;
    d >>= (64 - bitsD % 64) % 64;
    if (d == 0) d = 1;
    if (rng() & 1) n = -n;
    Rational r(n, d);
    if (i % 10 == 0) r = ExactOf(static_cast<Extended>(rng() % 1000000) / 7) + Rational(1, BigInteger(1) << 80);
    const Extended x = NearestExtended(r);
    const Rational ex = ExactOf(x);
    const Rational err = abs(r - ex);
    for (Extended neighbour : {std::nextafter(x, -INFINITY), std::nextafter(x, INFINITY)}) {
      const Rational other = abs(r - ExactOf(neighbour));
      ASSERT_LE(err, other) << "case " << i;
      if (err == other) {
        // A tie goes to the even mantissa.
        int e = 0;
        const auto mantissa = static_cast<std::uint64_t>(std::ldexp(std::frexp(std::fabs(x), &e), 64));
        EXPECT_EQ(mantissa & 1, 0u) << "case " << i;
      }
    }
    ++checked;
  }
  EXPECT_EQ(checked, 3000);
  // Every extended real is a rational that comes back unchanged.
  for (int i = 0; i < 2000; ++i) {
    const Extended x = std::ldexp(static_cast<Extended>(rng()), static_cast<int>(rng() % 400) - 200) *
                       ((rng() & 1) ? -1 : 1);
    EXPECT_EQ(NearestExtended(ExactOf(x)), x);
  }
}

// A text read back as an exact decimal (the test's own reader).
Rational ValueOfText(const std::u16string& s) {
  BigInteger mantissa = 0;
  int scale = 0, exponent = 0;
  std::size_t i = 0;
  const bool negative = !s.empty() && s[0] == u'-';
  if (negative) ++i;
  bool fraction = false;
  for (; i < s.size() && s[i] != u'E'; ++i) {
    if (s[i] == u',') {
      fraction = true;
      continue;
    }
    mantissa = mantissa * 10 + (s[i] - u'0');
    if (fraction) --scale;
  }
  if (i < s.size()) exponent = std::stoi(std::string(s.begin() + static_cast<long>(i) + 1, s.end()));
  scale += exponent;
  Rational r = scale >= 0 ? Rational(mantissa * boost::multiprecision::pow(BigInteger(10), static_cast<unsigned>(scale)))
                          : Rational(mantissa, boost::multiprecision::pow(BigInteger(10), static_cast<unsigned>(-scale)));
  return negative ? Rational(-r) : r;
}

int SignificantDigits(const std::u16string& s) {
  const std::u16string mantissa = s.substr(0, s.find(u'E'));
  int n = 0;
  bool started = false;
  for (char16_t c : mantissa) {
    if (c < u'0' || c > u'9') continue;
    if (c != u'0') started = true;
    if (started) ++n;
  }
  return n;
}

class ExactTexts : public ::testing::Test {
protected:
  void SetUp() override {
    kernelState().reset();
    kernelState().RegionalDecimalSeparator = u',';
  }
  void TearDown() override { kernelState().reset(); }
};

TEST_F(ExactTexts, ExactValuesAreRoundedOnceHalfUp) {
  struct Case { int digits; Rational r; const char16_t* general; const char16_t* real; } cases[] = {
      {15, R(1, 3), u"0,333333333333333", u"0,333333333333333"},
      {8, R(2, 3), u"0,66666667", u"0,66666667"},
      {2, R(1, 8), u"0,13", u"0,13"},  // a half rounds up, also where the binary value would tie
      {15, R(1), u"1", u"1"},
      {15, R(0), u"0", u"0"},
      {8, R(-1, 10), u"-0,1", u"-0,1"},
      {8, R(6, 1000000000), u"6E-9", u"6E-9"},
      {8, Rational(1, boost::multiprecision::pow(BigInteger(10), 30)), u"1E-30", u"1E-30"},
      {8, R(12345678901LL, 10), u"1,2345679E9", u"1,2345679E9"},
      {15, R(2251799813685247LL), u"2,25179981368525E15", u"2,25179981368525E15"},
      {8, R(1234, 100000000), u"0,00001234", u"0,00001234"},
      {9, R(-1, 7), u"-0,142857143", u"-0,142857143"},
      {15, R(999999999999999LL) + R(1, 2), u"1E15", u"1E15"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatGeneral(c.digits, c.r), c.general) << c.r;
    EXPECT_EQ(FormatReal(c.digits, c.r), c.real) << c.r;
  }
}

TEST_F(ExactTexts, TermsOfExactValuesAndPowersOfTenThatNeverReadZero) {
  struct Case { Rational r; const char16_t* term; } terms[] = {
      {R(7), u" + 7"},
      {R(-3000), u" \u2013 3000"},
      {R(3, 2), u" + 1,5000000"},  // zeros to twelve characters where a comma shows
      {R(1, 3), u" + 0,33333333"},
      {R(-6, 1000000000), u" \u2013 6E-9"},
      {R(2) / boost::multiprecision::pow(BigInteger(10), 20), u" + 2E-20"},
      {R(-3) / boost::multiprecision::pow(BigInteger(10), 36), u" \u2013 3E-36"},
      {R(15, 1) * Rational(boost::multiprecision::pow(BigInteger(10), 17)), u" + 1,5E18"},
      {R(123456785, 10), u" + 12345679"},  // a half rounds up
      {R(0), u" + 0"},
  };
  for (const Case& c : terms) EXPECT_EQ(FormatTerm(8, c.r), c.term) << c.r;
  EXPECT_EQ(FormatPowerOfTenVisible(5, 1.23456e-430L), u"1,2346\u00B710\u207B\u2074\u00B3\u2070");
  EXPECT_EQ(FormatPowerOfTenVisible(5, 2.5e-20L), u"2,5000\u00B710\u207B\u00B2\u2070");
  EXPECT_EQ(FormatPowerOfTenVisible(5, 1234.0L), FormatPowerOfTen(5, 1234.0L));
  EXPECT_EQ(FormatPowerOfTenVisible(5, 0.0L), u"0");
}

// A value a field must hold exactly (a dialog's line through points typed
// far from the origin): its whole decimal or its fraction, which the
// term reader gives back as the same value; a decimal too long for a field
// keeps 18 digits.
TEST_F(ExactTexts, FieldTextsHoldTheExactValue) {
  struct Case { Rational r; const char16_t* text; } cases[] = {
      {R(0), u"0"},
      {R(-2), u"-2"},
      {R(-11, 20), u"-0,55"},
      {R(1, 80000), u"0,0000125"},
      {R(282700000229625LL, 100000), u"2827000002,29625"},
      {Rational(BigInteger("-15014157809087775208521"), 10000), u"-1501415780908777520,8521"},
      {R(1, 3), u"1/3"},
      {R(-7, 12), u"-7/12"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatExact(c.r), c.text) << c.r;
    EXPECT_EQ(ExactOfText(c.text), c.r) << c.r;
  }
  EXPECT_EQ(FormatExact(Rational(1, boost::multiprecision::pow(BigInteger(10), 70))), u"1E-70");
}

// Every text of an exact value states it to within half a unit of its last
// place (a half rounded away from 0), and shows all the digits asked for
// that are not trailing zeros: checked by reading the text back exactly.
TEST_F(ExactTexts, EveryShownDigitIsTrue) {
  std::mt19937_64 rng(7);
  for (int i = 0; i < 4000; ++i) {
    const int digits = static_cast<int>(rng() % 18) + 1;
    const int scale = static_cast<int>(rng() % 61) - 30;  // 1e-30 .. 1e30
    BigInteger n = BigInteger(rng() % 1000000007ULL) * rng() + 1;
    BigInteger d = BigInteger(rng() % 1000003ULL) + 1;
    if (i % 7 == 0) d = 8;  // halves and ties at low digit counts
    Rational r(n, d);
    r *= scale >= 0 ? Rational(boost::multiprecision::pow(BigInteger(10), static_cast<unsigned>(scale)))
                    : Rational(1, boost::multiprecision::pow(BigInteger(10), static_cast<unsigned>(-scale)));
    if (rng() & 1) r = -r;
    for (int useReal = 0; useReal < 2; ++useReal) {
      const std::u16string text = useReal ? FormatReal(digits, r) : FormatGeneral(digits, r);
      const Rational shown = ValueOfText(text);
      ASSERT_NE(shown, 0) << "an exact value that is not 0 never reads as 0";
      // The unit of the last place the text could have shown at `digits`
      // significant digits.
      Rational a = abs(r);
      int e = 0;
      while (a >= 10) a /= 10, ++e;
      while (a < 1) a *= 10, --e;
      const int last = e - digits + 1;
      const Rational unit = last >= 0 ? Rational(boost::multiprecision::pow(BigInteger(10), static_cast<unsigned>(last)))
                                      : Rational(1, boost::multiprecision::pow(BigInteger(10), static_cast<unsigned>(-last)));
      const Rational error = abs(shown - r);
      const std::string where = std::string(text.begin(), text.end());
      ASSERT_LE(error, unit / 2) << where << " for " << r << " at " << digits;
      if (error == unit / 2) {
        ASSERT_GT(abs(shown), abs(r)) << where << ": a half rounds up";
      }
      ASSERT_LE(SignificantDigits(text), digits) << where;
    }
  }
}

}  // namespace
}  // namespace zw
