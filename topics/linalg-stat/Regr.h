#pragma once
// Regression of a point table, callable without a window: the points shifted
// and stretched, one of six models fitted by least squares, r², the residual
// variance, the formula and inverse-function texts, the model's value at any
// x, the memo lines and the value table.
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/TextMeasurer.h"
#include "kernel/ExactNumber.h"
#include "kernel/TableGrid.h"
#include "kernel/Types.h"
#include "topics/frame/TableRows.h"

namespace zw {

class TVIrada;
struct GraphPens;

// The grid holds at most this many points.
inline constexpr int RegrMaxPoints = 1023;
inline constexpr int RegrMaxDegree = 20;
// A value table longer than this is refused (its step is too small).
inline constexpr int RegrMaxTableRows = 100000;

enum RegrModel { RegrOrigin = 0, RegrLinear, RegrPower, RegrExponential, RegrLogarithmic, RegrPolynomial };

// A point's exact coordinates; none for one typed as a term without an
// exact value (such as pi), which then lies within its radius (the bound
// of the term's interval evaluation, TypedNumber::radius) of the point's
// value.
// The terms themselves (none: a value without a term, or a caller that
// has only the bounds) are enclosed again at the fit's own precision, where
// their reading's bound (about an extended real's last place) would cancel
// to no digit; the y typed is yScale times its term (the logistic fit's
// dark-figure factor).
struct ExactPoint {
  std::optional<Rational> x, y;
  Extended xRadius = 0, yRadius = 0;
  std::shared_ptr<const TypedTerm> xTerm = nullptr, yTerm = nullptr;
  Rational yScale = 1;
};

struct RegrInput {
  std::vector<TVec2> points;
  // The points' exact values as typed, in the same order; empty: none.
  // What has none counts at its value in points.
  std::vector<ExactPoint> exact;
  int model = RegrLinear;
  int degree = 3;  // polynomial degree asked for, 1 .. 20
  Extended dx = 0, dy = 0, sx = 1, sy = 1;
  // dx, dy, sx, sy exactly as typed; none: the value above, within its
  // radius of the value typed.
  std::array<std::optional<Rational>, 4> shiftExact;
  std::array<Extended, 4> shiftRadius{};
  std::array<std::shared_ptr<const TypedTerm>, 4> shiftTerm{};
};

struct RegrFit {
  int model = RegrLinear;
  int degree = 0;  // the polynomial degree used
  int count = 0;
  Extended dx = 0, dy = 0, sx = 1, sy = 1;  // sx, sy never 0
  Extended x1 = -1, x2 = 1, y1 = -1, y2 = 1;  // picture range of the transformed points
  Extended r0 = 0, r1 = 0, r2 = 0, st = 0;
  // The power, exponential and logarithmic models far from 0 are written
  // about a round origin x0 near their data, y = a·b^(x − x0), a·(x/x0)^b,
  // a + b·ln(x/x0), where a·b^x would need numbers beyond any text or lose
  // the digits shown: x0 is 0 (exponential) or 1 (the others) where they are
  // not, and r0At is the line's intercept at it (ln a, or a).
  Extended x0 = 0, r0At = 0;
  std::u16string regText, regText2, inverse;
  // The memo's r², r and deviation with the digits their bounds make
  // certain, where the fit computed them from values that are not exact
  // (empty: from the fields above or the exact results).
  std::array<std::u16string, 3> measures;
  std::vector<std::u16string> polyText;          // the polynomial's lines
  // The terms of a polynomial fitted in floating point, with the digits
  // their bounds make certain (empty: from the coefficients).
  std::array<std::u16string, RegrMaxDegree + 1> coeffTexts;
  std::array<Extended, RegrMaxDegree + 1> coeffs{};  // index = power
  // The same polynomial about the data's centre, Σ centred[k]·(x − centre)^k
  // − Σ dropped[j]·x^j (the coefficients taken as 0), which evaluates without
  // the cancellation of the powers of x far from the origin.
  std::array<Extended, RegrMaxDegree + 1> centred{}, dropped{};
  Extended centre = 0;
  // Whether the fit ran exactly from the exact data (the line, the line
  // through the origin and the polynomial, while the data's size keeps that
  // fast); then these hold the exact results the float fields above are the
  // nearest extended reals of.
  bool exact = false;
  Rational exactR0, exactR1, exactR2, exactSt;
  std::array<Rational, RegrMaxDegree + 1> exactCoeffs;
};

// Throws CalcFailure(msg::ImproperData) when the model cannot be fitted: a
// logarithm of a value ≤ 0, all X equal, all Y equal where r² divides by
// their spread, a rank-deficient polynomial, a result beyond the range.
// The line, the line through the origin and the polynomial are solved
// exactly from the exact transformed points; the logarithmic models take the
// logarithms of the exact points in 50 digits, fit the line exactly through
// them and show the digits the logarithms' bounds make certain. Where a
// value was typed as a term without an exact value (π, √2), every model
// fits from its bound (its term enclosed again at 50 digits where
// ExactPoint holds it, else the reading's radius) and shows the digits it
// makes certain: every model at 1024 and 8192 bits where 50 digits leave a
// number it shows short of eight certain digits (FitFromBoundsGrowing,
// PolyRefine.h: the polynomial by FitBoundedPolynomial, the lines by
// EnclosedLine, the logarithms of the bounds the kernel's bounded ones),
// failing with CalcFailure(msg::NoCertainDigit) where the last precision
// leaves a number no certain digit. A
// polynomial whose exact solution would take longer than RegrExactBudget
// allows is fitted by refinement with exact residuals and shown with the
// digits its proven bounds make certain (PolyRefine.h).
RegrFit FitRegression(const RegrInput& in);
// The estimated work of the exact polynomial fit of n points whose centred
// x take xBits bits and y yBits bits at degree d; above RegrExactBudget the
// fit runs in floating point. bench_stats (BM_RegressionExact) measured a
// quarter to 0.8 nanoseconds per unit on 1,023 points, so the budget keeps
// the exact fit under about 100 ms: every degree on evenly spaced x, degree
// 10 on x of 15 decimals spread over [0, 1000).
double RegrExactCost(int n, int d, unsigned xBits, unsigned yBits);
inline constexpr double RegrExactBudget = 2e8;
// The least-squares line y = r0 + r1·x in floating point, from the centred
// sums; r² and the residual variance st as the regression window shows them
// (1 and 0 below three points). All x equal, or all y equal from three
// points on, throws CalcFailure(msg::ImproperData).
struct LineFit {
  Extended r0 = 0, r1 = 0, r2 = 0, st = 0;
};
LineFit FitCentredLine(const std::vector<Extended>& X, const std::vector<Extended>& Y);

// The fitted model at x; 0 when it cannot be evaluated there.
Extended EvaluateRegression(const RegrFit& fit, Extended x);
// The transformed point (x + dx)·sx, (y + dy)·sy.
TVec2 TransformedPoint(const RegrFit& fit, const TVec2& p);

// The general formula of a model as the rich-text label shows it.
QString RegrFormulaCaption(int model);

// The results memo.
QStringList RegrMemoLines(const RegrFit& fit, const TextMeasurer& font);
// The three measures of a fit (coefficient of determination, correlation
// coefficient, standard deviation: items 34 to 36 of the regression's text
// page) with their values: the labels padded to the widest, then " = " and
// the value, so that the "=" line up one blank after the widest label.
QStringList FitMeasureLines(const TextMeasurer& font, const std::array<std::u16string, 3>& values);

// The largest power of ten 10^k, k ≤ 10, not above (hi − lo) / 16 for the
// ordered range; 1 for an empty one.
Extended RegrTableStep(const TableNumber& from, const TableNumber& to);
// Rows of a value table from `from` to `to`; a step ≤ 0, or one making more
// than RegrMaxTableRows rows, throws InputRejected(stepKey).
int RegrTableRows(const TableNumber& from, const TableNumber& to, const TableNumber& step, const char* stepKey);
// The value table of the fit with `digits` digits (3 .. 8), a row at a time
// (it may hold RegrMaxTableRows rows) or whole. Each row's value is the
// model at the row's x itself (from + i·step, also of bounds typed as π/4)
// with the digits its bound makes certain, 0 only where it lies below every
// number shown, and " ---" where the model has no value there (a·x^b with
// b < 0 at 0). The bound holds the model with the coefficients the fit
// produced (EvaluateRegression's), not the fit's own rounding.
TableRows RegrValueTableRows(const RegrFit& fit, const TableNumber& from, const TableNumber& to,
                             const TableNumber& step, int digits, const char* stepKey);
QStringList RegrValueTable(const RegrFit& fit, const TableNumber& from, const TableNumber& to, const TableNumber& step,
                           int digits, const char* stepKey);

// Draws y = f(x) in the chart's current pen, one point per pixel column of
// the plot area, from `start` (at least the visible left end) to the right end.
void PlotByPixel(TVIrada& chart, const std::function<Extended(Extended)>& f, Extended start);
// The picture: the fitted curve in graph 1 (the logarithmic model from one
// pixel right of 0 when the range starts at or left of it), and every
// transformed point as a mark in graph 2.
void DrawRegrPicture(TVIrada& chart, const RegrFit& fit, const std::vector<TVec2>& points, const GraphPens& pens);

void RegisterRegrTexts();

}  // namespace zw
