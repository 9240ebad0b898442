#pragma once
// Polynomials with rational coefficients: exact arithmetic (division with
// remainder, products, gcd, shifts), rational zeros, and the zeros and poles
// of rational functions. Coefficients are arbitrary-precision rationals, so
// no product, quotient or shift wraps or loses a digit; a result with a
// coefficient beyond PolyCoefficientBits bits is refused with
// FractionOverflow (message 44) instead of growing without bound.
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "kernel/ExactNumber.h"
#include "kernel/Fraction.h"
#include "kernel/Types.h"

namespace zw {

constexpr int PolyMaxDegree = 36;
// Coefficient i belongs to x^i. Also used as a 1-based list of rationals.
using TPoly = std::array<Rational, PolyMaxDegree + 1>;
// The coefficients as extended reals (each the nearest), for evaluating
// many times: curves and tables.
using RealPoly = std::array<Extended, PolyMaxDegree + 1>;

// The largest numerator or denominator a coefficient of a result may have,
// in bits. Every accepted input of the polynomial topics stays far below it
// (a grid holds ten 31-bit fractions); only chains of products, shifts and
// derivatives of such inputs come near.
inline constexpr unsigned PolyCoefficientBits = 4096;

// The exact value of a typed fraction; a zero denominator throws
// CalcFailure(DivisionByZero).
Rational RationalOf(TBruch f);
// FractionOverflow when a coefficient is beyond PolyCoefficientBits bits.
void PolyCheckSize(const TPoly& p);

// Where the polynomial routines tell the user about refused data when no
// KernelMessageCollector (kernel/KernelMessages.h) is collecting on the
// calling thread. The program shows the message (a number of the message
// catalogue) in a plain message box; without a sink the message is dropped.
class PolyMessageSink {
public:
  virtual ~PolyMessageSink() = default;
  virtual void showMessage(int messageNumber) = 0;
};
// Returns the sink that was set before.
PolyMessageSink* SetPolyMessageSink(PolyMessageSink* sink);

void PolyClear(TPoly& p);
void PolyCopy(const TPoly& p, TPoly& q);
int PolyDegree(const TPoly& p);
bool PolyIsZero(const TPoly& p);
RealPoly PolyReal(const TPoly& p);
// Horner in extended reals; |value| < 1e-15 gives exactly 0.
Extended PolyValue(const TPoly& p, Extended x);
Extended PolyValue(const RealPoly& p, Extended x);
// Horner without that clamp.
Extended PolyValueUnclamped(const RealPoly& p, Extended x);
Rational PolyValueExact(const TPoly& p, const Rational& x);
// z(x)/n(x); where n(x) is 0: defined = false and 1e300.
Extended RatFuncValue(const TPoly& z, const TPoly& n, bool& defined, Extended x);
Extended RatFuncValue(const RealPoly& z, const RealPoly& n, bool& defined, Extended x);
Extended RatFuncValueAt(const TPoly& z, const TPoly& n, Extended x);
void PolySub(const TPoly& a, const TPoly& b, TPoly& c);
// When the degrees add up to more than 36: message 21 and c the zero polynomial.
void PolyMul(const TPoly& a, const TPoly& b, TPoly& c);
// Exact division with remainder; by the zero polynomial: q = 0, r = a.
void PolyDivMod(const TPoly& a, const TPoly& b, TPoly& q, TPoly& r, bool& exact);
bool PolyDivides(const TPoly& a, const TPoly& b);
// d := quotient of a·b by c (the remainder dropped).
void PolyMulDiv(const TPoly& a, const TPoly& b, const TPoly& c, TPoly& d);
void PolyDerivative(const TPoly& p, TPoly& d);
void PolyAddConst(const TPoly& p, const Rational& c, TPoly& q);
void PolyScale(const TPoly& p, const Rational& k, TPoly& q);   // k·p(x)
void PolyStretchX(const TPoly& p, const Rational& k, TPoly& q); // p(x/k); k = 0 is a division by zero
void PolyShift(const TPoly& p, const Rational& h, TPoly& q);    // p(x + h)
// p := whole coprime coefficients; p before = factor · p after (factor > 0;
// 1 for the zero polynomial).
void PolyMakeInteger(TPoly& p, Rational& factor);
// The same into q; the zero polynomial gives the constant 1 and factor 0.
void PolyToIntegerCoeffs(const TPoly& p, TPoly& q, Rational& factor);
void PolyLeadingPositive(TPoly& p, bool& negated);
// z/n = ratio · zInt/nInt with whole coprime coefficients (n not zero).
void LeadingRatio(const TPoly& z, const TPoly& n, Rational& ratio, TPoly& zInt, TPoly& nInt);
// Distinct rational zeros in roots[1..count]: 0 first when it is a zero,
// then in the order of the rational-root test (PolyZeros::rational). The
// zero polynomial has none here.
void RationalRoots(const TPoly& p, TPoly& roots, int& count);
// n·x − z for r = z/n.
void LinearFactor(const Rational& r, TPoly& f);
// Divides f (of degree ≥ 1) out of w as often as it divides exactly (while
// deg w > 0); returns how often it did.
int PolyDivideOut(TPoly& w, const TPoly& f);
// Greatest common divisor over the rationals, with whole coprime
// coefficients and a positive leading coefficient (the constant 1 when the
// polynomials are coprime or both zero).
void PolyGcd(const TPoly& a, const TPoly& b, TPoly& g);
// Rational zeros of n sorted into removable gaps and poles of z/n.
void ZerosWithMultiplicity(const TPoly& z, const TPoly& n, TPoly& gaps, TPoly& poles,
                           int& gapCount, int& poleCount);

// Symmetry of the graph, decided exactly: about the axis x = a when
// p(a + h) − p(a − h) is the zero polynomial in h, about the point (x0, y0)
// when p(x0 + h) + p(x0 − h) − 2·y0 is; for z/n the same with the fractions
// brought to one denominator.
bool PolyAxisSymmetric(const TPoly& p, const Rational& a);
bool PolyPointSymmetric(const TPoly& p, const Rational& x0, const Rational& y0);
bool RatAxisSymmetric(const TPoly& z, const TPoly& n, const Rational& a);
bool RatPointSymmetric(const TPoly& z, const TPoly& n, const Rational& x0, const Rational& y0);

// Euclid on |a|, |b|; a zero argument is a division by zero.
int32_t GcdInteger(int32_t a, int32_t b);
int32_t LcmInteger(int32_t a, int32_t b);
// C(n, k) by r := ((n − k + i)·r) div i; FractionOverflow beyond 32 bits.
int32_t BinomialInt(int32_t n, int32_t k);

}  // namespace zw
