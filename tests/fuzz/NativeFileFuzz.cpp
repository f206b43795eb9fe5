// The native data file: a text the reader takes is written back by the one writer and
// read again to the same data set, but for the line breaks the writer writes as blanks (a
// lone CR that another program left inside a cell); the file road, read a few bytes at a
// time and its cases on one to three threads, agrees with the memory road on one.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "FuzzCheck.h"
#include "datafile/NativeFile.h"

namespace {

// Row 0's first cell is the header line, which the writer writes afresh. With `written`,
// b was read from what the writer wrote of a: each of a's cells as the writer cleans it.
void SameTable(const NativeFile::ReadResult& a, const NativeFile::ReadResult& b, bool written = false) {
  FUZZ_CHECK(a.cases == b.cases && a.vars == b.vars);
  for (std::int64_t r = 0; r <= 15 + a.cases; ++r)
    for (std::int64_t c = r == 0 ? 2 : 1; c <= a.vars; ++c)
      FUZZ_CHECK((written ? NativeFile::CleanCell(a.table.Cell(r, c), r == 0 && c == 2)
                          : std::string(a.table.Cell(r, c))) == b.table.Cell(r, c));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  NativeFile::ReadOptions o;
  o.memoryLimit = 64 << 20;  // a small file may not claim a huge table
  o.threads = 1;
  NativeFile::ReadResult first;
  const bool ok = NativeFile::Read(text, o, first);
  FUZZ_CHECK(ok == first.error.empty());

  static const std::string path = [] {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/quilmet-fuzz-native-" + std::to_string(::getpid()) + ".dcs";
  }();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  FUZZ_CHECK(f != nullptr);
  FUZZ_CHECK(std::fwrite(text.data(), 1, text.size(), f) == text.size());
  std::fclose(f);
  NativeFile::ReadResult fromFile;
  FileIO::ReadError error;
  NativeFile::ReadOptions threads = o;
  threads.threads = 1 + static_cast<unsigned>(size % 3);
  threads.parallelFrom = 0;
  const bool fileOk = NativeFile::ReadFile(path, threads, fromFile, error, 5);
  std::remove(path.c_str());
  FUZZ_CHECK(fileOk == ok);
  if (!ok) {
    FUZZ_CHECK(fromFile.error == first.error);
    return 0;
  }
  SameTable(first, fromFile);

  const std::string written = NativeFile::Write(first.table, first.cases, first.vars);
  NativeFile::ReadResult again;
  FUZZ_CHECK(NativeFile::Read(written, o, again));
  SameTable(first, again, true);
  return 0;
}
