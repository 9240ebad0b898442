#pragma once
// The line edits of a window share the text budget of its grids
// (shell/kit/GridCellStore.h): the first FreeCellLength characters of every
// field and cell are free, and what they hold beyond them comes to at most
// MaxGridTermLength characters together. One field can still hold a term of
// 32,767 characters.
//
// Why: a line edit lays out its whole text whenever the text or its font
// changes, and shapes and draws the whole of it at every paint, at 0.3 to
// 3 µs a character (more where scripts alternate, such as digits between
// Arabic letters). Twelve full fields made a window take 0.2 to 2.5 s to
// open and a page as long to paint; within the budget, a window's fields
// cost what one full field costs.
//
// The budget holds on every road: an edit of the user that would go past it
// (typing, a paste, a drop, an input method) is refused by the field's
// validator, so typing at the limit adds nothing; a paste by its key and a
// key event bringing text keep what fits (shell/kit/TypedAtOnce.h); a text
// set by the program is cut to what the field may hold; and a worksheet or
// the memory file keeps what fits, fields in order, which the window says
// once (cutToRoom()). While the texts of a load go in, the fields hold
// their layout (hold()), so that each is laid out once, with its final font.
#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

class QLineEdit;
class QWidget;

namespace zw {

class GridTextBudget;

class FieldTextBudget : public QObject {
  Q_OBJECT
public:
  // Every line edit under `window` that the user types into (not a grid's
  // cell editor, a spin box's or a combo box's, not a read-only one), in
  // the order they were made, takes from `budget`.
  FieldTextBudget(QWidget* window, std::shared_ptr<GridTextBudget> budget);
  ~FieldTextBudget() override;

  // The most characters `edit` may hold now (its maximum length, or less
  // when the budget has no room for more); its own text counts as room.
  int maxLength(const QLineEdit* edit) const;
  // Cuts every field, in order, to what it may hold; the number cut.
  int cutToRoom();
  // While held (the holds nest), the fields and a grid's open cell editor
  // lay out no text: what is set is shown once the last hold is released.
  void hold();
  void release();

  // The budget of the window's fields when `edit` has one, else null.
  static const FieldTextBudget* of(const QLineEdit* edit);

private:
  class Validator;
  struct Field {
    QPointer<QLineEdit> edit;
    int counted = 0;  // the length the budget counts for it
  };
  Field* fieldOf(const QLineEdit* edit);
  const Field* fieldOf(const QLineEdit* edit) const;
  void changed(QLineEdit* edit);
  void setWeight();

  std::shared_ptr<GridTextBudget> budget_;
  std::vector<Field> fields_;
  std::vector<QPointer<QLineEdit>> held_;
  int holds_ = 0;
  bool cutting_ = false;
};

// A window's holds of its fields' layout, released however the scope ends.
class FieldLayoutHold {
public:
  explicit FieldLayoutHold(FieldTextBudget* budget) : budget_(budget) {
    if (budget_) budget_->hold();
  }
  ~FieldLayoutHold() {
    if (budget_) budget_->release();
  }
  FieldLayoutHold(const FieldLayoutHold&) = delete;
  FieldLayoutHold& operator=(const FieldLayoutHold&) = delete;

private:
  QPointer<FieldTextBudget> budget_;
};

}  // namespace zw
