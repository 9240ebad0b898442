#pragma once
// Texts of points, line and plane equations, column vectors and matrices.
// Equation coefficients are first brought to a normal form (scaled to whole
// numbers, divided by their common divisor, signs arranged).
#include <functional>
#include <string>
#include <vector>

#include "kernel/Types.h"

namespace zw {

// ---- texts at a figure's scale ----
// A memo's usual count of digits resolves a figure only near the origin: two
// spheres of radius 5 about x = 10^9 and x = 10^9 + 6 meet in the plane
// x = 1000000003, which eight digits write as x = 1E9, the plane through the
// first centre. A FigureScale sets how finely a figure's texts resolve it:
// to `digits` significant digits of its feature size (the smallest length
// that tells its parts apart: a radius, a distance of centres, a side).
// Every number of the figure then shows the digits that resolution takes (at
// least `digits`, at most 18), so that a printed point lies on the printed
// objects it belongs to within the digits shown, however far from the
// origin the figure lies. Without a feature size (0) every number shows
// `digits`, as the plain texts do.
class FigureScale {
public:
  explicit FigureScale(int digits) : digits_(digits) {}
  // The feature size becomes `length` when that is positive, finite and
  // smaller than the one so far.
  FigureScale& feature(Extended length);
  // The resolution (feature·10^(1 − digits)) becomes at most `unit` when
  // that is positive, at any digits: a figure given to a place resolves at
  // least to it.
  FigureScale& resolve(Extended unit);
  // The reach (the largest coordinate of the figure's points, which the
  // coefficients of its equations multiply) grows to the point's.
  FigureScale& reach(Extended coordinate);
  FigureScale& reach(const TVec2& p);
  FigureScale& reach(const TVec3& p);
  int digits() const { return digits_; }
  // The same figure's scale for texts of another number of digits.
  FigureScale at(int digits) const {
    FigureScale s = *this;
    s.digits_ = digits;
    return s;
  }
  Extended featureSize() const { return feature_; }
  Extended reachSize() const { return reach_; }
  // The significant digits (digits() to 18) of a number of this magnitude
  // whose last shown place must resolve `weight` times the figure's
  // resolution (feature·10^(1 − digits)).
  int digitsFor(Extended magnitude, Extended weight = 1) const;
  // The figure's resolution (feature·10^(1 − digits), or the place it was
  // given to where finer); 0 without a feature size.
  Extended resolution() const;

private:
  int digits_;
  Extended feature_ = 0, reach_ = 0, place_ = 0;
};

// A coordinate or a length of the figure.
std::u16string FormatReal(const FigureScale& scale, Extended x);
// FormatRealZeros with the digits the figure needs.
std::u16string FormatRealZeros(const FigureScale& scale, Extended x);
std::u16string FormatPoint2(const FigureScale& scale, const std::u16string& name, const TVec2& p);
std::u16string FormatPoint2Zeros(const FigureScale& scale, const std::u16string& name, const TVec2& p);
std::u16string FormatPoint3(const FigureScale& scale, const std::u16string& name, const TVec3& p);
// The equations of the figure's computed lines and planes, so that their
// points lie on them within the digits shown: in whole numbers where the
// coefficients are whole (for a line all three, x + 2·y = 4, else the
// normal alone, 146·x + 96·y = 121000000315,5; at most eight digits each),
// else with the normal's largest coefficient 1 and each other one to the
// figure's resolution over its reach; the constant exactly where its
// decimal is short, else to the figure's resolution (times the normal's
// length). The signs are all turned where most of them are negative. The
// floats may lie one rounding off a whole form (1/3, 1,5 and 2 give
// 2·x + 9·y = 12); ExactGeometry.h has the same of exact values.
std::u16string FormatLineEquation(const FigureScale& scale, Extended a, Extended b, Extended c);
std::u16string FormatLineEquation6(const FigureScale& scale, Extended a, Extended b, Extended c);
std::u16string FormatLineEquationNamed(const FigureScale& scale, const std::u16string& name1,
                                       const std::u16string& name2, Extended a, Extended b, Extended c);
std::u16string FormatPlaneEquation(const FigureScale& scale, const TVec4& plane);

// ---- plain texts ----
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
// The equations above of a figure without a scale: 8, 6 and 5 digits.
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
// The same with the digits of a figure's scale (of 12 digits).
void FormatColumnVector(const FigureScale& scale, std::u16string& line1, std::u16string& line2,
                        std::u16string& line3, Extended x, Extended y, Extended z);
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
ColumnVectorPieces FormatColumnVectorPieces(const FigureScale& scale, Extended x, Extended y, Extended z,
                                            bool echo = false);
// Three number texts as a column: a blank in place of the sign of a text
// without one, right-aligned between the brackets.
void FormatColumnOfTexts(std::u16string& line1, std::u16string& line2, std::u16string& line3,
                         const std::u16string& text1, const std::u16string& text2, const std::u16string& text3);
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
