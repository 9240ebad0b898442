#include "topics/frame/InputCheck.h"

#include <QLineEdit>
#include <optional>

#include "kernel/CalcFailure.h"
#include "kernel/CheckedInput.h"
#include "shell/kit/Grids.h"
#include "topics/frame/FieldRegistry.h"

namespace zw {

namespace {

std::u16string textOf(const InputField& f) { return f.edit ? f.edit->text().toStdU16String() : std::u16string(); }

}  // namespace

FieldReading ReadAllFields(const std::vector<InputField>& fields) {
  FieldReading r;
  r.values.assign(fields.size(), 0);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].kind == 0) continue;
    const std::u16string text = textOf(fields[i]);
    std::int32_t ok = 0;
    ReadValue(text, r.values[i], fields[i].kind, ok);
    if (ok) continue;
    r.bad.push_back(static_cast<int>(i));
    Extended x = 0;
    if (ReadNumberText(text, x) == NumberText::NotANumber) r.notNumbers.push_back(static_cast<int>(i));
  }
  return r;
}

namespace {

// What refuses a text: its message (0: nothing) and what it is about.
struct Refusal {
  int message = 0;
  std::u16string subject;
};

// The refusal of a text read with `kind` (0: not read) and `rule`; its value
// into x. A rule built on a computation's own reading refuses by throwing
// that reading's CalcFailure (an InputRejected), whose message and subject
// the box shows as the computation's own box would.
Refusal RefusalOf(const QString& text, char16_t kind, const InputRule& rule, Extended& x) {
  if (kind != 0) {
    std::int32_t ok = 0;
    ReadValue(text.toStdU16String(), x, kind, ok);
    if (!ok) return {msg::InvalidInput, {}};
  }
  if (!rule) return {};
  try {
    return {rule(text, x), {}};
  } catch (const CalcFailure& f) {
    return {f.message(), f.subject()};
  }
}

// The first refused cell of a grid in reading order (row by row, each from
// its first column), or none.
struct BadCell {
  int col = 0, row = 0;
  Refusal refusal;
};
std::optional<BadCell> FirstBadCell(const StringGrid& grid, char16_t kind, const InputRule& rule) {
  for (int row = 1; row < grid.RowCount(); ++row)
    for (int col = 1; col < grid.ColCount(); ++col) {
      Extended x = 0;
      Refusal r = RefusalOf(grid.Cells(col, row), kind, rule, x);
      if (r.message) return BadCell{col, row, std::move(r)};
    }
  return std::nullopt;
}

// The first refused input in reading order: a field (its index) or a
// grid's cell.
struct Refused {
  int field = -1;
  StringGrid* grid = nullptr;
  int col = 0, row = 0;
  Refusal refusal;
};

// Every input in reading order, each with its kind and rule, up to the
// first refused one; the fields' values.
std::optional<Refused> ReadInReadingOrder(const FieldRegistry& registry, std::vector<Extended>& values) {
  const std::vector<InputField>& fields = registry.fields();
  values.assign(fields.size(), 0);
  for (const FieldRegistry::InputAt& at : registry.inputOrder()) {
    if (at.grid) {
      const GridBinding& g = registry.grids()[at.index];
      if (!g.grid) continue;
      if (std::optional<BadCell> c = FirstBadCell(*g.grid, g.kind, g.cellRule))
        return Refused{-1, g.grid, c->col, c->row, std::move(c->refusal)};
      continue;
    }
    const InputField& f = fields[at.index];
    if (!f.edit) continue;
    Refusal r = RefusalOf(f.edit->text(), f.kind, f.rule, values[at.index]);
    if (r.message) return Refused{int(at.index), nullptr, 0, 0, std::move(r)};
  }
  return std::nullopt;
}

}  // namespace

bool CheckInputs(FieldRegistry& registry, InputCheckUi& ui) {
  std::vector<Extended> values;
  const std::optional<Refused> refused = ReadInReadingOrder(registry, values);
  if (!refused) {
    registry.setValues(std::move(values));
    return true;
  }
  // One box, for the first refused input in reading order, and the cursor
  // on it.
  QWidget* widget = refused->grid ? static_cast<QWidget*>(refused->grid)
                                  : registry.fields()[std::size_t(refused->field)].edit;
  ui.showPageOf(widget);
  if (!ui.showError(refused->refusal.message, refused->refusal.subject)) return false;
  if (refused->grid)
    ui.focusCell(refused->grid, refused->col, refused->row);
  else
    ui.focusField(widget);
  return false;
}

bool CheckGridCells(StringGrid& grid, InputCheckUi& ui, char16_t kind) {
  const std::optional<BadCell> c = FirstBadCell(grid, kind, {});
  if (!c) return true;
  // One box, however many cells are bad; the editor on the first in
  // reading order.
  ui.showPageOf(&grid);
  if (ui.showError(c->refusal.message, c->refusal.subject)) ui.focusCell(&grid, c->col, c->row);
  return false;
}

}  // namespace zw
