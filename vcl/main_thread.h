#pragma once

#include <functional>

namespace vcl {

// Runs `call` on the window's thread at the next pass of its message loop;
// from any thread. A call still waiting when the application ends is
// dropped.
void PostToMainThread(std::function<void()> call);

}  // namespace vcl
