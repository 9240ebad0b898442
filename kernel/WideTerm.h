#pragma once
// The bounded evaluation (BoundedTerm.h) of a term's tree in binary floats
// of any precision (WideInterval.h): every operation and function rounded
// outward by MPFR, so that the result holds the term's true value. Where
// the extended reals' 19 digits are too few (a term to 40 digits, the next
// term of a sequence whose exact value has grown past its cap) or their
// range too small (π^-10000).
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

#include "kernel/BoundedTerm.h"
#include "kernel/FormulaContext.h"
#include "kernel/FormulaTree.h"
#include "kernel/WideInterval.h"

namespace zw {

struct WideTermInput {
  long precision = 168;  // bits of every end
  FormulaContext context;  // the angle mode; Y, Z and K where `variables`
  // Whether the names X, Y, Z and K have values (X = x, the others the
  // context's), as in a field's reading with X = 0; else a term that names
  // one has no enclosure.
  bool variables = false;
  Extended x = 0;
  // Where set, X stands for every value within this interval (whatever
  // `variables` says): a value table's x that is no binary float (π/4), a
  // point's bracket. It must outlive the evaluation.
  const WideInterval* xRange = nullptr;
  // The value of slot k (FormulaNode::slot) at the precision, or nothing.
  std::function<std::optional<WideInterval>(std::size_t)> slot;
};

// The enclosure of the tree's term; nothing (and why in `failure`) where it
// has none.
std::optional<WideInterval> EncloseTermWide(const FormulaTree& tree, const WideTermInput& in, BoundFailure& failure);

// The enclosure of the tree's term by the mean-value theorem over the slots
// whose enclosures are no points: f at a point of each, plus the
// derivatives over the enclosures (at CentredSlopeBits) times the distance
// to that point. Where the term takes a slot more than once, the
// operations' own enclosure widens with each use (100000·a − 99999·a: by
// 199,999 times a's width), this one only as the term's slope does (once
// a's width), so that a recursion keeps the digits its terms have. Where
// that form would not be narrower by a quarter (as the slope pass
// estimates), or
// the term is not differentiable throughout (|x| about 0, int() at a
// step), or more than CentredSlotLimit slots vary: EncloseTermWide.
inline constexpr long CentredSlopeBits = 256;
inline constexpr std::size_t CentredSlotLimit = 16;
std::optional<WideInterval> EncloseTermWideCentred(const FormulaTree& tree, const WideTermInput& in,
                                                   BoundFailure& failure);
// The operations of that evaluation one at a time, for code that combines
// enclosures by rules of its own (the chain rule of a derivative, a
// polynomial's Horner scheme): the same outward rounding and the same
// verdicts (nothing where an operation fails, and why in failure()). The
// input's precision, context and X are those of every operation.
class WideOperations {
public:
  explicit WideOperations(WideTermInput in);
  ~WideOperations();
  WideOperations(const WideOperations&) = delete;
  WideOperations& operator=(const WideOperations&) = delete;

  long precision() const;
  std::optional<WideInterval> number(const Rational& r);
  // A number node of a tree, read as the evaluation reads it.
  std::optional<WideInterval> number(const FormulaTree& tree, const FormulaNode& node);
  std::optional<WideInterval> negated(const WideInterval& a);
  std::optional<WideInterval> sum(const WideInterval& a, const WideInterval& b);
  std::optional<WideInterval> difference(const WideInterval& a, const WideInterval& b);
  std::optional<WideInterval> product(const WideInterval& a, const WideInterval& b);
  std::optional<WideInterval> quotient(const WideInterval& a, const WideInterval& b);
  // The same over values an earlier step may not have given: nothing in,
  // nothing out.
  std::optional<WideInterval> sum(const std::optional<WideInterval>& a, const std::optional<WideInterval>& b);
  std::optional<WideInterval> difference(const std::optional<WideInterval>& a, const std::optional<WideInterval>& b);
  std::optional<WideInterval> product(const std::optional<WideInterval>& a, const std::optional<WideInterval>& b);
  std::optional<WideInterval> quotient(const std::optional<WideInterval>& a, const std::optional<WideInterval>& b);
  std::optional<WideInterval> power(const WideInterval& a, const WideInterval& b);
  // A name of the evaluator (its argument, or 1 where null), X included.
  std::optional<WideInterval> function(FormulaFunc fn, const WideInterval* a);
  // The factor that turns the angle unit into radians (π/180, 1, π/200).
  std::optional<WideInterval> angleFactor();
  BoundFailure failure() const;

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace zw
