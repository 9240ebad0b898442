#pragma once
// Exact arithmetic on lists of typed numbers, shared by the statistics and
// regression windows: the list over its least common denominator (whole
// numbers sum, square and compare fast and exactly), square roots to the
// digits a text needs, and a value rounded as a text shows it.
#include <vector>

#include "kernel/ExactNumber.h"

namespace zw {

// The exact value of a typed number; one typed as a term without an exact
// value (π, √2) counts at the value it was read as: computing exactly with
// that value loses nothing a float computation would keep.
Rational ExactOrRead(const TypedNumber& v);

// The bits a list's common denominator may take: within them the statistics
// and regressions compute from the exact values; beyond (thousands of
// different fractions) from the values as read.
constexpr unsigned kCommonBits = 2048;

// values[i] = numerators[i] / denominator, the denominator the least common
// one (at least 1).
struct CommonDenominator {
  std::vector<BigInteger> numerators;
  BigInteger denominator = 1;
};
// False when the least common denominator would pass capBits bits (a list of
// many different fractions, or of decimals with hundreds of places).
bool ToCommonDenominator(const std::vector<const Rational*>& values, unsigned capBits, CommonDenominator& out);
bool ToCommonDenominator(const std::vector<Rational>& values, unsigned capBits, CommonDenominator& out);
// The same for extended reals, each exactly the binary fraction it is; the
// common denominator is a power of two. False for a value that is not
// finite, or when a numerator or the denominator would pass capBits bits.
bool BinaryCommonDenominator(const std::vector<Extended>& values, unsigned capBits, CommonDenominator& out);

// The values of a list, then `also` when given, over one denominator: their
// exact values when that stays within capBits bits, else the values they
// were read as (binary fractions, whose common denominator stays small for
// the numbers a field takes).
CommonDenominator CommonOfTyped(const std::vector<TypedNumber>& values, unsigned capBits,
                                const TypedNumber* also = nullptr);

// The number of bits of |n| (0 for 0).
unsigned BitsOf(const BigInteger& n);

// √q for q ≥ 0, cut after 45 significant digits: the texts round at most 18
// digits half up from the first 40 digits of a value, which are the same for
// this cut and for √q itself.
Rational RootForText(const Rational& q);

}  // namespace zw
