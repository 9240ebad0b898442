#pragma once
// The root of a monotone function of a bounded real, enclosed by bisection
// on the sign of g − v where the enclosures decide it: a road that solves
// an equation without a closed form (an angle from sin t / t, the height of
// a cone from its volume and slant height) gets a root with proven sides.
#include <functional>

#include "kernel/BoundedReal.h"

namespace zw {

// The root t of g(t) = v where g is monotone between the points a < b: an
// enclosure from two bisections on the sign of g − v (the last point
// certainly below the root, the first certainly above). The bisections
// halve the ratio of the ends while it is above 2, so a root far below b
// (1E-300 within (0, 1)) keeps its significant digits. An exact a of 0
// starts at 2^-p, p the precision in force; else the bracket is the inner
// ends of a's and b's enclosures. CalcFailure(msg::NoSolution) where g − v
// has one sign at both ends (v outside g's range there); BoundedUndecided
// where an end's sign is not certain.
BoundedReal MonotoneRoot(const std::function<BoundedReal(const BoundedReal&)>& g, const BoundedReal& v,
                         const BoundedReal& a, const BoundedReal& b);

}  // namespace zw
