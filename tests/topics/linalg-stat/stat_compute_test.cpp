#include "topics/linalg-stat/Stat.h"

#include <gsl/gsl_histogram.h>
#include <gsl/gsl_sort.h>
#include <gsl/gsl_statistics_double.h>
#include <gtest/gtest.h>

#include <boost/multiprecision/cpp_int.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <random>
#include <utility>

#include "common/TextMeasurer.h"
#include "kernel/CheckedInput.h"
#include "kernel/Format.h"
#include "kernel/KernelState.h"
#include "shell/State.h"
#include "shell/texts/Texts.h"
#include "topics/frame/InputRejected.h"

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
  for (const Case& c : cases) EXPECT_EQ(ReadStatValues(c.lines), c.values);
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
    const StatResult r = ComputeStatistics(c.v, 1);
    EXPECT_DOUBLE_EQ(r.q1, c.q1);
    EXPECT_DOUBLE_EQ(r.q2, c.q2);
    EXPECT_DOUBLE_EQ(r.q3, c.q3);
    EXPECT_DOUBLE_EQ(r.leftWhisker, c.lif);
    EXPECT_DOUBLE_EQ(r.rightWhisker, c.rif);
  }
  const StatResult r = ComputeStatistics({1, 2, 3, 4, 5}, 1);
  ASSERT_EQ(r.classes.size(), 5U);
  for (std::size_t k = 0; k < 5; ++k) {
    EXPECT_DOUBLE_EQ(r.classes[k].lo, 1.0 + double(k));
    EXPECT_EQ(r.classes[k].count, 1);
  }
}

TEST_F(StatCompute, ValueOnAFenceIsAnOutlier) {
  // Q1 = 2, Q3 = 4 for 1..5 with 7 added? Build a list whose upper fence is hit exactly.
  const std::vector<double> v{2, 2, 2, 2, 4, 4, 4, 4, 7};  // Q1 = 2, Q3 = 4, IQR = 2, fence 7
  const StatResult r = ComputeStatistics(v, 1);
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
    const StatResult r = ComputeStatistics(v, 0.01);
    EXPECT_NEAR(r.mean, gsl_stats_mean(v.data(), 1, v.size()), 1e-9);
    EXPECT_NEAR(r.s, gsl_stats_sd(v.data(), 1, v.size()), 1e-9 * r.s + 1e-12);
    std::vector<double> sorted = v;
    gsl_sort(sorted.data(), 1, sorted.size());
    EXPECT_DOUBLE_EQ(r.q2, gsl_stats_median_from_sorted_data(sorted.data(), 1, sorted.size()));
  }
  EXPECT_DOUBLE_EQ(ComputeStatistics({1, 3}, 1).s, std::sqrt(2.0));  // two values have a spread
  EXPECT_DOUBLE_EQ(ComputeStatistics({5}, 1).s, 0);
}

TEST_F(StatCompute, ClassCountsAgreeWithGslAwayFromTheBounds) {
  std::mt19937 gen(3);
  std::uniform_real_distribution<double> d(-3.3, 46.7);
  std::vector<double> v(5000);
  for (double& x : v) x = d(gen);
  const double width = 1.25;
  const StatResult r = ComputeStatistics(v, width);
  const double lo = r.min;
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

using Rational = boost::multiprecision::cpp_rational;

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

double ReadWidth(const std::string& text) {
  Extended w = 0;
  std::int32_t ok = 0;
  ReadValue(QString::fromStdString(text).replace(u'.', u',').toStdU16String(), w, u'e', ok);
  EXPECT_EQ(ok, 1) << text;
  return double(w);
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
    bool general;
    const char16_t *first, *last;
  };
  const Case cases[] = {
      {{"1", "5"}, "1", 7, false, u"  1 \u2264 x < 2", u"  5 \u2264 x < 6"},
      {{"100000.1", "100001"}, "0.1", 7, false, u"100000,1 \u2264 x < 100000,2", u"100001 \u2264 x < 100001,1"},
      {{"1000000000.1", "1000000001"}, "0.1", 11, false, u"1000000000,1 \u2264 x < 1000000000,2",
       u"1000000001 \u2264 x < 1000000001,1"},
      {{"123456.25", "123456.5"}, "0.05", 8, false, u"123456,25 \u2264 x < 123456,3",
       u"123456,5 \u2264 x < 123456,55"},
      // Below 1e-4 in fixed notation, 17 decimals show 0,00000000000000010
      // for both bounds: the exponent form tells them apart.
      {{"1e-16", "1.05e-16"}, "1e-18", 7, true, u"1E-16 \u2264 x < 1,01E-16", u"1,05E-16 \u2264 x < 1,06E-16"},
  };
  for (const Case& c : cases) {
    const std::vector<std::u16string> lines = Typed(c.values);
    const StatResult r = ComputeStatistics(ReadStatValues(lines), ReadWidth(c.width));
    EXPECT_EQ(StatBoundsFormat(r).digits, c.digits) << c.values[0];
    EXPECT_EQ(StatBoundsFormat(r).general, c.general) << c.values[0];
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
    if (std::max(std::abs(n0), std::abs(n0 + span)) * std::pow(10.0L, e) >= 1e15L) continue;
    if (kw * std::pow(10.0L, e) < 1e-18L) continue;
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
      // Each bound is the double nearest its exact decimal, and adjacent
      // bounds read differently.
      const StatBoundFormat bounds = StatBoundsFormat(r);
      for (std::size_t k = 0; k < r.classes.size(); ++k) {
        const std::string exactBound = text(n0 + std::int64_t(k) * kw, e);
        double nearest = 0;
        std::from_chars(exactBound.data(), exactBound.data() + exactBound.size(), nearest);
        EXPECT_EQ(r.classes[k].lo, nearest) << set << " " << exactBound;
        EXPECT_NE(bounds.text(r.classes[k].lo), bounds.text(r.classes[k].hi)) << set << " " << exactBound;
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

TEST_F(StatCompute, BadClassWidthIsRefusedOnItsField) {
  struct Case {
    std::vector<double> values;
    double width;
  } cases[] = {
      {{0, 1}, 0.0},
      {{0, 1}, -1.0},
      {{0, 1}, 0.001},   // 1001 classes
      {{0, 1}, 0.002},   // 501 classes: the maximum on the 501st lower bound
      {{1e15, 1e15 - 1}, 0.01},  // adjacent bounds would be one double
  };
  for (const Case& c : cases) {
    try {
      ComputeStatistics(c.values, c.width);
      ADD_FAILURE() << c.width;
    } catch (const InputRejected& e) {
      EXPECT_EQ(e.field(), StatWidthKey);
    }
  }
  EXPECT_EQ(ComputeStatistics({0, 0.998}, 0.002).classes.size(), 500U);
}

TEST_F(StatCompute, MemoLines) {
  const auto lines = L({u"1 2.5", u"", u"3;4 5"});
  const StatResult r = ComputeStatistics(ReadStatValues(lines), 1);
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

}  // namespace
}  // namespace zw
