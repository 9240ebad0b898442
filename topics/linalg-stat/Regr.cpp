#include "topics/linalg-stat/Regr.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include "charts/SavedItemPen.h"
#include "charts/VIrada.h"
#include "kernel/CalcFailure.h"
#include "kernel/ExactNumber.h"
#include "kernel/Format.h"
#include "kernel/FormulaFuncs.h"
#include "kernel/GrowingEnclosure.h"
#include "kernel/MatrixBounds.h"
#include "kernel/Matrix.h"
#include "kernel/PowersOfTen.h"
#include "kernel/RealHelpers.h"
#include "kernel/TableGrid.h"
#include "kernel/TextPadding.h"
#include "kernel/WideInterval.h"
#include "kernel/WideTerm.h"
#include "topics/linalg-stat/Enclosure.h"
#include "topics/linalg-stat/ExactData.h"
#include "topics/linalg-stat/PolyRefine.h"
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


// Eight digits; a slope of 1e-20 reads "1E-20", not "0".
std::u16string F8(Extended x) { return FormatRealVisible(8, x); }
std::u16string F8(const Rational& x) { return FormatReal(8, x); }
std::u16string T8(const Rational& x) { return FormatTerm(8, x); }

// The transformed points (x + dx)·sx, (y + dy)·sy to the nearest extended
// real, and exactly: a column that is neither shifted nor stretched nor
// typed exactly is its values in `at`, exactly the binary fractions they
// are (x and y then stay empty).
struct Transformed {
  std::vector<TVec2> at;
  std::vector<Rational> x, y;
  bool typed = true;  // every value had its exact value
  // Where a value was typed as a term without an exact value: the
  // enclosures of the transformed values from the bounds of what was typed.
  bool terms = false;
  std::vector<Enclosure> ex, ey;
  // The same bounds at any precision: the typed terms enclosed again at
  // `bits`, shifted and stretched exactly (ex and ey are them at 50 digits).
  std::function<void(long bits, std::vector<BoundedReal>& x, std::vector<BoundedReal>& y)> boundsAt;
  bool exactX = false;  // every transformed x is exact (in x)
  bool exactY = false;  // and every y (in y)
};

Transformed TransformPoints(const RegrInput& in, const RegrFit& f) {
  const auto exactOf = [&in](int i, Extended x) { return in.shiftExact[std::size_t(i)] ? *in.shiftExact[std::size_t(i)] : ExactOf(x); };
  const Rational dx = exactOf(0, f.dx), dy = exactOf(1, f.dy);
  const Rational sx = f.sx == in.sx && in.sx != 0 ? exactOf(2, in.sx) : Rational(1);
  const Rational sy = f.sy == in.sy && in.sy != 0 ? exactOf(3, in.sy) : Rational(1);
  const bool plainX = dx == 0 && sx == 1, plainY = dy == 0 && sy == 1;
  const std::size_t n = in.points.size();
  Transformed t;
  t.typed = in.exact.size() == n;
  for (const std::optional<Rational>& e : in.shiftExact) t.typed = t.typed && e;
  t.at = in.points;  // the values read are the nearest of the exact ones
  const bool exactX = !plainX || !in.exact.empty(), exactY = !plainY || !in.exact.empty();
  if (exactX) t.x.reserve(n);
  if (exactY) t.y.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const ExactPoint none;
    const ExactPoint& e = i < in.exact.size() ? in.exact[i] : none;
    t.typed = t.typed && e.x && e.y;
    if (exactX) {
      Rational x = e.x ? *e.x : ExactOf(in.points[i].x);
      if (!plainX) t.at[i].x = NearestExtended(x = (x + dx) * sx);
      t.x.push_back(std::move(x));
    }
    if (exactY) {
      Rational y = e.y ? *e.y : ExactOf(in.points[i].y);
      if (!plainY) t.at[i].y = NearestExtended(y = (y + dy) * sy);
      t.y.push_back(std::move(y));
    }
  }
  if (in.exact.size() != n) return t;
  for (const ExactPoint& e : in.exact) t.terms = t.terms || !e.x || !e.y;
  for (const std::optional<Rational>& e : in.shiftExact) t.terms = t.terms || !e;
  if (!t.terms) return t;
  t.exactX = t.x.size() == n && in.shiftExact[0] && in.shiftExact[2];
  t.exactY = t.y.size() == n && in.shiftExact[1] && in.shiftExact[3];
  for (const ExactPoint& e : in.exact) t.exactX = t.exactX && e.x, t.exactY = t.exactY && e.y;
  const bool stretchX = f.sx == in.sx && in.sx != 0, stretchY = f.sy == in.sy && in.sy != 0;
  t.boundsAt = [&in, stretchX, stretchY](long bits, std::vector<BoundedReal>& xs, std::vector<BoundedReal>& ys) {
    const BoundedPrecisionScope precision(bits);
    const auto shift = [&in](int i, Extended value) {
      const std::size_t k = std::size_t(i);
      const std::optional<Rational>& e = in.shiftExact[k];
      return e ? BoundedReal(*e) : TypedBounded(ExactOf(value), in.shiftRadius[k], in.shiftTerm[k]);
    };
    const BoundedReal dx = shift(0, in.dx), dy = shift(1, in.dy);
    const BoundedReal sx = stretchX ? shift(2, in.sx) : BoundedReal(1), sy = stretchY ? shift(3, in.sy) : BoundedReal(1);
    xs.clear(), ys.clear();
    xs.reserve(in.points.size()), ys.reserve(in.points.size());
    for (std::size_t i = 0; i < in.points.size(); ++i) {
      const ExactPoint& e = in.exact[i];
      const BoundedReal x = e.x ? BoundedReal(*e.x) : TypedBounded(ExactOf(in.points[i].x), e.xRadius, e.xTerm);
      const BoundedReal y =
          e.y ? BoundedReal(*e.y) : TypedBounded(ExactOf(in.points[i].y), e.yRadius, e.yTerm, e.yScale);
      xs.push_back((x + dx) * sx);
      ys.push_back((y + dy) * sy);
    }
  };
  std::vector<BoundedReal> xs, ys;
  t.boundsAt(kEnclosureBits, xs, ys);
  t.ex.reserve(n), t.ey.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    t.ex.push_back(EnclosureOf(xs[i]));
    t.ey.push_back(EnclosureOf(ys[i]));
  }
  return t;
}

// A column of exact values over one denominator: its exact values while the
// common denominator stays within kCommonBits, else the values to the
// nearest extended real (binary fractions, whose common denominator spans
// the data's range of exponents); false when even that passes it.
bool CommonColumn(const std::vector<Rational>& exact, const std::vector<TVec2>& at, bool isX, CommonDenominator& c) {
  if (!exact.empty() && ToCommonDenominator(exact, kCommonBits, c)) return true;
  std::vector<Extended> nearest;
  nearest.reserve(at.size());
  for (const TVec2& p : at) nearest.push_back(isX ? p.x : p.y);
  return BinaryCommonDenominator(nearest, kCommonBits, c);
}

// An exact result as an extended real; beyond the range the fit fails.
Extended Nearest(const Rational& r) {
  if (r != 0 && int(BitsOf(numerator(r))) - int(BitsOf(denominator(r))) > 16000) Improper();
  return NearestExtended(r);
}

// The least-squares line through the exact transformed points, optionally
// through the origin: r0, r1, r2 and st exactly, from the integer sums over
// the common denominators (x = X/Dx, y = Y/Dy). False when the data do not
// fit over common denominators.
bool ExactLine(const Transformed& t, RegrFit& f, bool origin) {
  CommonDenominator cx, cy;
  if (!CommonColumn(t.x, t.at, true, cx) || !CommonColumn(t.y, t.at, false, cy)) return false;
  const std::vector<BigInteger>&X = cx.numerators, &Y = cy.numerators;
  const BigInteger &dx = cx.denominator, &dy = cy.denominator;
  BigInteger sx = 0, sy = 0, sxx = 0, sxy = 0, syy = 0;
  for (std::size_t i = 0; i < X.size(); ++i) {
    sx += X[i], sy += Y[i];
    sxx += X[i] * X[i], sxy += X[i] * Y[i], syy += Y[i] * Y[i];
  }
  const long count = long(X.size());
  const BigInteger n = count;
  if (origin) {
    // About the origin: the raw sums; X ≠ 0 somewhere is all it needs.
    if (sxx == 0 || syy == 0) Improper();
    f.exactR1 = Rational(sxy * dx, sxx * dy);
    f.exactR0 = 0;
    f.exactR2 = count < 3 ? Rational(1) : Rational(sxy * sxy, syy * sxx);
    f.exactSt = count < 3 ? Rational(0) : Rational(syy * sxx - sxy * sxy, sxx * dy * dy * (count - 2));
  } else {
    // n times the centred sums, in units of 1/Dx², 1/(Dx·Dy), 1/Dy².
    const BigInteger cxx = n * sxx - sx * sx, cxy = n * sxy - sx * sy, cyy = n * syy - sy * sy;
    if (cxx == 0) Improper();
    f.exactR1 = Rational(cxy * dx, cxx * dy);
    f.exactR0 = Rational(sy, n * dy) - f.exactR1 * Rational(sx, n * dx);
    if (count < 3) {
      f.exactR2 = 1, f.exactSt = 0;
    } else {
      if (cyy == 0) Improper();
      f.exactR2 = Rational(cxy * cxy, cxx * cyy);
      f.exactSt = Rational(cyy * cxx - cxy * cxy, cxx * n * dy * dy * (count - 2));
    }
  }
  f.exact = true;
  f.r0 = Nearest(f.exactR0), f.r1 = Nearest(f.exactR1), f.r2 = Nearest(f.exactR2), f.st = Nearest(f.exactSt);
  return true;
}

// G·c = b for a symmetric Gram matrix G, exactly: fraction-free
// Gauss–Jordan elimination (Bareiss: every step divides exactly by the
// previous pivot). a is G with b as its last column; on return c_j =
// solution[j] / denominator. False when G is singular.
bool SolveExactly(std::vector<std::vector<BigInteger>> a, std::vector<BigInteger>& solution, BigInteger& denominator) {
  const std::size_t m = a.size();
  BigInteger previous = 1;
  for (std::size_t k = 0; k < m; ++k) {
    std::size_t pivot = k;
    while (pivot < m && a[pivot][k] == 0) ++pivot;
    if (pivot == m) return false;
    std::swap(a[k], a[pivot]);
    for (std::size_t i = 0; i < m; ++i) {
      if (i == k) continue;
      for (std::size_t j = 0; j <= m; ++j)
        if (j != k) a[i][j] = (a[k][k] * a[i][j] - a[i][k] * a[k][j]) / previous;
      a[i][k] = 0;
    }
    previous = a[k][k];
  }
  // Every diagonal entry is now the last pivot.
  denominator = previous;
  solution.resize(m);
  for (std::size_t i = 0; i < m; ++i) solution[i] = std::move(a[i][m]);
  return true;
}

// The polynomial of degree d through the exact transformed points by least
// squares, exactly: x scaled to whole numbers X = Dx·x and centred, T = X − C
// (C a whole number near the mean), the Gram system Σ T^(i+j) | Σ T^i·Y
// solved exactly, its solution expanded to powers of x exactly (exact zeros
// stay 0). False when the data do not fit over common denominators or the
// work would pass the budget.
bool ExactPolynomial(const Transformed& t, RegrFit& f, int d) {
  CommonDenominator cx, cy;
  if (!CommonColumn(t.x, t.at, true, cx) || !CommonColumn(t.y, t.at, false, cy)) return false;
  const std::vector<BigInteger>& Y = cy.numerators;
  const BigInteger &dx = cx.denominator, &dy = cy.denominator;
  const std::size_t count = Y.size(), m = std::size_t(d) + 1;
  BigInteger sum = 0;
  for (const BigInteger& x : cx.numerators) sum += x;
  const BigInteger n = long(count);
  // The whole number nearest the mean, halves up.
  BigInteger centre = 2 * sum + n;
  centre = centre >= 0 ? BigInteger(centre / (2 * n)) : BigInteger(-((-centre + 2 * n - 1) / (2 * n)));
  std::vector<BigInteger> T;
  T.reserve(count);
  unsigned xBits = 0, yBits = 0;
  for (const BigInteger& x : cx.numerators) {
    T.push_back(x - centre);
    xBits = std::max(xBits, BitsOf(T.back()));
  }
  for (const BigInteger& y : Y) yBits = std::max(yBits, BitsOf(y));
  if (RegrExactCost(int(count), d, xBits, yBits) > RegrExactBudget) return false;

  // Power sums Σ T^k (k ≤ 2d), Σ T^j·Y (j ≤ d), Σ Y, Σ Y².
  const PowerSums sums = PowerSumsOf(T, Y, d);
  const std::vector<BigInteger>&powers = sums.powers, &moments = sums.moments;
  const BigInteger &sy = sums.sy, &syy = sums.syy;
  std::vector<std::vector<BigInteger>> a(m, std::vector<BigInteger>(m + 1));
  for (std::size_t j = 0; j < m; ++j) {
    for (std::size_t k = 0; k < m; ++k) a[j][k] = powers[j + k];
    a[j][m] = moments[j];
  }
  std::vector<BigInteger> c;  // Y ≈ Σ c_j/den · T^j
  BigInteger den;
  if (!SolveExactly(std::move(a), c, den)) Improper();  // fewer distinct x than d + 1

  // y = (1/Dy)·Σ c_j·(Dx·x − C)^j: about the centre C/Dx, the coefficient of
  // (x − C/Dx)^j is c_j·Dx^j / (den·Dy); in powers of x, that of x^k is
  // Dx^k / (den·Dy) · Σ_{j ≥ k} c_j·C(j, k)·(−C)^(j − k).
  f.centre = Nearest(Rational(centre, dx));
  BigInteger dxPower = 1;
  for (std::size_t k = 0; k < m; ++k, dxPower *= dx) {
    f.centred[k] = Nearest(Rational(c[k] * dxPower, den * dy));
    BigInteger sumK = 0, binomial = 1, shift = 1;  // C(j, k) and (−C)^(j − k) for j = k, k + 1, …
    for (std::size_t j = k; j < m; ++j) {
      sumK += c[j] * binomial * shift;
      binomial = binomial * (j + 1) / (j + 1 - k);
      shift *= -centre;
    }
    f.exactCoeffs[k] = Rational(sumK * dxPower, den * dy);
    f.coeffs[k] = Nearest(f.exactCoeffs[k]);
  }
  if (!t.typed) {
    // Values read from terms such as pi carry their rounding: a term that
    // stays below 1e-14 of the largest |y| all over the data's x range is
    // that noise, taken as 0 as in the floating-point fit.
    Extended xMax = 0, yMax = 0;
    for (const TVec2& p : t.at) xMax = std::max(xMax, std::fabs(p.x)), yMax = std::max(yMax, std::fabs(p.y));
    Extended power = 1;
    for (std::size_t k = 0; k < m; ++k, power *= xMax)
      if (std::fabs(f.coeffs[k]) * power < RelativeZero * yMax) {
        f.dropped[k] = f.coeffs[k];
        f.coeffs[k] = 0;
        f.exactCoeffs[k] = 0;
      }
  }
  if (long(count) - 1 <= d) {
    f.exactR2 = 1, f.exactSt = 0;
  } else {
    // In units of 1/Dy²: SST = Σ Y² − (Σ Y)²/n, SSR = Σ ŷ·Y − (Σ Y)²/n
    // (the normal equations make Σ ŷ² = Σ ŷ·Y and Σ ŷ = Σ Y).
    BigInteger fitted = 0;
    for (std::size_t j = 0; j < m; ++j) fitted += c[j] * moments[j];
    const Rational mean = Rational(sy * sy, n);
    const Rational sst = Rational(syy) - mean, ssr = Rational(fitted, den) - mean;
    if (sst == 0) Improper();
    f.exactR2 = ssr / sst;
    f.exactSt = (sst - ssr) / Rational(BigInteger(long(count) - 1 - d) * dy * dy);
  }
  f.exact = true;
  f.r2 = Nearest(f.exactR2), f.st = Nearest(f.exactSt);
  return true;
}

// The means and the sums of squares and products of the deviations from
// them, in two passes: sums of the raw values lose the digits a spread
// shares with the mean (1023 points near x = 1e5 lost 7 of the intercept's
// 8 digits). The second pass corrects the rounded means by the deviations'
// own sums, so the result does not depend on how the mean was rounded.
struct CentredSums {
  Extended meanX = 0, meanY = 0, Sxx = 0, Syy = 0, Sxy = 0;
};

CentredSums CentredSumsOf(const std::vector<Extended>& X, const std::vector<Extended>& Y) {
  const std::size_t count = X.size();
  const Extended n = Extended(count);
  Extended sx = 0, sy = 0;
  for (std::size_t i = 0; i < count; ++i) sx += X[i], sy += Y[i];
  const Extended mx = sx / n, my = sy / n;
  Extended ex = 0, ey = 0, sxx = 0, syy = 0, sxy = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const Extended u = X[i] - mx, v = Y[i] - my;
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

// ----- the models fitted on logarithms

// Where the shown numbers of the model written about 0 stop being good: a
// number beyond the extended reals, or a formula whose shown digits
// reproduce the fit at the data to fewer than half of them (the rounding of
// b at eight digits grows |x| times in b^x).
constexpr Extended kLogModelLargestExponent = 11000;  // e^11000 ≈ 10^4777
constexpr Extended kLogModelAmplification = 1e4;     // 10^(8/2)

std::u16string RegrF(int k, Extended x) { return FormatRealVisible(k, x); }
std::u16string RegrT(int k, Extended x) { return FormatTerm(k, x); }
std::u16string RegrP(int k, Extended x) {
  const std::u16string s = FormatRealVisible(k, x);
  return !s.empty() && s[0] == u'-' ? u"(" + s + u")" : s;
}

// A number of the model's formula with its certain digits (at most eight);
// the fit fails where not one is certain.
std::u16string Certain8(const Enclosure& e, std::u16string (*format)(int, Extended)) {
  const std::optional<std::u16string> t = CertainEnclosureText(e, 8, format);
  if (!t) Improper();
  return *t;
}

// A number of a fit from bounds with its certain digits (at most eight);
// where not one is certain, "Keine Ziffer mehr sicher".
std::u16string CertainOr62(const Enclosure& e, std::u16string (*format)(int, Extended)) {
  const std::optional<std::u16string> t = CertainEnclosureText(e, 8, format);
  if (!t) throw CalcFailure(msg::NoCertainDigit, "a number of the fit has no certain digit");
  return *t;
}

// The least-squares line through the transformed points where their common
// denominators pass the budget (values over hundreds of decades): each value
// to 50 digits with a bound of its error, the line and its measures enclosed
// and shown with their certain digits. Values typed as terms without an
// exact value are fitted from their bounds, at growing precision
// (FitFromBoundsGrowing) until every number shown is served; only the last
// fit's bounds say "Keine Ziffer mehr sicher". The model of the table and
// the chart is the computed line (its own slope and intercept).
void EnclosedLinearFit(const Transformed& t, RegrFit& f, bool origin) {
  const std::size_t n = t.at.size();
  struct Fitted {
    EnclosedLine line;
    Enclosure r0;  // the intercept at 0
  };
  const auto fitAt = [&](long bits) -> Fitted {
    if (t.terms) {
      std::vector<BoundedReal> xs, ys;
      t.boundsAt(bits, xs, ys);
      EnclosedLine line(xs, ys, bits, origin);
      const Enclosure r0 = line.interceptAt(BoundedReal(0));
      return {std::move(line), r0};
    }
    std::vector<WideValue> X, Y;
    X.reserve(n), Y.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
      X.push_back(WideExactly(t.x.empty() ? ExactOf(t.at[i].x) : t.x[i]));
      Y.push_back(WideExactly(t.y.empty() ? ExactOf(t.at[i].y) : t.y[i]));
    }
    EnclosedLine line(X, Y, origin);
    const Enclosure r0 = line.interceptAt(WideValue{});
    return {std::move(line), r0};
  };
  // The inverse y = x/r1 − r0/r1.
  const auto inverseSlope = [](const Fitted& p) { return Enclosure::Point(1) / p.line.slope(); };
  const auto inverseConstant = [](const Fitted& p) { return -(p.r0 / p.line.slope()); };
  const EnoughDigits shows(t.at);
  const auto enough = [&](const Fitted& p) {
    const Enclosure &r1 = p.line.slope(), &r2 = p.line.determination();
    if (!shows.serves(r1, Wide(shows.xMax())) || !shows.serves(p.r0, 1) || !shows.serves(r2, Wide(shows.yMax())) ||
        !shows.serves(RootOf(r2), Wide(shows.yMax())) || !shows.serves(p.line.deviation(), 1))
      return false;
    return r1.holdsZero() ||
           (shows.serves(inverseSlope(p), 1) && shows.serves(inverseConstant(p), Magnitude(r1)));
  };
  const Fitted p = t.terms ? FitFromBoundsGrowing(n, 1, fitAt, enough) : fitAt(kEnclosureBits);
  const EnclosedLine& line = p.line;
  const Enclosure &r1 = line.slope(), &r0 = p.r0, &r2 = line.determination(), &dev = line.deviation();
  f.r1 = line.slopeValue().convert_to<Extended>();
  f.r0 = line.interceptValueAt(0).convert_to<Extended>();
  f.r2 = r2.mid().convert_to<Extended>();
  const Extended s = dev.mid().convert_to<Extended>();
  f.st = s * s;
  // From bounds, a number without a certain digit is one the data's bounds
  // leave open.
  const auto certain = t.terms ? CertainOr62 : Certain8;
  f.measures = {certain(r2, RegrF), certain(RootOf(r2), RegrF), certain(dev, RegrF)};
  f.regText = u" y = " + certain(r1, RegrF) + kDot + u"x";
  if (!origin) f.regText += u" " + certain(r0, RegrT);
  if (r1.holdsZero()) return;
  f.inverse = u" y = " + certain(inverseSlope(p), RegrF) + kDot + u"x";
  if (!origin) f.inverse += u" " + certain(inverseConstant(p), RegrT);
}

// The bits a column's common denominator may take on the refined path: the
// power sums grow with them, so beyond them the values as read (binary
// fractions) stand for the typed ones.
constexpr unsigned kRefineBits = 256;

// Polynomial least squares beyond the exact path's budget: refined with
// exact residuals until every coefficient, r² and the deviation show eight
// certain digits (or their enclosure holds 0 and lies far below the data:
// noise that reads 0). A coefficient whose term stays below 1e-14 of the
// largest |y| over the data's x range is taken as 0 where the values came
// from terms such as pi (their rounding), as on the exact path.
void PolyFitRefined(const Transformed& t, RegrFit& f, int d) {
  const int n = int(t.at.size());
  CommonDenominator cx, cy;
  const auto column = [&t](const std::vector<Rational>& exact, bool isX, CommonDenominator& c) {
    if (!exact.empty() && ToCommonDenominator(exact, kRefineBits, c)) return true;
    std::vector<Extended> read;
    read.reserve(t.at.size());
    for (const TVec2& p : t.at) read.push_back(isX ? p.x : p.y);
    return BinaryCommonDenominator(read, kCommonBits, c);
  };
  if (!column(t.x, true, cx) || !column(t.y, false, cy)) Improper();
  const EnoughDigits shows(t.at);
  const Extended xMax = shows.xMax(), yMax = shows.yMax();
  const bool interpolates = d >= n - 1;
  // r², and √(SSE / (n − 1 − d)).
  const auto measures = [&](const RefinedPolynomial& p, Enclosure& r2, Enclosure& dev) {
    if (interpolates) {
      r2 = Enclosure::Point(1), dev = Enclosure::Point(0);
      return;
    }
    if (p.sst == 0) Improper();
    r2 = Clamped(Enclosure::Point(1) - p.sse / Enclosure::Around(WideOf(p.sst), 0), 0, 1);
    dev = RootOf(p.sse / Enclosure::Point(Wide(n - 1 - d)));
  };
  const auto enough = [&](const RefinedPolynomial& p) {
    Enclosure r2, dev;
    measures(p, r2, dev);
    return shows(p.coefficient, r2, dev);
  };
  const RefinedPolynomial p = RefinePolynomial(cx, cy, d, enough);
  f.centre = p.centre;
  Extended power = 1;  // xMax^q
  for (int q = 0; q <= d; ++q, power *= xMax) {
    const std::size_t k = std::size_t(q);
    f.centred[k] = p.centred[k];
    const std::optional<Shown> s = CertainShown(p.coefficient[k], 8);
    if (!s) Improper();
    const Extended value = NearestExtended(p.a[k]);
    const bool zero = s->digits == 0 || (!t.typed && std::fabs(value) * power < RelativeZero * yMax);
    f.coeffs[k] = zero ? 0 : value;
    f.dropped[k] = zero ? value : 0;
    if (!zero) f.coeffTexts[k] = FormatTerm(s->digits, s->nearest());
  }
  Enclosure r2, dev;
  measures(p, r2, dev);
  f.measures = {Certain8(r2, RegrF), Certain8(RootOf(r2), RegrF), Certain8(dev, RegrF)};
  f.r2 = r2.mid().convert_to<Extended>();
  const Extended s = dev.mid().convert_to<Extended>();
  f.st = s * s;
}

// The polynomial through values typed as terms without an exact value (π,
// √2), fitted from their bounds (PolyRefine.h): every coefficient, r² and
// the deviation with the digits those bounds make certain; a coefficient
// whose bound holds 0 without a certain digit reads 0 and is left out.
// Where a number falls short of what the refined path shows (eight certain
// digits, or 0 from noise far below the data), the terms are enclosed again
// at 1024 and then 8192 bits and the fit runs in floats of that precision,
// within kBoundedFitBudget; only the last fit's bounds say "Keine Ziffer
// mehr sicher". Exact x with fewer than d + 1 distinct values are refused
// as on the exact road.
void PolyFitFromBounds(const Transformed& t, RegrFit& f, int d) {
  const std::size_t n = t.ex.size();
  if (t.exactX) {
    std::vector<Rational> xs = t.x;
    std::sort(xs.begin(), xs.end());
    if (std::unique(xs.begin(), xs.end()) - xs.begin() <= d) Improper();
  }
  const bool interpolates = long(n) - 1 <= d;
  // r² and the deviation √(SSE / (n − 1 − d)); nothing where the spread of
  // y stays open.
  const auto measures = [&](const BoundedPolynomial& p, Enclosure& r2, Enclosure& dev) {
    r2 = Enclosure::Point(1), dev = Enclosure::Point(0);
    if (interpolates) return true;
    if (!p.sst.bounded || p.sst.hi <= 0) Improper();  // all y equal
    if (p.sst.holdsZero()) return false;
    r2 = Clamped(Enclosure::Point(1) - p.sse / p.sst, 0, 1);
    dev = RootOf(p.sse / Enclosure::Point(Wide(long(n) - 1 - d)));
    return true;
  };
  const EnoughDigits shows(t.at);
  const auto enough = [&](const BoundedPolynomial& p) {
    Enclosure r2, dev;
    return measures(p, r2, dev) && shows(p.coefficient, r2, dev);
  };
  const BoundedPolynomial p = FitFromBoundsGrowing(
      n, d,
      [&](long bits) {
        if (bits == kEnclosureBits) return FitBoundedPolynomial(t.ex, t.ey, d);
        std::vector<BoundedReal> x, y;
        t.boundsAt(bits, x, y);
        return FitBoundedPolynomial(x, y, d, bits);
      },
      enough);
  f.centre = p.centre.convert_to<Extended>();
  for (int q = 0; q <= d; ++q) {
    const std::size_t k = std::size_t(q);
    f.centred[k] = p.centred[k].convert_to<Extended>();
    const std::optional<Shown> s = CertainShown(p.coefficient[k], 8);
    if (!s) throw CalcFailure(msg::NoCertainDigit, "a coefficient has no certain digit");
    const Extended value = p.value[k].convert_to<Extended>();
    const bool zero = s->digits == 0;
    f.coeffs[k] = zero ? 0 : value;
    f.dropped[k] = zero ? value : 0;
    if (!zero) f.coeffTexts[k] = FormatTerm(s->digits, s->nearest());
  }
  Enclosure r2, dev;
  if (!measures(p, r2, dev)) throw CalcFailure(msg::NoCertainDigit, "the spread of y stays open");
  f.measures = {CertainOr62(r2, RegrF), CertainOr62(RootOf(r2), RegrF), CertainOr62(dev, RegrF)};
  f.r2 = r2.mid().convert_to<Extended>();
  const Extended s = dev.mid().convert_to<Extended>();
  f.st = s * s;
}

// The power, exponential and logarithmic models: the least-squares line of
// ln y, or y, on ln x, or x, through the exact transformed points, the
// logarithms taken in 50 digits; the formula about 0 where its numbers
// serve, else about a round origin near the data. Values typed as terms
// without an exact value are fitted from their bounds, at growing precision
// (their logarithms the kernel's bounded ones at 1024 and 8192 bits) until
// every number of the formula and the measures is served.
void FitOnLogarithms(const Transformed& t, RegrFit& f) {
  const bool lnX = f.model == RegrPower || f.model == RegrLogarithmic;
  const bool lnY = f.model == RegrPower || f.model == RegrExponential;
  const std::size_t n = t.at.size();
  Extended xMax = 0, yMax = 0;
  std::vector<Extended> xs;
  xs.reserve(n);
  for (const TVec2& p : t.at) {
    xs.push_back(p.x);
    xMax = std::max(xMax, std::fabs(p.x));
    yMax = std::max(yMax, std::fabs(p.y));
  }
  // The line at one precision, the round origin x0 its formula is written
  // about (none: 0 or 1), that origin in X (x0 or ln x0) and the intercept
  // there, and the points the line went through.
  struct Fitted {
    EnclosedLine line;
    std::optional<Rational> x0;
    Enclosure origin, r0At;
    Wide originValue = 0;
    std::vector<TVec2> transformed;
  };
  // Whether the formula about 0 serves; else the round origin.
  const auto originOf = [&](const EnclosedLine& line, Extended lnMax) -> std::optional<Rational> {
    const Extended slope = Magnitude(line.slope()).convert_to<Extended>();
    const Extended intercept = Magnitude(line.interceptAt(WideValue{})).convert_to<Extended>();
    bool about0 = true;
    switch (f.model) {
      case RegrExponential: about0 = intercept <= kLogModelLargestExponent && xMax <= kLogModelAmplification; break;
      case RegrPower:
        about0 = intercept <= kLogModelLargestExponent && slope * lnMax <= kLogModelAmplification;
        break;
      default: about0 = yMax > 0 && (intercept + slope * lnMax) / yMax <= kLogModelAmplification; break;
    }
    if (about0) return std::nullopt;
    return RoundOriginNear(xs, f.model != RegrExponential);
  };
  const auto transformedOf = [](const auto& X, const auto& Y, const auto& value) {
    std::vector<TVec2> at;
    at.reserve(X.size());
    for (std::size_t i = 0; i < X.size(); ++i) at.push_back({value(X[i]), value(Y[i])});
    return at;
  };
  const auto fitAt = [&](long bits) -> Fitted {
    if (t.terms && bits > kEnclosureBits) {
      std::vector<BoundedReal> X, Y;
      t.boundsAt(bits, X, Y);
      for (std::size_t i = 0; i < n; ++i) {
        if (lnX) X[i] = LogOfBounded(X[i], bits);
        if (lnY) Y[i] = LogOfBounded(Y[i], bits);
      }
      std::vector<TVec2> at = transformedOf(X, Y, [](const BoundedReal& v) { return v.nearest(); });
      Extended lnMax = 0;
      for (const TVec2& p : at) lnMax = std::max(lnMax, std::fabs(p.x));
      EnclosedLine line(X, Y, bits);
      const std::optional<Rational> x0 = originOf(line, lnMax);
      const BoundedReal origin = !x0 ? BoundedReal(0) : lnX ? LogOfBounded(*x0, bits) : BoundedReal(*x0);
      const Enclosure o = EnclosureOf(origin), r0At = line.interceptAt(origin);
      return {std::move(line), x0, o, r0At, o.mid(), std::move(at)};
    }
    std::vector<WideValue> X, Y;
    X.reserve(n), Y.reserve(n);
    // From the bounds of what was typed: a logarithm of a bound that
    // reaches 0 is open, of one not above 0 improper.
    const auto logOf = [](const Enclosure& e) {
      if (e.bounded && e.hi <= 0) Improper();
      if (!e.bounded || e.lo <= 0) throw CalcFailure(msg::NoCertainDigit, "a bound reaches 0");
      return ValueOf(LogOf(e));
    };
    for (std::size_t i = 0; i < n; ++i) {
      if (t.terms) {
        X.push_back(lnX ? logOf(t.ex[i]) : ValueOf(t.ex[i]));
        Y.push_back(lnY ? logOf(t.ey[i]) : ValueOf(t.ey[i]));
      } else {
        const Rational x = t.x.empty() ? ExactOf(t.at[i].x) : t.x[i];
        const Rational y = t.y.empty() ? ExactOf(t.at[i].y) : t.y[i];
        X.push_back(lnX ? WideLog(x) : WideExactly(x));
        Y.push_back(lnY ? WideLog(y) : WideExactly(y));
      }
    }
    std::vector<TVec2> at = transformedOf(X, Y, [](const WideValue& v) { return v.v.convert_to<Extended>(); });
    Extended lnMax = 0;
    for (const TVec2& p : at) lnMax = std::max(lnMax, std::fabs(p.x));
    // Equal computed values of terms may differ: more digits may tell them
    // apart.
    EnclosedLine line(X, Y, false, !t.terms || t.exactX, !t.terms || t.exactY);
    const std::optional<Rational> x0 = originOf(line, lnMax);
    WideValue origin;  // in X: x0, or ln x0
    if (x0) origin = lnX ? WideLog(*x0) : WideExactly(*x0);
    const Enclosure r0At = line.interceptAt(origin);
    return {std::move(line), x0, EnclosureOf(origin), r0At, origin.v, std::move(at)};
  };
  // The numbers of each model's formula.
  const auto formula = [&f](const Fitted& p) -> std::vector<Enclosure> {
    const Enclosure& r1 = p.line.slope();
    switch (f.model) {
      case RegrPower: return {ExpOf(p.r0At), r1};
      case RegrExponential: return {ExpOf(p.r0At), ExpOf(r1), r1};
      default: return {p.r0At, r1};
    }
  };
  const auto enough = [&](const Fitted& p) {
    const EnoughDigits shows(p.transformed);
    for (const Enclosure& e : formula(p))
      if (!shows.serves(e, 1)) return false;
    const Enclosure& r2 = p.line.determination();
    return shows.serves(r2, Wide(shows.yMax())) && shows.serves(RootOf(r2), Wide(shows.yMax())) &&
           shows.serves(p.line.deviation(), 1);
  };
  const Fitted p = t.terms ? FitFromBoundsGrowing(n, 1, fitAt, enough) : fitAt(kEnclosureBits);
  const EnclosedLine& line = p.line;
  const Enclosure& r1 = line.slope();
  const Enclosure& r0At = p.r0At;
  const std::optional<Rational>& x0 = p.x0;
  const Wide r1Value = line.slopeValue();
  f.r1 = r1Value.convert_to<Extended>();
  f.r0 = line.interceptValueAt(0).convert_to<Extended>();
  f.r0At = line.interceptValueAt(p.originValue).convert_to<Extended>();
  f.x0 = x0 ? NearestExtended(*x0) : Extended(lnX ? 1 : 0);
  const Enclosure& r2 = line.determination();
  const Enclosure& dev = line.deviation();
  f.r2 = r2.mid().convert_to<Extended>();
  const Extended s = dev.mid().convert_to<Extended>();
  f.st = s * s;
  // From bounds, a number without a certain digit is one the data's bounds
  // leave open.
  const auto certain = t.terms ? CertainOr62 : Certain8;
  f.measures = {certain(r2, RegrF), certain(RootOf(r2), RegrF), certain(dev, RegrF)};

  // The texts: "x", or "(x – x0)", "(x/x0)".
  const std::u16string x0Text = x0 ? FormatGeneral(15, x0->sign() < 0 ? Rational(-*x0) : *x0) : std::u16string();
  const std::u16string shiftedX =
      !x0 ? u"x" : u"(x " + std::u16string(x0->sign() < 0 ? u"+ " : u"\u2013 ") + x0Text + u")";
  const std::u16string scaledX = !x0 ? u"x" : u"(x/" + x0Text + u")";
  const std::u16string lnOfX = !x0 ? u"ln(x)" : u"ln(x/" + x0Text + u")";
  // The inverse function's constant −r0/r1 of the line about 0.
  const Enclosure c = p.origin - r0At / r1;
  const Enclosure reciprocal = Enclosure::Point(1) / r1;
  const auto optional8 = [](const Enclosure& e, std::u16string (*format)(int, Extended)) {
    return CertainEnclosureText(e, 8, format);
  };
  switch (f.model) {
    case RegrPower: {
      f.regText = u" y = " + certain(ExpOf(r0At), RegrF) + kDot + scaledX + u"^" + certain(r1, RegrP);
      const auto a = optional8(ExpOf(c), RegrF), b = optional8(reciprocal, RegrP);
      if (f.r0 > 0 && !r1.holdsZero() && a && b) f.inverse = u" y = " + *a + u" x^" + *b;
      break;
    }
    case RegrExponential: {
      const std::u16string a = certain(ExpOf(r0At), RegrF);
      f.regText = u" y = " + a + kDot + certain(ExpOf(r1), RegrP) + u"^" + (x0 ? shiftedX : u"x");
      f.regText2 = u"    = " + a + kDot + u"e^(" + certain(r1, RegrF) + kDot + shiftedX + u")";
      const auto k = optional8(c, RegrF), b = optional8(reciprocal, RegrT);
      if (!r1.holdsZero() && k && b) f.inverse = u" y = " + *k + *b + kDot + u"ln(x)";
      break;
    }
    default: {
      f.regText = u" y = " + certain(r0At, RegrF) + certain(r1, RegrT) + kDot + lnOfX;
      const auto k = optional8(c, RegrF), b = optional8(reciprocal, RegrT);
      if (!r1.holdsZero() && k && b) f.inverse = u" y = e^(" + *k + *b + kDot + u"x)";
      break;
    }
  }
}

void PolyLines(RegrFit& f) {
  f.polyText.assign(1, u" y = ");
  bool first = true;
  for (int j = 0; j <= f.degree; ++j) {
    const Extended c = f.coeffs[std::size_t(j)];
    if (f.exact ? f.exactCoeffs[std::size_t(j)] == 0 : c == 0) continue;
    // The refined fit's certain digits where it ran.
    std::u16string term = f.exact ? T8(f.exactCoeffs[std::size_t(j)]) : f.coeffTexts[std::size_t(j)];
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

LineFit FitCentredLine(const std::vector<Extended>& X, const std::vector<Extended>& Y) {
  const CentredSums c = CentredSumsOf(X, Y);
  const Extended n = Extended(X.size());
  LineFit l;
  l.r1 = Div(c.Sxy, c.Sxx);
  l.r0 = c.meanY - c.meanX * l.r1;
  if (n < 3) {
    l.r2 = 1, l.st = 0;
    return l;
  }
  // r² = r1·Sxy / Syy of the centred sums: the explained part over the
  // whole spread, from the slope found.
  const Extended a = c.Sxy * l.r1, g = c.Syy;
  l.r2 = Div(a, g);
  l.st = std::fabs(g - a) / (n - 2);
  return l;
}

double RegrExactCost(int n, int d, unsigned xBits, unsigned yBits) {
  // The power sums: n·2d products growing to 2d·xBits bits; the elimination:
  // (d + 1)³ steps on numbers as long as the Hadamard bound of the Gram
  // system, Σ_i ((i + d)·xBits + yBits + log2 n) bits.
  const double m = d + 1, limbs = (xBits + 63) / 64.0;
  double hadamard = 0;
  for (int i = 0; i <= d; ++i) hadamard += (i + d) * double(xBits) + yBits + std::log2(double(n) + 1) + 1;
  const double h = hadamard / 64 + 1;
  return 2.0 * n * (2 * d) * (2 * d) * limbs * limbs + m * m * m * h * h;
}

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
  const Transformed t = TransformPoints(in, f);
  // The first point with the smallest and largest x and y.
  std::size_t xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  for (std::size_t i = 1; i < in.points.size(); ++i) {
    const TVec2& p = in.points[i];
    if (p.x < in.points[xmin].x) xmin = i;
    if (p.x > in.points[xmax].x) xmax = i;
    if (p.y < in.points[ymin].y) ymin = i;
    if (p.y > in.points[ymax].y) ymax = i;
  }
  f.x1 = t.at[xmin].x - 1;
  f.x2 = t.at[xmax].x + 1;
  f.y1 = t.at[ymin].y - 1;
  f.y2 = t.at[ymax].y + 1;
  if (f.model == RegrOrigin) {
    f.x1 = std::min<Extended>(-1, f.x1), f.x2 = std::max<Extended>(1, f.x2);
    f.y1 = std::min<Extended>(-1, f.y1), f.y2 = std::max<Extended>(1, f.y2);
  }
  for (Extended v : {f.x1, f.x2, f.y1, f.y2})
    if (!std::isfinite(v)) Improper();
  switch (f.model) {
    case RegrOrigin:
    case RegrLinear: {
      const bool origin = f.model == RegrOrigin;
      // Terms without an exact value: from their bounds.
      if (t.terms || !ExactLine(t, f, origin)) {
        EnclosedLinearFit(t, f, origin);
        break;
      }
      // The texts from the exact line.
      f.regText = u" y = " + F8(f.exactR1) + kDot + u"x";
      if (!origin) f.regText += u" " + T8(f.exactR0);
      if (f.exactR1 == 0) break;
      f.inverse = u" y = " + F8(Rational(1 / f.exactR1)) + kDot + u"x";
      if (!origin) f.inverse += u" " + T8(Rational(-f.exactR0 / f.exactR1));
      break;
    }
    case RegrPower:
    case RegrExponential:
    case RegrLogarithmic: FitOnLogarithms(t, f); break;
    default: {
      const int d = std::clamp(std::min(in.degree, f.count - 1), 1, RegrMaxDegree);
      f.degree = d;
      // Terms without an exact value: from their bounds.
      if (t.terms)
        PolyFitFromBounds(t, f, d);
      else if (!ExactPolynomial(t, f, d))
        PolyFitRefined(t, f, d);
      PolyLines(f);
      break;
    }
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
        y = std::exp(f.r0At) * SignedPower(x / f.x0, f.r1);
      } catch (const CalcFailure&) {
        return 0;
      }
      break;
    case RegrExponential: y = std::exp(f.r0At + f.r1 * (x - f.x0)); break;
    case RegrLogarithmic:
      if (!(x > 0)) return 0;
      y = std::log(x / f.x0) * f.r1 + f.r0At;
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

QStringList FitMeasureLines(const TextMeasurer& font, const std::array<std::u16string, 3>& values) {
  auto text = [](int item) { return GetText(IRegr, item).toStdU16String(); };
  // Padded to a column of blanks instead, the widest label could come to
  // touch its "=".
  std::u16string widest;
  for (int item : {34, 35, 36})
    if (font.textWidth(text(item)) > font.textWidth(widest)) widest = text(item);
  QStringList out;
  for (int i = 0; i < 3; ++i)
    out << QString::fromStdU16String(PadRightToWidth(font, widest, text(34 + i)) + u" = " + values[std::size_t(i)]);
  return out;
}

QStringList RegrMemoLines(const RegrFit& fit, const TextMeasurer& font) {
  QStringList out;
  auto add = [&out](const std::u16string& s) { out << QString::fromStdU16String(s); };
  out << GetText(IRegr, 11 + fit.model) << QString();

  if (fit.model == RegrPolynomial) {
    for (const std::u16string& l : fit.polyText) add(l);
  } else {
    add(fit.regText);
    if (!fit.regText2.empty()) add(fit.regText2);
  }
  out << QString();
  out << QString::number(fit.count) + GetTextSpaced(IRegr, 38);  // "13 Werte", never "1E1 Werte"
  std::array<std::u16string, 3> values;
  if (!fit.measures[0].empty()) {
    values = fit.measures;
  } else {
    // Every fit but the exact one brings its measures' certain digits.
    values[0] = F8(fit.exactR2);
    values[1] = F8(RootForText(fit.exactR2));
    values[2] = F8(RootForText(fit.exactSt));
  }
  out << FitMeasureLines(font, values);
  if (!fit.inverse.empty()) {
    out << QString() << GetText(IRegr, 37);
    add(fit.inverse);
  }
  return out;
}

Extended RegrTableStep(const TableNumber& from, const TableNumber& to) { return TableStep(from, to); }

namespace {

TableGrid RegrTableGrid(const TableNumber& from, const TableNumber& to, const TableNumber& step, const char* stepKey) {
  const std::optional<TableGrid> grid = MakeTableGrid(from, to, step, RegrMaxTableRows);
  if (!grid) throw InputRejected(stepKey);
  return *grid;
}

// ----- the value table

// The value cells' layout (" + 1,5", " – 2E-20") for CertainDigitsOf.
const RationalFormat RegrTermFormat = static_cast<RationalFormat>(&FormatTerm);
// A row where the model has no value (a·x^b with b < 0 at x = 0), or not
// one digit of it is certain.
constexpr char16_t RegrNoValue[] = u" ---";

// The fitted model at x, enclosed at that precision; nothing (and why in
// `failure`) where it has no value there or the enclosure reaches a pole.
// What the enclosure holds is the model with the coefficients the fit
// produced, each taken as the number it is, at x itself: the exact fit's
// rationals where it ran exactly (the line, the line through the origin,
// the polynomial), else the extended reals of the floating-point fit, in
// EvaluateRegression's form (the polynomial about the data's centre less
// the terms taken as 0, a·SignedPower(x/x0, b), a·b^(x − x0),
// a + b·ln(x/x0)). Those extended reals are the least-squares solution
// only to their own rounding (the memo shows the digits of it that are
// certain): the bound covers the evaluation and x, not the fit.
std::optional<WideInterval> RegrModelAt(const RegrFit& f, const TypedReal& x, long bits, BoundFailure& failure) {
  using V = std::optional<WideInterval>;
  const V X = x.enclose(bits);
  if (!X) {
    failure = BoundFailure::Unknown;
    return std::nullopt;
  }
  WideTermInput in;
  in.precision = bits;
  WideOperations ops(in);
  // An extended real is a binary float of 64 bits: its interval is a point.
  const auto of = [](Extended e) -> V { return WideIntervalOf(e, e, 64); };
  const auto exact = [&ops](const Rational& r) { return ops.number(r); };
  const auto function = [&ops](FormulaFunc fn, const V& a) { return a ? ops.function(fn, &*a) : V(); };
  V y;
  switch (f.model) {
    case RegrOrigin: y = ops.product(f.exact ? exact(f.exactR1) : of(f.r1), X); break;
    case RegrLinear:
      y = f.exact ? ops.sum(ops.product(exact(f.exactR1), X), exact(f.exactR0))
                  : ops.sum(ops.product(of(f.r1), X), of(f.r0));
      break;
    case RegrPower: {
      // a·SignedPower(x/x0, b) as e^(ln a + b·ln|x/x0|), its sign
      // SignedPower's: that of a negative base depends on the exponent
      // alone (it negates where it negates (−1)^b).
      const V lnA = of(f.r0At);
      if (f.r1 == 0) {
        y = function(FormulaFunc::Exp, lnA);  // SignedPower(·, 0) is 1
        break;
      }
      const V base = ops.quotient(X, of(f.x0));
      if (!base) break;
      if (base->isPoint() && base->lo.sign() == 0) {
        if (f.r1 < 0) {
          failure = BoundFailure::Domain;  // a pole
          return std::nullopt;
        }
        y = exact(0);
      } else if (base->lo.sign() > 0 || base->hi.sign() < 0) {
        const bool negative = base->hi.sign() < 0;
        const V magnitude = negative ? ops.negated(*base) : base;
        y = function(FormulaFunc::Exp, ops.sum(lnA, ops.product(of(f.r1), function(FormulaFunc::Ln, magnitude))));
        if (y && negative && SignedPower(-1, f.r1) < 0) y = ops.negated(*y);
      } else if (f.r1 > 0) {
        // A base about 0 (an x that is 0 but a sum of terms): whatever its
        // sign, the value lies within a·|base|^b of the farther end.
        WideInterval farther(bits);
        mpfr_abs(farther.lo.get(), base->lo.get(), MPFR_RNDU);
        mpfr_abs(farther.hi.get(), base->hi.get(), MPFR_RNDU);
        mpfr_max(farther.lo.get(), farther.lo.get(), farther.hi.get(), MPFR_RNDU);
        mpfr_set(farther.hi.get(), farther.lo.get(), MPFR_RNDU);
        if (const V m =
                function(FormulaFunc::Exp, ops.sum(lnA, ops.product(of(f.r1), function(FormulaFunc::Ln, farther))))) {
          y = WideInterval(bits);
          mpfr_neg(y->lo.get(), m->hi.get(), MPFR_RNDD);
          mpfr_set(y->hi.get(), m->hi.get(), MPFR_RNDU);
        }
      } else {
        failure = BoundFailure::Undecided;  // a pole within the enclosure
        return std::nullopt;
      }
      break;
    }
    case RegrExponential:
      y = function(FormulaFunc::Exp, ops.sum(of(f.r0At), ops.product(of(f.r1), ops.difference(X, of(f.x0)))));
      break;
    case RegrLogarithmic:
      y = ops.sum(ops.product(function(FormulaFunc::Ln, ops.quotient(X, of(f.x0))), of(f.r1)), of(f.r0At));
      break;
    default:
      if (f.exact) {
        y = exact(0);
        for (int k = f.degree; k >= 0; --k) y = ops.sum(ops.product(y, X), exact(f.exactCoeffs[std::size_t(k)]));
      } else {
        const V t = ops.difference(X, of(f.centre));
        y = exact(0);
        for (int k = f.degree; k >= 0; --k) y = ops.sum(ops.product(y, t), of(f.centred[std::size_t(k)]));
        V power = exact(1);
        for (int j = 0; j <= f.degree; ++j, power = ops.product(power, X))
          if (f.dropped[std::size_t(j)] != 0) y = ops.difference(y, ops.product(of(f.dropped[std::size_t(j)]), power));
      }
      break;
  }
  if (!y) failure = ops.failure();
  return y;
}

// The exact value of the model the fit ran exactly (the line, the line
// through the origin, the polynomial) at a rational x.
Rational RegrExactValueAt(const RegrFit& f, const Rational& x) {
  if (f.model != RegrPolynomial) return f.exactR1 * x + f.exactR0;
  Rational y = 0;
  for (int k = f.degree; k >= 0; --k) y = y * x + f.exactCoeffs[std::size_t(k)];
  return y;
}

// The text of the model's value at a row's x, enclosed at growing
// precision until its digits are certain, so that a row costs more only
// where the first enclosure does not decide them: an enclosure that holds 0
// is taken again at more bits, and is 0 once it lies below every number
// shown; a rational x of a fit that ran exactly then takes the exact value
// (a tie of the digits shown, a 0), whose rationals may be long. Nothing
// where the model has no value at x, or not one digit is certain.
std::optional<std::u16string> RegrRowValueText(const RegrFit& f, const TypedReal& x, int digits) {
  const auto at = [&f, &x](long bits, BoundFailure& failure) { return RegrModelAt(f, x, bits, failure); };
  // The digits of the last enclosure `enough` was asked about, and whether
  // they were all certain.
  CertainText certain;
  bool accepted = false;
  const auto enough = [digits, &certain, &accepted](const WideInterval& v) {
    if (!v.finite() || v.holdsZero() || v.isPoint()) {
      accepted = v.isPoint();
      return accepted;
    }
    certain = CertainDigitsOf(v, digits, RegrTermFormat);
    accepted = certain.digits >= digits;
    return accepted;
  };
  const auto text = [digits, &certain](const GrowingEnclosure& g) -> std::optional<std::u16string> {
    if (g.zero) return FormatTerm(digits, Rational(0));
    if (!g.value || !g.value->finite()) return std::nullopt;
    if (g.value->isPoint()) return FormatTerm(digits, ExactOfWide(g.value->lo));
    if (g.value->holdsZero() || certain.digits == 0) return std::nullopt;
    return certain.text;
  };
  try {
    const GrowingEnclosure quick = EncloseGrowing(at, enough, GrowingFirstBits);
    if (accepted || (!quick.value && quick.failure != BoundFailure::Undecided)) return text(quick);
    if (f.exact)
      if (const std::optional<Rational> r = x.rational()) return FormatTerm(digits, RegrExactValueAt(f, *r));
    return text(EncloseGrowing(at, enough));
  } catch (const CalcFailure&) {
    return std::nullopt;  // beyond the range of bounded numbers
  }
}

}  // namespace

int RegrTableRows(const TableNumber& from, const TableNumber& to, const TableNumber& step, const char* stepKey) {
  return RegrTableGrid(from, to, step, stepKey).rows;
}

TableRows RegrValueTableRows(const RegrFit& fit, const TableNumber& from, const TableNumber& to,
                             const TableNumber& step, int digits, const char* stepKey) {
  TableNumber start = from;
  if (fit.model == RegrLogarithmic && from.value() <= 0) start = step;
  TableRows t;
  const TableGrid grid = RegrTableGrid(start, to, step, stepKey);
  t.count = grid.rows;
  const std::u16string dashes(12, u'\u2014');
  t.head << QString::fromStdU16String(u"  " + PadCenter(u"x", 12) + u"  " + PadCenter(std::u16string(ksym::FunctionSign) + u"(x)", 12));
  t.head << QString::fromStdU16String(u"  " + dashes + u"  " + dashes);
  t.row = [fit, grid, digits](int i) {
    // The row's x itself (from + i·step, also of bounds typed as π/4), the
    // fit there with the digits its bound makes certain.
    const TypedReal x = grid.xAt(i);
    const std::optional<Rational> exact = x.rational();
    const std::u16string xText = exact ? F8(NearestExtended(*exact)) : FormatTypedReal(8, x);
    const std::u16string value = RegrRowValueText(fit, x, digits).value_or(RegrNoValue);
    return QString::fromStdU16String(u"  " + PadCenter(PadRight(xText, 10), 12) + u"  " +
                                     PadCenter(PadRight(value, 12), 12));
  };
  return t;
}

QStringList RegrValueTable(const RegrFit& fit, const TableNumber& from, const TableNumber& to, const TableNumber& step,
                           int digits, const char* stepKey) {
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
