#include "kernel/WideTerm.h"

#include <cstdint>

#include "kernel/ExactNumber.h"

namespace zw {

// A namespace of its own: the sources of a library are compiled in batches,
// where every file's anonymous namespace is one.
namespace wide_term {

using Fn = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
using Iv = WideInterval;
using Maybe = std::optional<Iv>;

struct WideArith {
  using Value = Iv;
  const WideTermInput& in;
  BoundFailure failure = BoundFailure::None;

  long p() const { return in.precision; }
  Iv make() const { return Iv(p()); }

  Maybe fail(BoundFailure why) {
    failure = why;
    return std::nullopt;
  }
  // A result with an end beyond the floats' range has left the range.
  Maybe checked(Iv v) {
    if (!v.finite()) return fail(BoundFailure::Range);
    return v;
  }
  Maybe point(long value) {
    Iv v = make();
    mpfr_set_si(v.lo.get(), value, MPFR_RNDN);
    mpfr_set_si(v.hi.get(), value, MPFR_RNDN);
    return v;
  }
  Maybe point(Extended value) { return WideIntervalOf(value, value, p()); }

  Maybe number(const FormulaTree& tree, const FormulaNode& nd) {
    if (nd.slot >= 0) {
      if (!in.slot) return fail(BoundFailure::Unknown);
      Maybe v = in.slot(static_cast<std::size_t>(nd.slot));
      if (!v) return fail(BoundFailure::Unknown);
      return v;
    }
    if (nd.textFrom >= 0)
      if (const std::optional<Rational> r = ExactNumberAt(tree.text, static_cast<std::size_t>(nd.textFrom)))
        return WideIntervalOf(*r, p());
    // A number without digits of its own (the argument 1 of a name alone).
    if (nd.textFrom < 0) return point(nd.number);
    // One of more digits, or a power of ten further out, than the exact
    // reading takes (1E-5000, below the extended reals, reads there as 0):
    // its decimal read each way.
    return checked(WideIntervalOfDecimal(tree.text, static_cast<std::size_t>(nd.textFrom), p()));
  }

  Maybe negated(const Iv& a) {
    Iv r = make();
    mpfr_neg(r.lo.get(), a.hi.get(), MPFR_RNDD);
    mpfr_neg(r.hi.get(), a.lo.get(), MPFR_RNDU);
    return r;
  }
  Maybe sum(const Iv& a, const Iv& b) {
    Iv r = make();
    mpfr_add(r.lo.get(), a.lo.get(), b.lo.get(), MPFR_RNDD);
    mpfr_add(r.hi.get(), a.hi.get(), b.hi.get(), MPFR_RNDU);
    return checked(std::move(r));
  }
  Maybe difference(const Iv& a, const Iv& b) {
    Iv r = make();
    mpfr_sub(r.lo.get(), a.lo.get(), b.hi.get(), MPFR_RNDD);
    mpfr_sub(r.hi.get(), a.hi.get(), b.lo.get(), MPFR_RNDU);
    return checked(std::move(r));
  }
  // op over the corners of a × b, each rounded down and up.
  template <typename Op>
  Maybe corners(const Iv& a, const Iv& b, Op op) {
    return checked(OverCorners(a, b, p(), op));
  }
  Maybe product(const Iv& a, const Iv& b) {
    // Where neither holds 0 inside, the signs tell which two corners are the
    // ends: two products in place of eight (a constant times a term, a
    // sequence's positive terms: at thousands of bits each product counts).
    const auto side = [](const Iv& v) { return v.lo.sign() >= 0 ? 1 : v.hi.sign() <= 0 ? -1 : 0; };
    const int sa = side(a), sb = side(b);
    if (sa == 0 || sb == 0) return corners(a, b, mpfr_mul);
    const WideReal& lo1 = sb > 0 ? a.lo : a.hi;
    const WideReal& lo2 = sa > 0 ? b.lo : b.hi;
    const WideReal& hi1 = sb > 0 ? a.hi : a.lo;
    const WideReal& hi2 = sa > 0 ? b.hi : b.lo;
    Iv r = make();
    mpfr_mul(r.lo.get(), lo1.get(), lo2.get(), MPFR_RNDD);
    mpfr_mul(r.hi.get(), hi1.get(), hi2.get(), MPFR_RNDU);
    return checked(std::move(r));
  }
  Maybe quotient(const Iv& a, const Iv& b) {
    if (b.holdsZero()) return fail(b.isPoint() ? BoundFailure::Domain : BoundFailure::Undecided);
    // b lies on one side of 0: the signs tell which two corners are the ends.
    const bool up = b.lo.sign() > 0;
    const int sa = a.lo.sign() >= 0 ? 1 : a.hi.sign() <= 0 ? -1 : 0;
    const WideReal& lo1 = up ? a.lo : a.hi;
    const WideReal& hi1 = up ? a.hi : a.lo;
    const WideReal& lo2 = up ? (sa > 0 ? b.hi : b.lo) : (sa < 0 ? b.lo : b.hi);
    const WideReal& hi2 = up ? (sa < 0 ? b.hi : b.lo) : (sa > 0 ? b.lo : b.hi);
    Iv r = make();
    mpfr_div(r.lo.get(), lo1.get(), lo2.get(), MPFR_RNDD);
    mpfr_div(r.hi.get(), hi1.get(), hi2.get(), MPFR_RNDU);
    return checked(std::move(r));
  }

  // A function that increases (or decreases) over the interval.
  Maybe monotone(const Iv& a, Fn f, bool increasing) {
    Iv r = make();
    f(r.lo.get(), (increasing ? a.lo : a.hi).get(), MPFR_RNDD);
    f(r.hi.get(), (increasing ? a.hi : a.lo).get(), MPFR_RNDU);
    return checked(std::move(r));
  }

  // b^k for a whole k.
  Maybe wholePower(const Iv& b, long k) {
    if (k == 0) return point(1L);  // 0^0 = 1, as the evaluation gives it
    if (b.isPoint() && b.lo.sign() == 0) return k > 0 ? point(0L) : fail(BoundFailure::Domain);
    if (k < 0 && b.holdsZero()) return fail(BoundFailure::Undecided);
    const auto at = [k](mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t rnd) { return mpfr_pow_si(r, x, k, rnd); };
    if (k > 0 && k % 2 == 0 && b.holdsZero()) {
      Iv r = make();
      WideReal t(p());
      at(r.hi.get(), b.lo.get(), MPFR_RNDU);
      at(t.get(), b.hi.get(), MPFR_RNDU);
      mpfr_max(r.hi.get(), r.hi.get(), t.get(), MPFR_RNDU);
      return checked(std::move(r));
    }
    // Monotone on an interval without 0: the ends, each way.
    Iv r = make();
    WideReal t(p());
    at(r.lo.get(), b.lo.get(), MPFR_RNDD);
    at(t.get(), b.hi.get(), MPFR_RNDD);
    mpfr_min(r.lo.get(), r.lo.get(), t.get(), MPFR_RNDD);
    at(r.hi.get(), b.lo.get(), MPFR_RNDU);
    at(t.get(), b.hi.get(), MPFR_RNDU);
    mpfr_max(r.hi.get(), r.hi.get(), t.get(), MPFR_RNDU);
    return checked(std::move(r));
  }

  Maybe power(const Iv& b, const Iv& e) {
    if (e.isPoint() && mpfr_integer_p(e.lo.get()) && mpfr_fits_slong_p(e.lo.get(), MPFR_RNDN))
      return wholePower(b, mpfr_get_si(e.lo.get(), MPFR_RNDN));
    // Any other exponent: b > 0 (a negative base takes a whole exponent
    // only, and an interval of exponents holds others).
    if (b.isPoint() && b.lo.sign() == 0) {
      if (e.lo.sign() > 0) return point(0L);
      return fail(e.hi.sign() < 0 ? BoundFailure::Domain : BoundFailure::Undecided);
    }
    if (b.lo.sign() <= 0) return fail(b.hi.sign() < 0 && e.isPoint() ? BoundFailure::Domain : BoundFailure::Undecided);
    return corners(b, e, mpfr_pow);
  }

  // The angle unit's factor to radians.
  Maybe angleFactor() {
    const int mode = in.context.AngleMode;
    if (mode == 1) return point(1L);
    if (mode != 0 && mode != 2) return fail(BoundFailure::Unknown);
    Iv r = make();
    mpfr_const_pi(r.lo.get(), MPFR_RNDD);
    mpfr_const_pi(r.hi.get(), MPFR_RNDU);
    const unsigned long d = mode == 0 ? 180 : 200;
    mpfr_div_ui(r.lo.get(), r.lo.get(), d, MPFR_RNDD);
    mpfr_div_ui(r.hi.get(), r.hi.get(), d, MPFR_RNDU);
    return r;
  }
  // An arc in radians in the angle unit.
  Maybe inAngleUnit(Maybe radians) {
    if (!radians) return radians;
    Maybe f = angleFactor();
    if (!f) return f;
    return quotient(*radians, *f);
  }

  // sin or cos of a in the angle unit: at the midpoint, widened by half the
  // width (their slope is at most 1), within [−1, 1].
  Maybe sinOrCos(const Iv& a, bool sine) {
    Maybe f = angleFactor();
    if (!f) return f;
    Maybe x = product(a, *f);
    if (!x) return x;
    const Fn fn = sine ? mpfr_sin : mpfr_cos;
    Iv r = make();
    if (x->isPoint()) {
      fn(r.lo.get(), x->lo.get(), MPFR_RNDD);
      fn(r.hi.get(), x->lo.get(), MPFR_RNDU);
      return r;
    }
    WideReal m(p()), w(p()), t(p());
    mpfr_add(m.get(), x->lo.get(), x->hi.get(), MPFR_RNDN);
    mpfr_div_2ui(m.get(), m.get(), 1, MPFR_RNDN);
    mpfr_sub(w.get(), x->hi.get(), m.get(), MPFR_RNDU);
    mpfr_sub(t.get(), m.get(), x->lo.get(), MPFR_RNDU);
    mpfr_max(w.get(), w.get(), t.get(), MPFR_RNDU);
    fn(r.lo.get(), m.get(), MPFR_RNDD);
    fn(r.hi.get(), m.get(), MPFR_RNDU);
    mpfr_sub(r.lo.get(), r.lo.get(), w.get(), MPFR_RNDD);
    mpfr_add(r.hi.get(), r.hi.get(), w.get(), MPFR_RNDU);
    if (mpfr_cmp_si(r.lo.get(), -1) < 0) mpfr_set_si(r.lo.get(), -1, MPFR_RNDN);
    if (mpfr_cmp_si(r.hi.get(), 1) > 0) mpfr_set_si(r.hi.get(), 1, MPFR_RNDN);
    return r;
  }

  Maybe function(FormulaFunc fn, const Iv* arg) {
    Iv one = *point(1L);
    const Iv& a = arg ? *arg : one;
    switch (fn) {
      case FormulaFunc::Abs: {
        if (a.lo.sign() >= 0) return a;
        if (a.hi.sign() <= 0) return negated(a);
        Iv r = make();
        mpfr_neg(r.hi.get(), a.lo.get(), MPFR_RNDU);
        mpfr_max(r.hi.get(), r.hi.get(), a.hi.get(), MPFR_RNDU);
        return r;
      }
      case FormulaFunc::Int: {
        // x ≥ 0: trunc(x); x < 0: trunc(x − 0.9999999), as the evaluation
        // computes it; never decreasing, so each end by its own.
        const auto whole = [this](mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t rnd) {
          if (mpfr_sgn(x) >= 0) {
            mpfr_trunc(r, x);
            return;
          }
          WideReal c(64), t(p() + 64);
          mpfr_set_ld(c.get(), 0.9999999L, MPFR_RNDN);
          mpfr_sub(t.get(), x, c.get(), rnd);
          mpfr_trunc(r, t.get());
        };
        Iv r = make();
        mpfr_set_prec(r.lo.get(), std::max<long>(p(), mpfr_get_prec(a.lo.get()) + 64));
        mpfr_set_prec(r.hi.get(), std::max<long>(p(), mpfr_get_prec(a.hi.get()) + 64));
        whole(r.lo.get(), a.lo.get(), MPFR_RNDD);
        whole(r.hi.get(), a.hi.get(), MPFR_RNDU);
        return checked(std::move(r));
      }
      case FormulaFunc::Sgn: {
        Iv r = make();
        mpfr_set_si(r.lo.get(), a.lo.sign(), MPFR_RNDN);
        mpfr_set_si(r.hi.get(), a.hi.sign(), MPFR_RNDN);
        return r;
      }
      case FormulaFunc::Rect: {
        const bool inLo = mpfr_cmp_d(a.lo.get(), -0.5) >= 0, inHi = mpfr_cmp_d(a.hi.get(), 0.5) <= 0;
        if (mpfr_cmp_d(a.lo.get(), 0.5) > 0 || mpfr_cmp_d(a.hi.get(), -0.5) < 0) return point(0L);
        if (inLo && inHi) return point(1L);
        Iv r = make();
        mpfr_set_si(r.hi.get(), 1, MPFR_RNDN);
        return r;
      }
      case FormulaFunc::Relu: {
        Iv r = make();
        mpfr_set(r.lo.get(), a.lo.get(), MPFR_RNDD);
        mpfr_set(r.hi.get(), a.hi.get(), MPFR_RNDU);
        if (r.lo.sign() < 0) mpfr_set_zero(r.lo.get(), 1);
        if (r.hi.sign() < 0) mpfr_set_zero(r.hi.get(), 1);
        return r;
      }
      case FormulaFunc::Sqrt:
        if (a.hi.sign() < 0) return fail(BoundFailure::Domain);
        if (a.lo.sign() < 0) return fail(BoundFailure::Undecided);
        return monotone(a, mpfr_sqrt, true);
      case FormulaFunc::Sqr: return wholePower(a, 2);
      case FormulaFunc::Sinh: return monotone(a, mpfr_sinh, true);
      case FormulaFunc::Cosh: {
        if (a.lo.sign() >= 0) return monotone(a, mpfr_cosh, true);
        if (a.hi.sign() <= 0) return monotone(a, mpfr_cosh, false);
        Iv r = make();
        WideReal t(p());
        mpfr_set_si(r.lo.get(), 1, MPFR_RNDN);
        mpfr_cosh(r.hi.get(), a.lo.get(), MPFR_RNDU);
        mpfr_cosh(t.get(), a.hi.get(), MPFR_RNDU);
        mpfr_max(r.hi.get(), r.hi.get(), t.get(), MPFR_RNDU);
        return checked(std::move(r));
      }
      case FormulaFunc::Tanh: return monotone(a, mpfr_tanh, true);
      case FormulaFunc::Coth:
        if (a.holdsZero()) return fail(a.isPoint() ? BoundFailure::Domain : BoundFailure::Undecided);
        return monotone(a, mpfr_coth, false);
      case FormulaFunc::Asinh: return monotone(a, mpfr_asinh, true);
      case FormulaFunc::Acosh:
        if (mpfr_cmp_si(a.hi.get(), 1) < 0) return fail(BoundFailure::Domain);
        if (mpfr_cmp_si(a.lo.get(), 1) < 0) return fail(BoundFailure::Undecided);
        return monotone(a, mpfr_acosh, true);
      case FormulaFunc::Atanh:
        if (mpfr_cmp_si(a.lo.get(), -1) > 0 && mpfr_cmp_si(a.hi.get(), 1) < 0) return monotone(a, mpfr_atanh, true);
        return fail(mpfr_cmp_si(a.hi.get(), -1) <= 0 || mpfr_cmp_si(a.lo.get(), 1) >= 0 ? BoundFailure::Domain
                                                                                       : BoundFailure::Undecided);
      case FormulaFunc::Acoth: {
        // atanh(1/x), |x| > 1.
        if (mpfr_cmp_si(a.lo.get(), 1) > 0 || mpfr_cmp_si(a.hi.get(), -1) < 0) {
          Maybe inverse = quotient(one, a);
          if (!inverse) return inverse;
          return monotone(*inverse, mpfr_atanh, true);
        }
        return fail(mpfr_cmp_si(a.lo.get(), -1) >= 0 && mpfr_cmp_si(a.hi.get(), 1) <= 0 ? BoundFailure::Domain
                                                                                      : BoundFailure::Undecided);
      }
      case FormulaFunc::Sin: return sinOrCos(a, true);
      case FormulaFunc::Cos: return sinOrCos(a, false);
      case FormulaFunc::Tan:
      case FormulaFunc::Cot: {
        Maybe s = sinOrCos(a, true), c = sinOrCos(a, false);
        if (!s || !c) return std::nullopt;
        return fn == FormulaFunc::Tan ? quotient(*s, *c) : quotient(*c, *s);
      }
      case FormulaFunc::Atan: return inAngleUnit(monotone(a, mpfr_atan, true));
      case FormulaFunc::Asin:
      case FormulaFunc::Acos:
        if (mpfr_cmp_si(a.lo.get(), -1) >= 0 && mpfr_cmp_si(a.hi.get(), 1) <= 0)
          return inAngleUnit(fn == FormulaFunc::Asin ? monotone(a, mpfr_asin, true) : monotone(a, mpfr_acos, false));
        return fail(mpfr_cmp_si(a.hi.get(), -1) < 0 || mpfr_cmp_si(a.lo.get(), 1) > 0 ? BoundFailure::Domain
                                                                                     : BoundFailure::Undecided);
      case FormulaFunc::Ln:
      case FormulaFunc::Log:
        if (a.hi.sign() <= 0) return fail(BoundFailure::Domain);
        if (a.lo.sign() <= 0) return fail(BoundFailure::Undecided);
        return monotone(a, fn == FormulaFunc::Ln ? mpfr_log : mpfr_log10, true);
      case FormulaFunc::Exp:
      case FormulaFunc::E: return monotone(a, mpfr_exp, true);
      case FormulaFunc::Fak: {
        // n! of the argument rounded to the nearest whole number.
        if (mpfr_cmp_d(a.hi.get(), -0.5) < 0) return fail(BoundFailure::Domain);
        WideReal kl(p()), kh(p());
        mpfr_rint(kl.get(), a.lo.get(), MPFR_RNDN);
        mpfr_rint(kh.get(), a.hi.get(), MPFR_RNDN);
        if (!mpfr_equal_p(kl.get(), kh.get()) || kl.sign() < 0) return fail(BoundFailure::Undecided);
        if (!mpfr_fits_ulong_p(kl.get(), MPFR_RNDN) || mpfr_cmp_ui(kl.get(), 1UL << 17) > 0)
          return fail(BoundFailure::Range);
        const unsigned long k = mpfr_get_ui(kl.get(), MPFR_RNDN);
        Iv r = make();
        mpfr_fac_ui(r.lo.get(), k, MPFR_RNDD);
        mpfr_fac_ui(r.hi.get(), k, MPFR_RNDU);
        return checked(std::move(r));
      }
      case FormulaFunc::Erf: return monotone(a, mpfr_erf, true);
      case FormulaFunc::Pi: {
        Iv r = make();
        mpfr_const_pi(r.lo.get(), MPFR_RNDD);
        mpfr_const_pi(r.hi.get(), MPFR_RNDU);
        return r;
      }
      case FormulaFunc::W: return monotone(one, mpfr_exp, true);
      case FormulaFunc::X:
      case FormulaFunc::Y:
      case FormulaFunc::Z:
      case FormulaFunc::K: {
        if (!in.variables) return fail(BoundFailure::Unknown);
        const Extended v = fn == FormulaFunc::X   ? in.x
                           : fn == FormulaFunc::Y ? in.context.Y
                           : fn == FormulaFunc::Z ? in.context.Z
                                                  : in.context.K;
        return point(v);
      }
    }
    return fail(BoundFailure::Unknown);
  }
};

}  // namespace wide_term

namespace wide_term {

// MPFR keeps its constants (π at the largest precision asked for) and a
// pool of limbs per thread until they are freed: freed when the thread
// ends, so that a worker leaves nothing behind.
struct ThreadCaches {
  ~ThreadCaches() { mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE); }
};

}  // namespace wide_term

std::optional<WideInterval> EncloseTermWide(const FormulaTree& tree, const WideTermInput& in, BoundFailure& failure) {
  thread_local wide_term::ThreadCaches caches;
  (void)caches;
  wide_term::WideArith arith{in};
  std::optional<WideInterval> v = EvaluateBounded(tree, arith);
  failure = v ? BoundFailure::None : arith.failure;
  return v;
}

}  // namespace zw
