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

// Whether the output of window_room_under_limit's "grow" road shows both resizes and, after
// them, the window at the least size it started at, and every tab clicked.
inline bool BackToTheLeast(const std::string& out) {
  int width = 0, height = 0;
  const std::size_t least = out.find("least ");
  if (least == std::string::npos || std::sscanf(out.c_str() + least, "least %d x %d", &width, &height) != 2) return false;
  const std::size_t first = out.find("\nresized ", least);
  const std::size_t second = first == std::string::npos ? first : out.find("\nresized ", first + 1);
  const std::string back = "\nresized " + std::to_string(width) + " x " + std::to_string(height) + "\n";
  return second != std::string::npos && out.compare(second, back.size(), back) == 0 &&
         out.find("\ntabs clicked\n", second) != std::string::npos;
}

}  // namespace testsupport
