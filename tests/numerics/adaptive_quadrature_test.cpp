// Adaptive Gauss–Kronrod quadrature and the jumps of step functions: the
// rule's exactness, closed forms, splitting at jumps, points without value,
// integrals that do not settle, and steps of bounded work.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "kernel/Evaluator.h"
#include "numerics/AdaptiveQuadrature.h"
#include "numerics/TermSteps.h"

namespace zw {
namespace {

// One term of the evaluator as the only integrand.
class TermIntegrand : public Integrands {
public:
  explicit TermIntegrand(std::u16string term, std::size_t block = 210) : term_(std::move(term)), block_(block) {}
  int count() const override { return 1; }
  std::size_t block() const override { return block_; }
  void evaluate(const Extended* xs, std::size_t n, Extended* values, int* failed) override {
    std::vector<std::int32_t> errs(n);
    EvaluateFormulaBlock(term_, xs, n, values, errs.data(), context_);
    for (std::size_t j = 0; j < n; ++j) failed[j] = errs[j] != 0 ? 1 : 0;
    largestCall = std::max(largestCall, n);
  }
  std::size_t largestCall = 0;

private:
  std::u16string term_;
  std::size_t block_;
  FormulaContext context_;
};

// Needs a smaller error until it is below `relative` of the value (or only rounding).
AdaptiveQuadrature::Verdict Relative(Extended relative) {
  return [relative](const QuadratureSums& q) {
    const Extended e = q.error[0];
    return AdaptiveQuadrature::Needs{!OnlyRounding(e, q.rounding[0], q.absolute[0]) &&
                                     e > relative * std::fabs(q.value[0])};
  };
}

struct Outcome {
  AdaptiveQuadrature::Status status;
  Extended value, error;
  std::size_t pieces;
};
Outcome Integrate(const char* term, Extended a, Extended b, Extended relative = 1e-15L) {
  const std::u16string t(term, term + std::char_traits<char>::length(term));
  TermIntegrand f(t);
  const TermSteps steps({t}, FormulaContext{});
  AdaptiveQuadrature q(f, &steps, a, b, Relative(relative));
  const auto status = q.run();
  return {status, q.sums().value[0], q.sums().error[0], q.pieces()};
}

TEST(AdaptiveQuadratureTest, KronrodRuleIsExactForPolynomials) {
  const KronrodRule& r = Kronrod21();
  // Kronrod: exact to degree 31; its Gauss rule to degree 19.
  for (int k = 0; k <= 31; ++k) {
    Extended kronrod = 0, gauss = 0;
    for (std::size_t j = 0; j < KronrodPoints; ++j) {
      kronrod += r.kronrod[j] * std::pow(r.node[j], Extended(k));
      gauss += r.gauss[j] * std::pow(r.node[j], Extended(k));
    }
    const Extended exact = k % 2 == 1 ? 0 : Extended(2) / (k + 1);
    // Compared in extended precision: the weights are positive and add up to
    // 2, |xⱼ| <= 1, so each term is at most its weight; it carries the
    // rounding of its weight and node raised to k (k + 1 units of 2^-64), of
    // powl (a few) and of the product, and the sum 20 more.
    const Extended bound = 2 * (k + 26) * std::ldexp(1.0L, -64);
    EXPECT_NEAR(kronrod, exact, bound) << k;
    if (k <= 19) {
      EXPECT_NEAR(gauss, exact, bound) << k;
    }
  }
}

TEST(AdaptiveQuadratureTest, ClosedForms) {
  const long double pi = 3.14159265358979323846L;
  struct Row {
    const char* term;
    Extended a, b, exact;
  } rows[] = {
      {"1/x", 1, 10, std::log(10.0L)},
      {"exp(-x^2)", -8, 8, std::sqrt(pi)},
      {"sqrt(x)", 0, 1, 2.0L / 3},
      {"1/sqrt(x)", 0, 1, 2},   // a pole at the end, integrable
      {"ln(x)", 0, 1, -1},      // no value at the end
      {"abs(x-1/3)", -1, 1, (4.0L / 9 + 16.0L / 9) / 2},
      {"sgn(x-0.3)", -1, 1, -0.6L},
      {"int(x)", 0, 10.5L, 45 + 5},
      {"rect(x)", -2, 3, 1},
      {"x*int(x)", 0, 3, 0 + 1.5L + 2 * 2.5L},
      {"sin(x)", 0, 1000, 1 - std::cos(1000.0L)},
      {"x^2", 5, 5, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.term);
    const Outcome o = Integrate(r.term, r.a, r.b);
    EXPECT_EQ(o.status, AdaptiveQuadrature::Status::Settled);
    EXPECT_NEAR(double(o.value), double(r.exact), 1e-13 * std::max(1.0, std::fabs(double(r.exact))));
    // The estimate covers the error made.
    EXPECT_GE(double(o.error) + 1e-17, std::fabs(double(o.value - r.exact)) * 0.5);
  }
}

TEST(AdaptiveQuadratureTest, JumpsSplitThePieces) {
  // Without the splits, each jump costs some thirty halvings; with them a
  // piece per jump and a few more.
  const Outcome o = Integrate("int(x)", 0, 100);
  EXPECT_EQ(o.status, AdaptiveQuadrature::Status::Settled);
  EXPECT_NEAR(double(o.value), 4950.0, 1e-10);
  EXPECT_LE(o.pieces, 120u);
  EXPECT_GE(o.pieces, 100u);
}

TEST(AdaptiveQuadratureTest, FailuresAndIntegralsThatDoNotSettle) {
  using Status = AdaptiveQuadrature::Status;
  struct Row {
    const char* term;
    Extended a, b;
    Status status;
  } rows[] = {
      {"sqrt(x)", -1, 1, Status::NoValue},     // no value on a stretch
      {"x+*", 0, 1, Status::NoValue},          // none anywhere
      {"1/x", -1, 1, Status::NotSettled},      // a pole at the end of two pieces
      {"1/(x-0.3)", 0, 1, Status::NotSettled}, // a pole within a piece
      {"1/x^2", 0, 1, Status::NotSettled},     // a pole at an end
      {"1e4900", 0, 1e100L, Status::Overflow},  // values within the range, the sums beyond
      {"sin(x)/x", -0.5L, 7.5L, Status::Settled},  // no value at the first piece's middle only
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.term);
    EXPECT_EQ(Integrate(r.term, r.a, r.b).status, r.status);
  }
  // A singularity that is integrable, however slowly its pieces' errors
  // shrink towards it, is no pole: ∫ x^-0.9 over [0; 1] is 10.
  const Outcome steep = Integrate("x^(-0.9)", 0, 1, 1e-7L);
  EXPECT_EQ(steep.status, Status::Settled);
  EXPECT_NEAR(double(steep.value), 10, 1e-5);
}

TEST(AdaptiveQuadratureTest, StepsStayBounded) {
  // Each step evaluates one block of points at most, however many pieces
  // wait, and the jump search takes a bounded number of step values.
  const std::u16string t = u"int(50*x)+sin(x)";
  TermIntegrand f(t, 42);
  const TermSteps steps({t}, FormulaContext{});
  AdaptiveQuadrature q(f, &steps, 0, 10, Relative(1e-14L));
  int count = 0;
  while (q.step() == AdaptiveQuadrature::Status::Working) ++count;
  EXPECT_EQ(q.status(), AdaptiveQuadrature::Status::Settled);
  EXPECT_LE(f.largestCall, 42u);
  EXPECT_GT(count, 20);
  // ∫ int(50x) over [0; 10] is (0 + 1 + … + 499) / 50.
  EXPECT_NEAR(double(q.sums().value[0]), 2495 + 1 - std::cos(10.0), 1e-9);
}

TEST(AdaptiveQuadratureTest, JumpsAmongSamples) {
  const TermSteps steps({u"int(10*x)", u"sgn(x-0.333)"}, FormulaContext{});
  ASSERT_TRUE(steps.any());
  // Two samples with every jump of [0.05; 0.95] between them.
  const std::vector<Extended> jumps = JumpsAmong(steps, {0.05L, 0.95L}, 1e-15L, 100);
  ASSERT_EQ(jumps.size(), 10u);
  for (int k = 1; k <= 9; ++k) EXPECT_NEAR(double(jumps[std::size_t(k < 4 ? k - 1 : k)]), k / 10.0, 1e-14) << k;
  EXPECT_NEAR(double(jumps[3]), 0.333, 1e-14);
  // A term without step functions has none; one that does not read neither.
  EXPECT_FALSE(TermSteps({u"sin(x)*abs(x)", u"x+*"}, FormulaContext{}).any());
}

}  // namespace
}  // namespace zw
