#include "topics/frame/TableRun.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <algorithm>
#include <memory>

#include "kernel/CalcFailure.h"
#include "topics/frame/ResultsMemo.h"

namespace zw {

QString TableRows::rowAt(int i) const {
  if (!parts) return row(i);
  const RowPart part = parts(i);
  for (;;)
    if (std::optional<QString> r = part()) return *r;
}

QStringList TableRows::all() const {
  QStringList out = head;
  out.reserve(head.size() + count);
  for (int i = 0; i < count; ++i) out << rowAt(i);
  return out;
}

namespace {

// The rows of `rows` in batches: `count` rows, or `count` parts of rows
// made a part at a time (a row left unfinished goes on at the next call).
TableNext RowsInTurn(TableRows rows) {
  return [rows = std::make_shared<TableRows>(std::move(rows)), i = 0, part = RowPart()](QStringList& out,
                                                                                        int count) mutable {
    if (!rows->parts) {
      for (const int end = std::min(rows->count, i + count); i < end; ++i) out << rows->row(i);
      return i < rows->count;
    }
    for (int n = 0; n < count && i < rows->count; ++n) {
      if (!part) part = rows->parts(i);
      if (std::optional<QString> r = part()) {
        out << *r;
        part = nullptr;
        ++i;
      }
    }
    return i < rows->count;
  };
}

// The lines as the memo shows them: a results memo in its reading order.
QString shownLines(const QPlainTextEdit* memo, const QStringList& lines) {
  const auto* results = qobject_cast<const ResultsMemo*>(memo);
  if (!results) return lines.join(u'\n');
  QStringList shown;
  for (const QString& l : lines) shown << results->shownLine(l);
  return shown.join(u'\n');
}

}  // namespace

TableRun::TableRun(QPlainTextEdit* memo, const QStringList& head, Next next) : memo_(memo), next_(std::move(next)) {
  memo_->setUndoRedoEnabled(false);
  memo_->setPlainText(shownLines(memo_, head));
}

TableRun::TableRun(QPlainTextEdit* memo, TableRows rows) : TableRun(memo, rows.head, Next()) {
  next_ = RowsInTurn(std::move(rows));
}

bool TableRun::step() {
  if (!memo_) return false;
  QStringList lines;
  const bool more = next_(lines, rowsPerStep_);
  if (!lines.isEmpty()) {
    QTextCursor end(memo_->document());
    end.movePosition(QTextCursor::End);
    // The first row starts a line of its own, also below a head of none.
    end.insertText((memo_->document()->isEmpty() ? QString() : QStringLiteral("\n")) + shownLines(memo_, lines));
  }
  return more;
}

void TableRun::finish(End end, int) {
  if (!memo_) return;
  memo_->moveCursor(QTextCursor::Start);
  if (end == End::Finished && done_) done_();
}

TableSource SourceOf(TableRows rows) {
  TableSource s;
  s.head = rows.head;
  s.next = RowsInTurn(std::move(rows));
  return s;
}

void PrintedTable::print(QPainter& painter, QPagedPaintDevice& device, PrintCursor& cursor, const QFont& font) const {
  if (lines_) return PrintLongMemoLines(painter, device, font, *lines_, cursor);
  if (!rows_) return;
  if (!cursor.later) {
    // No stepper to print on: the rows now.
    QStringList lines = rows_->head;
    for (TableNext next = rows_->next; next(lines, rows_->rowsPerCall);) {
    }
    return PrintMemoLines(painter, device, font, lines, cursor);
  }
  // The head comes first, then the rows a batch per part.
  PrintLinesLater(
      font,
      [head = rows_->head, next = rows_->next, headDone = false](QStringList& out, int count) mutable {
        if (!headDone) {
          headDone = true;
          out << head;
          return true;
        }
        return next(out, count);
      },
      cursor, rows_->rowsPerCall);
}

void TableRecord::begin(const QString& input, const TableBounds& bounds) {
  input_ = input;
  bounds_ = bounds;
  begun_ = true;
  whole_ = false;
}

PrintedTable TableRecord::forPrint(const QString& input, const QPlainTextEdit* memo,
                                   const std::optional<TableBounds>& fresh, const Rows& rows) const {
  const bool ours = begun_ && input == input_;
  if (ours && whole_ && memo) return PrintedTable(memo->toPlainText().split(u'\n'));
  const std::optional<TableBounds> bounds = ours ? std::optional<TableBounds>(bounds_) : fresh;
  if (!bounds) return {};
  try {
    if (std::optional<TableSource> source = rows(*bounds)) return PrintedTable(std::move(*source));
  } catch (const CalcFailure&) {
    // Bounds the table refuses (its page says so when it is opened).
  }
  return {};
}

}  // namespace zw
