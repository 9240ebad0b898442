#pragma once
// What the regression and the logistic-growth windows share in computing:
// OK reads the point grid and the fields on the interface thread, and fits
// on a worker. Cells of long fractions and terms are fitted from their
// bounds (an enclosed line or polynomial through 1,023 points, a logarithm
// of each value's bound), which takes longer than the event loop may wait;
// so the window's run waits for the worker with the hourglass, ESC stops
// it, and Load, Demo, New, another language and closing drop it
// (TopicWindow::dropRun). The memo, the chart and the table keep the last
// fit until the new one is complete, and take it whole.
#include <QString>
#include <functional>
#include <string_view>

#include "topics/frame/ChartPage.h"
#include "topics/frame/LongRun.h"

namespace zw {

class PointFitWindow : public ChartTopicWindow {
  Q_OBJECT
public:
  // The memo is the window's own (replaced whole as a fit lands, kept as it
  // is while one runs), whatever `config` says.
  PointFitWindow(QWidget* owner, std::string_view className, TopicConfig config, ChartPageOptions options);

  // Whether OK's fit runs on the worker.
  bool fitting() const { return fitting_; }

protected:
  // What compute() does once it has read the inputs: `work` fits from
  // copies of them on a worker (it touches no widget), and `show` takes the
  // fit on the interface thread when it is complete, unless the inputs the
  // fit read (fitInputs()) have changed meanwhile: a fit of inputs that are
  // no longer there lands nowhere. What `work` throws comes out of the run
  // as a step's failure would (an InputRejected refuses its field);
  // fitFailed() runs before its box.
  template <class Fit>
  void fitOnWorker(std::function<Fit()> work, std::function<void(Fit&)> show) {
    const QString inputs = fitInputs();
    landed_ = false;
    fitting_ = startLongRun(RunOnWorker<Fit>(std::move(work), [this, inputs, show = std::move(show)](Fit& fit) {
      if (fitInputs() == inputs) {
        show(fit);
        landed_ = true;
      }
    }));
  }
  // The texts of every input the fit reads (the points, the fields and
  // choices of the model).
  virtual QString fitInputs() const = 0;
  // A fit that failed on the worker, before its box: where the focus goes.
  virtual void fitFailed() {}
  // `then` once the fit running has landed, at once when none runs;
  // nothing when it was stopped, failed or dropped (a page that shows the
  // fit, its value table, fills itself once there is one).
  void afterFit(std::function<void()> then);
  // From drawFigures: true while a fit runs and no output is being made,
  // the figures then wait for it (ChartPage::figuresLater) and are drawn
  // when it has ended, where the chart's page shows.
  bool figuresWait();

private:
  void fitEnded();

  bool fitting_ = false;
  bool landed_ = false;
  bool chartWaits_ = false;
  std::function<void()> afterFit_;
};

}  // namespace zw
