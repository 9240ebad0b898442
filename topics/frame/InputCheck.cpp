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

// The message that refuses a text read with `kind` (0: not read) and
// `rule`, or 0 when both accept it; its value into x.
int Refusal(const QString& text, char16_t kind, const InputRule& rule, Extended& x) {
  if (kind != 0) {
    std::int32_t ok = 0;
    ReadValue(text.toStdU16String(), x, kind, ok);
    if (!ok) return msg::InvalidInput;
  }
  return rule ? rule(text, x) : 0;
}

// The first refused cell of a grid in reading order (row by row, each from
// its first column), or none.
struct BadCell {
  int col = 0, row = 0, message = 0;
};
std::optional<BadCell> FirstBadCell(const StringGrid& grid, char16_t kind, const InputRule& rule) {
  for (int row = 1; row < grid.RowCount(); ++row)
    for (int col = 1; col < grid.ColCount(); ++col) {
      Extended x = 0;
      if (const int message = Refusal(grid.Cells(col, row), kind, rule, x)) return BadCell{col, row, message};
    }
  return std::nullopt;
}

// A refused input: a field (its index) or a grid's cell.
struct Refused {
  int field = -1;
  StringGrid* grid = nullptr;
  BadCell cell;
  int message() const { return field >= 0 ? fieldMessage : cell.message; }
  int fieldMessage = 0;
};

// Every input in reading order, each with its kind and rule: the refused
// ones, and the fields' values.
std::vector<Refused> ReadInReadingOrder(const FieldRegistry& registry, std::vector<Extended>& values) {
  const std::vector<InputField>& fields = registry.fields();
  values.assign(fields.size(), 0);
  std::vector<Refused> refused;
  for (const FieldRegistry::InputAt& at : registry.inputOrder()) {
    if (at.grid) {
      const GridBinding& g = registry.grids()[at.index];
      if (!g.grid) continue;
      if (const std::optional<BadCell> c = FirstBadCell(*g.grid, g.kind, g.cellRule))
        refused.push_back({-1, g.grid, *c, 0});
      continue;
    }
    const InputField& f = fields[at.index];
    if (!f.edit) continue;
    if (const int message = Refusal(f.edit->text(), f.kind, f.rule, values[at.index]))
      refused.push_back({int(at.index), nullptr, {}, message});
  }
  return refused;
}

}  // namespace

bool CheckInputs(InputCheck strategy, FieldRegistry& registry, InputCheckUi& ui) {
  const std::vector<InputField>& fields = registry.fields();
  std::vector<Extended> values;
  const std::vector<Refused> refused = ReadInReadingOrder(registry, values);
  if (refused.empty()) {
    registry.setValues(std::move(values));
    return true;
  }
  // One box, for the first refused input in reading order.
  const Refused& first = refused.front();
  QWidget* firstWidget = first.grid ? static_cast<QWidget*>(first.grid) : fields[std::size_t(first.field)].edit;
  ui.showPageOf(firstWidget);
  if (!ui.showError(first.message())) return false;
  if (strategy == InputCheck::OneBoxFirstField || first.grid) {
    if (first.grid)
      ui.focusCell(first.grid, first.cell.col, first.cell.row);
    else
      ui.focusField(firstWidget);
    return false;
  }
  // Every refused field takes the focus in turn, so the last keeps it; the
  // cells wait for a reading without a refused field.
  for (const Refused& r : refused)
    if (r.field >= 0) ui.focusField(fields[std::size_t(r.field)].edit);
  return false;
}

bool CheckGridCells(StringGrid& grid, InputCheckUi& ui, char16_t kind) {
  const std::optional<BadCell> c = FirstBadCell(grid, kind, {});
  if (!c) return true;
  // One box, however many cells are bad; the editor on the first in
  // reading order.
  ui.showPageOf(&grid);
  if (ui.showError(c->message)) ui.focusCell(&grid, c->col, c->row);
  return false;
}

}  // namespace zw
