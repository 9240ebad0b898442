#include "topics/analysis/Newton.h"

#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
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
#include "kernel/SequenceTerms.h"
#include "kernel/TextPadding.h"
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

// An iterate as computed, rounded once to eight digits.
QString Digits8(Extended x) {
  return QString::fromStdU16String(std::isfinite(x) ? FormatReal(8, ExactOf(x)) : FormatReal(8, x));
}

// Encloses a term at the binary float x itself.
EncloseAtBits TermAt(const FormulaTree& tree, Extended x, const FormulaContext& context) {
  return [&tree, x, context](long bits, BoundFailure& failure) {
    WideTermInput in;
    in.precision = bits;
    in.context = context;
    in.variables = true;
    in.x = x;
    return EncloseTermWide(tree, in, failure);
  };
}

// A term's value at x with the digits its bound makes certain (at most
// eight; 0 where it is 0 beyond every number shown), "---" where it has no
// certain digit there.
QString CertainDigits8(const FormulaTree& tree, Extended x, const FormulaContext& context) {
  if (tree.root < 0) return QStringLiteral("---");
  return QString::fromStdU16String(GrowingRealText(TermAt(tree, x, context), 8).value_or(u"---"));
}

// Whether the term's value at x is proven to round to 0 at ten decimals
// (|f(x)| < 5·10^-11); a value the enclosures cannot place is not.
bool ProvenZeroAtTenDecimals(const FormulaTree& tree, Extended x, const FormulaContext& context) {
  const Rational h(BigInteger(1), BigInteger(20000000000));  // 5·10^-11
  const auto inside = [&h](const WideInterval& v) { return -h < ExactOfWide(v.lo) && ExactOfWide(v.hi) < h; };
  const auto outside = [&h](const WideInterval& v) { return ExactOfWide(v.lo) >= h || ExactOfWide(v.hi) <= -h; };
  const GrowingEnclosure g = EncloseGrowing(TermAt(tree, x, context), [&](const WideInterval& v) {
    return v.finite() && (inside(v) || outside(v));
  });
  return g.zero || (g.value && g.value->finite() && inside(*g.value));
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
// once the derivative is known. The lines are laid out at the end, when the
// widest value of each column is known.
class NewtonRun::Table {
public:
  Table(const QString& term, Extended x0, const TextMeasurer& memo, QString divergentText)
      : memo_(memo), divergent_(std::move(divergentText)), term_(term) {
    radians_ = RadiansContext();
    f0_ = term.toStdU16String();
    std::int32_t err = 0;
    Value(f0_, x0, radians_, err);
    if (err > evalerr::Math || !ParseFormulaTree(f0_, f0Tree_)) throw InputRejected(NewtonTermKey, msg::SyntaxError);
    if (err == evalerr::Math) throw InputRejected(NewtonStartKey, msg::InvalidInput);
    x0_ = x_ = x0;
    // The start value is a zero (at ten decimals) only where that is proven.
    done_ = ProvenZeroAtTenDecimals(f0Tree_, x0, radians_);
  }

  const FormulaContext& context() const { return radians_; }
  const std::u16string& term() const { return f0_; }
  bool done() const { return done_; }

  void setDerivative(DerivativeAnswer f1) {
    // A term too long to differentiate, or whose iteration term would grow
    // too long to evaluate, is refused with "overflow". A derivative the
    // library cannot give reads as no term: the table ends divergent.
    if (f1.tooLong || f0_.size() + f1.text.size() + 6 > MaxBuiltTermLength)
      throw InputRejected(NewtonTermKey, msg::Overflow);
    f1_ = std::move(f1.text);
    if (!f1_.empty() && !ParseFormulaTree(f1_, f1Tree_)) f1Tree_ = FormulaTree();
    iteration_ = u"x-(" + f0_ + u")/(" + f1_ + u")";
  }

  // The next iterate; false when the table is complete.
  bool next() {
    if (done_) return false;
    ++i_;
    std::int32_t err = 0;
    const Extended next = Value(iteration_, x_, radians_, err);
    if (err != evalerr::Ok) {
      tail_ = s_ + divergent_;
      return finishTable();
    }
    const QString text = Digits8(next);
    const QString label = QStringLiteral("x") + SubScriptDigits(i_) + QStringLiteral(" = ");
    if (i_ == NewtonMaxSteps && text != previous_) {
      tail_ = s_ + label + QStringLiteral(" ...");
      return finishTable();
    }
    // f and f' at the iterate the step was taken from, enclosed at that
    // float itself: digits only where they are certain.
    rows_.push_back({label + text, CertainDigits8(f0Tree_, x_, radians_), CertainDigits8(f1Tree_, x_, radians_), x_});
    if (text == previous_) return finishTable();
    previous_ = text;
    x_ = next;
    return true;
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
    r.lines << s_ + QStringLiteral("x") + SubScriptDigits(0) + QStringLiteral(" = ") + Digits8(x0_);
    for (const Row& row : rows_)
      r.lines << s_ + PadRightToWidth(memo_, xColumn, row.x) + s_ + PadRightToWidth(memo_, vColumn, row.y) + s_ +
                     PadRightToWidth(memo_, vColumn, row.d) + s_;
    if (!tail_.isEmpty()) r.lines << tail_;
    r.last = x_;
    for (const Row& row : rows_) r.valuesAt.push_back(row.at);
    return r;
  }

private:
  struct Row {
    QString x, y, d;
    Extended at = 0;  // the iterate y and d are taken at
  };

  bool finishTable() {
    done_ = true;
    return false;
  }

  const TextMeasurer& memo_;
  QString divergent_;
  QString term_;
  FormulaContext radians_;
  std::u16string f0_, f1_, iteration_;
  FormulaTree f0Tree_, f1Tree_;  // the term and its derivative, enclosed at each iterate
  const QString s_ = QStringLiteral("   ");
  std::vector<Row> rows_;
  QString previous_;
  QString tail_;  // " ..." after 30 steps, or the divergence message
  Extended x0_ = 0, x_ = 0;
  int i_ = 0;
  bool done_ = false;
};

NewtonResult NewtonIteration(const QString& term, Extended x0, const TextMeasurer& memo, const QString& divergentText) {
  NewtonRun::Table table(term, x0, memo, divergentText);
  if (!table.done()) table.setDerivative(SymbolicDerivativeOf(table.term(), 1, table.context()));
  while (table.next()) {
  }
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

NewtonRun::NewtonRun(const QString& term, Extended x0, std::shared_ptr<const TextMeasurer> memo,
                     const QString& divergentText, Done done)
    : memo_(std::move(memo)), table_(std::make_unique<Table>(term, x0, *memo_, divergentText)), done_(std::move(done)) {
  if (table_->done()) return;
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
  if (pending_) {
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
