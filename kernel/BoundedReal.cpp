#include "kernel/BoundedReal.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "kernel/Format.h"
#include "kernel/FormatGeometry.h"
#include "kernel/KernelState.h"
#include "kernel/MatrixBounds.h"
#include "kernel/PowersOfTen.h"
#include "kernel/TypedReal.h"
#include "kernel/WideTerm.h"

namespace zw {

namespace bounded_real {

thread_local long precisionInForce = 256;
thread_local long precisionFloor = 0;
thread_local bool belowLast = false;

using Fn2 = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

WideInterval Make() { return WideInterval(precisionInForce); }

// The exact square root of q ≥ 0 where it is a rational.
std::optional<Rational> RationalRoot(const Rational& q) {
  if (q < 0) return std::nullopt;
  const BigInteger n = numerator(q), d = denominator(q);
  const BigInteger rn = boost::multiprecision::sqrt(n), rd = boost::multiprecision::sqrt(d);
  if (rn * rn != n || rd * rd != d) return std::nullopt;
  return Rational(rn, rd);
}

// The value exactly where it stays within the bit cap, else its enclosure.
BoundedReal Kept(Rational q) {
  if (WithinExactBitCap(q)) return BoundedReal(q);
  return BoundedReal(WideIntervalOf(q, precisionInForce));
}

WideInterval Corners(const WideInterval& a, const WideInterval& b, Fn2 op) {
  return OverCorners(a, b, precisionInForce, op);
}

// y = atan2 in the unit, at a point (y, x), rounded.
void Atan2At(mpfr_ptr r, mpfr_srcptr y, mpfr_srcptr x, unsigned long perTurn, mpfr_rnd_t rnd) {
  if (perTurn == 0) mpfr_atan2(r, y, x, rnd);
  else mpfr_atan2u(r, y, x, perTurn, rnd);
}

// The principal angle (−half, half] of a box that lies off the cut (the
// negative x axis) and off the origin: its extremes are at corners.
WideInterval AngleOfBox(const WideInterval& y, const WideInterval& x, unsigned long perTurn) {
  return OverCorners(y, x, precisionInForce,
                     [perTurn](mpfr_ptr r, mpfr_srcptr yy, mpfr_srcptr xx, mpfr_rnd_t rnd) { Atan2At(r, yy, xx, perTurn, rnd); });
}

// q of a turn, in the unit: exact in degrees and gon, an enclosure of
// q·2π in radians.
BoundedReal PartOfTurn(const Rational& q, unsigned long perTurn) {
  if (perTurn != 0) return BoundedReal(Rational(q * static_cast<long long>(perTurn)));
  if (q == 0) return BoundedReal(0);
  WideInterval pi = Make();
  mpfr_const_pi(pi.lo.get(), MPFR_RNDD);
  mpfr_const_pi(pi.hi.get(), MPFR_RNDU);
  return BoundedReal(std::move(pi)) * BoundedReal(Rational(2 * q));
}

// The exact sine of an exact angle where it is rational: at the multiples
// of 30° (the only rational angles in degrees with a rational sine,
// Niven's theorem).
std::optional<Rational> ExactSine(const Rational& a, unsigned long perTurn) {
  if (perTurn == 0) return a == 0 ? std::optional<Rational>(Rational(0)) : std::nullopt;
  // The angle in twelfths of a turn, reduced to 0 … 11.
  const Rational twelfths = a * 12 / static_cast<long long>(perTurn);
  if (denominator(twelfths) != 1) return std::nullopt;
  BigInteger k = numerator(twelfths) % 12;
  if (k < 0) k += 12;
  // 2·sin at 0°, 30°, …, 330°; 9 marks the irrational ones (±√3).
  static const int halves[12] = {0, 1, 9, 2, 9, 1, 0, -1, 9, -2, 9, -1};
  const int h = halves[static_cast<int>(k)];
  if (h == 9) return std::nullopt;
  return Rational(h, 2);
}

}  // namespace bounded_real

using namespace bounded_real;

long BoundedPrecision() { return precisionInForce; }

BoundedPrecisionScope::BoundedPrecisionScope(long bits) : previous_(precisionInForce) { precisionInForce = bits; }
BoundedPrecisionScope::~BoundedPrecisionScope() { precisionInForce = previous_; }

long BoundedPrecisionFloor() { return precisionFloor; }

BoundedPrecisionFloorScope::BoundedPrecisionFloorScope(long bits)
    : previousFloor_(std::exchange(precisionFloor, std::max(precisionFloor, bits))),
      precision_(std::max(precisionInForce, bits)) {}
BoundedPrecisionFloorScope::~BoundedPrecisionFloorScope() { precisionFloor = previousFloor_; }

BoundedBelowLastWatch::BoundedBelowLastWatch() : previous_(std::exchange(belowLast, false)) {}
BoundedBelowLastWatch::~BoundedBelowLastWatch() { belowLast = belowLast || previous_; }
bool BoundedBelowLastWatch::seen() const { return belowLast; }
void NoteBoundedBelowLast() { belowLast = true; }

namespace bounded_real {

// What enclosing a typed term again may take, in nodes of its tree times
// bits: a term of a few nodes takes the precision in force, however high;
// a term of thousands of nodes fewer bits, so that a road run at 8,192 bits
// stays within the 200 ms of an OK. Fewer bits give a wider enclosure, never
// an unsound one.
constexpr long TermBitBudget = 1L << 20;
constexpr long TermLeastBits = 128;

// The typed term enclosed at the precision in force (within the budget);
// nothing where it has no enclosure there.
std::optional<WideInterval> TermAtPrecision(const TypedTerm& term) {
  const long nodes = std::max<long>(1, static_cast<long>(term.tree.nodes.size()));
  WideTermInput in;
  in.precision = std::min(precisionInForce, std::max(TermLeastBits, TermBitBudget / nodes));
  in.context = term.context;
  in.variables = true;
  BoundFailure failure = BoundFailure::None;
  return EncloseTermWide(term.tree, in, failure);
}

}  // namespace bounded_real

BoundedReal BoundedReal::Of(const TypedNumber& t) {
  if (t.exact) return BoundedReal(*t.exact);
  // A term is enclosed again at the precision the road runs at (never
  // fewer bits than its reading's 64). The bound of its reading is fixed
  // at about its float's last place (or wider where the float evaluation
  // cancelled digits, 10^15 + π·10^-6 − 10^15), and a far or flat figure
  // divides such a width by a small value until no digit is left, however
  // many bits the road then takes.
  if (t.term && t.radius != 0)
    if (std::optional<WideInterval> v = TermAtPrecision(*t.term)) return BoundedReal(std::move(*v));
  return Within(ExactOf(t.x), t.radius);
}

bool BoundedReal::EnclosesLong(const TypedNumber& t) {
  if (!t.exact) return false;
  const auto bits = [](const BigInteger& v) { return v == 0 ? 0u : unsigned(boost::multiprecision::msb(v < 0 ? BigInteger(-v) : v)) + 1; };
  return bits(numerator(*t.exact)) > LongExactBits || bits(denominator(*t.exact)) > LongExactBits;
}

BoundedReal BoundedReal::OfEnclosingLong(const TypedNumber& t) {
  if (EnclosesLong(t)) return BoundedReal(WideIntervalOf(*t.exact, precisionInForce));
  return Of(t);
}

BoundedReal BoundedReal::Within(const Rational& centre, Extended radius) {
  if (radius == 0) return BoundedReal(centre);
  WideInterval v = WideIntervalOf(centre, precisionInForce);
  if (!std::isfinite(radius)) {
    mpfr_set_inf(v.lo.get(), -1);
    mpfr_set_inf(v.hi.get(), 1);
    return BoundedReal(std::move(v));
  }
  WideReal r(64);
  mpfr_set_ld(r.get(), radius, MPFR_RNDU);
  mpfr_sub(v.lo.get(), v.lo.get(), r.get(), MPFR_RNDD);
  mpfr_add(v.hi.get(), v.hi.get(), r.get(), MPFR_RNDU);
  return BoundedReal(std::move(v));
}

const WideInterval& BoundedReal::interval() const {
  if (!iv_ || iv_->precision() < precisionInForce) {
    if (exact_) iv_ = WideIntervalOf(*exact_, precisionInForce);
    else if (!iv_) iv_ = Make();
  }
  return *iv_;
}

Extended BoundedReal::nearest() const {
  if (exact_) return NearestExtended(*exact_);
  const WideInterval& v = interval();
  WideReal m(v.precision() + 1);
  mpfr_add(m.get(), v.lo.get(), v.hi.get(), MPFR_RNDN);
  mpfr_div_2ui(m.get(), m.get(), 1, MPFR_RNDN);
  return mpfr_get_ld(m.get(), MPFR_RNDN);
}

Extended BoundedReal::radius() const {
  if (exact_) {
    const Extended x = NearestExtended(*exact_);
    return ExactOf(x) == *exact_ ? Extended(0) : std::fabs(x) * 0x1p-63L;
  }
  const WideInterval& v = interval();
  if (!v.finite()) return std::numeric_limits<Extended>::infinity();
  const Extended x = nearest();
  WideReal a(v.precision()), b(v.precision()), c(64);
  mpfr_set_ld(c.get(), x, MPFR_RNDN);
  mpfr_sub(a.get(), v.hi.get(), c.get(), MPFR_RNDU);
  mpfr_sub(b.get(), c.get(), v.lo.get(), MPFR_RNDU);
  mpfr_max(a.get(), a.get(), b.get(), MPFR_RNDU);
  return mpfr_get_ld(a.get(), MPFR_RNDU);
}

int BoundedReal::sign() const {
  if (exact_) return exact_->sign();
  const WideInterval& v = interval();
  if (v.lo.sign() > 0) return 1;
  if (v.hi.sign() < 0) return -1;
  throw BoundedUndecided();
}

bool BoundedReal::finite() const { return exact_ || interval().finite(); }

BoundedReal operator-(const BoundedReal& a) {
  if (a.exact()) return BoundedReal(Rational(-*a.exact()));
  const WideInterval& v = a.interval();
  WideInterval r = Make();
  mpfr_neg(r.lo.get(), v.hi.get(), MPFR_RNDD);
  mpfr_neg(r.hi.get(), v.lo.get(), MPFR_RNDU);
  return BoundedReal(std::move(r));
}

BoundedReal operator+(const BoundedReal& a, const BoundedReal& b) {
  if (a.exact() && b.exact()) return Kept(*a.exact() + *b.exact());
  const WideInterval &x = a.interval(), &y = b.interval();
  WideInterval r = Make();
  mpfr_add(r.lo.get(), x.lo.get(), y.lo.get(), MPFR_RNDD);
  mpfr_add(r.hi.get(), x.hi.get(), y.hi.get(), MPFR_RNDU);
  return BoundedReal(std::move(r));
}

BoundedReal operator-(const BoundedReal& a, const BoundedReal& b) {
  if (a.exact() && b.exact()) return Kept(*a.exact() - *b.exact());
  const WideInterval &x = a.interval(), &y = b.interval();
  WideInterval r = Make();
  mpfr_sub(r.lo.get(), x.lo.get(), y.hi.get(), MPFR_RNDD);
  mpfr_sub(r.hi.get(), x.hi.get(), y.lo.get(), MPFR_RNDU);
  return BoundedReal(std::move(r));
}

BoundedReal operator*(const BoundedReal& a, const BoundedReal& b) {
  if (a.exact() && b.exact()) return Kept(*a.exact() * *b.exact());
  // An exact 0 makes 0 whatever the other factor's enclosure.
  if ((a.exact() && *a.exact() == 0) || (b.exact() && *b.exact() == 0)) return BoundedReal(0);
  return BoundedReal(Corners(a.interval(), b.interval(), mpfr_mul));
}

BoundedReal operator/(const BoundedReal& a, const BoundedReal& b) {
  if (b.exact() && *b.exact() == 0) throw CalcFailure(msg::DivisionByZero);
  if (a.exact() && b.exact()) return Kept(*a.exact() / *b.exact());
  if (a.exact() && *a.exact() == 0) return BoundedReal(0);
  const WideInterval& y = b.interval();
  if (y.holdsZero()) throw BoundedUndecided();
  return BoundedReal(Corners(a.interval(), y, mpfr_div));
}

BoundedReal Abs(const BoundedReal& a) {
  if (a.exact()) return BoundedReal(Rational(abs(*a.exact())));
  const WideInterval& v = a.interval();
  if (v.lo.sign() >= 0) return a;
  if (v.hi.sign() <= 0) return -a;
  WideInterval r = Make();
  mpfr_set_zero(r.lo.get(), 1);
  mpfr_neg(r.hi.get(), v.lo.get(), MPFR_RNDU);
  mpfr_max(r.hi.get(), r.hi.get(), v.hi.get(), MPFR_RNDU);
  return BoundedReal(std::move(r));
}

BoundedReal Sqrt(const BoundedReal& a) {
  if (a.exact()) {
    if (*a.exact() < 0) throw CalcFailure(msg::InvalidInput);
    if (const std::optional<Rational> root = RationalRoot(*a.exact())) return BoundedReal(*root);
  }
  const WideInterval& v = a.interval();
  if (v.hi.sign() < 0) throw CalcFailure(msg::InvalidInput);
  WideInterval r = Make();
  if (v.lo.sign() <= 0) mpfr_set_zero(r.lo.get(), 1);
  else mpfr_sqrt(r.lo.get(), v.lo.get(), MPFR_RNDD);
  mpfr_sqrt(r.hi.get(), v.hi.get(), MPFR_RNDU);
  return BoundedReal(std::move(r));
}

BoundedReal Cbrt(const BoundedReal& a) {
  if (a.exact()) {
    const Rational& q = *a.exact();
    const auto root = [](const BigInteger& n) -> std::optional<BigInteger> {
      const BigInteger m = abs(n);
      // The whole cube root by bisection on its bits.
      BigInteger lo = 0, hi = BigInteger(1) << (boost::multiprecision::msb(m == 0 ? BigInteger(1) : m) / 3 + 2);
      while (lo < hi) {
        const BigInteger mid = (lo + hi + 1) / 2;
        if (mid * mid * mid <= m) lo = mid;
        else hi = mid - 1;
      }
      if (lo * lo * lo != m) return std::nullopt;
      return n < 0 ? BigInteger(-lo) : lo;
    };
    const std::optional<BigInteger> n = root(numerator(q)), d = root(denominator(q));
    if (n && d) return BoundedReal(Rational(*n, *d));
  }
  const WideInterval& v = a.interval();
  WideInterval r = Make();
  mpfr_cbrt(r.lo.get(), v.lo.get(), MPFR_RNDD);
  mpfr_cbrt(r.hi.get(), v.hi.get(), MPFR_RNDU);
  return BoundedReal(std::move(r));
}

BoundedReal Hypot(const BoundedReal& x, const BoundedReal& y) { return Sqrt(x * x + y * y); }

BoundedReal Hypot(const BoundedReal& x, const BoundedReal& y, const BoundedReal& z) {
  return Sqrt(x * x + y * y + z * z);
}

BoundedReal FullTurn(unsigned long perTurn) { return PartOfTurn(1, perTurn); }

BoundedReal Atan2(const BoundedReal& y, const BoundedReal& x, unsigned long perTurn) {
  // The angles that are rational parts of a turn: on the axes and the
  // diagonals.
  if (y.exact() && x.exact()) {
    const Rational &qy = *y.exact(), &qx = *x.exact();
    if (qy == 0 && qx == 0) throw CalcFailure(msg::DivisionByZero);
    if (qy == 0) return qx > 0 ? BoundedReal(0) : PartOfTurn(Rational(1, 2), perTurn);
    if (qx == 0) return PartOfTurn(Rational(qy > 0 ? 1 : -1, 4), perTurn);
    if (abs(qy) == abs(qx)) return PartOfTurn(Rational(qy > 0 ? 1 : -1, 8) * (qx > 0 ? 1 : 3), perTurn);
  }
  if (y.exact() && *y.exact() == 0) {
    const int sx = x.sign();
    return sx > 0 ? BoundedReal(0) : PartOfTurn(Rational(1, 2), perTurn);
  }
  const WideInterval &vy = y.interval(), &vx = x.interval();
  if (!vy.holdsZero() || vx.lo.sign() > 0) return BoundedReal(AngleOfBox(vy, vx, perTurn));
  throw BoundedUndecided();
}

BoundedReal PolarAngle(const BoundedReal& y, const BoundedReal& x, unsigned long perTurn) {
  if (y.exact() && *y.exact() == 0 && !(x.exact() && *x.exact() == 0)) {
    return x.sign() > 0 ? BoundedReal(0) : PartOfTurn(Rational(1, 2), perTurn);
  }
  if (!(y.exact() && x.exact())) {
    const WideInterval& vy = y.interval();
    if (vy.holdsZero()) {
      // About the negative x axis: half a turn plus the angle of (−x, −y).
      if (x.sign() < 0) return PartOfTurn(Rational(1, 2), perTurn) + Atan2(-y, -x, perTurn);
      throw BoundedUndecided();
    }
  }
  BoundedReal a = Atan2(y, x, perTurn);
  if (y.sign() < 0) a = a + FullTurn(perTurn);
  return a;
}

namespace bounded_real {

// sin or cos of an angle in the unit: exact at the rational values; at a
// point, correctly rounded each way; else at the midpoint, widened by the
// half width times the slope's bound.
BoundedReal SinOrCos(const BoundedReal& a, unsigned long perTurn, bool sine) {
  if (a.exact()) {
    const Rational shifted = sine ? *a.exact() : *a.exact() + Rational(static_cast<long long>(perTurn), 4);
    if (perTurn != 0) {
      if (const std::optional<Rational> s = ExactSine(shifted, perTurn)) return BoundedReal(*s);
    } else if (*a.exact() == 0) {
      return BoundedReal(sine ? 0 : 1);
    }
  }
  const WideInterval& v = a.interval();
  if (!v.finite()) {
    WideInterval r = Make();
    mpfr_set_si(r.lo.get(), -1, MPFR_RNDN);
    mpfr_set_si(r.hi.get(), 1, MPFR_RNDN);
    return BoundedReal(std::move(r));
  }
  const auto at = [perTurn, sine](mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t rnd) {
    if (perTurn == 0) sine ? mpfr_sin(r, x, rnd) : mpfr_cos(r, x, rnd);
    else sine ? mpfr_sinu(r, x, perTurn, rnd) : mpfr_cosu(r, x, perTurn, rnd);
  };
  WideInterval r = Make();
  if (v.isPoint()) {
    at(r.lo.get(), v.lo.get(), MPFR_RNDD);
    at(r.hi.get(), v.lo.get(), MPFR_RNDU);
    return BoundedReal(std::move(r));
  }
  const long p = precisionInForce;
  WideReal m(p + 2), w(p), t(p);
  mpfr_add(m.get(), v.lo.get(), v.hi.get(), MPFR_RNDN);
  mpfr_div_2ui(m.get(), m.get(), 1, MPFR_RNDN);
  mpfr_sub(w.get(), v.hi.get(), m.get(), MPFR_RNDU);
  mpfr_sub(t.get(), m.get(), v.lo.get(), MPFR_RNDU);
  mpfr_max(w.get(), w.get(), t.get(), MPFR_RNDU);
  if (perTurn != 0) {
    // The slope is at most 2π/perTurn < 7/perTurn.
    mpfr_mul_ui(w.get(), w.get(), 7, MPFR_RNDU);
    mpfr_div_ui(w.get(), w.get(), perTurn, MPFR_RNDU);
  }
  at(r.lo.get(), m.get(), MPFR_RNDD);
  at(r.hi.get(), m.get(), MPFR_RNDU);
  mpfr_sub(r.lo.get(), r.lo.get(), w.get(), MPFR_RNDD);
  mpfr_add(r.hi.get(), r.hi.get(), w.get(), MPFR_RNDU);
  if (mpfr_cmp_si(r.lo.get(), -1) < 0) mpfr_set_si(r.lo.get(), -1, MPFR_RNDN);
  if (mpfr_cmp_si(r.hi.get(), 1) > 0) mpfr_set_si(r.hi.get(), 1, MPFR_RNDN);
  return BoundedReal(std::move(r));
}

}  // namespace bounded_real

BoundedReal SinTurn(const BoundedReal& a, unsigned long perTurn) { return SinOrCos(a, perTurn, true); }
BoundedReal CosTurn(const BoundedReal& a, unsigned long perTurn) { return SinOrCos(a, perTurn, false); }

unsigned long PerTurnOfAngleMode(int angleMode) { return angleMode == 0 ? 360 : angleMode == 2 ? 400 : 0; }

std::u16string FormatReal(int digits, const BoundedReal& x, Extended zeroUnit) {
  if (x.exact()) return FormatReal(digits, *x.exact());
  const CertainText t = CertainDigitsOf(x.interval(), digits, RealFormat);
  if (t.digits > 0) return t.text;
  const Extended nearest = x.nearest(), radius = x.radius();
  if (zeroUnit > 0 && std::fabs(nearest) + radius <= zeroUnit / 2) return u"0";
  if (x.interval().holdsZero() && std::fabs(nearest) + radius < SmallestShownMagnitude / 2) return u"0";
  // Not one digit certain: no digit is shown that the bound does not prove.
  throw CalcFailure(msg::NoCertainDigit, "no digit of the value is certain");
}

std::u16string FormatReal(const FigureScale& scale, const BoundedReal& x) {
  return FormatReal(scale.digitsFor(x.nearest()), x, scale.resolution());
}

bool ShowsProven(const FigureScale& scale, const BoundedReal& x) {
  if (x.exact()) return true;
  if (!x.finite()) return false;
  if (CertainDigitsOf(x.interval(), scale.digitsFor(x.nearest()), RealFormat).digits > 0) return true;
  return std::fabs(x.nearest()) + x.radius() <= scale.resolution() / 2;
}

std::u16string FormatRealZeros(const FigureScale& scale, const BoundedReal& x) {
  const int digits = scale.digitsFor(x.nearest());
  std::u16string s = FormatReal(digits, x, scale.resolution());
  // Padded as FormatRealZeros pads, to the digits that are certain.
  const int certain = x.exact() ? digits : CertainDigitsOf(x.interval(), digits, RealFormat).digits;
  const std::u16string& sep = kernelState().LanguageDecimalSeparator;
  if (certain > 0 && !sep.empty() && s.find(sep) != std::u16string::npos && s.find(u'E') == std::u16string::npos &&
      s.size() < static_cast<std::size_t>(certain + 1))
    s.append(static_cast<std::size_t>(certain + 1) - s.size(), u'0');
  return s;
}

}  // namespace zw
