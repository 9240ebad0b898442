#pragma once
// The least-squares polynomial of data too large for the exact elimination
// of their Gram system: solved by refinement, with a proven bound of the
// error of every coefficient.
//
// The points are scaled to whole numbers and centred, t = (Dx·x − C)/2^σ in
// [−1, 1]; in the Chebyshev basis of t the Gram matrix G and the right side
// b are computed exactly (power sums of whole numbers: cheap, unlike the
// elimination). An approximate inverse R of G in 50 digits, with
// α = ‖I − R·G‖ < 1/2 proven, corrects the solution β by R·(b − G·β), each
// residual exact; the error of β is then at most ‖R·(b − G·β)‖ / (1 − α),
// componentwise sharper. Each step gains about 160 bits, so a solution far
// from the origin, whose powers of x cancel by hundreds of digits, is
// refined until the shown digits are certain.
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "kernel/CalcFailure.h"

#include "topics/linalg-stat/Enclosure.h"
#include "topics/linalg-stat/ExactData.h"

namespace zw {

// Σ T^q (q ≤ 2d), Σ T^k·Y (k ≤ d), Σ Y and Σ Y² of whole numbers: the
// sums the Gram system of a polynomial of degree d is made of.
struct PowerSums {
  std::vector<BigInteger> powers, moments;
  BigInteger sy = 0, syy = 0;
};
PowerSums PowerSumsOf(const std::vector<BigInteger>& T, const std::vector<BigInteger>& Y, int d);

struct RefinedPolynomial {
  int degree = 0;
  // The coefficients of x^q of the solution found, exactly, and enclosures
  // of the least-squares coefficients.
  std::vector<Rational> a;
  std::vector<Enclosure> coefficient;
  // The least-squares sum of squared residuals, and Σ (y − ȳ)² exactly.
  Enclosure sse;
  Rational sst;
  // For evaluation: y = Σ centred[k]·(x − centre)^k.
  Extended centre = 0;
  std::vector<Extended> centred;
  int steps = 0;  // refinement steps taken
};

// x_i = X_i/Dx, y_i = Y_i/Dy, at least d + 1 distinct x. `enough` is asked
// after each step whether the enclosures serve; the refinement also stops
// when a step no longer narrows them, or after kMaxRefinementSteps.
// Throws CalcFailure(msg::ImproperData) when all x are equal or the Gram
// matrix is too close to singular for the 50-digit inverse (fewer distinct
// x than d + 1, or nearly so).
inline constexpr int kMaxRefinementSteps = 40;
RefinedPolynomial RefinePolynomial(const CommonDenominator& x, const CommonDenominator& y, int d,
                                   const std::function<bool(const RefinedPolynomial&)>& enough);

}  // namespace zw

namespace zw {

// The least-squares polynomial of degree d through points that are known
// only within enclosures (values typed as terms such as π or √2, read with
// the bound of their evaluation): an enclosure of the least-squares
// coefficients of every data set within the enclosures' (so of the points
// typed), and of its sum of squared residuals.
//
// With the x centred and scaled, t = (x − centre)/scale in [−1, 1], the
// solution β̃ of the middles' Gram system is found in 50 digits, and the
// true solution β* solves G·(β* − β̃) = Σ φ(t_i)·(y_i − p̃(t_i)) for the
// true G: the right side is enclosed over the data (each residual in its
// mean-value form, p̃(t̂_i) + p̃′(t_i)·(t_i − t̂_i), so an uncertain x
// counts with the slope there, not with the size of y), and with an
// approximate inverse R of the middles' G and α ≥ ‖I − R·G‖ < 1 over every
// G within the enclosures, |β* − β̃| ≤ |R·g| + α_j·‖R·g‖/(1 − α)
// componentwise. The coefficients of x^q follow from β's enclosure.
struct BoundedPolynomial {
  std::vector<Enclosure> coefficient;  // of x^q
  std::vector<Wide> value;             // of x^q, of the solution found
  // The solution found about the centre: Σ centred[k]·(x − centre)^k.
  Wide centre = 0;
  std::vector<Wide> centred;
  // The least-squares sum of squared residuals, and Σ (y − ȳ)².
  Enclosure sse, sst;
};
// x and y of the same length, at least d + 1 of them. Throws
// CalcFailure(msg::NoCertainDigit) where the enclosures leave the Gram
// system open (a term without a bound, fewer than d + 1 distinct x, or x
// too close together for their bounds): the caller tells a singular one
// where the x are exact.
BoundedPolynomial FitBoundedPolynomial(const std::vector<Enclosure>& x, const std::vector<Enclosure>& y, int d);
// The same from bounded reals, in floats of `bits` (at most the enclosures'
// 50 digits, 1024 or 8192): where the bounds are narrow (terms enclosed
// again at those bits), every digit the cancellation of a far or nearly
// degenerate fit costs is one the higher precision pays for. The results
// are enclosures of 50 digits, which hold more than a shown number needs.
BoundedPolynomial FitBoundedPolynomial(const std::vector<BoundedReal>& x, const std::vector<BoundedReal>& y, int d,
                                       long bits);
// The work of that fit, in products of 64-bit words: the power sums take
// n·(2d + 1) products of enclosures of `bits`.
double BoundedFitCost(std::size_t n, int d, long bits);

// The work a fit from bounds may take beyond 50 digits (BoundedFitCost), on
// the window's worker: 1,023 points at degree 20 in 1024 bits; in 8192 bits
// n·(2d + 1) up to about 1,200 (400 points of a line, 58 at degree 10),
// which takes under a second with the terms' enclosures.
inline constexpr double kBoundedFitBudget = 2e7;

// A fit of n points at degree d (1: a line) from bounds whose precision
// grows: fitAt(bits) at 50 digits (kEnclosureBits), then at 1024 and 8192
// bits where BoundedFitCost stays within kBoundedFitBudget, until
// enough(fit) says every number it shows is served. The last fit that ran
// is returned, so only its bounds can leave a number without a certain
// digit; a fit whose bounds leave it open (CalcFailure(msg::NoCertainDigit))
// goes on at more bits, and where none ran that failure goes to the caller.
template <class Fit, class Enough>
auto FitFromBoundsGrowing(std::size_t n, int d, Fit&& fitAt, Enough&& enough)
    -> std::decay_t<decltype(fitAt(kEnclosureBits))> {
  using Result = std::decay_t<decltype(fitAt(kEnclosureBits))>;
  std::unique_ptr<Result> fitted;  // (an optional draws a false warning of GCC 12)
  std::exception_ptr open;
  for (const long bits : {kEnclosureBits, 1024L, 8192L}) {
    if (bits > kEnclosureBits && BoundedFitCost(n, d, bits) > kBoundedFitBudget) break;
    try {
      fitted = std::make_unique<Result>(fitAt(bits));
    } catch (const CalcFailure& e) {
      if (e.message() != msg::NoCertainDigit) throw;
      if (!fitted) open = std::current_exception();
      continue;
    }
    if (enough(*fitted)) break;
  }
  if (!fitted) std::rethrow_exception(open);
  return std::move(*fitted);
}

}  // namespace zw
