#pragma once
// Exact values of terms that hold only numbers, the four operations and
// whole powers ("1/3 + 2^70", "(12200160415121876738)+(7540113804746346429)"),
// read from the same tree the evaluator builds, and the one rounding of such
// a value for a text: what is typed exactly is computed exactly and rounded
// once, when it is shown. Boost is included here, not in the headers the
// many term readers include.
#include <boost/multiprecision/cpp_int.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "kernel/FormulaTree.h"
#include "kernel/Types.h"

namespace zw {

using Rational = boost::multiprecision::cpp_rational;

// The most bits an exact value carries (numerator and denominator
// together); a term whose value or any intermediate value needs more has no
// exact value and keeps its floating-point one.
inline constexpr unsigned ExactBitLimit = 4096;

// The exact value of the tree: numbers as written, negation, + − · /, and
// powers with a whole exponent. Nothing for a name (π, sin, x), a power with
// any other exponent, a division by 0, or a value beyond ExactBitLimit.
std::optional<Rational> ExactValueOfTree(const FormulaTree& tree);
// The same for a term text (nothing when it does not read).
std::optional<Rational> ExactValueOfTerm(const std::u16string& text);

// The exact value of a number as the evaluator writes and reads it:
// digits with an optional "." or "," and an optional exponent ("1,5E-20").
std::optional<Rational> ExactDecimal(std::u16string_view text);
// The decimal the extended real stands for: the shortest one that reads
// back as x (0,1 for the extended real nearest to 1/10).
Rational ShortestDecimal(Extended x);

// The extended real nearest to x (ties to even); ±inf beyond the range.
Extended NearestExtended(const Rational& x);
// x rounded to `digits` significant digits, halves away from 0, as the
// extended real nearest to that decimal: a text of at most 18 significant
// digits written from it shows exactly those digits.
Extended RoundedToDigits(const Rational& x, int digits);

// "p" or "p/q" in lowest terms, "-" in front of a negative value: a text the
// evaluator reads back as exactly x.
std::u16string ExactText(const Rational& x);
// Bits of numerator and denominator together.
unsigned ExactBits(const Rational& x);

}  // namespace zw
