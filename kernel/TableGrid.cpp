#include "kernel/TableGrid.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "kernel/ExactTerm.h"
#include "kernel/GrowingEnclosure.h"
#include "kernel/PowersOfTen.h"

namespace zw {

namespace {

Rational PowerOfTen(int k) {
  const BigInteger p = boost::multiprecision::pow(BigInteger(10), static_cast<unsigned>(k < 0 ? -k : k));
  return k >= 0 ? Rational(p) : Rational(BigInteger(1), p);
}

// floor(r) of an exact value.
BigInteger Floor(const Rational& r) {
  BigInteger q, rem;
  divide_qr(numerator(r), denominator(r), q, rem);
  if (rem < 0) --q;
  return q;
}

}  // namespace

Rational TableNumber::value() const { return exact ? *exact : ShortestDecimal(x); }

TypedReal TableNumber::real() const { return typed ? *typed : TypedReal(value()); }

std::optional<TableNumber> ReadTableNumber(const std::u16string& text, char16_t kind) {
  TypedNumber v;
  std::optional<ExactFraction> exact;
  std::int32_t ok = 0;
  auto term = std::make_shared<TypedTerm>();
  ReadValueExact(text, v, exact, kind, ok, term->tree);
  if (ok != 1) return std::nullopt;
  TableNumber n(v.x);
  if (exact) {
    n.exact = RationalOf(*exact);
  } else if (term->tree.root >= 0) {
    term->context = FormulaContext::current();
    n.typed = TypedReal::OfTerm(std::move(term));
    // A term that is rational after all (√4, sin π) is that rational.
    if (const std::optional<Rational> r = n.typed->rational()) n.exact = *r, n.typed.reset();
  }
  return n;
}

Extended TableStep(const TableNumber& from, const TableNumber& to) {
  if (!std::isfinite(from.x) || !std::isfinite(to.x)) return 1;
  Rational span = to.value() - from.value();
  if (span < 0) span = -span;
  span /= 16;
  if (span <= 0) return 1;
  // The decade of the sixteenth, exactly: 10^k <= span < 10^(k+1).
  int k = DecadeOf(NearestExtended(span));
  if (k > 10) return NearestPowerOfTen(10);
  if (k < -4900) return 1;
  while (PowerOfTen(k) > span) --k;
  while (k < 10 && PowerOfTen(k + 1) <= span) ++k;
  return k < -4900 ? 1 : NearestPowerOfTen(k);
}

Extended TableGrid::at(int i) const { return xAt(i).nearest(); }

namespace {

// floor(span/step) for span ≥ 0 and step > 0 that are not both rational:
// the quotient's enclosure at growing precision, and where it reaches a
// whole number m, the sign of span − m·step decides. Nothing where no
// enclosure decides, or the quotient passes `most`.
std::optional<BigInteger> StepsWithin(const TypedReal& span, const TypedReal& step, long most) {
  for (const long bits : {GrowingFirstBits, GrowingSecondBits, GrowingMostBits}) {
    const std::optional<WideInterval> a = span.enclose(bits), b = step.enclose(bits);
    if (!a || !b || b->lo.sign() <= 0) return std::nullopt;
    WideReal lo(bits), hi(bits);
    mpfr_div(lo.get(), a->lo.get(), b->hi.get(), MPFR_RNDD);
    mpfr_div(hi.get(), a->hi.get(), b->lo.get(), MPFR_RNDU);
    if (mpfr_cmp_si(lo.get(), 0) < 0) mpfr_set_zero(lo.get(), 1);
    if (mpfr_cmp_si(lo.get(), most) > 0) return BigInteger(most) + 1;
    if (mpfr_cmp_si(hi.get(), most + 1) > 0) continue;  // too wide to tell yet
    mpfr_floor(lo.get(), lo.get());
    mpfr_floor(hi.get(), hi.get());
    const long n = mpfr_get_si(lo.get(), MPFR_RNDN), m = mpfr_get_si(hi.get(), MPFR_RNDN);
    if (n == m) return BigInteger(n);
    if (m > n + 1) continue;
    // Whether span reaches m·step.
    const std::optional<int> s = (span - step * Rational(m)).sign();
    if (!s) return std::nullopt;
    return BigInteger(*s >= 0 ? m : n);
  }
  return std::nullopt;
}

}  // namespace

std::optional<TableGrid> MakeTableGrid(const TableNumber& from, const TableNumber& to, const TableNumber& step,
                                       int maxRows, bool openEnd) {
  if (!std::isfinite(step.x) || !std::isfinite(from.x) || !std::isfinite(to.x) || from.x + step.x == from.x)
    return std::nullopt;
  TableGrid g;
  g.from = from.real();
  g.step = step.real();
  const std::optional<int> stepSign = g.step.sign();
  if (!stepSign || *stepSign <= 0) return std::nullopt;
  const TypedReal span = to.real() - g.from;
  const std::optional<int> spanSign = span.sign();
  if (!spanSign) return std::nullopt;
  if (*spanSign < 0) return g;
  BigInteger last;
  const std::optional<Rational> exactSpan = span.rational(), exactStep = g.step.rational();
  if (exactSpan && exactStep) {
    const Rational steps = *exactSpan / *exactStep;
    // A quotient beyond every limit is refused before it is made a whole number.
    if (steps > maxRows) return std::nullopt;
    last = Floor(steps);
    if (openEnd && Rational(last) == steps) --last;
  } else {
    const std::optional<BigInteger> steps = StepsWithin(span, g.step, maxRows);
    if (!steps || *steps > maxRows) return std::nullopt;
    last = *steps;
    if (openEnd && (span - g.step * Rational(last)).sign() == 0) --last;
  }
  const BigInteger rows = last + 1;
  if (rows > maxRows) return std::nullopt;
  g.rows = static_cast<int>(rows);
  return g;
}

}  // namespace zw
