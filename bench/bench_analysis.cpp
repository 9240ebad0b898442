// Speed and accuracy of the analysis topics' computations. After the runs
// the program prints each comparison as a ratio of times (plain / ours, so
// above 1 means ours is faster).
//
//   cmake -S . -B build -DZW_BUILD_BENCH=ON
//   cmake --build build --target bench_analysis && build/bin/bench_analysis
#include <QApplication>
#include <benchmark/benchmark.h>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_integration.h>
#include <gsl/gsl_roots.h>
#include <muParser.h>
#include <omp.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/TimeReporter.h"
#include "charts/VIrada.h"
#include "common/TextMeasurer.h"
#include "kernel/Evaluator.h"
#include "kernel/Format.h"
#include "platform/symbolic/Derivative.h"
#include "topics/analysis/CurveDiscussion.h"
#include "topics/analysis/Integral.h"
#include "topics/analysis/Sequences.h"
#include "topics/frame/ChartHelpers.h"
#include "topics/frame/LongRun.h"

namespace {

using namespace zw;

// ---- integral calculus ------------------------------------------------------

const IntegralTexts kIntegTexts{"Intervall  [a;b]  von ", " bis ", "Orientierter Inhalt", "Absoluter Inhalt",
                                "Drehmomente", "Rotationsvolumen", "Schwerpunkt", "Bogenlängen"};

// Smooth integrands; in each ƒ1 ≥ ƒ2 on [a; b], so the absolute area and
// the centroid are smooth too.
struct IntegCase {
  const char* f1;
  const char* f2;
  double a, b;
};
const IntegCase kIntegCases[] = {
    {"exp(-x^2/4)*(2+sin(3*x))", "x/10-1", -2, 3},
    {"x^2", "", 0, 1},
    {"sqrt(4+x^2)", "cos(x)", -1, 2},
    {"ln(1+x^2)+2", "sin(x)", 0.5, 4},
};

// Every optional block is switched on (arc lengths, moments, volumes), so the timed computation
// and the checks cover all of the memo's lines; AngleMode 1 matches the other inputs of this
// program.
IntegralInput IntegInput(const IntegCase& c) {
  IntegralInput in;
  in.f1 = IntegralTerm(QString::fromUtf8(c.f1));
  in.f2 = IntegralTerm(QString::fromUtf8(c.f2));
  // The second term counts as typed only when its text has a first character; case 1 gives only
  // "x^2".
  in.f2Typed = *c.f2 != 0;
  in.a = c.a, in.b = c.b;
  in.aText = QString::number(c.a), in.bText = QString::number(c.b);
  in.arcs = in.moments = in.volumes = true;
  in.context = FormulaContext::current();
  in.context.AngleMode = 1;
  return in;
}

// Only case 0 is timed. Its median is the denominator of the integral ratio in main, whose
// numerator is the point-by-point run below.
void BM_IntegralBlock(benchmark::State& state) {
  const FixedWidthMeasurer memo;
  const IntegralInput in = IntegInput(kIntegCases[state.range(0)]);
  for (auto _ : state) benchmark::DoNotOptimize(ComputeIntegral(in, kIntegTexts, memo));
}
BENCHMARK(BM_IntegralBlock)->Arg(0)->Unit(benchmark::kMillisecond);

// The same input and sums as the block run, with each integrand value computed on its own; main
// expects this to take at least 1.5 times as long.
void BM_IntegralPointByPoint(benchmark::State& state) {
  const FixedWidthMeasurer memo;
  const IntegralInput in = IntegInput(kIntegCases[state.range(0)]);
  for (auto _ : state)
    benchmark::DoNotOptimize(ComputeIntegral(in, kIntegTexts, memo, IntegrandValues::PointByPoint));
}
BENCHMARK(BM_IntegralPointByPoint)->Arg(0)->Unit(benchmark::kMillisecond);

// GSL's adaptive QAGS at 1e-10 over a term of the evaluator.
struct Integrand {
  std::u16string term;
  const FormulaContext* context;
};
// GSL's callback: `p` is the Integrand passed through gsl_function. The value comes back as a
// double, and `err` is not read.
double EvaluateAt(double x, void* p) {
  const auto* f = static_cast<const Integrand*>(p);
  Extended v = 0;
  std::int32_t err = 0;
  EvaluateFormula(f->term, v, err, x, *f->context);
  return double(v);
}

struct Qags {
  double value = 0;
  std::size_t evaluations = 0;
};
// A fresh workspace of 1000 subintervals per call. The absolute tolerance is 0, so only the
// relative 1e-10 decides when QAGS stops. The error estimate and the return status are dropped.
Qags QagsOf(const std::u16string& term, double a, double b, const FormulaContext& context) {
  gsl_integration_workspace* w = gsl_integration_workspace_alloc(1000);
  Integrand f{term, &context};
  gsl_function F{&EvaluateAt, &f};
  Qags q;
  double error = 0;
  gsl_integration_qags(&F, a, b, 0, 1e-10, 1000, w, &q.value, &error);
  // The count is derived from the subintervals left in the workspace. For example, 4 subintervals
  // give 84 evaluations.
  q.evaluations = 21 * w->size;  // 21-point Gauss–Kronrod rule per interval
  gsl_integration_workspace_free(w);
  return q;
}

// Values are compared as the memo prints them, not as raw doubles. A difference beyond the shown
// digits passes, and a last digit that formats differently fails.
std::string Shown(int digits, double v) { return QString::fromStdU16String(FormatReal(digits, v)).toStdString(); }

// Every digit the memo shows equals GSL's QAGS value, and the block and the
// point-by-point sums give the same lines.
void CheckIntegrals() {
  // GSL's default error handler aborts the process. With it off, a QAGS call that cannot reach
  // 1e-10 just returns, and its value is still compared.
  gsl_set_error_handler_off();
  const FixedWidthMeasurer memo;
  std::printf("Integral calculus: digits shown against GSL QAGS at 1e-10\n");
  for (const IntegCase& c : kIntegCases) {
    const IntegralInput in = IntegInput(c);
    const IntegralResult ours = ComputeIntegral(in, kIntegTexts, memo);
    const IntegralResult plain = ComputeIntegral(in, kIntegTexts, memo, IntegrandValues::PointByPoint);
    // Both ways of getting the integrand values must give identical memo lines before any digit is
    // compared with GSL.
    bench::RequireSame(ours.lines == plain.lines, "integral memo lines, block against point by point");
    const std::u16string f1 = in.f1, f2 = in.f2, d = u"(" + f1 + u")-(" + f2 + u")";
    const std::u16string arc1 = ArcLengthIntegrand(SymbolicDerivativeOf(f1, 1, in.context), "f1");
    const std::u16string arc2 = ArcLengthIntegrand(SymbolicDerivativeOf(f2, 1, in.context), "f2");
    // Six rows per case: our sum, the integrand QAGS integrates for it, and the digits compared (6
    // for areas and moments, 4 for arc lengths). A1 and A2 share the integrand d, because f1 ≥ f2
    // makes the absolute area equal the oriented one.
    struct Check {
      const char* what;
      std::u16string integrand;
      double ours;
      int digits;
    } checks[] = {
        {"A1", d, double(ours.sums.A1), 6},
        {"A2", d, double(ours.sums.A2), 6},
        {"Mx", u"((" + f1 + u")^2-(" + f2 + u")^2)/2", double(ours.sums.Mx), 6},
        {"My", u"x*(" + d + u")", double(ours.sums.My), 6},
        {"L1", arc1, double(ours.sums.L1), 4},
        {"L2", arc2, double(ours.sums.L2), 4},
    };
    // Summed over the six QAGS calls of this case and printed next to our own count for the whole
    // block.
    std::size_t gslEvaluations = 0;
    for (const Check& k : checks) {
      const Qags q = QagsOf(k.integrand, c.a, c.b, in.context);
      gslEvaluations += q.evaluations;
      const bool same = Shown(k.digits, k.ours) == Shown(k.digits, q.value);
      std::printf("  %-28s %s  ours %s  QAGS %s (%zu evaluations)\n", c.f1, k.what, Shown(k.digits, k.ours).c_str(),
                  Shown(k.digits, q.value).c_str(), q.evaluations);
      // The first disagreeing digit ends the program with a failure, before any benchmark runs.
      bench::RequireSame(same, "integral digits against GSL QAGS");
    }
    std::printf("  evaluations: ours %ld, QAGS %zu\n", ours.evaluations, gslEvaluations);
  }
}


// ---- curve discussion -------------------------------------------------------

// A discussion over 1,000 steps with both derivatives numeric: zeros,
// extrema and inflection points of a term with several of each.
DiscussionInput DiscussionOf() {
  // Each call builds the same input anew, so the benchmarks and checks each hold their own copy.
  DiscussionInput in;
  in.term = u"sin(x)*x^2/10-x/3+1";
  in.fromText = QStringLiteral("-10"), in.toText = QStringLiteral("10");
  in.from = -10, in.to = 10;
  in.symbolic1 = in.symbolic2 = false;
  in.context = FormulaContext::current();
  in.context.AngleMode = 1;  // radians
  return in;
}
const DiscussionTexts kDiscussionTexts{"f(x) = ", "Intervall ", " bis ", "Ableitungen", "Nullstellen",
                                       "Extrema", "Wendepunkte"};

// The ratio in main puts this run in the denominator, under the run that computes every value
// afresh, with a target of ≥ 1.8.
void BM_DiscussionReuse(benchmark::State& state) {
  const FixedWidthMeasurer memo;
  const DiscussionInput in = DiscussionOf();
  for (auto _ : state) benchmark::DoNotOptimize(DiscussCurve(in, kDiscussionTexts, memo));
}
BENCHMARK(BM_DiscussionReuse)->Unit(benchmark::kMillisecond);

void BM_DiscussionAfresh(benchmark::State& state) {
  const FixedWidthMeasurer memo;
  const DiscussionInput in = DiscussionOf();
  for (auto _ : state) benchmark::DoNotOptimize(DiscussCurve(in, kDiscussionTexts, memo, StepValues::Afresh));
}
BENCHMARK(BM_DiscussionAfresh)->Unit(benchmark::kMillisecond);


// The zeros of the discussion's term: its 1,000-step scan's brackets refined
// by our bisection and by GSL's Brent solver (both to 1e-8 in x).
struct Bracket {
  double a, b;
};
// Scans 1,000 equal steps. A bracket is recorded where consecutive ends differ in sign, and a step
// whose right end fails to evaluate is skipped. On [−10; 10] each step is 0.02 wide, so the first
// right end is −9.98.
std::vector<Bracket> ZeroBrackets(const DiscussionInput& in) {
  std::vector<Bracket> out;
  double a = double(in.from);
  std::int32_t err = 0;
  Extended fa = 0;
  EvaluateFormula(in.term, fa, err, a, in.context);
  for (int k = 1; k <= 1000; ++k) {
    // Each end is computed from `from` rather than by adding up steps, so no error accumulates and
    // k = 1000 lands on `to` itself.
    const double b = double(in.from + (in.to - in.from) * k / 1000);
    Extended fb = 0;
    err = 0;
    EvaluateFormula(in.term, fb, err, b, in.context);
    // A value of exactly 0 counts as non-negative. A zero at a step end is bracketed only from the
    // side where the term is negative.
    if (!err && (fa < 0) != (fb < 0)) out.push_back({a, b});
    a = b, fa = fb;
  }
  return out;
}

struct Roots {
  std::vector<double> x;
  long evaluations = 0;
};

// One bisection per bracket, in bracket order; the evaluation counts are summed. The ValueFn
// reports failure when the evaluator sets an error.
Roots BisectZeros(const DiscussionInput& in, const std::vector<Bracket>& brackets) {
  Roots r;
  const ValueFn f = [&](Extended x, Extended& v) {
    std::int32_t err = 0;
    EvaluateFormula(in.term, v, err, x, in.context);
    return err == 0;
  };
  for (const Bracket& br : brackets) {
    const Bisection b = BisectSignChange(f, br.a, br.b, 1e-8L);
    r.x.push_back(double(b.x));
    r.evaluations += b.evaluations;
  }
  return r;
}

// The solver calls CountedValue through one shared object, so `evaluations` totals the calls over
// every bracket.
struct CountedTerm {
  const DiscussionInput* in;
  long evaluations = 0;
};
double CountedValue(double x, void* p) {
  auto* t = static_cast<CountedTerm*>(p);
  ++t->evaluations;
  Extended v = 0;
  std::int32_t err = 0;
  EvaluateFormula(t->in->term, v, err, x, t->in->context);
  return double(v);
}

// A single Brent solver is reset for each bracket. It iterates until the bracket is narrower than
// 1e-8 absolute (relative 0), with at most 200 iterations.
Roots BrentZeros(const DiscussionInput& in, const std::vector<Bracket>& brackets) {
  CountedTerm term{&in};
  gsl_function F{&CountedValue, &term};
  gsl_root_fsolver* s = gsl_root_fsolver_alloc(gsl_root_fsolver_brent);
  Roots r;
  for (const Bracket& br : brackets) {
    gsl_root_fsolver_set(s, &F, br.a, br.b);
    for (int i = 0; i < 200; ++i) {
      gsl_root_fsolver_iterate(s);
      if (gsl_root_test_interval(gsl_root_fsolver_x_lower(s), gsl_root_fsolver_x_upper(s), 1e-8, 0) == GSL_SUCCESS)
        break;
    }
    // The root is taken even when 200 iterations pass without the test succeeding.
    r.x.push_back(gsl_root_fsolver_root(s));
  }
  gsl_root_fsolver_free(s);
  r.evaluations = term.evaluations;
  return r;
}

// The brackets are found before the timed loop, so only the refinement is timed, on both sides.
void BM_ZerosBisection(benchmark::State& state) {
  const DiscussionInput in = DiscussionOf();
  const std::vector<Bracket> brackets = ZeroBrackets(in);
  for (auto _ : state) benchmark::DoNotOptimize(BisectZeros(in, brackets));
}
BENCHMARK(BM_ZerosBisection)->Unit(benchmark::kMicrosecond);

void BM_ZerosBrent(benchmark::State& state) {
  const DiscussionInput in = DiscussionOf();
  const std::vector<Bracket> brackets = ZeroBrackets(in);
  for (auto _ : state) benchmark::DoNotOptimize(BrentZeros(in, brackets));
}
BENCHMARK(BM_ZerosBrent)->Unit(benchmark::kMicrosecond);

// Three conditions, each fatal. The memo lines must be identical with and without reuse, with at
// least 6 points listed; and every zero must agree between the two solvers.
void CheckDiscussion() {
  const FixedWidthMeasurer memo;
  const DiscussionResult ours = DiscussCurve(DiscussionOf(), kDiscussionTexts, memo);
  const DiscussionResult plain = DiscussCurve(DiscussionOf(), kDiscussionTexts, memo, StepValues::Afresh);
  bench::RequireSame(ours.lines == plain.lines && ours.points.size() >= 6,
                     "curve discussion memo lines, reused step ends against every value afresh");
  const DiscussionInput in = DiscussionOf();
  const std::vector<Bracket> brackets = ZeroBrackets(in);
  const Roots bisected = BisectZeros(in, brackets), brent = BrentZeros(in, brackets);
  // The check starts false when the scan finds no bracket, so an empty scan fails instead of
  // passing trivially.
  bool agree = !brackets.empty();
  // Comparing by index is valid because both solvers push exactly one root per bracket, in the
  // same order.
  for (std::size_t i = 0; i < brackets.size(); ++i) agree &= std::fabs(bisected.x[i] - brent.x[i]) <= 1e-8;
  bench::RequireSame(agree, "zeros by bisection against GSL's Brent solver");
  std::printf("Zeros: %zu brackets, evaluations: bisection %ld, Brent %ld\n", brackets.size(), bisected.evaluations,
              brent.evaluations);
  std::printf("Curve discussion: %zu points listed, evaluations: ours %d, afresh %d\n", ours.points.size(),
              ours.evaluations, plain.evaluations);
}

// ---- series plot ------------------------------------------------------------

// Three partial sums dy + Σ sin(k·x)/k over k = 1 … 10,000 at the series
// plot's 101 x positions, as the series window draws them (dy = 0, 1, 2).
constexpr int kSeriesLastK = 10000;
constexpr int kSeriesCurves = 3;
constexpr int kSeriesSamples = 101;
const QString kSeriesTerm = QStringLiteral("sin(k*x)/k");

// An 800 x 600 chart with layer 1 ranging from −4 to 4 in x and −2 to 2 in y. Both series
// benchmarks and the check take their x positions from it.
struct SeriesChart {
  TVIrada chart;
  SeriesChart() {
    chart.resize(800, 600);
    chart.Loaded();
    chart.SetRange(1, -4, -2, 4, 2);
  }
  // Draws the three curves to their end, as the window's run does.
  void draw() {
    // Clearing first keeps repeated draws from piling up items. CheckSeries counts exactly 3 · 100
    // items.
    chart.ClearGraf();
    FormulaContext context = FormulaContext::current();
    context.AngleMode = 1;  // radians
    const TColor colors[kSeriesCurves] = {0x0000FF, 0xFF0000, 0x008000};
    for (int i = 0; i < kSeriesCurves; ++i) {
      // The loop index goes in where the header comment's dy is, giving offsets 0, 1 and 2. The
      // run is stepped until it reports no more work.
      auto run = PlotSeries(kSeriesTerm, chart, colors[i], 1, kSeriesLastK, i, 1, context);
      while (run->step()) {
      }
    }
  }
  // Evenly spaced positions over layer 1's x range, both ends included. For the range −4 … 4 they
  // are 0.08 apart, from −4 to 4.
  std::vector<double> xs() {
    const double lo = chart.Layers().X(1).RangeLow(), hi = chart.Layers().X(1).RangeHigh();
    std::vector<double> x(kSeriesSamples);
    for (int i = 0; i < kSeriesSamples; ++i) x[std::size_t(i)] = lo + (hi - lo) * i / (kSeriesSamples - 1);
    return x;
  }
};

// The same sums through muParser's bulk mode: k the bulk variable, x held
// for the whole block.
struct SeriesMuParser {
  mu::Parser parser;
  std::vector<double> ks, x, terms;
  // Bulk mode reads each variable element by element. So x is a whole array of the same length as
  // k, filled with one value per sum.
  SeriesMuParser() : ks(kSeriesLastK), x(kSeriesLastK), terms(kSeriesLastK) {
    for (int k = 1; k <= kSeriesLastK; ++k) ks[std::size_t(k - 1)] = k;
    parser.DefineVar("k", ks.data());
    parser.DefineVar("x", x.data());
    parser.SetExpr("sin(k*x)/k");
  }
  // Fills x with `at`, evaluates all 10,000 terms in one bulk call, and adds them in k order onto
  // the starting value dy.
  double sum(double at, double dy) {
    std::fill(x.begin(), x.end(), at);
    parser.Eval(terms.data(), kSeriesLastK);
    double s = dy;
    for (double t : terms) s += t;
    return s;
  }
};

void BM_SeriesPlot(benchmark::State& state) {
  SeriesChart c;
  for (auto _ : state) c.draw();
}
BENCHMARK(BM_SeriesPlot)->Unit(benchmark::kMillisecond);

// The chart is only the source of the x positions. Each timed iteration makes 3 · 101 = 303 bulk
// evaluations of 10,000 terms.
void BM_SeriesMuParserBulk(benchmark::State& state) {
  SeriesChart c;
  const std::vector<double> xs = c.xs();
  SeriesMuParser mp;
  for (auto _ : state)
    for (int i = 0; i < kSeriesCurves; ++i)
      for (double x : xs) benchmark::DoNotOptimize(mp.sum(x, i));
}
BENCHMARK(BM_SeriesMuParserBulk)->Unit(benchmark::kMillisecond);

// Each drawn line starts at the partial sum muParser gives at its x.
void CheckSeries() {
  SeriesChart c;
  c.draw();
  const std::vector<double> xs = c.xs();
  SeriesMuParser mp;
  const auto& list = c.chart.DisplayList();
  // Each curve draws one line between each pair of neighbouring samples: 3 curves · 100 lines =
  // 300 items.
  bench::RequireSame(list.NumItems() == kSeriesCurves * (kSeriesSamples - 1), "series plot: one line per sample pair");
  for (int i = 0; i < list.NumItems(); ++i) {
    const TrcChartItem item = list.GetItemParams(i);
    // Items run curve by curve. Item 150, for example, is curve 1's line starting at sample 50, so
    // its start must equal the sum with dy = 1 at xs[50].
    const int curve = i / (kSeriesSamples - 1), sample = i % (kSeriesSamples - 1);
    const double expected = mp.sum(xs[std::size_t(sample)], curve);
    // x must match to 1e-12. y must match to 1e-9, relative to |expected| but never less than 1e-9
    // absolute.
    bench::RequireSame(std::fabs(item.x - xs[std::size_t(sample)]) <= 1e-12 &&
                           std::fabs(item.y - expected) <= 1e-9 * std::max(1.0, std::fabs(expected)),
                       "series plot's partial sums against muParser's");
  }
}

// The largest sequences, every term and partial sum exact: powers whose
// terms grow to 16,000 bits, a recursion of fractions that takes in the
// term before, the harmonic sums (a denominator that grows by lcm).
const SequenceInput kSequences[] = {
    {"", "3^(-i)", "10000", false},
    {"", "2^i", "10000", false},
    {"1/3", "a[i-1]/2+1/7", "10000", false},
    {"", "1/(i+1)", "10000", false},
    // Bounded terms: past the cap at a[16], and with π.
    {"0,5", "3,5*a[i-1]*(1-a[i-1])", "10000", false},
    {"", "(1/pi)^i", "9959", false},
    {"1", "a[i-1]/pi", "9959", false},
    // Each term shown to be 0 below 2^-65536; a recursion whose steps cancel.
    {"", "sin(pi*i)", "10000", false},
    {"pi", "a[i-1]*10^30-(10^30-1)*a[i-1]", "10000", false},
};

// Each benchmark argument 0 … 8 selects one row of kSequences. Returning the term count keeps the
// computation from being optimised away.
void BM_ExactSequence(benchmark::State& state) {
  const FixedWidthMeasurer memo(10);
  const SequenceLabels labels{"a[ i ] = ", "Folge", "Reihe"};
  for (auto _ : state)
    benchmark::DoNotOptimize(ComputeSequence(kSequences[state.range(0)], memo, labels).terms.size());
}
BENCHMARK(BM_ExactSequence)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // An already set platform is kept; otherwise Qt runs offscreen, so no display is needed.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  omp_set_num_threads(1);  // muParser's bulk mode would use a thread per core
  // All checks run before any timing, and each exits with a failure on the first disagreement.
  CheckIntegrals();
  CheckSeries();
  CheckDiscussion();
  // The CPU clock is used, and the table titles say "CPU time" to match.
  zw::bench::TimeReporter reporter(zw::bench::Clock::Cpu);
  zw::bench::RunAll(argc, argv, reporter);
  using zw::bench::Against;
  // Each row names its benchmarks as they were registered; the "/0" is the argument that
  // BENCHMARK(...)->Arg(0) appends.
  zw::bench::PrintRatios(
      "Integral calculus: point by point / block (CPU time)", reporter.times,
      {{"areas, moments, volumes and both arc lengths to the digits shown (adaptive Gauss–Kronrod), `EvaluateFormula` per point / "
        "`EvaluateFormulaBlock`",
        "BM_IntegralPointByPoint/0", "BM_IntegralBlock/0", "≥ 1.5", Against::NaiveMethod}},
      reporter.repetitions);
  zw::bench::PrintRatios(
      "Curve discussion: every value afresh / reused step ends (CPU time)", reporter.times,
      {{"1,000 steps of «sin(x)*x^2/10-x/3+1» on [−10; 10], both derivatives numeric, memo lines identical",
        "BM_DiscussionAfresh", "BM_DiscussionReuse", "≥ 1.8", Against::NaiveMethod}},
      reporter.repetitions);
  // An empty target prints "reported" in the target column, and that row is never marked missed.
  zw::bench::PrintRatios(
      "Zeros of the discussion's term: bisection / GSL's Brent solver (CPU time)", reporter.times,
      {{"the scan's brackets refined to 1e-8, our bisection / `gsl_root_fsolver_brent`", "BM_ZerosBisection",
        "BM_ZerosBrent", ""}},
      reporter.repetitions);
  // Here ours is the numerator, so this row asks that PlotSeries take at most 1.5 times as long as
  // muParser's bulk sums.
  zw::bench::PrintRatios(
      "Series plot: ours / muParser's bulk mode (CPU time)", reporter.times,
      {{"three partial sums of sin(k*x)/k, k = 1 … 10,000, at 101 x each, drawn by `PlotSeries` / the same sums "
        "by muParser's bulk mode with k as its variable",
        "BM_SeriesPlot", "BM_SeriesMuParserBulk", "≤ 1.5"}},
      reporter.repetitions);
  // Each row shows one benchmark's median per run, with items = 1. A "< 1 s" target is read as 1e9
  // ns and compared with that time.
  zw::bench::PrintFigures(
      "Sequences, 10,000 exact terms and partial sums (CPU time)", reporter.times,
      {{"3^(−i): terms of up to 15,850 bits", "BM_ExactSequence/0", "< 1 s"},
       {"2^i", "BM_ExactSequence/1", "< 1 s"},
       {"a[i−1]/2 + 1/7 from 1/3: each term takes in the one before", "BM_ExactSequence/2", ""},
       {"1/(i+1): the harmonic sums", "BM_ExactSequence/3", "< 1 s"},
       {"the logistic map 3,5·a[i−1]·(1 − a[i−1]) from 0,5: exact to a[15], then bounded", "BM_ExactSequence/4", ""},
       {"(1/π)^i to n = 9,959, bounded", "BM_ExactSequence/5", ""},
       {"a[i−1]/π to n = 9,959, bounded", "BM_ExactSequence/6", ""},
       {"sin(π·i): every term refined until it lies below 2^−65536", "BM_ExactSequence/7", ""},
       {"10^30·a[i−1] − (10^30 − 1)·a[i−1] from π: steps that cancel", "BM_ExactSequence/8", ""}},
      reporter.repetitions);
  return 0;
}
