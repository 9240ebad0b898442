#include "kernel/ExactNumber.h"

#include <cmath>
#include <utility>
#include <vector>

#include "kernel/CheckedInput.h"
#include "kernel/Format.h"
#include "kernel/FormulaTree.h"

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

// The exact value of the number that begins at `from` of the normalised
// text: digits, an optional fraction, an optional "E" with sign and digits
// (the grammar the reader accepted).
std::optional<Rational> NumberAt(const std::u16string& s, std::size_t from, unsigned bitCap) {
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
  // A decimal digit is 3.32 bits: the cap's bits hold bitCap · 0.30 digits.
  const std::size_t maxDigits = std::size_t(bitCap) * 3 / 10 + 30;
  if (digits > maxDigits) return std::nullopt;
  if (i < s.size() && s[i] == u'E') {
    ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) negative = s[i++] == u'-';
    long e = 0;
    while (i < s.size() && IsDigit(s[i])) {
      e = e * 10 + (s[i++] - u'0');
      if (e > 1000000) return std::nullopt;
    }
    scale += negative ? -e : e;
  }
  if (mantissa == 0) return Rational(0);
  // 10^1233 has more than 4096 bits.
  const long maxScale = long(bitCap) * 3 / 10 + 1;
  if (scale > maxScale || scale < -maxScale) return std::nullopt;
  if (scale >= 0) return Rational(mantissa * PowerOfTen(static_cast<unsigned>(scale)));
  return Rational(mantissa, PowerOfTen(static_cast<unsigned>(-scale)));
}

std::optional<Rational> WholePower(const Rational& base, const Rational& exponent, unsigned bitCap) {
  if (denominator(exponent) != 1) return std::nullopt;
  const BigInteger& k = numerator(exponent);
  // Any whole exponent whose power stays within the bit cap (3^100 has 159
  // bits): beyond 64 the float reading only approximates it by exp and ln.
  if (k > bitCap + 64 || k < -static_cast<long>(bitCap + 64)) return std::nullopt;
  const int n = static_cast<int>(k);
  if (n == 0) return Rational(1);  // 0^0 = 1, as the evaluation gives it
  if (base == 0) {
    if (n < 0) return std::nullopt;
    return Rational(0);
  }
  // The result has at least |n| times msb of the base's larger part (2^n
  // has n + 1 bits): beyond the cap, nothing is computed.
  const BigInteger& bn = numerator(base);
  const unsigned bits = std::max<unsigned>(msb(bn < 0 ? BigInteger(-bn) : bn), msb(denominator(base)));
  if (static_cast<unsigned long>(bits) * static_cast<unsigned>(n < 0 ? -n : n) > bitCap) return std::nullopt;
  BigInteger num = boost::multiprecision::pow(numerator(base), static_cast<unsigned>(n < 0 ? -n : n));
  BigInteger den = boost::multiprecision::pow(denominator(base), static_cast<unsigned>(n < 0 ? -n : n));
  if (n < 0) std::swap(num, den);
  if (den < 0) {
    num = -num;
    den = -den;
  }
  return Rational(num, den);
}

}  // namespace

bool WithinExactBitCap(const Rational& r) { return WithinBitCap(r, ExactBitCap); }

bool WithinBitCap(const Rational& r, unsigned bitCap) {
  // (A rational compared with 0 is made from it first: far slower.)
  const BigInteger& n = numerator(r);
  if (n == 0) return true;
  const BigInteger& d = denominator(r);
  return msb(n < 0 ? BigInteger(-n) : n) < bitCap && msb(d) < bitCap;
}

std::optional<Rational> ExactValueOf(const FormulaTree& tree) { return ExactValueOf(tree, nullptr); }

std::optional<Rational> ExactValueAt(const FormulaTree& tree, const Rational& x) { return ExactValueOf(tree, &x); }

bool ExactInX(const FormulaTree& tree) {
  if (tree.root < 0 || tree.nodes.empty()) return false;
  for (const FormulaNode& n : tree.nodes) {
    // A number without text is the argument 1 of a name standing alone (x).
    if (n.op == FormulaOp::Number && n.textFrom < 0 && n.number != 1) return false;
    if (n.op == FormulaOp::Func && n.func != FormulaFunc::X && n.func != FormulaFunc::Abs &&
        n.func != FormulaFunc::Sqr)
      return false;
  }
  return true;
}

std::optional<Rational> ExactValueOf(const FormulaTree& tree, const Rational* x, unsigned bitCap) {
  if (tree.root < 0 || tree.nodes.empty()) return std::nullopt;
  if (x ? !ExactInX(tree) : false) return std::nullopt;
  if (!x)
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
        if (nd.textFrom >= 0) r = NumberAt(tree.text, static_cast<std::size_t>(nd.textFrom), bitCap);
        else r = Rational(1);  // only with x (ExactInX)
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
        if (a && b) r = WholePower(*a, *b, bitCap);
        break;
      }
      case FormulaOp::Func: {
        // Only with a value of x (ExactInX): the name's argument is read
        // (X ignores it, as the evaluation does).
        auto a = operand(nd.a);
        if (nd.func == FormulaFunc::X) r = *x;
        else if (!a) break;
        else if (nd.func == FormulaFunc::Abs) r = *a < 0 ? Rational(-*a) : *a;
        else r = *a * *a;  // Sqr
        break;
      }
    }
    if (!r || !WithinBitCap(*r, bitCap)) return std::nullopt;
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
  ReadValueTree(text, value.x, kind, ok, tree);
  if (ok != 1) return;
  if (tree.root < 0) {
    // An empty text is exactly 0.
    if (value.x == 0) value.exact = Rational(0);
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
  if (!value.exact) return;
  const Extended nearest = NearestExtended(*value.exact);
  // A term whose rounding noise decided the float reading's check (its sign,
  // a bound) keeps the float reading alone: what is accepted never changes.
  if (!KindAccepts(kind, nearest) || !(nearest == 0 || std::fabs(nearest) >= SmallestShownMagnitude)) {
    value.exact.reset();
    return;
  }
  value.x = nearest;
}

}  // namespace zw
