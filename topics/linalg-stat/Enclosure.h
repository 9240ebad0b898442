#pragma once
// Results computed from values that are not exact (logarithms, a fit in
// floating point) come with an enclosure, and are shown with the digits the
// enclosure makes certain: as many significant digits as every value within
// it rounds to alike. So every shown digit is true; an enclosure that holds
// 0 and no certain digit reads 0 (noise below the bound), and the numbers
// do not depend on the last bits of one processor's instructions.
//
// The least-squares line through transformed points (logarithms taken in
// 50 digits, each with a bound of its error, or bounded reals at more bits)
// is fitted exactly from the values computed, and the bounds are carried to
// its slope, its intercept at any origin, r² and the deviation: the
// regression's line models, its power, exponential and logarithmic models
// and the logistic fit share it.
#include <memory>
#include <optional>
#include <vector>

#include "kernel/BoundedReal.h"
#include "kernel/ExactNumber.h"
#include "kernel/Types.h"
#include "kernel/WideFloat.h"

namespace zw {

// [lo, hi], or the whole line (bounded false). Every operation rounds outward.
struct Enclosure {
  Wide lo = 0, hi = 0;
  bool bounded = true;
  static Enclosure Point(const Wide& v) { return {v, v, true}; }
  // v ± radius.
  static Enclosure Around(const Wide& v, const Wide& radius);
  static Enclosure Unbounded() { return {0, 0, false}; }
  Wide mid() const { return (lo + hi) / 2; }
  bool holdsZero() const { return !bounded || (lo <= 0 && hi >= 0); }
};
Enclosure operator+(const Enclosure& a, const Enclosure& b);
Enclosure operator-(const Enclosure& a, const Enclosure& b);
Enclosure operator-(const Enclosure& a);
Enclosure operator*(const Enclosure& a, const Enclosure& b);
// Unbounded when b holds 0.
Enclosure operator/(const Enclosure& a, const Enclosure& b);
Enclosure ExpOf(const Enclosure& a);
// Unbounded unless a > 0.
Enclosure LogOf(const Enclosure& a);
// √ of the part ≥ 0.
Enclosure RootOf(const Enclosure& a);
// a ∩ [lo, hi]; the whole line stays unbounded.
Enclosure Clamped(const Enclosure& a, const Wide& lo, const Wide& hi);
// The largest magnitude in a (infinite for the whole line).
Wide Magnitude(const Enclosure& a);

// A number as it is shown: its value rounded at `digits` significant digits
// (digits 0: the value 0).
struct Shown {
  Rational value;
  int digits = 0;
  // The nearest extended real, which every Format… function writes with
  // `digits` digits as exactly `value`.
  Extended nearest() const { return NearestExtended(value); }
};
// The most digits, up to `most` (1..18), that every value of e rounds to
// alike; 0 (reads 0) when e holds 0 and no digit is certain. Nothing when
// the sign is certain but not one digit, or the enclosure is unbounded or
// its values lie beyond 10^±4000 (no text could show them).
std::optional<Shown> CertainShown(const Enclosure& e, int most);

// format(k, v) of e's value with the k digits it makes certain, k ≤ most
// ("0" where e holds 0 and no digit is certain); nothing where the sign is
// certain but not one digit.
std::optional<std::u16string> CertainEnclosureText(const Enclosure& e, int most,
                                          std::u16string (*format)(int, Extended));

// The round number (fewest significant digits) within the values' spread of
// their mean: the origin a model far from 0 is written about. Nothing when
// it would be 0, or not above 0 where `positive`.
std::optional<Rational> RoundOriginNear(const std::vector<Extended>& values, bool positive);

// A transformed coordinate: its value and a bound of its error.
struct WideValue {
  Wide v = 0, error = 0;
};
// ln q for q > 0, within 10^-45 of its size (and q's own rounding to 50
// digits); throws CalcFailure(msg::ImproperData) for q ≤ 0.
WideValue WideLog(const Rational& q);
// q to 50 digits.
WideValue WideExactly(const Rational& q);
inline Enclosure EnclosureOf(const WideValue& v) { return Enclosure::Around(v.v, v.error); }
// The middle of a bounded enclosure, and a bound of its distance from every
// value within it.
WideValue ValueOf(const Enclosure& e);
// A value typed as q (exact, or a term read as q), which may lie up to
// `radius` from it: q's rounding to 50 digits and the radius (+∞: no bound
// at all, the whole line).
Enclosure TypedEnclosure(const Rational& q, Extended radius);
// A value read as q within `radius` of it (+∞: no bound), or typed as a
// term without an exact value (π, √2): that term enclosed again at the
// precision in force (BoundedReal::Of, within the kernel's budget of nodes
// times bits; BoundedPrecisionScope), times `scale` (q and radius are of
// the scaled value already); q within radius where the term has no
// enclosure. The reading's bound
// alone keeps only an extended real's 19 digits, which a fit far from the
// origin, or of nearly collinear points, cancels to none.
BoundedReal TypedBounded(const Rational& q, Extended radius, const std::shared_ptr<const TypedTerm>& term,
                         const Rational& scale = 1);
// The enclosure at 50 digits that holds a bounded real.
Enclosure EnclosureOf(const BoundedReal& v);
// TypedBounded at these enclosures' 50 digits.
inline constexpr long kEnclosureBits = 168;
Enclosure TypedEnclosure(const Rational& q, Extended radius, const std::shared_ptr<const TypedTerm>& term,
                         const Rational& scale = 1);

// The least-squares line Y = r0 + r1·(X − origin) through the points
// (X_i, Y_i), each known within its error bound: fitted exactly from the
// computed values, the bounds carried to the results (the fit's own
// arithmetic adds nothing). Through the origin (Y = r1·X) it is fitted from
// the raw sums of the enclosures. Throws CalcFailure(msg::ImproperData)
// when all computed X are equal, or, from three points on, all Y (through
// the origin: all X or all Y 0).
class EnclosedLine {
public:
  // From values of 50 digits. Where equal computed X (or Y) may stand for
  // values that differ (bounds of terms), `provenX` (`provenY`) is false and
  // the fit fails with CalcFailure(msg::NoCertainDigit) instead: more digits
  // may tell them apart.
  EnclosedLine(const std::vector<WideValue>& X, const std::vector<WideValue>& Y, bool throughOrigin = false,
               bool provenX = true, bool provenY = true);
  // From bounded reals, in floats of `bits` (kEnclosureBits: their 50-digit
  // enclosures, as above; 1024; 8192): where the bounds are narrow (terms
  // enclosed again at those bits), every digit the cancellation of data far
  // from 0 or nearly on a line costs is one the higher precision pays for.
  // Equal X (or Y) are a verdict only where they are exact; a value without
  // a bound leaves the fit open (CalcFailure(msg::NoCertainDigit)).
  EnclosedLine(const std::vector<BoundedReal>& X, const std::vector<BoundedReal>& Y, long bits,
               bool throughOrigin = false);
  int count() const { return n_; }
  long bits() const { return bits_; }
  // The results as enclosures of 50 digits.
  const Enclosure& slope() const { return slope_; }
  // r² (1 below three points) and √(SSE / (n − 2)) (0 below three points).
  const Enclosure& determination() const { return r2_; }
  const Enclosure& deviation() const { return deviation_; }
  // The intercept at X = origin, in the line's own floats (0 through the
  // origin).
  Enclosure interceptAt(const WideValue& origin) const;
  Enclosure interceptAt(const BoundedReal& origin) const;
  // The computed line's own slope and intercept at origin, for evaluation.
  Wide slopeValue() const { return slopeValue_; }
  Wide interceptValueAt(const Wide& origin) const;

  struct Core;

private:
  int n_ = 0;
  long bits_ = kEnclosureBits;
  Enclosure slope_, r2_, deviation_;
  Wide slopeValue_ = 0;
  std::shared_ptr<const Core> core_;
};

// ln v of a bounded real, enclosed in floats of `bits` by the kernel's
// bounded logarithm. Throws CalcFailure(msg::ImproperData) where v ≤ 0 is
// proven, CalcFailure(msg::NoCertainDigit) where v's bound reaches 0 or has
// no end.
BoundedReal LogOfBounded(const BoundedReal& v, long bits);

// What a fit from bounds whose precision grows stops at: every number it
// shows with its digits certain (eight, or five for the logistic formula),
// or 0 from noise far below the data (10⁻³⁰ of the largest |y|, a
// coefficient's term at the largest |x|).
class EnoughDigits {
public:
  explicit EnoughDigits(const std::vector<TVec2>& at);
  Extended xMax() const { return xMax_; }
  Extended yMax() const { return yMax_; }
  // The coefficients of x^q, r² and the deviation.
  bool operator()(const std::vector<Enclosure>& coefficients, const Enclosure& r2, const Enclosure& dev) const;
  // One number whose size counts `weight` times in y.
  bool serves(const Enclosure& e, const Wide& weight, int digits = 8) const;

private:
  Extended xMax_ = 0, yMax_ = 0;
  Wide noise_ = 0;
};

}  // namespace zw
