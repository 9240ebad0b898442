/*
 * Scalar helpers for the kernel. They cover text routines that ignore case for ASCII and Latin-1
 * letters, signs and extremes, and floating arithmetic that throws CalcFailure (Overflow,
 * DivisionByZero, ImproperArgument) where a raw result would be infinite or undefined. The
 * trigonometry comes in three kinds: radians, degrees and the current AngleMode. The degree
 * functions share SinCosDeg, which reduces the argument in degrees. The *Angle functions scale by
 * AngleModeToRadians of the mode read on each call. The radian arc functions read a value up to
 * 1e-15 beyond ±1 as ±1.
 */
#include "kernel/BasicMath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "kernel/CalcFailure.h"
#include "kernel/ExtendedMath.h"
#include "kernel/KernelState.h"
#include "kernel/PowersOfTen.h"

namespace zw {

namespace {

constexpr Extended Pi = std::numbers::pi_v<long double>;

// Truncates toward zero. FloatMod, FloatDivMod, GcdReal and RoundDecimals all rely on this.
Extended Int(Extended x) { return truncl(x); }

// Infinity and NaN both become Overflow.
Extended CheckedFinite(Extended v) {
  if (!std::isfinite(v)) throw CalcFailure{msg::Overflow};
  return v;
}

// False for infinity and NaN. RealPower uses it to allow a negative base only with a whole
// exponent.
bool IsIntegral(Extended x) { return std::isfinite(x) && truncl(x) == x; }

// A value that lies outside [-1, 1] by no more than this is a rounding overshoot
// of a computed cosine or sine and is read as +-1.
constexpr Extended ArcOvershoot = 1e-15L;

// Case folding of the text routines that ignore case: ASCII and Latin-1 letters.
char16_t UpCaseChar(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 32);
  // Latin-1 lowercase 0xE0–0xFE maps onto 0xC0–0xDE. The division sign 0xF7 and 0xFF are left
  // unchanged.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 32);
  return c;
}

}  // namespace

// ---- text ---------------------------------------------------------------

std::u16string LeftStrCopy(const std::u16string& text, int n) {
  // A count at or below zero gives an empty text, and one past the end gives the whole text.
  if (n <= 0) return {};
  return text.substr(0, std::min<std::size_t>(static_cast<std::size_t>(n), text.size()));
}

// Returns the 1-based position of the first character not in allowed, or 0 when every character is
// allowed, an empty text included.
int LastCharPos(const std::u16string& text, const std::u16string& allowed) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (allowed.find(text[i]) == std::u16string::npos) return static_cast<int>(i) + 1;
  return 0;
}

void ReplaceAllText(std::u16string& text, const std::u16string& oldText,
                    const std::u16string& newText) {
  // An empty pattern would match at every position, so it, like a text shorter than the pattern,
  // leaves the text unchanged. Matches ignore case and never overlap: replacing "aa" with "b" in
  // "aAa" gives "ba".
  if (oldText.empty() || text.size() < oldText.size()) return;
  std::u16string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    bool match = i + oldText.size() <= text.size();
    for (std::size_t k = 0; match && k < oldText.size(); ++k)
      match = UpCaseChar(text[i + k]) == UpCaseChar(oldText[k]);
    if (match) {
      out += newText;
      i += oldText.size();
    } else {
      out += text[i++];
    }
  }
  text = std::move(out);
}

std::u16string CommaToPoint(std::u16string text) {
  std::replace(text.begin(), text.end(), u',', u'.');
  return text;
}

std::u16string PointToComma(std::u16string text) {
  std::replace(text.begin(), text.end(), u'.', u',');
  return text;
}

// ---- signs, extremes, swaps ------------------------------------------------

int Sgn(Extended x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }
// Inclusive at both ends: ±0.5 gives 1.
int RectFunc(Extended x) { return fabsl(x) <= 0.5L ? 1 : 0; }
Extended MaxReal(Extended a, Extended b) { return a > b ? a : b; }
Extended MinReal(Extended a, Extended b) { return a < b ? a : b; }
Extended MaxReal3(Extended a, Extended b, Extended c) { return MaxReal(MaxReal(a, b), c); }
Extended MaxReal4(Extended a, Extended b, Extended c, Extended d) {
  return MaxReal(MaxReal3(a, b, c), d);
}
std::int32_t MaxInt2(std::int32_t a, std::int32_t b) { return a > b ? a : b; }
std::int32_t MaxInt3(std::int32_t a, std::int32_t b, std::int32_t c) {
  return MaxInt2(MaxInt2(a, b), c);
}
std::int32_t MaxInt4(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
  return MaxInt2(MaxInt3(a, b, c), d);
}
void SwapReal(Extended& a, Extended& b) { std::swap(a, b); }
void SwapInt(std::int32_t& a, std::int32_t& b) { std::swap(a, b); }

// ---- arithmetic ------------------------------------------------------------

Extended FloatMod(Extended x, Extended m) {
  // A value below m is returned as it is, negatives included. Otherwise the quotient is truncated,
  // so FloatMod(405, 360) = 45.
  if (x < m) return x;
  if (x == m) return 0;
  return x - m * Int(x / m);
}

// The quotient truncates, so the remainder keeps the sign of x: (-7, 2) gives q = -3 and r = -1.
void FloatDivMod(Extended x, Extended m, Extended& q, Extended& r) {
  if (m == 0) throw CalcFailure{msg::DivisionByZero};
  q = Int(x / m);
  r = x - m * q;
}

Extended CubeRoot(Extended x) {
  return cbrtl(x);  // odd, so negative x gives -(-x)^(1/3)
}

Extended GcdReal(Extended a, Extended b) {
  // Both arguments are rounded to whole magnitudes first, so gcd(12.4, -18) works on 12 and 18 and
  // gives 6.
  a = Int(fabsl(a) + 0.5L);
  b = Int(fabsl(b) + 0.5L);
  if (!std::isfinite(a) || !std::isfinite(b)) return 1;
  // A zero argument yields the other one, but never less than 1.
  if (a == 0) return b > 1 ? b : 1;
  if (b == 0) return a > 1 ? a : 1;
  // Euclid; beyond 2^64 the remainders are inexact, so the step count is
  // bounded to guarantee an end.
  for (int step = 0; b != 0 && step < 20000; ++step) {
    const Extended r = FloatMod(a, b);
    a = b;
    b = r;
  }
  // Rounding removes the drift of inexact remainders; a result of 0 becomes 1.
  const Extended g = Int(a + 0.5L);
  return g > 0 ? g : 1;
}

// Any zero argument gives 1. The magnitudes are taken in 64 bits, so -2^31 can be negated.
std::int32_t GcdInt(std::int32_t a, std::int32_t b) {
  if (a == 0 || b == 0) return 1;
  std::int64_t x = a < 0 ? -static_cast<std::int64_t>(a) : a;
  std::int64_t y = b < 0 ? -static_cast<std::int64_t>(b) : b;
  while (y != 0) {
    const std::int64_t r = x % y;
    x = y;
    y = r;
  }
  return static_cast<std::int32_t>(x);  // only gcd(-2^31, -2^31) does not fit
}

// Dividing before multiplying keeps the intermediate value small: lcm(4, 6) = 4 * (6 / 2) = 12.
Extended LcmReal(Extended a, Extended b) { return a * (b / GcdReal(a, b)); }

Extended RealPower(Extended base, Extended exponent) {
  // Tested before the base, so 0^0 is 1.
  if (exponent == 0) return 1;
  if (base == 0) {
    if (exponent < 0) throw CalcFailure{msg::DivisionByZero};
    return 0;
  }
  // powl equals exp(exponent * ln base) but gives exact integer powers.
  if (base > 0) return CheckedFinite(powl(base, exponent));
  if (!IsIntegral(exponent)) throw CalcFailure{msg::ImproperArgument};
  Extended v = CheckedFinite(powl(-base, exponent));
  // The sign follows the exponent's parity: (-2)^3 takes powl(2, 3) = 8, and since 3 / 2 is not
  // whole the result is -8.
  if (!IsIntegral(exponent / 2)) v = -v;
  return v;
}

Extended Binomial(Extended n, std::int32_t k) {
  Extended p = 1;
  // Multiplies (n - k + i) / i for i = 1..k, so n may be real and k ≤ 0 gives 1. For n = 5 and k =
  // 2: 4 / 1 = 4, then 4 * 5 / 2 = 10.
  for (std::int32_t i = 1; i <= k; ++i) p = CheckedFinite(p * (n - k + i) / i);
  return p;
}

Extended Factorial(std::int64_t n) {
  if (n < 0) throw CalcFailure{msg::ImproperArgument};
  Extended p = 1;
  // 0 and 1 skip the loop and give 1. Overflow is checked after each factor.
  for (std::int64_t i = 2; i <= n; ++i) {
    p *= static_cast<Extended>(i);
    if (!std::isfinite(p)) throw CalcFailure{msg::Overflow};
  }
  return p;
}

Extended RoundDecimals(std::int32_t d, Extended x) {
  // Whole from 10^0 on (exact through 10^27, rounded once beyond); 0 for
  // d < 0.
  const Extended f = d < 0 ? 0 : NearestPowerOfTen(d);
  if (f == 0) throw CalcFailure{msg::DivisionByZero};
  if (!std::isfinite(f)) throw CalcFailure{msg::Overflow};
  // Halves round away from zero: with d = 0, 2.5 gives 3 and -2.5 gives -3. A negative d makes f
  // zero, which throws DivisionByZero above.
  return x >= 0 ? Int(x * f + 0.5L) / f : Int(x * f - 0.5L) / f;
}

Extended SinhReal(Extended x) { return CheckedFinite(xmath::Sinh(x)); }
Extended CoshReal(Extended x) { return CheckedFinite(xmath::Cosh(x)); }

// ---- trigonometry ------------------------------------------------------------

Extended DegToRad(Extended x) { return x * Pi / 180; }
Extended RadToDeg(Extended x) { return x * 180 / Pi; }

Extended TanRad(Extended x) {
  const Extended c = cosl(x);
  if (c == 0) throw CalcFailure{msg::DivisionByZero};
  return sinl(x) / c;
}

void SinCosDeg(Extended x, Extended& s, Extended& c) {
  // The argument is brought into [0°, 45°] in degrees, where every step is
  // exact, and only then turned into radians.
  if (!std::isfinite(x)) {
    s = c = std::numeric_limits<Extended>::quiet_NaN();
    return;
  }
  const bool negative = x < 0;
  // With x = -210, r is 210, which is quadrant 2 and leaves 30. sin 30 = 0.5 gives s = -0.5, and
  // the sign flip makes it 0.5, which is sin(-210°).
  Extended r = fmodl(fabsl(x), 360);
  const int quadrant = r < 90 ? 0 : r < 180 ? 1 : r < 270 ? 2 : 3;
  r -= 90 * quadrant;
  const bool swap = r > 45;
  // A part above 45° is taken as its complement with sine and cosine swapped, so the radian
  // argument never exceeds π/4.
  if (swap) r = 90 - r;
  const Extended rad = DegToRad(r);
  Extended sr = sinl(rad), cr = cosl(rad);
  if (swap) std::swap(sr, cr);
  // sin and cos of quadrant·90° + r.
  switch (quadrant) {
    case 0: s = sr, c = cr; break;
    // At exactly 90°, sr is 0, so c is exactly zero (-0), which lets TanDeg detect the pole and
    // throw.
    case 1: s = cr, c = -sr; break;
    case 2: s = -sr, c = -cr; break;
    default: s = -cr, c = sr; break;
  }
  if (negative) s = -s;
}

Extended SinDeg(Extended x) {
  Extended s, c;
  SinCosDeg(x, s, c);
  return s;
}

Extended CosDeg(Extended x) {
  Extended s, c;
  SinCosDeg(x, s, c);
  return c;
}

Extended TanDeg(Extended x) {
  Extended s, c;
  SinCosDeg(x, s, c);
  if (c == 0) throw CalcFailure{msg::DivisionByZero};
  return s / c;
}
Extended ArcTanDeg(Extended x) { return RadToDeg(atanl(x)); }

Extended ArcSinRad(Extended x) {
  // An argument beyond the overshoot band, or NaN, gives 0 instead of throwing.
  if (fabsl(x) > 1 + ArcOvershoot || std::isnan(x)) return 0;
  if (x >= 1) return Pi / 2;
  if (x <= -1) return -Pi / 2;
  return asinl(x);
}

Extended ArcCosRad(Extended x) {
  if (fabsl(x) > 1 + ArcOvershoot || std::isnan(x)) return 0;
  if (x >= 1) return 0;
  if (x <= -1) return Pi;
  return acosl(x);
}

// There is no overshoot band here: anything at or below -1 gives 180, and anything at or above 1
// gives 0.
Extended ArcCosDeg(Extended x) {
  if (std::isnan(x)) return 0;
  if (x <= -1) return 180;
  if (x >= 1) return 0;
  return RadToDeg(acosl(x));
}

// Unlike Angle.cpp, a mode other than 0, 1 or 2 gives 0. With that factor, SinAngle and CosAngle
// return 0 and TanAngle takes x as radians.
Extended AngleModeToRadians(int mode) {
  switch (mode) {
    case 0: return Pi / 180;
    case 1: return 1;
    case 2: return Pi / 200;
    default: return 0;
  }
}

Extended SinAngle(Extended x) {
  const Extended f = AngleModeToRadians(kernelState().AngleMode);
  return f == 0 ? 0 : sinl(x * f);
}

Extended CosAngle(Extended x) {
  const Extended f = AngleModeToRadians(kernelState().AngleMode);
  return f == 0 ? 0 : cosl(x * f);
}

Extended TanAngle(Extended x) {
  const Extended f = AngleModeToRadians(kernelState().AngleMode);
  return TanRad(f == 0 ? x : x * f);
}

// The arc functions compute in radians and convert the result into the current mode.
Extended ArcSinAngle(Extended x) { return RadiansToAngleMode(kernelState().AngleMode, ArcSinRad(x)); }
Extended ArcCosAngle(Extended x) { return RadiansToAngleMode(kernelState().AngleMode, ArcCosRad(x)); }
Extended ArcTanAngle(Extended x) { return RadiansToAngleMode(kernelState().AngleMode, atanl(x)); }

}  // namespace zw
