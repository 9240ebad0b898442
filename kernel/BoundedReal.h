#pragma once
// A real that a geometry road computes and prints: exact where every step
// of it was (a rational: the centroid, the circumcentre or the foot of an
// altitude of typed points), else an enclosure in binary floats (MPFR, each
// end rounded outward) at the precision in force on the thread. Printed, it
// shows the digits its bound makes certain: an exact value rounded once, an
// enclosure with the digits that every value within it shares.
//
// An enclosure is sound whatever its precision; the precision only decides
// how many digits it proves. A step that the enclosures cannot decide (a
// divisor whose enclosure holds 0 but is not exactly 0, a direction on the
// cut of its angle) throws BoundedUndecided, and ComputeBounded runs the
// road again at a higher precision.
#include <exception>
#include <optional>
#include <string>

#include "kernel/CalcFailure.h"
#include "kernel/ExactNumber.h"
#include "kernel/Types.h"
#include "kernel/WideInterval.h"

namespace zw {

class FigureScale;

// The precision (bits) of the enclosures computed on this thread: 256
// outside any scope (the floor, where one is raised above it).
long BoundedPrecision();
class BoundedPrecisionScope {
public:
  explicit BoundedPrecisionScope(long bits);
  ~BoundedPrecisionScope();
  BoundedPrecisionScope(const BoundedPrecisionScope&) = delete;
  BoundedPrecisionScope& operator=(const BoundedPrecisionScope&) = delete;

private:
  long previous_;
};

// The least precision of the bounded roads on this thread (0: none):
// ComputeBounded starts at it, and it is the precision in force until a
// road sets one of its own. ComputeShowingDigits raises it.
long BoundedPrecisionFloor();
class BoundedPrecisionFloorScope {
public:
  explicit BoundedPrecisionFloorScope(long bits);
  ~BoundedPrecisionFloorScope();
  BoundedPrecisionFloorScope(const BoundedPrecisionFloorScope&) = delete;
  BoundedPrecisionFloorScope& operator=(const BoundedPrecisionFloorScope&) = delete;

private:
  long previousFloor_;
  BoundedPrecisionScope precision_;
};

// Whether a road on this thread left ComputeBounded below its last
// precision while the watch lives: only then can more bits give a value
// the digits its bound lacked. A nested watch's note reaches the outer one.
class BoundedBelowLastWatch {
public:
  BoundedBelowLastWatch();
  ~BoundedBelowLastWatch();
  BoundedBelowLastWatch(const BoundedBelowLastWatch&) = delete;
  BoundedBelowLastWatch& operator=(const BoundedBelowLastWatch&) = delete;
  bool seen() const;

private:
  bool previous_;
};
void NoteBoundedBelowLast();

// A step the enclosures at this precision cannot decide. Left uncaught (past
// ComputeBounded's last precision) it is a division by zero.
struct BoundedUndecided : CalcFailure {
  BoundedUndecided() : CalcFailure(msg::DivisionByZero, "enclosure holds 0") {}
};
// A verdict (a triangle or none, one or two) that the enclosures at this
// precision leave open. Past the last precision no precision within the
// budget decides it: the window says so (msg::Undecidable), which is not a
// value short of certain digits (ComputeFromTyped).
struct VerdictUndecided : BoundedUndecided {};

class BoundedReal {
public:
  BoundedReal() : exact_(Rational(0)) {}
  BoundedReal(const Rational& q) : exact_(q) {}  // NOLINT: a rational is a bounded real
  BoundedReal(int v) : exact_(Rational(v)) {}    // NOLINT
  // An enclosure (exact where it is a point whose end a caller knows to
  // be the value: use the Rational constructor for that).
  explicit BoundedReal(WideInterval v) : iv_(std::move(v)) {}
  // A typed number: its exact value; a typed term enclosed again at the
  // precision in force (and within its reading's radius); else its float
  // within its radius (TypedNumber::radius; no digit where that is
  // unbounded).
  static BoundedReal Of(const TypedNumber& t);
  // The same, but a long exact value (numerator or denominator beyond
  // LongExactBits) as its enclosure at the precision in force: steps on
  // fractions of thousands of bits cost far more than the enclosures that
  // decide nearly all of them (see ComputeFromTyped).
  static BoundedReal OfEnclosingLong(const TypedNumber& t);
  static constexpr unsigned LongExactBits = 256;
  // Whether OfEnclosingLong takes t's value as an enclosure.
  static bool EnclosesLong(const TypedNumber& t);
  // A value within radius of centre.
  static BoundedReal Within(const Rational& centre, Extended radius);

  const std::optional<Rational>& exact() const { return exact_; }
  bool isExact() const { return exact_.has_value(); }
  // The enclosure at the precision in force (a point or the tightest
  // interval about an exact value).
  const WideInterval& interval() const;
  // The extended real nearest to the value (to the enclosure's midpoint).
  Extended nearest() const;
  // How far the value may lie from nearest(), rounded up (0 where it is
  // that float).
  Extended radius() const;
  // Whether the value is certainly not 0, and its sign then; an exact 0 is
  // 0. An enclosure holding 0 throws BoundedUndecided.
  int sign() const;
  bool finite() const;

private:
  std::optional<Rational> exact_;
  mutable std::optional<WideInterval> iv_;
};

BoundedReal operator-(const BoundedReal& a);
BoundedReal operator+(const BoundedReal& a, const BoundedReal& b);
BoundedReal operator-(const BoundedReal& a, const BoundedReal& b);
BoundedReal operator*(const BoundedReal& a, const BoundedReal& b);
// CalcFailure(msg::DivisionByZero) by an exact 0, BoundedUndecided by an
// enclosure that holds 0.
BoundedReal operator/(const BoundedReal& a, const BoundedReal& b);
BoundedReal Abs(const BoundedReal& a);
// The root of a value that is not negative by its meaning (a square, a
// sum of squares): exact where the rational is a square; an enclosure that
// reaches below 0 is cut at 0. An exact negative value fails
// (msg::InvalidInput).
BoundedReal Sqrt(const BoundedReal& a);
// The cube root (of any sign): exact where the rational is a cube.
BoundedReal Cbrt(const BoundedReal& a);
// √(x² + y²), and of three.
BoundedReal Hypot(const BoundedReal& x, const BoundedReal& y);
BoundedReal Hypot(const BoundedReal& x, const BoundedReal& y, const BoundedReal& z);

// Angles in a unit of `perTurn` to the full turn: 360 (degrees), 400
// (gon), or 0 for radians. Exact where the angle is a rational in that unit
// (0, a quarter, an eighth of a turn).
BoundedReal FullTurn(unsigned long perTurn);
// The angle of the direction (x, y), in (−half, half] of a turn: from an
// enclosure of every corner of the box of (x, y), which needs the box off
// the origin and, for x < 0, off the axis (else BoundedUndecided).
BoundedReal Atan2(const BoundedReal& y, const BoundedReal& x, unsigned long perTurn);
// The same in [0, full turn): a small angle keeps its digits (it is not
// taken modulo the turn).
BoundedReal PolarAngle(const BoundedReal& y, const BoundedReal& x, unsigned long perTurn);
BoundedReal SinTurn(const BoundedReal& a, unsigned long perTurn);
BoundedReal CosTurn(const BoundedReal& a, unsigned long perTurn);
// A turn unit of the angle mode (kernelState().AngleMode: 0 degrees, 1
// radians, 2 gon).
unsigned long PerTurnOfAngleMode(int angleMode);

// The precisions ComputeBounded runs a road at, in turn.
inline constexpr long BoundedPrecisions[] = {256, 1024, 8192};
inline constexpr long BoundedLastPrecision = 8192;

// Runs f at 256 bits, and again at higher precisions where a step was
// undecided; the last run's BoundedUndecided goes to the caller. It starts
// at the floor in force (BoundedPrecisionFloor).
template <class F>
auto ComputeBounded(F&& f) -> decltype(f()) {
  for (long bits : BoundedPrecisions) {
    if (bits == BoundedLastPrecision) break;
    if (bits < BoundedPrecisionFloor()) continue;
    BoundedPrecisionScope scope(bits);
    // Left below the last precision, by a value or a failure of the road's
    // own (not an undecided step, which goes on here).
    struct Note {
      bool undecided = false;
      ~Note() {
        if (!undecided) NoteBoundedBelowLast();
      }
    } note;
    try {
      return f();
    } catch (const BoundedUndecided&) {
      note.undecided = true;
    }
  }
  BoundedPrecisionScope scope(BoundedLastPrecision);
  return f();
}

// Runs `attempt`, and where it fails with msg::NoCertainDigit after a road
// left ComputeBounded below its last precision, again with the floor
// raised to each higher precision of ComputeBounded in turn, once
// `again()` has put back what the failed attempt changed (false: the
// failure stands). ComputeBounded raises the precision only where a step
// is undecided; a value it returns is printed later, where a bound too wide
// for one digit can no longer ask for more bits. A road that is exact, of
// floats, or at the last precision already is run once.
// A precision is tried only where the attempt before it made at most
// ShowingDigitsWork intervals (counted, so that every machine decides
// alike): an interval's steps take about 1 µs at 256 bits, 3 µs at 1,024
// and 24 µs at 8,192, so a figure of many measures (a polygon of twenty
// corners typed as terms: 22,000 intervals, 0.53 s at 8,192 bits) would
// hold the window past the 200 ms rule where no digit is to be had after
// all. Each attempt after the first then takes under about 90 ms.
inline constexpr unsigned long ShowingDigitsWork(long bits) { return bits >= BoundedLastPrecision ? 3500 : 30000; }
template <class F, class G>
void ComputeShowingDigits(F&& attempt, G&& again) {
  std::exception_ptr failure;
  unsigned long work = 0;
  for (long least : BoundedPrecisions) {
    if (failure && work > ShowingDigitsWork(least)) std::rethrow_exception(failure);
    if (failure && !again()) std::rethrow_exception(failure);
    BoundedPrecisionFloorScope scope(least == BoundedPrecisions[0] ? 0 : least);
    BoundedBelowLastWatch watch;
    const unsigned long before = t_wideIntervalsMade;
    try {
      attempt();
      return;
    } catch (const CalcFailure& e) {
      if (e.message() != msg::NoCertainDigit || least == BoundedLastPrecision || !watch.seen()) throw;
      failure = std::current_exception();
      work = t_wideIntervalsMade - before;
    }
  }
  std::rethrow_exception(failure);
}

// ---- texts ----
// The value with at most `digits` significant digits (FormatReal's layout),
// of which only those its bound makes certain; an enclosure of 0 that is
// not exactly 0 shows "0" where it lies within half a unit of `zeroUnit`.
// A bound that proves no digit is CalcFailure(msg::NoCertainDigit): no
// digit is guessed.
std::u16string FormatReal(int digits, const BoundedReal& x, Extended zeroUnit = 0);
// With the digits the figure's scale takes for the value's magnitude (an
// enclosure of 0 is 0 within half the figure's resolution).
std::u16string FormatReal(const FigureScale& scale, const BoundedReal& x);
// Whether x prints from its bound at the figure's scale: with digits the
// bound makes certain, or as 0 within the figure's resolution (FormatReal
// refuses any other bound).
bool ShowsProven(const FigureScale& scale, const BoundedReal& x);
// FormatRealZeros's layout: zeros appended to the digits shown, when a
// separator shows.
std::u16string FormatRealZeros(const FigureScale& scale, const BoundedReal& x);

}  // namespace zw
