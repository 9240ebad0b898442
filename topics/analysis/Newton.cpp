#include "topics/analysis/Newton.h"

#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include "kernel/BasicMath.h"
#include "kernel/CalcFailure.h"
#include "topics/frame/InputRejected.h"
#include "kernel/Evaluator.h"
#include "kernel/ExactNumber.h"
#include "kernel/FormulaContext.h"
#include "kernel/Format.h"
#include "kernel/FormulaTree.h"
#include "kernel/GrowingEnclosure.h"
#include "kernel/PiRational.h"
#include "kernel/SequenceTerms.h"
#include "kernel/TextPadding.h"
#include "kernel/TypedReal.h"
#include "kernel/WideInterval.h"
#include "kernel/WideTerm.h"
#include "shell/Fonts.h"
#include "common/TextMeasurer.h"
#include "platform/symbolic/Derivative.h"
#include "shell/kit/Symbols.h"
#include "topics/analysis/CurveKit.h"

namespace zw {

namespace {

Extended Value(const std::u16string& term, Extended x, const FormulaContext& context, std::int32_t& err) {
  Extended v = 0;
  EvaluateFormula(term, v, err, x, context);
  return v;
}

// An iterate, a binary float, rounded once to eight digits.
QString Digits8(Extended x) {
  return QString::fromStdU16String(std::isfinite(x) ? FormatReal(8, ExactOf(x)) : FormatReal(8, x));
}

// Encloses a term with X at the point x itself (a typed π/4 as well as an
// iterate, a binary float).
EncloseAtBits TermAt(const FormulaTree& tree, const TypedReal& x, const FormulaContext& context) {
  return [&tree, x, context](long bits, BoundFailure& failure) -> std::optional<WideInterval> {
    const std::optional<WideInterval> at = x.enclose(bits);
    if (!at) {
      failure = BoundFailure::Unknown;
      return std::nullopt;
    }
    WideTermInput in;
    in.precision = bits;
    in.context = context;
    in.variables = true;
    in.xRange = &*at;
    return EncloseTermWide(tree, in, failure);
  };
}

// The point x itself as a value of X (its enclosure).
EncloseAtBits PointAt(const TypedReal& x) {
  return [x](long bits, BoundFailure& failure) {
    std::optional<WideInterval> v = x.enclose(bits);
    if (!v) failure = BoundFailure::Unknown;
    return v;
  };
}

// |f| < 5·10^-11: f rounds to 0 at ten decimals; the enclosure decides
// once it lies wholly within or wholly without.
const Rational& TenDecimalsHalf() {
  static const Rational h(BigInteger(1), BigInteger(20000000000));
  return h;
}
bool WithinTenDecimals(const WideInterval& v) {
  return v.finite() && -TenDecimalsHalf() < ExactOfWide(v.lo) && ExactOfWide(v.hi) < TenDecimalsHalf();
}
bool DecidedAtTenDecimals(const WideInterval& v) {
  return v.finite() && (WithinTenDecimals(v) || ExactOfWide(v.lo) >= TenDecimalsHalf() ||
                        ExactOfWide(v.hi) <= -TenDecimalsHalf());
}

// The extended real nearest to the enclosed value, once every value of the
// enclosure has the same one.
bool OneNearestExtended(const WideInterval& v) {
  return v.finite() && mpfr_get_ld(v.lo.get(), MPFR_RNDN) == mpfr_get_ld(v.hi.get(), MPFR_RNDN);
}
// That extended real (next to the value where the most bits leave a tie
// open); NaN where the enclosure gave no value: the step is not defined.
Extended NearestOf(const GrowingEnclosure& g) {
  if (g.zero) return 0;
  if (!g.value || !g.value->finite()) return std::numeric_limits<Extended>::quiet_NaN();
  WideReal mid(mpfr_get_prec(g.value->lo.get()) + 2);
  mpfr_add(mid.get(), g.value->lo.get(), g.value->hi.get(), MPFR_RNDN);
  mpfr_div_2ui(mid.get(), mid.get(), 1, MPFR_RNDN);
  return mpfr_get_ld(mid.get(), MPFR_RNDN);
}

// A value's text at eight digits, as many of them as are certain; "---"
// where it has none there.
QString CellText(const GrowingSteps& g) {
  return QString::fromStdU16String(GrowingResultText(g.result(), 8).value_or(u"---"));
}

}  // namespace

QString NewtonTermText(const QString& typed) {
  QString t = typed;
  return t.replace(u',', u'.');
}

void ReadNewtonTerm(const QString& typed) {
  // The iteration reads its terms in radians whatever the program's setting.
  if (!TermReads(NewtonTermText(typed).toStdU16String(), RadiansContext()))
    throw InputRejected(NewtonTermKey, msg::SyntaxError);
}

// The table as it grows: the start value, then one iterate after the other
// once the derivative is known. Every number it shows comes from an
// enclosure at the point itself, a part at a time (one precision of one
// enclosure a step), so that no step of a long term takes long: the start
// value's digits and whether it is a zero; then, row by row, f and f' at
// the iterate and the next iterate, the extended real nearest to
// x − f(x)/f'(x) there. The lines are laid out at the end, when the widest
// value of each column is known.
class NewtonRun::Table {
public:
  Table(const QString& term, const TableNumber& x0, const TextMeasurer& memo, QString divergentText)
      : memo_(memo), divergent_(std::move(divergentText)), term_(term) {
    radians_ = RadiansContext();
    f0_ = term.toStdU16String();
    std::int32_t err = 0;
    Value(f0_, x0.x, radians_, err);
    if (err > evalerr::Math || !ParseFormulaTree(f0_, f0Tree_)) throw InputRejected(NewtonTermKey, msg::SyntaxError);
    if (err == evalerr::Math) throw InputRejected(NewtonStartKey, msg::InvalidInput);
    at_ = x0.real();
    x_ = x0.x;
    // A rational start value rounded once (a tie at eight digits as any
    // other); a term with the digits its enclosure makes certain.
    if (const std::optional<Rational> exact = at_.rational()) {
      x0Text_ = QString::fromStdU16String(FormatReal(8, *exact));
      startZeroCheck();
    } else {
      begin(Stage::Start, GrowingTextSteps(PointAt(at_), 8));
    }
  }

  const FormulaContext& context() const { return radians_; }
  const std::u16string& term() const { return f0_; }
  // Whether the steps wait for the derivative.
  bool wantsDerivative() const { return stage_ == Stage::Derivative; }

  void setDerivative(DerivativeAnswer f1) {
    // A term too long to differentiate, or whose iteration term would grow
    // too long to evaluate, is refused with "overflow". A derivative the
    // library cannot give reads as no term: the table ends divergent.
    if (f1.tooLong || f0_.size() + f1.text.size() + 6 > MaxBuiltTermLength)
      throw InputRejected(NewtonTermKey, msg::Overflow);
    f1_ = std::move(f1.text);
    if (f1.failed || f1_.empty() || !ParseFormulaTree(f1_, f1Tree_)) f1Tree_ = FormulaTree();
    iteration_ = u"x-(" + f0_ + u")/(" + f1_ + u")";
    if (!ParseFormulaTree(iteration_, iterationTree_)) iterationTree_ = FormulaTree();
    i_ = 1;
    begin(Stage::Value, GrowingTextSteps(TermAt(f0Tree_, at_, radians_), 8));
  }

  // One part of the work; false when the table is complete.
  bool next() {
    switch (stage_) {
      case Stage::Start:
        if (!cell_->step()) return true;
        x0Text_ = CellText(*cell_);
        startZeroCheck();
        return true;
      case Stage::StartZero: {
        if (!cell_->step()) return true;
        const GrowingEnclosure& g = cell_->result();
        if (g.zero || (g.value && WithinTenDecimals(*g.value))) return finishTable();
        stage_ = Stage::Derivative;
        cell_.reset();
        return true;
      }
      case Stage::Derivative:
        return true;  // setDerivative() goes on
      case Stage::Value:
        if (!exactAtStart(f0Tree_, y_, value_)) {
          if (!cell_->step()) return true;
          y_ = CellText(*cell_);
          value_ = cell_->result();
        }
        begin(Stage::Slope, GrowingTextSteps(TermAt(f1Tree_, at_, radians_), 8));
        return true;
      case Stage::Slope: {
        GrowingEnclosure slope;
        if (!exactAtStart(f1Tree_, d_, slope)) {
          if (!cell_->step()) return true;
          d_ = CellText(*cell_);
          slope = cell_->result();
        }
        // Where f or f' has no value at the iterate, or f' is 0 there, the
        // step has none.
        if (!value_.value && !value_.zero) return divergent();
        if (slope.zero || !slope.value) return divergent();
        begin(Stage::Step, GrowingSteps(TermAt(iterationTree_, at_, radians_), &OneNearestExtended));
        return true;
      }
      case Stage::Step:
        if (!cell_->step()) return true;
        return took(NearestOf(cell_->result()));
      case Stage::Done:
        return false;
    }
    return false;
  }

  NewtonResult result() const {
    const QString f = FunctionSign();
    NewtonResult r;
    r.lines << s_ + f + QStringLiteral("(x) = ") + term_ << QString();
    // A column is as wide as its widest entry and a blank, never narrower
    // than the eight (x) or six (values) em dashes of its head, so that no
    // value runs into the next column.
    const int dash = memo_.textWidth(u"\u2014"), blank = memo_.textWidth(u" ");
    int xWidth = 8 * dash, vWidth = 6 * dash;
    for (const Row& row : rows_) {
      xWidth = std::max(xWidth, textWidthOf(memo_, row.x) + blank);
      vWidth = std::max({vWidth, textWidthOf(memo_, row.y) + blank, textWidthOf(memo_, row.d) + blank});
    }
    // Whole em dashes, so that the head's rule is as wide as the column.
    const auto rule = [&](int width) {
      return QString::fromStdU16String(EmDashesForWidth(memo_, dash > 0 ? (width + dash - 1) / dash * dash : width));
    };
    const QString xColumn = rule(xWidth), vColumn = rule(vWidth);
    r.lines << s_ + PadCenterToWidth(memo_, xColumn, QStringLiteral("x:")) + s_ +
                   PadCenterToWidth(memo_, vColumn, f + QStringLiteral("(x):")) + s_ +
                   PadCenterToWidth(memo_, vColumn, f + QStringLiteral("'(x):"));
    r.lines << s_ + xColumn + s_ + vColumn + s_ + vColumn + s_;
    r.lines << s_ + QStringLiteral("x") + SubScriptDigits(0) + QStringLiteral(" = ") + x0Text_;
    for (const Row& row : rows_)
      r.lines << s_ + PadRightToWidth(memo_, xColumn, row.x) + s_ + PadRightToWidth(memo_, vColumn, row.y) + s_ +
                     PadRightToWidth(memo_, vColumn, row.d) + s_;
    if (!tail_.isEmpty()) r.lines << tail_;
    r.last = x_;
    for (const Row& row : rows_) r.valuesAt.push_back(row.at);
    return r;
  }

private:
  enum class Stage { Start, StartZero, Derivative, Value, Slope, Step, Done };
  struct Row {
    QString x, y, d;
    TypedReal at;  // the point y and d are taken at
  };

  void begin(Stage stage, GrowingSteps steps) {
    stage_ = stage;
    exactTried_ = false;
    cell_ = std::make_unique<GrowingSteps>(std::move(steps));
  }

  // A term's value at a rational start value where it is rational there
  // (x² − 2 at 0.1 is −1.99, which no enclosure of 0.1 shows at eight
  // digits): its text and value; nothing proven not defined there gives no
  // value. False where the enclosure is to decide (an iterate, a binary
  // float, encloses as the point it is).
  bool exactAtStart(const FormulaTree& tree, QString& text, GrowingEnclosure& g) {
    if (i_ != 1 || tree.root < 0 || exactTried_) return false;
    exactTried_ = true;
    const std::optional<PiRational> x = at_.exact();
    if (!x || !x->isRational()) return false;
    BoundFailure failure = BoundFailure::None;
    const std::optional<PiRational> v = ExactPiValue(tree, &*x, radians_, failure);
    g = GrowingEnclosure{};
    if (!v) {
      if (failure != BoundFailure::Domain) return false;
      g.failure = failure;
      text = QStringLiteral("---");
      return true;
    }
    if (!v->isRational()) return false;
    g.value = WideIntervalOf(v->a, GrowingFirstBits);
    g.zero = v->a == 0;
    text = QString::fromStdU16String(FormatReal(8, v->a));
    return true;
  }

  // The start value is a zero where f is proven to round to 0 at ten
  // decimals there.
  void startZeroCheck() { begin(Stage::StartZero, GrowingSteps(TermAt(f0Tree_, at_, radians_), &DecidedAtTenDecimals)); }

  // The row of the step to `next` (NaN: the step has no value).
  bool took(Extended next) {
    if (!std::isfinite(next)) return divergent();
    const QString text = Digits8(next);
    const QString label = QStringLiteral("x") + SubScriptDigits(i_) + QStringLiteral(" = ");
    if (i_ == NewtonMaxSteps && text != previous_) {
      tail_ = s_ + label + QStringLiteral(" ...");
      return finishTable();
    }
    rows_.push_back({label + text, y_, d_, at_});
    if (text == previous_) return finishTable();
    previous_ = text;
    x_ = next;
    at_ = TypedReal(ExactOf(next));
    ++i_;
    begin(Stage::Value, GrowingTextSteps(TermAt(f0Tree_, at_, radians_), 8));
    return true;
  }

  bool divergent() {
    tail_ = s_ + divergent_;
    return finishTable();
  }

  bool finishTable() {
    stage_ = Stage::Done;
    cell_.reset();
    return false;
  }

  const TextMeasurer& memo_;
  QString divergent_;
  QString term_;
  FormulaContext radians_;
  std::u16string f0_, f1_, iteration_;
  // The term, its derivative and the iteration term, enclosed at each point.
  FormulaTree f0Tree_, f1Tree_, iterationTree_;
  const QString s_ = QStringLiteral("   ");
  Stage stage_ = Stage::Start;
  std::unique_ptr<GrowingSteps> cell_;  // the enclosure under way
  GrowingEnclosure value_;              // f at the current point
  QString x0Text_, y_, d_;
  std::vector<Row> rows_;
  QString previous_;
  QString tail_;  // " ..." after 30 steps, or the divergence message
  TypedReal at_;  // the current point: the start value as typed, then each iterate
  Extended x_ = 0;
  int i_ = 0;
  bool exactTried_ = false;  // exactAtStart() was asked for the enclosure under way
};

NewtonResult NewtonIteration(const QString& term, const TableNumber& x0, const TextMeasurer& memo,
                             const QString& divergentText) {
  NewtonRun::Table table(term, x0, memo, divergentText);
  while (table.next())
    if (table.wantsDerivative()) table.setDerivative(SymbolicDerivativeOf(table.term(), 1, table.context()));
  return table.result();
}

// The derivative on its way: written by the worker, read once `ready` is set.
// Both hold it, so a run that is stopped meanwhile leaves the worker nothing
// dangling to write to.
struct NewtonRun::Pending {
  std::u16string term;
  FormulaContext context;
  DerivativeAnswer derivative;
  std::atomic<bool> ready{false};
};

NewtonRun::NewtonRun(const QString& term, const TableNumber& x0, std::shared_ptr<const TextMeasurer> memo,
                     const QString& divergentText, Done done)
    : memo_(std::move(memo)), table_(std::make_unique<Table>(term, x0, *memo_, divergentText)), done_(std::move(done)) {
  // The derivative is under way while the steps take the start value.
  pending_ = std::make_shared<Pending>();
  pending_->term = table_->term();
  pending_->context = table_->context();
  QThreadPool::globalInstance()->start([pending = pending_] {
    pending->derivative = SymbolicDerivativeOf(pending->term, 1, pending->context);
    pending->ready.store(true, std::memory_order_release);
  });
}

NewtonRun::~NewtonRun() = default;

bool NewtonRun::step() {
  if (table_->wantsDerivative()) {
    if (!pending_->ready.load(std::memory_order_acquire)) {
      // Waiting: the slice goes on turning, without spinning the processor.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return true;
    }
    table_->setDerivative(std::move(pending_->derivative));
    pending_.reset();
    return true;
  }
  return table_->next();
}

void NewtonRun::finish(End end, int) {
  if (end == End::Finished && done_) done_(table_->result());
}

}  // namespace zw
