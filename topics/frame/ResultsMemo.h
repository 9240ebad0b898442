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
// characters goes in on the window's stepper, a piece per step (undone as
// one); ESC leaves what is in so far. While another run is in progress such
// a paste is refused (message 46).
//
// A printout takes the memo whole; a long memo is read and printed on the
// stepper a few lines at a time (PrintResultsMemo).
#include <QPlainTextEdit>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "shell/texts/ReadingOrder.h"

class QFont;
class QPagedPaintDevice;
class QPainter;

namespace zw {

class Stepper;
struct PrintCursor;

inline constexpr int MemoMaxLength = 1'000'000;
inline constexpr int MemoMaxLines = 100'000;
inline constexpr int MemoMaxLineLength = 40'000;
inline constexpr int MemoPasteLinesAtOnce = 500;
inline constexpr int MemoPasteCharsAtOnce = 25'000;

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

  // The lines of blocks first … first + count - 1 as the memo's plain text
  // gives them (a block with soft breaks gives several), without the
  // isolates that keep their reading order.
  QStringList linesOf(int first, int count) const;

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
