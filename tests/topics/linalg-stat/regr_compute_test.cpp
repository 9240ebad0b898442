#include "topics/linalg-stat/Regr.h"

#include <gsl/gsl_fit.h>
#include <gsl/gsl_multifit.h>
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <boost/math/constants/constants.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <cmath>
#include <cstdio>
#include <random>

#include "common/TextMeasurer.h"
#include "kernel/CalcFailure.h"
#include "kernel/Format.h"
#include "kernel/KernelState.h"
#include "shell/Fonts.h"
#include "shell/Metrics.h"
#include "shell/State.h"
#include "shell/texts/Texts.h"
#include "topics/frame/InputRejected.h"
#include "kernel/CheckedInput.h"
#include "kernel/ExactNumber.h"
#include "kernel/PowersOfTen.h"
#include "tests/topics/linalg-stat/ExactOracle.h"
#include "tests/topics/linalg-stat/PolyOracle.h"

namespace zw {
namespace {

class RegrCompute : public ::testing::Test {
protected:
  void SetUp() override {
    resetShellState();
    kernelState().reset();
    kernelState().RegionalDecimalSeparator = u',';
    RegisterRegrTexts();
  }
  void TearDown() override { kernelState().reset(); }
};

RegrInput In(std::vector<TVec2> p, int model, int degree = 3) {
  RegrInput in;
  in.points = std::move(p);
  in.model = model;
  in.degree = degree;
  return in;
}

std::vector<TVec2> Noisy(int n, std::uint32_t seed, double (*f)(double), double x0 = 0.5) {
  std::mt19937 gen(seed);
  std::normal_distribution<double> noise(0, 0.05);
  std::vector<TVec2> p;
  for (int i = 0; i < n; ++i) {
    const double x = x0 + i * 0.25;
    p.push_back({x, f(x) * (1 + noise(gen))});
  }
  return p;
}

// The three measures line up at their "=", which stands a blank or more
// after every label. Padded to a column of blanks, the widest label came to
// touch it where a blank is narrow beside the "=" (German
// "Standardabweichung= ", French "Coeff. de corrélation= "): a measurer that
// makes that case, and the text font at two zooms, in the three languages.
TEST_F(RegrCompute, MeasuresLineUpABlankAfterTheWidestLabel) {
  const FixedWidthMeasurer narrowBlank(10, {{u' ', 3}, {u'=', 8}, {u'n', 11}});
  const std::array<std::u16string, 3> values{u"0,99974524", u"0,99987261", u"0,023308317"};
  for (int zoom : {100, 150}) {
    applyZoom(zoom);
    const FontTextMeasurer textFont(fonts().TextFont.font);
    for (const TextMeasurer* font : {static_cast<const TextMeasurer*>(&narrowBlank),
                                     static_cast<const TextMeasurer*>(&textFont)}) {
      const int blank = font->textWidth(u" ");
      for (int language : {0, 1, 2}) {
        shellState().LanguageKind = language;
        const QStringList lines = FitMeasureLines(*font, values);
        ASSERT_EQ(lines.size(), 3);
        int first = -1;
        for (int i = 0; i < 3; ++i) {
          const QString& line = lines[i];
          SCOPED_TRACE(line.toStdString());
          const QString label = GetText(IRegr, 34 + i);
          const qsizetype eq = line.indexOf(QStringLiteral(" = "));
          ASSERT_GE(eq, label.size());
          EXPECT_TRUE(line.startsWith(label));
          EXPECT_TRUE(line.endsWith(QString::fromStdU16String(values[std::size_t(i)])));
          for (qsizetype k = label.size(); k < eq; ++k)
            EXPECT_TRUE(line[k] == u' ' || line[k] == QChar(0x2009) || line[k] == QChar(0x200A)) << k;
          const int at = font->textWidth(line.left(eq + 1).toStdU16String());
          if (first < 0) first = at;
          EXPECT_LT(std::abs(at - first), blank);
        }
      }
    }
  }
  applyZoom(100);
}

TEST_F(RegrCompute, ThreePointsOnALine) {
  const RegrFit f = FitRegression(In({{1, 2}, {2, 4}, {3, 6}}, RegrLinear));
  EXPECT_NEAR(double(f.r1), 2, 1e-15);
  EXPECT_NEAR(double(f.r0), 0, 1e-15);
  EXPECT_EQ(f.r2, 1);
  EXPECT_EQ(f.st, 0);
  EXPECT_EQ(f.regText, u" y = 2\u00B7x  + 0");
  EXPECT_EQ(f.inverse, u" y = 0,5\u00B7x  + 0");
  const FixedWidthMeasurer font;
  const QStringList memo = RegrMemoLines(f, font);
  ASSERT_GE(memo.size(), 10);
  EXPECT_EQ(memo[0], QStringLiteral("Lineare Regression"));
  EXPECT_EQ(memo[2], QString::fromStdU16String(f.regText));
  EXPECT_EQ(memo[4], QStringLiteral("3 Werte "));
  EXPECT_TRUE(memo[5].startsWith(QStringLiteral("Bestimmtheitsma")));
  EXPECT_TRUE(memo[5].endsWith(QStringLiteral("= 1")));
  EXPECT_TRUE(memo[7].endsWith(QStringLiteral("= 0")));
  EXPECT_EQ(memo[9], QStringLiteral("Umkehrfunktion"));
  // Counts from 10 on are whole numbers too (not "1E1").
  for (int n : {13, 1023}) {
    std::vector<TVec2> many;
    for (int i = 0; i < n; ++i) many.push_back({Extended(i), Extended(2 * i)});
    EXPECT_EQ(RegrMemoLines(FitRegression(In(many, RegrLinear)), font)[4], QStringLiteral("%1 Werte ").arg(n));
  }
  // Shift by 1 and a stretch of 0 (taken as 1): the fit runs on X = 2, 3, 4.
  RegrInput s = In({{1, 2}, {2, 4}, {3, 6}}, RegrLinear);
  s.dx = 1;
  s.sx = 0;
  const RegrFit g = FitRegression(s);
  EXPECT_NEAR(double(g.r1), 2, 1e-15);
  EXPECT_NEAR(double(g.r0), -2, 1e-15);
  EXPECT_EQ(g.sx, 1);
  EXPECT_NEAR(double(g.x1), 1, 1e-18);
  EXPECT_NEAR(double(g.x2), 5, 1e-18);
}

// The linear models against GSL on the transformed data.
TEST_F(RegrCompute, LinearModelsAgreeWithGslOnTheTransformedData) {
  struct Case {
    int model;
    bool lnX, lnY;
    double (*f)(double);
  } cases[] = {
      {RegrLinear, false, false, [](double x) { return 3 - 2 * x; }},
      {RegrPower, true, true, [](double x) { return 2 * std::pow(x, 1.5); }},
      {RegrExponential, false, true, [](double x) { return 0.5 * std::exp(0.3 * x); }},
      {RegrLogarithmic, true, false, [](double x) { return 1 + 4 * std::log(x); }},
  };
  for (const Case& c : cases) {
    const std::vector<TVec2> p = Noisy(40, 7 + c.model, c.f);
    const RegrFit f = FitRegression(In(p, c.model));
    std::vector<double> x, y;
    for (const TVec2& q : p) {
      x.push_back(c.lnX ? std::log(double(q.x)) : double(q.x));
      y.push_back(c.lnY ? std::log(double(q.y)) : double(q.y));
    }
    double c0, c1, cov00, cov01, cov11, sumsq;
    gsl_fit_linear(x.data(), 1, y.data(), 1, x.size(), &c0, &c1, &cov00, &cov01, &cov11, &sumsq);
    SCOPED_TRACE(c.model);
    EXPECT_NEAR(double(f.r0), c0, 1e-10 * (1 + std::fabs(c0)));
    EXPECT_NEAR(double(f.r1), c1, 1e-10 * (1 + std::fabs(c1)));
    EXPECT_NEAR(double(f.st), sumsq / (x.size() - 2), 1e-9 * sumsq);
    // r² = 1 − SSE/SST.
    double mean = 0, sst = 0;
    for (double v : y) mean += v / y.size();
    for (double v : y) sst += (v - mean) * (v - mean);
    EXPECT_NEAR(double(f.r2), 1 - sumsq / sst, 1e-10);
  }
  // Through the origin against gsl_fit_mul.
  const std::vector<TVec2> p = Noisy(30, 3, [](double x) { return 1.7 * x; });
  const RegrFit f = FitRegression(In(p, RegrOrigin));
  std::vector<double> x, y;
  for (const TVec2& q : p) x.push_back(double(q.x)), y.push_back(double(q.y));
  double c1, cov11, sumsq;
  gsl_fit_mul(x.data(), 1, y.data(), 1, x.size(), &c1, &cov11, &sumsq);
  EXPECT_NEAR(double(f.r1), c1, 1e-12);
  EXPECT_NEAR(double(f.st), sumsq / (x.size() - 2), 1e-9 * sumsq);
  EXPECT_LE(f.x1, -1);
  EXPECT_LE(f.y1, -1);
}

TEST_F(RegrCompute, PolynomialAgreesWithGslMultifit) {
  for (int degree : {2, 5}) {
    const std::vector<TVec2> p = Noisy(60, 11, [](double x) { return 1 - x + 0.3 * x * x * x; }, -3);
    const RegrFit f = FitRegression(In(p, RegrPolynomial, degree));
    ASSERT_EQ(f.degree, degree);
    const std::size_t n = p.size(), m = std::size_t(degree) + 1;
    gsl_matrix* X = gsl_matrix_alloc(n, m);
    gsl_vector* y = gsl_vector_alloc(n);
    gsl_vector* c = gsl_vector_alloc(m);
    gsl_matrix* cov = gsl_matrix_alloc(m, m);
    for (std::size_t i = 0; i < n; ++i) {
      for (std::size_t j = 0; j < m; ++j) gsl_matrix_set(X, i, j, std::pow(double(p[i].x), double(j)));
      gsl_vector_set(y, i, double(p[i].y));
    }
    double chisq;
    gsl_multifit_linear_workspace* w = gsl_multifit_linear_alloc(n, m);
    gsl_multifit_linear(X, y, c, cov, &chisq, w);
    for (std::size_t j = 0; j < m; ++j)
      EXPECT_NEAR(double(f.coeffs[j]), gsl_vector_get(c, j), 1e-8 * (1 + std::fabs(gsl_vector_get(c, j)))) << j;
    EXPECT_NEAR(double(f.st), chisq / double(n - m), 1e-8 * chisq);
    gsl_multifit_linear_free(w);
    gsl_matrix_free(X);
    gsl_matrix_free(cov);
    gsl_vector_free(y);
    gsl_vector_free(c);
  }
}

TEST_F(RegrCompute, PolynomialDegreeAndTexts) {
  // Degree 5 on four points fits degree 3 through every point.
  const RegrFit f = FitRegression(In({{0, 1}, {1, 2}, {2, 9}, {3, 28}}, RegrPolynomial, 5));
  EXPECT_EQ(f.degree, 3);
  EXPECT_EQ(f.r2, 1);
  EXPECT_EQ(f.st, 0);
  // y = 1 + x³: the zero terms show nothing and are stored as 0.
  EXPECT_EQ(f.coeffs[1], 0);
  EXPECT_EQ(f.coeffs[2], 0);
  ASSERT_EQ(f.polyText.size(), 2u);
  EXPECT_EQ(f.polyText[0], u" y =  + 1");
  EXPECT_EQ(f.polyText[1], u"       + 1\u00B7x\u00B3");
  EXPECT_NEAR(double(EvaluateRegression(f, 2)), 9, 1e-12);
}

TEST_F(RegrCompute, FailuresGiveImproperData) {
  struct Case {
    std::vector<TVec2> p;
    int model, degree;
  } cases[] = {
      {{{0, 1}, {1, 2}, {2, 3}}, RegrPower, 3},        // ln 0
      {{{1, 1}, {2, -2}, {3, 3}}, RegrExponential, 3}, // ln of a negative y
      {{{-1, 1}, {2, 2}, {3, 3}}, RegrLogarithmic, 3}, // ln of a negative x
      {{{2, 1}, {2, 2}, {2, 3}}, RegrLinear, 3},       // all x equal
      {{{1, 5}, {2, 5}, {3, 5}}, RegrLinear, 3},       // all y equal: r² divides by 0
      {{{1, 1}, {1, 2}, {2, 1}, {2, 2}}, RegrPolynomial, 3},  // two distinct x at degree 3
      {{{0, 0}, {0, 1}, {0, 2}}, RegrOrigin, 3},       // every x is 0
  };
  for (const Case& c : cases) {
    try {
      FitRegression(In(c.p, c.model, c.degree));
      ADD_FAILURE() << "model " << c.model << " fitted";
    } catch (const CalcFailure& e) {
      EXPECT_EQ(e.message(), msg::ImproperData) << c.model;
    }
  }
  // Model 0 fits the data model 2 refuses; all x equal is fine through the origin.
  EXPECT_NO_THROW(FitRegression(In({{0, 1}, {1, 2}, {2, 3}}, RegrOrigin)));
  EXPECT_NEAR(double(FitRegression(In({{2, 1}, {2, 2}, {2, 3}}, RegrOrigin)).r1), 1, 1e-15);
}

TEST_F(RegrCompute, NearSingularPolynomialIsStillSound) {
  // x clustered within 1e-6 of 1000: the centred fit keeps the data's line.
  std::vector<TVec2> p;
  for (int i = 0; i < 20; ++i) p.push_back({1000 + i * 1e-6L, 3 + 2 * i * 1e-6L});
  const RegrFit f = FitRegression(In(p, RegrPolynomial, 1));
  EXPECT_NEAR(double(f.coeffs[1]), 2, 1e-4);
  EXPECT_NEAR(double(EvaluateRegression(f, 1000 + 5e-6L)), 3 + 1e-5, 1e-6);
}

TEST_F(RegrCompute, InverseFunctionsAndSecondLine) {
  // Power model with a = e^r0 below 1 has no inverse function.
  std::vector<TVec2> p;
  for (double x : {1.0, 2.0, 3.0, 4.0}) p.push_back({x, 0.5 * x * x});
  const RegrFit pw = FitRegression(In(p, RegrPower));
  EXPECT_LT(pw.r0, 0);
  EXPECT_TRUE(pw.inverse.empty());
  EXPECT_NEAR(double(EvaluateRegression(pw, 3)), 4.5, 1e-12);
  std::vector<TVec2> e;
  for (double x : {0.0, 1.0, 2.0}) e.push_back({x, 2 * std::exp(x)});
  const RegrFit ex = FitRegression(In(e, RegrExponential));
  EXPECT_EQ(ex.regText2, u"    = 2\u00B7e^(1\u00B7x)");
  EXPECT_FALSE(ex.inverse.empty());
  std::vector<TVec2> l;
  for (double x : {1.0, 2.0, 4.0}) l.push_back({x, 1 + std::log(x)});
  const RegrFit lg = FitRegression(In(l, RegrLogarithmic));
  EXPECT_EQ(EvaluateRegression(lg, -1), 0);
  EXPECT_EQ(EvaluateRegression(lg, 0), 0);
}

TEST_F(RegrCompute, TableStepAndRows) {
  // A sixteenth of the range exactly at a typed power of ten (0,16/16 is
  // the extended real of 0,01) takes that power, whatever powl's last bit.
  const struct {
    Extended from, to, step;
  } steps[] = {{-1, 11, 0.1L}, {5, 5, 1},          {0, 1e12, 1e10L},           {0, 0.16L, 0.01L},
               {0, 0.016L, 0.001L}, {0, 1.6e-19L, 1e-20L}, {0, 1.6e-29L, 1e-30L},
               // A range that does not start at 0 takes the step of its width.
               {1, 1.16L, 0.01L}, {1000, 1000.16L, 0.01L}};
  for (const auto& s : steps) EXPECT_EQ(RegrTableStep(s.from, s.to), s.step) << double(s.to);
  // And counts its rows exactly: 1 to 1,16 at 0,01 is 17 rows.
  EXPECT_EQ(RegrTableRows(1, 1.16L, 0.01L, "s"), 17);
  // Bounds as typed: 1,00000000000000000001 to 2 at 0,1 is 10 rows (as
  // extended reals 11).
  const TableNumber past(Rational(BigInteger("100000000000000000001"), BigInteger("100000000000000000000")));
  EXPECT_EQ(RegrTableRows(past, 2, TableNumber(Rational(1, 10)), "s"), 10);
  const RegrFit f = FitRegression(In({{1, 2}, {2, 4}, {3, 6}}, RegrLinear));
  const QStringList t = RegrValueTable(f, 0, 1, 0.25, 6, "s");
  ASSERT_EQ(t.size(), 2 + 5);
  EXPECT_TRUE(t[6].endsWith(QStringLiteral("+ 2     ")) || t[6].contains(QStringLiteral("+ 2 "))) << t[6].toStdString();
  for (Extended step : {0.0L, -1.0L, 1e-12L}) {
    try {
      RegrValueTable(f, 0, 1, step, 6, "s");
      ADD_FAILURE() << double(step);
    } catch (const InputRejected& e) {
      EXPECT_EQ(e.field(), "s");
    }
  }
  // The logarithmic model starts at the step when from ≤ 0.
  std::vector<TVec2> l;
  for (double x : {1.0, 2.0, 4.0}) l.push_back({x, std::log(x)});
  const QStringList lt = RegrValueTable(FitRegression(In(l, RegrLogarithmic)), -5, 1, 0.5, 6, "s");
  EXPECT_EQ(lt.size(), 2 + 2);
}

// ----- oracles in 50 digits -------------------------------------------

using F50 = boost::multiprecision::cpp_bin_float_50;

struct Line50 {
  F50 r0, r1, r2;
};

// The least-squares line of the model on the points (no shift or stretch),
// from the points as the program holds them: logarithms and sums in 50
// digits.
Line50 OracleLine(const std::vector<TVec2>& p, int model) {
  const bool lnX = model == RegrPower || model == RegrLogarithmic;
  const bool lnY = model == RegrPower || model == RegrExponential;
  std::vector<F50> X, Y;
  for (const TVec2& q : p) {
    X.push_back(lnX ? F50(log(F50(q.x))) : F50(q.x));
    Y.push_back(lnY ? F50(log(F50(q.y))) : F50(q.y));
  }
  Line50 o;
  if (model == RegrOrigin) {
    F50 sxx = 0, syy = 0, sxy = 0;
    for (std::size_t i = 0; i < X.size(); ++i) sxx += X[i] * X[i], syy += Y[i] * Y[i], sxy += X[i] * Y[i];
    o.r1 = sxy / sxx;
    o.r2 = sxy * sxy / (syy * sxx);
    return o;
  }
  F50 mx = 0, my = 0;
  for (std::size_t i = 0; i < X.size(); ++i) mx += X[i], my += Y[i];
  mx /= X.size();
  my /= Y.size();
  F50 sxx = 0, syy = 0, sxy = 0;
  for (std::size_t i = 0; i < X.size(); ++i)
    sxx += (X[i] - mx) * (X[i] - mx), syy += (Y[i] - my) * (Y[i] - my), sxy += (X[i] - mx) * (Y[i] - my);
  o.r1 = sxy / sxx;
  o.r0 = my - o.r1 * mx;
  o.r2 = o.r1 * sxy / syy;
  return o;
}

std::vector<F50> OraclePolynomial(const std::vector<TVec2>& p, int d) {
  std::vector<std::pair<F50, F50>> q;
  for (const TVec2& v : p) q.push_back({F50(v.x), F50(v.y)});
  return oracle::PolynomialIn(q, d);
}

F50 Evaluate50(const std::vector<F50>& a, F50 x) {
  F50 y = 0;
  for (std::size_t j = a.size(); j-- > 0;) y = y * x + a[j];
  return y;
}

long double Ld(const F50& v) { return v.convert_to<long double>(); }

// The formula lines and the memo's r² the window shows for a model of the
// linear family, from the 50-digit oracle rounded half up at eight digits,
// written about the origin the fit chose (f.x0: 0 for the exponential and
// 1 for power and logarithm where it writes the model about 0).
struct OracleTexts {
  std::vector<std::u16string> formula;
  std::u16string r2;
};
OracleTexts OracleTextsOf(const std::vector<TVec2>& p, const RegrFit& f) {
  namespace o = oracle;
  const Line50 line = OracleLine(p, f.model);
  const auto real = [](const F50& v) { return o::Real(o::Exactly(v), 8); };
  const auto term = [](const F50& v) { return o::Term(o::Exactly(v), 8); };
  const auto paren = [&real](const F50& v) { return v < 0 ? "(" + real(v) + ")" : real(v); };
  const bool lnX = f.model == RegrPower || f.model == RegrLogarithmic;
  const bool shifted = f.x0 != (lnX ? 1 : 0);
  // The origin's text: the general layout of a round number.
  int e = 0;
  const o::Q x0 = o::Exactly(f.x0);
  const std::string x0Digits = o::RoundedDigits(x0, 15, e);
  const std::string x0Text = o::Layout(x0Digits, e, false, 15, -5, 0);
  const F50 origin = lnX ? F50(log(F50(f.x0))) : F50(f.x0);
  const F50 r0 = line.r0 + line.r1 * origin;
  const std::string dot = "\u00B7", x = shifted ? (x0 < 0 ? "(x + " : "(x \u2013 ") + x0Text + ")" : "x";
  const std::string ratio = shifted ? "(x/" + x0Text + ")" : "x";
  std::vector<std::string> lines;
  switch (f.model) {
    case RegrOrigin: lines = {" y = " + real(line.r1) + dot + "x"}; break;
    case RegrLinear: lines = {" y = " + real(line.r1) + dot + "x " + term(line.r0)}; break;
    case RegrPower: lines = {" y = " + real(exp(r0)) + dot + ratio + "^" + paren(line.r1)}; break;
    case RegrExponential:
      lines = {" y = " + real(exp(r0)) + dot + real(exp(line.r1)) + "^" + x,
               "    = " + real(exp(r0)) + dot + "e^(" + real(line.r1) + dot + x + ")"};
      break;
    default: lines = {" y = " + real(r0) + term(line.r1) + dot + "ln" + (shifted ? ratio : "(x)")}; break;
  }
  OracleTexts t;
  for (const std::string& l : lines) t.formula.push_back(QString::fromStdString(l).toStdU16String());
  t.r2 = QString::fromStdString(real(line.r2)).toStdU16String();
  return t;
}

// The formula lines of a fit as the memo shows them.
std::vector<std::u16string> FormulaOf(const RegrFit& f) {
  std::vector<std::u16string> l{f.regText};
  if (!f.regText2.empty()) l.push_back(f.regText2);
  return l;
}

// The value after "= " in the memo's r² line.
std::u16string ShownR2(const RegrFit& f) {
  const QStringList memo = RegrMemoLines(f, FixedWidthMeasurer());
  const int row = int(memo.indexOf(QRegularExpression(QStringLiteral("^Bestimmtheitsma.*"))));
  return row < 0 ? std::u16string() : memo[row].section(QStringLiteral("= "), -1).toStdU16String();
}

// The rows, each at several powers of ten, against the oracles: the
// results and the texts shown.
TEST_F(RegrCompute, TinyAndFarDataShowEveryDigitRight) {
  kernelState().RegionalDecimalSeparator = u'.';
  const FixedWidthMeasurer font;
  // y = 1e-16·x² on x = 1 … 10: one term and r² = 1, at the y scales 1e-16,
  // 1e-15, 1 and 1e13 and with x multiplied by 1e-15 and 1e15.
  for (int xk : {0, -15, 15})
    for (int yk : {-16, -15, 0, 13}) {
      const long double xs = NearestPowerOfTen(xk), ys = NearestPowerOfTen(yk);
      std::vector<TVec2> p;
      for (int i = 1; i <= 10; ++i) p.push_back({i * xs, i * i * ys});
      for (int degree : {2, 3}) {
        SCOPED_TRACE(testing::Message() << "x·1e" << xk << ", y·1e" << yk << ", degree " << degree);
        const RegrFit f = FitRegression(In(p, RegrPolynomial, degree));
        const std::vector<F50> o = OraclePolynomial(p, 2);
        const long double a2 = Ld(o[2]);
        EXPECT_NEAR(f.coeffs[2], a2, 1e-12L * a2);
        for (int j : {0, 1, 3}) EXPECT_EQ(f.coeffs[std::size_t(j)], 0) << j;
        ASSERT_EQ(f.polyText.size(), 1u);
        EXPECT_EQ(f.polyText[0], u" y = " + FormatTerm(8, a2) + u"\u00B7x\u00B2");
        EXPECT_NEAR(double(f.r2), 1, 1e-12);
        EXPECT_TRUE(RegrMemoLines(f, font)[5].endsWith(QStringLiteral("= 1")));
      }
    }
  // A slope of 1e-20 shows (no "0·x"): y = 1e-20·x + 2e-20 and the same
  // line at the scales 1e-15, 1 and 1e15.
  const struct {
    int k;
    std::u16string text;
  } lines[] = {{-20, u" y = 1E-20\u00B7x  + 2E-20"},
               {-15, u" y = 1E-15\u00B7x  + 2E-15"},
               {0, u" y = 1\u00B7x  + 2"},
               {15, u" y = 1E15\u00B7x  + 2E15"}};
  for (const auto& l : lines) {
    const long double s = NearestPowerOfTen(l.k);
    const std::vector<TVec2> p{{1, 3 * s}, {2, 4 * s}, {3, 5 * s}, {4, 6 * s}};
    const RegrFit f = FitRegression(In(p, RegrLinear));
    const Line50 o = OracleLine(p, RegrLinear);
    EXPECT_NEAR(f.r1, Ld(o.r1), 1e-17L * s) << l.k;
    EXPECT_NEAR(f.r0, Ld(o.r0), 1e-17L * s) << l.k;
    EXPECT_EQ(f.regText, l.text) << l.k;
  }
  kernelState().RegionalDecimalSeparator = u',';  // the oracle's texts
  // 1023 points near x = 1e5 with a spread of 6, and the same near 1e-5
  // and 1e10: the texts shown are the oracle's at their eight digits (a
  // bound from the shown digits, never from the last bits of a logarithm).
  // y = 7 + x/(2·spread) with noise for the line through the origin, the
  // line and the logarithm; y = 2·x^1.5 with noise for the power; the
  // exponential near 1e5 only (its b = e^slope leaves the range for a spread
  // of 6e-10). Far from 0 the exponential and the logarithm are written
  // about a round origin within the data's spread of their mean.
  for (long double centre : {1e5L, 1e-5L, 1e10L}) {
    const long double spread = 6 * centre / 1e5L;
    std::mt19937 gen(5);
    std::normal_distribution<double> noise(0, 0.01);
    std::vector<TVec2> line, power;
    for (int i = 0; i < 1023; ++i) {
      const long double x = centre + spread * i / 1022;
      const double e = noise(gen);
      line.push_back({x, 7 + 0.5L * (x - centre) / spread + e});
      power.push_back({x, 2 * std::pow(x, 1.5L) * (1 + e)});
    }
    for (int model : {RegrOrigin, RegrLinear, RegrPower, RegrExponential, RegrLogarithmic}) {
      if (model == RegrExponential && centre != 1e5L) continue;
      SCOPED_TRACE(testing::Message() << "near " << double(centre) << ", model " << model);
      const std::vector<TVec2>& p = model == RegrPower ? power : line;
      const RegrFit f = FitRegression(In(p, model));
      const OracleTexts o = OracleTextsOf(p, f);
      EXPECT_EQ(FormulaOf(f), o.formula);
      EXPECT_EQ(ShownR2(f), o.r2);
      if (f.x0 != (model == RegrPower || model == RegrLogarithmic ? 1 : 0)) {
        EXPECT_LE(std::fabs(f.x0 - (centre + spread / 2)), spread) << double(f.x0);
      }
    }
  }
}

// Random data sets of every model of the linear family at random scales of
// x and y, against the 50-digit oracle: the formula and r² as the window
// shows them are the oracle's values at their eight digits. (A bound on the
// values inside, from the last bits of a logarithm, failed on another
// processor make while every shown digit was right.)
TEST_F(RegrCompute, LinearFamiliesAgreeWithTheOracleAtEveryScale) {
  std::mt19937 gen(77);
  int texts[5] = {}, wrong[5] = {};
  for (int trial = 0; trial < 500; ++trial) {
    const int model = trial % 5;
    const bool lnX = model == RegrPower || model == RegrLogarithmic;
    const bool lnY = model == RegrPower || model == RegrExponential;
    const int n = std::uniform_int_distribution<int>(3, 80)(gen);
    // x around a centre ±10^a with a spread 10^b at most as large; y = c +
    // m·(x − centre)/spread + noise, at the scale 10^k. Positive x keep the
    // spread under the centre; the exponential keeps a spread of at least
    // 1e-4, as its b = e^slope would leave the range else. Far from 0 the
    // models are written about a round origin near the data.
    const int a = std::uniform_int_distribution<int>(model == RegrExponential ? -3 : -12, 12)(gen);
    int b = a - std::uniform_int_distribution<int>(lnX ? 1 : 0, 8)(gen);
    if (model == RegrExponential) b = std::max(b, -4);
    const int k = std::uniform_int_distribution<int>(-15, 15)(gen);
    const long double cx = (lnX || trial % 2 ? 1 : -1) * NearestPowerOfTen(a);
    const long double spread = NearestPowerOfTen(b), scale = NearestPowerOfTen(k);
    std::uniform_real_distribution<double> u(-1, 1);
    std::normal_distribution<double> noise(0, 0.1);
    const long double c = lnY ? 5 : u(gen) * 5, m = u(gen);
    std::vector<TVec2> p;
    for (int i = 0; i < n; ++i) {
      const long double t = u(gen);
      p.push_back({cx + spread * t, scale * (c + m * t + noise(gen))});
    }
    SCOPED_TRACE(testing::Message() << "trial " << trial << ", model " << model << ", x near " << double(cx)
                                    << " ± " << double(spread) << ", y·1e" << k);
    RegrFit f;
    try {
      f = FitRegression(In(p, model));
    } catch (const CalcFailure&) {
      ADD_FAILURE() << "refused";
      continue;
    }
    // The formula and r² as the window shows them, against the oracle's
    // values at the shown eight digits.
    const OracleTexts o = OracleTextsOf(p, f);
    ++texts[model];
    if (FormulaOf(f) != o.formula || ShownR2(f) != o.r2) {
      ++wrong[model];
      ADD_FAILURE() << QString::fromStdU16String(f.regText).toStdString() << " r² "
                    << QString::fromStdU16String(ShownR2(f)).toStdString() << ", oracle "
                    << QString::fromStdU16String(o.formula[0]).toStdString() << " r² "
                    << QString::fromStdU16String(o.r2).toStdString();
    }
  }
  const char* names[5] = {"through the origin", "linear", "power", "exponential", "logarithmic"};
  for (int model = 0; model < 5; ++model)
    std::printf("regression %s: %d fits, %d with a wrong formula or r\u00B2 text\n", names[model], texts[model],
                wrong[model]);
}

// Random polynomial data sets at random scales of x and y against the
// 50-digit oracle: the fitted values, the coefficients (each relative to the
// largest term over the data) and r².
TEST_F(RegrCompute, PolynomialsAgreeWithTheOracleAtEveryScale) {
  std::mt19937 gen(78);
  long double worstValue = 0, worstCoefficient = 0, worstR2 = 0;
  for (int trial = 0; trial < 300; ++trial) {
    const int d = 1 + trial % 5;
    const int n = std::uniform_int_distribution<int>(d + 2, 60)(gen);
    const int a = std::uniform_int_distribution<int>(-12, 12)(gen);
    const int b = a - std::uniform_int_distribution<int>(0, 2)(gen);
    const int k = std::uniform_int_distribution<int>(-15, 15)(gen);
    const long double centre = (trial % 2 ? 1 : -1) * NearestPowerOfTen(a), spread = NearestPowerOfTen(b);
    const long double scale = NearestPowerOfTen(k);
    std::uniform_real_distribution<double> u(-1, 1);
    std::normal_distribution<double> noise(0, 0.1);
    std::vector<double> c(std::size_t(d) + 1);
    for (double& v : c) v = u(gen);
    std::vector<TVec2> p;
    for (int i = 0; i < n; ++i) {
      const long double t = u(gen);
      long double y = 0;
      for (std::size_t j = c.size(); j-- > 0;) y = y * t + c[j];
      p.push_back({centre + spread * t, scale * (y + noise(gen))});
    }
    SCOPED_TRACE(testing::Message() << "trial " << trial << ", degree " << d << ", x near " << double(centre)
                                    << " ± " << double(spread) << ", y·1e" << k);
    const RegrFit f = FitRegression(In(p, RegrPolynomial, d));
    ASSERT_EQ(f.degree, d);
    const std::vector<F50> o = OraclePolynomial(p, d);
    long double yMax = 0, xMax = 0, termMax = 0;
    for (const TVec2& q : p) yMax = std::max(yMax, std::fabs(q.y)), xMax = std::max(xMax, std::fabs(q.x));
    for (int j = 0; j <= d; ++j) termMax = std::max(termMax, std::fabs(Ld(o[std::size_t(j)])) * std::pow(xMax, j));
    long double value = 0, coefficient = 0;
    for (const TVec2& q : p)
      value = std::max(value, std::fabs(EvaluateRegression(f, q.x) - Ld(Evaluate50(o, F50(q.x)))) / yMax);
    for (int j = 0; j <= d; ++j)
      coefficient = std::max(coefficient, std::fabs(f.coeffs[std::size_t(j)] - Ld(o[std::size_t(j)])) *
                                              std::pow(xMax, j) / termMax);
    F50 mean = 0, sst = 0, sse = 0;
    for (const TVec2& q : p) mean += F50(q.y);
    mean /= n;
    for (const TVec2& q : p) {
      sst += (F50(q.y) - mean) * (F50(q.y) - mean);
      sse += (F50(q.y) - Evaluate50(o, F50(q.x))) * (F50(q.y) - Evaluate50(o, F50(q.x)));
    }
    const long double r2 = std::fabs(f.r2 - Ld(1 - sse / sst));
    worstValue = std::max(worstValue, value);
    worstCoefficient = std::max(worstCoefficient, coefficient);
    worstR2 = std::max(worstR2, r2);
    EXPECT_LE(value, 1e-12L);
    EXPECT_LE(coefficient, 1e-11L);
    EXPECT_LE(r2, 1e-12L);
  }
  std::printf("regression polynomial: worst fitted value %.3Lg (of the largest |y|), coefficient %.3Lg (of the "
              "largest term), r\u00B2 %.3Lg\n",
              worstValue, worstCoefficient, worstR2);
}

// ----- exact data against exact rationals

// A point list typed as decimal texts, read as the grid reads its cells.
RegrInput Typed(const std::vector<std::pair<std::string, std::string>>& texts, int model, int degree = 3) {
  RegrInput in;
  in.model = model;
  in.degree = degree;
  for (const auto& [xs, ys] : texts) {
    TypedNumber x, y;
    std::int32_t okx = 0, oky = 0;
    ReadValueExact(QString::fromStdString(xs).toStdU16String(), x, u'f', okx);
    ReadValueExact(QString::fromStdString(ys).toStdU16String(), y, u'f', oky);
    EXPECT_EQ(okx + oky, 2) << xs << " " << ys;
    in.points.push_back({x.x, y.x});
    in.exact.push_back({x.exact, y.exact, x.radius, y.radius, x.term, y.term});
  }
  for (int i = 0; i < 4; ++i) in.shiftExact[std::size_t(i)] = Rational(i < 2 ? 0 : 1);
  return in;
}

std::u16string U(const std::string& s) { return QString::fromStdString(s).toStdU16String(); }

using oracle::PowerOfX;

// The value of the term a polynomial line shows (" y =  + 1,5·x²",
// "       – 2E-20·x").
oracle::Q TermValue(const std::string& line) {
  const std::size_t minus = line.find("\u2013"), plus = line.find(" + ");
  const bool negative = minus != std::string::npos && (plus == std::string::npos || minus < plus);
  const std::size_t from = negative ? minus + std::string("\u2013 ").size() : plus + 3;
  const std::string number = line.substr(from, line.find("\u00B7", from) - from);
  const oracle::Q v = oracle::Dec(number);
  return negative ? oracle::Q(-v) : v;
}

// |shown − exact| in units of the last place at `digits` significant digits.
oracle::Q ErrorInLastPlace(const oracle::Q& shown, const oracle::Q& exact, int digits) {
  if (exact == 0) return shown == 0 ? 0 : 1000;
  int e = 0;
  oracle::RoundedDigits(exact, digits, e);
  return oracle::Q(abs(shown - exact) / oracle::TenTo(e - digits + 1));
}

// Polynomial data without noise, degree 1 to 6, at the offsets 0, 10, 1000
// and 10⁴: the coefficients in powers of x (large and cancelling far from
// 0) are shown as their exact values rounded at eight digits, r² = 1 and
// the deviation 0.
TEST_F(RegrCompute, PropertyExactPolynomialDataGiveTheirCoefficients) {
  namespace o = oracle;
  std::mt19937_64 gen(91);
  auto uniform = [&](std::int64_t lo, std::int64_t hi) { return std::uniform_int_distribution<std::int64_t>(lo, hi)(gen); };
  const std::int64_t offsets[] = {0, 10, 1000, 10000};
  const o::Q steps[] = {1, o::Q(1, 2), o::Q(1, 4), o::Q(1, 10), o::Q(1, 100)};
  const FixedWidthMeasurer font;
  int wrong = 0, shown = 0;
  o::Q worst = 0;
  for (int trial = 0; trial < 288; ++trial) {
    const int d = 1 + trial % 6;
    const std::int64_t offset = offsets[(trial / 6) % 4];
    const o::Q h = steps[std::size_t(uniform(0, 4))];
    // p(x) = Σ b_k·(x − s)^k with b_k of two decimals.
    std::vector<o::Q> b(std::size_t(d) + 1);
    for (o::Q& c : b) c = o::Q(uniform(-9999, 9999), 100);
    if (b[std::size_t(d)] == 0) b[std::size_t(d)] = 1;
    const int n = d + 1 + int(uniform(0, 14));
    std::vector<std::pair<std::string, std::string>> texts;
    for (int i = 0; i < n; ++i) {
      const o::Q t = h * (i - n / 2);
      o::Q y = 0;
      for (std::size_t k = b.size(); k-- > 0;) y = y * t + b[k];
      texts.push_back({o::Real(o::Q(offset) + t, 40), o::Real(y, 40)});
    }
    // In powers of x: a_j = Σ_{k ≥ j} b_k·C(k, j)·(−s)^(k − j).
    std::vector<o::Q> a(b.size(), o::Q(0));
    for (std::size_t k = 0; k < b.size(); ++k) {
      o::Int binomial = 1;
      for (std::size_t j = 0; j <= k; ++j) {
        a[j] += b[k] * o::Q(binomial) * o::Q(boost::multiprecision::pow(o::Int(-offset), unsigned(k - j)));
        binomial = binomial * (k - j) / (j + 1);
      }
    }
    const RegrFit f = FitRegression(Typed(texts, RegrPolynomial, d));
    SCOPED_TRACE(testing::Message() << "trial " << trial << ", degree " << d << ", offset " << offset);
    EXPECT_TRUE(f.exact);
    std::vector<std::u16string> expected{u" y = "};
    for (int j = 0; j <= d; ++j) {
      if (a[std::size_t(j)] == 0) continue;
      const std::u16string term = U(o::Term(a[std::size_t(j)], 8) + PowerOfX(j));
      if (expected.back() == u" y = ") expected.back() += term;
      else expected.push_back(u"      " + term);
    }
    ++shown;
    if (f.polyText != expected) {
      ++wrong;
      ADD_FAILURE() << QString::fromStdU16String(f.polyText[0]).toStdString() << " …, exact "
                    << QString::fromStdU16String(expected[0]).toStdString() << " …";
    } else {
      std::size_t line = 0;
      for (int j = 0; j <= d; ++j)
        if (a[std::size_t(j)] != 0) {
          const std::string text = QString::fromStdU16String(f.polyText[line++]).toStdString();
          worst = std::max(worst, ErrorInLastPlace(TermValue(text), a[std::size_t(j)], 8));
        }
    }
    const QStringList memo = RegrMemoLines(f, font);
    const int rows = int(memo.size());
    EXPECT_TRUE(memo[rows - 3].endsWith(QStringLiteral("= 1"))) << memo[rows - 3].toStdString();
    EXPECT_TRUE(memo[rows - 2].endsWith(QStringLiteral("= 1"))) << memo[rows - 2].toStdString();
    EXPECT_TRUE(memo[rows - 1].endsWith(QStringLiteral("= 0"))) << memo[rows - 1].toStdString();
  }
  std::printf("regression exact polynomials: %d fits of degree 1-6, %d with a wrong line; worst coefficient error "
              "%.3g units of the last shown place\n",
              shown, wrong, worst.convert_to<double>());
  EXPECT_EQ(wrong, 0);
}

// Noisy decimal data far from 0 and at the scales 1e-12, 1 and 1e9: the
// line, the line through the origin, their inverse functions, r², r and
// the deviation are the exact least-squares values rounded at their digits.
TEST_F(RegrCompute, PropertyNoisyDecimalLinesAreTheExactLeastSquaresLines) {
  namespace o = oracle;
  std::mt19937_64 gen(92);
  auto uniform = [&](std::int64_t lo, std::int64_t hi) { return std::uniform_int_distribution<std::int64_t>(lo, hi)(gen); };
  const std::int64_t offsets[] = {0, 1000, 1000000, 1000000000};
  const int scales[] = {-12, 0, 9};
  const FixedWidthMeasurer font;
  int wrong = 0, texts = 0;
  for (int trial = 0; trial < 300; ++trial) {
    const bool origin = trial % 4 == 3;
    const std::int64_t offset = offsets[trial % 4];
    const int scale = scales[(trial / 4) % 3];
    const int decimals = int(uniform(0, 3));
    const int n = int(uniform(3, 40));
    std::vector<o::Q> X, Y;
    std::vector<std::pair<std::string, std::string>> typed;
    const std::int64_t slope = uniform(-500, 500), intercept = uniform(-100000, 100000);
    for (int i = 0; i < n; ++i) {
      const o::Q x = o::Q(offset) + o::Q(uniform(-5000, 5000), o::Pow10(decimals));
      // y = (c + m·(x − offset) + noise)·10^scale, six digits at most.
      const o::Q y = (o::Q(intercept, 100) + o::Q(slope, 100) * (x - offset) + o::Q(uniform(-999, 999), 100)) *
                     o::TenTo(scale);
      X.push_back(x), Y.push_back(y);
      typed.push_back({o::Real(x, 40), o::Real(y, 40)});
    }
    o::Q r0, r1, r2, st;
    if (origin) {
      o::Q sxx = 0, sxy = 0, syy = 0;
      for (int i = 0; i < n; ++i) sxx += X[i] * X[i], sxy += X[i] * Y[i], syy += Y[i] * Y[i];
      r1 = sxy / sxx, r0 = 0, r2 = sxy * sxy / (syy * sxx), st = (syy - sxy * r1) / (n - 2);
    } else {
      o::Q mx = 0, my = 0;
      for (int i = 0; i < n; ++i) mx += X[i] / n, my += Y[i] / n;
      o::Q sxx = 0, sxy = 0, syy = 0;
      for (int i = 0; i < n; ++i)
        sxx += (X[i] - mx) * (X[i] - mx), sxy += (X[i] - mx) * (Y[i] - my), syy += (Y[i] - my) * (Y[i] - my);
      if (sxx == 0 || syy == 0) continue;
      r1 = sxy / sxx, r0 = my - r1 * mx, r2 = sxy * sxy / (sxx * syy);
      st = (syy - sxy * sxy / sxx) / (n - 2);
    }
    const RegrFit f = FitRegression(Typed(typed, origin ? RegrOrigin : RegrLinear));
    SCOPED_TRACE(testing::Message() << "trial " << trial << (origin ? ", through the origin" : "") << ", offset "
                                    << offset << ", y·1e" << scale);
    EXPECT_TRUE(f.exact);
    const std::string line = " y = " + o::Real(r1, 8) + "\u00B7x" + (origin ? "" : " " + o::Term(r0, 8));
    const std::string inverse =
        " y = " + o::Real(1 / r1, 8) + "\u00B7x" + (origin ? "" : " " + o::Term(o::Q(-r0 / r1), 8));
    const QStringList memo = RegrMemoLines(f, font);
    const std::pair<QString, std::string> checks[] = {
        {memo[2], line},
        {memo[5].section(QStringLiteral("= "), -1), o::Real(r2, 8)},
        {memo[6].section(QStringLiteral("= "), -1), o::Real(o::Root(r2), 8)},
        {memo[7].section(QStringLiteral("= "), -1), o::Real(o::Root(st), 8)},
        {memo.back(), inverse},
    };
    for (const auto& [got, want] : checks) {
      ++texts;
      if (got.toStdString() != want) {
        ++wrong;
        ADD_FAILURE() << got.toStdString() << ", exact " << want;
      }
    }
  }
  std::printf("regression exact lines: %d texts, %d wrong\n", texts, wrong);
  EXPECT_EQ(wrong, 0);
}

// The exact polynomial runs while its estimated work stays within the
// budget; beyond it the fit runs in floating point and still gives the
// curve through the data.
TEST_F(RegrCompute, ExactPolynomialWithinItsBudgetAndFloatBeyond) {
  std::mt19937_64 gen(93);
  std::vector<std::pair<std::string, std::string>> even, wide;
  for (int i = 0; i < RegrMaxPoints; ++i) {
    const std::string y = std::to_string(int(gen() % 2000000) - 1000000) + ",125";
    even.push_back({std::to_string(i + 1), y});
    // Fifteen decimals over [0, 1000).
    std::string decimals = std::to_string(gen() % 1000000000000000ULL);
    decimals.insert(0, 15 - decimals.size(), '0');
    wide.push_back({std::to_string(gen() % 1000) + "," + decimals, y});
  }
  const RegrFit exact = FitRegression(Typed(even, RegrPolynomial, 20));
  EXPECT_TRUE(exact.exact);
  EXPECT_EQ(exact.degree, 20);
  const RegrFit floating = FitRegression(Typed(wide, RegrPolynomial, 20));
  EXPECT_FALSE(floating.exact);
  EXPECT_EQ(floating.degree, 20);
  EXPECT_GE(floating.r2, 0);
  EXPECT_LE(floating.r2, 1);
  // The floating-point fit's values at the data against the 50-digit oracle.
  std::vector<TVec2> p;
  for (const auto& [x, y] : wide)
    p.push_back({std::stold(QString::fromStdString(x).replace(u',', u'.').toStdString()),
                 std::stold(QString::fromStdString(y).replace(u',', u'.').toStdString())});
  const std::vector<F50> o = OraclePolynomial(p, 20);
  long double worst = 0, yMax = 0;
  for (const TVec2& q : p) yMax = std::max(yMax, std::fabs(q.y));
  for (const TVec2& q : p) worst = std::max(worst, std::fabs(EvaluateRegression(floating, q.x) - Ld(Evaluate50(o, F50(q.x)))));
  std::printf("regression degree 20 in floating point: worst fitted value %.3Lg of the largest |y|\n", worst / yMax);
  EXPECT_LE(worst, 1e-9L * yMax);
}

// Degree 20 over 1,000 points whose x have fifteen decimals: the exact
// Gram system's estimate is past the budget, and the fit is refined with
// exact residuals. Every coefficient, r², r and the deviation are the
// 100-digit oracle's values at eight digits (the float fit showed two wrong
// eighth digits); a digit the bound could not make certain would show as a
// shorter text and fail here too.
TEST_F(RegrCompute, PropertyFloatPolynomialShowsOnlyCertainDigits) {
  namespace o = oracle;
  using F100 = boost::multiprecision::cpp_bin_float_100;
  std::mt19937_64 gen(94);
  const FixedWidthMeasurer font;
  int wrong = 0, texts = 0;
  for (int trial = 0; trial < 4; ++trial) {
    const int offset = trial % 2 ? 1000 : 0;
    std::vector<std::pair<std::string, std::string>> typed;
    std::vector<std::pair<F100, F100>> exact;
    for (int i = 0; i < 1000; ++i) {
      std::string decimals = std::to_string(gen() % 1000000000000000ULL);
      decimals.insert(0, 15 - decimals.size(), '0');
      const std::string x = std::to_string(offset + int(gen() % 1000)) + "," + decimals;
      // A smooth curve with noise, or noise alone.
      const double xv = std::stod(std::string(x).replace(x.find(','), 1, "."));
      const long long y = trial < 2 ? std::llround(1e6 * std::sin(xv / 150)) + std::int64_t(gen() % 2001) - 1000
                                    : std::int64_t(gen() % 2000001) - 1000000;
      const std::string yText = std::to_string(y) + ",125";
      typed.push_back({x, yText});
      exact.push_back({F100(std::string(x).replace(x.find(','), 1, ".")), F100(std::to_string(y) + ".125")});
    }
    SCOPED_TRACE(testing::Message() << "trial " << trial << ", x in [" << offset << ", " << offset + 1000 << ")");
    const RegrFit f = FitRegression(Typed(typed, RegrPolynomial, 20));
    EXPECT_FALSE(f.exact);
    const std::vector<F100> a = oracle::PolynomialIn(exact, 20);
    std::vector<std::u16string> expected{u" y = "};
    for (int j = 0; j <= 20; ++j) {
      const std::u16string term = U(o::Term(o::Exactly(a[std::size_t(j)]), 8) + PowerOfX(j));
      if (expected.back() == u" y = ") expected.back() += term;
      else expected.push_back(u"      " + term);
    }
    ASSERT_EQ(f.polyText.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i, ++texts)
      if (f.polyText[i] != expected[i]) {
        ++wrong;
        ADD_FAILURE() << QString::fromStdU16String(f.polyText[i]).toStdString() << ", oracle "
                      << QString::fromStdU16String(expected[i]).toStdString();
      }
    // r² = 1 − SSE/SST, the deviation √(SSE/(n − 21)), in 100 digits.
    const auto [sst, sse] = oracle::SumsOfSquares(exact, a);
    const F100 r2 = 1 - sse / sst;
    const QStringList memo = RegrMemoLines(f, font);
    const int rows = int(memo.size());
    const std::pair<QString, std::string> measures[] = {
        {memo[rows - 3], o::Real(o::Exactly(r2), 8)},
        {memo[rows - 2], o::Real(o::Exactly(F100(sqrt(r2))), 8)},
        {memo[rows - 1], o::Real(o::Exactly(F100(sqrt(sse / (exact.size() - 21)))), 8)},
    };
    for (const auto& [line, want] : measures) {
      ++texts;
      if (line.section(QStringLiteral("= "), -1).toStdString() != want) {
        ++wrong;
        ADD_FAILURE() << line.toStdString() << ", oracle " << want;
      }
    }
  }
  std::printf("regression degree 20 refined: %d texts, %d wrong\n", texts, wrong);
  EXPECT_EQ(wrong, 0);
}

// Data whose common denominators pass the exact budget (an exact x of
// 1E-1000, below what a cell takes, as a point list may bring it) take the
// enclosed line: its slope, intercept and measures with their certain
// digits. The expected texts are the exact least-squares values of the
// points with that x taken as 0, rounded at eight digits by hand; 1E-1000
// moves none of them. The float road read the first case's y values
// (1E20 plus 1, 2 and 4) all as 1E20 and refused the data.
TEST_F(RegrCompute, DataBeyondTheExactBudgetShowTheirCertainDigits) {
  struct Case {
    int model;
    std::vector<std::pair<std::string, std::string>> points;
    std::u16string line;
    std::array<std::u16string, 3> measures;
  };
  const Case cases[] = {
      // Slope 3/2, intercept 1E20 + 5/6, r² = 27/28, deviation √(1/6).
      {RegrLinear,
       {{"1E-1000", "100000000000000000001"}, {"1", "100000000000000000002"}, {"2", "100000000000000000004"}},
       u" y = 1,5·x  + 1E20",
       {u"0,96428571", u"0,98198051", u"0,40824829"}},
      // Tiny y: slope 1,5E-300, deviation √(1/6)·1E-300.
      {RegrLinear, {{"1E-1000", "1E-300"}, {"1", "2E-300"}, {"2", "4E-300"}}, u" y = 1,5E-300·x  + 8,3333333E-301",
       {u"0,96428571", u"0,98198051", u"4,0824829E-301"}},
      // Slope 2, r² = 100/105, deviation 1.
      {RegrOrigin, {{"1E-1000", "1"}, {"1", "2"}, {"2", "4"}}, u" y = 2·x", {u"0,95238095", u"0,97590007", u"1"}},
      // Huge slope: y = 1 + 1E300·x but for the first point's 1E-1000, whose
      // residuals lie far below what 50 digits resolve.
      {RegrLinear, {{"1E-1000", "1"}, {"1E-300", "2"}, {"2E-300", "3"}}, u" y = 1E300·x  + 1", {u"1", u"1", u"0"}},
  };
  for (const Case& c : cases) {
    RegrInput in;
    in.model = c.model;
    for (const auto& [xs, ys] : c.points) {
      const Rational x = oracle::Dec(xs), y = oracle::Dec(ys);
      in.points.push_back({NearestExtended(x), NearestExtended(y)});
      in.exact.push_back({x, y});
    }
    for (int i = 0; i < 4; ++i) in.shiftExact[std::size_t(i)] = Rational(i < 2 ? 0 : 1);
    const RegrFit f = FitRegression(in);
    EXPECT_FALSE(f.exact);
    EXPECT_EQ(f.regText, c.line) << QString::fromStdU16String(f.regText).toStdString();
    for (std::size_t i = 0; i < 3; ++i)
      EXPECT_EQ(f.measures[i], c.measures[i]) << QString::fromStdU16String(f.measures[i]).toStdString();
  }
}

// The numbers of " y = a·x  + b", " y = a·b^x", " y = a·x^b" as shown.
std::vector<std::string> RegrShownNumbers(const std::u16string& line) {
  std::vector<std::string> out;
  std::string current;
  for (const QChar c : QString::fromStdU16String(line)) {
    const bool part = c.isDigit() || c == u',' || c == u'E' ||
                      ((c == u'-' || c == u'\u2013') && (current.empty() || current.back() == 'E'));
    if (part) {
      current += c == u'\u2013' ? '-' : c.toLatin1();
    } else if (!current.empty()) {
      if (current != "-") out.push_back(current);
      current.clear();
    }
  }
  if (!current.empty()) out.push_back(current);
  return out;
}

int RegrSignificantDigits(const std::string& t) {
  int n = 0;
  bool leading = true;
  for (const char c : t.substr(0, t.find('E'))) {
    if (c < '0' || c > '9') continue;
    if (c != '0') leading = false;
    if (!leading) ++n;
  }
  return n;
}

// Whether every digit of `shown` lies within half a unit of `exact`.
bool RegrWithinHalfUnit(const std::string& shown, const oracle::Q& exact) {
  const int digits = RegrSignificantDigits(shown);
  if (digits == 0) return abs(exact) < oracle::TenTo(-30);  // "0": the value is 0 beyond what shows
  return ErrorInLastPlace(oracle::Dec(shown), exact, digits) <= oracle::Q(1, 2);
}

// Values typed as terms without an exact value (π, √2, e) are fitted from
// their bounds: every digit shown lies within half a unit of the fit of the
// values typed, computed in 100 digits, and x typed as 9·10¹⁴ + k·π, their
// terms enclosed again, give the line's eight digits. The values as read
// (the extended reals next to them, radius 0: the road before) fit
// y = π + 10⁻¹⁵·x with a slope wrong from its fifth digit on.
TEST_F(RegrCompute, TermsFitFromTheirBoundsAndShowOnlyCertainDigits) {
  using F100 = boost::multiprecision::cpp_bin_float_100;
  const F100 pi = boost::math::constants::pi<F100>(), e = boost::math::constants::e<F100>();
  const F100 root2 = sqrt(F100(2));
  struct Case {
    const char* name;
    int model;
    std::vector<std::pair<std::string, std::string>> points;
    F100 first, second;  // the numbers of the formula, in the order it shows them
    bool eightDigits = false;  // both are their values rounded at eight digits
  };
  const Case cases[] = {
      {"line y = pi + 1E-15*x", RegrLinear, {{"0", "pi"}, {"1", "pi+1E-15"}, {"2", "pi+2E-15"}}, F100("1e-15"), pi},
      {"line through the origin of slope sqrt(2)",
       RegrOrigin,
       {{"1", "sqrt(2)"}, {"2", "2*sqrt(2)"}, {"3", "3*sqrt(2)"}},
       root2,
       0},
      {"x typed as multiples of pi", RegrLinear, {{"pi", "1"}, {"2*pi", "2"}, {"3*pi", "3"}}, 1 / pi, 0},
      {"exponential of e", RegrExponential, {{"0", "exp(1)"}, {"1", "exp(2)"}, {"2", "exp(3)"}}, e, e},
      {"power of sqrt(2)", RegrPower, {{"1", "sqrt(2)"}, {"2", "2*sqrt(2)"}, {"4", "4*sqrt(2)"}}, root2, 1},
      // Read as extended reals, these x are known to about 10⁻⁴: four digits
      // of the slope.
      {"x far from 0, 9E14 + k*pi",
       RegrLinear,
       {{"9E14+pi", "-1"}, {"9E14+2*pi", "-2"}, {"9E14+3*pi", "-3"}},
       -1 / pi,
       F100("9e14") / pi,
       true},
  };
  const auto numbers = RegrShownNumbers;
  const auto significant = RegrSignificantDigits;
  const auto within = [](const std::string& shown, const F100& exact) {
    return RegrWithinHalfUnit(shown, oracle::Exactly(exact));
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RegrInput in = Typed(c.points, c.model);
    const RegrFit f = FitRegression(in);
    EXPECT_FALSE(f.exact);
    const std::vector<std::string> shown = numbers(f.regText.substr(f.regText.find(u'=')));
    ASSERT_GE(shown.size(), c.model == RegrOrigin ? 1u : 2u) << QString::fromStdU16String(f.regText).toStdString();
    EXPECT_TRUE(within(shown[0], c.first)) << shown[0];
    if (c.model != RegrOrigin) {
      EXPECT_TRUE(within(shown[1], c.second)) << shown[1];
    }
    if (c.eightDigits) {
      EXPECT_LE(ErrorInLastPlace(oracle::Dec(shown[0]), oracle::Exactly(c.first), 8), oracle::Q(1, 2)) << shown[0];
      EXPECT_LE(ErrorInLastPlace(oracle::Dec(shown[1]), oracle::Exactly(c.second), 8), oracle::Q(1, 2)) << shown[1];
    }
    // r² = 1 and the deviation 0, to the digits shown.
    EXPECT_TRUE(within(numbers(f.measures[0]).at(0), 1)) << QString::fromStdU16String(f.measures[0]).toStdString();
    EXPECT_TRUE(within(numbers(f.measures[2]).at(0), 0)) << QString::fromStdU16String(f.measures[2]).toStdString();
  }
  // The road before: the values as read, as if they were what was typed.
  RegrInput read = Typed(cases[0].points, RegrLinear);
  for (ExactPoint& p : read.exact) p.xRadius = p.yRadius = 0, p.xTerm = p.yTerm = nullptr;
  const std::string slope = numbers(FitRegression(read).regText.substr(2)).at(0);
  EXPECT_EQ(significant(slope), 8) << slope;
  EXPECT_FALSE(within(slope, cases[0].first)) << slope;
  std::printf("regression of y = pi + 1E-15*x: from the bounds%s; from the values as read%s\n",
              QString::fromStdU16String(FitRegression(Typed(cases[0].points, RegrLinear)).regText).toStdString().c_str(),
              QString::fromStdU16String(FitRegression(read).regText).toStdString().c_str());
}


// The polynomial through values typed as terms is fitted from their bounds:
// each shown coefficient, r², r and the deviation lie within half a unit of
// their last digit of the least-squares fit of the values typed, computed
// in 200 digits; a power left out has a coefficient far below the reading
// bounds (0 in the exact fit). The floats as read had left out the x² of
// y = π + 10⁻¹⁵·x² (a term below 10⁻¹⁴ of |y| was taken for the floats'
// noise). Where the reading bounds leave too few digits the terms are
// enclosed again at more bits until every number shows eight: x of
// 9·10¹⁴ + k·π, within their reading bounds, showed two to four digits;
// points 10⁻⁴⁵ off a parabola take 1024 bits to show their x² and their
// deviation, which the reading bounds showed as 0; and x 10⁻³¹⁰ apart take
// 8192 bits to be told apart at all ("Keine Ziffer mehr sicher" before).
TEST_F(RegrCompute, PolynomialOfTermsFitsFromTheirBounds) {
  // Digits enough for x 1E-310 apart.
  using F200 = boost::multiprecision::number<boost::multiprecision::cpp_bin_float<1000>>;
  const F200 pi = boost::math::constants::pi<F200>(), root2 = sqrt(F200(2));
  struct Point {
    std::string x, y;
    F200 xv, yv;
  };
  struct Case {
    const char* name;
    int degree;
    std::vector<Point> points;
    bool eightDigits = false;  // every coefficient is its value rounded at eight digits
  };
  const F200 big = F200(1000000), far = F200("9e14"), tiny45 = F200("1e-45"), tiny310 = F200("1e-310");
  const Case cases[] = {
      {"a quadratic through pi and sqrt(2) coordinates",
       2,
       {{"0", "pi", 0, pi},
        {"1", "sqrt(2)", 1, root2},
        {"sqrt(2)", "1", root2, 1},
        {"2", "pi+sqrt(2)", 2, pi + root2},
        {"3", "2*pi", 3, 2 * pi},
        {"pi", "-sqrt(2)/3", pi, -root2 / 3}}},
      {"y = pi + 1E-15*x^2, a hair from a constant",
       2,
       {{"0", "pi", 0, pi},
        {"1", "pi+1E-15", 1, pi + F200("1e-15")},
        {"2", "pi+4E-15", 2, pi + F200("4e-15")},
        {"3", "pi+9E-15", 3, pi + F200("9e-15")},
        {"4", "pi+16E-15", 4, pi + F200("16e-15")}}},
      {"large x, 1E6 + k*pi",
       2,
       {{"1E6+pi", "sqrt(2)", big + pi, root2},
        {"1E6+2*pi", "2", big + 2 * pi, 2},
        {"1E6+3*pi", "pi", big + 3 * pi, pi},
        {"1E6+4*pi", "1", big + 4 * pi, 1},
        {"1E6+5*pi", "sqrt(3)", big + 5 * pi, sqrt(F200(3))}}},
      {"x far from 0, 9E14 + k*pi",
       2,
       {{"9E14+pi", "sqrt(2)", far + pi, root2},
        {"9E14+2*pi", "2", far + 2 * pi, 2},
        {"9E14+3*pi", "pi", far + 3 * pi, pi},
        {"9E14+4*pi", "1", far + 4 * pi, 1},
        {"9E14+5*pi", "sqrt(3)", far + 5 * pi, sqrt(F200(3))}},
       true},
      {"points 1E-45 off a parabola",
       2,
       {{"0", "pi+0+1E-45", 0, pi + 0 + tiny45},
        {"1", "pi+1-1E-45", 1, pi + 1 - tiny45},
        {"2", "pi+2+1E-45", 2, pi + 2 + tiny45},
        {"3", "pi+3-1E-45", 3, pi + 3 - tiny45},
        {"4", "pi+4+1E-45", 4, pi + 4 + tiny45}},
       true},
      {"x 1E-310 apart",
       1,
       {{"pi+0*1E-310", "0", pi + 0 * tiny310, 0},
        {"pi+1*1E-310", "1", pi + 1 * tiny310, 1},
        {"pi+2*1E-310", "2", pi + 2 * tiny310, 2},
        {"pi+3*1E-310", "3", pi + 3 * tiny310, 3}},
       true},
      {"a cubic through four points, interpolated",
       3,
       {{"pi", "1", pi, 1}, {"2*pi", "0", 2 * pi, 0}, {"3*pi", "-1", 3 * pi, -1}, {"4*pi", "sqrt(2)", 4 * pi, root2}}},
  };
  const FixedWidthMeasurer font;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<std::string, std::string>> texts;
    std::vector<std::pair<F200, F200>> values;
    F200 xMax = 0, yMax = 0;
    for (const Point& p : c.points) {
      texts.push_back({p.x, p.y});
      values.push_back({p.xv, p.yv});
      xMax = std::max(xMax, F200(abs(p.xv))), yMax = std::max(yMax, F200(abs(p.yv)));
    }
    const std::vector<F200> a = oracle::PolynomialIn(values, c.degree);
    const RegrFit f = FitRegression(Typed(texts, RegrPolynomial, c.degree));
    EXPECT_FALSE(f.exact);
    // Each line is one power's term.
    std::vector<bool> shown(a.size(), false);
    for (const std::u16string& line16 : f.polyText) {
      const std::string line = QString::fromStdU16String(line16).toStdString();
      int power = 0;
      for (int j = int(a.size()) - 1; j >= 1 && power == 0; --j) {
        const std::string suffix = oracle::PowerOfX(j);
        if (line.size() >= suffix.size() && line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0)
          power = j;
      }
      shown[std::size_t(power)] = true;
      std::vector<std::string> numbers = RegrShownNumbers(line16.substr(line16.find(u'=') + 1));
      ASSERT_FALSE(numbers.empty()) << line;
      if (numbers[0][0] == '-') numbers[0].erase(0, 1);
      const bool negative = line.find("\u2013") != std::string::npos || line.find("= -") != std::string::npos;
      const oracle::Q exact = oracle::Exactly(a[std::size_t(power)]);
      EXPECT_TRUE(RegrWithinHalfUnit(numbers[0], negative ? oracle::Q(-exact) : exact))
          << line << ", power " << power << ", exact " << a[std::size_t(power)].str(20);
      if (c.eightDigits) {
        const oracle::Q value = oracle::Dec(numbers[0]);
        EXPECT_LE(ErrorInLastPlace(negative ? oracle::Q(-value) : value, exact, 8), oracle::Q(1, 2))
            << line << ", power " << power << ", exact " << a[std::size_t(power)].str(20);
      }
    }
    F200 power = 1;
    for (std::size_t j = 0; j < a.size(); ++j, power *= xMax)
      if (!shown[j]) {
        EXPECT_LT(abs(a[j]) * power, F200("1e-17") * yMax) << "x^" << j << " left out";
      }
    // r², r and the deviation.
    const auto [sst, sse] = oracle::SumsOfSquares(values, a);
    const bool interpolates = c.points.size() <= std::size_t(c.degree) + 1;
    const F200 r2 = interpolates ? F200(1) : F200(1 - sse / sst);
    const F200 dev = interpolates ? F200(0) : F200(sqrt(sse / F200(c.points.size() - 1 - std::size_t(c.degree))));
    const F200 expected[3] = {r2, sqrt(r2), dev};
    // The memo's last three lines, as shown.
    const QStringList memo = RegrMemoLines(f, font);
    ASSERT_GE(memo.size(), 3);
    for (int k = 0; k < 3; ++k) {
      const QString line = memo[memo.size() - 3 + k];
      const std::vector<std::string> numbers = RegrShownNumbers(line.mid(line.indexOf(u'=')).toStdU16String());
      ASSERT_FALSE(numbers.empty()) << line.toStdString();
      EXPECT_TRUE(RegrWithinHalfUnit(numbers.back(), oracle::Exactly(expected[k]))) << line.toStdString();
      if (c.eightDigits) {
        EXPECT_LE(ErrorInLastPlace(oracle::Dec(numbers.back()), oracle::Exactly(expected[k]), 8), oracle::Q(1, 2))
            << line.toStdString();
      }
    }
    std::printf("polynomial of terms, %s:", c.name);
    for (const QString& l : memo) std::printf(" %s|", l.toStdString().c_str());
    std::printf("\n");
  }
}

// The line fits of values typed as terms grow their precision as the
// polynomial's does: where the 50-digit enclosures cancel to too few digits,
// the terms are enclosed again at 1024 and 8192 bits (their logarithms
// there too) until the formula's numbers, r², r and the deviation show
// eight certain digits, each within half a unit of its last digit of the
// least-squares line of the values typed, computed in 1000 digits. At 50
// digits x of 9·10¹⁴ + k·π·10⁻⁴⁰ and x 10⁻³¹⁰ apart were refused as all
// equal, points 10⁻⁴⁵ off a line lost their deviation (it read 0), and ln x
// 10⁻⁴⁰ apart (their logarithms within 10⁻⁴⁵) digits of the slope. y typed
// as π in four ways have a spread no precision decides.
TEST_F(RegrCompute, LineFitsOfTermsGrowTheirPrecision) {
  using F = boost::multiprecision::number<boost::multiprecision::cpp_bin_float<1000>>;
  const F pi = boost::math::constants::pi<F>();
  struct Point {
    std::string x, y;
    F xv, yv;
  };
  struct Case {
    const char* name;
    int model;
    std::vector<Point> points;
    bool decided = true;  // else "Keine Ziffer mehr sicher"
  };
  const F far = F("9e14"), tiny40 = F("1e-40"), tiny45 = F("1e-45"), tiny310 = F("1e-310");
  const Case cases[] = {
      {"line, x of 9E14 + k*pi*1E-40",
       RegrLinear,
       {{"9E14+pi*1E-40", "1", far + pi * tiny40, 1},
        {"9E14+2*pi*1E-40", "sqrt(2)", far + 2 * pi * tiny40, sqrt(F(2))},
        {"9E14+3*pi*1E-40", "sqrt(3)", far + 3 * pi * tiny40, sqrt(F(3))},
        {"9E14+4*pi*1E-40", "2", far + 4 * pi * tiny40, 2}}},
      {"line, x 1E-310 apart",
       RegrLinear,
       {{"pi", "0", pi, 0},
        {"pi+1E-310", "1", pi + tiny310, 1},
        {"pi+2*1E-310", "3", pi + 2 * tiny310, 3},
        {"pi+3*1E-310", "4", pi + 3 * tiny310, 4}}},
      {"through the origin, points 1E-45 off it",
       RegrOrigin,
       {{"pi", "2*pi+1E-45", pi, 2 * pi + tiny45},
        {"2*pi", "4*pi-1E-45", 2 * pi, 4 * pi - tiny45},
        {"3*pi", "6*pi+1E-45", 3 * pi, 6 * pi + tiny45},
        {"4*pi", "8*pi+2E-45", 4 * pi, 8 * pi + 2 * tiny45}}},
      {"logarithmic, ln x 1E-40 apart",
       RegrLogarithmic,
       {{"exp(1+1E-40)", "1", exp(1 + tiny40), 1},
        {"exp(1+2E-40)", "sqrt(2)", exp(1 + 2 * tiny40), sqrt(F(2))},
        {"exp(1+3E-40)", "sqrt(3)", exp(1 + 3 * tiny40), sqrt(F(3))},
        {"exp(1+4E-40)", "2", exp(1 + 4 * tiny40), 2}}},
      {"line, y typed as pi in four ways",
       RegrLinear,
       {{"0", "pi", 0, pi}, {"1", "4*atan(1)", 1, pi}, {"2", "2*asin(1)", 2, pi}, {"3", "acos(-1)", 3, pi}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<std::string, std::string>> texts;
    for (const Point& p : c.points) texts.push_back({p.x, p.y});
    const RegrInput in = Typed(texts, c.model);
    if (!c.decided) {
      try {
        FitRegression(in);
        ADD_FAILURE() << "a fit of a spread that stays open";
      } catch (const CalcFailure& e) {
        EXPECT_EQ(e.message(), msg::NoCertainDigit);
      }
      continue;
    }
    // The oracle: the least-squares line of Y on X (X = ln x for the
    // logarithmic model), about the means, or through the origin.
    const bool origin = c.model == RegrOrigin;
    const F n = F(c.points.size());
    F mx = 0, my = 0;
    std::vector<F> X, Y;
    for (const Point& p : c.points) {
      X.push_back(c.model == RegrLogarithmic ? F(log(p.xv)) : p.xv), Y.push_back(p.yv);
      if (!origin) mx += X.back() / n, my += Y.back() / n;
    }
    F sxx = 0, sxy = 0, syy = 0;
    for (std::size_t i = 0; i < X.size(); ++i)
      sxx += (X[i] - mx) * (X[i] - mx), sxy += (X[i] - mx) * (Y[i] - my), syy += (Y[i] - my) * (Y[i] - my);
    const F r1 = sxy / sxx, r0 = my - r1 * mx;
    const F r2 = sxy * sxy / (sxx * syy), dev = sqrt((syy - sxy * sxy / sxx) / (n - 2));
    try {
      const RegrFit f = FitRegression(in);
      const std::vector<std::string> shown = RegrShownNumbers(f.regText.substr(f.regText.find(u'=')));
      std::vector<F> expected;
      if (c.model == RegrLinear) expected = {r1, r0};
      if (origin) expected = {r1};
      if (c.model == RegrLogarithmic) expected = {r0, r1};
      ASSERT_EQ(shown.size(), expected.size()) << QString::fromStdU16String(f.regText).toStdString();
      std::vector<std::pair<std::string, F>> numbers;
      for (std::size_t k = 0; k < shown.size(); ++k) numbers.push_back({shown[k], expected[k]});
      const F measures[3] = {r2, sqrt(r2), dev};
      for (std::size_t k = 0; k < 3; ++k)
        numbers.push_back({RegrShownNumbers(f.measures[k]).at(0), measures[k]});
      // Eight digits, each certain; the sign is the formula's.
      for (const auto& [text, exact] : numbers)
        EXPECT_LE(ErrorInLastPlace(abs(oracle::Dec(text)), oracle::Exactly(F(abs(exact))), 8), oracle::Q(1, 2))
            << text << ", exact " << exact.str(20);
      std::printf("line of terms, %s: %s | %s | %s | %s\n", c.name,
                  QString::fromStdU16String(f.regText).toStdString().c_str(),
                  QString::fromStdU16String(f.measures[0]).toStdString().c_str(),
                  QString::fromStdU16String(f.measures[1]).toStdString().c_str(),
                  QString::fromStdU16String(f.measures[2]).toStdString().c_str());
    } catch (const CalcFailure& e) {
      ADD_FAILURE() << "failed with message " << e.message();
    }
  }
}

// Where no precision decides, the fit says so: y typed as π in three ways
// has a spread that every enclosure leaves at 0 or above it, so r² is open
// at every precision the fit grows to.
TEST_F(RegrCompute, TermDataThatNoPrecisionDecidesHaveNoCertainDigit) {
  const RegrInput in =
      Typed({{"0", "pi"}, {"1", "4*atan(1)"}, {"2", "2*asin(1)"}, {"3", "pi"}, {"4", "acos(-1)"}}, RegrPolynomial, 2);
  try {
    FitRegression(in);
    ADD_FAILURE() << "a fit of a spread that stays open";
  } catch (const CalcFailure& e) {
    EXPECT_EQ(e.message(), msg::NoCertainDigit);
  }
}

}  // namespace
}  // namespace zw
