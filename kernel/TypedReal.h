#pragma once
// A real number as typed, and sums and rational multiples of such: the
// bounds and step of a value table and the x of each of its rows, from +
// i·step. Exact where the typed text is (a rational, or a + b·π:
// PiRational.h); a term that is neither (√2, sin 1, e) is kept as its tree
// and enclosed as closely as a road asks. A row's x is then start + i·step
// itself, never the sum of rounded values: x = π/2 of a table by π/4 is π/2,
// where tan has its pole.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kernel/FormulaContext.h"
#include "kernel/FormulaTree.h"
#include "kernel/PiRational.h"
#include "kernel/WideInterval.h"

namespace zw {

// A typed term that is not exact, with what it was read in (the angle
// mode; Y, Z and K).
struct TypedTerm {
  FormulaTree tree;
  FormulaContext context;
};

class TypedReal {
public:
  TypedReal(const Rational& r = Rational(0)) : exact_{r, 0} {}
  TypedReal(const PiRational& v) : exact_(v) {}
  // A term's value: its PiRational where it has one, else the term.
  static TypedReal OfTerm(std::shared_ptr<const TypedTerm> term);

  // Whether it is a + b·π exactly (no term in it), and that value.
  bool isExact() const { return terms_.empty(); }
  std::optional<PiRational> exact() const;
  // The rational it is, where it is one.
  std::optional<Rational> rational() const;

  TypedReal operator+(const TypedReal& o) const;
  TypedReal operator-(const TypedReal& o) const;
  TypedReal operator*(const Rational& k) const;

  // An interval of binary floats of that precision that holds the value;
  // nothing where a term has no enclosure.
  std::optional<WideInterval> enclose(long precision) const;
  // −1, 0 or 1: exactly where it is exact; else by enclosures at growing
  // precision, 0 where the value is 0 beyond every number shown
  // (GrowingEnclosure.h). Nothing where a term has no enclosure, or none
  // decides.
  std::optional<int> sign() const;
  // The extended real nearest to the value (next to it where the
  // enclosure leaves a tie open); NaN where it has no enclosure.
  Extended nearest() const;

private:
  PiRational exact_;
  // The terms and their factors; no factor is 0, no term twice.
  std::vector<std::pair<Rational, std::shared_ptr<const TypedTerm>>> terms_;
};

// x in FormatReal's layout at `digits` significant digits: rounded once
// where it is rational, else its certain digits (GrowingRealText; an x
// that is 0 beyond every number shown reads "0").
std::u16string FormatTypedReal(int digits, const TypedReal& x);

}  // namespace zw
