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

// The property of a paragraph that goes on with the line of the one before
// it: a display piece of a long line.
constexpr int kContinuesLine = QTextFormat::UserProperty + 0x4d65;

bool ContinuesLine(const QTextBlock& b) { return b.blockFormat().boolProperty(kContinuesLine); }

// Marks the paragraph as going on with the line before it, or not, in the
// edit `c` belongs to (nothing changes where it is so already: a changed
// paragraph alone is laid out at once).
void SetContinues(QTextCursor& c, const QTextBlock& b, bool on) {
  if (!b.isValid() || ContinuesLine(b) == on) return;
  QTextBlockFormat f = b.blockFormat();
  if (on)
    f.setProperty(kContinuesLine, true);
  else
    f.clearProperty(kContinuesLine);
  c.setPosition(b.position());
  c.setBlockFormat(f);
}

// The paragraphs from number `first` on: the i-th goes on with the one
// before it where on[i]; one edit, kept off the undo stack or joined to the
// edit before (an append's).
void SetContinued(QTextDocument& doc, int first, const std::vector<bool>& on, bool joinUndo) {
  QTextBlock b = doc.findBlockByNumber(first);
  bool changes = false;
  for (QTextBlock t = b; t.isValid() && std::size_t(t.blockNumber() - first) < on.size(); t = t.next())
    changes = changes || ContinuesLine(t) != on[std::size_t(t.blockNumber() - first)];
  if (!changes) return;
  const bool undo = doc.isUndoRedoEnabled();
  if (!joinUndo && undo) doc.setUndoRedoEnabled(false);
  QTextCursor c(&doc);
  if (joinUndo)
    c.joinPreviousEditBlock();
  else
    c.beginEditBlock();
  for (std::size_t i = 0; i < on.size() && b.isValid(); ++i, b = b.next()) SetContinues(c, b, on[i]);
  c.endEditBlock();
  if (!joinUndo && undo) doc.setUndoRedoEnabled(true);
}

// The text of the line that begins with paragraph b (its pieces joined); b
// moves on past it.
QString TakeLine(QTextBlock& b) {
  QString t = b.text();
  for (b = b.next(); b.isValid() && ContinuesLine(b); b = b.next()) t += b.text();
  return t;
}

// A text as the memo's plain text reads it: non-breaking spaces as blanks,
// soft and paragraph breaks as line breaks.
QString PlainText(QString t) {
  for (QChar& c : t) {
    if (c == QChar::Nbsp)
      c = u' ';
    else if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
      c = u'\n';
  }
  return t;
}

// The lines of a line of the memo as its plain text gives them.
void AddPlainLines(QStringList& out, const QString& line) {
  for (const QString& l : PlainText(line).split(u'\n')) out << WithoutIsolates(l);
}

// The text between two positions as the plain text reads it: a break
// between two pieces of a line is no break.
QString TextBetween(const QTextDocument& doc, int start, int end) {
  QString out;
  for (QTextBlock b = doc.findBlock(start); b.isValid() && b.position() <= end; b = b.next()) {
    if (b.position() > start && !ContinuesLine(b)) out += u'\n';
    const int from = std::max(start, b.position()) - b.position();
    const int to = std::min(end, b.position() + b.length() - 1) - b.position();
    if (to > from) out += b.text().mid(from, to - from);
  }
  return PlainText(out);
}

// The line's paragraphs before and after the one of b: its first and last.
QTextBlock LineStart(QTextBlock b) {
  while (b.isValid() && ContinuesLine(b) && b.previous().isValid()) b = b.previous();
  return b;
}
QTextBlock LineEnd(QTextBlock b) {
  while (b.next().isValid() && ContinuesLine(b.next())) b = b.next();
  return b;
}

// The characters from the start of a line's paragraph a to position `at`
// within the line, without the breaks between its pieces.
int LineCharsTo(QTextBlock a, int at) {
  int n = 0;
  for (; a.isValid() && a.position() + a.length() - 1 < at; a = a.next()) n += a.length() - 1;
  return n + at - (a.isValid() ? a.position() : at);
}

// The paragraphs that go on with the one before, from `from` to `to` (numbers).
int ContinuedBetween(const QTextDocument& doc, int from, int to) {
  int n = 0;
  for (QTextBlock b = doc.findBlockByNumber(from); b.isValid() && b.blockNumber() <= to; b = b.next())
    n += ContinuesLine(b) ? 1 : 0;
  return n;
}

// What a text put in at the caret may bring: the room the memo has, and the
// parts of the lines at either end of the selection that the text joins.
// The breaks between the pieces of a line are neither characters nor lines:
// they are counted out of the whole memo only where the plain count leaves
// too little room (`exact`), so that a key typed costs no walk through it.
struct Room {
  qsizetype chars = 0, breaks = 0, before = 0, after = 0;
};

Room roomAt(const QPlainTextEdit& memo, bool exact) {
  const QTextDocument& doc = *memo.document();
  const QTextCursor at = memo.textCursor();
  const int start = at.selectionStart(), end = at.selectionEnd();
  const QTextBlock first = doc.findBlock(start), last = doc.findBlock(end);
  // The breaks between pieces in the memo, and among them the selected ones.
  const int pieces = exact ? ContinuedBetween(doc, 0, doc.blockCount() - 1) : 0;
  const int selected = ContinuedBetween(doc, first.blockNumber() + 1, last.blockNumber());
  Room r;
  // Positions count the characters and the breaks between blocks alike.
  r.chars = MemoMaxLength - (doc.characterCount() - 1 - pieces - (end - start - selected));
  r.breaks = MemoMaxLines - (doc.blockCount() - pieces - (last.blockNumber() - first.blockNumber() - selected));
  const QTextBlock lineStart = LineStart(first), lineEnd = LineEnd(last);
  r.before = LineCharsTo(lineStart, start);
  r.after = LineCharsTo(lineStart, lineEnd.position() + lineEnd.length() - 1) - LineCharsTo(lineStart, end);
  return r;
}

// The text to put in at the caret cut to the room: a key's text against
// the plain count first (the memo counted through only where that would
// cut it), a paste against the exact room at once, since fitting a text of
// megabytes costs more than counting the memo through.
QString FitAtCaret(const QPlainTextEdit& memo, const QString& text, bool& cut) {
  constexpr qsizetype kTyped = 64;
  Room room = roomAt(memo, text.size() > kTyped);
  QString fitted = FitMemoPaste(text, room.chars, room.breaks, room.before, room.after, cut);
  if (!cut || text.size() > kTyped) return fitted;
  room = roomAt(memo, true);
  return FitMemoPaste(text, room.chars, room.breaks, room.before, room.after, cut);
}

// After an edit put text in between `from` and `to` (positions after it),
// in the edit block `c` is in: the paragraphs it began are lines of their
// own (a new paragraph takes the format of the one it came from), and,
// where `cut`, a paragraph it made longer than a piece is cut into pieces.
void FitInserted(QTextCursor& c, int from, int to, bool cut) {
  QTextDocument& doc = *c.document();
  std::vector<int> touched;  // numbers of the paragraphs the text is in
  for (QTextBlock b = doc.findBlock(from); b.isValid() && b.position() <= to; b = b.next()) {
    if (b.position() > from) SetContinues(c, b, false);
    touched.push_back(b.blockNumber());
  }
  if (!cut) return;
  // From the last, so that the numbers before stay as they are.
  for (auto n = touched.rbegin(); n != touched.rend(); ++n) {
    const QTextBlock b = doc.findBlockByNumber(*n);
    if (b.length() - 1 <= MemoPieceChars) continue;
    const std::vector<qsizetype> ends = MemoPieceEnds(b.text());
    QTextBlockFormat piece = b.blockFormat();
    piece.setProperty(kContinuesLine, true);
    const int at = b.position();
    for (auto e = ends.rbegin() + 1; e != ends.rend(); ++e) {
      c.setPosition(at + int(*e));
      c.insertBlock(piece);
    }
  }
}

// A long paste, a piece per step at the caret where it began.
class MemoPaste : public Stepper {
public:
  MemoPaste(ResultsMemo* memo, QString text)
      : memo_(memo), cursor_(memo->textCursor()), text_(std::move(text)), start_(cursor_.selectionStart()),
        end_(cursor_.selectionEnd()) {}

  bool step() override {
    if (!memo_) return false;
    // One edit for the undo stack: the selection it replaces and every piece.
    if (!begun_)
      cursor_.beginEditBlock();
    else
      cursor_.joinPreviousEditBlock();
    begun_ = true;
    if (end_ > start_) {
      // The selection goes first, a part a step from its end (as much as a
      // part of the paste brings): a memo selected whole may hold a million
      // characters in a hundred thousand lines.
      const QTextDocument& doc = *memo_->document();
      QTextBlock b = doc.findBlock(end_);
      for (int n = 0; n < MemoPasteLinesAtOnce && b.isValid() && b.position() > start_; ++n) b = b.previous();
      const int from = std::max({start_, end_ - MemoPasteCharsAtOnce, b.isValid() ? b.position() : start_});
      cursor_.setPosition(from);
      cursor_.setPosition(end_, QTextCursor::KeepAnchor);
      cursor_.removeSelectedText();
      end_ = from;
      cursor_.endEditBlock();
      if (end_ > start_) return true;
      memo_->setTextCursor(cursor_);
      return !text_.isEmpty();
    }
    qsizetype end = at_;
    int breaks = 0;
    while (end < text_.size() && end - at_ < MemoPasteCharsAtOnce && breaks < MemoPasteLinesAtOnce)
      if (text_[end++] == u'\n') ++breaks;
    const int from = cursor_.position();
    cursor_.insertText(text_.mid(at_, end - at_));
    // The caret stays after the text as pieces are cut before it.
    QTextCursor fit(cursor_);
    FitInserted(fit, from, cursor_.position(), true);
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
  int start_, end_;  // what is left of the selection it replaces
  bool begun_ = false;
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
    const int firstNumber = next_;
    QTextBlock b = first, last = first;
    QStringList shown;
    std::vector<bool> pieces;
    bool changed = false;
    for (int chars = 0; b.isValid() && chars < CharsPerStep; last = b, b = b.next(), ++next_) {
      const QString text = b.text();
      chars += int(text.size()) + 1;
      // A piece of a long line is marked as it was written, a piece alone.
      shown << memo_->shownLine(WithoutIsolates(text));
      pieces.push_back(ContinuesLine(b));
      changed = changed || shown.back() != text;
    }
    if (changed) {
      QTextCursor cursor(doc);
      cursor.beginEditBlock();
      cursor.setPosition(first.position());
      cursor.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
      cursor.insertText(shown.join(u'\n'));
      // The new paragraphs took the first one's format: each its own again.
      QTextBlock p = doc->findBlockByNumber(firstNumber);
      for (std::size_t i = 0; i < pieces.size() && p.isValid(); ++i, p = p.next()) SetContinues(cursor, p, pieces[i]);
      cursor.endEditBlock();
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

std::vector<qsizetype> MemoPieceEnds(QStringView line) {
  std::vector<qsizetype> ends;
  const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
  for (qsizetype start = 0; line.size() - start > MemoPieceChars;) {
    qsizetype end = start + MemoPieceChars;
    // After a blank run or a ';' that text follows, never beside a word
    // joiner, as the memo would wrap there anyway.
    qsizetype k = end;
    for (; k > end - MemoPieceChars / 4; --k) {
      const QChar before = line[k - 1], here = line[k];
      if (before == QChar(0x2060) || here == QChar(0x2060) || blank(here)) continue;
      if (blank(before) || before == u';') break;
    }
    if (k > end - MemoPieceChars / 4)
      end = k;
    else
      while (end > start + 1 && (line[end].isLowSurrogate() || line[end].isMark() || line[end] == QChar(0x2060) ||
                                 line[end - 1] == QChar(0x2060)))
        --end;
    ends.push_back(end);
    start = end;
  }
  ends.push_back(line.size());
  return ends;
}

ResultsMemo::ResultsMemo(QWidget* parent) : QPlainTextEdit(parent) { SetTextDirection(*this); }

bool ResultsMemo::continuesLine(const QTextBlock& block) { return ContinuesLine(block); }

namespace {
// Lines as the memo holds them: each piece of a long line in the reading
// order of the memo's direction, a paragraph; `on` tells, from paragraph
// number `first` on, which go on with the one before.
QStringList ShownPieces(const ResultsMemo& memo, const QStringList& lines, std::vector<bool>& on) {
  QStringList shown;
  shown.reserve(lines.size());
  for (const QString& l : lines) {
    qsizetype start = 0;
    for (const qsizetype end : MemoPieceEnds(l)) {
      on.push_back(start > 0);
      shown << memo.shownLine(start == 0 && end == l.size() ? l : l.mid(start, end - start));
      start = end;
    }
  }
  return shown;
}
}  // namespace

void ResultsMemo::setLines(const QStringList& lines) {
  std::vector<bool> on;
  const QStringList shown = ShownPieces(*this, lines, on);
  setPlainText(shown.join(u'\n'));
  // Paragraphs set afresh go on with none.
  if (std::find(on.begin(), on.end(), true) != on.end()) SetContinued(*document(), 0, on, false);
}

void ResultsMemo::appendLines(const QStringList& lines) {
  for (const QString& l : lines) {
    std::vector<bool> on;
    const QStringList shown = ShownPieces(*this, {l}, on);
    const int first = document()->isEmpty() ? 0 : document()->blockCount();
    appendPlainText(shown.join(u'\n'));
    // An appended paragraph takes the format of the one the caret is in.
    SetContinued(*document(), first, on, true);
  }
}

QStringList ResultsMemo::lines() const {
  if (document()->isEmpty()) return {};
  QStringList out;
  for (QTextBlock b = document()->begin(); b.isValid();) AddPlainLines(out, TakeLine(b));
  return out;
}

QStringList ResultsMemo::linesFrom(int& block, int count, int end) const {
  QStringList out;
  QTextBlock b = document()->findBlockByNumber(block);
  for (int i = 0; i < count && b.isValid() && b.blockNumber() < end; ++i) AddPlainLines(out, TakeLine(b));
  block = b.isValid() ? b.blockNumber() : document()->blockCount();
  return out;
}

ResultsMemo::Content ResultsMemo::content() const {
  Content c;
  QStringList paragraphs;
  for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
    paragraphs << b.text();
    if (ContinuesLine(b)) c.continued.push_back(b.blockNumber());
  }
  c.text = paragraphs.join(u'\n');
  return c;
}

void ResultsMemo::setContent(const Content& content) {
  setPlainText(content.text);
  if (content.continued.empty()) return;
  std::vector<bool> on(std::size_t(document()->blockCount()), false);
  for (const int n : content.continued)
    if (n > 0 && std::size_t(n) < on.size()) on[std::size_t(n)] = true;
  SetContinued(*document(), 0, on, false);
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
  // A break between two pieces of a line is none.
  auto* data = new QMimeData;
  const QTextCursor c = textCursor();
  data->setText(ShownText(TextBetween(*document(), c.selectionStart(), c.selectionEnd())));
  return data;
}

void ResultsMemo::insertFromMimeData(const QMimeData* source) {
  if (!source || !source->hasText() || isReadOnly()) return QPlainTextEdit::insertFromMimeData(source);
  bool cut = false;
  const QString text = FitAtCaret(*this, withPlainBreaks(source->text()), cut);
  // A long text, or one in place of a long selection, goes in on the stepper.
  const QTextCursor at = textCursor();
  const bool selectionShort =
      at.selectionEnd() - at.selectionStart() <= MemoPasteCharsAtOnce &&
      document()->findBlock(at.selectionEnd()).blockNumber() - document()->findBlock(at.selectionStart()).blockNumber() <=
          MemoPasteLinesAtOnce;
  if (selectionShort && text.size() <= MemoPasteCharsAtOnce && text.count(u'\n') <= MemoPasteLinesAtOnce) {
    QTextCursor c = textCursor();
    c.beginEditBlock();
    const int from = c.selectionStart();
    c.insertText(text);
    QTextCursor fit(c);
    FitInserted(fit, from, c.position(), true);
    c.endEditBlock();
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
    bool cut = false;
    FitAtCaret(*this, withPlainBreaks(typed), cut);
    if (cut) return event->accept();
  }
  // Backspace at the start of a piece of a line takes the character before
  // it, Delete at the end of one the character after: the break between
  // the two is none.
  if (!isReadOnly() && !textCursor().hasSelection() && !(event->modifiers() & ~Qt::KeypadModifier)) {
    QTextCursor c = textCursor();
    if ((event->key() == Qt::Key_Backspace && c.atBlockStart() && ContinuesLine(c.block())) ||
        (event->key() == Qt::Key_Delete && c.atBlockEnd() && ContinuesLine(c.block().next()))) {
      c.movePosition(event->key() == Qt::Key_Backspace ? QTextCursor::PreviousCharacter : QTextCursor::NextCharacter);
      setTextCursor(c);
    }
  }
  // A line break typed begins a line of its own, also in a piece of one
  // (a paste by key fits what it brings itself, an undo puts back what was).
  if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return QPlainTextEdit::keyPressEvent(event);
  int from = -1, to = -1;
  const QMetaObject::Connection watch =
      connect(document(), &QTextDocument::contentsChange, this, [&from, &to](int at, int, int added) {
        from = from < 0 ? at : std::min(from, at);
        to = std::max(to, at + added);
      });
  const int blocks = document()->blockCount();
  QPlainTextEdit::keyPressEvent(event);
  disconnect(watch);
  if (from >= 0 && document()->blockCount() > blocks) {
    QTextCursor c(document());
    c.joinPreviousEditBlock();
    FitInserted(c, from, to, false);
    c.endEditBlock();
  }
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
    return PrintMemoLines(painter, device, font, memo->lines(), cursor);
  // The lines the memo holds now, read where the printout has come to, so
  // that no part holds the window for long (lines written meanwhile are not
  // printed; a memo emptied meanwhile, by New, ends the printout there).
  PrintLinesLater(font, [memo = QPointer<const ResultsMemo>(memo), blocks, next = 0](QStringList& out, int count) mutable {
    if (!memo) return false;
    out = memo->linesFrom(next, count, blocks);
    return next < std::min(blocks, memo->document()->blockCount());
  }, cursor);
}

}  // namespace zw
