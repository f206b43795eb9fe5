// Delimited text, read from memory, from a file in one go and from a file a few bytes
// at a time, each on one thread and on several in runs of a few bytes: every road gives
// the same data set, or all refuse it with the same message.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "FuzzCheck.h"
#include "datafile/TextImport.h"

namespace {

std::string ScratchFile() {
  const char* tmp = std::getenv("TMPDIR");
  return std::string(tmp && *tmp ? tmp : "/tmp") + "/quilmet-fuzz-import-" + std::to_string(::getpid()) + ".txt";
}

// The memory road's result and another road's; a file without cases comes with empty
// rows to type into.
void Same(const DataLoader::Result& a, const DataLoader::Result& b, bool file = true) {
  FUZZ_CHECK(a.ok == b.ok);
  if (!a.ok) {
    FUZZ_CHECK(!a.messageText.empty());
    FUZZ_CHECK(a.messageText == b.messageText);
    return;
  }
  FUZZ_CHECK(a.count == b.count && a.vars == b.vars);
  FUZZ_CHECK(b.dend == a.dend + (file && a.count == 0 ? 50 : 0));
  FUZZ_CHECK(a.statusNote == b.statusNote);
  FUZZ_CHECK(a.decimalNote == b.decimalNote);
  const auto rows = static_cast<std::int64_t>(a.dend), cols = static_cast<std::int64_t>(a.vars);
  for (std::int64_t r = 0; r <= rows; ++r)
    for (std::int64_t c = 1; c <= cols; ++c) {
      FUZZ_CHECK(a.table.Cell(r, c) == b.table.Cell(r, c));
      const double x = a.table.Num(r, c), y = b.table.Num(r, c);
      FUZZ_CHECK(x == y || (x != x && y != y));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text = fuzz::Text(data, size);
  const unsigned choice = fuzz::TakeChoice(text, 12);
  TextImport::Options o;
  static const char* const delimiters[] = {",", "\t", ";"};
  o.delimiter = delimiters[choice % 3];
  o.firstRowNames = (choice / 3) % 2 == 0;
  o.clean = choice / 6 == 0;
  o.useNotices = false;
  o.threads = 1;
  // Several threads, with runs so short that their starts fall inside records.
  TextImport::Options many = o;
  many.threads = 3;
  many.parallelFrom = 0;

  static const std::string path = ScratchFile();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  FUZZ_CHECK(f != nullptr);
  FUZZ_CHECK(std::fwrite(text.data(), 1, text.size(), f) == text.size());
  std::fclose(f);

  const DataLoader::Result memory = TextImport::FromText(text, o);
  Same(memory, TextImport::FromFile(path, o));
  Same(memory, TextImport::FromFileInBlocks(path, o, 7));
  for (const std::size_t run : {1, 4, 16}) {
    many.runBytes = run;
    Same(memory, TextImport::FromText(text, many), false);
    Same(memory, TextImport::FromFileInBlocks(path, many, 7));
  }
  if (memory.ok) FUZZ_CHECK(memory.count >= 0 && memory.vars >= 1 && memory.dend >= 15 + memory.count);
  std::remove(path.c_str());
  return 0;
}
