#include "topics/linalg-stat/BarChartWindow.h"

#include <QGroupBox>
#include <QScrollBar>
#include <QSignalBlocker>

#include "shell/Metrics.h"
#include "shell/texts/Texts.h"

namespace zw {

ChartPageOptions BarChartOptions() {
  ChartPageOptions o;
  o.pageIndex = 2;
  o.visit = ChartVisit::FreshEveryVisit;
  o.snapshot = SnapshotColours::FollowSetting;
  o.afterDialog = AfterChartDialog::Rebuild;
  o.equalScalesOnBuild = false;
  return o;
}

BarChartWindow::BarChartWindow(QWidget* owner, std::string_view className, TopicConfig config,
                               ChartPageOptions options, int maxDepth)
    : ChartTopicWindow(owner, className, std::move(config), options) {
  QWidget* box = contentBox(options.pageIndex);
  depth_ = new QScrollBar(Qt::Vertical, box);
  depth_->setObjectName(QStringLiteral("SBarDepth"));
  depth_->setRange(0, maxDepth);
  angle_ = new QScrollBar(Qt::Vertical, box);
  angle_->setObjectName(QStringLiteral("SBarAngle"));
  angle_->setRange(0, 180);
  for (QScrollBar* bar : {depth_, angle_}) {
    // Tab reaches it and the arrow and page keys move it; a click leaves
    // the focus where it was.
    bar->setFocusPolicy(Qt::TabFocus);
    connect(bar, &QScrollBar::valueChanged, this, guardedSlot([this] { chartPage().drawChart(); }));
  }
}

int BarChartWindow::barDepth() const { return depth_->value(); }
int BarChartWindow::barAngle() const { return angle_->value(); }

void BarChartWindow::resetBars(int depth, int angle) {
  const QSignalBlocker a(depth_), b(angle_);
  depth_->setValue(depth);
  angle_->setValue(angle);
}

void BarChartWindow::rebuildPicture() {
  if (!stale_) return;
  stale_ = false;
  chartPage().initChart();
}

void BarChartWindow::layoutPage(int index) {
  ChartTopicWindow::layoutPage(index);
  if (index != chartPage().options().pageIndex) return;
  const QRect r = contentBox(index)->contentsRect();
  const int w = ScalePixels(17), gap = ScalePixels(2);
  const int chartWidth = std::max(ScalePixels(40), r.width() - 2 * (w + gap));
  // Chart, depth, angle from the left; mirrored with the page right to left,
  // so the bars stay between the chart and the button bar.
  // Read out by name, in the language of the moment.
  depth_->setAccessibleName(GetText(IRange, 51));
  angle_->setAccessibleName(GetText(IRange, 52));
  const bool mirrored = contentBox(index)->isRightToLeft();
  const auto place = [&](QWidget* c, int left, int width) {
    c->setGeometry(mirrored ? r.left() + r.right() + 1 - left - width : left, r.top(), width, r.height());
  };
  place(&chartPage().chart(), r.left(), chartWidth);
  place(depth_, r.left() + chartWidth + gap, w);
  place(angle_, r.left() + chartWidth + 2 * gap + w, w);
}

}  // namespace zw
