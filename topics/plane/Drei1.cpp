#include "topics/plane/Drei1.h"

#include <cmath>
#include <limits>

#include "kernel/BasicMath.h"
#include "kernel/CalcFailure.h"
#include "kernel/Format.h"
#include "kernel/FormatGeometry.h"
#include "kernel/Geometry.h"
#include "shell/kit/Symbols.h"
#include "shell/texts/Texts.h"
#include "topics/plane/PlaneKit.h"

namespace zw {

namespace {

constexpr int kNoSolution = 5, kNotUnique = 6;

// The quantities bounded (BoundedReal.h): exact where every step is (3, 4
// and 5, their segments and area), else enclosed. A quantity not yet known
// is an exact 0.
using B = BoundedReal;
struct Tri {
  B a, b, c, u, v, p, q, h, f;
  B& at(int i) {
    B* all[RtCount] = {&a, &b, &c, &u, &v, &p, &q, &h, &f};
    return *all[i];
  }
};

bool Unknown(const B& x) { return x.exact() && *x.exact() == 0; }
B Sq(const B& x) { return x * x; }
B Root(const B& x) { return Sqrt(x); }  // an exact negative fails: no such triangle
// √(x² − y²) as √((x − y)(x + y)): a leg next to an almost equal side keeps
// its digits.
B RootDiff(const B& x, const B& y) { return Root((x - y) * (x + y)); }
constexpr unsigned long Degrees = 360;
B SinD(const B& x) { return SinTurn(x, Degrees); }
B CosD(const B& x) { return CosTurn(x, Degrees); }
B TanD(const B& x) { return SinD(x) / CosD(x); }

// The root t of t³ + t = k (k > 0) for each end of K's enclosure: the
// function increases, so they enclose the root. Newton's steps from k
// (k ≤ 1) or ∛k give a near root, which is then moved outward until its
// value lies on the right side of k, each evaluation rounded against it.
B RootOfTPlusT3(const B& K) {
  const WideInterval& k = K.interval();
  const long prec = k.precision() + 32;
  const auto root = [prec](const WideReal& value, mpfr_rnd_t side, WideReal& out) {
    WideReal t(prec), next(prec), num(prec), den(prec), f(prec), step(prec);
    if (mpfr_cmp_ui(value.get(), 1) <= 0) mpfr_set(t.get(), value.get(), MPFR_RNDN);
    else mpfr_cbrt(t.get(), value.get(), MPFR_RNDN);
    for (int i = 0; i < 200; ++i) {
      // t ← (2t³ + k)/(3t² + 1)
      mpfr_pow_ui(num.get(), t.get(), 3, MPFR_RNDN);
      mpfr_mul_2ui(num.get(), num.get(), 1, MPFR_RNDN);
      mpfr_add(num.get(), num.get(), value.get(), MPFR_RNDN);
      mpfr_sqr(den.get(), t.get(), MPFR_RNDN);
      mpfr_mul_ui(den.get(), den.get(), 3, MPFR_RNDN);
      mpfr_add_ui(den.get(), den.get(), 1, MPFR_RNDN);
      mpfr_div(next.get(), num.get(), den.get(), MPFR_RNDN);
      const bool same = mpfr_equal_p(next.get(), t.get()) != 0;
      mpfr_swap(t.get(), next.get());
      if (same) break;
    }
    // Outward: below the root where t³ + t (rounded up) ≤ k, above where
    // t³ + t (rounded down) ≥ k.
    const bool down = side == MPFR_RNDD;
    mpfr_set_ui(step.get(), 1, MPFR_RNDN);
    mpfr_mul_2si(step.get(), step.get(), mpfr_get_exp(t.get()) - prec + 4, MPFR_RNDN);
    for (int i = 0; i < 64; ++i) {
      mpfr_pow_ui(f.get(), t.get(), 3, side == MPFR_RNDD ? MPFR_RNDU : MPFR_RNDD);
      mpfr_add(f.get(), f.get(), t.get(), side == MPFR_RNDD ? MPFR_RNDU : MPFR_RNDD);
      if (down ? mpfr_lessequal_p(f.get(), value.get()) : mpfr_greaterequal_p(f.get(), value.get())) break;
      if (down) mpfr_sub(t.get(), t.get(), step.get(), MPFR_RNDD);
      else mpfr_add(t.get(), t.get(), step.get(), MPFR_RNDU);
      mpfr_mul_2ui(step.get(), step.get(), 1, MPFR_RNDN);
    }
    mpfr_set(out.get(), t.get(), side);
  };
  WideInterval r(k.precision());
  root(k.lo, MPFR_RNDD, r.lo);
  root(k.hi, MPFR_RNDU, r.hi);
  return B(std::move(r));
}

// p and q from c and h: the smaller root for p, so a is the shorter leg;
// c/2 − √(c²/4 − h²) written as h² / (c/2 + √(c²/4 − h²)).
void FromHypotenuseAndHeight(Tri& t) {
  t.p = Sq(t.h) / (t.c / 2 + RootDiff(t.c / 2, t.h));
  t.q = t.c - t.p;
  t.a = Root(t.p * t.c);
  t.b = Root(t.q * t.c);
}
void LegsFromSegments(Tri& t) {
  t.c = t.p + t.q;
  t.a = Root(t.p * t.c);
  t.b = Root(t.q * t.c);
}

struct PairFormula {
  int code;
  void (*solve)(Tri&);
};

// The formulas of each pair of given quantities (code 10·i + j, i < j
// counted from 1). A leg from the hypotenuse and the other leg or a segment
// is taken as √(x² − y²) = √((x − y)(x + y)) or by Euclid (a² = p·c,
// b² = q·c), which keep their digits where the formulas with c² − a² would
// cancel.
const PairFormula kPairs[] = {
    {12, [](Tri&) {}},
    {13, [](Tri& t) { t.b = RootDiff(t.c, t.a); }},
    {14, [](Tri& t) { t.b = t.a / TanD(t.u); }},
    {15, [](Tri& t) { t.b = t.a * TanD(t.v); }},
    {16, [](Tri& t) { t.c = Sq(t.a) / t.p; t.q = (t.a - t.p) * (t.a + t.p) / t.p; t.b = Root(t.q * t.c); }},
    {17, [](Tri& t) { t.c = t.q / 2 + Root(Sq(t.q) / 4 + Sq(t.a)); t.b = Root(t.q * t.c); }},
    {18, [](Tri& t) { t.p = RootDiff(t.a, t.h); t.q = Sq(t.h) / t.p; t.c = t.p + t.q; t.b = Root(t.q * t.c); }},
    {19, [](Tri& t) { t.b = 2 * t.f / t.a; }},
    {23, [](Tri& t) { t.a = RootDiff(t.c, t.b); }},
    {24, [](Tri& t) { t.a = t.b * TanD(t.u); }},
    {25, [](Tri& t) { t.a = t.b / TanD(t.v); }},
    {26, [](Tri& t) { t.c = t.p / 2 + Root(Sq(t.p) / 4 + Sq(t.b)); t.a = Root(t.p * t.c); }},
    {27, [](Tri& t) { t.h = RootDiff(t.b, t.q); t.p = Sq(t.h) / t.q; t.c = t.p + t.q; t.a = Root(t.p * t.c); }},
    {28, [](Tri& t) { t.q = RootDiff(t.b, t.h); t.c = Sq(t.b) / t.q; t.p = Sq(t.h) / t.q; t.a = Root(t.p * t.c); }},
    {29, [](Tri& t) { t.a = 2 * t.f / t.b; }},
    {34, [](Tri& t) { t.a = t.c * SinD(t.u); t.b = t.c * CosD(t.u); }},
    {35, [](Tri& t) { t.a = t.c * CosD(t.v); t.b = t.c * SinD(t.v); }},
    {36, [](Tri& t) { t.q = t.c - t.p; t.h = Root(t.p * t.q); t.a = Root(t.p * t.c); t.b = Root(t.q * t.c); }},
    {37, [](Tri& t) { t.p = t.c - t.q; t.h = Root(t.p * t.q); t.a = Root(t.p * t.c); t.b = Root(t.q * t.c); }},
    {38, [](Tri& t) { FromHypotenuseAndHeight(t); }},
    {39, [](Tri& t) { t.h = 2 * t.f / t.c; FromHypotenuseAndHeight(t); }},
    {45, [](Tri&) { throw CalcFailure(kNotUnique); }},
    {46, [](Tri& t) { t.a = t.p / SinD(t.u); t.c = Sq(t.a) / t.p; t.b = t.a / TanD(t.u); }},
    {47, [](Tri& t) { t.b = t.q / CosD(t.u); t.c = Sq(t.b) / t.q; t.a = t.b * TanD(t.u); }},
    {48, [](Tri& t) { t.a = t.h / CosD(t.u); t.b = t.h / SinD(t.u); }},
    {49, [](Tri& t) { t.a = Root(2 * t.f * TanD(t.u)); t.b = Root(2 * t.f / TanD(t.u)); }},
    {56, [](Tri& t) { t.a = t.p / CosD(t.v); t.c = Sq(t.a) / t.p; t.b = t.a * TanD(t.v); }},
    {57, [](Tri& t) { t.b = t.q / SinD(t.v); t.c = Sq(t.b) / t.q; t.a = t.b / TanD(t.v); }},
    {58, [](Tri& t) { t.a = t.h / SinD(t.v); t.b = t.h / CosD(t.v); }},
    {59, [](Tri& t) { t.a = Root(2 * t.f / TanD(t.v)); t.b = Root(2 * t.f * TanD(t.v)); }},
    {67, [](Tri& t) { t.h = Root(t.p * t.q); LegsFromSegments(t); }},
    {68, [](Tri& t) { t.q = Sq(t.h) / t.p; LegsFromSegments(t); }},
    {69, [](Tri& t) {
       const B k = RootOfTPlusT3(2 * t.f / Sq(t.p));
       t.h = t.p * k;
       t.q = t.h * k;
       LegsFromSegments(t);
     }},
    {78, [](Tri& t) { t.p = Sq(t.h) / t.q; LegsFromSegments(t); }},
    {79, [](Tri& t) {
       const B k = RootOfTPlusT3(2 * t.f / Sq(t.q));
       t.h = t.q * k;
       t.p = t.h * k;
       LegsFromSegments(t);
     }},
    {89, [](Tri& t) { t.c = 2 * t.f / t.h; FromHypotenuseAndHeight(t); }},
};

// The triangle of the two given quantities, every quantity bounded.
Tri Solve(int i, const B& vi, int j, const B& vj) {
  Tri t;
  t.at(i) = vi;
  t.at(j) = vj;
  // An acute angle of a right triangle is below 90°.
  if ((!Unknown(t.u) && (t.u - 90).sign() >= 0) || (!Unknown(t.v) && (t.v - 90).sign() >= 0))
    throw CalcFailure(kNoSolution);
  const int code = 10 * (i + 1) + (j + 1);
  for (const PairFormula& f : kPairs)
    if (f.code == code) f.solve(t);
  // The common completion fills what the pair left unknown.
  if (Unknown(t.c)) t.c = Hypot(t.a, t.b);
  if (Unknown(t.p)) t.p = Sq(t.a) / t.c;
  if (Unknown(t.q)) t.q = Sq(t.b) / t.c;
  if (Unknown(t.h)) t.h = t.a * t.b / t.c;
  if (Unknown(t.u)) t.u = Atan2(t.a, t.b, Degrees);
  if (Unknown(t.v)) t.v = Atan2(t.b, t.a, Degrees);
  if (Unknown(t.f)) t.f = t.a * t.b / 2;
  // A root of a negative number, a division by zero or a given value that
  // no right triangle has leaves a value that is no length or acute angle.
  for (int k = 0; k < RtCount; ++k)
    if (!(t.at(k).finite() && t.at(k).sign() > 0)) throw CalcFailure(kNoSolution);
  if ((t.u - 90).sign() >= 0 || (t.v - 90).sign() >= 0) throw CalcFailure(kNoSolution);
  return t;
}

QString Label(int item) {
  static const char16_t* names[RtCount] = {u" a = ", u" b = ", u" c = ", u" α = ", u" β = ",
                                           u" p = ", u" q = ", u" h = ", u" A = "};
  static const int texts[RtCount] = {2, 2, 4, 5, 5, 6, 6, 7, 8};
  return GetText(IDrei1, texts[item]) + QString::fromUtf16(names[item]);
}

}  // namespace

Extended SolveCubicTPlusT3(Extended K) {
  // Newton's steps until they stop shrinking the change: the root to the
  // last digit (rounding it to twelve decimals would leave a small root
  // only a few digits).
  Extended t = K <= 1 ? K : std::cbrt(K);
  Extended change = std::numeric_limits<Extended>::infinity();
  for (int step = 0; step < 200; ++step) {
    const Extended next = (2 * t * t * t + K) / (3 * t * t + 1);
    const Extended d = std::fabs(next - t);
    t = next;
    if (d == 0 || !(d < change)) break;
    change = d;
  }
  return t;
}

RightTriangle SolveRightTriangle(int i, Extended vi, int j, Extended vj) {
  return SolveRightTriangle(i, GivenValue(vi), j, GivenValue(vj));
}

RightTriangle SolveRightTriangle(int i, const TypedNumber& vi, int j, const TypedNumber& vj) {
  if (j < i) return SolveRightTriangle(j, vj, i, vi);
  if (!(vi.x > 0 && vj.x > 0)) throw CalcFailure(kNoSolution);
  Tri t;
  try {
    // A part typed as a term enclosed at the precision in force: within its
    // reading's radius, a leg π beside a hypotenuse π + 10^-25 or an angle
    // 90° − 10^-25 would leave open whether the triangle exists.
    t = ComputeBounded([&] { return Solve(i, B::Of(vi), j, B::Of(vj)); });
  } catch (const BoundedUndecided&) {
    // Whether a length is positive or an angle acute, no precision decides
    // (a leg 2π beside a hypotenuse typed π·2): not "no solution".
    throw CalcFailure(msg::Undecidable);
  } catch (const CalcFailure& e) {
    // A step past what a right triangle allows (a root of a negative
    // number, a division by 0) is no solution.
    throw CalcFailure(e.message() == kNotUnique ? kNotUnique : kNoSolution);
  }
  RightTriangle r;
  for (int k = 0; k < RtCount; ++k) {
    r.shown[std::size_t(k)] = t.at(k);
    r.v[std::size_t(k)] = t.at(k).nearest();
  }
  const Extended c = r.v[RtC], q = r.v[RtQ], h = r.v[RtH], a = r.v[RtA], b = r.v[RtB];
  r.A = {1, 1};
  r.B = {1 + c, 1};
  r.C = {1 + q, 1 + h};
  r.M = {1 + c / 2, 1};
  r.ru = c / 2;
  Incentre(r.A, r.B, r.C, r.O);
  r.ri = a * b / (a + b + c);
  r.D = {r.C.x, 1};
  return r;
}

QStringList Drei1MemoLines(const RightTriangle& t, int i, int j, const TextMeasurer& font,
                           const std::vector<TypedNumber>& typed) {
  if (j < i) std::swap(i, j);
  QString place = BlankWidthOf4(font, GetText(IDrei1, 2), GetText(IDrei1, 2), GetText(IDrei1, 8), GetText(IDrei1, 7),
                                GetText(IDrei1, 6), GetText(IDrei1, 5), GetText(IDrei1, 4));
  place = BlankWidthOf(font, place + QStringLiteral(" W =       "));
  // The given quantities as typed, the others with eight digits.
  auto line = [&](int k, bool given = false) {
    const Extended v = t.v[std::size_t(k)];
    QString value = Q(given ? FormatRealEcho(8, typed.size() == t.v.size() ? typed[std::size_t(k)] : GivenValue(v))
                            : FormatReal(8, t.shown[std::size_t(k)]));
    if (k == RtAlpha || k == RtBeta) value += QStringLiteral("°");
    return PadLeftToWidth(font, place, Label(k)) + value;
  };
  QStringList lines;
  AppendHeading(lines, font, GetMessageText(26));
  lines << line(i, true) << line(j, true) << QStringLiteral(" ");
  AppendHeading(lines, font, GetMessageText(27));
  for (int k = 0; k < RtCount; ++k)
    if (k != i && k != j) lines << line(k);
  return lines;
}

}  // namespace zw
