#pragma once
// The printout of a topic window: a header line with the program's name and
// the topic's title, then the memo lines with page breaks. Positions are in
// the printer's device pixels (left edge 500, first line 300).
#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <QStringList>
#include <chrono>
#include <deque>
#include <functional>
#include <vector>

class QPainter;
class QPagedPaintDevice;

namespace zw {

class PrintQueue;

struct PrintCursor {
  int x = 500;
  int y = 300;
  int lineStep = 0;
  // Where a printout puts what is too long to draw at once (null: draw all now).
  PrintQueue* later = nullptr;
  // The reading direction of the memo lines: right to left, each is read
  // from the right and ends at the right margin.
  Qt::LayoutDirection direction = Qt::LeftToRight;
  // How long one part of a picture drawn in parts (a chart) may take; 0:
  // the least a part draws (a window whose run goes a step a slice).
  std::chrono::nanoseconds partBudget = std::chrono::milliseconds(40);
};

// The parts of a printout that wait to be drawn, in order: a table of
// 100,000 rows takes seconds to print, so the window draws it on its stepper
// a batch of lines at a time, and ESC stops it.
class PrintQueue {
public:
  // Draws a bounded amount; true while it has more to draw.
  using Part = std::function<bool(QPainter&, QPagedPaintDevice&, PrintCursor&)>;
  void add(Part part) { parts_.push_back(std::move(part)); }
  bool empty() const { return parts_.empty(); }
  // One call of the first part; what that call leaves for later in the
  // cursor's queue comes next, before the parts behind it. False once every
  // part is drawn.
  bool drawSome(QPainter& painter, QPagedPaintDevice& device, PrintCursor& cursor);

private:
  std::deque<Part> parts_;
};

// Memo lines up to this count print at once; longer ones wait in the
// cursor's queue and print PrintLinesPerCall lines per part call (a line of
// text takes a millisecond or more to print).
inline constexpr int PrintLinesAtOnce = 500;
inline constexpr int PrintLinesPerCall = 25;
// Nor more characters than this (a line wider than the page prints as many
// lines): a longer memo waits in the queue too, and each part call prints
// PrintLinesPerCall printed lines of it at most. A term of 32,767
// characters printed at once held the window for 100 ms and more on a
// loaded machine.
inline constexpr int PrintCharactersAtOnce = 10000;

// Draws now when nothing waits in the cursor's queue, else after what waits.
void PrintInOrder(QPainter& painter, QPagedPaintDevice& device, PrintCursor& cursor,
                  const std::function<void(QPainter&, QPagedPaintDevice&, PrintCursor&)>& draw);

// A screen font for a printer canvas: a size given in screen pixels becomes
// the same size in points (at 96 pixels per inch), so it prints as large as
// it shows.
QFont PrinterFont(const QFont& screenFont);

// A memo line as printed: the superscript T becomes "T" and the pieces of the
// big brackets of vectors and matrices become "|".
QString PrintableLine(QString line);

// What a printout keeps clear at the right edge of the page's printable
// area, in device pixels: text lines end, and pictures are made smaller to
// end, that far inside it.
inline constexpr int PrintRightMargin = 200;

// A line as it is printed within `width` (device pixels of the font's
// device): broken after a blank or a list separator ";" where it must be,
// each piece as long as fits; a run without either that is wider on its own
// is broken at the last character that fits. Blanks at a break are left
// out; a word joiner (U+2060) keeps its neighbours together. A line that
// fits is one piece, as it stands.
QStringList WrapToWidth(const QString& line, const QFontMetricsF& metrics, qreal width);

// A fraction printed over three lines (numerator, a bar of em dashes,
// denominator) is a block: three memo lines whose middle one holds two em
// dashes in a row (a table's head, rule and first row count too, and print
// aligned the same way). None of them longer than FractionBlockLimit
// characters: a longer line wraps on its own.
inline constexpr int FractionBlockLimit = 50000;
bool IsFractionBlock(const QStringList& lines, qsizetype i);
// The rows of a fraction block as printed within `width`, in groups of
// rows that print one under another (a group of three: numerator, bar and
// denominator rows). A block that fits is one group, as it stands. One that
// does not is cut where its units meet: what stands before the first bar,
// and each bar with what follows it up to the next (a " = " between two
// fractions); a unit that does not fit beside those before moves to the
// next group whole. A unit wider than the page on its own has its numerator
// and denominator wrapped each on its own (WrapToWidth), and the n-th
// pieces of both make the n-th group, with a bar as wide as the wider of
// them. A group of a lead alone (blank above and below) is its one row;
// a group after a group of three begins with an empty row, so that the
// denominator of one is not read as the numerator of the next.
std::vector<QStringList> WrapFractionBlock(const QString& top, const QString& bar, const QString& bottom,
                                           const QFontMetricsF& metrics, qreal width);

// The pieces of WrapToWidth one at a time: a line holding a whole memo wraps
// into hundreds of pieces, and a print step cuts only those it draws.
class LineWrapper {
public:
  LineWrapper(QString line, const QFontMetricsF& metrics, qreal width)
      : line_(std::move(line)), metrics_(metrics), width_(width) {}
  bool atEnd() const { return done_; }
  // The next piece; only while !atEnd().
  QString next();

private:
  QString line_;
  QFontMetricsF metrics_;
  qreal width_;
  qsizetype at_ = 0;  // where the rest of the line begins
  bool done_ = false;
};

// Draws `text` in the painter's font with its base line at y from x,
// wrapped to the page's width (WrapToWidth, less PrintRightMargin), the
// base lines `lineStep` apart; gives the base line of the last piece.
int PrintWrapped(QPainter& painter, int x, int y, const QString& text, int lineStep);
// Lines the same way, one under another from the base line y, a fraction
// block as one block (WrapFractionBlock); gives the base line of the last row.
int PrintWrappedLines(QPainter& painter, int x, int y, const QStringList& lines, int lineStep);

// With the document begun: "Zahlwerk 10.0: " + title in Arial 14 at
// (500, 300) (right to left ending at the right margin), wrapped to the
// page's width; y := 600 (and a line of the
// header font for each further piece); line step := 1.5 times the height of
// "Hy" in the fixed font, rounded.
void PrintPageHeader(QPainter& painter, PrintCursor& cursor, const QString& title);

// Each line at x = 500 (right to left ending at the right margin, read
// from there) and the cursor's y in `font`, wrapped to the page's
// width (WrapToWidth, less PrintRightMargin), a fraction block as one block
// (WrapFractionBlock) whose groups each stand on one page; the line step
// becomes the height of "Hy" in that font; a new page (y := 300) begins when
// less than two line steps are left; one more line step after the last line.
void PrintMemoLines(QPainter& painter, QPagedPaintDevice& device, const QFont& font, const QStringList& lines,
                    PrintCursor& cursor);
// The same for a memo or table that may be long: more than PrintLinesAtOnce
// lines or PrintCharactersAtOnce characters, or lines behind a waiting part,
// go to the cursor's queue when it has one; what the caller prints after
// them goes through PrintInOrder.
void PrintLongMemoLines(QPainter& painter, QPagedPaintDevice& device, const QFont& font, const QStringList& lines,
                        PrintCursor& cursor);
// Lines that are read as they are printed, on the cursor's queue (which must
// be set): each call of the part puts up to `count` lines into `out` and says
// whether more follow; they print as PrintMemoLines prints them, at most
// PrintLinesPerCall printed lines (pieces of a wrapped line) a call. A call
// of the part asks for lines once at most, `linesPerCall` of them.
using NextLines = std::function<bool(QStringList& out, int count)>;
void PrintLinesLater(const QFont& font, NextLines next, PrintCursor& cursor, int linesPerCall = PrintLinesPerCall);

}  // namespace zw
