// The output log file: a file the reader takes is written back by the writer and read
// again to the same entries; a refused file says why.
#include "FuzzCheck.h"
#include "output/LogFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const OutputLog::ReadResult read = OutputLog::ParseLogFile(fuzz::Text(data, size));
  if (!read.ok) {
    FUZZ_CHECK(!read.error.empty());
    return 0;
  }
  const OutputLog::ReadResult again = OutputLog::ParseLogFile(OutputLog::FormatLogFile(read.entries));
  FUZZ_CHECK(again.ok);
  FUZZ_CHECK(again.entries == read.entries);
  return 0;
}
