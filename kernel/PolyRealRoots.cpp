#include "kernel/PolyRealRoots.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>

#include "kernel/CalcFailure.h"
#include "kernel/Format.h"

namespace zw {

namespace {

using boost::multiprecision::lsb;
using boost::multiprecision::msb;
// Whole-number polynomial, index = power, without leading zero coefficients
// (the zero polynomial is empty).
using IPoly = std::vector<BigInteger>;

int degree(const IPoly& p) { return static_cast<int>(p.size()) - 1; }

template <typename P>
void trim(P& p) {
  while (!p.empty() && p.back() == 0) p.pop_back();
}

BigInteger absOf(const BigInteger& v) { return v < 0 ? BigInteger(-v) : v; }

Rational Pow2(long k) {
  return k >= 0 ? Rational(BigInteger(1) << k) : Rational(BigInteger(1), BigInteger(1) << -k);
}

BigInteger FloorOf(const Rational& x) {
  BigInteger q, r;
  divide_qr(numerator(x), denominator(x), q, r);
  if (r < 0) --q;
  return q;
}

BigInteger CeilOf(const Rational& x) { return -FloorOf(-x); }

// Divides by the (positive) gcd of the coefficients: signs stay.
void makePrimitive(IPoly& p) {
  BigInteger g = 0;
  for (const BigInteger& c : p) {
    if (c == 0) continue;
    g = boost::multiprecision::gcd(g, absOf(c));
    if (g == 1) return;
  }
  if (g > 1)
    for (BigInteger& c : p) c /= g;
}

// The polynomial times the lcm of its denominators, made primitive.
IPoly wholeNumbers(const TPoly& p) {
  BigInteger l = 1;
  for (const Rational& c : p)
    if (c != 0) l = boost::multiprecision::lcm(l, denominator(c));
  IPoly r(p.size());
  for (std::size_t i = 0; i < p.size(); ++i) r[i] = numerator(p[i]) * (l / denominator(p[i]));
  trim(r);
  makePrimitive(r);
  return r;
}

IPoly derivative(const IPoly& p) {
  IPoly d;
  for (int i = 1; i <= degree(p); ++i) d.push_back(p[std::size_t(i)] * i);
  trim(d);
  return d;
}

// b^d·p(a/b) for b > 0: a whole number with the sign of p(a/b).
BigInteger ScaledValue(const IPoly& p, const BigInteger& a, const BigInteger& b) {
  if (p.empty()) return 0;
  BigInteger v = p.back();
  BigInteger power = b;
  for (int i = degree(p) - 1; i >= 0; --i) {
    v = v * a + p[std::size_t(i)] * power;
    if (i > 0) power *= b;
  }
  return v;
}

int ExactSign(const IPoly& p, const Rational& x) {
  return ScaledValue(p, numerator(x), denominator(x)).sign();
}

// x as a long double when it is one exactly.
bool AsLongDouble(const Rational& x, long double& out) {
  if (x == 0) {
    out = 0;
    return true;
  }
  const BigInteger& d = denominator(x);
  if (lsb(d) != msb(d)) return false;  // not a power of two
  const BigInteger n = absOf(numerator(x));
  const long low = static_cast<long>(lsb(n));
  if (static_cast<long>(msb(n)) - low >= 64) return false;
  const long e = low - static_cast<long>(msb(d));
  if (e > 16000 || e < -16000) return false;
  const auto m = static_cast<unsigned long long>(n >> low);
  out = std::ldexp(static_cast<long double>(m), static_cast<int>(e));
  if (numerator(x) < 0) out = -out;
  return true;
}

// A whole-number polynomial with its coefficients in extended reals, each
// rounded to 64 bits and all scaled by one power of two (so that the largest
// is below 2⁶⁴ and huge coefficients stay in range). Its sign at x is taken
// from an 80-bit Horner sum when the error bound of that sum decides it, and
// from exact arithmetic otherwise.
class SignPoly {
public:
  SignPoly() = default;
  explicit SignPoly(IPoly p) : exact_(std::move(p)) {
    long top = 0;
    for (const BigInteger& c : exact_)
      if (c != 0) top = std::max<long>(top, static_cast<long>(msb(absOf(c))));
    const long scale = top - 63;
    for (const BigInteger& c : exact_) {
      if (c == 0) {
        approx_.push_back(0);
        continue;
      }
      const BigInteger m = absOf(c);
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
    return ExactSign(exact_, ExactOf(x));
  }
  int sign(const Rational& x) const {
    long double v = 0;
    if (AsLongDouble(x, v)) return sign(v);
    return ExactSign(exact_, x);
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
    for (uint64_t n = (uint64_t(1) << 62) - 1; list.size() < 400; n -= 2)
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
  uint64_t reduce(const BigInteger& c) const {
    BigInteger r = c % p_;
    if (r < 0) r += p_;
    return r.convert_to<uint64_t>();
  }
  std::vector<uint64_t> reduce(const IPoly& a) const {
    std::vector<uint64_t> r;
    for (const BigInteger& c : a) r.push_back(reduce(c));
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
    BigInteger t, r;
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
  const BigInteger lc = boost::multiprecision::gcd(absOf(a.back()), absOf(b.back()));
  int least = INT_MAX;
  IPoly h;
  BigInteger modulus = 1;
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
      for (std::size_t i = 0; i < h.size(); ++i) h[i] += modulus * f.mul(f.sub(g[i], f.reduce(h[i])), inv);
      modulus *= p;
      for (BigInteger& c : h)
        if (c > modulus / 2) c -= modulus;
        else if (c < -(modulus / 2)) c += modulus;
    }
    IPoly candidate = h;
    makePrimitive(candidate);
    if (divides(candidate, a) && divides(candidate, b)) return candidate;
  }
  throw CalcFailure(msg::ImproperData, "no gcd from the modular primes");
}

// p divided by gcd(p, p'): every zero once.
IPoly squareFreePart(const IPoly& p) {
  IPoly slope = derivative(p);
  makePrimitive(slope);
  const IPoly g = modularGcd(p, slope);
  if (degree(g) < 1) return p;
  IPoly q;
  divides(g, p, &q);
  makePrimitive(q);
  return q;
}

// ----- dyadic numbers -----------------------------------------------------------

using Dy = RealZero::Dyadic;

// Trailing zero bits moved into the exponent.
Dy Norm(Dy d) {
  if (d.m == 0) {
    d.e = 0;
    return d;
  }
  const unsigned k = lsb(absOf(d.m));
  if (k != 0) {
    const BigInteger a = absOf(d.m) >> k;
    d.m = d.m < 0 ? BigInteger(-a) : a;
    d.e += static_cast<long>(k);
  }
  return d;
}

// A rational whose denominator is a power of two.
Dy DyOf(const Rational& r) {
  return Norm(Dy{numerator(r), -static_cast<long>(msb(denominator(r)))});
}

Rational RationalOf(const Dy& d) {
  return d.e >= 0 ? Rational(BigInteger(d.m << d.e)) : Rational(d.m, BigInteger(BigInteger(1) << -d.e));
}

bool AsLongDouble(const Dy& d, long double& out) {
  if (d.m == 0) {
    out = 0;
    return true;
  }
  const BigInteger n = absOf(d.m);
  if (msb(n) >= 64 || d.e > 16000 || d.e < -16000) return false;
  out = std::ldexp(static_cast<long double>(n.convert_to<unsigned long long>()), static_cast<int>(d.e));
  if (d.m < 0) out = -out;
  return true;
}

// The extended real nearest to d (ties to even).
long double NearestOf(const Dy& d) {
  if (d.m == 0) return 0;
  BigInteger n = absOf(d.m);
  long e = d.e;
  const long bits = static_cast<long>(msb(n)) + 1;
  if (bits > 64) {
    const long cut = bits - 64;
    const BigInteger low = n & ((BigInteger(1) << cut) - 1), half = BigInteger(1) << (cut - 1);
    n >>= cut;
    e += cut;
    if (low > half || (low == half && (n & 1) != 0)) ++n;
  }
  const long double v = std::ldexp(static_cast<long double>(n.convert_to<unsigned long long>()), static_cast<int>(e));
  return d.m < 0 ? -v : v;
}

// The mantissa of a at the exponent e ≤ a.e.
BigInteger MantissaAt(const Dy& a, long e) { return a.m << (a.e - e); }

int Compare(const Dy& a, const Dy& b) {
  const long e = std::min(a.e, b.e);
  const BigInteger x = MantissaAt(a, e), y = MantissaAt(b, e);
  return x < y ? -1 : x > y ? 1 : 0;
}

Dy Plus(const Dy& a, const Dy& b) {
  const long e = std::min(a.e, b.e);
  return Norm(Dy{MantissaAt(a, e) + MantissaAt(b, e), e});
}

Dy Minus(const Dy& a, const Dy& b) {
  const long e = std::min(a.e, b.e);
  return Norm(Dy{MantissaAt(a, e) - MantissaAt(b, e), e});
}

Dy Pow2Dy(long k) { return Dy{1, k}; }

// 2^L ≤ |d| < 2^(L+1) (d ≠ 0).
long Log2Of(const Dy& d) { return static_cast<long>(msb(absOf(d.m))) + d.e; }

// d = X/2^s with s ≥ 0.
void SplitScale(const Dy& d, BigInteger& X, long& s) {
  if (d.e >= 0) {
    X = d.m << d.e;
    s = 0;
  } else {
    X = d.m;
    s = -d.e;
  }
}

// lo = A/2^s and hi = B/2^s over one scale s ≥ 0.
void SplitScaleBoth(const Dy& lo, const Dy& hi, BigInteger& A, BigInteger& B, long& s) {
  const long e = std::min(lo.e, hi.e);
  long t = 0;
  SplitScale(Dy{MantissaAt(lo, e), e}, A, s);
  SplitScale(Dy{MantissaAt(hi, e), e}, B, t);
}

// 2^(s·deg)·p(X/2^s): a whole number with the sign of p there.
BigInteger ScaledAt(const IPoly& p, const BigInteger& X, long s) {
  if (p.empty()) return 0;
  BigInteger v = p.back();
  const int d = degree(p);
  for (int i = d - 1; i >= 0; --i) v = v * X + (p[std::size_t(i)] << (s * (d - i)));
  return v;
}

int ExactSign(const IPoly& p, const Dy& x) {
  BigInteger X;
  long s = 0;
  SplitScale(x, X, s);
  return ScaledAt(p, X, s).sign();
}

int SignAt(const SignPoly& p, const Dy& x) {
  long double v = 0;
  if (AsLongDouble(x, v)) return p.sign(v);
  return ExactSign(p.exact(), x);
}

// The quotient n/d (d > 0) rounded to the nearest whole number (ties up).
BigInteger RoundDiv(const BigInteger& n, const BigInteger& d) {
  BigInteger q, r;
  divide_qr(BigInteger(2 * n + d), BigInteger(2 * d), q, r);
  if (r < 0) --q;  // floor
  return q;
}

// ----- values at a zero ----------------------------------------------------------

// [lo, hi] holding 2^(s·deg)·p(x) for every x in [A/2^s, B/2^s]: Horner's
// scheme on intervals, in whole numbers.
std::pair<BigInteger, BigInteger> EncloseScaled(const IPoly& p, const BigInteger& A, const BigInteger& B, long s) {
  if (p.empty()) return {0, 0};
  BigInteger lo = p.back(), hi = p.back();
  const int d = degree(p);
  for (int i = d - 1; i >= 0; --i) {
    const BigInteger c[4] = {lo * A, lo * B, hi * A, hi * B};
    const BigInteger term = p[std::size_t(i)] << (s * (d - i));
    lo = *std::min_element(c, c + 4) + term;
    hi = *std::max_element(c, c + 4) + term;
  }
  return {lo, hi};
}

// n/d (d ≠ 0) rounded down (up: rounded up) to a dyadic number with about
// `bits` significant bits: an end of an enclosure that stays an enclosure and
// costs no gcd of long numbers.
Rational DyadicBound(BigInteger n, BigInteger d, bool up, long bits) {
  if (d < 0) n = -n, d = -d;
  if (n == 0) return 0;
  const long t = bits - (static_cast<long>(msb(absOf(n))) - static_cast<long>(msb(d)));
  if (t >= 0) n <<= t;
  else d <<= -t;
  BigInteger q, r;
  divide_qr(n, d, q, r);
  if (r != 0 && (r > 0) == up) q += up ? 1 : -1;
  return t >= 0 ? Rational(q, BigInteger(BigInteger(1) << t)) : Rational(BigInteger(q << -t));
}

// The decimal with the fewest significant digits in [lo, hi] (0 when it is
// in), and that number of digits; nothing above 40 digits.
std::optional<std::pair<Rational, int>> ShortestDecimal(const Rational& lo, const Rational& hi) {
  if (lo <= 0 && hi >= 0) return std::make_pair(Rational(0), 0);
  const bool negative = hi < 0;
  const Rational a = negative ? Rational(-hi) : lo, b = negative ? Rational(-lo) : hi;
  auto ten = [](long e) {
    const BigInteger p = boost::multiprecision::pow(BigInteger(10), static_cast<unsigned>(e < 0 ? -e : e));
    return e >= 0 ? Rational(p) : Rational(BigInteger(1), p);
  };
  const long bits = static_cast<long>(msb(numerator(b))) - static_cast<long>(msb(denominator(b)));
  long e = static_cast<long>(std::floor(static_cast<double>(bits) * 0.30102999566398));
  while (ten(e + 1) <= b) ++e;
  while (ten(e) > b) --e;
  for (int s = 1; s <= 40; ++s) {
    const Rational q = ten(e - s + 1);
    const Rational c = Rational(CeilOf(a / q)) * q;
    if (c <= b) return std::make_pair(negative ? Rational(-c) : c, s);
  }
  return std::nullopt;
}

}  // namespace

// ----- the zero --------------------------------------------------------------

struct RealZero::Defining {
  IPoly whole;    // square-free, primitive, degree ≥ 1, not 0 at 0
  IPoly slope;    // its derivative (Newton's steps need the true one)
  SignPoly signs;

  explicit Defining(IPoly g) : whole(g), slope(derivative(g)), signs(std::move(g)) {}
};

// q at a zero ξ of the defining factor g as p(ξ)/den: p is the remainder of
// q by g in whole numbers (a pseudo-remainder), den > 0.
struct RealZero::Reduced {
  IPoly p;
  BigInteger den;

  Reduced(const TPoly& q, const IPoly& g) : den(1) {
    for (const Rational& c : q)
      if (c != 0) den = boost::multiprecision::lcm(den, denominator(c));
    for (const Rational& c : q) p.push_back(numerator(c) * (den / denominator(c)));
    trim(p);
    const int m = degree(g);
    const BigInteger& lead = g.back();
    while (!p.empty() && degree(p) >= m) {
      const BigInteger t = p.back();
      const int shift = degree(p) - m;
      for (BigInteger& c : p) c *= lead;
      for (int j = 0; j <= m; ++j) p[std::size_t(shift + j)] -= t * g[std::size_t(j)];
      p.pop_back();
      trim(p);
      den *= lead;
    }
    if (den < 0) {
      den = -den;
      for (BigInteger& c : p) c = -c;
    }
    // The common factor out, so that the numbers stay small.
    BigInteger common = den;
    for (const BigInteger& c : p)
      if (common != 1 && c != 0) common = boost::multiprecision::gcd(common, absOf(c));
    if (common > 1) {
      den /= common;
      for (BigInteger& c : p) c /= common;
    }
  }
  bool constant() const { return degree(p) <= 0; }
  Rational value() const { return Rational(p.empty() ? BigInteger(0) : p[0], den); }

};

std::u16string FormatNumber(NumberLayout layout, int digits, const Rational& r) {
  switch (layout) {
    case NumberLayout::Real: return FormatReal(digits, r);
    case NumberLayout::RealSigned: return r >= 0 ? u" " + FormatReal(digits, r) : FormatReal(digits, r);
    case NumberLayout::General: return FormatGeneral(digits, r);
  }
  return FormatReal(digits, r);
}

RealZero::RealZero(const Rational& value) : exact_(value), x_(NearestExtended(value)) {}

RealZero::RealZero(std::shared_ptr<const Defining> poly, Dyadic lo, Dyadic hi)
    : poly_(std::move(poly)), lo_(Norm(std::move(lo))), hi_(Norm(std::move(hi))) {
  signLo_ = SignAt(poly_->signs, lo_);
  // A rational zero m/n has n dividing the leading coefficient L: once the
  // interval is narrower than 1/L, one fraction m/L is left to try.
  const BigInteger L = absOf(poly_->whole.back());
  auto wide = [&] {
    const Dy w = Minus(hi_, lo_);
    return w.e >= 0 || w.m * L >= (BigInteger(1) << -w.e);
  };
  while (!exact_ && wide()) step();
  if (!exact_) {
    // c = ⌈lo·L⌉ = ⌈X·L/2^s⌉; a zero when c/L < hi and g(c/L) = 0.
    BigInteger X, q, r;
    long s = 0;
    SplitScale(lo_, X, s);
    divide_qr(BigInteger(X * L), BigInteger(BigInteger(1) << s), q, r);
    if (r > 0) ++q;
    BigInteger H;
    long t = 0;
    SplitScale(hi_, H, t);
    // c/L < H/2^t ⇔ c·2^t < H·L
    if (BigInteger(q << t) < H * L && ScaledValue(poly_->whole, q, L).sign() == 0) exact_ = Rational(q, L);
  }
  settle();
}

void RealZero::settle() {
  if (exact_) {
    x_ = NearestExtended(*exact_);
    return;
  }
  // The zero is not rational, so not a tie between two extended reals: the
  // ends round alike once the interval is narrow enough.
  while (!exact_ && NearestOf(lo_) != NearestOf(hi_)) step();
  x_ = exact_ ? NearestExtended(*exact_) : NearestOf(lo_);
}

namespace {

// A point strictly between a and b (same sign, a < b): a power of two in the
// middle of their binades while these are two or more apart, so that zeros
// of any size are reached in few steps; else the midpoint. NaN when a and b
// are neighbours in extended reals.
long double SplitPoint(long double a, long double b) {
  const long double near = std::min(std::fabs(a), std::fabs(b)), far = std::max(std::fabs(a), std::fabs(b));
  const int e1 = std::ilogb(near), e2 = std::ilogb(far);
  if (e2 - e1 >= 2) return std::copysign(std::ldexp(1.0L, (e1 + e2) >> 1), a);
  const long double m = a + (b - a) / 2;
  return a < m && m < b ? m : NAN;
}

// The split point of (a, b): SplitPoint while both ends are extended reals
// and have one between them, else the exact midpoint.
Rational SplitOf(const Rational& a, const Rational& b) {
  long double la = 0, lb = 0;
  if (AsLongDouble(a, la) && AsLongDouble(b, lb))
    if (const long double m = SplitPoint(la, lb); !std::isnan(m)) return ExactOf(m);
  return (a + b) / 2;
}

Dy DyOf(long double x) {
  int e = 0;
  const long double f = std::frexp(std::fabs(x), &e);
  const auto m = static_cast<unsigned long long>(std::ldexp(f, 64));
  return Norm(Dy{x < 0 ? BigInteger(-BigInteger(m)) : BigInteger(m), e - 64});
}

}  // namespace

// One narrowing of the interval: bisection while the 80-bit signs serve,
// then Newton's step from the middle, taken when the signs at the ends of a
// small interval about it show the zero inside (the next step then aims
// twice as far), else a bisection.
void RealZero::step() {
  if (exact_) return;
  const Defining& d = *poly_;
  auto bisectAt = [&](const Dy& t) {
    const int s = SignAt(d.signs, t);
    if (s == 0) exact_ = RationalOf(t);
    else (s == signLo_ ? lo_ : hi_) = t;
  };
  long double a = 0, b = 0;
  if (AsLongDouble(lo_, a) && AsLongDouble(hi_, b))
    if (const long double m = SplitPoint(a, b); !std::isnan(m)) {
      bisectAt(DyOf(m));
      return;
    }
  Dy mid = Plus(lo_, hi_);
  mid.e -= 1;
  BigInteger X;
  long s = 0;
  SplitScale(mid, X, s);
  // With G = 2^(s·n)·g(mid) and G' = 2^(s·(n−1))·g'(mid), Newton's point is
  // (X·G' − G)/(G'·2^s).
  const BigInteger G = ScaledAt(d.whole, X, s), G1 = ScaledAt(d.slope, X, s);
  if (G1 != 0) {
    const long k = Log2Of(Minus(hi_, lo_)) - newtonBits_ - 1;  // 2^k is below the width·2^−bits
    const long q = k - 2;                                      // the grid of the new centre
    BigInteger num = X * G1 - G, den = G1;
    if (s + q >= 0) den <<= (s + q);
    else num <<= -(s + q);
    if (den < 0) num = -num, den = -den;
    const Dy center{RoundDiv(num, den), q};
    Dy a2 = Minus(center, Pow2Dy(k)), b2 = Plus(center, Pow2Dy(k));
    if (Compare(a2, lo_) < 0) a2 = lo_;
    if (Compare(b2, hi_) > 0) b2 = hi_;
    const bool atLo = Compare(a2, lo_) == 0, atHi = Compare(b2, hi_) == 0;
    if (Compare(a2, b2) < 0 && !(atLo && atHi)) {
      const int sa = atLo ? signLo_ : SignAt(d.signs, a2);
      const int sb = atHi ? -signLo_ : SignAt(d.signs, b2);
      if (sa == 0) {
        exact_ = RationalOf(a2);
        return;
      }
      if (sb == 0) {
        exact_ = RationalOf(b2);
        return;
      }
      if (sa == signLo_ && sb != signLo_) {
        lo_ = a2, hi_ = b2;
        newtonBits_ = std::min<long>(newtonBits_ * 2, 1L << 20);
        return;
      }
    }
  }
  newtonBits_ = std::max<long>(2, newtonBits_ / 2);
  bisectAt(mid);
}

void RealZero::enclosure(long bits, Rational& lo, Rational& hi) {
  refineBits(bits);
  if (exact_) {
    lo = hi = *exact_;
    return;
  }
  lo = RationalOf(lo_);
  hi = RationalOf(hi_);
}

void RealZero::refineBits(long bits) {
  // lo and hi have one sign (0 is never inside): width/|nearer end| is the
  // relative width.
  while (!exact_) {
    const Dy& nearEnd = lo_.m > 0 ? lo_ : hi_;
    if (Log2Of(Minus(hi_, lo_)) + 1 < Log2Of(nearEnd) - bits) return;
    step();
  }
}

// Whether p (whole coefficients) is 0 at the zero: exactly when its gcd with
// the defining factor is, which has at most this one zero in the interval
// and changes its sign there (the factor is square-free, the ends are none of
// its zeros).
bool RealZero::vanishes(const std::vector<BigInteger>& p) {
  IPoly q = p;
  trim(q);
  if (q.empty()) return true;
  if (degree(q) == 0) return false;
  makePrimitive(q);
  if (q.back() < 0)
    for (BigInteger& c : q) c = -c;
  const IPoly g = modularGcd(poly_->whole, q);
  if (degree(g) < 1) return false;
  return ExactSign(g, lo_) != ExactSign(g, hi_);
}

bool RealZero::isValue(const TPoly& num, const TPoly& den, const Rational& v) {
  TPoly one{};
  one[0] = 1;
  const TPoly& d = PolyIsZero(den) ? one : den;
  if (exact_) return PolyValueExact(num, *exact_) == v * PolyValueExact(d, *exact_);
  // num − v·den at the zero, in whole numbers: N/n − (a/b)·M/m = 0 ⇔ b·m·N − a·n·M = 0.
  const Reduced N(num, poly_->whole), M(d, poly_->whole);
  const BigInteger& a = numerator(v);
  const BigInteger& b = denominator(v);
  IPoly q(std::max(N.p.size(), M.p.size()));
  for (std::size_t i = 0; i < N.p.size(); ++i) q[i] += b * M.den * N.p[i];
  for (std::size_t i = 0; i < M.p.size(); ++i) q[i] -= a * N.den * M.p[i];
  return vanishes(q);
}

RealZero::Enclosure RealZero::enclose(const Reduced& n, const Reduced& d) {
  if (d.p.empty()) throw CalcFailure(msg::DivisionByZero, "denominator 0 at a zero");
  // Constant remainders: the value is the same at every zero of the factor.
  if (n.constant() && d.constant()) {
    const Rational v = n.value() / d.value();
    return {v, v, true};
  }
  for (long bits = 64;; bits *= 2) {
    refineBits(bits);
    if (exact_) return {};
    BigInteger A, B;
    long s = 0;
    SplitScaleBoth(lo_, hi_, A, B, s);
    const auto [dlo, dhi] = EncloseScaled(d.p, A, B, s);
    if (dlo > 0 || dhi < 0) {
      const auto [nlo, nhi] = EncloseScaled(n.p, A, B, s);
      // n(ξ)/d(ξ) = (N/n.den)·2^(−s·deg N) / ((D/d.den)·2^(−s·deg D))
      const long shift = s * (std::max(0, degree(d.p)) - std::max(0, degree(n.p)));
      const BigInteger scaleN = shift >= 0 ? BigInteger(d.den << shift) : d.den;
      const BigInteger scaleD = shift >= 0 ? n.den : BigInteger(n.den << -shift);
      // ratio = (N·scaleN)/(D·scaleD) with N in [nlo, nhi], D in [dlo, dhi]
      // of one sign; the ends rounded outwards to a few bits more than the
      // interval holds.
      const BigInteger ns[2] = {nlo * scaleN, nhi * scaleN}, ds[2] = {dlo * scaleD, dhi * scaleD};
      Rational lo, hi;
      bool first = true;
      for (const BigInteger& x : ns)
        for (const BigInteger& y : ds) {
          const Rational down = DyadicBound(x, y, false, bits + 64), up = DyadicBound(x, y, true, bits + 64);
          if (first || down < lo) lo = down;
          if (first || up > hi) hi = up;
          first = false;
        }
      return {lo, hi, false};
    }
    if (bits > (1L << 16)) throw CalcFailure(msg::DivisionByZero, "denominator 0 at a zero");
  }
}

RealZero::Enclosure RealZero::enclose(const TPoly& num, const TPoly& den) {
  TPoly one{};
  one[0] = 1;
  const TPoly& d = PolyIsZero(den) ? one : den;
  if (!exact_) {
    const Enclosure e = enclose(Reduced(num, poly_->whole), Reduced(d, poly_->whole));
    if (!exact_) return e;
  }
  const Rational dv = PolyValueExact(d, *exact_);
  if (dv == 0) throw CalcFailure(msg::DivisionByZero, "denominator 0 at a zero");
  const Rational v = PolyValueExact(num, *exact_) / dv;
  return {v, v, true};
}

int RealZero::signOf(const TPoly& q) {
  if (exact_) return PolyValueExact(q, *exact_).sign();
  const Reduced r(q, poly_->whole);
  if (r.constant()) return r.value().sign();
  // The enclosure decides unless the value is 0 or close to it; a few
  // narrowings first, then the exact test for 0.
  bool tested = false;
  for (long bits = 64;; bits *= 2) {
    refineBits(bits);
    if (exact_) return PolyValueExact(q, *exact_).sign();
    BigInteger A, B;
    long s = 0;
    SplitScaleBoth(lo_, hi_, A, B, s);
    const auto [lo, hi] = EncloseScaled(r.p, A, B, s);
    if (lo > 0) return 1;
    if (hi < 0) return -1;
    if (!tested && bits >= 256) {
      if (vanishes(r.p)) return 0;
      tested = true;
    }
  }
}

std::u16string RealZero::valueText(NumberLayout layout, int digits, const TPoly& num, const TPoly& den) {
  Enclosure e = enclose(num, den);
  for (long bits = 128;; bits *= 2) {
    if (e.exact) return FormatNumber(layout, digits, e.lo);
    std::u16string a = FormatNumber(layout, digits, e.lo);
    if (a == FormatNumber(layout, digits, e.hi)) return a;
    // Narrow: a value that is exactly a rounding boundary (a decimal of few
    // digits) never leaves its enclosure's middle, so it is tried exactly.
    if (bits >= 512) {
      if (const auto b = ShortestDecimal(e.lo, e.hi); b && b->second <= 20 && isValue(num, den, b->first))
        return FormatNumber(layout, digits, b->first);
    }
    if (bits > (1L << 20)) throw CalcFailure(msg::ImproperData, "value not settled");
    refineBits(bits);
    e = enclose(num, den);
  }
}

std::u16string RealZero::text(NumberLayout layout, int digits) {
  if (exact_) return FormatNumber(layout, digits, *exact_);
  TPoly x{};
  x[1] = 1;
  return valueText(layout, digits, x);
}

Extended RealZero::valueAt(const TPoly& num, const TPoly& den) {
  Enclosure e = enclose(num, den);
  if (!e.exact) {
    refineBits(80);
    e = enclose(num, den);
  }
  return NearestExtended((e.lo + e.hi) / 2);
}

// ----- isolation ------------------------------------------------------------

namespace {

// |zero| < 2^upperExponent(p) for every zero of p (p(0) ≠ 0, degree ≥ 1), by
// Fujiwara's bound 2·max |c_(d−i)/c_d|^(1/i), from the bit lengths.
long upperExponent(const IPoly& p) {
  const int d = degree(p);
  const long lead = static_cast<long>(msb(absOf(p.back())));
  long best = LONG_MIN;
  for (int i = 1; i <= d; ++i) {
    const BigInteger& c = p[std::size_t(d - i)];
    if (c == 0) continue;
    // |c/lead| < 2^(bits(c) − bits(lead) + 1); its i-th root rounded up.
    const long num = static_cast<long>(msb(absOf(c))) - lead + 1;
    const long t = num >= 0 ? (num + i - 1) / i : -((-num) / i);
    best = std::max(best, t);
  }
  return best + 2;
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
  explicit Isolation(const RealZero::Defining& d) : d_(d) {}

  // Open intervals, ascending, each holding one zero; no end is a zero.
  std::vector<std::pair<Rational, Rational>> intervals() {
    const IPoly& p = d_.whole;
    const IPoly reversed(p.rbegin(), p.rend());
    const Rational big = Pow2(upperExponent(p)), small = Pow2(-upperExponent(reversed));
    isolate(-big, -small);
    isolate(small, big);
    return found_;
  }

private:
  // Descartes' rule on (a, b): the sign variations of the coefficients of
  // T(x) = (x + 1)^d·p((b·x + a)/(x + 1)), whose positive zeros are the
  // zeros of p in (a, b). An upper bound of their number, of the same
  // parity; for a square-free p it is 0 or 1 once (a, b) is small enough.
  // Computed as the reversed p(a + (b − a)·y) shifted by 1.
  int descartes(const Rational& a, const Rational& b) const {
    long double la = 0, lb = 0;
    if (AsLongDouble(a, la) && AsLongDouble(b, lb)) {
      const long double w = lb - la;
      // The 80-bit transform only where b − a is exact.
      const long double s = la + w, bb = s - la;
      if (s == lb && (la - (s - bb)) + (w - bb) == 0)
        if (const int v = floatDescartes(la, w); v >= 0) return v;
    }
    return exactDescartes(a, b);
  }

  // −1 when rounding could have changed a sign. Every coefficient is a sum
  // of terms computed in at most about 4·d operations: its error is below
  // 2⁻⁵⁰ of the same sum with every term taken positive, which the second
  // array carries.
  int floatDescartes(long double a, long double w) const {
    std::vector<long double> v = d_.signs.approx(), m;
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

  // The same in whole numbers: with a = α/D and b = β/D, the polynomial
  // D^d·p((α + (β − α)·y)/D).
  int exactDescartes(const Rational& a, const Rational& b) const {
    const BigInteger D = boost::multiprecision::lcm(denominator(a), denominator(b));
    const BigInteger alpha = numerator(a) * (D / denominator(a)), beta = numerator(b) * (D / denominator(b));
    const IPoly& c = d_.whole;
    const int d = degree(c);
    IPoly u(c.size());
    BigInteger power = 1;
    for (int i = d; i >= 0; --i) {
      u[std::size_t(i)] = c[std::size_t(i)] * power;
      power *= D;
    }
    taylorShift(u, alpha);
    const BigInteger w = beta - alpha;
    power = 1;
    for (int j = 1; j <= d; ++j) {
      power *= w;
      u[std::size_t(j)] *= power;
    }
    std::reverse(u.begin(), u.end());
    taylorShift(u, BigInteger(1));
    std::vector<int> signs;
    for (const BigInteger& x : u) signs.push_back(x.sign());
    return variationsOf(signs);
  }

  // Finds the zeros in (a, b); neither end is a zero.
  void isolate(const Rational& a, const Rational& b) {
    const int v = descartes(a, b);
    if (v == 0) return;
    if (v == 1) {
      found_.emplace_back(a, b);
      return;
    }
    Rational t = SplitOf(a, b);
    // A split point that is itself a zero (a dyadic zero) is moved: of 63
    // points between a and b at most 36 are zeros.
    for (int j = 1; d_.signs.sign(t) == 0 && j < 64; ++j) {
      const int k = (j % 2 ? 32 + (j + 1) / 2 : 32 - j / 2);
      t = a + (b - a) * k / 64;
    }
    isolate(a, t);
    isolate(t, b);
  }

  const RealZero::Defining& d_;
  std::vector<std::pair<Rational, Rational>> found_;
};

// The place of divisor c of m in the list 1, m, 2, m/2, …: (min(c, m/c), c > m/c).
std::pair<BigInteger, bool> DivisorPlace(const BigInteger& c, const BigInteger& m) {
  const BigInteger other = m / c;
  return {std::min(c, other), c > other};
}

}  // namespace

std::vector<RealZero> PolyZeros::irrational() const {
  std::vector<RealZero> out;
  for (const RealZero& z : ascending)
    if (!z.isRational()) out.push_back(z);
  return out;
}

namespace {

PolyZeros ZerosOfWhole(IPoly w);

}  // namespace

// A discussion asks for the zeros of one polynomial several times (the
// factorised derivative, then its extrema): the last few are kept, keyed by
// the primitive whole-number polynomial with a positive leading coefficient.
PolyZeros ZerosOf(const TPoly& p) {
  IPoly w = wholeNumbers(p);
  if (degree(w) < 1) return {};
  if (w.back() < 0)
    for (BigInteger& c : w) c = -c;
  thread_local std::vector<std::pair<IPoly, PolyZeros>> recent;
  for (const auto& [key, zeros] : recent)
    if (key == w) return zeros;
  PolyZeros out = ZerosOfWhole(w);
  if (recent.size() >= 8) recent.erase(recent.begin());
  recent.emplace_back(std::move(w), out);
  return out;
}

namespace {

PolyZeros ZerosOfWhole(IPoly w) {
  PolyZeros out;
  const bool zeroIsZero = w.front() == 0;
  if (zeroIsZero) w.erase(w.begin(), std::find_if(w.begin(), w.end(), [](const BigInteger& c) { return c != 0; }));
  if (degree(w) >= 1) {
    const auto def = std::make_shared<const RealZero::Defining>(squareFreePart(w));
    for (auto& [lo, hi] : Isolation(*def).intervals()) out.ascending.emplace_back(def, DyOf(lo), DyOf(hi));
  }
  if (zeroIsZero) {
    // 0 is no zero of w: it goes between the negative and the positive zeros.
    const auto at = std::find_if(out.ascending.begin(), out.ascending.end(),
                                 [](const RealZero& z) { return z.value() > 0; });
    out.ascending.insert(at, RealZero(Rational(0)));
  }
  // The rational zeros in the order of the rational-root test: a zero z/n is
  // met first as its unreduced twin c/d = z·t/(n·t) whose c comes first in
  // the divisor list of the lowest coefficient a₀; along the divisors t of
  // gcd(a₀/|z|, aₙ/n) that place rises and then falls, so t = 1 or the gcd.
  struct Keyed {
    std::pair<BigInteger, bool> c, d;
    bool negative;
    Rational value;
  };
  std::vector<Keyed> keyed;
  const BigInteger a0 = absOf(w.front()), an = absOf(w.back());
  for (const RealZero& z : out.ascending) {
    if (!z.isRational() || z.rational() == 0) continue;
    const BigInteger zz = absOf(numerator(z.rational())), n = denominator(z.rational());
    const BigInteger g = boost::multiprecision::gcd(a0 / zz, an / n);
    auto one = DivisorPlace(zz, a0), most = DivisorPlace(zz * g, a0);
    const bool useMost = most < one;
    keyed.push_back({useMost ? most : one, DivisorPlace(useMost ? BigInteger(n * g) : n, an), z.rational() < 0,
                     z.rational()});
  }
  std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    return std::tie(a.c, a.d, a.negative) < std::tie(b.c, b.d, b.negative);
  });
  if (zeroIsZero) out.rational.emplace_back(0);
  for (const Keyed& k : keyed) out.rational.push_back(k.value);
  return out;
}

}  // namespace

void NumericZerosRest(const TPoly& z, const TPoly& n, const TPoly& f, std::vector<RealZero>& gaps,
                      std::vector<RealZero>& poles, TPoly& zq, TPoly& nq) {
  TPoly qz, qn, r;
  bool exactZ = false, exactN = false;
  PolyDivMod(z, f, qz, r, exactZ);
  PolyDivMod(n, f, qn, r, exactN);
  if (exactZ && exactN) {
    zq = qz;
    nq = qn;
  }
  gaps.clear();
  poles.clear();
  if (PolyDegree(f) == 0) return;
  // f divides n, so each of its zeros is a zero of n: a gap where z vanishes
  // too, decided exactly by the common factor.
  TPoly common, own;
  PolyGcd(f, PolyIsZero(z) ? f : z, common);
  bool exact = false;
  PolyDivMod(f, common, own, r, exact);
  if (PolyDegree(common) >= 1) gaps = ZerosOf(common).ascending;
  if (PolyDegree(own) >= 1) poles = ZerosOf(own).ascending;
}

// The modular gcd of the whole-number polynomials: Euclid over the
// rationals lets the coefficients of its remainders grow far beyond those of
// the result (seconds for two ninth-degree polynomials of 31-bit fractions).
void PolyGcd(const TPoly& a, const TPoly& b, TPoly& g) {
  TPoly result{};
  result[0] = 1;
  const bool aZero = PolyIsZero(a), bZero = PolyIsZero(b);
  if (!(aZero && bZero)) {
    const IPoly x = wholeNumbers(aZero ? b : a), y = wholeNumbers(bZero ? a : b);
    IPoly d = aZero || bZero ? x : modularGcd(x, y);
    if (degree(d) >= 1) {
      if (d.back() < 0)
        for (BigInteger& c : d) c = -c;
      result = TPoly{};
      for (std::size_t i = 0; i < d.size(); ++i) result[i] = d[i];
    }
  }
  g = std::move(result);
}

std::vector<Extended> PolyRealRoots(const TPoly& p) {
  std::vector<Extended> roots;
  for (const RealZero& z : ZerosOf(p).ascending) roots.push_back(z.value());
  return roots;
}

}  // namespace zw
