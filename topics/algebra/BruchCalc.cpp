/*
 * Fraction arithmetic for the fraction calculator. TBruchf stores the numerator and denominator as
 * long doubles, but BruchCalcOp works on them as exact 128-bit whole numbers, applies +, −, ×, ÷
 * or ^, and reduces the result. Any part beyond about 9.2e18 throws FractionOverflow. BruchCalc
 * holds the two display texts first_ and second_ and the last result. After each setValue, and
 * after the swap key, it rebuilds a second line that shows the reduced value in the chosen view:
 * fraction, mixed number, decimal or percent.
 */
#include "topics/algebra/BruchCalc.h"

#include <cmath>
#include <utility>

#include "topics/algebra/CalcText.h"

namespace zw {

namespace {

using i128 = __int128;

// Whole numbers beyond this are no longer exact in an extended real.
constexpr long double kExactLimit = 9.2e18L;
// checkedMul keeps every product at or below 2^100, well inside the range of a signed 128-bit
// integer.
constexpr i128 kPartLimit = static_cast<i128>(1) << 100;

i128 toWhole(long double v) {
  // Throws for a value that is not finite or is too large; a part that is not whole is rounded to
  // the nearest whole number.
  if (!std::isfinite(v) || std::fabs(v) > kExactLimit) throw FractionOverflow();
  return static_cast<i128>(std::nearbyint(v));
}

i128 absOf(i128 v) { return v < 0 ? -v : v; }

// Euclid's algorithm on absolute values; gcd(0, 0) is 0, and reduced then divides nothing.
i128 gcdOf(i128 a, i128 b) {
  a = absOf(a);
  b = absOf(b);
  while (b != 0) {
    const i128 t = a % b;
    a = b;
    b = t;
  }
  return a;
}

i128 checkedMul(i128 a, i128 b) {
  // A zero factor needs no check; otherwise |b| may not exceed kPartLimit / |a|.
  if (a != 0 && absOf(b) > kPartLimit / absOf(a)) throw FractionOverflow();
  return a * b;
}

// Example: (6, −4) has g = 2 and becomes (3, −2); the sign then moves to the numerator, giving
// (−3, 2).
TBruchf reduced(i128 z, i128 n) {
  const i128 g = gcdOf(z, n);
  if (g > 1) {
    z /= g;
    n /= g;
  }
  if (n < 0) {
    z = -z;
    n = -n;
  }
  // The range check comes after reducing, so a large product that reduces to small parts is still
  // accepted.
  if (absOf(z) > static_cast<i128>(kExactLimit) || absOf(n) > static_cast<i128>(kExactLimit)) throw FractionOverflow();
  return TBruchf{static_cast<long double>(static_cast<long long>(z)), static_cast<long double>(static_cast<long long>(n))};
}

// Square-and-multiply on the bits of k; for example, 2^5 sets r = 2, squares the base twice to 16,
// and multiplies to get 32.
i128 powerOf(i128 base, i128 k) {
  i128 r = 1;
  while (k > 0) {
    if (k & 1) r = checkedMul(r, base);
    k >>= 1;
    if (k > 0) {
      if (absOf(base) > 1) base = checkedMul(base, base);
    }
  }
  return r;
}

// factor · z / n with 15 digits, rounded once from the exact quotient: the
// parts are whole numbers (of at most ten digits in the display).
std::u16string quotientText(const TBruchf& f, int factor, char16_t decimalSign) {
  // Parts below 1e17 convert to long long without loss.
  const auto whole = [](long double v) { return std::trunc(v) == v && std::fabs(v) < 1e17L; };
  // A part that is not whole, or a zero denominator, falls back to floating-point division.
  if (!whole(f.z) || !whole(f.n) || f.n == 0) return CalcFloatText(f.z * factor / f.n, 15, decimalSign);
  // The exact rational factor·z/n is rounded only once, to 15 digits.
  return CalcExactText(Rational(static_cast<long long>(f.z) * factor) / static_cast<long long>(f.n), 15, decimalSign);
}

}  // namespace

TBruchf BruchCalcOp(TBruchf a, TBruchf b, char op) {
  const i128 za = toWhole(a.z), na = toWhole(a.n), zb = toWhole(b.z), nb = toWhole(b.n);
  switch (op) {
    // Cross multiplication; for example, 1/2 + 1/3 gives (1·3 + 1·2) / (2·3) = 5/6.
    case '+': return reduced(za * nb + zb * na, na * nb);
    case '-': return reduced(za * nb - zb * na, na * nb);
    case '*': return reduced(za * zb, na * nb);
    case '/': return reduced(za * nb, na * zb);
    // The exponent is b's numerator after b is reduced, negated when the reduced denominator is
    // negative; for example, b = 6/−2 gives k = −3.
    case '^': {
      i128 k = zb;
      const i128 g = gcdOf(zb, nb);
      if (g > 1) k /= g;
      if (nb / (g > 1 ? g : 1) < 0) k = -k;
      i128 z = za, n = na;
      // A negative exponent swaps the numerator and denominator; for example, (2/3)^−2 becomes
      // (3/2)^2 = 9/4.
      if (k < 0) {
        std::swap(z, n);
        k = -k;
      }
      return reduced(powerOf(z, k), powerOf(n, k));
    }
    // Any other operator character gives a default-constructed TBruchf.
    default: return TBruchf{};
  }
}

TBruchf BruchCalc::getValue() const {
  // A part whose text does not read as a number counts as 0.
  return TBruchf{CalcTextToFloat(first_).value_or(0), CalcTextToFloat(second_).value_or(0)};
}

void BruchCalc::setPart(std::u16string& part, const std::u16string& text) {
  // A text longer than DisplayLimit sets the Overflow status, clears the second line, and leaves
  // the part unchanged.
  if (text.size() > static_cast<std::size_t>(DisplayLimit)) {
    setStatus(CalcStatus::Overflow);
    line_.clear();
    return;
  }
  part = text;
}

void BruchCalc::setValue(const TBruchf& v) {
  result_ = v;
  setPart(first_, CalcFloatText(v.z, 15, decimalSign));
  setPart(second_, CalcFloatText(v.n, 15, decimalSign));
  showSecondLine();
}

void BruchCalc::showSecondLine() {
  // While a display holds the error or overflow text, the second line stays as it is.
  if (second_ == errorText || second_ == overflowText) return;
  TBruchf f = getValue();
  BruchfReduce(f);
  if (f.n == 0) {  // nothing to divide by: the next operator key reports it
    line_.clear();
    return;
  }
  const auto text = [this](long double x) { return CalcFloatText(x, 15, decimalSign); };
  switch (view_) {
    case BruchView::Fraction: line_ = text(f.z) + u" / " + text(f.n); break;
    case BruchView::Mixed: {
      // w is truncated toward zero; 7/2 gives "3   1 / 2", and −7/2 gives w = −3 with remainder
      // −1.
      const long double w = std::trunc(f.z / f.n);
      const long double r = std::nearbyint(f.z - w * f.n);
      line_ = text(w) + u"   " + text(r) + u" / " + text(f.n);
      break;
    }
    case BruchView::Decimal: line_ = quotientText(f, 1, decimalSign); break;
    case BruchView::Percent: line_ = quotientText(f, 100, decimalSign) + u" %"; break;
  }
}

void BruchCalc::applyOperator(const TBruchf& xAlt, CalcOp op, TBruchf& x) {
  // kSigns is indexed by the CalcOp value; the first four entries are 0, so those operators do no
  // arithmetic here.
  static constexpr char kSigns[] = {0, 0, 0, 0, '+', '-', '*', '/', '^'};
  const char sign = kSigns[static_cast<int>(op)];
  if (sign == 0) return;
  // Dividing by a fraction whose numerator is zero sets the Error status.
  if (op == CalcOp::Durch && x.z == 0) {
    setStatus(CalcStatus::Error);
    return;
  }
  try {
    x = BruchCalcOp(xAlt, x, sign);
  } catch (const CalcFailure&) {
    setStatus(CalcStatus::Overflow);
  }
}

void BruchCalc::afterSetValue() {
  // A value with denominator zero puts the calculator into the Error status.
  if (!inErrorState() && getValue().n == 0) setStatus(CalcStatus::Error);
}

void BruchCalc::otherKey(int key) {
  // Keys handled by fieldKey come first. '#' negates the numerator, 'K' swaps the numerator and
  // denominator texts to form the reciprocal, and 'Q' squares both parts.
  if (fieldKey(key)) return;
  if (key == '#') {
    TBruchf x = getValue();
    x.z = -x.z;
    setValue(x);
    selectFirst();
  } else if (key == 'K') {
    std::swap(first_, second_);
    showSecondLine();
    selectFirst();
  } else if (key == 'Q') {
    TBruchf x = getValue();
    x.z *= x.z;
    x.n *= x.n;
    setValue(x);
    selectFirst();
  }
}

}  // namespace zw
