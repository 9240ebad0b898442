#include "topics/frame/TopicPrinting.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <iterator>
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

// A line at the cursor's y from x = 500 in the cursor's reading direction:
// right to left it ends at the right margin, read from there.
void drawReadLine(QPainter& painter, const PrintCursor& cursor, const QString& line) {
  const QString shown = ReadingOrderLine(line, cursor.direction);
  int x = 500;
  if (cursor.direction == Qt::RightToLeft) {
    const qreal width = QFontMetricsF(painter.font(), painter.device()).horizontalAdvance(shown);
    x = std::max(x, int(std::floor(painter.device()->width() - PrintRightMargin - width)));
  }
  drawLineAt(painter, x, cursor.y, shown);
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

namespace {

bool holdsBar(const QString& line) { return line.contains(QStringLiteral("\u2014\u2014")); }

// The advance of each prefix of `line`: at[i] is the width of its first i
// characters (the characters' own advances added up).
std::vector<qreal> prefixAdvances(const QString& line, const QFontMetricsF& metrics) {
  std::vector<qreal> at(std::size_t(line.size()) + 1, 0);
  for (qsizetype i = 0; i < line.size(); ++i) at[std::size_t(i + 1)] = at[std::size_t(i)] + metrics.horizontalAdvance(line[i]);
  return at;
}

// Where a line above or below the bar is cut to go with the bar's cut at x:
// after the last blank that ends no farther right than x (and `slack`),
// from `from` on; the whole rest where it ends before x.
qsizetype cutNear(const QString& line, const std::vector<qreal>& at, qreal x, qreal slack, qsizetype from) {
  if (at.back() <= x + slack) return line.size();
  qsizetype cut = from;
  for (qsizetype i = from + 1; i <= line.size() && at[std::size_t(i)] <= x + slack; ++i)
    if (isBlank(line[i - 1])) cut = i;
  return cut;
}

QString trimmedRight(QString s) {
  while (!s.isEmpty() && isBlank(s.back())) s.chop(1);
  return s;
}

bool blank(const QString& s) { return s.trimmed().isEmpty(); }

}  // namespace

bool IsFractionBlock(const QStringList& lines, qsizetype i) {
  if (i < 0 || i + 2 >= lines.size() || !holdsBar(lines[i + 1])) return false;
  for (qsizetype k = i; k <= i + 2; ++k)
    if (lines[k].size() > FractionBlockLimit) return false;
  return true;
}

std::vector<QStringList> WrapFractionBlock(const QString& top, const QString& bar, const QString& bottom,
                                           const QFontMetricsF& metrics, qreal width) {
  const QString rows[3] = {top, bar, bottom};
  bool fits = true;
  for (const QString& r : rows) fits = fits && metrics.horizontalAdvance(r) <= width;
  if (fits) return {{top, bar, bottom}};
  // The block's units: what stands before the first bar, then each bar with
  // what follows it up to the next (" = "). A unit that does not fit beside
  // the ones before moves to the next rows whole. The lines above and below
  // are cut where the bar is, in the blanks that centre them on it.
  std::vector<qreal> at[3];
  for (int l = 0; l < 3; ++l) at[l] = prefixAdvances(rows[l], metrics);
  const qreal slack = metrics.horizontalAdvance(QChar(0x2014)) / 2;
  std::vector<std::array<qsizetype, 3>> cuts{{0, 0, 0}};
  for (qsizetype i = 1; i < bar.size(); ++i) {
    if (!(bar[i] == QChar(0x2014) && bar[i - 1] != QChar(0x2014) && i + 1 < bar.size() && bar[i + 1] == QChar(0x2014)))
      continue;
    const qreal x = at[1][std::size_t(i)];
    const std::array<qsizetype, 3>& last = cuts.back();
    cuts.push_back({cutNear(top, at[0], x, slack, last[0]), i, cutNear(bottom, at[2], x, slack, last[2])});
  }
  cuts.push_back({top.size(), bar.size(), bottom.size()});

  std::vector<QStringList> groups;
  QString shown[3];
  qreal used[3] = {0, 0, 0};
  const auto flush = [&] {
    QStringList g;
    for (int l = 0; l < 3; ++l) {
      g << trimmedRight(shown[l]);
      shown[l].clear(), used[l] = 0;
    }
    if (blank(g[0]) && blank(g[2])) g = QStringList{g[1]};  // a lead alone: its one line
    if (g.size() == 1 && blank(g[0])) return;
    // An empty row between two fractions' groups: the rows of one are not
    // read with those of the next (a lead alone goes right over its fraction).
    if (!groups.empty() && groups.back().size() > 1) g.prepend(QString());
    groups.push_back(g);
  };
  for (std::size_t u = 0; u + 1 < cuts.size(); ++u) {
    QString part[3];
    qreal w[3];
    bool alone = true, beside = true;
    for (int l = 0; l < 3; ++l) {
      const qsizetype a = cuts[u][std::size_t(l)], b = cuts[u + 1][std::size_t(l)];
      part[l] = rows[l].mid(a, b - a);
      w[l] = at[l][std::size_t(b)] - at[l][std::size_t(a)];
      alone = alone && w[l] <= width;
      beside = beside && used[l] + w[l] <= width;
    }
    if (!beside) flush();
    if (alone) {
      for (int l = 0; l < 3; ++l) shown[l] += part[l], used[l] += w[l];
      continue;
    }
    // Wider than the page on its own: the lines above and below the bar are
    // wrapped each on its own (WrapToWidth), their n-th pieces make the
    // n-th group, and each group's bar reaches as far as the wider of its
    // two pieces; what follows the bar in the unit (" =") ends the last.
    const QString dashes(1, QChar(0x2014));
    const qsizetype barEnd = part[1].lastIndexOf(dashes) + 1;
    QStringList pieces[3];
    for (int l = 0; l < 3; ++l) {
      if (l == 1 && barEnd > 0) continue;  // a unit without a bar wraps as the others
      pieces[l] = WrapToWidth(part[l], metrics, width);
      for (QString& piece : pieces[l]) piece = trimmedRight(piece);
      while (!pieces[l].isEmpty() && blank(pieces[l].back())) pieces[l].removeLast();
    }
    const QString tail = trimmedRight(part[1].mid(barEnd));
    const qsizetype count = std::max({pieces[0].size(), pieces[1].size(), pieces[2].size()});
    const qreal dash = metrics.horizontalAdvance(QChar(0x2014));
    for (qsizetype k = 0; k < count; ++k) {
      shown[0] = k < pieces[0].size() ? pieces[0][k] : QString();
      shown[2] = k < pieces[2].size() ? pieces[2][k] : QString();
      if (barEnd == 0) {
        shown[1] = k < pieces[1].size() ? pieces[1][k] : QString();
      } else {
        const QString end = k + 1 == count ? tail : QString();
        const qreal reach = std::max(metrics.horizontalAdvance(shown[0]), metrics.horizontalAdvance(shown[2]));
        const qsizetype most = qsizetype(std::floor((width - metrics.horizontalAdvance(end)) / dash));
        const qsizetype n = std::min(qsizetype(std::ceil(reach / dash - 1e-9)), most);
        shown[1] = QString(std::max<qsizetype>(1, n), QChar(0x2014)) + end;
      }
      flush();
    }
  }
  flush();
  return groups;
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

int PrintWrappedLines(QPainter& painter, int x, int y, const QStringList& lines, int lineStep) {
  const QFontMetricsF metrics(painter.font(), painter.device());
  const qreal width = painter.device()->width() - PrintRightMargin - x;
  bool first = true;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    std::vector<QStringList> groups;
    if (IsFractionBlock(lines, i)) {
      groups = WrapFractionBlock(lines[i], lines[i + 1], lines[i + 2], metrics, width);
      i += 2;
    } else {
      groups.push_back(WrapToWidth(lines[i], metrics, width));
    }
    for (const QStringList& group : groups)
      for (const QString& row : group) {
        if (!first) y += lineStep;
        first = false;
        painter.drawText(x, y, row);
      }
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
    drawReadLine(painter, cursor, pieces[i]);
  }
  cursor.y += 300;
  setPrinterFont(painter, PrinterFont(fonts().FixedFont.font));
  cursor.lineStep = static_cast<int>(std::lround(1.5 * textHeight(painter)));
}

namespace {

// A memo line as printed: the memo's marks made plain.
QString printedLine(const QString& line) { return PrintableLine(WithoutIsolates(line)); }

qreal memoWidth(QPainter& painter) { return painter.device()->width() - PrintRightMargin - 500; }

// A memo line as printed from x = 500, broken where the memo's own marks
// allow it (the font is set by the caller).
LineWrapper memoWrapper(QPainter& painter, const QString& line) {
  return LineWrapper(printedLine(line), QFontMetricsF(painter.font(), painter.device()), memoWidth(painter));
}

QStringList piecesOf(QPainter& painter, const QString& line) {
  QStringList pieces;
  for (LineWrapper wrap = memoWrapper(painter, line); !wrap.atEnd();) pieces << wrap.next();
  return pieces;
}

// The rows of a fraction block of memo lines from x = 500, in groups that
// stay on one page.
std::vector<QStringList> blockOf(QPainter& painter, const QStringList& lines, qsizetype i) {
  return WrapFractionBlock(printedLine(lines[i]), printedLine(lines[i + 1]), printedLine(lines[i + 2]),
                           QFontMetricsF(painter.font(), painter.device()), memoWidth(painter));
}

// Pieces of memo lines at x = 500 from the cursor's y, breaking pages; as the
// memo lays it out, a piece reads in the cursor's direction (a piece with
// right-to-left words from the right in any), right to left ending at the
// right margin.
void drawPieces(QPainter& painter, QPagedPaintDevice& device, const QStringList& pieces, PrintCursor& cursor) {
  const int pageHeight = painter.device()->height();
  for (const QString& piece : pieces) {
    drawReadLine(painter, cursor, ShownText(piece));
    cursor.y += cursor.lineStep;
    if (pageHeight < cursor.y + 2 * cursor.lineStep) {
      device.newPage();
      cursor.y = 300;
    }
  }
}

// The rows of one group of a fraction block, on a new page where they would
// not all stand on this one.
void drawGroup(QPainter& painter, QPagedPaintDevice& device, const QStringList& rows, PrintCursor& cursor) {
  if (rows.size() > 1 && cursor.y > 300 &&
      painter.device()->height() < cursor.y + (int(rows.size()) + 1) * cursor.lineStep) {
    device.newPage();
    cursor.y = 300;
  }
  drawPieces(painter, device, rows, cursor);
}

}  // namespace

bool PrintQueue::drawSome(QPainter& painter, QPagedPaintDevice& device, PrintCursor& cursor) {
  if (parts_.empty()) return false;
  // What the part leaves for later itself (a chart drawn a budget at a
  // time) comes next, before its own next call and the parts behind it:
  // drawn at once, a large chart printed after a long memo held the window
  // as long as its drawing took.
  PrintQueue* const later = cursor.later;
  PrintQueue own;
  cursor.later = &own;
  bool more = false;
  try {
    more = parts_.front()(painter, device, cursor);
  } catch (...) {
    cursor.later = later;
    throw;
  }
  cursor.later = later;
  if (!more) parts_.pop_front();
  parts_.insert(parts_.begin(), std::make_move_iterator(own.parts_.begin()), std::make_move_iterator(own.parts_.end()));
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
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (IsFractionBlock(lines, i)) {
      for (const QStringList& group : blockOf(painter, lines, i)) drawGroup(painter, device, group, cursor);
      i += 2;
    } else {
      drawPieces(painter, device, piecesOf(painter, lines[i]), cursor);
    }
  }
  cursor.y += cursor.lineStep;
}

void PrintLinesLater(const QFont& font, NextLines next, PrintCursor& cursor, int linesPerCall) {
  cursor.later->add([font, next = std::move(next), linesPerCall, lines = QStringList(),
                     wrap = std::optional<LineWrapper>(), groups = std::deque<QStringList>(),
                     more = true](QPainter& p, QPagedPaintDevice& d, PrintCursor& c) mutable {
    // The font on every call: the painter is the printout's, not the part's.
    setPrinterFont(p, PrinterFont(font));
    c.lineStep = textHeight(p);
    // A line may wrap into many pieces: a call cuts and draws
    // PrintLinesPerCall pieces at most, and the rest of a long line waits
    // for the next. It reads lines once at most, so that lines computed as
    // they are read (a value table's rows) cost a bounded amount a call.
    bool read = false;
    int drawn = 0;
    while (drawn < PrintLinesPerCall) {
      if (!groups.empty()) {
        drawGroup(p, d, groups.front(), c);
        drawn += int(groups.front().size());
        groups.pop_front();
      } else if (wrap && !wrap->atEnd()) {
        drawPieces(p, d, {wrap->next()}, c);
        ++drawn;
      } else if (!lines.isEmpty() &&
                 (!more || lines.size() >= 3 || (lines.size() == 2 && !holdsBar(lines[1])))) {
        // The first line is known to start a fraction block or not.
        if (IsFractionBlock(lines, 0)) {
          for (QStringList& g : blockOf(p, lines, 0)) groups.push_back(std::move(g));
          lines.remove(0, 3);
        } else {
          wrap.emplace(memoWrapper(p, lines.takeFirst()));
        }
      } else if (more && !read) {
        // A fraction block is known only with the two lines below its first.
        QStringList got;
        more = next(got, linesPerCall);
        lines << got;
        read = true;
      } else {
        break;
      }
    }
    if (more || !lines.isEmpty() || (wrap && !wrap->atEnd()) || !groups.empty()) return true;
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
