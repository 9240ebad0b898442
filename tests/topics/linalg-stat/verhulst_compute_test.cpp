#include "topics/linalg-stat/Verhulst.h"

#include <gtest/gtest.h>

#include <boost/math/constants/constants.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/TextMeasurer.h"
#include "kernel/CalcFailure.h"
#include "kernel/CheckedInput.h"
#include "kernel/ExactNumber.h"
#include "kernel/KernelState.h"
#include "shell/State.h"
#include "shell/texts/Texts.h"
#include "topics/frame/InputRejected.h"
#include "topics/linalg-stat/Regr.h"
#include "tests/topics/linalg-stat/ExactOracle.h"

namespace zw {
namespace {

class VerhulstCompute : public ::testing::Test {
protected:
  void SetUp() override {
    resetShellState();
    kernelState().reset();
    kernelState().RegionalDecimalSeparator = u',';
    RegisterVerhulstTexts();
    RegisterRegrTexts();
  }
  void TearDown() override { kernelState().reset(); }
};

QString Dmy(std::chrono::year_month_day d) {
  return QStringLiteral("%1.%2.%3")
      .arg(unsigned(d.day()), 2, 10, QLatin1Char('0'))
      .arg(unsigned(d.month()), 2, 10, QLatin1Char('0'))
      .arg(int(d.year()));
}

TEST_F(VerhulstCompute, RoundTripOnGeneratedLogisticData) {
  const Extended S = 1000, f0 = 20, k = 0.0008;
  std::vector<TVec2> p;
  for (int t = 0; t <= 12; ++t)
    p.push_back({Extended(t), f0 * S / (f0 + (S - f0) * std::exp(-S * k * t))});
  const VerhulstFit f = FitVerhulst(p, S, 1);
  EXPECT_NEAR(double(f.f0), double(f0), 1e-9);
  EXPECT_NEAR(double(f.k), double(k), 1e-14);
  EXPECT_NEAR(double(f.r2), 1, 1e-12);
  // The inflection point lies at half the limit, with the maximum rate there.
  EXPECT_NEAR(double(f.yw), double(S / 2), 1e-9);
  EXPECT_NEAR(double(VerhulstSlope(f, f.xw)), double(f.mw), 1e-9);
  EXPECT_NEAR(double(VerhulstModel(f, 3)), double(p[3].y), 1e-9);
  EXPECT_LT(f.k4, 0);
  // The formula for the plotter: ƒ(0)·S, ƒ(0), S − ƒ(0) and −S·k with five digits.
  EXPECT_EQ(VerhulstClipboardText(f), QStringLiteral("20000/(20+980*exp(-0,8*x) )"));
}

TEST_F(VerhulstCompute, WorkedExampleAndFailures) {
  const std::vector<TVec2> p = {{0, 10}, {1, 18}, {2, 31}, {3, 50}, {4, 73}};
  const VerhulstFit f = FitVerhulst(p, 200, 1);
  EXPECT_GT(f.r2, 0.99);
  const QString clip = VerhulstClipboardText(f);
  EXPECT_TRUE(clip.contains(QStringLiteral("*exp(-"))) << clip.toStdString();
  EXPECT_TRUE(clip.endsWith(QStringLiteral("*x) )")));
  EXPECT_EQ(clip.count(QLatin1Char('/')), 1);
  for (Extended S : {60.0L, 0.0L, -5.0L}) {
    try {
      FitVerhulst(p, S, 1);
      ADD_FAILURE() << double(S);
    } catch (const CalcFailure& e) {
      EXPECT_EQ(e.message(), msg::ImproperData);
    }
  }
  EXPECT_THROW(FitVerhulst({{0, 0}, {1, 2}, {2, 3}}, 100, 1), CalcFailure);
  EXPECT_THROW(FitVerhulst({{1, 1}, {1, 2}, {1, 3}}, 100, 1), CalcFailure);
}

TEST_F(VerhulstCompute, SolutionRaisesTheWholeExponent) {
  // Not "e⁻S·k·t" with only the minus raised: the exponent is written whole.
  const QStringList lines = VerhulstSolutionText().split(u'\n');
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[0], QStringLiteral("        \u0192(0) \u00B7 S"));
  EXPECT_EQ(lines[1], QStringLiteral("\u0192(t) = ") + QString(14, QChar(0x2014)));
  // Minus signs, not dashes.
  EXPECT_EQ(lines[2], QStringLiteral("        \u0192(0) + ( S \u2212 \u0192(0) ) \u00B7 e^(\u2212S\u00B7k\u00B7t)"));
  EXPECT_FALSE(VerhulstSolutionText().contains(QChar(0x207B)));
  EXPECT_FALSE(VerhulstSolutionText().contains(QChar(0x2013)));
}

TEST_F(VerhulstCompute, MemoLines) {
  const VerhulstFit f = FitVerhulst({{0, 10}, {1, 18}, {2, 31}, {3, 50}, {4, 73}}, 200, 1);
  const QStringList m = VerhulstMemoLines(f, QStringLiteral("\"\\DEMO.CSV\""), FixedWidthMeasurer());
  ASSERT_EQ(m.size(), 17);
  EXPECT_EQ(m[0], QStringLiteral("Daten aus: \"\\DEMO.CSV\""));
  EXPECT_TRUE(m[2].endsWith(QStringLiteral("Sättigungsgrenze: 200")));
  EXPECT_TRUE(m[3].endsWith(QStringLiteral("Dunkelziffer: 1")));
  EXPECT_TRUE(m[6].contains(QStringLiteral("\u0192(t) = ")));
  EXPECT_TRUE(m[9].startsWith(QStringLiteral("Wendepunkt W(")));
  EXPECT_TRUE(m[11].startsWith(QStringLiteral("Maximale Wachstumsrate  \u0192'(xw) = ")));
  EXPECT_EQ(m[13], QStringLiteral("5 Werte "));
}

TEST_F(VerhulstCompute, ValueTableDatesStartAndSteps) {
  const VerhulstFit f = FitVerhulst({{0, 10}, {1, 18}, {2, 31}, {3, 50}, {4, 73}}, 200, 1);
  VerhulstTable t;
  t.from = 0, t.to = 3, t.step = 1.5, t.day1 = u"15.03.2020";
  const FixedWidthMeasurer font;
  QStringList rows = VerhulstValueTable(f, t, Dmy, font, "s");
  // Head: fraction (3), empty, head, rule; from 0 starts at the step: 1,5 and 3.
  ASSERT_EQ(rows.size(), 6 + 2);
  EXPECT_TRUE(rows[6].contains(QStringLiteral("15.03.2020")));  // t = 1.5 truncates to day 1
  EXPECT_TRUE(rows[7].contains(QStringLiteral("17.03.2020")));
  t.from = 1, t.to = 2.5, t.step = 1.5;
  rows = VerhulstValueTable(f, t, Dmy, font, "s");
  ASSERT_EQ(rows.size(), 8);
  EXPECT_TRUE(rows[6].contains(QStringLiteral("15.03.2020")));
  EXPECT_TRUE(rows[7].contains(QStringLiteral("16.03.2020")));
  // At least one row; no date column content without a date.
  t.from = 5, t.to = 1, t.day1 = u"kein Datum";
  rows = VerhulstValueTable(f, t, Dmy, font, "s");
  ASSERT_EQ(rows.size(), 7);
  EXPECT_FALSE(rows[6].contains(QLatin1Char('.')));
  // Rounded: whole numbers padded with zeros where a separator shows.
  t.from = 1, t.to = 1, t.round = true, t.digits = 5;
  rows = VerhulstValueTable(f, t, Dmy, font, "s");
  EXPECT_TRUE(rows[6].contains(QStringLiteral(" 18")) || rows[6].contains(QStringLiteral(" 17")))
      << rows[6].toStdString();
  for (Extended step : {0.0L, -1.0L, 1e-12L}) {
    t.step = step, t.to = 100;
    EXPECT_THROW(VerhulstValueTable(f, t, Dmy, font, "s"), InputRejected);
  }
}


// The pairs and the limit as typed, read as the window reads its grid and
// its field.
struct VerhulstTyped {
  std::vector<TVec2> points;
  std::vector<ExactPoint> exact;
  TypedNumber limit;
};

TypedNumber VerhulstRead(const std::string& text) {
  TypedNumber v;
  std::int32_t ok = 0;
  ReadValueExact(QString::fromStdString(text).toStdU16String(), v, u'f', ok);
  EXPECT_EQ(ok, 1) << text;
  return v;
}

VerhulstTyped VerhulstReadAll(const std::vector<std::pair<std::string, std::string>>& pairs, const std::string& S) {
  VerhulstTyped in;
  for (const auto& [ts, fs] : pairs) {
    const TypedNumber t = VerhulstRead(ts), f = VerhulstRead(fs);
    in.points.push_back({t.x, f.x});
    in.exact.push_back({t.exact, f.exact, t.radius, f.radius, t.term, f.term});
  }
  in.limit = VerhulstRead(S);
  return in;
}

// The digits and the decimal separator of a shown number ("4,3944",
// "39,27", "0,99999"): every one within half a unit of `exact`'s last
// shown place; "0" only where exact is 0 beyond every shown number.
bool VerhulstWithinHalfUnit(const std::u16string& shown16, const oracle::Q& exact) {
  std::string shown;
  for (const QChar c : QString::fromStdU16String(shown16))
    if (c.isDigit() || c == u',' || c == u'E' || c == u'-' || c == u'\u2212') shown += c == u'\u2212' ? '-' : c.toLatin1();
  int digits = 0;
  bool leading = true;
  for (const char c : shown.substr(0, shown.find('E'))) {
    if (c < '0' || c > '9') continue;
    if (c != '0') leading = false;
    if (!leading) ++digits;
  }
  if (digits == 0) return abs(exact) < oracle::TenTo(-30);
  int e = 0;
  oracle::RoundedDigits(exact, digits, e);
  return abs(oracle::Dec(shown) - exact) <= oracle::TenTo(e - digits + 1) / 2;
}

// Pairs and limits typed as terms without an exact value (π, √2, e^x) are
// fitted from their bounds: the inflection point, the largest growth rate,
// half the limit, r², r and the deviation lie within half a unit of their
// last shown digit of the fit of the values typed, computed in 200 digits.
// The floats as read, as if they were what was typed, show a wrong digit of
// the inflection point where ƒ lies 10⁻¹² below S; 10⁻²² below it, their
// reading bounds alone held S and left the fit without a digit.
TEST_F(VerhulstCompute, TermsFitFromTheirBounds) {
  using F200 = boost::multiprecision::number<boost::multiprecision::cpp_bin_float<200>>;
  const F200 pi = boost::math::constants::pi<F200>(), root2 = sqrt(F200(2));
  struct Pair {
    std::string t, f;
    F200 tv, fv;
  };
  struct Case {
    const char* name;
    std::string limit;
    F200 S;
    std::vector<Pair> pairs;
  };
  std::vector<Case> cases;
  {
    Case logistic{"exact logistic values of the limit 100*pi", "100*pi", 100 * pi, {}};
    for (int t = 0; t <= 4; ++t)
      logistic.pairs.push_back({std::to_string(t), "100*pi/(1+9*exp(-" + std::to_string(t) + "/2))", F200(t),
                                100 * pi / (1 + 9 * exp(-F200(t) / 2))});
    cases.push_back(logistic);
  }
  cases.push_back({"noisy values with sqrt(2) and pi, t typed as pi",
                   "200",
                   200,
                   {{"0", "10*sqrt(2)", 0, 10 * root2},
                    {"1", "18+pi/10", 1, 18 + pi / 10},
                    {"2", "31", 2, 31},
                    {"pi", "50*sqrt(1.01)", pi, 50 * sqrt(F200("1.01"))},
                    {"4", "73", 4, 73}}});
  {
    // Logistic values about 1E-12*pi*e^-t below the limit.
    Case near{"values a hair below the limit 1000", "1000", 1000, {}};
    for (int t = 0; t <= 4; ++t)
      near.pairs.push_back({std::to_string(t), "1000/(1+pi*1E-15*exp(-" + std::to_string(t) + "))", F200(t),
                            1000 / (1 + pi * F200("1e-15") * exp(-F200(t)))});
    cases.push_back(near);
  }
  {
    // About 1E-22 below the limit: further than an extended real's reading
    // bound can tell apart from it, so the terms are enclosed again.
    Case nearer{"values far closer to the limit 1000", "1000", 1000, {}};
    for (int t = 0; t <= 4; ++t)
      nearer.pairs.push_back({std::to_string(t), "1000/(1+pi*1E-25*exp(-" + std::to_string(t) + "))", F200(t),
                              1000 / (1 + pi * F200("1e-25") * exp(-F200(t)))});
    cases.push_back(nearer);
  }
  // Whether every shown number holds; expect: as a test's expectation.
  const auto check = [](const VerhulstFit& f, const Case& c, bool expect) {
    // The line ln(1/ƒ − 1/S) = r0 + r1·t by least squares.
    const F200 n = F200(c.pairs.size());
    F200 mt = 0, my = 0;
    std::vector<F200> Y;
    for (const Pair& p : c.pairs) Y.push_back(log(1 / p.fv - 1 / c.S));
    for (std::size_t i = 0; i < Y.size(); ++i) mt += c.pairs[i].tv / n, my += Y[i] / n;
    F200 sxx = 0, sxy = 0, syy = 0;
    for (std::size_t i = 0; i < Y.size(); ++i) {
      const F200 u = c.pairs[i].tv - mt, v = Y[i] - my;
      sxx += u * u, sxy += u * v, syy += v * v;
    }
    const F200 r1 = sxy / sxx, r0 = my - r1 * mt;
    const F200 xw = -(log(c.S) + r0) / r1, mw = -r1 * c.S / 4;
    const F200 r2 = sxy * sxy / (sxx * syy), dev = sqrt(std::max(F200(0), F200(syy - sxy * sxy / sxx)) / (n - 2));
    bool all = true;
    const std::pair<const std::u16string*, F200> shown[] = {{&f.xwText, xw},        {&f.mwText, mw},
                                                            {&f.ywText, c.S / 2},   {&f.measures[0], r2},
                                                            {&f.measures[1], sqrt(r2)}, {&f.measures[2], dev}};
    for (const auto& [text, exact] : shown) {
      const bool ok = VerhulstWithinHalfUnit(*text, oracle::Exactly(exact));
      if (expect) {
        EXPECT_TRUE(ok) << QString::fromStdU16String(*text).toStdString() << ", exact " << exact.str(20);
      }
      all = all && ok;
    }
    return all;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const VerhulstTyped in = VerhulstReadAll([&] {
      std::vector<std::pair<std::string, std::string>> texts;
      for (const Pair& p : c.pairs) texts.push_back({p.t, p.f});
      return texts;
    }(), c.limit);
    const VerhulstFit f =
        FitVerhulst(in.points, in.limit.x, 1, in.exact, in.limit.exact, in.limit.radius, in.limit.term);
    check(f, c, true);
    std::printf("logistic fit of terms, %s: W(%s | %s), largest growth %s, r² %s\n", c.name,
                QString::fromStdU16String(f.xwText).toStdString().c_str(),
                QString::fromStdU16String(f.ywText).toStdString().c_str(),
                QString::fromStdU16String(f.mwText).toStdString().c_str(),
                QString::fromStdU16String(f.measures[0]).toStdString().c_str());
  }
  // The road before: the values as read, as if they were what was typed.
  VerhulstTyped read = VerhulstReadAll(
      [&] {
        std::vector<std::pair<std::string, std::string>> texts;
        for (const Pair& p : cases[2].pairs) texts.push_back({p.t, p.f});
        return texts;
      }(),
      cases[2].limit);
  for (ExactPoint& p : read.exact) p.xRadius = p.yRadius = 0, p.xTerm = p.yTerm = nullptr;
  const VerhulstFit before = FitVerhulst(read.points, read.limit.x, 1, read.exact, read.limit.exact);
  EXPECT_FALSE(check(before, cases[2], false)) << QString::fromStdU16String(before.xwText).toStdString();
  std::printf("logistic fit 1E-12 below the limit, from the values as read: W at %s\n",
              QString::fromStdU16String(before.xwText).toStdString().c_str());
}

// The logistic fit of terms grows its precision as the regression's do:
// values 10⁻⁶⁰ below the limit leave 1/ƒ − 1/S open at 50 digits ("Keine
// Ziffer mehr sicher"), and at 1024 bits show the inflection point and the
// largest growth rate with five certain digits and r², r and the deviation
// with eight, each within half a unit of its last digit of the fit of the
// values typed, computed in 300 digits.
TEST_F(VerhulstCompute, LogisticFitOfTermsGrowsItsPrecision) {
  using F = boost::multiprecision::number<boost::multiprecision::cpp_bin_float<300>>;
  const F pi = boost::math::constants::pi<F>();
  struct Case {
    const char* name;
    std::string limit;
    F S;
    std::vector<std::string> factors;  // of each pair's distance below the limit
  };
  const Case cases[] = {
      {"values 1E-60 below the limit 1000", "1000", 1000, {"1", "1.1", "0.9", "1.05", "1"}},
      {"values 1E-60 below the limit 100*pi", "100*pi", 100 * pi, {"1", "1.2", "1", "0.8", "1"}},
  };
  // |shown − exact| within half a unit of the `digits`-th digit.
  const auto within = [](const std::u16string& shown16, const F& exact, int digits) {
    std::string shown;
    for (const QChar c : QString::fromStdU16String(shown16))
      if (c.isDigit() || c == u',' || c == u'E' || c == u'-' || c == u'\u2212') shown += c == u'\u2212' ? '-' : c.toLatin1();
    const oracle::Q q = oracle::Exactly(exact);
    int e = 0;
    oracle::RoundedDigits(q, digits, e);
    return abs(oracle::Dec(shown) - q) <= oracle::TenTo(e - digits + 1) / 2;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<std::string, std::string>> texts;
    std::vector<F> T, Y;
    for (std::size_t t = 0; t < c.factors.size(); ++t) {
      const std::string ts = std::to_string(t);
      texts.push_back({ts, c.limit + "/(1+pi*1E-60*exp(-" + ts + ")*" + c.factors[t] + ")"});
      const F f = c.S / (1 + pi * F("1e-60") * exp(-F(t)) * F(c.factors[t]));
      T.push_back(F(t)), Y.push_back(log(1 / f - 1 / c.S));
    }
    // The line ln(1/ƒ − 1/S) = r0 + r1·t by least squares.
    const F n = F(T.size());
    F mt = 0, my = 0;
    for (std::size_t i = 0; i < T.size(); ++i) mt += T[i] / n, my += Y[i] / n;
    F sxx = 0, sxy = 0, syy = 0;
    for (std::size_t i = 0; i < T.size(); ++i)
      sxx += (T[i] - mt) * (T[i] - mt), sxy += (T[i] - mt) * (Y[i] - my), syy += (Y[i] - my) * (Y[i] - my);
    const F r1 = sxy / sxx, r0 = my - r1 * mt;
    const F r2 = sxy * sxy / (sxx * syy), dev = sqrt((syy - sxy * sxy / sxx) / (n - 2));
    const VerhulstTyped in = VerhulstReadAll(texts, c.limit);
    try {
      const VerhulstFit f =
          FitVerhulst(in.points, in.limit.x, 1, in.exact, in.limit.exact, in.limit.radius, in.limit.term);
      const std::tuple<const std::u16string*, F, int> shown[] = {
          {&f.xwText, -(log(c.S) + r0) / r1, 5}, {&f.mwText, -r1 * c.S / 4, 5},   {&f.ywText, c.S / 2, 5},
          {&f.measures[0], r2, 8},               {&f.measures[1], sqrt(r2), 8}, {&f.measures[2], dev, 8}};
      for (const auto& [text, exact, digits] : shown)
        EXPECT_TRUE(within(*text, exact, digits)) << QString::fromStdU16String(*text).toStdString() << ", exact "
                                                  << exact.str(20);
      std::printf("logistic fit of terms, %s: W(%s | %s), largest growth %s, r² %s, deviation %s\n", c.name,
                  QString::fromStdU16String(f.xwText).toStdString().c_str(),
                  QString::fromStdU16String(f.ywText).toStdString().c_str(),
                  QString::fromStdU16String(f.mwText).toStdString().c_str(),
                  QString::fromStdU16String(f.measures[0]).toStdString().c_str(),
                  QString::fromStdU16String(f.measures[2]).toStdString().c_str());
    } catch (const CalcFailure& e) {
      ADD_FAILURE() << "failed with message " << e.message();
    }
  }
}

// A value read within its radius but typed without a term (a fraction too
// long for an exact fit) is the value multiplied by the dark-figure factor
// already: the factor that multiplies a term's enclosure leaves it as it is.
TEST_F(VerhulstCompute, ValuesWithoutATermAreNotMultipliedAgain) {
  const std::vector<TVec2> points = {{0, 20}, {1, 36}, {2, 62}, {3, 100}, {4, 146}};
  std::vector<ExactPoint> read, factored;
  for (const TVec2& p : points) {
    read.push_back({ExactOf(p.x), std::nullopt, 0, 1e-12L});
    factored.push_back({ExactOf(p.x), std::nullopt, 0, 1e-12L, nullptr, nullptr, Rational(2)});
  }
  const VerhulstFit a = FitVerhulst(points, 400, 2, read), b = FitVerhulst(points, 400, 2, factored);
  EXPECT_EQ(QString::fromStdU16String(b.xwText), QString::fromStdU16String(a.xwText));
  EXPECT_EQ(QString::fromStdU16String(b.mwText), QString::fromStdU16String(a.mwText));
  EXPECT_EQ(QString::fromStdU16String(b.measures[2]), QString::fromStdU16String(a.measures[2]));
}

}  // namespace
}  // namespace zw
