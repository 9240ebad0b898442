#include "topics/linalg-stat/PolyRefine.h"

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <optional>
#include <type_traits>

#include "kernel/CalcFailure.h"
#include "kernel/WideInterval.h"
#include "topics/linalg-stat/PreciseEnclosure.h"

namespace zw {

namespace {

using IntMatrix = std::vector<std::vector<BigInteger>>;

[[noreturn]] void RefineImproper() { throw CalcFailure(msg::ImproperData); }

// A unit of the last place of 50 digits, generously.
const Wide kUnit50 = boost::multiprecision::ldexp(Wide(1), -160);

// num/den to 50 digits (within 3 units of the last place), without the
// gcd a rational would take.
Wide Ratio(const BigInteger& num, const BigInteger& den) { return Wide(num) / Wide(den); }

BigInteger Shifted(const BigInteger& v, long bits) { return bits >= 0 ? BigInteger(v << bits) : BigInteger(v >> -bits); }

// The coefficients of t^k in the Chebyshev polynomials T_0 … T_d.
std::vector<std::vector<std::int64_t>> Chebyshev(int d) {
  const std::size_t m = std::size_t(d) + 1;
  std::vector<std::vector<std::int64_t>> M(m, std::vector<std::int64_t>(m, 0));
  M[0][0] = 1;
  if (m > 1) M[1][1] = 1;
  for (std::size_t j = 2; j < m; ++j)
    for (std::size_t k = 0; k < m; ++k) M[j][k] = (k > 0 ? 2 * M[j - 1][k - 1] : 0) - M[j - 2][k];
  return M;
}

// The inverse of a by Gauss–Jordan with partial pivoting; false when a
// pivot is 0.
template <class F>
bool Invert(std::vector<std::vector<F>> a, std::vector<std::vector<F>>& r) {
  using std::abs;
  const std::size_t m = a.size();
  r.assign(m, std::vector<F>(m, F(0)));
  for (std::size_t i = 0; i < m; ++i) r[i][i] = 1;
  for (std::size_t k = 0; k < m; ++k) {
    std::size_t p = k;
    for (std::size_t i = k + 1; i < m; ++i)
      if (abs(a[i][k]) > abs(a[p][k])) p = i;
    if (a[p][k] == 0) return false;
    std::swap(a[k], a[p]);
    std::swap(r[k], r[p]);
    const F pivot = a[k][k];
    for (std::size_t j = 0; j < m; ++j) a[k][j] /= pivot, r[k][j] /= pivot;
    for (std::size_t i = 0; i < m; ++i) {
      if (i == k || a[i][k] == 0) continue;
      const F f = a[i][k];
      for (std::size_t j = 0; j < m; ++j) a[i][j] -= f * a[k][j], r[i][j] -= f * r[k][j];
    }
  }
  return true;
}

// An approximate inverse R of the exact G (over `den`) in the float F, and
// α_j ≥ the row sums of |I − R·G|: those of I − R·Ĝ as computed plus their
// rounding and Ĝ's, a few units of F's last place of |R|·|Ĝ|.
template <class F>
struct ApproximateInverse {
  std::vector<std::vector<F>> R;
  std::vector<Wide> rowAlpha;
  Wide alpha = 1;
  F unit = 0, slack = 0;

  static F Of(const BigInteger& num, const BigInteger& den) {
    if constexpr (std::is_same_v<F, Wide>) return Ratio(num, den);
    else return NearestExtended(num, den);
  }

  ApproximateInverse(const IntMatrix& G, const BigInteger& den, F unitOfF) : unit(unitOfF) {
    using std::abs;
    const std::size_t m = G.size();
    slack = F(4 * (m + 2)) * unit;
    std::vector<std::vector<F>> g(m, std::vector<F>(m));
    for (std::size_t j = 0; j < m; ++j)
      for (std::size_t k = 0; k < m; ++k) g[j][k] = Of(G[j][k], den);
    if (!Invert(g, R)) return;
    rowAlpha.assign(m, Wide(0));
    alpha = 0;
    for (std::size_t j = 0; j < m; ++j) {
      F row = 0;
      for (std::size_t k = 0; k < m; ++k) {
        F e = j == k ? F(1) : F(0), size = 0;
        for (std::size_t l = 0; l < m; ++l) e -= R[j][l] * g[l][k], size += abs(R[j][l] * g[l][k]);
        row += abs(e) + slack * size;
      }
      // The row sum's own rounding: m² terms of one sign.
      rowAlpha[j] = Wide(row) * (1 + Wide(2 * m * m) * Wide(unit));
      alpha = std::max(alpha, rowAlpha[j]);
    }
  }

  // δ = R·g for the exact g (over gDen), and v_j ≥ |(R·g)_j| exactly.
  void correct(const std::vector<BigInteger>& g, const BigInteger& gDen, std::vector<Wide>& delta,
               std::vector<Wide>& v) const {
    using std::abs;
    const std::size_t m = g.size();
    std::vector<F> gf(m);
    for (std::size_t j = 0; j < m; ++j) gf[j] = Of(g[j], gDen);
    delta.assign(m, Wide(0));
    v.assign(m, Wide(0));
    for (std::size_t j = 0; j < m; ++j) {
      F d = 0, size = 0;
      for (std::size_t k = 0; k < m; ++k) d += R[j][k] * gf[k], size += abs(R[j][k] * gf[k]);
      delta[j] = Wide(d);
      v[j] = (abs(Wide(d)) + Wide(slack) * Wide(size) * (1 + Wide(2 * m) * Wide(unit))) * (1 + kUnit50);
    }
  }
};

}  // namespace

PowerSums PowerSumsOf(const std::vector<BigInteger>& T, const std::vector<BigInteger>& Y, int d) {
  const std::size_t m = std::size_t(d) + 1;
  PowerSums s;
  s.powers.assign(2 * m - 1, BigInteger(0));
  s.moments.assign(m, BigInteger(0));
  for (std::size_t i = 0; i < T.size(); ++i) {
    BigInteger p = 1;
    for (std::size_t q = 0; q < 2 * m - 1; ++q) {
      s.powers[q] += p;
      if (q < m) s.moments[q] += p * Y[i];
      p *= T[i];
    }
    s.sy += Y[i];
    s.syy += Y[i] * Y[i];
  }
  return s;
}

RefinedPolynomial RefinePolynomial(const CommonDenominator& cx, const CommonDenominator& cy, int d,
                                   const std::function<bool(const RefinedPolynomial&)>& enough) {
  const std::vector<BigInteger>& X = cx.numerators;
  const std::vector<BigInteger>& Y = cy.numerators;
  const BigInteger &Dx = cx.denominator, &Dy = cy.denominator;
  const std::size_t n = X.size(), m = std::size_t(d) + 1;
  if (n == 0 || Y.size() != n) RefineImproper();
  // Centre and scale: T = X − C, |T| < 2^σ.
  const auto [lo, hi] = std::minmax_element(X.begin(), X.end());
  const BigInteger C = (*lo + *hi) / 2;
  std::vector<BigInteger> T(n);
  BigInteger largest = 0;
  for (std::size_t i = 0; i < n; ++i) {
    T[i] = X[i] - C;
    largest = std::max(largest, BigInteger(abs(T[i])));
  }
  if (largest == 0) RefineImproper();
  const long sigma = long(msb(largest)) + 1;

  const PowerSums sums = PowerSumsOf(T, Y, d);
  const std::vector<BigInteger>&P = sums.powers, &Q = sums.moments;
  const BigInteger &sy = sums.sy, &syy = sums.syy;
  // In the Chebyshev basis: G = M·H·Mᵀ with H the Hankel matrix of Σ t^q,
  // over 2^(2σd); b = M·(Σ t^k·y) over 2^(σd)·Dy.
  const std::vector<std::vector<std::int64_t>> M = Chebyshev(d);
  const long twoSd = 2 * sigma * d, sd = sigma * d;
  std::vector<BigInteger> H(2 * m - 1);
  for (std::size_t q = 0; q < H.size(); ++q) H[q] = P[q] << (sigma * long(2 * m - 2 - q));
  IntMatrix W(m, std::vector<BigInteger>(m, BigInteger(0))), G(m, std::vector<BigInteger>(m, BigInteger(0)));
  for (std::size_t a = 0; a < m; ++a)
    for (std::size_t k = 0; k < m; ++k)
      for (std::size_t c = 0; c <= k; ++c)
        if (M[k][c] != 0) W[a][k] += H[a + c] * M[k][c];
  for (std::size_t j = 0; j < m; ++j)
    for (std::size_t k = 0; k < m; ++k)
      for (std::size_t a = 0; a <= j; ++a)
        if (M[j][a] != 0) G[j][k] += W[a][k] * M[j][a];
  std::vector<BigInteger> b(m, BigInteger(0));
  for (std::size_t j = 0; j < m; ++j)
    for (std::size_t k = 0; k <= j; ++k)
      if (M[j][k] != 0) b[j] += (Q[k] << (sigma * long(m - 1 - k))) * M[j][k];
  const BigInteger gramDen = BigInteger(1) << twoSd;

  // R ≈ G⁻¹ in extended reals, or in 50 digits where that leaves α ≥ 1/2
  // (a Gram matrix near singular), with α ≥ ‖I − R·G‖ row by row.
  Wide gramSum = 0;
  for (std::size_t j = 0; j < m; ++j)
    for (std::size_t k = 0; k < m; ++k) gramSum += abs(Ratio(G[j][k], gramDen));
  gramSum *= 1 + kUnit50;
  const ApproximateInverse<Extended> fast(G, gramDen, LDBL_EPSILON);
  std::optional<ApproximateInverse<Wide>> wide;
  if (!(fast.alpha < Wide(0.5))) {
    wide.emplace(G, gramDen, kUnit50);
    if (!(wide->alpha < Wide(0.5))) RefineImproper();
  }
  const Wide alpha = wide ? wide->alpha : fast.alpha;
  const std::vector<Wide>& rowAlpha = wide ? wide->rowAlpha : fast.rowAlpha;

  // β_j = B_j / 2^E in the Chebyshev basis.
  std::vector<BigInteger> B(m, BigInteger(0));
  long E = 0;
  RefinedPolynomial out;
  out.degree = d;
  const BigInteger n_ = long(n);
  out.sst = Rational(syy * n_ - sy * sy, n_ * Dy * Dy);
  // Dx^q and C^q.
  std::vector<BigInteger> dxPower(m, BigInteger(1)), cPower(m, BigInteger(1));
  for (std::size_t q = 1; q < m; ++q) dxPower[q] = dxPower[q - 1] * Dx, cPower[q] = cPower[q - 1] * (-C);
  Wide previous = -1;
  int stalls = 0;
  for (int step = 0;; ++step) {
    // g = b − G·β exactly, over 2^(2σd + E)·Dy.
    std::vector<BigInteger> Gb(m, BigInteger(0)), g(m);
    for (std::size_t j = 0; j < m; ++j) {
      for (std::size_t k = 0; k < m; ++k)
        if (B[k] != 0) Gb[j] += G[j][k] * B[k];
      g[j] = (b[j] << (sd + E)) - Dy * Gb[j];
    }
    const BigInteger gDen = Dy << (twoSd + E);
    // δ = R·g, and the bound of e = β* − β = G⁻¹·g: |e| ≤ |R·g| + α_j·‖e‖,
    // ‖e‖ ≤ ‖R·g‖ / (1 − α), R·g within its rounding of the computed δ.
    std::vector<Wide> delta, v;
    if (wide) wide->correct(g, gDen, delta, v);
    else fast.correct(g, gDen, delta, v);
    Wide vMax = 0;
    for (const Wide& x : v) vMax = std::max(vMax, x);
    const Wide eMax = vMax / (1 - alpha) * (1 + kUnit50);
    std::vector<Wide> e(m);
    for (std::size_t j = 0; j < m; ++j) e[j] = (v[j] + rowAlpha[j] * eMax) * (1 + kUnit50);

    // The coefficients in powers of t: c_k = Σ_j M_jk·β_j; of x:
    // a_q = Dx^q · Σ_{k ≥ q} c_k·C(k, q)·(−C)^(k − q) / 2^(σk).
    std::vector<BigInteger> c(m, BigInteger(0));
    std::vector<Wide> cBound(m, Wide(0));
    for (std::size_t k = 0; k < m; ++k)
      for (std::size_t j = k; j < m; ++j)
        if (M[j][k] != 0) c[k] += B[j] * M[j][k], cBound[k] += e[j] * Wide(std::abs(M[j][k]));
    std::vector<BigInteger> aNum(m);
    out.coefficient.assign(m, Enclosure());
    out.centred.assign(m, 0);
    const BigInteger aDen = BigInteger(1) << (E + sd);
    for (std::size_t q = 0; q < m; ++q) {
      BigInteger num = 0, binomial = 1;
      Wide bound = 0, binomialW = 1;
      for (std::size_t k = q; k < m; ++k) {
        num += (c[k] * binomial * cPower[k - q]) << (sigma * long(m - 1 - k));
        bound += cBound[k] * binomialW * Wide(abs(cPower[k - q])) / boost::multiprecision::ldexp(Wide(1), sigma * long(k));
        binomial = binomial * (k + 1) / (k + 1 - q);
        binomialW = binomialW * Wide(k + 1) / Wide(k + 1 - q);
      }
      aNum[q] = num * dxPower[q];
      bound *= Wide(dxPower[q]) * (1 + Wide(4 * m) * kUnit50);
      out.coefficient[q] = Enclosure::Around(Ratio(aNum[q], aDen), bound);
      out.centred[q] = NearestExtended(c[q] * dxPower[q], BigInteger(1) << (E + sigma * long(q)));
    }
    out.centre = NearestExtended(C, Dx);
    // SSE(β) = yᵀy − 2·βᵀb + βᵀG·β exactly; the least squares lie below it
    // by eᵀG·e ≤ ‖e‖²·Σ|G|.
    BigInteger bb = 0, bgb = 0;
    for (std::size_t j = 0; j < m; ++j) bb += B[j] * b[j], bgb += B[j] * Gb[j];
    const long s2 = 2 * E + twoSd;
    const BigInteger sseNum = (syy << s2) - ((Dy * bb) << (E + sd + 1)) + Dy * Dy * bgb;
    const Wide sse = Ratio(sseNum, (Dy * Dy) << s2) * (1 + kUnit50);
    const Wide below = eMax * eMax * gramSum * (1 + kUnit50);
    out.sse = Enclosure{std::max(Wide(0), sse - below), std::max(Wide(0), sse), true};
    out.steps = step;
    // A step that no longer halves the bound: the data's own limit (the
    // 50-digit inverse or the residual's representation) is reached.
    const bool stalled = previous >= 0 && !(eMax < previous / 2) && ++stalls >= 2;
    if (enough(out) || step >= kMaxRefinementSteps || stalled) {
      out.a.resize(m);
      for (std::size_t q = 0; q < m; ++q) out.a[q] = Rational(aNum[q], aDen);
      return out;
    }
    previous = eMax;
    // β += δ exactly: each δ_j = m_j·2^(e_j) with 168-bit m_j.
    long lowest = E;
    std::vector<std::pair<BigInteger, long>> parts(m, {BigInteger(0), 0});
    for (std::size_t j = 0; j < m; ++j) {
      if (delta[j] == 0) continue;
      int ex = 0;
      const Wide f = boost::multiprecision::frexp(delta[j], &ex);
      parts[j] = {boost::multiprecision::ldexp(f, 168).convert_to<BigInteger>(), long(ex) - 168};
      lowest = std::max(lowest, -parts[j].second);
    }
    for (std::size_t j = 0; j < m; ++j) {
      B[j] = Shifted(B[j], lowest - E);
      if (parts[j].first != 0) B[j] += Shifted(parts[j].first, parts[j].second + lowest);
    }
    E = lowest;
  }
}


namespace {

[[noreturn]] void BoundedOpen() { throw CalcFailure(msg::NoCertainDigit, "the data's bounds leave the fit open"); }


// e^q for q ≥ 0 from e^(q−1); an even power of an enclosure that holds 0
// is not below 0.
template <class I>
I NextPower(const I& previous, const I& e, std::size_t q) {
  I p = q == 0 ? I::Point(1) : previous * e;
  if (q % 2 == 0 && p.lo < 0) p.lo = 0;
  return p;
}

template <class I>
I Squared(const I& e) {
  return NextPower(e, e, 2);
}

// Σ_k β_k·t^k at t, and its derivative, by Horner's rule.
template <class I, class F>
I HornerAt(const std::vector<F>& beta, const I& t, bool derivative) {
  I s = I::Point(0);
  for (std::size_t k = beta.size(); k-- > (derivative ? 1u : 0u);)
    s = s * t + I::Point(derivative ? F(beta[k] * F(long(k))) : beta[k]);
  return s;
}

// FitBoundedPolynomial in the enclosures I of floats F.
template <class I>
BoundedPolynomial FitBounded(const std::vector<I>& x, const std::vector<I>& y, int d) {
  using F = std::decay_t<decltype(I().lo)>;
  using std::abs;
  const std::size_t n = x.size(), m = std::size_t(d) + 1;
  if (y.size() != n || n < m || d < 1) RefineImproper();
  for (std::size_t i = 0; i < n; ++i)
    if (!x[i].bounded || !y[i].bounded) BoundedOpen();
  // Centre and scale: t = (x − c)/s in [−1, 1] at the middles, s a power of 2.
  F lo = x[0].mid(), hi = lo;
  for (const I& e : x) lo = std::min(lo, e.mid()), hi = std::max(hi, e.mid());
  const F c = (lo + hi) / 2;
  F s = 1;
  if (hi > lo) {
    int exponent = 0;
    boost::multiprecision::frexp(F((hi - lo) / 2), &exponent);
    s = boost::multiprecision::ldexp(F(1), exponent);
  }
  const I centre = I::Point(c), inverseScale = I::Point(1 / s);
  std::vector<I> t(n);
  std::vector<F> tMid(n);
  // Σ t^q over the enclosures, and at the middles.
  std::vector<I> powers(2 * m - 1, I::Point(0));
  std::vector<F> powersMid(2 * m - 1, F(0)), bMid(m, F(0));
  // t_i^j for j ≤ d, kept for the right side and the residuals.
  std::vector<std::vector<I>> phi(n, std::vector<I>(m));
  for (std::size_t i = 0; i < n; ++i) {
    t[i] = (x[i] - centre) * inverseScale;
    tMid[i] = t[i].mid();
    I p = I::Point(1);
    F pm = 1;
    const F ym = y[i].mid();
    for (std::size_t q = 0; q < 2 * m - 1; ++q) {
      p = NextPower(p, t[i], q);
      if (q > 0) pm *= tMid[i];
      powers[q] = powers[q] + p;
      powersMid[q] += pm;
      if (q < m) bMid[q] += pm * ym, phi[i][q] = p;
    }
  }
  std::vector<std::vector<F>> gMid(m, std::vector<F>(m)), R;
  for (std::size_t j = 0; j < m; ++j)
    for (std::size_t k = 0; k < m; ++k) gMid[j][k] = powersMid[j + k];
  if (!Invert(gMid, R)) BoundedOpen();
  // β̃ = R·b̂, corrected once by the middles' residual.
  std::vector<F> beta(m, F(0));
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<F> r(m);
    for (std::size_t j = 0; j < m; ++j) {
      r[j] = bMid[j];
      for (std::size_t k = 0; k < m; ++k) r[j] -= gMid[j][k] * beta[k];
    }
    for (std::size_t j = 0; j < m; ++j)
      for (std::size_t k = 0; k < m; ++k) beta[j] += R[j][k] * r[k];
  }
  // g = Σ φ(t_i)·(y_i − p̃(t_i)) over the enclosures.
  std::vector<I> rho(n), g(m, I::Point(0));
  for (std::size_t i = 0; i < n; ++i) {
    const I at = I::Point(tMid[i]);
    rho[i] = y[i] - (HornerAt(beta, at, false) + HornerAt(beta, t[i], true) * (t[i] - at));
    for (std::size_t j = 0; j < m; ++j) g[j] = g[j] + phi[i][j] * rho[i];
  }
  // α_j ≥ the row sums of |I − R·G| over every G within the enclosures.
  std::vector<F> rowAlpha(m, F(0)), v(m, F(0));
  F alpha = 0, vMax = 0;
  for (std::size_t j = 0; j < m; ++j) {
    I rg = I::Point(0);
    for (std::size_t k = 0; k < m; ++k) {
      I e = I::Point(j == k ? 1 : 0);
      for (std::size_t l = 0; l < m; ++l) e = e - I::Point(R[j][l]) * powers[l + k];
      rowAlpha[j] = (I::Point(rowAlpha[j]) + I::Point(Magnitude(e))).hi;
      rg = rg + I::Point(R[j][k]) * g[k];
    }
    v[j] = Magnitude(rg);
    alpha = std::max(alpha, rowAlpha[j]);
    vMax = std::max(vMax, v[j]);
  }
  if (!(alpha < F(1))) BoundedOpen();
  const F eMax = (I::Point(vMax) / (I::Point(1) - I::Point(alpha))).hi;
  std::vector<I> b(m), moved(m);  // β* within b, β* − β̃ within moved
  for (std::size_t j = 0; j < m; ++j) {
    const F e = (I::Point(v[j]) + I::Point(rowAlpha[j]) * I::Point(eMax)).hi;
    b[j] = I::Around(beta[j], e);
    moved[j] = I{-e, e, true};
  }

  BoundedPolynomial out;
  out.centre = ToWide(c);
  // In powers of x: a_q = Σ_{k ≥ q} β_k·C(k, q)·(−c)^(k − q) / s^k.
  out.coefficient.assign(m, Enclosure::Point(0));
  out.value.assign(m, Wide(0));
  out.centred.assign(m, Wide(0));
  for (std::size_t q = 0; q < m; ++q) {
    F binomial = 1, value = 0;
    I coefficient = I::Point(0);
    I shift = I::Point(1), scale = I::Point(1);  // (−c)^(k − q), 1/s^k
    for (std::size_t k = 0; k < q; ++k) scale = scale * inverseScale;
    out.centred[q] = ToWide((I::Point(beta[q]) * scale).mid());
    for (std::size_t k = q; k < m; ++k) {
      const I term = I::Point(binomial) * shift * scale;
      coefficient = coefficient + b[k] * term;
      value += beta[k] * term.mid();
      binomial = binomial * F(long(k + 1)) / F(long(k + 1 - q));
      shift = shift * -centre, scale = scale * inverseScale;
    }
    out.coefficient[q] = ToEnclosure(coefficient);
    out.value[q] = ToWide(value);
  }
  // The least squares' residuals lie within those of β̃ moved by β* − β̃.
  I ySum = I::Point(0);
  for (const I& e : y) ySum = ySum + e;
  const I mean = ySum / I::Point(F(long(n)));
  I sse = I::Point(0), sst = I::Point(0);
  for (std::size_t i = 0; i < n; ++i) {
    I r = rho[i];
    for (std::size_t j = 0; j < m; ++j) r = r - phi[i][j] * moved[j];
    sse = sse + Squared(r);
    sst = sst + Squared(y[i] - mean);
  }
  out.sse = ToEnclosure(sse), out.sst = ToEnclosure(sst);
  return out;
}

template <class F>
BoundedPolynomial FitPrecise(const std::vector<BoundedReal>& x, const std::vector<BoundedReal>& y, int d) {
  std::vector<PreciseEnclosure<F>> px, py;
  px.reserve(x.size()), py.reserve(y.size());
  for (const BoundedReal& v : x) px.push_back(PreciseOf<F>(v));
  for (const BoundedReal& v : y) py.push_back(PreciseOf<F>(v));
  return FitBounded(px, py, d);
}

}  // namespace

BoundedPolynomial FitBoundedPolynomial(const std::vector<Enclosure>& x, const std::vector<Enclosure>& y, int d) {
  return FitBounded(x, y, d);
}

BoundedPolynomial FitBoundedPolynomial(const std::vector<BoundedReal>& x, const std::vector<BoundedReal>& y, int d,
                                       long bits) {
  if (bits <= kEnclosureBits) {
    std::vector<Enclosure> ex, ey;
    ex.reserve(x.size()), ey.reserve(y.size());
    for (const BoundedReal& v : x) ex.push_back(EnclosureOf(v));
    for (const BoundedReal& v : y) ey.push_back(EnclosureOf(v));
    return FitBounded(ex, ey, d);
  }
  if (bits <= 1024) return FitPrecise<Float1024>(x, y, d);
  return FitPrecise<Float8192>(x, y, d);
}

double BoundedFitCost(std::size_t n, int d, long bits) {
  const double limbs = double(std::max(bits, kEnclosureBits)) / 64;
  return double(n) * double(2 * d + 1) * limbs * limbs;
}

}  // namespace zw
