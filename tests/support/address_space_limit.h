#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

// An address space limit for as long as this lives, `spare` bytes above
// what the process has mapped when it is made: memory runs out for real,
// in the program's code and in the libraries it calls alike. A sanitizer's
// shadow memory is never bound by it, so tests skip it there.
class AddressSpaceLimit {
 public:
  explicit AddressSpaceLimit(rlim_t spare) {
    getrlimit(RLIMIT_AS, &saved_);
    rlimit tight = saved_;
    tight.rlim_cur = MappedBytes() + spare;
    setrlimit(RLIMIT_AS, &tight);
  }
  ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &saved_); }
  AddressSpaceLimit(const AddressSpaceLimit&) = delete;
  AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

  static constexpr bool Binds() {
#if defined(__SANITIZE_ADDRESS__)
    return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return false;
#else
    return true;
#endif
#else
    return true;
#endif
  }

 private:
  static rlim_t MappedBytes() {
    std::ifstream statm("/proc/self/statm");
    rlim_t pages = 0;
    statm >> pages;
    return pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
  }

  rlimit saved_{};
};
