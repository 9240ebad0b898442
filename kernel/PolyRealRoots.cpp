#include "kernel/PolyRealRoots.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include <boost/multiprecision/cpp_int.hpp>

#include "kernel/CalcFailure.h"
#include "kernel/Roots.h"

namespace zw {

namespace {

using BigInt = boost::multiprecision::cpp_int;
// Whole-number polynomial, index = power, without leading zero coefficients
// (the zero polynomial is empty).
using IPoly = std::vector<BigInt>;

int degree(const IPoly& p) { return static_cast<int>(p.size()) - 1; }

void trim(IPoly& p) {
  while (!p.empty() && p.back() == 0) p.pop_back();
}

int signOf(const BigInt& v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// Divides by the (positive) gcd of the coefficients: signs stay.
void makePrimitive(IPoly& p) {
  BigInt g = 0;
  for (const BigInt& c : p) {
    if (c == 0) continue;
    g = boost::multiprecision::gcd(g, BigInt(abs(c)));
    if (g == 1) return;
  }
  if (g > 1)
    for (BigInt& c : p) c /= g;
}

// The polynomial times the lcm of its denominators, made primitive.
IPoly wholeNumbers(const TPoly& p) {
  BigInt l = 1;
  for (const TBruch& c : p) {
    if (c.n == 0) throw CalcFailure(msg::DivisionByZero, "fraction with denominator 0");
    if (c.z != 0) l = boost::multiprecision::lcm(l, BigInt(std::llabs(static_cast<int64_t>(c.n))));
  }
  IPoly r(p.size());
  for (std::size_t i = 0; i < p.size(); ++i) {
    const int64_t z = p[i].z, n = p[i].n;
    r[i] = BigInt(n < 0 ? -z : z) * (l / std::llabs(n));
  }
  trim(r);
  makePrimitive(r);
  return r;
}

IPoly derivative(const IPoly& p) {
  IPoly d;
  for (int i = 1; i <= degree(p); ++i) d.push_back(p[std::size_t(i)] * i);
  trim(d);
  makePrimitive(d);
  return d;
}

// A positive multiple of the remainder of a divided by b (deg b ≥ 0): the
// pseudo-remainder with its sign set right, so that a Sturm sequence built
// from it keeps its signs.
IPoly positiveRemainder(IPoly a, const IPoly& b) {
  const int m = degree(b);
  const BigInt& lead = b.back();
  int steps = 0;
  while (!a.empty() && degree(a) >= m) {
    const int k = degree(a);
    const BigInt t = a.back();
    for (BigInt& c : a) c *= lead;
    for (int j = 0; j <= m; ++j) a[std::size_t(k - m + j)] -= t * b[std::size_t(j)];
    trim(a);
    ++steps;
  }
  if (lead < 0 && steps % 2 == 1)
    for (BigInt& c : a) c = -c;
  return a;
}

// x = m·2^e exactly, m odd (x ≠ 0).
void Dyadic(long double x, BigInt& m, int& e) {
  const long double f = std::frexp(std::fabs(x), &e);
  auto bits = static_cast<unsigned long long>(std::ldexp(f, 64));
  e -= 64;
  while ((bits & 1) == 0) {
    bits >>= 1;
    ++e;
  }
  m = bits;
  if (x < 0) m = -m;
}

// A whole-number polynomial with its coefficients in extended reals, each
// rounded to 64 bits and all scaled by one power of two (so that the largest
// is below 2⁶⁴ and huge coefficients stay in range). Its sign at x is taken
// from an 80-bit Horner sum when the error bound of that sum decides it, and
// from exact arithmetic otherwise.
class SignPoly {
public:
  explicit SignPoly(IPoly p) : exact_(std::move(p)) {
    long top = 0;
    for (const BigInt& c : exact_)
      if (c != 0) top = std::max<long>(top, static_cast<long>(msb(abs(c))));
    const long scale = top - 63;
    for (const BigInt& c : exact_) {
      if (c == 0) {
        approx_.push_back(0);
        continue;
      }
      const BigInt m = abs(c);
      const long bits = static_cast<long>(msb(m));
      const long cut = std::max<long>(0, bits - 63);
      const auto mantissa = static_cast<long double>((m >> cut).convert_to<unsigned long long>());
      const long double a = std::ldexp(mantissa, static_cast<int>(cut - scale));
      approx_.push_back(c < 0 ? -a : a);
    }
  }

  const IPoly& exact() const { return exact_; }
  const std::vector<long double>& approx() const { return approx_; }
  int degree() const { return zw::degree(exact_); }

  // −1, 0 or 1: the sign of the polynomial at x.
  int sign(long double x) const {
    if (const int s = floatSign(x); s != 2) return s;
    return exactSign(x);
  }

private:
  // The sign, or 2 when rounding could have changed it. The bound covers the
  // rounding of the coefficients (2⁻⁶³ each) and of Horner's 2·degree
  // operations (γ of 2·degree units of 2⁻⁶⁴) relative to the sum of |terms|;
  // the second term covers terms lost to underflow.
  int floatSign(long double x) const {
    long double v = 0, terms = 0, powers = 0;
    const long double ax = std::fabs(x);
    for (auto it = approx_.rbegin(); it != approx_.rend(); ++it) {
      v = v * x + *it;
      terms = terms * ax + std::fabs(*it);
      powers = powers * ax + 1;
    }
    const long double bound = (2 * degree() + 4) * 0x1p-63L * terms + 0x1p-16000L * powers;
    if (!std::isfinite(v) || !std::isfinite(bound)) return 2;
    if (v > bound) return 1;
    if (v < -bound) return -1;
    return 2;
  }

  // x = m·2^e exactly; the sign of Σ c_i·m^i·2^(e·i), times 2^(−e·degree)
  // when e < 0 so that every term is whole.
  int exactSign(long double x) const {
    const int d = degree();
    if (x == 0) return signOf(exact_.front());
    BigInt m;
    int e = 0;
    Dyadic(x, m, e);
    BigInt v = exact_.back();
    if (e >= 0) {
      const BigInt xv = m << e;
      for (int i = d - 1; i >= 0; --i) v = v * xv + exact_[std::size_t(i)];
    } else {
      BigInt scale = 1;
      for (int i = d - 1; i >= 0; --i) {
        scale <<= -e;
        v = v * m + exact_[std::size_t(i)] * scale;
      }
    }
    return signOf(v);
  }

  IPoly exact_;
  std::vector<long double> approx_;
};

// ----- the square-free part ------------------------------------------------

// Primes below 2^62 for the modular gcd (products fit unsigned 128 bits).
const std::vector<uint64_t>& ModularPrimes() {
  static const std::vector<uint64_t> primes = [] {
    auto mulmod = [](uint64_t a, uint64_t b, uint64_t m) {
      return static_cast<uint64_t>(static_cast<unsigned __int128>(a) * b % m);
    };
    auto powmod = [&](uint64_t b, uint64_t e, uint64_t m) {
      uint64_t r = 1;
      for (; e; e >>= 1, b = mulmod(b, b, m))
        if (e & 1) r = mulmod(r, b, m);
      return r;
    };
    // Miller–Rabin with the first twelve primes as bases is exact below 3·10²⁴.
    auto isPrime = [&](uint64_t n) {
      uint64_t d = n - 1;
      int s = 0;
      for (; d % 2 == 0; d /= 2) ++s;
      for (uint64_t a : {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37}) {
        uint64_t x = powmod(a, d, n);
        if (x == 1 || x == n - 1) continue;
        bool composite = true;
        for (int r = 1; r < s && composite; ++r) {
          x = mulmod(x, x, n);
          composite = x != n - 1;
        }
        if (composite) return false;
      }
      return true;
    };
    std::vector<uint64_t> list;
    for (uint64_t n = (uint64_t(1) << 62) - 1; list.size() < 160; n -= 2)
      if (isPrime(n)) list.push_back(n);
    return list;
  }();
  return primes;
}

class ModP {
public:
  explicit ModP(uint64_t p) : p_(p) {}
  uint64_t mul(uint64_t a, uint64_t b) const {
    return static_cast<uint64_t>(static_cast<unsigned __int128>(a) * b % p_);
  }
  uint64_t sub(uint64_t a, uint64_t b) const { return a >= b ? a - b : a + (p_ - b); }
  uint64_t inverse(uint64_t a) const {
    uint64_t r = 1, b = a;
    for (uint64_t e = p_ - 2; e; e >>= 1, b = mul(b, b))
      if (e & 1) r = mul(r, b);
    return r;
  }
  uint64_t reduce(const BigInt& c) const {
    BigInt r = c % p_;
    if (r < 0) r += p_;
    return r.convert_to<uint64_t>();
  }
  std::vector<uint64_t> reduce(const IPoly& a) const {
    std::vector<uint64_t> r;
    for (const BigInt& c : a) r.push_back(reduce(c));
    while (!r.empty() && r.back() == 0) r.pop_back();
    return r;
  }
  // The monic gcd.
  std::vector<uint64_t> gcd(std::vector<uint64_t> a, std::vector<uint64_t> b) const {
    while (!b.empty()) {
      const uint64_t inv = inverse(b.back());
      while (a.size() >= b.size()) {
        const uint64_t t = mul(a.back(), inv);
        const std::size_t shift = a.size() - b.size();
        for (std::size_t j = 0; j < b.size(); ++j) a[shift + j] = sub(a[shift + j], mul(t, b[j]));
        while (!a.empty() && a.back() == 0) a.pop_back();
      }
      std::swap(a, b);
    }
    if (!a.empty()) {
      const uint64_t inv = inverse(a.back());
      for (uint64_t& c : a) c = mul(c, inv);
    }
    return a;
  }

private:
  uint64_t p_;
};

// a = q·b exactly for a whole-number q (b primitive), or false.
bool divides(const IPoly& b, IPoly a, IPoly* quotient = nullptr) {
  const int m = degree(b);
  if (degree(a) < m) return a.empty();
  IPoly q(std::size_t(degree(a) - m + 1));
  for (int k = degree(a); k >= m; --k) {
    if (a[std::size_t(k)] == 0) continue;
    BigInt t, r;
    divide_qr(a[std::size_t(k)], b.back(), t, r);
    if (r != 0) return false;
    q[std::size_t(k - m)] = t;
    for (int j = 0; j <= m; ++j) a[std::size_t(k - m + j)] -= t * b[std::size_t(j)];
  }
  trim(a);
  if (!a.empty()) return false;
  if (quotient) *quotient = std::move(q);
  return true;
}

// gcd(a, b) of two primitive polynomials by the modular method: the gcd
// modulo primes of least degree, combined by the Chinese remainder theorem
// (scaled to the leading coefficient gcd(lc a, lc b), which every candidate
// shares), until the primitive candidate divides both. The coefficients of
// the scaled gcd are below |lc|·2^deg a·‖a‖, which bounds the primes needed.
IPoly modularGcd(const IPoly& a, const IPoly& b) {
  const BigInt lc = boost::multiprecision::gcd(BigInt(abs(a.back())), BigInt(abs(b.back())));
  BigInt norm2 = 0;
  for (const BigInt& c : a) norm2 += c * c;
  const long needed = static_cast<long>(msb(lc)) + degree(a) + static_cast<long>(msb(norm2)) / 2 + 4;
  int least = INT_MAX;
  IPoly h;
  BigInt modulus = 1;
  for (uint64_t p : ModularPrimes()) {
    const ModP f(p);
    if (f.reduce(a.back()) == 0 || f.reduce(b.back()) == 0) continue;
    std::vector<uint64_t> g = f.gcd(f.reduce(a), f.reduce(b));
    const int dg = static_cast<int>(g.size()) - 1;
    if (dg == 0) return IPoly{1};
    if (dg > least) continue;  // a prime that divides a resultant: skip it
    const uint64_t scale = f.reduce(lc);
    for (uint64_t& c : g) c = f.mul(c, scale);
    if (dg < least) {
      least = dg;
      h.assign(g.begin(), g.end());
      modulus = p;
    } else {
      // h := the number ≡ h (mod modulus) and ≡ g (mod p), in the symmetric range.
      const uint64_t inv = f.inverse(f.reduce(modulus));
      for (std::size_t i = 0; i < h.size(); ++i)
        h[i] += modulus * f.mul(f.sub(g[i], f.reduce(h[i])), inv);
      modulus *= p;
      for (BigInt& c : h)
        if (c > modulus / 2) c -= modulus;
        else if (c < -(modulus / 2)) c += modulus;
    }
    IPoly candidate = h;
    makePrimitive(candidate);
    if (divides(candidate, a) && divides(candidate, b)) return candidate;
    if (static_cast<long>(msb(modulus)) > 2 * needed + 64) break;  // cannot happen
  }
  throw CalcFailure(msg::ImproperData, "no gcd from the modular primes");
}

// p divided by gcd(p, p'): every zero once.
IPoly squareFreePart(const IPoly& p) {
  const IPoly g = modularGcd(p, derivative(p));
  if (degree(g) < 1) return p;
  IPoly q;
  divides(g, p, &q);
  makePrimitive(q);
  return q;
}

// ----- isolation -----------------------------------------------------------

// |zero| < 2^upperExponent(p) for every zero of p (p(0) ≠ 0, degree ≥ 1), by
// Fujiwara's bound 2·max |c_(d−i)/c_d|^(1/i), from the bit lengths.
int upperExponent(const IPoly& p) {
  const int d = degree(p);
  const long lead = static_cast<long>(msb(abs(p.back())));
  long best = LONG_MIN;
  for (int i = 1; i <= d; ++i) {
    const BigInt& c = p[std::size_t(d - i)];
    if (c == 0) continue;
    // |c/lead| < 2^(bits(c) − bits(lead) + 1); its i-th root rounded up.
    const long num = static_cast<long>(msb(abs(c))) - lead + 1;
    const long t = num >= 0 ? (num + i - 1) / i : -((-num) / i);
    best = std::max(best, t);
  }
  return static_cast<int>(best + 2);
}

// c := c(x + a) in place (Horner's scheme, d² steps).
template <typename T>
void taylorShift(std::vector<T>& c, const T& a) {
  const int d = static_cast<int>(c.size()) - 1;
  for (int i = 0; i < d; ++i)
    for (int j = d - 1; j >= i; --j) c[std::size_t(j)] += a * c[std::size_t(j + 1)];
}

// The sign variations of a coefficient list (zeros skipped).
int variationsOf(const std::vector<int>& signs) {
  int v = 0, last = 0;
  for (int s : signs) {
    if (s == 0) continue;
    if (last != 0 && s != last) ++v;
    last = s;
  }
  return v;
}

class Isolation {
public:
  explicit Isolation(const IPoly& p) : p_(squareFreePart(p)) {}

  std::vector<Extended> roots() {
    const IPoly& p = p_.exact();
    const IPoly reversed(p.rbegin(), p.rend());
    const int hi = upperExponent(p), lo = -upperExponent(reversed);
    const long double big = std::ldexp(1.0L, hi), small = std::ldexp(1.0L, lo);
    isolate(-big, -small);
    isolate(small, big);
    std::sort(roots_.begin(), roots_.end());
    return roots_;
  }

private:
  // A point strictly between a and b (same sign, a < b): a power of two in
  // the middle of their binades while these are two or more apart, so that
  // zeros of any size are reached in few steps; else the midpoint. NaN when
  // a and b are neighbours in extended reals.
  static long double splitPoint(long double a, long double b) {
    const long double near = std::min(std::fabs(a), std::fabs(b)), far = std::max(std::fabs(a), std::fabs(b));
    const int e1 = std::ilogb(near), e2 = std::ilogb(far);
    if (e2 - e1 >= 2) return std::copysign(std::ldexp(1.0L, (e1 + e2) >> 1), a);
    const long double m = a + (b - a) / 2;
    return a < m && m < b ? m : NAN;
  }

  // Descartes' rule on (a, b): the sign variations of the coefficients of
  // T(x) = (x + 1)^d·p((b·x + a)/(x + 1)), whose positive zeros are the
  // zeros of p in (a, b). An upper bound of their number, of the same
  // parity; for a square-free p it is 0 or 1 once (a, b) is small enough.
  // Computed as the reversed p(a + (b − a)·y) shifted by 1.
  int descartes(long double a, long double b) const {
    const long double w = b - a;
    // The 80-bit transform only where b − a is exact.
    const long double s = a + w, bb = s - a;
    if (s == b && (a - (s - bb)) + (w - bb) == 0)
      if (const int v = floatDescartes(a, w); v >= 0) return v;
    return exactDescartes(a, b);
  }

  // −1 when rounding could have changed a sign. Every coefficient is a sum
  // of terms computed in at most about 4·d operations: its error is below
  // 2⁻⁵⁰ of the same sum with every term taken positive, which the second
  // array carries.
  int floatDescartes(long double a, long double w) const {
    std::vector<long double> v = p_.approx(), m;
    for (long double c : v) m.push_back(std::fabs(c));
    const int d = static_cast<int>(v.size()) - 1;
    taylorShift(v, a);
    taylorShift(m, std::fabs(a));
    long double power = 1;
    for (int j = 1; j <= d; ++j) {
      power *= w;
      v[std::size_t(j)] *= power;
      m[std::size_t(j)] *= power;
    }
    for (long double c : m)
      if (!std::isfinite(c) || (c != 0 && c < 0x1p-15000L)) return -1;  // out of range
    std::reverse(v.begin(), v.end());
    std::reverse(m.begin(), m.end());
    taylorShift(v, 1.0L);
    taylorShift(m, 1.0L);
    std::vector<int> signs;
    for (std::size_t j = 0; j < v.size(); ++j) {
      const long double bound = 0x1p-50L * m[j];
      if (!std::isfinite(v[j]) || !std::isfinite(bound)) return -1;
      if (v[j] > bound) signs.push_back(1);
      else if (v[j] < -bound) signs.push_back(-1);
      else if (m[j] == 0) signs.push_back(0);
      else return -1;
    }
    return variationsOf(signs);
  }

  // The same in whole numbers: with a = α/2^k and b = β/2^k, the polynomial
  // 2^(k·d)·p((α + (β − α)·y)/2^k).
  int exactDescartes(long double a, long double b) const {
    BigInt alpha, beta;
    int ea = 0, eb = 0;
    Dyadic(a, alpha, ea);
    Dyadic(b, beta, eb);
    const int k = std::max(0, -std::min(ea, eb));
    alpha <<= ea + k;
    beta <<= eb + k;
    const IPoly& c = p_.exact();
    const int d = degree(c);
    IPoly u(c.size());
    for (int i = 0; i <= d; ++i) u[std::size_t(i)] = c[std::size_t(i)] << (k * (d - i));
    taylorShift(u, alpha);
    const BigInt w = beta - alpha;
    BigInt power = 1;
    for (int j = 1; j <= d; ++j) {
      power *= w;
      u[std::size_t(j)] *= power;
    }
    std::reverse(u.begin(), u.end());
    taylorShift(u, BigInt(1));
    std::vector<int> signs;
    for (const BigInt& x : u) signs.push_back(signOf(x));
    return variationsOf(signs);
  }

  // The distinct zeros in (a, b) by a Sturm sequence: only for zeros closer
  // together (or a complex pair closer to the axis) than extended reals
  // resolve, where Descartes' rule cannot settle the count.
  int sturmCount(long double a, long double b) {
    if (sturm_.empty()) {
      sturm_.push_back(p_);
      sturm_.emplace_back(derivative(p_.exact()));
      for (;;) {
        IPoly r = positiveRemainder(sturm_[sturm_.size() - 2].exact(), sturm_.back().exact());
        if (r.empty()) break;
        for (BigInt& c : r) c = -c;
        makePrimitive(r);
        sturm_.emplace_back(std::move(r));
      }
    }
    auto variations = [&](long double x) {
      std::vector<int> signs;
      for (const SignPoly& s : sturm_) signs.push_back(s.sign(x));
      return variationsOf(signs);
    };
    return variations(a) - variations(b);
  }

  // Finds the zeros in (a, b); neither end is a zero.
  void isolate(long double a, long double b) {
    const int v = descartes(a, b);
    if (v == 0) return;
    if (v == 1) {
      roots_.push_back(refine(a, b));
      return;
    }
    long double t = splitPoint(a, b);
    // A split point that is itself a zero (a dyadic zero) is moved: of 63
    // points between a and b at most 36 are zeros.
    for (int j = 1; !std::isnan(t) && p_.sign(t) == 0 && j < 64; ++j) {
      const int k = (j % 2 ? 32 + (j + 1) / 2 : 32 - j / 2);
      t = a + (b - a) * k / 64;
      if (!(a < t && t < b)) t = NAN;
    }
    if (std::isnan(t)) {
      // Zeros closer together than extended reals resolve: one value each.
      roots_.insert(roots_.end(), std::size_t(std::max(0, sturmCount(a, b))), a + (b - a) / 2);
      return;
    }
    isolate(a, t);
    isolate(t, b);
  }

  // The one zero in (a, b), a simple one, by bisection on the sign of p to
  // the last bit of extended reals.
  long double refine(long double a, long double b) const {
    const int sa = p_.sign(a);
    for (;;) {
      const long double t = splitPoint(a, b);
      if (std::isnan(t)) break;
      const int s = p_.sign(t);
      if (s == 0) return t;
      (s == sa ? a : b) = t;
    }
    return a + (b - a) / 2;
  }

  SignPoly p_;
  std::vector<SignPoly> sturm_;
  std::vector<Extended> roots_;
};

}  // namespace

std::vector<Extended> PolyRealRoots(const TPoly& p) {
  IPoly w = wholeNumbers(p);
  std::vector<Extended> roots;
  if (degree(w) < 1) return roots;
  if (w.front() == 0) {
    roots.push_back(0);
    w.erase(w.begin(), std::find_if(w.begin(), w.end(), [](const BigInt& c) { return c != 0; }));
  }
  if (degree(w) >= 1) {
    const std::vector<Extended> found = Isolation(w).roots();
    roots.insert(roots.end(), found.begin(), found.end());
  }
  std::sort(roots.begin(), roots.end());
  return roots;
}

std::vector<Extended> RestRealRoots(const TPoly& rest) {
  const int d = PolyDegree(rest);
  if (d < 1) return {};
  if (d > 4) return PolyRealRoots(rest);
  QuarticCoeffs c{};
  for (int i = 0; i <= 4; ++i) c[std::size_t(i)] = BruchToReal(rest[std::size_t(i)]);
  TArrayExt roots{};
  int count = 0;
  RealRootsDeg4(roots, count, c);
  return std::vector<Extended>(roots.begin() + 1, roots.begin() + 1 + count);
}

}  // namespace zw
