#pragma once
// A big bracket in a memo is built from pieces, one a line (⎛ ⎜ ⎝, ⎡ ⎢ ⎣,
// ⎧ ⎨ ⎩ ⎪ and their right-hand twins). A font draws each piece inside its
// own line, and the memo's line spacing (its font's, or a taller fall-back
// font's) leaves a gap of a pixel or more between them. The memo closes
// those gaps with the pieces' own strokes continued.
#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

class QTextLayout;

namespace zw {

// A block of text as it is drawn: its layout at an offset, and its text.
struct LaidOutBlock {
  const QTextLayout* layout = nullptr;
  QPointF offset;
  QString text;
};

// The rectangles that fill the gaps between a piece and the piece below it,
// in the blocks' coordinates; the blocks follow one another from the top.
std::vector<QRectF> BracketPieceJoins(const std::vector<LaidOutBlock>& blocks);

}  // namespace zw
