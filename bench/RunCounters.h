#pragma once
// Wall and CPU time and minor page faults of one step of a plain benchmark program that
// runs each step once (the CPU time counts the process's helper threads too).
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

namespace bench {

struct Counters {
  double cpuMs;
  long minorFaults;
};

inline Counters Now() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  const double cpu = (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
  return {cpu, u.ru_minflt};
}

struct Usage {
  double ms;
  double cpuMs;
  long minorFaults;
};

template <class F>
Usage Measure(F&& f) {
  const Counters c0 = Now();
  const auto t0 = std::chrono::steady_clock::now();
  f();
  const auto t1 = std::chrono::steady_clock::now();
  const Counters c1 = Now();
  return {std::chrono::duration<double, std::milli>(t1 - t0).count(), c1.cpuMs - c0.cpuMs,
          c1.minorFaults - c0.minorFaults};
}

// A figure of /proc/self/status (VmRSS, VmHWM), in MB.
inline double StatusMB(const char* key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::string k = std::string(key) + ":";
  while (std::getline(in, line))
    if (line.rfind(k, 0) == 0) return std::atof(line.c_str() + k.size()) / 1024.0;
  return 0;
}

}  // namespace bench
