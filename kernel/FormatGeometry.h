#pragma once
// Texts of points, line and plane equations, column vectors and matrices.
// Equation coefficients are first brought to a normal form (scaled to whole
// numbers, divided by their common divisor, signs arranged).
#include <functional>
#include <string>
#include <vector>

#include "kernel/Types.h"

namespace zw {

std::u16string FormatPoint2(const std::u16string& name, const TVec2& p, int width);
std::u16string FormatPoint2Zeros(const std::u16string& name, const TVec2& p, int width);
std::u16string FormatPoint2Indexed(const std::u16string& name, int index, const TVec2& p,
                                   int width);
std::u16string FormatPoint3(const std::u16string& name, const TVec3& p, int width);
// A typed value repeated in a memo: FormatReal(digits, x) when that states x,
// else the fewest significant digits (up to 18) that do, so that a typed
// decimal shows as typed. A text states x when it reads back as x within
// what reading a typed value may have rounded (ReadingNoise).
std::u16string FormatRealEcho(int digits, Extended x);
// Typed points repeated: FormatPoint2 and FormatPoint3 with FormatRealEcho.
std::u16string FormatPoint2Echo(const std::u16string& name, const TVec2& p, int width);
std::u16string FormatPoint3Echo(const std::u16string& name, const TVec3& p, int width);
std::u16string FormatFirstCoefTerm(const std::u16string& name, Extended c);
std::u16string FormatCoefTerm(const std::u16string& name, Extended c);
void NormalizeCoefs3(Extended& a, Extended& b, Extended& c);
void NormalizeCoefs4(Extended& a, Extended& b, Extended& c, Extended& d);
std::u16string FormatLineEquation(Extended a, Extended b, Extended c);
std::u16string FormatLineEquation6(Extended a, Extended b, Extended c);
std::u16string FormatLineEquationRec(const TDrei& line);
// A typed line repeated in a memo: its normal form when that is whole
// numbers below 10^digits, else the coefficients as typed (FormatRealEcho);
// either states the line that was typed.
std::u16string FormatLineEquationEcho(Extended a, Extended b, Extended c, int digits = 8);
std::u16string FormatLineEquationNamed(const std::u16string& name1, const std::u16string& name2,
                                       Extended a, Extended b, Extended c);
std::u16string FormatPlaneEquation(const TVec4& plane);
// A typed plane repeated in a memo: its normal form when that is whole
// numbers of at most eight digits, else the coefficients as typed.
std::u16string FormatPlaneEquationEcho(const TVec4& plane);
void FormatColumnVector(std::u16string& line1, std::u16string& line2, std::u16string& line3,
                        Extended x, Extended y, Extended z);
// FormatColumnVector of a typed vector repeated in a memo: its numbers by
// FormatRealEcho.
void FormatColumnVectorEcho(std::u16string& line1, std::u16string& line2, std::u16string& line3, Extended x,
                            Extended y, Extended z);
// A column vector's pieces, for lines that set them by pixel width: the
// bracket pieces of its three lines (as FormatColumnVector draws them) and
// its numbers (12 digits, or as typed with `echo`) without padding.
struct ColumnVectorPieces {
  std::u16string left[3], number[3], right[3];
};
ColumnVectorPieces FormatColumnVectorPieces(Extended x, Extended y, Extended z, bool echo = false);
void FormatFractionVector(std::u16string& line1, std::u16string& line2, std::u16string& line3,
                          Extended num1, Extended den1, Extended num2, Extended den2,
                          Extended num3, Extended den3);
// Clears list and adds one bracketed line per matrix row (rows 1..rows,
// columns 1..cols), each entry with eight digits (FormatRealVisible: an
// entry that is not 0 never reads as 0).
void FormatMatrixLines(const Matrix& m, int rows, int cols, std::vector<std::u16string>& list);
// The same lines from the entries' texts: text(i, j, magnitude) is entry
// (i, j)'s text, or its magnitude's (which sets the column widths).
void FormatMatrixLines(int rows, int cols, const std::function<std::u16string(int i, int j, bool magnitude)>& text,
                       std::vector<std::u16string>& list);

}  // namespace zw
