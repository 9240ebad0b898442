#include "topics/linalg-stat/MatrixKit.h"

#include <cmath>
#include <string>
#include <vector>

#include "kernel/ExactMatrix.h"
#include "kernel/Format.h"
#include "kernel/FormatGeometry.h"

namespace zw {

EntryText EntryTexts(const Matrix& m, const RationalMatrix* exact) {
  if (exact)
    return [exact](int i, int j, bool magnitude) {
      const BigInteger& num = exact->numerator(i, j);
      return FormatReal(8, magnitude && num < 0 ? BigInteger(-num) : num, exact->denominator(i, j));
    };
  return [&m](int i, int j, bool magnitude) { return FormatRealVisible(8, magnitude ? std::fabs(m[i][j]) : m[i][j]); };
}

QStringList MatrixMemoLines(const Matrix& m, int rows, int cols) { return MatrixMemoLines(m, nullptr, rows, cols); }

QStringList MatrixMemoLines(const Matrix& m, const RationalMatrix* exact, int rows, int cols) {
  std::vector<std::u16string> list;
  FormatMatrixLines(rows, cols, EntryTexts(m, exact), list);
  QStringList lines;
  for (const std::u16string& s : list) lines << QString::fromStdU16String(s);
  return lines;
}

std::array<QString, 3> ColumnVectorLines(const TVec3& v) {
  std::u16string a, b, c;
  FormatColumnVector(a, b, c, v.x, v.y, v.z);
  return {QString::fromStdU16String(a), QString::fromStdU16String(b), QString::fromStdU16String(c)};
}

Matrix ColumnsMatrix(const TVec3& a, const TVec3& b, const TVec3& c) {
  Matrix m{};
  const TVec3* v[3] = {&a, &b, &c};
  for (int j = 1; j <= 3; ++j) {
    m[1][j] = v[j - 1]->x;
    m[2][j] = v[j - 1]->y;
    m[3][j] = v[j - 1]->z;
  }
  return m;
}

}  // namespace zw
