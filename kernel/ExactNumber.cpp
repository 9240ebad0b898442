#include "kernel/ExactNumber.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "kernel/CheckedInput.h"
#include "kernel/Format.h"
#include "kernel/FormulaTree.h"
#include "kernel/TermEnclosure.h"

namespace zw {

namespace {

using boost::multiprecision::msb;

BigInteger PowerOfTen(unsigned n) {
  BigInteger p = 1;
  BigInteger base = 10;
  while (n != 0) {
    if (n & 1U) p *= base;
    n >>= 1U;
    if (n != 0) base *= base;
  }
  return p;
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

std::optional<Rational> ExactNumberAt(const std::u16string& s, std::size_t from) {
  BigInteger mantissa = 0;
  long scale = 0;  // value = mantissa · 10^scale
  std::size_t i = from;
  // Digits beyond what any accepted number needs only add zeros or are
  // rounded away by the float reading too; they are still read exactly, but
  // a text of thousands of digits gives up (the float reading stands).
  std::size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) {
    mantissa = mantissa * 10 + (s[i++] - u'0');
    ++digits;
  }
  if (i < s.size() && s[i] == u'.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) {
      mantissa = mantissa * 10 + (s[i++] - u'0');
      --scale;
      ++digits;
    }
  }
  if (digits > 1200) return std::nullopt;
  if (i < s.size() && s[i] == u'E') {
    ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) negative = s[i++] == u'-';
    long e = 0;
    while (i < s.size() && IsDigit(s[i])) {
      e = e * 10 + (s[i++] - u'0');
      if (e > 100000) return std::nullopt;
    }
    scale += negative ? -e : e;
  }
  if (mantissa == 0) return Rational(0);
  // 10^1233 has more than 4096 bits.
  if (scale > 1233 || scale < -1233) return std::nullopt;
  if (scale >= 0) return Rational(mantissa * PowerOfTen(static_cast<unsigned>(scale)));
  return Rational(mantissa, PowerOfTen(static_cast<unsigned>(-scale)));
}

namespace {

std::optional<Rational> WholePower(const Rational& base, const Rational& exponent) {
  if (denominator(exponent) != 1) return std::nullopt;
  const BigInteger& k = numerator(exponent);
  if (k == 0) return Rational(1);  // 0^0 = 1, as the evaluation gives it
  if (base == 0) {
    if (k < 0) return std::nullopt;
    return Rational(0);
  }
  const BigInteger& bn = numerator(base);
  const BigInteger& bd = denominator(base);
  // ±1 to any whole power (1^4000, (-1)^100001).
  if (bd == 1 && (bn == 1 || bn == -1)) return Rational(bn < 0 && (k & 1) != 0 ? -1 : 1);
  // Any other base at least doubles the larger of numerator and
  // denominator with every factor: 2^4095 is the largest power within the
  // bit cap, so any longer exponent is beyond it.
  if (k > static_cast<int>(ExactBitCap) || k < -static_cast<int>(ExactBitCap)) return std::nullopt;
  const int n = static_cast<int>(k);
  const unsigned e = static_cast<unsigned>(n < 0 ? -n : n);
  // The larger part p of the base (at least 2) has msb(p) ≤ log2(p): its
  // power has at least e·msb(p) + 1 bits. Only a power that this lower bound
  // puts past the cap is refused before it is taken; what is taken is at most
  // (msb(p) + 1)/msb(p) ≤ 2 times the cap and is checked exactly below. (The
  // product of the bits, e·(msb(p) + 1), refused 2^2081, 3^2081 and 10^1041,
  // far within the cap.)
  const unsigned top = std::max<unsigned>(msb(bn < 0 ? BigInteger(-bn) : bn), msb(bd));
  if (static_cast<unsigned long>(top) * e + 1 > ExactBitCap) return std::nullopt;
  BigInteger num = boost::multiprecision::pow(bn, e);
  BigInteger den = boost::multiprecision::pow(bd, e);
  if (n < 0) std::swap(num, den);
  if (den < 0) {
    num = -num;
    den = -den;
  }
  return Rational(num, den);
}

}  // namespace

bool WithinExactBitCap(const Rational& r) {
  // (A rational compared with 0 is made from it first: far slower.)
  const BigInteger& n = numerator(r);
  if (n == 0) return true;
  const BigInteger& d = denominator(r);
  return msb(n < 0 ? BigInteger(-n) : n) < ExactBitCap && msb(d) < ExactBitCap;
}

std::optional<Rational> ExactValueOf(const FormulaTree& tree) {
  if (tree.root < 0 || tree.nodes.empty()) return std::nullopt;
  for (const FormulaNode& n : tree.nodes)
    if (n.op == FormulaOp::Func || (n.op == FormulaOp::Number && n.textFrom < 0)) return std::nullopt;
  // Operands are recorded before the node that uses them: one pass upward,
  // no recursion (a sum of thousands of terms is as deep as it is long).
  // A value lives in a slot of a small pool from its node until the node
  // that uses it: a value per node of a term of 30,000 characters would
  // take megabytes, and their first touch costs more than the arithmetic.
  std::vector<int> slot(tree.nodes.size(), -1);
  std::vector<Rational> pool;
  std::vector<int> unused;
  for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
    const FormulaNode& nd = tree.nodes[i];
    std::optional<Rational> r;
    auto operand = [&](int k) -> std::optional<Rational> {
      if (k < 0 || static_cast<std::size_t>(k) >= i || slot[static_cast<std::size_t>(k)] < 0) return std::nullopt;
      const int s = std::exchange(slot[static_cast<std::size_t>(k)], -1);
      unused.push_back(s);
      return std::move(pool[static_cast<std::size_t>(s)]);
    };
    switch (nd.op) {
      case FormulaOp::Number:
        r = ExactNumberAt(tree.text, static_cast<std::size_t>(nd.textFrom));
        break;
      case FormulaOp::Neg:
        if (auto a = operand(nd.a)) r = -*a;
        break;
      case FormulaOp::Add:
      case FormulaOp::Sub:
      case FormulaOp::Mul:
      case FormulaOp::Div: {
        auto a = operand(nd.a);
        auto b = operand(nd.b);
        if (!a || !b) break;
        // Sums of whole numbers (a long typed sum) stay in integers: a
        // rational sum takes a gcd and a division each time.
        if ((nd.op == FormulaOp::Add || nd.op == FormulaOp::Sub) && denominator(*a) == 1 && denominator(*b) == 1)
          r = Rational(nd.op == FormulaOp::Add ? BigInteger(numerator(*a) + numerator(*b))
                                               : BigInteger(numerator(*a) - numerator(*b)));
        else if (nd.op == FormulaOp::Add) r = *a + *b;
        else if (nd.op == FormulaOp::Sub) r = *a - *b;
        else if (nd.op == FormulaOp::Mul) r = *a * *b;
        else if (*b != 0) r = *a / *b;
        break;
      }
      case FormulaOp::Pow: {
        auto a = operand(nd.a);
        auto b = operand(nd.b);
        if (a && b) r = WholePower(*a, *b);
        break;
      }
      case FormulaOp::Func:
        break;
    }
    if (!r || !WithinExactBitCap(*r)) return std::nullopt;
    if (unused.empty()) {
      unused.push_back(static_cast<int>(pool.size()));
      pool.emplace_back();
    }
    slot[i] = unused.back();
    unused.pop_back();
    pool[static_cast<std::size_t>(slot[i])] = std::move(*r);
  }
  const int root = slot[static_cast<std::size_t>(tree.root)];
  if (root < 0) return std::nullopt;
  return std::move(pool[static_cast<std::size_t>(root)]);
}

Extended NearestExtended(const Rational& r) { return NearestExtended(numerator(r), denominator(r)); }

Extended NearestExtended(const BigInteger& num, const BigInteger& den) {
  if (num == 0) return 0;
  const bool negative = (num < 0) != (den < 0);
  const BigInteger p = num < 0 ? BigInteger(-num) : num;
  const BigInteger q = den < 0 ? BigInteger(-den) : den;
  // m = p·2^s / q with 2^63 <= m < 2^64, rounded half to even.
  long s = 63 - (static_cast<long>(msb(p)) - static_cast<long>(msb(q)));
  auto quotient = [&](long shift, BigInteger& m, BigInteger& rem, BigInteger& divisor) {
    const BigInteger dividend = shift >= 0 ? BigInteger(p << shift) : p;
    divisor = shift >= 0 ? q : BigInteger(q << -shift);
    divide_qr(dividend, divisor, m, rem);
  };
  BigInteger m, rem, divisor;
  quotient(s, m, rem, divisor);
  static const BigInteger two63 = BigInteger(1) << 63;
  static const BigInteger two64 = BigInteger(1) << 64;
  if (m < two63) {
    ++s;
    quotient(s, m, rem, divisor);
  }
  const BigInteger twice = rem << 1;
  if (twice > divisor || (twice == divisor && (m & 1) != 0)) ++m;
  if (m == two64) {
    m = two63;
    --s;
  }
  const auto mantissa = static_cast<std::uint64_t>(m);
  const Extended v = std::ldexp(static_cast<Extended>(mantissa), static_cast<int>(-s));
  return negative ? -v : v;
}

Rational ExactOf(Extended x) {
  if (x == 0 || !std::isfinite(x)) return Rational(0);
  int e = 0;
  const Extended f = std::frexp(std::fabs(x), &e);  // f in [0.5, 1)
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(f, 64));
  e -= 64;
  Rational r = e >= 0 ? Rational(BigInteger(mantissa) << e)
                      : Rational(BigInteger(mantissa), BigInteger(1) << -e);
  return x < 0 ? Rational(-r) : r;
}

void ReadValueExact(const std::u16string& text, TypedNumber& value, char16_t kind,
                    std::int32_t& ok) {
  FormulaTree tree;
  value.exact.reset();
  value.radius = 0;
  ReadValueTree(text, value.x, kind, ok, tree);
  if (ok != 1) return;
  if (tree.root < 0) {
    // An empty text is exactly 0; a term the reader could not build has no bound.
    if (value.x == 0) value.exact = Rational(0);
    else value.radius = std::numeric_limits<Extended>::infinity();
    return;
  }
  switch (kind) {
    case u'B': case u'M': case u'N': case u'Z': case u'i': case u'n':
      // A whole number (for 'i' the rounded one), which the extended real
      // holds exactly: the accepted value is the exact one.
      value.exact = ExactOf(value.x);
      return;
    default: break;
  }
  value.exact = ExactValueOf(tree);
  if (!value.exact) {
    value.radius = TermRadius(tree, value.x);
    return;
  }
  const Extended nearest = NearestExtended(*value.exact);
  // A term whose rounding noise decided the float reading's check (its sign,
  // a bound) keeps the float reading alone: what is accepted never changes.
  if (!KindAccepts(kind, nearest) || !(nearest == 0 || std::fabs(nearest) >= SmallestShownMagnitude)) {
    value.exact.reset();
    value.radius = TermRadius(tree, value.x);
    return;
  }
  value.x = nearest;
  // Half a unit in the last place of x at most.
  if (ExactOf(nearest) != *value.exact) value.radius = std::fabs(nearest) * 0x1p-64L;
}

}  // namespace zw
