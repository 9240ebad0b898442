#pragma once
// How a topic window checks its inputs when the results page is entered:
// one road for every window. The fields and the grids' cells are read in
// reading order (the order they were registered in, which a mirrored
// window keeps read from the right; a grid's cells row by row), each with its kind
// letter (ReadValue) and its rule (InputField::rule, GridBinding::cellRule),
// so that the box names the first refused input, not one the computation
// would refuse after a later one. One reading shows one box at most,
// however many inputs are bad: the first refused input's message, its page
// to the front, and the cursor on it (a cell: its editor) with its text
// selected, so that the next key replaces it. The values are stored in the
// registry only when everything passed.
#include <string>
#include <vector>

#include "kernel/CheckedInput.h"
#include "kernel/Types.h"

class QWidget;

namespace zw {

class FieldRegistry;
class StringGrid;
struct InputField;

// What a check does on the window (TopicWindow implements it).
class InputCheckUi {
public:
  virtual ~InputCheckUi() = default;
  // The page holding `input` (the input page for none) to the front, without
  // running its change handler.
  virtual void showPageOf(QWidget* input) = 0;
  // The modal error box with a numbered message and what it is about (a
  // rule's CalcFailure may name it); false when the window was closed while
  // the box was open (the check then stops at once).
  virtual bool showError(int message, const std::u16string& subject) = 0;
  // The cursor on the refused field, its text selected.
  virtual void focusField(QWidget* field) = 0;
  // The cell's editor open, its text selected.
  virtual void focusCell(StringGrid* grid, int col, int row) = 0;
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

// The reading; true when every field and cell passed.
bool CheckInputs(FieldRegistry& registry, InputCheckUi& ui);

// Every non-fixed cell of the grid read with the kind ('f', or 'c' for a
// matrix); the first bad one brings the grid's page, message 22 and its
// editor (one box, however many cells are bad). True when every cell passed.
bool CheckGridCells(StringGrid& grid, InputCheckUi& ui, char16_t kind = u'f');

}  // namespace zw
