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

// 50 decimal digits (168 bits).
constexpr long kBits = 168;
// The bits of a centre: far below the enclosure's width, far fewer than the
// 168 of the evaluation (the exact elimination pays for every bit).
constexpr long kCentreBits = 128;

}  // namespace

bool EncloseTermClosely(const FormulaTree& tree, Rational& centre, Extended& radius, std::size_t& nodesLeft) {
  if (tree.nodes.size() > nodesLeft) return false;
  nodesLeft -= tree.nodes.size();
  WideTermInput in;
  in.precision = kBits;
  in.context = FormulaContext::current();
  BoundFailure failure = BoundFailure::None;
  std::optional<WideInterval> close = EncloseTermWide(tree, in, failure);
  Extended lo = 0, hi = 0;
  if (EncloseTerm(tree, lo, hi)) {
    // Both hold the true value: so does their intersection. Were they
    // apart, one would be wrong: the wide one stands, whose every end MPFR
    // rounds outward (the tests hold each bound to the true value).
    WideInterval evaluation = WideIntervalOf(lo, hi, kBits);
    if (!close) {
      close = std::move(evaluation);
    } else if (!mpfr_greater_p(evaluation.lo.get(), close->hi.get()) &&
               !mpfr_less_p(evaluation.hi.get(), close->lo.get())) {
      mpfr_max(close->lo.get(), close->lo.get(), evaluation.lo.get(), MPFR_RNDD);
      mpfr_min(close->hi.get(), close->hi.get(), evaluation.hi.get(), MPFR_RNDU);
    }
  }
  if (!close || !IntoBoundedRange(*close)) return false;
  WideReal mid(kCentreBits), r(kBits), t(kBits);
  mpfr_add(t.get(), close->lo.get(), close->hi.get(), MPFR_RNDN);
  mpfr_div_2ui(mid.get(), t.get(), 1, MPFR_RNDN);
  centre = ExactOfWide(mid);
  mpfr_sub(r.get(), close->hi.get(), mid.get(), MPFR_RNDU);
  mpfr_sub(t.get(), mid.get(), close->lo.get(), MPFR_RNDU);
  mpfr_max(r.get(), r.get(), t.get(), MPFR_RNDU);
  radius = r.sign() > 0 ? ExtendedAbove(r) : Extended(0);
  return std::isfinite(radius);
}

bool EncloseTextClosely(const std::u16string& text, Rational& centre, Extended& radius, std::size_t& nodesLeft) {
  FormulaTree tree;
  if (nodesLeft == 0 || !ParseFormulaTree(TrimInput(text), tree)) return false;
  return EncloseTermClosely(tree, centre, radius, nodesLeft);
}

}  // namespace zw
