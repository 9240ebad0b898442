#include "topics/solids/TwoQuantity.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <vector>

#include "kernel/CalcFailure.h"
#include "kernel/ExactGeometry.h"
#include "kernel/GrowingEnclosure.h"
#include "kernel/MonotoneRoot.h"

namespace zw {

namespace {

using B = BoundedReal;

B QuantityPi() { return FullTurn(0) / 2; }
[[noreturn]] void NoSolid() { throw CalcFailure(msg::NoSolution); }
[[noreturn]] void NotUnique() { throw CalcFailure(msg::NoUniqueSolution); }

// The root of a value that no solid has below 0: certainly below 0 there
// is none; an enclosure that reaches 0 is decided by the check of the
// solid's quantities (at more bits).
B Root(const B& x) {
  if (x.exact() ? *x.exact() < 0 : x.interval().hi.sign() < 0) NoSolid();
  return Sqrt(x);
}
// (x − y)(x + y): the difference of two squares without the loss of x² − y².
B SquaresApart(const B& x, const B& y) { return (x - y) * (x + y); }

// ----- the roots without a closed form ---------------------------------------
// Each equation of a solid without a closed form comes, in the quantity
// scaled by the solid's own measure, to one of two cubics of a t in (0, 1).

// Whether v is exactly the largest value `most` (the root is then where
// the function peaks); certainly above it there is no root.
bool AtPeak(const B& v, const B& most) {
  const B gap = v - most;
  if (gap.isExact() && *gap.exact() == 0) return true;
  if (gap.sign() > 0) NoSolid();
  return false;
}

// t − t³ = c, rising on (0, 1/√3) to its largest value 2/(3√3): the root
// there (t lies between c and 1,5·c). `c2` is c², exact where the solid
// makes it so (a square prism: a cube of V = 1, O = 6 has its double root
// there).
B RisingRootOfTMinusTCubed(const B& c, const B& c2) {
  const B peak = Sqrt(B(Rational(1, 3)));
  if (AtPeak(c2 * 27, 4)) return peak;
  return MonotoneRoot([](const B& t) { return t - t * t * t; }, c, c / 2, peak);
}
// The same cubic falling on (1/√3, 1): its root there as the distance
// w = 1 − t, of (1 − w)·w·(2 − w) = c (which keeps the digits of a root
// near 1).
B FallingRootGapOfTMinusTCubed(const B& c, const B& c2) {
  const B peak = 1 - Sqrt(B(Rational(1, 3)));
  if (AtPeak(c2 * 27, 4)) return peak;
  return MonotoneRoot([](const B& w) { return (1 - w) * w * (2 - w); }, c, c / 4, peak);
}
// y²(1 − y) = c, rising on (0, 2/3) to its largest value 4/27: the root
// there (y lies between √c and √(3c)).
B RisingRootOfSquareGap(const B& c) {
  if (AtPeak(c, Rational(4, 27))) return Rational(2, 3);
  return MonotoneRoot([](const B& y) { return y * y * (1 - y); }, c, Sqrt(c) / 2, Rational(2, 3));
}
// The same falling on (2/3, 1): its root as the distance z = 1 − y, of
// (1 − z)²·z = c.
B FallingRootGapOfSquareGap(const B& c) {
  if (AtPeak(c, Rational(4, 27))) return Rational(1, 3);
  return MonotoneRoot([](const B& z) { return (1 - z) * (1 - z) * z; }, c, c / 2, Rational(1, 3));
}

// ----- the engine -----------------------------------------------------------

// One computation: the given values and what the steps found so far (bit i
// of `known` for quantity i). A case that finds several solids (the roots
// of a cubic) adds them as candidates in the order they are shown.
struct Case {
  BoundedQuantities q{};
  int known = 0;
  int n = 3;
  std::vector<Case> candidates;
  bool twoSolutions = false;  // the first two candidates are both shown
  bool has(int i) const { return known & (1 << i); }
  const B& operator[](int i) const { return q[static_cast<std::size_t>(i)]; }
  void set(int i, B v) {
    q[static_cast<std::size_t>(i)] = std::move(v);
    known |= 1 << i;
  }
  // Sets i where no step did.
  template <class F>
  void fill(int i, F f) {
    if (!has(i)) set(i, f());
  }
};

using CaseFn = void (*)(Case&);
struct CaseRow {
  int mask;
  CaseFn solve;
};

struct Model {
  TTextIndex page;
  std::array<const char*, 7> keys;
  std::array<int, 2> base;
  void (*preSwitch)(Case& c);
  std::span<const CaseRow> cases;
  void (*tail)(Case& c);  // fills the quantities no step set
};

// A solid: every quantity finite and certainly above 0 (an enclosure that
// holds 0 is taken again at more bits).
bool IsSolid(const Case& c) {
  for (const B& x : c.q)
    if (!x.finite() || x.sign() <= 0) return false;
  return true;
}

BoundedTwoQuantityResult SolveAtPrecision(const Model& m, int mask, const TypedQuantities& given, int n) {
  Case c;
  c.n = n;
  for (int i = 0; i < 7; ++i)
    if (mask & (1 << i)) c.set(i, B::Of(given[static_cast<std::size_t>(i)]));
  if (m.preSwitch) m.preSwitch(c);
  for (const CaseRow& row : m.cases)
    if (row.mask == mask) row.solve(c);
  if (c.candidates.empty()) c.candidates.push_back(c);
  std::vector<BoundedQuantities> solids;
  for (Case& candidate : c.candidates) {
    m.tail(candidate);
    if (!IsSolid(candidate)) NoSolid();
    solids.push_back(candidate.q);
    if (!c.twoSolutions) break;
  }
  BoundedTwoQuantityResult r;
  r.first = solids[0];
  if (solids.size() > 1) r.second = solids[1];
  return r;
}

// Whether every computed quantity shows eight certain digits.
bool Certain(const BoundedTwoQuantityResult& r, int mask) {
  const auto certain = [mask](const BoundedQuantities& q) {
    for (int i = 0; i < 7; ++i) {
      const B& x = q[static_cast<std::size_t>(i)];
      if (!(mask & (1 << i)) && !x.isExact() && !CertainAtDigits(x.interval(), 8)) return false;
    }
    return true;
  };
  return certain(r.first) && (!r.second || certain(*r.second));
}

BoundedTwoQuantityResult Solve(const Model& m, int mask, const TypedQuantities& given, int n) {
  // More bits where the digits are not all certain yet, or a sign was
  // undecided: a cancellation (a cone whose slant height is a hair above
  // its radius) or a pair near the edge of having a solid.
  static constexpr long kBits[] = {256, 1024, 8192};
  for (std::size_t k = 0; k < std::size(kBits); ++k) {
    const bool last = k + 1 == std::size(kBits);
    BoundedPrecisionScope scope(kBits[k]);
    try {
      BoundedTwoQuantityResult r = SolveAtPrecision(m, mask, given, n);
      if (last || Certain(r, mask)) return r;
    } catch (const BoundedUndecided&) {
      if (last) throw CalcFailure(msg::NoCertainDigit);
    } catch (const CalcFailure& e) {
      // A division by an exact 0 or the root of an exact negative number: no solid.
      if (e.message() == msg::DivisionByZero || e.message() == msg::InvalidInput) NoSolid();
      throw;
    }
  }
  NoSolid();
}

// ----- cone: r, h, s, V, M, G, O; base r, h -----------------------------------

namespace cone {
enum { R, H, S, V, M, G, O };

void pre(Case& c) {
  if (c.has(G)) c.set(R, Root(c[G] / QuantityPi()));
}

void tail(Case& c) {
  const B r = c[R], h = c[H];
  c.fill(S, [&] { return Hypot(r, h); });
  c.fill(V, [&] { return QuantityPi() * r * r * h / 3; });
  c.fill(G, [&] { return QuantityPi() * r * r; });
  c.fill(M, [&] { return QuantityPi() * r * c[S]; });
  c.fill(O, [&] { return c[G] + c[M]; });
}

void hFromRS(Case& c) { c.set(H, Root(SquaresApart(c[S], c[R]))); }

constexpr CaseRow kCases[] = {
    {5, [](Case& c) { hFromRS(c); }},
    {6, [](Case& c) { c.set(R, Root(SquaresApart(c[S], c[H]))); }},
    {9, [](Case& c) { c.set(H, c[V] * 3 / (QuantityPi() * c[R] * c[R])); }},
    {10, [](Case& c) { c.set(R, Root(c[V] * 3 / (QuantityPi() * c[H]))); }},
    {12,
     [](Case& c) {
       // V = π/3·(s² − h²)·h with h = s·t: t − t³ = 3V/(π s³). Of the two
       // roots in (0, 1) the one below 1/√3: the flatter cone.
       const B s = c[S];
       const B cv = c[V] * 3 / (QuantityPi() * s * s * s);
       const B t = RisingRootOfTMinusTCubed(cv, cv * cv);
       c.set(H, s * t);
       c.set(R, s * Root(SquaresApart(1, t)));
     }},
    {17,
     [](Case& c) {
       c.set(S, c[M] / (QuantityPi() * c[R]));
       hFromRS(c);
     }},
    {18,
     [](Case& c) {
       // r² = (√(π²h⁴ + 4M²) − πh²)/(2π), without the cancellation.
       const B h = c[H], m = c[M], ph2 = QuantityPi() * h * h;
       c.set(R, Root(m * m * 2 / (QuantityPi() * (Sqrt(ph2 * ph2 + m * m * 4) + ph2))));
     }},
    {20,
     [](Case& c) {
       c.set(R, c[M] / (QuantityPi() * c[S]));
       hFromRS(c);
     }},
    {24,
     [](Case& c) {
       // h = 3V/(π r²) in M² = π² r² (r² + h²): π² x³ − M² x + 9V² = 0 with
       // x = r² = (M/π)·t, t − t³ = 9πV²/M³; the root below 1/√3.
       const B v = c[V], m = c[M];
       const B cv = v * v * 9 * QuantityPi() / (m * m * m);
       const B x = m / QuantityPi() * RisingRootOfTMinusTCubed(cv, cv * cv);
       c.set(R, Root(x));
       c.set(H, v * 3 / (QuantityPi() * x));
     }},
    {33, [](Case&) { NotUnique(); }},
    {36, [](Case& c) { c.set(H, Root(c[S] * c[S] - c[G] / QuantityPi())); }},
    {40, [](Case& c) { c.set(H, c[V] * 3 / c[G]); }},
    {48,
     [](Case& c) {
       c.set(S, c[M] / (QuantityPi() * c[R]));
       hFromRS(c);
     }},
    {65,
     [](Case& c) {
       c.set(S, c[O] / (QuantityPi() * c[R]) - c[R]);
       hFromRS(c);
     }},
    {66,
     [](Case& c) {
       const B h = c[H], o = c[O];
       c.set(R, Root(o * o / (QuantityPi() * QuantityPi() * h * h + QuantityPi() * o * 2)));
       c.set(S, Hypot(h, c[R]));
     }},
    {68,
     [](Case& c) {
       // r = √(s²/4 + O/π) − s/2, without the cancellation.
       const B s = c[S], q = c[O] / QuantityPi();
       c.set(R, q / (Sqrt(s * s / 4 + q) + s / 2));
       hFromRS(c);
     }},
    {72,
     [](Case& c) {
       // r² = (A ± D)/4 with A = O/π, D = √((O³ − 72πV²)·O)/(πO); the
       // smaller one as 18V²/(πO(A + D)), without the cancellation.
       const B v = c[V], o = c[O];
       const B a = o / QuantityPi(), d = Root((o * o * o - QuantityPi() * v * v * 72) * o) / (QuantityPi() * o);
       c.twoSolutions = true;
       for (const B& x : {(a + d) / 4, v * v * 18 / (QuantityPi() * o * (a + d))}) {
         Case one = c;
         one.set(R, Root(x));
         one.set(H, v * 3 / (QuantityPi() * x));
         c.candidates.push_back(std::move(one));
       }
     }},
    {80,
     [](Case& c) {
       c.set(G, c[O] - c[M]);
       c.set(R, Root(c[G] / QuantityPi()));
       c.set(S, c[M] / (QuantityPi() * c[R]));
       hFromRS(c);
     }},
    {96,
     [](Case& c) {
       c.set(S, c[O] / (QuantityPi() * c[R]) - c[R]);
       hFromRS(c);
     }},
};

constexpr Model kModel{IKegel, {"r", "h", "s", "V", "M", "G", "O"}, {R, H}, pre, kCases, tail};
}  // namespace cone

// ----- cylinder: r, h, u, V, G, M, O; base r, h ------------------------------

namespace cylinder {
enum { R, H, U, V, G, M, O };

void pre(Case& c) {
  if (c.has(G)) c.set(R, Root(c[G] / QuantityPi()));
  if (c.has(U)) c.set(R, c[U] / (QuantityPi() * 2));
}

void tail(Case& c) {
  const B r = c[R], h = c[H];
  c.fill(U, [&] { return QuantityPi() * 2 * r; });
  c.fill(V, [&] { return QuantityPi() * r * r * h; });
  c.fill(G, [&] { return QuantityPi() * r * r; });
  c.fill(M, [&] { return QuantityPi() * 2 * r * h; });
  c.fill(O, [&] { return c[G] * 2 + c[M]; });
}

void hFromV(Case& c) { c.set(H, c[V] / (QuantityPi() * c[R] * c[R])); }
void hFromM(Case& c) { c.set(H, c[M] / (QuantityPi() * 2 * c[R])); }

constexpr CaseRow kCases[] = {
    {5, [](Case&) { NotUnique(); }},
    {9, hFromV},
    {10, [](Case& c) { c.set(R, Root(c[V] / (QuantityPi() * c[H]))); }},
    {12, hFromV},
    {17, [](Case&) { NotUnique(); }},
    {20, [](Case&) { NotUnique(); }},
    {24, hFromV},
    {33, hFromM},
    {34, [](Case& c) { c.set(R, c[M] / (QuantityPi() * 2 * c[H])); }},
    {36, [](Case& c) { c.set(H, c[M] / c[U]); }},
    {40,
     [](Case& c) {
       c.set(R, c[V] * 2 / c[M]);
       hFromM(c);
     }},
    {48, hFromM},
    {65,
     [](Case& c) {
       c.set(M, c[O] - QuantityPi() * 2 * c[R] * c[R]);
       hFromM(c);
     }},
    {66,
     [](Case& c) {
       // r = (√(h² + 2O/π) − h)/2, without the cancellation.
       const B h = c[H], q = c[O] * 2 / QuantityPi();
       c.set(R, q / ((Sqrt(h * h + q) + h) * 2));
     }},
    {68, [](Case& c) { c.set(H, c[O] / c[U] - c[U] / (QuantityPi() * 2)); }},
    {72,
     [](Case& c) {
       // 2π r³ − O r + 2V = 0 with r = k·t, k = √(O/(2π)): t − t³ = 2V/(Ok).
       // Its two roots in (0, 1) are two cylinders, the thinner one first.
       const B v = c[V], o = c[O], k = Root(o / (QuantityPi() * 2)), cv = v * 2 / (o * k);
       c.twoSolutions = true;
       const B cv2 = cv * cv;
       for (const B& r : {k * RisingRootOfTMinusTCubed(cv, cv2), k * (1 - FallingRootGapOfTMinusTCubed(cv, cv2))}) {
         Case one = c;
         one.set(R, r);
         hFromV(one);
         c.candidates.push_back(std::move(one));
       }
     }},
    {80,
     [](Case& c) {
       c.set(M, c[O] - c[G] * 2);
       hFromM(c);
     }},
    {96,
     [](Case& c) {
       c.set(R, Root((c[O] - c[M]) / (QuantityPi() * 2)));
       hFromM(c);
     }},
};

constexpr Model kModel{IZyl, {"r", "h", "u", "V", "G", "M", "O"}, {R, H}, pre, kCases, tail};
}  // namespace cylinder

// ----- square pyramid: a, s, h1, hs (shown as h2), V, O, A; base a, s --------

namespace pyramid {
enum { A, S, H1, HS, V, O, F };

void tail(Case& c) {
  const B a = c[A], s = c[S];
  c.fill(H1, [&] { return Root(s * s - a * a / 2); });
  c.fill(HS, [&] { return Root(s * s - a * a / 4); });
  c.fill(V, [&] { return a * a * c[H1] / 3; });
  c.fill(F, [&] { return a * c[HS] / 2; });
  c.fill(O, [&] { return a * a + c[F] * 4; });
}

void sFromH1(Case& c) { c.set(S, Sqrt(c[H1] * c[H1] + c[A] * c[A] / 2)); }
void sFromHs(Case& c) { c.set(S, Sqrt(c[A] * c[A] / 4 + c[HS] * c[HS])); }

constexpr CaseRow kCases[] = {
    {5, sFromH1},
    {6, [](Case& c) { c.set(A, Root(SquaresApart(c[S], c[H1]) * 2)); }},
    {9, sFromHs},
    {10, [](Case& c) { c.set(A, Root(SquaresApart(c[S], c[HS])) * 2); }},
    {12,
     [](Case& c) {
       const B h1 = c[H1], hs = c[HS];
       c.set(A, Root(SquaresApart(hs, h1)) * 2);
       c.set(S, Root(hs * hs * 2 - h1 * h1));
     }},
    {17,
     [](Case& c) {
       const B a = c[A], v = c[V];
       c.set(S, Sqrt(v * v * 9 / (a * a * a * a) + a * a / 2));
     }},
    {18,
     [](Case& c) {
       // 9V² = a⁴ (s² − a²/2) with a² = 2s²·(1 − z): (1 − z)²·z = 9V²/(4s⁶),
       // the root below 1/3 (the flatter pyramid), and h1 = s·√z.
       const B s = c[S], v = c[V], s2 = s * s;
       const B z = FallingRootGapOfSquareGap(v * v * 9 / (s2 * s2 * s2 * 4));
       c.set(A, s * Root((1 - z) * 2));
       c.set(H1, s * Root(z));
     }},
    {20,
     [](Case& c) {
       const B h1 = c[H1], v = c[V];
       c.set(A, Root(v * 3 / h1));
       c.set(S, Sqrt(h1 * h1 + v * 3 / (h1 * 2)));
     }},
    {24,
     [](Case& c) {
       // 9V² = a⁴ (hs² − a²/4) with a² = 4hs²·y: y²(1 − y) = 9V²/(16hs⁶),
       // the root below 2/3, and h1 = hs·√(1 − y).
       const B hs = c[HS], v = c[V], h2 = hs * hs;
       const B y = RisingRootOfSquareGap(v * v * 9 / (h2 * h2 * h2 * 16));
       c.set(A, hs * Root(y) * 2);
       c.set(H1, hs * Root(1 - y));
       sFromHs(c);
     }},
    {33,
     [](Case& c) {
       const B a = c[A];
       c.set(HS, (c[O] - a * a) / (a * 2));
       sFromHs(c);
     }},
    {34,
     [](Case& c) {
       // O − a² = a·√(4s² − a²), squared: x² − (O + 2s²) x + O²/2 = 0 with
       // x = a². Its smaller root, O²/(O + 2s² + √((O + 2s²)² − 2O²)), lies
       // below O, as the unsquared equation needs.
       const B s = c[S], o = c[O], b = o + s * s * 2;
       c.set(A, Root(o * o / (b + Root(b * b - o * o * 2))));
     }},
    {36,
     [](Case& c) {
       const B h1 = c[H1], o = c[O];
       c.set(A, o / Sqrt(h1 * h1 * 4 + o * 2));
       sFromH1(c);
     }},
    {40,
     [](Case& c) {
       // a = √(hs² + O) − hs, without the cancellation.
       const B hs = c[HS], o = c[O];
       c.set(A, o / (Sqrt(hs * hs + o) + hs));
       sFromHs(c);
     }},
    {48,
     [](Case& c) {
       // a² = (O ± D/O)/4 with D = √(O⁴ − 288V²O); the smaller one as
       // 72V²/(O(O + D/O)), without the cancellation.
       const B v = c[V], o = c[O];
       const B d = Root(o * o * o * o - v * v * o * 288) / o;
       c.twoSolutions = true;
       for (const B& x : {(o + d) / 4, v * v * 72 / (o * (o + d))}) {
         Case one = c;
         one.set(A, Root(x));
         one.set(H1, v * 3 / x);
         sFromH1(one);
         c.candidates.push_back(std::move(one));
       }
     }},
    {65,
     [](Case& c) {
       c.set(HS, c[F] * 2 / c[A]);
       sFromHs(c);
     }},
    {66,
     [](Case& c) {
       // 2A = a·√(s² − a²/4), squared: x² − 4s² x + 16A² = 0 with x = a²;
       // its smaller root 16A²/(2s² + √(4s⁴ − 16A²)).
       const B s2 = c[S] * c[S], f = c[F];
       c.set(A, Root(f * f * 16 / (s2 * 2 + Root(s2 * s2 * 4 - f * f * 16))));
     }},
    {68,
     [](Case& c) {
       // 2A = a·√(h1² + a²/4), squared: x² + 4h1² x − 16A² = 0 with x = a²;
       // its positive root 16A²/(2h1² + √(4h1⁴ + 16A²)).
       const B h2 = c[H1] * c[H1], f = c[F];
       c.set(A, Root(f * f * 16 / (h2 * 2 + Sqrt(h2 * h2 * 4 + f * f * 16))));
       sFromH1(c);
     }},
    {72,
     [](Case& c) {
       // A = a·hs/2.
       const B hs = c[HS];
       c.set(A, c[F] * 2 / hs);
       sFromHs(c);
     }},
    {80,
     [](Case& c) {
       // h1 = 3V/a² in 4A² = a² (h1² + a²/4): x³ − 16A² x + 36V² = 0 with
       // x = a² = 4A·t, t − t³ = 9V²/(16A³); the root below 1/√3.
       const B v = c[V], f = c[F];
       const B cv = v * v * 9 / (f * f * f * 16);
       const B x = f * 4 * RisingRootOfTMinusTCubed(cv, cv * cv);
       c.set(A, Root(x));
       c.set(H1, v * 3 / x);
       sFromH1(c);
     }},
    {96,
     [](Case& c) {
       c.set(A, Root(c[O] - c[F] * 4));
       c.set(HS, c[F] * 2 / c[A]);
       sFromHs(c);
     }},
};

// The face area is kept under "F": worksheet keys are found without regard
// to case, so "A" would overwrite the edge "a".
constexpr Model kModel{IPyra, {"a", "s", "h1", "h2", "V", "O", "F"}, {A, S}, nullptr, kCases, tail};
}  // namespace pyramid

// ----- regular prism: a, h, ru, ri, V, G, O; base a, h -----------------------

namespace prism {
enum { A, H, RU, RI, V, G, O };

// sin(π/n) and tan(π/n) (exactly 1 for the square).
B sigma(int n) { return SinTurn(1, static_cast<unsigned long>(2 * n)); }
B tau(int n) { return n == 4 ? B(1) : sigma(n) / CosTurn(1, static_cast<unsigned long>(2 * n)); }

void pre(Case& c) {
  const int n = c.n;
  if (c.has(RU)) c.set(A, c[RU] * 2 * sigma(n));
  if (c.has(RI)) c.set(A, c[RI] * 2 * tau(n));
  if (c.has(G)) c.set(A, Root(c[G] * tau(n) / n) * 2);
}

void tail(Case& c) {
  const int n = c.n;
  const B a = c[A], h = c[H], t = tau(n);
  c.fill(RU, [&] { return a / (sigma(n) * 2); });
  c.fill(RI, [&] { return a / (t * 2); });
  c.fill(G, [&] { return a * a * n / (t * 4); });
  c.fill(V, [&] { return c[G] * h; });
  c.fill(O, [&] { return c[G] * 2 + a * h * n; });
}

void hFromV(Case& c) { c.set(H, tau(c.n) * 4 * c[V] / (c[A] * c[A] * c.n)); }
void hFromO(Case& c) { c.set(H, c[O] / (c[A] * c.n) - c[A] / (tau(c.n) * 2)); }

constexpr CaseRow kCases[] = {
    {5, [](Case&) { NotUnique(); }},   {9, [](Case&) { NotUnique(); }},  {12, [](Case&) { NotUnique(); }},
    {33, [](Case&) { NotUnique(); }},  {36, [](Case&) { NotUnique(); }}, {40, [](Case&) { NotUnique(); }},
    {17, hFromV},                      {20, hFromV},                     {24, hFromV},
    {18, [](Case& c) { c.set(A, Root(tau(c.n) * 4 * c[V] / (c[H] * c.n))); }},
    {48, [](Case& c) { c.set(H, c[V] / c[G]); }},
    {65, hFromO},                      {68, hFromO},                     {72, hFromO},
    {66,
     [](Case& c) {
       // O = n a²/(2τ) + n h a, a quadratic in a with one positive root:
       // 2O/(nh + √(n²h² + 2nO/τ)).
       const int n = c.n;
       const B nh = c[H] * n, o = c[O];
       c.set(A, o * 2 / (nh + Sqrt(nh * nh + o * 2 * n / tau(n))));
     }},
    {80,
     [](Case& c) {
       // n a³ − 2τO a + 8τ²V = 0 with a = k·t, k = √(2τO/n): t − t³ =
       // 4τV/(Ok). Both roots in (0, 1) have a positive height,
       // h = O(1 − t)(1 + t)/(na); the smaller edge first.
       const int n = c.n;
       const B t = tau(n), v = c[V], o = c[O], k = Root(t * 2 * o / n), cv = t * 4 * v / (o * k);
       c.twoSolutions = true;
       // c² = 8nτV²/O³, exact for the square prism.
       const B cv2 = t * v * v * 8 * n / (o * o * o);
       const B small = RisingRootOfTMinusTCubed(cv, cv2), gap = FallingRootGapOfTMinusTCubed(cv, cv2);
       const B roots[][2] = {{small, 1 - small}, {1 - gap, gap}};
       for (const auto& [y, w] : roots) {
         Case one = c;
         one.set(A, k * y);
         one.set(H, o * w * (1 + y) / (one[A] * n));
         c.candidates.push_back(std::move(one));
       }
     }},
    {96, [](Case& c) { c.set(H, (c[O] - c[G] * 2) / (c[A] * c.n)); }},
};

constexpr Model kModel{IPrisma, {"a", "h", "ru", "ri", "V", "G", "O"}, {A, H}, pre, kCases, tail};
}  // namespace prism

const Model& ModelOf(TwoQuantitySolid solid) {
  switch (solid) {
    case TwoQuantitySolid::Cone: return cone::kModel;
    case TwoQuantitySolid::Cylinder: return cylinder::kModel;
    case TwoQuantitySolid::Pyramid: return pyramid::kModel;
    case TwoQuantitySolid::Prism: return prism::kModel;
  }
  return cone::kModel;
}

}  // namespace

TTextIndex TwoQuantityPage(TwoQuantitySolid solid) { return ModelOf(solid).page; }

std::array<QString, 7> TwoQuantityKeys(TwoQuantitySolid solid) {
  std::array<QString, 7> keys;
  for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = QString::fromLatin1(ModelOf(solid).keys[i]);
  return keys;
}

std::array<int, 2> TwoQuantityBase(TwoQuantitySolid solid) { return ModelOf(solid).base; }

BoundedTwoQuantityResult SolveTwoQuantitiesBounded(TwoQuantitySolid solid, int mask, const TypedQuantities& given,
                                                   int n) {
  return Solve(ModelOf(solid), mask, given, std::clamp(n, 3, 99));
}

TwoQuantityResult NearestOf(const BoundedTwoQuantityResult& r) {
  const auto nearest = [](const BoundedQuantities& b) {
    Quantities q{};
    for (std::size_t k = 0; k < q.size(); ++k) q[k] = b[k].nearest();
    return q;
  };
  TwoQuantityResult out;
  out.first = nearest(r.first);
  if (r.second) out.second = nearest(*r.second);
  return out;
}

TwoQuantityResult SolveTwoQuantities(TwoQuantitySolid solid, int mask, const Quantities& given, int n) {
  TypedQuantities typed{};
  for (std::size_t k = 0; k < typed.size(); ++k) typed[k] = GivenValue(given[k]);
  return NearestOf(SolveTwoQuantitiesBounded(solid, mask, typed, n));
}

QStringList TwoQuantityMemoLines(TwoQuantitySolid solid, int mask, const std::array<QString, 7>& typed,
                                 const TwoQuantityResult& result, int n, const TextMeasurer& font) {
  const auto exact = [](const Quantities& q) {
    BoundedQuantities b{};
    for (std::size_t k = 0; k < q.size(); ++k) b[k] = ExactOf(q[k]);
    return b;
  };
  BoundedTwoQuantityResult b;
  b.first = exact(result.first);
  if (result.second) b.second = exact(*result.second);
  return TwoQuantityMemoLines(solid, mask, typed, b, n, font);
}

QStringList TwoQuantityMemoLines(TwoQuantitySolid solid, int mask, const std::array<QString, 7>& typed,
                                 const BoundedTwoQuantityResult& result, int n, const TextMeasurer& font) {
  const TTextIndex page = TwoQuantityPage(solid);
  std::array<QString, 7> names;
  for (int i = 0; i < 7; ++i) names[static_cast<std::size_t>(i)] = GetText(page, i + 2);
  const QString column = NameColumn(font, names);
  const auto others = [&](const BoundedQuantities& q) {
    QStringList lines;
    for (int i = 0; i < 7; ++i)
      if (!(mask & (1 << i)))
        lines << ResultLine(font, column, names[static_cast<std::size_t>(i)], Real8(q[static_cast<std::size_t>(i)]));
    return lines;
  };
  QStringList lines = MessageHeading(font, 26);
  if (solid == TwoQuantitySolid::Prism) lines << ResultLine(font, column, GetText(page, 9), QString::number(n));
  for (int i = 0; i < 7; ++i)
    if (mask & (1 << i)) lines << ResultLine(font, column, names[static_cast<std::size_t>(i)], typed[static_cast<std::size_t>(i)]);
  lines << QString();
  if (!result.second) return lines << MessageHeading(font, 27) << others(result.first);
  lines << HeadingLines(font, GetText(IDrei2, 2)) << others(result.first) << QString()
        << HeadingLines(font, GetText(IDrei2, 3)) << others(*result.second);
  return lines;
}

}  // namespace zw
