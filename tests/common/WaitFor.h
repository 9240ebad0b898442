#pragma once
// Waiting in window tests for work the event loop does (a long run, a
// drawing, a layout).
//
// There is no time limit here: how long the work takes depends on the
// machine and the build (a sanitized build on two slow cores takes many
// times as long as an optimised one on a fast machine), so a limit would
// only make a test fail where the program is right. A run that never ends is
// caught by the test program's ctest timeout.
#include <QCoreApplication>
#include <QEventLoop>

namespace zw {

// Lets the event loop turn until done() holds; returns true (for ASSERT_TRUE).
template <class Done>
bool WaitFor(Done&& done) {
  while (!done()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return true;
}

}  // namespace zw
