#pragma once
// A long text compared with the file of tests/fixtures/ that holds it as it should read.
// On a difference the test names the first lines that differ and writes the text it got
// to the temporary folder, so that `diff -u` shows the whole change; a change meant to be
// made is taken by copying that file over the fixture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

inline std::vector<std::string> FixtureLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// `name` is the fixture's path below tests/fixtures/.
inline void ExpectSameAsFixture(const std::string& text, const std::string& name) {
  const std::string fixture = std::string(QUILMET_FIXTURES) + "/" + name;
  std::ifstream in(fixture, std::ios::binary);
  ASSERT_TRUE(in) << "no fixture " << fixture;
  std::stringstream kept;
  kept << in.rdbuf();
  if (kept.str() == text) return;

  const std::filesystem::path got =
      std::filesystem::temp_directory_path() / std::filesystem::path(name).filename();
  std::ofstream(got, std::ios::binary) << text;
  const std::vector<std::string> want = FixtureLines(kept.str()), have = FixtureLines(text);
  std::ostringstream report;
  int shown = 0;
  for (std::size_t i = 0; i < std::max(want.size(), have.size()) && shown < 12; ++i) {
    const std::string* w = i < want.size() ? &want[i] : nullptr;
    const std::string* h = i < have.size() ? &have[i] : nullptr;
    if (w && h && *w == *h) continue;
    report << "line " << i + 1 << "\n  fixture: " << (w ? *w : "(none)") << "\n  now:     " << (h ? *h : "(none)")
           << "\n";
    ++shown;
  }
  ADD_FAILURE() << "differs from " << fixture << "\n" << report.str() << "see diff -u " << fixture << " " << got.string();
}
