#include "topics/frame/TopicPrinting.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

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

}  // namespace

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

void PrintPageHeader(QPainter& painter, PrintCursor& cursor, const QString& title) {
  QFont header;
  header.setFamilies(fontFamiliesFor(QStringLiteral("Arial")));
  header.setPointSize(14);
  setPrinterFont(painter, header);
  cursor.x = 500;
  cursor.y = 300;
  drawLineAt(painter, cursor.x, cursor.y, QStringLiteral("Zahlwerk 10.0: ") + title);
  cursor.y += 300;
  setPrinterFont(painter, PrinterFont(fonts().FixedFont.font));
  cursor.lineStep = static_cast<int>(std::lround(1.5 * textHeight(painter)));
}

namespace {

// Lines [from, to) of a memo; the font is set by the caller.
void drawMemoLines(QPainter& painter, QPagedPaintDevice& device, const QStringList& lines, qsizetype from,
                   qsizetype to, PrintCursor& cursor) {
  const int pageHeight = painter.device()->height();
  for (qsizetype i = from; i < to; ++i) {
    // As the memo lays it out: a line with right-to-left words reads from the right.
    drawLineAt(painter, 500, cursor.y, ReadingOrderLine(PrintableLine(ShownText(lines[i]))));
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
  drawMemoLines(painter, device, lines, 0, lines.size(), cursor);
  cursor.y += cursor.lineStep;
}

void PrintLinesLater(const QFont& font, NextLines next, PrintCursor& cursor) {
  cursor.later->add([font, next = std::move(next)](QPainter& p, QPagedPaintDevice& d, PrintCursor& c) {
    // The font on every call: the painter is the printout's, not the part's.
    setPrinterFont(p, PrinterFont(font));
    c.lineStep = textHeight(p);
    QStringList lines;
    const bool more = next(lines, PrintLinesPerCall);
    drawMemoLines(p, d, lines, 0, lines.size(), c);
    if (more) return true;
    c.y += c.lineStep;
    return false;
  });
}

void PrintLongMemoLines(QPainter& painter, QPagedPaintDevice& device, const QFont& font, const QStringList& lines,
                        PrintCursor& cursor) {
  if (!cursor.later || (cursor.later->empty() && lines.size() <= PrintLinesAtOnce))
    return PrintMemoLines(painter, device, font, lines, cursor);
  PrintLinesLater(font, [lines, at = qsizetype(0)](QStringList& out, int count) mutable {
    out = lines.mid(at, count);
    at += count;
    return at < lines.size();
  }, cursor);
}

}  // namespace zw
