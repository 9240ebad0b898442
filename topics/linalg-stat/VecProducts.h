#pragma once
// Scalar, vector and triple products of vectors of space, callable without
// a window: the memo lines of the three windows.
#include <QStringList>

#include "kernel/ExactMatrix.h"
#include "kernel/Types.h"

namespace zw {

class TextMeasurer;

// Vectors whose coordinates were all typed exactly are multiplied exactly:
// a product that is 0 reads 0 (not the rounding noise of 0,1·0,2 − 0,2·0,1),
// and every shown digit is the exact value's.

// a·b, the lengths of a and b and, when neither is 0, the enclosed angle in
// degrees; labels aligned in the memo's font.
QStringList SProdMemoLines(const TypedVec3& a, const TypedVec3& b, const TextMeasurer& memoFont);
QStringList SProdMemoLines(const TVec3& a, const TVec3& b, const TextMeasurer& memoFont);
// a × b and its length.
TVec3 CrossProduct(const TVec3& a, const TVec3& b);
TypedVec3 CrossProduct(const TypedVec3& a, const TypedVec3& b);
QStringList VProdMemoLines(const TypedVec3& a, const TypedVec3& b);
QStringList VProdMemoLines(const TVec3& a, const TVec3& b);
// (a × b)·c, the determinant of the matrix with the columns a, b, c.
Extended TripleProduct(const TVec3& a, const TVec3& b, const TVec3& c);
QStringList SpatMemoLines(const TypedVec3& a, const TypedVec3& b, const TypedVec3& c);
QStringList SpatMemoLines(const TVec3& a, const TVec3& b, const TVec3& c);

// A length √q: "√2 = 1,4142136" when it is not whole and q has at most two
// decimals, else the length alone; the radicand shows every digit it has
// (of an exact q: FormatLength, no root form where it has no short text).
QString LengthText(Extended q);
QString LengthText(const Rational& q);

void RegisterVecProductTexts();

}  // namespace zw
