/*
 * Moves grid and matrix contents to and from the clipboard and CSV files. Output is built as grid
 * text (cells joined by ";", each row ended by CR LF), then goes either to the clipboard or to an
 * atomic UTF-8 write. Input from a file passes through ReadCsvFile, which checks the size and read
 * errors, decodes the bytes and lets ReadCsvText split them; GridLoadCsv then hands the rows to
 * the grid in one call. Pasting splits the text into lines and items and writes them over the
 * top-left non-fixed cells, emptying them first. File failures go through report.
 */
#include "shell/gridexchange/GridExchange.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <string_view>

#include "kernel/CalcFailure.h"
#include "kernel/Format.h"
#include "kernel/KernelState.h"
#include "kernel/PastedLine.h"
#include "platform/files/WriteFile.h"
#include "platform/ini/IniFile.h"
#include "shell/commands/Commands.h"
#include "shell/kit/Grids.h"
#include "shell/texts/Texts.h"

namespace zw {

namespace {

// Sets *error, or shows the message when the caller gave no place for it.
void report(const QString& message, QString* error) {
  if (error)
    *error = message;
  else
    ShowErrorBox(QApplication::activeWindow(), message);
}

void setClipboardText(const QString& text) {
  // Does nothing when there is no clipboard.
  if (QClipboard* cb = QGuiApplication::clipboard()) cb->setText(text);
}

bool writeTextFile(const QString& path, const QString& text, QString* error) {
  QString reason;
  // WriteFileAtomic fills reason only on failure; the message then names both the path and that
  // reason.
  if (WriteFileAtomic(path, text.toUtf8(), &reason)) return true;
  report(FileNotWrittenText(path, reason), error);
  return false;
}

}  // namespace

QString CsvFileFilter() {
  return GetText(IDatei, 13) + QStringLiteral(" (*.csv)|*.csv|") + GetText(IDatei, 12) +
         QStringLiteral(" (*.*)|*.*");
}

QString DatFileFilter() {
  return GetText(IDatei, 11) + QStringLiteral(" (*.dat)|*.dat|") + GetText(IDatei, 12) +
         QStringLiteral(" (*.*)|*.*");
}

QString DatOrCsvFileFilter() {
  return GetText(IDatei, 11) + QStringLiteral(" (*.dat;*.csv)|*.dat;*.csv|") + GetText(IDatei, 12) +
         QStringLiteral(" (*.*)|*.*");
}

QString ForceCsvExt(const QString& fileName) {
  // The test is case-sensitive, so "DATA.CSV" becomes "DATA.CSV.csv" while "data.csv" stays as it
  // is.
  if (fileName.endsWith(QLatin1String(".csv"), Qt::CaseSensitive)) return fileName;
  return fileName + QStringLiteral(".csv");
}

QString SplitPastedLine(const QString& line) {
  // The view spans the QString's UTF-16 units for the kernel overload; line outlives it for the
  // whole call.
  const std::u16string_view text(reinterpret_cast<const char16_t*>(line.utf16()), static_cast<size_t>(line.size()));
  return QString::fromStdU16String(SplitPastedLine(text));
}

QStringList SplitDelimitedLine(const QString& line) {
  PackedRow row;
  SplitDelimitedInto(line, row);
  return row.toList();
}

QString GridText(StringGrid* grid, bool cut) {
  if (!grid) return {};
  QString text;
  const int rows = grid->RowCount(), cols = grid->ColCount();
  // Row 0 and column 0 are fixed and skipped: a grid of 3 rows and 3 columns gives 2 lines of 2
  // cells. The ";" goes before every cell but the first, so no line ends in one.
  for (int r = 1; r < rows; ++r) {
    for (int c = 1; c < cols; ++c) {
      if (c > 1) text.append(u';');
      AppendCsvCell(text, grid->CellView(c, r));
      // The cell is cleared only after its text has been appended.
      if (cut) grid->setCells(c, r, QString());
    }
    text.append(QStringLiteral("\r\n"));
  }
  return text;
}

void GridPasteText(StringGrid* grid, const QString& text) {
  if (!grid) return;
  const std::vector<QStringView> lines = TextLines(text);
  const int rows = grid->RowCount(), cols = grid->ColCount();
  std::vector<PackedRow> items;
  for (int i = 1; i <= int(lines.size()) && i < rows; ++i) {
    items.push_back(PastedLineItems(lines[size_t(i - 1)]));
    items.back().keepItems(cols - 1);
  }
  // The cells the text reaches are emptied first, so that what they held
  // takes no room in the window's text budget from what replaces it.
  for (int i = 1; i <= int(items.size()); ++i)
    for (int k = 0; k < items[size_t(i - 1)].count(); ++k) grid->setCells(k + 1, i, QString());
  // The second pass writes the items into the same cells the first pass emptied.
  for (int i = 1; i <= int(items.size()); ++i)
    for (int k = 0; k < items[size_t(i - 1)].count(); ++k)
      grid->setCells(k + 1, i, items[size_t(i - 1)].item(k).toString());
}

void GridCopyToClipboard(StringGrid* grid) { setClipboardText(GridText(grid, false)); }

void GridCutToClipboard(StringGrid* grid) { setClipboardText(GridText(grid, true)); }

void GridPasteFromClipboard(StringGrid* grid) {
  QClipboard* cb = QGuiApplication::clipboard();
  if (!grid || !cb) return;
  const QMimeData* data = cb->mimeData();
  if (!data || !data->hasText()) return;
  const QString text = cb->text();
  // No grid holds more than a file does: a longer text is refused whole,
  // before it is read.
  if (text.size() > MaxCsvFileSize) return ShowErrorBox(grid->window(), GetMessageText(msg::TooManyData));
  GridPasteText(grid, text);
}

bool GridSaveCsv(StringGrid* grid, const QString& fileName, QString* error) {
  return writeTextFile(ForceCsvExt(fileName), GridText(grid, false), error);
}

bool ReadCsvFile(const QString& fileName, CsvRows& read, QString* error) {
  QFile f(fileName);
  // A directory or a missing path fails here with message 28, before any read.
  if (!QFileInfo(fileName).isFile() || !f.open(QIODevice::ReadOnly)) {
    report(FileMessageText(28, fileName), error);
    return false;
  }
  // An oversized file is refused from its reported size alone, without reading it.
  if (f.size() > MaxCsvFileSize) {
    report(FileMessageText(4, fileName), error);
    return false;
  }
  // A buffer of the file's size, not of the limit.
  const QByteArray bytes = f.read(std::min(f.size(), MaxCsvFileSize) + 1);
  if (f.error() != QFileDevice::NoError) {
    report(FileMessageText(28, fileName), error);
    return false;
  }
  {
    // The decoded text lives only inside these braces and is released once the rows are built.
    const QString text = IniFile::decode(bytes);
    read = ReadCsvText(text);
  }
  switch (read.status) {
    case CsvRows::Status::Ok: return true;
    case CsvRows::Status::Binary: report(FileMessageText(30, fileName), error); return false;
    case CsvRows::Status::Empty: report(FileMessageText(3, fileName), error); return false;
    case CsvRows::Status::TooLarge: report(FileMessageText(4, fileName), error); return false;
  }
  // Reached only for a status value outside the four named ones.
  return false;
}

bool GridLoadCsv(StringGrid* grid, int& rows, int& cols, const QString& fileName, QString* error) {
  if (!grid) return false;
  CsvRows read;
  if (!ReadCsvFile(fileName, read, error)) return false;
  // rows and cols are assigned only after a successful read, so a refused file leaves the caller's
  // values alone.
  rows = int(read.rows.size());
  cols = read.cols;
  // Every non-fixed cell is replaced in one step: linear in the file's size,
  // and a row costs about its text.
  grid->setCellRows(cols, std::move(read.rows));
  return true;
}

namespace {

QString withFile(const QString& text, const QString& fileName) {
  return fileName.isEmpty() ? text : text + QStringLiteral("\n") + fileName;
}

}  // namespace

QString CellsCutText(const QString& fileName) { return withFile(GetText(IDatei, 27), fileName); }

QString BudgetCutText(const QString& fileName) { return withFile(GetText(IDatei, 28), fileName); }

void TellCellsCut(StringGrid* grid, int before, const QString& fileName) {
  // No box appears when the cut count has not changed. The budget text is chosen when the last
  // budget cut came after before.
  if (!grid || grid->cellsCut() == before) return;
  ShowInfoBox(grid->window(), grid->lastBudgetCut() > before ? BudgetCutText(fileName) : CellsCutText(fileName));
}

void GridResize(StringGrid* grid, int rows, int cols) {
  if (!grid) return;
  const int oldRows = grid->RowCount(), oldCols = grid->ColCount();
  grid->setRowCount(rows);
  grid->setColCount(cols);
  // Resizing 3x3 to 5x4 keeps cells (1..2, 1..2) and empties every cell in row 3 or below or in
  // column 3 or beyond.
  for (int r = 1; r < grid->RowCount(); ++r)
    for (int c = 1; c < grid->ColCount(); ++c)
      if (r > oldRows - 1 || c > oldCols - 1) grid->setCells(c, r, QString());
}

void GridTranspose(StringGrid* grid) {
  if (!grid) return;
  // With 4 rows and 6 columns, n = 3: rows 1..3 swap with columns 1..3 below the diagonal, and
  // columns 4..5 are left untouched.
  const int n = std::min(grid->RowCount(), grid->ColCount()) - 1;
  for (int r = 1; r <= n; ++r)
    for (int c = 1; c < r; ++c) {
      const QString a = grid->Cells(c, r), b = grid->Cells(r, c);
      // Both emptied first: a swap never holds one text twice against the budget.
      grid->setCells(c, r, QString());
      grid->setCells(r, c, QString());
      grid->setCells(c, r, b);
      grid->setCells(r, c, a);
    }
}

QString FloatToStr15(Extended x) { return QString::fromStdU16String(FormatGeneral(15, x)); }

QString MatrixText(const Matrix& m, int rows, int cols) {
  // Clamping to 0..VektorSize keeps the 1-based m[r][c] lookups inside the matrix.
  return MatrixText(std::clamp(rows, 0, VektorSize), std::clamp(cols, 0, VektorSize),
                    [&m](int r, int c) { return FloatToStr15(m[size_t(r)][size_t(c)]); });
}

QString MatrixText(int rows, int cols, const std::function<QString(int r, int c)>& cell) {
  QString text;
  // Same layout as GridText, but cell texts are appended as given, without quoting.
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= cols; ++c) {
      if (c > 1) text.append(u';');
      text.append(cell(r, c));
    }
    text.append(QStringLiteral("\r\n"));
  }
  return text;
}

void MatrixCopyToClipboard(const Matrix& m, int rows, int cols) { MatrixCopyToClipboard(MatrixText(m, rows, cols)); }

void MatrixCopyToClipboard(const QString& text) { setClipboardText(text); }

bool MatrixSaveCsv(const Matrix& m, int rows, int cols, const QString& fileName, QString* error) {
  return MatrixSaveCsv(MatrixText(m, rows, cols), fileName, error);
}

bool MatrixSaveCsv(const QString& text, const QString& fileName, QString* error) {
  // The same extension rule and atomic write as GridSaveCsv.
  return writeTextFile(ForceCsvExt(fileName), text, error);
}

}  // namespace zw
