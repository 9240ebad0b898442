#include "kernel/FormatGeometry.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>

#include "kernel/BasicMath.h"
#include "kernel/CalcFailure.h"
#include "kernel/Format.h"
#include "kernel/Geometry.h"
#include "kernel/KernelState.h"

namespace zw {

namespace {

// Coefficients are scaled by this before the common divisor is taken, so that
// up to ten decimals become whole numbers.
constexpr Extended CoefScale = 1e10L;

bool HasExponent(const std::u16string& s) { return s.find(u'E') != std::u16string::npos; }

// The numbers of an equation: results with k significant digits
// (FormatRealVisible), or a typed equation repeated (FormatRealEcho).
enum class Digits { Result, Echo };

std::u16string Number(Digits d, int k, Extended x) {
  return d == Digits::Echo ? FormatRealEcho(k, x) : FormatRealVisible(k, x);
}

// x as an added term: FormatTerm for a result, except that an exponent is
// written as in the first term (« + 1,5E10», not « + 1,5E0010»), so that
// an equation holds one exponent style; a typed value as typed.
std::u16string AddedTerm(Digits d, int k, Extended x) {
  if (d == Digits::Result) {
    std::u16string s = FormatTerm(k, x);
    if (!HasExponent(s)) return s;
  }
  const std::u16string sign = x >= 0 ? std::u16string(u" + ") : std::u16string(u" ") + ksym::EnDash + u" ";
  return sign + Number(d, k, fabsl(x));
}

// The digits of an equation's numbers: kCoef for the coefficients, kConst
// for the constant.
struct EquationDigits {
  int kCoef = 8, kConst = 8;
};

// «a·x + b·y = c» for normalised coefficients.
std::u16string LineEquationText(EquationDigits k, const std::u16string& name1, const std::u16string& name2,
                                Extended a, Extended b, Extended c, Digits d = Digits::Result) {
  std::u16string s;
  if (a == 1) s = name1;
  else if (a == -1) s = u"-" + name1;
  else if (a != 0) s = Number(d, k.kCoef, a) + ksym::MulDotSign + name1;

  if (b != 0) {
    if (a != 0) {
      if (b == 1) s += u" + " + name2;
      else if (b == -1) s += u" - " + name2;
      else s += AddedTerm(d, k.kCoef, b) + ksym::MulDotSign + name2;
    } else {
      if (b == 1) s += name2;
      else if (b == -1) s += u"-" + name2;
      else s += Number(d, k.kCoef, b) + ksym::MulDotSign + name2;
    }
  }
  return s + u" = " + Number(d, k.kConst, c);
}

std::u16string LineEquationText(int k, const std::u16string& name1, const std::u16string& name2, Extended a,
                                Extended b, Extended c, Digits d = Digits::Result) {
  return LineEquationText(EquationDigits{k, k}, name1, name2, a, b, c, d);
}

// A coefficient of a plane equation: the first one, or a later one.
std::u16string FirstCoefTerm(Digits d, const std::u16string& name, Extended c, int k = 8) {
  if (c == 0) return {};
  if (c == 1) return name;
  if (c == -1) return u"- " + name;
  return Number(d, k, c) + ksym::MulDotSign + name;
}

std::u16string LaterCoefTerm(Digits d, const std::u16string& name, Extended c, int k = 8) {
  if (c == 0) return {};
  if (c == 1) return u" + " + name;
  if (c == -1) return u" - " + name;
  return AddedTerm(d, k, c) + ksym::MulDotSign + name;
}

// The real a text stands for (with the regional separator), or NaN.
Extended ReadBack(const std::u16string& text) {
  std::string s;
  for (char16_t c : text) {
    if (c == kernelState().RegionalDecimalSeparator) s += '.';
    else if (c < 128) s += static_cast<char>(c);
    else return std::numeric_limits<Extended>::quiet_NaN();
  }
  Extended v = 0;
  const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
  if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return std::numeric_limits<Extended>::quiet_NaN();
  return v;
}

// Whether a text states x: it reads back as x within what reading a typed
// value may have rounded.
bool States(const std::u16string& text, Extended x) {
  const Extended v = ReadBack(text);
  if (x == 0) return v == 0;
  return fabsl(v - x) <= ReadingNoise * fabsl(x);
}

// Puts the three lines of a column between tall brackets (or "|" without
// Unicode), right-aligned to a common width.
// The bracket pieces of line k (0..2) of a column.
std::u16string leftPiece(int k) {
  static constexpr char16_t left[3] = {u'\u239B', u'\u239C', u'\u239D'};
  return kernelState().UnicodeOption ? std::u16string(1, left[k]) : u"|";
}
std::u16string rightPiece(int k) {
  static constexpr char16_t right[3] = {u'\u239E', u'\u239F', u'\u23A0'};
  return kernelState().UnicodeOption ? std::u16string(1, right[k]) : u"|";
}

void FrameColumn(std::u16string (&lines)[3]) {
  int w = 0;
  for (const auto& l : lines) w = std::max(w, static_cast<int>(l.size()));
  for (int k = 0; k < 3; ++k) lines[k] = leftPiece(k) + PadLeft(lines[k], w) + u" " + rightPiece(k);
}

}  // namespace

std::u16string FormatPoint2(const std::u16string& name, const TVec2& p, int width) {
  const int d = (width - 4) / 2;
  return name + u"(" + FormatReal(d, p.x) + u"|" + FormatReal(d, p.y) + u")";
}

std::u16string FormatPoint2Zeros(const std::u16string& name, const TVec2& p, int width) {
  const int d = (width - 4) / 2;
  return name + u"(" + FormatRealZeros(d, p.x) + u"|" + FormatRealZeros(d, p.y) + u")";
}

std::u16string FormatPoint2Indexed(const std::u16string& name, int index, const TVec2& p,
                                   int width) {
  return FormatPoint2(name + ksym::SubScriptDigits(index), p, width);
}

std::u16string FormatPoint3(const std::u16string& name, const TVec3& p, int width) {
  const int d = (width - 4) / 3;
  return name + u"(" + FormatReal(d, p.x) + u"|" + FormatReal(d, p.y) + u"|" +
         FormatReal(d, p.z) + u")";
}

namespace {

// ⌊log10 y⌋ for y > 0, exact at the powers of ten.
int DecimalExponent(Extended y) {
  int e = static_cast<int>(std::floor(std::log10(y)));
  if (std::pow(10.0L, e + 1) <= y) ++e;
  else if (std::pow(10.0L, e) > y) --e;
  return e;
}

}  // namespace

FigureScale& FigureScale::feature(Extended length) {
  length = fabsl(length);
  if (length > 0 && std::isfinite(length) && (feature_ == 0 || length < feature_)) feature_ = length;
  return *this;
}

FigureScale& FigureScale::resolve(Extended unit) {
  unit = fabsl(unit);
  if (unit > 0 && std::isfinite(unit) && (place_ == 0 || unit < place_)) place_ = unit;
  return *this;
}

FigureScale& FigureScale::reach(Extended coordinate) {
  if (std::isfinite(coordinate)) reach_ = std::max(reach_, fabsl(coordinate));
  return *this;
}

FigureScale& FigureScale::reach(const TVec2& p) { return reach(p.x).reach(p.y); }

FigureScale& FigureScale::reach(const TVec3& p) { return reach(p.x).reach(p.y).reach(p.z); }

int FigureScale::digitsFor(Extended magnitude, Extended weight) const {
  magnitude = fabsl(magnitude);
  Extended resolution = feature_ * std::pow(10.0L, 1 - digits_);
  if (place_ > 0 && (resolution == 0 || place_ < resolution)) resolution = place_;
  resolution *= fabsl(weight);
  if (!(magnitude > 0 && resolution > 0) || !std::isfinite(magnitude) || !std::isfinite(resolution)) return digits_;
  return std::clamp(DecimalExponent(magnitude) - DecimalExponent(resolution) + 1, digits_, 18);
}

std::u16string FormatReal(const FigureScale& scale, Extended x) { return FormatReal(scale.digitsFor(x), x); }

std::u16string FormatRealZeros(const FigureScale& scale, Extended x) { return FormatRealZeros(scale.digitsFor(x), x); }

std::u16string FormatPoint2(const FigureScale& scale, const std::u16string& name, const TVec2& p) {
  return name + u"(" + FormatReal(scale, p.x) + u"|" + FormatReal(scale, p.y) + u")";
}

std::u16string FormatPoint2Zeros(const FigureScale& scale, const std::u16string& name, const TVec2& p) {
  return name + u"(" + FormatRealZeros(scale, p.x) + u"|" + FormatRealZeros(scale, p.y) + u")";
}

std::u16string FormatPoint3(const FigureScale& scale, const std::u16string& name, const TVec3& p) {
  return name + u"(" + FormatReal(scale, p.x) + u"|" + FormatReal(scale, p.y) + u"|" + FormatReal(scale, p.z) + u")";
}

std::u16string FormatFirstCoefTerm(const std::u16string& name, Extended c) {
  return FirstCoefTerm(Digits::Result, name, c);
}

std::u16string FormatCoefTerm(const std::u16string& name, Extended c) {
  return LaterCoefTerm(Digits::Result, name, c);
}

std::u16string FormatRealEcho(int digits, Extended x) {
  std::u16string s = FormatReal(digits, x);
  if (!std::isfinite(x) || States(s, x)) return s;
  for (int n = 1; n < 18; ++n) {
    s = FormatGeneral(n, x);
    if (States(s, x)) return s;
  }
  return FormatGeneral(18, x);
}

std::u16string FormatPoint2Echo(const std::u16string& name, const TVec2& p, int width) {
  const int d = (width - 4) / 2;
  return name + u"(" + FormatRealEcho(d, p.x) + u"|" + FormatRealEcho(d, p.y) + u")";
}

std::u16string FormatPoint3Echo(const std::u16string& name, const TVec3& p, int width) {
  const int d = (width - 4) / 3;
  return name + u"(" + FormatRealEcho(d, p.x) + u"|" + FormatRealEcho(d, p.y) + u"|" + FormatRealEcho(d, p.z) + u")";
}

namespace {

// Scales the coefficients to whole numbers, divides them by the common
// divisor of (v0, v1) and (v[n-2], v[n-1]) and turns all signs when at least
// `negateFrom` of them are negative.
void ReduceCoefs(std::initializer_list<Extended*> coefs, int negateFrom) {
  const std::vector<Extended*> v(coefs);
  for (Extended* c : v) *c *= CoefScale;
  const Extended g = GcdReal(GcdReal(*v[0], *v[1]), GcdReal(*v[v.size() - 2], *v.back()));
  int negatives = 0;
  for (Extended* c : v) {
    *c /= g;
    negatives += *c < 0;
  }
  if (negatives >= negateFrom)
    for (Extended* c : v) *c = -*c;
}

// Whether the coefficients have the whole-number normal form: none other
// than 0 is so small that, scaled, it rounds to 0. Such a coefficient would
// not count in the common divisor, and the normal form would let its term
// read as 0 or vanish (1E-300·x = 0 as "x = 0"); an equation with one is
// written with its coefficients as given.
bool HasWholeForm(std::initializer_list<Extended> coefs) {
  for (Extended c : coefs)
    if (c != 0 && std::fabs(c * CoefScale) < 0.5L) return false;
  return true;
}

// Whether the normal form of a typed equation is exact: every coefficient,
// scaled, is below 2^63, where the scaling and the common divisor work on
// whole numbers without rounding.
bool HasExactWholeForm(std::initializer_list<Extended> coefs) {
  for (Extended c : coefs)
    if (!(std::fabs(c * CoefScale) < 0x1p63L)) return false;
  return HasWholeForm(coefs);
}

}  // namespace

void NormalizeCoefs3(Extended& a, Extended& b, Extended& c) {
  if (a == 0 && b == 0 && c == 0) return;
  ReduceCoefs({&a, &b, &c}, 2);
  if (a == 0 && b == 0) c = 1;
  if (b == 0 && c == 0) a = 1;
  if (a == 0 && c == 0) b = 1;
}

void NormalizeCoefs4(Extended& a, Extended& b, Extended& c, Extended& d) {
  ReduceCoefs({&a, &b, &c, &d}, 3);
  if (b == 0 && c == 0 && d == 0) a = 1;
  if (a == 0 && c == 0 && d == 0) b = 1;
  if (a == 0 && b == 0 && d == 0) c = 1;
  if (a == 0 && b == 0 && c == 0) d = 1;
}

namespace {

// The digits of an equation's numbers at the figure's scale, from its
// normal vector and constant: the constant places the line or plane to the
// figure's resolution (times the normal's length, which the constant
// carries), and each coefficient keeps that over the figure's reach (at
// least the distance of the line or plane from the origin).
EquationDigits DigitsAt(const FigureScale& scale, std::initializer_list<Extended> normal, Extended c) {
  Extended largest = 0;
  for (Extended x : normal) largest = std::max(largest, fabsl(x));
  if (!(largest > 0) || !std::isfinite(largest)) return {scale.digits(), scale.digits()};
  Extended sum = 0;
  for (Extended x : normal) sum += (x / largest) * (x / largest);
  const Extended length = largest * std::sqrt(sum);
  const Extended reach = std::max(scale.reachSize(), fabsl(c) / length);
  return {scale.digitsFor(largest * reach, length), scale.digitsFor(c, length)};
}

}  // namespace

std::u16string FormatLineEquation(const FigureScale& scale, Extended a, Extended b, Extended c) {
  if (HasWholeForm({a, b, c})) NormalizeCoefs3(a, b, c);
  return LineEquationText(DigitsAt(scale, {a, b}, c), u"x", u"y", a, b, c);
}

std::u16string FormatLineEquation(Extended a, Extended b, Extended c) {
  return FormatLineEquation(FigureScale(8), a, b, c);
}

std::u16string FormatLineEquation6(const FigureScale& scale, Extended a, Extended b, Extended c) {
  Extended na = a, nb = b, nc = c;
  if (HasWholeForm({a, b, c})) NormalizeCoefs3(na, nb, nc);
  // Coefficients without a small common form stay as given rather than
  // being printed scaled with an exponent.
  const EquationDigits k = DigitsAt(scale, {na, nb}, nc);
  if (HasExponent(FormatReal(k.kCoef, na)) || HasExponent(FormatReal(k.kCoef, nb)) ||
      HasExponent(FormatReal(k.kConst, nc)))
    return LineEquationText(DigitsAt(scale, {a, b}, c), u"x", u"y", a, b, c);
  return LineEquationText(k, u"x", u"y", na, nb, nc);
}

std::u16string FormatLineEquation6(Extended a, Extended b, Extended c) {
  return FormatLineEquation6(FigureScale(6), a, b, c);
}

std::u16string FormatLineEquationRec(const TDrei& line) {
  return FormatLineEquation6(line.a, line.b, line.c);
}

std::u16string FormatLineEquationEcho(Extended a, Extended b, Extended c, int digits) {
  if (HasExactWholeForm({a, b, c})) {
    Extended na = a, nb = b, nc = c;
    NormalizeCoefs3(na, nb, nc);
    const Extended limit = std::pow(10.0L, digits);
    bool whole = true;
    for (Extended v : {na, nb, nc}) whole = whole && v == std::trunc(v) && fabsl(v) < limit;
    if (whole) return LineEquationText(digits, u"x", u"y", na, nb, nc);
  }
  return LineEquationText(digits, u"x", u"y", a, b, c, Digits::Echo);
}

std::u16string FormatLineEquationNamed(const FigureScale& scale, const std::u16string& name1,
                                       const std::u16string& name2, Extended a, Extended b, Extended c) {
  if (HasWholeForm({a, b, c})) NormalizeCoefs3(a, b, c);
  return LineEquationText(DigitsAt(scale, {a, b}, c), name1, name2, a, b, c);
}

std::u16string FormatLineEquationNamed(const std::u16string& name1, const std::u16string& name2,
                                       Extended a, Extended b, Extended c) {
  return FormatLineEquationNamed(FigureScale(5), name1, name2, a, b, c);
}

namespace {

std::u16string PlaneEquationText(Digits d, Extended x, Extended y, Extended z, Extended t,
                                 EquationDigits k = EquationDigits{}) {
  std::u16string s;
  const std::u16string names[3] = {u"x", u"y", u"z"};
  const Extended coefs[3] = {x, y, z};
  for (int i = 0; i < 3; ++i) {
    if (coefs[i] == 0) continue;
    s += s.empty() ? FirstCoefTerm(d, names[i], coefs[i], k.kCoef) : LaterCoefTerm(d, names[i], coefs[i], k.kCoef);
  }
  return s + u" = " + Number(d, k.kConst, t);
}

}  // namespace

std::u16string FormatPlaneEquation(const FigureScale& scale, const TVec4& plane) {
  // Without a normal vector the equation degenerates to 0 = t; it is still
  // written, so a caller can show what was computed.
  if (plane.x == 0 && plane.y == 0 && plane.z == 0) return u"0 = " + FormatReal(scale.digits(), plane.t);
  Extended x = plane.x, y = plane.y, z = plane.z, t = plane.t;
  if (HasWholeForm({x, y, z})) NormalizeCoefs3(x, y, z);
  if (plane.x != 0) t = t * x / plane.x;
  else if (plane.y != 0) t = t * y / plane.y;
  else t = t * z / plane.z;
  return PlaneEquationText(Digits::Result, x, y, z, t, DigitsAt(scale, {x, y, z}, t));
}

std::u16string FormatPlaneEquation(const TVec4& plane) { return FormatPlaneEquation(FigureScale(8), plane); }

std::u16string FormatPlaneEquationEcho(const TVec4& plane) {
  if (plane.x == 0 && plane.y == 0 && plane.z == 0) return u"0 = " + FormatRealEcho(8, plane.t);
  if (HasExactWholeForm({plane.x, plane.y, plane.z})) {
    // The normal form: the normal vector whole numbers of at most eight
    // digits, and t scaled alike a number of at most eight digits (else the
    // scaled t would stand for the typed one only to its last digits).
    Extended x = plane.x, y = plane.y, z = plane.z;
    NormalizeCoefs3(x, y, z);
    bool whole = true;
    for (Extended v : {x, y, z}) whole = whole && v == std::trunc(v) && fabsl(v) < 1e8L;
    const Extended t = plane.x != 0 ? plane.t * x / plane.x
                       : plane.y != 0 ? plane.t * y / plane.y
                                      : plane.t * z / plane.z;
    if (whole && States(FormatRealVisible(8, t), t)) return PlaneEquationText(Digits::Result, x, y, z, t);
  }
  return PlaneEquationText(Digits::Echo, plane.x, plane.y, plane.z, plane.t);
}

namespace {

// A column's number: typed (echo) as typed, else with the digits of its
// figure's scale (12 without one).
std::u16string ColumnNumber(bool echo, const FigureScale& scale, Extended v) {
  return echo ? FormatRealEcho(12, v) : FormatReal(scale, v);
}

void ColumnVector(bool echo, std::u16string& line1, std::u16string& line2, std::u16string& line3, Extended x,
                  Extended y, Extended z, const FigureScale& scale = FigureScale(12)) {
  FormatColumnOfTexts(line1, line2, line3, ColumnNumber(echo, scale, x), ColumnNumber(echo, scale, y),
                      ColumnNumber(echo, scale, z));
}

}  // namespace

void FormatColumnVector(std::u16string& line1, std::u16string& line2, std::u16string& line3,
                        Extended x, Extended y, Extended z) {
  ColumnVector(false, line1, line2, line3, x, y, z);
}

void FormatColumnVector(const FigureScale& scale, std::u16string& line1, std::u16string& line2,
                        std::u16string& line3, Extended x, Extended y, Extended z) {
  ColumnVector(false, line1, line2, line3, x, y, z, scale);
}

void FormatColumnVectorEcho(std::u16string& line1, std::u16string& line2, std::u16string& line3, Extended x,
                            Extended y, Extended z) {
  ColumnVector(true, line1, line2, line3, x, y, z);
}

ColumnVectorPieces FormatColumnVectorPieces(const FigureScale& scale, Extended x, Extended y, Extended z, bool echo) {
  ColumnVectorPieces c;
  const Extended v[3] = {x, y, z};
  for (int k = 0; k < 3; ++k) {
    c.left[k] = leftPiece(k);
    c.number[k] = ColumnNumber(echo, scale, v[k]);
    c.right[k] = rightPiece(k);
  }
  return c;
}

ColumnVectorPieces FormatColumnVectorPieces(Extended x, Extended y, Extended z, bool echo) {
  return FormatColumnVectorPieces(FigureScale(12), x, y, z, echo);
}

void FormatColumnOfTexts(std::u16string& line1, std::u16string& line2, std::u16string& line3,
                         const std::u16string& text1, const std::u16string& text2, const std::u16string& text3) {
  const std::u16string* texts[3] = {&text1, &text2, &text3};
  std::u16string lines[3];
  for (int k = 0; k < 3; ++k) lines[k] = texts[k]->starts_with(u'-') ? *texts[k] : u" " + *texts[k];
  FrameColumn(lines);
  line1 = lines[0];
  line2 = lines[1];
  line3 = lines[2];
}

void FormatFractionVector(std::u16string& line1, std::u16string& line2, std::u16string& line3,
                          Extended num1, Extended den1, Extended num2, Extended den2,
                          Extended num3, Extended den3) {
  const Extended nums[3] = {num1, num2, num3};
  const Extended dens[3] = {den1, den2, den3};
  std::u16string texts[3];
  for (int k = 0; k < 3; ++k) {
    std::u16string s = FormatReal(8, nums[k]);
    if (nums[k] != 0 && dens[k] != 1) s += u"/" + FormatReal(8, dens[k]);
    // Too long a fraction is written as a decimal (never for a zero
    // denominator, which has no decimal value).
    if (s.size() > 12 && dens[k] != 0) s = FormatReal(12, nums[k] / dens[k]);
    texts[k] = s;
  }
  FormatColumnOfTexts(line1, line2, line3, texts[0], texts[1], texts[2]);
}

void FormatMatrixLines(const Matrix& m, int rows, int cols, std::vector<std::u16string>& list) {
  FormatMatrixLines(
      rows, cols,
      [&m](int i, int j, bool magnitude) { return FormatRealVisible(8, magnitude ? fabsl(m[i][j]) : m[i][j]); }, list);
}

void FormatMatrixLines(int rows, int cols, const std::function<std::u16string(int i, int j, bool magnitude)>& text,
                       std::vector<std::u16string>& list) {
  list.clear();
  rows = std::clamp(rows, 0, VektorSize);
  cols = std::clamp(cols, 0, VektorSize);
  std::vector<int> width(static_cast<std::size_t>(cols) + 1, 0);
  for (int j = 1; j <= cols; ++j)
    for (int i = 1; i <= rows; ++i) width[j] = std::max(width[j], static_cast<int>(text(i, j, true).size()));
  for (int i = 1; i <= rows; ++i) {
    std::u16string left = u"\u239C", right = u"\u239F";
    if (i == 1) left = u"\u239B", right = u"\u239E";
    if (i == rows) left = u"\u239D", right = u"\u23A0";
    for (int j = 1; j <= cols; ++j) left += PadLeft(text(i, j, false), width[j] + 2);
    list.push_back(u"  " + left + u"  " + right);
  }
}

}  // namespace zw
