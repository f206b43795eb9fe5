#pragma once
// The comma file of the import benchmarks: 500,000 cases of 20 variables, numbers and
// short texts, some fields quoted. Made once in the temporary folder and kept there.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace bench {

// Writes the file at path; false where it could not be written.
inline bool WriteImportFile(const std::string& path) {
  std::mt19937_64 rng(20261217);
  std::ofstream out(path);
  for (int c = 1; c <= 20; ++c) out << "v" << c << (c < 20 ? "," : "\n");
  const char* towns[] = {"\"Lyon, Rhone\"", "Nice", "\"Metz\"", "Brest", "\"Saint-Malo\""};
  for (int r = 0; r < 500000; ++r) {
    out << r + 1 << ',' << towns[rng() % 5] << ',' << rng() % 5 + 1;
    for (int c = 4; c <= 20; ++c) out << ',' << (rng() % 100000) / 100.0;
    out << '\n';
  }
  out.close();
  return static_cast<bool>(out);
}

inline std::string MakeImportFile() {
  const std::string path = (std::filesystem::temp_directory_path() / "quilmet-bench-import.csv").string();
  if (!std::filesystem::exists(path)) WriteImportFile(path);
  return path;
}

}  // namespace bench
