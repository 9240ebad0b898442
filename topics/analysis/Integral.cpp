#include "topics/analysis/Integral.h"

#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "kernel/CalcFailure.h"
#include "kernel/Evaluator.h"
#include "kernel/Format.h"
#include "kernel/FormatGeometry.h"
#include "kernel/PowersOfTen.h"
#include "kernel/SequenceTerms.h"
#include "kernel/TermVariables.h"
#include "numerics/AdaptiveQuadrature.h"
#include "numerics/TermSteps.h"
#include "shell/kit/Symbols.h"
#include "topics/analysis/CurveKit.h"
#include "topics/frame/InputRejected.h"

namespace zw {

namespace {

constexpr Extended kPi = 3.1415926535897932385L;

QString Q(const std::u16string& s) { return QString::fromStdU16String(s); }
QString Digits(int digits, Extended x) { return Q(FormatReal(digits, x)); }

// Points per evaluator call: a long term gets fewer, so that one step of the
// run stays short however long the term is.
std::size_t BlockFor(const std::u16string& term) {
  return std::clamp<std::size_t>(400'000 / (term.size() + 64), 4, 1000);
}

}  // namespace

std::u16string IntegralTerm(const QString& typed) {
  const QString t = typed.trimmed();
  return t.isEmpty() ? std::u16string(u"0") : t.toStdU16String();
}

void ReadIntegralTerm(const QString& typed, const char* key) {
  if (!TermReads(IntegralTerm(typed), RadiansContext())) throw InputRejected(key);
}

std::u16string ArcLengthIntegrand(const DerivativeAnswer& derivative, const char* key) {
  if (derivative.tooLong || derivative.text.size() + 16 > MaxBuiltTermLength) throw InputRejected(key, msg::Overflow);
  if (derivative.failed) throw InputRejected(key);
  return u"sqrt(1+(" + derivative.text + u")^2)";
}

namespace {

void CheckFinite(const IntegralSums& s) {
  for (Extended v : {s.A1, s.A2, s.Mx, s.My, s.Vx, s.Vy, s.VxPi, s.VyPi, s.L1, s.L2, s.xs, s.ys})
    if (!std::isfinite(v)) throw InputRejected(IntegF1Key, msg::Overflow);
}

// Whether the digits shown of a value v with error e are known: v − e and
// v + e show alike, or the error is only rounding (what is shown stands).
bool Known(int digits, Extended v, Extended e, Extended rounding, Extended absolute) {
  if (OnlyRounding(e, rounding, absolute)) return true;
  return FormatReal(digits, v - e) == FormatReal(digits, v + e);
}

// The value as shown. Where the error is only rounding, the digits below
// it are not known: the value is rounded to the error's decade, and one
// that the error covers is 0 (∫ sin over a period), not its rounding.
Extended Shown(const QuadratureSums& q, std::size_t k, Extended sign = 1) {
  const Extended v = sign * q.value[k], e = q.error[k];
  if (e == 0 || !OnlyRounding(e, q.rounding[k], q.absolute[k])) return v;
  if (std::fabs(v) <= e) return 0;
  // The smallest power of ten not below e.
  const int decade = DecadeOf(e);
  const Extended unit = NearestPowerOfTen(NearestPowerOfTen(decade) == e ? decade : decade + 1);
  return std::nearbyint(v / unit) * unit;
}

// The values of the terms at the quadrature's points, a block per evaluator
// call or one call per point.
class TermValues {
public:
  TermValues(IntegrandValues mode, const FormulaContext& context, long& evaluations)
      : mode_(mode), context_(context), evaluations_(evaluations) {}
  void operator()(const std::u16string& term, const Extended* xs, std::size_t n, std::vector<Extended>& ys,
                  std::vector<std::int32_t>& errs) {
    ys.resize(n);
    errs.resize(n);
    if (mode_ == IntegrandValues::Block) {
      EvaluateFormulaBlock(term, xs, n, ys.data(), errs.data(), context_);
    } else {
      for (std::size_t j = 0; j < n; ++j) EvaluateFormula(term, ys[j], errs[j], xs[j], context_);
    }
    evaluations_ += long(n);
  }

private:
  IntegrandValues mode_;
  const FormulaContext& context_;
  long& evaluations_;
};

// The area's integrands from ƒ1 and ƒ2 (terms 1 and 2): d = ƒ1 − ƒ2, |d|,
// (ƒ1 + ƒ2)·d / 2 (the moment about the x-axis) and x·d (about the y-axis).
class AreaIntegrands : public Integrands {
public:
  AreaIntegrands(const IntegralInput& in, TermValues& values) : in_(in), values_(values) {}
  int count() const override { return 4; }
  std::size_t block() const override { return std::min(BlockFor(in_.f1), BlockFor(in_.f2)); }
  void evaluate(const Extended* xs, std::size_t n, Extended* out, int* failed) override {
    values_(in_.f1, xs, n, y1_, e1_);
    values_(in_.f2, xs, n, y2_, e2_);
    for (std::size_t j = 0; j < n; ++j) {
      failed[j] = e1_[j] != 0 ? 1 : (e2_[j] != 0 ? 2 : 0);
      const Extended d = y1_[j] - y2_[j];
      out[j] = d;
      out[n + j] = std::fabs(d);
      out[2 * n + j] = (y1_[j] + y2_[j]) * d / 2;
      out[3 * n + j] = xs[j] * d;
    }
  }

private:
  const IntegralInput& in_;
  TermValues& values_;
  std::vector<Extended> y1_, y2_;
  std::vector<std::int32_t> e1_, e2_;
};

// The integrands of the two volumes of revolution.
// About the x-axis the segment from ƒ2(x) to ƒ1(x) sweeps a disc when it
// meets the axis and a ring otherwise: R² − r², R the larger and r the
// smaller distance from the axis (r = 0 for a disc).
// About the y-axis the segments at x and −x sweep the same shell of radius
// |x|: where the interval reaches both sides of the axis, the part of the
// segment at x that the one at −x covers as well is left out on the shorter
// side (each point of the solid counts once). The integrand is |x| times
// the height that remains; its integral times 2π is the volume.
class VolumeIntegrands : public Integrands {
public:
  VolumeIntegrands(const IntegralInput& in, TermValues& values, Extended lo, Extended hi)
      : in_(in), values_(values) {
    // The shorter side: x < 0 when the interval reaches at least as far to
    // the right, else x > 0; none when the interval lies on one side.
    if (lo < 0 && hi > 0) side_ = -lo <= hi ? -1 : 1;
  }
  int count() const override { return 2; }
  // Half the area's block where the terms are evaluated at −x as well.
  std::size_t block() const override {
    return std::max<std::size_t>(std::min(BlockFor(in_.f1), BlockFor(in_.f2)) / (side_ != 0 ? 2 : 1), 4);
  }
  void evaluate(const Extended* xs, std::size_t n, Extended* out, int* failed) override {
    values_(in_.f1, xs, n, y1_, e1_);
    values_(in_.f2, xs, n, y2_, e2_);
    if (side_ != 0) {
      mirror_.resize(n);
      for (std::size_t j = 0; j < n; ++j) mirror_[j] = -xs[j];
      values_(in_.f1, mirror_.data(), n, m1_, f1_);
      values_(in_.f2, mirror_.data(), n, m2_, f2_);
    }
    for (std::size_t j = 0; j < n; ++j) {
      const Extended x = xs[j], a = y1_[j], b = y2_[j];
      failed[j] = e1_[j] != 0 ? 1 : (e2_[j] != 0 ? 2 : 0);
      out[j] = a * b <= 0 ? std::max(a * a, b * b) : std::fabs(a * a - b * b);
      Extended height = std::fabs(a - b);
      if (side_ != 0 && x * side_ > 0) {
        if (failed[j] == 0) failed[j] = f1_[j] != 0 ? 1 : (f2_[j] != 0 ? 2 : 0);
        const Extended c = m1_[j], d = m2_[j];
        const Extended overlap = std::min(std::max(a, b), std::max(c, d)) - std::max(std::min(a, b), std::min(c, d));
        if (overlap > 0) height -= overlap;
      }
      out[n + j] = std::fabs(x) * std::max(height, Extended(0));
    }
  }

private:
  const IntegralInput& in_;
  TermValues& values_;
  int side_ = 0;
  std::vector<Extended> y1_, y2_, mirror_, m1_, m2_;
  std::vector<std::int32_t> e1_, e2_, f1_, f2_;
};

// One curve's arc integrand sqrt(1+(ƒ')^2).
class ArcIntegrand : public Integrands {
public:
  ArcIntegrand(std::u16string g, TermValues& values) : g_(std::move(g)), values_(values) {}
  int count() const override { return 1; }
  std::size_t block() const override { return BlockFor(g_); }
  void evaluate(const Extended* xs, std::size_t n, Extended* out, int* failed) override {
    values_(g_, xs, n, y_, e_);
    for (std::size_t j = 0; j < n; ++j) {
      failed[j] = e_[j] != 0 ? 1 : 0;
      out[j] = y_[j];
    }
  }
  const std::u16string& term() const { return g_; }

private:
  std::u16string g_;
  TermValues& values_;
  std::vector<Extended> y_;
  std::vector<std::int32_t> e_;
};

}  // namespace

// The sums as they grow: first the area's four integrals, then, with the
// volumes, their two integrands, then, with arc lengths, each curve's arc
// integrand, each a quadrature driven a bounded step at a time.
class IntegralRun::Job {
public:
  enum class Next { More, NeedIntegrands, Done };

  Job(const IntegralInput& in, IntegrandValues mode)
      : in_(in), values_(mode, in_.context, evaluations_), area_(in_, values_) {
    sign_ = in.b < in.a ? -1 : 1;
    lo_ = std::min(in.a, in.b);
    hi_ = std::max(in.a, in.b);
    areaSteps_ = TermSteps({in_.f1, in_.f2}, in_.context);
    quadrature_ = std::make_unique<AdaptiveQuadrature>(
        area_, &areaSteps_, lo_, hi_, [this](const QuadratureSums& q) { return areaNeeds(q, false); });
  }

  bool needsIntegrands() const { return in_.arcs && integrand_[0].empty(); }
  void setIntegrands(std::u16string g1, std::u16string g2) {
    integrand_[0] = std::move(g1);
    integrand_[1] = std::move(g2);
  }
  long evaluations() const { return evaluations_; }
  const IntegralInput& input() const { return in_; }

  Next advance() {
    if (stage_ == kDone) return Next::Done;
    if (stage_ != kArea && !quadrature_) {
      if (stage_ == kVolumes) {
        startVolumes();
      } else {
        if (needsIntegrands()) return Next::NeedIntegrands;
        startArc();
      }
    }
    if (quadrature_->step() == AdaptiveQuadrature::Status::Working) return Next::More;
    closeStage();
    return stage_ == kDone ? Next::Done : Next::More;
  }

  const IntegralSums& sums() const { return sums_; }
  const IntegralSums& errors() const { return errors_; }

private:
  enum Stage { kArea, kVolumes, kArc1, kArc2, kDone };

  // The key of the term a failure of the current stage is refused on: the
  // stage's curve, or for the area and the volumes the first term that is
  // not blank.
  const char* stageKey(int term) const {
    if (stage_ == kArc1) return IntegF1Key;
    if (stage_ == kArc2) return IntegF2Key;
    if (term == 2 || (term == 0 && in_.f1 == u"0" && in_.f2 != u"0")) return IntegF2Key;
    return IntegF1Key;
  }

  // Which of the area's integrals still need a smaller error for what the
  // memo shows: the areas always, the moments when asked for, and with
  // `centroid` the centroid's coordinates when it is listed.
  AdaptiveQuadrature::Needs areaNeeds(const QuadratureSums& q, bool centroid) const {
    AdaptiveQuadrature::Needs needs{};
    const auto need = [&](std::size_t k, Extended factor) {
      if (!Known(6, factor * q.value[k], factor * q.error[k], factor * q.rounding[k], factor * q.absolute[k]))
        needs[k] = true;
    };
    need(0, 1);
    need(1, 1);
    if (in_.moments) need(2, 1), need(3, 1);
    if (centroid && hasCentroid(q)) {
      // xs = My / A1, ys = Mx / A1, and their errors from those of the three sums.
      const Extended a = std::fabs(q.value[0]);
      for (std::size_t k : {3u, 2u}) {
        const Extended c = q.value[k] / q.value[0];
        const Extended e = (q.error[k] + std::fabs(c) * q.error[0]) / a;
        const Extended r = (q.rounding[k] + std::fabs(c) * q.rounding[0]) / a;
        const Extended size = (q.absolute[k] + std::fabs(c) * q.absolute[0]) / a;
        if (!Known(6, c, e, r, size)) needs[k] = needs[0] = true;
      }
    }
    return needs;
  }

  // The centroid is listed when the area lies on one side of ƒ2 (A1 = A2:
  // every value of d has the sign of the interval's direction), has a size
  // and a width.
  bool hasCentroid(const QuadratureSums& q) const {
    return sign_ * q.value[0] == q.value[1] && q.value[1] != 0 && in_.a != in_.b;
  }

  // The volumes' quadrature, split at the jumps of the terms at x and, for
  // the shells on the shorter side, at −x.
  void startVolumes() {
    volumes_ = std::make_unique<VolumeIntegrands>(in_, values_, lo_, hi_);
    std::vector<std::u16string> terms{in_.f1, in_.f2};
    if (lo_ < 0 && hi_ > 0)
      for (const std::u16string& f : {in_.f1, in_.f2}) terms.push_back(SubstituteVariable(f, u'x', u"(-x)"));
    volumeSteps_ = TermSteps(terms, in_.context);
    quadrature_ = std::make_unique<AdaptiveQuadrature>(*volumes_, &volumeSteps_, lo_, hi_, [](const QuadratureSums& q) {
      // The volumes as multiples of π and as numbers: ∫(R² − r²)·π, 2∫|x|h·π.
      AdaptiveQuadrature::Needs needs{};
      for (std::size_t k : {0u, 1u}) {
        const Extended factor = k == 0 ? 1 : 2;
        for (Extended f : {factor, factor * kPi})
          if (!Known(6, f * q.value[k], f * q.error[k], f * q.rounding[k], f * q.absolute[k])) needs[k] = true;
      }
      return needs;
    });
  }

  void startArc() {
    arc_ = std::make_unique<ArcIntegrand>(integrand_[std::size_t(stage_ - kArc1)], values_);
    arcSteps_ = TermSteps({arc_->term()}, in_.context);
    quadrature_ = std::make_unique<AdaptiveQuadrature>(*arc_, &arcSteps_, lo_, hi_, [](const QuadratureSums& q) {
      return AdaptiveQuadrature::Needs{!Known(4, q.value[0], q.error[0], q.rounding[0], q.absolute[0])};
    });
  }

  void closeStage() {
    using Status = AdaptiveQuadrature::Status;
    AdaptiveQuadrature& q = *quadrature_;
    if (stage_ == kArea && centroidPhase_) {
      // The centroid's digits were asked for on top of settled areas: where
      // they do not settle (its ys = ∫ (ƒ1² − ƒ2²)/2 / A1 has no value for
      // 1/sqrt(x) from 0), the centroid is left out and the areas stand.
      if (q.status() != Status::Settled || !hasCentroid(q.sums())) {
        closeArea(settled_, false);
        return;
      }
      closeArea(q.sums(), true);
      return;
    }
    switch (q.status()) {
      case Status::NoValue: throw InputRejected(stageKey(q.failedTerm()));
      case Status::NotSettled: throw InputRejected(stageKey(0), msg::IntegralUndefined);
      case Status::Overflow: throw InputRejected(stageKey(0), msg::Overflow);
      default: break;
    }
    if (stage_ == kArea) {
      if (hasCentroid(q.sums())) {
        settled_ = q.sums();
        centroidPhase_ = true;
        q.resume([this](const QuadratureSums& sums) { return areaNeeds(sums, true); });
        return;
      }
      closeArea(q.sums(), false);
      return;
    }
    const QuadratureSums& t = q.sums();
    if (stage_ == kVolumes) {
      sums_.VxPi = Shown(t, 0);
      sums_.VyPi = 2 * Shown(t, 1);
      sums_.Vx = sums_.VxPi * kPi;
      sums_.Vy = sums_.VyPi * kPi;
      errors_.VxPi = t.error[0];
      errors_.VyPi = 2 * t.error[1];
      nextStage();
      return;
    }
    (stage_ == kArc1 ? sums_.L1 : sums_.L2) = Shown(t, 0);
    (stage_ == kArc1 ? errors_.L1 : errors_.L2) = t.error[0];
    nextStage();
  }

  void closeArea(const QuadratureSums& t, bool centroid) {
    IntegralSums& s = sums_;
    s.A1 = Shown(t, 0, sign_);
    s.A2 = Shown(t, 1);
    s.Mx = Shown(t, 2, sign_);
    s.My = Shown(t, 3, sign_);
    s.centroid = centroid && s.A1 != 0;
    if (s.centroid) s.xs = s.My / s.A1, s.ys = s.Mx / s.A1;
    errors_.A1 = t.error[0], errors_.A2 = t.error[1], errors_.Mx = t.error[2], errors_.My = t.error[3];
    nextStage();
  }

  void nextStage() {
    quadrature_.reset();
    if (stage_ == kArea && !in_.volumes) stage_ = kVolumes;  // skipped
    stage_ = stage_ == kVolumes && !in_.arcs ? kDone : stage_ + 1;
    if (stage_ == kDone) CheckFinite(sums_);
  }

  IntegralInput in_;
  long evaluations_ = 0;
  TermValues values_;
  AreaIntegrands area_;
  std::unique_ptr<VolumeIntegrands> volumes_;
  std::unique_ptr<ArcIntegrand> arc_;
  TermSteps areaSteps_, volumeSteps_, arcSteps_;
  std::unique_ptr<AdaptiveQuadrature> quadrature_;
  int sign_ = 1;
  Extended lo_ = 0, hi_ = 0;
  int stage_ = kArea;
  std::u16string integrand_[2];
  bool centroidPhase_ = false;
  QuadratureSums settled_;  // the area's sums before the centroid's digits were asked for
  IntegralSums sums_, errors_;
};

namespace {

QStringList IntegralLines(const IntegralInput& in, const IntegralSums& r, const IntegralTexts& t,
                          const TextMeasurer& memo) {
  const QString s = QStringLiteral("  ");
  const QString f = FunctionSign();
  const QString widest = BlankWidthOf3(memo, t.oriented, t.absolute, t.moments, t.volumes, QString());
  const auto label = [&](const QString& text) { return PadRightToWidth(memo, widest, text); };
  const QString one = SubScriptDigits(1), two = SubScriptDigits(2);
  const auto d6 = [](Extended x) { return Digits(6, x); };
  QStringList L;
  L << QString() << s + f + one + QStringLiteral("(x) = ") + Q(in.f1);
  if (in.f2Typed) L << s + f + two + QStringLiteral("(x) = ") + Q(in.f2);
  L << QString();
  L << s + t.interval + in.aText + t.to + in.bText << QString();
  L << s + label(t.oriented) + QStringLiteral(" :  A") + one + QStringLiteral(" = ") + d6(r.A1);
  L << s + label(t.absolute) + QStringLiteral(" :  A") + two + QStringLiteral(" = ") + d6(r.A2) << QString();
  if (in.arcs) {
    const QString first = QStringLiteral(" :  L") + one + QStringLiteral("[a;b] = ") + Digits(4, r.L1);
    L << s + label(t.arcs) + PadRightToWidth(memo, QString(16, u'9'), first) + QStringLiteral("   L") + two +
             QStringLiteral("[a,b] = ") + Digits(4, r.L2)
      << QString();
  }
  if (in.moments) {
    L << s + label(t.moments) + QStringLiteral(" :  Mx = ") + d6(r.Mx);
    L << s + label(QStringLiteral(" ")) + QStringLiteral(" :  My = ") + d6(r.My) << QString();
  }
  if (in.volumes) {
    const QString pi = MulDot() + QStringLiteral("pi = ");
    L << s + label(t.volumes) + QStringLiteral(" :  Vx = ") + d6(r.VxPi) + pi + d6(r.Vx);
    L << s + label(QStringLiteral(" ")) + QStringLiteral(" :  Vy = ") + d6(r.VyPi) + pi + d6(r.Vy) << QString();
  }
  if (r.centroid) L << s + label(t.centroid) + QStringLiteral(" :  ") + Q(FormatPoint2(u"S", {r.xs, r.ys}, 16));
  return L;
}

IntegralResult Result(const IntegralRun::Job& job, const IntegralTexts& texts, const TextMeasurer& memo) {
  IntegralResult r;
  r.sums = job.sums();
  r.errors = job.errors();
  r.lines = IntegralLines(job.input(), r.sums, texts, memo);
  r.evaluations = job.evaluations();
  return r;
}

}  // namespace

IntegralResult ComputeIntegral(const IntegralInput& in, const IntegralTexts& texts, const TextMeasurer& memo,
                               IntegrandValues values) {
  IntegralRun::Job job(in, values);
  for (;;) {
    const auto next = job.advance();
    if (next == IntegralRun::Job::Next::Done) break;
    if (next == IntegralRun::Job::Next::NeedIntegrands)
      job.setIntegrands(ArcLengthIntegrand(SymbolicDerivativeOf(in.f1, 1, in.context), IntegF1Key),
                        ArcLengthIntegrand(SymbolicDerivativeOf(in.f2, 1, in.context), IntegF2Key));
  }
  return Result(job, texts, memo);
}

// The derivatives on their way: written by the worker, read once `ready` is
// set. Both hold it, so a run stopped meanwhile leaves the worker nothing
// dangling to write to.
struct IntegralRun::Pending {
  std::u16string f1, f2;
  FormulaContext context;
  DerivativeAnswer d1, d2;
  std::atomic<bool> ready{false};
};

IntegralRun::IntegralRun(IntegralInput in, IntegralTexts texts, std::shared_ptr<const TextMeasurer> memo, Done done)
    : memo_(std::move(memo)),
      texts_(std::move(texts)),
      job_(std::make_unique<Job>(in, IntegrandValues::Block)),
      done_(std::move(done)) {
  if (!in.arcs) return;
  pending_ = std::make_shared<Pending>();
  pending_->f1 = in.f1;
  pending_->f2 = in.f2;
  pending_->context = in.context;
  QThreadPool::globalInstance()->start([pending = pending_] {
    pending->d1 = SymbolicDerivativeOf(pending->f1, 1, pending->context);
    pending->d2 = SymbolicDerivativeOf(pending->f2, 1, pending->context);
    pending->ready.store(true, std::memory_order_release);
  });
}

IntegralRun::~IntegralRun() = default;

bool IntegralRun::step() {
  const auto next = job_->advance();
  if (next == Job::Next::Done) return false;
  if (next == Job::Next::NeedIntegrands) {
    if (!pending_->ready.load(std::memory_order_acquire)) {
      // Waiting: the slice goes on turning, without spinning the processor.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return true;
    }
    job_->setIntegrands(ArcLengthIntegrand(pending_->d1, IntegF1Key), ArcLengthIntegrand(pending_->d2, IntegF2Key));
    pending_.reset();
  }
  return true;
}

void IntegralRun::finish(End end, int) {
  if (end == End::Finished && done_) done_(Result(*job_, texts_, *memo_));
}

}  // namespace zw
