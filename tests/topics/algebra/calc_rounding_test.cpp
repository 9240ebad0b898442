// The calculators show every digit true: the complex calculator's whole
// powers and arithmetic exactly, its logarithm and arc tangent near 1 in
// their accurate forms, rounding noise as 0; the fraction calculator's
// decimal and percentage views rounded once. Against oracles built here:
// Boost rationals and 50-digit floats.
#include <gtest/gtest.h>

#include <boost/math/special_functions/log1p.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "kernel/KernelState.h"
#include "tests/common/ExactOracle.h"
#include "topics/algebra/BruchCalc.h"
#include "topics/algebra/CalcText.h"
#include "topics/algebra/ComplexCalc.h"

namespace zw {
namespace {

using cpp_int = exact_oracle::BigInt;
using Q = exact_oracle::Rational;
using F50 = boost::multiprecision::cpp_bin_float_50;

void press(ComplexCalc& c, std::string_view keys) {
  for (char k : keys) c.pressKey(static_cast<unsigned char>(k));
}

std::string narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

using exact_oracle::DecimalExponent;
using exact_oracle::Pow10;
using exact_oracle::RoundedTo;

// A decimal as the display writes it: the long double read from its
// digits, written by the display's formatter.
std::string Display(const Q& d, int digits) {
  return narrow(CalcFloatText(exact_oracle::NearestLongDouble(d), digits, u','));
}

// The texts a part pair shows: each rounded once to 9 digits, and for a
// floating-point result a part below half a unit of the other part's last
// digit as 0.
std::pair<std::string, std::string> Shown(const Q& re, const Q& im, bool noise) {
  Q r = RoundedTo(re, 9), i = RoundedTo(im, 9);
  const auto below = [](const Q& p, const Q& q) {
    if (p == 0 || q == 0) return false;
    const int e = DecimalExponent(RoundedTo(q, 9)) - 8;  // of q as shown
    const Q half = e >= 0 ? Q(Pow10(e), 2) : Q(1, 2 * Pow10(-e));
    return abs(p) < half;
  };
  if (noise && below(re, im)) r = 0;
  if (noise && below(im, re)) i = 0;
  return {Display(r, 9), Display(i, 9)};
}

F50 ToF50(const Q& q) { return F50(numerator(q).str()) / F50(denominator(q).str()); }

// The keys that type a positive decimal with all its decimals ("0,99999").
std::string DecimalKeys(const Q& v) {
  int decimals = 0;
  while (denominator(Q(v * Pow10(decimals))) != 1) ++decimals;
  std::string digits = numerator(Q(v * Pow10(decimals))).str();
  if (decimals == 0) return digits;
  if (digits.size() <= static_cast<std::size_t>(decimals))
    digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
  digits.insert(digits.size() - static_cast<std::size_t>(decimals), ",");
  return digits;
}

Q FromF50(const F50& v) { return exact_oracle::DecimalValue(v.str(40, std::ios_base::scientific)); }

// A random decimal with up to `digits` significant digits at 10^scale, as
// typed ("-0,000123456") and as its value.
struct Typed {
  std::string keys;
  Q value;
};
Typed RandomDecimal(std::mt19937_64& rng, int digits, int scale) {
  std::string d;
  for (int i = 0; i < digits; ++i) d += static_cast<char>('0' + (i == 0 ? 1 + rng() % 9 : rng() % 10));
  // d · 10^(scale − digits + 1)
  const int shift = scale - digits + 1;
  Q v = shift >= 0 ? Q(cpp_int(d) * Pow10(shift)) : Q(cpp_int(d), Pow10(-shift));
  std::string keys;
  if (shift >= 0) {
    keys = d + std::string(static_cast<std::size_t>(shift), '0');
  } else if (-shift < digits) {
    keys = d.substr(0, static_cast<std::size_t>(digits + shift)) + "," + d.substr(static_cast<std::size_t>(digits + shift));
  } else {
    keys = "0," + std::string(static_cast<std::size_t>(-shift - digits), '0') + d;
  }
  if (rng() % 2) {
    keys += "#";
    v = -v;
  }
  return {keys, v};
}

class ComplexRoundingTest : public ::testing::Test {
protected:
  void SetUp() override { kernelState().reset(); }
  void TearDown() override { kernelState().reset(); }
};

TEST_F(ComplexRoundingTest, WorkedCases) {
  const struct {
    const char* keys;
    const char* re;
    const char* im;
  } cases[] = {
      // An exponent keeps the other field's part unless it is typed: "\t0".
      {"1\t1^100\t0=", "-1,12589991E15", "0"},  // −2^50 exactly, no noise in the imaginary part
      {"1\t1^4#\t0=", "-0,25", "0"},
      {"3\t4^2#\t0=", "-0,0112", "-0,0384"},
      {"0,1+0,2-0,3=", "0", "0"},
      {"0,7*0,3-0,21=", "0", "0"},
      {"1,1Q", "1,21", "0"},
      {"\tPE", "-1", "0"},                 // e^(iπ): the imaginary part is noise
      {"1,0000000000001L", "1E-13", "0"},  // ln near 1
      {"1\t0,000001L", "5E-13", "1E-6"},
      {"0,0000000001A", "1E-10", "0"},     // arctan near 0
      {"0\t0,0000000001S", "0", "1E-10"},  // sin(i·1e-10) = i·sinh(1e-10)
      {"2\t3I", "0,153846154", "-0,230769231"},
  };
  for (const auto& c : cases) {
    ComplexCalc calc;
    press(calc, c.keys);
    EXPECT_EQ(narrow(calc.realPart()), c.re) << c.keys;
    EXPECT_EQ(narrow(calc.imagPart()), c.im) << c.keys;
  }
}

// Whole powers of random operands (decimals of up to 9 digits at scales
// from 10^-3 to 10^3, exponents from −25 to 40) against the exact power,
// and logarithms and arc tangents of operands near 1 and near 0 against
// 50-digit floats: each part is the oracle's rounded once.
TEST_F(ComplexRoundingTest, PowersAndLogarithmsAgainstOracles) {
  std::mt19937_64 rng(4711);
  int wrong = 0, cases = 0;
  double worst = 0;  // in units of the 9th digit
  // `relative`: how far each part of a floating-point result may lie from
  // the exact one; the digits are compared where every value that close
  // shows alike.
  const auto check = [&](const std::string& keys, const ComplexCalc& c, const Q& re, const Q& im, bool noise,
                          const Q& relative = 0) {
    ++cases;
    const auto want = Shown(re, im, noise);
    bool certain = true;
    for (int sr : {-1, 1})
      for (int si : {-1, 1}) certain = certain && Shown(re * (1 + sr * relative), im * (1 + si * relative), noise) == want;
    const std::string gotRe = narrow(c.realPart()), gotIm = narrow(c.imagPart());
    if (certain && (gotRe != want.first || gotIm != want.second)) {
      ++wrong;
      ADD_FAILURE() << keys << ": " << gotRe << " + i·" << gotIm << ", not " << want.first << " + i·" << want.second;
    }
    // The error of each part in units of its 9th digit; of a part shown as
    // noise (0), in units of the other part's.
    const auto error = [&](const std::string& got, const Q& exact, const Q& other) {
      if (exact == 0 || got.empty() || (got[0] != '-' && (got[0] < '0' || got[0] > '9'))) return;
      const Q shown = exact_oracle::DecimalValue(got);
      const Q unit = exact_oracle::TenTo(DecimalExponent(shown == 0 && other != 0 ? other : exact) - 8);
      worst = std::max(worst, static_cast<double>(Q(abs(shown - exact) / unit)));
    };
    error(gotRe, re, im);
    error(gotIm, im, re);
  };
  for (int round = 0; round < 200; ++round) {
    const Typed a = RandomDecimal(rng, 1 + static_cast<int>(rng() % 9), static_cast<int>(rng() % 7) - 3);
    const Typed b = RandomDecimal(rng, 1 + static_cast<int>(rng() % 9), static_cast<int>(rng() % 7) - 3);
    const int k = static_cast<int>(rng() % 66) - 25;
    std::string keys = a.keys + "\t" + b.keys + "^" + std::to_string(std::abs(k)) + (k < 0 ? "#" : "") + "\t0=";
    ComplexCalc c;
    press(c, keys);
    Q re = 1, im = 0, zr = a.value, zi = b.value;
    if (k < 0) {
      const Q d = zr * zr + zi * zi;
      zr = zr / d;
      zi = -zi / d;
    }
    for (int i = 0; i < std::abs(k); ++i) {
      const Q r = re * zr - im * zi;
      im = re * zi + im * zr;
      re = r;
    }
    check(keys, c, re, im, false);
  }
  for (int round = 0; round < 200; ++round) {
    // z = 1 + δ (ln) or z = δ (arctan), δ from 10^-15 to 10^-1, typed with
    // at most 18 significant digits (what an extended real holds apart).
    const bool ln = round % 2 == 0;
    const int s = 1 + static_cast<int>(rng() % 15);
    const Typed d = RandomDecimal(rng, 1 + static_cast<int>(rng() % static_cast<unsigned>(ln ? 18 - s : 9)), -s);
    const Typed e = RandomDecimal(rng, 1 + static_cast<int>(rng() % 9), -1 - static_cast<int>(rng() % 15));
    const bool imaginary = rng() % 3 != 0;
    const Q zr = ln ? Q(1) + d.value : d.value, zi = imaginary ? e.value : Q(0);
    // The imaginary part first: its "#" writes both parts anew with the
    // display's 9 digits, and the real part may have up to 18.
    std::string keys = imaginary ? "\t" + e.keys + "\t" : "";
    keys += (ln ? DecimalKeys(zr) : d.keys) + (ln ? "L" : "A");
    ComplexCalc c;
    press(c, keys);
    const F50 x = ToF50(zr), y = ToF50(zi);
    F50 re, im;
    if (ln) {
      re = boost::math::log1p(ToF50(zr * zr + zi * zi - 1)) / 2;
      im = atan2(y, x);
    } else {
      // arctan z = −(i/2)·ln(A/B), A = 1 + iz, B = 1 − iz: real part
      // (arg A − arg B)/2, imaginary part −¼·ln(|A|²/|B|²).
      const F50 ar = 1 - y, ai = x, br = 1 + y, bi = -x;
      re = (atan2(ai, ar) - atan2(bi, br)) / 2;
      im = -log((ar * ar + ai * ai) / (br * br + bi * bi)) / 4;
    }
    // The operand's parts rounded once (half an ulp each, the problem's
    // condition near 1), log1p and atan2 within an ulp or two: a few ulps of
    // 2^-63, within 2^-60 relatively.
    check(keys, c, FromF50(re), FromF50(im), true, Q(cpp_int(1), cpp_int(cpp_int(1) << 60)));
  }
  std::printf("complex calculator: %d cases, %d with a wrong digit, worst error %.3f units of the 9th digit\n", cases,
              wrong, worst);
}

// The decimal and percentage views divide exactly and round once.
TEST(FractionRoundingTest, DecimalAndPercentViewsAgainstIntegerDivision) {
  std::mt19937_64 rng(31);
  int wrong = 0;
  for (int round = 0; round < 300; ++round) {
    // Ties at the 16th digit among them: 123456789/1024 = 120563.2705078125.
    const long long z = round == 0 ? 123456789 : static_cast<long long>(rng() % 9999999999ull) + 1;
    const long long n = round == 0 ? 1024 : static_cast<long long>(rng() % 9999999999ull) + 1;
    for (BruchView view : {BruchView::Decimal, BruchView::Percent}) {
      BruchCalc c;
      c.setView(view);
      const std::string keys = std::to_string(z) + "\t" + std::to_string(n);
      for (char k : keys) c.pressKey(static_cast<unsigned char>(k));
      const Q exact = view == BruchView::Decimal ? Q(z, n) : Q(z * 100, n);
      const std::string want = Display(RoundedTo(exact, 15), 15) + (view == BruchView::Percent ? " %" : "");
      if (narrow(c.secondLine()) != want) {
        ++wrong;
        ADD_FAILURE() << keys << ": " << narrow(c.secondLine()) << ", not " << want;
      }
    }
  }
  std::printf("fraction calculator: 600 views, %d with a wrong digit\n", wrong);
}

}  // namespace
}  // namespace zw
