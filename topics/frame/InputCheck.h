#pragma once
// How a topic window checks its inputs when the results page is entered.
// Every strategy reads each field with ReadValue and the field's kind letter;
// they differ in what the user sees when fields are bad:
//  - OneBoxFirstField: all fields are read first; when any failed, the input
//    page comes back, one error box shows message 22 and the first bad field
//    (in registry order) takes the focus;
//  - OneBoxPerField: each field in turn through ReadEditValue: the first bad
//    field brings the box, and every bad field takes the focus, so the last
//    one keeps it;
//  - OneBoxLastField: all fields are read first; when any failed, one box
//    shows message 22, then every bad field takes the focus in reading
//    order, so the last bad field keeps it.
// Grid cells (kind 'f') are checked after the fields passed, in every
// strategy, through ReadGridValues: the first bad cell brings its grid's
// page, the box and the cell editor. One reading shows one box at most,
// however many inputs are bad. The values are stored in the registry only
// when everything passed.
#include <vector>

#include "kernel/CheckedInput.h"
#include "kernel/Types.h"

class QWidget;

namespace zw {

class FieldRegistry;
class StringGrid;
struct InputField;

enum class InputCheck { OneBoxFirstField, OneBoxPerField, OneBoxLastField };

// What a check does on the window (TopicWindow implements it).
class InputCheckUi {
public:
  virtual ~InputCheckUi() = default;
  // The page holding `input` (the input page for none) to the front, without
  // running its change handler.
  virtual void showPageOf(QWidget* input) = 0;
  // The modal error box with a numbered message; false when the window was
  // closed while the box was open (the check then stops at once).
  virtual bool showError(int message) = 0;
  virtual void focusField(QWidget* field) = 0;
  virtual void focusCell(StringGrid* grid, int col, int row) = 0;
};

// The cells of a string grid as the kernel's cell check reads them.
class StringGridCells : public GridCells {
public:
  explicit StringGridCells(const StringGrid& g) : g_(g) {}
  int columnCount() const override;
  int rowCount() const override;
  std::u16string cell(int col, int row) const override;

private:
  const StringGrid& g_;
};

// The reading without any reaction: each field's value (0 for a field of
// kind 0, which is not read) and the indexes of the fields that failed.
struct FieldReading {
  std::vector<Extended> values;
  std::vector<int> bad;
  // The fields among `bad` whose text is no number at all (ReadNumberText):
  // a window that counts the fields given refuses these first, so such a
  // text never counts as empty, as 0 or as given.
  std::vector<int> notNumbers;
};
FieldReading ReadAllFields(const std::vector<InputField>& fields);

// Runs the strategy; true when every field and cell passed.
bool CheckInputs(InputCheck strategy, FieldRegistry& registry, InputCheckUi& ui);

// Every non-fixed cell of the grid read with the kind ('f', or 'c' for a
// matrix); the first bad one brings the grid's page, message 22 and its
// editor (one box, however many cells are bad). True when every cell passed.
bool CheckGridCells(StringGrid& grid, InputCheckUi& ui, char16_t kind = u'f');

}  // namespace zw
