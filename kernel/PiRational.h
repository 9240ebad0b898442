#pragma once
// Exact values a + b·π with rational a and b: the x of a value table typed
// as π/4 or 1/3 + π (and every row from + i·step of such bounds), and a
// term's value there where each step of its evaluation keeps that form.
// π is irrational, so two such values are equal exactly when their a and b
// are, and a + b·π with b ≠ 0 has a sign that a bound of π decides: the
// end row of a table from 0 to π by π/4 is there, and tan at π/2 is a pole,
// proven, not a bound that reaches one.
#include <optional>

#include "kernel/BoundedTerm.h"
#include "kernel/ExactNumber.h"
#include "kernel/FormulaContext.h"
#include "kernel/FormulaTree.h"
#include "kernel/WideInterval.h"

namespace zw {

struct PiRational {
  Rational a = 0, b = 0;  // the value a + b·π
  bool isRational() const { return b == 0; }
  friend bool operator==(const PiRational&, const PiRational&) = default;
};
PiRational operator+(const PiRational& x, const PiRational& y);
PiRational operator-(const PiRational& x, const PiRational& y);
PiRational operator*(const PiRational& x, const Rational& k);

// −1, 0 or 1.
int SignOf(const PiRational& v);
// The interval of the value at the precision (a point where it is one).
WideInterval WideIntervalOf(const PiRational& v, long precision);

// The value of the tree's term where every step keeps the form: numbers,
// π, X (x, where given), + and −, products and quotients with a rational
// (and quotients of proportional values), whole powers of rationals, √ of
// squares; the angle functions at multiples of π/6 (sin, cos) and π/4
// (tan, cot) where their values are rational, and their inverses back;
// abs, sgn, sqr, int, rect, relu, fak of whole numbers; exp, ln, log, the
// hyperbolic functions and erf where their value is 0 or 1.
// Nothing where the term leaves the form (failure Unknown: its value is to
// be enclosed) or is not defined there (failure Domain: a division by 0,
// tan at π/2, ln 0, √ of a negative number), or a rational passes the bit
// cap of exact values (Unknown).
std::optional<PiRational> ExactPiValue(const FormulaTree& tree, const PiRational* x, const FormulaContext& context,
                                       BoundFailure& failure);

}  // namespace zw
