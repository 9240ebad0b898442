#include "kernel/FormatGeometry.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "kernel/BasicMath.h"
#include "kernel/BoundedGeometry.h"
#include "kernel/BoundedSpace.h"
#include "kernel/CalcFailure.h"
#include "kernel/ExactGeometry.h"
#include "kernel/ExactNumber.h"
#include "kernel/Format.h"
#include "kernel/FormulaTree.h"
#include "kernel/Geometry.h"
#include "kernel/KernelState.h"
#include "kernel/PowersOfTen.h"
#include "kernel/GrowingEnclosure.h"
#include "kernel/TypedReal.h"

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

// x as an added term: FormatTerm for a result, except that a number with an
// exponent is written as the first term writes it (FormatRealVisible), so
// that an equation holds one style; a typed value as typed.
std::u16string AddedTerm(Digits d, int k, Extended x) {
  if (d == Digits::Result) {
    std::u16string s = FormatTerm(k, x);
    if (!HasExponent(s)) return s;
  }
  const std::u16string sign = x >= 0 ? std::u16string(u" + ") : std::u16string(u" ") + ksym::EnDash + u" ";
  return sign + Number(d, k, fabsl(x));
}

// One term of an equation: its coefficient ±1 (written as the bare name),
// 0 (left out) or a number, with the number's text as the first term and as
// an added one.
struct Term {
  int unit = 0;  // 1 or -1 for a coefficient ±1
  bool zero = false;
  std::u16string first, added;
};

Term TermOf(Digits d, int k, Extended x) {
  Term t;
  t.zero = x == 0;
  t.unit = x == 1 ? 1 : x == -1 ? -1 : 0;
  if (!t.zero && t.unit == 0) t.first = Number(d, k, x), t.added = AddedTerm(d, k, x);
  return t;
}

// A term's text: as the first term of an equation (−1 written "-x" for a
// line, "- x" for a plane) or as an added one.
std::u16string TermText(const Term& t, const std::u16string& name, bool first, bool plane) {
  if (t.zero) return {};
  if (first) {
    if (t.unit == 1) return name;
    if (t.unit == -1) return (plane ? u"- " : u"-") + name;
    return t.first + ksym::MulDotSign + name;
  }
  if (t.unit == 1) return u" + " + name;
  if (t.unit == -1) return u" - " + name;
  return t.added + ksym::MulDotSign + name;
}

// «a·x + b·y = c»: the terms in order, zero terms left out.
std::u16string EquationText(const std::u16string* names, const std::vector<Term>& terms, const std::u16string& constant,
                            bool plane) {
  std::u16string s;
  for (std::size_t i = 0; i < terms.size(); ++i) s += TermText(terms[i], names[i], s.empty(), plane);
  return s + u" = " + constant;
}

// A typed or a plain line a·x + b·y = c, each number with k digits.
std::u16string LineEquationText(int k, Extended a, Extended b, Extended c, Digits d = Digits::Result) {
  const std::u16string names[2] = {u"x", u"y"};
  return EquationText(names, {TermOf(d, k, a), TermOf(d, k, b)}, Number(d, k, c), false);
}

// The same of a plane x·X + y·Y + z·Z = t.
std::u16string PlaneEquationText(Digits d, Extended x, Extended y, Extended z, Extended t, int k = 8) {
  const std::u16string names[3] = {u"x", u"y", u"z"};
  return EquationText(names, {TermOf(d, k, x), TermOf(d, k, y), TermOf(d, k, z)}, Number(d, k, t), true);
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

Extended FigureScale::resolution() const {
  Extended resolution = feature_ * NearestPowerOfTen(1 - digits_);
  if (place_ > 0 && (resolution == 0 || place_ < resolution)) resolution = place_;
  return resolution;
}

int FigureScale::digitsFor(Extended magnitude, Extended weight) const {
  magnitude = fabsl(magnitude);
  Extended resolution = this->resolution() * fabsl(weight);
  if (!(magnitude > 0 && resolution > 0) || !std::isfinite(magnitude) || !std::isfinite(resolution)) return digits_;
  return std::clamp(DecadeOf(magnitude) - DecadeOf(resolution) + 1, digits_, 18);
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
  return TermText(TermOf(Digits::Result, 8, c), name, true, true);
}

std::u16string FormatCoefTerm(const std::u16string& name, Extended c) {
  return TermText(TermOf(Digits::Result, 8, c), name, false, true);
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

GivenValues GivenValuesOf(const std::vector<TypedNumber>& typed, std::initializer_list<Extended> floats) {
  if (typed.size() == floats.size()) return {typed};
  GivenValues g;
  for (Extended x : floats) g.n.push_back(GivenValue(x));
  return g;
}

TypedNumber GivenValue(Extended x) { return TypedNumber{x, std::nullopt, 0}; }
GivenVec2 GivenValue(const TVec2& p) { return {GivenValue(p.x), GivenValue(p.y)}; }
GivenVec3 GivenValue(const TVec3& p) { return {GivenValue(p.x), GivenValue(p.y), GivenValue(p.z)}; }

std::u16string FormatRealEcho(int digits, const Rational& r) {
  if (RoundedDecimal(r, digits) == r) return FormatReal(digits, r);
  if (const std::optional<std::u16string> s = FormatDecimalExactly(r)) return *s;
  return FormatExact(r);
}

namespace {

// The most significant digits a typed value is repeated with: those of the
// general layout a float's echo takes at most.
constexpr int EchoMostDigits = 18;
// What enclosing one typed term again may take, in nodes of its tree times
// bits: a sin(π) of a few nodes is told 0 at the most bits in a few
// milliseconds, a term of thousands of nodes stays within the 200 ms of a
// reading at fewer bits.
constexpr long EchoBitBudget = 1L << 19;

// A typed term's value that is not proven within the budget, repeated as
// the user typed it (normalised): a given value has no digits to round
// away, and the user knows it.
std::u16string TermAsTyped(const TypedTerm& term) { return term.tree.text; }

// The echo of a typed term that has no exact rational value: its exact
// value where the term is one after all (√4, sin π: PiRational.h); else
// the digits that its enclosure at growing precision proves, at most
// EchoMostDigits of them in the general layout, "0" where the value is 0
// beyond every number shown; else the term as typed.
struct TermEchoText {
  std::u16string text;
  std::optional<Rational> exact;  // the value where it is rational
  bool asTyped = false;           // the text is the term as typed
};

TermEchoText EchoOfTerm(int digits, const std::shared_ptr<const TypedTerm>& term) {
  const TypedReal v = TypedReal::OfTerm(term);
  if (const std::optional<Rational> r = v.rational()) return {FormatRealEcho(digits, *r), *r, false};
  const long nodes = std::max<long>(1, static_cast<long>(term->tree.nodes.size()));
  const long most = std::min(GrowingMostBits, EchoBitBudget / nodes);
  if (most >= GrowingFirstBits) {
    const GrowingEnclosure g = EncloseGrowing(
        [&v](long bits, BoundFailure& failure) {
          std::optional<WideInterval> e = v.enclose(bits);
          if (!e) failure = BoundFailure::Unknown;
          return e;
        },
        [](const WideInterval& e) { return CertainAtDigits(e, EchoMostDigits, FormatGeneral); }, most);
    if (g.zero) return {u"0", Rational(0), false};
    if (std::optional<std::u16string> s = GrowingResultText(g, EchoMostDigits, FormatGeneral))
      return {std::move(*s), std::nullopt, false};
  }
  return {TermAsTyped(*term), std::nullopt, true};
}

}  // namespace

std::u16string FormatRealEcho(int digits, const TypedNumber& t) {
  if (t.exact) return FormatRealEcho(digits, *t.exact);
  if (t.term && t.radius != 0) return EchoOfTerm(digits, t.term).text;
  return FormatRealEcho(digits, t.x);
}

std::u16string FormatSquareEcho(int digits, const TypedNumber& t) {
  if (t.exact) return FormatRealEcho(digits, Rational(*t.exact * *t.exact));
  if (t.term && t.radius != 0) {
    auto square = std::make_shared<TypedTerm>();
    square->context = t.term->context;
    if (ParseFormulaTree(u"(" + t.term->tree.text + u")^2", square->tree)) {
      TypedNumber s;
      s.x = t.x * t.x;
      s.radius = std::numeric_limits<Extended>::infinity();
      s.term = std::move(square);
      return FormatRealEcho(digits, s);
    }
  }
  return FormatRealEcho(digits, t.x * t.x);
}

std::u16string FormatPoint2Echo(const std::u16string& name, const GivenVec2& p, int width) {
  const int d = (width - 4) / 2;
  return name + u"(" + FormatRealEcho(d, p.x) + u"|" + FormatRealEcho(d, p.y) + u")";
}

std::u16string FormatPoint3Echo(const std::u16string& name, const GivenVec3& p, int width) {
  const int d = (width - 4) / 3;
  return name + u"(" + FormatRealEcho(d, p.x) + u"|" + FormatRealEcho(d, p.y) + u"|" + FormatRealEcho(d, p.z) + u")";
}

std::u16string FormatPoint2Echo(const std::u16string& name, const TVec2& p, int width) {
  return FormatPoint2Echo(name, GivenValue(p), width);
}

std::u16string FormatPoint3Echo(const std::u16string& name, const TVec3& p, int width) {
  return FormatPoint3Echo(name, GivenValue(p), width);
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

// ---- the normal forms of computed lines and planes ----
//
// A computed equation is written so that its points lie on it within the
// digits shown, however far from the origin the figure lies, and every
// digit shown is its own:
// - in whole numbers where the coefficients are whole: for a line all three
//   (x + 2·y = 4), else the normal alone (146·x + 96·y = 121000000315,5),
//   each of at most eight digits;
// - else divided by the normal's largest coefficient, which becomes 1, the
//   others with the digits that keep the line's position over the figure's
//   reach (x – 0,60243168952168714·y = 397568311,72356);
// - the constant exactly where its decimal is short, else with the digits
//   that place the line or plane to the figure's resolution.

// Whole numbers of a normal form have at most eight digits.
const BigInteger& WholeLimit() {
  static const BigInteger limit = 100000000;
  return limit;
}

// The fraction of smallest denominator (at most `limit`) among the
// convergents of r's continued fraction that lie within `slack` of r; never
// 0 for an r that is not (a tiny coefficient stays in its equation).
std::optional<Rational> NearFraction(const Rational& r, const Rational& slack, int limit = 1000000) {
  BigInteger num = numerator(r), den = denominator(r);
  const bool negative = num < 0;
  if (negative) num = -num;
  const Rational magnitude = negative ? Rational(-r) : r;
  BigInteger h0 = 0, h1 = 1, k0 = 1, k1 = 0;
  while (den != 0) {
    const BigInteger a = num / den, rest = num % den;
    const BigInteger h = a * h1 + h0, k = a * k1 + k0;
    if (k > limit) return std::nullopt;
    const Rational p(h, k), off = magnitude - p;
    if ((h != 0 || r == 0) && (off < 0 ? Rational(-off) : off) <= slack) return negative ? Rational(-p) : p;
    h0 = h1, h1 = h, k0 = k1, k1 = k;
    num = den, den = rest;
  }
  return std::nullopt;
}

// How far the floats of a computed equation may lie from a whole form, over
// its largest coefficient: each was rounded once (2^-64 of itself).
const Rational& FloatSlack() {
  static const Rational slack(BigInteger(1), BigInteger(1) << 60);
  return slack;
}

std::size_t LargestAt(const std::vector<Rational>& v) {
  std::size_t j = 0;
  for (std::size_t i = 1; i < v.size(); ++i)
    if (abs(v[i]) > abs(v[j])) j = i;
  return j;
}

// The whole numbers along v without a common divisor, in v's direction,
// when each has at most eight digits. From floats, v may lie FloatSlack off
// them.
std::optional<std::vector<Rational>> WholeAlong(std::vector<Rational> v, bool floats) {
  if (floats) {
    const Rational largest = abs(v[LargestAt(v)]);
    for (Rational& x : v) {
      const std::optional<Rational> f = NearFraction(x / largest, FloatSlack());
      if (!f) return std::nullopt;
      x = *f;
    }
  }
  BigInteger common = 1, divisor = 0;
  for (const Rational& x : v) common = boost::multiprecision::lcm(common, denominator(x));
  for (Rational& x : v) {
    x *= common;
    divisor = boost::multiprecision::gcd(divisor, numerator(x));
  }
  for (Rational& x : v) {
    x /= divisor;
    if (abs(numerator(x)) >= WholeLimit()) return std::nullopt;
  }
  return v;
}

// The coefficient x (k digits, or whole) as a term.
Term TermOf(const Rational& x, int k) {
  Term t;
  t.zero = x == 0;
  t.unit = x == 1 ? 1 : x == -1 ? -1 : 0;
  if (t.zero || t.unit != 0) return t;
  t.first = FormatReal(k, x);
  t.added = FormatTerm(k, x);
  if (HasExponent(t.added)) t.added = (x >= 0 ? std::u16string(u" + ") : std::u16string(u" ") + ksym::EnDash + u" ") + FormatReal(k, abs(x));
  return t;
}

// The equation n·X = c of a line (`plane` false: a·x + b·y = c) or a plane,
// from exact coefficients or from the exact values of floats.
std::u16string NormalFormText(const FigureScale& scale, const std::u16string* names, std::vector<Rational> n,
                              Rational c, bool floats, bool plane) {
  const std::size_t count = n.size();
  bool zero = true;
  for (const Rational& x : n) zero = zero && x == 0;
  if (zero) {
    // No normal: a plane's equation is 0 = c; a line's has both variable
    // parts empty and the constant reduced to 1 (or 0).
    if (plane) return u"0 = " + FormatReal(scale.digits(), c);
    return EquationText(names, std::vector<Term>(count, Term{0, true, {}, {}}), c == 0 ? u"0" : u"1", false);
  }
  bool whole = false;
  const std::size_t j = LargestAt(n);
  if (const auto w = WholeAlong(n, floats)) {
    c *= (*w)[j] / n[j];
    n = *w;
    whole = true;
    // A line's constant whole too where a factor up to 10 makes it so
    // (6·x + 8·y = 14000000025 rather than 3·x + 4·y = 7000000012,5; but
    // x + y = 0,001).
    std::optional<Rational> q = c;
    if (floats) q = NearFraction(c, FloatSlack() * std::max(Rational(abs(c)), Rational(1)), 10);
    if (!plane && q && denominator(*q) <= 10 && abs(numerator(*q)) < WholeLimit() * WholeLimit() * 100) {
      const BigInteger factor = denominator(*q);
      for (Rational& x : n) x *= factor;
      c = numerator(*q);
    }
  } else {
    const Rational largest = abs(n[j]);
    for (Rational& x : n) x /= largest;
    n[j] = n[j] > 0 ? 1 : -1;
    c /= largest;
  }
  // The signs as NormalizeCoefs3 arranges them: all turned where two or more
  // are negative, and a single one left that is not 0 made positive (for a
  // plane of its normal: z = -2, not - z = 2; for a line of its three
  // numbers: y = 0, not -y = 0).
  int negatives = c < 0 && !plane, nonZero = 0;
  for (const Rational& x : n) negatives += x < 0, nonZero += x != 0;
  if (negatives >= 2 || (nonZero == 1 && n[j] < 0 && (plane || c == 0))) {
    for (Rational& x : n) x = -x;
    c = -c;
  }
  Extended lengthSquare = 0;
  for (const Rational& x : n) lengthSquare += NearestExtended(x) * NearestExtended(x);
  const Extended length = std::sqrt(lengthSquare);
  const Extended reach = std::max(scale.reachSize(), fabsl(NearestExtended(c)) / length);
  std::vector<Term> terms;
  for (const Rational& x : n) terms.push_back(TermOf(x, whole ? 18 : scale.digitsFor(NearestExtended(x), 1 / reach)));
  return EquationText(names, terms, FormatRealExactOr(scale.digitsFor(NearestExtended(c), length), c), plane);
}

const std::u16string LineNames[2] = {u"x", u"y"};
const std::u16string PlaneNames[3] = {u"x", u"y", u"z"};

std::u16string FloatLine(const FigureScale& scale, const std::u16string* names, Extended a, Extended b, Extended c) {
  return NormalFormText(scale, names, {ExactOf(a), ExactOf(b)}, ExactOf(c), true, false);
}

}  // namespace

std::u16string FormatLineEquation(const FigureScale& scale, Extended a, Extended b, Extended c) {
  return FloatLine(scale, LineNames, a, b, c);
}

std::u16string FormatLineEquation(Extended a, Extended b, Extended c) {
  return FormatLineEquation(FigureScale(8), a, b, c);
}

std::u16string FormatLineEquation6(const FigureScale& scale, Extended a, Extended b, Extended c) {
  return FloatLine(scale, LineNames, a, b, c);
}

std::u16string FormatLineEquation6(Extended a, Extended b, Extended c) {
  return FormatLineEquation6(FigureScale(6), a, b, c);
}

std::u16string FormatLineEquationRec(const TDrei& line) {
  return FormatLineEquation6(line.a, line.b, line.c);
}

namespace {

// A coefficient of a typed equation as typed.
Term TypedCoefTerm(int k, const TypedNumber& t) {
  std::optional<Rational> exact = t.exact;
  if (!exact && t.term && t.radius != 0) {
    // A term with no rational value: its proven digits, or the term as
    // typed in parentheses (a factor of the name beside it).
    TermEchoText e = EchoOfTerm(k, t.term);
    if (e.exact) {
      exact = e.exact;
    } else {
      Term term;
      if (e.asTyped) e.text = u"(" + e.text + u")";
      const bool negative = !e.asTyped && !e.text.empty() && e.text[0] == u'-';
      term.first = e.text;
      term.added = negative ? std::u16string(u" ") + ksym::EnDash + u" " + e.text.substr(1) : u" + " + e.text;
      return term;
    }
  }
  if (!exact) return TermOf(Digits::Echo, k, t.x);
  const Rational& r = *exact;
  Term term;
  term.zero = r == 0;
  term.unit = r == 1 ? 1 : r == -1 ? -1 : 0;
  if (term.zero || term.unit != 0) return term;
  term.first = FormatRealEcho(k, r);
  term.added = (r >= 0 ? std::u16string(u" + ") : std::u16string(u" ") + ksym::EnDash + u" ") +
               FormatRealEcho(k, Rational(abs(r)));
  return term;
}

bool AllExact(std::initializer_list<const TypedNumber*> numbers) {
  for (const TypedNumber* t : numbers)
    if (!t->exact) return false;
  return true;
}

// Whether exact normal-form coefficients are whole numbers below 10^digits.
bool WholeBelow(std::initializer_list<const Rational*> coefs, int digits) {
  const BigInteger limit = boost::multiprecision::pow(BigInteger(10), static_cast<unsigned>(digits));
  for (const Rational* c : coefs)
    if (denominator(*c) != 1 || abs(numerator(*c)) >= limit) return false;
  return true;
}

}  // namespace

std::u16string FormatLineEquationEcho(const TypedNumber& a, const TypedNumber& b, const TypedNumber& c, int digits) {
  // A coefficient too small for the float normal form keeps the equation as
  // typed on either path (1E-300·x = 0), as the formulas beside it take it.
  if (AllExact({&a, &b, &c}) && HasWholeForm({a.x, b.x, c.x})) {
    Rational na = *a.exact, nb = *b.exact, nc = *c.exact;
    NormalizeCoefs3(na, nb, nc);
    if (WholeBelow({&na, &nb, &nc}, digits))
      return LineEquationText(digits, NearestExtended(na), NearestExtended(nb), NearestExtended(nc));
  } else if (HasExactWholeForm({a.x, b.x, c.x})) {
    Extended na = a.x, nb = b.x, nc = c.x;
    NormalizeCoefs3(na, nb, nc);
    const Extended limit = NearestPowerOfTen(digits);
    bool whole = true;
    for (Extended v : {na, nb, nc}) whole = whole && v == std::trunc(v) && fabsl(v) < limit;
    if (whole) return LineEquationText(digits, na, nb, nc);
  }
  return EquationText(LineNames, {TypedCoefTerm(digits, a), TypedCoefTerm(digits, b)}, FormatRealEcho(digits, c), false);
}

std::u16string FormatLineEquationEcho(Extended a, Extended b, Extended c, int digits) {
  return FormatLineEquationEcho(GivenValue(a), GivenValue(b), GivenValue(c), digits);
}

std::u16string FormatLineEquationNamed(const FigureScale& scale, const std::u16string& name1,
                                       const std::u16string& name2, Extended a, Extended b, Extended c) {
  const std::u16string names[2] = {name1, name2};
  return FloatLine(scale, names, a, b, c);
}

std::u16string FormatLineEquationNamed(const std::u16string& name1, const std::u16string& name2,
                                       Extended a, Extended b, Extended c) {
  return FormatLineEquationNamed(FigureScale(5), name1, name2, a, b, c);
}

std::u16string FormatLineEquation(const FigureScale& scale, const QLine2& g) {
  return NormalFormText(scale, LineNames, {g.a, g.b}, g.c, false, false);
}

std::u16string FormatLineEquationNamed(const FigureScale& scale, const std::u16string& name1,
                                       const std::u16string& name2, const QLine2& g) {
  const std::u16string names[2] = {name1, name2};
  return NormalFormText(scale, names, {g.a, g.b}, g.c, false, false);
}

std::u16string FormatPlaneEquation(const FigureScale& scale, const TVec4& plane) {
  return NormalFormText(scale, PlaneNames, {ExactOf(plane.x), ExactOf(plane.y), ExactOf(plane.z)}, ExactOf(plane.t),
                        true, true);
}

std::u16string FormatLineEquation(const FigureScale& scale, const BoundedLine2& g) {
  return FormatLineEquationNamed(scale, LineNames[0], LineNames[1], g);
}

// The equation n·X = c of a line (`plane` false) or a plane from bounded
// coefficients: the exact normal form where every one is exact, else
// divided by the normal's largest coefficient, which becomes 1, the others
// and the constant with the digits their bounds make certain, as many as
// keep the figure's position over its reach.
namespace {
std::u16string BoundedNormalFormText(const FigureScale& scale, const std::u16string* names, std::vector<BoundedReal> n,
                                     BoundedReal c, bool plane) {
  bool exact = c.exact().has_value();
  for (const BoundedReal& x : n) exact = exact && x.exact();
  if (exact) {
    std::vector<Rational> q;
    for (const BoundedReal& x : n) q.push_back(*x.exact());
    return NormalFormText(scale, names, q, *c.exact(), false, plane);
  }
  std::size_t j = 0;
  for (std::size_t i = 1; i < n.size(); ++i)
    if (std::fabs(n[i].nearest()) > std::fabs(n[j].nearest())) j = i;
  const BoundedReal larger = n[j];
  for (std::size_t i = 0; i < n.size(); ++i) n[i] = i == j ? BoundedReal(1) : n[i] / larger;
  c = c / larger;
  // The signs as NormalFormText arranges them: all turned where two or
  // more are negative (a line's constant below 0 counts as one).
  int negatives = !plane && c.nearest() < 0;
  for (const BoundedReal& x : n) negatives += !x.exact() ? x.nearest() < 0 : *x.exact() < 0;
  if (negatives >= 2) {
    for (BoundedReal& x : n) x = -x;
    c = -c;
  }
  Extended lengthSquare = 0;
  for (const BoundedReal& x : n) lengthSquare += x.nearest() * x.nearest();
  const Extended length = std::sqrt(lengthSquare);
  const Extended reach = std::max(scale.reachSize(), fabsl(c.nearest()) / length);
  const auto term = [&](const BoundedReal& x) {
    Term t;
    if (x.exact()) {
      t.zero = *x.exact() == 0;
      t.unit = *x.exact() == 1 ? 1 : *x.exact() == -1 ? -1 : 0;
      if (t.zero || t.unit != 0) return t;
    }
    // A plane's coefficient whose enclosure is the point 0 (a cross product
    // with exact zeros) proves the term away.
    t.zero = plane && x.interval().isPoint() && x.interval().lo.sign() == 0;
    if (t.zero) return t;
    const int k = scale.digitsFor(x.nearest(), 1 / reach);
    t.first = FormatReal(k, x);
    const std::u16string magnitude = FormatReal(k, Abs(x));
    t.added = (x.nearest() >= 0 ? std::u16string(u" + ") : std::u16string(u" ") + ksym::EnDash + u" ") + magnitude;
    return t;
  };
  std::vector<Term> terms;
  for (const BoundedReal& x : n) terms.push_back(term(x));
  return EquationText(names, terms, FormatReal(scale.digitsFor(c.nearest(), length), c, scale.resolution()), plane);
}
}  // namespace

std::u16string FormatLineEquationNamed(const FigureScale& scale, const std::u16string& name1,
                                       const std::u16string& name2, const BoundedLine2& g) {
  const std::u16string names[2] = {name1, name2};
  return BoundedNormalFormText(scale, names, {g.a, g.b}, g.c, false);
}

std::u16string FormatPlaneEquation(const FigureScale& scale, const BoundedPlane& e) {
  return BoundedNormalFormText(scale, PlaneNames, {e.x, e.y, e.z}, e.t, true);
}

std::u16string FormatPlaneEquation(const FigureScale& scale, const QPlane& e) {
  return NormalFormText(scale, PlaneNames, {e.x, e.y, e.z}, e.t, false, true);
}

std::u16string FormatPlaneEquation(const TVec4& plane) { return FormatPlaneEquation(FigureScale(8), plane); }

std::u16string FormatPlaneEquationEcho(const TypedNumber& x, const TypedNumber& y, const TypedNumber& z,
                                       const TypedNumber& t) {
  if (x.x == 0 && y.x == 0 && z.x == 0) return u"0 = " + FormatRealEcho(8, t);
  // The normal form: the normal vector whole numbers of at most eight
  // digits, and t scaled alike a number of at most eight digits (else the
  // scaled t would stand for the typed one only to its last digits).
  if (AllExact({&x, &y, &z, &t}) && HasWholeForm({x.x, y.x, z.x})) {
    Rational nx = *x.exact, ny = *y.exact, nz = *z.exact;
    NormalizeCoefs3(nx, ny, nz);
    const Rational nt = *t.exact * (*x.exact != 0 ? nx / *x.exact : *y.exact != 0 ? ny / *y.exact : nz / *z.exact);
    if (WholeBelow({&nx, &ny, &nz}, 8) && RoundedDecimal(nt, 8) == nt)
      return PlaneEquationText(Digits::Result, NearestExtended(nx), NearestExtended(ny), NearestExtended(nz),
                               NearestExtended(nt));
  } else if (HasExactWholeForm({x.x, y.x, z.x})) {
    Extended nx = x.x, ny = y.x, nz = z.x;
    NormalizeCoefs3(nx, ny, nz);
    bool whole = true;
    for (Extended v : {nx, ny, nz}) whole = whole && v == std::trunc(v) && fabsl(v) < 1e8L;
    const Extended nt = x.x != 0 ? t.x * nx / x.x : y.x != 0 ? t.x * ny / y.x : t.x * nz / z.x;
    if (whole && States(FormatRealVisible(8, nt), nt)) return PlaneEquationText(Digits::Result, nx, ny, nz, nt);
  }
  return EquationText(PlaneNames, {TypedCoefTerm(8, x), TypedCoefTerm(8, y), TypedCoefTerm(8, z)}, FormatRealEcho(8, t), true);
}

std::u16string FormatPlaneEquationEcho(const TVec4& plane) {
  return FormatPlaneEquationEcho(GivenValue(plane.x), GivenValue(plane.y), GivenValue(plane.z), GivenValue(plane.t));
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
  FormatColumnVectorEcho(line1, line2, line3, GivenVec3{GivenValue(x), GivenValue(y), GivenValue(z)});
}

void FormatColumnVectorEcho(std::u16string& line1, std::u16string& line2, std::u16string& line3, const GivenVec3& v) {
  FormatColumnOfTexts(line1, line2, line3, FormatRealEcho(12, v.x), FormatRealEcho(12, v.y), FormatRealEcho(12, v.z));
}

void FormatDirectionEcho(std::u16string& line1, std::u16string& line2, std::u16string& line3, const GivenVec3& u) {
  if (AllExact({&u.x, &u.y, &u.z})) {
    Rational x = *u.x.exact, y = *u.y.exact, z = *u.z.exact;
    NormalizeCoefs3(x, y, z);
    if (!WholeBelow({&x, &y, &z}, 12)) return FormatColumnVectorEcho(line1, line2, line3, u);
    FormatColumnOfTexts(line1, line2, line3, FormatRealEcho(12, x), FormatRealEcho(12, y), FormatRealEcho(12, z));
    return;
  }
  TVec3 f{u.x.x, u.y.x, u.z.x};
  NormalizeCoefs3(f.x, f.y, f.z);
  FormatColumnVectorEcho(line1, line2, line3, f.x, f.y, f.z);
}

ColumnVectorPieces FormatColumnVectorPieces(const GivenVec3& v) {
  ColumnVectorPieces c;
  const TypedNumber* n[3] = {&v.x, &v.y, &v.z};
  for (int k = 0; k < 3; ++k) {
    c.left[k] = leftPiece(k);
    c.number[k] = FormatRealEcho(12, *n[k]);
    c.right[k] = rightPiece(k);
  }
  return c;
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
