#include "shell/kit/FieldBudget.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QValidator>
#include <algorithm>

#include "shell/kit/GridCellStore.h"
#include "shell/kit/Grids.h"

namespace zw {

// Refuses an edit of the user that would take the field past what it may
// hold; an edit that makes it no longer (a deletion, a replacement) always
// goes in. Qt asks it before the edit's text is laid out.
class FieldTextBudget::Validator : public QValidator {
public:
  Validator(FieldTextBudget& budget, QLineEdit* edit) : QValidator(edit), budget_(budget), edit_(edit) {}
  State validate(QString& input, int&) const override {
    const Field* f = budget_.fieldOf(edit_);
    if (!f || input.size() <= f->counted) return Acceptable;
    return input.size() <= budget_.maxLength(edit_) ? Acceptable : Invalid;
  }
  const FieldTextBudget& budget() const { return budget_; }

private:
  FieldTextBudget& budget_;
  QLineEdit* edit_;
};

namespace {

// A line edit the user types into, not one inside a grid, a spin box or a
// combo box (each keeps its own text), nor a read-only one.
bool OwnLineEdit(const QWidget& window, const QLineEdit& edit) {
  if (edit.isReadOnly()) return false;
  for (const QWidget* p = edit.parentWidget(); p && p != &window; p = p->parentWidget())
    if (qobject_cast<const StringGrid*>(p) || qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p))
      return false;
  return true;
}

}  // namespace

FieldTextBudget::FieldTextBudget(QWidget* window, std::shared_ptr<GridTextBudget> budget)
    : QObject(window), budget_(std::move(budget)) {
  for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
    if (!OwnLineEdit(*window, *edit) || edit->validator()) continue;
    fields_.push_back({edit, int(edit->text().size())});
    edit->setValidator(new Validator(*this, edit));
    connect(edit, &QLineEdit::textChanged, this, [this, edit] { changed(edit); });
  }
  setWeight();
}

FieldTextBudget::~FieldTextBudget() {
  if (budget_) budget_->fieldsUsed_ = 0;
}

const FieldTextBudget* FieldTextBudget::of(const QLineEdit* edit) {
  const auto* v = edit ? dynamic_cast<const Validator*>(edit->validator()) : nullptr;
  return v ? &v->budget() : nullptr;
}

FieldTextBudget::Field* FieldTextBudget::fieldOf(const QLineEdit* edit) {
  for (Field& f : fields_)
    if (f.edit == edit) return &f;
  return nullptr;
}

const FieldTextBudget::Field* FieldTextBudget::fieldOf(const QLineEdit* edit) const {
  return const_cast<FieldTextBudget*>(this)->fieldOf(edit);
}

int FieldTextBudget::maxLength(const QLineEdit* edit) const {
  if (!edit) return 0;
  const Field* f = fieldOf(edit);
  if (!f || !budget_) return edit->maxLength();
  // The field's own text gives its room back when it is replaced.
  const qsizetype room = budget_->room() + BudgetWeight(f->counted);
  return int(std::min<qsizetype>(edit->maxLength(), FreeCellLength + room));
}

void FieldTextBudget::setWeight() {
  if (!budget_) return;
  qsizetype weight = 0;
  for (const Field& f : fields_) weight += BudgetWeight(f.counted);
  budget_->fieldsUsed_ = weight;
}

void FieldTextBudget::changed(QLineEdit* edit) {
  Field* f = fieldOf(edit);
  if (!f) return;
  f->counted = int(edit->text().size());
  setWeight();
  // A text the program set past the budget (a menu's paste, a field a
  // window fills) is cut at once; a load cuts afterwards, in order, and says so.
  if (holds_ > 0 || cutting_ || !budget_ || budget_->used() <= MaxGridTermLength) return;
  cutting_ = true;
  f->counted = 0;
  setWeight();
  const int most = maxLength(edit);
  edit->setText(edit->text().left(most));
  f->counted = int(edit->text().size());
  setWeight();
  cutting_ = false;
}

int FieldTextBudget::cutToRoom() {
  if (!budget_) return 0;
  int cut = 0;
  cutting_ = true;
  // In order: each field keeps what the ones before it leave.
  for (Field& f : fields_) f.counted = 0;
  setWeight();
  for (Field& f : fields_) {
    if (!f.edit) continue;
    const int most = maxLength(f.edit);
    if (f.edit->text().size() > most) {
      f.edit->setText(f.edit->text().left(most));
      ++cut;
    }
    f.counted = int(f.edit->text().size());
    setWeight();
  }
  cutting_ = false;
  return cut;
}

void FieldTextBudget::hold() {
  if (holds_++ > 0) return;
  // The fields, and the editor a grid has open on its current cell.
  held_.clear();
  auto* window = qobject_cast<QWidget*>(parent());
  if (!window) return;
  for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
    const QWidget* in = edit->parentWidget();
    const bool cellEditor = in && qobject_cast<const StringGrid*>(in->parentWidget());
    if ((fieldOf(edit) || cellEditor) && edit->echoMode() == QLineEdit::Normal) {
      edit->setEchoMode(QLineEdit::NoEcho);
      held_.push_back(edit);
    }
  }
}

void FieldTextBudget::release() {
  if (holds_ == 0 || --holds_ > 0) return;
  for (const QPointer<QLineEdit>& edit : held_)
    if (edit && edit->echoMode() == QLineEdit::NoEcho) edit->setEchoMode(QLineEdit::Normal);
  held_.clear();
}

}  // namespace zw
