#pragma once
// Exact values of what a user types. A decimal number or a fraction, or a
// term built from them with + − · / and whole powers, is an exact rational;
// computing with it exactly and rounding once, when the result is shown,
// keeps every shown digit true where binary floats lose digits (0,1 or 1/3
// are rounded before any arithmetic starts) or whole verdicts (a pivot
// taken for 0, two roots merged).
//
// Boost stays out of CheckedInput.h and Format.h: only the code that
// computes exactly includes this header.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <boost/multiprecision/cpp_int.hpp>

#include "kernel/Types.h"

namespace zw {

struct FormulaTree;
struct TypedTerm;

using BigInteger = boost::multiprecision::cpp_int;
using Rational = boost::multiprecision::cpp_rational;

// An exact reading gives up beyond this many bits in a numerator or a
// denominator (then the float reading stands alone): the float reading
// accepts 1,0000001^100000, whose exact value has millions of bits.
inline constexpr unsigned ExactBitCap = 4096;

// Whether numerator and denominator both stay below ExactBitCap bits: a
// value computed further exactly from exact values checks it too.
bool WithinExactBitCap(const Rational& r);

// An exact value as a numerator over a positive denominator, not
// necessarily in lowest terms. Long runs of exact arithmetic (the terms and
// partial sums of a sequence, thousands of bits each) stay fraction-free: a
// gcd of such numbers costs milliseconds, and a cpp_rational takes one at
// every step. A sum extends the denominator only by what the other
// denominator adds (their lcm), a product multiplies; a value is reduced
// where a bit cap or a text needs its lowest terms.
struct ExactFraction {
  BigInteger num = 0;
  BigInteger den = 1;  // > 0
};
// The greatest common divisor of |a| and |b| (0 when both are 0), by
// Lehmer's method: a word of quotients per pass over the digits.
BigInteger Gcd(BigInteger a, BigInteger b);
// The value in lowest terms.
ExactFraction Reduced(const ExactFraction& f);
Rational RationalOf(const ExactFraction& f);
ExactFraction FractionOf(const Rational& r);
// a + b over the lcm of the denominators (no gcd where one divides the
// other).
ExactFraction Sum(const ExactFraction& a, const ExactFraction& b);
// Whether the value in lowest terms has fewer than bitCap bits in its
// numerator and its denominator; f is reduced first when it is beyond.
bool FitsBitCap(ExactFraction& f, unsigned bitCap);

// A number as typed: its value as an extended real, and its exact value when
// the text is exact (decimals, fractions, + − · /, whole powers).
struct TypedNumber {
  Extended x = 0;
  std::optional<Rational> exact;
  // How far the true value may lie from x: 0 when x is it; for an exact
  // value, the rounding of x; for a term with π, √, sin, … the bound of its
  // interval evaluation (kernel/TermEnclosure.h); +∞ when it has none.
  Extended radius = 0;
  // A typed term with no exact value (π, √2, sin 1), as it was read (its
  // tree and angle mode): what repeats the given value encloses it again at
  // as many bits as its digits take (FormatRealEcho). Empty for an exact
  // value and for a value the program computed.
  std::shared_ptr<const TypedTerm> term = nullptr;
};

// The exact value of a term tree, or nothing when the term holds a function
// or constant (π, e, √, sin, x), a power whose exponent is not an exact whole
// number, a division by 0, or an intermediate beyond ExactBitCap bits.
std::optional<Rational> ExactValueOf(const FormulaTree& tree);
// Whether a term in x reads exactly at an exact x: numbers, + − · /, whole
// powers, x, abs and sqr (no other name, no constant).
bool ExactInX(const FormulaTree& tree);
// The exact value of such a term at x; nothing where it is not exact there
// (a division by 0, a power beyond the bit cap) or not ExactInX.
std::optional<Rational> ExactValueAt(const FormulaTree& tree, const Rational& x);
// Either of the two as a fraction that need not be in lowest terms: without
// x (null) names are refused. `bitCap` in place of ExactBitCap: the
// sequences keep exact terms of many thousand bits.
std::optional<ExactFraction> ExactFractionOf(const FormulaTree& tree, const Rational* x, unsigned bitCap);
// The same of a tree with slots (FormulaNode::slot): slot(k) is the exact
// value of slot k, or null where it has none (then neither has the term).
using ExactSlots = std::function<const ExactFraction*(std::size_t)>;
std::optional<ExactFraction> ExactFractionOf(const FormulaTree& tree, const Rational* x, unsigned bitCap,
                                             const ExactSlots& slot);

// base^exponent where the exponent is an exact whole number (0^0 = 1, as
// the evaluation gives it); nothing for another exponent, 0 to a negative
// one, or a power beyond bitCap bits.
std::optional<ExactFraction> ExactWholePower(const ExactFraction& base, const ExactFraction& exponent,
                                             unsigned bitCap);

// The exact value of the number whose digits begin at `from` of a tree's
// normalised text (FormulaNode::textFrom): digits, an optional fraction, an
// optional "E" with sign and digits. Nothing for a number of more digits
// than ExactBitCap bits hold (about 1,260) or a power of ten beyond the cap.
std::optional<Rational> ExactNumberAt(const std::u16string& text, std::size_t from);

// The extended real nearest to r (ties to even). r must lie within the
// extended range, which every value below ExactBitCap bits does.
Extended NearestExtended(const Rational& r);
// The same of num/den (den ≠ 0 of either sign), not reduced by their gcd:
// the results of fraction-free elimination share one denominator, and a gcd
// per number would cost more than the elimination.
Extended NearestExtended(const BigInteger& num, const BigInteger& den);

// The exact value of a text ReadValue accepts: ReadValue's acceptance, kind
// check and value are unchanged (an empty text is exactly 0); value.exact is
// set when the text is exact. For kind 'i' the exact value is the rounded
// whole number. When exact, value.x is NearestExtended of it. value.radius
// bounds how far the true value lies from value.x.
void ReadValueExact(const std::u16string& text, TypedNumber& value, char16_t kind,
                    std::int32_t& ok);
// The same with the exact value as a fraction not necessarily in lowest
// terms, into `exact` (value.exact stays empty): no gcd is taken, which for
// a grid of values of thousands of bits each costs more than all the rest
// of their reading.
void ReadValueExact(const std::u16string& text, TypedNumber& value, std::optional<ExactFraction>& exact,
                    char16_t kind, std::int32_t& ok);
// The same that also hands back the tree of the accepted term (empty for an
// empty text), from which a closer enclosure is taken (CloseTerm.h): the
// text is read once.
void ReadValueExact(const std::u16string& text, TypedNumber& value, std::optional<ExactFraction>& exact,
                    char16_t kind, std::int32_t& ok, FormulaTree& tree);

// The exact value of a finite extended real (every binary float is a
// rational).
Rational ExactOf(Extended x);

// Number texts of an exact value, rounded once, half up, from its exact
// digits; the layouts are those of the Extended overloads (Format.h). Unlike
// FormatReal(int, Extended), a value that is not 0 never reads as 0: below
// the fixed range it is written with its exponent ("1E-30").
std::u16string FormatReal(int digits, const Rational& r);
std::u16string FormatGeneral(int digits, const Rational& r);
// The same of num/den (den ≠ 0 of either sign, not necessarily reduced).
std::u16string FormatReal(int digits, const BigInteger& num, const BigInteger& den);
std::u16string FormatGeneral(int digits, const BigInteger& num, const BigInteger& den);
// r exactly where its decimal has at most 18 significant digits (so that a
// number a formula is built from shows all of it: FormatGeneral's layout,
// "2,25", "1E-24"), else FormatReal(digits, r).
std::u16string FormatRealExactOr(int digits, const Rational& r);
// r exactly, as a field takes it (what a dialog computes from typed
// numbers, such as the constant of a line through two points typed far from
// the origin): its whole decimal where it has one of at most 60 characters
// ("-1501415780908777520,8521"), else the fraction ("1/3"); either reads
// back as r. Beyond that length FormatReal(18, r).
std::u16string FormatExact(const Rational& r);
// r with every digit of its decimal, in FormatGeneral's layout up to 18
// digits ("2,25", "1E-24") and in fixed notation beyond where the digits
// reach the units place ("1000000000002000000000002",
// "1000000000000,000001"): where r has a finite decimal of at most
// `longest` significant digits; else nothing (1/3, or too long to show).
std::optional<std::u16string> FormatDecimalExactly(const Rational& r, int longest = 60);
// The decimal those texts show: r rounded once, half up, to `digits`
// (1..18) significant digits.
Rational RoundedDecimal(const Rational& r, int digits);
// FormatTerm of an exact value: " + 1,5" or " – 2" (" + 2E-20"), zeros
// appended as there.
std::u16string FormatTerm(int digits, const Rational& r);

}  // namespace zw
