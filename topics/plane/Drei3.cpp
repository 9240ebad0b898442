/*
 * Solves the triangle spanned by three vertices with the shared triangle solver and renders it as
 * memo lines after one blank line.
 */
#include "topics/plane/Drei3.h"

namespace zw {

TriangleData SolveDrei3(const TVec2& A, const TVec2& B, const TVec2& C, const std::vector<TypedNumber>& typed) {
  return SolveTriangleAt(A, B, C, 8, typed);
}

QStringList Drei3MemoLines(const TriangleData& t, const TextMeasurer& font) {
  QStringList lines{QStringLiteral(" ")};
  AppendTriangleBlock(lines, font, TriangleBlockColumns(font, false, QStringLiteral(":       ")), t, true);
  return lines;
}

}  // namespace zw
