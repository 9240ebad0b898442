/*
 * Builds the input and compute step shared by the scalar, vector and triple product windows. The
 * constructor creates an arrow label, a name label and three coordinate edits per vector, and
 * registers each edit as a field. layoutInputs places each vector as its own column. compute reads
 * every column as a vector and writes the memo lines returned by the Shape's `lines` function.
 * TFSProd, TFVProd and TFSpat differ only in the Shape they pass: vector count, task lines, focus
 * policy, caption and line builder.
 */
#include "topics/linalg-stat/VecProductWindows.h"

#include <QLabel>
#include <QLineEdit>

#include "shell/Fonts.h"
#include "shell/Metrics.h"
#include "shell/kit/InputRows.h"
#include "topics/linalg-stat/MatrixWindowKit.h"
#include "topics/linalg-stat/VecProducts.h"
#include "topics/linalg-stat/MatrixKit.h"

namespace zw {

namespace {

// A field key is a vector name followed by an axis, so vector 1 and coordinate 2 give the key
// "bz".
const char16_t kNames[3] = {u'a', u'b', u'c'};
const char16_t kAxes[3] = {u'x', u'y', u'z'};

TopicConfig productConfig(int taskLines, FocusPolicy focus) {
  TopicConfig c;
  c.tabStyle = TabStyle::Shell;
  c.taskLines = taskLines;
  c.focus = focus;
  c.size = SizePolicy::KeepDefault;
  c.memoFont = SharedFontId::FixedFont;  // column vectors side by side
  return c;
}

}  // namespace

VectorProductWindow::VectorProductWindow(QWidget* owner, std::string_view className, Shape shape)
    : TopicWindow(owner, className, productConfig(shape.taskLines, shape.focus)), shape_(std::move(shape)) {
  QWidget* box = inputArea();
  for (int v = 0; v < shape_.vectors; ++v) {
    arrows_.push_back(new QLabel(box));
    names_.push_back(new QLabel(box));
    for (int k = 0; k < 3; ++k) {
      auto* e = new QLineEdit(box);
      // Object names count from 1 in key order, so vector 1 and coordinate 0 give "Edit4".
      e->setObjectName(QStringLiteral("Edit%1").arg(3 * v + k + 1));
      edits_.push_back(e);
      // Any term, no range: an empty field reads as 0.
      fields().addField(QString(QChar(kNames[v])) + QChar(kAxes[k]), e, MatrixCellKind);
    }
  }
  initTopic();
}

void VectorProductWindow::layoutInputs() {
  const LayoutMetrics& m = metrics();
  const FontTextMeasurer text(fonts().TextFont.font);
  // `step` is the gap between input rows. Coordinates k = 0..2 sit at top + k·step, so the name
  // row at top + step lines up with the middle coordinate.
  const int step = m.RowTop[2] - m.RowTop[1];
  const int top = m.RowTop[1];
  int left = ScalePixels(16);
  // Each field shows the widest number it takes.
  const int editWidth = NumberEditWidth();
  for (int v = 0; v < shape_.vectors; ++v) {
    const std::size_t i = static_cast<std::size_t>(v);
    QString name = shape_.nameCaption;
    name.replace(u'a', QChar(kNames[v]));
    // Measured on the caption template rather than on the substituted name, so every column gets
    // the same label width.
    const int w = text.width(shape_.nameCaption);
    // The arrow stands over the name, the coordinates one under the other.
    SetupPanelAligned(arrows_[i], left, top + m.QuarterRowStep, w, m.RowHeight, QStringLiteral("-> "),
                      fonts().LabelFont, Qt::AlignRight);
    SetupPanelAligned(names_[i], left, top + step, w, m.RowHeight, name, fonts().TextFont, Qt::AlignRight);
    for (int k = 0; k < 3; ++k) {
      QLineEdit* e = edits_[static_cast<std::size_t>(3 * v + k)];
      e->setFont(fonts().TextFont.font);
      e->setGeometry(left + w, top + k * step, editWidth, m.RowHeight);
    }
    // The next column begins after this column's label, its edit and a 16-pixel scaled gap.
    left += w + editWidth + ScalePixels(16);
  }
}

void VectorProductWindow::compute() {
  std::vector<TypedVec3> v(static_cast<std::size_t>(shape_.vectors));
  // edits_ are in key order, so vector i reads edits 3i, 3i+1 and 3i+2.
  for (std::size_t i = 0; i < v.size(); ++i) v[i] = ReadTypedVec3(edits_[3 * i], edits_[3 * i + 1], edits_[3 * i + 2]);
  // The memo font's measurer is passed to the line builder, which may use it to pad labels so they
  // align.
  setMemoLines(shape_.lines(v, FontTextMeasurer(memoFont())));
}

TFSProd::TFSProd(QWidget* owner)
    : VectorProductWindow(owner, ClassName,
                          {2, 2, FocusPolicy::OnShowAndActivate, QStringLiteral("  a = "),
                           [](const std::vector<TypedVec3>& v, const TextMeasurer& font) {
                             // Only the scalar product uses the measurer; its memo pads labels so
                             // that every " = " lines up.
                             return SProdMemoLines(v[0], v[1], font);
                           }}) {}

TFVProd::TFVProd(QWidget* owner)
    : VectorProductWindow(owner, ClassName,
                          {2, 2, FocusPolicy::None, QStringLiteral("  a = "),
                           [](const std::vector<TypedVec3>& v, const TextMeasurer&) { return VProdMemoLines(v[0], v[1]); }}) {}

// Three vectors and one task line, with a caption one blank shorter than the two-vector windows.
TFSpat::TFSpat(QWidget* owner)
    : VectorProductWindow(owner, ClassName,
                          {3, 1, FocusPolicy::None, QStringLiteral(" a = "),
                           [](const std::vector<TypedVec3>& v, const TextMeasurer&) {
                             return SpatMemoLines(v[0], v[1], v[2]);
                           }}) {}

}  // namespace zw
