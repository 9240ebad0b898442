#include "kernel/ExactNumber.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>
#include <vector>

#include "kernel/CheckedInput.h"
#include "kernel/Format.h"
#include "kernel/FormulaTree.h"
#include "kernel/NumberLiteral.h"
#include "kernel/TermEnclosure.h"
#include "kernel/TypedReal.h"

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
// (the grammar the reader accepted), as far as `bitCap` bits hold it.
std::optional<ExactFraction> NumberAt(const std::u16string& s, std::size_t from, unsigned bitCap) {
  BigInteger mantissa = 0;
  long scale = 0;  // value = mantissa · 10^scale
  std::size_t i = from;
  // Digits beyond what any accepted number needs only add zeros or are
  // rounded away by the float reading too; they are still read exactly, but
  // a text of thousands of digits gives up (the float reading stands).
  std::size_t digits = 0;
  // Up to 18 digits are gathered in a machine word before they join the
  // mantissa: a term that takes in an earlier one reads thousands of digits.
  std::uint64_t chunk = 0, chunkScale = 1;
  auto digit = [&](char16_t c) {
    chunk = chunk * 10 + static_cast<std::uint64_t>(c - u'0');
    chunkScale *= 10;
    ++digits;
    if (chunkScale == 1000000000000000000ULL) {
      mantissa = mantissa * chunkScale + chunk;
      chunk = 0, chunkScale = 1;
    }
  };
  while (i < s.size() && IsDigit(s[i])) digit(s[i++]);
  if (i < s.size() && s[i] == u'.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) {
      digit(s[i++]);
      --scale;
    }
  }
  if (chunkScale != 1) mantissa = mantissa * chunkScale + chunk;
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
  if (mantissa == 0) return ExactFraction{};
  // 10^1233 has more than 4096 bits.
  const long maxScale = long(bitCap) * 3 / 10 + 1;
  if (scale > maxScale || scale < -maxScale) return std::nullopt;
  if (scale >= 0) return ExactFraction{mantissa * PowerOfTen(static_cast<unsigned>(scale)), 1};
  return ExactFraction{std::move(mantissa), PowerOfTen(static_cast<unsigned>(-scale))};
}

BigInteger Magnitude(const BigInteger& n) { return n < 0 ? BigInteger(-n) : n; }

// The larger bit length of numerator and denominator (0 for 0).
unsigned Bits(const ExactFraction& f) {
  if (f.num == 0) return 0;
  return std::max<unsigned>(msb(Magnitude(f.num)), msb(f.den));
}

std::optional<ExactFraction> WholePower(ExactFraction base, const ExactFraction& exponent, unsigned bitCap) {
  BigInteger k, rest;
  divide_qr(exponent.num, exponent.den, k, rest);
  if (rest != 0) return std::nullopt;
  if (k == 0) return ExactFraction{1, 1};  // 0^0 = 1, as the evaluation gives it
  if (base.num == 0) {
    if (k < 0) return std::nullopt;
    return ExactFraction{};
  }
  // ±1 to any whole power (1^4000, (-1)^100001), also as an unreduced 3/3.
  if (base.num == base.den || base.num == -base.den)
    return ExactFraction{base.num < 0 && (k & 1) != 0 ? -1 : 1, 1};
  // Any other base at least doubles the larger of numerator and
  // denominator with every factor: 2^(bitCap - 1) is the largest power
  // within the bit cap, so any longer exponent is beyond it.
  if (k > bitCap || k < -static_cast<long>(bitCap)) return std::nullopt;
  const int n = static_cast<int>(k);
  const unsigned long times = static_cast<unsigned>(n < 0 ? -n : n);
  // The larger part p of the base in lowest terms (at least 2) has
  // msb(p) ≤ log2(p): its power has at least times·msb(p) + 1 bits. Only a
  // power that this lower bound puts past the cap is refused before it is
  // taken; what is taken is at most (msb(p) + 1)/msb(p) ≤ 2 times the cap
  // and is checked exactly by the caller. (The product of the bits,
  // times·(msb(p) + 1), refused 2^2081, 3^2081 and 10^1041, far within the
  // cap.) An unreduced base is reduced only where its own bits say beyond.
  auto beyond = [&] { return static_cast<unsigned long>(Bits(base)) * times + 1 > bitCap; };
  if (beyond()) {
    base = Reduced(base);
    if (beyond()) return std::nullopt;
  }
  ExactFraction r{boost::multiprecision::pow(base.num, static_cast<unsigned>(times)),
                  boost::multiprecision::pow(base.den, static_cast<unsigned>(times))};
  if (n < 0) std::swap(r.num, r.den);
  if (r.den < 0) {
    r.num = -r.num;
    r.den = -r.den;
  }
  return r;
}

ExactFraction Product(const ExactFraction& a, const ExactFraction& b) { return {a.num * b.num, a.den * b.den}; }

}  // namespace

std::optional<ExactFraction> ExactWholePower(const ExactFraction& base, const ExactFraction& exponent,
                                             unsigned bitCap) {
  std::optional<ExactFraction> r = WholePower(base, exponent, bitCap);
  if (r && !FitsBitCap(*r, bitCap)) return std::nullopt;
  return r;
}

std::optional<Rational> ExactNumberAt(const std::u16string& text, std::size_t from) {
  if (auto f = NumberAt(text, from, ExactBitCap)) return RationalOf(*f);
  return std::nullopt;
}

std::optional<std::uint64_t> SmallWholeNumberAt(const std::u16string& text, std::size_t from) {
  // Every whole number below 2^digits is exact in an extended real (2^64 on
  // x86, 2^53 where long double is a double).
  constexpr int kBits = std::min(63, std::numeric_limits<Extended>::digits);
  std::uint64_t v = 0;
  std::size_t i = from;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    if (i - from >= 18) return std::nullopt;  // 10^18 < 2^63: no overflow below
    v = v * 10 + static_cast<std::uint64_t>(text[i] - u'0');
  }
  if (i == from || (i < text.size() && (text[i] == u'.' || text[i] == u'E'))) return std::nullopt;
  if (v >> kBits) return std::nullopt;
  return v;
}

bool WithinExactBitCap(const Rational& r) {
  // (A rational compared with 0 is made from it first: far slower.)
  const BigInteger& n = numerator(r);
  if (n == 0) return true;
  const BigInteger& d = denominator(r);
  return msb(Magnitude(n)) < ExactBitCap && msb(d) < ExactBitCap;
}

BigInteger Gcd(BigInteger a, BigInteger b) {
  if (a < 0) a = -a;
  if (b < 0) b = -b;
  if (a < b) std::swap(a, b);
  while (b != 0) {
    const unsigned bitsA = msb(a);
    if (bitsA < 64) return std::gcd(static_cast<std::uint64_t>(a), static_cast<std::uint64_t>(b));
    // Quotients of a word or more: one division does them.
    if (bitsA - msb(b) >= 30) {
      BigInteger r = a % b;
      a = std::move(b);
      b = std::move(r);
      continue;
    }
    // Euclid's steps on the leading 62 bits of a and b (Knuth's Algorithm L):
    // the cofactors A, B, C, D carry them out on the whole numbers at once,
    // as long as the quotient is the same at both ends of what the leading
    // bits leave open.
    const unsigned shift = bitsA - 61;
    auto ah = static_cast<std::int64_t>(static_cast<std::uint64_t>(a >> shift));
    auto bh = static_cast<std::int64_t>(static_cast<std::uint64_t>(b >> shift));
    std::int64_t A = 1, B = 0, C = 0, D = 1;
    for (;;) {
      // |A| … |D| stay below 2^62: no sum or product here overflows.
      const std::int64_t n1 = ah + A, d1 = bh + C, n2 = ah + B, d2 = bh + D;
      if (d1 <= 0 || d2 <= 0 || n1 < 0 || n2 < 0) break;
      const std::int64_t q = n1 / d1;
      if (q != n2 / d2) break;
      std::int64_t t = A - q * C;
      A = C, C = t;
      t = B - q * D;
      B = D, D = t;
      t = ah - q * bh;
      ah = bh, bh = t;
    }
    if (B == 0) {
      BigInteger r = a % b;
      a = std::move(b);
      b = std::move(r);
      continue;
    }
    BigInteger x = a * A + b * B, y = a * C + b * D;
    // (A B; C D) has determinant ±1: the gcd stays; the steps were Euclid's,
    // so x > y >= 0.
    a = std::move(x);
    b = std::move(y);
  }
  return a;
}

ExactFraction Reduced(const ExactFraction& f) {
  if (f.num == 0) return {};
  if (f.den == 1) return f;
  const BigInteger g = Gcd(f.num, f.den);
  if (g == 1) return f;
  return {f.num / g, f.den / g};
}

Rational RationalOf(const ExactFraction& f) {
  if (f.den == 1) return Rational(f.num);
  const ExactFraction r = Reduced(f);
  if (r.den == 1) return Rational(r.num);
  return Rational(r.num, r.den);
}

ExactFraction FractionOf(const Rational& r) { return {numerator(r), denominator(r)}; }

ExactFraction Sum(const ExactFraction& a, const ExactFraction& b) {
  if (a.den == b.den) return {a.num + b.num, a.den};
  if (b.den == 1) return {a.num + b.num * a.den, a.den};
  if (a.den == 1) return {a.num * b.den + b.num, b.den};
  // One denominator a multiple of the other (3^-i summed): it stands.
  BigInteger q, r;
  if (a.den > b.den) {
    divide_qr(a.den, b.den, q, r);
    if (r == 0) return {a.num + b.num * q, a.den};
  } else {
    divide_qr(b.den, a.den, q, r);
    if (r == 0) return {a.num * q + b.num, b.den};
  }
  const BigInteger g = Gcd(a.den, b.den);
  const BigInteger bf = b.den / g;  // what b's denominator adds
  return {a.num * bf + b.num * (a.den / g), a.den * bf};
}

bool FitsBitCap(ExactFraction& f, unsigned bitCap) {
  if (f.num == 0) return true;
  if (Bits(f) < bitCap) return true;
  f = Reduced(f);
  return Bits(f) < bitCap;
}

std::optional<Rational> ExactValueOf(const FormulaTree& tree) {
  if (auto f = ExactFractionOf(tree, nullptr, ExactBitCap)) return RationalOf(*f);
  return std::nullopt;
}

std::optional<Rational> ExactValueAt(const FormulaTree& tree, const Rational& x) {
  if (auto f = ExactFractionOf(tree, &x, ExactBitCap)) return RationalOf(*f);
  return std::nullopt;
}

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

std::optional<ExactFraction> ExactFractionOf(const FormulaTree& tree, const Rational* x, unsigned bitCap) {
  return ExactFractionOf(tree, x, bitCap, nullptr);
}

std::optional<ExactFraction> ExactFractionOf(const FormulaTree& tree, const Rational* x, unsigned bitCap,
                                             const ExactSlots& slots) {
  if (tree.root < 0 || tree.nodes.empty()) return std::nullopt;
  if (x ? !ExactInX(tree) : false) return std::nullopt;
  if (!x)
    for (const FormulaNode& n : tree.nodes)
      if (n.op == FormulaOp::Func || (n.op == FormulaOp::Number && n.textFrom < 0 && n.slot < 0)) return std::nullopt;
  // Operands are recorded before the node that uses them: one pass upward,
  // no recursion (a sum of thousands of terms is as deep as it is long).
  // A value lives in a slot of a small pool from its node until the node
  // that uses it: a value per node of a term of 30,000 characters would
  // take megabytes, and their first touch costs more than the arithmetic.
  // Values stay fraction-free; one beyond the cap is reduced before it is
  // judged, so the verdict is that of its lowest terms.
  std::vector<int> slot(tree.nodes.size(), -1);
  std::vector<ExactFraction> pool;
  std::vector<int> unused;
  for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
    const FormulaNode& nd = tree.nodes[i];
    std::optional<ExactFraction> r;
    auto operand = [&](int k) -> std::optional<ExactFraction> {
      if (k < 0 || static_cast<std::size_t>(k) >= i || slot[static_cast<std::size_t>(k)] < 0) return std::nullopt;
      const int s = std::exchange(slot[static_cast<std::size_t>(k)], -1);
      unused.push_back(s);
      return std::move(pool[static_cast<std::size_t>(s)]);
    };
    switch (nd.op) {
      case FormulaOp::Number:
        if (nd.slot >= 0) {
          if (const ExactFraction* v = slots ? slots(static_cast<std::size_t>(nd.slot)) : nullptr) r = *v;
        } else if (nd.textFrom >= 0) r = NumberAt(tree.text, static_cast<std::size_t>(nd.textFrom), bitCap);
        else r = ExactFraction{1, 1};  // only with x (ExactInX)
        break;
      case FormulaOp::Neg:
        if (auto a = operand(nd.a)) r = ExactFraction{-a->num, std::move(a->den)};
        break;
      case FormulaOp::Add:
      case FormulaOp::Sub:
      case FormulaOp::Mul:
      case FormulaOp::Div: {
        auto a = operand(nd.a);
        auto b = operand(nd.b);
        if (!a || !b) break;
        if (nd.op == FormulaOp::Sub) b->num = -b->num;
        if (nd.op == FormulaOp::Add || nd.op == FormulaOp::Sub) {
          r = Sum(*a, *b);
        } else if (nd.op == FormulaOp::Mul) {
          r = Product(*a, *b);
        } else if (b->num != 0) {
          if (b->num < 0) b->num = -b->num, a->num = -a->num;
          r = ExactFraction{a->num * b->den, a->den * b->num};
        }
        break;
      }
      case FormulaOp::Pow: {
        auto a = operand(nd.a);
        auto b = operand(nd.b);
        if (a && b) r = WholePower(std::move(*a), *b, bitCap);
        break;
      }
      case FormulaOp::Func: {
        // Only with a value of x (ExactInX): the name's argument is read
        // (X ignores it, as the evaluation does).
        auto a = operand(nd.a);
        if (nd.func == FormulaFunc::X) r = FractionOf(*x);
        else if (!a) break;
        else if (nd.func == FormulaFunc::Abs) r = ExactFraction{Magnitude(a->num), std::move(a->den)};
        else r = Product(*a, *a);  // Sqr
        break;
      }
    }
    if (!r || !FitsBitCap(*r, bitCap)) return std::nullopt;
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

namespace {

// ReadValueExact with the exact value as a fraction not necessarily in
// lowest terms (value.exact is left empty).
std::optional<ExactFraction> readExactFraction(const std::u16string& text, TypedNumber& value, char16_t kind,
                                               std::int32_t& ok, FormulaTree& tree) {
  value.exact.reset();
  value.radius = 0;
  value.term.reset();
  ReadValueTree(text, value.x, kind, ok, tree);
  if (ok != 1) return std::nullopt;
  if (tree.root < 0) {
    // An empty text is exactly 0; a term the reader could not build has no bound.
    if (value.x == 0) return ExactFraction{};
    value.radius = std::numeric_limits<Extended>::infinity();
    return std::nullopt;
  }
  switch (kind) {
    case u'B': case u'M': case u'N': case u'Z': case u'i': case u'n':
      // A whole number (for 'i' the rounded one), which the extended real
      // holds exactly: the accepted value is the exact one.
      return FractionOf(ExactOf(value.x));
    default: break;
  }
  const auto keepTerm = [&] {
    value.radius = TermRadius(tree, value.x);
    value.term = std::make_shared<const TypedTerm>(TypedTerm{tree, FormulaContext::current()});
  };
  std::optional<ExactFraction> exact = ExactFractionOf(tree, nullptr, ExactBitCap);
  if (!exact) {
    keepTerm();
    return std::nullopt;
  }
  const Extended nearest = NearestExtended(exact->num, exact->den);
  // A term whose rounding noise decided the float reading's check (its sign,
  // a bound) keeps the float reading alone: what is accepted never changes.
  if (!KindAccepts(kind, nearest) || !(nearest == 0 || std::fabs(nearest) >= SmallestShownMagnitude)) {
    keepTerm();
    return std::nullopt;
  }
  value.x = nearest;
  // Half a unit in the last place of x at most.
  const Rational x = ExactOf(nearest);
  if (numerator(x) * exact->den != exact->num * denominator(x)) value.radius = std::fabs(nearest) * 0x1p-64L;
  return exact;
}

}  // namespace

void ReadValueExact(const std::u16string& text, TypedNumber& value, char16_t kind, std::int32_t& ok) {
  FormulaTree tree;
  if (std::optional<ExactFraction> exact = readExactFraction(text, value, kind, ok, tree))
    value.exact = RationalOf(*exact);
}

void ReadValueExact(const std::u16string& text, TypedNumber& value, std::optional<ExactFraction>& exact,
                    char16_t kind, std::int32_t& ok) {
  FormulaTree tree;
  exact = readExactFraction(text, value, kind, ok, tree);
}

void ReadValueExact(const std::u16string& text, TypedNumber& value, std::optional<ExactFraction>& exact,
                    char16_t kind, std::int32_t& ok, FormulaTree& tree) {
  exact = readExactFraction(text, value, kind, ok, tree);
}

}  // namespace zw
