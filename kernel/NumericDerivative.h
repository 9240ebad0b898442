#pragma once
// Difference quotients of a function given by its values, as the topics that
// differentiate numerically take them (the discussion of arbitrary functions,
// the derivative curves of the charts).
//
// The step grows with |x|: a fixed step is lost in the spacing of the numbers
// far from 0 (at x = 1.2e11 a step of 1e-6 spans 134 units of the last place
// of an extended real, so a slope of 1 came out as 0.998). The points x ± h
// are formed first and the quotient divides by their actual distance, so a
// linear function gets its slope exactly at any x.
#include <functional>

#include "kernel/Types.h"

namespace zw {

// A function of x with its success (false: no value at x).
using RealFn = std::function<bool(Extended x, Extended& value)>;

// The step of a first difference quotient at x: sqrt(eps)·max(1, |x|), eps the
// extended reals' epsilon.
Extended FirstDifferenceStep(Extended x);
// The step of a second difference quotient at x: eps^(1/3)·max(1, |x|). The
// values' rounding, divided by the step twice, stays near 5e-7 of their
// size, and where the slope has an extremum (an inflection point) the rule
// of the numeric slope gives 0 only within 5e-7 of it.
Extended SecondDifferenceStep(Extended x);

// (g(x + h) − g(x − h)) / (distance of the two points), with the rule of the
// numeric slope: when g rises on one side of x and falls (or stays) on the
// other (an extremum or a kink) the slope is exactly 0. False when g fails
// at one of the three points; slope is 0 then.
bool CentralSlope(const RealFn& g, Extended x, Extended h, Extended& slope);

// The second difference quotient of g at x with step h (no sign rule).
// False when g fails at one of the three points; value is 0 then.
bool SecondDifference(const RealFn& g, Extended x, Extended h, Extended& value);

// A derivative of order 1 or 2 by extrapolation (Ridders): central
// differences at the steps h, h/1.4, h/1.4², … are extrapolated to step 0 in
// Neville's tableau, and the entry with the smallest error estimate is kept;
// the steps stop getting smaller where the estimate grows, i.e. where the
// term's rounding noise, divided by the step, takes over. The first step
// comes from the caller's scale of the function (a discussion's scan step)
// and is made smaller where the estimate is poor or a value fails, but never
// below the steps at which the rounding noise of the term's values around x
// (measured there) would outweigh the derivative. So sin far from 0 keeps
// all its digits: a step relative to |x| spanned a good part of its period.
struct DerivativeEstimate {
  Extended value = 0;
  Extended error = 0;  // the estimate of |value − the derivative|
  bool ok = false;     // false when no step gave values on both sides
  int evaluations = 0;
};
DerivativeEstimate ExtrapolatedDerivative(const RealFn& g, Extended x, int order, Extended scale);

}  // namespace zw
