#pragma once
// Systems of n linear equations in n variables, callable without a window:
// Gauss elimination to row echelon form (ref) and reduced row echelon form
// (rref), the solution set in set notation with up to five parameters, and
// the memo lines of the window.
//
// A system whose every cell was typed exactly is solved in exact rationals
// (fraction-free elimination): its verdict, its rank and every shown digit
// are then those of the typed system. Any other (a cell with π, √2, ...; or
// numbers too long for the exact path's time budget) is solved in extended
// reals with zero tests relative to each row's scale.
#include <QStringList>
#include <optional>
#include <string>

#include "kernel/ExactMatrix.h"
#include "kernel/Types.h"

namespace zw {

// Orders of the window (the matrix holds n + 1 ≤ 30 columns).
inline constexpr int LgsMinOrder = 2;
inline constexpr int LgsMaxOrder = 25;

enum class LgsOutcome {
  Unique,      // one solution
  Parametric,  // a solution set with one to five parameters
  Wide,        // more than five free variables: " Dimension > 5 "
  None,        // no solution: "L = { }"
  Universal,   // every x solves it (all coefficients and right sides 0)
  // In extended reals only: a unique solution whose shown digits the
  // rounding of the cells and the condition of the system leave uncertain
  // (message 6, "Keine eindeutige Lösung", in place of wrong digits).
  Uncertain,
};

struct LgsSolution {
  LgsOutcome outcome = LgsOutcome::Universal;
  // "L = { ( 1; 1)}", "L = { ( 4-2s-3t; s; t ) | s,t Є R }", "L = { }", ...;
  // empty for Universal and Uncertain, whose lines are messages 37 and 6 of
  // the user's language.
  std::u16string text;
  // Row echelon and reduced row echelon form with variable k in column k and
  // the right sides in column n + 1; all zero when every entry of the system
  // is exactly 0.
  Matrix ref{}, rref{};
  // Whether the exact path ran; then ref and rref are the nearest extended
  // reals of these (n × (n + 1)).
  bool exact = false;
  std::optional<RationalMatrix> exactRef, exactRref;
};

// A is the augmented system: rows 1..n, coefficients in columns 1..n, right
// sides in column n + 1 (1 ≤ n ≤ 29). A is not changed. Exact when A.exact
// is set and the exact path fits its budget, else in extended reals.
LgsSolution SolveLGS(const MatrixReading& A, int n);
// The system in extended reals.
LgsSolution SolveLGS(const Matrix& A, int n);

// x rounded at the 14th decimal as Int(x·10^14 + 0.5) / 10^14 (Int toward
// zero, so not symmetric: −1.5e-14 ≤ x < 0.5e-14 gives 0): the test of a
// reduced pivot against 1 in the solution set, never a printed value.
Extended Round14(Extended x);
// The term x·name: x rounded at the 14th decimal, "" for 0, name for 1,
// "-" + name for −1, else nine significant digits and the name ("-2,5t").
// Rounded, not truncated: the rounding noise of a coefficient 1 falls on
// either side of it (0,99999999999999998 or 1,00000000000000002, depending
// on the power of ten the system is written in), and both are the bare name.
std::u16string FormatCoefficient(const std::u16string& name, double x);
// The same with "+" in front of a positive term that shows.
std::u16string FormatSignedCoefficient(const std::u16string& name, double x);
// The term of an exact coefficient: "" for 0, name for 1, "-" + name for
// −1, else nine significant digits of the exact value rounded once (a value
// that is not 0 never reads as 0), with "+" in front of a positive one.
std::u16string FormatSignedCoefficient(const std::u16string& name, const Rational& x);

// The memo: an empty line, the equations, optionally ref(A) and rref(A),
// an empty line and the solution set (message 37 when every x solves it,
// 6 when the digits of a unique solution are uncertain). Numbers of the
// exact path are its exact values rounded once.
QStringList LgsMemoLines(const MatrixReading& A, int n, const LgsSolution& solution, bool showRef, bool showRref);
QStringList LgsMemoLines(const Matrix& A, int n, const LgsSolution& solution, bool showRef, bool showRref);

// The topic's texts in German, English and French (RegisterLinalgStatTopics).
void RegisterLgsTexts();

}  // namespace zw
