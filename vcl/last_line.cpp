/*
 * Lets one caller through: the atomic exchange returns the old flag, false just once.
 */
#include "vcl/last_line.h"

#include <atomic>

namespace vcl {
namespace {

std::atomic<bool> claimed{false};
static_assert(std::atomic<bool>::is_always_lock_free, "used from signal handlers");

}  // namespace

bool ClaimTheLastLine() { return !claimed.exchange(true); }

}  // namespace vcl
