#pragma once
// Systems of n linear equations in n variables, callable without a window:
// Gauss elimination to row echelon form (ref) and reduced row echelon form
// (rref), the solution set in set notation with up to five parameters, and
// the memo lines of the window.
//
// A system whose every cell was typed exactly is solved in exact rationals
// (fraction-free elimination): its verdict, its rank and every shown digit
// are then those of the typed system. A system with a cell that is not
// exact (π, √2, sin 1: known to about 40 digits) is eliminated exactly on
// its cells' rationals too, and what the cells' accuracy leaves open is
// said so: a verdict only where every system within it shares it
// (kernel/MatrixBounds.h), digits only where they are certain. Past the
// exact path's time budget, an inverse verified in 50-digit floats takes
// the place of the exact one.
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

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
  // Cells that are not exact only: the systems within the cells' accuracy
  // may differ in rank (or it cannot be proven that they do not): message
  // 56, "Rang innerhalb der Genauigkeit der Einträge nicht entscheidbar".
  RankOpen,
  // A unique solution (or family) proven, of which an entry has no digit
  // that every system within the cells' accuracy shares: message 57.
  DigitsOpen,
};

struct LgsSolution {
  LgsOutcome outcome = LgsOutcome::Universal;
  // "L = { ( 1; 1)}", "L = { ( 4-2s-3t; s; t ) | s,t Є R }", "L = { }", ...;
  // empty for Universal, RankOpen and DigitsOpen, whose lines are messages
  // 37, 56 and 57 of the user's language.
  std::u16string text;
  // Row echelon and reduced row echelon form with variable k in column k and
  // the right sides in column n + 1; all zero when every entry of the system
  // is exactly 0.
  Matrix ref{}, rref{};
  // Whether the exact path ran; then ref and rref are the nearest extended
  // reals of these (n × (n + 1)).
  bool exact = false;
  std::optional<RationalMatrix> exactRef, exactRref;
  // Whether some cell is not exact: then ref and rref are the midpoints of
  // what every system within the cells' accuracy holds, and these their
  // texts at eight digits, row by row (n × (n + 1)); empty when an entry
  // has no certain digit.
  bool bounded = false;
  std::vector<std::u16string> refTexts, rrefTexts;
};

// A is the augmented system: rows 1..n, coefficients in columns 1..n, right
// sides in column n + 1 (1 ≤ n ≤ 29). A is not changed. Exactly on the
// cells' rationals when that fits budgetNs, else in verified 50-digit
// floats (budget 0: always).
LgsSolution SolveLGS(const MatrixReading& A, int n, double budgetNs = ExactBudgetNs);
// The system of the decimals the extended reals stand for (the shortest
// that read back as them), as if typed.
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
// 56 when the rank is open within the cells' accuracy, 57 when an entry
// has no certain digit). Numbers of the exact path are its exact values
// rounded once; those of cells that are not exact show their certain
// digits.
QStringList LgsMemoLines(const MatrixReading& A, int n, const LgsSolution& solution, bool showRef, bool showRref);
QStringList LgsMemoLines(const Matrix& A, int n, const LgsSolution& solution, bool showRef, bool showRref);

// The topic's texts in German, English and French (RegisterLinalgStatTopics).
void RegisterLgsTexts();

}  // namespace zw
