// Sequences of whole numbers and fractions are computed exactly and each
// listed term and partial sum is rounded once: worked cases far beyond 2^53
// and 2^64, and random recursions and explicit terms against an oracle of
// Boost rationals computed here.
#include <gtest/gtest.h>

#include <boost/math/constants/constants.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>

#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "common/TextMeasurer.h"
#include "kernel/CalcFailure.h"
#include "kernel/ExactNumber.h"
#include "kernel/Format.h"
#include "kernel/KernelState.h"
#include "tests/common/ExactOracle.h"
#include "tests/topics/analysis/SequenceTexts.h"
#include "topics/analysis/Sequences.h"
#include "topics/frame/InputRejected.h"

namespace zw {
namespace {

using exact_oracle::BigInt;
using Q = exact_oracle::Rational;

using sequence_texts::kLabels;
using sequence_texts::kMemo;
using sequence_texts::Expected;
using sequence_texts::Sums;

using exact_oracle::DecimalExponent;
using exact_oracle::Pow10;
using exact_oracle::DecimalValue;
using exact_oracle::RoundedTo;
using exact_oracle::TenTo;


// How far a shown value lies from the exact one, in units of its last digit.
double ErrorInUnits(const QString& shown, const Q& exact) {
  const Q value = DecimalValue(shown.toStdString());
  if (exact == 0) return value == 0 ? 0 : 1e9;
  Q unit = TenTo(DecimalExponent(exact) - 14);
  // Below 10^-4 the memo writes 15 decimals, not 15 digits.
  if (abs(exact) < Q(1, 10000)) unit = std::max(unit, TenTo(-15));
  return static_cast<double>(Q(abs(value - exact) / unit));
}

// Beyond half the bits an exact value may hold (4,096 in a numerator or a
// denominator): the program may have gone over to floats there.
bool Large(const Q& x) {
  return x != 0 && (msb(abs(numerator(x))) >= 2048 || msb(denominator(x)) >= 2048);
}


class ExactSequenceTest : public ::testing::Test {
protected:
  void SetUp() override { kernelState().reset(); }
};

TEST_F(ExactSequenceTest, WorkedCasesBeyondTheDigitsOfFloats) {
  // 2^i: the last partial sums are 2^51 − 1 and 2^52 − 1, each rounded once.
  const SequenceResult powers = ComputeSequence({"", "2^i", "52", false}, kMemo, kLabels);
  const QStringList powerSums = Sums(powers);
  ASSERT_EQ(powerSums.size(), 52);
  EXPECT_EQ(powerSums[50], Expected(Q(BigInt("2251799813685247"))));
  EXPECT_EQ(powerSums[51], Expected(Q(BigInt("4503599627370495"))));
  EXPECT_EQ(powerSums[50], QStringLiteral("2,25179981368525E15"));
  EXPECT_EQ(powers.terms[51], QStringLiteral("2,25179981368525E15"));  // 2^51 = 2251799813685248

  // Fibonacci numbers past 2^64: F(100) and the sum F(102) − 1.
  const SequenceResult fib = ComputeSequence({"1;1", "a[i-1]+a[i-2]", "100", false}, kMemo, kLabels);
  EXPECT_EQ(fib.terms[99], Expected(Q(BigInt("354224848179261915075"))));
  EXPECT_EQ(Sums(fib)[99], Expected(Q(BigInt("927372692193078999175"))));
  // F(79) = 14472334024676221 lies past 2^53; the next terms still add up exactly.
  EXPECT_EQ(fib.terms[78], Expected(Q(BigInt("14472334024676221"))));

  // Fractions: the harmonic sums, and a start term typed as a fraction.
  const SequenceResult harmonic = ComputeSequence({"", "1/(i+1)", "40", false}, kMemo, kLabels);
  Q h = 0;
  for (int i = 1; i <= 40; ++i) h += Q(1, i);
  EXPECT_EQ(Sums(harmonic)[39], Expected(h));
  const SequenceResult halves = ComputeSequence({"1/3", "a[i-1]/2+1/7", "70", false}, kMemo, kLabels);
  Q a = Q(1, 3), sum = a;
  for (int i = 1; i < 70; ++i) {
    a = a / 2 + Q(1, 7);
    sum += a;
  }
  EXPECT_EQ(halves.terms[69], Expected(a));
  EXPECT_EQ(Sums(halves)[69], Expected(sum));

  // A function keeps floating point, and so does every term that takes it in.
  const SequenceResult roots = ComputeSequence({"2", "sqrt(a[i-1])", "3", false}, kMemo, kLabels);
  EXPECT_EQ(roots.terms[2], QString::fromStdU16String(FormatReal(15, std::sqrt(std::sqrt(2.0L)))));
  const SequenceResult mixed = ComputeSequence({"pi", "a[i-1]+1", "3", false}, kMemo, kLabels);
  EXPECT_EQ(mixed.terms[2], QString::fromStdU16String(FormatReal(15, 3.14159265358979323846L + 2)));
}

// A recursion is computed as far as its closed form is: a[i-1]/7^300 and
// a[i-1]*7^300 from a[0] = 1 are 7^∓300i exactly, past the extended range
// from a[20] on (7^5837 > 10^4932) and past the 4,000 digits one number of
// a term holds (7^6000 has 5,071 digits, 7^11700 9,889), as 7^(-i) is; each
// term and partial sum rounded once. (Steps of 7^300 reach in 40 terms what
// steps of 7 reach in 12,000, on the same road.)
TEST_F(ExactSequenceTest, RecursionsPastTheFloatRangeStayExact) {
  const int n = 40;
  const auto pow7 = [](int k) -> BigInt { return boost::multiprecision::pow(BigInt(7), unsigned(k)); };
  for (const bool down : {true, false}) {
    const char* term = down ? "a[i-1]/7^300" : "a[i-1]*7^300";
    SCOPED_TRACE(term);
    const SequenceResult r = ComputeSequence({"1", term, QString::number(n), false}, kMemo, kLabels);
    ASSERT_EQ(r.terms.size(), n);
    const QStringList sums = Sums(r);
    Q sum = 0;
    for (int i = 0; i < n; ++i) {
      SCOPED_TRACE(i);
      const Q a = down ? Q(BigInt(1), pow7(300 * i)) : Q(pow7(300 * i));
      sum += a;
      EXPECT_EQ(r.terms[i], Expected(a));
      EXPECT_EQ(sums[i], Expected(sum));
    }
  }
}

// A term that is not exact (with π or e^x) is listed while it lies within
// the range, a magnitude from 2^-65536 to 2^65536 (what an exact term of
// the cap can reach), far beyond the extended reals' (π^-9920 lies below
// their normal numbers and is listed); the first that leaves it is refused
// on the term field with the message that says so and its name. A term
// that is not defined is named too. The first term beyond the range comes
// from the oracle's logarithms: π^(1000·i) passes 2^65536 at i = 40
// (1000·log2 π = 1651,5), e^(10000·i) at i = 5 (14427 bits a step).
TEST_F(ExactSequenceTest, TermsLeavingTheRangeAreNamed) {
  using F50 = boost::multiprecision::number<boost::multiprecision::cpp_bin_float<50>>;
  const F50 log2Pi = log(boost::math::constants::pi<F50>()) / log(F50(2)), log2E = 1 / log(F50(2));
  // The first i with k·i bits of magnitude at least 65536.
  const auto firstBeyond = [](const F50& k) { return static_cast<int>(ceil(F50(65536) / k).convert_to<double>()); };
  const struct {
    const char *start, *term;
    int n;
    int first;  // the term refused
    int message;
  } cases[] = {
      {"1", "a[i-1]*pi^1000", 200, firstBeyond(1000 * log2Pi), msg::OutOfRange},
      {"1", "a[i-1]/pi^1000", 200, firstBeyond(1000 * log2Pi), msg::OutOfRange},
      {"", "pi^(1000*i)", 200, firstBeyond(1000 * log2Pi), msg::OutOfRange},
      {"", "exp(10000*i)", 20, firstBeyond(10000 * log2E), msg::OutOfRange},
      {"", "exp(-10000*i)", 20, firstBeyond(10000 * log2E), msg::OutOfRange},
      {"1;2", "1/(3-i)", 10, 3, msg::InvalidInput},
      {"1", "ln(a[i-1]-2)", 10, 1, msg::InvalidInput},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.term);
    try {
      ComputeSequence({c.start, c.term, QString::number(c.n), false}, kMemo, kLabels);
      ADD_FAILURE() << "not refused";
    } catch (const InputRejected& e) {
      EXPECT_EQ(e.field(), SequenceTermKey);
      EXPECT_EQ(e.message(), c.message);
      EXPECT_EQ(QString::fromStdU16String(e.subject()), QStringLiteral("a[%1]").arg(c.first));
    }
    // The terms before it are listed, the last of them no 0.
    const SequenceResult before = ComputeSequence({c.start, c.term, QString::number(c.first), false}, kMemo, kLabels);
    ASSERT_EQ(before.terms.size(), c.first);
    EXPECT_NE(before.terms.back(), QStringLiteral("0"));
  }
  // Below the extended reals' normal numbers the terms keep their digits.
  const SequenceResult small = ComputeSequence({"1", "a[i-1]/pi", "9921", false}, kMemo, kLabels);
  ASSERT_EQ(small.terms.size(), 9921);
  EXPECT_EQ(small.terms[9920], Expected(boost::multiprecision::pow(1 / boost::math::constants::pi<F50>(), 9920).convert_to<Q>()));
}

// The partial sums add the terms' values exactly and are rounded once: a sum
// of terms within the range may lie beyond it (six terms 2·10^4931 computed
// in floating point add up to 1.2·10^4932, past the largest extended real),
// and a float term adds to exact terms beyond the range.
TEST_F(ExactSequenceTest, PartialSumsGoBeyondTheRangeOfTheirTerms) {
  const SequenceResult floats = ComputeSequence({"", "sqrt(4)*1E4931", "6", false}, kMemo, kLabels);
  ASSERT_EQ(floats.terms.size(), 6);
  EXPECT_EQ(floats.terms[5], Expected(2 * TenTo(4931)));
  EXPECT_EQ(Sums(floats)[5], Expected(12 * TenTo(4931)));
  const auto pow7 = [](int k) -> BigInt { return boost::multiprecision::pow(BigInt(7), unsigned(k)); };
  const SequenceResult mixed = ComputeSequence({"pi", "7^(600*i)", "12", false}, kMemo, kLabels);
  ASSERT_EQ(mixed.terms.size(), 12);
  Q sum(BigInt("314159265358979323846"), Pow10(20));
  for (int i = 1; i < 12; ++i) sum += pow7(600 * i);
  EXPECT_EQ(mixed.terms[11], Expected(pow7(6600)));
  EXPECT_EQ(Sums(mixed)[11], Expected(sum));
}

// At the largest n, terms that are exact stay exact: 3^-i is never 0 and
// keeps its true digits (3^-9999 = 1,83…E-4771), 2^i and (−1)^i and their
// partial sums stay whole numbers. The oracle's terms and partial sums are
// closed forms, checked at every 997th index, past 2^2080 and near
// a[2517] (whose float value once read as 0) and at the end.
TEST_F(ExactSequenceTest, ExactTermsStayExactUpToTheLargestCount) {
  const int n = SequenceMaxTerms;
  const auto pow = [](int base, int i) -> BigInt { return boost::multiprecision::pow(BigInt(base), unsigned(i)); };
  struct Case {
    const char* term;
    std::function<Q(int)> a, sum;  // the exact i-th term and partial sum
  } cases[] = {
      {"3^(-i)", [&](int i) { return Q(BigInt(1), pow(3, i)); },
       [&](int i) { return Q(pow(3, i + 1) - 1, 2 * pow(3, i)); }},
      {"2^i", [&](int i) { return Q(pow(2, i)); }, [&](int i) { return Q(pow(2, i + 1) - 1); }},
      {"(-1)^i", [](int i) { return Q(i % 2 ? -1 : 1); }, [](int i) { return Q(i % 2 ? 0 : 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    const SequenceResult r = ComputeSequence({"", c.term, QString::number(n), false}, kMemo, kLabels);
    ASSERT_EQ(r.terms.size(), n);
    const QStringList sums = Sums(r);
    for (int i = 0; i < n; ++i) {
      if (i % 997 != 0 && i < n - 3 && (i < 2079 || i > 2081) && (i < 2515 || i > 2519)) continue;
      SCOPED_TRACE(i);
      const Q a = c.a(i);
      EXPECT_LE(ErrorInUnits(r.terms[i], a), 0.5) << r.terms[i].toStdString();
      EXPECT_NE(r.terms[i], QStringLiteral("0"));
      // Far below the fixed decimals the text has its 15 digits and exponent.
      if (abs(a) < Q(1, BigInt("1000000000000000000"))) {
        EXPECT_LE(static_cast<double>(Q(abs(DecimalValue(r.terms[i].toStdString()) / a - 1))), 5e-15)
            << r.terms[i].toStdString();
      }
      EXPECT_LE(ErrorInUnits(sums[i], c.sum(i)), 0.5) << sums[i].toStdString();
    }
  }
}

// Random recursions and explicit terms with whole and fractional
// coefficients, decimals of up to 18 digits and values past 2^64: every
// listed term and partial sum is the oracle's value rounded once.
TEST_F(ExactSequenceTest, RandomSequencesAgainstExactRationals) {
  std::mt19937_64 rng(20261212);
  const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  // A random coefficient as typed and as a rational.
  const auto coefficient = [&](std::string& text) -> Q {
    switch (pick(4)) {
      case 0: {
        const long long v = pick(41) - 20;
        text = "(" + std::to_string(v) + ")";
        return Q(v);
      }
      case 1: {
        const int p = pick(19) - 9, q = 1 + pick(12);
        text = "(" + std::to_string(p) + "/" + std::to_string(q) + ")";
        return Q(p, q);
      }
      case 2: {  // a decimal of up to 18 digits
        const int digits = 1 + pick(18), decimals = pick(digits + 1);
        std::string d;
        for (int i = 0; i < digits; ++i) d += static_cast<char>('0' + (i == 0 ? 1 + pick(9) : pick(10)));
        const Q v(BigInt(d), Pow10(decimals));
        if (decimals > 0) d.insert(d.size() - static_cast<std::size_t>(decimals), ",");
        text = "(" + d + ")";
        return v;
      }
      default: {  // far from 0: 2^60 … 2^99 and a little, typed with its digits
        const BigInt v = (BigInt(1) << (60 + pick(40))) + pick(1000);
        text = "(" + v.str() + ")";
        return Q(v);
      }
    }
    return Q(0);
  };
  double worst = 0;
  int checked = 0;
  for (int round = 0; round < 240; ++round) {
    const int n = 5 + pick(21);
    std::string term, starts;
    std::vector<Q> exact;
    std::function<Q(int)> next;
    std::string c1, c2, c3, s0, s1;
    const Q k1 = coefficient(c1), k2 = coefficient(c2), k3 = coefficient(c3);
    switch (round % 3) {
      case 0: {  // a[i] = k1·a[i-1] + k2·a[i-2] + k3
        exact = {coefficient(s0), coefficient(s1)};
        starts = s0 + ";" + s1;
        term = c1 + "*a[i-1]+" + c2 + "*a[i-2]+" + c3;
        next = [&, k1, k2, k3](int i) { return k1 * exact[i - 1] + k2 * exact[i - 2] + k3; };
        break;
      }
      case 1: {  // geometric with a whole or fractional ratio
        exact = {coefficient(s0)};
        starts = s0;
        term = "a[i-1]*" + c1 + "+" + c2;
        next = [&, k1, k2](int i) { return exact[i - 1] * k1 + k2; };
        break;
      }
      default: {  // explicit: k1·i^3/k2' + k3 with a whole exponent
        const int q = 1 + pick(30);
        term = c1 + "*i^3/" + std::to_string(q) + "+" + c3;
        next = [k1, k3, q](int i) { return k1 * Q(BigInt(i) * i * i, q) + k3; };
        break;
      }
    }
    const SequenceResult r =
        ComputeSequence({QString::fromStdString(starts), QString::fromStdString(term), QString::number(n), false},
                        kMemo, kLabels);
    const int b = static_cast<int>(exact.size());
    while (static_cast<int>(exact.size()) < n) exact.push_back(next(static_cast<int>(exact.size())));
    const QStringList sums = Sums(r);
    ASSERT_EQ(sums.size(), n) << term;
    Q sum = 0;
    for (int i = 0; i < n; ++i) {
      sum += exact[static_cast<std::size_t>(i)];
      // Past the bit limit the floats take over: the oracle stops there too.
      if (Large(exact[static_cast<std::size_t>(i)]) || Large(sum)) break;
      if (i >= b) {
        EXPECT_EQ(r.terms[i], Expected(exact[static_cast<std::size_t>(i)])) << term << " a[" << i << "]";
        worst = std::max(worst, ErrorInUnits(r.terms[i], exact[static_cast<std::size_t>(i)]));
      }
      EXPECT_EQ(sums[i], Expected(sum)) << term << " sum " << i;
      worst = std::max(worst, ErrorInUnits(sums[i], sum));
      ++checked;
    }
  }
  std::printf("sequences: %d values checked, worst error %.3f units of the 15th digit\n", checked, worst);
  EXPECT_LE(worst, 0.5);
}

}  // namespace
}  // namespace zw
