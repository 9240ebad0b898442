#include "topics/analysis/CurveDiscussion.h"

#include <cmath>
#include <deque>
#include <limits>
#include <memory>

#include "kernel/BasicMath.h"
#include "kernel/Evaluator.h"
#include "kernel/FormulaText.h"
#include "kernel/Format.h"
#include "kernel/KernelMessages.h"
#include "kernel/NumericDerivative.h"
#include "kernel/TextPadding.h"
#include "platform/symbolic/Derivative.h"
#include "shell/kit/Symbols.h"
#include "shell/texts/Texts.h"
#include "topics/frame/InputRejected.h"

namespace zw {

namespace {

constexpr int kMaxHalvings = 200;

QString Q(const std::u16string& s) { return QString::fromStdU16String(s); }

bool Value(const std::u16string& term, Extended x, const FormulaContext& c, Extended& v) {
  std::int32_t err = 0;
  v = 0;
  EvaluateFormula(term, v, err, x, c);
  return err == 0;
}

Extended Zeroed(Extended v, Extended below = 1e-7L) { return std::fabs(v) < below ? 0 : v; }

// The symbolic derivative of term. One too long to differentiate is refused
// on the term's field with "overflow"; any other failure with `message`, or,
// with message 0, comes back as the library's "Error" (which has no value).
std::u16string DerivativeOrRefused(const std::u16string& term, int order, const FormulaContext& c, int message) {
  const DerivativeAnswer d = SymbolicDerivativeOf(term, order, c);
  if (d.tooLong) throw InputRejected(KudisTermKey, msg::Overflow);
  if (d.failed && message != 0) throw InputRejected(KudisTermKey, message);
  return d.text;
}

}  // namespace

std::u16string DiscussionTerm(const QString& typed) {
  QString t = typed.trimmed();
  if (t.isEmpty()) t = QStringLiteral("0");
  t.replace(u',', u'.');
  return t.toStdU16String();
}

namespace {

DerivativeEstimate Extrapolated(const std::u16string& term, Extended x, const FormulaContext& context, int order,
                                Extended scale) {
  return ExtrapolatedDerivative([&](Extended t, Extended& v) { return Value(term, t, context, v); }, x, order, scale);
}

}  // namespace

Extended NumDerivative(const std::u16string& term, Extended x, const FormulaContext& context, Extended scale) {
  return Extrapolated(term, x, context, 1, scale).value;
}

Extended NumDerivative2(const std::u16string& term, Extended x, const FormulaContext& context, Extended scale) {
  return Extrapolated(term, x, context, 2, scale).value;
}

namespace {

// BisectSignChange one value of g at a time: a long term takes milliseconds
// per value, and a discussion's step must stay short.
class SignChangeBisection {
public:
  // `g` must outlive the bisection.
  SignChangeBisection(const ValueFn& g, Extended a, Extended b, Extended tol) : g_(g), a_(a), b_(b), tol_(tol) {}
  // The value at one end, or one halving; true when the bisection is over.
  bool step() {
    ++r_.evaluations;
    if (r_.evaluations == 1) {
      g_(a_, fa_);
      return false;
    }
    if (r_.evaluations == 2) {
      g_(b_, fb_);
      r_.ok = true;
      return false;
    }
    const Extended gap = std::fabs(fb_ - fa_);
    r_.x = (a_ + b_) / 2;
    Extended fm = 0;
    // A gap that does not shrink is a pole, not a zero (also when the far
    // end's value is so large that the near end's growth is lost in it).
    if (!g_(r_.x, fm) || gap >= previousGap_) {
      r_.ok = false;
      return true;
    }
    if (fm == 0 || r_.x == a_ || r_.x == b_) return true;
    previousGap_ = gap;
    if (Sgn(fa_) == Sgn(fm))
      a_ = r_.x, fa_ = fm;
    else
      b_ = r_.x, fb_ = fm;
    const Extended ulps = 4 * std::numeric_limits<Extended>::epsilon() * std::max(std::fabs(a_), std::fabs(b_));
    return std::fabs(b_ - a_) < std::max(tol_, ulps) || ++halvings_ >= kMaxHalvings;
  }
  const Bisection& result() const { return r_; }

private:
  const ValueFn& g_;
  Extended a_, b_, tol_, fa_ = 0, fb_ = 0;
  Extended previousGap_ = std::numeric_limits<Extended>::max();
  int halvings_ = 0;
  Bisection r_;
};

}  // namespace

Bisection BisectSignChange(const ValueFn& g, Extended a, Extended b, Extended tol) {
  SignChangeBisection bisection(g, a, b, tol);
  while (!bisection.step()) {
  }
  return bisection.result();
}

QString PointLine(const TextMeasurer& memo, const QString& name, Extended x, Extended y, Extended m) {
  const std::u16string text = (name + QStringLiteral("(") + Q(FormatRealSigned(6, x)) + QStringLiteral(" |") +
                               Q(FormatRealSigned(6, y)) + QStringLiteral(" ) "))
                                  .toStdU16String();
  // The point padded with its blank after it, so that a point wider than the
  // column still stands apart from its slope.
  return QStringLiteral("  ") + Q(PadRightToWidth(memo, std::u16string(24, u'w'), text)) + QStringLiteral("m = ") +
         Q(FormatRealSigned(6, m));
}

QStringList Underlined(const TextMeasurer& memo, const QString& text) {
  return UnderlineText(memo, text).split(QStringLiteral("\r\n"));
}

namespace {

// One scan over the steps [t, t + h], t = from + (k − 1)·h, k = 0 … last.
struct Scan {
  Extended from, h;
  int last;
  Extended left(int k) const { return from + (k - 1) * h; }
  Extended right(int k) const { return from + k * h; }
};

// Values of a function at the step ends; with Reuse the right end of a step
// is the next step's left end.
class StepEnds {
public:
  StepEnds(const ValueFn& g, StepValues mode, int& evaluations) : g_(g), mode_(mode), evaluations_(evaluations) {}
  void at(const Scan& s, int k, Extended& l, bool& lok, Extended& r, bool& rok) {
    if (mode_ == StepValues::Reuse && haveNext_ && nextK_ == k) {
      l = next_, lok = nextOk_;
    } else {
      lok = g_(s.left(k), l);
      ++evaluations_;
    }
    rok = g_(s.right(k), r);
    ++evaluations_;
    next_ = r, nextOk_ = rok, nextK_ = k + 1, haveNext_ = true;
  }

private:
  const ValueFn& g_;
  StepValues mode_;
  int& evaluations_;
  Extended next_ = 0;
  bool nextOk_ = false, haveNext_ = false;
  int nextK_ = 0;
};

// Whether step k changes sign. A value of exactly 0 at a shared step end
// belongs to the step it ends, and counts there only when the value one step
// further has the other sign (x² touching 0 at a step end is no crossing).
bool Crosses(const ValueFn& g, const Scan& s, int k, bool lok, Extended l, bool rok, Extended r) {
  if (!lok || !rok || Sgn(l) == Sgn(r) || (l == 0 && k > 0)) return false;
  if (r != 0 || k == s.last) return true;
  Extended beyond = 0;
  return g(s.right(k + 1), beyond) && Sgn(beyond) != Sgn(l) && Sgn(beyond) != 0;
}

}  // namespace

// The discussion's state between two steps: the values at the step ends
// that the next step reuses, where the scan is, and the lines so far.
struct CurveDiscussionSteps::State {
  State(DiscussionInput input, DiscussionTexts t, const TextMeasurer& m, StepValues v)
      : in(std::move(input)), texts(std::move(t)), memo(m), mode(v) {}
  // The scan a phase runs: zeros, extrema, inflection points.
  enum class Phase { Check, FirstDerivative, Derivatives, Zeros, Extrema, Inflections, Done };

  DiscussionInput in;
  DiscussionTexts texts;
  const TextMeasurer& memo;
  StepValues mode;
  DiscussionResult res;
  Phase phase = Phase::Check;
  bool sym1 = false, sym2 = false;
  int badTerm = 43;
  Scan scan{0, 1, 0};
  int k = 0, n = 0, minima = 0, maxima = 0, scratch = 0;
  QString f;
  ValueFn fn, d1, numD1, numD2, d2sym;
  std::unique_ptr<StepEnds> ends, dEnds;
  // The work a scan step found (bisections, then their points), in order,
  // one unit per step: each returns true when it is done. A long term takes
  // milliseconds per value, so no step takes more than a few of them.
  std::deque<std::function<bool()>> work;

  void point(const QString& name, int number, Extended x, Extended y, Extended m) {
    res.lines << PointLine(memo, name + SubScriptDigits(number), x, y, m);
    res.points.push_back({x, y});
  }
  void heading(const QString& text) { res.lines << Underlined(memo, text); }
  // The end of one scan's lines and the start of the next scan, over g.
  void nextScan(const QString& title, const ValueFn& g, Phase next) {
    res.lines << QString();
    heading(title);
    ends = std::make_unique<StepEnds>(g, mode, scratch);
    k = 0;
    phase = next;
  }
  void check();
  void firstDerivative();
  void derivatives();
  // Step k of the zero scan; the bisections it finds follow as work.
  void zeroStep();
  // The bisection of g on [a, b] as work, then `found` with its result in a step of its own.
  void bisectThen(const ValueFn& g, Extended a, Extended b, Extended tol, std::function<void(const Bisection&)> found);
  // A touching zero in [a, b], where ƒ' changes sign from sign sl, as work.
  void touchingZero(Extended a, Extended b, int sl);
  void extremumStep(int k, Extended l, Extended r);
  void inflectionStep(int k);
  // Step k of a scan for the sign changes of g: found(k, left value, right
  // value) where g changes sign; with skipAfterZero a step whose right end
  // value is exactly 0 is followed by one step left out.
  template <class Found>
  void crossingStep(const ValueFn& g, bool skipAfterZero, Found found);
};

void CurveDiscussionSteps::State::check() {
  if (!(in.to > in.from)) throw InputRejected(KudisFromKey);
  badTerm = in.term.find(u"sqr(") != std::u16string::npos ? 55 : 43;
  const FormulaContext& c = in.context;
  {
    Extended v = 0;
    std::int32_t err = 0;
    EvaluateFormula(in.term, v, err, in.from, c);
    if (err > evalerr::Math) throw InputRejected(KudisTermKey, badTerm);
  }
  sym1 = in.symbolic1, sym2 = in.symbolic1 && in.symbolic2;
}

// Each symbolic derivative of a long term takes a step of its own.
void CurveDiscussionSteps::State::firstDerivative() {
  if (sym1) res.d1 = DerivativeOrRefused(in.term, 1, in.context, badTerm);
}

void CurveDiscussionSteps::State::derivatives() {
  const FormulaContext& c = in.context;
  if (sym2) res.d2 = DerivativeOrRefused(res.d1, 1, c, badTerm);
  Extended h = std::fabs((in.to - in.from) / DiscussionSteps);
  if (h == 0) h = 1;
  scan = Scan{in.from, h, 0};
  // Rounding must not drop the step that ends at the range's end.
  while (scan.last < 4 * DiscussionSteps && scan.right(scan.last + 1) <= in.to + h * 1e-9L) ++scan.last;

  f = FunctionSign();
  QStringList& L = res.lines;
  heading(texts.function);
  L << QStringLiteral("  ") + f + QStringLiteral("(x) = ") + Q(in.term);
  L << QStringLiteral("  ") + texts.range + QStringLiteral("  ") + in.fromText.trimmed() + QStringLiteral("  ") +
           texts.to + QStringLiteral("  ") + in.toText.trimmed();
  L << QString();
  if (sym1) {
    heading(texts.derivatives);
    L << QStringLiteral("  ") + f + QStringLiteral("'(x) = ") + Q(res.d1);
    if (sym2) L << QStringLiteral("  ") + f + QStringLiteral("\"(x) = ") + Q(res.d2);
    L << QString();
  }

  int& evals = res.evaluations;
  fn = [this, &evals](Extended x, Extended& v) {
    ++evals;
    return Value(in.term, x, in.context, v);
  };
  // The symbolic derivatives wherever the library gave them (also for the
  // slopes at zeros and the touching zeros), else the extrapolated ones. An
  // estimate no larger than its own error has no sign: it counts as 0, so
  // the rounding noise of a line's ƒ'' finds no inflection point.
  const auto extrapolated = [this, &evals](int order) {
    return [this, &evals, order](Extended x, Extended& v) {
      const DerivativeEstimate e = Extrapolated(in.term, x, in.context, order, scan.h);
      evals += e.evaluations;
      v = std::fabs(e.value) <= e.error ? 0 : e.value;
      return true;
    };
  };
  numD1 = extrapolated(1);
  numD2 = extrapolated(2);
  d1 = [this, &evals](Extended x, Extended& v) {
    if (!sym1) return numD1(x, v);
    ++evals;
    return Value(res.d1, x, in.context, v);
  };
  d2sym = [this, &evals](Extended x, Extended& v) {
    ++evals;
    return Value(res.d2, x, in.context, v);
  };
  // Zeros: sign changes of ƒ, and touching zeros where ƒ' changes sign.
  heading(texts.zeros);
  ends = std::make_unique<StepEnds>(fn, mode, scratch);
  dEnds = std::make_unique<StepEnds>(d1, mode, scratch);
}

void CurveDiscussionSteps::State::bisectThen(const ValueFn& g, Extended a, Extended b, Extended tol,
                                             std::function<void(const Bisection&)> found) {
  auto bisection = std::make_shared<SignChangeBisection>(g, a, b, tol);
  work.push_back([bisection, found = std::move(found), over = false]() mutable {
    if (!over) {
      over = bisection->step();
      return false;
    }
    found(bisection->result());
    return true;
  });
}

void CurveDiscussionSteps::State::zeroStep() {
  Extended fl = 0, fr = 0, dl = 0, dr = 0;
  bool lok = false, rok = false, dlok = false, drok = false;
  ends->at(scan, k, fl, lok, fr, rok);
  dEnds->at(scan, k, dl, dlok, dr, drok);
  // A zero exactly at a shared step end belongs to the step it ends.
  if (Crosses(fn, scan, k, lok, fl, rok, fr))
    bisectThen(fn, scan.left(k), scan.right(k), 1e-8L, [this](const Bisection& b) {
      Extended y = 0;
      Extended m = 0;
      if (b.ok && fn(b.x, y) && RoundDecimals(1, y) == 0) {
        d1(b.x, m);
        point(QStringLiteral("N"), ++n, Zeroed(b.x), 0, Zeroed(m));
      }
    });
  if (Crosses(d1, scan, k, dlok, dl, drok, dr)) touchingZero(scan.left(k), scan.right(k), Sgn(dl));
}

void CurveDiscussionSteps::State::touchingZero(Extended a, Extended b, int sl) {
  struct Touch {
    Extended a, b;
    int sl, i = 0;
    bool over = false;
  };
  // Each halving takes three values of ƒ and a step of its own.
  work.push_back([this, t = Touch{a, b, sl}]() mutable {
    if (!t.over) {
      const Extended mid = (t.a + t.b) / 2;
      if (!(t.i < kMaxHalvings && std::fabs(t.b - t.a) >= 1e-8L) || mid == t.a || mid == t.b) {
        t.over = true;
        return false;
      }
      Extended dm = 0;
      d1(mid, dm);
      // A slope of exactly 0: the extremum is found.
      if (Sgn(dm) == 0) {
        t.a = mid;
        t.over = true;
        return false;
      }
      (Sgn(dm) == t.sl ? t.a : t.b) = mid;
      ++t.i;
      return false;
    }
    Extended y = 0;
    Extended m = 0;
    if (fn(t.a, y) && RoundDecimals(8, y) == 0) {
      d1(t.a, m);
      point(QStringLiteral("N"), ++n, Zeroed(t.a), 0, Zeroed(m));
    }
    return true;
  });
}

template <class Found>
void CurveDiscussionSteps::State::crossingStep(const ValueFn& g, bool skipAfterZero, Found found) {
  Extended l = 0, r = 0;
  bool lok = false, rok = false;
  ends->at(scan, k, l, lok, r, rok);
  if (Crosses(g, scan, k, lok, l, rok, r)) found(k, l, r);
  if (skipAfterZero && rok && r == 0) ++k;
}

void CurveDiscussionSteps::State::extremumStep(int at, Extended l, Extended r) {
  const ValueFn& g = sym1 ? d1 : numD1;
  const bool minimum = Sgn(l) < Sgn(r);
  bisectThen(g, scan.left(at), scan.right(at), 1e-8L, [this, minimum](const Bisection& b) {
    if (!b.ok) return;
    Extended y = 0, m = 0;
    fn(b.x, y);
    if (sym1) d1(b.x, m);
    point(minimum ? QStringLiteral("T") : QStringLiteral("H"), minimum ? ++minima : ++maxima, Zeroed(b.x), Zeroed(y),
          Zeroed(m));
  });
}

void CurveDiscussionSteps::State::inflectionStep(int at) {
  const ValueFn& g = sym2 ? d2sym : numD2;
  bisectThen(g, scan.left(at), scan.right(at), sym2 ? 1e-8L : 1e-9L, [this](const Bisection& b) {
    if (!b.ok) return;
    Extended y = 0, m = 0;
    fn(b.x, y);
    d1(b.x, m);
    point(QStringLiteral("W"), ++n, Zeroed(b.x, sym2 ? 1e-7L : 1e-6L), Zeroed(y), Zeroed(m));
  });
}

CurveDiscussionSteps::CurveDiscussionSteps(DiscussionInput in, DiscussionTexts texts, const TextMeasurer& memo,
                                           StepValues values)
    : s_(std::make_unique<State>(std::move(in), std::move(texts), memo, values)) {}

CurveDiscussionSteps::~CurveDiscussionSteps() = default;

bool CurveDiscussionSteps::step() {
  State& s = *s_;
  using Phase = State::Phase;
  // The work a scan step found comes before the scan goes on.
  if (!s.work.empty()) {
    if (s.work.front()()) s.work.pop_front();
    return true;
  }
  switch (s.phase) {
    case Phase::Check:
      s.check();
      s.phase = Phase::FirstDerivative;
      return true;
    case Phase::FirstDerivative:
      s.firstDerivative();
      s.phase = Phase::Derivatives;
      return true;
    case Phase::Derivatives:
      s.derivatives();
      s.k = 0;
      s.phase = Phase::Zeros;
      return true;
    case Phase::Zeros:
      if (s.k <= s.scan.last) {
        s.zeroStep();
        ++s.k;
        return true;
      }
      // Extrema: sign changes of ƒ'.
      s.nextScan(s.texts.extrema, s.sym1 ? s.d1 : s.numD1, Phase::Extrema);
      return true;
    case Phase::Extrema:
      if (s.k <= s.scan.last) {
        s.crossingStep(s.sym1 ? s.d1 : s.numD1, false, [&](int k, Extended l, Extended r) { s.extremumStep(k, l, r); });
        ++s.k;
        return true;
      }
      // Inflection points: sign changes of ƒ''.
      s.nextScan(s.texts.inflections, s.sym2 ? s.d2sym : s.numD2, Phase::Inflections);
      s.n = 0;
      return true;
    case Phase::Inflections:
      if (s.k <= s.scan.last) {
        // A numeric ƒ'' of exactly 0 at a step's end: the next step starts one h further on.
        s.crossingStep(s.sym2 ? s.d2sym : s.numD2, !s.sym2, [&](int k, Extended, Extended) { s.inflectionStep(k); });
        ++s.k;
        return true;
      }
      s.res.lines << QString();
      s.phase = Phase::Done;
      return false;
    case Phase::Done:
      return false;
  }
  return false;
}

const DiscussionResult& CurveDiscussionSteps::result() const { return s_->res; }

DiscussionResult CurveDiscussionSteps::takeResult() { return std::move(s_->res); }

DiscussionResult DiscussCurve(const DiscussionInput& in, const DiscussionTexts& texts, const TextMeasurer& memo,
                              StepValues mode) {
  CurveDiscussionSteps steps(in, texts, memo, mode);
  while (steps.step()) {
  }
  return steps.takeResult();
}

// ----- value table

int ValueTableRows(Extended from, Extended to, Extended step, const char* stepKey) {
  if (!(step > 0) || from + step == from) throw InputRejected(stepKey);
  const Extended rows = std::floor((to - from) / step) + 1;
  if (!(rows <= MaxTableRows)) throw InputRejected(stepKey);
  return rows < 0 ? 0 : int(rows);
}

Extended ValueTableStep(Extended from, Extended to) {
  if (from == to) return 1;
  const Extended span = std::fabs(to - from) / 16;
  for (int k = 10; k > -4900; --k) {
    const Extended p = std::pow(10.0L, Extended(k));
    if (p <= span) return p;
  }
  return 1;
}

QStringList KudisValueTable(const ValueTableInput& in, const QString& fromWord, const QString& toWord,
                            const TextMeasurer& memo) {
  // The rows are taken at once: the measurer outlives them.
  return KudisValueTableRows(in, fromWord, toWord, std::shared_ptr<const TextMeasurer>(&memo, [](const TextMeasurer*) {}))
      .all();
}

TableRows KudisValueTableRows(const ValueTableInput& in, const QString& fromWord, const QString& toWord,
                              std::shared_ptr<const TextMeasurer> measurer) {
  const TextMeasurer& memo = *measurer;
  const int rows = ValueTableRows(in.from, in.to, in.step, TableStepKey);
  const FormulaContext& c = in.context;
  const bool sym1 = in.symbolic1, sym2 = in.symbolic1 && in.symbolic2;
  const std::u16string d1 =
      !sym1 ? std::u16string() : in.derivativesKnown ? in.d1 : DerivativeOrRefused(in.term, 1, c, 0);
  const std::u16string d2 =
      !sym2 ? std::u16string() : in.derivativesKnown ? in.d2 : DerivativeOrRefused(in.term, 2, c, 0);
  const std::u16string column = EmDashesForWidth(memo, 7 * memo.textWidth(u"\u2014"));
  auto cell = [measurer, column](const QString& s) {
    return Q(PadRightToWidth(*measurer, column, s.toStdU16String()));
  };
  const QString sep = QStringLiteral("   ");
  const QString f = FunctionSign();
  TableRows out;
  QStringList& L = out.head;
  L << QString() << QStringLiteral("  ") + f + QStringLiteral("(x) = ") + Q(in.term);
  L << QStringLiteral("  ") + fromWord + QStringLiteral(" ") + in.fromText.trimmed() + QStringLiteral(" ") + toWord +
           QStringLiteral(" ") + in.toText.trimmed();
  L << QString();
  L << QStringLiteral("     ") + cell(QStringLiteral("x:")) + sep + cell(f + QStringLiteral("(x):")) + sep +
           cell(f + QStringLiteral("'(x):")) + sep + cell(f + QStringLiteral("\"(x):"));
  L << QStringLiteral("  ") + Q(column) + sep + Q(column) + sep + Q(column) + sep + Q(column);
  out.count = rows;
  out.row = [in, c, sym1, sym2, d1, d2, cell, sep](int i) {
    const QString none = QStringLiteral("---");
    const Extended x = in.from + i * in.step;
    Extended y = 0, y1 = 0, y2 = 0;
    const bool ok0 = Value(in.term, x, c, y);
    bool ok1 = ok0, ok2 = ok0;
    if (sym1) ok1 = Value(d1, x, c, y1) && ok0;
    else y1 = NumDerivative(in.term, x, c, in.step);
    if (sym2) ok2 = Value(d2, x, c, y2) && ok1;
    else y2 = NumDerivative2(in.term, x, c, in.step), ok2 = ok1;
    auto v = [&](bool ok, Extended value) { return cell(ok ? Q(FormatRealSigned(in.digits, value)) : none); };
    return QStringLiteral("    ") + cell(Q(FormatReal(8, x))) + sep + v(ok0, y) + sep + v(ok1, y1) + sep + v(ok2, y2);
  };
  return out;
}

}  // namespace zw
