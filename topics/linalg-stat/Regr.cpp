#include "topics/linalg-stat/Regr.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "charts/SavedItemPen.h"
#include "charts/VIrada.h"
#include "kernel/CalcFailure.h"
#include "kernel/Format.h"
#include "kernel/Matrix.h"
#include "kernel/RealHelpers.h"
#include "kernel/TextPadding.h"
#include "numerics/CurveFit.h"
#include "shell/texts/Texts.h"
#include "topics/frame/ChartHelpers.h"
#include "topics/frame/InputRejected.h"

namespace zw {

namespace {

constexpr TextItem kRegrDe[] = {
    {1, u"Zu gegebenen Wertepaaren wird eine Kurvenanpassung durchgeführt. Sie können zwischen folgenden "
        u"Anpassungen wählen und bei Bedarf alle Punkte in x- oder y-Richtung verschieben bzw. strecken."},
    {11, u"Ursprungsgerade"},
    {12, u"Lineare Regression"},
    {13, u"Geometrische Regression"},
    {14, u"Exponentielle Regression"},
    {15, u"Logarithmische Regression"},
    {16, u"Polynom-Regression"},
    {31, u"Regressionstyp :"},
    {32, u"Verschiebung"},
    {33, u"Streckung"},
    {34, u"Bestimmtheitsmaß"},
    {35, u"Korrelationskoeff."},
    {36, u"Standardabweichung"},
    {37, u"Umkehrfunktion"},
    {38, u"Werte"},
};
constexpr TextItem kRegrEn[] = {
    {1, u"The regression curve to fit a sample of points is calculated. You can choose between the following "
        u"types of regression and can if necessary shift or stretch all points in x- or y-direction."},
    {11, u"Proportional regression"},
    {12, u"Linear regression"},
    {13, u"Geometrical regression"},
    {14, u"Exponential regression"},
    {15, u"Logarithmic regression"},
    {16, u"Polynom regression"},
    {31, u"Type of regression :"},
    {32, u"Displacement"},
    {33, u"Stretching"},
    {34, u"Coeff.of determin."},
    {35, u"Correlation coeff."},
    {36, u"Standard deviation"},
    {37, u"Inverse function"},
    {38, u"Values"},
};
constexpr TextItem kRegrFr[] = {
    {1, u"Calcule la courbe de régression d'une série de points. Vous pouvez choisir entre les types de "
        u"régression suivants et, si besoin, décaler ou étirer tous les points en direction x ou y."},
    {11, u"Droite par l'origine"},
    {12, u"Régression linéaire"},
    {13, u"Régression géométrique"},
    {14, u"Régression exponentielle"},
    {15, u"Régression logarithmique"},
    {16, u"Régression polynomiale"},
    {31, u"Type de régression :"},
    {32, u"Translation"},
    {33, u"Dilatation"},
    {34, u"Coeff. de détermin."},
    {35, u"Coeff. de corrélation"},
    {36, u"Écart type"},
    {37, u"Fonction réciproque"},
    {38, u"valeurs"},
};

const std::u16string kDot = ksym::MulDotSign;

[[noreturn]] void Improper() { throw CalcFailure(msg::ImproperData); }

Extended Div(Extended a, Extended b) {
  if (b == 0) Improper();
  const Extended q = a / b;
  if (!std::isfinite(q)) Improper();
  return q;
}

Extended Ln(Extended v) {
  if (!(v > 0)) Improper();
  return std::log(v);
}

Extended Exp(Extended v) {
  const Extended e = std::exp(v);
  if (!std::isfinite(e)) Improper();
  return e;
}

// Eight digits; a slope of 1e-20 reads "1E-20", not "0".
std::u16string F8(Extended x) { return FormatRealVisible(8, x); }
std::u16string T8(Extended x) { return FormatTerm(8, x); }
std::u16string P8(Extended x) {
  const std::u16string s = F8(x);
  return !s.empty() && s[0] == u'-' ? u"(" + s + u")" : s;
}

// The transformed points, X and Y optionally logarithmised (a value ≤ 0
// raises).
template <bool LnX, bool LnY>
void TransformAll(const std::vector<TVec2>& points, const RegrFit& f, std::vector<Extended>& X,
                  std::vector<Extended>& Y) {
  const Extended dx = f.dx, sx = f.sx, dy = f.dy, sy = f.sy;
  X.resize(points.size());
  Y.resize(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    Extended x = (points[i].x + dx) * sx, y = (points[i].y + dy) * sy;
    if constexpr (LnX) x = Ln(x);
    if constexpr (LnY) y = Ln(y);
    X[i] = x, Y[i] = y;
  }
}

// The means and the sums of squares and products of the deviations from
// them, in two passes: sums of the raw values lose the digits a spread
// shares with the mean (1023 points near x = 1e5 lost 7 of the intercept's
// 8 digits). The second pass corrects the rounded means by the deviations'
// own sums, so the result does not depend on how the mean was rounded.
struct CentredSums {
  Extended meanX = 0, meanY = 0, Sxx = 0, Syy = 0, Sxy = 0;
};

// point(i) gives the i-th (X, Y). Each pass's loop holds no call once
// point is inlined, so its sums stay in the FPU's registers.
template <typename Point>
CentredSums CentredSumsOf(std::size_t count, Point point) {
  const Extended n = Extended(count);
  Extended sx = 0, sy = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const auto [x, y] = point(i);
    sx += x, sy += y;
  }
  const Extended mx = sx / n, my = sy / n;
  Extended ex = 0, ey = 0, sxx = 0, syy = 0, sxy = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const auto [x, y] = point(i);
    const Extended u = x - mx, v = y - my;
    ex += u, ey += v, sxx += u * u, syy += v * v, sxy += u * v;
  }
  CentredSums c;
  c.meanX = mx + ex / n;
  c.meanY = my + ey / n;
  c.Sxx = sxx - ex * ex / n;
  c.Syy = syy - ey * ey / n;
  c.Sxy = sxy - ex * ey / n;
  return c;
}

Extended MeanOf(const std::vector<Extended>& v) {
  Extended s = 0;
  for (Extended x : v) s += x;
  return s / Extended(v.size());
}

CentredSums CentredSumsOf(const std::vector<Extended>& X, const std::vector<Extended>& Y) {
  return CentredSumsOf(X.size(), [&](std::size_t i) { return std::pair{X[i], Y[i]}; });
}

// Least-squares line through the transformed points, X and Y optionally
// logarithmised, optionally through the origin: r0, r1, r2 and st. With an
// intercept the sums are centred; r² = r1·Sxy / Syy of the centred sums (the
// explained part over the whole spread), computed from the slope found. The
// plain models transform each point as they read it; the logarithmic ones
// take their logarithms once.
void LinearFit(const RegrInput& in, RegrFit& f, bool lnX, bool lnY, bool origin) {
  const std::vector<TVec2>& p = in.points;
  const Extended n = Extended(p.size());
  const Extended dx = f.dx, sx = f.sx, dy = f.dy, sy = f.sy;
  const auto plain = [&](std::size_t i) { return std::pair{(p[i].x + dx) * sx, (p[i].y + dy) * sy}; };
  if (origin) {
    // The line through the origin needs no spread of X, only X ≠ 0; its
    // sums are the raw ones, about the origin.
    Extended Sxx = 0, Syy = 0, Sxy = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
      const auto [X, Y] = plain(i);
      Sxx += X * X, Syy += Y * Y, Sxy += X * Y;
    }
    f.r1 = Div(Sxy, Sxx);
    f.r0 = 0;
    f.r2 = Div(Sxy * Sxy, Syy * Sxx);
    f.st = n < 3 ? 0 : (Syy - Sxy * f.r1) / (n - 2);
    if (n < 3) f.r2 = 1;
    return;
  }
  CentredSums c;
  if (!lnX && !lnY) {
    c = CentredSumsOf(p.size(), plain);
  } else {
    std::vector<Extended> X, Y;
    if (lnX)
      lnY ? TransformAll<true, true>(p, f, X, Y) : TransformAll<true, false>(p, f, X, Y);
    else
      TransformAll<false, true>(p, f, X, Y);
    c = CentredSumsOf(X, Y);
  }
  f.r1 = Div(c.Sxy, c.Sxx);
  f.r0 = c.meanY - c.meanX * f.r1;
  if (n < 3) {
    f.r2 = 1, f.st = 0;
    return;
  }
  const Extended a = c.Sxy * f.r1, g = c.Syy;
  f.r2 = Div(a, g);
  f.st = std::fabs(g - a) / (n - 2);
}

// Polynomial least squares through the centred and scaled SVD fit, expanded
// to powers of X. The points are centred in extended precision before the
// fit (which works in doubles), so data far from the origin keep their
// digits. A coefficient whose term stays below 1e-14 of the largest |Y| all
// over the data's x range is taken as 0: the limit follows the data, so
// y = 1e-16·x² keeps its one term. r² = SSR / SST from the coefficients
// kept, SSR = Σ_j a_j·Σ (X^j − mean X^j)(Y − mean Y) = Σ (p(X) − a0)(Y − mean
// Y), both sums centred, p evaluated about the centre.
void PolyFit(const RegrInput& in, RegrFit& f) {
  const int n = int(in.points.size());
  const int d = std::clamp(std::min(in.degree, n - 1), 1, RegrMaxDegree);
  f.degree = d;
  std::vector<Extended> X, Y;
  TransformAll<false, false>(in.points, f, X, Y);
  const Extended mx = MeanOf(X), my = MeanOf(Y);
  TCurveFit fit;
  Extended xMax = 0, yMax = 0;
  for (std::size_t i = 0; i < X.size(); ++i) {
    const double x = double(X[i] - mx), y = double(Y[i] - my);
    if (!std::isfinite(x) || !std::isfinite(y)) Improper();
    fit.EnterStatValue(x, y);
    xMax = std::max(xMax, std::fabs(X[i]));
    yMax = std::max(yMax, std::fabs(Y[i]));
  }
  std::vector<double> c;
  double m = 0, quality = 0;
  bool deficient = false;
  if (!fit.CalcCenteredPolyFit(std::uint8_t(d), c, m, quality, deficient) || deficient) Improper();
  // my + Σ c_k·(X − s)^k, s = mx + m, in powers of X:
  // a_j = Σ_{k ≥ j} c_k·C(k, j)·(−s)^(k − j).
  const Extended shift = mx + Extended(m);
  f.centre = shift;
  for (int k = 0; k <= d; ++k) f.centred[std::size_t(k)] = Extended(c[std::size_t(k)]);
  f.centred[0] += my;
  std::array<Extended, RegrMaxDegree + 1> a{};
  a[0] = my;
  for (int k = 0; k <= d; ++k) {
    Extended binom = 1, mp = 1;  // C(k, j) and (−s)^(k − j), j running down from k
    for (int j = k; j >= 0; --j) {
      a[std::size_t(j)] += Extended(c[std::size_t(k)]) * binom * mp;
      binom = binom * j / (k - j + 1);
      mp *= -shift;
    }
  }
  Extended power = 1;  // xMax^j
  for (int j = 0; j <= d; ++j, power *= xMax) {
    const Extended aj = a[std::size_t(j)];
    if (!std::isfinite(aj)) Improper();
    const bool negligible = std::fabs(aj) * power < RelativeZero * yMax;
    f.coeffs[std::size_t(j)] = negligible ? 0 : aj;
    f.dropped[std::size_t(j)] = negligible ? aj : 0;
  }
  if (d >= n - 1) {
    f.r2 = 1, f.st = 0;
    return;
  }
  std::vector<Extended> P(X.size());
  for (std::size_t i = 0; i < X.size(); ++i) P[i] = EvaluateRegression(f, X[i]);
  const CentredSums s = CentredSumsOf(P, Y);
  const Extended ssr = s.Sxy, sst = s.Syy;
  f.r2 = Div(ssr, sst);
  f.st = std::fabs(sst - ssr) / (n - 1 - d);
}

void PolyLines(RegrFit& f) {
  f.polyText.assign(1, u" y = ");
  bool first = true;
  for (int j = 0; j <= f.degree; ++j) {
    const Extended c = f.coeffs[std::size_t(j)];
    if (c == 0) continue;
    std::u16string term = T8(c);
    if (j == 1) term += kDot + u"x";
    if (j >= 2) term += kDot + u"x" + ksym::SupScriptDigits(j);
    if (first)
      f.polyText[0] += term;
    else
      f.polyText.push_back(u"      " + term);
    first = false;
  }
}

}  // namespace

TVec2 TransformedPoint(const RegrFit& fit, const TVec2& p) {
  return {(p.x + fit.dx) * fit.sx, (p.y + fit.dy) * fit.sy};
}

RegrFit FitRegression(const RegrInput& in) {
  RegrFit f;
  f.model = std::clamp(in.model, 0, 5);
  f.count = int(in.points.size());
  f.dx = in.dx, f.dy = in.dy;
  f.sx = in.sx == 0 ? 1 : in.sx;
  f.sy = in.sy == 0 ? 1 : in.sy;
  if (in.points.empty()) throw CalcFailure(msg::TooFewData);
  // The first point with the smallest and largest x and y.
  std::size_t xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  for (std::size_t i = 1; i < in.points.size(); ++i) {
    const TVec2& p = in.points[i];
    if (p.x < in.points[xmin].x) xmin = i;
    if (p.x > in.points[xmax].x) xmax = i;
    if (p.y < in.points[ymin].y) ymin = i;
    if (p.y > in.points[ymax].y) ymax = i;
  }
  f.x1 = (in.points[xmin].x + f.dx) * f.sx - 1;
  f.x2 = (in.points[xmax].x + f.dx) * f.sx + 1;
  f.y1 = (in.points[ymin].y + f.dy) * f.sy - 1;
  f.y2 = (in.points[ymax].y + f.dy) * f.sy + 1;
  if (f.model == RegrOrigin) {
    f.x1 = std::min<Extended>(-1, f.x1), f.x2 = std::max<Extended>(1, f.x2);
    f.y1 = std::min<Extended>(-1, f.y1), f.y2 = std::max<Extended>(1, f.y2);
  }
  for (Extended v : {f.x1, f.x2, f.y1, f.y2})
    if (!std::isfinite(v)) Improper();
  const Extended& r0 = f.r0;
  const Extended& r1 = f.r1;
  switch (f.model) {
    case RegrOrigin:
      LinearFit(in, f, false, false, true);
      f.regText = u" y = " + F8(r1) + kDot + u"x";
      if (r1 != 0) f.inverse = u" y = " + F8(1 / r1) + kDot + u"x";
      break;
    case RegrLinear:
      LinearFit(in, f, false, false, false);
      f.regText = u" y = " + F8(r1) + kDot + u"x " + T8(r0);
      if (r1 != 0) f.inverse = u" y = " + F8(1 / r1) + kDot + u"x " + T8(-r0 / r1);
      break;
    case RegrPower:
      LinearFit(in, f, true, true, false);
      f.regText = u" y = " + F8(Exp(r0)) + kDot + u"x^" + P8(r1);
      if (r0 > 0 && r1 != 0) f.inverse = u" y = " + F8(Exp(-r0 / r1)) + u" x^" + P8(1 / r1);
      break;
    case RegrExponential:
      LinearFit(in, f, false, true, false);
      f.regText = u" y = " + F8(Exp(r0)) + kDot + P8(Exp(r1)) + u"^x";
      f.regText2 = u"    = " + F8(Exp(r0)) + kDot + u"e^(" + F8(r1) + kDot + u"x)";
      if (r1 != 0) f.inverse = u" y = " + F8(-r0 / r1) + T8(1 / r1) + kDot + u"ln(x)";
      break;
    case RegrLogarithmic:
      LinearFit(in, f, true, false, false);
      f.regText = u" y = " + F8(r0) + T8(r1) + kDot + u"ln(x)";
      if (r1 != 0) f.inverse = u" y = e^(" + F8(-r0 / r1) + T8(1 / r1) + kDot + u"x)";
      break;
    default:
      PolyFit(in, f);
      PolyLines(f);
      break;
  }
  for (Extended v : {f.r0, f.r1, f.r2, f.st})
    if (!std::isfinite(v)) Improper();
  if (f.model != RegrPolynomial) f.degree = 0;
  return f;
}

Extended EvaluateRegression(const RegrFit& f, Extended x) {
  Extended y = 0;
  switch (f.model) {
    case RegrOrigin: y = f.r1 * x; break;
    case RegrLinear: y = f.r1 * x + f.r0; break;
    case RegrPower:
      try {
        y = std::exp(f.r0) * SignedPower(x, f.r1);
      } catch (const CalcFailure&) {
        return 0;
      }
      break;
    case RegrExponential: y = std::exp(f.r0) * std::exp(f.r1 * x); break;
    case RegrLogarithmic:
      if (!(x > 0)) return 0;
      y = std::log(x) * f.r1 + f.r0;
      break;
    default: {
      // The coefficients shown, evaluated about the data's centre.
      const Extended t = x - f.centre;
      for (int g = f.degree; g >= 0; --g) y = y * t + f.centred[std::size_t(g)];
      Extended power = 1;
      for (int j = 0; j <= f.degree; ++j, power *= x)
        if (f.dropped[std::size_t(j)] != 0) y -= f.dropped[std::size_t(j)] * power;
      break;
    }
  }
  return std::isfinite(y) ? y : 0;
}

QString RegrFormulaCaption(int model) {
  const QString dot = QString::fromStdU16String(kDot);
  switch (model) {
    case RegrOrigin: return QStringLiteral("y = b") + dot + QStringLiteral("x");
    case RegrLinear: return QStringLiteral("y = a + b") + dot + QStringLiteral("x");
    case RegrPower: return QStringLiteral("y = a") + dot + QStringLiteral("x<sup>b</sup>");
    case RegrExponential: return QStringLiteral("y = a") + dot + QStringLiteral("b<sup>x</sup>");
    case RegrLogarithmic: return QStringLiteral("y = a + b") + dot + QStringLiteral("ln(x)");
    default:
      return QStringLiteral("y = a<sub>0</sub> + a<sub>1</sub>") + dot + QStringLiteral("x + . . . + a<sub>n</sub>") +
             dot + QStringLiteral("x<sup>n</sup>");
  }
}

QStringList RegrMemoLines(const RegrFit& fit, const TextMeasurer& font) {
  auto text = [](int item) { return GetText(IRegr, item).toStdU16String(); };
  int widest = 0;
  for (int item : {34, 35, 36}) widest = std::max(widest, font.textWidth(text(item)));
  const std::u16string column = BlanksCoveringWidth(font, widest) + u"    ";
  QStringList out;
  auto add = [&out](const std::u16string& s) { out << QString::fromStdU16String(s); };
  out << GetText(IRegr, 11 + fit.model) << QString();
  const Extended st = fit.r2 == 1 ? 0 : fit.st;
  if (fit.model == RegrPolynomial) {
    for (const std::u16string& l : fit.polyText) add(l);
  } else {
    add(fit.regText);
    if (!fit.regText2.empty()) add(fit.regText2);
  }
  out << QString();
  out << QString::number(fit.count) + GetTextSpaced(IRegr, 38);  // "13 Werte", never "1E1 Werte"
  const Extended values[3] = {fit.r2, std::sqrt(std::max<Extended>(0, fit.r2)), std::sqrt(std::max<Extended>(0, st))};
  for (int i = 0; i < 3; ++i) add(PadBetweenToWidth(font, column, text(34 + i), u"= ") + F8(values[i]));
  if (!fit.inverse.empty()) {
    out << QString() << GetText(IRegr, 37);
    add(fit.inverse);
  }
  return out;
}

Extended RegrTableStep(Extended from, Extended to) {
  const Extended lo = std::min(from, to), hi = std::max(from, to);
  if (!(hi > lo)) return 1;
  const Extended limit = (hi - lo) / 16;
  for (int k = 10; k > -4930; --k) {
    const Extended p = std::pow(10.0L, Extended(k));
    if (p <= limit) return p;
  }
  return 1;
}

int RegrTableRows(Extended from, Extended to, Extended step, const char* stepKey) {
  if (!(step > 0) || !std::isfinite(step)) throw InputRejected(stepKey);
  if (to < from) return 0;
  const Extended rows = std::floor((to - from) / step) + 1;
  if (!(rows <= RegrMaxTableRows)) throw InputRejected(stepKey);
  return int(rows);
}

TableRows RegrValueTableRows(const RegrFit& fit, Extended from, Extended to, Extended step, int digits,
                             const char* stepKey) {
  Extended start = from;
  if (fit.model == RegrLogarithmic && from <= 0) start = step;
  TableRows t;
  t.count = RegrTableRows(start, to, step, stepKey);
  const std::u16string dashes(12, u'\u2014');
  t.head << QString::fromStdU16String(u"  " + PadCenter(u"x", 12) + u"  " + PadCenter(std::u16string(ksym::FunctionSign) + u"(x)", 12));
  t.head << QString::fromStdU16String(u"  " + dashes + u"  " + dashes);
  t.row = [fit, start, step, digits](int i) {
    const Extended x = start + Extended(i) * step;
    return QString::fromStdU16String(u"  " + PadCenter(PadRight(F8(x), 10), 12) + u"  " +
                                     PadCenter(PadRight(FormatTerm(digits, EvaluateRegression(fit, x)), 12), 12));
  };
  return t;
}

QStringList RegrValueTable(const RegrFit& fit, Extended from, Extended to, Extended step, int digits,
                           const char* stepKey) {
  return RegrValueTableRows(fit, from, to, step, digits, stepKey).all();
}

void PlotByPixel(TVIrada& chart, const std::function<Extended(Extended)>& f, Extended start) {
  const double lo = chart.Layers().X(1).RangeLow(), hi = chart.Layers().X(1).RangeHigh();
  const int pixels = chart.width() - chart.MarginLeft() - chart.MarginRight();
  if (pixels < 1 || !(hi > lo)) return;
  const Extended d = Extended(hi - lo) / pixels;
  const Extended x0 = std::max<Extended>(lo, start);
  chart.MoveTo(double(x0), double(f(x0)));
  for (long i = 1;; ++i) {
    const Extended x = x0 + d * i;
    if (!(x < hi) || i > 100000) break;
    chart.DrawTo(double(x), double(f(x)));
  }
}

void DrawRegrPicture(TVIrada& chart, const RegrFit& fit, const std::vector<TVec2>& points, const GraphPens& pens) {
  const SavedItemPen keep(chart);
  if (pens.width[1] >= 1) {
    chart.setDataColor(pens.color[1]);
    chart.setLineWidth(pens.width[1]);
    const Extended lo = chart.Layers().X(1).RangeLow();
    const int pixels = std::max(1, chart.width() - chart.MarginLeft() - chart.MarginRight());
    const Extended d = (Extended(chart.Layers().X(1).RangeHigh()) - lo) / pixels;
    const Extended start = fit.model == RegrLogarithmic && lo <= 0 ? d : lo;
    PlotByPixel(chart, [&fit](Extended x) { return EvaluateRegression(fit, x); }, start);
  }
  chart.setDataColor(pens.color[2]);
  chart.setLineWidth(std::max(1, pens.width[2]));
  for (const TVec2& p : points) {
    const TVec2 t = TransformedPoint(fit, p);
    chart.MarkAt(double(t.x), double(t.y), 17);
  }
}

void RegisterRegrTexts() {
  static const TextPageRegistration de{IRegr, TextLanguage::German, kRegrDe};
  static const TextPageRegistration en{IRegr, TextLanguage::English, kRegrEn};
  static const TextPageRegistration fr{IRegr, TextLanguage::French, kRegrFr};
}

}  // namespace zw
