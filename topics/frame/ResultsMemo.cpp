#include "topics/frame/ResultsMemo.h"

#include <QEvent>
#include <QFont>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextOption>
#include <algorithm>
#include <vector>

#include "kernel/CalcFailure.h"
#include "shell/kit/TypedAtOnce.h"
#include "shell/texts/ReadingOrder.h"
#include "topics/frame/LongRun.h"
#include "topics/frame/MemoBrackets.h"
#include "topics/frame/TopicPrinting.h"

namespace zw {

namespace {

// Message 46: "Hier kann kein Text eingefügt werden".
constexpr int kNoPasteHere = 46;

// Every line break a paste makes (CR LF, CR, LF, the paragraph separator)
// as '\n', the one the counting knows.
QString withPlainBreaks(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  text.replace(QChar::ParagraphSeparator, u'\n');
  return text;
}

// What a text put in at the caret may bring: the room the memo has, and the
// parts of the lines at either end of the selection that the text joins.
struct Room {
  qsizetype chars = 0, breaks = 0, before = 0, after = 0;
};

Room roomAt(const QPlainTextEdit& memo) {
  const QTextDocument& doc = *memo.document();
  const QTextCursor at = memo.textCursor();
  const int start = at.selectionStart(), end = at.selectionEnd();
  const QTextBlock first = doc.findBlock(start), last = doc.findBlock(end);
  Room r;
  // Positions count the characters and the breaks between blocks alike.
  r.chars = MemoMaxLength - (doc.characterCount() - 1 - (end - start));
  r.breaks = MemoMaxLines - (doc.blockCount() - (last.blockNumber() - first.blockNumber()));
  r.before = start - first.position();
  r.after = last.position() + last.length() - 1 - end;
  return r;
}

// A long paste, a piece per step at the caret where it began.
class MemoPaste : public Stepper {
public:
  MemoPaste(ResultsMemo* memo, QString text) : memo_(memo), cursor_(memo->textCursor()), text_(std::move(text)) {}

  bool step() override {
    if (!memo_) return false;
    qsizetype end = at_;
    int breaks = 0;
    while (end < text_.size() && end - at_ < MemoPasteCharsAtOnce && breaks < MemoPasteLinesAtOnce)
      if (text_[end++] == u'\n') ++breaks;
    // One edit for the undo stack: the selection it replaces and every piece.
    if (at_ == 0) {
      cursor_.beginEditBlock();
      cursor_.removeSelectedText();
    } else {
      cursor_.joinPreviousEditBlock();
    }
    cursor_.insertText(text_.mid(at_, end - at_));
    cursor_.endEditBlock();
    at_ = end;
    memo_->setTextCursor(cursor_);
    return at_ < text_.size();
  }
  void finish(End, int) override {}

private:
  QPointer<ResultsMemo> memo_;
  QTextCursor cursor_;
  QString text_;
  qsizetype at_ = 0;
};

// Lines written before a change of direction, marked anew in the new one a
// part a step, each part in one edit: a memo of 100,000 lines takes most of
// a second.
class MemoRemark : public Stepper {
public:
  static constexpr int CharsPerStep = 50'000;
  explicit MemoRemark(ResultsMemo* memo) : memo_(memo) {}

  bool step() override {
    if (!memo_) return false;
    QTextDocument* doc = memo_->document();
    const QTextBlock first = doc->findBlockByNumber(next_);
    if (!first.isValid()) return false;
    QTextBlock b = first, last = first;
    QStringList shown;
    bool changed = false;
    for (int chars = 0; b.isValid() && chars < CharsPerStep; last = b, b = b.next(), ++next_) {
      const QString text = b.text();
      chars += int(text.size()) + 1;
      shown << memo_->shownLine(WithoutIsolates(text));
      changed = changed || shown.back() != text;
    }
    if (changed) {
      QTextCursor cursor(doc);
      cursor.setPosition(first.position());
      cursor.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
      cursor.insertText(shown.join(u'\n'));
    }
    // As many blocks as before: the rest starts at next_.
    return next_ < doc->blockCount();
  }
  // The user's edits are undone again from here (not the marks).
  void finish(End, int) override {
    if (memo_) memo_->document()->setUndoRedoEnabled(true);
  }

private:
  QPointer<ResultsMemo> memo_;
  int next_ = 0;
};

}  // namespace

QString FitMemoPaste(const QString& text, qsizetype chars, qsizetype breaks, qsizetype before, qsizetype after,
                     bool& cut) {
  cut = false;
  // The lines kept, as (start, length) in text.
  std::vector<std::pair<qsizetype, qsizetype>> kept;
  qsizetype used = 0;
  for (qsizetype start = 0;;) {
    const qsizetype nl = text.indexOf(u'\n', start);
    const qsizetype end = nl < 0 ? text.size() : nl;
    qsizetype max = MemoMaxLineLength - (kept.empty() ? before : 0);
    if (nl < 0) max -= after;
    qsizetype length = end - start;
    if (length > max) length = std::max<qsizetype>(0, max), cut = true;
    if (length > chars - used) length = std::max<qsizetype>(0, chars - used), cut = true;
    kept.emplace_back(start, length);
    used += length;
    if (nl < 0) break;
    if (breaks < 1 || used >= chars) {
      cut = true;
      break;
    }
    --breaks;
    ++used;  // the break
    start = nl + 1;
  }
  // A text cut short ends in a line that joins the rest of the line it goes
  // into: that line keeps to the line length too.
  if (cut && kept.size() > 1) kept.back().second = std::min(kept.back().second, std::max<qsizetype>(0, MemoMaxLineLength - after));
  if (cut && kept.size() == 1)
    kept.back().second = std::min(kept.back().second, std::max<qsizetype>(0, MemoMaxLineLength - before - after));
  QString out;
  out.reserve(used);
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (i > 0) out += u'\n';
    out += QStringView(text).mid(kept[i].first, kept[i].second);
  }
  return out;
}

namespace {
// The memo's paragraphs in its direction, each line from its reading side.
void SetTextDirection(QPlainTextEdit& memo) {
  QTextOption text = memo.document()->defaultTextOption();
  const Qt::LayoutDirection direction = memo.layoutDirection();
  text.setTextDirection(direction);
  text.setAlignment((direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute);
  memo.document()->setDefaultTextOption(text);
}
}  // namespace

ResultsMemo::ResultsMemo(QWidget* parent) : QPlainTextEdit(parent) { SetTextDirection(*this); }

void ResultsMemo::setLines(const QStringList& lines) {
  QStringList shown;
  shown.reserve(lines.size());
  for (const QString& l : lines) shown << shownLine(l);
  setPlainText(shown.join(u'\n'));
}

void ResultsMemo::appendLines(const QStringList& lines) {
  for (const QString& l : lines) appendPlainText(shownLine(l));
}

void ResultsMemo::changeEvent(QEvent* event) {
  QPlainTextEdit::changeEvent(event);
  if (event->type() != QEvent::LayoutDirectionChange) return;
  SetTextDirection(*this);
  // The lines written read in the new direction, a long memo's on the
  // stepper (at once while another run goes on).
  if (document()->isEmpty()) return;
  document()->setUndoRedoEnabled(false);
  if (document()->characterCount() > MemoRemark::CharsPerStep && startRun &&
      startRun(std::make_unique<MemoRemark>(this)))
    return;
  MemoRemark all(this);
  while (all.step()) {
  }
  all.finish(Stepper::End::Finished, 0);
}

QStringList ResultsMemo::linesOf(int first, int count) const {
  QStringList lines;
  QTextBlock b = document()->findBlockByNumber(first);
  for (int i = 0; i < count && b.isValid(); ++i, b = b.next()) {
    // As the plain text reads it: soft breaks end a line, non-breaking spaces are blanks.
    QString t = b.text();
    t.replace(QChar::Nbsp, u' ');
    for (const QString& l : t.split(QChar::LineSeparator)) lines << WithoutIsolates(l);
  }
  return lines;
}

void ResultsMemo::paintEvent(QPaintEvent* event) {
  QPlainTextEdit::paintEvent(event);
  std::vector<LaidOutBlock> blocks;
  const int bottom = viewport()->height();
  for (QTextBlock b = firstVisibleBlock(); b.isValid(); b = b.next()) {
    const QRectF r = blockBoundingGeometry(b).translated(contentOffset());
    if (r.top() > bottom) break;
    if (b.isVisible()) blocks.push_back({b.layout(), r.topLeft(), b.text()});
  }
  const std::vector<QRectF> joins = BracketPieceJoins(blocks);
  if (joins.empty()) return;
  // Whole pixels, not antialiased: a join's edge in a half-covered row
  // would leave the grey it is there to close.
  QPainter painter(viewport());
  for (const QRectF& j : joins) painter.fillRect(j.toAlignedRect(), palette().text());
}

QMimeData* ResultsMemo::createMimeDataFromSelection() const {
  // Copies hold only what the memo shows: the invisible marks some lines
  // carry (the word joiner that keeps a prime tuple whole where the memo
  // wraps, the isolates that keep a line's reading order) are left out.
  auto* data = new QMimeData;
  data->setText(ShownText(textCursor().selection().toPlainText()));
  return data;
}

void ResultsMemo::insertFromMimeData(const QMimeData* source) {
  if (!source || !source->hasText() || isReadOnly()) return QPlainTextEdit::insertFromMimeData(source);
  const Room room = roomAt(*this);
  bool cut = false;
  const QString text = FitMemoPaste(withPlainBreaks(source->text()), room.chars, room.breaks, room.before, room.after, cut);
  if (text.size() <= MemoPasteCharsAtOnce && text.count(u'\n') <= MemoPasteLinesAtOnce) {
    QTextCursor c = textCursor();
    c.insertText(text);
    setTextCursor(c);
    ensureCursorVisible();
  } else if (!startRun || !startRun(std::make_unique<MemoPaste>(this, text))) {
    if (tell) tell(kNoPasteHere);
    return;
  }
  if (cut && tell) tell(msg::TooManyData);
}

void ResultsMemo::keyPressEvent(QKeyEvent* event) {
  // More than a character at once (an input method, a paste by a key) goes
  // in as a paste: cut to the room before it goes in, the cut said.
  if (TypeAsPaste(*event, [this](const QMimeData& text) { insertFromMimeData(&text); })) return;
  // Typing at a limit adds nothing, as a full field takes no more.
  const QString typed = event->text();
  const bool adds = !isReadOnly() && !typed.isEmpty() &&
                    std::any_of(typed.begin(), typed.end(),
                                [](QChar c) { return (c >= u' ' && c != u'\x7f') || c == u'\r' || c == u'\n'; });
  if (adds && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
    const Room room = roomAt(*this);
    bool cut = false;
    FitMemoPaste(withPlainBreaks(typed), room.chars, room.breaks, room.before, room.after, cut);
    if (cut) return event->accept();
  }
  QPlainTextEdit::keyPressEvent(event);
}

void ResultsMemo::inputMethodEvent(QInputMethodEvent* event) {
  if (const auto composing = TypeAsPaste(*this, *event, [this](const QMimeData& text) { insertFromMimeData(&text); }))
    return QPlainTextEdit::inputMethodEvent(composing.get());
  QPlainTextEdit::inputMethodEvent(event);
}

void PrintResultsMemo(QPainter& painter, QPagedPaintDevice& device, const QFont& font, const ResultsMemo* memo,
                      PrintCursor& cursor) {
  if (!memo || memo->document()->isEmpty()) return PrintMemoLines(painter, device, font, {}, cursor);
  const int blocks = memo->document()->blockCount();
  if (!cursor.later || (cursor.later->empty() && blocks <= PrintLinesAtOnce &&
                         memo->document()->characterCount() <= PrintCharactersAtOnce))
    return PrintMemoLines(painter, device, font, memo->linesOf(0, blocks), cursor);
  // The lines the memo holds now, read where the printout has come to, so
  // that no part holds the window for long (lines written meanwhile are not
  // printed; a memo emptied meanwhile, by New, ends the printout there).
  PrintLinesLater(font, [memo = QPointer<const ResultsMemo>(memo), blocks, next = 0](QStringList& out, int count) mutable {
    if (!memo) return false;
    out = memo->linesOf(next, std::min(count, blocks - next));
    next += count;
    return next < std::min(blocks, memo->document()->blockCount());
  }, cursor);
}

}  // namespace zw
