/*
 * Input window for two circles k1 and k2, with six edits in two rows of centre and radius. compute
 * reads them into circles_, intersects them and writes the memo; chartRange and drawFigures draw
 * from that stored pair.
 */
#include "topics/plane/XKreisWindow.h"

#include <QLabel>
#include <QLineEdit>

#include "shell/Metrics.h"
#include "shell/kit/InputRows.h"
#include "shell/texts/Texts.h"
#include "topics/frame/ChartHelpers.h"
#include "topics/frame/TypedFields.h"
#include "topics/plane/PlaneWindowKit.h"

namespace zw {

namespace {
// Edit order, row by row: each circle's x, y, r.
const char* const kXKreisKeys[6] = {"x1", "y1", "r1", "x2", "y2", "r2"};
}

// Each new input is framed, unless the user chose the view.
TFXKreis::TFXKreis(QWidget* owner)
    : ChartTopicWindow(owner, ClassName, PlaneChartConfig(), ChartPageOptions{.visit = ChartVisit::FreshForNewResults}) {
  for (int i = 0; i < 6; ++i) {
    auto* e = edits_[std::size_t(i)] = new QLineEdit(inputArea());
    e->setObjectName(QStringLiteral("Edit%1%2").arg(i / 3 + 1).arg(i % 3 + 1));
    // i % 3 == 2 picks the radii, i = 2 and 5, for kind 'p'.
    fields().addField(QString::fromLatin1(kXKreisKeys[i]), e, i % 3 == 2 ? u'p' : u'e');
  }
  for (auto& p : panels_) p = new QLabel(inputArea());
  addChartKeys();
  initTopic();
}

void TFXKreis::layoutInputs() {
  const FontTextMeasurer canvas(fonts().TextFont.font);
  // k = 0 places panels 0–1 and edits 0–2 in row 1 as k1; k = 1 places panels 2–3 and edits 3–5 in
  // row 2 as k2.
  for (int k = 0; k < 2; ++k)
    PlaceCircleInput(panels_[std::size_t(2 * k)], panels_[std::size_t(2 * k + 1)], canvas, edits_[std::size_t(3 * k)],
                     edits_[std::size_t(3 * k + 1)], edits_[std::size_t(3 * k + 2)], QStringLiteral("k%1").arg(k + 1),
                     metrics().ColLeft[1], metrics().RowTop[std::size_t(1 + k)]);
}

TwoCircles TFXKreis::read() const {
  // Read in the order m1, m2, r1, r2 that TwoCircles' typed list expects, not in edit order, so
  // t[4] and t[5] are the radii.
  const std::vector<TypedNumber> t = TypedFieldValues(fields(), {"x1", "y1", "x2", "y2", "r1", "r2"});
  return {{t[0].x, t[1].x}, {t[2].x, t[3].x}, t[4].x, t[5].x, t};
}

void TFXKreis::compute() {
  // circles_ is replaced before intersecting, so if IntersectCircles throws for identical circles
  // the chart still holds the new input.
  circles_ = read();
  const TwoCirclesResult res = IntersectCircles(circles_);
  setMemoLines(XKreisMemoLines(circles_, res, FontTextMeasurer(memoFont())));
}

ChartRange TFXKreis::chartRange() {
  ChartRange r;
  XKreisRange(circles_, r.xLo, r.yLo, r.xHi, r.yHi);
  r.keepFramed = true;
  return r;
}

void TFXKreis::drawFigures(TVIrada& chart) {
  ChartPage& p = chartPage();
  DrawCircle(chart, circles_.m1, p.color(1), circles_.r1, p.width(1));
  DrawCircle(chart, circles_.m2, p.color(2), circles_.r2, p.width(2));
}

void TFXKreis::graphHints(std::array<QString, 13>& hints) {
  hints[1] = GetText(IX2d, 2) + QStringLiteral(" 1");
  hints[2] = GetText(IX2d, 2) + QStringLiteral(" 2");
}

}  // namespace zw
