#pragma once
// Binary floats of 50 decimal digits (168 bits): where the extended reals'
// 19 digits are too few to carry a result's certain digits (a logarithm's
// digits, a term's value to 40 digits, the inverse of a matrix of such
// cells), and exponents far beyond theirs.
#include <boost/multiprecision/cpp_bin_float.hpp>

#include "kernel/ExactNumber.h"

namespace zw {

using Wide = boost::multiprecision::number<boost::multiprecision::cpp_bin_float<50>,
                                           boost::multiprecision::et_off>;

// The exact value of a finite Wide (a binary fraction); 0 for one that is not.
Rational ExactOfWide(const Wide& w);
// r, or num/den (den ≠ 0), to 50 digits: within a few units of the last
// place (WideRounding of its size), without the gcd a rational would take.
Wide WideOf(const Rational& r);
Wide WideOf(const BigInteger& num, const BigInteger& den);
// What one operation of 168 bits may round, relative to its result,
// generously (a few units of its last place).
Wide WideRounding();

}  // namespace zw
