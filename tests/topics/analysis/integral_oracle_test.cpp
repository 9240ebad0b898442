// The integral's numbers against GSL's adaptive QAGS (an independent
// quadrature over the same terms): a table of terms with and without jumps,
// and random terms and intervals at random scales. Only digits the memo
// shows are compared, and the worst error of all is printed and bounded.
#include <gsl/gsl_errno.h>
#include <gsl/gsl_integration.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "common/TextMeasurer.h"
#include "kernel/Evaluator.h"
#include "kernel/Format.h"
#include "kernel/PowersOfTen.h"
#include "tests/topics/analysis/IntegralCases.h"
#include "topics/analysis/Integral.h"
#include "topics/frame/InputRejected.h"

namespace zw {
namespace {

using integral_cases::kIntegralTexts;

// The integral with its moments.
IntegralInput OracleCase(const std::string& f1, const std::string& f2, Extended a, Extended b) {
  IntegralInput in = integral_cases::IntegralInputOf(QString::fromStdString(f1), QString::fromStdString(f2), a, b);
  in.moments = true;
  return in;
}

// The integrand as GSL sees it: the evaluator's value of the term.
struct Integrand {
  std::u16string text;
  FormulaContext context;
};
double At(double x, void* p) {
  const auto* t = static_cast<const Integrand*>(p);
  Extended v = 0;
  std::int32_t err = 0;
  EvaluateFormula(t->text, v, err, x, t->context);
  return err == 0 ? double(v) : std::nan("");
}

struct Qags {
  double value = 0, error = 0;
  int status = 0;
};
// QAGS; with the places where the integrand jumps or has a kink, QAGP (the
// same algorithm, told where those places are: without them QAGS takes a
// jump for a singularity to extrapolate over, and can be off in the fourth
// digit while it reports success).
Qags QagsOf(const std::u16string& term, double a, double b, const std::vector<double>& breaks = {}) {
  static gsl_integration_workspace* w = gsl_integration_workspace_alloc(20000);
  Integrand t{term, {}};
  t.context.AngleMode = 1;
  gsl_function F{&At, &t};
  Qags q;
  std::vector<double> points{std::min(a, b)};
  for (double p : breaks)
    if (p > std::min(a, b) && p < std::max(a, b)) points.push_back(p);
  std::sort(points.begin() + 1, points.end());
  points.push_back(std::max(a, b));
  if (points.size() == 2) {
    q.status = gsl_integration_qags(&F, a, b, 0, 1e-11, 20000, w, &q.value, &q.error);
  } else {
    q.status = gsl_integration_qagp(&F, points.data(), points.size(), 0, 1e-11, 20000, w, &q.value, &q.error);
    if (b < a) q.value = -q.value;
  }
  return q;
}

std::string ShownText(double v) { return QString::fromStdU16String(FormatReal(6, v)).toStdString(); }

// Whether the oracle's digits are known: every value within its uncertainty
// shows alike (next to a rounding step of the sixth digit they are not,
// however small the uncertainty).
bool Certain(double oracle, double uncertain) {
  return ShownText(oracle - uncertain) == ShownText(oracle + uncertain);
}

// The unit of the last digit FormatReal(6, v) shows: the sixth significant
// one, or the sixth decimal below 1e-4 (fixed notation there).
double LastDigit(double v) {
  return std::fabs(v) < 1e-4 ? 1e-6 : double(NearestPowerOfTen(DecadeOf(std::fabs(v)) - 5));
}

// The worst difference seen, in units of the last digit shown.
struct Worst {
  double units = 0;
  std::string where;
  void see(double u, const std::string& what) {
    if (u > units) units = u, where = what;
  }
};

// The computation, a refusal reported as a failure.
bool Computed(const IntegralInput& in, IntegralResult& r) {
  const FixedWidthMeasurer memo;
  try {
    r = ComputeIntegral(in, kIntegralTexts, memo);
    return true;
  } catch (const InputRejected& e) {
    ADD_FAILURE() << "refused with message " << e.message();
    return false;
  }
}

// Our four sums against QAGS of the same integrands: the digits shown are
// QAGS's, and the difference is below a unit of the last of them.
void Compare(const IntegralInput& in, const std::vector<double>& breaks, Worst& worst) {
  const std::string f1 = QString::fromStdU16String(in.f1).toStdString();
  const std::string f2 = QString::fromStdU16String(in.f2).toStdString();
  const std::string what = f1 + " - (" + f2 + ") on [" + std::to_string(double(in.a)) + "; " +
                           std::to_string(double(in.b)) + "]";
  SCOPED_TRACE(what);
  IntegralResult r;
  if (!Computed(in, r)) return;
  const std::u16string d = u"(" + in.f1 + u")-(" + in.f2 + u")";
  const double a = double(in.a), b = double(in.b);
  struct Sum {
    const char* name;
    std::u16string integrand;
    double ours, error;
  } sums[] = {
      {"A1", d, double(r.sums.A1), double(r.errors.A1)},
      {"A2", u"abs(" + d + u")", double(r.sums.A2), double(r.errors.A2)},
      {"Mx", u"((" + in.f1 + u")^2-(" + in.f2 + u")^2)/2", double(r.sums.Mx), double(r.errors.Mx)},
      {"My", u"x*(" + d + u")", double(r.sums.My), double(r.errors.My)},
  };
  for (const Sum& s : sums) {
    if (!in.moments && s.name[0] == 'M') continue;
    Qags q = QagsOf(s.integrand, a, b, breaks);
    // The absolute area is one whichever way the interval runs.
    if (s.name[1] == '2') q.value = std::fabs(q.value);
    // The size the rounding of the sum's values has: ∫ |integrand|.
    const double scale = std::max(std::fabs(QagsOf(u"abs(" + s.integrand + u")", a, b, breaks).value), 1e-300);
    // QAGS's points are doubles: far from 0 they move by a unit of their
    // last place, and a steep integrand's value with them. What QAGS cannot
    // tell apart is not compared.
    const double points = 200 * DBL_EPSILON * std::max(std::fabs(a), std::fabs(b)) / std::fabs(b - a) * scale;
    const double uncertain = q.error + points + 1e-14 * scale;
    const double units = std::max(0.0, std::fabs(s.ours - q.value) - uncertain) / LastDigit(q.value);
    worst.see(units, what.substr(0, 160) + " " + s.name);
    EXPECT_LT(units, 1) << s.name << " ours " << s.ours << " ± " << s.error << ", QAGS " << q.value << " ± "
                        << q.error << " (status " << q.status << ")";
    if (std::fabs(q.value) > 10 * uncertain && Certain(q.value, uncertain)) {
      EXPECT_EQ(ShownText(s.ours), ShownText(q.value)) << s.name << " QAGS status " << q.status;
    }
  }
}

struct Row {
  const char* f1;
  const char* f2;
  double a, b;
  std::vector<double> breaks;  // where the integrands jump or have a kink
};

TEST(IntegralOracleTest, TableAgainstQags) {
  gsl_set_error_handler_off();
  const double pi = 3.14159265358979;
  const Row rows[] = {
      // Smooth terms, some with an end where they or their slope have no value.
      {"1/x", "", 1, 10, {}},
      {"x^2", "", 0, 1, {}},
      {"sin(x)", "", 0, pi, {}},
      {"exp(-x^2)", "", -3, 3, {}},
      {"sqrt(x)", "", 0, 1, {}},
      {"ln(x)", "", 0, 1, {}},
      {"atan(x)", "", -5, 5, {}},
      {"cos(x)^2", "", 0, 2 * pi, {}},
      {"1/(1+x^2)", "", -1000, 1000, {}},
      {"exp(x)", "", 0, 50, {}},
      {"x^3-2x", "", -2, 3, {}},
      {"sin(x)/x", "", -10, 11, {}},
      {"abs(x-1/3)", "", -1, 1, {1.0 / 3}},
      {"sqrt(1-x^2)", "", -1, 1, {}},
      {"tan(x)", "", 0, 1.5, {}},
      {"x^10", "", 0, 2, {}},
      {"exp(-x)*sin(5x)", "", 0, 10, {}},
      {"x", "x^2", 0, 1, {}},
      {"sin(x)", "cos(x)", 0, 5, {}},
      // Scales.
      {"x^2", "", 0, 1e-5, {}},
      {"x", "", 1e6, 1e6 + 1, {}},
      {"1e-20*x", "", 0, 1, {}},
      {"x^2", "", -1e5, 2e5, {}},
      {"1e15*exp(-x)", "", 0, 3, {}},
      {"x^2", "", 1, 0, {}},
      // Jumps (and kinks).
      {"sgn(x)", "", -1, 2, {0}},
      {"int(x)", "", 0, 10.3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      // int of a negative number jumps 1e-7 before each whole number.
      {"int(x)", "", -2.5, 2.5, {-2.0000001, -1.0000001, -0.0000001, 1, 2}},
      {"sgn(sin(x))", "", 0, 10, {pi, 2 * pi, 3 * pi}},
      {"x*int(x)", "", 0, 3.7, {1, 2, 3}},
      {"rect(x)", "", -1, 1, {-0.5, 0.5}},
      {"int(x^2)", "", 0, 3, {1, std::sqrt(2.0), std::sqrt(3.0), 2, std::sqrt(5.0), std::sqrt(6.0), std::sqrt(7.0), std::sqrt(8.0)}},
      {"sgn(x-0.3)*x^2", "", -1, 1, {0.3}},
      {"fak(x)", "", 0, 4.2, {1.5, 2.5, 3.5}},
      {"sgn(x-2)/x", "", 1, 10, {2}},
      {"int(10x)/10", "", 0, 1, {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9}},
      {"exp(int(x))", "", 0, 3, {1, 2}},
      {"abs(sin(x))", "", 0, 10, {pi, 2 * pi, 3 * pi}},
      {"sgn(x)*sqrt(abs(x))", "", -1, 4, {0}},
      {"int(x)", "x/2", 0, 4.5, {1, 2, 3, 4}},
  };
  static_assert(sizeof rows / sizeof rows[0] >= 30);
  Worst worst;
  for (const Row& row : rows) Compare(OracleCase(row.f1, row.f2, row.a, row.b), row.breaks, worst);
  std::printf("integral against QAGS, %zu terms: worst difference %.3g units of the last digit shown (%s)\n",
              sizeof rows / sizeof rows[0], worst.units, worst.where.c_str());
  // The digits shown are known: the difference stays below one unit of the last.
  EXPECT_LT(worst.units, 1);
}

// The rows of the issue: every digit shown is right.
TEST(IntegralOracleTest, ShownDigits) {
  const FixedWidthMeasurer memo;
  const IntegralResult r = ComputeIntegral(OracleCase("1/x", "", 1, 10), kIntegralTexts, memo);
  EXPECT_TRUE(r.lines.join(u'\n').contains(QStringLiteral("A₁ = 2,30259"))) << r.lines.join(u'\n').toStdString();
  // ∫ int(x) over [0; 10.3] is 45 + 10 · 0.3; ∫ sgn(x) over [-1; 2] is 1.
  EXPECT_NEAR(double(ComputeIntegral(OracleCase("int(x)", "", 0, 10.3), kIntegralTexts, memo).sums.A1), 48, 1e-12);
  EXPECT_NEAR(double(ComputeIntegral(OracleCase("sgn(x)", "", -1, 2), kIntegralTexts, memo).sums.A1), 1, 1e-15);
  // int of a negative number jumps 1e-7 before each whole number: over
  // [-2.5; 2.5] that is 2 − (3 · (0.5 − 1e-7) + 2 + 1) = −2.4999997.
  EXPECT_NEAR(double(ComputeIntegral(OracleCase("int(x)", "", -2.5, 2.5), kIntegralTexts, memo).sums.A1), -2.4999997, 1e-12);
  // ∫ 1/sqrt(x) over [0; 1] is 2; its moment about the x-axis, ∫ 1/(2x),
  // does not exist: asked for, it is refused, and the centroid, whose ys
  // it is, is left out.
  IntegralInput root = OracleCase("1/sqrt(x)", "", 0, 1);
  root.moments = false;
  const IntegralResult areas = ComputeIntegral(root, kIntegralTexts, memo);
  EXPECT_NEAR(double(areas.sums.A1), 2, 5e-7);
  EXPECT_FALSE(areas.sums.centroid);
  root.moments = true;
  try {
    ComputeIntegral(root, kIntegralTexts, memo);
    ADD_FAILURE() << "not refused";
  } catch (const InputRejected& e) {
    EXPECT_EQ(e.message(), 20);
  }
  // A sum that is 0 up to the rounding of the values shows 0.
  EXPECT_EQ(ComputeIntegral(OracleCase("sin(x)", "", 0, 2 * 3.14159265358979323846L), kIntegralTexts, memo).sums.A1, 0);
}

// Random terms of the shapes users integrate, with and without steps, with
// values from 1e-12 to 1e13, over intervals at random places and widths.
TEST(IntegralOracleTest, RandomTermsAtRandomScales) {
  gsl_set_error_handler_off();
  std::mt19937_64 random(20261212);
  auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  // Numbers as the evaluator reads them, whatever the locale and the size.
  auto fixed = [](double v, int decimals) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, decimals).ptr;
    return std::string(text, end);
  };
  auto literal = [&](double v) {
    if (v == 0) return std::string("0");
    const int e = int(std::floor(std::log10(std::fabs(v))));
    return "(" + fixed(v / std::pow(10.0, e), 16) + "*10^(" + std::to_string(e) + "))";
  };
  // A random number and its text with six decimals (the value is the text's).
  double value = 0;
  auto number = [&](double lo, double hi) {
    const std::string text = fixed(uniform(lo, hi), 6);
    std::from_chars(text.data(), text.data() + text.size(), value);
    return text;
  };
  Worst worst;
  constexpr int kTerms = 300;
  for (int i = 0; i < kTerms; ++i) {
    // Places from 1e-3 to 1e6 either side of 0, widths from 1e-5 to 10
    // times the place (the interval's points keep their digits).
    const double a = std::pow(10.0, uniform(-3, 6)) * (uniform(0, 1) < 0.5 ? -1 : 1);
    const double width = std::max(std::fabs(a), 1e-3) * std::pow(10.0, uniform(-5, 1));
    const double b = a + width;
    // u: x brought to about [-1; 1] over the interval, so each shape shows
    // a few features there whatever the scale.
    const std::string U = "((x-" + literal(a + width / 2) + ")/" + literal(width / 2) + ")";
    // The places where a shape jumps or has a kink, in u.
    std::vector<double> breaksU;
    std::string term;
    switch (i % 10) {
      case 0: term = number(-3, 3) + "*" + U + "^3+" + number(-3, 3) + "*" + U; break;
      case 1: term = "exp(-" + number(0.5, 4) + "*" + U + "^2)"; break;
      case 2: term = "sin(" + number(1, 12) + "*" + U + ")"; break;
      case 3: term = "1/(1+" + number(1, 20) + "*" + U + "^2)"; break;
      case 4: term = "sqrt(" + number(1.01, 3) + "+" + U + ")"; break;
      case 5: {
        term = "abs(" + U + "-(" + number(-0.9, 0.9) + "))";
        breaksU = {value};
        break;
      }
      case 6: {
        term = "sgn(" + U + "-(" + number(-0.9, 0.9) + "))*" + U + "^2";
        breaksU = {value};
        break;
      }
      case 7: {
        term = "int(" + number(1, 6) + "*" + U + ")";
        // int(t) jumps at the whole numbers from 1 up, and 1e-7 before 0, -1, -2, …
        for (int n = -7; n <= 7; ++n) breaksU.push_back((n >= 1 ? n : n - 1e-7) / value);
        break;
      }
      case 8: term = "exp(" + U + ")*cos(" + number(1, 8) + "*" + U + ")"; break;
      default: {
        term = "rect(" + number(0.6, 2) + "*" + U + ")+" + U;
        breaksU = {-0.5 / value, 0.5 / value};
        break;
      }
    }
    std::vector<double> breaks;
    for (double u : breaksU) breaks.push_back(a + width / 2 + u * (width / 2));
    // The size of the values at random too.
    term = number(1, 9) + "*10^(" + std::to_string(int(uniform(-12, 12))) + ")*(" + term + ")";
    IntegralInput in = OracleCase(term, "", a, b);
    in.moments = false;
    Compare(in, breaks, worst);
  }
  std::printf("integral against QAGS, %d random terms: worst difference %.3g units of the last digit shown (%s)\n",
              kTerms, worst.units, worst.where.c_str());
  EXPECT_LT(worst.units, 1);
}

// ----- volumes of revolution --------------------------------------------------

// The solid the area between ƒ1 and ƒ2 sweeps, integrated here another way:
// about the x-axis slice by slice, π(R² − r²) with r = 0 where the segment
// from ƒ2 to ƒ1 meets the axis; about the y-axis shell by shell over the
// radius ρ, 2πρ·|I(ρ) ∪ I(−ρ)|, I(x) the segment at x (none outside [a; b]).
struct Solid {
  std::u16string f1, f2;
  double lo, hi;
  FormulaContext context;
  bool at(double x, double& y1, double& y2) const {
    Extended v1 = 0, v2 = 0;
    std::int32_t e1 = 0, e2 = 0;
    EvaluateFormula(f1, v1, e1, x, context);
    EvaluateFormula(f2, v2, e2, x, context);
    y1 = double(v1), y2 = double(v2);
    return e1 == 0 && e2 == 0;
  }
};
double Slice(double x, void* p) {
  double a = 0, b = 0;
  if (!static_cast<const Solid*>(p)->at(x, a, b)) return std::nan("");
  const double big = std::max(std::fabs(a), std::fabs(b)), small = std::min(std::fabs(a), std::fabs(b));
  return a * b <= 0 ? big * big : big * big - small * small;
}
double Shell(double rho, void* p) {
  const auto* s = static_cast<const Solid*>(p);
  double lo1 = 0, hi1 = 0, lo2 = 0, hi2 = 0;
  bool right = rho >= s->lo && rho <= s->hi, left = -rho >= s->lo && -rho <= s->hi && rho != 0;
  if (right) {
    double a = 0, b = 0;
    if (!s->at(rho, a, b)) return std::nan("");
    lo1 = std::min(a, b), hi1 = std::max(a, b);
  }
  if (left) {
    double a = 0, b = 0;
    if (!s->at(-rho, a, b)) return std::nan("");
    lo2 = std::min(a, b), hi2 = std::max(a, b);
  }
  double h = (right ? hi1 - lo1 : 0) + (left ? hi2 - lo2 : 0);
  if (right && left) h -= std::max(0.0, std::min(hi1, hi2) - std::max(lo1, lo2));
  return rho * h;
}

// QAGP of one of them over [lo; hi] split at the breaks.
Qags QagpOf(double (*f)(double, void*), Solid& solid, double lo, double hi, std::vector<double> breaks) {
  static gsl_integration_workspace* w = gsl_integration_workspace_alloc(20000);
  gsl_function F{f, &solid};
  std::vector<double> points{lo};
  std::sort(breaks.begin(), breaks.end());
  for (double b : breaks)
    if (b > lo && b < hi) points.push_back(b);
  points.push_back(hi);
  Qags q;
  q.status = gsl_integration_qagp(&F, points.data(), points.size(), 0, 1e-11, 20000, w, &q.value, &q.error);
  return q;
}

// The two volume lines against the oracle, digit by digit; the worst
// difference in units of the last digit shown.
void CompareVolumes(const char* f1, const char* f2, double a, double b, std::vector<double> kinks, Worst& worst) {
  IntegralInput in = OracleCase(f1, f2, a, b);
  in.moments = false;
  in.volumes = true;
  const std::string what = std::string(f1) + " - (" + f2 + ") on [" + std::to_string(a) + "; " + std::to_string(b) + "]";
  SCOPED_TRACE(what);
  IntegralResult r;
  if (!Computed(in, r)) return;
  Solid solid{in.f1, in.f2, std::min(a, b), std::max(a, b), in.context};
  const double lo = solid.lo, hi = solid.hi;
  const Qags vx = QagpOf(&Slice, solid, lo, hi, kinks);
  // The shells: radii from the axis or the near end to the far end, split
  // where one side of the interval ends and at the kinks' distances.
  std::vector<double> radii{std::min(-lo, hi)};
  for (double k : kinks) radii.push_back(std::fabs(k));
  const double inner = lo >= 0 ? lo : hi <= 0 ? -hi : 0, outer = std::max(std::fabs(lo), std::fabs(hi));
  Qags vy = QagpOf(&Shell, solid, inner, outer, radii);
  vy.value *= 2, vy.error *= 2;
  const double pi = 3.14159265358979323846;
  const struct {
    const char* name;
    double ours, oracle, error;
  } values[] = {
      {"Vx/pi", double(r.sums.VxPi), vx.value, vx.error},
      {"Vx", double(r.sums.Vx), vx.value * pi, vx.error * pi},
      {"Vy/pi", double(r.sums.VyPi), vy.value, vy.error},
      {"Vy", double(r.sums.Vy), vy.value * pi, vy.error * pi},
  };
  for (const auto& v : values) {
    EXPECT_GE(v.ours, 0) << v.name;
    const double uncertain = v.error + 1e-12 * std::fabs(v.oracle);
    const double units = std::max(0.0, std::fabs(v.ours - v.oracle) - uncertain) / LastDigit(v.oracle);
    worst.see(units, what + " " + v.name);
    EXPECT_LT(units, 1) << v.name << " ours " << v.ours << ", QAGP " << v.oracle << " ± " << v.error;
    if (std::fabs(v.oracle) > 10 * uncertain && Certain(v.oracle, uncertain)) {
      EXPECT_EQ(ShownText(v.ours), ShownText(v.oracle)) << v.name;
    }
  }
}

TEST(IntegralOracleTest, VolumesOfTheSolidsThatTurn) {
  gsl_set_error_handler_off();
  const double pi = 3.14159265358979;
  const FixedWidthMeasurer memo;
  // The worked cases: sin x over a period, the half disc (a ball about the
  // x-axis, a half ball about the y-axis), and both with reversed limits.
  const struct {
    const char* f1;
    double a, b;
    const char* vx;
    const char* vy;
  } worked[] = {
      {"sin(x)", 0, 2 * 3.14159265358979323846, "Vx = 3,14159·pi = 9,8696", "Vy = 25,1327·pi = 78,9568"},
      {"sqrt(1-x^2)", -1, 1, "Vx = 1,33333·pi = 4,18879", "Vy = 0,666667·pi = 2,0944"},
      {"sqrt(1-x^2)", 1, -1, "Vx = 1,33333·pi = 4,18879", "Vy = 0,666667·pi = 2,0944"},
      {"x^2", 0, 1, "Vx = 0,2·pi = 0,628319", "Vy = 0,5·pi = 1,5708"},
  };
  for (const auto& c : worked) {
    IntegralInput in = OracleCase(c.f1, "", c.a, c.b);
    in.moments = false;
    in.volumes = true;
    const QString text = ComputeIntegral(in, kIntegralTexts, memo).lines.join(u'\n');
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.vx))) << c.f1 << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.vy))) << c.f1 << "\n" << text.toStdString();
  }
  const struct {
    const char* f1;
    const char* f2;
    double a, b;
    std::vector<double> kinks;
  } rows[] = {
      {"sin(x)", "", 0, 2 * pi, {pi}},
      {"sqrt(1-x^2)", "", -1, 1, {}},
      {"x+2", "", -1, 1, {}},           // the right side's shells cover the left side's
      {"1", "", -1, 2, {}},             // a cylinder of radius 2
      {"1", "-1", 0, 1, {}},            // a segment across the x-axis sweeps a disc
      {"0", "x", 0, 1, {}},             // a cone, whichever term is above
      {"x^2", "x", 0, 1, {}},
      {"cos(x)", "", -4, 1, {-pi / 2, -3 * pi / 2}},
      {"x^3-x", "", -1.5, 2, {-1, 0, 1}},
      {"exp(x)", "sin(3x)", -2, 0.5, {}},
      {"2+sin(5x)", "1+x^2/10", -3, 2, {}},
      {"1/(1+x^2)", "", -10, 3, {}},
      {"abs(x-0.3)", "", -1, 1, {0.3}},
      {"x", "", 2, 5, {}},
      {"x", "", -5, -2, {}},
  };
  Worst worst;
  for (const auto& row : rows) CompareVolumes(row.f1, row.f2, row.a, row.b, row.kinks, worst);
  // Random polynomials and waves over intervals on either side of the axis
  // or across it, at random widths.
  std::mt19937_64 random(4242);
  auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  for (int i = 0; i < 60; ++i) {
    char f1[160], f2[160];
    std::snprintf(f1, sizeof f1, "%.3f+%.3f*x+%.3f*x^2", uniform(-2, 2), uniform(-2, 2), uniform(-1, 1));
    std::snprintf(f2, sizeof f2, i % 2 ? "%.3f*sin(%.3f*x)" : "%.3f*x", uniform(-2, 2), uniform(0.5, 3));
    const double a = uniform(-4, 2), b = a + uniform(0.1, 5);
    CompareVolumes(f1, f2, a, b, {}, worst);
  }
  std::printf("volumes against QAGP: worst difference %.3g units of the last digit shown (%s)\n", worst.units,
              worst.where.c_str());
  EXPECT_LT(worst.units, 1);
}

}  // namespace
}  // namespace zw
