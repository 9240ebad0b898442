// Numbers typed as terms, and the rows of a table counted with them: exact
// values a + b·π and what terms keep that form, the rows from + i·step of
// bounds and steps typed as terms, values 0 or undefined decided beyond
// every number shown, and the derivatives of a term enclosed by their rules.
// Oracles: values worked out by hand, and 50-digit floats of closed forms
// (Boost), independent of the code under test.
#include <gtest/gtest.h>

#include <boost/math/constants/constants.hpp>
#include <boost/math/special_functions/erf.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <functional>
#include <memory>
#include <string>

#include "kernel/DerivativeEnclosure.h"
#include "kernel/FormulaTree.h"
#include "kernel/GrowingEnclosure.h"
#include "kernel/PiRational.h"
#include "kernel/TableGrid.h"
#include "kernel/TypedReal.h"
#include "kernel/WideTerm.h"

namespace zw {
namespace {

using F = boost::multiprecision::cpp_bin_float_100;

// Parses the term into a tree. A parse failure is recorded as a test failure, but the tree is
// still returned so the remaining cases run. The message narrows each char16_t to char, so it
// reads correctly only for ASCII terms.
FormulaTree Tree(const std::u16string& text) {
  FormulaTree t;
  EXPECT_TRUE(ParseFormulaTree(text, t)) << std::string(text.begin(), text.end());
  return t;
}

// Widens each byte to one char16_t, so only ASCII terms come through unchanged; for example "pi"
// becomes u"pi".
std::u16string U(const char* s) { return std::u16string(s, s + std::char_traits<char>::length(s)); }

::testing::AssertionResult Holds(const WideInterval& v, const F& x, const F& width) {
  // Rounds the enclosure's lower end down and its upper end up onto 200 bits, so the interval only
  // grows before it is turned into exact rationals and then into 100-digit floats for comparison
  // with the oracle.
  WideReal lo(200), hi(200);
  mpfr_set(lo.get(), v.lo.get(), MPFR_RNDD);
  mpfr_set(hi.get(), v.hi.get(), MPFR_RNDU);
  const Rational l = ExactOfWide(lo), h = ExactOfWide(hi);
  const F fl = F(numerator(l)) / F(denominator(l)), fh = F(numerator(h)) / F(denominator(h));
  // The oracle's own 50 digits count as a unit of its last place.
  const F slack = abs(x) * F("1e-45") + F("1e-60");
  // The enclosure must reach x within the slack from both sides: it fails when its lower end lies
  // above x or its upper end lies below x.
  if (fl > x + slack || fh < x - slack)
    return ::testing::AssertionFailure() << "[" << fl.str(25) << ", " << fh.str(25) << "] misses " << x.str(25);
  // A true but loose enclosure also fails: its width must not exceed what the caller allows.
  if (fh - fl > width) return ::testing::AssertionFailure() << "width " << (fh - fl).str(5) << " for " << x.str(25);
  return ::testing::AssertionSuccess();
}

// Evaluates terms at x = a + b·π and expects either an exact a + b·π value or a failure kind. As
// the cases show, AngleMode 1 takes radians (sin(π/6) = 1/2), 0 takes degrees (cos 60 = 1/2) and 2
// takes gradians (sin 100 = 1). Unknown marks a value that leaves the form, such as √3/2; Domain
// marks a pole or an argument outside the function's domain.
TEST(PiRationalTest, TermsThatKeepTheFormAreExact) {
  const Rational half(1, 2);
  const struct {
    const char* term;
    PiRational x;
    int angleMode;
    std::optional<PiRational> value;
    BoundFailure failure;
  } cases[] = {
      {"sin(x)", {0, 1}, 1, PiRational{0, 0}, BoundFailure::None},
      {"sin(x)", {0, Rational(1, 6)}, 1, PiRational{half, 0}, BoundFailure::None},
      {"cos(x)", {0, Rational(2, 3)}, 1, PiRational{-half, 0}, BoundFailure::None},
      {"sin(x)", {0, Rational(1, 3)}, 1, std::nullopt, BoundFailure::Unknown},  // √3/2
      {"tan(x)", {0, half}, 1, std::nullopt, BoundFailure::Domain},
      {"tan(x)", {0, Rational(3, 4)}, 1, PiRational{-1, 0}, BoundFailure::None},
      {"cot(x)", {0, Rational(-3)}, 1, std::nullopt, BoundFailure::Domain},
      {"tan(x)", {90, 0}, 0, std::nullopt, BoundFailure::Domain},
      {"cos(x)", {60, 0}, 0, PiRational{half, 0}, BoundFailure::None},
      {"sin(x)", {100, 0}, 2, PiRational{1, 0}, BoundFailure::None},
      {"asin(x)", {half, 0}, 1, PiRational{0, Rational(1, 6)}, BoundFailure::None},
      {"acos(x)", {half, 0}, 0, PiRational{60, 0}, BoundFailure::None},
      {"atan(x)", {-1, 0}, 1, PiRational{0, Rational(-1, 4)}, BoundFailure::None},
      {"x/pi", {0, Rational(3, 4)}, 1, PiRational{Rational(3, 4), 0}, BoundFailure::None},
      {"(x+pi)/2-1/3", {0, 1}, 1, PiRational{Rational(-1, 3), 1}, BoundFailure::None},
      {"(2x+2)/(x+1)", {0, 1}, 1, PiRational{2, 0}, BoundFailure::None},
      {"1/(x-pi/2)", {0, half}, 1, std::nullopt, BoundFailure::Domain},
      {"x^2", {0, 1}, 1, std::nullopt, BoundFailure::Unknown},
      {"sqrt(x^2)", {Rational(-3, 2), 0}, 1, PiRational{Rational(3, 2), 0}, BoundFailure::None},
      {"sqrt(x-pi)", {0, 1}, 1, PiRational{0, 0}, BoundFailure::None},
      {"sqrt(x)", {0, -1}, 1, std::nullopt, BoundFailure::Domain},
      {"x^0,5", {Rational(9, 4), 0}, 1, PiRational{Rational(3, 2), 0}, BoundFailure::None},
      {"ln(x)", {1, 0}, 1, PiRational{0, 0}, BoundFailure::None},
      {"ln(x)", {0, 0}, 1, std::nullopt, BoundFailure::Domain},
      {"log(x)", {Rational(1, 1000), 0}, 1, PiRational{-3, 0}, BoundFailure::None},
      {"abs(x)+sgn(x)", {3, -1}, 1, PiRational{-4, 1}, BoundFailure::None},
      {"exp(x-pi)", {0, 1}, 1, PiRational{1, 0}, BoundFailure::None},
      {"fak(x)", {5, 0}, 1, PiRational{120, 0}, BoundFailure::None},
      {"int(x)", {Rational(-1, 2), 0}, 1, PiRational{-1, 0}, BoundFailure::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.term);
    // Each case gets a fresh context, so only the angle mode differs between cases.
    FormulaContext context;
    context.AngleMode = c.angleMode;
    // Starts at None, so a case expecting None checks that the call set no failure.
    BoundFailure failure = BoundFailure::None;
    const std::optional<PiRational> v = ExactPiValue(Tree(U(c.term)), &c.x, context, failure);
    EXPECT_EQ(v, c.value);
    EXPECT_EQ(failure, c.failure);
  }
}

// The first three values differ from π by less than 10^-3: 355/113 − π > 0, 22/7 − π > 0 and
// 333/106 − π < 0. −104348/33215 + π is also negative, because 104348/33215 exceeds π. So the sign
// needs more than a coarse float.
TEST(PiRationalTest, SignsAndEnclosures) {
  const F pi = boost::math::constants::pi<F>();
  const struct {
    PiRational v;
    int sign;
  } cases[] = {
      {{Rational(355, 113), -1}, 1},  {{Rational(22, 7), -1}, 1}, {{Rational(333, 106), -1}, -1},
      {{0, 0}, 0},                    {{-1, 0}, -1},              {{Rational(-104348, 33215), 1}, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SignOf(c.v), c.sign) << c.v.a.str() << " + " << c.v.b.str() << "·π";
    // Computes the exact value in 100-digit floats with the oracle's π, independently of the code
    // under test.
    const F x = F(numerator(c.v.a)) / F(denominator(c.v.a)) + F(numerator(c.v.b)) / F(denominator(c.v.b)) * pi;
    // A 160-bit enclosure must hold the value and be at most 1e-44 wide.
    EXPECT_TRUE(Holds(WideIntervalOf(c.v, 160), x, F("1e-44")));
  }
}

// Reads a typed bound or step. If reading fails, it records a test failure and returns a
// default-constructed number.
TableNumber Bound(const char* text) {
  const std::optional<TableNumber> n = ReadTableNumber(U(text));
  EXPECT_TRUE(n) << text;
  return n.value_or(TableNumber{});
}

// Rows from + i·step of bounds and steps typed as terms: the end row where
// from + k·step is the end itself, decided exactly for a + b·π and by
// enclosures for other terms, however the two are written.
TEST(TypedRealTest, TableRowsOfTermsEndWhereTheirSumIsTheEnd) {
  // Traced example: 1/3+π ≈ 3.4749 up to 10 by 1/3 allows k ≤ (10 − 3.4749)·3 ≈ 19.57, so the rows
  // are k = 0…19, which is 20 rows. An end of √8 − 1E-15 falls 1e-15 short of 2·√2, so that table
  // has only two rows. √8 and 2·√2 must be found equal even though they are written differently.
  const F pi = boost::math::constants::pi<F>();
  const F root2 = sqrt(F(2));
  const struct {
    const char *from, *to, *step;
    bool openEnd;
    int rows;
    int row;        // a row to look at
    F x;            // its x
    bool exact;     // whether that x is a + b·π
  } cases[] = {
      {"0", "pi", "pi/4", false, 5, 2, pi / 2, true},
      {"0", "pi", "pi/4", true, 4, 3, 3 * pi / 4, true},
      {"-pi", "pi", "pi/2", true, 4, 2, F(0), true},
      {"1/3+pi", "10", "1/3", false, 20, 19, F(1) / 3 + pi + F(19) / 3, true},
      {"1", "pi", "(pi-1)/2", false, 3, 2, pi, true},
      {"0", "3*sqrt(2)", "sqrt(2)", false, 4, 3, 3 * root2, false},
      {"0", "sqrt(8)", "sqrt(2)", false, 3, 2, 2 * root2, false},
      {"0", "sqrt(8)-1E-15", "sqrt(2)", false, 2, 1, root2, false},
      {"sqrt(2)", "sqrt(8)", "sqrt(2)", true, 1, 0, root2, false},
      {"-sqrt(2)", "0", "sqrt(2)/2", false, 3, 2, F(0), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " … " + c.to + " by " + c.step);
    // The bounds and step go in as typed terms, not as doubles, so the end row is decided on the
    // terms themselves.
    const std::optional<TableGrid> g = MakeTableGrid(Bound(c.from), Bound(c.to), Bound(c.step), 10000, c.openEnd);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->rows, c.rows);
    const TypedReal x = g->xAt(c.row);
    // Only rows that stay in the a + b·π form report themselves as exact. Rows with √2 never do.
    EXPECT_EQ(x.isExact(), c.exact);
    const std::optional<WideInterval> v = x.enclose(200);
    ASSERT_TRUE(v);
    EXPECT_TRUE(Holds(*v, c.x, F("1e-40")));
    // The double of a row must equal the 100-digit oracle rounded to a double.
    EXPECT_EQ(double(g->at(c.row)), double(c.x));
  }
  // π/2 of a table by π/4 is π/2 itself.
  const std::optional<TableGrid> g = MakeTableGrid(Bound("0"), Bound("pi"), Bound("pi/4"), 10000);
  ASSERT_TRUE(g);
  // The row is stored as 0 + ½·π exactly, not as a sum of floats from + 2·(π/4).
  EXPECT_EQ(g->xAt(2).exact(), (PiRational{0, Rational(1, 2)}));
  // A step of a term that does not advance, or below 0, is refused.
  EXPECT_FALSE(MakeTableGrid(Bound("0"), Bound("1"), Bound("-pi"), 10000));
  // The third refusal would need 100001 rows (0 to π·10^5 by π), more than the 10000 passed.
  EXPECT_FALSE(MakeTableGrid(Bound("0"), Bound("1"), Bound("pi-pi"), 10000));
  EXPECT_FALSE(MakeTableGrid(Bound("0"), Bound("pi*1E5"), Bound("pi"), 10000));
}

// A bound that holds 0 is taken again at more bits until its digits show,
// or the value is 0 beyond every number shown; a pole or a domain's edge
// the enclosure keeps reaching gives no value.
TEST(GrowingEnclosureTest, ZeroOnlyBeyondEveryShownNumber) {
  const struct {
    const char* term;
    const char* x;  // typed
    bool zero;      // 0 beyond every number shown
    BoundFailure failure;
    std::function<F()> value;  // else its value
  } cases[] = {
      {"sin(x)", "pi", true, BoundFailure::None, nullptr},
      {"sqrt(x^2+1)-x", "10000000000", false, BoundFailure::None,
       [] { return sqrt(F("1e20") + 1) - F("1e10"); }},
      {"x^2-2", "sqrt(2)", true, BoundFailure::None, nullptr},
      {"exp(x)-1-x", "1E-15", false, BoundFailure::None, [] { return exp(F("1e-15")) - 1 - F("1e-15"); }},
      {"1/(x-sqrt(2))", "sqrt(8)/2", false, BoundFailure::Undecided, nullptr},
      {"ln(x-sqrt(2))", "sqrt(2)", false, BoundFailure::Undecided, nullptr},
      {"ln(x-sqrt(2))", "sqrt(2)-1", false, BoundFailure::Domain, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.term) + " at " + c.x);
    const FormulaTree tree = Tree(U(c.term));
    const TypedReal x = Bound(c.x).real();
    // On each call the enclosure of x is taken again at the requested bits before the term is
    // enclosed, so a larger precision narrows both x and the result.
    const GrowingEnclosure g = EncloseGrowing(
        [&](long bits, BoundFailure& failure) -> std::optional<WideInterval> {
          const std::optional<WideInterval> xi = x.enclose(bits);
          WideTermInput in;
          in.precision = bits;
          in.xRange = &*xi;
          return EncloseTermWide(tree, in, failure);
        },
        [](const WideInterval& v) { return CertainAtDigits(v, 20); });
    // sin(π) and x² − 2 at √2 are 0 beyond every digit shown. √(10^20 + 1) − 10^10 ≈ 5e-11 and e^x
    // − 1 − x at 1e-15 ≈ 5e-31 lose their digits to cancellation, yet they must still be found
    // nonzero.
    EXPECT_EQ(g.zero, c.zero);
    // 1/(x − √2) at √8/2 and ln(x − √2) at √2 keep reaching a pole or an edge at every precision,
    // so they are Undecided. At √2 − 1 the argument of ln is clearly negative, so that case is
    // Domain.
    EXPECT_EQ(g.failure, c.failure);
    if (c.value) {
      ASSERT_TRUE(g.value);
      // The value must come within a relative width of 1e-20, matching the 20 digits asked for.
      EXPECT_TRUE(Holds(*g.value, c.value(), abs(c.value()) * F("1e-20")));
    }
  }
}

// The derivatives by their rules hold the closed forms' values, at the
// precision asked for; where a derivative does not exist there is none.
TEST(DerivativeEnclosureTest, HoldTheClosedFormsDerivatives) {
  const F pi = boost::math::constants::pi<F>();
  using Fn = std::function<F(const F&)>;
  const struct {
    const char* term;
    const char* x;
    int angleMode;
    Fn d1, d2;
  } cases[] = {
      {"sin(x)*exp(x)", "0,7", 1, [](const F& x) { return exp(x) * (sin(x) + cos(x)); },
       [](const F& x) { return 2 * exp(x) * cos(x); }},
      {"x^x", "1,5", 1, [](const F& x) { return pow(x, x) * (log(x) + 1); },
       [](const F& x) { return pow(x, x) * ((log(x) + 1) * (log(x) + 1) + 1 / x); }},
      {"ln(x)/x", "3", 1, [](const F& x) { return (1 - log(x)) / (x * x); },
       [](const F& x) { return (2 * log(x) - 3) / (x * x * x); }},
      {"atan(x^2)", "0,8", 1, [](const F& x) { return 2 * x / (1 + pow(x, 4)); },
       [](const F& x) { return (2 - 6 * pow(x, 4)) / pow(1 + pow(x, 4), 2); }},
      {"sqrt(x^2+1)-x", "10000000000", 1, [](const F& x) { return x / sqrt(x * x + 1) - 1; },
       [](const F& x) { return 1 / pow(x * x + 1, F(1.5)); }},
      {"tan(x)", "1", 1, [](const F& x) { return 1 + tan(x) * tan(x); },
       [](const F& x) { return 2 * tan(x) * (1 + tan(x) * tan(x)); }},
      {"cot(x)", "30", 0,
       [pi](const F& x) {
         // In degrees, the chain rule brings in a factor π/180 for each differentiation. So cot′ =
         // −(π/180)(1 + cot²) and cot″ = 2(π/180)²·cot·(1 + cot²).
         const F c = 1 / tan(x * pi / 180);
         return -pi / 180 * (1 + c * c);
       },
       [pi](const F& x) {
         const F c = 1 / tan(x * pi / 180);
         return 2 * pi / 180 * pi / 180 * c * (1 + c * c);
       }},
      {"asin(x/2)", "0,3", 1, [](const F& x) { return 1 / sqrt(4 - x * x); },
       [](const F& x) { return x / pow(4 - x * x, F(1.5)); }},
      {"acosh(x)+asinh(x)", "2", 1, [](const F& x) { return 1 / sqrt(x * x - 1) + 1 / sqrt(x * x + 1); },
       [](const F& x) { return -x / pow(x * x - 1, F(1.5)) - x / pow(x * x + 1, F(1.5)); }},
      {"2^x*log(x)", "3", 1,
       [](const F& x) { return log(F(2)) * pow(F(2), x) * log10(x) + pow(F(2), x) / (x * log(F(10))); },
       [](const F& x) {
         // log is base 10 here, as log10 in the closed form shows, so its derivative is 1/(x·ln
         // 10).
         const F l2 = log(F(2)), l10 = log(F(10));
         return l2 * l2 * pow(F(2), x) * log10(x) + 2 * l2 * pow(F(2), x) / (x * l10) -
                pow(F(2), x) / (x * x * l10);
       }},
      {"x^-3+erf(x)", "0,5", 1,
       [pi](const F& x) { return -3 / pow(x, 4) + 2 / sqrt(pi) * exp(-x * x); },
       [pi](const F& x) { return 12 / pow(x, 5) - 4 * x / sqrt(pi) * exp(-x * x); }},
      {"tanh(x)*cosh(x)-sinh(x)", "1,3", 1, [](const F&) { return F(0); }, [](const F&) { return F(0); }},
      {"abs(x)+int(x)", "-2,5", 1, [](const F&) { return F(-1); }, [](const F&) { return F(0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.term) + " at " + c.x);
    const FormulaTree tree = Tree(U(c.term));
    const TableNumber x = Bound(c.x);
    // x is exact, so the oracle evaluates at exactly the typed number.
    const F xv = F(numerator(x.value())) / F(denominator(x.value()));
    const WideInterval xi = WideIntervalOf(x.value(), 240);
    WideTermInput in;
    in.precision = 240;
    in.context.AngleMode = c.angleMode;
    in.xRange = &xi;
    BoundFailure failure = BoundFailure::None;
    // Asks for derivatives up to order 2. The result holds the first and second derivatives.
    const std::optional<DerivativeEnclosures> d = EncloseDerivatives(tree, in, 2, failure);
    ASSERT_TRUE(d);
    // The allowed width is 1e-55 relative to the sizes of both derivatives, plus 1 so that zero
    // derivatives still get an absolute allowance.
    const F scale = 1 + abs(c.d1(xv)) + abs(c.d2(xv));
    EXPECT_TRUE(Holds(d->first, c.d1(xv), scale * F("1e-55")));
    EXPECT_TRUE(Holds(d->second, c.d2(xv), scale * F("1e-55")));
  }
  // No derivative: a kink, a jump, the edge of √, a factorial.
  for (const auto& [term, at] : {std::pair{"abs(x)", "0"}, {"sgn(x)", "0"}, {"int(x)", "2"}, {"rect(x)", "0,5"},
                                 {"sqrt(x)", "0"}, {"fak(x)", "3"}}) {
    SCOPED_TRACE(std::string(term) + " at " + at);
    const WideInterval xi = WideIntervalOf(Bound(at).value(), 128);
    WideTermInput in;
    in.precision = 128;
    in.xRange = &xi;
    BoundFailure failure = BoundFailure::None;
    // At each point the derivative does not exist: |x| at 0 has a kink, sgn at 0 and int at 2
    // jump, rect at 0.5 jumps, √ at 0 is at the domain's edge, and fak is not differentiable. Each
    // must give no result and report Domain.
    EXPECT_FALSE(EncloseDerivatives(Tree(U(term)), in, 2, failure));
    EXPECT_EQ(failure, BoundFailure::Domain);
  }
}

}  // namespace
}  // namespace zw
