#pragma once

#include <functional>

// Runs the event loop, real timers and all, until the condition holds or
// `seconds` pass; false on the timeout. It does not sleep between passes as
// QTest::qWait does: that would slow the program's 1 ms timer.
bool RunUntil(const std::function<bool()>& condition, int seconds);
