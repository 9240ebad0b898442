#include "numerics/AdaptiveQuadrature.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zw {

namespace {

constexpr Extended kEps = std::numeric_limits<Extended>::epsilon();
// The pieces the interval starts with: the step functions are looked at on
// each, so a few narrow ones see more of them than one wide one.
constexpr int kFirstPieces = 8;
// Points without value that become the ends of pieces; beyond, the term has
// no value on too many of them to be integrated.
constexpr int kMaxFailureSplits = 64;
constexpr int kMaxRounds = 1000;
// A piece narrower than this part of its distance from 0 has no points of
// its own any more: its 21 points lie within some thousand units of the
// last place.
constexpr Extended kNarrow = 1e-15L;
// The step values per step of the jump search, and the tree nodes they may
// compute at most.
constexpr std::size_t kSearchNodesPerStep = 200'000;
constexpr std::size_t kMaxSearchesPerStep = 2048;

}  // namespace

bool OnlyRounding(Extended error, Extended rounding, Extended absolute) {
  return error <= 2 * rounding && rounding <= 1e-9L * absolute;
}

const KronrodRule& Kronrod21() {
  static const KronrodRule rule = [] {
    // The positive abscissas and weights of the 21-point Kronrod rule and of
    // the 10-point Gauss rule it extends (at every second abscissa).
    const Extended x[10] = {
        0.995657163025808080735527280689003L, 0.973906528517171720077964012084452L,
        0.930157491355708226001207180059508L, 0.865063366688984510732096688423493L,
        0.780817726586416897063717578345042L, 0.679409568299024406234327365114874L,
        0.562757134668604683339000099272694L, 0.433395394129247190799265943165784L,
        0.294392862701460198131126603103866L, 0.148874338981631210884826001129720L};
    const Extended wk[11] = {
        0.011694638867371874278064396062192L, 0.032558162307964727478818972459390L,
        0.054755896574351996031381300244580L, 0.075039674810919952767043140916190L,
        0.093125454583697605535065465083366L, 0.109387158802297641899210590325805L,
        0.123491976262065851077208745294431L, 0.134709217311473325928054001771707L,
        0.142775938577060080797094273138717L, 0.147739104901338491374841515972068L,
        0.149445554002916905664936468389821L};
    const Extended wg[5] = {0.066671344308688137593568809893332L, 0.149451349150580593145776339657697L,
                            0.219086362515982043995534934228163L, 0.269266719309996355091226921569469L,
                            0.295524224714752870173892994651146L};
    KronrodRule r{};
    r.node[0] = 0;
    r.kronrod[0] = wk[10];
    r.gauss[0] = 0;
    for (int j = 0; j < 10; ++j) {
      for (int side = 0; side < 2; ++side) {
        const auto i = std::size_t(1 + 2 * j + side);
        r.node[i] = side == 0 ? -x[j] : x[j];
        r.kronrod[i] = wk[j];
        r.gauss[i] = j % 2 == 1 ? wg[(j - 1) / 2] : 0;
      }
    }
    return r;
  }();
  return rule;
}

AdaptiveQuadrature::AdaptiveQuadrature(Integrands& f, const TermSteps* steps, Extended lo, Extended hi,
                                       Verdict verdict)
    : f_(f), steps_(steps && steps->any() ? steps : nullptr), lo_(lo), hi_(hi), verdict_(std::move(verdict)),
      count_(std::clamp(f.count(), 1, QuadratureMaxIntegrals)) {
  if (!(hi > lo)) {
    // No width: every integral is 0, exactly.
    status_ = Status::Settled;
    return;
  }
  const Extended width = (hi - lo) / kFirstPieces;
  for (int i = 0; i < kFirstPieces; ++i) {
    const Extended a = i == 0 ? lo : lo + i * width, b = i + 1 == kFirstPieces ? hi : lo + (i + 1) * width;
    todo_.push_back({a, b, 0, steps_ == nullptr, {std::numeric_limits<Extended>::infinity(), 0}});
  }
}

AdaptiveQuadrature::Status AdaptiveQuadrature::fail(Status s, int term) {
  status_ = s;
  failedTerm_ = term;
  return s;
}

Extended AdaptiveQuadrature::tolerance(Extended a, Extended b) const {
  return 8 * kEps * std::max({std::fabs(a), std::fabs(b), hi_ - lo_});
}

AdaptiveQuadrature::Status AdaptiveQuadrature::run() {
  while (step() == Status::Working) {
  }
  return status_;
}

void AdaptiveQuadrature::resume(Verdict verdict) {
  verdict_ = std::move(verdict);
  rounds_ = 0;
  if (status_ == Status::Settled && !pieces_.empty()) status_ = Status::Working;
}

AdaptiveQuadrature::Status AdaptiveQuadrature::step() {
  if (status_ != Status::Working) return status_;
  if (!splitting_.empty()) {
    searchSome();
  } else if (!todo_.empty() && !todo_.front().checked) {
    // Look for jumps on as many spans as a step's share of step values allows.
    const std::size_t spans = std::max<std::size_t>(
        1, std::min(kMaxSearchesPerStep, kSearchNodesPerStep / std::max<std::size_t>(1, steps_->cost())) /
               (KronrodPoints + 2));
    for (std::size_t i = 0; i < spans && !todo_.empty() && !todo_.front().checked && splitting_.empty(); ++i) {
      const Span s = todo_.front();
      todo_.pop_front();
      checkSpan(s);
    }
  } else if (!todo_.empty()) {
    evaluateSome();
  } else {
    decide();
  }
  return status_;
}

void AdaptiveQuadrature::checkSpan(const Span& s) {
  const Extended tol = tolerance(s.a, s.b);
  if (!(s.b - s.a > 64 * tol) || s.depth >= MaxDepth) {
    todo_.push_back({s.a, s.b, s.depth, true, s.mark});
    return;
  }
  // The step values just inside the ends and at the nodes, from left to right.
  const KronrodRule& rule = Kronrod21();
  const Extended c = s.a + (s.b - s.a) / 2, hw = (s.b - s.a) / 2;
  std::vector<Extended> xs;
  xs.reserve(KronrodPoints + 2);
  xs.push_back(s.a + tol);
  for (int j = 0; j < 10; ++j) xs.push_back(c + hw * rule.node[std::size_t(1 + 2 * j)]);
  xs.push_back(c);
  for (int j = 9; j >= 0; --j) xs.push_back(c + hw * rule.node[std::size_t(2 + 2 * j)]);
  xs.push_back(s.b - tol);
  Splitting split{s, {}, {}, {}, {}};
  TermSteps::Values previous, current;
  steps_->at(xs[0], previous);
  for (std::size_t i = 1; i < xs.size(); ++i) {
    steps_->at(xs[i], current);
    if (!TermSteps::same(previous, current)) {
      split.searches.emplace_back(*steps_, xs[i - 1], previous, xs[i], tol);
      split.beyond.push_back(current);
      split.far.push_back(xs[i]);
    }
    previous.swap(current);
  }
  if (split.searches.empty()) {
    todo_.push_back({s.a, s.b, s.depth, true, s.mark});
    return;
  }
  splitting_.push_back(std::move(split));
}

void AdaptiveQuadrature::searchSome() {
  long budget = long(std::max<std::size_t>(
      1, std::min(kMaxSearchesPerStep, kSearchNodesPerStep / std::max<std::size_t>(1, steps_->cost()))));
  Splitting& sp = splitting_.front();
  while (budget > 0 && !sp.searches.empty()) {
    JumpSearch& search = sp.searches.front();
    --budget;
    if (search.step()) continue;
    // One jump narrowed down; what lies beyond it up to the far end of the
    // bracket may hold another.
    sp.cuts.push_back(search.place());
    const Extended far = sp.far.front(), hi = search.hi();
    TermSteps::Values beyond = std::move(sp.beyond.front());
    sp.searches.pop_front();
    sp.beyond.erase(sp.beyond.begin());
    sp.far.erase(sp.far.begin());
    steps_->at(hi, scratch_);
    --budget;
    if (hi < far && !TermSteps::same(scratch_, beyond)) {
      sp.searches.emplace_back(*steps_, hi, scratch_, far, tolerance(sp.span.a, sp.span.b));
      sp.beyond.push_back(std::move(beyond));
      sp.far.push_back(far);
    }
  }
  if (!sp.searches.empty()) return;
  // Cut the span at the jumps found; the pieces are looked at again.
  const Span s = sp.span;
  const Extended tol = tolerance(s.a, s.b);
  std::vector<Extended> cuts = std::move(sp.cuts);
  splitting_.pop_front();
  std::sort(cuts.begin(), cuts.end());
  Extended from = s.a;
  const bool deepest = s.depth + 1 >= MaxDepth;
  for (Extended cut : cuts) {
    if (cut - from <= tol || s.b - cut <= tol) continue;
    todo_.push_back({from, cut, s.depth + 1, deepest, s.mark});
    from = cut;
  }
  todo_.push_back({from, s.b, s.depth + 1, deepest, s.mark});
  if (pieces_.size() + todo_.size() > MaxPieces) fail(Status::NotSettled);
}

void AdaptiveQuadrature::evaluateSome() {
  const KronrodRule& rule = Kronrod21();
  const std::size_t want = std::max<std::size_t>(KronrodPoints, f_.block());
  std::vector<Span> spans;
  while (!todo_.empty() && todo_.front().checked &&
         (spans.empty() || (spans.size() + 1) * KronrodPoints <= want)) {
    spans.push_back(todo_.front());
    todo_.pop_front();
  }
  const std::size_t n = spans.size() * KronrodPoints;
  xs_.resize(n);
  values_.resize(n * std::size_t(count_));
  failed_.assign(n, 0);
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const Extended c = spans[i].a + (spans[i].b - spans[i].a) / 2, hw = (spans[i].b - spans[i].a) / 2;
    for (std::size_t j = 0; j < KronrodPoints; ++j) xs_[i * KronrodPoints + j] = c + hw * rule.node[j];
  }
  f_.evaluate(xs_.data(), n, values_.data(), failed_.data());
  points_ += long(n);
  for (std::size_t i = 0; i < spans.size() && status_ == Status::Working; ++i) {
    const Span& s = spans[i];
    const std::size_t first = i * KronrodPoints;
    int failures = 0, term = 0;
    std::size_t at = 0;
    for (std::size_t j = 0; j < KronrodPoints; ++j) {
      if (failed_[first + j] == 0) continue;
      if (++failures == 1) term = failed_[first + j], at = first + j;
    }
    if (failures == 0) {
      piece(s, values_.data() + first, n);
      continue;
    }
    // A piece this narrow comes from halving towards a point where the
    // integral piles up (a pole): its points run into it, and the integral
    // does not settle.
    if (s.b - s.a <= kNarrow * std::max(std::fabs(s.a), std::fabs(s.b))) {
      fail(Status::NotSettled);
      return;
    }
    // A point without value: without a neighbour of its kind it becomes the
    // end of two pieces; with one, the term has none on a stretch.
    const Extended x = xs_[at];
    if (failures > 1 || ++failureSplits_ > kMaxFailureSplits || !(x > s.a && x < s.b)) {
      fail(Status::NoValue, term);
      return;
    }
    todo_.push_back({s.a, x, s.depth + 1, steps_ == nullptr, s.mark});
    todo_.push_back({x, s.b, s.depth + 1, steps_ == nullptr, s.mark});
  }
}

void AdaptiveQuadrature::piece(const Span& s, const Extended* values, std::size_t stride) {
  const KronrodRule& rule = Kronrod21();
  const Extended hw = (s.b - s.a) / 2;
  Piece p{s.a, s.b, s.depth, {}, {}, {}, {}, s.mark};
  for (int k = 0; k < count_; ++k) {
    const Extended* f = values + std::size_t(k) * stride;
    Extended kronrod = 0, gauss = 0, absolute = 0;
    for (std::size_t j = 0; j < KronrodPoints; ++j) {
      kronrod += rule.kronrod[j] * f[j];
      gauss += rule.gauss[j] * f[j];
      absolute += rule.kronrod[j] * std::fabs(f[j]);
    }
    const Extended mean = kronrod / 2;
    Extended spread = 0;
    for (std::size_t j = 0; j < KronrodPoints; ++j) spread += rule.kronrod[j] * std::fabs(f[j] - mean);
    const Extended value = kronrod * hw;
    absolute *= hw;
    spread *= hw;
    Extended error = std::fabs((kronrod - gauss) * hw);
    if (spread != 0 && error != 0) error = spread * std::min<Extended>(1, std::pow(200 * error / spread, 1.5L));
    // What no halving reduces: the rounding of the values, and that of the
    // points themselves (far from 0 a point moves by a unit of its last
    // place, and a steep integrand's value with it).
    const Extended far = std::max(std::fabs(s.a), std::fabs(s.b));
    const Extended rounding = 50 * kEps * (absolute + far * spread / hw);
    error = std::max(error, rounding);
    if (!std::isfinite(value) || !std::isfinite(error)) {
      fail(Status::Overflow);
      return;
    }
    p.value[std::size_t(k)] = value;
    p.error[std::size_t(k)] = error;
    p.rounding[std::size_t(k)] = rounding;
    p.absolute[std::size_t(k)] = absolute;
  }
  pieces_.push_back(p);
}

void AdaptiveQuadrature::decide() {
  sums_ = QuadratureSums{};
  for (const Piece& p : pieces_)
    for (std::size_t k = 0; k < std::size_t(count_); ++k) {
      sums_.value[k] += p.value[k];
      sums_.error[k] += p.error[k];
      sums_.rounding[k] += p.rounding[k];
      sums_.absolute[k] += p.absolute[k];
    }
  for (std::size_t k = 0; k < std::size_t(count_); ++k)
    if (!std::isfinite(sums_.value[k]) || !std::isfinite(sums_.error[k])) {
      fail(Status::Overflow);
      return;
    }
  const Needs needs = verdict_(sums_);
  bool any = false;
  for (int k = 0; k < count_; ++k) any |= needs[std::size_t(k)];
  if (!any) {
    status_ = Status::Settled;
    return;
  }
  if (++rounds_ > kMaxRounds) {
    fail(Status::NotSettled);
    return;
  }
  // Halve the pieces whose error, beyond their rounding, is within a factor
  // of four of the largest, for every integral that needs a smaller error.
  std::vector<char> chosen(pieces_.size(), 0);
  for (std::size_t k = 0; k < std::size_t(count_); ++k) {
    if (!needs[k]) continue;
    Extended largest = 0;
    for (const Piece& p : pieces_) largest = std::max(largest, p.error[k] - p.rounding[k]);
    if (!(largest > 0)) continue;
    for (std::size_t i = 0; i < pieces_.size(); ++i)
      if (pieces_[i].error[k] - pieces_[i].rounding[k] >= largest / 4) chosen[i] = 1;
  }
  std::vector<Piece> kept;
  kept.reserve(pieces_.size());
  std::size_t halved = 0;
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    const Piece& p = pieces_[i];
    const Extended mid = p.a + (p.b - p.a) / 2;
    Mark mark = p.mark;
    bool stalled = false;
    if (p.depth - mark.depth >= StallDepth) {
      const Extended largest = *std::max_element(p.error.begin(), p.error.begin() + count_);
      stalled = largest > mark.error / 2;
      mark = {largest, p.depth};
    }
    const bool divisible = !stalled && p.depth < MaxDepth && mid > p.a && mid < p.b &&
                           p.b - p.a > 16 * kEps * std::max(std::fabs(p.a), std::fabs(p.b));
    if (!chosen[i] || !divisible || pieces_.size() + halved >= MaxPieces) {
      kept.push_back(p);
      continue;
    }
    ++halved;
    todo_.push_back({p.a, mid, p.depth + 1, steps_ == nullptr, mark});
    todo_.push_back({mid, p.b, p.depth + 1, steps_ == nullptr, mark});
  }
  pieces_ = std::move(kept);
  // Nothing left to halve where an error is still too large: it does not settle.
  if (halved == 0) fail(Status::NotSettled);
}

}  // namespace zw
