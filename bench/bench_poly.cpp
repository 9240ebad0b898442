// Rational zeros where a search through the divisors would be at its worst:
// leading and constant coefficient 2095133040, the number below 2^31 with
// the most divisors (1600); the zeros are isolated instead and each tested
// with its one candidate. Then every real zero of degree-36 polynomials at
// the limits of 31-bit fractions: 36 crowded zeros with 37 different 31-bit
// denominators (whole coefficients of about 1,200 bits), a pair of zeros
// 2⁻²⁸⁴ apart, and random fractions.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "bench/TimeReporter.h"

#include "common/TextMeasurer.h"
#include "kernel/Poly.h"
#include "kernel/PolyRealRoots.h"
#include "topics/analysis/PolFkt.h"
#include "topics/analysis/RatFkt.h"

namespace {

zw::TPoly worstCase(int degree) {
  zw::TPoly p{};
  p[degree] = zw::Rational(2095133040);
  p[1] = zw::Rational(1);
  p[0] = zw::Rational(2095133040);
  return p;
}

void BM_RationalRootsWorst32Bit(benchmark::State& state) {
  const zw::TPoly p = worstCase(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    zw::TPoly roots;
    int count = 0;
    zw::RationalRoots(p, roots, count);
    benchmark::DoNotOptimize(count);
  }
}
BENCHMARK(BM_RationalRootsWorst32Bit)->Arg(9)->Arg(36)->Unit(benchmark::kMillisecond);

// The same divisor lists, with rational roots to confirm exactly:
// (x − 36)(x − 20020)·… style polynomial of degree 9 with many divisors.
void BM_RationalRootsWithRoots(benchmark::State& state) {
  zw::TPoly p{};
  zw::TPoly f{};
  p[0] = 1;
  for (int r : {2, 3, 5, 7, 11, 13, 17, -2, -3}) {
    zw::LinearFactor(zw::Rational(r), f);
    zw::PolyMul(p, f, p);
  }
  for (auto _ : state) {
    zw::TPoly roots;
    int count = 0;
    zw::RationalRoots(p, roots, count);
    benchmark::DoNotOptimize(count);
  }
}
BENCHMARK(BM_RationalRootsWithRoots)->Unit(benchmark::kMillisecond);

// 2·T₃₆(x/2) (36 real zeros in (−2, 2), crowded at the ends), each
// coefficient c made c + 1/n with a random 31-bit n where that fits.
zw::TPoly crowdedFractions() {
  std::vector<long long> prev{2}, t{0, 1};
  for (int n = 1; n < 36; ++n) {
    std::vector<long long> next(t.size() + 1, 0);
    for (std::size_t i = 0; i < t.size(); ++i) next[i + 1] += t[i];
    for (std::size_t i = 0; i < prev.size(); ++i) next[i] -= prev[i];
    prev = t, t = next;
  }
  std::mt19937_64 rng(7);
  std::uniform_int_distribution<long long> den(1000000000, 2147483647);
  zw::TPoly p{};
  for (std::size_t i = 0; i < t.size(); ++i) {
    const long long n = den(rng);
    const __int128 z = static_cast<__int128>(t[i]) * n + 1;
    p[i] = z > 2147483647 || z < -2147483647 ? zw::Rational(t[i]) : zw::Rational(static_cast<long long>(z), n);
  }
  return p;
}

// x³⁶ − 2(32767x − 1)²: two zeros closer than extended reals resolve.
zw::TPoly closePair() {
  zw::TPoly p{};
  const int32_t a = 32767;
  p[36] = zw::Rational(1);
  p[2] = zw::Rational(-2 * a * a);
  p[1] = zw::Rational(4 * a);
  p[0] = zw::Rational(-2);
  return p;
}

zw::TPoly randomFractions() {
  std::mt19937_64 rng(1);
  std::uniform_int_distribution<int32_t> num(-2147483647, 2147483647), den(1, 2147483647);
  zw::TPoly p{};
  for (auto& c : p) c = zw::Rational(num(rng), den(rng));
  return p;
}

void BM_RealRoots36(benchmark::State& state) {
  const zw::TPoly p = state.range(0) == 0 ? crowdedFractions() : state.range(0) == 1 ? closePair() : randomFractions();
  for (auto _ : state) benchmark::DoNotOptimize(zw::PolyRealRoots(p));
}
BENCHMARK(BM_RealRoots36)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The worst accepted input of the discussions: every cell of the grid a
// fraction with 31-bit parts, at the highest degree (nine); the cells
// tools/worst_inputs types (row 1 the numerator, row 2 the denominator).
double Scattered(int col, int row, double lo, double hi) {
  std::uint32_t h = std::uint32_t(col) * 2654435761u ^ std::uint32_t(row) * 40503u ^ 0x9E3779B9u;
  h ^= h >> 15, h *= 2246822519u, h ^= h >> 13;
  const double unit = double(h % 1000003u) / 1000003.0;
  const double v = lo + (hi - lo) * unit + col * 0.37 + row * 0.61;
  return h & 0x10000u ? -v : v;
}

zw::TPoly fullGrid(int row) {
  zw::TPoly p{};
  for (int c = 1; c <= 10; ++c)
    p[std::size_t(10 - c)] = zw::Rational(std::llround(Scattered(c, row, 1e9, 2.1e9)),
                                          std::llround(std::fabs(Scattered(row + 7, c + 3, 1e9, 2.1e9))));
  return p;
}

void BM_DiscussPolynomialFullGrid(benchmark::State& state) {
  const zw::FixedWidthMeasurer memo;
  zw::PolFktInput in;
  in.f = fullGrid(1);
  for (auto _ : state) benchmark::DoNotOptimize(zw::DiscussPolynomial(in, zw::PolFktTexts{}, memo).lines.size());
}
BENCHMARK(BM_DiscussPolynomialFullGrid)->Unit(benchmark::kMillisecond);

void BM_DiscussRationalFullGrid(benchmark::State& state) {
  const zw::FixedWidthMeasurer memo;
  const zw::TPoly z = fullGrid(1), n = fullGrid(2);
  for (auto _ : state) benchmark::DoNotOptimize(zw::DiscussRational(z, n, zw::RatFktTexts{}, memo).lines.size());
}
BENCHMARK(BM_DiscussRationalFullGrid)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  zw::bench::TimeReporter reporter;
  zw::bench::RunAll(argc, argv, reporter);
  zw::bench::PrintFigures("Rational roots", reporter.times,
                          {{"rational-root search, leading and constant coefficient 2,095,133,040, degree 9",
                            "BM_RationalRootsWorst32Bit/9", "< 100 ms"},
                           {"the same, degree 36", "BM_RationalRootsWorst32Bit/36", ""},
                           {"the same divisor lists with rational roots to confirm", "BM_RationalRootsWithRoots", ""},
                           {"every real zero, degree 36: 36 crowded zeros, 31-bit denominators", "BM_RealRoots36/0",
                            "< 100 ms"},
                           {"every real zero, degree 36: two zeros 2^-284 apart", "BM_RealRoots36/1", "< 100 ms"},
                           {"every real zero, degree 36: random 31-bit fractions", "BM_RealRoots36/2", "< 100 ms"},
                           {"discussion of a polynomial, nine 31-bit fractions", "BM_DiscussPolynomialFullGrid",
                            "< 200 ms"},
                           {"discussion of a rational function, two grids of 31-bit fractions",
                            "BM_DiscussRationalFullGrid", "< 200 ms"}},
                          reporter.repetitions);
  return 0;
}
