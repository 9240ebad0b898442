/*
 * Gathers the four vectors u, v, w and d from twelve line edits and shows the linear combination
 * in the memo. The edits are laid out as four column vectors side by side, each preceded by its
 * caption (" a•", " + b•", " + c•", " = "). compute reads the vectors and passes them directly to
 * ComputeLinKom and LinKomMemoLines.
 */
#include "topics/linalg-stat/LinKomWindow.h"

#include <QLabel>
#include <QLineEdit>

#include "kernel/TextSigns.h"
#include "shell/Fonts.h"
#include "shell/Metrics.h"
#include "shell/kit/InputRows.h"
#include "topics/linalg-stat/LinKom.h"
#include "topics/linalg-stat/MatrixWindowKit.h"
#include "topics/linalg-stat/MatrixKit.h"

namespace zw {

namespace {

TopicConfig linKomConfig() {
  TopicConfig c;
  c.tabStyle = TabStyle::Shell;
  c.taskLines = 2;
  c.focus = FocusPolicy::None;
  c.memoFont = SharedFontId::FixedFont;  // column vectors side by side
  return c;
}

// Edit i is coordinate i % 3 of vector i / 3; for example, i = 7 gives 'a' + 2 and "xyz"[1], the
// key "cy".
QString keyOf(int i) { return QString(QChar(u'a' + i / 3)) + QChar(u"xyz"[i % 3]); }

}  // namespace

TFLinKom::TFLinKom(QWidget* owner) : TopicWindow(owner, ClassName, linKomConfig()) {
  QWidget* box = inputArea();
  for (QLabel*& p : panels_) p = new QLabel(box);
  for (int i = 0; i < 12; ++i) {
    auto* e = edits_[static_cast<std::size_t>(i)] = new QLineEdit(box);
    e->setObjectName(QStringLiteral("Edit") + keyOf(i));
    fields().addField(keyOf(i), e, MatrixCellKind);
  }
  initTopic();
}

void TFLinKom::layoutInputs() {
  const LayoutMetrics& m = metrics();
  const FontTextMeasurer text(fonts().TextFont.font);
  const QString dot = QString::fromStdU16String(ksym::ThinSpace) + QStringLiteral("\u2022 ");
  const QString captions[4] = {QStringLiteral(" a") + dot, QStringLiteral(" + b") + dot, QStringLiteral(" + c") + dot,
                               QStringLiteral(" = ")};
  // The distance between two input rows, so that coordinate k sits k steps below the first row.
  const int step = m.RowTop[2] - m.RowTop[1];
  // Each field shows the widest number it takes.
  const int editWidth = NumberEditWidth();
  int left = ScalePixels(16);
  // One band of three rows: each caption on the middle row, its vector's
  // coordinates one under the other.
  for (int v = 0; v < 4; ++v) {
    const int w = text.width(captions[v]) + ScalePixels(4);
    SetupPanel(panels_[static_cast<std::size_t>(v)], left, m.RowTop[1] + step, w, m.RowHeight, captions[v],
               fonts().TextFont);
    for (int k = 0; k < 3; ++k) {
      QLineEdit* e = edits_[static_cast<std::size_t>(3 * v + k)];
      e->setFont(fonts().TextFont.font);
      // Coordinate 1 shares the caption's row, which centres the caption on its vector.
      e->setGeometry(left + w, m.RowTop[1] + k * step, editWidth, m.RowHeight);
    }
    // The next vector starts where this edit ends.
    left += w + editWidth;
  }
}

void TFLinKom::compute() {
  TypedVec3 vec[4];
  // Edits 3v to 3v + 2 hold vector v's x, y and z, the same order the field keys use.
  for (std::size_t v = 0; v < 4; ++v) vec[v] = ReadTypedVec3(edits_[3 * v], edits_[3 * v + 1], edits_[3 * v + 2]);
  setMemoLines(LinKomMemoLines(vec[0], vec[1], vec[2], vec[3], ComputeLinKom(vec[0], vec[1], vec[2], vec[3])));
}

}  // namespace zw
