#pragma once
// Long computations on the GUI thread without a nested event loop.
//
// The rule for every topic: a computation whose worst accepted input (the
// longest term, the largest count its fields accept) can take more than
// about 100 ms runs as a Stepper here, in slices, keeps its window
// responsive and ends within 200 ms of ESC (topics/frame/README.md).
//
// A topic hands a Stepper to LongRun::start(). LongRun calls step() again and
// again for one slice of about 15 ms, then returns to the event loop and
// re-arms a single-shot timer for the next slice, so the window stays usable
// and repaints between slices. The stepper owns everything the run needs
// (its buffers, its position); LongRun owns the stepper for the length of the
// run and destroys it afterwards, so two runs never share state.
//
// While a run is in progress a second start() is refused. stop() (the ESC
// button, the Escape key, closing the window) ends the run before its next
// step. The Escape key stops a run of a window (the LongRun's parent)
// wherever the window's focus is: a control that would take the key for
// itself (a grid's open cell editor, which reverts its cell) does not get
// it while a run is in progress. While a run is in progress the hourglass shows (WaitCursor). A step
// that throws ends the run as failed: finish() and ended() run
// with the message number of a CalcFailure (0 for anything else), then the
// guard reports the failure (shell/Guard.h), a CalcFailure through the
// reaction given with setFailureReaction (a topic window's input page, its
// message and the field at fault). Destroying the LongRun drops a run in
// progress without finish().
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "shell/Guard.h"

namespace zw {

// The hourglass as an override cursor for the life of the object, so that
// every way a run ends (finished, stopped, failed, dropped with its window)
// releases it. Nothing happens without a GUI application.
class WaitCursor {
public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

private:
  bool set_ = false;
};

class Stepper {
public:
  virtual ~Stepper() = default;
  // One unit of work (a number, a prime, a sieving step ...). Returns false
  // when there is nothing left to do. May throw CalcFailure.
  virtual bool step() = 0;
  // Called exactly once when the run ends: after the last step, after
  // stop(), or after a step threw (with the message number of the failure;
  // 0 otherwise). The stepper writes its closing output here.
  enum class End { Finished, Stopped, Failed };
  virtual void finish(End end, int message) = 0;
  // Whether a page tab clicked during the run stops it and shows its page
  // (a value table being written on its own page, which entering the page
  // writes anew); otherwise the click waits for the run's end or ESC.
  virtual bool givesWayToOtherPages() const { return false; }
};

// Runs a stepper to its end at once, without the event loop (a printout
// that needs the whole result now).
void RunToEnd(Stepper& stepper);

// Steppers run in turn as one.
class StepperChain : public Stepper {
public:
  explicit StepperChain(std::vector<std::unique_ptr<Stepper>> parts) : parts_(std::move(parts)) {}
  bool step() override;
  void finish(End end, int message) override;

private:
  std::vector<std::unique_ptr<Stepper>> parts_;
  std::size_t current_ = 0;
};

// A stepper of one step.
class SingleStep : public Stepper {
public:
  explicit SingleStep(std::function<void()> work) : work_(std::move(work)) {}
  bool step() override {
    work_();
    return false;
  }
  void finish(End, int) override {}

private:
  std::function<void()> work_;
};

// A stepper made at its first step, from what the steps before it left (a
// curve drawn after the curves it refers to were resolved); null: no steps.
class LaterStepper : public Stepper {
public:
  explicit LaterStepper(std::function<std::unique_ptr<Stepper>()> make) : make_(std::move(make)) {}
  bool step() override;
  void finish(End end, int message) override;

private:
  std::function<std::unique_ptr<Stepper>()> make_;
  std::unique_ptr<Stepper> made_;
  bool started_ = false;
};

// Work that does not divide into short steps (an exact elimination whose
// budget alone is the length of a block the interface may take, one call
// of a library) runs on a worker thread while the steps of the window's run
// wait for it, so the event loop turns between them and ESC, closing the
// window or a new input drop it at once (the worker then ends its work
// unseen). The work may read only what it captured: copies of the inputs,
// never a widget. What it throws is thrown again by the step that finds it
// done (a CalcFailure fails the run as any step's would), and the kernel's
// messages it raised are raised again there, to be shown after the run.
// `done` runs on the interface thread when the work has ended and the run
// finishes; a run stopped before gives it nothing.
class WorkerRun : public Stepper {
public:
  WorkerRun(std::function<void()> work, std::function<void()> done);
  ~WorkerRun() override;
  bool step() override;
  void finish(End end, int message) override;

  struct Shared;

private:
  std::shared_ptr<Shared> shared_;
  std::function<void()> done_;
  bool delivered_ = false;
};

// A WorkerRun of `work`, whose result goes to `done`.
template <class Result>
std::unique_ptr<Stepper> RunOnWorker(std::function<Result()> work, std::function<void(Result&)> done) {
  auto result = std::make_shared<std::optional<Result>>();
  return std::make_unique<WorkerRun>([result, work = std::move(work)] { result->emplace(work()); },
                                     [result, done = std::move(done)] { done(**result); });
}

class LongRun : public QObject {
  Q_OBJECT
public:
  static constexpr int DefaultSliceMs = 15;

  explicit LongRun(QObject* parent = nullptr, int sliceMs = DefaultSliceMs);
  ~LongRun() override;

  // Starts driving the stepper at the next turn of the event loop. Returns
  // false (and drops the stepper) while another run is in progress.
  bool start(std::unique_ptr<Stepper> stepper);
  // Ends a run in progress; its stepper's finish(Stopped) runs at once.
  void stop();
  bool running() const { return stepper_ != nullptr; }
  bool givesWayToOtherPages() const { return stepper_ && stepper_->givesWayToOtherPages(); }
  // What a CalcFailure of a step does once the run has ended (default: its
  // message in an error box).
  void setFailureReaction(CalcFailureReaction reaction) { onFailure_ = std::move(reaction); }
  // Slices driven in the current or last run (tests).
  int slices() const { return slices_; }
  // Runs started so far: a caller tells whether the run in progress is one
  // it started (a drawing) by the count before and after its start.
  unsigned starts() const { return starts_; }
  // The length of a slice; 0 runs one step a slice, so that a test drives a
  // run step by step through the event loop whatever the machine's speed
  // (a window's printout then draws its chart the least a part at a time).
  void setSliceMs(int ms) { sliceMs_ = ms; }
  int sliceMs() const { return sliceMs_; }

signals:
  // After the stepper's finish().
  void ended(zw::Stepper::End end, int message);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void runSlice();
  void end(Stepper::End how, int message);

  int sliceMs_;
  int slices_ = 0;
  unsigned starts_ = 0;
  QTimer timer_;
  std::unique_ptr<Stepper> stepper_;
  std::unique_ptr<WaitCursor> hourglass_;  // while a run is in progress
  CalcFailureReaction onFailure_;
};

}  // namespace zw
