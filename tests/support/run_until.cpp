/*
 * Turns the event loop in passes, testing the condition before the deadline, so one already true
 * succeeds even with zero seconds.
 */
#include "support/run_until.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

bool RunUntil(const std::function<bool()>& condition, int seconds) {
  const QDeadlineTimer deadline(seconds * 1000);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
  }
  return true;
}
