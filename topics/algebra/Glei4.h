#pragma once
// Equations up to degree four: the solve without a window. Rational roots
// are split off exactly, the others are isolated exactly and shown with every
// digit certain; distinct roots are never merged.
#include <QStringList>
#include <array>
#include <string>

namespace zw {

// The five coefficient cells a (x⁴) .. e (the constant).
using Glei4Cells = std::array<std::u16string, 5>;

// The worksheet key of cell i (0 = a .. 4 = e).
std::string Glei4CellKey(int cell);

// Whether a cell's text is a coefficient the solve takes: fraction text
// (empty, a whole number, a fraction, a mixed number, a decimal) within
// 32 bits; a formula such as "2*3" is not.
bool Glei4CellReads(const std::u16string& text);

// The memo lines of one solve: the equation (and, when it differs, its
// factorised form), "L = {…}" and two empty lines; all coefficients 0 give
// "0 = 0  " + `identityText` and one empty line. Throws InputRejected
// (message 22) with the key of a cell that is not fraction text (a formula,
// a number beyond 32 bits); CalcFailure(21) would stand for a coefficient
// beyond PolyCoefficientBits, which five cells cannot reach.
QStringList Glei4Lines(const Glei4Cells& cells, const QString& identityText);

// The topic's text page in German, English and French (called by
// RegisterAlgebraTopics).
void RegisterGlei4Texts();

}  // namespace zw
