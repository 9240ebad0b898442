/*
 * Stores the cell texts of a grid row by row and charges each non-empty cell's budget weight to a
 * GridTextBudget that it may share with other grids and fields. A row is either packed (one string
 * plus end offsets, as setRow gives it) or unpacked (one QString per cell, after the first
 * single-cell write). Each row caches its weight, and every removal, truncation or replacement
 * releases the difference from the budget. Texts that would go past the budget or MaxCellLength
 * are cut, and the cuts are counted per cause in CellCuts.
 */
#include "shell/kit/GridCellStore.h"

#include <algorithm>

namespace zw {

QStringList PackedRow::toList() const {
  QStringList out;
  out.reserve(count());
  for (int k = 0; k < count(); ++k) out.append(item(k).toString());
  return out;
}

void PackedRow::keepItems(int n) {
  if (count() <= n) return;
  n = std::max(0, n);
  // ends[k] is the end offset of item k: with items "ab", "c" and "def", ends is {2, 3, 6}, and
  // keepItems(2) cuts the text to 3.
  text.truncate(n == 0 ? 0 : qsizetype(ends[size_t(n - 1)]));
  ends.resize(size_t(n));
}

// Releasing every row's weight here lets a budget shared with other grids stop counting this grid
// once it is destroyed.
GridCellStore::~GridCellStore() { clear(); }

qsizetype GridCellStore::rowWeight(const Row& r) const {
  qsizetype w = 0;
  if (r.unpacked) {
    for (const QString& c : r.cells) w += BudgetWeight(c.size());
  } else {
    for (int k = 0; k < r.packed.count(); ++k) w += BudgetWeight(r.packed.item(k).size());
  }
  return w;
}

void GridCellStore::release(qsizetype weight) {
  if (budget_) budget_->used_ -= weight;
}

void GridCellStore::shareBudget(std::shared_ptr<GridTextBudget> budget) {
  qsizetype total = 0;
  // The rows' weight moves whole from the old budget to the new one, so neither counts it twice.
  for (const Row& r : rows_) total += r.weight;
  release(total);
  budget_ = std::move(budget);
  if (budget_) budget_->used_ += total;
}

void GridCellStore::setRowCount(int n) {
  n = std::max(0, n);
  // Only the rows being dropped give their weight back; the kept rows keep their cached weights.
  for (size_t r = size_t(n); r < rows_.size(); ++r) release(rows_[r].weight);
  rows_.resize(size_t(n));
}

void GridCellStore::clear() {
  for (const Row& r : rows_) release(r.weight);
  rows_.clear();
}

void GridCellStore::truncateColumns(int n) {
  n = std::max(0, n);
  for (Row& r : rows_) {
    if (r.unpacked) {
      if (int(r.cells.size()) > n) r.cells.resize(size_t(n));
    } else {
      r.packed.keepItems(n);
    }
    const qsizetype w = rowWeight(r);
    // Truncation can only shrink a row, so the released amount r.weight - w is never negative.
    release(r.weight - w);
    r.weight = w;
  }
}

QStringView GridCellStore::cellView(int col, int row) const {
  if (row < 0 || row >= rowCount() || col < 0) return {};
  const Row& r = rows_[size_t(row)];
  if (r.unpacked) return col < int(r.cells.size()) ? QStringView(r.cells[size_t(col)]) : QStringView();
  return col < r.packed.count() ? r.packed.item(col) : QStringView();
}

int GridCellStore::maxLengthAt(int col, int row) const {
  if (!budget_) return MaxCellLength;
  // The cell's own text gives its room back when it is replaced.
  const qsizetype room = budget_->room() + BudgetWeight(cellView(col, row).size());
  return int(std::min<qsizetype>(MaxCellLength, FreeCellLength + room));
}

namespace {

// The text cut to `max` characters, and what cut it.
QString cutTo(QStringView text, int max, CellCuts& cuts) {
  if (text.size() <= max) return text.toString();
  // Any limit below MaxCellLength can only come from the budget, and that decides which counter
  // grows.
  if (max < MaxCellLength)
    ++cuts.toBudget;
  else
    ++cuts.toCellLength;
  return text.left(max).toString();
}

}  // namespace

CellCuts GridCellStore::setCell(int col, int row, const QString& text) {
  CellCuts cuts;
  if (row < 0 || row >= rowCount() || col < 0) return cuts;
  const int max = maxLengthAt(col, row);
  Row& r = rows_[size_t(row)];
  // The first single-cell write to a packed row unpacks it for good; setRow is the only way back
  // to packed.
  if (!r.unpacked) {
    r.cells.reserve(size_t(r.packed.count()));
    for (int k = 0; k < r.packed.count(); ++k) r.cells.push_back(r.packed.item(k).toString());
    r.packed.clear();
    r.packed.ends.shrink_to_fit();
    r.unpacked = true;
  }
  if (col >= int(r.cells.size())) {
    if (text.isEmpty()) return cuts;  // an empty cell beyond the row's items costs nothing
    r.cells.resize(size_t(col) + 1);
  }
  QString& cell = r.cells[size_t(col)];
  const qsizetype before = BudgetWeight(cell.size());
  cell = cutTo(text, max, cuts);
  const qsizetype after = BudgetWeight(cell.size());
  // The row cache and the shared budget change by the same delta, so a shorter text gives room
  // back.
  r.weight += after - before;
  release(before - after);
  return cuts;
}

CellCuts GridCellStore::setRow(int row, PackedRow items) {
  CellCuts cuts;
  if (row < 0 || row >= rowCount()) return cuts;
  Row& r = rows_[size_t(row)];
  // The old row's weight leaves the budget before the room is measured, so the row may reuse its
  // own space.
  release(r.weight);
  r.weight = 0;
  r.cells.clear();
  r.cells.shrink_to_fit();
  r.unpacked = false;
  qsizetype room = budget_ ? budget_->room() : MaxGridTermLength;
  bool longer = false;
  // The first pass only checks whether any item is too long and stops at the first; most rows take
  // the fast path and move in without copying.
  for (int k = 0; k < items.count() && !longer; ++k) {
    const qsizetype w = BudgetWeight(items.item(k).size());
    longer = items.item(k).size() > MaxCellLength || (budget_ && w > room);
    room -= w;
  }
  if (longer) {
    // Cut item by item, each to what is left of the budget after the ones before.
    PackedRow cut;
    cut.text.reserve(items.text.size());
    for (int k = 0; k < items.count(); ++k) {
      // used_ does not grow until the end of the function, so the weight already kept in this row
      // is subtracted here; each item then gets what the items before it left.
      const qsizetype left = budget_ ? budget_->room() - r.weight : MaxGridTermLength;
      const int max = int(std::min<qsizetype>(MaxCellLength, FreeCellLength + std::max<qsizetype>(0, left)));
      const QString kept = cutTo(items.item(k), max, cuts);
      cut.append(kept);
      r.weight += BudgetWeight(kept.size());
    }
    r.packed = std::move(cut);
  } else {
    r.packed = std::move(items);
    r.weight = rowWeight(r);
  }
  // The row's final weight is charged to the budget only once, after all its items are known.
  if (budget_) budget_->used_ += r.weight;
  return cuts;
}

}  // namespace zw
