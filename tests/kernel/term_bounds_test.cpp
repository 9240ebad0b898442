// Every bound of a term's value holds its true value: the extended reals'
// enclosure, the bounded evaluation in wide floats at several precisions,
// the close enclosure the matrices take (the two intersected) and the
// radius of a field's reading, for terms drawn at random over every
// function the evaluator accepts and aimed at the edges (the smallest and
// largest numbers read, next to ±1, poles and domain edges, huge arguments
// of sin and cos), in every angle mode; and every digit printed from a
// bound is a digit of the true value. The oracle (term_oracle.h) values the
// drawn term with MPFR at as many bits as it takes, apart from the code
// under test.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "kernel/CheckedInput.h"
#include "kernel/CloseTerm.h"
#include "kernel/ExactNumber.h"
#include "kernel/Format.h"
#include "kernel/FormulaContext.h"
#include "kernel/FormulaTree.h"
#include "kernel/KernelState.h"
#include "kernel/MatrixBounds.h"
#include "kernel/TermEnclosure.h"
#include "kernel/WideInterval.h"
#include "kernel/WideTerm.h"
#include "tests/kernel/term_oracle.h"

namespace zw {
namespace {

namespace o = term_oracle;
using o::Kind;
using o::TermPtr;

std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

using o::Big;

// A bound's ends as MPFR numbers, each exactly or rounded outward.
struct Ends {
  Big lo{320}, hi{320};
};
void SetRationalDirected(mpfr_ptr x, const Rational& r, mpfr_rnd_t rnd) {
  mpz_t n, d;
  mpz_init_set_str(n, numerator(r).str().c_str(), 10);
  mpz_init_set_str(d, denominator(r).str().c_str(), 10);
  mpq_t q;
  mpq_init(q);
  mpq_set_num(q, n);
  mpq_set_den(q, d);
  mpfr_set_q(x, q, rnd);
  mpq_clear(q);
  mpz_clear(n);
  mpz_clear(d);
}

// Whether [lo, hi] holds the truth (within the oracle's slack).
bool Holds(const o::Truth& t, mpfr_srcptr lo, mpfr_srcptr hi) {
  const long p = t.bits + 64;
  Big below(p), above(p);
  mpfr_sub(below.get(), t.value->get(), t.slack->get(), MPFR_RNDD);
  mpfr_add(above.get(), t.value->get(), t.slack->get(), MPFR_RNDU);
  return mpfr_lessequal_p(lo, above.get()) && mpfr_lessequal_p(below.get(), hi);
}

// The terms the generator draws.
class Generator {
public:
  explicit Generator(std::uint64_t seed) : gen_(seed) {}

  TermPtr term(int depth) {
    if (depth <= 0 || chance(0.25)) return leaf();
    if (chance(0.55)) {
      const std::string& f = pick(kFunctions);
      return o::Fn(f, chance(0.6) ? edgeOf(f) : term(depth - 1));
    }
    static const Kind ops[] = {Kind::Add, Kind::Sub, Kind::Mul, Kind::Div, Kind::Pow, Kind::Neg};
    const Kind k = ops[std::uniform_int_distribution<int>(0, 5)(gen_)];
    if (k == Kind::Neg) return o::Op(k, term(depth - 1));
    if (k == Kind::Pow) return o::Op(k, chance(0.5) ? leaf() : term(depth - 1), exponent(depth));
    return o::Op(k, term(depth - 1), term(depth - 1));
  }

private:
  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(gen_) < p; }
  template <class C>
  const typename C::value_type& pick(const C& c) {
    return c[std::uniform_int_distribution<std::size_t>(0, c.size() - 1)(gen_)];
  }

  TermPtr number(const std::string& d) { return d[0] == '-' ? o::Op(Kind::Neg, o::Num(d.substr(1))) : o::Num(d); }
  // a − b and a + b of two decimals: just inside or outside an edge.
  TermPtr minus(const std::string& a, const std::string& b) { return o::Op(Kind::Sub, number(a), number(b)); }
  TermPtr plus(const std::string& a, const std::string& b) { return o::Op(Kind::Add, number(a), number(b)); }

  TermPtr leaf() {
    if (chance(0.1)) return o::Fn(chance(0.5) ? "pi" : "w");
    if (chance(0.2)) {
      // π near a pole of tan and cot, or of sin's zeros.
      const TermPtr pi = o::Fn("pi");
      switch (std::uniform_int_distribution<int>(0, 3)(gen_)) {
        case 0: return o::Op(Kind::Div, pi, o::Num("2"));
        case 1: return o::Op(Kind::Sub, o::Op(Kind::Div, pi, o::Num("2")), number(pick(kTiny)));
        case 2: return o::Op(Kind::Mul, pi, o::Num(pick(kWhole)));
        default: return o::Op(Kind::Add, pi, number(pick(kTiny)));
      }
    }
    std::string d = pick(kNumbers);
    if (chance(0.2)) d = "-" + d;
    return number(d);
  }

  TermPtr exponent(int depth) {
    if (chance(0.5)) return number(pick(kExponents));
    return term(depth - 1);
  }

  // An argument at the function's edges.
  TermPtr edgeOf(const std::string& f) {
    const std::string& tiny = pick(kTiny);
    const std::string s = chance(0.5) ? "" : "-";
    if (f == "asin" || f == "acos" || f == "atanh")
      return chance(0.3) ? number(s + "1") : chance(0.5) ? o::Op(Kind::Neg, minus("1", tiny)) : minus("1", tiny);
    if (f == "acosh") return chance(0.2) ? number("1") : plus("1", tiny);
    if (f == "acoth") return chance(0.5) ? plus("1", tiny) : o::Op(Kind::Neg, plus("1", tiny));
    if (f == "ln" || f == "log")
      return chance(0.3) ? number(pick(kNumbers)) : chance(0.5) ? plus("1", tiny) : minus("1", tiny);
    if (f == "fak") return number(pick(kFactorials));
    if (f == "exp" || f == "e") return number(s + pick(kExponentArguments));
    if (f == "sin" || f == "cos" || f == "tan" || f == "cot") return number(s + pick(kAngles));
    return number(s + pick(kNumbers));
  }

  std::mt19937_64 gen_;
  const std::vector<std::string> kFunctions = {
      "abs",  "int",  "sgn",  "rect", "relu", "sqrt", "sqr",  "sinh", "cosh", "tanh", "coth", "asinh", "acosh", "atanh",
      "acoth", "sin", "cos",  "cot",  "tan",  "atan", "asin", "acos", "ln",   "log",  "exp",  "e",     "fak",  "erf"};
  // The smallest numbers read (1E-5000 below the extended range, 1E-4950
  // and 3,7E-4951 among its subnormals, 1E-320 among the doubles'), the
  // largest (1,1E4932 next to the extended reals' largest), and friendly
  // ones between.
  const std::vector<std::string> kNumbers = {
      "0",     "1",      "2",      "3",       "7",       "0,5",    "0,1",     "1E-320",  "1E-4000", "1E-4940",
      "1E-4950", "1E-5000", "1E-30", "1E19", "1E22", "1E300", "1E4000", "1E4930", "11356", "12000",
      "27",    "0,9999999", "2,5",  "123,456", "1E-19",  "4E-18",  "1E-9", "1,1E4932", "3,7E-4951"};
  const std::vector<std::string> kTiny = {"1E-19", "1E-30", "1E-320", "1E-4940", "5E-20", "1E-9"};
  const std::vector<std::string> kWhole = {"1", "2", "7", "1000000", "1E20"};
  const std::vector<std::string> kExponents = {"2",  "3",    "-1",   "-2",  "64",   "65",     "0,5", "-0,5",
                                               "1E19", "1E-19", "16383", "-16445", "1E-320", "0", "1E4000"};
  // exp next to where it leaves the extended range and the wide one.
  const std::vector<std::string> kExponentArguments = {"11356", "11357", "11400", "1E-320", "1E-4940", "45426",
                                                       "0,5", "1E4", "1E-19"};
  const std::vector<std::string> kFactorials = {"0", "1", "5", "20", "21", "25", "170", "1754", "1755", "2,5", "3,5"};
  const std::vector<std::string> kAngles = {"1",     "1E19", "1E22",  "1E300", "1E4000", "1E4930",
                                            "1E-4940", "355", "90",   "180",   "1E-320", "1073741824"};
};

struct Counts {
  int drawn = 0, unread = 0, undefined = 0, unsure = 0, checked = 0, bounds = 0, texts = 0, faults = 0;
  std::string left;  // the terms not read or not valued
};

class TermBounds : public ::testing::Test {
protected:
  // The most bits of a wide enclosure checked.
  static constexpr long kWidestBits = 600;

  void SetUp() override { kernelState().reset(); }
  void TearDown() override { kernelState().reset(); }

  // Checks every bound of the term; reports faults.
  void check(const o::Term& term, int angleMode, Counts& n) {
    ++n.drawn;
    const std::string text = o::TextOf(term);
    const std::u16string u = U16(text);
    FormulaTree tree;
    if (!ParseFormulaTree(u, tree)) {
      ++n.unread;
      n.left += " " + text;
      return;
    }
    // The truth to four times the bits of the widest bound checked.
    const o::Truth truth = o::TrueValue(term, angleMode, 1L << 16, 4 * kWidestBits);
    if (truth.outcome == o::Outcome::Unsure) {
      ++n.unsure;
      n.left += " " + text;
      return;
    }
    kernelState().AngleMode = angleMode;
    const bool defined = truth.outcome == o::Outcome::Value;
    defined ? ++n.checked : ++n.undefined;
    const auto fault = [&](const char* bound, const std::string& what) {
      if (++n.faults <= 40)
        ADD_FAILURE() << text << " (angle mode " << angleMode << "): " << bound << " " << what << "; true value "
                      << (defined ? mpfr_get_ld(truth.value->get(), MPFR_RNDN) : 0.0L)
                      << (defined ? "" : " (not defined)");
    };
    // A bound: it holds the truth, and the digits printed from it are the
    // truth's.
    const auto bound = [&](const char* name, const Ends& e, const CertainText& shown) {
      ++n.bounds;
      if (!defined) return fault(name, "bounds a term that has no value");
      if (!Holds(truth, e.lo.get(), e.hi.get()))
        return fault(name, "[" + std::to_string(double(mpfr_get_ld(e.lo.get(), MPFR_RNDD))) + ", " +
                               std::to_string(double(mpfr_get_ld(e.hi.get(), MPFR_RNDU))) + "] misses it");
      if (shown.digits == 0) return;
      ++n.texts;
      if (!o::PrintsTruth(truth, shown.text, shown.digits))
        fault(name, "prints " + std::string(shown.text.begin(), shown.text.end()));
    };
    const auto rationalBound = [&](const char* name, const Rational& lo, const Rational& hi) {
      Ends e;
      SetRationalDirected(e.lo.get(), lo, MPFR_RNDD);
      SetRationalDirected(e.hi.get(), hi, MPFR_RNDU);
      bound(name, e, CertainDigitsBetween(lo, hi, 8, 8, RealFormat));
    };

    Extended lo = 0, hi = 0;
    if (EncloseTerm(tree, lo, hi)) rationalBound("the extended enclosure", ExactOf(lo), ExactOf(hi));
    for (const long bits : {64L, 168L, kWidestBits}) {
      WideTermInput in;
      in.precision = bits;
      in.context.AngleMode = angleMode;
      BoundFailure failure = BoundFailure::None;
      if (const std::optional<WideInterval> w = EncloseTermWide(tree, in, failure)) {
        Ends e;
        mpfr_set(e.lo.get(), w->lo.get(), MPFR_RNDD);
        mpfr_set(e.hi.get(), w->hi.get(), MPFR_RNDU);
        // Printed where it lies within the range of bounded numbers.
        WideInterval within = *w;
        bound(bits == 64 ? "the wide enclosure (64 bits)" : bits == 168 ? "the wide enclosure (168 bits)"
                                                                        : "the wide enclosure (600 bits)",
              e, IntoBoundedRange(within) ? CertainDigitsOf(within, 8, RealFormat) : CertainText{});
        // A quick bound that misses the value (as erf's of 1E-320 once did,
        // 1,1284459 for 1,1283792) never wins over this one: just above it,
        // and the two narrowed as the close enclosure narrows them.
        if (defined && bits == 168) {
          WideInterval wrong(bits);
          WideReal gap(64);
          mpfr_sub(gap.get(), w->hi.get(), w->lo.get(), MPFR_RNDU);
          mpfr_abs(wrong.lo.get(), w->hi.get(), MPFR_RNDU);
          mpfr_mul_2si(wrong.lo.get(), wrong.lo.get(), -40, MPFR_RNDU);
          mpfr_add(gap.get(), gap.get(), wrong.lo.get(), MPFR_RNDU);
          mpfr_add(wrong.lo.get(), w->hi.get(), gap.get(), MPFR_RNDU);
          mpfr_add(wrong.hi.get(), wrong.lo.get(), gap.get(), MPFR_RNDU);
          if (wrong.lo.sign() == 0) mpfr_set_ui_2exp(wrong.lo.get(), 1, -100, MPFR_RNDU);
          if (mpfr_lessequal_p(wrong.hi.get(), wrong.lo.get())) mpfr_mul_2si(wrong.hi.get(), wrong.lo.get(), 1, MPFR_RNDU);
          WideInterval narrowed = *w;
          NarrowSoundBy(narrowed, wrong);
          Ends n2;
          mpfr_set(n2.lo.get(), narrowed.lo.get(), MPFR_RNDD);
          mpfr_set(n2.hi.get(), narrowed.hi.get(), MPFR_RNDU);
          WideInterval shown = narrowed;
          bound("the wide enclosure narrowed by a quick bound that misses the value", n2,
                IntoBoundedRange(shown) ? CertainDigitsOf(shown, 8, RealFormat) : CertainText{});
        }
      }
    }
    Rational centre;
    Extended radius = 0;
    std::size_t nodes = CloseTermNodeBudget;
    if (EncloseTermClosely(tree, centre, radius, nodes))
      rationalBound("the close enclosure", centre - ExactOf(radius), centre + ExactOf(radius));
    // A field's reading: its exact value, or its value within its radius.
    TypedNumber value;
    std::int32_t ok = 0;
    ReadValueExact(u, value, u'e', ok);
    if (ok == 1) {
      if (value.exact) rationalBound("the exact reading", *value.exact, *value.exact);
      else if (std::isfinite(value.radius))
        rationalBound("the reading's radius", ExactOf(value.x) - ExactOf(value.radius),
                      ExactOf(value.x) + ExactOf(value.radius));
    }
  }
};

// Terms at the edges named: each a cause of its own once.
TEST_F(TermBounds, EdgeTermsAreBoundedSoundly) {
  const struct {
    const char* text;
    std::function<TermPtr()> term;
  } cases[] = {
      // erf of a number below the doubles' normal range, and below all of them.
      {"erf(1E-320)*1E320", [] { return o::Op(Kind::Mul, o::Fn("erf", o::Num("1E-320")), o::Num("1E320")); }},
      {"erf(1E-4000)", [] { return o::Fn("erf", o::Num("1E-4000")); }},
      {"erf(-1E-4940)", [] { return o::Fn("erf", o::Op(Kind::Neg, o::Num("1E-4940"))); }},
      {"erf(27)", [] { return o::Fn("erf", o::Num("27")); }},
      // Underflow of a function's result.
      {"sin(1E-4950)", [] { return o::Fn("sin", o::Num("1E-4950")); }},
      {"tanh(1E-4940)*1E4930", [] { return o::Op(Kind::Mul, o::Fn("tanh", o::Num("1E-4940")), o::Num("1E4930")); }},
      {"exp(-11400)", [] { return o::Fn("exp", o::Op(Kind::Neg, o::Num("11400"))); }},
      // Huge arguments of sin, cos and tan.
      {"sin(1E22)", [] { return o::Fn("sin", o::Num("1E22")); }},
      {"cos(1E4000)", [] { return o::Fn("cos", o::Num("1E4000")); }},
      {"tan(1E300)", [] { return o::Fn("tan", o::Num("1E300")); }},
      // Next to ±1 and to the poles.
      {"asin(1-1E-19)", [] { return o::Fn("asin", o::Op(Kind::Sub, o::Num("1"), o::Num("1E-19"))); }},
      {"acos(-1+1E-30)", [] { return o::Fn("acos", o::Op(Kind::Add, o::Op(Kind::Neg, o::Num("1")), o::Num("1E-30"))); }},
      {"atanh(1-1E-19)", [] { return o::Fn("atanh", o::Op(Kind::Sub, o::Num("1"), o::Num("1E-19"))); }},
      {"ln(1+1E-30)", [] { return o::Fn("ln", o::Op(Kind::Add, o::Num("1"), o::Num("1E-30"))); }},
      {"ln(1E-4950)", [] { return o::Fn("ln", o::Num("1E-4950")); }},
      {"tan(pi/2-1E-19)", [] { return o::Fn("tan", o::Op(Kind::Sub, o::Op(Kind::Div, o::Fn("pi"), o::Num("2")), o::Num("1E-19"))); }},
      // Powers far out and near 1.
      {"(1+1E-19)^1E19", [] { return o::Op(Kind::Pow, o::Op(Kind::Add, o::Num("1"), o::Num("1E-19")), o::Num("1E19")); }},
      {"2^-16445", [] { return o::Op(Kind::Pow, o::Num("2"), o::Op(Kind::Neg, o::Num("16445"))); }},
      {"fak(1754)", [] { return o::Fn("fak", o::Num("1754")); }},
      // int below 0: trunc(x − 0,9999999), where x − 0,9999999 rounds to the next whole number.
      {"int(-1E19)", [] { return o::Fn("int", o::Op(Kind::Neg, o::Num("1E19"))); }},
      {"int(-2^43-0,99999995)", [] {
         return o::Fn("int", o::Op(Kind::Sub, o::Op(Kind::Neg, o::Op(Kind::Pow, o::Num("2"), o::Num("43"))), o::Num("0,99999995")));
       }},
      // Numbers below the extended range.
      {"1E-5000*1E4930", [] { return o::Op(Kind::Mul, o::Num("1E-5000"), o::Num("1E4930")); }},
      {"(1+1E-4000)-1", [] { return o::Op(Kind::Sub, o::Op(Kind::Add, o::Num("1"), o::Num("1E-4000")), o::Num("1")); }},
  };
  Counts n;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    for (int mode : {1, 0}) check(*c.term(), mode, n);
  }
  EXPECT_EQ(n.faults, 0);
  // Every one is read and valued (tan(pi/2 − 1E-19) in degrees too).
  EXPECT_EQ(n.unread + n.unsure, 0) << n.left;
}

TEST_F(TermBounds, PropertyEveryBoundHoldsTheTrueValueAndPrintsItsDigits) {
  Generator g(20240611);
  Counts n;
  for (int i = 0; i < 600; ++i) {
    const int mode = i % 3 == 2 ? (i % 2 == 0 ? 0 : 2) : 1;
    check(*g.term(1 + i % 3), mode, n);
  }
  std::printf("term bounds: %d terms drawn, %d not read, %d not defined, %d left to the oracle's doubt; %d checked, "
              "%d bounds, %d printed, %d faults\n",
              n.drawn, n.unread, n.undefined, n.unsure, n.checked, n.bounds, n.texts, n.faults);
  EXPECT_EQ(n.faults, 0);
  // The draw reaches the values it is meant for.
  EXPECT_GT(n.texts, n.drawn / 3);
}

}  // namespace
}  // namespace zw
