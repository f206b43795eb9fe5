#include "model/MemoryReuse.h"

#include <cstdlib>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#include <unistd.h>
#endif

namespace MemoryReuse {
namespace {
constexpr const char* kTunable = "glibc.malloc.hugetlb";
constexpr const char* kTunableOn = "glibc.malloc.hugetlb=1";
}  // namespace

std::string TunablesWithHugePages(const std::string& existing) {
  if (existing.find(kTunable) != std::string::npos) return existing;  // the user's choice stands
  return existing.empty() ? std::string(kTunableOn) : existing + ":" + kTunableOn;
}

void StartWithHugePages(char** argv) {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 35))
  // Only when huge pages are offered on request; never over and over (the tunable is in the
  // environment after the first restart, whatever the kernel made of it).
  const char* existing = std::getenv("GLIBC_TUNABLES");
  const bool wasSet = existing != nullptr;
  const std::string current = wasSet ? existing : "";  // a copy: setenv may replace the text
  const std::string wanted = TunablesWithHugePages(current);
  if (wanted == current) return;
  if (::access("/sys/kernel/mm/transparent_hugepage/enabled", R_OK) != 0) return;
  if (::setenv("GLIBC_TUNABLES", wanted.c_str(), 1) != 0) return;
  ::execv("/proc/self/exe", argv);
  // The restart failed: carry on as we are, and let no child inherit the setting.
  if (wasSet) ::setenv("GLIBC_TUNABLES", current.c_str(), 1);
  else ::unsetenv("GLIBC_TUNABLES");
#else
  (void)argv;
#endif
}

void KeepFreedMemory() {
#if defined(__GLIBC__)
  // Blocks up to the allocator's largest threshold (32 MB) come from the heap, and the
  // heap's free top is not handed back below 1 GB: a procedure's freed buffers are there,
  // already faulted in, for the next one. The heap grows in steps of 64 MB.
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
  mallopt(M_TOP_PAD, 64 * 1024 * 1024);
#endif
}

}  // namespace MemoryReuse
