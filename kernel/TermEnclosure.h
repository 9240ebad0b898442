#pragma once
// Where the true value of a term lies, when it has no exact value (π, √2,
// sin 1, ln 3, …): an interval evaluation of its tree. Every operation of
// the evaluation is carried out on the ends of an interval that holds the
// operand's true value, and its result widened by what that operation can
// be off: one unit in the last place for + − · / and √ (the
// rounding is told exactly where it matters, so that sums, products and
// roots that come out exactly, 2·√4/2 or √0,25, stay points), and a bound of
// the evaluator's error for each function (a few units of the result, the
// rounding of the angle unit's factor, the reduction of a large argument).
// Functions are taken where they are monotone or with the bound of their
// slope, so the interval holds the term's value also where the evaluation
// cancels digits ((1 + π·1E-18) − 1 is known to a few percent only).
//
// The linear algebra windows use it to decide what the cells leave open:
// a matrix whose rank is the same for every value within the cells'
// intervals has that rank; digits that differ within them are not shown.
#include "kernel/FormulaTree.h"
#include "kernel/Types.h"

namespace zw {

// The interval [lo, hi] that holds the true value of the tree's term; false
// when the term cannot be enclosed (a variable, a division by an interval
// around 0, a pole, a domain left within the interval). A term whose value
// the evaluation finds exactly gives lo = hi.
bool EncloseTerm(const FormulaTree& tree, Extended& lo, Extended& hi);

// The same of a term in x, for every x within the interval `x` (the angle
// mode of `context`): [lo, hi] holds the term's value at each of them.
struct Interval;
struct FormulaContext;
bool EncloseTermOver(const FormulaTree& tree, const Interval& x, const FormulaContext& context, Extended& lo,
                     Extended& hi);

// How far the true value of the tree's term may lie from x (a value of the
// term's evaluation): 0 when x is the value exactly, +∞ when the term cannot
// be enclosed.
Extended TermRadius(const FormulaTree& tree, Extended x);

}  // namespace zw
