#include "topics/frame/TopicPrinting.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "shell/Fonts.h"
#include "shell/texts/ReadingOrder.h"

namespace zw {

namespace {

void setPrinterFont(QPainter& painter, const QFont& font) { painter.setFont(QFont(font, painter.device())); }

int textHeight(QPainter& painter) { return painter.fontMetrics().height(); }

void drawLineAt(QPainter& painter, int x, int y, const QString& text) {
  // The canvas of the printer draws a text with its top-left corner at (x, y).
  painter.drawText(x, y + painter.fontMetrics().ascent(), text);
}

// The pieces of a line printed from x within the painter's page.
QStringList wrappedAt(QPainter& painter, int x, const QString& line) {
  return WrapToWidth(line, QFontMetricsF(painter.font(), painter.device()),
                     painter.device()->width() - PrintRightMargin - x);
}

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

// A length whose piece of `text` from `at` is wider than `width` (doubling
// from 64 characters, so at most about twice what fits is measured), or -1
// when the rest of the text fits.
qsizetype firstTooWide(const QString& text, qsizetype at, const QFontMetricsF& metrics, qreal width) {
  const qsizetype rest = text.size() - at;
  for (qsizetype n = 64; n < rest; n *= 2)
    if (metrics.horizontalAdvance(text.mid(at, n)) > width) return n;
  return metrics.horizontalAdvance(text.mid(at)) > width ? rest : -1;
}

// The largest of the ascending `ends` whose piece text.mid(at, end) fits, or -1.
qsizetype lastFitting(const QString& text, qsizetype at, const std::vector<qsizetype>& ends,
                      const QFontMetricsF& metrics, qreal width) {
  qsizetype lo = 0, hi = qsizetype(ends.size());  // ends[0 .. lo) fit, ends[hi ..) do not
  while (lo < hi) {
    const qsizetype mid = (lo + hi) / 2;
    if (metrics.horizontalAdvance(text.mid(at, ends[std::size_t(mid)])) <= width)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo == 0 ? -1 : ends[std::size_t(lo - 1)];
}

}  // namespace

QString LineWrapper::next() {
  const QString& line = line_;
  qsizetype& at = at_;
  // Each piece measures only as far as it can reach, never the rest of the
  // line.
  const qsizetype limit = firstTooWide(line, at, metrics_, width_);
  if (limit < 0) {
    done_ = true;
    return line.mid(at);
  }
  // Where a piece may end: before a blank run that follows text, or after
  // a ";" that text follows; never beside a word joiner.
  std::vector<qsizetype> ends;
  bool text = false;
  for (qsizetype i = 1; i < limit; ++i) {
    const QChar before = line[at + i - 1], here = line[at + i];
    text = text || !isBlank(before);
    if (!text || before == QChar(0x2060) || here == QChar(0x2060)) continue;
    if ((isBlank(here) && !isBlank(before)) || (before == u';' && !isBlank(here))) ends.push_back(i);
  }
  qsizetype end = lastFitting(line, at, ends, metrics_, width_);
  if (end < 0) {
    // No break fits: the first run is cut at the last character that
    // fits, at least one, never inside a character. The characters'
    // bounds are found in the run alone: a finder over the whole line
    // reads all of it for every piece (a term of 32,767 characters
    // without a blank printed in 0.4 s). A bound depends on the
    // characters before it and the one after it, so every bound but the
    // run's own end is the line's; a character that runs past `limit`
    // makes the run longer.
    std::vector<qsizetype> cuts;
    for (qsizetype run = std::min(line.size() - at, limit + 16);; run = std::min(line.size() - at, 2 * run)) {
      cuts.clear();
      QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, line.mid(at, run));
      for (qsizetype b = graphemes.toNextBoundary(); b > 0 && b < run; b = graphemes.toNextBoundary()) {
        cuts.push_back(b);
        if (b >= limit) break;
      }
      if ((!cuts.empty() && cuts.back() >= limit) || at + run == line.size()) break;
    }
    if (cuts.empty()) {
      done_ = true;
      return line.mid(at);
    }
    end = std::max(lastFitting(line, at, cuts, metrics_, width_), cuts.front());
  }
  QString piece = line.mid(at, end);
  while (!piece.isEmpty() && isBlank(piece.back())) piece.chop(1);
  at += end;
  while (at < line.size() && isBlank(line[at])) ++at;
  return piece;
}

QStringList WrapToWidth(const QString& line, const QFontMetricsF& metrics, qreal width) {
  QStringList pieces;
  for (LineWrapper wrap(line, metrics, width); !wrap.atEnd();) pieces << wrap.next();
  return pieces;
}

QFont PrinterFont(const QFont& screenFont) {
  QFont f(screenFont);
  if (screenFont.pixelSize() > 0) f.setPointSizeF(screenFont.pixelSize() * 72.0 / 96.0);
  return f;
}

QString PrintableLine(QString line) {
  line.replace(QChar(0x1D40), u'T');
  for (char16_t c : {u'\u239B', u'\u239C', u'\u239D', u'\u239E', u'\u239F', u'\u23A0'}) line.replace(QChar(c), u'|');
  return line;
}

int PrintWrapped(QPainter& painter, int x, int y, const QString& text, int lineStep) {
  const QStringList pieces = wrappedAt(painter, x, text);
  for (qsizetype i = 0; i < pieces.size(); ++i) {
    if (i > 0) y += lineStep;
    painter.drawText(x, y, pieces[i]);
  }
  return y;
}

void PrintPageHeader(QPainter& painter, PrintCursor& cursor, const QString& title) {
  QFont header;
  header.setFamilies(fontFamiliesFor(QStringLiteral("Arial")));
  header.setPointSize(14);
  setPrinterFont(painter, header);
  cursor.x = 500;
  cursor.y = 300;
  const QStringList pieces = wrappedAt(painter, cursor.x, QStringLiteral("Zahlwerk 10.0: ") + title);
  for (qsizetype i = 0; i < pieces.size(); ++i) {
    if (i > 0) cursor.y += textHeight(painter);
    drawLineAt(painter, cursor.x, cursor.y, pieces[i]);
  }
  cursor.y += 300;
  setPrinterFont(painter, PrinterFont(fonts().FixedFont.font));
  cursor.lineStep = static_cast<int>(std::lround(1.5 * textHeight(painter)));
}

namespace {

// A memo line as printed from x = 500, broken where the memo's own marks
// allow it (the font is set by the caller).
LineWrapper memoWrapper(QPainter& painter, const QString& line) {
  return LineWrapper(PrintableLine(WithoutIsolates(line)), QFontMetricsF(painter.font(), painter.device()),
                     painter.device()->width() - PrintRightMargin - 500);
}

QStringList piecesOf(QPainter& painter, const QString& line) {
  QStringList pieces;
  for (LineWrapper wrap = memoWrapper(painter, line); !wrap.atEnd();) pieces << wrap.next();
  return pieces;
}

// Pieces of memo lines at x = 500 from the cursor's y, breaking pages; as the
// memo lays it out, a piece with right-to-left words reads from the right.
void drawPieces(QPainter& painter, QPagedPaintDevice& device, const QStringList& pieces, PrintCursor& cursor) {
  const int pageHeight = painter.device()->height();
  for (const QString& piece : pieces) {
    drawLineAt(painter, 500, cursor.y, ReadingOrderLine(ShownText(piece)));
    cursor.y += cursor.lineStep;
    if (pageHeight < cursor.y + 2 * cursor.lineStep) {
      device.newPage();
      cursor.y = 300;
    }
  }
}

}  // namespace

bool PrintQueue::drawSome(QPainter& painter, QPagedPaintDevice& device, PrintCursor& cursor) {
  if (parts_.empty()) return false;
  // What the part prints itself is drawn at once, in its place.
  PrintQueue* const later = cursor.later;
  cursor.later = nullptr;
  bool more = false;
  try {
    more = parts_.front()(painter, device, cursor);
  } catch (...) {
    cursor.later = later;
    throw;
  }
  cursor.later = later;
  if (!more) parts_.pop_front();
  return !parts_.empty();
}

void PrintInOrder(QPainter& painter, QPagedPaintDevice& device, PrintCursor& cursor,
                  const std::function<void(QPainter&, QPagedPaintDevice&, PrintCursor&)>& draw) {
  if (!cursor.later || cursor.later->empty()) return draw(painter, device, cursor);
  cursor.later->add([draw](QPainter& p, QPagedPaintDevice& d, PrintCursor& c) {
    draw(p, d, c);
    return false;
  });
}

void PrintMemoLines(QPainter& painter, QPagedPaintDevice& device, const QFont& font, const QStringList& lines,
                    PrintCursor& cursor) {
  setPrinterFont(painter, PrinterFont(font));
  cursor.lineStep = textHeight(painter);
  for (const QString& line : lines) drawPieces(painter, device, piecesOf(painter, line), cursor);
  cursor.y += cursor.lineStep;
}

void PrintLinesLater(const QFont& font, NextLines next, PrintCursor& cursor) {
  cursor.later->add([font, next = std::move(next), lines = QStringList(), wrap = std::optional<LineWrapper>(),
                      more = true](QPainter& p, QPagedPaintDevice& d, PrintCursor& c) mutable {
    // The font on every call: the painter is the printout's, not the part's.
    setPrinterFont(p, PrinterFont(font));
    c.lineStep = textHeight(p);
    // A line may wrap into many pieces: a call cuts and draws
    // PrintLinesPerCall pieces at most, and the rest of a long line waits
    // for the next.
    QStringList pieces;
    while (pieces.size() < PrintLinesPerCall) {
      if (wrap && !wrap->atEnd()) {
        pieces << wrap->next();
      } else if (!lines.isEmpty()) {
        wrap.emplace(memoWrapper(p, lines.takeFirst()));
      } else if (more) {
        more = next(lines, PrintLinesPerCall);
      } else {
        break;
      }
    }
    drawPieces(p, d, pieces, c);
    if (more || !lines.isEmpty() || (wrap && !wrap->atEnd())) return true;
    c.y += c.lineStep;
    return false;
  });
}

void PrintLongMemoLines(QPainter& painter, QPagedPaintDevice& device, const QFont& font, const QStringList& lines,
                        PrintCursor& cursor) {
  qsizetype characters = 0;
  for (const QString& line : lines) characters += line.size();
  if (!cursor.later ||
      (cursor.later->empty() && lines.size() <= PrintLinesAtOnce && characters <= PrintCharactersAtOnce))
    return PrintMemoLines(painter, device, font, lines, cursor);
  PrintLinesLater(font, [lines, at = qsizetype(0)](QStringList& out, int count) mutable {
    out = lines.mid(at, count);
    at += count;
    return at < lines.size();
  }, cursor);
}

}  // namespace zw
