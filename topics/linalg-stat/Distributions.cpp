#include "topics/linalg-stat/Distributions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <mutex>

#include "charts/VIrada.h"
#include "kernel/CalcFailure.h"
#include "kernel/ExactNumber.h"
#include "kernel/Format.h"
#include "kernel/FormatFixed.h"
#include "kernel/GrowingEnclosure.h"
#include "kernel/WideInterval.h"
#include "shell/Settings.h"
#include "shell/texts/Texts.h"
#include "topics/frame/InputRejected.h"

namespace zw {

namespace {

using LD = long double;

// The lines of the task texts: the windows join them with line breaks, and
// the task panel wraps a line that is wider than the window.
constexpr TextItem kBinDe[] = {
    {1, u"Berechnet werden die Wahrscheinlichkeiten P(X=k) einer binomialverteilten Zufallsgröße X "
        u"bei n Versuchen mit der Trefferwahrscheinlichkeit p,"},
    {2, u"dazu die kumulierten Wahrscheinlichkeiten P(0 \u2264 X \u2264 k)"},
    {3, u"und die Wahrscheinlichkeit des Intervalls von k-min bis k-max."},
    {4, u"Leere Felder: k-min = 1, k-max = n."},
};
constexpr TextItem kBinEn[] = {
    {1, u"Calculates the probabilities P(X=k) of a binomially distributed random variable X "
        u"for n trials with the probability of success p,"},
    {2, u"the cumulative probabilities P(0 \u2264 X \u2264 k)"},
    {3, u"and the probability of the interval from k-min to k-max."},
    {4, u"Empty fields: k-min = 1, k-max = n."},
};
constexpr TextItem kBinFr[] = {
    {1, u"Calcule les probabilités P(X=k) d'une variable aléatoire X de loi binomiale "
        u"pour n épreuves de probabilité de succès p,"},
    {2, u"les probabilités cumulées P(0 \u2264 X \u2264 k)"},
    {3, u"et la probabilité de l'intervalle de k-min à k-max."},
    {4, u"Champs vides : k-min = 1, k-max = n."},
};
constexpr TextItem kHypDe[] = {
    {1, u"Berechnet werden die Wahrscheinlichkeiten P(X=k) einer hypergeometrisch verteilten Zufallsgröße X,"},
    {2, u"dazu die kumulierten Wahrscheinlichkeiten P(0 \u2264 X \u2264 k)"},
    {3, u"und die Wahrscheinlichkeit des Intervalls von k-min bis k-max."},
    {4, u"Leere Felder: k-min = 0, k-max = n."},
    {5, u"Gezogen werden n aus m, davon r Treffer. Beachten Sie, dass r<m und n<m."},
};
constexpr TextItem kHypEn[] = {
    {1, u"Calculates the probabilities P(X=k) of a hypergeometrically distributed random variable X,"},
    {2, u"the cumulative probabilities P(0 \u2264 X \u2264 k)"},
    {3, u"and the probability of the interval from k-min to k-max."},
    {4, u"Empty fields: k-min = 0, k-max = n."},
    {5, u"n are drawn from m, of which r are hits. Note that r<m and n<m."},
};
constexpr TextItem kHypFr[] = {
    {1, u"Calcule les probabilités P(X=k) d'une variable aléatoire X de loi hypergéométrique,"},
    {2, u"les probabilités cumulées P(0 \u2264 X \u2264 k)"},
    {3, u"et la probabilité de l'intervalle de k-min à k-max."},
    {4, u"Champs vides : k-min = 0, k-max = n."},
    {5, u"On tire n parmi m, dont r succès. Notez que r<m et n<m."},
};

// ----- the values: exact rationals, or enclosures at a precision

// A step whose enclosure at this precision does not decide (an end of p at
// or below 0, a text whose ends differ): the memo is taken again at more
// bits.
struct DistUndecided {};

// Whether x lies below 2^e (0 does).
bool BelowPowerOfTwo(const WideReal& x, long e) {
  return mpfr_zero_p(x.get()) || (mpfr_regular_p(x.get()) && mpfr_get_exp(x.get()) <= e);
}

// The interval's upper end cut at 1: a probability is no more.
void AtMostOne(WideInterval& v) {
  if (mpfr_cmp_ui(v.hi.get(), 1) > 0) mpfr_set_ui(v.hi.get(), 1, MPFR_RNDU);
  if (mpfr_cmp_ui(v.lo.get(), 1) > 0) mpfr_set_ui(v.lo.get(), 1, MPFR_RNDD);
}

void AddTo(WideInterval& sum, const WideInterval& v) {
  mpfr_add(sum.lo.get(), sum.lo.get(), v.lo.get(), MPFR_RNDD);
  mpfr_add(sum.hi.get(), sum.hi.get(), v.hi.get(), MPFR_RNDU);
}

WideInterval Times(const WideInterval& a, const WideInterval& b, long bits) {
  // Both not negative: the ends multiply.
  WideInterval r(bits);
  mpfr_mul(r.lo.get(), a.lo.get(), b.lo.get(), MPFR_RNDD);
  mpfr_mul(r.hi.get(), a.hi.get(), b.hi.get(), MPFR_RNDU);
  return r;
}

// sign · ln(x!) added to L: lnΓ(x + 1), which MPFR rounds correctly in the
// direction asked for.
void AddLogFactorial(WideInterval& L, std::int64_t x, int sign) {
  if (x <= 1) return;
  const long w = L.precision();
  WideReal a(w), g(w);
  mpfr_set_ui(a.get(), static_cast<unsigned long>(x), MPFR_RNDN);  // exact: 64 bits at least
  mpfr_add_ui(a.get(), a.get(), 1, MPFR_RNDN);
  if (sign > 0) {
    mpfr_lngamma(g.get(), a.get(), MPFR_RNDD);
    mpfr_add(L.lo.get(), L.lo.get(), g.get(), MPFR_RNDD);
    mpfr_lngamma(g.get(), a.get(), MPFR_RNDU);
    mpfr_add(L.hi.get(), L.hi.get(), g.get(), MPFR_RNDU);
  } else {
    mpfr_lngamma(g.get(), a.get(), MPFR_RNDU);
    mpfr_sub(L.lo.get(), L.lo.get(), g.get(), MPFR_RNDD);
    mpfr_lngamma(g.get(), a.get(), MPFR_RNDD);
    mpfr_sub(L.hi.get(), L.hi.get(), g.get(), MPFR_RNDU);
  }
}

// sign · ln C(x, j) added to L.
void AddLogBinomial(WideInterval& L, std::int64_t x, std::int64_t j, int sign) {
  AddLogFactorial(L, x, sign);
  AddLogFactorial(L, j, -sign);
  AddLogFactorial(L, x - j, -sign);
}

// j · ln X added to L (X > 0, j ≥ 0).
void AddLogPower(WideInterval& L, const WideInterval& X, std::int64_t j) {
  if (j == 0) return;
  const long w = L.precision();
  WideReal t(w);
  mpfr_log(t.get(), X.lo.get(), MPFR_RNDD);
  mpfr_mul_ui(t.get(), t.get(), static_cast<unsigned long>(j), MPFR_RNDD);
  mpfr_add(L.lo.get(), L.lo.get(), t.get(), MPFR_RNDD);
  mpfr_log(t.get(), X.hi.get(), MPFR_RNDU);
  mpfr_mul_ui(t.get(), t.get(), static_cast<unsigned long>(j), MPFR_RNDU);
  mpfr_add(L.hi.get(), L.hi.get(), t.get(), MPFR_RNDU);
}

WideInterval ExpOf(const WideInterval& L, long bits) {
  WideInterval r(bits);
  mpfr_exp(r.lo.get(), L.lo.get(), MPFR_RNDD);
  mpfr_exp(r.hi.get(), L.hi.get(), MPFR_RNDU);
  AtMostOne(r);
  return r;
}

// The logarithms of a value's factors reach about 2^66 (ln of 10^18!): so
// many bits more keep the value's own relative digits.
constexpr long kLogGuardBits = 80;

}  // namespace

// P(X = k) of one distribution over its support lo .. hi: exactly (num[k −
// lo] / den) where that is known, else as enclosures, one k at a time or by
// the exact ratios of neighbours, each end rounded outward.
class DistributionModel {
public:
  virtual ~DistributionModel() = default;
  std::int64_t lo = 0, hi = 0;
  std::int64_t start = 0;  // a k next to the mode: the walks begin there
  bool exact = false;
  std::vector<BigInteger> num;
  BigInteger den = 1;
  // The enclosure road (not called where exact).
  virtual WideInterval term(std::int64_t, long) const { throw DistUndecided{}; }
  virtual WideInterval up(std::int64_t, long) const { throw DistUndecided{}; }    // P(k + 1) / P(k)
  virtual WideInterval down(std::int64_t, long) const { throw DistUndecided{}; }  // P(k − 1) / P(k)
  // The stretch of terms the bars took (at the first precision), which the
  // memo takes again: it is the longest part of the work.
  mutable std::mutex windowMutex;
  mutable std::shared_ptr<const void> firstWindow;
};

namespace {

class BinomialModel : public DistributionModel {
public:
  BinomialModel(std::int64_t n, TypedReal p, TypedReal q) : n_(n), p_(std::move(p)), q_(std::move(q)) {}

  WideInterval term(std::int64_t k, long bits) const override {
    const long w = bits + kLogGuardBits;
    const Ends& e = ends(w);
    WideInterval L(w);
    AddLogBinomial(L, n_, k, 1);
    AddLogPower(L, e.p, k);
    AddLogPower(L, e.q, n_ - k);
    return ExpOf(L, bits);
  }
  WideInterval up(std::int64_t k, long bits) const override {
    // (n − k) / (k + 1) · p / q
    const WideInterval& r = ends(bits).ratio;
    WideInterval v(bits);
    mpfr_mul_ui(v.lo.get(), r.lo.get(), static_cast<unsigned long>(n_ - k), MPFR_RNDD);
    mpfr_div_ui(v.lo.get(), v.lo.get(), static_cast<unsigned long>(k + 1), MPFR_RNDD);
    mpfr_mul_ui(v.hi.get(), r.hi.get(), static_cast<unsigned long>(n_ - k), MPFR_RNDU);
    mpfr_div_ui(v.hi.get(), v.hi.get(), static_cast<unsigned long>(k + 1), MPFR_RNDU);
    return v;
  }
  WideInterval down(std::int64_t k, long bits) const override {
    // k / (n − k + 1) · q / p
    const WideInterval& r = ends(bits).ratio;
    WideInterval v(bits);
    mpfr_ui_div(v.lo.get(), static_cast<unsigned long>(k), r.hi.get(), MPFR_RNDD);
    mpfr_div_ui(v.lo.get(), v.lo.get(), static_cast<unsigned long>(n_ - k + 1), MPFR_RNDD);
    mpfr_ui_div(v.hi.get(), static_cast<unsigned long>(k), r.lo.get(), MPFR_RNDU);
    mpfr_div_ui(v.hi.get(), v.hi.get(), static_cast<unsigned long>(n_ - k + 1), MPFR_RNDU);
    return v;
  }

private:
  struct Ends {
    WideInterval p, q, ratio;  // p, q = 1 − p itself (not 1 minus p's bound), p / q
  };
  const Ends& ends(long bits) const {
    const std::lock_guard<std::mutex> lock(mutex_);
    auto it = ends_.find(bits);
    if (it != ends_.end()) return it->second;
    const std::optional<WideInterval> P = p_.enclose(bits), Q = q_.enclose(bits);
    if (!P || !Q || P->lo.sign() <= 0 || Q->lo.sign() <= 0) throw DistUndecided{};
    Ends e{*P, *Q, WideInterval(bits)};
    mpfr_div(e.ratio.lo.get(), P->lo.get(), Q->hi.get(), MPFR_RNDD);
    mpfr_div(e.ratio.hi.get(), P->hi.get(), Q->lo.get(), MPFR_RNDU);
    return ends_.emplace(bits, std::move(e)).first->second;
  }

  std::int64_t n_;
  TypedReal p_, q_;
  mutable std::mutex mutex_;
  mutable std::map<long, Ends> ends_;
};

class HypergeometricModel : public DistributionModel {
public:
  HypergeometricModel(std::int64_t n, std::int64_t m, std::int64_t r) : n_(n), m_(m), r_(r), b_(m - r) {}

  WideInterval term(std::int64_t k, long bits) const override {
    // C(r, k)·C(m − r, n − k) / C(m, n)
    WideInterval L(bits + kLogGuardBits);
    AddLogBinomial(L, r_, k, 1);
    AddLogBinomial(L, b_, n_ - k, 1);
    AddLogBinomial(L, m_, n_, -1);
    return ExpOf(L, bits);
  }
  WideInterval up(std::int64_t k, long bits) const override {
    // (n − k)(r − k) / ((k + 1)(m − r − n + k + 1))
    return Ratio(n_ - k, r_ - k, k + 1, b_ - n_ + k + 1, bits);
  }
  WideInterval down(std::int64_t k, long bits) const override {
    // k (m − r − n + k) / ((n − k + 1)(r − k + 1))
    return Ratio(k, b_ - n_ + k, n_ - k + 1, r_ - k + 1, bits);
  }

private:
  static WideInterval Ratio(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d, long bits) {
    WideInterval v(bits);
    for (auto [end, dir] : {std::pair{v.lo.get(), MPFR_RNDD}, std::pair{v.hi.get(), MPFR_RNDU}}) {
      mpfr_set_ui(end, static_cast<unsigned long>(a), dir);
      mpfr_mul_ui(end, end, static_cast<unsigned long>(b), dir);
      mpfr_div_ui(end, end, static_cast<unsigned long>(c), dir);
      mpfr_div_ui(end, end, static_cast<unsigned long>(d), dir);
    }
    return v;
  }

  std::int64_t n_, m_, r_, b_;
};

// The terms s + dir, s + 2·dir, … (dir = ±1) towards `end` from the term ts
// at s by the ratios of neighbours, until `done` accepts what is taken: it
// sees the last term, the sum of those taken, and a bound of all beyond the
// last up to end. The distributions are log-concave (the ratio of
// neighbours falls outward from the mode), so once a ratio ρ is below 1
// the rest lies below the last term times ρ / (1 − ρ).
struct DistWalk {
  std::vector<WideInterval> terms;
  WideInterval sum;
  WideReal rest;  // 0 where the walk reached end
};

template <class Done>
DistWalk WalkTerms(const DistributionModel& m, std::int64_t s, const WideInterval& ts, int dir, std::int64_t end,
                   long bits, Done done) {
  DistWalk w{{}, WideInterval(bits), WideReal(bits)};
  WideInterval last = ts;
  WideReal bound(bits), t(bits);
  for (std::int64_t k = s; k != end; k += dir) {
    const WideInterval ratio = dir > 0 ? m.up(k, bits) : m.down(k, bits);
    if (mpfr_cmp_ui(ratio.hi.get(), 1) < 0) {
      mpfr_mul(bound.get(), last.hi.get(), ratio.hi.get(), MPFR_RNDU);
      mpfr_ui_sub(t.get(), 1, ratio.hi.get(), MPFR_RNDD);
      mpfr_div(bound.get(), bound.get(), t.get(), MPFR_RNDU);
      if (done(last, w.sum, bound)) {
        w.rest = bound;
        return w;
      }
    }
    last = Times(last, ratio, bits);
    AtMostOne(last);
    AddTo(w.sum, last);
    w.terms.push_back(last);
  }
  return w;
}

// Below every value the memo and the bars show: the walks of the table
// stop there.
constexpr long kTableBelowExponent = -1000;

// The terms at bits over a stretch a .. b around the mode that holds every
// value above 2^kTableBelowExponent; below and above bound the sums beyond.
struct DistWindow {
  std::int64_t a = 0, b = 0;
  std::vector<WideInterval> t;  // at k − a
  WideReal below, above;
};

DistWindow ComputeTableWindow(const DistributionModel& m, long bits) {
  const auto small = [](const WideInterval& last, const WideInterval&, const WideReal& rest) {
    return BelowPowerOfTwo(last.hi, kTableBelowExponent) && BelowPowerOfTwo(rest, kTableBelowExponent);
  };
  const WideInterval ts = m.term(m.start, bits);
  DistWalk up = WalkTerms(m, m.start, ts, 1, m.hi, bits, small);
  DistWalk down = WalkTerms(m, m.start, ts, -1, m.lo, bits, small);
  DistWindow w;
  w.a = m.start - std::int64_t(down.terms.size());
  w.b = m.start + std::int64_t(up.terms.size());
  w.t.reserve(down.terms.size() + up.terms.size() + 1);
  for (auto it = down.terms.rbegin(); it != down.terms.rend(); ++it) w.t.push_back(std::move(*it));
  w.t.push_back(ts);
  for (WideInterval& v : up.terms) w.t.push_back(std::move(v));
  w.below = std::move(down.rest);
  w.above = std::move(up.rest);
  return w;
}

// The stretch at bits; at the first precision computed once per model.
std::shared_ptr<const DistWindow> TableWindow(const DistributionModel& m, long bits) {
  if (bits != GrowingFirstBits) return std::make_shared<const DistWindow>(ComputeTableWindow(m, bits));
  const std::lock_guard<std::mutex> lock(m.windowMutex);
  if (!m.firstWindow) m.firstWindow = std::make_shared<const DistWindow>(ComputeTableWindow(m, bits));
  return std::static_pointer_cast<const DistWindow>(m.firstWindow);
}

// Σ P(X = k) over lo .. hi (within the support, lo ≤ hi) with its own
// relative digits, however small: from the largest term of the range
// outward until the rest is below the sum's 2^-bits.
WideInterval RangeSum(const DistributionModel& m, std::int64_t lo, std::int64_t hi, long bits) {
  const std::int64_t s = std::clamp(m.start, lo, hi);
  const WideInterval ts = m.term(s, bits);
  WideInterval base = ts;
  WideReal t(bits);
  // Done also where all of it lies below every number shown (a range far
  // in a tail whose terms MPFR cannot hold but as 0 up to its least float):
  // it reads 0 then, and the walk need not run through the whole range.
  const auto done = [&base, &t, bits](const WideInterval&, const WideInterval& sum, const WideReal& rest) {
    mpfr_add(t.get(), base.hi.get(), sum.hi.get(), MPFR_RNDU);
    mpfr_add(t.get(), t.get(), rest.get(), MPFR_RNDU);
    if (BelowPowerOfTwo(t, ZeroBelowExponent - 1)) return true;
    mpfr_add(t.get(), base.lo.get(), sum.lo.get(), MPFR_RNDD);
    mpfr_mul_2si(t.get(), t.get(), -bits, MPFR_RNDD);
    return mpfr_lessequal_p(rest.get(), t.get()) != 0;
  };
  const DistWalk up = WalkTerms(m, s, ts, 1, hi, bits, done);
  AddTo(base, up.sum);
  const DistWalk down = WalkTerms(m, s, ts, -1, lo, bits, done);
  AddTo(base, down.sum);
  mpfr_add(base.hi.get(), base.hi.get(), up.rest.get(), MPFR_RNDU);
  mpfr_add(base.hi.get(), base.hi.get(), down.rest.get(), MPFR_RNDU);
  AtMostOne(base);
  return base;
}

// The doubles of the bars and the mode.
void FillBars(DistributionTable& t) {
  const DistributionModel& m = *t.model;
  if (m.exact) {
    for (std::int64_t k = m.lo; k <= m.hi; ++k)
      t.p[std::size_t(k)] = double(NearestExtended(m.num[std::size_t(k - m.lo)], m.den));
  } else {
    const DistWindow& w = *TableWindow(m, GrowingFirstBits);
    for (std::int64_t k = w.a; k <= w.b; ++k) {
      const WideInterval& v = w.t[std::size_t(k - w.a)];
      // The midpoint, near enough for a bar.
      t.p[std::size_t(k)] = 0.5 * (mpfr_get_d(v.lo.get(), MPFR_RNDN) + mpfr_get_d(v.hi.get(), MPFR_RNDN));
    }
  }
  t.mode = 0;
  for (std::size_t k = 1; k < t.p.size(); ++k)
    if (t.p[k] > t.p[std::size_t(t.mode)]) t.mode = std::int64_t(k);
}

// The exact road's budget: the common denominator's bits. The table's
// rows then take microseconds each.
constexpr long kExactBits = 4096;

// C(x, j) exactly.
BigInteger ExactBinomial(std::int64_t x, std::int64_t j) {
  j = std::min(j, x - j);
  BigInteger c = 1;
  for (std::int64_t i = 0; i < j; ++i) {
    c *= x - i;
    c /= i + 1;
  }
  return c;
}

QString PText(double x) { return QString::fromStdU16String(FormatFixed(10, 8, x)); }

// num / den with 8 decimals, rounded once, half up.
QString ExactPText(const BigInteger& num, const BigInteger& den) {
  const BigInteger scale = 100000000;
  const BigInteger q = (2 * num * scale + den) / (2 * den);
  return QString::fromStdU16String(FormatFixed(10, 8, Rational(q, scale)));
}

// The text of a value's enclosure with 8 decimals; DistUndecided where its
// ends differ there (at the last precision "no digit certain").
QString EnclosedPText(const WideInterval& v, bool last) {
  if (BelowPowerOfTwo(v.hi, -40)) return PText(0);
  if (const std::optional<std::u16string> text = CertainFixedText(v, 10, 8)) return QString::fromStdU16String(*text);
  if (last) return GetText(IMeldung, 62);
  throw DistUndecided{};
}

QString Centred(const QString& text, int width) {
  return QString::fromStdU16String(PadCenter(text.toStdU16String(), width));
}

// The numbers of the memo: the rows (k, P(X = k), P(0 ≤ X ≤ k)) and the
// interval sum.
struct DistMemoNumbers {
  std::vector<std::array<QString, 3>> rows;
  QString interval;
};

QString KText(std::int64_t k) { return QString::fromStdU16String(FormatReal(8, LD(k))); }

DistMemoNumbers ExactMemoNumbers(const DistributionModel& m, std::int64_t kmin, std::int64_t kmax) {
  DistMemoNumbers out;
  const QString zero = PText(0);
  BigInteger sum = 0, interval = 0;
  const std::int64_t last = std::min(kmax, m.hi);
  for (std::int64_t k = m.lo; k <= last; ++k) {
    const BigInteger& v = m.num[std::size_t(k - m.lo)];
    sum += v;
    if (k < kmin) continue;
    interval += v;
    const QString text = ExactPText(v, m.den);
    if (text == zero) continue;
    out.rows.push_back({KText(k), text, ExactPText(sum, m.den)});
  }
  out.interval = ExactPText(interval, m.den);
  // A sum below the last decimal shows its own digits.
  if (out.interval == zero && interval != 0) out.interval = QString::fromStdU16String(FormatReal(8, interval, m.den));
  return out;
}

DistMemoNumbers EnclosedMemoNumbers(const DistributionModel& m, std::int64_t kmin, std::int64_t kmax, long bits,
                                    bool lastTry) {
  DistMemoNumbers out;
  const QString zero = PText(0);
  const std::shared_ptr<const DistWindow> window = TableWindow(m, bits);
  const DistWindow& w = *window;
  // The cumulative sums start with the bound of the terms below the
  // stretch (each below 2^-1000): 8 decimals never see it.
  WideInterval sum(bits);
  mpfr_set(sum.hi.get(), w.below.get(), MPFR_RNDU);
  const std::int64_t last = std::min(kmax, w.b);
  for (std::int64_t k = w.a; k <= last; ++k) {
    const WideInterval& v = w.t[std::size_t(k - w.a)];
    AddTo(sum, v);
    if (k < kmin) continue;
    const QString text = EnclosedPText(v, lastTry);
    if (text == zero) continue;
    out.rows.push_back({KText(k), text, EnclosedPText(sum, lastTry)});
  }
  const std::int64_t from = std::max(kmin, m.lo), to = std::min(kmax, m.hi);
  if (from > to) {
    out.interval = zero;
    return out;
  }
  const WideInterval s = RangeSum(m, from, to, bits);
  out.interval = EnclosedPText(s, lastTry);
  if (out.interval == zero && !BelowPowerOfTwo(s.hi, ZeroBelowExponent)) {
    // A sum below the last decimal shows its own digits.
    if (const std::optional<std::u16string> text = CertainRealText(s, 8))
      out.interval = QString::fromStdU16String(*text);
    else if (lastTry)
      out.interval = GetText(IMeldung, 62);
    else
      throw DistUndecided{};
  }
  return out;
}

DistMemoNumbers MemoNumbers(const DistributionModel& m, std::int64_t kmin, std::int64_t kmax) {
  if (m.exact) return ExactMemoNumbers(m, kmin, kmax);
  const long precisions[] = {GrowingFirstBits, 4 * GrowingFirstBits, GrowingSecondBits};
  for (long bits : precisions) {
    try {
      return EnclosedMemoNumbers(m, kmin, kmax, bits, bits == GrowingSecondBits);
    } catch (const DistUndecided&) {
    }
  }
  throw CalcFailure(msg::InvalidInput, "distribution undecided");
}


}  // namespace

DistributionTable BinomialTable(std::int64_t n, const TypedReal& p) {
  if (n < 1 || n > DistMaxN) throw InputRejected(DistNKey);
  const TypedReal q = TypedReal(Rational(1)) - p;
  // p within [0, 1] by its own value (a p that is 1 + 1E-30 is no
  // probability); one that is 0 or 1 beyond every number shown is that.
  const std::optional<int> ps = p.sign(), qs = q.sign();
  if (!ps || !qs || *ps < 0 || *qs < 0) throw InputRejected(DistPKey);
  std::optional<Rational> exactP = p.rational();
  if (*ps == 0) exactP = Rational(0);
  if (*qs == 0) exactP = Rational(1);
  std::shared_ptr<DistributionModel> model;
  if (exactP && long(msb(denominator(*exactP)) + 1) * n <= kExactBits) {
    // p = a / d: P(X = k) = C(n, k)·a^k·(d − a)^(n − k) / d^n.
    model = std::make_shared<DistributionModel>();
    const BigInteger a = numerator(*exactP), d = denominator(*exactP), b = d - a;
    model->exact = true;
    model->den = pow(d, unsigned(n));
    model->num.assign(std::size_t(n + 1), BigInteger(0));
    if (b == 0) {
      model->num[std::size_t(n)] = model->den;
    } else {
      BigInteger v = pow(b, unsigned(n));
      for (std::int64_t k = 0; k <= n; ++k) {
        model->num[std::size_t(k)] = v;
        if (k < n) v = v * (n - k) * a / ((k + 1) * b);  // C(n, k + 1)·a^(k + 1)·b^(n − k − 1), exactly
      }
    }
  } else {
    model = std::make_shared<BinomialModel>(n, exactP ? TypedReal(*exactP) : p, exactP ? TypedReal(1 - *exactP) : q);
  }
  model->lo = 0;
  model->hi = n;
  model->start = std::clamp<std::int64_t>(std::int64_t(std::floor(LD(n + 1) * p.nearest())), 0, n);
  DistributionTable t;
  t.p.assign(std::size_t(n + 1), 0.0);
  t.model = std::move(model);
  FillBars(t);
  return t;
}

DistributionTable BinomialTable(std::int64_t n, double p) {
  if (!std::isfinite(p)) throw InputRejected(DistPKey);
  return BinomialTable(n, TypedReal(Rational(p)));
}

DistributionTable HypergeometricTable(std::int64_t n, std::int64_t m, std::int64_t r) {
  if (n < 1 || n > DistMaxN) throw InputRejected(DistNKey);
  if (m > DistMaxM) throw InputRejected(DistMKey);
  if (n >= m) throw InputRejected(DistMKey);
  if (r < 0 || r >= m) throw InputRejected(DistRKey);
  const std::int64_t lo = std::max<std::int64_t>(0, n + r - m), hi = std::min(n, r);
  // The common denominator C(m, n): its bits decide the road (an estimate
  // far within the budget's margin).
  const LD logC = (std::lgamma(LD(m) + 1) - std::lgamma(LD(n) + 1) - std::lgamma(LD(m - n) + 1)) / std::log(2.0L);
  std::shared_ptr<DistributionModel> model;
  if (logC <= kExactBits - 64) {
    model = std::make_shared<DistributionModel>();
    model->exact = true;
    model->den = ExactBinomial(m, n);
    model->num.reserve(std::size_t(hi - lo + 1));
    const std::int64_t b = m - r;
    BigInteger v = ExactBinomial(r, lo) * ExactBinomial(b, n - lo);
    for (std::int64_t k = lo; k <= hi; ++k) {
      model->num.push_back(v);
      // C(r, k + 1)·C(m − r, n − k − 1), exactly.
      if (k < hi) v = v * (n - k) * (r - k) / ((k + 1) * (b - n + k + 1));
    }
  } else {
    model = std::make_shared<HypergeometricModel>(n, m, r);
  }
  model->lo = lo;
  model->hi = hi;
  model->start = std::clamp(std::int64_t((__int128(r + 1) * (n + 1)) / (m + 2)), lo, hi);
  DistributionTable t;
  t.p.assign(std::size_t(n + 1), 0.0);
  t.model = std::move(model);
  FillBars(t);
  return t;
}

QStringList DistributionMemoLines(const QString& head, const DistributionTable& t, std::int64_t kmin,
                                  std::int64_t kmax, const QString& equals) {
  const QString le = QString::fromStdU16String(ksym::LessEqualSign);
  const QString dashes8 = QString::fromStdU16String(ksym::EmDash).repeated(8);
  const QString dashes12 = QString::fromStdU16String(ksym::EmDash).repeated(12);
  const QString dashLine = QStringLiteral("  ") + dashes8 + QStringLiteral("  ") + dashes12 + QStringLiteral("  ") + dashes12;
  QStringList out;
  out << head << QString();
  out << QStringLiteral("  ") + Centred(QStringLiteral("k"), 8) + QStringLiteral("  ") +
             Centred(QStringLiteral("P(X=k)"), 12) + QStringLiteral("  ") +
             Centred(QStringLiteral("P(0 ") + le + QStringLiteral(" X ") + le + QStringLiteral(" k)"), 12);
  out << dashLine;
  const DistMemoNumbers numbers = MemoNumbers(*t.model, kmin, kmax);
  for (const auto& row : numbers.rows)
    out << QStringLiteral("  ") + Centred(row[0], 8) + QStringLiteral("  ") + Centred(row[1], 12) +
               QStringLiteral("  ") + Centred(row[2], 12);
  out << dashLine;
  const QString caption = QStringLiteral("P(") + QString::number(kmin) + QStringLiteral(" ") + le +
                          QStringLiteral(" k ") + le + QStringLiteral(" ") + QString::number(kmax) + equals;
  out << QStringLiteral("  ") + QString::fromStdU16String(PadRight(caption.toStdU16String(), 25)) +
             QString::fromStdU16String(PadRight(numbers.interval.toStdU16String(), 10));
  return out;
}

double DistributionChartTop(const DistributionTable& t) {
  return t.p.empty() ? 1.0 : 1.5 * t.p[std::size_t(t.mode)];
}

void DrawDistributionBars(TVIrada& chart, const DistributionTable& t, std::int64_t kmin, std::int64_t kmax,
                          int depth, int angle, bool coloured) {
  const std::int64_t first = std::max<std::int64_t>(kmin, 0);
  const std::int64_t last = std::min<std::int64_t>(kmax, std::int64_t(t.p.size()) - 1);
  chart.setDataColor(TColor(0));
  // Drawing position i of k counts every k of the range, drawn or not.
  auto bar = [&](std::int64_t k, std::int64_t i) {
    const double v = t.p[std::size_t(k)];
    if (!(v > 0.00001)) return;
    chart.setFillColor(coloured ? TColor(PaletteColor(int((i - 1) % 48) + 1)) : TColor(0xFFFFFF));
    chart.Bar3D(double(k) - 0.4, 0, double(k) + 0.4, v, depth, angle);
  };
  if (angle < 90)
    for (std::int64_t k = first; k <= last; ++k) bar(k, k - kmin + 1);
  else
    for (std::int64_t k = last; k >= first; --k) bar(k, kmax - k + 1);
}

void RegisterDistributionTexts() {
  static const TextPageRegistration binDe{IBinVer, TextLanguage::German, kBinDe};
  static const TextPageRegistration binEn{IBinVer, TextLanguage::English, kBinEn};
  static const TextPageRegistration binFr{IBinVer, TextLanguage::French, kBinFr};
  static const TextPageRegistration hypDe{IHypVer, TextLanguage::German, kHypDe};
  static const TextPageRegistration hypEn{IHypVer, TextLanguage::English, kHypEn};
  static const TextPageRegistration hypFr{IHypVer, TextLanguage::French, kHypFr};
}

}  // namespace zw
