#include "kernel/CloseTerm.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <boost/math/constants/constants.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>

#include "kernel/CheckedInput.h"
#include "kernel/FormulaContext.h"
#include "kernel/FormulaTree.h"
#include "kernel/Interval.h"
#include "kernel/TermEnclosure.h"

namespace zw {

namespace {

// 50 decimal digits (168 bits).
using W50 = boost::multiprecision::number<boost::multiprecision::cpp_bin_float<50>, boost::multiprecision::et_off>;

// What one operation of 168 bits may round (a few units of its last place),
// and what a function of the library may be off: 10^-40 of its value, and
// 10^-45 of its argument (the reduction of sin and cos, a logarithm near 1).
const W50 kRounding = boost::multiprecision::ldexp(W50(1), -160);
const W50 kFunction = W50("1e-40");
const W50 kArgument = W50("1e-45");
// The bits of a centre: far below the functions' bound, far fewer than the
// 168 of the evaluation (the exact elimination pays for every bit).
constexpr int kCentreBits = 128;

struct Iv {
  W50 lo, hi;
  bool holdsZero() const { return lo <= 0 && hi >= 0; }
};
using Maybe = std::optional<Iv>;

Iv widened(W50 lo, W50 hi, const W50& rel = kRounding, const W50& abs = 0) {
  if (lo > hi) std::swap(lo, hi);
  return {lo - boost::multiprecision::abs(lo) * rel - abs, hi + boost::multiprecision::abs(hi) * rel + abs};
}

Maybe finite(const Iv& v) {
  if (!boost::multiprecision::isfinite(v.lo) || !boost::multiprecision::isfinite(v.hi) || v.lo > v.hi)
    return std::nullopt;
  return v;
}

Iv sum(const Iv& a, const Iv& b) { return widened(a.lo + b.lo, a.hi + b.hi); }
Iv negated(const Iv& a) { return {-a.hi, -a.lo}; }
Iv product(const Iv& a, const Iv& b) {
  const W50 p[4] = {a.lo * b.lo, a.lo * b.hi, a.hi * b.lo, a.hi * b.hi};
  return widened(*std::min_element(p, p + 4), *std::max_element(p, p + 4));
}
Maybe quotient(const Iv& a, const Iv& b) {
  if (b.holdsZero()) return std::nullopt;
  return product(a, widened(1 / b.hi, 1 / b.lo));
}

// A function that increases (or decreases) over the interval, each end
// widened by the function's bound.
template <typename F>
Maybe monotone(const Iv& a, F f, bool increasing) {
  const W50 x = f(a.lo), y = a.lo == a.hi ? x : f(a.hi);
  const W50 arg = std::max(boost::multiprecision::abs(a.lo), boost::multiprecision::abs(a.hi));
  return finite(widened(increasing ? x : y, increasing ? y : x, kFunction, arg * kArgument));
}

Iv pi() {
  const W50 p = boost::math::constants::pi<W50>();
  return widened(p, p, kFunction);
}

// The angle unit's factor to radians (0 degrees, 1 radians, 2 gon).
std::optional<Iv> angleFactor(int mode) {
  switch (mode) {
    case 0: return *quotient(pi(), {180, 180});
    case 1: return Iv{1, 1};
    case 2: return *quotient(pi(), {200, 200});
    default: return std::nullopt;
  }
}

// sin or cos of a·f: the value at the midpoint, Lipschitz 1 in the
// radians.
Maybe sinOrCos(const Iv& a, const Iv& f, bool sine) {
  const Iv x = product(a, f);
  const W50 m = (x.lo + x.hi) / 2, w = std::max(x.hi - m, m - x.lo);
  const W50 v = sine ? sin(m) : cos(m);
  const W50 e = boost::multiprecision::abs(v) * kFunction + (boost::multiprecision::abs(m) + 1) * kArgument + w * (1 + kRounding);
  return finite({std::max(W50(-1), v - e), std::min(W50(1), v + e)});
}

Maybe power(const Iv& b, const Iv& p) {
  if (p.lo == p.hi && boost::multiprecision::trunc(p.lo) == p.lo && boost::multiprecision::abs(p.lo) <= 64) {
    const int k = p.lo.convert_to<int>();
    if (k == 0) return Iv{1, 1};
    const unsigned e = static_cast<unsigned>(std::abs(k));
    const W50 rel = kRounding * (2 * e + 2);
    const auto at = [e](const W50& x) { return boost::multiprecision::pow(x, e); };
    Iv m;
    if (e % 2 != 0) {
      m = widened(at(b.lo), at(b.hi), rel);
    } else if (b.holdsZero()) {
      m = widened(0, std::max(at(b.lo), at(b.hi)), rel);
    } else {
      m = widened(at(b.lo), at(b.hi), rel);
    }
    if (k > 0) return finite(m);
    const Maybe r = quotient({1, 1}, m);
    return r ? finite(*r) : std::nullopt;
  }
  // exp(y·ln b) for b > 0.
  if (!(b.lo > 0)) return std::nullopt;
  const Maybe l = monotone(b, [](const W50& x) { return log(x); }, true);
  if (!l) return std::nullopt;
  return monotone(product(*l, p), [](const W50& x) { return exp(x); }, true);
}

Maybe function(FormulaFunc fn, const Iv& a, int angleMode) {
  using boost::multiprecision::abs;
  switch (fn) {
    case FormulaFunc::Abs:
      if (a.lo >= 0) return a;
      if (a.hi <= 0) return negated(a);
      return Iv{0, std::max(-a.lo, a.hi)};
    case FormulaFunc::Sqr: {
      if (a.holdsZero()) return widened(0, std::max(a.lo * a.lo, a.hi * a.hi));
      const W50 n = std::min(abs(a.lo), abs(a.hi)), m = std::max(abs(a.lo), abs(a.hi));
      return widened(n * n, m * m);
    }
    case FormulaFunc::Sqrt:
      if (a.lo < 0) return std::nullopt;
      return widened(sqrt(a.lo), sqrt(a.hi));
    case FormulaFunc::Relu: return Iv{std::max(W50(0), a.lo), std::max(W50(0), a.hi)};
    case FormulaFunc::Exp:
    case FormulaFunc::E: return monotone(a, [](const W50& x) { return exp(x); }, true);
    case FormulaFunc::Ln:
      if (!(a.lo > 0)) return std::nullopt;
      return monotone(a, [](const W50& x) { return log(x); }, true);
    case FormulaFunc::Log:
      if (!(a.lo > 0)) return std::nullopt;
      return monotone(a, [](const W50& x) { return log10(x); }, true);
    case FormulaFunc::Sinh: return monotone(a, [](const W50& x) { return sinh(x); }, true);
    case FormulaFunc::Tanh: return monotone(a, [](const W50& x) { return tanh(x); }, true);
    case FormulaFunc::Cosh:
      if (a.holdsZero()) {
        const Maybe m = monotone({0, std::max(abs(a.lo), abs(a.hi))}, [](const W50& x) { return cosh(x); }, true);
        return m ? Maybe(Iv{1, m->hi}) : std::nullopt;
      }
      return monotone(a, [](const W50& x) { return cosh(x); }, a.lo > 0);
    case FormulaFunc::Sin:
    case FormulaFunc::Cos:
    case FormulaFunc::Tan:
    case FormulaFunc::Cot: {
      const std::optional<Iv> f = angleFactor(angleMode);
      if (!f) return std::nullopt;
      if (fn == FormulaFunc::Sin || fn == FormulaFunc::Cos) return sinOrCos(a, *f, fn == FormulaFunc::Sin);
      const Maybe s = sinOrCos(a, *f, true), c = sinOrCos(a, *f, false);
      if (!s || !c) return std::nullopt;
      return fn == FormulaFunc::Tan ? quotient(*s, *c) : quotient(*c, *s);
    }
    case FormulaFunc::Atan:
    case FormulaFunc::Asin:
    case FormulaFunc::Acos: {
      const std::optional<Iv> f = angleFactor(angleMode);
      if (!f) return std::nullopt;
      Maybe r;
      if (fn == FormulaFunc::Atan) {
        r = monotone(a, [](const W50& x) { return atan(x); }, true);
      } else {
        if (!(a.lo >= -1 && a.hi <= 1)) return std::nullopt;
        r = fn == FormulaFunc::Asin ? monotone(a, [](const W50& x) { return asin(x); }, true)
                                    : monotone(a, [](const W50& x) { return acos(x); }, false);
      }
      if (!r) return std::nullopt;
      return quotient(*r, *f);
    }
    case FormulaFunc::Pi: return pi();
    case FormulaFunc::W: {
      const W50 e = exp(W50(1));
      return widened(e, e, kFunction);
    }
    default:
      // The rest (steps, factorials, the error function, inverse hyperbolic
      // functions, variables): the evaluation's own enclosure.
      return std::nullopt;
  }
}

// A typed number: its exact decimal to 168 bits.
Iv number(const FormulaTree& tree, const FormulaNode& nd) {
  if (nd.textFrom >= 0)
    if (const std::optional<Rational> r = ExactNumberAt(tree.text, static_cast<std::size_t>(nd.textFrom))) {
      const W50 v = W50(numerator(*r)) / W50(denominator(*r));
      return widened(v, v);
    }
  const W50 v(nd.number);
  return widened(v, v, boost::multiprecision::ldexp(W50(1), -63));
}

Maybe evaluate(const FormulaTree& tree) {
  if (tree.root < 0 || tree.nodes.empty()) return std::nullopt;
  const int angleMode = FormulaContext::current().AngleMode;
  std::vector<Iv> value(tree.nodes.size());
  for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
    const FormulaNode& nd = tree.nodes[i];
    const auto operand = [&](int k) -> const Iv* {
      return k >= 0 && static_cast<std::size_t>(k) < i ? &value[static_cast<std::size_t>(k)] : nullptr;
    };
    const Iv* a = operand(nd.a);
    const Iv* b = operand(nd.b);
    Maybe r;
    switch (nd.op) {
      case FormulaOp::Number: r = number(tree, nd); break;
      case FormulaOp::Neg:
        if (a) r = negated(*a);
        break;
      case FormulaOp::Add:
        if (a && b) r = sum(*a, *b);
        break;
      case FormulaOp::Sub:
        if (a && b) r = sum(*a, negated(*b));
        break;
      case FormulaOp::Mul:
        if (a && b) r = product(*a, *b);
        break;
      case FormulaOp::Div:
        if (a && b) r = quotient(*a, *b);
        break;
      case FormulaOp::Pow:
        if (a && b) r = power(*a, *b);
        break;
      case FormulaOp::Func: {
        static const Iv kOne{1, 1};
        r = function(nd.func, a ? *a : kOne, angleMode);
        break;
      }
    }
    if (!r || !(r = finite(*r))) return std::nullopt;
    value[i] = *r;
  }
  return value[static_cast<std::size_t>(tree.root)];
}

// x (finite) to kCentreBits significant bits, exactly.
Rational centreOf(const W50& x) {
  if (x == 0) return 0;
  int e = 0;
  const W50 f = boost::multiprecision::frexp(boost::multiprecision::abs(x), &e);  // [0.5, 1)
  const BigInteger m = boost::multiprecision::round(boost::multiprecision::ldexp(f, kCentreBits)).convert_to<BigInteger>();
  e -= kCentreBits;
  const Rational r = e >= 0 ? Rational(BigInteger(m << e)) : Rational(m, BigInteger(1) << -e);
  return x < 0 ? Rational(-r) : r;
}

}  // namespace

bool EncloseTermClosely(const FormulaTree& tree, Rational& centre, Extended& radius, std::size_t& nodesLeft) {
  if (tree.nodes.size() > nodesLeft) return false;
  nodesLeft -= tree.nodes.size();
  Maybe close = evaluate(tree);
  Extended lo = 0, hi = 0;
  const bool wide = EncloseTerm(tree, lo, hi);
  if (wide) {
    // Both hold the true value: so does their intersection.
    const Iv evaluation{W50(lo), W50(hi)};
    if (!close) {
      close = evaluation;
    } else {
      close->lo = std::max(close->lo, evaluation.lo);
      close->hi = std::min(close->hi, evaluation.hi);
      if (close->lo > close->hi) close = evaluation;  // cannot happen unless a bound is wrong
    }
  }
  if (!close) return false;
  const W50 mid = close->lo / 2 + close->hi / 2;
  centre = centreOf(mid);
  const W50 c(centre.convert_to<W50>());
  const W50 r = std::max(close->hi - c, c - close->lo);
  const W50 above = r + boost::multiprecision::abs(r) * kRounding;
  radius = above > 0 ? NextAbove(above.convert_to<Extended>()) : Extended(0);
  return std::isfinite(radius);
}

bool EncloseTextClosely(const std::u16string& text, Rational& centre, Extended& radius, std::size_t& nodesLeft) {
  FormulaTree tree;
  if (nodesLeft == 0 || !ParseFormulaTree(TrimInput(text), tree)) return false;
  return EncloseTermClosely(tree, centre, radius, nodesLeft);
}

}  // namespace zw
