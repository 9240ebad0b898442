#include "topics/algebra/ComplexCalc.h"

#include <cmath>
#include <numbers>

#include "kernel/CalcFailure.h"
#include "kernel/Complex.h"
#include "kernel/ExactTerm.h"
#include "kernel/KernelState.h"
#include "kernel/PowersOfTen.h"
#include "topics/algebra/CalcText.h"

namespace zw {

namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;
constexpr int kComplexDigits = 9;

std::u16string text(long double x) { return CalcFloatText(x, kComplexDigits, u','); }

bool finite(TComplex z) { return std::isfinite(z.re) && std::isfinite(z.im); }

bool same(TComplex a, TComplex b) { return a.re == b.re && a.im == b.im; }

// A complex number with exact parts.
struct Exact {
  Rational re, im;
};

Exact exactOf(TComplex z) { return {ShortestDecimal(z.re), ShortestDecimal(z.im)}; }
TComplex nearest(const Exact& z) { return {NearestExtended(z.re), NearestExtended(z.im)}; }
bool fits(const Exact& z) { return WithinExactBitCap(z.re) && WithinExactBitCap(z.im); }
bool isZero(const Exact& z) { return z.re == 0 && z.im == 0; }

Exact mul(const Exact& a, const Exact& b) { return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re}; }
// b ≠ 0.
Exact div(const Exact& a, const Exact& b) {
  const Rational d = b.re * b.re + b.im * b.im;
  return {(a.re * b.re + a.im * b.im) / d, (a.im * b.re - a.re * b.im) / d};
}

// z^k for a whole k by squaring; nothing for another exponent, for 0 to a
// negative power (the floating-point power reports it) or when a part
// outgrows the bit limit on the way.
std::optional<Exact> power(Exact z, const Exact& w) {
  if (w.im != 0 || denominator(w.re) != 1) return std::nullopt;
  boost::multiprecision::cpp_int k = numerator(w.re);
  if (k < 0) {
    if (isZero(z)) return std::nullopt;
    z = div(Exact{1, 0}, z);
    k = -k;
  }
  Exact r{1, 0};
  while (k != 0) {
    if ((k & 1) != 0) {
      r = mul(r, z);
      if (!fits(r)) return std::nullopt;
    }
    k >>= 1;
    if (k != 0) {
      z = mul(z, z);
      if (!fits(z)) return std::nullopt;
    }
  }
  return r;
}

// The exact result of a binary operation, when there is one.
std::optional<Exact> exactOp(TComplex x, TComplex y, CalcOp op) {
  const Exact a = exactOf(x), b = exactOf(y);
  std::optional<Exact> r;
  switch (op) {
    case CalcOp::Plus: r = Exact{a.re + b.re, a.im + b.im}; break;
    case CalcOp::Minus: r = Exact{a.re - b.re, a.im - b.im}; break;
    case CalcOp::Mal: r = mul(a, b); break;
    case CalcOp::Durch:
      if (!isZero(b)) r = div(a, b);
      break;
    case CalcOp::Hoch: r = power(a, b); break;
    default: break;
  }
  if (r && !fits(*r)) r.reset();
  return r;
}

// ln z with its real part ln|z| = ½·ln(1 + (|z|² − 1)) taken from the exact
// |z|² − 1 near |z| = 1, where ln of the rounded |z| would keep only the
// digits that |z| − 1 has left.
TComplex lnOf(const Exact& z) {
  const TComplex approx = nearest(z);
  TComplex l = ComplexLn(approx);  // fails for 0
  const Rational n2 = z.re * z.re + z.im * z.im;
  if (n2 >= Rational(1, 2) && n2 <= 2) l.re = std::log1p(NearestExtended(n2 - 1)) / 2;
  return l;
}

// arctan z = −(i/2)·ln((1 + iz)/(1 − iz)), the quotient exact.
TComplex arcTanOf(const Exact& z) {
  const Exact u{-z.im, z.re};
  const Exact below{1 - u.re, -u.im};
  if (isZero(below)) return ComplexArcTan(nearest(z));  // a branch point: fails as the kernel does
  const Exact q = div(Exact{1 + u.re, u.im}, below);
  if (!fits(q)) return ComplexArcTan(nearest(z));
  const TComplex l = lnOf(q);
  return TComplex{l.im / 2, -l.re / 2};
}

// The unit of the last digit q shows (q ≠ 0): 10^(E − 8), E the decimal
// exponent of q rounded to 9 digits (−0,9999999999 shows as −1).
long double lastDigit(long double q) {
  const long double a = std::fabs(q);
  int e = DecadeOf(a);
  if (a >= NearestPowerOfTen(e + 1) * (1 - 5e-10L)) ++e;
  return NearestPowerOfTen(e - (kComplexDigits - 1));
}

// Rounding noise of a floating-point result: a part below half a unit of
// the other part's last shown digit.
TComplex withoutNoise(TComplex z) {
  const auto noise = [](long double p, long double q) { return p != 0 && q != 0 && std::fabs(p) < lastDigit(q) / 2; };
  TComplex r = z;
  if (noise(z.re, z.im)) r.re = 0;
  if (noise(z.im, z.re)) r.im = 0;
  return r;
}

}  // namespace

ComplexCalc::ComplexCalc() {
  second_ = u"0";
  clear();
  kernelState().AngleMode = 1;
  showSecondLine();
}

int ComplexCalc::mapKey(int key) const {
  switch (key) {
    case '.': return ',';
    case 'X': return KeyCE;
    case 'Y': return KeyAC;
    default: return key;
  }
}

TComplex ComplexCalc::getValue() const {
  return TComplex{CalcTextToFloat(first_).value_or(0), CalcTextToFloat(second_).value_or(0)};
}

void ComplexCalc::setValue(const TComplex& v) {
  result_ = v;
  if (computed_ && same(computed_->value, v)) {
    first_ = computed_->re;
    second_ = computed_->im;
  } else {
    first_ = text(v.re);
    second_ = text(v.im);
  }
  computed_.reset();
  showSecondLine();
}

void ComplexCalc::showComputed(const Computed& c) {
  if (!finite(c.value)) throw CalcFailure(msg::Overflow);  // the key guard turns it into an error
  computed_ = c;
  setValue(c.value);
}

void ComplexCalc::showSecondLine() {
  const TComplex z = getValue();
  const long double r = std::sqrt(z.re * z.re + z.im * z.im);
  if (r == 0 || !std::isfinite(r)) {
    rho_.clear();
    phi_.clear();
    return;
  }
  long double phi;
  if (z.re == 0) phi = z.im > 0 ? kPi / 2 : 3 * kPi / 2;
  else phi = std::atan(z.im / z.re) + (z.re < 0 ? kPi : 0);
  if (phi < 0) phi += 2 * kPi;
  std::u16string unit;
  if (kernelState().AngleMode == 0) {
    phi = phi * 180 / kPi;
    unit = u"°";
  }
  rho_ = u"ρ=" + text(r);
  phi_ = u"φ=" + text(phi) + unit;
}

void ComplexCalc::toggleAngleMode() {
  int& mode = kernelState().AngleMode;
  if (mode == 0) mode = 1;
  else if (mode == 1) mode = 0;
  showSecondLine();
}

namespace {

ComplexCalc::Computed ExactShown(const Exact& z) {
  return {nearest(z), CalcExactText(z.re, kComplexDigits, u','), CalcExactText(z.im, kComplexDigits, u',')};
}

ComplexCalc::Computed FloatShown(TComplex z) {
  z = withoutNoise(z);
  return {z, text(z.re), text(z.im)};
}

}  // namespace

void ComplexCalc::applyOperator(const TComplex& xAlt, CalcOp op, TComplex& x) {
  static constexpr char kSigns[] = {0, 0, 0, 0, '+', '-', '*', '/', '^'};
  kernelState().AngleMode = 1;
  const char sign = kSigns[static_cast<int>(op)];
  if (sign == 0) return;
  if (op == CalcOp::Durch && x.re == 0 && x.im == 0) {
    setStatus(CalcStatus::Error);
    return;
  }
  computed_.reset();
  try {
    const auto exact = exactOp(xAlt, x, op);
    const Computed c = exact ? ExactShown(*exact) : FloatShown(ComplexOp(xAlt, x, sign));
    if (!finite(c.value)) throw CalcFailure(msg::Overflow);
    computed_ = c;
    x = c.value;
  } catch (const std::exception&) {
    setStatus(CalcStatus::Overflow);
  }
}

void ComplexCalc::otherKey(int key) {
  if (fieldKey(key)) return;
  switch (key) {
    case ',': {
      std::u16string& e = entry();
      if (e.find(u',') == std::u16string::npos) e.push_back(u',');
      status_ = CalcStatus::Valid;
      return;
    }
    case '#': {
      TComplex x = getValue();
      if (spalte_ == 1) x.im = -x.im;
      else x.re = -x.re;
      setValue(x);
      return;
    }
    default: break;
  }
  const TComplex x = getValue();
  const Exact e = exactOf(x);
  // The exact result when it fits, else the floating-point one.
  const auto exactOr = [](const Exact& r, TComplex other) { return fits(r) ? ExactShown(r) : FloatShown(other); };
  Computed c{x, text(x.re), text(x.im)};
  switch (key) {
    case 'A': c = FloatShown(arcTanOf(e)); break;
    case 'C': c = FloatShown(ComplexCos(x)); break;
    case 'E': c = FloatShown(ComplexExp(x)); break;
    case 'I':
      if (isZero(e)) ComplexDiv(TComplex{1, 0}, x);  // fails
      c = exactOr(div(Exact{1, 0}, e), ComplexDiv(TComplex{1, 0}, x));
      break;
    case 'K': c = ExactShown(Exact{e.re, -e.im}); break;
    case 'L': c = FloatShown(lnOf(e)); break;
    case 'P': {
      TComplex v = x;
      (spalte_ == 1 ? v.im : v.re) = kPi;
      c = Computed{v, text(v.re), text(v.im)};
      break;
    }
    case 'Q': c = exactOr(mul(e, e), ComplexMul(x, x)); break;
    case 'S': c = FloatShown(ComplexSin(x)); break;
    case 'T': c = FloatShown(ComplexTan(x)); break;
    case 'W': c = FloatShown(ComplexSqrt(x)); break;
    case 'V': break;
    default: return;  // not a key of this calculator
  }
  showComputed(c);
  selectFirst();
}

}  // namespace zw
