#pragma once
// The cells of a value table of four columns (x, ƒ, ƒ', ƒ''), read back
// from its lines, for the tests that check each row.
#include <QString>
#include <QStringList>
#include <vector>

namespace zw::table_cells {

// The cells of the rows that follow the heads and the four columns' dashes.
inline std::vector<QStringList> Rows(const QStringList& table) {
  const QString column(7, QChar(0x2014));
  std::vector<QStringList> rows;
  bool dashes = false;
  for (const QString& line : table) {
    if (dashes) rows.push_back(line.simplified().split(u' '));
    if (line.simplified() == QStringList(4, column).join(u' ')) dashes = true;
  }
  return rows;
}

}  // namespace zw::table_cells
