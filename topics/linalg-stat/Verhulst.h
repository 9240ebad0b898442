#pragma once
// Logistic growth fitted to measured pairs for a given saturation limit,
// callable without a window: the regression of ln(1/ƒ − 1/S) on t, the
// formula texts, the inflection point and maximum growth rate, the model and
// its slope, the results memo, the dated value table and the formula in the
// plotter's syntax.
#include <QString>
#include <QStringList>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/TextMeasurer.h"
#include "kernel/TableGrid.h"
#include "kernel/Types.h"
#include "topics/linalg-stat/Regr.h"
#include "topics/frame/TableRows.h"

namespace zw {

inline constexpr int VerhulstMaxTableRows = 100000;

// ƒ(t) = ƒ(0)·S / (ƒ(0) + (S − ƒ(0))·e^(−S·k·t)), fitted through the line
// ln(1/ƒ − 1/S) = r0 + r1·t.
struct VerhulstFit {
  int count = 0;          // the pairs fitted
  Extended limit = 0;     // S, the saturation limit
  Extended factor = 1;    // dark-figure factor the ƒ values were multiplied by
  Extended x1 = -1, x2 = 1, y1 = -1, y2 = 1;  // the pairs' t and ƒ range, widened by 1 on each side
  Extended firstT = 0;    // t of the first pair
  Extended r0 = 0;        // the regression line's intercept
  Extended r1 = 0;        // its slope
  Extended r2 = 0;        // the coefficient of determination (1 for fewer than three pairs)
  Extended st = 0;        // the residual variance (0 for fewer than three pairs)
  // Far from t = 0 (years, or beyond) the formula is written about a round
  // t0 near the data, ƒ(t) = ƒ(t0)·S / (ƒ(t0) + (S − ƒ(t0))·e^(−S·k·(t − t0))),
  // where ƒ(0) would lie beyond the extended reals or the shown digits of
  // −S·k would not reproduce the data; t0 = 0 where it is not (t0Text empty).
  Extended t0 = 0;
  std::u16string t0Text;
  Extended r0At = 0;      // the line's intercept at t0
  Extended f0 = 0, k = 0;  // ƒ(t0) and the proportionality factor
  Extended xw = 0;        // t of the inflection point W
  Extended yw = 0;        // ƒ(xw) = S/2
  Extended mw = 0;        // the largest growth rate, ƒ'(xw) = k·S²/4
  // ƒ(t) = k1 / (k2 + k3·e^(k4·(t − t0))), as the formula is written for the
  // plotter, each rounded at the digits its bound makes certain (at most 5):
  Extended k1 = 0;        // ƒ(0)·S
  Extended k2 = 0;        // ƒ(0)
  Extended k3 = 0;        // S − ƒ(0)
  Extended k4 = 0;        // −S·k
  std::u16string numerator, denominator;  // the memo's fraction: k1, and k2 + k3·e^(k4·t)
  // xw, yw, mw with five digits, and r², r and the deviation with eight, as
  // far as their bounds make the digits certain (a deviation within its
  // bound of 0 reads 0).
  std::u16string xwText, ywText, mwText;
  std::array<std::u16string, 3> measures;
};

// points: (t, ƒ) already multiplied by the factor; exact: their exact
// values where known (same order; empty: none, the values as given count),
// exactLimit that of S. Each ln(1/ƒ − 1/S) is the logarithm of the exact
// (S − ƒ)/(ƒ·S) in 50 digits, so ƒ close to S keeps its digits; the line is
// fitted exactly through them. Where exact is given and a value in it, or
// S, has no exact value (a term such as π), each value counts with its
// bound instead (ExactPoint's radii, limitRadius for S; the terms enclosed
// again at 50 digits where they are given, then at 1024 and 8192 bits where
// a shown number falls short of its digits: FitFromBoundsGrowing) and every
// shown digit is one those bounds make certain.
// Throws CalcFailure(msg::ImproperData) when ƒ = 0, ƒ ≥ S (for positive ƒ),
// all t equal, or a result leaves the range; CalcFailure(msg::NoCertainDigit)
// where the bounds leave that open or no digit certain.
VerhulstFit FitVerhulst(const std::vector<TVec2>& points, Extended limit, Extended factor,
                        const std::vector<ExactPoint>& exact = {}, const std::optional<Rational>& exactLimit = {},
                        Extended limitRadius = 0, const std::shared_ptr<const TypedTerm>& limitTerm = nullptr);
// ƒ(t); 0 where it cannot be evaluated.
Extended VerhulstModel(const VerhulstFit& f, Extended t);
Extended VerhulstSlope(const VerhulstFit& f, Extended t);
// "k1/(k2+k3*exp(k4*x) )" with five digits: the formula for the plotter.
QString VerhulstClipboardText(const VerhulstFit& f);

// The solution on the input page as a fraction of three lines; the
// exponent is written whole, "e^(−S·k·t)", with minus signs (U+2212).
QString VerhulstSolutionText();

// The results memo; `dataFile` is the file name shown in double quotes.
QStringList VerhulstMemoLines(const VerhulstFit& f, const QString& dataFile, const TextMeasurer& font);

// The date text of a day (the window passes the locale's short date with a
// four-digit year).
using DateText = std::function<QString(std::chrono::year_month_day)>;
struct VerhulstTable {
  TableNumber from = 0, to = 0, step = 1;  // as typed
  int digits = 8;
  bool round = false;
  std::u16string day1;  // "15.03.2020", or a text that is no date
};
// The table, a row at a time (it may hold VerhulstMaxTableRows rows) or
// whole; a step ≤ 0 or one making more than VerhulstMaxTableRows rows throws
// InputRejected(stepKey).
TableRows VerhulstValueTableRows(const VerhulstFit& f, const VerhulstTable& t, const DateText& date,
                                 std::shared_ptr<const TextMeasurer> font, const char* stepKey);
QStringList VerhulstValueTable(const VerhulstFit& f, const VerhulstTable& t, const DateText& date,
                               const TextMeasurer& font, const char* stepKey);

void RegisterVerhulstTexts();

}  // namespace zw
