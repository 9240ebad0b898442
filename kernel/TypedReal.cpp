/*
 * Keeps a real as an exact PiRational part plus a list of rational multiples of terms that have no
 * exact value, and answers questions about it by enclosing it. Sums merge terms with the same text
 * and context, so a term and its negative cancel to nothing; a product by a rational scales each
 * coefficient. Sign, nearest value and text use the exact part alone when the value is exact.
 * Otherwise they enclose the whole sum in wide intervals, raising the precision until the
 * enclosure decides.
 */
#include "kernel/TypedReal.h"

#include <limits>

#include "kernel/GrowingEnclosure.h"
#include "kernel/WideTerm.h"

namespace zw {

namespace {

// Two terms count as one when their text, their angle mode and the Y, Z and K of their context
// agree, so terms built separately still merge; no other context field is compared.
bool SameTerm(const TypedTerm& a, const TypedTerm& b) {
  return a.tree.text == b.tree.text && a.context.AngleMode == b.context.AngleMode && a.context.Y == b.context.Y &&
         a.context.Z == b.context.Z && a.context.K == b.context.K;
}

}  // namespace

TypedReal TypedReal::OfTerm(std::shared_ptr<const TypedTerm> term) {
  BoundFailure failure = BoundFailure::None;
  // A term with an exact value goes only into the exact part, and no term is listed for it.
  if (const std::optional<PiRational> v = ExactPiValue(term->tree, nullptr, term->context, failure)) return *v;
  TypedReal r;
  r.terms_.emplace_back(Rational(1), std::move(term));
  return r;
}

std::optional<PiRational> TypedReal::exact() const {
  if (!isExact()) return std::nullopt;
  return exact_;
}

std::optional<Rational> TypedReal::rational() const {
  if (!isExact() || !exact_.isRational()) return std::nullopt;
  return exact_.a;
}

TypedReal TypedReal::operator+(const TypedReal& o) const {
  TypedReal r = *this;
  r.exact_ = exact_ + o.exact_;
  for (const auto& [k, t] : o.terms_) {
    bool merged = false;
    for (auto& [rk, rt] : r.terms_)
      if (rt == t || SameTerm(*rt, *t)) {
        rk += k;
        merged = true;
        break;
      }
    if (!merged) r.terms_.emplace_back(k, t);
  }
  // Example: x + (−1)·x merges to coefficient 0, the term is dropped, and only the exact part is
  // left.
  std::erase_if(r.terms_, [](const auto& term) { return term.first == 0; });
  return r;
}

TypedReal TypedReal::operator-(const TypedReal& o) const { return *this + o * Rational(-1); }

TypedReal TypedReal::operator*(const Rational& k) const {
  // Multiplying by zero drops every term as well as the exact part, so 0·t is an exact 0.
  if (k == 0) return TypedReal();
  TypedReal r = *this;
  r.exact_ = exact_ * k;
  for (auto& term : r.terms_) term.first *= k;
  return r;
}

std::optional<WideInterval> TypedReal::enclose(long precision) const {
  WideInterval sum = WideIntervalOf(exact_, precision);
  if (terms_.empty()) return sum;
  // The terms a few bits closer, so that their sum keeps the precision.
  WideTermInput in;
  // The 16 extra bits leave room for the rounding of each product and sum, so the total keeps the
  // requested precision.
  in.precision = precision + 16;
  in.variables = true;
  for (const auto& [k, t] : terms_) {
    in.context = t->context;
    BoundFailure failure = BoundFailure::None;
    const std::optional<WideInterval> v = EncloseTermWide(t->tree, in, failure);
    // If any one term cannot be enclosed, the whole value cannot be enclosed.
    if (!v) return std::nullopt;
    WideOperations ops(in);
    const std::optional<WideInterval> factor = ops.number(k);
    std::optional<WideInterval> term = factor ? ops.product(*v, *factor) : std::nullopt;
    std::optional<WideInterval> next = term ? ops.sum(sum, *term) : std::nullopt;
    if (!next) return std::nullopt;
    sum = std::move(*next);
  }
  return sum;
}

std::optional<int> TypedReal::sign() const {
  if (isExact()) return SignOf(exact_);
  const GrowingEnclosure g = EncloseGrowing(
      [this](long bits, BoundFailure& failure) {
        std::optional<WideInterval> v = enclose(bits);
        if (!v) failure = BoundFailure::Unknown;
        return v;
      },
      [](const WideInterval& v) { return !v.holdsZero() || v.isPoint(); });
  if (g.zero) return 0;
  // An interval that still holds zero inside it when growing ends leaves the sign open.
  if (!g.value || (g.value->holdsZero() && !g.value->isPoint())) return std::nullopt;
  return g.value->lo.sign() > 0 ? 1 : g.value->hi.sign() < 0 ? -1 : 0;
}

Extended TypedReal::nearest() const {
  if (const std::optional<Rational> r = rational()) return NearestExtended(*r);
  const std::optional<WideInterval> v = enclose(GrowingFirstBits);
  if (!v || !v->finite()) return std::numeric_limits<Extended>::quiet_NaN();
  // The midpoint of the enclosure is formed two bits finer than the enclosure's requested
  // precision, then rounded once to Extended.
  WideReal mid(GrowingFirstBits + 2);
  mpfr_add(mid.get(), v->lo.get(), v->hi.get(), MPFR_RNDN);
  mpfr_div_2ui(mid.get(), mid.get(), 1, MPFR_RNDN);
  return mpfr_get_ld(mid.get(), MPFR_RNDN);
}

std::u16string FormatTypedReal(int digits, const TypedReal& x) {
  if (const std::optional<Rational> r = x.rational()) return FormatReal(digits, *r);
  // When no enclosure gives the digits, the text is "---".
  return GrowingRealText(
             [&x](long bits, BoundFailure& failure) {
               std::optional<WideInterval> v = x.enclose(bits);
               if (!v) failure = BoundFailure::Unknown;
               return v;
             },
             digits)
      .value_or(u"---");
}

}  // namespace zw
