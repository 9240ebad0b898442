#pragma once
// What the matrix and vector topics share without a window: matrices and
// column vectors as memo lines.
#include <QStringList>
#include <array>
#include <functional>
#include <string>

#include "kernel/Types.h"

namespace zw {

class RationalMatrix;

// The text of entry (i, j) at eight digits, or of its magnitude: the exact
// value rounded once when there is one (an entry that is not 0 never reads
// as 0), else FormatRealVisible of the extended real.
using EntryText = std::function<std::u16string(int i, int j, bool magnitude)>;
EntryText EntryTexts(const Matrix& m, const RationalMatrix* exact);

// The lines of FormatMatrixLines (kernel/FormatGeometry.h): each row between
// the bracket glyphs, entries with eight digits right-aligned in their column.
QStringList MatrixMemoLines(const Matrix& m, int rows, int cols);
// The same from the exact values when there are (exact may be null).
QStringList MatrixMemoLines(const Matrix& m, const RationalMatrix* exact, int rows, int cols);

// The three lines of FormatColumnVector: the coordinates with 12 digits
// between brackets.
std::array<QString, 3> ColumnVectorLines(const TVec3& v);

// The 3 × 3 matrix with the columns a, b, c (x, y, z in rows 1..3).
Matrix ColumnsMatrix(const TVec3& a, const TVec3& b, const TVec3& c);

}  // namespace zw
