/*
 * Turns typed values into exact linear forms (a rational constant plus rational multiples of
 * numbered subterms) so they can be ordered and divided with proof. TermParts walks each parsed
 * term bottom-up and gives every subterm an id from its structure, so the same subterm gets the
 * same id in every value it reads. Ids for shapes, numbers and unsplittable values all come from
 * the one counter next_, so they never collide, and forms are only comparable when read through
 * the same TermParts. Combined builds combinations of forms. CompareForms and FloorOfQuotient
 * answer exactly where parts cancel, fall back to the intervals, and otherwise return nothing.
 */
#include "topics/linalg-stat/StatTerms.h"

#include <cmath>
#include <cstring>

#include "kernel/CheckedInput.h"
#include "kernel/FormulaTree.h"

namespace zw {

namespace {

using Parts = std::vector<std::pair<std::uint32_t, Rational>>;

// More parts than this in one value are not followed: such a value counts
// by its interval alone (a sum of thousands of different sines would cost
// more to merge than it could ever decide).
constexpr std::size_t kMostParts = 64;

// a·x + b·y of two part lists.
Parts MergedParts(const Rational& a, const Parts& x, const Rational& b, const Parts& y) {
  // Merges two lists sorted by id and keeps the output sorted, dropping zero coefficients.
  // Example: x = {(2,1),(5,3)}, y = {(5,3)}, a = 1, b = −1 gives {(2,1)}, because part 5 cancels.
  Parts out;
  out.reserve(x.size() + y.size());
  std::size_t i = 0, j = 0;
  while (i < x.size() || j < y.size()) {
    // An id found only in x (y is used up, or x's id is smaller); nothing is added when a is 0.
    if (j == y.size() || (i < x.size() && x[i].first < y[j].first)) {
      if (a != 0) out.emplace_back(x[i].first, a * x[i].second);
      ++i;
    } else if (i == x.size() || y[j].first < x[i].first) {
      if (b != 0) out.emplace_back(y[j].first, b * y[j].second);
      ++j;
    } else {
      // The same id in both lists: the coefficients add.
      Rational c = a * x[i].second + b * y[j].second;
      if (c != 0) out.emplace_back(x[i].first, std::move(c));
      ++i, ++j;
    }
  }
  return out;
}

BigInteger Floor(const Rational& q) {
  const BigInteger& n = numerator(q);
  const BigInteger& d = denominator(q);  // > 0
  BigInteger f = n / d;
  // Integer division truncates toward zero, so a negative quotient with a remainder is lowered by
  // one: −7/2 gives −3, then −4.
  if (n < 0 && f * d != n) f -= 1;
  return f;
}

// A value split: constant + Σ coefficient · part.
struct Split {
  Rational c;
  Parts parts;
};

std::optional<Rational> WholePowerOf(const Rational& base, const Rational& exponent) {
  if (denominator(exponent) != 1) return std::nullopt;
  const BigInteger& e = numerator(exponent);
  if (base == 0) {
    if (e <= 0) return std::nullopt;
    return Rational(0);
  }
  // bits bounds the bit length of the larger of numerator and denominator, and |e|·bits bounds the
  // power's size. For 3/2, bits is 2, so e = 10 needs about 20 bits; anything past ExactBitCap
  // gives nothing.
  const unsigned bits = unsigned(std::max(msb(abs(numerator(base))), msb(denominator(base)))) + 1;
  if (abs(e) > BigInteger(ExactBitCap) || (abs(e) * bits) > BigInteger(ExactBitCap)) return std::nullopt;
  const unsigned k = abs(e).convert_to<unsigned>();
  Rational p(boost::multiprecision::pow(numerator(base), k), boost::multiprecision::pow(denominator(base), k));
  // The base is nonzero here, so a negative exponent can invert the power.
  return e < 0 ? Rational(1 / p) : p;
}

}  // namespace

TermForm Combined(const Rational& a, const TermForm& x, const Rational& b, const TermForm& y) {
  TermForm f;
  f.constant = a * x.constant + b * y.constant;
  f.parts = MergedParts(a, x.parts, b, y.parts);
  // A term with a zero coefficient adds nothing, so it need not be bounded.
  f.bounded = (a == 0 || x.bounded) && (b == 0 || y.bounded);
  if (f.bounded) {
    // A negative factor swaps the ends: −2 times [1, 3] is [−6, −2].
    const auto scaled = [](const Rational& k, const TermForm& v, bool low) -> Rational {
      if (k == 0) return 0;
      return k > 0 ? k * (low ? v.lo : v.hi) : k * (low ? v.hi : v.lo);
    };
    f.lo = scaled(a, x, true) + scaled(b, y, true);
    f.hi = scaled(a, x, false) + scaled(b, y, false);
  }
  return f;
}

std::optional<int> CompareForms(const TermForm& x, const TermForm& y) {
  // When the parts are equal or cancel, the constants alone give the exact difference.
  if (x.parts == y.parts || MergedParts(1, x.parts, -1, y.parts).empty()) {
    const Rational d = x.constant - y.constant;
    return d > 0 ? 1 : d < 0 ? -1 : 0;
  }
  if (!x.bounded || !y.bounded) return std::nullopt;
  if (x.lo > y.hi) return 1;
  if (x.hi < y.lo) return -1;
  return std::nullopt;
}

std::optional<BigInteger> FloorOfQuotient(const TermForm& x, const TermForm& y, const TermForm& w, bool atLeastZero) {
  if (x.parts == y.parts && w.exact()) return Floor((x.constant - y.constant) / w.constant);
  const TermForm d = Combined(1, x, -1, y);
  if (d.exact() && w.exact()) return Floor(d.constant / w.constant);
  // d a rational multiple of w: the quotient is that multiple.
  if (!w.exact() && d.parts.size() == w.parts.size()) {
    const Rational ratio = d.parts.front().second / w.parts.front().second;
    bool multiple = d.parts.front().first == w.parts.front().first && d.constant == ratio * w.constant;
    for (std::size_t i = 1; multiple && i < d.parts.size(); ++i)
      multiple = d.parts[i].first == w.parts[i].first && d.parts[i].second == ratio * w.parts[i].second;
    if (multiple) return Floor(ratio);
  }
  if (!d.bounded || !w.bounded) return std::nullopt;
  const Rational dLo = d.exact() ? d.constant : d.lo, dHi = d.exact() ? d.constant : d.hi;
  const Rational wLo = w.exact() ? w.constant : w.lo, wHi = w.exact() ? w.constant : w.hi;
  // Without a positive lower bound on w, the quotient could change sign or be undefined.
  if (!(wLo > 0)) return std::nullopt;
  // Each end divides by whichever end of w pushes it outward. Example: d in [3, 5] and w in [1, 2]
  // give 1,5 to 5; the floors 1 and 5 differ, so nothing is returned.
  Rational lo = dLo / (dLo >= 0 ? wHi : wLo), hi = dHi / (dHi >= 0 ? wLo : wHi);
  if (atLeastZero && lo < 0) lo = 0;
  BigInteger f = Floor(lo);
  if (f != Floor(hi)) return std::nullopt;
  return f;
}

std::uint32_t TermParts::idOf(const std::tuple<int, int, std::int64_t, std::int64_t, std::uint32_t>& shape) {
  // A known shape keeps its id; next_ advances only when a shape is new.
  const auto [it, added] = shapes_.try_emplace(shape, next_);
  if (added) ++next_;
  return it->second;
}

std::uint32_t TermParts::numberId(const std::string& exactText) {
  const auto [it, added] = numbers_.try_emplace(exactText, next_);
  if (added) ++next_;
  return it->second;
}

TermForm TermParts::formOf(const TypedNumber& number, const std::u16string& text) {
  if (number.exact) return TermForm::Exact(*number.exact);
  TermForm f;
  // An infinite radius leaves the form unbounded, so only cancelling parts can then decide.
  f.bounded = std::isfinite(number.radius);
  if (f.bounded) {
    const Rational x = ExactOf(number.x), r = ExactOf(number.radius);
    f.lo = x - r;
    f.hi = x + r;
  }
  // A value whose term does not split is a part of its own.
  const auto alone = [&] {
    f.constant = 0;
    f.parts = {{next_++, Rational(1)}};
    return f;
  };
  FormulaTree tree;
  if (!ParseFormulaTree(TrimInput(text), tree) || tree.root < 0) return alone();
  // One pass upward (operands come before the nodes that use them): each
  // node's shape, the same for the same subterm in every value, and its split.
  const std::size_t n = tree.nodes.size();
  std::vector<std::uint32_t> shape(n);
  std::vector<std::optional<Split>> split(n);
  const auto whole = [&](std::size_t i) { return Split{0, {{shape[i], Rational(1)}}}; };
  for (std::size_t i = 0; i < n; ++i) {
    const FormulaNode& nd = tree.nodes[i];
    const auto index = [&](int k) -> std::optional<std::size_t> {
      // Only earlier nodes count as operands; any other index is treated as absent.
      if (k < 0 || std::size_t(k) >= i) return std::nullopt;
      return std::size_t(k);
    };
    const std::optional<std::size_t> a = index(nd.a), b = index(nd.b);
    std::uint32_t number = 0;
    std::optional<Rational> value;
    if (nd.op == FormulaOp::Number) {
      if (nd.textFrom >= 0) value = ExactNumberAt(tree.text, std::size_t(nd.textFrom));
      else if (nd.number == 1) value = Rational(1);
      if (value) {
        number = numberId(value->str());
      } else {
        // No exact value: known by the bits of the number read.
        char bits[sizeof(Extended)] = {};
        std::memcpy(bits, &nd.number, 10);
        // The prefix keeps these keys apart from exact-value texts; equal bytes share an id.
        number = numberId(std::string("bits:") + std::string(bits, 10));
      }
    }
    const bool ignoresArgument = nd.op == FormulaOp::Func && FormulaFuncIgnoresArgument(nd.func);
    // For a function that ignores its argument, the shape leaves the argument's shape out.
    shape[i] = idOf({int(nd.op), nd.op == FormulaOp::Func ? int(nd.func) : -1,
                     a && !ignoresArgument ? std::int64_t(shape[*a]) : -1, b ? std::int64_t(shape[*b]) : -1, number});
    // The operands' splits are taken: each node is the operand of one other.
    std::optional<Split> x = a ? std::move(split[*a]) : std::nullopt;
    std::optional<Split> y = b ? std::move(split[*b]) : std::nullopt;
    const auto constant = [](const std::optional<Split>& s) { return s && s->parts.empty(); };
    std::optional<Split> r;
    switch (nd.op) {
      case FormulaOp::Number:
        r = value ? Split{*value, {}} : whole(i);
        break;
      case FormulaOp::Neg:
        // Multiplying the parts by −1 negates every coefficient.
        if (x) r = Split{-x->c, MergedParts(-1, x->parts, 0, {})};
        break;
      case FormulaOp::Add:
      case FormulaOp::Sub: {
        // A missing operand split leaves r empty, and that carries up to the root, which then
        // stands alone.
        if (!x || !y) break;
        const Rational sign = nd.op == FormulaOp::Add ? 1 : -1;
        r = Split{x->c + sign * y->c, MergedParts(1, x->parts, sign, y->parts)};
        break;
      }
      case FormulaOp::Mul:
        if (!x || !y) break;
        // A product stays linear only when one factor is constant; a product of two non-constants
        // becomes a part of its own.
        if (constant(x)) r = Split{x->c * y->c, MergedParts(x->c, y->parts, 0, {})};
        else if (constant(y)) r = Split{y->c * x->c, MergedParts(y->c, x->parts, 0, {})};
        else r = whole(i);
        break;
      case FormulaOp::Div:
        if (!x || !y) break;
        // Division by a nonzero constant scales by its reciprocal; any other divisor makes the
        // node a part of its own.
        if (constant(y) && y->c != 0) r = Split{x->c / y->c, MergedParts(1 / y->c, x->parts, 0, {})};
        else r = whole(i);
        break;
      case FormulaOp::Pow:
        if (!x || !y) break;
        // A power is exact only with both operands constant and a whole exponent within the bit
        // cap.
        if (constant(x) && constant(y))
          if (std::optional<Rational> p = WholePowerOf(x->c, y->c)) r = Split{std::move(*p), {}};
        if (!r) r = whole(i);
        break;
      case FormulaOp::Func:
        if (constant(x) && nd.func == FormulaFunc::Abs) r = Split{abs(x->c), {}};
        else if (constant(x) && nd.func == FormulaFunc::Sqr) r = Split{x->c * x->c, {}};
        else r = whole(i);
        break;
    }
    // A constant beyond the bit cap, or too many parts: the subterm as a whole.
    if (r && (!WithinExactBitCap(r->c) || r->parts.size() > kMostParts)) r = whole(i);
    split[i] = std::move(r);
  }
  std::optional<Split>& root = split[std::size_t(tree.root)];
  // No split at the root, or a coefficient past the bit cap below: the value is a single part of
  // its own.
  if (!root) return alone();
  for (const auto& [part, coefficient] : root->parts)
    if (!WithinExactBitCap(coefficient)) return alone();
  f.constant = std::move(root->c);
  f.parts = std::move(root->parts);
  return f;
}

}  // namespace zw
