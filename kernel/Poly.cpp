/*
 * Polynomial arithmetic on TPoly, a fixed array of rational coefficients indexed by power up to
 * PolyMaxDegree. Most operations copy into a growable RPoly, compute exactly there, and convert
 * back through fromRPoly, which throws above PolyMaxDegree and, via PolyCheckSize, on coefficients
 * too wide. On top of this come evaluation at extended reals, rational zeros and poles of a
 * quotient z/n, and symmetry tests that shift to the axis or point and inspect even or odd
 * coefficients. Messages go to CollectKernelMessage first and otherwise to the sink set by
 * SetPolyMessageSink.
 */
#include "kernel/Poly.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "kernel/KernelMessages.h"
#include "kernel/PolyRealRoots.h"

namespace zw {

namespace {

using boost::multiprecision::msb;
// Exact polynomial, index = power; trailing zeros are allowed.
using RPoly = std::vector<Rational>;

// Shared by all callers; SetPolyMessageSink swaps it, and while it is null a message that is not
// collected is dropped.
PolyMessageSink* g_sink = nullptr;

RPoly toRPoly(const TPoly& p) { return RPoly(p.begin(), p.end()); }

// The zero polynomial and constants both have degree 0.
int degreeOf(const RPoly& p) {
  for (int i = static_cast<int>(p.size()) - 1; i > 0; --i)
    if (p[std::size_t(i)] != 0) return i;
  return 0;
}

bool isZero(const RPoly& p) {
  return std::all_of(p.begin(), p.end(), [](const Rational& c) { return c == 0; });
}

TPoly fromRPoly(const RPoly& r) {
  if (degreeOf(r) > PolyMaxDegree) throw CalcFailure(msg::ImproperData, "degree above 36");
  TPoly p{};
  // Entries beyond the array are zeros, since the degree was checked above.
  for (size_t i = 0; i < r.size() && i < p.size(); ++i) p[i] = r[i];
  PolyCheckSize(p);
  return p;
}

// The numerators over the lcm l of the denominators: p = w/l.
std::vector<BigInteger> overCommonDenominator(const RPoly& p, int degree, BigInteger& l) {
  // E.g. 1/2 + x/3: l = 6 and w = {3, 2}.
  l = 1;
  for (int i = 0; i <= degree; ++i)
    if (p[std::size_t(i)] != 0) l = boost::multiprecision::lcm(l, denominator(p[std::size_t(i)]));
  std::vector<BigInteger> w(std::size_t(degree + 1));
  for (int i = 0; i <= degree; ++i)
    w[std::size_t(i)] = numerator(p[std::size_t(i)]) * (l / denominator(p[std::size_t(i)]));
  return w;
}

// The product in whole numbers over one common denominator, each
// coefficient reduced once (a sum of rational products reduces every term).
RPoly mulR(const RPoly& a, const RPoly& b) {
  const int da = degreeOf(a), db = degreeOf(b);
  BigInteger la, lb;
  const std::vector<BigInteger> wa = overCommonDenominator(a, da, la), wb = overCommonDenominator(b, db, lb);
  std::vector<BigInteger> wc(static_cast<size_t>(da + db + 1));
  for (int i = 0; i <= da; ++i) {
    if (wa[std::size_t(i)] == 0) continue;
    for (int j = 0; j <= db; ++j) wc[std::size_t(i + j)] += wa[std::size_t(i)] * wb[std::size_t(j)];
  }
  // la·lb is a common denominator of every product, so each coefficient is reduced once when the
  // Rational is built.
  const BigInteger l = la * lb;
  RPoly c(wc.size());
  for (std::size_t k = 0; k < wc.size(); ++k) c[k] = Rational(wc[k], l);
  return c;
}

// Long division; b must not be zero.
void divModR(const RPoly& a, const RPoly& b, RPoly& q, RPoly& r) {
  // q is sized like a. Each pass removes r's top term of degree k, leaving the remainder below
  // degree m.
  r = a;
  const int m = degreeOf(b);
  const int n = degreeOf(r);
  q.assign(r.size(), Rational(0));
  // A divisor of higher degree gives q = 0 and r = a.
  if (m > n) return;
  const Rational& lead = b[std::size_t(m)];
  for (int k = n; k >= m; --k) {
    if (r[std::size_t(k)] == 0) continue;
    const Rational t = r[std::size_t(k)] / lead;
    q[std::size_t(k - m)] = t;
    for (int j = 0; j <= m; ++j) r[std::size_t(k - m + j)] -= t * b[std::size_t(j)];
  }
}

// Whole coprime coefficients; the factor f with p = f·result (f > 0). All
// zero gives the zero polynomial and f = 0.
RPoly primitiveR(const RPoly& p, Rational& factor) {
  // E.g. 2/3 + (4/3)x: l = 3, whole coefficients 2 and 4, g = 2, result 1 + 2x with factor 2/3.
  BigInteger l = 1;
  for (const Rational& c : p)
    if (c != 0) l = boost::multiprecision::lcm(l, denominator(c));
  RPoly q(p.size());
  BigInteger g = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    q[i] = p[i] * l;
    if (q[i] != 0) g = boost::multiprecision::gcd(g, numerator(q[i]));
  }
  // gcd over negative numerators may come out negative; the factor is kept positive.
  if (g < 0) g = -g;
  if (g == 0) {
    factor = 0;
    return q;
  }
  for (Rational& c : q) c /= g;
  factor = Rational(g, l);
  return q;
}

// p(x + h) over the rationals.
RPoly shiftR(const RPoly& src, const Rational& h) {
  // Horner with (x + h): ((p_d)(x + h) + p_{d-1})(x + h) + …
  const int d = degreeOf(src);
  RPoly acc(static_cast<size_t>(d + 1));
  for (int i = d; i >= 0; --i) {
    for (int j = d; j >= 1; --j) acc[std::size_t(j)] = acc[std::size_t(j - 1)] + acc[std::size_t(j)] * h;
    acc[0] = acc[0] * h + src[std::size_t(i)];
  }
  return acc;
}

// p(−x).
RPoly mirrorR(RPoly p) {
  for (size_t i = 1; i < p.size(); i += 2) p[i] = -p[i];
  return p;
}

void notify(int messageNumber) {
  // A collected message goes no further.
  if (CollectKernelMessage(messageNumber)) return;
  if (g_sink) g_sink->showMessage(messageNumber);
}

}  // namespace

Rational RationalOf(TBruch f) {
  if (f.n == 0) throw CalcFailure(msg::DivisionByZero, "fraction with denominator 0");
  // The big-rational constructor refuses a negative denominator.
  const int64_t z = f.z, n = f.n;
  // E.g. 3/−4 becomes −3/4.
  return n < 0 ? Rational(-z, -n) : Rational(z, n);
}

void PolyCheckSize(const TPoly& p) {
  for (const Rational& c : p) {
    if (c == 0) continue;
    const BigInteger& n = numerator(c);
    // The magnitude is measured, so a negative numerator has the same limit as a positive one.
    if (msb(n < 0 ? BigInteger(-n) : n) >= PolyCoefficientBits || msb(denominator(c)) >= PolyCoefficientBits)
      throw FractionOverflow();
  }
}

// Returns the previous sink so a caller can restore it.
PolyMessageSink* SetPolyMessageSink(PolyMessageSink* sink) { return std::exchange(g_sink, sink); }

void PolyClear(TPoly& p) { p.fill(Rational(0)); }

void PolyCopy(const TPoly& p, TPoly& q) { q = p; }

int PolyDegree(const TPoly& p) {
  for (int i = PolyMaxDegree; i > 0; --i)
    if (p[std::size_t(i)] != 0) return i;
  return 0;
}

bool PolyIsZero(const TPoly& p) {
  return std::all_of(p.begin(), p.end(), [](const Rational& c) { return c == 0; });
}

RealPoly PolyReal(const TPoly& p) {
  RealPoly r{};
  // Zeros stay exactly 0 rather than passing through NearestExtended.
  for (size_t i = 0; i < p.size(); ++i) r[i] = p[i] == 0 ? 0 : NearestExtended(p[i]);
  return r;
}

Extended PolyValueUnclamped(const RealPoly& p, Extended x) {
  int d = PolyMaxDegree;
  while (d > 0 && p[std::size_t(d)] == 0) --d;
  Extended v = 0;
  for (int i = d; i >= 0; --i) v = v * x + p[std::size_t(i)];
  return v;
}

Extended PolyValue(const RealPoly& p, Extended x) {
  const Extended v = PolyValueUnclamped(p, x);
  // Values below 1e-15 in magnitude count as 0, so RatFuncValue treats such a denominator as
  // undefined.
  return std::fabs(v) < 1e-15L ? 0 : v;
}

Extended PolyValue(const TPoly& p, Extended x) { return PolyValue(PolyReal(p), x); }

Rational PolyValueExact(const TPoly& p, const Rational& x) {
  Rational v = 0;
  for (int i = PolyDegree(p); i >= 0; --i) v = v * x + p[std::size_t(i)];
  return v;
}

Extended RatFuncValue(const RealPoly& z, const RealPoly& n, bool& defined, Extended x) {
  const Extended d = PolyValue(n, x);
  defined = d != 0;
  // An undefined point returns 1e300 with defined false.
  if (!defined) return 1e300L;
  return PolyValue(z, x) / d;
}

Extended RatFuncValue(const TPoly& z, const TPoly& n, bool& defined, Extended x) {
  return RatFuncValue(PolyReal(z), PolyReal(n), defined, x);
}

// Only the value is returned; an undefined point shows as 1e300.
Extended RatFuncValueAt(const TPoly& z, const TPoly& n, Extended x) {
  bool defined = false;
  return RatFuncValue(z, n, defined, x);
}

void PolySub(const TPoly& a, const TPoly& b, TPoly& c) {
  TPoly r{};
  for (size_t i = 0; i < r.size(); ++i) r[i] = a[i] - b[i];
  PolyCheckSize(r);
  c = std::move(r);
}

void PolyMul(const TPoly& a, const TPoly& b, TPoly& c) {
  // On a degree over the limit, c is cleared and ImproperData is reported instead of thrown.
  if (PolyDegree(a) + PolyDegree(b) > PolyMaxDegree) {
    PolyClear(c);
    notify(msg::ImproperData);
    return;
  }
  c = fromRPoly(mulR(toRPoly(a), toRPoly(b)));
}

void PolyDivMod(const TPoly& a, const TPoly& b, TPoly& q, TPoly& r, bool& exact) {
  if (PolyIsZero(b)) {
    // The copy is taken before q is cleared, since q may be the same object as a. A zero divisor
    // gives q = 0, r = a, and exact only when a is 0.
    const TPoly copy = a;
    PolyClear(q);
    r = copy;
    exact = PolyIsZero(r);
    return;
  }
  RPoly rq, rr;
  divModR(toRPoly(a), toRPoly(b), rq, rr);
  q = fromRPoly(rq);
  r = fromRPoly(rr);
  exact = isZero(rr);
}

bool PolyDivides(const TPoly& a, const TPoly& b) {
  TPoly q, r;
  bool exact = false;
  PolyDivMod(a, b, q, r, exact);
  return exact;
}

void PolyMulDiv(const TPoly& a, const TPoly& b, const TPoly& c, TPoly& d) {
  if (PolyDegree(a) + PolyDegree(b) > PolyMaxDegree) {
    PolyClear(d);
    notify(msg::ImproperData);
    return;
  }
  // Only the quotient is kept; a zero divisor gives 0.
  if (PolyIsZero(c)) {
    PolyClear(d);
    return;
  }
  RPoly q, r;
  divModR(mulR(toRPoly(a), toRPoly(b)), toRPoly(c), q, r);
  d = fromRPoly(q);
}

void PolyDerivative(const TPoly& p, TPoly& d) {
  TPoly r{};
  // Coefficient i − 1 of the derivative is i·p[i]; the top entry stays 0.
  for (int i = 1; i <= PolyMaxDegree; ++i) r[std::size_t(i - 1)] = p[std::size_t(i)] * i;
  PolyCheckSize(r);
  d = std::move(r);
}

void PolyAddConst(const TPoly& p, const Rational& c, TPoly& q) {
  TPoly r = p;
  r[0] += c;
  PolyCheckSize(r);
  q = std::move(r);
}

void PolyScale(const TPoly& p, const Rational& k, TPoly& q) {
  TPoly r{};
  for (size_t i = 0; i < r.size(); ++i) r[i] = p[i] * k;
  PolyCheckSize(r);
  q = std::move(r);
}

void PolyStretchX(const TPoly& p, const Rational& k, TPoly& q) {
  if (k == 0) throw CalcFailure(msg::DivisionByZero, "stretch factor 0");
  // Coefficient i is divided by k^i, giving p(x/k): x² with k = 2 becomes x²/4.
  RPoly r = toRPoly(p);
  Rational power = 1;
  for (Rational& c : r) {
    c /= power;
    power *= k;
  }
  q = fromRPoly(r);
}

void PolyShift(const TPoly& p, const Rational& h, TPoly& q) { q = fromRPoly(shiftR(toRPoly(p), h)); }

void PolyMakeInteger(TPoly& p, Rational& factor) {
  Rational f;
  const RPoly w = primitiveR(toRPoly(p), f);
  p = fromRPoly(w);
  // The zero polynomial stays zero with factor 1.
  factor = f == 0 ? Rational(1) : f;
}

void PolyToIntegerCoeffs(const TPoly& p, TPoly& q, Rational& factor) {
  Rational f;
  const RPoly w = primitiveR(toRPoly(p), f);
  TPoly result = fromRPoly(w);
  // Here the zero polynomial becomes the constant 1, and the factor stays 0 so p = factor·q still
  // holds.
  if (f == 0) result[0] = 1;
  factor = f;
  q = std::move(result);
}

void PolyLeadingPositive(TPoly& p, bool& negated) {
  negated = false;
  const int d = PolyDegree(p);
  if (p[std::size_t(d)] < 0) {
    for (Rational& c : p) c = -c;
    negated = true;
  }
}

void LeadingRatio(const TPoly& z, const TPoly& n, Rational& ratio, TPoly& zInt, TPoly& nInt) {
  Rational fz, fn;
  TPoly zi, ni;
  PolyToIntegerCoeffs(z, zi, fz);
  PolyToIntegerCoeffs(n, ni, fn);
  if (fn == 0) throw CalcFailure(msg::DivisionByZero, "denominator polynomial 0");
  // z/n = ratio·zInt/nInt.
  ratio = fz / fn;
  zInt = std::move(zi);
  nInt = std::move(ni);
}

void RationalRoots(const TPoly& p, TPoly& roots, int& count) {
  TPoly found{};
  int n = 0;
  if (!PolyIsZero(p))
    for (const Rational& r : ZerosOf(p).rational)
      if (n < PolyMaxDegree) found[std::size_t(++n)] = r;
  roots = std::move(found);
  count = n;
}

void LinearFactor(const Rational& r, TPoly& f) {
  TPoly q{};
  // r = p/q gives the whole factor q·x − p, e.g. 3/2 gives 2x − 3.
  q[1] = Rational(denominator(r));
  q[0] = Rational(-numerator(r));
  f = std::move(q);
}

int PolyDivideOut(TPoly& w, const TPoly& f) {
  int k = 0;
  if (PolyDegree(f) < 1) return 0;  // a constant would divide forever
  // Divides while the division leaves no remainder and w is not constant; k is the multiplicity of
  // f in w.
  while (PolyDegree(w) > 0) {
    TPoly q, r;
    bool exact = false;
    PolyDivMod(w, f, q, r, exact);
    if (!exact) break;
    w = q;
    ++k;
  }
  return k;
}

void ZerosWithMultiplicity(const TPoly& z, const TPoly& n, TPoly& gaps, TPoly& poles,
                           int& gapCount, int& poleCount) {
  TPoly roots;
  int count = 0;
  RationalRoots(n, roots, count);
  TPoly zw = z, nw = n, g{}, pl{};
  int gc = 0, pc = 0;
  for (int k = 1; k <= count; ++k) {
    const Rational& r = roots[std::size_t(k)];
    TPoly f;
    LinearFactor(r, f);
    // While z and n both vanish at r, the factor is divided out of both. If n still vanishes, r is
    // a pole; otherwise it is a gap, e.g. z = x − 1, n = (x − 1)(x + 2) at 1 gives n = x + 2 with
    // n(1) = 3, a gap.
    while (!PolyIsZero(nw) && PolyValueExact(zw, r) == 0 && PolyValueExact(nw, r) == 0) {
      TPoly q, s;
      bool exact = false;
      PolyDivMod(zw, f, q, s, exact);
      zw = q;
      PolyDivMod(nw, f, q, s, exact);
      nw = q;
    }
    if (PolyValueExact(nw, r) == 0)
      pl[std::size_t(++pc)] = r;
    else
      g[std::size_t(++gc)] = r;
  }
  gaps = std::move(g);
  poles = std::move(pl);
  gapCount = gc;
  poleCount = pc;
}

bool PolyAxisSymmetric(const TPoly& p, const Rational& a) {
  // p(a + h) is even in h.
  const RPoly q = shiftR(toRPoly(p), a);
  for (size_t i = 1; i < q.size(); i += 2)
    if (q[i] != 0) return false;
  return true;
}

bool PolyPointSymmetric(const TPoly& p, const Rational& x0, const Rational& y0) {
  // p(x0 + h) − y0 is odd in h.
  RPoly q = shiftR(toRPoly(p), x0);
  // Subtracting y0 first makes the constant term part of the odd test.
  q[0] -= y0;
  for (size_t i = 0; i < q.size(); i += 2)
    if (q[i] != 0) return false;
  return true;
}

namespace {

// Z(h)·N(−h) and N(h)·N(−h) with Z, N = z, n shifted by c: the symmetry
// identities of z/n about x = c need nothing else.
void MirroredProducts(const TPoly& z, const TPoly& n, const Rational& c, RPoly& zn, RPoly& nn) {
  const RPoly Z = shiftR(toRPoly(z), c), N = shiftR(toRPoly(n), c);
  zn = mulR(Z, mirrorR(N));
  nn = mulR(N, mirrorR(N));
}

}  // namespace

bool RatAxisSymmetric(const TPoly& z, const TPoly& n, const Rational& a) {
  // Z(h)/N(h) = Z(−h)/N(−h): Z(h)·N(−h) is even in h.
  RPoly zn, nn;
  MirroredProducts(z, n, a, zn, nn);
  for (size_t i = 1; i < zn.size(); i += 2)
    if (zn[i] != 0) return false;
  return true;
}

bool RatPointSymmetric(const TPoly& z, const TPoly& n, const Rational& x0, const Rational& y0) {
  // Z(h)/N(h) + Z(−h)/N(−h) = 2·y0: Z(h)·N(−h) − y0·N(h)·N(−h) is odd in h
  // (N(h)·N(−h) is even, so its even part must match).
  RPoly zn, nn;
  MirroredProducts(z, n, x0, zn, nn);
  // N(h)·N(−h) is even, so only even indices are compared.
  for (size_t i = 0; i < std::max(zn.size(), nn.size()); i += 2) {
    const Rational a = i < zn.size() ? zn[i] : Rational(0);
    const Rational b = i < nn.size() ? Rational(y0 * nn[i]) : Rational(0);
    if (a != b) return false;
  }
  return true;
}

int32_t GcdInteger(int32_t a, int32_t b) {
  if (a == 0 || b == 0) throw CalcFailure(msg::DivisionByZero, "gcd of 0");
  // Taken in 64 bits so the magnitude of INT32_MIN fits.
  int64_t x = std::llabs(static_cast<int64_t>(a)), y = std::llabs(static_cast<int64_t>(b));
  if (x < y) std::swap(x, y);
  while (y != 0) x = std::exchange(y, x % y);
  return BruchNarrow(x);
}

int32_t LcmInteger(int32_t a, int32_t b) {
  const int64_t g = GcdInteger(a, b);
  // Divides before multiplying to keep the product small.
  return BruchNarrow(std::llabs(static_cast<int64_t>(a)) / g * std::llabs(static_cast<int64_t>(b)));
}

int32_t BinomialInt(int32_t n, int32_t k) {
  int64_t r = 1;
  for (int64_t i = 1; i <= k; ++i) {
    // r·(n − k + i)/i is C(n − k + i, i), a whole number at each step; the 128-bit product cannot
    // overflow before the division.
    const __int128 t = static_cast<__int128>(n - k + i) * r;
    r = BruchNarrow(static_cast<int64_t>(t / i));
  }
  return static_cast<int32_t>(r);
}

}  // namespace zw
