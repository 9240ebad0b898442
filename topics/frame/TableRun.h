#pragma once
// A value table written into its memo on the window's stepper: a table may
// hold 100,000 rows, seconds of work. The head comes first, then a batch of
// rows per step, each written at the memo's end; ESC leaves the rows written
// so far.
//
// And the value table of a printout, which is the table of the window's
// current input or none: the memo's lines where they are that table whole,
// else its rows computed as they print, on the printout's stepper.
#include <QPointer>
#include <QStringList>
#include <functional>
#include <optional>

#include "kernel/TableGrid.h"
#include "kernel/Types.h"
#include "topics/frame/LongRun.h"
#include "topics/frame/TableRows.h"
#include "topics/frame/TopicPrinting.h"

class QFont;
class QPagedPaintDevice;
class QPainter;
class QPlainTextEdit;

namespace zw {

// Appends up to `count` more rows to `out`; false once the last row is out.
using TableNext = std::function<bool(QStringList& out, int count)>;

class TableRun : public Stepper {
public:
  using Next = TableNext;
  static constexpr int RowsPerStep = 100;

  // The head is written at once.
  TableRun(QPlainTextEdit* memo, const QStringList& head, Next next);
  TableRun(QPlainTextEdit* memo, TableRows rows);
  // What runs once the last row is written (not after ESC).
  void whenComplete(std::function<void()> done) { done_ = std::move(done); }
  // Rows a step writes (RowsPerStep unless a row is much work); parts of
  // rows where the rows are made a part at a time.
  void setRowsPerStep(int rows) { rowsPerStep_ = rows; }
  bool step() override;
  void finish(End end, int message) override;
  // A value table run on its own gives way to a page tab: the window writes
  // it anew when its page is entered again.
  bool givesWayToOtherPages() const override { return true; }

private:
  QPointer<QPlainTextEdit> memo_;
  Next next_;
  std::function<void()> done_;
  int rowsPerStep_ = RowsPerStep;
};

// The range and digits of a value table, its bounds and step as typed
// (TableNumber); the bounds' texts where its head echoes them.
struct TableBounds {
  TableNumber from = 0, to = 0, step = 1;
  int digits = 6;
  QString fromText, toText;
};

// A value table to be read a batch of rows at a time.
struct TableSource {
  QStringList head;
  TableNext next;
  // Rows a printout computes in one part (fewer where a row is much work;
  // parts of rows where they are made a part at a time).
  int rowsPerCall = PrintLinesPerCall;
};
TableSource SourceOf(TableRows rows);

// A printout's value table: lines as they stand, rows computed as they
// print, or none.
class PrintedTable {
public:
  PrintedTable() = default;
  explicit PrintedTable(QStringList lines) : lines_(std::move(lines)) {}
  explicit PrintedTable(TableSource rows) : rows_(std::move(rows)) {}
  bool empty() const { return !lines_ && !rows_; }
  // At x = 500 from the cursor's y, as memo lines print (PrintLongMemoLines);
  // rows wait in the cursor's queue, where it has one, and are computed
  // there a part at a time.
  void print(QPainter& painter, QPagedPaintDevice& device, PrintCursor& cursor, const QFont& font) const;

private:
  std::optional<QStringList> lines_;
  std::optional<TableSource> rows_;
};

// What a window's value-table memo holds: the table of which input, made
// with which bounds, and whether every row is in. The input is a text the
// window makes of everything the rows depend on but the bounds (the
// results, the language, the memo's font); a printout compares it with
// the current input's, so that it never prints the table of an input before.
class TableRecord {
public:
  // A table of `input` begins in the memo.
  void begin(const QString& input, const TableBounds& bounds);
  // Its last row is in.
  void complete() { whole_ = true; }

  // The rows of the current input's table for given bounds; none where
  // they cannot be made (a step of 0, too many rows).
  using Rows = std::function<std::optional<TableSource>(const TableBounds&)>;
  // The table a printout of `input` holds: the memo's lines where they are
  // its whole table; else its rows computed as they print, with the memo's
  // bounds where the memo holds a part of it (ESC stopped it), or with
  // `fresh`, the bounds the table page takes for an input it has not shown
  // (none: no table).
  PrintedTable forPrint(const QString& input, const QPlainTextEdit* memo, const std::optional<TableBounds>& fresh,
                        const Rows& rows) const;

private:
  QString input_;
  TableBounds bounds_;
  bool begun_ = false;
  bool whole_ = false;
};

}  // namespace zw
