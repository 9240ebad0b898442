#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <boost/math/constants/constants.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <boost/multiprecision/cpp_int.hpp>
#include <charconv>
#include <random>
#include <string>

#include "kernel/CalcFailure.h"
#include "kernel/Evaluator.h"
#include "kernel/ExactNumber.h"
#include "kernel/FormulaContext.h"
#include "kernel/TermEnclosure.h"
#include "kernel/TypedReal.h"
#include "kernel/Format.h"
#include "kernel/ExactGeometry.h"
#include "kernel/FormatGeometry.h"
#include "kernel/KernelState.h"

namespace zw {
namespace {

class FormatGeometry : public ::testing::Test {
protected:
  void SetUp() override { kernelState().reset(); }
  void TearDown() override { kernelState().reset(); }
};

TEST_F(FormatGeometry, Points) {
  EXPECT_EQ(FormatPoint2(u"P", {1.5L, -2}, 20), u"P(1,5|-2)");
  EXPECT_EQ(FormatPoint2(u"P", {1.0L / 3, 0}, 12), u"P(0,3333|0)");  // (12 - 4) div 2 digits
  EXPECT_EQ(FormatPoint2Indexed(u"P", 12, {1, 2}, 20), u"P\u2081\u2082(1|2)");
  EXPECT_EQ(FormatPoint3(u"Q", {1, -2.5L, 1.0L / 3}, 13), u"Q(1|-2,5|0,333)");
  EXPECT_EQ(FormatPoint2Zeros(u"P", {1.5L, 2}, 12), u"P(1,500|2)");
  // An exponent is never padded: «1,5E80000» would be a different number.
  EXPECT_EQ(FormatPoint2Zeros(u"P", {1.5e8L, 2}, 21), u"P(1,5E8|2)");
}

TEST_F(FormatGeometry, CoefTerms) {
  struct Case { Extended c; std::u16string first, later; } cases[] = {
      {0, u"", u""},
      {1, u"z", u" + z"},
      {-1, u"- z", u" - z"},
      {2.5L, u"2,5\u00B7z", u" + 2,5000000\u00B7z"},  // padded to 8 + 4 characters
      {-3, u"-3\u00B7z", u" \u2013 3\u00B7z"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatFirstCoefTerm(u"z", c.c), c.first) << c.c;
    EXPECT_EQ(FormatCoefTerm(u"z", c.c), c.later) << c.c;
  }
}

TEST_F(FormatGeometry, NormalForms) {
  struct Case3 { Extended a, b, c, na, nb, nc; } cases3[] = {
      {-1, 2, 3, -1, 2, 3},      // one negative sign of three stays
      {-2, -4, 6, 1, 2, -3},     // two negative signs are turned
      {0.5L, 1, 2, 1, 2, 4},
      {0, 0, 5, 0, 0, 1},
      {0, -7, 0, 0, 1, 0},
      {0, 0, 0, 0, 0, 0},
  };
  for (auto c : cases3) {
    NormalizeCoefs3(c.a, c.b, c.c);
    EXPECT_EQ(c.a, c.na);
    EXPECT_EQ(c.b, c.nb);
    EXPECT_EQ(c.c, c.nc);
  }
  struct Case4 { Extended a, b, c, d, na, nb, nc, nd; } cases4[] = {
      {2, 4, 6, 8, 1, 2, 3, 4},
      {-1, -1, -1, 2, 1, 1, 1, -2},
      {-1, -1, 1, 2, -1, -1, 1, 2},
      {0, 0, 0, 5, 0, 0, 0, 1},
      {0, 0, 0.3L, 0, 0, 0, 1, 0},
  };
  for (auto c : cases4) {
    NormalizeCoefs4(c.a, c.b, c.c, c.d);
    EXPECT_EQ(c.a, c.na);
    EXPECT_EQ(c.b, c.nb);
    EXPECT_EQ(c.c, c.nc);
    EXPECT_EQ(c.d, c.nd);
  }
}

TEST_F(FormatGeometry, LineEquations) {
  struct Case { Extended a, b, c; std::u16string text; } cases[] = {
      {0.5L, 1, 2, u"x + 2\u00B7y = 4"},
      {-2, -4, 6, u"x + 2\u00B7y = -3"},
      {0, 0, 5, u" = 1"},
      {0, 3, 6, u"y = 2"},
      {0, -3, 6, u"-y = 2"},
      // A single number left is positive, as NormalizeCoefs3 makes it.
      {0, -3, 0, u"y = 0"},
      {-0.5L, 0, 0, u"x = 0"},
      {0, 2, 3, u"2\u00B7y = 3"},
      {1, -1, 0, u"x - y = 0"},
      {-1, 1, 2, u"-x + y = 2"},
      {3, 0, 6, u"x = 2"},
      {2, -3, 1, u"2\u00B7x \u2013 3\u00B7y = 1"},
      // Floats one rounding off whole numbers are those whole numbers (the
      // scaled form wrote 3,3333333E9·x + 1,5E10·y = 2E10).
      {1.0L / 3, 1.5L, 2, u"2\u00B7x + 9\u00B7y = 12"},
      // A normal of no whole form: its largest coefficient 1.
      {std::sqrt(2.0L), 1, 2, u"x + 0,70710678\u00B7y = 1,4142136"},
      {-1, std::sqrt(3.0L), 0, u"-0,57735027\u00B7x + y = 0"},
      // Whole numbers of more than eight digits are none.
      {1, 123456789, 1, u"8,1000001E-9\u00B7x + y = 8,1000001E-9"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatLineEquation(c.a, c.b, c.c), c.text) << c.a << " " << c.b << " " << c.c;

  EXPECT_EQ(FormatLineEquation6(1.0L / 3, 1, 2), u"x + 3\u00B7y = 6");
  EXPECT_EQ(FormatLineEquation6(0.5L, 1, 2), u"x + 2\u00B7y = 4");
  EXPECT_EQ(FormatLineEquation6(1, std::sqrt(2.0L), 1), u"0,707107\u00B7x + y = 0,707107");
  EXPECT_EQ(FormatLineEquationRec({1.0L / 3, 1, 2}), u"x + 3\u00B7y = 6");
  EXPECT_EQ(FormatLineEquationNamed(u"s", u"t", 1, -1, 3), u"s - t = 3");
  EXPECT_EQ(FormatLineEquationNamed(u"s", u"t", 0, 2, 4), u"t = 2");
  EXPECT_EQ(FormatLineEquationNamed(u"s", u"t", -0.5L, 0.25L, 1), u"-2\u00B7s + t = 4");
  EXPECT_EQ(FormatLineEquationNamed(u"s", u"t", 0.2L, 0, 1), u"s = 5");
}

TEST_F(FormatGeometry, PlaneEquations) {
  struct Case { TVec4 plane; std::u16string text; } cases[] = {
      {{2, 4, 6, 8}, u"x + 2\u00B7y + 3\u00B7z = 4"},
      {{0, 0, -1, 2}, u"z = -2"},
      {{1, -1, 0, 3}, u"x - y = 3"},
      {{0, 2, -3, 1}, u"2\u00B7y \u2013 3\u00B7z = 1"},
      {{-1, -2, -3, 4}, u"x + 2\u00B7y + 3\u00B7z = -4"},
      {{0, -0.5L, 0, 1}, u"y = -2"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatPlaneEquation(c.plane), c.text);
  // A plane without a normal vector has no equation.
  EXPECT_EQ(FormatPlaneEquation({0, 0, 0, 1}), u"0 = 1");
  EXPECT_EQ(FormatPlaneEquation({0, 0, 0, 0}), u"0 = 0");
}

// No coefficient other than 0 reads as 0 or vanishes, however small: a
// coefficient whose fixed text would be all zeros shows its exponent, and
// one beside a larger one keeps its term. A lone coefficient, however small,
// leaves the coordinate's own equation (1E-300·x = 0 is x = 0).
TEST_F(FormatGeometry, TinyCoefficientsStayInTheEquation) {
  struct Plane { TVec4 plane; std::u16string text; } planes[] = {
      {{1e-300L, 0, 0, 0}, u"x = 0"},
      {{1e-12L, 0, 0, 0}, u"x = 0"},
      {{0, 0, -2.5e-20L, 1}, u"z = -4E19"},
      {{1e-20L, 1, 0, 5}, u"1E-20\u00B7x + y = 5"},
      {{1, 1e-20L, 0, 0}, u"x + 1E-20\u00B7y = 0"},
      {{1, 1, 0, 1e-30L}, u"x + y = 1E-30"},
      {{1e-10L, 0, 0, 0}, u"x = 0"},
  };
  for (const auto& c : planes) EXPECT_EQ(FormatPlaneEquation(c.plane), c.text);
  EXPECT_EQ(FormatLineEquation(1e-300L, 0, 0), u"x = 0");
  EXPECT_EQ(FormatLineEquation(0, 3e-15L, 1), u"3\u00B7y = 1000000000000000");
  EXPECT_EQ(FormatLineEquation6(1e-12L, 1, 0), u"1E-12\u00B7x + y = 0");
  EXPECT_EQ(FormatLineEquation(1, -1e-25L, 2), u"x \u2013 1E-25\u00B7y = 2");
  EXPECT_EQ(FormatLineEquationNamed(u"s", u"t", 2e-11L, 0, 0), u"s = 0");
  EXPECT_EQ(FormatFirstCoefTerm(u"x", 4e-9L), u"4E-9\u00B7x");
}

// A typed value, line or plane repeated in a memo states what was typed:
// the normal form where that is a few whole numbers, else the numbers with
// the digits they were typed with; one exponent style a line.
TEST_F(FormatGeometry, TypedValuesRepeatAsTyped) {
  struct Real { int digits; Extended x; std::u16string text; } reals[] = {
      {8, 0.1L, u"0,1"},
      {8, 10000000.3L, u"10000000,3"},
      {6, 1.2345678L, u"1,2345678"},
      {8, 1.23456789012345678L, u"1,23456789012345678"},
      {8, 0.000012345L, u"1,2345E-5"},
      {8, 1.1L * 1.1L, u"1,21"},  // the square of a typed 1,1
      {8, 1e-300L, u"1E-300"},
      {8, 0, u"0"},
  };
  for (const auto& r : reals) EXPECT_EQ(FormatRealEcho(r.digits, r.x), r.text) << double(r.x);
  struct Line { Extended a, b, c; std::u16string text; } lines[] = {
      {0, 1, 0.9999999999L, u"y = 0,9999999999"},  // not the tangent y = 1
      {2, 4, 6, u"x + 2\u00B7y = 3"},
      {0.1L, 0.2L, 0.3L, u"x + 2\u00B7y = 3"},
      {1.0L / 3, 1, 2, u"0,333333333333333333\u00B7x + y = 2"},
      {1.23456789L, -2, 10000000.3L, u"1,23456789\u00B7x \u2013 2\u00B7y = 10000000,3"},
      {1e-15L, 1e-15L, 1, u"1E-15\u00B7x + 1E-15\u00B7y = 1"},
  };
  for (const auto& l : lines) EXPECT_EQ(FormatLineEquationEcho(l.a, l.b, l.c), l.text) << double(l.c);
  EXPECT_EQ(FormatLineEquationEcho(1, 1, 1.2345678L, 6), u"x + y = 1,2345678");
  EXPECT_EQ(FormatPlaneEquationEcho({1, 2, 3, 0.9999999999L}), u"x + 2\u00B7y + 3\u00B7z = 0,9999999999");
  EXPECT_EQ(FormatPlaneEquationEcho({2, 4, 6, 8}), u"x + 2\u00B7y + 3\u00B7z = 4");
  EXPECT_EQ(FormatPlaneEquationEcho({1, 1, 0, 0.3L}), u"x + y = 0,3");
  EXPECT_EQ(FormatPlaneEquationEcho({1, 1.23456789L, 0, 0}), u"x + 1,23456789\u00B7y = 0");
  EXPECT_EQ(FormatPoint3Echo(u"A", {10000000.3L, 1, -2.5L}, 15), u"A(10000000,3|1|-2,5)");
  std::u16string l1, l2, l3;
  FormatColumnVectorEcho(l1, l2, l3, 1.23456789012345L, 0, -1);
  EXPECT_EQ(l2, u"\u239C                0 \u239F");
  EXPECT_EQ(l1, u"\u239B 1,23456789012345 \u239E");
}

// A random typed decimal of 1 to `maxDigits` digits at scales from 1e-15 to
// 1e15: its text ("-12345e-7") and exact value; 0 now and then where
// allowed.
std::pair<std::string, Rational> RandomDecimal(std::mt19937_64& rng, bool allowZero, int maxDigits = 18) {
  using boost::multiprecision::cpp_int;
  if (allowZero && rng() % 5 == 0) return {"0", 0};
  const int digits = 1 + int(rng() % unsigned(maxDigits));
  std::string m;
  for (int i = 0; i < digits; ++i) m += char('0' + (i == 0 ? 1 + rng() % 9 : rng() % 10));
  const int exponent = int(rng() % 31) - 15 - digits + 1;
  const bool negative = rng() % 2;
  Rational v = Rational(cpp_int(m));
  const Rational ten = boost::multiprecision::pow(cpp_int(10), unsigned(std::abs(exponent))).convert_to<Rational>();
  v = exponent >= 0 ? Rational(v * ten) : Rational(v / ten);
  const std::string text = (negative ? "-" : "") + m + "e" + std::to_string(exponent);
  return {text, negative ? Rational(-v) : v};
}

long double ReadDecimal(const std::string& text) {
  long double x = 0;
  std::from_chars(text.data(), text.data() + text.size(), x);
  return x;
}

// A number of an equation's text ("-1,5E-7", "1000000000000,000001",
// "1/3") exactly.
Rational EquationNumber(const std::u16string& t) {
  using boost::multiprecision::cpp_int;
  if (const std::size_t slash = t.find(u'/'); slash != std::u16string::npos)
    return EquationNumber(t.substr(0, slash)) / EquationNumber(t.substr(slash + 1));
  std::string s;
  for (char16_t ch : t) s += ch == u',' ? '.' : char(ch);
  const std::size_t e = s.find('E');
  const int exponent = e == std::string::npos ? 0 : std::stoi(s.substr(e + 1));
  std::string m = s.substr(0, e);
  const bool negative = !m.empty() && m[0] == '-';
  if (negative) m.erase(0, 1);
  const std::size_t dot = m.find('.');
  const int decimals = dot == std::string::npos ? 0 : int(m.size() - dot - 1);
  if (dot != std::string::npos) m.erase(dot, 1);
  m.erase(0, std::min(m.find_first_not_of('0'), m.size() - 1));
  Rational v = Rational(cpp_int(m));
  const int p = exponent - decimals;
  const Rational ten = boost::multiprecision::pow(cpp_int(10), unsigned(std::abs(p))).convert_to<Rational>();
  v = p >= 0 ? Rational(v * ten) : Rational(v / ten);
  return negative ? Rational(-v) : v;
}

// The coefficients of x, y, z and the right side of a text "…·x + …·y = c".
std::array<Rational, 4> EquationCoefficients(const std::u16string& text) {
  const std::size_t eq = text.find(u" = ");
  std::array<Rational, 4> c = {0, 0, 0, EquationNumber(text.substr(eq + 3))};
  std::u16string left = text.substr(0, eq);
  // Terms: an optional sign (" + ", " - ", " – ", "-"), a number and "·", a name.
  std::size_t i = 0;
  while (i < left.size()) {
    int sign = 1;
    while (i < left.size() && (left[i] == u' ' || left[i] == u'+' || left[i] == u'-' || left[i] == u'\u2013')) {
      if (left[i] == u'-' || left[i] == u'\u2013') sign = -sign;
      ++i;
    }
    std::size_t end = i;
    while (end < left.size() && left[end] != u'x' && left[end] != u'y' && left[end] != u'z') ++end;
    std::u16string number16 = left.substr(i, end - i);
    if (!number16.empty() && number16.back() == u'\u00B7') number16.pop_back();
    const Rational v = number16.empty() ? Rational(1) : EquationNumber(number16);
    c[std::size_t(left[end] - u'x')] = sign * v;
    i = end + 1;
  }
  return c;
}

// Whether the equation shown states the typed one: its numbers, read back
// exactly, proportional to the typed ones. The largest relative difference
// goes to `worst`.
void ExpectStates(const std::u16string& text, const std::array<std::pair<std::string, Rational>, 4>& typed,
                  double& worst) {
  const std::array<Rational, 4> shown = EquationCoefficients(text);
  std::string what = typed[0].first + " " + typed[1].first + " " + typed[2].first + " " + typed[3].first + ": ";
  for (char16_t ch : text) what += ch < 128 ? char(ch) : '~';
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j) {
      const Rational l = shown[std::size_t(i)] * typed[std::size_t(j)].second,
                     r = shown[std::size_t(j)] * typed[std::size_t(i)].second;
      if (l != r) worst = std::max(worst, (abs(l - r) / (abs(l) + abs(r))).convert_to<double>());
      EXPECT_EQ(l, r) << what;
    }
}

// Typed lines and planes, a few hundred with a fixed seed: decimals of 1 to
// 18 digits at scales from 1e-15 to 1e15, read as a number field reads them.
// The equation the memo repeats must state the typed one: its coefficients,
// read back exactly, proportional to the typed decimals.
TEST_F(FormatGeometry, TypedEquationsStateTheTypedObject) {
  std::mt19937_64 rng(99);
  int lines = 0, planes = 0;
  double worst = 0;
  for (int round = 0; round < 400; ++round) {
    const bool plane = round % 2;
    std::array<std::pair<std::string, Rational>, 4> typed;
    for (int k = 0; k < 4; ++k) typed[std::size_t(k)] = RandomDecimal(rng, k > 0);
    if (!plane) typed[2] = {"0", 0};
    if (typed[0].second == 0 && typed[1].second == 0 && typed[2].second == 0) continue;
    const std::u16string text =
        plane ? FormatPlaneEquationEcho({ReadDecimal(typed[0].first), ReadDecimal(typed[1].first),
                                         ReadDecimal(typed[2].first), ReadDecimal(typed[3].first)})
              : FormatLineEquationEcho(ReadDecimal(typed[0].first), ReadDecimal(typed[1].first),
                                       ReadDecimal(typed[3].first));
    ExpectStates(text, typed, worst);
    ++(plane ? planes : lines);
  }
  std::printf("typed equations: %d lines and %d planes; worst relative difference from the typed object %.3g\n", lines,
              planes, worst);
}

// The same with each number's exact value at hand, as the windows read
// them: decimals of up to 30 digits (beyond what a float holds) and
// fractions (1/3) are repeated exactly, never rounded to another line
// (within the 60 characters an echo's number takes at most).
TEST_F(FormatGeometry, ExactlyTypedEquationsStateTheTypedObject) {
  kernelState().RegionalDecimalSeparator = u',';
  std::mt19937_64 rng(100);
  auto typedNumber = [](const std::pair<std::string, Rational>& t) {
    return TypedNumber{NearestExtended(t.second), t.second, 0};
  };
  double worst = 0;
  int count = 0;
  for (int round = 0; round < 400; ++round) {
    const bool plane = round % 2;
    std::array<std::pair<std::string, Rational>, 4> typed;
    for (int k = 0; k < 4; ++k) {
      typed[std::size_t(k)] = RandomDecimal(rng, k > 0, 30);
      // Now and then a fraction of no finite decimal.
      if (rng() % 6 == 0) {
        const int d = int(3 + 2 * (rng() % 6));
        const auto n = RandomDecimal(rng, false, 12);
        typed[std::size_t(k)] = {n.first + "/" + std::to_string(d), n.second / d};
      }
    }
    if (!plane) typed[2] = {"0", 0};
    if (typed[0].second == 0 && typed[1].second == 0 && typed[2].second == 0) continue;
    const std::u16string text =
        plane ? FormatPlaneEquationEcho(typedNumber(typed[0]), typedNumber(typed[1]), typedNumber(typed[2]),
                                        typedNumber(typed[3]))
              : FormatLineEquationEcho(typedNumber(typed[0]), typedNumber(typed[1]), typedNumber(typed[3]));
    ExpectStates(text, typed, worst);
    ++count;
  }
  EXPECT_GT(count, 300);
  // A coefficient beyond a float's digits, and its neighbours, as a field
  // reads them (within its range of 10^15).
  auto T = [](const char16_t* text) {
    TypedNumber t;
    std::int32_t ok = 0;
    ReadValueExact(text, t, u'e', ok);
    EXPECT_EQ(ok, 1) << std::string(text, text + std::char_traits<char16_t>::length(text));
    return t;
  };
  EXPECT_EQ(FormatLineEquationEcho(T(u"1000000000000,000001"), T(u"1"), T(u"1")),
            u"1000000000000,000001\u00B7x + y = 1");
  EXPECT_EQ(FormatLineEquationEcho(T(u"0"), T(u"-3"), T(u"0")), u"y = 0");
  EXPECT_EQ(FormatLineEquationEcho(T(u"1/3"), T(u"1"), T(u"2")), u"x + 3\u00B7y = 6");
  EXPECT_EQ(FormatPlaneEquationEcho(T(u"0"), T(u"0"), T(u"-3"), T(u"6")), u"z = -2");
  EXPECT_EQ(FormatPlaneEquationEcho(T(u"1"), T(u"1"), T(u"0"), T(u"1000000000000,000001")),
            u"x + y = 1000000000000,000001");
  struct Real {
    const char16_t* typed;
    int digits;
    const char16_t* text;
  } reals[] = {
      {u"1000000000000,000001", 8, u"1000000000000,000001"},
      {u"-123456789012345,67890123", 8, u"-123456789012345,67890123"},
      {u"1/3", 8, u"1/3"},
      {u"2^-40", 8, u"9,094947017729282379150390625E-13"},
      {u"0,1", 8, u"0,1"},
      {u"1E-18", 8, u"1E-18"},
      {u"1,5E14", 8, u"1,5E14"},
      {u"123456789", 8, u"123456789"},
      {u"0,00001", 8, u"0,00001000"},
      {u"0", 3, u"0"},
  };
  for (const Real& r : reals) EXPECT_EQ(FormatRealEcho(r.digits, T(r.typed)), r.text);
  // A term with no exact value repeats as its float does.
  EXPECT_EQ(FormatRealEcho(8, T(u"pi")), FormatRealEcho(8, T(u"pi").x));
  EXPECT_EQ(FormatPoint3Echo(u"A", GivenVec3{T(u"1000000000000,000001"), T(u"-2,5"), T(u"1/7")}, 15),
            u"A(1000000000000,000001|-2,5|1/7)");
  // A typed direction: its normal form where that is short, else as typed.
  struct Direction {
    const char16_t* x;
    const char16_t* y;
    const char16_t* z;
    const char16_t* middle;
  } directions[] = {
      {u"0", u"0", u"-4", u"\u239C 0 \u239F"},
      {u"1/3", u"1", u"0", u"\u239C 3 \u239F"},
      {u"-2", u"-4", u"6", u"\u239C 2 \u239F"},
      {u"1E-12", u"1", u"0", u"\u239C              1 \u239F"},
  };
  for (const Direction& d : directions) {
    std::u16string l1, l2, l3;
    FormatDirectionEcho(l1, l2, l3, GivenVec3{T(d.x), T(d.y), T(d.z)});
    EXPECT_EQ(l2, d.middle) << std::string(d.x, d.x + std::char_traits<char16_t>::length(d.x));
  }
  std::u16string l1, l2, l3;
  FormatDirectionEcho(l1, l2, l3, GivenVec3{T(u"0"), T(u"0"), T(u"-4")});
  EXPECT_EQ(l3, u"\u239D 1 \u23A0");
  FormatDirectionEcho(l1, l2, l3, GivenVec3{T(u"1E-12"), T(u"1"), T(u"0")});
  EXPECT_EQ(l1, u"\u239B 0,000000000001 \u239E");
}

TEST_F(FormatGeometry, ColumnVectors) {
  std::u16string l1, l2, l3;
  FormatColumnVector(l1, l2, l3, 1, -2.5L, 10);
  EXPECT_EQ(l1, u"\u239B   1 \u239E");
  EXPECT_EQ(l2, u"\u239C-2,5 \u239F");
  EXPECT_EQ(l3, u"\u239D  10 \u23A0");
  kernelState().UnicodeOption = false;
  FormatColumnVector(l1, l2, l3, 1, -2.5L, 10);
  EXPECT_EQ(l1, u"|   1 |");
  EXPECT_EQ(l2, u"|-2,5 |");
  EXPECT_EQ(l3, u"|  10 |");
  kernelState().UnicodeOption = true;

  FormatFractionVector(l1, l2, l3, 1, 3, 2, 1, 0, 5);
  EXPECT_EQ(l1, u"\u239B 1/3 \u239E");
  EXPECT_EQ(l2, u"\u239C   2 \u239F");
  EXPECT_EQ(l3, u"\u239D   0 \u23A0");
  // 2,5/0,33333333 is too long and becomes the decimal 7,5; 1/7E12 stays.
  FormatFractionVector(l1, l2, l3, 2.5L, 1.0L / 3, 1, 7e12L, -1, 2);
  EXPECT_EQ(l1, u"\u239B    7,5 \u239E");
  EXPECT_EQ(l2, u"\u239C 1/7E12 \u239F");
  EXPECT_EQ(l3, u"\u239D   -1/2 \u23A0");
  // A zero denominator keeps its fraction text (there is no decimal value).
  FormatFractionVector(l1, l2, l3, 1.2345678L, 0, 0, 1, 0, 1);
  EXPECT_EQ(l1, u"\u239B 1,2345678/0 \u239E");
}

TEST_F(FormatGeometry, MatrixLines) {
  Matrix m{};
  m[1][1] = 1;
  m[1][2] = -2.5L;
  std::vector<std::u16string> list{u"old"};
  FormatMatrixLines(m, 1, 2, list);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0], u"  \u239D  1 -2,5  \u23A0");  // a single row takes the bottom brackets

  m[2][1] = 10;
  m[3][1] = -1;
  kernelState().UnicodeOption = false;  // the matrix brackets do not depend on it
  FormatMatrixLines(m, 3, 1, list);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0], u"  \u239B   1  \u239E");
  EXPECT_EQ(list[1], u"  \u239C  10  \u239F");
  EXPECT_EQ(list[2], u"  \u239D  -1  \u23A0");

  FormatMatrixLines(m, 0, 2, list);
  EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace zw

namespace zw {
namespace {

// The texts of a figure far from the origin resolve its parts: every number
// shows the digits its size takes at the figure's resolution (the feature
// size to the figure's digits), at least those digits and at most 18; without
// a feature size the plain texts.
TEST_F(FormatGeometry, TextsAtTheFiguresScale) {
  FigureScale spheres(7);
  spheres.feature(5).feature(6).feature(0).feature(4).reach({1e9L, 1e9L, 1e9L});
  EXPECT_EQ(spheres.featureSize(), 4);  // the smallest positive length
  EXPECT_EQ(spheres.digitsFor(1000000003), 16);
  EXPECT_EQ(spheres.digitsFor(3), 7);
  EXPECT_EQ(spheres.digitsFor(0.5L), 7);
  EXPECT_EQ(spheres.digitsFor(1e30L), 18);
  EXPECT_EQ(FigureScale(7).digitsFor(1000000003), 7);
  // A place typed to a power of ten resolves that decade, not the next
  // (powl(10, -2) lies above 0,01 on some processors).
  const struct {
    Extended place, magnitude;
    int digits;
  } places[] = {{0.01L, 1000000000.25L, 12}, {0.001L, 1000000000.125L, 13}, {1e-20L, 2e-8L, 13}, {1e-30L, 5e-19L, 12}};
  for (const auto& p : places) EXPECT_EQ(FigureScale(7).resolve(p.place).digitsFor(p.magnitude), p.digits) << double(p.place);
  // The circle of two spheres about x = 10^9 and 10^9 + 6: its centre and
  // plane (the plain texts wrote M(1E9|1E9|1E9) and x = 1E9).
  EXPECT_EQ(FormatPoint3(spheres, u"M", {1000000003, 1e9L, 1e9L}), u"M(1000000003|1000000000|1000000000)");
  FigureScale plane(8);
  plane.feature(4).reach(1000000006);
  EXPECT_EQ(FormatPlaneEquation(plane, TVec4{6, 0, 0, 6000000018}), u"x = 1000000003");
  // A tangent 7000000025 from the origin: a constant whose decimal is
  // short shows exactly, with a scale or without (the plain text wrote 7E9).
  FigureScale tangent(6);
  tangent.feature(5).reach(1.4e9L);
  EXPECT_EQ(FormatLineEquation6(tangent, 3, 4, 7000000025), u"3\u00B7x + 4\u00B7y = 7000000025");
  EXPECT_EQ(FormatLineEquation6(3, 4, 7000000025), u"3\u00B7x + 4\u00B7y = 7000000025");
  // Coefficients that are no whole numbers resolve the figure over its
  // reach (10^-14 at 10^9 for a resolution of 10^-5), and the constant to
  // the resolution; plain, six digits each.
  FigureScale tilted(6);
  tilted.feature(1).reach(1e9);
  EXPECT_EQ(FormatLineEquation6(tilted, std::sqrt(2.0L), 1, 1e9),
            u"x + 0,70710678118655\u00B7y = 707106781,18655");
  EXPECT_EQ(FormatLineEquation6(std::sqrt(2.0L), 1, 1e9), u"x + 0,707107\u00B7y = 7,07107E8");
  EXPECT_EQ(FormatPoint2(tilted, u"P", {1e9L + 0.25L, -0.125L}), u"P(1000000000,25|-0,125)");
  EXPECT_EQ(FormatPoint2Zeros(tilted, u"P", {1.5L, 2}), u"P(1,50000|2)");
  // A figure near the origin keeps the plain texts.
  FigureScale near(8);
  near.feature(1).reach(3);
  EXPECT_EQ(FormatLineEquation(near, 2, -3, 1), FormatLineEquation(2, -3, 1));
  EXPECT_EQ(FormatPlaneEquation(near, TVec4{1, 2, 3, 4}), FormatPlaneEquation(TVec4{1, 2, 3, 4}));
  EXPECT_EQ(FormatReal(near, 1.0L / 3), FormatReal(8, 1.0L / 3));
}

// Lines and planes known exactly: whole where they are whole exactly (a
// line's constant too, where a factor up to 10 makes it so), else the
// largest coefficient 1; a short constant exactly, a long one to the
// figure's resolution.
TEST_F(FormatGeometry, ExactEquations) {
  kernelState().RegionalDecimalSeparator = u',';
  auto q = [](long long n, long long d = 1) { return Rational(n, d); };
  FigureScale far(6);
  far.feature(5).reach(1.4e9L);
  struct Line { QLine2 g; std::u16string text; } lines[] = {
      {{q(3), q(4), q(7000000025)}, u"3\u00B7x + 4\u00B7y = 7000000025"},
      {{q(6), q(8), q(14000000025)}, u"6\u00B7x + 8\u00B7y = 14000000025"},
      {{q(1, 2), q(3, 2), q(1, 3)}, u"3\u00B7x + 9\u00B7y = 2"},
      {{q(1), q(1), q(1, 1000)}, u"x + y = 0,001"},
      {{q(1), q(3), q(1000000000, 7)}, u"7\u00B7x + 21\u00B7y = 1000000000"},
      {{q(-2), q(-4), q(1000000000, 11)}, u"x + 2\u00B7y = -45454545,4545"},  // to 5E-5 of |(1, 2)|
      {{q(0), q(-3), q(6)}, u"-y = 2"},
      {{q(0), q(-3), q(0)}, u"y = 0"},
      {{q(-7, 3), q(0), q(0)}, u"x = 0"},
      {{q(1), q(123456789), q(1)}, u"8,1E-9\u00B7x + y = 8,1E-9"},  // no whole form of eight digits
  };
  for (const auto& l : lines) EXPECT_EQ(FormatLineEquation(far, l.g), l.text) << l.g.a << " " << l.g.b << " " << l.g.c;
  EXPECT_EQ(FormatLineEquationNamed(far, u"y", u"z", QLine2{q(-15), q(8), q(-7000000006)}),
            u"15\u00B7y \u2013 8\u00B7z = 7000000006");
  EXPECT_EQ(FormatLineEquationNamed(far, u"x", u"z", QLine2{q(0), q(-1), q(0)}), u"z = 0");
  struct Plane { QPlane e; std::u16string text; } planes[] = {
      {{q(2), q(-4), q(0), q(1, 3)}, u"x \u2013 2\u00B7y = 0,16666667"},
      {{q(0), q(0), q(-3), q(6)}, u"z = -2"},
      {{q(52), q(8), q(15), q(600000001815, 8)}, u"52\u00B7x + 8\u00B7y + 15\u00B7z = 75000000226,875"},
  };
  for (const auto& p : planes) EXPECT_EQ(FormatPlaneEquation(FigureScale(8), p.e), p.text) << p.e.t;
}

// The echo of a typed term: only digits its bound proves, at most the 18
// of the general layout a float's echo takes; 0 where the value is 0
// beyond every number shown; exact values as before. The oracle: 300-digit
// binary floats of Boost, which share nothing with the enclosures.
using EchoHuge = boost::multiprecision::number<boost::multiprecision::cpp_bin_float<300>>;

// A typed number as a field reads it (kind 'f'), or, for a term beyond a
// field's range (π·10^300), as that reading keeps it: its float, its
// bound and its term.
TypedNumber EchoTyped(const std::u16string& text, bool field) {
  TypedNumber t;
  if (field) {
    std::int32_t ok = 0;
    ReadValueExact(text, t, u'f', ok);
    EXPECT_EQ(ok, 1) << std::string(text.begin(), text.end());
    return t;
  }
  FormulaTree tree;
  std::int32_t err = 0;
  EvaluateFormulaTree(text, t.x, err, tree);
  EXPECT_EQ(err, 0);
  t.radius = TermRadius(tree, t.x);
  t.term = std::make_shared<const TypedTerm>(TypedTerm{tree, FormulaContext::current()});
  return t;
}

// Whether the text, a number of n significant digits, lies within half a
// unit of its last digit of the truth.
void ExpectEchoDigits(const std::u16string& echo, const EchoHuge& truth, int digits, const std::string& name) {
  std::string s(echo.begin(), echo.end());
  std::replace(s.begin(), s.end(), ',', '.');
  int n = 0;
  bool leading = true;
  for (char c : s) {
    if (c == 'E') break;
    if (c < '0' || c > '9') continue;
    if (c == '0' && leading) continue;
    leading = false;
    ++n;
  }
  EXPECT_EQ(n, digits) << name << ": " << s;
  const EchoHuge shown(s);
  const EchoHuge unit = boost::multiprecision::pow(EchoHuge(10), floor(log10(abs(truth))) - n + 1);
  EXPECT_LE(abs(shown - truth), unit / 2) << name << ": " << s;
}

TEST_F(FormatGeometry, TypedTermsEchoOnlyTheirProvenDigits) {
  kernelState().RegionalDecimalSeparator = u',';
  const EchoHuge pi = boost::math::constants::pi<EchoHuge>();
  const EchoHuge ten = 10;
  struct Case {
    const char16_t* text;
    bool field;            // read by a field (else beyond its range)
    EchoHuge truth;
    int digits;            // significant digits shown; 0: `exact` is the text
    const char16_t* exact;
  };
  const Case cases[] = {
      {u"pi*1E300", false, pi * pow(ten, 300), 18, nullptr},
      {u"sqrt(2)/3", true, sqrt(EchoHuge(2)) / 3, 18, nullptr},
      // Their floats' 18th digits were wrong (…863, …737).
      {u"sqrt(7)/3", true, sqrt(EchoHuge(7)) / 3, 18, nullptr},
      {u"sin(26)", true, sin(EchoHuge(26)), 18, nullptr},
      {u"-sin(1)*1E300", false, -sin(EchoHuge(1)) * pow(ten, 300), 18, nullptr},
      {u"(1+sqrt(2)*1E-1000)-1", false, sqrt(EchoHuge(2)) * pow(ten, -1000), 18, nullptr},
      // 0 in truth: the floats give noise of 1E-19 and 1E281.
      {u"sin(pi)", false, 0, 0, u"0"},
      {u"sin(pi)*1E300", false, 0, 0, u"0"},
      {u"cos(pi/2)-tan(pi)", false, 0, 0, u"0"},
      // A whole value the float misses by its last bit.
      {u"sin(pi)+1", true, 1, 0, u"1"},
      {u"sqrt(4)", true, 2, 0, u"2"},
      // Exactly 10^-15 and 10^-20, whose floats carry the rounding of √2.
      {u"1E-15+sqrt(2)-sqrt(2)", true, pow(ten, -15), 0, u"1E-15"},
      {u"1E-20+sqrt(2)-sqrt(2)", false, pow(ten, -20), 0, u"1E-20"},
      // Exact values as before.
      {u"0,1", true, 0, 0, u"0,1"},
      {u"1/3", true, 0, 0, u"1/3"},
      {u"2,5E-10", true, 0, 0, u"2,5E-10"},
      {u"123456789,123456789", true, 0, 0, u"123456789,123456789"},
  };
  for (const Case& c : cases) {
    const std::string name(c.text, c.text + std::char_traits<char16_t>::length(c.text));
    const TypedNumber t = EchoTyped(c.text, c.field);
    const std::u16string echo = FormatRealEcho(8, t);
    if (c.digits == 0) {
      EXPECT_EQ(echo, c.exact) << name << ": " << std::string(echo.begin(), echo.end());
    } else {
      ExpectEchoDigits(echo, c.truth, c.digits, name);
    }
  }
  // A point and an equation repeat their terms alike: a coefficient that is
  // 0 is left out, the others show their proven digits.
  EXPECT_EQ(FormatPoint2Echo(u"P", {EchoTyped(u"sin(pi)", false), EchoTyped(u"sqrt(2)/3", true)}, 40),
            u"P(0|0,471404520791031683)");
  EXPECT_EQ(FormatLineEquationEcho(EchoTyped(u"sqrt(2)", true), EchoTyped(u"-sqrt(3)", true),
                                   EchoTyped(u"sin(pi)*1E300", false)),
            u"1,41421356237309505\u00B7x \u2013 1,73205080756887729\u00B7y = 0");
  EXPECT_EQ(FormatLineEquationEcho(EchoTyped(u"sin(pi)", false), EchoTyped(u"pi", true), EchoTyped(u"1", true)),
            u"3,14159265358979324\u00B7y = 1");
  // A sphere's r² from its typed radius.
  EXPECT_EQ(FormatSquareEcho(8, EchoTyped(u"sqrt(2)", true)), u"2");
  EXPECT_EQ(FormatSquareEcho(8, EchoTyped(u"0,1", true)), u"0,01");
  ExpectEchoDigits(FormatSquareEcho(8, EchoTyped(u"pi", true)), pi * pi, 18, "pi^2");
}

// A term too long to enclose again within a reading's time is repeated as
// it was typed, never with digits its float does not prove.
TEST_F(FormatGeometry, LongTypedTermEchoesAsTyped) {
  kernelState().RegionalDecimalSeparator = u',';
  std::u16string text = u"sin(1)";
  for (int k = 0; k < 3000; ++k) text += u"+sin(1)";
  const TypedNumber t = EchoTyped(text, true);
  ASSERT_TRUE(t.term);
  EXPECT_EQ(FormatRealEcho(8, t), t.term->tree.text);
}

}  // namespace
}  // namespace zw
