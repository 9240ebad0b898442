#pragma once
// Where terms jump: the step functions they hold (int, sgn, rect, fak) change
// their value there. A quadrature that integrates across a jump converges only
// slowly and shows digits it does not know; split at the jump, each side is
// smooth again. The places are found from the step functions' own values:
// between two points where one of them differs there is a jump, and halving
// that bracket finds it to the last digits of x.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "kernel/FormulaContext.h"
#include "kernel/FormulaTree.h"
#include "kernel/Types.h"

namespace zw {

// One thread at a time: the values are computed in place.
class TermSteps {
public:
  // The step values of x: one entry per step function of the terms; a step
  // function whose argument has no value at x counts as a value of its own.
  using Values = std::vector<Extended>;

  TermSteps() = default;
  // The step functions of the terms (a term that does not read adds none).
  TermSteps(const std::vector<std::u16string>& terms, const FormulaContext& context);

  bool any() const { return !steps_.empty(); }
  // The step values at x.
  void at(Extended x, Values& out) const;
  // Whether two step values are equal (no jump between their points).
  static bool same(const Values& a, const Values& b);
  // The work of one `at`, in tree nodes computed (for sizing a step of a run).
  std::size_t cost() const { return cost_; }

private:
  struct Term {
    FormulaTree tree;
    std::vector<int> order;  // the nodes the step functions need, operands first
    std::vector<int> steps;  // the step functions' nodes
    // The nodes' values and successes at the last point: each needed node
    // is written before it is read, so nothing is cleared between points.
    mutable std::vector<Extended> value;
    mutable std::vector<char> ok;
  };
  std::vector<Term> terms_;
  std::vector<int> steps_;  // one entry per step function (count only)
  std::size_t cost_ = 0;
  FormulaContext context_;
};

// The halving of a bracket [lo, hi] whose ends have different step values,
// one point at a time, down to a width of `tolerance`: then a jump lies in
// [lo, hi]. With several jumps in the bracket it finds one of them.
class JumpSearch {
public:
  JumpSearch(const TermSteps& steps, Extended lo, TermSteps::Values atLo, Extended hi, Extended tolerance)
      : steps_(&steps), lo_(lo), hi_(hi), tol_(tolerance), atLo_(std::move(atLo)) {}
  // One halving; false when the bracket is as narrow as asked.
  bool step();
  Extended lo() const { return lo_; }
  Extended hi() const { return hi_; }
  // A point of the narrowed bracket, where the pieces meet.
  Extended place() const { return lo_ + (hi_ - lo_) / 2; }
  const TermSteps::Values& atLo() const { return atLo_; }

private:
  const TermSteps* steps_;
  Extended lo_, hi_, tol_;
  TermSteps::Values atLo_, mid_;
};

// Every jump of the step functions between successive points of `xs`
// (ascending) where their values differ, at most `limit` of them, ascending;
// each to within `tolerance` (jumps closer than that count once). Jumps
// between two points with equal values (an even number of them) are not seen.
std::vector<Extended> JumpsAmong(const TermSteps& steps, const std::vector<Extended>& xs, Extended tolerance,
                                 std::size_t limit);

// JumpsAmong one point at a time, for a run that must not block: each
// step() takes the step values at one point (the points of xs in turn, then
// the halvings of each bracket), so a step costs TermSteps::cost(); a
// thousand jumps of two long terms take seconds in all. `steps` must outlive
// the scan.
class JumpScan {
public:
  JumpScan(const TermSteps& steps, std::vector<Extended> xs, Extended tolerance, std::size_t limit);
  // One point; false when every jump is found (or the limit reached).
  bool step();
  // The jumps found, as JumpsAmong gives them (after the last step).
  std::vector<Extended> jumps() const;

private:
  struct Bracket {
    Extended lo = 0, hi = 0;
    TermSteps::Values atLo, atHi;
  };
  const TermSteps* steps_;
  std::vector<Extended> xs_;
  Extended tol_;
  std::size_t limit_;
  std::size_t scanned_ = 0;  // points of xs whose values are taken
  TermSteps::Values previous_, current_;
  std::vector<Bracket> open_;
  Bracket bracket_;                  // the one being halved
  std::optional<JumpSearch> search_;  // its halving
  std::vector<Extended> found_;
};

}  // namespace zw
