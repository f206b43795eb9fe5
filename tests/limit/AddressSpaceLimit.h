#pragma once
// The soft address-space limit the limit programs set: what the process maps when it is
// set, plus a margin, so a limit means the same room whatever the program already holds.
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

namespace limit {

class AddressSpaceLimit {
 public:
  // Sets the soft limit to the pages mapped now plus `mb` megabytes; Set() says whether it
  // took. The hard limit is never touched, so the soft one can be lifted again.
  explicit AddressSpaceLimit(double mb) {
    unsigned long long pages = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
      if (std::fscanf(f, "%llu", &pages) != 1) pages = 0;
      std::fclose(f);
    }
    ::getrlimit(RLIMIT_AS, &rl_);
    before_ = rl_.rlim_cur;
    rl_.rlim_cur = static_cast<rlim_t>(static_cast<double>(pages) * static_cast<double>(::sysconf(_SC_PAGE_SIZE)) +
                                       mb * (1 << 20));
    set_ = pages != 0 && rl_.rlim_cur <= rl_.rlim_max && ::setrlimit(RLIMIT_AS, &rl_) == 0;
  }
  bool Set() const { return set_; }
  // Gives back the soft limit the process had before.
  void Lift() {
    if (!set_) return;
    rl_.rlim_cur = before_;
    ::setrlimit(RLIMIT_AS, &rl_);
    set_ = false;
  }

 private:
  struct rlimit rl_ {};
  rlim_t before_ = 0;
  bool set_ = false;
};

}  // namespace limit
