#pragma once
// The normal distribution in extended reals: its density and its
// distribution function, both to the full precision of the type, so that
// every digit a table shows is right. (The evaluator's erf of terms is
// kernel/Erf.h, in double precision.)
#include "kernel/Types.h"

namespace zw {

// The density at x; sigma = 0 throws CalcFailure(DivisionByZero).
Extended NormalDensity(Extended x, Extended mu, Extended sigma);
// P := probability of a value <= x, from the complementary error function
// (so the lower tail keeps its relative precision far out); ok 1 when P was
// computed (0 for an argument that is not a number). sigma = 0 (with
// x != mu) throws CalcFailure(DivisionByZero).
void NormalDistribution(Extended& P, int& ok, Extended x, Extended mu, Extended sigma);

}  // namespace zw
