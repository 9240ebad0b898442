#include "kernel/ExactTerm.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

namespace zw {

namespace {

using BigInt = boost::multiprecision::cpp_int;

// Bits of a non-negative whole number (0 for 0).
unsigned BitsOf(const BigInt& v) { return v == 0 ? 0u : static_cast<unsigned>(msb(v)) + 1; }

BigInt Pow10(unsigned n) { return boost::multiprecision::pow(BigInt(10), n); }

bool Fits(const Rational& x) { return ExactBits(x) <= ExactBitLimit; }

// base^k for a whole k, when the result fits.
std::optional<Rational> WholePower(const Rational& base, const Rational& exponent) {
  if (denominator(exponent) != 1) return std::nullopt;
  const BigInt& k = numerator(exponent);
  if (base == 0) {
    // As the evaluator: 0^0 = 1, 0^k = 0; a negative k divides by 0.
    if (k == 0) return Rational(1);
    if (k > 0) return Rational(0);
    return std::nullopt;
  }
  if (base == 1) return Rational(1);
  if (base == -1) return Rational((k & 1) == 0 ? 1 : -1);
  const BigInt m = abs(k);
  if (m > ExactBitLimit) return std::nullopt;
  const unsigned n = static_cast<unsigned>(m);
  // Every factor other than ±1 adds a bit at least: estimate before computing.
  if (static_cast<std::uint64_t>(std::max(ExactBits(base), 1u) - 1) * n > ExactBitLimit) return std::nullopt;
  Rational r(boost::multiprecision::pow(numerator(base), n), boost::multiprecision::pow(denominator(base), n));
  if (k < 0) r = 1 / r;
  if (!Fits(r)) return std::nullopt;
  return r;
}

std::optional<Rational> NumberOf(const FormulaTree& tree, const FormulaNode& node) {
  if (node.to <= node.from || node.to > tree.text.size()) {
    // The 1 of a name that stands alone: a whole number of the tree itself.
    const Extended v = node.number;
    if (!std::isfinite(v) || std::trunc(v) != v || std::fabs(v) > 9e18L) return std::nullopt;
    return Rational(static_cast<long long>(v));
  }
  return ExactDecimal(std::u16string_view(tree.text).substr(node.from, node.to - node.from));
}

}  // namespace

unsigned ExactBits(const Rational& x) { return BitsOf(abs(numerator(x))) + BitsOf(denominator(x)); }

std::optional<Rational> ExactDecimal(std::u16string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  std::string digits;
  int fraction = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c >= u'0' && c <= u'9') {
      digits.push_back(static_cast<char>(c));
      if (point) ++fraction;
    } else if ((c == u'.' || c == u',') && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits.empty()) return std::nullopt;
  long long exponent = 0;
  if (i < text.size() && (text[i] == u'E' || text[i] == u'e')) {
    ++i;
    bool minus = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) minus = text[i++] == u'-';
    if (i == text.size()) return std::nullopt;
    for (; i < text.size(); ++i) {
      const char16_t c = text[i];
      if (c < u'0' || c > u'9') return std::nullopt;
      exponent = exponent * 10 + (c - u'0');
      if (exponent > 100000) return std::nullopt;
    }
    if (minus) exponent = -exponent;
  }
  if (i != text.size()) return std::nullopt;
  // Leading zeros carry no bits; a text far beyond the limit (10^k takes
  // 3.32·k bits) is refused before any big number is built.
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return Rational(0);
  const long long scale = exponent - fraction;
  const long long significant = static_cast<long long>(digits.size() - first);
  if (3 * (significant + std::llabs(scale)) > 2 * static_cast<long long>(ExactBitLimit)) return std::nullopt;
  BigInt m(digits.substr(first));
  Rational r = scale >= 0 ? Rational(m * Pow10(static_cast<unsigned>(scale)))
                          : Rational(m, Pow10(static_cast<unsigned>(-scale)));
  if (!Fits(r)) return std::nullopt;
  return negative ? Rational(-r) : r;
}

Rational ShortestDecimal(Extended x) {
  if (!std::isfinite(x) || x == 0) return Rational(0);
  char buf[64];
  const auto end = std::to_chars(buf, buf + sizeof buf, x).ptr;
  std::u16string t(buf, end);
  if (auto r = ExactDecimal(t)) return *r;
  // Beyond the bit limit (far from 1): the binary value itself is exact.
  int e = 0;
  const Extended m = std::frexp(x, &e);
  const auto whole = static_cast<unsigned long long>(std::ldexp(std::fabs(m), 64));
  Rational r = e - 64 >= 0 ? Rational(BigInt(whole) << (e - 64)) : Rational(BigInt(whole), BigInt(1) << (64 - e));
  return x < 0 ? Rational(-r) : r;
}

Extended NearestExtended(const Rational& x) {
  if (x == 0) return 0;
  const bool negative = x < 0;
  const BigInt p = abs(numerator(x));
  const BigInt& q = denominator(x);
  // A quotient of 66 or 67 bits: 64 kept, the rest and the remainder round.
  const long long e = static_cast<long long>(msb(p)) - static_cast<long long>(msb(q));
  const long long s = 66 - e;
  BigInt num = p, den = q;
  if (s >= 0) num <<= static_cast<unsigned>(s);
  else den <<= static_cast<unsigned>(-s);
  BigInt quot, rem;
  divide_qr(num, den, quot, rem);
  const unsigned drop = BitsOf(quot) - 64;
  BigInt kept = quot >> drop;
  const BigInt rest = quot - (kept << drop);
  const BigInt half = BigInt(1) << (drop - 1);
  if (rest > half || (rest == half && (rem != 0 || (kept & 1) != 0))) ++kept;
  long long shift = static_cast<long long>(drop) - s;
  if (BitsOf(kept) > 64) {
    kept >>= 1;
    ++shift;
  }
  const auto mantissa = static_cast<std::uint64_t>(kept);
  if (shift > 20000) return negative ? -HUGE_VALL : HUGE_VALL;
  if (shift < -20000) return negative ? -0.0L : 0.0L;
  const Extended v = std::ldexp(static_cast<Extended>(mantissa), static_cast<int>(shift));
  return negative ? -v : v;
}

Extended RoundedToDigits(const Rational& x, int digits) {
  if (x == 0) return 0;
  const bool negative = x < 0;
  const BigInt p = abs(numerator(x));
  const BigInt& q = denominator(x);
  // E with 10^E <= |x| < 10^(E+1): estimated from the bits, then corrected.
  long long e = static_cast<long long>(
      std::floor((static_cast<double>(msb(p)) - static_cast<double>(msb(q))) * 0.30102999566398120));
  const auto atLeast = [&](long long k) {  // |x| >= 10^k
    return k >= 0 ? p >= q * Pow10(static_cast<unsigned>(k)) : p * Pow10(static_cast<unsigned>(-k)) >= q;
  };
  while (!atLeast(e)) --e;
  while (atLeast(e + 1)) ++e;
  // M = |x| · 10^(digits − 1 − E), rounded half up: digits digits.
  long long s = digits - 1 - e;
  BigInt num = p, den = q;
  if (s >= 0) num *= Pow10(static_cast<unsigned>(s));
  else den *= Pow10(static_cast<unsigned>(-s));
  BigInt m = (2 * num + den) / (2 * den);
  if (m == Pow10(static_cast<unsigned>(digits))) {
    m /= 10;
    --s;
  }
  const Rational d = s >= 0 ? Rational(m, Pow10(static_cast<unsigned>(s))) : Rational(m * Pow10(static_cast<unsigned>(-s)));
  const Extended v = NearestExtended(d);
  return negative ? -v : v;
}

std::u16string ExactText(const Rational& x) {
  std::string s = numerator(x).str();
  if (denominator(x) != 1) s += "/" + denominator(x).str();
  return std::u16string(s.begin(), s.end());
}

std::optional<Rational> ExactValueOfTree(const FormulaTree& tree) {
  if (tree.root < 0 || static_cast<std::size_t>(tree.root) >= tree.nodes.size()) return std::nullopt;
  // Operands are recorded before the nodes that use them.
  std::vector<std::optional<Rational>> value(tree.nodes.size());
  for (std::size_t n = 0; n <= static_cast<std::size_t>(tree.root); ++n) {
    const FormulaNode& node = tree.nodes[n];
    const auto operand = [&](int k) -> const std::optional<Rational>& {
      static const std::optional<Rational> none;
      return k >= 0 && static_cast<std::size_t>(k) < n ? value[static_cast<std::size_t>(k)] : none;
    };
    const std::optional<Rational>& a = operand(node.a);
    const std::optional<Rational>& b = operand(node.b);
    std::optional<Rational> r;
    switch (node.op) {
      case FormulaOp::Number: r = NumberOf(tree, node); break;
      case FormulaOp::Neg:
        if (a) r = -*a;
        break;
      case FormulaOp::Add:
        if (a && b) r = *a + *b;
        break;
      case FormulaOp::Sub:
        if (a && b) r = *a - *b;
        break;
      case FormulaOp::Mul:
        if (a && b) r = *a * *b;
        break;
      case FormulaOp::Div:
        if (a && b && *b != 0) r = *a / *b;
        break;
      case FormulaOp::Pow:
        if (a && b) r = WholePower(*a, *b);
        break;
      case FormulaOp::Func: break;  // π, e, sin, x ...: no exact value
    }
    if (r && !Fits(*r)) r.reset();
    value[n] = std::move(r);
  }
  return value[static_cast<std::size_t>(tree.root)];
}

std::optional<Rational> ExactValueOfTerm(const std::u16string& text) {
  FormulaTree tree;
  if (!ParseFormulaTree(text, tree)) return std::nullopt;
  return ExactValueOfTree(tree);
}

}  // namespace zw
