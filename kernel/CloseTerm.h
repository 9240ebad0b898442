#pragma once
// A term's true value to about 40 digits, where the evaluation's extended
// reals know it to 19: the matrices and vectors of the linear algebra take
// a cell with π, √2 or sin 1 at this precision, so that a verdict or a
// digit that the cells' own precision decides is not left open by the
// rounding of an extended real (a 15th digit at a near-tie, the rank of a
// matrix whose inverse is large).
//
// The bounded evaluation of the term's tree (BoundedTerm.h) in binary
// floats of 50 digits (WideTerm.h: every operation and function rounded
// outward), intersected with the evaluation's own enclosure in extended
// reals (TermEnclosure.h).
#include <cstddef>
#include <string>

#include "kernel/ExactNumber.h"
#include "kernel/Types.h"

namespace zw {

struct FormulaTree;

// What the 50-digit evaluations of one reading (a matrix's cells, a
// vector's coordinates) may take in all, counted in nodes of the terms'
// trees: a 50-digit function costs tens of microseconds, and a grid of long
// terms must stay within the 200 ms of a reading. Cells beyond it keep the
// evaluation's reading (19 digits).
inline constexpr std::size_t CloseTermNodeBudget = 2000;

// The term's true value lies within radius of centre (a binary fraction of
// at most 128 significant bits). False when the term cannot be enclosed
// (a variable, a pole, a domain left within the interval), or its tree has
// more nodes than nodesLeft (which counts down the ones it takes): then the
// evaluation's reading stands.
bool EncloseTermClosely(const FormulaTree& tree, Rational& centre, Extended& radius, std::size_t& nodesLeft);
// The same in `bits` bits (a cell whose bound at the 168 bits above leaves
// no digit certain is enclosed again at more), without a budget of nodes
// (the caller budgets nodes times bits).
bool EncloseTermCloselyAt(const FormulaTree& tree, Rational& centre, Extended& radius, long bits);
// The bits of the close enclosure.
inline constexpr long CloseTermBits = 168;
// The same of a text the reader accepts (kind 'f').
bool EncloseTextClosely(const std::u16string& text, Rational& centre, Extended& radius, std::size_t& nodesLeft);

}  // namespace zw
