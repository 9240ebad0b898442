#pragma once
// A term's true value to about 40 digits, where the evaluation's extended
// reals know it to 19: the matrices and vectors of the linear algebra take
// a cell with π, √2 or sin 1 at this precision, so that a verdict or a
// digit that the cells' own precision decides is not left open by the
// rounding of an extended real (a 15th digit at a near-tie, the rank of a
// matrix whose inverse is large).
//
// An interval evaluation of the term's tree in binary floats of 50 digits,
// every operation widened by what it can be off (a few units of its last
// place; the functions by 10^-40 of their value and their argument), and
// intersected with the evaluation's own enclosure (kernel/TermEnclosure.h),
// which stays the bound where a function is not taken here.
#include <string>

#include "kernel/ExactNumber.h"
#include "kernel/Types.h"

namespace zw {

struct FormulaTree;

// The term's true value lies within radius of centre (a binary fraction of
// at most 128 significant bits). False when the term cannot be enclosed
// (a variable, a pole, a domain left within the interval): then the
// evaluation's reading stands.
bool EncloseTermClosely(const FormulaTree& tree, Rational& centre, Extended& radius);
// The same of a text the reader accepts (kind 'f').
bool EncloseTextClosely(const std::u16string& text, Rational& centre, Extended& radius);

}  // namespace zw
