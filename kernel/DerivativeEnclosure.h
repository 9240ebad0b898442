#pragma once
// Enclosures of a term's first and second derivative in x, for every x
// within an interval, without a symbolic derivative: the term's tree is
// evaluated on triples (value, first, second derivative), each operation
// and function by its rule of derivation (the product rule, the chain rule
// with the function's own derivatives) in the bounded arithmetic of
// WideTerm.h, so every part is an enclosure. Where a derivative does not
// exist (|x| and relu at 0, int, sgn and rect at a jump, fak) or the
// interval reaches such a point, there is none.
//
// A value table shows these where the derivatives are not asked for
// symbolically: numbers with their bound, as a symbolic derivative's are,
// not a difference quotient's estimate.
#include <optional>

#include "kernel/BoundedTerm.h"
#include "kernel/FormulaTree.h"
#include "kernel/WideInterval.h"
#include "kernel/WideTerm.h"

namespace zw {

struct DerivativeEnclosures {
  WideInterval value, first, second;
};

// The term's value and derivatives up to `order` (1 or 2; `second` is
// left empty for 1) for X within in.xRange (which must be set); nothing
// (why in `failure`) where one has none there.
std::optional<DerivativeEnclosures> EncloseDerivatives(const FormulaTree& tree, const WideTermInput& in, int order,
                                                       BoundFailure& failure);

}  // namespace zw
