#pragma once
// What the matrix and vector topics share without a window: matrices and
// column vectors as memo lines.
#include <QStringList>
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "kernel/CloseTerm.h"
#include "kernel/ExactNumber.h"
#include "kernel/Types.h"

namespace zw {

class RationalMatrix;
struct MatrixReading;
struct TypedVec3;

// The messages (page IMeldung) of results that cells which are not exact
// leave open: "Rang innerhalb der Genauigkeit der Einträge nicht
// entscheidbar" and "Ziffern innerhalb der Genauigkeit der Einträge nicht
// bestimmt".
inline constexpr int RankOpenMessage = 56;
inline constexpr int DigitsOpenMessage = 57;

// The text of entry (i, j) at eight digits, or of its magnitude: the exact
// value rounded once when there is one (an entry that is not 0 never reads
// as 0), else FormatRealVisible of the extended real.
using EntryText = std::function<std::u16string(int i, int j, bool magnitude)>;
EntryText EntryTexts(const Matrix& m, const RationalMatrix* exact);
// The texts given, row by row with `cols` entries each (a magnitude drops
// the sign).
EntryText TextsEntry(std::vector<std::u16string> texts, int cols);
// The cells of a reading: exact values rounded once; where a cell is not
// exact, the digits its term is known to (0 where it is 0 at the matrix's
// precision); a matrix made in code, its extended reals.
EntryText ReadingTexts(const MatrixReading& reading, int rows, int cols);
// The text of a cell or coordinate within radius of centre: the digits the
// bound makes certain (at most `digits`); 0 where the bound lies within
// CellZeroBound of 0 (sin(pi) enclosed at the most bits); else message 57.
inline constexpr Extended CellZeroBound = 1e-4900L;
std::u16string BoundedCellText(const Rational& centre, Extended radius, int digits);
// The most bits a cell whose close bound leaves no digit certain is
// enclosed in again (within its reading's budget).
inline constexpr long CloseCellMostBits = 65536;

// The kind letter of the cells of matrices and the coordinates of vectors:
// any term, read by the one rule of every number field (a term whose value
// is 0, sin(pi), reads as 0: kernel/CheckedInput.h).
inline constexpr char16_t MatrixCellKind = u'c';

// What one reading's close enclosures may take (kernel/CloseTerm.h): nodes
// of the terms' trees at 168 bits, and nodes times bits of the closer ones
// for cells whose bound leaves no digit certain (a function of 43,008 bits
// costs milliseconds: a dozen cells such as sin(pi), whose bound holds 0 at
// every precision, take it all).
struct CloseBudget {
  std::size_t nodes = CloseTermNodeBudget;
  long closer = 2000L * 1024;
};

// A cell (or coordinate) that read with no exact value: the rational it
// stands for and how far its true value may lie from it (its term to about
// 40 digits where that can be enclosed, and closer, up to CloseCellMostBits,
// where that leaves no digit certain; else its extended real and the radius
// of the reading). `tree`: the tree its reading built (ReadValueExact).
void InexactCell(const FormulaTree& tree, const TypedNumber& value, Rational& centre, Extended& radius,
                 CloseBudget& budget);

// The cells text(r, c) of rows × cols read with kind 'f' (they passed the
// check): each cell's exact value where it has one (the fraction its term
// gives, not necessarily in lowest terms), else its extended real and the
// radius of its term; the exact matrix when every cell is exact.
MatrixReading ReadCells(const std::function<std::u16string(int r, int c)>& text, int rows, int cols);

// A matrix made in code read as if its extended reals were typed: each as
// the decimal it stands for (the shortest that reads back as it), so that
// 0,1 read into an extended real is 1/10 again.
MatrixReading DecimalReading(const Matrix& m, int rows, int cols);

// A vector made in code read as if typed: its coordinates as the decimals
// they stand for, exact.
TypedVec3 DecimalVector(const TVec3& v);

// The lines of FormatMatrixLines (kernel/FormatGeometry.h): each row between
// the bracket glyphs, entries with eight digits right-aligned in their column.
QStringList MatrixMemoLines(const Matrix& m, int rows, int cols);
// The same from the exact values when there are (exact may be null).
QStringList MatrixMemoLines(const Matrix& m, const RationalMatrix* exact, int rows, int cols);
// The same of any entry texts.
QStringList MatrixMemoLines(const EntryText& text, int rows, int cols);

// The three lines of FormatColumnVector: the coordinates with 12 digits
// between brackets.
std::array<QString, 3> ColumnVectorLines(const TVec3& v);
// The echo of a vector as read: exact (or made in code) as ColumnVectorLines;
// with coordinates typed as terms, each from its bound (12 digits at most).
std::array<QString, 3> TypedVectorLines(const TypedVec3& v);

// The 3 × 3 matrix with the columns a, b, c (x, y, z in rows 1..3).
Matrix ColumnsMatrix(const TVec3& a, const TVec3& b, const TVec3& c);

}  // namespace zw
