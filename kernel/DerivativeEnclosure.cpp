/*
 * Encloses a term's value and its first, and on request its second, derivative in x over the range
 * of x. It evaluates the tree with jets: JetArith, handed to EvaluateBounded, takes the place of
 * plain interval arithmetic, and each of its operations applies the sum, product, quotient, chain
 * or power rule to the three intervals through WideOperations. A jet marked constant skips every
 * derivative rule. A missing interval anywhere fails the whole evaluation. JetArith keeps the
 * first reason for a failure, and EncloseDerivatives reports it.
 */
#include "kernel/DerivativeEnclosure.h"

#include <utility>

namespace zw {

namespace derivative_enclosure {

using M = std::optional<WideInterval>;

// A value and its derivatives in x; `constant` where it does not depend on
// x (its derivatives are 0 and need no rule, also where the function's own
// derivative has none: abs(0) + x).
struct Jet {
  // Enclosures of the value, the first and the second derivative; d and dd hold nothing for a
  // constant jet, and dd only when second is set.
  WideInterval v, d, dd;
  bool constant = true;
};
using Maybe = std::optional<Jet>;

struct JetArith {
  using Value = Jet;
  WideOperations ops;
  // Without it, every dd argument is a num(0) that jet() neither checks nor stores.
  bool second;
  // The first reason for a failure; fail() never overwrites it.
  BoundFailure failure = BoundFailure::None;

  JetArith(const WideTermInput& in, int order) : ops(in), second(order >= 2) {}

  Maybe fail(BoundFailure why) {
    if (failure == BoundFailure::None) failure = why;
    return std::nullopt;
  }
  // Why the last operation gave nothing.
  Maybe failed() { return fail(ops.failure() == BoundFailure::None ? BoundFailure::Unknown : ops.failure()); }

  M num(long k) { return ops.number(Rational(k)); }
  M add(const M& a, const M& b) { return ops.sum(a, b); }
  M sub(const M& a, const M& b) { return ops.difference(a, b); }
  M mul(const M& a, const M& b) { return ops.product(a, b); }
  M div(const M& a, const M& b) { return ops.quotient(a, b); }
  // An empty operand passes through as empty, so a failed step deep in a derivative formula shows
  // up as a failed jet().
  M neg(const M& a) { return a ? ops.negated(*a) : std::nullopt; }
  M pow(const M& a, long k) {
    const M e = num(k);
    return a && e ? ops.power(*a, *e) : std::nullopt;
  }
  M fn(FormulaFunc f, const M& a) { return a ? ops.function(f, &*a) : std::nullopt; }

  // An empty value fails with the reason WideOperations gave for it, or Unknown.
  Maybe constant(M v) {
    if (!v) return failed();
    Jet j;
    j.v = std::move(*v);
    return j;
  }
  // A jet of three parts, the second where it is asked for.
  Maybe jet(M v, M d, M dd) {
    // Any part that is needed and empty fails the jet, so one bad derivative interval rejects the
    // node.
    if (!v || !d || (second && !dd)) return failed();
    Jet j;
    j.v = std::move(*v), j.d = std::move(*d);
    if (second) j.dd = std::move(*dd);
    j.constant = false;
    return j;
  }
  // The zero derivative of a part that is constant within the expression.
  M d(const Jet& a) { return a.constant ? num(0) : M(a.d); }
  // Zero also when second derivatives are off, so sum and difference may call it unconditionally.
  M dd(const Jet& a) { return !second ? num(0) : a.constant ? num(0) : M(a.dd); }

  Maybe number(const FormulaTree& tree, const FormulaNode& nd) { return constant(ops.number(tree, nd)); }
  Maybe negated(const Jet& a) {
    if (a.constant) return constant(neg(a.v));
    return jet(neg(a.v), neg(a.d), second ? neg(a.dd) : num(0));
  }
  Maybe sum(const Jet& a, const Jet& b) {
    if (a.constant && b.constant) return constant(add(a.v, b.v));
    return jet(add(a.v, b.v), add(d(a), d(b)), second ? add(dd(a), dd(b)) : num(0));
  }
  Maybe difference(const Jet& a, const Jet& b) {
    if (a.constant && b.constant) return constant(sub(a.v, b.v));
    return jet(sub(a.v, b.v), sub(d(a), d(b)), second ? sub(dd(a), dd(b)) : num(0));
  }
  Maybe product(const Jet& a, const Jet& b) {
    const M v = mul(a.v, b.v);
    if (a.constant && b.constant) return constant(v);
    // A constant factor only scales: (c·b)' = c·b', (c·b)'' = c·b''.
    if (a.constant) return jet(v, mul(a.v, b.d), second ? mul(a.v, b.dd) : num(0));
    if (b.constant) return jet(v, mul(a.d, b.v), second ? mul(a.dd, b.v) : num(0));
    // (ab)' = a'b + ab', (ab)'' = a''b + 2a'b' + ab''.
    const M first = add(mul(a.d, b.v), mul(a.v, b.d));
    if (!second) return jet(v, first, num(0));
    return jet(v, first, add(add(mul(a.dd, b.v), mul(num(2), mul(a.d, b.d))), mul(a.v, b.dd)));
  }
  Maybe quotient(const Jet& a, const Jet& b) {
    const M q = div(a.v, b.v);
    // Checked first because both derivative formulas reuse q; a divisor interval that holds 0
    // fails here.
    if (!q) return failed();
    if (a.constant && b.constant) return constant(q);
    if (b.constant) return jet(q, div(a.d, b.v), second ? div(a.dd, b.v) : num(0));
    // q = a/b: q' = (a' − q·b')/b, q'' = (a'' − 2q'·b' − q·b'')/b.
    const M first = div(sub(d(a), mul(q, b.d)), b.v);
    if (!second) return jet(q, first, num(0));
    return jet(q, first, div(sub(sub(dd(a), mul(num(2), mul(first, b.d))), mul(q, b.dd)), b.v));
  }

  // g(u) from g, g' and g'' at u: (g(u))' = g'·u', (g(u))'' = g''·u'² + g'·u''.
  Maybe chain(const Jet& u, M g, M g1, M g2) {
    if (u.constant) return constant(std::move(g));
    if (!second) return jet(std::move(g), mul(g1, u.d), num(0));
    // For sqr, g1 = 2u and g2 = 2 give (u²)'' = 2u'² + 2u·u''.
    return jet(std::move(g), mul(g1, u.d), add(mul(g2, pow(u.d, 2)), mul(g1, u.dd)));
  }

  Maybe power(const Jet& a, const Jet& b) {
    // The value is needed in every branch, so a power without value fails before any rule.
    const M v = pw(a, b);
    if (!v) return failed();
    if (a.constant && b.constant) return constant(v);
    if (b.constant) {
      // u^c: c·u^(c−1), c·(c−1)·u^(c−2); a whole c from its own powers.
      const WideInterval& c = b.v;
      // Only an exact point that is a whole number fitting a long takes the integer rule; any
      // other constant exponent goes through ops.power.
      if (c.isPoint() && mpfr_integer_p(c.lo.get()) && mpfr_fits_slong_p(c.lo.get(), MPFR_RNDN)) {
        const long k = mpfr_get_si(c.lo.get(), MPFR_RNDN);
        // u^0 does not depend on x, so its jet is constant.
        if (k == 0) return constant(v);
        if (k == 1) return a;
        const M k1 = num(k);
        // For k = 3: g1 = 3·u², g2 = 6·u. For k = 2, a.v and the number 2 avoid two powers.
        const M g1 = mul(k1, k == 2 ? a.v : pow(a.v, k - 1));
        const M g2 = !second ? num(0) : k == 2 ? num(2) : mul(num(k * (k - 1)), pow(a.v, k - 2));
        return chain(a, v, g1, g2);
      }
      const M c1 = sub(c, num(1)), c2 = sub(c, num(2));
      const M g1 = mul(c, c1 ? ops.power(a.v, *c1) : std::nullopt);
      const M g2 = !second ? num(0) : mul(mul(c, c1), c2 ? ops.power(a.v, *c2) : std::nullopt);
      return chain(a, v, g1, g2);
    }
    if (a.constant) {
      // A^y: ln A·A^y, ln² A·A^y; 0^y is 0 where it is defined.
      if (a.v.isPoint() && a.v.lo.sign() == 0) return chain(b, v, num(0), num(0));
      const M l = fn(FormulaFunc::Ln, a.v);
      return chain(b, v, mul(l, v), second ? mul(pow(l, 2), v) : num(0));
    }
    // u^w = exp(w·ln u).
    const Maybe lnA = function(FormulaFunc::Ln, &a);
    if (!lnA) return lnA;
    const Maybe p = product(b, *lnA);
    if (!p) return p;
    return jet(v, mul(v, p->d), second ? mul(v, add(p->dd, pow(p->d, 2))) : num(0));
  }
  M pw(const Jet& a, const Jet& b) { return ops.power(a.v, b.v); }

  // A function constant between its jumps (int, sgn, rect): its derivatives
  // are 0 where neither the interval nor its ends hold a jump: its value is
  // one point over the interval widened a little each way.
  Maybe stepFunction(FormulaFunc f, const Jet& u, const M& g) {
    if (!g) return failed();
    if (u.constant) return constant(g);
    const long p = ops.precision();
    WideInterval wide = u.v;
    WideReal relative(64), tiny(64);
    mpfr_set_ui_2exp(relative.get(), 1, -(p - 8), MPFR_RNDU);
    WidenBy(wide, relative);
    mpfr_set_ui_2exp(tiny.get(), 1, -4 * p, MPFR_RNDU);
    mpfr_sub(wide.lo.get(), wide.lo.get(), tiny.get(), MPFR_RNDD);
    mpfr_add(wide.hi.get(), wide.hi.get(), tiny.get(), MPFR_RNDU);
    const M around = ops.function(f, &wide);
    if (!around) return failed();
    // A widened range that holds a jump fails: with Domain when the argument is one point on a
    // jump, else with Undecided, since the interval might straddle it.
    if (!around->isPoint()) return fail(u.v.isPoint() ? BoundFailure::Domain : BoundFailure::Undecided);
    return chain(u, g, num(0), num(0));
  }

  Maybe function(FormulaFunc f, const Jet* arg) {
    if (f == FormulaFunc::X) {
      const M x = ops.function(FormulaFunc::X, nullptr);
      if (!x) return failed();
      return jet(x, num(1), num(0));
    }
    Jet one;
    // A function without argument is evaluated on the constant 1, so its jet is constant.
    if (!arg) one.v = *num(1);
    const Jet& u = arg ? *arg : one;
    const M g = fn(f, u.v);
    if (!g) return failed();
    // A constant argument makes every function constant, which is why functions without a
    // derivative, such as fak or abs at 0, are still accepted there.
    if (u.constant) return constant(g);
    const M& x = u.v;
    switch (f) {
      case FormulaFunc::Pi:
      case FormulaFunc::W:
      case FormulaFunc::Y:
      case FormulaFunc::Z:
      // These read no argument, so their value stays constant whatever jet is passed.
      case FormulaFunc::K: return constant(g);  // the argument is not read
      case FormulaFunc::X: break;
      case FormulaFunc::Abs:
      case FormulaFunc::Relu: {
        // A kink at 0: a slope of ±1 (or 0) on either side.
        if (u.v.holdsZero()) return fail(u.v.isPoint() ? BoundFailure::Domain : BoundFailure::Undecided);
        const int s = u.v.lo.sign() > 0 ? 1 : -1;
        // Relu's slope is 1 for a positive argument and 0 for a negative one; abs takes its sign.
        return chain(u, g, num(f == FormulaFunc::Abs ? s : s > 0 ? 1 : 0), num(0));
      }
      case FormulaFunc::Int:
      case FormulaFunc::Sgn:
      case FormulaFunc::Rect: return stepFunction(f, u, g);
      // A non-constant argument reaches this only; the constant case returned above.
      case FormulaFunc::Fak: return fail(BoundFailure::Domain);  // of whole numbers only
      case FormulaFunc::Sqrt: {
        // 1/(2√u), −1/(4u√u).
        const M g1 = div(num(1), mul(num(2), g));
        // g1/(2u) = 1/(4u√u), negated for the second derivative.
        return chain(u, g, g1, second ? neg(div(g1, mul(num(2), x))) : num(0));
      }
      case FormulaFunc::Sqr: return chain(u, g, mul(num(2), x), num(2));
      case FormulaFunc::Sinh:
      case FormulaFunc::Cosh:
        // sinh' = cosh and cosh' = sinh; both second derivatives are the function itself.
        return chain(u, g, fn(f == FormulaFunc::Sinh ? FormulaFunc::Cosh : FormulaFunc::Sinh, x), g);
      case FormulaFunc::Tanh:
      case FormulaFunc::Coth: {
        // 1 − g², −2g·g'.
        const M g1 = sub(num(1), pow(g, 2));
        // The same formula serves tanh and coth, since both satisfy g' = 1 − g².
        return chain(u, g, g1, second ? neg(mul(num(2), mul(g, g1))) : num(0));
      }
      case FormulaFunc::Asinh:
      case FormulaFunc::Acosh: {
        // 1/√(u² ± 1), −u·g'³.
        const M g1 = div(num(1), fn(FormulaFunc::Sqrt, f == FormulaFunc::Asinh ? add(pow(x, 2), num(1))
                                                                                : sub(pow(x, 2), num(1))));
        return chain(u, g, g1, second ? neg(mul(x, pow(g1, 3))) : num(0));
      }
      case FormulaFunc::Atanh:
      case FormulaFunc::Acoth: {
        // 1/(1 − u²), 2u·g'².
        const M g1 = div(num(1), sub(num(1), pow(x, 2)));
        return chain(u, g, g1, second ? mul(mul(num(2), x), pow(g1, 2)) : num(0));
      }
      case FormulaFunc::Sin:
      case FormulaFunc::Cos: {
        // In the angle unit (factor F): ±F·cos, ±F·sin; −F²·g.
        const M F = ops.angleFactor();
        const M other = fn(f == FormulaFunc::Sin ? FormulaFunc::Cos : FormulaFunc::Sin, x);
        const M g1 = f == FormulaFunc::Sin ? mul(F, other) : neg(mul(F, other));
        return chain(u, g, g1, second ? neg(mul(pow(F, 2), g)) : num(0));
      }
      case FormulaFunc::Tan:
      case FormulaFunc::Cot: {
        // ±F·(1 + g²), 2F·g·g' for tan, −2F·g·g' for cot.
        const M F = ops.angleFactor();
        const M g1 = mul(f == FormulaFunc::Tan ? F : neg(F), add(num(1), pow(g, 2)));
        const M g2 = mul(mul(num(2), F), mul(g, g1));
        return chain(u, g, g1, !second ? num(0) : f == FormulaFunc::Tan ? g2 : neg(g2));
      }
      case FormulaFunc::Atan: {
        // In the angle unit: 1/(F·(1 + u²)), −2u·F·g'².
        const M F = ops.angleFactor();
        const M g1 = div(num(1), mul(F, add(num(1), pow(x, 2))));
        return chain(u, g, g1, second ? neg(mul(mul(mul(num(2), x), F), pow(g1, 2))) : num(0));
      }
      case FormulaFunc::Asin:
      case FormulaFunc::Acos: {
        // ±1/(F·√(1 − u²)), u·F²·g'³.
        const M F = ops.angleFactor();
        const M root = div(num(1), mul(F, fn(FormulaFunc::Sqrt, sub(num(1), pow(x, 2)))));
        const M g1 = f == FormulaFunc::Asin ? root : neg(root);
        return chain(u, g, g1, second ? mul(mul(x, pow(F, 2)), pow(g1, 3)) : num(0));
      }
      case FormulaFunc::Ln:
      case FormulaFunc::Log: {
        // 1/u (1/(u·ln 10)), −g'² (−ln 10·g'²).
        const M ln10 = f == FormulaFunc::Log ? fn(FormulaFunc::Ln, num(10)) : num(1);
        const M g1 = div(num(1), mul(x, ln10));
        return chain(u, g, g1, second ? neg(mul(ln10, pow(g1, 2))) : num(0));
      }
      case FormulaFunc::Exp:
      // The exponential is its own first and second derivative.
      case FormulaFunc::E: return chain(u, g, g, g);
      case FormulaFunc::Erf: {
        // 2/√π·e^(−u²), −2u·g'.
        const M g1 = div(mul(num(2), fn(FormulaFunc::Exp, neg(pow(x, 2)))),
                         fn(FormulaFunc::Sqrt, fn(FormulaFunc::Pi, num(1))));
        return chain(u, g, g1, second ? neg(mul(mul(num(2), x), g1)) : num(0));
      }
    }
    // Reached by X through its break, which the first branch has already handled.
    return fail(BoundFailure::Unknown);
  }
};

}  // namespace derivative_enclosure

std::optional<DerivativeEnclosures> EncloseDerivatives(const FormulaTree& tree, const WideTermInput& in, int order,
                                                       BoundFailure& failure) {
  failure = BoundFailure::None;
  // Without a range for x there is nothing to differentiate over, so it fails before evaluating.
  if (!in.xRange) {
    failure = BoundFailure::Unknown;
    return std::nullopt;
  }
  derivative_enclosure::JetArith arith(in, order);
  std::optional<derivative_enclosure::Jet> j = EvaluateBounded(tree, arith);
  if (!j) {
    // Where the evaluation gave nothing yet no operation recorded a reason, the failure is
    // reported as Unknown.
    failure = arith.failure == BoundFailure::None ? BoundFailure::Unknown : arith.failure;
    return std::nullopt;
  }
  DerivativeEnclosures r;
  r.value = std::move(j->v);
  // A constant term's derivatives are exactly 0; its jet holds no d or dd to move.
  if (j->constant) {
    r.first = *arith.num(0);
    // The second derivative is filled only when asked for; for order 1, r.second stays as
    // default-constructed.
    if (order >= 2) r.second = *arith.num(0);
  } else {
    r.first = std::move(j->d);
    if (order >= 2) r.second = std::move(j->dd);
  }
  return r;
}

}  // namespace zw
