#pragma once
// The results memo of a topic window: the text the computations write, which
// the user may also type into, paste into and print.
//
// What the user adds (typing, a paste, a drop) keeps the memo within
// MemoMaxLength characters and MemoMaxLines lines, and no line it makes is
// longer than MemoMaxLineLength characters: a paste beyond them is cut, and
// the window says so (message 4), as a full data list does; typing at a
// limit adds nothing. The limits lie above what any computation writes at
// once (a term of 32,767 characters with its caption on one line; the
// statistics and sequences with 10,000 lines; the number tables), and the
// computations' own lines are never cut. They matter because a line is laid
// out whole whenever it shows, at a cost that grows with the square of its
// length where the memo wraps (a line of a million characters holds the
// window for most of a minute), and every line costs its share of a paste.
//
// A key event or an input method's commit of more than one character is
// taken as a paste.
//
// A paste of more than MemoPasteLinesAtOnce lines or MemoPasteCharsAtOnce
// characters, or one in place of a selection as long, goes in on the
// window's stepper, the selection taken out and the text put in a piece per
// step (undone as one); ESC leaves what is done so far. While another run is in progress such
// a paste is refused (message 46).
//
// A printout takes the memo whole; a long memo is read and printed on the
// stepper a few lines at a time (PrintResultsMemo).
//
// Qt lays out a paragraph of the memo's document whole whenever any part of
// it shows (and the last ones when the text changes, to size the scroll
// bar), at a cost that grows with its length, with the square of it in a
// run without a place to break: a line of 10,000 terms took a quarter of a
// second, a line of 40,000 digits 80 ms on a quiet machine. So a line longer
// than MemoPieceChars is held as display pieces, paragraphs of at most that
// many characters, each after the first marked as going on with the line
// before it; what shows is laid out a piece at a time. The pieces are the
// memo's own affair: its lines, a copy, the printout, the limits and a
// change of direction read a line whole. A piece ends where the memo would
// wrap anyway (after a blank or a ';') where it can, so the only trace on
// the screen is a line that wraps early now and then. A line a user breaks
// with Enter or a paste is two lines, wherever the break lies.
#include <QPlainTextEdit>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "shell/texts/ReadingOrder.h"

class QFont;
class QPagedPaintDevice;
class QPainter;
class QTextBlock;

namespace zw {

class Stepper;
struct PrintCursor;

inline constexpr int MemoMaxLength = 1'000'000;
inline constexpr int MemoMaxLines = 100'000;
inline constexpr int MemoMaxLineLength = 40'000;
inline constexpr int MemoPasteLinesAtOnce = 500;
inline constexpr int MemoPasteCharsAtOnce = 25'000;
inline constexpr int MemoPieceChars = 4'000;

// Where the display pieces of `line` end (the last at its length): each at
// most MemoPieceChars long, a piece of a longer line ending after the last
// blank or ';' of its last quarter where it has one, and never between the
// halves of a surrogate pair. A line no longer than a piece is one piece.
std::vector<qsizetype> MemoPieceEnds(QStringView line);

// A text to paste (its lines broken at '\n' only) cut to the room the memo
// has: at most `chars` characters and `breaks` more line breaks; its first
// line joins `before` characters of the line it is pasted into and its last
// line `after` characters, and no line comes to more than
// MemoMaxLineLength. `cut` tells whether anything was left out.
QString FitMemoPaste(const QString& text, qsizetype chars, qsizetype breaks, qsizetype before, qsizetype after,
                     bool& cut);

class ResultsMemo : public QPlainTextEdit {
  Q_OBJECT
public:
  explicit ResultsMemo(QWidget* parent = nullptr);

  // What the memo needs of its window: to run a long paste on its stepper
  // (false while another run is in progress), and to say that a paste was
  // cut (message 4) or refused (message 46).
  std::function<bool(std::unique_ptr<Stepper>)> startRun;
  std::function<void(int message)> tell;

  // The memo's lines as its plain text gives them (soft breaks end a line,
  // non-breaking spaces are blanks), without the isolates that keep their
  // reading order; none when it is empty.
  QStringList lines() const;
  // The same of up to `count` lines from the paragraph `block` on (the
  // first of a line) that begin before paragraph `end`, `block` moved on
  // past them.
  QStringList linesFrom(int& block, int count, int end) const;
  // The whole text as it stands (marks and all) with its pieces, to be put
  // back as it was.
  struct Content {
    QString text;                // the paragraphs, '\n' between them
    std::vector<int> continued;  // the paragraphs that go on with the one before
  };
  Content content() const;
  void setContent(const Content& content);
  // Whether the paragraph goes on with the line of the one before it.
  static bool continuesLine(const QTextBlock& block);

  // The program's lines, in place of the memo's text or after it, each in
  // the reading order of the memo's direction (shell/texts/ReadingOrder.h):
  // right to left, a line stands at the right edge and its label right of
  // its value.
  void setLines(const QStringList& lines);
  void appendLines(const QStringList& lines);
  QString shownLine(const QString& line) const { return ReadingOrderLine(line, layoutDirection()); }

protected:
  // The memo follows its window's reading direction, its lines too.
  void changeEvent(QEvent* event) override;
  // The pieces of a big bracket join without gaps (MemoBrackets.h).
  void paintEvent(QPaintEvent* event) override;
  QMimeData* createMimeDataFromSelection() const override;
  void insertFromMimeData(const QMimeData* source) override;
  // More than a character at once (an input method's commit, a paste sent
  // as a key event) goes in as a paste does (shell/kit/TypedAtOnce.h).
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;

};

// The memo's lines under the cursor in `font`, with page breaks: at once
// when they are few or no queue waits, else on the printout's queue
// (topics/frame/TopicPrinting.h), read from the memo a few at a time, so
// that neither reading nor drawing a long memo holds the window. What the
// caller prints after them goes through PrintInOrder.
void PrintResultsMemo(QPainter& painter, QPagedPaintDevice& device, const QFont& font, const ResultsMemo* memo,
                      PrintCursor& cursor);

}  // namespace zw
