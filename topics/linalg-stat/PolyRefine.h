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
#include <functional>
#include <vector>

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
