#pragma once
// The blocks of the event loop while a test drives a window as a user does:
// the interface thread's CPU time of an action (a command, a key) and of
// every turn of the loop after it. The longest is what a user feels. Judged
// by CPU time, not by the clock, so that a machine busy with other work
// does not make a window look slow.
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <ctime>
#include <functional>

namespace zw {

// A generous bound on one block, which every build keeps (the sanitized
// one several times slower): far below a drawing or a text of seconds done
// in one piece.
inline constexpr qint64 kGenerousBlockMs = 1000;

class LoopBlocks {
public:
  // One action, a block of its own.
  void act(const std::function<void()>& action) { count(action); }
  // Turns of the event loop until `done`, each a block of its own. The
  // clock only guards against a hang (a minute), it measures nothing.
  bool turnUntil(const std::function<bool()>& done) {
    QElapsedTimer guard;
    guard.start();
    while (!done()) {
      if (guard.elapsed() > 60000) return false;
      count([] { QApplication::processEvents(); });
    }
    return true;
  }
  qint64 longestMs() const { return longestUs_ / 1000; }

private:
  static qint64 threadCpuUs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
  }
  void count(const std::function<void()>& f) {
    const qint64 start = threadCpuUs();
    f();
    longestUs_ = std::max(longestUs_, threadCpuUs() - start);
  }
  qint64 longestUs_ = 0;
};

}  // namespace zw
