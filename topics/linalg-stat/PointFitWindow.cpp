#include "topics/linalg-stat/PointFitWindow.h"

#include <utility>

namespace zw {

namespace {

TopicConfig WithOwnMemo(TopicConfig c) {
  c.memo = MemoPolicy::RunningRecord;  // replaced whole when the worker is done
  return c;
}

}  // namespace

PointFitWindow::PointFitWindow(QWidget* owner, std::string_view className, TopicConfig config,
                               ChartPageOptions options)
    : ChartTopicWindow(owner, className, WithOwnMemo(std::move(config)), std::move(options)) {
  // However the fit's run ended (complete, ESC, a refusal, dropped); before
  // the box of a failure.
  connect(&longRun(), &LongRun::ended, this, [this](Stepper::End end) {
    if (!fitting_) return;
    if (end == Stepper::End::Failed) runGuarded([this] { fitFailed(); });
    runGuarded([this] { fitEnded(); });
  });
}

void PointFitWindow::afterFit(std::function<void()> then) {
  if (!fitting_) return then();
  afterFit_ = std::move(then);
}

bool PointFitWindow::figuresWait() {
  if (!fitting_ || makingOutput()) return false;
  chartWaits_ = true;
  chartPage().figuresLater();
  return true;
}

void PointFitWindow::fitEnded() {
  fitting_ = false;
  const std::function<void()> then = std::exchange(afterFit_, nullptr);
  const bool landed = std::exchange(landed_, false);
  // A chart drawn while the worker ran waited for its figures: drawn now
  // where its page shows (the last fit that landed); elsewhere its next
  // visit or output draws it, since it was not drawn whole.
  if (std::exchange(chartWaits_, false) && currentPage() == chartPage().options().pageIndex) chartPage().initChart();
  if (landed && then) then();
}

}  // namespace zw
