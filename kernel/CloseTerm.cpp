/*
 * Encloses a term's value in a binary-float interval of `bits` bits, narrowed where it meets the
 * extended-real enclosure. It hands the result back as a centre of at most 128 bits and a radius
 * rounded upward. The budgeted entry points debit the tree's nodes from nodesLeft before
 * evaluating, so a tree whose enclosure then fails has still used its share.
 */
#include "kernel/CloseTerm.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "kernel/CheckedInput.h"
#include "kernel/FormulaContext.h"
#include "kernel/FormulaTree.h"
#include "kernel/Interval.h"
#include "kernel/TermEnclosure.h"
#include "kernel/WideTerm.h"

namespace zw {

namespace {

// The bits of a centre: far below the enclosure's width, far fewer than the
// 168 of the evaluation (the exact elimination pays for every bit).
constexpr long kCentreBits = 128;

}  // namespace

bool EncloseTermClosely(const FormulaTree& tree, Rational& centre, Extended& radius, std::size_t& nodesLeft) {
  // Compared before subtracting so the unsigned count never wraps; a tree that is too big leaves
  // nodesLeft untouched.
  if (tree.nodes.size() > nodesLeft) return false;
  nodesLeft -= tree.nodes.size();
  return EncloseTermCloselyAt(tree, centre, radius, CloseTermBits);
}

bool EncloseTermCloselyAt(const FormulaTree& tree, Rational& centre, Extended& radius, long bits) {
  WideTermInput in;
  in.precision = bits;
  in.context = FormulaContext::current();
  BoundFailure failure = BoundFailure::None;
  std::optional<WideInterval> close = EncloseTermWide(tree, in, failure);
  Extended lo = 0, hi = 0;
  if (EncloseTerm(tree, lo, hi)) {
    // The extended reals' enclosure narrows the wide one where they meet.
    WideInterval evaluation = WideIntervalOf(lo, hi, bits);
    if (!close) close = std::move(evaluation);
    else NarrowSoundBy(*close, evaluation);
  }
  if (!close || !IntoBoundedRange(*close)) return false;
  WideReal mid(kCentreBits), r(bits), t(bits);
  mpfr_add(t.get(), close->lo.get(), close->hi.get(), MPFR_RNDN);
  mpfr_div_2ui(mid.get(), t.get(), 1, MPFR_RNDN);
  centre = ExactOfWide(mid);
  // The centre is rounded to 128 bits and may lie off the true midpoint. The radius is the larger
  // of its distances to the two ends, each rounded up, so centre ± radius still covers the
  // interval.
  mpfr_sub(r.get(), close->hi.get(), mid.get(), MPFR_RNDU);
  mpfr_sub(t.get(), mid.get(), close->lo.get(), MPFR_RNDU);
  mpfr_max(r.get(), r.get(), t.get(), MPFR_RNDU);
  radius = r.sign() > 0 ? ExtendedAbove(r) : Extended(0);
  return std::isfinite(radius);
}

bool EncloseTextClosely(const std::u16string& text, Rational& centre, Extended& radius, std::size_t& nodesLeft) {
  FormulaTree tree;
  // An exhausted budget returns before the parse, so it costs nothing.
  if (nodesLeft == 0 || !ParseFormulaTree(TrimInput(text), tree)) return false;
  return EncloseTermClosely(tree, centre, radius, nodesLeft);
}

}  // namespace zw
