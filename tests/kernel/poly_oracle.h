#pragma once
// An oracle for the real zeros of polynomials, written for the tests and
// sharing nothing with the code it checks: Sturm sequences (pseudo-remainders
// in whole numbers) isolate every distinct real zero, bisection in 50-digit
// floats refines it, and the texts a
// window shows are checked by reading their number back and comparing it
// with the oracle's value rounded half up at the shown significant digits by
// integer arithmetic.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/multiprecision/cpp_bin_float.hpp>
#include <boost/multiprecision/cpp_int.hpp>

namespace zw::poly_oracle {

using Float50 = boost::multiprecision::cpp_bin_float_50;
using Big = boost::multiprecision::cpp_int;
using Q = boost::multiprecision::cpp_rational;
// Index = power, no leading zeros (the zero polynomial is empty).
using QPoly = std::vector<Q>;

inline void Trim(QPoly& p) {
  while (!p.empty() && p.back() == 0) p.pop_back();
}
inline int Degree(const QPoly& p) { return static_cast<int>(p.size()) - 1; }

inline QPoly Times(const QPoly& a, const QPoly& b) {
  if (a.empty() || b.empty()) return {};
  QPoly r(a.size() + b.size() - 1);
  for (std::size_t i = 0; i < a.size(); ++i)
    for (std::size_t j = 0; j < b.size(); ++j) r[i + j] += a[i] * b[j];
  Trim(r);
  return r;
}

inline QPoly Power(const QPoly& a, int k) {
  QPoly r{1};
  for (int i = 0; i < k; ++i) r = Times(r, a);
  return r;
}

inline QPoly Derivative(const QPoly& p) {
  QPoly d;
  for (std::size_t i = 1; i < p.size(); ++i) d.push_back(p[i] * static_cast<int>(i));
  Trim(d);
  return d;
}

inline QPoly Remainder(QPoly a, const QPoly& b) {
  while (!a.empty() && a.size() >= b.size()) {
    const Q t = a.back() / b.back();
    const std::size_t shift = a.size() - b.size();
    for (std::size_t j = 0; j < b.size(); ++j) a[shift + j] -= t * b[j];
    a.pop_back();
    Trim(a);
  }
  return a;
}

inline QPoly Quotient(QPoly a, const QPoly& b) {
  if (a.size() < b.size()) return {};
  QPoly q(a.size() - b.size() + 1);
  while (!a.empty() && a.size() >= b.size()) {
    const Q t = a.back() / b.back();
    const std::size_t shift = a.size() - b.size();
    q[shift] = t;
    for (std::size_t j = 0; j < b.size(); ++j) a[shift + j] -= t * b[j];
    a.pop_back();
    Trim(a);
  }
  return q;
}

inline QPoly Gcd(QPoly a, QPoly b) {
  while (!b.empty()) {
    QPoly r = Remainder(a, b);
    a = std::move(b);
    b = std::move(r);
  }
  if (!a.empty()) {
    const Q lead = a.back();
    for (Q& c : a) c /= lead;
  }
  return a;
}

inline Q Eval(const QPoly& p, const Q& x) {
  Q v = 0;
  for (auto it = p.rbegin(); it != p.rend(); ++it) v = v * x + *it;
  return v;
}

inline Float50 Eval(const QPoly& p, const Float50& x, Float50* slope = nullptr) {
  Float50 v = 0, d = 0;
  for (auto it = p.rbegin(); it != p.rend(); ++it) {
    d = d * x + v;
    v = v * x + Float50(*it);
  }
  if (slope) *slope = d;
  return v;
}

// Σ |c_i·x^i|: the scale against which a value counts as 0.
inline Float50 Scale(const QPoly& p, const Float50& x) {
  Float50 v = 0;
  for (auto it = p.rbegin(); it != p.rend(); ++it) v = v * abs(x) + abs(Float50(*it));
  return v;
}

// A polynomial with whole coefficients: a positive multiple of p.
using ZPoly = std::vector<Big>;
inline ZPoly Whole(const QPoly& p) {
  Big l = 1;
  for (const Q& c : p) l = boost::multiprecision::lcm(l, denominator(c));
  ZPoly z;
  for (const Q& c : p) z.push_back(numerator(c) * (l / denominator(c)));
  return z;
}

// The sign of p at x, in whole numbers: b^d·p(a/b).
inline int SignAt(const ZPoly& p, const Q& x) {
  if (p.empty()) return 0;
  const Big& a = numerator(x);
  const Big& b = denominator(x);
  Big v = p.back(), power = b;
  for (int i = static_cast<int>(p.size()) - 2; i >= 0; --i) {
    v = v * a + p[std::size_t(i)] * power;
    power *= b;
  }
  return v > 0 ? 1 : v < 0 ? -1 : 0;
}

// Divided by the positive gcd of its coefficients.
inline ZPoly Primitive(ZPoly p) {
  while (!p.empty() && p.back() == 0) p.pop_back();
  Big g = 0;
  for (const Big& c : p) g = boost::multiprecision::gcd(g, Big(abs(c)));
  if (g > 1)
    for (Big& c : p) c /= g;
  return p;
}

inline ZPoly DerivativeZ(const ZPoly& p) {
  ZPoly d;
  for (std::size_t i = 1; i < p.size(); ++i) d.push_back(p[i] * static_cast<int>(i));
  return Primitive(d);
}

// A positive multiple of the remainder of a by b: the pseudo-remainder with
// its sign set right, so that a Sturm sequence built from it keeps its signs.
inline ZPoly PositiveRemainder(ZPoly a, const ZPoly& b) {
  const Big& lead = b.back();
  int steps = 0;
  while (!a.empty() && a.size() >= b.size()) {
    const Big t = a.back();
    const std::size_t shift = a.size() - b.size();
    for (Big& c : a) c *= lead;
    for (std::size_t j = 0; j < b.size(); ++j) a[shift + j] -= t * b[j];
    a.pop_back();
    while (!a.empty() && a.back() == 0) a.pop_back();
    ++steps;
  }
  if (lead < 0 && steps % 2 == 1)
    for (Big& c : a) c = -c;
  return Primitive(a);
}

inline ZPoly GcdZ(ZPoly a, ZPoly b) {
  a = Primitive(a), b = Primitive(b);
  while (!b.empty()) {
    ZPoly r = PositiveRemainder(a, b);
    a = std::move(b);
    b = std::move(r);
  }
  return a;
}

inline QPoly ToQ(const ZPoly& p) { return QPoly(p.begin(), p.end()); }

inline Float50 Eval(const ZPoly& p, const Float50& x) {
  Float50 v = 0;
  for (auto it = p.rbegin(); it != p.rend(); ++it) v = v * x + Float50(*it);
  return v;
}

// The sign changes of the Sturm sequence of a square-free p at x.
inline int Changes(const std::vector<ZPoly>& sturm, const Q& x) {
  int changes = 0, last = 0;
  for (const ZPoly& s : sturm) {
    const int sign = SignAt(s, x);
    if (sign == 0) continue;
    if (last != 0 && sign != last) ++changes;
    last = sign;
  }
  return changes;
}

struct Zero {
  Float50 x;                 // 50 digits, or the exact value
  std::optional<Q> exact;    // when the zero is one of the given rationals
  Q lo, hi;                  // an isolating interval
  std::shared_ptr<const ZPoly> square;  // the square-free factor it isolates a zero of
};

// 2^k nearest to the geometric mean of a and b (0 < a < b): splits of
// intervals spanning many binades reach zeros of any size in few steps.
inline Q GeometricSplit(const Q& a, const Q& b) {
  auto log2 = [](const Q& v) {
    return static_cast<long>(msb(numerator(v))) - static_cast<long>(msb(denominator(v)));
  };
  const long k = (log2(a) + log2(b)) / 2;
  const Big one = 1;
  return k >= 0 ? Q(one << k) : Q(one, one << -k);
}

inline Q SplitOf(const Q& a, const Q& b) {
  if (a > 0 && b > 4 * a) {
    const Q m = GeometricSplit(a, b);
    if (m > a && m < b) return m;
  }
  if (b < 0 && -a > -4 * b) {
    const Q m = -GeometricSplit(-b, -a);
    if (m > a && m < b) return m;
  }
  return (a + b) / 2;
}

// Every distinct real zero of p (not zero), ascending. `rationals`: zeros
// known to be rational (they are matched and kept exact).
inline std::vector<Zero> RealZeros(const QPoly& p, const std::vector<Q>& rationals = {}) {
  std::vector<Zero> out;
  if (Degree(p) < 1) return out;
  const ZPoly P = Primitive(Whole(p));
  ZPoly square = Primitive(Whole(Quotient(ToQ(P), ToQ(GcdZ(P, DerivativeZ(P))))));
  if (square.front() == 0) {
    out.push_back({Float50(0), Q(0), Q(0), Q(0), nullptr});
    square.erase(square.begin());
  }
  std::vector<ZPoly> sturm;
  auto build = [&] {
    sturm = {square, DerivativeZ(square)};
    while (sturm.back().size() > 1) {
      ZPoly r = PositiveRemainder(sturm[sturm.size() - 2], sturm.back());
      if (r.empty()) break;
      for (Big& c : r) c = -c;
      sturm.push_back(r);
    }
  };
  std::vector<std::pair<Q, Q>> stack, isolated;
  if (square.size() >= 2) {
    build();
    // Cauchy's bounds: every zero has lower < |x| < upper.
    Q upper = 1, lower = 1;
    for (const Big& c : square) upper = std::max(upper, Q(1 + abs(Q(c) / Q(square.back()))));
    for (const Big& c : square) lower = std::max(lower, Q(1 + abs(Q(c) / Q(square.front()))));
    lower = 1 / lower;
    stack = {{-upper, -lower}, {lower, upper}};
  }
  // Bisection until each interval holds one zero. A split point that is a
  // zero is taken exactly and divided out, so that no interval counts it
  // again.
  while (!stack.empty()) {
    auto [a, b] = stack.back();
    stack.pop_back();
    const int n = Changes(sturm, a) - Changes(sturm, b);
    if (n == 0) continue;
    if (n == 1) {
      isolated.emplace_back(a, b);
      continue;
    }
    const Q m = SplitOf(a, b);
    if (SignAt(square, m) == 0) {
      out.push_back({Float50(m), m, m, m, nullptr});
      square = Primitive(Whole(Quotient(ToQ(square), {-m, 1})));
      build();
    }
    stack.emplace_back(a, m);
    stack.emplace_back(m, b);
  }
  // Without the zeros taken exactly: the ends of every interval are none of
  // its zeros.
  const auto deflated = std::make_shared<const ZPoly>(square);
  for (auto [a, b] : isolated) {
    // Bisection in 50 digits (geometric while the ends are binades apart),
    // on the sign at the upper end.
    Float50 lo(a), hi(b);
    const bool rising = SignAt(square, b) > 0;
    for (int i = 0; i < 2000 && hi - lo > abs(lo) * Float50("1e-49"); ++i) {
      Float50 m = (lo + hi) / 2;
      if (lo > 0 && hi > 4 * lo) m = sqrt(lo * hi);
      if (hi < 0 && lo < 4 * hi) m = -sqrt(lo * hi);
      if (!(m > lo && m < hi)) break;
      const Float50 v = Eval(square, m);
      if (v == 0) {
        lo = hi = m;
        break;
      }
      ((v > 0) == rising ? hi : lo) = m;
    }
    out.push_back({(lo + hi) / 2, std::nullopt, a, b, deflated});
  }
  for (Zero& z : out) {
    for (const Q& r : rationals)
      if (!z.exact && abs(Float50(r) - z.x) <= abs(z.x) * Float50("1e-30") + Float50("1e-300")) {
        z.exact = r;
        z.x = Float50(r);
      }
  }
  std::sort(out.begin(), out.end(), [](const Zero& a, const Zero& b) { return a.x < b.x; });
  return out;
}

// The value of q at a zero: exact at a rational one; 0 when q vanishes at
// it exactly (a zero of gcd(q, the square-free factor) in its interval);
// else in 50 digits.
struct Value {
  Float50 x;
  std::optional<Q> exact;
};
inline Value ValueAt(const QPoly& q, const Zero& z) {
  if (z.exact) {
    const Q v = Eval(q, *z.exact);
    return {Float50(v), v};
  }
  if (q.empty()) return {0, Q(0)};
  const Float50 v = Eval(q, z.x);
  // Clearly not 0: no exact test needed.
  if (abs(v) > Scale(q, z.x) * Float50("1e-30")) return {v, std::nullopt};
  const ZPoly g = GcdZ(*z.square, Whole(q));
  if (g.size() >= 2 && SignAt(g, z.lo) != SignAt(g, z.hi)) return {0, Q(0)};
  return {v, std::nullopt};
}

// ----- texts ------------------------------------------------------------------

// The number a text shows ("-1,41421", "5E-7", " 0", "1/1000"), exactly;
// nothing when it is no number.
inline std::optional<Q> Shown(std::string t) {
  while (!t.empty() && t.front() == ' ') t.erase(t.begin());
  while (!t.empty() && t.back() == ' ') t.pop_back();
  if (t.empty()) return std::nullopt;
  if (const auto slash = t.find('/'); slash != std::string::npos) {
    const auto a = Shown(t.substr(0, slash)), b = Shown(t.substr(slash + 1));
    if (!a || !b || *b == 0) return std::nullopt;
    return *a / *b;
  }
  bool negative = false;
  std::size_t i = 0;
  if (t[i] == '-') negative = true, ++i;
  Big mantissa = 0;
  long scale = 0;
  bool digits = false, point = false;
  for (; i < t.size() && t[i] != 'E'; ++i) {
    if (t[i] == ',' || t[i] == '.') {
      if (point) return std::nullopt;
      point = true;
    } else if (t[i] >= '0' && t[i] <= '9') {
      mantissa = mantissa * 10 + (t[i] - '0');
      digits = true;
      if (point) --scale;
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  if (i < t.size()) scale += std::stol(t.substr(i + 1));
  const Big ten = boost::multiprecision::pow(Big(10), static_cast<unsigned>(scale < 0 ? -scale : scale));
  Q v = scale >= 0 ? Q(mantissa * ten) : Q(mantissa, ten);
  return negative ? Q(-v) : v;
}

// v rounded half up (away from 0) to `digits` significant digits.
inline Q RoundSignificant(const Float50& v, int digits) {
  if (v == 0) return 0;
  const Float50 a = abs(v);
  int e = static_cast<int>(floor(log10(a)));
  Float50 scaled = a * pow(Float50(10), digits - 1 - e);
  if (scaled >= pow(Float50(10), digits)) ++e, scaled /= 10;
  if (scaled < pow(Float50(10), digits - 1)) --e, scaled *= 10;
  Big n = static_cast<Big>(floor(scaled + Float50(0.5)));
  const int shift = e - digits + 1;
  const Big ten = boost::multiprecision::pow(Big(10), static_cast<unsigned>(shift < 0 ? -shift : shift));
  Q r = shift >= 0 ? Q(n * ten) : Q(n, ten);
  return v < 0 ? Q(-r) : r;
}

inline Q RoundSignificant(const Q& v, int digits) {
  if (v == 0) return 0;
  // Exactly, by integer division: |v| = n/d.
  const Big n = abs(numerator(v)), d = denominator(v);
  int e = static_cast<int>(std::floor(std::log10(static_cast<double>(Float50(Q(n, d))))));
  auto ten = [](int k) -> Big { return boost::multiprecision::pow(Big(10), static_cast<unsigned>(k < 0 ? -k : k)); };
  auto scaledAt = [&](int ex) {
    const int s = digits - 1 - ex;  // |v|·10^s
    return s >= 0 ? Q(n * ten(s), d) : Q(n, d * ten(s));
  };
  while (scaledAt(e) >= Q(ten(digits))) ++e;
  while (scaledAt(e) < Q(ten(digits - 1))) --e;
  const Q s = scaledAt(e) + Q(1, 2);
  const Big whole = numerator(s) / denominator(s);
  const int shift = e - digits + 1;
  Q r = shift >= 0 ? Q(whole * ten(shift)) : Q(whole, ten(shift));
  return v < 0 ? Q(-r) : r;
}

// The shown text holds the value rounded at `digits` significant digits
// (FormatReal's rule for values written with their significant digits):
// an empty message, or what is wrong.
inline std::string CheckShown(const std::string& text, const Value& value, int digits) {
  const auto shown = Shown(text);
  if (!shown) return "not a number: '" + text + "'";
  const Q expected = value.exact ? RoundSignificant(*value.exact, digits) : RoundSignificant(value.x, digits);
  if (*shown == expected) return {};
  return "'" + text + "' shows " + shown->str() + ", the oracle rounds to " + expected.str();
}

}  // namespace zw::poly_oracle
