#pragma once
// The cell texts of a string grid, row by row. A row read from a file is kept
// packed, its texts one after another in one string with the end of each
// item, so that a grid at the limits of a CSV file (100,000 rows, 1,000
// columns, 32 MB) costs about the file's own size; a row is unpacked into one
// string per cell the first time a cell of it is changed. Cells beyond a
// row's items are empty and cost nothing. Qt Core only.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <vector>

namespace zw {

// The most characters a cell holds, as many as an edit field takes: text from
// any road in (typing, a paste, a file, a worksheet) is cut there, so that
// no cell costs seconds to draw or to read.
inline constexpr int MaxCellLength = 32767;

// The grids of one window read every cell when OK is pressed, some twice, and
// a term costs about a microsecond a character to read: hundreds of cells of
// long terms would hold the window for seconds. So the cells of a window's
// grids share a budget: the first FreeCellLength characters of every cell
// are free (every number a cell takes and the program writes, such as
// "-1,23456789012345E-300", is shorter), and what the cells hold beyond
// them comes to at most MaxGridTermLength characters together. One cell can
// still hold a term of MaxCellLength characters. The window's line edits
// take from the same budget (shell/kit/FieldBudget.h): a text shown in
// one costs time at every layout and paint.
inline constexpr int FreeCellLength = 24;
inline constexpr int MaxGridTermLength = 32767;

// What a text of that length takes of the budget.
inline qsizetype BudgetWeight(qsizetype length) { return length > FreeCellLength ? length - FreeCellLength : 0; }

// The budget that the grids of one window share; every grid holding one
// keeps its count (GridCellStore::shareBudget).
class GridTextBudget {
public:
  qsizetype used() const { return used_ + fieldsUsed_; }
  qsizetype room() const { return used() < MaxGridTermLength ? MaxGridTermLength - used() : 0; }

private:
  friend class GridCellStore;
  friend class FieldTextBudget;
  qsizetype used_ = 0;        // the cells'
  qsizetype fieldsUsed_ = 0;  // the line edits'
};

// Items of one line, packed: item k is text[ends[k-1] .. ends[k]).
struct PackedRow {
  QString text;
  std::vector<std::uint32_t> ends;

  int count() const { return int(ends.size()); }
  QStringView item(int k) const {
    const std::uint32_t b = k == 0 ? 0 : ends[size_t(k - 1)];
    return QStringView(text).mid(b, ends[size_t(k)] - b);
  }
  void append(QStringView s) {
    text.append(s);
    ends.push_back(std::uint32_t(text.size()));
  }
  void clear() {
    text.clear();
    ends.clear();
  }
  QStringList toList() const;
  // Keeps the first n items.
  void keepItems(int n);
};

// What a change of cells did: cut a text to MaxCellLength, to the room left
// in the budget, or both.
struct CellCuts {
  int toCellLength = 0;
  int toBudget = 0;
  int total() const { return toCellLength + toBudget; }
  CellCuts& operator+=(const CellCuts& o) {
    toCellLength += o.toCellLength;
    toBudget += o.toBudget;
    return *this;
  }
};

class GridCellStore {
public:
  GridCellStore() = default;
  ~GridCellStore();
  GridCellStore(const GridCellStore&) = delete;
  GridCellStore& operator=(const GridCellStore&) = delete;

  // From now on the cells count against `budget` (null: no budget), which
  // other stores may share; what the cells hold now is counted at once.
  void shareBudget(std::shared_ptr<GridTextBudget> budget);
  const std::shared_ptr<GridTextBudget>& budget() const { return budget_; }

  // Cells are addressed (column, row), both from 0.
  int rowCount() const { return int(rows_.size()); }
  // Rows beyond n are dropped; new rows are empty.
  void setRowCount(int n);
  // Cells at column n and beyond are emptied in every row.
  void truncateColumns(int n);
  // Every cell emptied and every row dropped.
  void clear();

  QStringView cellView(int col, int row) const;  // valid until the next change
  QString cell(int col, int row) const { return cellView(col, row).toString(); }
  // The most characters the cell could hold now: MaxCellLength, or less
  // when the budget has no room for more.
  int maxLengthAt(int col, int row) const;
  // Texts longer than MaxCellLength, or than the budget's room, are cut;
  // both say what they cut.
  CellCuts setCell(int col, int row, const QString& text);  // row must exist
  // Replaces a whole row (row must exist).
  CellCuts setRow(int row, PackedRow items);

private:
  struct Row {
    PackedRow packed;            // as read, until a cell is changed
    std::vector<QString> cells;  // after that
    bool unpacked = false;
    qsizetype weight = 0;        // what the row takes of the budget
  };
  qsizetype rowWeight(const Row& r) const;
  void release(qsizetype weight);
  std::vector<Row> rows_;
  std::shared_ptr<GridTextBudget> budget_;
};

}  // namespace zw
