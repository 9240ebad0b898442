#pragma once
// Chart windows of curves drawn as a long run (families of curves, series
// plots, parametric curves), with the stored range of their chart
// (SteppedChartWindow of topics/frame/ChartPage.h draws and stops the runs).
#include <array>
#include <memory>
#include <vector>

#include "topics/analysis/CurveKit.h"
#include "topics/frame/ChartPage.h"

namespace zw {

class RunningChartWindow : public SteppedChartWindow {
  Q_OBJECT
public:
  // `rangeTexts`: the range keys' texts at creation; `taskLines`: the
  // height of the task panel in text lines.
  RunningChartWindow(QWidget* owner, std::string_view className, ChartPageOptions options,
                     std::array<QString, 4> rangeTexts = {}, int taskLines = TopicConfig().taskLines);

protected:
  // The stored range, or x −8 … 8, y −4 … 4 at equal scales when a text is no number.
  ChartRange chartRange() override;
  // Registers the range keys and the chart keys and runs the creation
  // sequence: the last statement of a topic's constructor.
  void finishCreation();
  const ChartRangeKeys& rangeKeys() const { return range_; }
  // A printout shows the chart even when its page was never opened: the
  // chart built (buildChartNow) before it is printed.
  bool preparePicture(bool forPrint) override;

private:
  ChartRangeKeys range_;
};

}  // namespace zw
