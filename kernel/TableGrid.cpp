#include "kernel/TableGrid.h"

#include <algorithm>
#include <cmath>

#include "kernel/ExactTerm.h"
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

Extended TableGrid::at(int i) const { return NearestExtended(exactAt(i)); }

std::optional<TableGrid> MakeTableGrid(const TableNumber& from, const TableNumber& to, const TableNumber& step,
                                       int maxRows, bool openEnd) {
  if (!std::isfinite(step.x) || !std::isfinite(from.x) || !std::isfinite(to.x) || from.x + step.x == from.x)
    return std::nullopt;
  TableGrid g;
  g.from = from.value();
  g.step = step.value();
  if (g.step <= 0) return std::nullopt;
  const Rational span = to.value() - g.from;
  if (span < 0) return g;
  const Rational steps = span / g.step;
  // A quotient beyond every limit is refused before it is made a whole number.
  if (steps > maxRows) return std::nullopt;
  BigInteger last = Floor(steps);
  if (openEnd && Rational(last) == steps) --last;
  const BigInteger rows = last + 1;
  if (rows > maxRows) return std::nullopt;
  g.rows = static_cast<int>(rows);
  return g;
}

}  // namespace zw
