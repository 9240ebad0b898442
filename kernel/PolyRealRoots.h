#pragma once
// Every real zero of a polynomial with fraction coefficients, of any degree
// up to 36, found from the exact coefficients. The whole-number polynomial is
// made square-free (divided by its gcd with the derivative, found modulo
// primes); Descartes' rule of signs on bisected intervals isolates each zero,
// and bisection on the sign narrows it to the last bit of extended reals.
// Signs come from 80-bit arithmetic where its error bound decides them and
// from exact whole-number arithmetic otherwise, so multiple and clustered
// zeros are counted right; zeros closer together than extended reals resolve
// are counted by a Sturm sequence.
#include <vector>

#include "kernel/Poly.h"
#include "kernel/Types.h"

namespace zw {

// The distinct real zeros of p, ascending (the zero polynomial and the
// constants have none). Two distinct zeros closer than the resolution of
// extended reals (a relative 2⁻⁶³) come out as equal values, one per zero.
std::vector<Extended> PolyRealRoots(const TPoly& p);

// The real zeros of what remains of a polynomial after its rational zeros are
// divided out: up to degree four in closed form (RealRootsDeg4, rounded to 8
// decimals and merged at 5), above that PolyRealRoots. Ascending.
std::vector<Extended> RestRealRoots(const TPoly& rest);

}  // namespace zw
