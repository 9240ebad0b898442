#include "topics/linalg-stat/Stat.h"

#include <gsl/gsl_histogram.h>
#include <gsl/gsl_sort.h>
#include <gsl/gsl_statistics_double.h>
#include <gtest/gtest.h>

#include <boost/math/constants/constants.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <boost/multiprecision/cpp_int.hpp>

#include <algorithm>
#include <map>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <random>
#include <utility>

#include "common/TextMeasurer.h"
#include "kernel/CheckedInput.h"
#include "kernel/ExactNumber.h"
#include "kernel/Format.h"
#include "kernel/KernelState.h"
#include "kernel/PowersOfTen.h"
#include "shell/State.h"
#include "shell/texts/Texts.h"
#include "topics/frame/InputRejected.h"
#include "tests/kernel/term_oracle.h"
#include "tests/topics/linalg-stat/ExactOracle.h"

namespace zw {
namespace {

class StatCompute : public ::testing::Test {
protected:
  void SetUp() override {
    resetShellState();
    kernelState().reset();
    kernelState().RegionalDecimalSeparator = u',';
    RegisterStatTexts();
  }
  void TearDown() override { kernelState().reset(); }
};

std::vector<std::u16string> L(std::initializer_list<const char16_t*> lines) {
  std::vector<std::u16string> v;
  for (const char16_t* l : lines) v.emplace_back(l);
  return v;
}

// Values given as binary numbers, each exactly that number.
TypedNumber Number(double x) { return {x, ExactOf(x)}; }
std::vector<TypedNumber> Numbers(const std::vector<double>& v) {
  std::vector<TypedNumber> out;
  for (double x : v) out.push_back(Number(x));
  return out;
}
StatResult Statistics(const std::vector<double>& v, double width) {
  StatValues values;
  values.numbers = Numbers(v);
  return ComputeStatistics(values, Number(width));
}
std::vector<double> ValuesRead(const std::vector<std::u16string>& lines) {
  std::vector<double> out;
  for (const TypedNumber& x : ReadStatValues(lines).numbers) out.push_back(double(x.x));
  return out;
}

TEST_F(StatCompute, TokenizerReadsEveryWellFormedListAndSkipsEmptyTokens) {
  struct Case {
    std::vector<std::u16string> lines;
    std::vector<double> values;
  } cases[] = {
      {L({u"1 2 3"}), {1, 2, 3}},
      {L({u"1  2 3"}), {1, 2, 3}},              // two blanks: no value 0
      {L({u"1", u"", u"2"}), {1, 2}},           // an empty line adds nothing
      {L({u"1.5;2,5\\3"}), {1.5, 2.5, 3}},      // every delimiter, both separators
      {L({u"  -4 ;; 7\\\\ "}), {-4, 7}},
      {L({u"1e3 2^3"}), {1000, 8}},             // terms are read as the fields read them
  };
  for (const Case& c : cases) EXPECT_EQ(ValuesRead(c.lines), c.values);
}

TEST_F(StatCompute, UnreadableTokenOrNoValueIsRefusedOnTheList) {
  const std::u16string longText(10000, u'9');
  const std::u16string control{u'3', char16_t(1), u'4'};
  for (auto lines : {L({u"1 abc 3"}), L({u"1e999"}), L({u"1 2", control.c_str()}), L({longText.c_str()})}) {
    try {
      ReadStatValues(lines);
      ADD_FAILURE() << "accepted " << QString::fromStdU16String(lines.back()).toStdString();
    } catch (const InputRejected& e) {
      EXPECT_EQ(e.field(), StatListKey);
      EXPECT_EQ(e.message(), msg::InvalidInput);
    }
  }
  // The refusal names the token's place in the list, the lines joined by
  // line breaks, so that the window selects it.
  try {
    ReadStatValues(L({u"1 2", u" 3;abc 4"}));
    ADD_FAILURE() << "accepted";
  } catch (const InputRejected& e) {
    ASSERT_TRUE(e.span());
    EXPECT_EQ(e.span()->from, 7);
    EXPECT_EQ(e.span()->length, 3);
  }
  for (auto lines : {L({}), L({u"", u"  ", u";;\\"})}) {
    try {
      ReadStatValues(lines);
      ADD_FAILURE() << "accepted";
    } catch (const InputRejected& e) {
      EXPECT_EQ(e.message(), msg::TooFewData);
    }
  }
}

TEST_F(StatCompute, QuartilesWhiskersAndClassesOfTheWorkedLists) {
  struct Case {
    std::vector<double> v;
    double q1, q2, q3, lif, rif;
  } cases[] = {
      {{1, 2, 3, 4, 5}, 1.5, 3, 4.5, 1, 5},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 30}, 2.75, 5.5, 8.25, 1, 9},
      // Whiskers start at the quartiles: 100 is an outlier, the right whisker
      // is the last value inside the fence, not the mean 16.
      {{1, 2, 3, 4, 5, 6, 7, 100}, 2.25, 4.5, 6.75, 1, 7},
      // Two and three values: the (n + 1)p rule keeps Q3 above the median.
      {{1, 3}, 1, 2, 3, 1, 3},
      {{1, 2, 4}, 1, 2, 4, 1, 4},
      {{7}, 7, 7, 7, 7, 7},
  };
  for (const Case& c : cases) {
    const StatResult r = Statistics(c.v, 1);
    EXPECT_DOUBLE_EQ(r.q1, c.q1);
    EXPECT_DOUBLE_EQ(r.q2, c.q2);
    EXPECT_DOUBLE_EQ(r.q3, c.q3);
    EXPECT_DOUBLE_EQ(r.leftWhisker, c.lif);
    EXPECT_DOUBLE_EQ(r.rightWhisker, c.rif);
  }
  const StatResult r = Statistics({1, 2, 3, 4, 5}, 1);
  ASSERT_EQ(r.classes.size(), 5U);
  for (std::size_t k = 0; k < 5; ++k) {
    EXPECT_DOUBLE_EQ(r.classes[k].lo, 1.0 + double(k));
    EXPECT_EQ(r.classes[k].count, 1);
  }
}

TEST_F(StatCompute, ValueOnAFenceIsAnOutlier) {
  // Q1 = 2, Q3 = 4 for 1..5 with 7 added? Build a list whose upper fence is hit exactly.
  const std::vector<double> v{2, 2, 2, 2, 4, 4, 4, 4, 7};  // Q1 = 2, Q3 = 4, IQR = 2, fence 7
  const StatResult r = Statistics(v, 1);
  ASSERT_DOUBLE_EQ(r.q3 + 1.5 * r.iqr, 7);
  EXPECT_TRUE(StatIsOutlier(r, 7));
  EXPECT_DOUBLE_EQ(r.rightWhisker, 4);
}

TEST_F(StatCompute, MeanDeviationAndMedianAgreeWithGsl) {
  std::mt19937 gen(7);
  std::normal_distribution<double> d(1e6, 0.01);  // far from 0, small spread: one-pass sums cancel
  for (int n : {2, 3, 10, 1001}) {
    std::vector<double> v(static_cast<std::size_t>(n));
    for (double& x : v) x = d(gen);
    const StatResult r = Statistics(v, 0.01);
    EXPECT_NEAR(r.mean, gsl_stats_mean(v.data(), 1, v.size()), 1e-9);
    EXPECT_NEAR(r.s, gsl_stats_sd(v.data(), 1, v.size()), 1e-9 * r.s + 1e-12);
    std::vector<double> sorted = v;
    gsl_sort(sorted.data(), 1, sorted.size());
    EXPECT_DOUBLE_EQ(r.q2, gsl_stats_median_from_sorted_data(sorted.data(), 1, sorted.size()));
  }
  EXPECT_DOUBLE_EQ(Statistics({1, 3}, 1).s, std::sqrt(2.0));  // two values have a spread
  EXPECT_DOUBLE_EQ(Statistics({5}, 1).s, 0);
}

TEST_F(StatCompute, ClassCountsAgreeWithGslAwayFromTheBounds) {
  std::mt19937 gen(3);
  std::uniform_real_distribution<double> d(-3.3, 46.7);
  std::vector<double> v(5000);
  for (double& x : v) x = d(gen);
  const double width = 1.25;
  const StatResult r = Statistics(v, width);
  const double lo = double(r.min);
  const std::size_t classes = r.classes.size();
  gsl_histogram* h = gsl_histogram_alloc(classes);
  gsl_histogram_set_ranges_uniform(h, lo, lo + double(classes) * width);
  for (double x : v) gsl_histogram_increment(h, x);
  int total = 0;
  for (std::size_t k = 0; k < classes; ++k) {
    EXPECT_EQ(r.classes[k].count, int(gsl_histogram_get(h, k))) << k;
    total += r.classes[k].count;
  }
  EXPECT_EQ(total, 5000);  // every value in a class, the maximum included
  gsl_histogram_free(h);
}

// ----- classes at the precision of the typed data, against exact rationals

// A decimal text ("-100000.1", "2.5e-7") as the exact rational it names.
Rational Exact(const std::string& text) {
  Rational sign = 1;
  std::size_t i = 0;
  if (text[0] == '-') sign = -1, i = 1;
  boost::multiprecision::cpp_int digits = 0;
  int exponent = 0;
  bool fraction = false;
  for (; i < text.size() && text[i] != 'e'; ++i) {
    if (text[i] == '.') {
      fraction = true;
      continue;
    }
    digits = digits * 10 + (text[i] - '0');
    if (fraction) --exponent;
  }
  if (i < text.size()) exponent += std::stoi(text.substr(i + 1));
  const Rational ten = 10;
  Rational scale = 1;
  for (int k = 0; k < std::abs(exponent); ++k) scale *= ten;
  return sign * (exponent >= 0 ? Rational(digits) * scale : Rational(digits) / scale);
}

// The oracle: class k of v is floor((v − min) / w) + 1 in exact rationals
// of the typed texts; the classes run up to the one holding the maximum.
std::vector<int> ExactCounts(const std::vector<std::string>& values, const std::string& width) {
  std::vector<Rational> v;
  for (const std::string& t : values) v.push_back(Exact(t));
  const Rational min = *std::min_element(v.begin(), v.end()), max = *std::max_element(v.begin(), v.end());
  const Rational w = Exact(width);
  auto classOf = [&](const Rational& x) {
    const Rational q = (x - min) / w;
    return int(boost::multiprecision::numerator(q) / boost::multiprecision::denominator(q)) + 1;
  };
  std::vector<int> counts(std::size_t(classOf(max)), 0);
  for (const Rational& x : v) ++counts[std::size_t(classOf(x) - 1)];
  return counts;
}

std::vector<std::u16string> Typed(const std::vector<std::string>& values) {
  std::vector<std::u16string> lines;
  for (const std::string& t : values) lines.push_back(QString::fromStdString(t).toStdU16String());
  return lines;
}

TypedNumber ReadWidth(const std::string& text) {
  TypedNumber w;
  std::int32_t ok = 0;
  ReadValueExact(QString::fromStdString(text).replace(u'.', u',').toStdU16String(), w, u'e', ok);
  EXPECT_EQ(ok, 1) << text;
  return w;
}

std::vector<int> Counts(const StatResult& r) {
  std::vector<int> counts;
  for (const StatClass& c : r.classes) counts.push_back(c.count);
  return counts;
}

TEST_F(StatCompute, ClassesOfTypedDataMatchExactRationals) {
  struct Case {
    std::vector<std::string> values;
    std::string width;
    std::vector<int> counts;
  };
  const Case cases[] = {
      // Each value on a bound starts its own class.
      {{"0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7"}, "0.1", {1, 1, 1, 1, 1, 1, 1}},
      // Far from 0 with a small width: every value in its own class, the
      // maximum on the last bound in a class of its own.
      {{"100000.1", "100000.2", "100000.3", "100001"}, "0.1", {1, 1, 1, 0, 0, 0, 0, 0, 0, 1}},
      {{"1000000000.1", "1000000000.2", "1000000000.3", "1000000001"}, "0.1", {1, 1, 1, 0, 0, 0, 0, 0, 0, 1}},
      // A bound at exactly 0, which min + 3·w misses in binary.
      {{"-0.3", "-0.2", "-0.1", "0", "0.1"}, "0.1", {1, 1, 1, 1, 1}},
      // 0.3 lies on a bound, 0.2999997 below it.
      {{"0", "0.2999997", "0.3", "0.5"}, "0.1", {1, 0, 1, 1, 0, 1}},
      {{"-1", "-0.7000004", "-0.7", "-0.5"}, "0.1", {1, 0, 1, 1, 0, 1}},
      {{"1e-12", "3e-12", "4e-12"}, "1e-12", {1, 0, 1, 1}},
      {{"999999999999999", "999999999999998", "999999999999990"}, "2", {1, 0, 0, 0, 2}},
  };
  for (const Case& c : cases) {
    const StatResult r = ComputeStatistics(ReadStatValues(Typed(c.values)), ReadWidth(c.width));
    EXPECT_EQ(Counts(r), c.counts) << c.values[1];
    EXPECT_EQ(Counts(r), ExactCounts(c.values, c.width)) << c.values[1];
  }
}

TEST_F(StatCompute, BoundsShowAsManyDigitsAsTellThemApart) {
  struct Case {
    std::vector<std::string> values;
    std::string width;
    int digits;
    const char16_t *first, *last;
  };
  const Case cases[] = {
      {{"1", "5"}, "1", 7, u"  1 \u2264 x < 2", u"  5 \u2264 x < 6"},
      {{"100000.1", "100001"}, "0.1", 7, u"100000,1 \u2264 x < 100000,2", u"100001 \u2264 x < 100001,1"},
      {{"1000000000.1", "1000000001"}, "0.1", 11, u"1000000000,1 \u2264 x < 1000000000,2",
       u"1000000001 \u2264 x < 1000000001,1"},
      {{"123456.25", "123456.5"}, "0.05", 8, u"123456,25 \u2264 x < 123456,3",
       u"123456,5 \u2264 x < 123456,55"},
      // Below 1e-4 the bounds are written with their exponent, which tells
      // them apart at seven digits.
      {{"1e-16", "1.05e-16"}, "1e-18", 7, u"1E-16 \u2264 x < 1,01E-16", u"1,05E-16 \u2264 x < 1,06E-16"},
      // Seven digits would print the second class "-1000000 ≤ x < -999999,5",
      // which leaves out its value −1000000,1.
      {{"-1000000.7", "-1000000.1", "-999999.5", "-999998.9"}, "0.6", 8, u"-1000000,7 \u2264 x < -1000000,1",
       u"-999998,9 \u2264 x < -999998,3"},
  };
  for (const Case& c : cases) {
    const std::vector<std::u16string> lines = Typed(c.values);
    const StatResult r = ComputeStatistics(ReadStatValues(lines), ReadWidth(c.width));
    EXPECT_EQ(StatBoundsFormat(r).digits, c.digits) << c.values[0];
    const QStringList memo = StatMemoLines(lines, r, FixedWidthMeasurer());
    const int first = int(memo.indexOf(QString(10, QChar(0x2014)) + QStringLiteral("   ") + QString(4, QChar(0x2014)) +
                                       QStringLiteral("   ") + QString(6, QChar(0x2014)))) + 1;
    ASSERT_GT(first, 0);
    EXPECT_TRUE(memo[first].contains(QString::fromStdU16String(c.first))) << memo[first].toStdString();
    const int last = first + int(r.classes.size()) - 1;
    EXPECT_TRUE(memo[last].contains(QString::fromStdU16String(c.last))) << memo[last].toStdString();
  }
}

TEST_F(StatCompute, PropertyRandomDataSetsAtRandomScalesMatchExactRationals) {
  // Data typed with 1 to 15 significant digits at scales 1e-12 … 1e14,
  // crowded on the class bounds and one unit of the last digit beside them,
  // against the class index in exact rationals of the same texts.
  std::mt19937_64 gen(20240611);
  auto uniform = [&](std::int64_t lo, std::int64_t hi) { return std::uniform_int_distribution<std::int64_t>(lo, hi)(gen); };
  // N·10^e as a decimal text.
  auto text = [](std::int64_t n, int e) {
    std::string digits = std::to_string(n < 0 ? -n : n);
    if (e >= 0) digits += std::string(std::size_t(e), '0');
    else {
      if (int(digits.size()) <= -e) digits.insert(0, std::size_t(-e - int(digits.size()) + 1), '0');
      digits.insert(digits.size() - std::size_t(-e), ".");
    }
    return (n < 0 ? "-" : "") + digits;
  };
  const std::int64_t widths[] = {1, 2, 3, 5, 10, 25, 50, 125, 1000};
  int sets = 0, values = 0, misplaced = 0, onBound = 0, refusedAlike = 0;
  for (int set = 0; sets < 300; ++set) {
    const int p = int(uniform(1, 15));
    const int top = int(uniform(-12, 14));  // place of the leading digit
    const int e = top - p + 1;              // place of the last typed digit
    std::int64_t ten = 1;
    for (int k = 0; k < p; ++k) ten *= 10;
    const std::int64_t kw = widths[uniform(0, 8)];
    const std::int64_t classes = set % 10 == 0 ? uniform(400, 520) : uniform(1, 120);
    const std::int64_t span = classes * kw;
    const std::int64_t n0 = std::clamp(uniform(-ten + 1, ten - 1), -ten + 1, std::max<std::int64_t>(-ten + 1, ten - 1 - span));
    // The fields take numbers up to 1e15, and a width from 1e-18 on.
    if (std::max(std::abs(n0), std::abs(n0 + span)) * NearestPowerOfTen(e) >= 1e15L) continue;
    if (kw * NearestPowerOfTen(e) < 1e-18L) continue;
    std::vector<std::string> texts{text(n0, e)};
    for (int i = int(uniform(20, 120)); i > 0; --i) {
      std::int64_t off = 0;
      switch (i % 5) {
        case 0: case 1: off = uniform(0, classes - 1) * kw; ++onBound; break;
        case 2: off = std::clamp<std::int64_t>(uniform(1, classes) * kw + (i % 2 ? 1 : -1), 0, span); break;
        default: off = uniform(0, span); break;
      }
      texts.push_back(text(n0 + off, e));
    }
    const std::string width = text(kw, e);
    const std::vector<int> exact = ExactCounts(texts, width);
    ++sets;
    values += int(texts.size());
    try {
      const StatResult r = ComputeStatistics(ReadStatValues(Typed(texts)), ReadWidth(width));
      const std::vector<int> got = Counts(r);
      if (got.size() != exact.size()) {
        ADD_FAILURE() << "set " << set << ": " << got.size() << " classes, exact " << exact.size();
        misplaced += int(texts.size());
        continue;
      }
      for (std::size_t k = 0; k < got.size(); ++k) misplaced += std::abs(got[k] - exact[k]);
      // Each bound is its exact decimal, and the two bounds of a class read
      // differently.
      const StatBoundFormat bounds = StatBoundsFormat(r);
      for (std::size_t k = 0; k < r.classes.size(); ++k) {
        const std::string exactBound = text(n0 + std::int64_t(k) * kw, e);
        EXPECT_EQ(r.classes[k].exactLo, Exact(exactBound)) << set << " " << exactBound;
        EXPECT_NE(bounds.text(r.classes[k].exactLo), bounds.text(r.classes[k].exactHi)) << set << " " << exactBound;
      }
    } catch (const InputRejected& refused) {
      EXPECT_EQ(refused.field(), StatWidthKey);
      EXPECT_GT(exact.size(), std::size_t(StatMaxClasses)) << set;
      ++refusedAlike;
    }
  }
  std::printf("statistics classes: %d data sets, %d values (%d on a bound), %d refused for more than %d classes "
              "as the oracle counts; worst: %d values in another class than the oracle's\n",
              sets, values, onBound, refusedAlike, StatMaxClasses, misplaced);
  EXPECT_EQ(misplaced, 0);
  EXPECT_GT(refusedAlike, 0);
}

// ----- values typed as terms: classes and outliers from what was typed

// The oracle of a value typed as r + p·π + s·√2: the exact rational parts,
// compared exactly where the irrational parts cancel, else in 50 digits
// (the cases keep such differences far above 10^-40).
struct StatOracleTerm {
  oracle::Q r, p, s;
};
using Fifty = boost::multiprecision::cpp_bin_float_50;
Fifty FiftyOf(const oracle::Q& q) { return Fifty(numerator(q)) / Fifty(denominator(q)); }
Fifty FiftyOf(const StatOracleTerm& t) {
  return FiftyOf(t.r) + FiftyOf(t.p) * boost::math::constants::pi<Fifty>() + FiftyOf(t.s) * boost::multiprecision::sqrt(Fifty(2));
}
StatOracleTerm Minus(const StatOracleTerm& a, const StatOracleTerm& b) { return {a.r - b.r, a.p - b.p, a.s - b.s}; }
int SignOf(const StatOracleTerm& t) {
  if (t.p == 0 && t.s == 0) return t.r > 0 ? 1 : t.r < 0 ? -1 : 0;
  const Fifty v = FiftyOf(t);
  EXPECT_GT(abs(v), Fifty("1e-40")) << "a case too close to call for the oracle";
  return v > 0 ? 1 : -1;
}
// ⌊(x − min) / w⌋ with w = wr + wp·π: exact where x − min is a rational
// multiple of w, else in 50 digits.
int ClassIndex(const StatOracleTerm& x, const StatOracleTerm& min, const StatOracleTerm& w) {
  const StatOracleTerm d = Minus(x, min);
  if (d.s == 0 && w.s == 0 && d.p * w.r == d.r * w.p) {
    const oracle::Q q = w.p != 0 ? oracle::Q(d.p / w.p) : oracle::Q(d.r / w.r);
    return int(numerator(q) / denominator(q));
  }
  return int(boost::multiprecision::floor(FiftyOf(d) / FiftyOf(w)).convert_to<double>());
}

TEST_F(StatCompute, ClassesOfValuesTypedAsTermsAreThoseOfTheTypedValues) {
  namespace o = oracle;
  const o::Q tenth(1, 10);
  struct Case {
    std::vector<std::string> texts;
    std::vector<StatOracleTerm> values;  // the oracle's reading of the texts
    std::string width;
    StatOracleTerm w;
  };
  const Case cases[] = {
      // Each on the bound π + k/10: a class each (read as floats: 2, 0, 2).
      {{"pi", "pi+0,1", "pi+0,2", "pi+0,3"}, {{0, 1, 0}, {tenth, 1, 0}, {2 * tenth, 1, 0}, {3 * tenth, 1, 0}}, "0,1",
       {tenth, 0, 0}},
      // In input order other than sorted, below 0, and far from 0.
      {{"0,25-pi", "-pi", "0,1-pi"}, {{o::Q(1, 4), -1, 0}, {0, -1, 0}, {tenth, -1, 0}}, "0,1", {tenth, 0, 0}},
      {{"1E9+pi+0,3", "1E9+pi", "1E9+pi+0,1"},
       {{o::Q(1000000000) + 3 * tenth, 1, 0}, {1000000000, 1, 0}, {o::Q(1000000000) + tenth, 1, 0}}, "0,1",
       {tenth, 0, 0}},
      // A width typed as a term: multiples of π/10 on its bounds.
      {{"pi", "1,1*pi", "pi*6/5", "13*pi/10"}, {{0, 1, 0}, {0, o::Q(11, 10), 0}, {0, o::Q(6, 5), 0}, {0, o::Q(13, 10), 0}},
       "pi/10", {0, tenth, 0}},
      // Parts that do not cancel: the intervals decide, far from every bound.
      {{"3", "pi", "3,2", "2*sqrt(2)"}, {{3, 0, 0}, {0, 1, 0}, {o::Q(16, 5), 0, 0}, {0, 0, 2}}, "0,1", {tenth, 0, 0}},
      {{"sqrt(2)", "sqrt(2)+0,5", "sqrt(2)/2+1", "1,5*sqrt(2)"},
       {{0, 0, 1}, {o::Q(1, 2), 0, 1}, {1, 0, o::Q(1, 2)}, {0, 0, o::Q(3, 2)}}, "0,5", {o::Q(1, 2), 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.texts[1]);
    const std::vector<std::u16string> lines = Typed(c.texts);
    const StatResult r = ComputeStatistics(ReadStatValues(lines), ReadWidth(c.width),
                                           QString::fromStdString(c.width).toStdU16String());
    StatOracleTerm min = c.values[0];
    for (const StatOracleTerm& v : c.values)
      if (SignOf(Minus(v, min)) < 0) min = v;
    std::vector<int> counts;
    for (const StatOracleTerm& v : c.values) {
      const auto k = std::size_t(ClassIndex(v, min, c.w));
      if (counts.size() <= k) counts.resize(k + 1, 0);
      ++counts[k];
    }
    EXPECT_EQ(Counts(r), counts);
    // The bars are the table's classes.
    std::vector<int> bars;
    for (const StatClass& k : MakeStatPicture(r).classes) bars.push_back(k.count);
    EXPECT_EQ(bars, counts);
    // Every value lies inside the class it is printed in, every bound digit certain.
    const QStringList memo = StatMemoLines(lines, r, FixedWidthMeasurer());
    const int first = int(memo.indexOf(QString(10, QChar(0x2014)) + QStringLiteral("   ") + QString(4, QChar(0x2014)) +
                                       QStringLiteral("   ") + QString(6, QChar(0x2014)))) + 1;
    ASSERT_GT(first, 0);
    for (const StatOracleTerm& v : c.values) {
      const QString row = memo[first + ClassIndex(v, min, c.w)].trimmed();
      const int le = int(row.indexOf(QChar(0x2264))), lt = int(row.indexOf(QStringLiteral("x < ")));
      const o::Q lo = o::Dec(row.left(le).trimmed().toStdString());
      const o::Q hi = o::Dec(row.mid(lt + 4).section(QLatin1Char(' '), 0, 0).toStdString());
      EXPECT_TRUE(SignOf(Minus(v, {lo, 0, 0})) >= 0 && SignOf(Minus(v, {hi, 0, 0})) < 0) << row.toStdString();
      const StatOracleTerm bound = {min.r + c.w.r * ClassIndex(v, min, c.w), min.p + c.w.p * ClassIndex(v, min, c.w),
                           min.s + c.w.s * ClassIndex(v, min, c.w)};
      EXPECT_EQ(row.left(le).trimmed().toStdString(), o::Real(o::Exactly(FiftyOf(bound)), StatBoundsFormat(r).digits))
          << "the lower bound rounded from its value";
    }
  }
}

// Classes on bounds π + k·w typed as "pi+decimal", crowded on the bounds and
// one unit of the last digit beside them, against the exact rationals of the
// decimals: π cancels between every two of them.
TEST_F(StatCompute, PropertyTermsSharingTheirIrrationalPartClassLikeTheirRationalParts) {
  std::mt19937_64 gen(61);
  auto uniform = [&](std::int64_t lo, std::int64_t hi) { return std::uniform_int_distribution<std::int64_t>(lo, hi)(gen); };
  int misplaced = 0, values = 0;
  for (int set = 0; set < 150; ++set) {
    const int decimals = int(uniform(1, 6));
    const std::int64_t kw = uniform(1, 50), classes = uniform(1, 60), n0 = uniform(-99999, 99999);
    const oracle::Q unit = oracle::TenTo(-decimals);
    auto text = [&](std::int64_t units) { return oracle::Real(oracle::Q(units) * unit, 30); };
    std::vector<std::string> decimalTexts{text(n0)}, typed;
    for (int i = int(uniform(5, 60)); i > 0; --i) {
      const std::int64_t k = uniform(0, classes - 1);
      const std::int64_t off = i % 3 == 0 ? k * kw : i % 3 == 1 ? k * kw + (i % 2 ? 1 : kw - 1) : uniform(0, classes * kw);
      decimalTexts.push_back(text(n0 + off));
    }
    for (const std::string& d : decimalTexts) typed.push_back("pi+" + d);
    const std::string width = text(kw);
    std::vector<std::string> points;
    for (std::string d : decimalTexts) points.push_back((std::replace(d.begin(), d.end(), ',', '.'), d));
    std::string w = width;
    std::replace(w.begin(), w.end(), ',', '.');
    const std::vector<int> exact = ExactCounts(points, w);
    const StatResult r = ComputeStatistics(ReadStatValues(Typed(typed)), ReadWidth(width));
    const std::vector<int> got = Counts(r);
    values += int(typed.size());
    if (got.size() != exact.size()) {
      ADD_FAILURE() << "set " << set << ": " << got.size() << " classes, exact " << exact.size();
      misplaced += int(typed.size());
      continue;
    }
    for (std::size_t k = 0; k < got.size(); ++k) misplaced += std::abs(got[k] - exact[k]);
  }
  std::printf("statistics of terms with pi: %d values in 150 sets, %d in another class than their decimals'\n", values,
              misplaced);
  EXPECT_EQ(misplaced, 0);
}

TEST_F(StatCompute, AValueTypedAsATermOnAFenceIsAnOutlier) {
  // Q1 = π, Q3 = π + 2, the upper fence π + 5 exactly: "pi+5" lies on it.
  const std::vector<std::u16string> lines{u"pi pi pi pi pi+2 pi+2 pi+2 pi+2 pi+5"};
  const StatResult r = ComputeStatistics(ReadStatValues(lines), ReadWidth("1"));
  ASSERT_EQ(r.outliers.size(), 1U);
  EXPECT_NEAR(double(r.outliers[0]), 8.14159265358979, 1e-12);
  EXPECT_NEAR(double(r.rightWhisker), 5.14159265358979, 1e-12);
  // Below the fence by 10^-30 of a decimal: the whisker, not an outlier.
  const std::vector<std::u16string> inside{u"0 0 0 0 2 2 2 2 4,999999999999999999999999999999"};
  const StatResult s = ComputeStatistics(ReadStatValues(inside), ReadWidth("1"));
  EXPECT_TRUE(s.outliers.empty());
}

// What the typed terms leave open is not claimed: a decimal that agrees with
// π + 1 to 93 digits may lie on either side of the class bound π + 1, and
// two different terms of one value may stand in either order.
TEST_F(StatCompute, WhatTheTermsLeaveOpenIsRefusedNotCounted) {
  struct Case {
    std::vector<std::string> texts;
    std::string width;
    const char* field;
  } cases[] = {
      {{"sqrt(2)", "2/sqrt(2)", "5"}, "1", StatListKey},
      // Apart by less than the closest bounds tell (2^-65536 of them).
      {{"w", "exp(1)+(1E-4000)^5", "5"}, "1", StatListKey},
      {{"exp(1)", "w+1-(1E-4000)^5", "5"}, "1", StatWidthKey},
  };
  for (const Case& c : cases) {
    try {
      ComputeStatistics(ReadStatValues(Typed(c.texts)), ReadWidth(c.width));
      ADD_FAILURE() << "counted " << c.texts[2];
    } catch (const InputRejected& e) {
      EXPECT_EQ(e.field(), c.field);
      EXPECT_EQ(e.message(), StatOpenMessage);
    }
  }
}

// What the bounds in 256 bits leave open and closer ones decide is counted:
// π + 1 and a decimal of it to 95 places, apart by 5E-97.
TEST_F(StatCompute, WhatCloserBoundsDecideIsCounted) {
  const StatResult r = ComputeStatistics(
      ReadStatValues(Typed(
          {"pi", "4,141592653589793238462643383279502884197169399375105820974944592307816406286208998628034825342",
           "5"})),
      ReadWidth("1"));
  EXPECT_EQ(Counts(r), (std::vector<int>{2, 1}));
}

TEST_F(StatCompute, BadClassWidthIsRefusedOnItsField) {
  struct Case {
    const char16_t* values;
    std::string width;
  } cases[] = {
      {u"0 1", "0"},
      {u"0 1", "-1"},
      {u"0 1", "0.001"},   // 1001 classes
      {u"0 1", "0.002"},   // 501 classes: the maximum on the 501st lower bound
      {u"1E15 999999999999999", "0.01"},  // adjacent bounds would be one double in the picture
  };
  for (const Case& c : cases) {
    try {
      ComputeStatistics(ReadStatValues(L({c.values})), ReadWidth(c.width));
      ADD_FAILURE() << c.width;
    } catch (const InputRejected& e) {
      EXPECT_EQ(e.field(), StatWidthKey);
    }
  }
  EXPECT_EQ(ComputeStatistics(ReadStatValues(L({u"0 0,998"})), ReadWidth("0.002")).classes.size(), 500U);
}

TEST_F(StatCompute, MemoLines) {
  const auto lines = L({u"1 2.5", u"", u"3;4 5"});
  const StatResult r = ComputeStatistics(ReadStatValues(lines), Number(1));
  const QStringList memo = StatMemoLines(lines, r, FixedWidthMeasurer());
  const QStringList expected = {
      QStringLiteral("Daten:"),
      QStringLiteral("1 2,5"),
      QStringLiteral("3;4 5"),
      QString(),
  };
  for (int i = 0; i < expected.size(); ++i) EXPECT_EQ(memo[i], expected[i]) << i;
  // "Standardabweichung" (18) covered by 19 blanks, one more and five more: a label column of 25.
  EXPECT_EQ(memo[4], QStringLiteral("Anzahl der Daten        n = 5"));
  EXPECT_EQ(memo[7], QStringLiteral("Mittelwert             x\u0305 = 3,1"));
  EXPECT_EQ(memo[8], QStringLiteral("Zentralwert             c = 3"));
  EXPECT_EQ(memo[11], QStringLiteral(" "));
  EXPECT_EQ(memo[13], QString(10, QChar(0x2014)) + QStringLiteral("   ") + QString(4, QChar(0x2014)) +
                          QStringLiteral("   ") + QString(6, QChar(0x2014)));
  EXPECT_EQ(memo[14], QStringLiteral("  1 \u2264 x < 2      1     0,2   "));
  EXPECT_EQ(memo.size(), 14 + 5 + 4);
  EXPECT_EQ(memo[memo.size() - 2], QStringLiteral("Q\u2081=1,75;   Q\u2082=3;   Q\u2083=4,5;   IQR=2,75"));
  EXPECT_EQ(memo.back(), QStringLiteral("Left whisker=1;   Right whisker=5"));
}

// ----- the memo's numbers against exact rationals

// The value after " = " of the memo row whose label is item `item`.
QString RowValue(const QStringList& memo, int item) {
  for (const QString& line : memo)
    if (line.startsWith(GetText(IStat, item))) return line.mid(line.indexOf(QStringLiteral(" = ")) + 3);
  return QStringLiteral("(no row %1)").arg(item);
}

// Decimal data far from 0 with a small spread, with ties, against the exact
// oracle: every number of the memo is the exact value rounded half up at its
// eight digits. The worst error is measured in units of the last shown place.
TEST_F(StatCompute, PropertyMemoNumbersAreTheExactValuesRounded) {
  namespace o = oracle;
  std::mt19937_64 gen(31);
  auto uniform = [&](std::int64_t lo, std::int64_t hi) { return std::uniform_int_distribution<std::int64_t>(lo, hi)(gen); };
  const std::int64_t offsets[] = {0, 1, 1000, -1000000, 1000000000, -1000000000};
  const FixedWidthMeasurer font;
  int wrong = 0, texts = 0;
  o::Q worst = 0;
  for (int set = 0; set < 300; ++set) {
    const int decimals = int(uniform(0, 6));
    const int n = set % 7 == 0 ? int(uniform(1, 4)) : int(uniform(2, 60));
    const std::int64_t offset = offsets[set % 6];
    const std::int64_t spread = uniform(1, 2000);
    // A few distinct values repeated make ties at the quartiles and the fences.
    const bool ties = set % 3 == 0;
    std::vector<std::int64_t> units;
    for (int i = 0; i < n; ++i) units.push_back(ties ? uniform(0, 4) * spread / 4 : uniform(-spread, spread));
    if (set % 5 == 0) units.push_back(40 * spread);  // an outlier
    std::vector<o::Q> v;
    std::string line;
    for (std::int64_t u : units) {
      const o::Q x = o::Q(offset) + o::Q(u) * o::TenTo(-decimals);
      v.push_back(x);
      // The value as typed, with a decimal comma or point.
      std::string t = o::Real(x, 40);
      if (set % 2 == 0) std::replace(t.begin(), t.end(), ',', '.');
      line += t + " ";
    }
    const std::vector<std::u16string> lines{QString::fromStdString(line).toStdU16String()};
    const StatResult r = ComputeStatistics(ReadStatValues(lines), ReadWidth("1000000"));
    const QStringList memo = StatMemoLines(lines, r, font);

    // The oracle.
    const std::size_t count = v.size();
    std::vector<o::Q> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    o::Q sum = 0;
    for (const o::Q& x : v) sum += x;
    const o::Q mean = sum / count;
    o::Q squares = 0;
    for (const o::Q& x : v) squares += (x - mean) * (x - mean);
    const o::Q variance = count >= 2 ? o::Q(squares / (count - 1)) : o::Q(0);
    // (n + 1)p: below the first value the first, from the last on the last.
    auto quartile = [&](int j) -> o::Q {
      const std::size_t t4 = (count + 1) * std::size_t(j);
      const std::size_t k = t4 / 4, f = t4 % 4;
      if (k < 1) return sorted.front();
      if (k >= count) return sorted.back();
      return sorted[k - 1] + (sorted[k] - sorted[k - 1]) * o::Q(int(f), 4);
    };
    const o::Q q1 = quartile(1), q2 = quartile(2), q3 = quartile(3), iqr = q3 - q1;
    const o::Q lowFence = q1 - o::Q(3, 2) * iqr, highFence = q3 + o::Q(3, 2) * iqr;
    o::Q left = q1, right = q3;
    for (const o::Q& x : v) {
      if (x < left && x > lowFence) left = x;
      if (x > right && x < highFence) right = x;
    }
    const std::pair<QString, o::Q> expected[] = {
        {RowValue(memo, 22), sorted.back()}, {RowValue(memo, 23), sorted.front()}, {RowValue(memo, 24), mean},
        {RowValue(memo, 25), q2},            {RowValue(memo, 26), variance},      {RowValue(memo, 27), o::Root(variance)},
    };
    auto check = [&](const QString& shown, const o::Q& exact, const char* what) {
      ++texts;
      const std::string want = o::Real(exact, 8);
      if (shown.toStdString() != want) {
        ++wrong;
        ADD_FAILURE() << "set " << set << " " << what << ": " << shown.toStdString() << ", exact " << want;
        return;
      }
      // |shown − exact| in units of the last place of eight digits.
      int e = 0;
      o::RoundedDigits(exact, 8, e);
      if (exact != 0) worst = std::max(worst, o::Q(abs(o::Dec(want) - exact) / o::TenTo(e - 7)));
    };
    for (const auto& [shown, exact] : expected) check(shown, exact, "row");
    const QString box = QStringLiteral("Q\u2081=") + QString::fromStdString(o::Real(q1, 8)) + QStringLiteral(";   Q\u2082=") +
                        QString::fromStdString(o::Real(q2, 8)) + QStringLiteral(";   Q\u2083=") +
                        QString::fromStdString(o::Real(q3, 8)) + QStringLiteral(";   IQR=") +
                        QString::fromStdString(o::Real(iqr, 8));
    const QString whiskers = QStringLiteral("Left whisker=") + QString::fromStdString(o::Real(left, 8)) +
                             QStringLiteral(";   Right whisker=") + QString::fromStdString(o::Real(right, 8));
    texts += 2;
    if (memo[memo.size() - 2] != box || memo.back() != whiskers) {
      ++wrong;
      ADD_FAILURE() << "set " << set << ": " << memo[memo.size() - 2].toStdString() << " / "
                    << memo.back().toStdString() << ", exact " << box.toStdString() << " / " << whiskers.toStdString();
    }
    for (const o::Q& x : v) EXPECT_EQ(StatIsOutlier(r, x), x <= lowFence || x >= highFence) << set;
  }
  std::printf("statistics memo: %d numbers in 300 data sets, %d wrong; worst error %.3g units of the last shown place\n",
              texts, wrong, worst.convert_to<double>());
  EXPECT_EQ(wrong, 0);
}

// ----- the memo's numbers of values typed as terms: only certain digits

// A value r + p·π + s·√2 to the oracle's 50 digits, exactly where it is
// rational.
oracle::Q ValueOf(const StatOracleTerm& t) {
  if (t.p == 0 && t.s == 0) return t.r;
  return oracle::Exactly(FiftyOf(t));
}
StatOracleTerm Scaled(const oracle::Q& k, const StatOracleTerm& t) { return {k * t.r, k * t.p, k * t.s}; }
StatOracleTerm Plus(const StatOracleTerm& a, const StatOracleTerm& b) { return {a.r + b.r, a.p + b.p, a.s + b.s}; }
StatOracleTerm T(const std::string& r, int p, int s = 0) { return {oracle::Dec(r), p, s}; }

// The memo's numbers of a list, as (name, shown text): the rows and the
// box-plot lines.
std::vector<std::pair<std::string, std::string>> MemoNumbers(const QStringList& memo) {
  std::vector<std::pair<std::string, std::string>> out;
  const char* rows[] = {"max", "min", "mean", "median", "variance", "deviation"};
  for (int item = 22; item <= 27; ++item) out.emplace_back(rows[item - 22], RowValue(memo, item).toStdString());
  for (const QString& line : {memo[memo.size() - 2], memo.back()})
    for (const QString& part : line.split(QStringLiteral(";   "))) {
      const qsizetype eq = part.indexOf(u'=');
      out.emplace_back(part.left(eq).toStdString(), part.mid(eq + 1).toStdString());
    }
  return out;
}

// Terms at scales from 1 to 10^30 with small spreads, and values on a
// rounding tie: every digit the memo shows is a digit of the true value
// (the text is the true value rounded at as many digits as it shows), and
// where the values' bounds are close, all eight are shown. The oracle keeps
// each value as r + p·π + s·√2 with exact coefficients, so the deviations
// from the mean are formed without cancellation whatever the scale.
TEST_F(StatCompute, MemoNumbersOfTermsShowOnlyTheirCertainDigits) {
  namespace o = oracle;
  struct Case {
    std::vector<std::pair<std::string, StatOracleTerm>> values;
    std::string width;
    bool allEight;  // every number shows eight digits
  };
  const o::Q e15 = o::Dec("999999999990000");
  std::vector<Case> cases = {
      {{{"pi", T("0", 1)}, {"2*pi", T("0", 2)}, {"sqrt(2)", T("0", 0, 1)}, {"1+pi", T("1", 1)}}, "1", true},
      {{{"pi/1E12", {0, o::Dec("1E-12"), 0}},
        {"sqrt(2)/1E12", {0, 0, o::Dec("1E-12")}},
        {"3E-12", T("3E-12", 0)},
        {"-pi/1E12", {0, o::Dec("-1E-12"), 0}}},
       "1E-12",
       true},
      {{{"1E9+pi", T("1E9", 1)},
        {"1E9+2*pi", T("1E9", 2)},
        {"1E9+sqrt(2)", T("1E9", 0, 1)},
        {"1E9+0,5", {o::Dec("1E9") + o::Q(1, 2), 0, 0}}},
       "1",
       true},
      {{{"1E13+pi", T("1E13", 1)}, {"1E13-pi", T("1E13", -1)}, {"1E13+sqrt(2)", T("1E13", 0, 1)}}, "100", true},
      // Near the largest values a list takes, spread by a few units and by
      // millionths: the variance's digits lie 15 and 20 places below the
      // values' first.
      {{{"999999999990000+pi", {e15, 1, 0}},
        {"999999999990000+2*pi", {e15, 2, 0}},
        {"999999999990000+sqrt(2)", {e15, 0, 1}},
        {"999999999990003", {e15 + 3, 0, 0}},
        {"999999999990000+40*pi", {e15, 40, 0}}},
       "1000",
       true},
      {{{"-999999999990000+pi/1000000", {-e15, o::Dec("1E-6"), 0}},
        {"-999999999990000-sqrt(2)/1000000", {-e15, 0, o::Dec("-1E-6")}},
        {"-999999999990000", {-e15, 0, 0}}},
       "1000",
       true},
      // Values around the tie 1,00000005 at eight digits: the mean and the
      // median lie on it exactly, the extremes on either side of it.
      {{{"1,00000005+pi*1E-17", {o::Dec("1.00000005"), o::Dec("1E-17"), 0}},
        {"1,00000005-pi*1E-17", {o::Dec("1.00000005"), o::Dec("-1E-17"), 0}}},
       "1",
       false},
      // One value just above a tie: shown rounded up, where its extended
      // reading falls below the tie.
      {{{"1,00000005+pi*1E-17", {o::Dec("1.00000005"), o::Dec("1E-17"), 0}}}, "1", true},
  };
  // More terms than the list evaluates closely: the later ones keep the
  // bound of their extended reading, and the variance fewer digits.
  Case many{{}, "1", false};
  for (int i = 0; i < 800; ++i)
    many.values.push_back(i % 2 == 0 ? std::pair{std::string("1E14+pi"), T("1E14", 1)}
                                     : std::pair{std::string("1E14+2*pi"), T("1E14", 2)});
  cases.push_back(many);

  const FixedWidthMeasurer font;
  for (std::size_t c = 0; c < cases.size(); ++c) {
    const Case& k = cases[c];
    std::vector<std::string> texts;
    std::vector<StatOracleTerm> v;
    for (const auto& [text, term] : k.values) texts.push_back(text), v.push_back(term);
    const std::vector<std::u16string> lines = Typed(texts);
    const StatResult r = ComputeStatistics(ReadStatValues(lines), ReadWidth(k.width));
    const QStringList memo = StatMemoLines(lines, r, font);

    // The oracle.
    const std::size_t n = v.size();
    std::vector<StatOracleTerm> sorted = v;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const StatOracleTerm& a, const StatOracleTerm& b) { return SignOf(Minus(a, b)) < 0; });
    StatOracleTerm sum{0, 0, 0};
    for (const StatOracleTerm& x : v) sum = Plus(sum, x);
    const StatOracleTerm mean = Scaled(o::Q(1, int(n)), sum);
    o::Q variance = 0;
    if (n >= 2) {
      bool rational = true;
      Fifty squares = 0;
      o::Q exactSquares = 0;
      for (const StatOracleTerm& x : v) {
        const StatOracleTerm d = Minus(x, mean);
        rational = rational && d.p == 0 && d.s == 0;
        exactSquares += d.r * d.r;
        squares += FiftyOf(d) * FiftyOf(d);
      }
      variance = rational ? o::Q(exactSquares / (n - 1)) : o::Q(o::Exactly(squares) / (n - 1));
    }
    const auto quartile = [&](int j) {
      const std::size_t t4 = (n + 1) * std::size_t(j);
      const std::size_t i = t4 / 4, f = t4 % 4;
      if (i < 1) return sorted.front();
      if (i >= n) return sorted.back();
      return Plus(Scaled(o::Q(4 - int(f), 4), sorted[i - 1]), Scaled(o::Q(int(f), 4), sorted[i]));
    };
    const StatOracleTerm q1 = quartile(1), q2 = quartile(2), q3 = quartile(3), iqr = Minus(q3, q1);
    const StatOracleTerm lowFence = Minus(q1, Scaled(o::Q(3, 2), iqr)), highFence = Plus(q3, Scaled(o::Q(3, 2), iqr));
    StatOracleTerm left = q1, right = q3;
    for (const StatOracleTerm& x : v) {
      if (SignOf(Minus(x, left)) < 0 && SignOf(Minus(x, lowFence)) > 0) left = x;
      if (SignOf(Minus(x, right)) > 0 && SignOf(Minus(x, highFence)) < 0) right = x;
    }
    const std::map<std::string, o::Q> truth = {
        {"max", ValueOf(sorted.back())},  {"min", ValueOf(sorted.front())}, {"mean", ValueOf(mean)},
        {"median", ValueOf(q2)},          {"variance", variance},           {"deviation", o::Root(variance)},
        {"Q\u2081", ValueOf(q1)},         {"Q\u2082", ValueOf(q2)},         {"Q\u2083", ValueOf(q3)},
        {"IQR", ValueOf(iqr)},            {"Left whisker", ValueOf(left)},  {"Right whisker", ValueOf(right)},
    };
    const auto numbers = MemoNumbers(memo);
    ASSERT_EQ(numbers.size(), truth.size()) << c;
    for (const auto& [name, shown] : numbers) {
      ASSERT_TRUE(truth.count(name)) << c << " " << name;
      const o::Q& exact = truth.at(name);
      // The digits shown are those of the true value rounded there.
      int digits = 8;
      while (digits > 0 && o::Real(exact, digits) != shown) --digits;
      EXPECT_GT(digits, 0) << "case " << c << " " << name << ": " << shown << ", true " << o::Real(exact, 12);
      if (k.allEight) {
        EXPECT_EQ(shown, o::Real(exact, 8)) << "case " << c << " " << name;
      }
    }
  }
}

// Values typed as terms at the edges of their functions, and values whose
// variance or mean their extended bounds leave about 0: every memo
// number is its true value rounded at the digits it shows (an MPFR oracle
// of each value and of the numbers from them, at 4,096 bits), a 0 only
// where the true value is 0.
TEST_F(StatCompute, MemoNumbersOfTermsAreTheirTrueValuesRounded) {
  namespace t = term_oracle;
  using t::Kind;
  const auto num = [](const char* d) { return t::Num(d); };
  const auto sum = [](t::TermPtr a, t::TermPtr b) { return t::Op(Kind::Add, std::move(a), std::move(b)); };
  const auto times = [](t::TermPtr a, t::TermPtr b) { return t::Op(Kind::Mul, std::move(a), std::move(b)); };
  const std::vector<std::vector<t::TermPtr>> cases = {
      // erf of a number far below the doubles' normal range.
      {times(t::Fn("erf", num("1E-320")), num("1E320")), num("1"), num("2")},
      {times(t::Fn("erf", num("1E-4000")), num("1E4000")), num("1"), num("2")},
      // A variance the forms make exact: 5E-201.
      {t::Fn("pi"), sum(t::Fn("pi"), num("1E-100"))},
      // One of values apart by far less than their extended bounds: 5E-141.
      {t::Fn("exp", num("1")), sum(t::Fn("w"), num("1E-70"))},
      // A mean and a median of 0 by the forms.
      {t::Fn("pi"), t::Op(Kind::Neg, t::Fn("pi"))},
      // Values whose order their bounds in 256 bits leave open (1E-100 is
      // 2^-332 of them): decided from closer ones.
      {sum(t::Fn("w"), num("2E-100")), t::Fn("exp", num("1")), sum(t::Fn("w"), num("1E-100"))},
      {t::Fn("exp", num("1")), sum(t::Fn("w"), num("1E-1000")), num("3"), num("2")},
  };
  const FixedWidthMeasurer font;
  constexpr long bits = 4096;
  for (std::size_t c = 0; c < cases.size(); ++c) {
    std::vector<std::string> texts;
    std::vector<std::shared_ptr<t::Big>> x;
    for (const t::TermPtr& v : cases[c]) {
      texts.push_back(t::TextOf(*v));
      x.push_back(std::make_shared<t::Big>(bits));
      bool exact = false;
      ASSERT_EQ(t::Evaluate(*v, {bits, 1}, x.back()->get(), exact), t::Outcome::Value) << texts.back();
    }
    const std::vector<std::u16string> lines = Typed(texts);
    StatResult r;
    try {
      r = ComputeStatistics(ReadStatValues(lines), ReadWidth("1"));
    } catch (const InputRejected& e) {
      ADD_FAILURE() << "case " << c << " refused: message " << e.message();
      continue;
    }
    const QStringList memo = StatMemoLines(lines, r, font);
    // The oracle's numbers: sorted values, mean, median by the (n + 1)/2 rule, variance.
    std::sort(x.begin(), x.end(), [](const auto& a, const auto& b) { return mpfr_less_p(a->get(), b->get()); });
    const std::size_t n = x.size();
    const auto truthOf = [&](const auto& set) {
      t::Truth out{t::Outcome::Value, std::make_shared<t::Big>(bits), std::make_shared<t::Big>(64), bits};
      set(out.value->get());
      // The oracle's own rounding: far below any digit shown, of the values' scale.
      mpfr_abs(out.slack->get(), x.back()->get(), MPFR_RNDU);
      mpfr_mul_2si(out.slack->get(), out.slack->get(), -(bits - 64), MPFR_RNDU);
      return out;
    };
    const t::Truth mean = truthOf([&](mpfr_ptr m) {
      mpfr_set_zero(m, 1);
      for (const auto& v : x) mpfr_add(m, m, v->get(), MPFR_RNDN);
      mpfr_div_ui(m, m, n, MPFR_RNDN);
    });
    const t::Truth variance = truthOf([&](mpfr_ptr s) {
      t::Big d(bits);
      mpfr_set_zero(s, 1);
      for (const auto& v : x) {
        mpfr_sub(d.get(), v->get(), mean.value->get(), MPFR_RNDN);
        mpfr_sqr(d.get(), d.get(), MPFR_RNDN);
        mpfr_add(s, s, d.get(), MPFR_RNDN);
      }
      mpfr_div_ui(s, s, n - 1, MPFR_RNDN);
    });
    t::Truth median = truthOf([&](mpfr_ptr m) {
      if (n % 2 == 1) {
        mpfr_set(m, x[n / 2]->get(), MPFR_RNDN);
      } else {
        mpfr_add(m, x[n / 2 - 1]->get(), x[n / 2]->get(), MPFR_RNDN);
        mpfr_div_2ui(m, m, 1, MPFR_RNDN);
      }
    });
    const t::Truth max = truthOf([&](mpfr_ptr m) { mpfr_set(m, x.back()->get(), MPFR_RNDN); });
    const t::Truth min = truthOf([&](mpfr_ptr m) { mpfr_set(m, x.front()->get(), MPFR_RNDN); });
    const std::map<std::string, const t::Truth*> truths = {
        {"max", &max}, {"min", &min}, {"mean", &mean}, {"median", &median}, {"variance", &variance}};
    for (const auto& [name, shown] : MemoNumbers(memo)) {
      const auto it = truths.find(name);
      if (it == truths.end()) continue;
      EXPECT_TRUE(t::PrintsTruth(*it->second, QString::fromStdString(shown).toStdU16String(), 0))
          << "case " << c << " " << name << " shows " << shown;
    }
  }
}

// A number below the extended range, whose evaluation gives 0, is refused
// on the list as every number too small to show is, at once.
TEST_F(StatCompute, ANumberBelowTheRangeIsRefusedAsAnyTooSmall) {
  const auto refusal = [](const std::string& first) -> std::optional<int> {
    try {
      ComputeStatistics(ReadStatValues(Typed({first, "1", "2"})), ReadWidth("1"));
    } catch (const InputRejected& e) {
      EXPECT_EQ(e.field(), StatListKey) << first;
      return e.message();
    }
    return std::nullopt;
  };
  const std::optional<int> tooSmall = refusal("1E-30");
  ASSERT_TRUE(tooSmall.has_value());
  for (const char* text : {"1E-5000", "-1E-5000", "1E-2500*1E-2500", "exp(-20000)", "1E-5000*pi"}) {
    EXPECT_EQ(refusal(text), tooSmall) << text;
  }
  // A term that holds it above the range is computed: exactly 1 and 2 beside it.
  const StatResult r = ComputeStatistics(ReadStatValues(Typed({"1+1E-5000", "2", "3"})), ReadWidth("10"));
  EXPECT_EQ(r.n, 3);
}

// Where the values' bounds leave no digit of the variance certain (terms
// past the list's close evaluation at 10^14 keep the bounds of their
// extended reading, about 10^-5, wider than their spread), the values'
// forms decide it: apart by exact millionths, their deviations from the
// mean are exact, and so is the variance, shown with all its digits rather
// than refused or shown with digits of noise.
TEST_F(StatCompute, AVarianceTheBoundsLeaveOpenIsTakenFromTheForms) {
  namespace o = oracle;
  std::vector<std::string> texts;
  for (int i = 0; i < 1500; ++i) texts.push_back(i % 2 == 0 ? "1E14+pi/1000000" : "1E14+pi/1000000+0,000001");
  const std::vector<std::u16string> lines = Typed(texts);
  const StatResult r = ComputeStatistics(ReadStatValues(lines), ReadWidth("1"));
  // 750 values d/2 below the mean and 750 above, d = 10^-6.
  const o::Q variance = o::Q(1500) * o::Q(1, 4) * o::Dec("1E-12") / 1499;
  bool found = false;
  for (const auto& [name, shown] : MemoNumbers(StatMemoLines(lines, r, FixedWidthMeasurer())))
    if (name == "variance") {
      found = true;
      EXPECT_EQ(shown, o::Real(variance, 8));
    }
  EXPECT_TRUE(found);
}

// Data near bounds far from 0 and of either sign: every value lies inside
// the interval its class is printed with, read back exactly from the memo.
TEST_F(StatCompute, PropertyEveryValueLiesInsideItsPrintedClass) {
  namespace o = oracle;
  std::mt19937_64 gen(47);
  auto uniform = [&](std::int64_t lo, std::int64_t hi) { return std::uniform_int_distribution<std::int64_t>(lo, hi)(gen); };
  const std::int64_t offsets[] = {0, -1000000, 1000000, -999999999, 123456789};
  int outside = 0, values = 0, wider = 0;
  for (int set = 0; set < 300; ++set) {
    const int decimals = int(uniform(1, 4));
    const std::int64_t width = uniform(1, 9) * (set % 2 ? 1 : 10);  // in units of the last decimal
    const std::int64_t offset = offsets[set % 5] * o::Pow10(decimals).convert_to<std::int64_t>() + uniform(-99, 99);
    const int classes = int(uniform(1, 30));
    std::vector<o::Q> v;
    std::string line;
    for (int i = int(uniform(2, 40)); i > 0; --i) {
      const std::int64_t k = uniform(0, classes - 1);
      // On a bound, one unit below or above it, or anywhere.
      const std::int64_t off = i % 3 == 0 ? k * width : i % 3 == 1 ? k * width + (i % 2 ? 1 : width - 1) : uniform(0, classes * width);
      const o::Q x = o::Q(offset + off) * o::TenTo(-decimals);
      v.push_back(x);
      line += o::Real(x, 30) + " ";
    }
    const o::Q w = o::Q(width) * o::TenTo(-decimals);
    const std::vector<std::u16string> lines{QString::fromStdString(line).toStdU16String()};
    const StatResult r = ComputeStatistics(ReadStatValues(lines), ReadWidth(o::Real(w, 20)));
    const QStringList memo = StatMemoLines(lines, r, FixedWidthMeasurer());
    const int first = int(memo.indexOf(QString(10, QChar(0x2014)) + QStringLiteral("   ") + QString(4, QChar(0x2014)) +
                                       QStringLiteral("   ") + QString(6, QChar(0x2014)))) + 1;
    ASSERT_GT(first, 0);
    const o::Q min = *std::min_element(v.begin(), v.end());
    if (StatBoundsFormat(r).digits > 7) ++wider;
    for (const o::Q& x : v) {
      ++values;
      const o::Q q = (x - min) / w;
      const int k = int(numerator(q) / denominator(q));
      const QString row = memo[first + k].trimmed();
      const int le = int(row.indexOf(QChar(0x2264))), lt = int(row.indexOf(QStringLiteral("x < ")));
      const o::Q lo = o::Dec(row.left(le).trimmed().toStdString());
      const o::Q hi = o::Dec(row.mid(lt + 4).section(QLatin1Char(' '), 0, 0).toStdString());
      if (!(lo <= x && x < hi)) {
        ++outside;
        ADD_FAILURE() << "set " << set << ": " << o::Real(x, 30) << " in the class printed " << row.toStdString();
      }
    }
  }
  std::printf("statistics classes: %d values in 300 tables (%d printed with more than 7 digits), %d outside their "
              "printed class\n",
              values, wider, outside);
  EXPECT_EQ(outside, 0);
  EXPECT_GT(wider, 0);
}

}  // namespace
}  // namespace zw
