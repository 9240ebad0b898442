/*
 * Four polynomial topic windows built on PolyTopicWindow: division, gcd and lcm, factorisation,
 * and shift or stretch. Each constructor passes its layout options to the base and then calls
 * initTopic(). Each compute() takes the rows from polynomials(), hands them to the matching
 * builder with the current label texts, and gives the outcome to showResult. The shift and stretch
 * window also has two factor fields and a mode switch. readExtraInputs turns the field texts into
 * u_ and v_, which compute() then uses. FactorKeys sends Enter and Tab from these fields to the
 * window.
 */
#include "topics/analysis/PolyDivWindow.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "kernel/CalcFailure.h"
#include "kernel/Fraction.h"
#include "shell/Metrics.h"
#include "shell/commands/Commands.h"
#include "shell/kit/InputRows.h"
#include "shell/texts/Texts.h"
#include "topics/frame/InputRejected.h"

namespace zw {

// ----- division --------------------------------------------------------------

TFPolyDiv::TFPolyDiv(QWidget* owner)
    : PolyTopicWindow(owner, ClassName, {.polynomials = 2, .rowHeads = true, .decimalBox = true, .tabComputes = true}) {
  initTopic();
}

void TFPolyDiv::compute() {
  // The memo font measures the label widths, so the right-aligned heads line up as they will be
  // shown. PolyDivLabels::current() fetches its texts on each computation.
  showResult(PolyDivision(polynomials()[0], polynomials()[1], decimal(), FontTextMeasurer(memoFont()),
                    PolyDivLabels::current()));
}

// A freshly loaded pair is computed only when one of them is more than a constant.
void TFPolyDiv::afterLoad() {
  bool any = false;
  for (int row = 1; row <= 2; ++row) {
    try {
      // Because of the short-circuit `||`, once one row is found to be more than a constant, the
      // next row is not read at all. Two constants, such as 3 and 5, give false, and nothing is
      // computed.
      any = any || PolyDegree(grid()->polynomial(row)) > 0;
    } catch (const CalcFailure&) {
      any = true;  // the computation reports the bad cell
    }
  }
  if (any) computeNow();
}

// ----- gcd and lcm ------------------------------------------------------------

TFPolyggT::TFPolyggT(QWidget* owner)
    : PolyTopicWindow(owner, ClassName, {.polynomials = 2, .rowHeads = true, .decimalBox = true}) {
  initTopic();
}

void TFPolyggT::compute() {
  showResult(PolyGcdLcm(polynomials()[0], polynomials()[1], decimal(), PolyGcdLabels::current()));
}

// ----- factorisation ------------------------------------------------------------

TFPolyFak::TFPolyFak(QWidget* owner) : PolyTopicWindow(owner, ClassName, {.polynomials = 1}) { initTopic(); }

void TFPolyFak::compute() {
  showResult(PolyFactorisation(polynomials()[0], FontTextMeasurer(memoFont()), PolyFactorLabels::current()));
}

// ----- shift and stretch ----------------------------------------------------------

namespace {

// The factor fields' worksheet keys (texts stored as typed, in either mode).
const QString kDx = QStringLiteral("dx");
const QString kDy = QStringLiteral("dy");

// Enter computes; Tab moves to `tab` when there is one, else on along the
// page (from dy to OK: back to dx it would keep the focus in the two fields).
class FactorKeys : public QObject {
public:
  // The filter is a child of the field it watches, so Qt deletes it together with that field.
  FactorKeys(QObject* parent, std::function<void()> enter, std::function<void()> tab = {})
      : QObject(parent), enter_(std::move(enter)), tab_(std::move(tab)) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    const auto* k = static_cast<QKeyEvent*>(e);
    // Returning true swallows the key, so the line edit itself never sees Enter. The comma
    // operator runs the callback first.
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) return enter_(), true;
    // Shift+Tab, and Tab without a `tab` callback, fall through to Qt's normal focus chain.
    if (k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier) && tab_) return tab_(), true;
    return false;
  }
private:
  std::function<void()> enter_, tab_;
};

}  // namespace

TFPolTrans::TFPolTrans(QWidget* owner) : PolyTopicWindow(owner, ClassName, {.polynomials = 1}) {
  QWidget* box = inputArea();
  shift_ = new QRadioButton(box);
  stretch_ = new QRadioButton(box);
  shift_->setObjectName(QStringLiteral("rbShift"));
  stretch_->setObjectName(QStringLiteral("rbStretch"));
  // The window always opens in shift mode.
  shift_->setChecked(true);
  dxCaption_ = new QLabel(box);
  dyCaption_ = new QLabel(box);
  dx_ = new QLineEdit(box);
  dy_ = new QLineEdit(box);
  dx_->setObjectName(QStringLiteral("edDX"));
  dy_->setObjectName(QStringLiteral("edDY"));
  // The factors are stored as typed; the mode is not stored.
  fields().addText(kDx, [this] { return dx_->text(); }, [this](const QString& t) { dx_->setText(t); });
  fields().addText(kDy, [this] { return dy_->text(); }, [this](const QString& t) { dy_->setText(t); });
  // relabel runs before computing, so the captions already match the mode whose result is shown.
  auto recompute = guardedSlot([this] {
    relabel();
    computeNow();
  });
  connect(shift_, &QRadioButton::clicked, this, recompute);
  connect(stretch_, &QRadioButton::clicked, this, recompute);
  // Enter in the coefficient grid hands the focus to the first factor field instead of computing.
  connect(grid(), &PolyGrid::enterPressed, this, [this] { dx_->setFocus(); });
  dx_->installEventFilter(new FactorKeys(dx_, recompute, guardedSlot([this] { dy_->setFocus(); })));
  dy_->installEventFilter(new FactorKeys(dy_, recompute));
  initTopic();
}

void TFPolTrans::relabel() {
  const bool s = stretch_->isChecked();
  dxCaption_->setText(s ? QStringLiteral("sx = ") : QStringLiteral("dx = "));
  dyCaption_->setText(s ? QStringLiteral("sy = ") : QStringLiteral("dy = "));
}

// Two radio rows of RowHeight each, plus 12 scaled pixels for the 4-pixel gap between rows and the
// margin below.
int TFPolTrans::extraInputsHeight() const { return 2 * metrics().RowHeight + ScalePixels(12); }

void TFPolTrans::layoutExtraInputs(int top) {
  const LayoutMetrics& m = metrics();
  const int left = ScalePixels(16);
  shift_->setText(GetText(IPolTrans, 2));
  stretch_->setText(GetText(IPolTrans, 3));
  // Both buttons take the width of the wider text, so the caption column starts at the same x in
  // every language.
  const int w = std::max(shift_->sizeHint().width(), stretch_->sizeHint().width());
  shift_->setGeometry(left, top, w, m.RowHeight);
  stretch_->setGeometry(left, top + m.RowHeight + ScalePixels(4), w, m.RowHeight);
  relabel();
  // A single width, measured from "sx = ", serves both modes. Switching between dx and sx
  // therefore never moves the fields.
  const int captionWidth = FontTextMeasurer(dxCaption_->font()).width(QStringLiteral("sx = ")) + ScalePixels(4);
  const int x = left + w + ScalePixels(24);
  dxCaption_->setGeometry(x, top, captionWidth, m.RowHeight);
  dxCaption_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  dyCaption_->setGeometry(x, top + m.RowHeight + ScalePixels(4), captionWidth, m.RowHeight);
  dyCaption_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  dx_->setGeometry(x + captionWidth, top, m.EditWidth, m.RowHeight);
  dy_->setGeometry(x + captionWidth, top + m.RowHeight + ScalePixels(4), m.EditWidth, m.RowHeight);
}

void TFPolTrans::readExtraInputs() const {
  // dx is read before dy. If dx is refused, dy is not read at all. If dy is refused, u_ already
  // holds the new dx value.
  for (QLineEdit* e : {dx_, dy_}) {
    try {
      (e == dx_ ? u_ : v_) = ReadBruchInput(e->text().trimmed().toStdU16String());
    } catch (const CalcFailure&) {
      // Whatever the fraction reading found (no number, a zero denominator,
      // beyond 32 bits): the field is refused.
      throw InputRejected((e == dx_ ? kDx : kDy).toStdString());
    }
  }
}

QWidget* TFPolTrans::inputFor(const QString& key) const {
  // Keys match without regard to case, so "DX" also finds dx_.
  if (key.compare(kDx, Qt::CaseInsensitive) == 0) return dx_;
  if (key.compare(kDy, Qt::CaseInsensitive) == 0) return dy_;
  return PolyTopicWindow::inputFor(key);
}

void TFPolTrans::compute() {
  // u_ and v_ are the values last set by readExtraInputs. The stretch flag is read from the button
  // at the moment of computing.
  showResult(PolyTransform(polynomials()[0], u_, v_, stretch_->isChecked(), PolyTransformLabels::current()));
}

}  // namespace zw
