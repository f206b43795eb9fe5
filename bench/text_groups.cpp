// The values of a text variable listed as the runs by group and by control value list
// them (Stats1::CountE), on 1,000,000 texts of 20,000 words, each written in one of four
// case forms (small, capitalised, capitals, and a mix of its own), against data.table's
// grouping of the same texts by their small letters (bench/peers/text_groups.R):
//
//   bench_text_groups --make FILE SCRIPT   writes the texts, one a line, in SCRIPT: ascii,
//                                          latin1 (Latin-1's letters, accented or not) or
//                                          cyrillic
//   bench_text_groups FILE                 reads them into a data set (untimed), lists the
//                                          values once (the first run) and five times more
//                                          (warm: the best), and prints how many there are
#include <cstdio>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "FreshProcesses.h"
#include "RunCounters.h"
#include "base/MemoryReuse.h"
#include "model/Stats1.h"

namespace {

constexpr int kTexts = 1000000;
constexpr std::size_t kWords = 20000;

// A letter below U+0800 in UTF-8.
std::string Utf8(unsigned cp) {
  if (cp < 0x80) return std::string(1, static_cast<char>(cp));
  return {static_cast<char>(0xC0 | cp >> 6), static_cast<char>(0x80 | (cp & 0x3F))};
}

// A script's letters, each as its small and its capital form.
std::vector<std::pair<std::string, std::string>> Letters(const std::string& script) {
  std::vector<std::pair<std::string, std::string>> out;
  for (char c = 'a'; c <= 'z'; ++c) out.push_back({std::string(1, c), std::string(1, static_cast<char>(c - 32))});
  if (script == "ascii") return out;
  if (script == "latin1") {
    // à to þ but ÷, against À to Þ but ×: each 0x20 apart.
    for (unsigned cp = 0xE0; cp <= 0xFE; ++cp) {
      if (cp == 0xF7) continue;
      out.push_back({Utf8(cp), Utf8(cp - 0x20)});
    }
    return out;
  }
  out.clear();
  for (unsigned cp = 0x430; cp <= 0x44F; ++cp) out.push_back({Utf8(cp), Utf8(cp - 0x20)});
  out.push_back({Utf8(0x451), Utf8(0x401)});  // ё, Ё
  return out;
}

int Make(const std::string& file, const std::string& script) {
  const auto letters = Letters(script);
  if (script != "ascii" && script != "latin1" && script != "cyrillic") {
    std::fprintf(stderr, "unknown script %s\n", script.c_str());
    return 1;
  }
  std::mt19937 rng(7);
  // A word: 4 to 10 letters of the script.
  struct Word {
    std::vector<std::size_t> letters;
  };
  std::vector<Word> words;
  std::set<std::vector<std::size_t>> seen;
  while (words.size() < kWords) {
    Word w;
    const std::size_t n = 4 + rng() % 7;
    for (std::size_t k = 0; k < n; ++k) w.letters.push_back(rng() % letters.size());
    if (seen.insert(w.letters).second) words.push_back(std::move(w));
  }
  auto written = [&](const Word& w, unsigned form) {
    std::string s;
    for (std::size_t k = 0; k < w.letters.size(); ++k) {
      const auto& [small, capital] = letters[w.letters[k]];
      const bool up = form == 2 || (form == 1 && k == 0) || (form == 3 && (k + w.letters.size()) % 3 == 0);
      s += up ? capital : small;
    }
    return s;
  };
  std::ofstream out(file, std::ios::binary);
  out << "x\n";
  for (int i = 0; i < kTexts; ++i) out << written(words[rng() % kWords], rng() % 4) << '\n';
  return out ? 0 : 1;
}

int Run(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::string line;
  std::getline(in, line);  // the heading
  Stats1::DataTable t(15 + kTexts, 1);
  t.Set(15, 1, "x");
  std::int64_t r = 16;
  while (std::getline(in, line) && r <= 15 + kTexts) t.Set(r++, 1, line);
  const double cases = static_cast<double>(r - 16);
  Stats1::InstallDataSet(std::move(t), cases, 1);
  const double restBefore = bench::StatusMB("VmRSS");
  double last = 0;
  auto once = [&] { return bench::Measure([&] { last = Stats1::CountE(1); }); };
  const bench::Usage first = once();
  bench::Usage warm = once();
  for (int k = 0; k < 4; ++k) {
    const bench::Usage u = once();
    if (u.ms < warm.ms) warm = u;
  }
  std::printf("text groups    first %8.1f ms %8.1f ms cpu %7ld faults   warm %8.1f ms %8.1f ms cpu"
              "   (%.0f cases, %.0f values)\n",
              first.ms, first.cpuMs, first.minorFaults, warm.ms, warm.cpuMs, cases, last + 1);
  bench::PrintFigures(first, warm, restBefore, bench::StatusMB("VmRSS"));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // As the program does at start.
  MemoryReuse::StartWithHugePages(argv);
  MemoryReuse::KeepFreedMemory();
  Stats1::ResetProperties();
  if (argc == 4 && std::string(argv[1]) == "--make") return Make(argv[2], argv[3]);
  if (argc == 2) return Run(argv[1]);
  std::fprintf(stderr, "usage: %s --make FILE SCRIPT | FILE\n", argv[0]);
  return 2;
}
