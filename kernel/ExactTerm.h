#pragma once
// What the exact reading of typed numbers (ExactNumber.h) needs beyond it
// where terms are built from results: the exact value of a term text, the
// decimal an extended real stands for, and the exact text of a value that a
// term can take in.
#include <optional>
#include <string>

#include "kernel/ExactNumber.h"

namespace zw {

// The exact value of a term text (ExactValueOf of its tree); nothing when it
// does not read or is not exact.
std::optional<Rational> ExactValueOfTerm(const std::u16string& text);
// The same as a fraction not necessarily in lowest terms, with another bit
// cap (ExactFractionOf).
std::optional<ExactFraction> ExactFractionOfTerm(const std::u16string& text, unsigned bitCap);

// The decimal the extended real stands for: the shortest one that reads
// back as x (0,1 for the extended real nearest to 1/10); beyond the exact
// reading's bits the binary value itself.
Rational ShortestDecimal(Extended x);

// "p" or "p/q" in lowest terms, "-" in front of a negative value: a text the
// evaluator reads back as exactly x. A whole number of more digits than the
// extended range holds is written in parts of 4,000 digits,
// "(c·10^4000 + c′)", so that the text still reads (exactly).
std::u16string ExactText(const Rational& x);
std::u16string ExactText(const ExactFraction& x);

}  // namespace zw
