#include "topics/plane/Poly2Window.h"

#include <QKeyEvent>

#include "kernel/CalcFailure.h"
#include "shell/Metrics.h"
#include "shell/kit/Grids.h"
#include "shell/texts/Texts.h"
#include "topics/frame/InputRejected.h"
#include "topics/plane/PlaneWindowKit.h"

namespace zw {

namespace {

TopicConfig Poly2Config() {
  TopicConfig c = PlaneChartConfig();
  c.memoFont = SharedFontId::TextFont;
  c.taskLines = 2;
  c.save = SavePolicy::NonEmptyTrimmed;
  c.focus = FocusPolicy::RecomputeOnActivate;
  return c;
}

std::string Poly2Key(int col, int row) { return PlaneCellKey(col, row).toStdString(); }

}  // namespace

TFPoly2::TFPoly2(QWidget* owner)
    : ChartTopicWindow(owner, ClassName, Poly2Config(), [] {
        ChartPageOptions o;
        o.wheelDivisor = 32;
        o.wheelSuppressesPaint = true;
        o.afterDialog = AfterChartDialog::Rebuild;
        // Each new polygon is framed, unless the user chose the view.
        o.visit = ChartVisit::FreshForNewResults;
        o.minVis = 1;
        o.maxVis = 3;
        return o;
      }()) {
  grid_ = AddPointGrid(*this, PolygonMaxCorners);
  addChartKeys();
  initTopic();
}

void TFPoly2::layoutInputs() {
  const LayoutMetrics& m = metrics();
  const int top = m.RowTop[1];
  const int minH = 2 * m.RowHeight - 1;
  const int h = std::max(minH, inputArea()->height() - top - m.RowHeight);
  SetupPointListGrid(grid_, m.ColLeft[1], top, h);
  countAsPlaced(grid_, QRect(m.ColLeft[1], top, grid_->width(), minH));
}

bool TFPoly2::readInputs() {
  std::vector<TypedNumber> t;
  const int last = ReadCornerRows(grid_, PolygonMaxCorners, t);
  std::vector<TVec2> p;
  for (std::size_t i = 0; i + 1 < t.size(); i += 2) p.push_back({t[i].x, t[i + 1].x});
  if (last < 3) throw InputRejected(Poly2Key(1, 1), msg::TooFewData);
  corners_.assign(p.begin(), p.begin() + last);
  typed_.assign(t.begin(), t.begin() + 2 * last);
  return true;
}

void TFPoly2::compute() {
  std::array<std::array<QString, 2>, PolygonMaxCorners> texts;
  for (int row = 1; row <= PolygonMaxCorners; ++row)
    texts[std::size_t(row - 1)] = {grid_->Cells(1, row), grid_->Cells(2, row)};
  try {
    analysis_ = AnalysePolygon(corners_, texts, FontTextMeasurer(memoFont()), typed_);
  } catch (const CalcFailure& f) {
    // A value short of digits, or a verdict the bounds leave open, says so
    // (and OK computes the first again at more bits); anything else makes
    // the corners improper.
    throw InputRejected(Poly2Key(1, 1), ShortOfDigitsOrOpen(f) ? f.message() : msg::ImproperData);
  }
  solved_ = true;
  setMemoLines(analysis_.memo);
}

ChartRange TFPoly2::chartRange() {
  if (!solved_ || analysis_.p.empty()) return {};
  ChartRange r{analysis_.p[0].x, analysis_.p[0].y, analysis_.p[0].x, analysis_.p[0].y};
  for (const TVec2& q : analysis_.p) {
    r.xLo = std::min(r.xLo, q.x), r.xHi = std::max(r.xHi, q.x);
    r.yLo = std::min(r.yLo, q.y), r.yHi = std::max(r.yHi, q.y);
  }
  // The circles drawn around the polygon are framed with it.
  auto frameCircle = [&r](const TVec2& m, Extended radius) {
    r.xLo = std::min(r.xLo, m.x - radius), r.xHi = std::max(r.xHi, m.x + radius);
    r.yLo = std::min(r.yLo, m.y - radius), r.yHi = std::max(r.yHi, m.y + radius);
  };
  if (analysis_.cyclic) frameCircle(analysis_.Mu, analysis_.ru);
  if (analysis_.tangent) frameCircle(analysis_.Mi, analysis_.ri);
  // Corners on one vertical or horizontal line still get a span.
  if (!(r.xHi > r.xLo)) r.xLo -= 1, r.xHi += 1;
  if (!(r.yHi > r.yLo)) r.yLo -= 1, r.yHi += 1;
  // A twentieth of each span to spare, so a corner or circle on the edge
  // is not cut by the frame.
  const Extended dx = (r.xHi - r.xLo) / 20, dy = (r.yHi - r.yLo) / 20;
  r.xLo -= dx, r.xHi += dx, r.yLo -= dy, r.yHi += dy;
  r.keepFramed = true;
  return r;
}

void TFPoly2::drawFigures(TVIrada& chart) {
  if (!solved_) return;
  const ChartPage& page = chartPage();
  const std::vector<TVec2>& p = analysis_.p;
  TVec2 from = p.back();
  for (const TVec2& to : p) {
    DrawSegment(chart, from, to, page.color(1), page.width(1));
    from = to;
  }
  if (analysis_.cyclic) DrawCircle(chart, analysis_.Mu, page.color(2), analysis_.ru, page.width(2));
  if (analysis_.tangent) DrawCircle(chart, analysis_.Mi, page.color(3), analysis_.ri, page.width(3));
  chart.setLineWidth(1);
}

void TFPoly2::graphHints(std::array<QString, 13>& hints) {
  hints[1] = GetText(IAbb, 100);
  hints[2] = GetText(IDrei, 7);
  hints[3] = GetText(IDrei, 8);
}

bool TFPoly2::event(QEvent* event) {
  // F1 is this window's own key: released, it opens the topic's help.
  if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
    event->accept();
    return true;
  }
  return ChartTopicWindow::event(event);
}

void TFPoly2::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1 && !event->isAutoRepeat()) {
    runGuarded([this] { cmdHelp(); });
    return;
  }
  ChartTopicWindow::keyReleaseEvent(event);
}

}  // namespace zw
