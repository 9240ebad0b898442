#include "topics/frame/MemoBrackets.h"

#include <QGlyphRun>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace zw {

namespace {

// Pieces that go on below them and pieces that go on above them.
bool joinsBelow(char16_t c) {
  switch (c) {
    case u'\u239B': case u'\u239C': case u'\u239E': case u'\u239F':  // round: upper, extension
    case u'\u23A1': case u'\u23A2': case u'\u23A4': case u'\u23A5':  // square: upper, extension
    case u'\u23A7': case u'\u23A8': case u'\u23AA': case u'\u23AB': case u'\u23AC':  // curly
      return true;
    default: return false;
  }
}
bool joinsAbove(char16_t c) {
  switch (c) {
    case u'\u239C': case u'\u239D': case u'\u239F': case u'\u23A0':
    case u'\u23A2': case u'\u23A3': case u'\u23A5': case u'\u23A6':
    case u'\u23A8': case u'\u23A9': case u'\u23AA': case u'\u23AC': case u'\u23AD':
      return true;
    default: return false;
  }
}

struct Piece {
  char16_t c = 0;
  QPainterPath outline;  // the glyph, in the blocks' coordinates
  QRectF ink;
};

// The horizontal extent of the piece's stroke along its lower or upper edge.
std::pair<double, double> strokeAt(const Piece& p, bool bottom) {
  const double band = std::min(1.0, p.ink.height() / 4);
  QPainterPath edge;
  edge.addRect(QRectF(p.ink.left(), bottom ? p.ink.bottom() - band : p.ink.top(), p.ink.width(), band));
  const QRectF r = p.outline.intersected(edge).boundingRect();
  return r.isEmpty() ? std::pair{p.ink.left(), p.ink.right()} : std::pair{r.left(), r.right()};
}

// The pieces of each line, lines in drawing order.
std::vector<std::vector<Piece>> piecesByLine(const std::vector<LaidOutBlock>& blocks) {
  std::vector<std::vector<Piece>> lines;
  for (const LaidOutBlock& b : blocks) {
    if (!b.layout) continue;
    // A document's block layouts hold no text of their own: the block's.
    const QString& text = b.text;
    for (int l = 0; l < b.layout->lineCount(); ++l) {
      const QTextLine line = b.layout->lineAt(l);
      std::vector<Piece> pieces;
      for (int i = line.textStart(); i < line.textStart() + line.textLength() && i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (!joinsBelow(c) && !joinsAbove(c)) continue;
        for (const QGlyphRun& run : line.glyphRuns(i, 1)) {
          const QList<quint32> glyphs = run.glyphIndexes();
          const QList<QPointF> at = run.positions();
          for (qsizetype g = 0; g < glyphs.size() && g < at.size(); ++g) {
            Piece p;
            p.c = c;
            p.outline = run.rawFont().pathForGlyph(glyphs[g]).translated(at[g] + b.offset);
            p.ink = p.outline.boundingRect();
            if (!p.ink.isEmpty()) pieces.push_back(std::move(p));
          }
        }
      }
      lines.push_back(std::move(pieces));
    }
  }
  return lines;
}

}  // namespace

std::vector<QRectF> BracketPieceJoins(const std::vector<LaidOutBlock>& blocks) {
  std::vector<QRectF> joins;
  const std::vector<std::vector<Piece>> lines = piecesByLine(blocks);
  for (std::size_t l = 0; l + 1 < lines.size(); ++l)
    for (const Piece& upper : lines[l]) {
      if (!joinsBelow(upper.c)) continue;
      const auto [left, right] = strokeAt(upper, true);
      for (const Piece& lower : lines[l + 1]) {
        if (!joinsAbove(lower.c) || lower.ink.right() <= left || lower.ink.left() >= right) continue;
        // A gap, not more than a line's height: the pieces belong together.
        // Pieces that meet within a pixel still leave a row of half-covered
        // (grey) pixels where their edges fall between two rows, so the join
        // covers the rows their edges fall in as well.
        const double gap = lower.ink.top() - upper.ink.bottom();
        if (gap > -1 && gap < upper.ink.height()) {
          const double top = std::floor(upper.ink.bottom() - 0.5), bottom = std::ceil(lower.ink.top() + 0.5);
          joins.emplace_back(left, top, right - left, bottom - top);
        }
        break;
      }
    }
  return joins;
}

}  // namespace zw
