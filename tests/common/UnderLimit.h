#pragma once
// For the tests that run a program of their own under an address-space limit: whether this
// build runs under a sanitizer (which reserves more address space than any such limit
// allows, so those tests skip), and what a started child printed.
#include <cstdio>
#include <string>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QUILMET_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define QUILMET_SANITIZED 1
#endif
#endif

namespace testsupport {

// Starts a program of the window's on Qt's offscreen platform, ended after `seconds`, its
// standard error read with its output (Outcome reads both).
inline std::FILE* StartOffscreen(int seconds, const std::string& program, const std::string& args) {
  const std::string line =
      "QT_QPA_PLATFORM=offscreen timeout " + std::to_string(seconds) + " " + program + " " + args + " 2>&1";
  return ::popen(line.c_str(), "r");
}

// What the child started by popen printed, with its exit status where it is not 0.
inline std::string Outcome(std::FILE* p) {
  if (!p) return "(not started)";
  std::string out;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  const int status = ::pclose(p);
  if (status != 0) out += "(exit status " + std::to_string(status) + ")";
  return out;
}

}  // namespace testsupport
