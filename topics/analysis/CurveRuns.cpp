/*
 * Sets up the chart windows whose curves are drawn as stepped runs on an input page and a chart
 * page, with their range kept as ChartRangeKeys texts; finishCreation() must end a topic's
 * constructor.
 */
#include "topics/analysis/CurveRuns.h"

namespace zw {

namespace {

TopicConfig runningConfig(int taskLines) {
  TopicConfig c;
  c.pages = TopicConfig::inputAndChart();
  c.taskLines = taskLines;
  return c;
}

}  // namespace

RunningChartWindow::RunningChartWindow(QWidget* owner, std::string_view className, ChartPageOptions options,
                                       std::array<QString, 4> rangeTexts, int taskLines)
    : SteppedChartWindow(owner, className, runningConfig(taskLines), options),
      range_(chartPage(), std::move(rangeTexts)) {}

void RunningChartWindow::finishCreation() {
  range_.registerKeys(fields());
  addChartKeys();
  initTopic();
}

bool RunningChartWindow::preparePicture(bool forPrint) {
  // Building first lets a printout show a chart whose page was never opened.
  if (forPrint) buildChartNow();
  return SteppedChartWindow::preparePicture(forPrint);
}

ChartRange RunningChartWindow::chartRange() {
  const ChartRange fallback{-8, -4, 8, 4, true};
  ChartRange r = range_.range(fallback);
  // An empty or inverted range read from the texts also gives the fallback.
  if (!(r.xLo < r.xHi && r.yLo < r.yHi)) return fallback;
  // A range read from the texts never forces equal scales; only the fallback asks for them.
  if (range_.readable()) r.equalScales = false;
  return r;
}

}  // namespace zw
