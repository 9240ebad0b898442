#include "kernel/WideTerm.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "kernel/ExactNumber.h"
#include "kernel/NumberLiteral.h"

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
    if (nd.textFrom >= 0) {
      if (const std::optional<std::uint64_t> w = SmallWholeNumberAt(tree.text, static_cast<std::size_t>(nd.textFrom)))
        return point(static_cast<Extended>(*w));
      if (const std::optional<Rational> r = ExactNumberAt(tree.text, static_cast<std::size_t>(nd.textFrom)))
        return WideIntervalOf(*r, p());
    }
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
  // Whether v is one whole number of a machine word (a typed 2 or 1000):
  // then a product or quotient by it takes a word, not a float, and costs
  // a pass over the other's digits rather than a full product or division.
  static bool wordPoint(const Iv& v) {
    return v.isPoint() && mpfr_integer_p(v.lo.get()) && mpfr_fits_slong_p(v.lo.get(), MPFR_RNDN);
  }
  using WordOp = int (*)(mpfr_ptr, mpfr_srcptr, long, mpfr_rnd_t);
  Maybe byWord(const Iv& a, const Iv& k, WordOp op) {
    const long w = mpfr_get_si(k.lo.get(), MPFR_RNDN);
    Iv r = make();
    op(r.lo.get(), (w >= 0 ? a.lo : a.hi).get(), w, MPFR_RNDD);
    op(r.hi.get(), (w >= 0 ? a.hi : a.lo).get(), w, MPFR_RNDU);
    return checked(std::move(r));
  }

  Maybe product(const Iv& a, const Iv& b) {
    if (wordPoint(b)) return byWord(a, b, mpfr_mul_si);
    if (wordPoint(a)) return byWord(b, a, mpfr_mul_si);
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
    if (wordPoint(b)) return byWord(a, b, mpfr_div_si);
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

  // sin (or cos) of r over an interval within [−1, 1], where sin increases
  // and cos is even and falls with |r|.
  Iv sinWithin(const Iv& r) {
    Iv v = make();
    mpfr_sin(v.lo.get(), r.lo.get(), MPFR_RNDD);
    mpfr_sin(v.hi.get(), r.hi.get(), MPFR_RNDU);
    return v;
  }
  Iv cosWithin(const Iv& r) {
    Iv v = make();
    const bool below = r.hi.sign() <= 0, above = r.lo.sign() >= 0;
    if (!below && !above) {
      WideReal t(p());
      mpfr_cos(v.lo.get(), r.lo.get(), MPFR_RNDD);
      mpfr_cos(t.get(), r.hi.get(), MPFR_RNDD);
      mpfr_min(v.lo.get(), v.lo.get(), t.get(), MPFR_RNDD);
      mpfr_set_si(v.hi.get(), 1, MPFR_RNDN);
      return v;
    }
    mpfr_cos(v.lo.get(), (above ? r.hi : r.lo).get(), MPFR_RNDD);
    mpfr_cos(v.hi.get(), (above ? r.lo : r.hi).get(), MPFR_RNDU);
    return v;
  }
  // sin or cos of x (radians) from x − k·π/2 for the nearest whole k, where
  // that lies within [−1, 1]: near a multiple of π/2, where sin or cos is
  // about 0, the enclosure is as wide as x and π leave it (absolutely), and
  // its ends cost little (MPFR's own reduction there takes twice the bits).
  // Nothing where x is too wide or too large for it.
  Maybe reducedSinOrCos(const Iv& x, bool sine) {
    if (!x.finite()) return std::nullopt;
    // k: the midpoint over π/2 ((lo + hi)/π), to the nearest whole number
    // (an estimate: one off, r still lies within [−1, 1]).
    WideReal t(64), pi(64);
    mpfr_add(t.get(), x.lo.get(), x.hi.get(), MPFR_RNDN);
    mpfr_const_pi(pi.get(), MPFR_RNDN);
    mpfr_div(t.get(), t.get(), pi.get(), MPFR_RNDN);
    if (mpfr_cmpabs_ui(t.get(), 1UL << 62) >= 0) return std::nullopt;
    const long k = mpfr_get_si(t.get(), MPFR_RNDN);
    // π/2 and k·π/2 to 64 bits more than x: r then holds x − k·π/2 within
    // a unit of x's last place, and the differences are exact.
    const long bits = std::max<long>({p(), x.lo.precision(), x.hi.precision()}) + 128;
    Iv half(bits), kHalf(bits), r(bits);
    mpfr_const_pi(half.lo.get(), MPFR_RNDD);
    mpfr_const_pi(half.hi.get(), MPFR_RNDU);
    mpfr_div_2ui(half.lo.get(), half.lo.get(), 1, MPFR_RNDD);
    mpfr_div_2ui(half.hi.get(), half.hi.get(), 1, MPFR_RNDU);
    mpfr_mul_si(kHalf.lo.get(), (k >= 0 ? half.lo : half.hi).get(), k, MPFR_RNDD);
    mpfr_mul_si(kHalf.hi.get(), (k >= 0 ? half.hi : half.lo).get(), k, MPFR_RNDU);
    mpfr_sub(r.lo.get(), x.lo.get(), kHalf.hi.get(), MPFR_RNDD);
    mpfr_sub(r.hi.get(), x.hi.get(), kHalf.lo.get(), MPFR_RNDU);
    if (mpfr_cmp_si(r.lo.get(), -1) < 0 || mpfr_cmp_si(r.hi.get(), 1) > 0) return std::nullopt;
    // sin(r + k·π/2) by the quarter k mod 4 (cos: one quarter on).
    const long quarter = (((k % 4) + 4) % 4 + (sine ? 0 : 1)) % 4;
    Iv v = quarter % 2 == 0 ? sinWithin(r) : cosWithin(r);
    if (quarter >= 2) return negated(v);
    return v;
  }

  // sin or cos of a in the angle unit: reduced by the nearest multiple of
  // π/2, or else at the midpoint, widened by half the width (their slope is
  // at most 1), within [−1, 1].
  Maybe sinOrCos(const Iv& a, bool sine) {
    Maybe f = angleFactor();
    if (!f) return f;
    Maybe x = product(a, *f);
    if (!x) return x;
    if (Maybe reduced = reducedSinOrCos(*x, sine)) return reduced;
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
        if (fn == FormulaFunc::X && in.xRange) return *in.xRange;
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

// A value over the slots' enclosures with its derivative by each slot that
// varies (none held: every derivative is 0, the value constant there).
struct Slope {
  Iv v;
  std::vector<Iv> d;
};
using MaybeSlope = std::optional<Slope>;

// The bounded evaluation of a value and its derivatives by the chain rule,
// each an enclosure over the slots' enclosures: what the mean-value form
// takes. Where a name is not differentiable throughout (|x| about 0, int()
// at a step, a root at 0), nothing.
struct SlopeArith {
  using Value = Slope;
  WideArith base;
  const std::vector<std::size_t>& varying;
  BoundFailure failure = BoundFailure::None;

  MaybeSlope fail(BoundFailure why) {
    failure = why;
    return std::nullopt;
  }
  MaybeSlope failed() { return fail(base.failure == BoundFailure::None ? BoundFailure::Unknown : base.failure); }
  // A value that is one point is constant over the slots' enclosures.
  MaybeSlope slope(Maybe v, std::vector<Iv> d) {
    if (!v) return failed();
    if (v->isPoint()) d.clear();
    return Slope{std::move(*v), std::move(d)};
  }

  // Operations on values that may have failed before.
  Maybe mul(const Maybe& x, const Maybe& y) { return x && y ? base.product(*x, *y) : std::nullopt; }
  Maybe div(const Maybe& x, const Maybe& y) { return x && y ? base.quotient(*x, *y) : std::nullopt; }
  Maybe add(const Maybe& x, const Maybe& y) { return x && y ? base.sum(*x, *y) : std::nullopt; }
  Maybe sub(const Maybe& x, const Maybe& y) { return x && y ? base.difference(*x, *y) : std::nullopt; }
  Maybe fn(FormulaFunc f, const Maybe& x) { return x ? base.function(f, &*x) : std::nullopt; }
  Maybe num(long c) { return base.point(c); }

  // Each derivative times g; false where a product fails.
  bool scale(std::vector<Iv>& d, const Iv& g) {
    for (Iv& x : d) {
      Maybe y = base.product(x, g);
      if (!y) return false;
      x = std::move(*y);
    }
    return true;
  }
  // a + b, or a − b, of two lists of derivatives (empty: all 0).
  std::optional<std::vector<Iv>> combined(const std::vector<Iv>& a, const std::vector<Iv>& b, bool minus) {
    if (b.empty()) return a;
    std::vector<Iv> r;
    r.reserve(b.size());
    for (std::size_t j = 0; j < b.size(); ++j) {
      Maybe x = a.empty() ? (minus ? base.negated(b[j]) : Maybe(b[j]))
                          : (minus ? base.difference(a[j], b[j]) : base.sum(a[j], b[j]));
      if (!x) return std::nullopt;
      r.push_back(std::move(*x));
    }
    return r;
  }

  MaybeSlope number(const FormulaTree& tree, const FormulaNode& nd) {
    Maybe v = base.number(tree, nd);
    if (!v) return failed();
    Slope s{std::move(*v), {}};
    if (nd.slot < 0) return s;
    const auto at = std::find(varying.begin(), varying.end(), static_cast<std::size_t>(nd.slot));
    if (at != varying.end()) {
      s.d.assign(varying.size(), base.make());
      s.d[static_cast<std::size_t>(at - varying.begin())] = *num(1);
    }
    return s;
  }
  MaybeSlope negated(const Slope& a) {
    std::optional<std::vector<Iv>> d = combined({}, a.d, true);
    if (!d) return failed();
    return slope(base.negated(a.v), std::move(*d));
  }
  MaybeSlope sum(const Slope& a, const Slope& b) {
    std::optional<std::vector<Iv>> d = combined(a.d, b.d, false);
    if (!d) return failed();
    return slope(base.sum(a.v, b.v), std::move(*d));
  }
  MaybeSlope difference(const Slope& a, const Slope& b) {
    std::optional<std::vector<Iv>> d = combined(a.d, b.d, true);
    if (!d) return failed();
    return slope(base.difference(a.v, b.v), std::move(*d));
  }
  MaybeSlope product(const Slope& a, const Slope& b) {
    // (ab)' = a'b + b'a
    std::vector<Iv> da = a.d, db = b.d;
    if (!scale(da, b.v) || !scale(db, a.v)) return failed();
    std::optional<std::vector<Iv>> d = combined(da, db, false);
    if (!d) return failed();
    return slope(base.product(a.v, b.v), std::move(*d));
  }
  MaybeSlope quotient(const Slope& a, const Slope& b) {
    // (a/b)' = (a' − (a/b)·b') / b
    Maybe v = base.quotient(a.v, b.v);
    if (!v) return failed();
    std::vector<Iv> db = b.d;
    if (!scale(db, *v)) return failed();
    std::optional<std::vector<Iv>> d = combined(a.d, db, true);
    if (!d) return failed();
    for (Iv& x : *d) {
      Maybe y = base.quotient(x, b.v);
      if (!y) return failed();
      x = std::move(*y);
    }
    return slope(std::move(v), std::move(*d));
  }
  MaybeSlope power(const Slope& b, const Slope& e) {
    Maybe v = base.power(b.v, e.v);
    if (!v) return failed();
    if (v->isPoint() || (b.d.empty() && e.d.empty())) return slope(std::move(v), {});
    std::vector<Iv> d;
    if (e.v.isPoint() && mpfr_integer_p(e.v.lo.get()) && mpfr_fits_slong_p(e.v.lo.get(), MPFR_RNDN)) {
      // A whole exponent k (constant): k·b^(k−1)·b'.
      const long k = mpfr_get_si(e.v.lo.get(), MPFR_RNDN);
      const Maybe g = mul(num(k), base.wholePower(b.v, k - 1));
      d = b.d;
      if (!g || !scale(d, *g)) return failed();
    } else {
      // b > 0: (b^e)' = b^e·(e'·ln b + e·b'/b).
      if (b.v.lo.sign() <= 0) return fail(BoundFailure::Undecided);
      const Maybe lnB = fn(FormulaFunc::Ln, b.v), ratio = div(e.v, b.v);
      std::vector<Iv> de = e.d, db = b.d;
      if (!lnB || !ratio || !scale(de, *lnB) || !scale(db, *ratio)) return failed();
      std::optional<std::vector<Iv>> sum = combined(de, db, false);
      if (!sum || !scale(*sum, *v)) return failed();
      d = std::move(*sum);
    }
    return slope(std::move(v), std::move(d));
  }

  // The derivative of the name at a (in the angle unit where it takes one).
  Maybe derivative(FormulaFunc f, const Iv& a, const Iv& v) {
    const Maybe x = a, y = v;
    const auto square = [&](const Maybe& t) { return t ? base.wholePower(*t, 2) : std::nullopt; };
    switch (f) {
      case FormulaFunc::Abs:
        if (a.lo.sign() >= 0) return num(1);
        if (a.hi.sign() <= 0) return num(-1);
        return std::nullopt;
      case FormulaFunc::Relu:
        if (a.lo.sign() >= 0) return num(1);
        return std::nullopt;
      case FormulaFunc::Int:
      case FormulaFunc::Sgn:
      case FormulaFunc::Rect:
      case FormulaFunc::Fak:
        return std::nullopt;  // a step within (constant ones are points)
      case FormulaFunc::Sqrt: return div(num(1), mul(num(2), y));
      case FormulaFunc::Sqr: return mul(num(2), x);
      case FormulaFunc::Sinh: return fn(FormulaFunc::Cosh, x);
      case FormulaFunc::Cosh: return fn(FormulaFunc::Sinh, x);
      case FormulaFunc::Tanh:
      case FormulaFunc::Coth: return sub(num(1), square(y));
      case FormulaFunc::Asinh: return div(num(1), fn(FormulaFunc::Sqrt, add(square(x), num(1))));
      case FormulaFunc::Acosh: return div(num(1), fn(FormulaFunc::Sqrt, sub(square(x), num(1))));
      case FormulaFunc::Atanh:
      case FormulaFunc::Acoth: return div(num(1), sub(num(1), square(x)));
      case FormulaFunc::Sin: return mul(base.angleFactor(), fn(FormulaFunc::Cos, x));
      case FormulaFunc::Cos: return mul(base.angleFactor(), sub(num(0), fn(FormulaFunc::Sin, x)));
      case FormulaFunc::Tan: return mul(base.angleFactor(), add(num(1), square(y)));
      case FormulaFunc::Cot: return mul(base.angleFactor(), sub(num(-1), square(y)));
      case FormulaFunc::Atan: return div(num(1), mul(add(num(1), square(x)), base.angleFactor()));
      case FormulaFunc::Asin:
      case FormulaFunc::Acos: {
        const Maybe g = div(num(1), mul(fn(FormulaFunc::Sqrt, sub(num(1), square(x))), base.angleFactor()));
        return f == FormulaFunc::Asin ? g : sub(num(0), g);
      }
      case FormulaFunc::Ln: return div(num(1), x);
      case FormulaFunc::Log: return div(num(1), mul(x, fn(FormulaFunc::Ln, num(10))));
      case FormulaFunc::Exp:
      case FormulaFunc::E: return y;
      case FormulaFunc::Erf:
        return mul(div(num(2), fn(FormulaFunc::Sqrt, base.function(FormulaFunc::Pi, nullptr))),
                   fn(FormulaFunc::Exp, sub(num(0), square(x))));
      case FormulaFunc::Pi:
      case FormulaFunc::W:
      case FormulaFunc::X:
      case FormulaFunc::Y:
      case FormulaFunc::Z:
      case FormulaFunc::K: return num(0);
    }
    return std::nullopt;
  }
  MaybeSlope function(FormulaFunc f, const Slope* a) {
    Maybe v = base.function(f, a ? &a->v : nullptr);
    if (!v) return failed();
    if (!a || a->d.empty() || v->isPoint() || FormulaFuncIgnoresArgument(f)) return slope(std::move(v), {});
    const Maybe g = derivative(f, a->v, *v);
    if (!g) return fail(BoundFailure::Undecided);
    std::vector<Iv> d = a->d;
    if (!scale(d, *g)) return failed();
    return slope(std::move(v), std::move(d));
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

std::optional<WideInterval> EncloseTermWideCentred(const FormulaTree& tree, const WideTermInput& in,
                                                   BoundFailure& failure) {
  using wide_term::Iv;
  const auto plain = [&] { return EncloseTermWide(tree, in, failure); };
  if (!in.slot) return plain();
  // The slots that vary (whose enclosure is no point).
  std::vector<std::size_t> slots;
  for (const FormulaNode& nd : tree.nodes)
    if (nd.slot >= 0) slots.push_back(static_cast<std::size_t>(nd.slot));
  std::sort(slots.begin(), slots.end());
  slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
  std::vector<std::size_t> varying;
  std::vector<Iv> boxes;
  for (const std::size_t k : slots) {
    std::optional<Iv> box = in.slot(k);
    if (!box || !box->finite()) return plain();
    if (box->isPoint()) continue;
    if (varying.size() == CentredSlotLimit) return plain();
    varying.push_back(k);
    boxes.push_back(std::move(*box));
  }
  if (varying.empty()) return plain();
  const auto index = [&](std::size_t k) -> std::ptrdiff_t {
    const auto at = std::lower_bound(varying.begin(), varying.end(), k);
    return at == varying.end() || *at != k ? -1 : at - varying.begin();
  };

  // The derivatives over the boxes: they multiply the boxes' half-widths,
  // so a few hundred bits are plenty. Each box is rounded outward to them
  // and widened by 2^-128 of its size: the derivatives over a larger box
  // hold those over the box, and the widths compared below are then what
  // the two forms make of a box's width, not the rounding's.
  WideTermInput overBoxes = in;
  overBoxes.precision = std::min(in.precision, CentredSlopeBits);
  std::vector<Iv> rounded;
  for (const Iv& box : boxes) {
    Iv r(overBoxes.precision);
    mpfr_set(r.lo.get(), box.lo.get(), MPFR_RNDD);
    mpfr_set(r.hi.get(), box.hi.get(), MPFR_RNDU);
    WideReal least(64);
    mpfr_set_ui_2exp(least.get(), 1, -128, MPFR_RNDN);
    WidenBy(r, least);
    rounded.push_back(std::move(r));
  }
  overBoxes.slot = [&](std::size_t k) -> std::optional<WideInterval> {
    const std::ptrdiff_t j = index(k);
    if (j < 0) return in.slot(k);
    return rounded[static_cast<std::size_t>(j)];
  };
  wide_term::SlopeArith slopes{wide_term::WideArith{overBoxes}, varying};
  const std::optional<wide_term::Slope> s = EvaluateBounded(tree, slopes);
  if (!s) return plain();  // not differentiable throughout, or no value
  // Over these boxes, the slope pass's value is the operations' own
  // enclosure, and Σ |f'_j|·width_j the mean-value form's width: where that
  // is not narrower by a quarter, the operations' own (the same where the
  // term's operations take no value twice in a way that cancels).
  WideReal centredWidth(64), t(64), w(64);
  for (std::size_t j = 0; j < s->d.size(); ++j) {
    mpfr_abs(t.get(), s->d[j].lo.get(), MPFR_RNDU);
    mpfr_abs(w.get(), s->d[j].hi.get(), MPFR_RNDU);
    mpfr_max(t.get(), t.get(), w.get(), MPFR_RNDU);
    mpfr_sub(w.get(), rounded[j].hi.get(), rounded[j].lo.get(), MPFR_RNDU);
    mpfr_mul(t.get(), t.get(), w.get(), MPFR_RNDU);
    mpfr_add(centredWidth.get(), centredWidth.get(), t.get(), MPFR_RNDU);
  }
  mpfr_sub(w.get(), s->v.hi.get(), s->v.lo.get(), MPFR_RNDD);
  mpfr_mul_ui(centredWidth.get(), centredWidth.get(), 5, MPFR_RNDU);
  mpfr_div_2ui(centredWidth.get(), centredWidth.get(), 2, MPFR_RNDU);
  if (!mpfr_less_p(centredWidth.get(), w.get())) return plain();

  // f at a point of each box (its midpoint, rounded to a precision that
  // holds both ends, so it stays between them), at the precision asked for.
  std::vector<Iv> middles;
  for (const Iv& box : boxes) {
    Iv middle(std::max(box.lo.precision(), box.hi.precision()) + 1);
    mpfr_add(middle.lo.get(), box.lo.get(), box.hi.get(), MPFR_RNDN);
    mpfr_div_2ui(middle.lo.get(), middle.lo.get(), 1, MPFR_RNDN);
    mpfr_set(middle.hi.get(), middle.lo.get(), MPFR_RNDN);
    middles.push_back(std::move(middle));
  }
  WideTermInput atMiddle = in;
  atMiddle.slot = [&](std::size_t k) -> std::optional<WideInterval> {
    const std::ptrdiff_t j = index(k);
    if (j < 0) return in.slot(k);
    return middles[static_cast<std::size_t>(j)];
  };
  std::optional<WideInterval> r = EncloseTermWide(tree, atMiddle, failure);
  if (!r) return plain();
  // r + Σ f'_j · (box_j − middle_j), every step outward; the products, far
  // smaller than r, at the slopes' precision.
  wide_term::WideArith at{in}, small{overBoxes};
  for (std::size_t j = 0; j < s->d.size(); ++j) {
    Iv offset(overBoxes.precision);
    mpfr_sub(offset.lo.get(), boxes[j].lo.get(), middles[j].lo.get(), MPFR_RNDD);
    mpfr_sub(offset.hi.get(), boxes[j].hi.get(), middles[j].lo.get(), MPFR_RNDU);
    std::optional<Iv> term = small.product(s->d[j], offset);
    if (term) term = at.sum(*r, *term);
    if (!term) return plain();
    r = std::move(term);
  }
  failure = BoundFailure::None;
  return r;
}
struct WideOperations::Impl {
  WideTermInput in;
  wide_term::WideArith arith{in};
  explicit Impl(WideTermInput i) : in(std::move(i)) {}
};

WideOperations::WideOperations(WideTermInput in) : impl_(std::make_unique<Impl>(std::move(in))) {
  thread_local wide_term::ThreadCaches caches;
  (void)caches;
}
WideOperations::~WideOperations() = default;

long WideOperations::precision() const { return impl_->in.precision; }
std::optional<WideInterval> WideOperations::number(const Rational& r) { return WideIntervalOf(r, precision()); }
std::optional<WideInterval> WideOperations::number(const FormulaTree& tree, const FormulaNode& node) {
  return impl_->arith.number(tree, node);
}
std::optional<WideInterval> WideOperations::negated(const WideInterval& a) { return impl_->arith.negated(a); }
std::optional<WideInterval> WideOperations::sum(const WideInterval& a, const WideInterval& b) {
  return impl_->arith.sum(a, b);
}
std::optional<WideInterval> WideOperations::difference(const WideInterval& a, const WideInterval& b) {
  return impl_->arith.difference(a, b);
}
std::optional<WideInterval> WideOperations::product(const WideInterval& a, const WideInterval& b) {
  return impl_->arith.product(a, b);
}
std::optional<WideInterval> WideOperations::quotient(const WideInterval& a, const WideInterval& b) {
  return impl_->arith.quotient(a, b);
}
std::optional<WideInterval> WideOperations::sum(const std::optional<WideInterval>& a,
                                                const std::optional<WideInterval>& b) {
  return a && b ? sum(*a, *b) : std::nullopt;
}
std::optional<WideInterval> WideOperations::difference(const std::optional<WideInterval>& a,
                                                const std::optional<WideInterval>& b) {
  return a && b ? difference(*a, *b) : std::nullopt;
}
std::optional<WideInterval> WideOperations::product(const std::optional<WideInterval>& a,
                                                const std::optional<WideInterval>& b) {
  return a && b ? product(*a, *b) : std::nullopt;
}
std::optional<WideInterval> WideOperations::quotient(const std::optional<WideInterval>& a,
                                                const std::optional<WideInterval>& b) {
  return a && b ? quotient(*a, *b) : std::nullopt;
}
std::optional<WideInterval> WideOperations::power(const WideInterval& a, const WideInterval& b) {
  return impl_->arith.power(a, b);
}
std::optional<WideInterval> WideOperations::function(FormulaFunc fn, const WideInterval* a) {
  return impl_->arith.function(fn, a);
}
std::optional<WideInterval> WideOperations::angleFactor() { return impl_->arith.angleFactor(); }
BoundFailure WideOperations::failure() const { return impl_->arith.failure; }

}  // namespace zw
