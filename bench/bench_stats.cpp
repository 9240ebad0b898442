// Speed of the statistics, regression and point-file topics against GSL and
// libcsv, with the agreement of both sides checked first. Ratios are our
// time / the library's (below 1: ours faster).
//
//   cmake -S . -B build -DZW_BUILD_BENCH=ON
//   cmake --build build --target bench_stats && build/bin/bench_stats
#include <benchmark/benchmark.h>
#include <csv.h>
#include <gsl/gsl_fit.h>
#include <gsl/gsl_histogram.h>
#include <gsl/gsl_multifit.h>
#include <gsl/gsl_sort.h>
#include <gsl/gsl_statistics_double.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "bench/TimeReporter.h"
#include "common/TextMeasurer.h"
#include "kernel/Evaluator.h"
#include "kernel/ExactNumber.h"
#include "topics/linalg-stat/ExactData.h"
#include "topics/linalg-stat/PointFiles.h"
#include "topics/linalg-stat/Regr.h"
#include "topics/linalg-stat/Stat.h"
#include "shell/gridexchange/CsvText.h"

namespace {

using namespace zw;

// ---- statistics of a list ---------------------------------------------------

constexpr int kValues = 100'000;
constexpr int kClasses = 50;

const std::vector<double>& Values() {
  static const std::vector<double> v = [] {
    std::mt19937_64 rng(7);
    std::normal_distribution<double> d(50, 12);
    std::vector<double> out(kValues);
    for (double& x : out) x = std::round(d(rng) * 1000) / 1000;  // as typed: three decimals
    return out;
  }();
  return v;
}

// As typed: three decimals.
double ClassWidth() {
  const auto [lo, hi] = std::minmax_element(Values().begin(), Values().end());
  return std::round((*hi - *lo) / (kClasses - 0.5) * 1000) / 1000;
}

// The width as the field reads it.
TypedNumber TypedWidth() {
  TypedNumber w;
  std::int32_t ok = 0;
  ReadValueExact(QString::number(ClassWidth(), 'f', 3).toStdU16String(), w, u'e', ok);
  return w;
}

// The value list as the user's lines: ten values to a line.
const std::vector<std::u16string>& ValueLines() {
  static const std::vector<std::u16string> lines = [] {
    std::vector<std::u16string> out;
    std::u16string line;
    for (std::size_t i = 0; i < Values().size(); ++i) {
      line += QString::number(Values()[i], 'f', 3).toStdU16String();
      if (i % 10 == 9) out.push_back(std::move(line)), line.clear();
      else line += u' ';
    }
    if (!line.empty()) out.push_back(line);
    return out;
  }();
  return lines;
}

struct GslStats {
  double min = 0, max = 0, mean = 0, s = 0, q1 = 0, q2 = 0, q3 = 0;
  std::size_t counted = 0;
};

GslStats GslStatistics(const std::vector<double>& values, double width) {
  GslStats g;
  const double* x = values.data();
  const std::size_t n = values.size();
  gsl_stats_minmax(&g.min, &g.max, x, 1, n);
  g.mean = gsl_stats_mean(x, 1, n);
  g.s = gsl_stats_sd_m(x, 1, n, g.mean);
  std::vector<double> sorted(values);
  gsl_sort(sorted.data(), 1, n);
  g.q1 = gsl_stats_quantile_from_sorted_data(sorted.data(), 1, n, 0.25);
  g.q2 = gsl_stats_quantile_from_sorted_data(sorted.data(), 1, n, 0.5);
  g.q3 = gsl_stats_quantile_from_sorted_data(sorted.data(), 1, n, 0.75);
  gsl_histogram* h = gsl_histogram_alloc(kClasses);
  gsl_histogram_set_ranges_uniform(h, g.min, g.min + kClasses * width);
  for (double v : values) gsl_histogram_increment(h, v);
  g.counted = std::size_t(gsl_histogram_sum(h));
  gsl_histogram_free(h);
  return g;
}

// The values as the list reads them: three decimals, exactly.
const StatValues& TypedValues();

void BM_Statistics_Ours(benchmark::State& state) {
  const TypedNumber width = TypedWidth();
  for (auto _ : state) benchmark::DoNotOptimize(ComputeStatistics(TypedValues(), width));
}
void BM_Statistics_Gsl(benchmark::State& state) {
  const double width = ClassWidth();
  for (auto _ : state) benchmark::DoNotOptimize(GslStatistics(Values(), width));
}
// The longest list the window takes, with the most values: 10,000 lines of
// five one-digit values (9 characters each, 99,999 with the line breaks),
// 50,000 values.
const std::vector<std::u16string>& PageLines() {
  static const std::vector<std::u16string> lines = [] {
    std::vector<std::u16string> out;
    for (int i = 0; i < StatMaxLines; ++i) {
      std::u16string line;
      for (int k = 0; k < 5; ++k) line += (k ? u" " : u"") + std::u16string(1, char16_t(u'0' + (i * 7 + k * 3) % 10));
      out.push_back(line);
    }
    return out;
  }();
  return lines;
}
QString PageText() {
  QStringList l;
  for (const std::u16string& line : PageLines()) l << QString::fromStdU16String(line);
  return l.join(u'\n');
}

// The page change: the lines read, the numbers computed, the memo written.
void BM_StatisticsPage(benchmark::State& state) {
  const FixedWidthMeasurer font;
  TypedNumber width;
  std::int32_t ok = 0;
  ReadValueExact(u"1", width, u'e', ok);
  for (auto _ : state) {
    const StatValues values = ReadStatValues(PageLines());
    benchmark::DoNotOptimize(StatMemoLines(PageLines(), ComputeStatistics(values, width), font));
  }
}
// One token as long as the argument, a term "1+1+…+1", read as on a first
// OK (the term reader's cache emptied): one step of the window's run.
void BM_StatisticsLongToken(benchmark::State& state) {
  std::u16string line = u"1";
  while (line.size() + 2 <= std::size_t(state.range(0))) line += u"+1";
  for (auto _ : state) {
    ClearFormulaCache();
    benchmark::DoNotOptimize(ReadStatValues({line}));
  }
}
BENCHMARK(BM_StatisticsLongToken)->Arg(2000)->Arg(10000)->Arg(32767)->Arg(99999)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Statistics_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Statistics_Gsl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatisticsPage)->Unit(benchmark::kMillisecond);

bool Near(double a, double b, double tolerance) { return std::fabs(a - b) <= tolerance * std::max(1.0, std::fabs(b)); }

const StatValues& TypedValues() {
  static const StatValues v = ReadStatValues(ValueLines());
  return v;
}

void CheckStatistics() {
  const StatResult r = ComputeStatistics(TypedValues(), TypedWidth());
  const GslStats g = GslStatistics(Values(), ClassWidth());
  int counted = 0;
  for (const StatClass& c : r.classes) counted += c.count;
  // The quartiles follow the (n + 1)p rule, GSL interpolates: only the
  // median of an even count is the same by both.
  bench::RequireSame(r.n == kValues && Near(double(r.min), g.min, 1e-15) && Near(double(r.max), g.max, 1e-15) &&
                         Near(double(r.mean), g.mean, 1e-12) && Near(double(r.s), g.s, 1e-10) &&
                         Near(double(r.q2), g.q2, 1e-12) && counted == kValues &&
                         g.counted == std::size_t(kValues),
                     "statistics of the list against GSL");
  bool same = TypedValues().numbers.size() == Values().size();
  for (std::size_t i = 0; same && i < Values().size(); ++i)
    same = Near(double(TypedValues().numbers[i].x), Values()[i], 1e-15);
  bench::RequireSame(same, "the value list read back from its lines");
  bool cut = true;
  const QString page = PageText();
  bench::RequireSame(FitStatList(page, cut) == page && !cut && page.size() <= StatMaxListLength &&
                         page.count(u'\n') + 1 == StatMaxLines && ReadStatValues(PageLines()).numbers.size() == 50000,
                     "the page change's list: the longest the window takes, whole");
}

// ---- regression -------------------------------------------------------------

// y = 3 − 2x + x³/2 with noise on x in [−1, 1].
std::vector<TVec2> Points(int n) {
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> ux(-1, 1);
  std::normal_distribution<double> noise(0, 0.05);
  std::vector<TVec2> p(static_cast<std::size_t>(n));
  for (TVec2& q : p) {
    const double x = ux(rng);
    q = {x, 3 - 2 * x + x * x * x / 2 + noise(rng)};
  }
  return p;
}

struct GslXY {
  std::vector<double> x, y;
  explicit GslXY(const std::vector<TVec2>& p) {
    for (const TVec2& q : p) x.push_back(double(q.x)), y.push_back(double(q.y));
  }
};

RegrFit Ours(const std::vector<TVec2>& p, int model, int degree) {
  RegrInput in;
  in.points = p;
  in.model = model;
  in.degree = degree;
  return FitRegression(in);
}

// Linear: {c0, c1}; through the origin: {c1}.
std::vector<double> GslLinear(const GslXY& d, bool origin) {
  double c0 = 0, c1 = 0, cov00 = 0, cov01 = 0, cov11 = 0, sumsq = 0;
  if (origin) {
    gsl_fit_mul(d.x.data(), 1, d.y.data(), 1, d.x.size(), &c1, &cov11, &sumsq);
    return {c1};
  }
  gsl_fit_linear(d.x.data(), 1, d.y.data(), 1, d.x.size(), &c0, &c1, &cov00, &cov01, &cov11, &sumsq);
  return {c0, c1};
}

std::vector<double> GslPolynomial(const GslXY& d, int degree) {
  const std::size_t n = d.x.size(), m = std::size_t(degree + 1);
  gsl_matrix* X = gsl_matrix_alloc(n, m);
  gsl_matrix* cov = gsl_matrix_alloc(m, m);
  gsl_vector* c = gsl_vector_alloc(m);
  gsl_vector_const_view y = gsl_vector_const_view_array(d.y.data(), n);
  for (std::size_t i = 0; i < n; ++i) {
    double power = 1;
    for (std::size_t j = 0; j < m; ++j, power *= d.x[i]) gsl_matrix_set(X, i, j, power);
  }
  gsl_multifit_linear_workspace* w = gsl_multifit_linear_alloc(n, m);
  double chisq = 0;
  gsl_multifit_linear(X, &y.vector, c, cov, &chisq, w);
  std::vector<double> out(m);
  for (std::size_t j = 0; j < m; ++j) out[j] = gsl_vector_get(c, j);
  gsl_multifit_linear_free(w);
  gsl_vector_free(c);
  gsl_matrix_free(cov);
  gsl_matrix_free(X);
  return out;
}

// Arguments: rows, kind (0 origin, 1 linear, 5 and 20 the polynomial's degree).
void BM_Regression_Ours(benchmark::State& state) {
  const int kind = int(state.range(1));
  // The input is made once, as GSL's arrays are: the fit is what is timed.
  RegrInput in;
  in.points = Points(int(state.range(0)));
  in.model = kind <= 1 ? kind : RegrPolynomial;
  in.degree = kind;
  for (auto _ : state) benchmark::DoNotOptimize(FitRegression(in));
}
void BM_Regression_Gsl(benchmark::State& state) {
  const GslXY d(Points(int(state.range(0))));
  const int kind = int(state.range(1));
  for (auto _ : state) benchmark::DoNotOptimize(kind <= 1 ? GslLinear(d, kind == 0) : GslPolynomial(d, kind));
}
BENCHMARK(BM_Regression_Ours)->ArgsProduct({{1023, 100'000}, {0, 1, 5, 20}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Regression_Gsl)->ArgsProduct({{1023, 100'000}, {0, 1, 5, 20}})->Unit(benchmark::kMicrosecond);

// The exact polynomial fit of a full grid of typed decimals, against its
// estimated work (RegrExactCost, the counter "cost"), which pins
// RegrExactBudget: the largest fits it lets run exactly should take about
// 100 ms at the most. Arguments: the degree, the decimals of x (spread over
// [0, 1000)), and whether the x are 1023 evenly spaced values.
RegrInput TypedGrid(int degree, int decimals, bool even, double& cost) {
  std::mt19937_64 rng(13);
  RegrInput in;
  in.model = RegrPolynomial;
  in.degree = degree;
  const BigInteger scale = boost::multiprecision::pow(BigInteger(10), unsigned(decimals));
  std::vector<BigInteger> units;
  unsigned yBits = 0;
  for (int i = 0; i < RegrMaxPoints; ++i) {
    units.push_back(even ? BigInteger(1000 + i) : BigInteger(rng() % 1000) * scale + BigInteger(rng()) % scale);
    const Rational x(units.back(), scale);
    const BigInteger y = BigInteger(rng() % 2000000) - 1000000;  // thousandths
    yBits = std::max(yBits, BitsOf(y));
    in.points.push_back({NearestExtended(x), NearestExtended(Rational(y, 1000))});
    in.exact.push_back({x, Rational(y, 1000)});
  }
  for (int i = 0; i < 4; ++i) in.shiftExact[std::size_t(i)] = Rational(i < 2 ? 0 : 1);
  // The estimate as the fit makes it: x in units of their last decimal, centred.
  BigInteger sum = 0;
  for (const BigInteger& u : units) sum += u;
  const BigInteger centre = sum / RegrMaxPoints;
  unsigned xBits = 0;
  for (const BigInteger& u : units) xBits = std::max(xBits, BitsOf(u - centre));
  cost = RegrExactCost(RegrMaxPoints, degree, xBits, yBits);
  return in;
}
void BM_RegressionExact(benchmark::State& state) {
  double cost = 0;
  const RegrInput in = TypedGrid(int(state.range(0)), int(state.range(1)), state.range(2) != 0, cost);
  RegrFit fit;
  for (auto _ : state) benchmark::DoNotOptimize(fit = FitRegression(in));
  state.counters["exact"] = fit.exact ? 1 : 0;
  state.counters["cost"] = cost;
}
BENCHMARK(BM_RegressionExact)
    ->ArgsProduct({{10, 20}, {0}, {1}})
    ->ArgsProduct({{6, 10, 14}, {6, 15}, {0}})
    ->Unit(benchmark::kMillisecond);

// The fitted curves agree: at degree 20 the coefficients themselves are
// ill-determined, so the values on [−1, 1] are compared.
void CheckRegression() {
  for (int n : {1023, 100'000}) {
    const std::vector<TVec2> p = Points(n);
    const GslXY d(p);
    for (int kind : {0, 1, 5, 20}) {
      const RegrFit fit = Ours(p, kind <= 1 ? kind : RegrPolynomial, kind);
      const std::vector<double> c = kind <= 1 ? GslLinear(d, kind == 0) : GslPolynomial(d, kind);
      bool same = true;
      for (double x = -1; x <= 1; x += 0.125) {
        double g = 0;
        if (kind == 0) g = c[0] * x;
        else
          for (std::size_t j = c.size(); j-- > 0;) g = g * x + c[j];
        same &= Near(double(EvaluateRegression(fit, x)), g, 1e-8);
      }
      if (!same) std::fprintf(stderr, "rows %d, kind %d:\n", n, kind);
      bench::RequireSame(same, "regression against GSL");
    }
  }
}

// ---- point files ------------------------------------------------------------

// The largest point file the windows take (MaxCsvFileSize): lines "i;y",
// the logistic file's key lines at the end.
constexpr char kPointFileKeys[] = "INF;1000000\r\nTAG1;01.03.2020\r\nDZIFF;4,5\r\n";
int& PointFileLines() {
  static int lines = 0;
  return lines;
}
const QString& PointFileName() {
  static const QString name = [] {
    const QString file = QDir::temp().filePath(QStringLiteral("zw_bench_points_%1.csv").arg(QCoreApplication::applicationPid()));
    QByteArray bytes;
    bytes.reserve(int(MaxCsvFileSize));
    std::mt19937_64 rng(3);
    std::uniform_real_distribution<double> u(0, 1000);
    const qint64 room = MaxCsvFileSize - qint64(sizeof kPointFileKeys - 1);
    for (int i = 1;; ++i) {
      const QByteArray line = QByteArray::number(i) + ';' + QByteArray::number(u(rng), 'f', 9) + "\r\n";
      if (bytes.size() + line.size() > room) break;
      bytes += line;
      PointFileLines() = i;
    }
    bytes += kPointFileKeys;
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
      std::exit(1);
    }
    return file;
  }();
  return name;
}

QString ReadText() {
  QString text, message;
  if (!ReadPointFile(PointFileName(), text, &message)) {
    std::fprintf(stderr, "%s\n", qPrintable(message));
    std::exit(1);
  }
  return text;
}

void BM_PointFile_Regression(benchmark::State& state) {
  for (auto _ : state) {
    PointRows rows(PointFileMaxRows);
    ReadRegrCsv(ReadText(), u';', rows);
    benchmark::DoNotOptimize(rows.data());
  }
}
void BM_PointFile_Logistic(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ReadLogisticText(ReadText()));
}

struct CsvCount {
  std::size_t fields = 0, rows = 0;
};
void OnField(void*, std::size_t, void* data) { ++static_cast<CsvCount*>(data)->fields; }
void OnRow(int, void* data) { ++static_cast<CsvCount*>(data)->rows; }

CsvCount LibCsvParse() {
  QFile f(PointFileName());
  if (!f.open(QIODevice::ReadOnly)) std::exit(1);
  const QByteArray bytes = f.readAll();
  csv_parser p;
  csv_init(&p, 0);
  csv_set_delim(&p, ';');
  CsvCount count;
  csv_parse(&p, bytes.constData(), std::size_t(bytes.size()), OnField, OnRow, &count);
  csv_fini(&p, OnField, OnRow, &count);
  csv_free(&p);
  return count;
}
void BM_PointFile_LibCsv(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(LibCsvParse());
}
BENCHMARK(BM_PointFile_Regression)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointFile_Logistic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointFile_LibCsv)->Unit(benchmark::kMillisecond);

void CheckPointFiles() {
  PointRows rows(PointFileMaxRows);
  ReadRegrCsv(ReadText(), u';', rows);
  const LogisticFile logistic = ReadLogisticText(ReadText());
  const CsvCount csv = LibCsvParse();
  bench::RequireSame(rows.front().x == u"1" && rows.back().x == QString::number(PointFileMaxRows) &&
                         logistic.rows.size() == std::size_t(PointFileMaxRows) && logistic.hasLimit &&
                         logistic.limit == u"1000000" && logistic.factor == u"4,5" &&
                         csv.rows == std::size_t(PointFileLines() + 3) && csv.fields == 2 * csv.rows,
                     "point files: the first 1,023 rows and the key lines, libcsv every line");
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  CheckStatistics();
  CheckRegression();
  CheckPointFiles();
  zw::bench::TimeReporter reporter(zw::bench::Clock::Cpu);
  zw::bench::RunAll(argc, argv, reporter);
  QFile::remove(PointFileName());
  zw::bench::PrintRatios(
      "Statistics of 100,000 values: ours / GSL (CPU time)", reporter.times,
      {{"min, max, mean, s, sorting, quartiles and 50 class counts / `gsl_stats_minmax`, `gsl_stats_mean`, "
        "`gsl_stats_sd`, `gsl_sort` with `gsl_stats_quantile_from_sorted_data`, `gsl_histogram_increment`",
        "BM_Statistics_Ours", "BM_Statistics_Gsl", "≤ 1.5"}},
      reporter.repetitions);
  const double page = reporter.times["BM_StatisticsPage"];
  if (page > 0)
    std::printf("| the page change: the longest list the window takes (10,000 lines, 99,999 characters, 50,000 values) "
                "read, computed and the memo written | %.1f ms | | | %s |\n",
                page / 1e6, zw::bench::TargetCell(page, "< 500 ms").c_str());
  // The line, the line through the origin and the polynomial of degree 5
  // are solved exactly in big integers (only reported against GSL's
  // doubles; their target is the window's: under 100 ms); degree 20 on
  // these data is past the exact budget and is refined with exact residuals
  // until every shown digit is certain: reported against GSL's doubles too,
  // held to 2 × GSL only on 100,000 rows, where the power sums dominate.
  std::vector<zw::bench::Ratio> regression;
  std::vector<zw::bench::Figure> exact;
  for (const char* rows : {"1023", "100000"})
    for (const auto& [kind, what, peer] :
         {std::tuple{"0", "through the origin", "`gsl_fit_mul`"}, std::tuple{"1", "linear", "`gsl_fit_linear`"},
          std::tuple{"5", "polynomial of degree 5", "`gsl_multifit_linear`"},
          std::tuple{"20", "polynomial of degree 20", "`gsl_multifit_linear`"}}) {
      const std::string ours = std::string("BM_Regression_Ours/") + rows + "/" + kind;
      const std::string size = std::string(rows) == "1023" ? "1,023" : "100,000";
      const bool floating = std::string(kind) == "20";
      const bool held = floating && std::string(rows) == "100000";
      regression.push_back({std::string(what) + ", " + size + " rows / " + peer, ours,
                            std::string("BM_Regression_Gsl/") + rows + "/" + kind, held ? "≤ 2" : ""});
      if (std::string(rows) == "1023") exact.push_back({std::string(what) + ", 1,023 rows", ours, "< 100 ms"});
    }
  for (const auto& [args, what] :
       {std::pair{"10/0/1", "degree 10, 1,023 evenly spaced x"}, std::pair{"20/0/1", "degree 20, 1,023 evenly spaced x"},
        std::pair{"6/15/0", "degree 6, 1,023 x of 15 decimals over [0, 1000)"},
        std::pair{"10/15/0", "degree 10, the same"},
        std::pair{"14/6/0", "degree 14, 1,023 x of 6 decimals over [0, 1000)"},
        std::pair{"14/15/0", "degree 14, 15 decimals: past the budget, refined"}})
    exact.push_back({std::string("polynomial of ") + what, std::string("BM_RegressionExact/") + args, "< 100 ms"});
  zw::bench::PrintRatios("Regression: ours / GSL (CPU time)", reporter.times, regression, reporter.repetitions);
  zw::bench::PrintFigures("Exact regressions of the window's 1,023 points (CPU time)", reporter.times, exact,
                          reporter.repetitions);
  const std::string pointFile = "Point files of " + std::to_string(MaxCsvFileSize / 1024) + " KB, the largest the windows take (" +
                                std::to_string(PointFileLines() + 3) + " lines, key lines at the end): ours / libcsv (CPU time)";
  zw::bench::PrintRatios(pointFile, reporter.times,
      {{"regression CSV: file read, first 1,023 rows / libcsv reading and parsing every line",
        "BM_PointFile_Regression", "BM_PointFile_LibCsv", "≤ 2"},
       {"logistic-growth file: file read, every line looked at for key lines / the same", "BM_PointFile_Logistic",
        "BM_PointFile_LibCsv", "≤ 2"}},
      reporter.repetitions);
  return 0;
}
