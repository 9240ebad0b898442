#pragma once
// A typed term in x that is a rational function with exact coefficients,
// however it is written: x^3-3*x^2+3*x-1, (x-1)^3, (2x-1)^2*(x+3)/7,
// 1/(x^2-2) - x/3. Its zeros, and those of its derivatives, then come from
// the exact real-root isolation (kernel/PolyRealRoots.h) with their
// multiplicities, where a numeric search can lose a zero at which the
// function is flat.
//
// The term is taken as the evaluation takes it: where a divisor (or the base
// of a negative power) is 0 the term has no value, also where the quotient
// would cancel (x^2/x at 0); those polynomials are kept as the term's gaps.
#include <memory>
#include <optional>
#include <vector>

#include "kernel/FormulaTree.h"
#include "kernel/Poly.h"

namespace zw {

struct RationalTerm {
  // The term's value num/den wherever it is defined; num and den have no
  // common factor, den is not the zero polynomial.
  TPoly num{}, den{};
  // The term has no value at the real zeros of these polynomials.
  std::vector<TPoly> gaps;
};

// Reads a term tree as a rational function a few nodes at a time: a long
// term (thousands of sums and products of polynomials) takes longer than one
// step of a discussion may. Nothing comes out for a term with any other
// name than x and sqr (a function, π, abs), a power whose exponent is not a
// whole constant or holds x, a degree beyond PolyMaxDegree or a coefficient
// beyond PolyCoefficientBits bits on the way, or a term that has no value
// anywhere (a division by the zero polynomial).
class RationalTermReader {
public:
  explicit RationalTermReader(std::shared_ptr<const FormulaTree> tree);
  ~RationalTermReader();
  RationalTermReader(const RationalTermReader&) = delete;
  RationalTermReader& operator=(const RationalTermReader&) = delete;
  // Reads some nodes; true when the reading is over.
  bool step();
  // After the last step: the function, or nothing.
  const std::optional<RationalTerm>& result() const { return result_; }

private:
  struct State;
  std::unique_ptr<State> s_;
  std::optional<RationalTerm> result_;
};

// The derivatives of ƒ = num/den as the discussion needs them: ƒ' = z1/n1
// with n1 = den², and the numerator z2 of ƒ'' = z2/den³; false where a
// degree would pass PolyMaxDegree.
bool RationalDerivatives(const RationalTerm& f, TPoly& z1, TPoly& n1, TPoly& z2);

// The whole reading at once.
std::optional<RationalTerm> RationalTermOf(std::shared_ptr<const FormulaTree> tree);

}  // namespace zw
