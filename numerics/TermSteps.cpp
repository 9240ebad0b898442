/*
 * Parses each term into a node tree and keeps only the nodes that feed a step function, so that
 * evaluating a point yields one value per step function. JumpScan first evaluates every point of
 * xs and opens a bracket between each pair of neighbours whose values differ. It then halves one
 * bracket at a time with JumpSearch, and after each search it reopens the part beyond the found
 * jump if that part's ends still differ. jumps() sorts the found places and merges those closer
 * than twice the tolerance.
 */
#include "numerics/TermSteps.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "kernel/FormulaFuncs.h"

namespace zw {

namespace {

// A node counts only if it is a function node of int, sgn, rect or fak; these are the nodes whose
// changing values mark jumps.
bool IsStep(const FormulaNode& n) {
  if (n.op != FormulaOp::Func) return false;
  switch (n.func) {
    case FormulaFunc::Int: case FormulaFunc::Sgn: case FormulaFunc::Rect: case FormulaFunc::Fak: return true;
    default: return false;
  }
}

// A value no step function takes: the argument had no value.
const Extended kNoValue = std::numeric_limits<Extended>::quiet_NaN();

}  // namespace

// A term that fails to parse, or that holds no step function, is dropped and adds nothing to cost_
// or steps_.
TermSteps::TermSteps(const std::vector<std::u16string>& terms, const FormulaContext& context) : context_(context) {
  for (const std::u16string& text : terms) {
    Term t;
    if (!ParseFormulaTree(text, t.tree)) continue;
    const auto& nodes = t.tree.nodes;
    // Operands are recorded before the nodes that use them: from the last
    // node down, a step function and everything below it is needed.
    std::vector<char> needed(nodes.size(), 0);
    // The downward walk relies on operands having lower indices than the nodes that use them: a
    // node's a and b are marked before the loop reaches them, so the need spreads through the
    // whole subtree. A negative index means there is no operand.
    for (std::size_t n = nodes.size(); n-- > 0;) {
      if (IsStep(nodes[n])) needed[n] = 1;
      if (!needed[n]) continue;
      if (nodes[n].a >= 0) needed[std::size_t(nodes[n].a)] = 1;
      if (nodes[n].b >= 0) needed[std::size_t(nodes[n].b)] = 1;
    }
    // Ascending index order puts operands before their users, which at() needs because it reads
    // operand results from the same pass.
    for (std::size_t n = 0; n < nodes.size(); ++n) {
      if (!needed[n]) continue;
      t.order.push_back(int(n));
      if (IsStep(nodes[n])) t.steps.push_back(int(n));
    }
    if (t.steps.empty()) continue;
    // Sized once here; at() overwrites the needed entries on every call instead of clearing them.
    t.value.assign(nodes.size(), 0);
    t.ok.assign(nodes.size(), 0);
    cost_ += t.order.size();
    steps_.insert(steps_.end(), t.steps.size(), 0);
    terms_.push_back(std::move(t));
  }
}

// Nodes are computed in the stored order. A node fails when an operand failed, the function or
// power call set a nonzero status, the divisor is 0, or the result is not finite. Its value is
// stored even when it fails.
void TermSteps::at(Extended x, Values& out) const {
  out.clear();
  for (const Term& t : terms_) {
    std::vector<Extended>& v = t.value;
    std::vector<char>& ok = t.ok;
    for (int n : t.order) {
      const FormulaNode& nd = t.tree.nodes[std::size_t(n)];
      const auto a = std::size_t(nd.a), b = std::size_t(nd.b);
      bool good = true;
      Extended r = 0;
      int status = 0;
      switch (nd.op) {
        case FormulaOp::Number: r = nd.number; break;
        case FormulaOp::Neg: good = ok[a]; r = -v[a]; break;
        case FormulaOp::Func:
          good = ok[a];
          if (good) r = ApplyFormulaFunc(nd.func, v[a], x, context_, status);
          break;
        default:
          good = ok[a] && ok[b];
          if (!good) break;
          switch (nd.op) {
            case FormulaOp::Add: r = v[a] + v[b]; break;
            case FormulaOp::Sub: r = v[a] - v[b]; break;
            case FormulaOp::Mul: r = v[a] * v[b]; break;
            // A zero divisor fails the node instead of producing an infinity.
            case FormulaOp::Div: good = v[b] != 0; r = good ? v[a] / v[b] : 0; break;
            default: r = FormulaPower(v[a], v[b], status); break;
          }
      }
      ok[std::size_t(n)] = good && status == 0 && std::isfinite(r);
      v[std::size_t(n)] = r;
    }
    // A failed step node reports NaN, which same() treats as one value of its own.
    for (int n : t.steps) out.push_back(ok[std::size_t(n)] ? v[std::size_t(n)] : kNoValue);
  }
}

// NaN never equals itself, so two NaN entries are matched explicitly. Value lists of different
// lengths never count as the same.
bool TermSteps::same(const Values& a, const Values& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!(a[i] == b[i] || (std::isnan(a[i]) && std::isnan(b[i])))) return false;
  return true;
}

// Keeps lo_ at the values atLo_ and hi_ at different values: if mid matches lo_, the jump lies
// above mid. It stops without evaluating once the width is within tol_, or once floating point can
// no longer place mid strictly inside the bracket.
bool JumpSearch::step() {
  const Extended mid = lo_ + (hi_ - lo_) / 2;
  if (!(hi_ - lo_ > tol_) || mid <= lo_ || mid >= hi_) return false;
  steps_->at(mid, mid_);
  if (TermSteps::same(mid_, atLo_)) {
    lo_ = mid;
  } else {
    hi_ = mid;
  }
  return hi_ - lo_ > tol_;
}

std::vector<Extended> JumpsAmong(const TermSteps& steps, const std::vector<Extended>& xs, Extended tolerance,
                                 std::size_t limit) {
  JumpScan scan(steps, xs, tolerance, limit);
  while (scan.step()) {
  }
  return scan.jumps();
}

JumpScan::JumpScan(const TermSteps& steps, std::vector<Extended> xs, Extended tolerance, std::size_t limit)
    : steps_(&steps), xs_(std::move(xs)), tol_(tolerance), limit_(limit) {}

// Each call does at most one at() evaluation. It takes the next point of xs, finishes a search
// (evaluating its hi end), or starts the next bracket (no evaluation). Brackets come off the back
// of open_, and jumps() sorts the places afterwards.
bool JumpScan::step() {
  if (!steps_->any() || xs_.size() < 2) return false;
  // The points of xs: a bracket wherever the values of two neighbours differ.
  if (scanned_ < xs_.size()) {
    steps_->at(xs_[scanned_], current_);
    if (scanned_ > 0 && !TermSteps::same(previous_, current_))
      open_.push_back({xs_[scanned_ - 1], xs_[scanned_], previous_, current_});
    previous_.swap(current_);
    ++scanned_;
    return true;
  }
  if (search_) {
    if (search_->step()) return true;
    // Narrowed to one jump; what lies beyond it and still differs at its
    // ends is searched again. The bracket's low end keeps the values of
    // bracket_.lo: only the part beyond the jump can differ at its ends.
    const JumpSearch done = *search_;
    search_.reset();
    found_.push_back(done.place());
    TermSteps::Values right;
    steps_->at(done.hi(), right);
    if (!TermSteps::same(right, bracket_.atHi)) open_.push_back({done.hi(), bracket_.hi, right, bracket_.atHi});
    return true;
  }
  // The limit is checked only before a new bracket starts, so a search that is already running is
  // completed.
  if (open_.empty() || found_.size() >= limit_) return false;
  bracket_ = std::move(open_.back());
  open_.pop_back();
  search_.emplace(*steps_, bracket_.lo, bracket_.atLo, bracket_.hi, tol_);
  return true;
}

// Each place is compared with the last one kept. With tol 1, the places 0, 1.5 and 3.5 keep 0 and
// 3.5.
std::vector<Extended> JumpScan::jumps() const {
  // Two jumps within the tolerance (sgn passing 0) are one.
  std::vector<Extended> found = found_;
  std::sort(found.begin(), found.end());
  std::vector<Extended> distinct;
  for (Extended x : found)
    if (distinct.empty() || x - distinct.back() > 2 * tol_) distinct.push_back(x);
  return distinct;
}

}  // namespace zw
