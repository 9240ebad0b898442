#pragma once
// A value table a row at a time, so a window can write a long one on its
// stepper (topics/frame/TableRun.h) and a test can take it whole.
#include <QStringList>
#include <functional>

namespace zw {

// The lines above the rows, and row i for i < count.
struct TableRows {
  QStringList head;
  int count = 0;
  std::function<QString(int)> row;
  // The head and every row at once.
  QStringList all() const;
};

}  // namespace zw
