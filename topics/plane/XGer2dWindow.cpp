/*
 * Intersects two lines typed as a·x + b·y = c and shows the result. The six fields are read as
 * typed, in the order a1 … c2, and passed to IntersectTwoLines together with their float values.
 * The returned point fixes the chart's range, and the memo lines come from XGer2dMemoLines. Each
 * line's button can fill its three fields from two points.
 */
#include "topics/plane/XGer2dWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "shell/Metrics.h"
#include "shell/kit/InputRows.h"
#include "shell/texts/Texts.h"
#include "topics/frame/ChartHelpers.h"
#include "topics/frame/TypedFields.h"
#include "topics/plane/PlaneWindowKit.h"

namespace zw {

namespace {
// The field keys in the order of TwoLines' members; compute reads them in this same order.
const char* const kXGer2dKeys[6] = {"a1", "b1", "c1", "a2", "b2", "c2"};

ChartPageOptions XGer2dOptions() {
  ChartPageOptions o;
  // Zooming lasts only while the page stays open; the dialog's changes show
  // once before and once after the lists are taken back.
  o.visit = ChartVisit::FreshEveryVisit;
  o.afterDialog = AfterChartDialog::RedrawTwice;
  return o;
}
}  // namespace

TFXGer2d::TFXGer2d(QWidget* owner) : ChartTopicWindow(owner, ClassName, PlaneChartConfig(), XGer2dOptions()) {
  for (int i = 0; i < 6; ++i) {
    auto* e = edits_[std::size_t(i)] = new QLineEdit(inputArea());
    e->setObjectName(QStringLiteral("Edit%1%2").arg(i / 3 + 1).arg(i % 3 + 1));
    fields().addField(QString::fromLatin1(kXGer2dKeys[i]), e, u'e');
  }
  for (auto& p : panels_) p = new QLabel(inputArea());
  for (int k = 0; k < 2; ++k) {
    auto* b = buttons_[std::size_t(k)] = new QPushButton(inputArea());
    b->setObjectName(QStringLiteral("Btn%1").arg(k + 1));
    // Button k fills row k's edits 3k, 3k+1 and 3k+2, so button 1 writes into a2, b2 and c2.
    connect(b, &QPushButton::clicked, this, guardedSlot([this, k] {
              FillLineFromTwoPoints(*this, edits_[std::size_t(3 * k)], edits_[std::size_t(3 * k + 1)],
                                    edits_[std::size_t(3 * k + 2)], 10 + k, edits_[0], runTwoPointDialog);
            }));
  }
  addChartKeys();
  initTopic();
}

void TFXGer2d::layoutInputs() {
  const FontTextMeasurer canvas(fonts().TextFont.font);
  const LayoutMetrics& m = metrics();
  const QString names[2] = {QStringLiteral("g : "), QStringLiteral("h : ")};
  for (int k = 0; k < 2; ++k)
    PlaceLineInput(panels_[std::size_t(3 * k)], panels_[std::size_t(3 * k + 1)], panels_[std::size_t(3 * k + 2)],
                   canvas, edits_[std::size_t(3 * k)], edits_[std::size_t(3 * k + 1)], edits_[std::size_t(3 * k + 2)],
                   m.ColLeft[1], m.RowTop[std::size_t(1 + k)], names[k]);
  const FontTextMeasurer bold(fonts().BoldFont.font);
  int left = m.ColLeft[1];
  // The buttons sit side by side in row 4, each as wide as its bold caption plus 24 scaled pixels,
  // with 8 pixels between them.
  for (int k = 0; k < 2; ++k) {
    const QString caption = GetText(IXGer2d, 5 + k);
    const int w = bold.width(caption) + ScalePixels(24);
    SetControlTextBoundsBold(buttons_[std::size_t(k)], left, m.RowTop[4], w, ScalePixels(24), caption);
    left += w + ScalePixels(8);
  }
}

void TFXGer2d::compute() {
  const std::vector<TypedNumber> t = TypedFieldValues(fields(), {"a1", "b1", "c1", "a2", "b2", "c2"});
  // Aggregate order a1, b1, c1, a2, b2, c2, typed. A CalcFailure from IntersectTwoLines leaves s_
  // and the memo unchanged.
  in_ = {t[0].x, t[1].x, t[2].x, t[3].x, t[4].x, t[5].x, t};
  const TwoLinesResult res = IntersectTwoLines(in_);
  s_ = res.s;
  setMemoLines(XGer2dMemoLines(in_, res));
}

// A 10 × 8 window centred on the point, e.g. s_ = (2, 1) gives x −3…7 and y −3…5; s_ is the origin
// when the lines do not meet.
ChartRange TFXGer2d::chartRange() { return {s_.x - 5, s_.y - 4, s_.x + 5, s_.y + 4}; }

// Pens 1 and 2 match the hints for g and h.
void TFXGer2d::drawFigures(TVIrada& chart) {
  ChartPage& p = chartPage();
  DrawLineABC(chart, p.color(1), p.width(1), in_.a1, in_.b1, in_.c1);
  DrawLineABC(chart, p.color(2), p.width(2), in_.a2, in_.b2, in_.c2);
}

void TFXGer2d::graphHints(std::array<QString, 13>& hints) {
  hints[1] = GetText(IX2d, 1) + QStringLiteral(" g");
  hints[2] = GetText(IX2d, 1) + QStringLiteral(" h");
}

}  // namespace zw
