#pragma once
// A value table written into its memo on the window's stepper: a table may
// hold 100,000 rows, seconds of work. The head comes first, then a batch of
// rows per step, each written at the memo's end; ESC leaves the rows written
// so far.
#include <QPointer>
#include <QStringList>
#include <functional>

#include "topics/frame/LongRun.h"
#include "topics/frame/TableRows.h"

class QPlainTextEdit;

namespace zw {

class TableRun : public Stepper {
public:
  // Appends up to `count` more rows to `out`; false once the last row is out.
  using Next = std::function<bool(QStringList& out, int count)>;
  static constexpr int RowsPerStep = 100;

  // The head is written at once.
  TableRun(QPlainTextEdit* memo, const QStringList& head, Next next);
  TableRun(QPlainTextEdit* memo, TableRows rows);
  // What runs once the last row is written (not after ESC).
  void whenComplete(std::function<void()> done) { done_ = std::move(done); }
  // Rows a step writes (RowsPerStep unless a row is much work).
  void setRowsPerStep(int rows) { rowsPerStep_ = rows; }
  bool step() override;
  void finish(End end, int message) override;

private:
  QPointer<QPlainTextEdit> memo_;
  Next next_;
  std::function<void()> done_;
  int rowsPerStep_ = RowsPerStep;
};

}  // namespace zw
