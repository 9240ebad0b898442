#include "topics/frame/TableRun.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <algorithm>
#include <memory>

namespace zw {

QStringList TableRows::all() const {
  QStringList out = head;
  out.reserve(head.size() + count);
  for (int i = 0; i < count; ++i) out << row(i);
  return out;
}

TableRun::TableRun(QPlainTextEdit* memo, const QStringList& head, Next next) : memo_(memo), next_(std::move(next)) {
  memo_->setUndoRedoEnabled(false);
  memo_->setPlainText(head.join(u'\n'));
}

TableRun::TableRun(QPlainTextEdit* memo, TableRows rows) : TableRun(memo, rows.head, Next()) {
  next_ = [rows = std::make_shared<TableRows>(std::move(rows)), i = 0](QStringList& out, int count) mutable {
    for (const int end = std::min(rows->count, i + count); i < end; ++i) out << rows->row(i);
    return i < rows->count;
  };
}

bool TableRun::step() {
  if (!memo_) return false;
  QStringList lines;
  const bool more = next_(lines, rowsPerStep_);
  if (!lines.isEmpty()) {
    QTextCursor end(memo_->document());
    end.movePosition(QTextCursor::End);
    // The first row starts a line of its own, also below a head of none.
    end.insertText((memo_->document()->isEmpty() ? QString() : QStringLiteral("\n")) + lines.join(u'\n'));
  }
  return more;
}

void TableRun::finish(End end, int) {
  if (!memo_) return;
  memo_->moveCursor(QTextCursor::Start);
  if (end == End::Finished && done_) done_();
}

}  // namespace zw
