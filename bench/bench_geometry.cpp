// Cost of the geometry from the numbers as typed: the exact decisions and
// 50-digit results of the intersection windows, against the same figure read
// as floats (decided within reading noise), for typed decimals of 18 digits
// and for the longest exact numbers a field accepts (terms of about 4,000
// bits, such as 1 + 1/3^2500).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench/TimeReporter.h"
#include "kernel/ExactGeometry.h"

namespace {

using zw::Exactness;
using zw::QPlane;
using zw::QVec2;
using zw::QVec3;
using zw::Rational;

// A typed number near `value`: an 18-digit decimal (kind 0), the value
// plus 1/3^2500, about 4,000 bits (kind 1), or plus 1/p^k of about 4,000
// bits with a prime p of its own for every number (kind 2: no two
// denominators share a factor).
Rational Typed(int kind, int value, int salt) {
  const Rational base = Rational(value) + Rational(salt, 1000) + Rational(7, 1000000000000000000LL);
  if (kind == 0) return base;
  static const int primes[] = {3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43};
  const int p = kind == 1 ? 3 : primes[salt % 13];
  const unsigned k = unsigned(4000 / std::log2(double(p)));
  return base + Rational(zw::BigInteger(1), boost::multiprecision::pow(zw::BigInteger(p), k));
}

// Two spheres cutting in a circle 10^9 from the origin.
void BM_TwoSpheres(benchmark::State& state) {
  const int kind = int(state.range(0));
  const bool floats = state.range(1) != 0;
  QVec3 m1{Typed(kind, 1000000000, 1), Typed(kind, 1000000000, 2), Typed(kind, 1000000000, 3)};
  QVec3 m2{Typed(kind, 1000000006, 4), Typed(kind, 1000000000, 5), Typed(kind, 1000000000, 6)};
  Rational r1 = Typed(kind, 5, 7), r2 = Typed(kind, 4, 8);
  const Exactness e = floats ? Exactness::Rounded : Exactness::Exact;
  if (floats) {
    m1 = zw::ExactOf(zw::NearestExtended(m1)), m2 = zw::ExactOf(zw::NearestExtended(m2));
    r1 = zw::ExactOf(zw::NearestExtended(r1)), r2 = zw::ExactOf(zw::NearestExtended(r2));
  }
  for (auto _ : state) {
    zw::TVec3 c;
    zw::Extended r = 0;
    zw::TVec4 plane;
    benchmark::DoNotOptimize(zw::IntersectSpheres3(m1, r1, m2, r2, e, c, r, plane));
  }
}
BENCHMARK(BM_TwoSpheres)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({2, 0})->Unit(benchmark::kMicrosecond);

// Two lines of space, their relation, feet, distance and angle.
void BM_TwoLines(benchmark::State& state) {
  const int kind = int(state.range(0));
  const QVec3 p{Typed(kind, 1000000000, 1), Typed(kind, 2, 2), Typed(kind, 3, 3)};
  const QVec3 u{Typed(kind, 1, 4), Typed(kind, 2, 5), Typed(kind, 3, 6)};
  const QVec3 q{Typed(kind, 1000000001, 7), Typed(kind, 5, 8), Typed(kind, 6, 9)};
  const QVec3 v{Typed(kind, 3, 10), Typed(kind, 1, 11), Typed(kind, 2, 12)};
  for (auto _ : state) benchmark::DoNotOptimize(zw::MeasureTwoLines3(p, u, q, v, Exactness::Exact));
}
BENCHMARK(BM_TwoLines)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// Two planes, their line and angle.
void BM_TwoPlanes(benchmark::State& state) {
  const int kind = int(state.range(0));
  const QPlane e1{Typed(kind, 1, 1), Typed(kind, 1, 2), Typed(kind, 1, 3), Typed(kind, 1000000000, 4)};
  const QPlane e2{Typed(kind, 1, 5), Typed(kind, 2, 6), Typed(kind, 3, 7), Typed(kind, 7, 8)};
  for (auto _ : state) benchmark::DoNotOptimize(zw::MeetPlanes3(e1, e2, Exactness::Exact));
}
BENCHMARK(BM_TwoPlanes)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The inner quantities of a triangle typed 10^9 from the origin.
void BM_Triangle(benchmark::State& state) {
  const int kind = int(state.range(0));
  const QVec2 a{Typed(kind, 1000000000, 1), Typed(kind, 1000000000, 2)};
  const QVec2 b{Typed(kind, 1000000002, 3), Typed(kind, 1000000000, 4)};
  const QVec2 c{Typed(kind, 1000000001, 5), Typed(kind, 1000000001, 6)};
  for (auto _ : state) {
    zw::TriangleMeasures t;
    zw::MeasureTriangle(a, b, c, Exactness::Exact, t);
    benchmark::DoNotOptimize(t.area);
  }
}
BENCHMARK(BM_Triangle)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The same spheres as a window reads them: numbers with denominators of
// their own pass the budget and are taken as floats.
void BM_TwoSpheresAsRead(benchmark::State& state) {
  const int kind = int(state.range(0));
  std::vector<zw::TypedNumber> typed;
  std::vector<zw::Extended> floats;
  int salt = 0;
  for (int value : {1000000000, 1000000000, 1000000000, 1000000006, 1000000000, 1000000000, 5, 4}) {
    const Rational q = Typed(kind, value, ++salt);
    typed.push_back({zw::NearestExtended(q), q});
    floats.push_back(typed.back().x);
  }
  for (auto _ : state) {
    const zw::FigureValues v = zw::FigureValuesOf(
        typed, {floats[0], floats[1], floats[2], floats[3], floats[4], floats[5], floats[6], floats[7]});
    zw::TVec3 c;
    zw::Extended r = 0;
    zw::TVec4 plane;
    benchmark::DoNotOptimize(zw::IntersectSpheres3(v.vec3(0), v[6], v.vec3(3), v[7], v.typed, c, r, plane));
  }
}
BENCHMARK(BM_TwoSpheresAsRead)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // CPU time: what a window's OK costs its thread, whatever else the
  // machine runs.
  zw::bench::TimeReporter reporter(zw::bench::Clock::Cpu);
  zw::bench::RunAll(argc, argv, reporter);
  zw::bench::PrintFigures(
      "Geometry from typed numbers (CPU time)", reporter.times,
      {{"two spheres, 18-digit decimals, exact", "BM_TwoSpheres/0/0", "< 1 ms"},
       {"two spheres, the same as floats", "BM_TwoSpheres/0/1", "< 1 ms"},
       {"two spheres, 4,000-bit terms, exact", "BM_TwoSpheres/1/0", "< 100 ms"},
       {"two spheres, 4,000-bit terms, eight denominators (past the budget)", "BM_TwoSpheres/2/0", ""},
       {"two spheres as read, 18-digit decimals", "BM_TwoSpheresAsRead/0", "< 1 ms"},
       {"two spheres as read, 4,000-bit terms", "BM_TwoSpheresAsRead/1", "< 100 ms"},
       {"two spheres as read, eight denominators (floats)", "BM_TwoSpheresAsRead/2", "< 100 ms"},
       {"two lines of space, 18-digit decimals", "BM_TwoLines/0", "< 1 ms"},
       {"two lines of space, 4,000-bit terms", "BM_TwoLines/1", "< 100 ms"},
       {"two lines of space, 4,000-bit terms, twelve denominators (past the budget)", "BM_TwoLines/2", ""},
       {"two planes, 18-digit decimals", "BM_TwoPlanes/0", "< 1 ms"},
       {"two planes, 4,000-bit terms", "BM_TwoPlanes/1", "< 100 ms"},
       {"two planes, 4,000-bit terms, eight denominators (past the budget)", "BM_TwoPlanes/2", ""},
       {"triangle, 18-digit decimals", "BM_Triangle/0", "< 1 ms"},
       {"triangle, 4,000-bit terms", "BM_Triangle/1", "< 100 ms"},
       {"triangle, 4,000-bit terms, six denominators", "BM_Triangle/2", "< 200 ms"}},
      reporter.repetitions);
  return 0;
}
