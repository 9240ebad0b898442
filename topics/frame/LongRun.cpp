#include "topics/frame/LongRun.h"

#include <atomic>
#include <chrono>
#include <exception>
#include <thread>
#include <utility>
#include <vector>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QThreadPool>
#include <QWidget>

#include "kernel/CalcFailure.h"
#include "kernel/KernelMessages.h"
#include "shell/Guard.h"

namespace zw {

WaitCursor::WaitCursor() {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    set_ = true;
  }
}

WaitCursor::~WaitCursor() {
  if (set_ && QCoreApplication::instance()) QGuiApplication::restoreOverrideCursor();
}

void RunToEnd(Stepper& stepper) {
  while (stepper.step()) {
  }
  stepper.finish(Stepper::End::Finished, 0);
}

bool StepperChain::step() {
  if (current_ >= parts_.size()) return false;
  if (parts_[current_]->step()) return true;
  parts_[current_]->finish(End::Finished, 0);
  // The next curve starts with the next step, so a slice can end between curves.
  return ++current_ < parts_.size();
}

void StepperChain::finish(End end, int message) {
  if (end != End::Finished && current_ < parts_.size()) parts_[current_]->finish(end, message);
}

bool LaterStepper::step() {
  if (!started_) {
    started_ = true;
    made_ = make_();
    return made_ != nullptr;
  }
  if (!made_) return false;
  if (made_->step()) return true;
  made_->finish(End::Finished, 0);
  made_.reset();
  return false;
}

void LaterStepper::finish(End end, int message) {
  if (made_) made_->finish(end, message);
}

// What the worker and the run share: the worker writes, and sets `ready`
// last; the run reads only after it. Both hold it, so a run dropped
// meanwhile leaves the worker nothing dangling to write to.
struct WorkerRun::Shared {
  std::function<void()> work;
  std::exception_ptr failure;
  std::vector<int> messages;
  std::atomic<bool> ready{false};
  std::atomic<bool> dropped{false};  // the run ended before the worker began
};

WorkerRun::WorkerRun(std::function<void()> work, std::function<void()> done)
    : shared_(std::make_shared<Shared>()), done_(std::move(done)) {
  shared_->work = std::move(work);
  QThreadPool::globalInstance()->start([shared = shared_] {
    if (!shared->dropped.load(std::memory_order_acquire)) {
      KernelMessageCollector collect;
      try {
        shared->work();
      } catch (...) {
        shared->failure = std::current_exception();
      }
      shared->messages = collect.take();
    }
    // What the work captured goes with the worker, not with the last holder.
    shared->work = nullptr;
    shared->ready.store(true, std::memory_order_release);
  });
}

WorkerRun::~WorkerRun() { shared_->dropped.store(true, std::memory_order_release); }

bool WorkerRun::step() {
  if (!shared_->ready.load(std::memory_order_acquire)) {
    // Waiting: the slice goes on turning, without spinning the processor.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
  }
  for (int message : shared_->messages) CollectKernelMessage(message);
  shared_->messages.clear();
  if (shared_->failure) std::rethrow_exception(std::exchange(shared_->failure, nullptr));
  delivered_ = true;
  return false;
}

void WorkerRun::finish(End end, int) {
  if (end == End::Finished && delivered_ && done_) done_();
}

LongRun::LongRun(QObject* parent, int sliceMs) : QObject(parent), sliceMs_(sliceMs) {
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &LongRun::runSlice);
}

LongRun::~LongRun() {
  // Destroyed with its window: the controls the stepper writes to may be gone
  // already, so the run is dropped without finish(). Closing the window stops
  // a run properly before that.
  timer_.stop();
}

bool LongRun::start(std::unique_ptr<Stepper> stepper) {
  if (running() || !stepper) return false;
  stepper_ = std::move(stepper);
  hourglass_ = std::make_unique<WaitCursor>();
  slices_ = 0;
  ++starts_;
  // Escape anywhere in the window stops the run (eventFilter).
  if (qobject_cast<QWidget*>(parent()) && QCoreApplication::instance())
    QCoreApplication::instance()->installEventFilter(this);
  timer_.start(0);
  return true;
}

bool LongRun::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !running() ||
      static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
    return QObject::eventFilter(watched, event);
  auto* window = qobject_cast<QWidget*>(parent());
  auto* target = qobject_cast<QWidget*>(watched);
  if (!window || !target || (target != window && !window->isAncestorOf(target)))
    return QObject::eventFilter(watched, event);
  stop();
  return true;
}

void LongRun::stop() {
  if (running()) end(Stepper::End::Stopped, 0);
}

void LongRun::runSlice() {
  if (!stepper_) return;
  ++slices_;
  QElapsedTimer clock;
  clock.start();
  // A timer is an entry from the event loop: the slice runs through the guard.
  // The reaction may outlive this slice's run; it is copied for the guard.
  const CalcFailureReaction onFailure = onFailure_;
  RunGuarded(qobject_cast<QWidget*>(parent()), [this, &clock] {
    try {
      do {
        if (!stepper_->step()) return end(Stepper::End::Finished, 0);
      } while (clock.elapsed() < sliceMs_);
    } catch (const CalcFailure& f) {
      // The run is over; the guard shows the failure through the reaction.
      end(Stepper::End::Failed, f.message());
      throw;
    } catch (...) {
      end(Stepper::End::Failed, 0);
      throw;
    }
    timer_.start(0);
  }, onFailure);
}

void LongRun::end(Stepper::End how, int message) {
  timer_.stop();
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
  // The run is over before the stepper writes its end, so a new start from
  // inside finish() or from a handler of ended() is accepted.
  std::unique_ptr<Stepper> done = std::move(stepper_);
  hourglass_.reset();
  // finish() only writes output; what it throws is shown, the run is over all the same.
  RunGuarded(qobject_cast<QWidget*>(parent()), [&] { done->finish(how, message); });
  emit ended(how, message);
}

}  // namespace zw
