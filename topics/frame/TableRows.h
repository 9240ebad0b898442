#pragma once
// A value table a row at a time, so a window can write a long one on its
// stepper (topics/frame/TableRun.h) and a test can take it whole.
#include <QStringList>
#include <functional>
#include <optional>

namespace zw {

// The next part of a row's work on each call; the row once its last part
// is done.
using RowPart = std::function<std::optional<QString>()>;

// The lines above the rows, and row i for i < count.
struct TableRows {
  QStringList head;
  int count = 0;
  std::function<QString(int)> row;
  // Where one row is much work (a long term and its derivatives at growing
  // precision), row i made a part at a time instead: a stepper's step takes
  // one part. Where set, `row` is not read.
  std::function<RowPart(int)> parts;
  // Row i whole.
  QString rowAt(int i) const;
  // The head and every row at once.
  QStringList all() const;
};

}  // namespace zw
