#pragma once
// What the matrix and vector topics share without a window: matrices and
// column vectors as memo lines.
#include <QStringList>
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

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

// The kind letter of the cells of matrices and the coordinates of vectors:
// any term, and a term whose enclosure holds 0 (sin(pi)) reads as 0 within
// its accuracy (kernel/CheckedInput.h).
inline constexpr char16_t MatrixCellKind = u'c';

// A cell (or coordinate) that read with no exact value: the rational it
// stands for and how far its true value may lie from it (its term to about
// 40 digits where that can be enclosed, else its extended real and the
// radius of the reading; nodesLeft: what remains of the reading's budget of
// 40-digit evaluations, kernel/CloseTerm.h). `tree`: the tree its reading
// built (ReadValueExact).
void InexactCell(const FormulaTree& tree, const TypedNumber& value, Rational& centre, Extended& radius,
                 std::size_t& nodesLeft);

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

// The 3 × 3 matrix with the columns a, b, c (x, y, z in rows 1..3).
Matrix ColumnsMatrix(const TVec3& a, const TVec3& b, const TVec3& c);

}  // namespace zw
