#pragma once
// The normal distribution in extended reals: its density and its
// distribution function, both to the full precision of the type, so that
// every digit a table shows is right. (The evaluator's erf of terms is
// kernel/Erf.h, in double precision.)
#include <optional>

#include "kernel/Types.h"
#include "kernel/WideInterval.h"

namespace zw {

// The density at x; sigma = 0 throws CalcFailure(DivisionByZero).
Extended NormalDensity(Extended x, Extended mu, Extended sigma);
// P := probability of a value <= x, from the complementary error function
// (so the lower tail keeps its relative precision far out); ok 1 when P was
// computed (0 for an argument that is not a number). sigma = 0 (with
// x != mu) throws CalcFailure(DivisionByZero).
void NormalDistribution(Extended& P, int& ok, Extended x, Extended mu, Extended sigma);

// The density and the distribution function over every x of X, enclosed at
// `bits` (each end rounded outward), μ and σ > 0 taken as the extended reals
// they are. Φ comes from the complementary error function (MPFR's, correctly
// rounded), so far in the lower tail (40 σ, Φ near 10^-350) the enclosure
// keeps its digits where 1 − erf keeps none. Nothing where σ is not above 0
// or an end is not finite.
std::optional<WideInterval> NormalDensityEnclosure(const WideInterval& X, Extended mu, Extended sigma, long bits);
std::optional<WideInterval> NormalDistributionEnclosure(const WideInterval& X, Extended mu, Extended sigma, long bits);
// The same over every μ of M and σ of S (a typed μ = 1/3 or σ = π is a
// point, not the float next to it); nothing where S reaches 0 or below.
std::optional<WideInterval> NormalDensityEnclosure(const WideInterval& X, const WideInterval& M, const WideInterval& S,
                                                   long bits);
std::optional<WideInterval> NormalDistributionEnclosure(const WideInterval& X, const WideInterval& M,
                                                        const WideInterval& S, long bits);

}  // namespace zw
