#pragma once
// A value enclosed at growing precision: a bound that holds 0, or whose
// digits are not all certain yet, is taken again at more bits, until its
// digits show or the value is 0 beyond every number the program shows.
//
// A bound holds 0 where the value is 0 (sin π) and also where it is small
// beside what the evaluation cancelled (√(x² + 1) − x at 10^10 is 5·10^-11,
// and 19 digits of x² leave nothing of it). More bits narrow the second
// kind until its digits show; the first kind narrows for ever, and is
// called 0 once its bound lies within ±2^ZeroBelowExponent, below the least
// magnitude an extended real holds. A pole or a domain's edge that the
// enclosure reaches (1/(x − √2) at √2) is taken again the same way, and is
// one where the enclosure still reaches it at the most bits.
#include <functional>
#include <optional>
#include <string>

#include "kernel/BoundedTerm.h"
#include "kernel/WideInterval.h"

namespace zw {

// The bits of a first enclosure, of a second where the first did not do,
// and the most: an enclosure of that many bits tells a value from 0 down to
// 2^ZeroBelowExponent where the operands of its evaluation stay below
// 2^400 in magnitude.
inline constexpr long GrowingFirstBits = 128;
inline constexpr long GrowingSecondBits = 2048;
inline constexpr long GrowingMostBits = 16896;
// Below the least extended real (2^-16445): beyond every number a text of
// the program shows that comes from a computed value.
inline constexpr long ZeroBelowExponent = -16445;

struct GrowingEnclosure {
  std::optional<WideInterval> value;  // the last enclosure; none where it failed
  BoundFailure failure = BoundFailure::None;
  bool zero = false;  // the value is 0 (its enclosure holds 0 and lies within ±2^ZeroBelowExponent)
};

// at(p, failure) encloses the value at p bits (nothing where it fails, and
// why in failure). It is asked at GrowingFirstBits, GrowingSecondBits and
// GrowingMostBits in turn until `enough` accepts its enclosure, the value
// is 0, or a failure other than Undecided comes (the value is not defined,
// or beyond the range).
using EncloseAtBits = std::function<std::optional<WideInterval>(long precision, BoundFailure& failure)>;
// With `most` below GrowingMostBits, no enclosure takes more bits than
// that, and none is called 0 (the values over a bracket, whose own width
// may keep them from 0).
GrowingEnclosure EncloseGrowing(const EncloseAtBits& at, const std::function<bool(const WideInterval&)>& enough,
                                long most = GrowingMostBits);

// The same a precision at a time, for a run whose steps must stay short
// (one enclosure of a long term at many bits takes tens of milliseconds):
// step() takes the next precision and is true once the enclosure is
// settled; result() is then what EncloseGrowing returns.
class GrowingSteps {
public:
  GrowingSteps(EncloseAtBits at, std::function<bool(const WideInterval&)> enough, long most = GrowingMostBits);
  bool step();
  const GrowingEnclosure& result() const { return result_; }

private:
  EncloseAtBits at_;
  std::function<bool(const WideInterval&)> enough_;
  long most_;
  int next_ = 0;  // the index of the next precision
  bool done_ = false;
  GrowingEnclosure result_;
};

// Whether the interval holds 0 and lies within ±2^ZeroBelowExponent.
bool ZeroBeyondShown(const WideInterval& v);

// A number text of an exact value at `digits` significant digits (FormatReal,
// FormatRealZeros).
using DigitsFormat = std::u16string (*)(int, const Rational&);

// `enough` for a value shown with `digits` significant digits: a point, or
// an interval clear of 0 whose ends give the same text at those digits.
bool CertainAtDigits(const WideInterval& v, int digits, DigitsFormat format = nullptr);

// The text of an enclosure that CertainAtDigits accepts: `format`'s layout
// (FormatReal's where none), `digits` significant digits (as many as are
// certain); nothing where not one digit is.
std::optional<std::u16string> CertainRealText(const WideInterval& v, int digits, DigitsFormat format = nullptr);

// The text of a value enclosed so (`format`'s layout, FormatReal's where
// none, `digits` significant digits, as many of them as are certain): "0"
// where the value is 0 beyond every number shown; nothing where it has no
// value there (also where a pole or a domain's edge stays within the
// enclosure at the most bits), or not one digit is certain.
std::optional<std::u16string> GrowingRealText(const EncloseAtBits& at, int digits, DigitsFormat format = nullptr);
// The same text of a settled enclosure (GrowingSteps::result()).
std::optional<std::u16string> GrowingResultText(const GrowingEnclosure& g, int digits, DigitsFormat format = nullptr);
// GrowingSteps that take a value until its text at `digits` digits is certain.
GrowingSteps GrowingTextSteps(EncloseAtBits at, int digits, DigitsFormat format = nullptr);

// FormatFixed's text (`decimals` decimals, the general layout beyond
// `precision` integer digits) of every value of v alike; nothing where its
// ends differ there, or it is not finite or beyond the bounded range.
std::optional<std::u16string> CertainFixedText(const WideInterval& v, int precision, int decimals);

}  // namespace zw
